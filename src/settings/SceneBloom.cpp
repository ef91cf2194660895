/*
 * Finds the bloom effect on the given object and sets its enabled state from the store, both ways.
 */
#include "settings/SceneBloom.h"

#include "platform/media/BloomEffect.h"
#include "progression/PrefKeys.h"

void ApplyStoredBloom(engine::SceneObject& object) {
  auto* bloom = object.get_component<engine::BloomEffect>();
  // Naming the object's path shows which scene object lacks the effect.
  if (!bloom) throw engine::MissingReference("no BloomEffect on " + object.path());
  bloom->set_enabled(pref::is_yes(pref::kBloom));
}
