#pragma once

#include <memory>

#include "platform/Engine.h"

namespace app {

// The demonstration the runner plays until game content ships: a bus drives to a stop, which
// holds it, shows a message, plays a sound and stores a count. Built in code from engine parts.
std::shared_ptr<engine::SceneSource> make_demo_scenes();

}  // namespace app
