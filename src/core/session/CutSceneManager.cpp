#include "core/session/CutSceneManager.h"

#include "platform/scene/Registry.h"

static const auto registration = engine::register_component<CutSceneManager>("CutSceneManager");
