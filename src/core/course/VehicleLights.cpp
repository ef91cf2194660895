/*
 * Switches the listed light objects once at start from the night mode preference.
 */
#include "core/course/VehicleLights.h"

#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

void VehicleLights::start() {
  // Matches any scene name that contains "Garage", with that capital G, and leaves the lights as
  // the scene set them.
  if (engine().active_scene_name().find("Garage") != std::string::npos) return;
  const bool night = pref::is_yes(pref::kNightMode);
  for (const auto& light : lights) light->set_active(night);
}

template <>
const engine::Registered engine::Registration<VehicleLights>::registered =
    engine::register_component<VehicleLights>("VehicleLights")
        .field("lights", &VehicleLights::lights);
