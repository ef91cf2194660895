#include "platform/media/BloomEffect.h"

namespace engine {

static const auto registration =
    register_component<BloomEffect>("BloomEffect").field("intensity", &BloomEffect::intensity);

}  // namespace engine
