#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Value.h"

// What the vehicle screen and the vehicle spawner share: a list of vehicle templates, indexed
// like the stored selection.
using VehicleTemplates = std::vector<std::shared_ptr<engine::Template>>;

// The vehicle index kept in "TruckID", for a list of `count` vehicles. A stored index outside
// the list (a store from a build with more vehicles) selects vehicle 0, and "TruckID" is
// written back as 0 so that every later reader agrees.
int StoredVehicle(std::size_t count);

// A copy of vehicle `id` in the active scene, at the placement; a missing template is a
// missing reference.
engine::SceneObject& PlaceVehicleCopy(const VehicleTemplates& vehicles, int id,
                                      const engine::PlacementRef& at);
