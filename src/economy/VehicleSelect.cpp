/*
 * Publishes this component as the shared instance and loads its ID from the stored truck choice
 * when it starts.
 */
#include "economy/VehicleSelect.h"

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

engine::Shared<VehicleSelect> VehicleSelect::instance;

void VehicleSelect::start() {
  instance = this;
  ID = pref::get(pref::kTruckID);
}

template <>
const engine::Registered engine::Registration<VehicleSelect>::registered =
    engine::register_component<VehicleSelect>("VehicleSelect").field("ID", &VehicleSelect::ID);
