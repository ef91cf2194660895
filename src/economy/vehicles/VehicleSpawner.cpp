/*
 * Puts a copy of the stored vehicle at `spawnPoint` during creation; the lookup is given the size
 * of the template list.
 */
#include "economy/vehicles/VehicleSpawner.h"

void VehicleSpawner::on_create() {
  PlaceVehicleCopy(vehicles, StoredVehicle(vehicles.size()), spawnPoint);
}

template <>
const engine::Registered engine::Registration<VehicleSpawner>::registered =
    engine::register_component<VehicleSpawner>("VehicleSpawner")
        .field("vehicles", &VehicleSpawner::vehicles)
        .field("spawnPoint", &VehicleSpawner::spawnPoint);
