/*
 * Registers the bloom component and exposes its strength as the field "intensity".
 */
#include "platform/media/BloomEffect.h"

namespace engine {

template <>
const Registered Registration<BloomEffect>::registered =
    register_component<BloomEffect>("BloomEffect").field("intensity", &BloomEffect::intensity);

}  // namespace engine
