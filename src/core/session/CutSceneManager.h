#pragma once

#include "platform/scene/Component.h"

// A holder the level session keeps a reference to; it has no fields and does nothing itself.
class CutSceneManager : public engine::Component {};
