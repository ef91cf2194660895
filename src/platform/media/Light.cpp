#include "platform/media/Light.h"

namespace engine {

static const auto registration = register_component<Light>("Light")
                                     .field("intensity", &Light::intensity)
                                     .field("color", &Light::color);

}  // namespace engine
