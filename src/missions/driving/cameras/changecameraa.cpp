#include "missions/driving/cameras/changecameraa.h"

#include <cstddef>
#include <string>

#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"

namespace {

// The vehicle list's entries that may carry an inside camera.
constexpr std::size_t kVehicles = 6;

}  // namespace

void changecameraa::start() { drvon = true; }

void changecameraa::update() {
  const auto& vehicles = LevelManager::instance->Player;
  if (vehicles.size() < kVehicles && !shortListNoted) {
    shortListNoted = true;
    engine().log().warning("changecameraa on " + object().path() +
                           ": the vehicle list has no entry " + std::to_string(vehicles.size()));
  }
  for (std::size_t i = 0; i < kVehicles && i < vehicles.size(); ++i) {
    const engine::SceneObject* vehicle = vehicles[i].get();
    if (!vehicle) continue;
    for (std::size_t c = 0; c < vehicle->child_count(); ++c) {
      engine::SceneObject& child = vehicle->child(c);
      if (child.name() != "inbuscam") continue;
      child.set_active(!drvon);
      cam = &child;
    }
  }
}

void changecameraa::changemycam() {
  if (drvon) {
    engine().log().info("on");
    drvcam->set_active(false);
    cam->set_active(true);
  } else {
    drvcam->set_active(true);
    cam->set_active(false);
  }
}

void changecameraa::changebool() { drvon = !drvon; }

template <>
const engine::Registered engine::Registration<changecameraa>::registered =
    engine::register_component<changecameraa>("changecameraa")
        .field("drvon", &changecameraa::drvon)
        .field("cam", &changecameraa::cam, engine::Hidden)
        .field("drvcam", &changecameraa::drvcam)
        .method("changemycam", &changecameraa::changemycam)
        .method("changebool", &changecameraa::changebool);
