#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// Keeps an item in view: 1.5 s after the component becomes active, and every 1.5 s while it
// stays active, the item is shown again whatever hid it.
class itemson : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> myitm;

  void on_enable();
  void on_disable();

 private:
  engine::Sequence KeepShown();

  engine::SequenceHandle keeping;
};
