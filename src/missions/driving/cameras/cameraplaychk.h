#pragma once

#include "platform/scene/Component.h"

// A marker of the camera set-up of some levels; it holds nothing and does nothing.
class cameraplaychk : public engine::Component {};
