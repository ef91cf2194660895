#pragma once

#include "platform/scene/Component.h"

// A component of the settings screens that has no behaviour; scenes may carry it.
class SettingManager : public engine::Component {};
