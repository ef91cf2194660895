#include "economy/appearance/BWomanInstantiate.h"

#include "platform/scene/Engine.h"

void BWomanInstantiate::start() {
  if (!templateObject || !templateObject->root) {
    throw engine::MissingReference("unset templateObject");
  }
  engine::SceneObject& model = engine().instantiate(
      *templateObject->root, object().transform().position(), object().transform().rotation());
  faceTyp = static_cast<int>(faceType);
  skinTyp = static_cast<int>(skinType);
  eyeCol = static_cast<int>(eyeColor);
  topTyp = static_cast<int>(topType);
  jacketCol = static_cast<int>(jacketColor);
  shirtCol = static_cast<int>(shirtColor);
  btmTyp = static_cast<int>(bottomType);
  pantsCol = static_cast<int>(pantsColor);
  skirtCol = static_cast<int>(skirtColor);
  hairTyp = static_cast<int>(hairType);
  hairCol = static_cast<int>(hairColor);
  shoesCol = static_cast<int>(shoesColor);
  auto* customise = model.get_component<BWomanCustomise>();
  if (!customise) throw engine::MissingReference("templateObject carries no BWomanCustomise");
  customise->charCustomize(faceTyp, eyeCol, topTyp, btmTyp, hairTyp, hairCol, skinTyp, jacketCol,
                           shirtCol, skirtCol, pantsCol, shoesCol);
}

template <>
const engine::Registered engine::Registration<BWomanInstantiate>::registered =
    engine::register_component<BWomanInstantiate>("BWomanInstantiate")
        .field("templateObject", &BWomanInstantiate::templateObject)
        .field("faceType", &BWomanInstantiate::faceType)
        .field("skinType", &BWomanInstantiate::skinType)
        .field("eyeColor", &BWomanInstantiate::eyeColor)
        .field("topType", &BWomanInstantiate::topType)
        .field("jacketColor", &BWomanInstantiate::jacketColor)
        .field("shirtColor", &BWomanInstantiate::shirtColor)
        .field("bottomType", &BWomanInstantiate::bottomType)
        .field("pantsColor", &BWomanInstantiate::pantsColor)
        .field("skirtColor", &BWomanInstantiate::skirtColor)
        .field("hairType", &BWomanInstantiate::hairType)
        .field("hairColor", &BWomanInstantiate::hairColor)
        .field("shoesColor", &BWomanInstantiate::shoesColor)
        .field("faceTyp", &BWomanInstantiate::faceTyp, engine::Private)
        .field("skinTyp", &BWomanInstantiate::skinTyp, engine::Private)
        .field("eyeCol", &BWomanInstantiate::eyeCol, engine::Private)
        .field("topTyp", &BWomanInstantiate::topTyp, engine::Private)
        .field("jacketCol", &BWomanInstantiate::jacketCol, engine::Private)
        .field("shirtCol", &BWomanInstantiate::shirtCol, engine::Private)
        .field("btmTyp", &BWomanInstantiate::btmTyp, engine::Private)
        .field("pantsCol", &BWomanInstantiate::pantsCol, engine::Private)
        .field("skirtCol", &BWomanInstantiate::skirtCol, engine::Private)
        .field("hairTyp", &BWomanInstantiate::hairTyp, engine::Private)
        .field("hairCol", &BWomanInstantiate::hairCol, engine::Private)
        .field("shoesCol", &BWomanInstantiate::shoesCol, engine::Private);
