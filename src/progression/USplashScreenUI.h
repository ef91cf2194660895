#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "progression/USLoadingEffect.h"
#include "progression/USplash.h"

// One panel of the splash: shown for `m_time` s; the next one comes `WaitForNext` s after it
// starts to hide.
struct USS {
  using engine_record = void;
  engine::Ref<USplash> SplashUI;
  float m_time = 0;
  float WaitForNext = 0;
};

// The first scene: plays the splash panels one after another, shows a skip button after
// `TimeForSkip` s, then fades to black and loads `NextLevel`.
class USplashScreenUI : public engine::Component {
 public:
  std::string NextLevel = "MainMenu";
  std::vector<USS> m_SplashScreens;
  // For a background load of the next scene, which the splash does not start.
  bool SkipWhenLoadLevel = true;
  bool HideLoadingWhenLoad = true;
  int TimeForSkip = 2;
  engine::Ref<engine::SceneObject> SkipUI;
  engine::Ref<engine::Image> Black;
  engine::Ref<engine::Slider> ProgreesSlider;
  engine::Ref<USLoadingEffect> Loading;
  int current = 0;

  void start();
  // Fades to black and loads the next scene at once, the panels left to run meanwhile.
  void Skip();

 private:
  void SkipCountdown();
  engine::Sequence SplashSequence();
  // The entry at `index`; throws MissingReference when there is none.
  const USS& Entry(int index) const;
  void StartFade();
  engine::Sequence FadeAndLoad();

  bool fadeStarted = false;
};
