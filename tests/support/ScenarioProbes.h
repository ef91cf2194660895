#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace testing_support {

// Counts its per-frame calls and keeps the frame number of the last one, so that scenarios can
// tell which frames ran before a step. With `timeScaleOnStart` of 0 or more it sets the global
// time scale when it starts.
class FrameCounter : public engine::Component {
 public:
  int updates = 0;
  int lastFrame = -1;
  float timeScaleOnStart = -1;

  void start();
  void update();
};

enum class ProbeMode { Idle, Busy, Done };

// Public operations that reach each engine service, and a few plain fields, for scenarios that
// test the runner. It also writes "key X down" / "key X up" to the developer log in the frame a
// key A or Escape is pressed or released.
class ScenarioProbe : public engine::Component {
 public:
  int value = 0;
  ProbeMode mode = ProbeMode::Idle;
  engine::Ref<engine::SceneObject> target;
  int rewards = 0;  // rewarded videos reported watched to their end

  void start();
  void update();

  void Log(const std::string& text);
  void Fail(const std::string& why);
  void ShowRewarded();
  // Shows a rewarded video only when the advert service has one ready, as the game's shops do.
  void ShowRewardedIfReady();
  void ShowInterstitial();
  void LoadScene(const std::string& name);
  void SetSky(std::shared_ptr<engine::Material> sky);
  void Tint(std::shared_ptr<engine::Material> material, glm::vec4 color);
  void SetResolution(int width, int height, bool fullscreen);
  void SetOrientation(const std::string& name);
  void SetQuality(int level);
  void SetCursor(bool visible, bool locked);
  void OpenUrl(const std::string& address);
  void Share(const std::string& subject, const std::string& text);
  void Quit();
  void SetTimeScale(float scale);
  void StoreInt(const std::string& key, int value);
  void Aim(engine::Ref<engine::SceneObject> at);
  // Draws a number from 0 to 999999 from the engine's random numbers into `value`.
  void Roll();
};

}  // namespace testing_support
