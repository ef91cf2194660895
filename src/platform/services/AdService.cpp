/*
 * Counts advert requests, puts them on the timeline and tells subscribers when a rewarded video
 * has been watched. Showing a rewarded video stores its placement, which a later completion report
 * hands to the callbacks. Subscriptions are dropped once their owner is gone or its scene ends.
 */
#include "platform/services/AdService.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace engine {

void AdService::initialize(std::string app_key, bool consent) {
  initialized_ = true;
  app_key_ = std::move(app_key);
  consent_ = consent;
}

void AdService::show_rewarded_video(const std::string& placement) {
  ++rewarded_shown_;
  last_rewarded_placement_ = placement;
  emit("rewarded", placement);
}

void AdService::show_interstitial(const std::string& placement) {
  ++interstitial_shown_;
  emit("interstitial", placement);
}

void AdService::emit(const char* kind, const std::string& placement) {
  engine_.timeline().emit("advert", {{"kind", Value(kind)}, {"placement", Value(placement)}});
}

void AdService::subscribe_rewarded_completed(Component& owner, RewardedCompleted on_completed) {
  // The shared_ptr lets the list copied during a report use the same callback object, and keeps it
  // alive if the subscription is removed meanwhile.
  subscriptions_.push_back(
      {Ref<Component>(owner), std::make_shared<RewardedCompleted>(std::move(on_completed))});
}

void AdService::report_rewarded_completed() {
  std::erase_if(subscriptions_, [](const Subscription& s) { return !s.owner; });
  // A subscriber may subscribe again or end the scene; this report goes to those present now.
  const std::vector<Subscription> current = subscriptions_;
  // Copied because a callback may show another video, which would change the member while later
  // subscribers still need this placement.
  const std::string placement = last_rewarded_placement_;
  for (const Subscription& s : current) {
    Component* owner = s.owner.get();
    // An earlier callback in this loop may have destroyed this owner.
    if (!owner) continue;
    run_step(owner, "rewarded video completed", [&] { (*s.call)(placement); });
  }
}

int AdService::subscriber_count() const {
  return static_cast<int>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                        [](const Subscription& s) { return bool(s.owner); }));
}

void AdService::scene_ending(Scene& scene) {
  std::erase_if(subscriptions_, [&](const Subscription& s) {
    const Component* owner = s.owner.get();
    if (!owner) return true;
    const SceneObject* object = owner->object_ref().get();
    return !object || object->scene() == &scene;
  });
}

}  // namespace engine
