#pragma once

#include "platform/scene/Component.h"

// The close button of a panel: hides the object it sits on. The C library's exit() shares the
// name, so code outside the class names it `class exit`.
class exit : public engine::Component {
 public:
  void exitt();
};
