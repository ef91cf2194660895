/*
 * Checks the stored vehicle index against the length of a list, and copies the template at an
 * index into the scene, throwing when there is none to copy.
 */
#include "economy/vehicles/VehicleList.h"

#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

int StoredVehicle(std::size_t count) {
  const int stored = pref::get(pref::kTruckID);
  // With 6 vehicles, 5 is kept while 6 and -1 become 0. An empty list also yields 0, which
  // PlaceVehicleCopy then rejects.
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
  engine::dev_log().info("TruckID " + std::to_string(stored) + " names no vehicle of " +
                         std::to_string(count) + ": vehicle 0 is selected");
  pref::set(pref::kTruckID, 0);
  return 0;
}

engine::SceneObject& PlaceVehicleCopy(const VehicleTemplates& vehicles, int id,
                                      const engine::PlacementRef& at) {
  if (id < 0 || static_cast<std::size_t>(id) >= vehicles.size()) {
    throw engine::MissingReference("no vehicle template " + std::to_string(id) + " in vehicles");
  }
  const auto& vehicle = vehicles[static_cast<std::size_t>(id)];
  if (!vehicle || !vehicle->root) {
    throw engine::MissingReference("unset vehicle template " + std::to_string(id));
  }
  return engine::Engine::current().instantiate(*vehicle->root, at->position(), at->rotation());
}
