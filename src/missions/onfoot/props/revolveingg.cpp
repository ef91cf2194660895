/*
 * Turns a screen rectangle a little on each update, scaling the step by frame time so that the
 * speed does not depend on the frame rate.
 */
#include "missions/onfoot/props/revolveingg.h"

#include "platform/scene/Engine.h"

void revolveingg::update() {
  // With `rotateSpeed` at 200, a 0.02 s frame gives a step of 4 degrees.
  const auto step = static_cast<float>(engine().time().delta_time()) * rotateSpeed;
  rectComponent->object().transform().rotate({0, 0, step});
}

template <>
const engine::Registered engine::Registration<revolveingg>::registered =
    engine::register_component<revolveingg>("revolveingg")
        .field("rectComponent", &revolveingg::rectComponent)
        .field("rotateSpeed", &revolveingg::rotateSpeed, engine::Private)
        .field("spinSpeed", &revolveingg::spinSpeed, engine::Private);
