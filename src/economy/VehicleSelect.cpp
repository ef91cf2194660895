#include "economy/VehicleSelect.h"

#include "platform/scene/Engine.h"

engine::Shared<VehicleSelect> VehicleSelect::instance;

void VehicleSelect::start() {
  instance = this;
  ID = engine().prefs().get_int(kSelectedVehicleKey);
}

template <>
const engine::Registered engine::Registration<VehicleSelect>::registered =
    engine::register_component<VehicleSelect>("VehicleSelect").field("ID", &VehicleSelect::ID);
