#pragma once

#include <string_view>

#include "platform/scene/Component.h"

inline constexpr std::string_view kSelectedVehicleKey = "TruckID";

// The garage's vehicle screen. Its shared instance outlives the garage, so later scenes read
// the last vehicle on display through `instance->ID`.
class VehicleSelect : public engine::Component {
 public:
  static engine::Shared<VehicleSelect> instance;

  int ID = 0;

  void start();
};
