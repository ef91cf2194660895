/*
 * Registers CutSceneManager as a component during static initialization, with no fields.
 */
#include "core/CutSceneManager.h"

#include "platform/Registry.h"

static const auto registration = engine::register_component<CutSceneManager>("CutSceneManager");
