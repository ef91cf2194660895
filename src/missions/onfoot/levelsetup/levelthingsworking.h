#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

// A task done by tapping: each press of `starttask` fills `currentValue` by a twentieth and shows
// it on `slide`, with the movement controls away meanwhile; the press that fills it (the 20th)
// gives the controls back and puts the task's button, slider and working animation away.
class levelthingsworking : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> feder;  // not read
  engine::Ref<engine::SceneObject> workinganim;
  engine::Ref<engine::Button> playtask;
  engine::Ref<engine::Slider> slide;
  float currentValue = 0;
  bool a = true;
  bool b = false;  // not read

  void starttask();
};
