#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace driving {

// A driving level's buses are entries 0 to 5 of the session's vehicle list.
inline constexpr std::size_t kBuses = 6;

// The session's vehicle list. One shorter than six is written to the developer log once for
// `caller` (`logged` keeps that); its missing entries are skipped.
const std::vector<engine::Ref<engine::SceneObject>>& VehicleList(const engine::Component& caller,
                                                                 bool& logged);

// Calls `visit(SceneObject&)` for each bus whose object exists, in index order: the buses the
// stops hold and whose inside cameras the camera button switches.
template <class F>
void ForEachBus(const engine::Component& caller, bool& logged, F&& visit) {
  const auto& list = VehicleList(caller, logged);
  for (std::size_t i = 0; i < kBuses && i < list.size(); ++i) {
    if (engine::SceneObject* bus = list[i].get()) visit(*bus);
  }
}

}  // namespace driving
