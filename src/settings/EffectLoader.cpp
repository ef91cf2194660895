/*
 * Hands its own object to ApplyStoredBloom at start, so the bloom effect must sit on that object.
 */
#include "settings/EffectLoader.h"

#include "settings/SceneBloom.h"

void EffectLoader::start() { ApplyStoredBloom(object()); }

template <>
const engine::Registered engine::Registration<EffectLoader>::registered =
    engine::register_component<EffectLoader>("EffectLoader");
