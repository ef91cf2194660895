#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// What the dark house's doors and its cut-scenes share.

// Sets the trigger "close" on the door's state machine, which plays its open animation. A door
// without one is a missing reference.
void TriggerClose(engine::SceneObject& door);

// Shows the door's sound object for the length of its clip.
engine::Sequence PlayDoorSound(engine::Ref<engine::SceneObject> dooropensound);

// Shows the cut-scene in place of the player camera for `waittime` seconds, the movement
// controls taken away meanwhile.
engine::Sequence PlayInGameCutscene(engine::Ref<engine::SceneObject> ingamecutscene, int waittime);
