#pragma once

#include "platform/scene/SceneObject.h"

// Switches the bloom effect of `object` on exactly when the stored "Bloom" is on; an object
// without the effect is a missing reference.
void ApplyStoredBloom(engine::SceneObject& object);
