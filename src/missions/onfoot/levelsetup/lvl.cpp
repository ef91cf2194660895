#include "missions/onfoot/levelsetup/lvl.h"

#include <cstddef>
#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

void lvl::start() {
  const int n = UseMyKey ? key : pref::get(pref::kChosenLevel);
  // Winning the last level stores the number after it: no content of that number exists.
  if (n < 1 || static_cast<std::size_t>(n) > lvls.size()) {
    engine().log().warning("No level content " + std::to_string(n) + ": the list holds " +
                           std::to_string(lvls.size()));
    return;
  }
  engine::SceneObject& content = *lvls[static_cast<std::size_t>(n - 1)];
  engine().log().info(content.name());
  content.set_active(true);
}

// The lowest order of the game: nothing of the scene starts before the level is shown.
template <>
const engine::Registered engine::Registration<lvl>::registered =
    engine::register_component<lvl>("lvl")
        .field("lvls", &lvl::lvls)
        .field("UseMyKey", &lvl::UseMyKey)
        .field("key", &lvl::key)
        .order(-1000);
