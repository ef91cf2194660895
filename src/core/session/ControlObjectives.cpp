/*
 * Puts a sprite on the background of the objective dropdown's row template, then holds the
 * dropdown open by showing it on each update. The template is found through its item text, so the
 * search in start depends on that object's name and on the order of its siblings.
 */
#include "core/session/ControlObjectives.h"

#include <string_view>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The dropdown's row template is the object holding its item text, which the designer names
// "Item Label" as every dropdown row does; its first sibling is the row's background.
constexpr std::string_view kItemTextName = "Item Label";

// Searches depth first and returns the first match; the root itself is not tested. An object with
// the right name but no Text is not accepted, though its children are still searched.
engine::SceneObject* find_item_text(engine::SceneObject& root) {
  for (std::size_t i = 0; i < root.child_count(); ++i) {
    engine::SceneObject& c = root.child(i);
    if (c.name() == kItemTextName && c.get_component<engine::Text>()) return &c;
    if (engine::SceneObject* found = find_item_text(c)) return found;
  }
  return nullptr;
}

}  // namespace

void ControlObjectives::start() {
  engine::SceneObject* item_text = find_item_text(ObjectiveList->object());
  if (!item_text || !item_text->parent()) {
    throw engine::MissingReference("no \"Item Label\" text under the objective list");
  }
  auto* background = item_text->parent()->child(0).get_component<engine::Image>();
  if (!background) throw engine::MissingReference("no image on the objective row's first child");
  // The template is changed before the list is first shown here, so rows built from it can carry
  // the sprite.
  background->set_sprite(sp);
  ObjectiveList->show();
}

// A list hidden elsewhere, as by GameManager::onHideObjective, is shown again by the next update.
void ControlObjectives::update() { ObjectiveList->show(); }

void ControlObjectives::closeObjectivePopUp() { object().set_active(false); }

template <>
const engine::Registered engine::Registration<ControlObjectives>::registered =
    engine::register_component<ControlObjectives>("ControlObjectives")
        .field("ObjectiveList", &ControlObjectives::ObjectiveList)
        .field("sp", &ControlObjectives::sp)
        .field("OptionList", &ControlObjectives::OptionList)
        .field("OptionList2", &ControlObjectives::OptionList2)
        .method("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp);
