/*
 * Registers CutSceneManager by name, with no fields or methods to expose.
 */
#include "core/session/CutSceneManager.h"

#include "platform/scene/Registry.h"

template <>
const engine::Registered engine::Registration<CutSceneManager>::registered =
    engine::register_component<CutSceneManager>("CutSceneManager");
