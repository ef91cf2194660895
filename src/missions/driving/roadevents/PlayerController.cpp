/*
 * Stores the starting position plus `offset` once. The offset is added without applying the
 * object's rotation, and later movement leaves `startP` unchanged.
 */
#include "missions/driving/roadevents/PlayerController.h"

#include "platform/scene/SceneObject.h"

void PlayerController::start() { startP = object().transform().position() + offset; }

template <>
const engine::Registered engine::Registration<PlayerController>::registered =
    engine::register_component<PlayerController>("PlayerController")
        .field("offset", &PlayerController::offset)
        .field("startP", &PlayerController::startP, engine::Private)
        .field("MaxRay", &PlayerController::MaxRay);
