#pragma once

#include "economy/vehicles/VehicleList.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Puts a copy of the selected vehicle ("TruckID") into its scene while the scene is being
// created, so that every component's start, the copy's own included, finds it.
class VehicleSpawner : public engine::Component {
 public:
  VehicleTemplates vehicles;
  engine::PlacementRef spawnPoint;

  void on_create();
};
