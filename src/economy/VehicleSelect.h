#pragma once

#include "platform/scene/Component.h"

// The garage's vehicle screen. Its shared instance outlives the garage, so later scenes read
// the last vehicle on display through `instance->ID`.
class VehicleSelect : public engine::Component {
 public:
  static engine::Shared<VehicleSelect> instance;

  int ID = 0;

  void start();
};
