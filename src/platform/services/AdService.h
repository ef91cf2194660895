#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/EngineService.h"
#include "platform/scene/Entity.h"

namespace engine {

class Component;
class Engine;

// The advertising mediation service, headless: nothing is shown and nothing is awaited.
// Readiness of a rewarded video is the runner's state (set_rewarded_ready); loading asks for
// one but does not make it ready, and showing never consumes it. An interstitial is ready from
// its first load on. Every show request counts, ready or not, and goes on the timeline as
// "advert" {kind, placement}; the service need not be initialised first.
class AdService : public EngineService {
 public:
  static constexpr const char* kDefaultRewardedPlacement = "DefaultRewardedVideo";
  static constexpr const char* kDefaultInterstitialPlacement = "DefaultInterstitial";

  using RewardedCompleted = std::function<void(const std::string& placement)>;

  explicit AdService(Engine& engine) : engine_(engine) {}

  // `app_key` is the caller's setting; `consent` the user's consent to personalised adverts.
  void initialize(std::string app_key, bool consent);
  bool initialized() const { return initialized_; }
  const std::string& app_key() const { return app_key_; }
  bool consent() const { return consent_; }

  void load_rewarded_video() { ++rewarded_loads_; }
  int rewarded_loads() const { return rewarded_loads_; }
  bool is_rewarded_video_ready() const { return rewarded_ready_; }
  void set_rewarded_ready(bool ready) { rewarded_ready_ = ready; }
  void show_rewarded_video(const std::string& placement = kDefaultRewardedPlacement);

  void load_interstitial() { interstitial_loaded_ = true; }
  bool is_interstitial_ready() const { return interstitial_loaded_; }
  void show_interstitial(const std::string& placement = kDefaultInterstitialPlacement);

  // Adverts requested since the run started.
  int rewarded_shown() const { return rewarded_shown_; }
  int interstitial_shown() const { return interstitial_shown_; }

  // `on_completed` runs each time a rewarded video is watched to its end, until `owner` is
  // destroyed or its scene ends. Subscribing twice makes two subscriptions.
  void subscribe_rewarded_completed(Component& owner, RewardedCompleted on_completed);
  // A rewarded video was watched to its end: every live subscriber is called, in the order
  // they subscribed, each as a step of its owner. The placement is that of the last rewarded
  // video shown, the default one if none was.
  void report_rewarded_completed();
  // Subscriptions whose owner is still alive.
  int subscriber_count() const;

  void scene_ending(Scene& scene) override;

 private:
  struct Subscription {
    Ref<Component> owner;
    std::shared_ptr<RewardedCompleted> call;
  };

  void emit(const char* kind, const std::string& placement);

  Engine& engine_;
  bool initialized_ = false;
  std::string app_key_;
  bool consent_ = false;
  bool rewarded_ready_ = false;
  bool interstitial_loaded_ = false;
  int rewarded_loads_ = 0;
  int rewarded_shown_ = 0;
  int interstitial_shown_ = 0;
  std::string last_rewarded_placement_ = kDefaultRewardedPlacement;
  std::vector<Subscription> subscriptions_;
};

}  // namespace engine
