#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/PrefKeys.h"

// The settings screen: five on/off switches, the view distance, the quality level and the
// screen resolution. Every change is stored at once; scenes that start later apply it.
class Settings : public engine::Component {
 public:
  engine::Ref<engine::Toggle> AmbientSound;
  engine::Ref<engine::Toggle> ShowFPS;
  engine::Ref<engine::Toggle> Bloom;
  engine::Ref<engine::Toggle> amplifyColor;
  engine::Ref<engine::Toggle> fog;
  engine::Ref<engine::Slider> viewDistance;
  engine::Ref<engine::Text> qualityState;
  engine::Ref<engine::Text> resolutionState;

  void start();

  void Set_AmbientSound();
  void SetFPS();
  void SetBloom();
  void SetAmplifyColor();
  void SetFog();
  void SaveViewDistance();
  void SetQualityLevel(int id);
  void SetResolution(int id);

 private:
  // Stores the switch as it stands at the end of this frame.
  engine::Sequence SaveToggle(engine::Ref<engine::Toggle> toggle, pref::Key<int> key);
};
