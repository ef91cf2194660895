#pragma once

#include "platform/scene/Component.h"

// A part of the vehicle screen with no behaviour; scenes may carry it.
class nextvehiclesc : public engine::Component {};
