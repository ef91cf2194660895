/*
 * Stores the id handed to SelectControl just as it comes, and hides whichever object is handed to
 * SetFalse; both are registered by name and neither relies on the other.
 */
#include "settings/ControllSelection.h"

#include "progression/PrefKeys.h"

void ControllSelection::SelectControl(int id) { pref::set(pref::kControll, id); }

void ControllSelection::SetFalse(engine::Ref<engine::SceneObject> target) {
  target->set_active(false);
}

template <>
const engine::Registered engine::Registration<ControllSelection>::registered =
    engine::register_component<ControllSelection>("ControllSelection")
        .method("SelectControl", &ControllSelection::SelectControl)
        .method("SetFalse", &ControllSelection::SetFalse);
