#include "economy/VehicleSelect.h"

#include "platform/scene/Engine.h"

engine::Shared<VehicleSelect> VehicleSelect::instance;

void VehicleSelect::start() {
  instance = this;
  ID = engine().prefs().get_int(kSelectedVehicleKey);
}

static const auto registration =
    engine::register_component<VehicleSelect>("VehicleSelect").field("ID", &VehicleSelect::ID);
