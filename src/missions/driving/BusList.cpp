/*
 * Hands out the session's vehicle list and warns once per `logged` flag when it is short.
 */
#include "missions/driving/BusList.h"

#include <string>

#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"

namespace driving {

namespace {

// Needs `size` below `kBuses`: 5 gives "no entry 5", 3 gives "no entries 3 to 5".
std::string MissingEntries(std::size_t size) {
  if (size + 1 == kBuses) return "no entry " + std::to_string(size);
  return "no entries " + std::to_string(size) + " to " + std::to_string(kBuses - 1);
}

}  // namespace

const std::vector<engine::Ref<engine::SceneObject>>& VehicleList(const engine::Component& caller,
                                                                 bool& logged) {
  // This is a reference to the session's own list, so `LevelManager::instance` must be set before
  // the call.
  const auto& list = LevelManager::instance->Player;
  if (list.size() < kBuses && !logged) {
    logged = true;
    caller.engine().log().warning(caller.type().name + " on " + caller.object().path() +
                                  ": the vehicle list has " + MissingEntries(list.size()) +
                                  "; they are skipped");
  }
  return list;
}

}  // namespace driving
