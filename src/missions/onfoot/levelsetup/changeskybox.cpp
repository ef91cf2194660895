/*
 * Passes secondskybox to the engine's render settings once at start; the sky belongs to that
 * service, not to this component.
 */
#include "missions/onfoot/levelsetup/changeskybox.h"

#include "platform/media/RenderSettings.h"
#include "platform/scene/Engine.h"

void changeskybox::start() { engine().service<engine::RenderSettings>().set_sky(secondskybox); }

template <>
const engine::Registered engine::Registration<changeskybox>::registered =
    engine::register_component<changeskybox>("changeskybox")
        .field("secondskybox", &changeskybox::secondskybox);
