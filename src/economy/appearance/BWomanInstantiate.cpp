/*
 * Creates a copy of the template's root at this object's position and rotation when it starts,
 * then passes its own choices as ints to the copy's BWomanCustomise.
 */
#include "economy/appearance/BWomanInstantiate.h"

#include "platform/scene/Engine.h"

void BWomanInstantiate::start() {
  if (!templateObject || !templateObject->root) {
    throw engine::MissingReference("unset templateObject");
  }
  engine::SceneObject& model = engine().instantiate(
      *templateObject->root, object().transform().position(), object().transform().rotation());
  // Must precede charCustomize, which reads the int copies and not the enum fields.
  copy_choices();
  auto* customise = model.get_component<BWomanCustomise>();
  if (!customise) throw engine::MissingReference("templateObject carries no BWomanCustomise");
  // Arguments follow charCustomize's parameter order, not the field order.
  customise->charCustomize(faceTyp, eyeCol, topTyp, btmTyp, hairTyp, hairCol, skinTyp, jacketCol,
                           shirtCol, skirtCol, pantsCol, shoesCol);
}

template <>
const engine::Registered engine::Registration<BWomanInstantiate>::registered =
    BWomanChoices::register_choices(
        engine::register_component<BWomanInstantiate>("BWomanInstantiate")
            .field("templateObject", &BWomanInstantiate::templateObject));
