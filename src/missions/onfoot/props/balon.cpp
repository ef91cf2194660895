/*
 * Looks up the object's rigid body once at start and pushes it on each fixed update, which
 * therefore needs `start` to have run.
 */
#include "missions/onfoot/props/balon.h"

#include "platform/scene/SceneObject.h"

void balon::start() { rb = get_component<engine::RigidBody>(); }

// The direction is the object's own up, so a tilted balloon is pushed sideways as well.
void balon::fixed_update() { rb->add_force(object().transform().up() * thrust); }

template <>
const engine::Registered engine::Registration<balon>::registered =
    engine::register_component<balon>("balon")
        .field("thrust", &balon::thrust)
        .field("rb", &balon::rb, engine::Private);
