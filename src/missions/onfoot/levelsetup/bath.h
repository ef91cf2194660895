#pragma once

#include "platform/scene/Component.h"

// Marks the bath of a level; it does nothing itself.
class bath : public engine::Component {};
