/*
 * On start, reads the stored level index, then activates that entry of Levels and detaches it from
 * its parent; the other entries are left as they are.
 */
#include "progression/LevelLoader.h"

#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

void LevelLoader::start() {
  const std::string& scene = engine().active_scene_name();
  // A case-sensitive substring match, so a scene called "MainMenu" is skipped as well.
  if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
  const int id = pref::get(pref::kLevelID);
  // A store carried over from a build with more levels must not pick past the list.
  if (id < 0 || static_cast<std::size_t>(id) >= Levels.size()) {
    engine().log().info("LevelLoader: stored level " + std::to_string(id) + " is not one of the " +
                        std::to_string(Levels.size()) + " levels; no level shown");
    return;
  }
  engine::SceneObject& level = *Levels[static_cast<std::size_t>(id)];
  level.set_active(true);
  // A null parent makes the level a root, no longer dependent on its former parent's active state.
  level.set_parent(nullptr);
}

template <>
const engine::Registered engine::Registration<LevelLoader>::registered =
    engine::register_component<LevelLoader>("LevelLoader").field("Levels", &LevelLoader::Levels);
