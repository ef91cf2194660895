/*
 * Finds the main camera by name at the start and, on request, passes a placement to every listed
 * shaft.
 */
#include "missions/driving/visuals/LightManager.h"

#include "missions/driving/visuals/LightShaft.h"
#include "platform/scene/Engine.h"

void LightManager::start() {
  engine::SceneObject* camera = engine().active_scene()->find("Main Camera");
  if (!camera) throw engine::MissingReference("no object named \"Main Camera\"");
  target = camera;
}

void LightManager::SetTarget(engine::PlacementRef val) {
  // Only the shafts change; the manager's own `target` keeps what start gave it. An empty list
  // makes this a no-op.
  for (const engine::Ref<LightShaft>& shaft : lighShaft) shaft->target = val;
}

template <>
const engine::Registered engine::Registration<LightManager>::registered =
    engine::register_component<LightManager>("LightManager")
        .field("target", &LightManager::target)
        .field("lighShaft", &LightManager::lighShaft)
        .method("SetTarget", &LightManager::SetTarget);
