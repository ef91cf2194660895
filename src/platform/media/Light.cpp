/*
 * Registers the light component and makes its two values reachable by name, as "intensity" and
 * "color".
 */
#include "platform/media/Light.h"

namespace engine {

template <>
const Registered Registration<Light>::registered = register_component<Light>("Light")
                                                       .field("intensity", &Light::intensity)
                                                       .field("color", &Light::color);

}  // namespace engine
