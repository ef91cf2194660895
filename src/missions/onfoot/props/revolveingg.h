#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

// A loading spinner: its screen rectangle turns about z at 200 degrees a second.
class revolveingg : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectComponent;

  void update();

 private:
  friend struct engine::Registration<revolveingg>;

  float rotateSpeed = 200;
  std::int32_t spinSpeed = 30;  // not read
};
