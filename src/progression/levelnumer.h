#pragma once

#include "platform/scene/Component.h"

// Carried by the level-number buttons of some scenes; it does nothing.
class levelnumer : public engine::Component {};
