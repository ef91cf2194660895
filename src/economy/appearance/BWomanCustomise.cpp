/*
 * Dresses the model in one call: charCustomize takes twelve indexes, shows the chosen face, top,
 * bottom and hair objects, and replaces the material arrays of the renderers under the parts.
 * ShowEntry and Pick turn an index into an object or a material through ListEntry, which logs an
 * index that the list lacks. Wear assigns materials as a full set or not at all. The rest of the
 * code registers the choice enums by name and the component with its fields.
 */
#include "economy/appearance/BWomanCustomise.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/appearance/ListEntry.h"
#include "platform/media/Renderer.h"

namespace {

using Materials = BWomanMaterialsList::Materials;
using Objects = BWomanMaterialsList::Objects;

// Every renderer of the part and below it, hidden ones too, so that a part shown later is
// already dressed.
std::vector<engine::Renderer*> Renderers(const engine::Ref<engine::SceneObject>& part) {
  return part->get_components_in_children<engine::Renderer>(true);
}

// A material missing from its list leaves the part as it was.
bool Complete(const Materials& materials) {
  // An unset entry in a list and an index outside it both reach this check as null, so the two
  // cases are treated alike.
  return std::ranges::none_of(materials, [](const auto& m) { return m == nullptr; });
}

// The whole set is checked before a renderer is touched, so a part cannot end up with half its
// slots changed. Each renderer gets its own copy of the array, while the materials in it are
// shared.
void Wear(const engine::Ref<engine::SceneObject>& part, const Materials& materials) {
  if (!Complete(materials)) return;
  for (engine::Renderer* renderer : Renderers(part)) renderer->materials = materials;
}

// Entry `index` of a material list, or null when the list lacks it.
std::shared_ptr<engine::Material> Pick(const Materials& list, int index, const char* what) {
  // ListEntry returns a pointer into the list; copying the shared pointer out lets the caller hold
  // the material independently of the list.
  const auto* entry = ListEntry(list, index, what);
  return entry ? *entry : nullptr;
}

void HideAll(const Objects& objects) {
  for (const auto& object : objects) object->set_active(false);
}

// Turns one object on and leaves the rest alone, so HideAll has to run first for the choice to be
// the single one shown.
void ShowEntry(const Objects& objects, int index, const char* what) {
  if (const auto* entry = ListEntry(objects, index, what)) (*entry)->set_active(true);
}

}  // namespace

// All twelve parameters are ints, so the compiler cannot catch two swapped arguments. The order
// differs from that of the fields in BWomanChoices: eye comes second here and skin seventh.
void BWomanCustomise::charCustomize(int face, int eye, int topT, int bottomT, int hairT, int hairC,
                                    int skinT, int jacketC, int shirtC, int skirtC, int pantsC,
                                    int shoesC) {
  // The list is looked up on this same object at each call, so the model must carry a
  // BWomanMaterialsList beside this component.
  materialsList = get_component<BWomanMaterialsList>();
  BWomanMaterialsList& list = *materialsList;

  HideAll(list.faceType);
  ShowEntry(list.faceType, face, "BWomanMaterialsList: faceType");
  HideAll(list.TopObjects);
  ShowEntry(list.TopObjects, topT, "BWomanMaterialsList: TopObjects");
  HideAll(list.BottomObjects);
  // The legs are a separate object that HideAll on BottomObjects does not reach, so they are
  // hidden by hand and come back for the skirt alone. A change from Skirt (0) to Pants (1)
  // therefore leaves them off.
  list.LegsObject->set_active(false);
  ShowEntry(list.BottomObjects, bottomT, "BWomanMaterialsList: BottomObjects");
  if (bottomT == static_cast<int>(BottomType::Skirt)) list.LegsObject->set_active(true);

  // A hair part whose name ends in "0" draws the fade over the opaque material; the others
  // draw the fade alone. The fifth style (the bun) shares the B lists.
  const std::array<std::pair<const Materials*, const Materials*>, 5> hair{{
      {&list.hairA_FadeMaterials, &list.hairA_Materials},
      {&list.hairB_FadeMaterials, &list.hairB_Materials},
      {&list.hairC_FadeMaterials, &list.hairC_Materials},
      {&list.hairD_FadeMaterials, &list.hairD_Materials},
      {&list.hairB_FadeMaterials, &list.hairB_Materials},
  }};
  // Each style is dressed in the chosen colour, not just the one to be shown. The second bound
  // stops the loop early when the model has fewer than five hair objects. For style 4 and colour 2
  // the materials are hairB_FadeMaterials[2] and hairB_Materials[2].
  for (std::size_t i = 0; i < hair.size() && i < list.hairMainObjects.size(); ++i) {
    const auto fade = Pick(*hair[i].first, hairC, "BWomanMaterialsList: hair fade materials");
    const auto opaque = Pick(*hair[i].second, hairC, "BWomanMaterialsList: hair materials");
    for (engine::Renderer* renderer : Renderers(list.hairMainObjects[i])) {
      const std::string& name = renderer->object().name();
      // The fade takes slot 0 and the opaque material slot 1. A missing opaque material thus holds
      // back just the parts whose name ends in "0"; the others still get their fade.
      Materials materials{fade};
      if (!name.empty() && name.back() == '0') materials.push_back(opaque);
      // The array is built afresh for each renderer, so it can be moved from here.
      if (Complete(materials)) renderer->materials = std::move(materials);
    }
  }
  HideAll(list.hairMainObjects);
  ShowEntry(list.hairMainObjects, hairT, "BWomanMaterialsList: hairMainObjects");

  // One skin index drives three parts: body and legs share a material from body_Materials, and the
  // face takes the entry at the same index in face_Materials.
  const auto skin = Pick(list.body_Materials, skinT, "BWomanMaterialsList: body_Materials");
  Wear(list.BodyObject, {skin});
  Wear(list.LegsObject, {skin});
  // Just the chosen face is dressed, unlike hair, tops and bottoms, where the hidden variants get
  // their materials too.
  if (const auto* chosen = ListEntry(list.faceType, face, "BWomanMaterialsList: faceType")) {
    Wear(*chosen, {Pick(list.face_Materials, skinT, "BWomanMaterialsList: face_Materials")});
  }
  Wear(list.eyes_Object, {Pick(list.eyeColors, eye, "BWomanMaterialsList: eyeColors")});
  // Picked once because both tops use it: as the jacket's second slot and as the shirt's sole
  // material.
  const auto shirt = Pick(list.ShirtMaterials, shirtC, "BWomanMaterialsList: ShirtMaterials");
  // Position 1 is TopType::Jacket. Slot order matters: jacket material first, shirt second. If
  // either is missing, the jacket keeps its present materials.
  if (const auto* jacket = ListEntry(list.TopObjects, 1, "BWomanMaterialsList: TopObjects")) {
    Wear(*jacket,
         {Pick(list.JacketMaterials, jacketC, "BWomanMaterialsList: JacketMaterials"), shirt});
  }
  if (const auto* top = ListEntry(list.TopObjects, 0, "BWomanMaterialsList: TopObjects")) {
    Wear(*top, {shirt});
  }
  // Positions 0 and 1 are BottomType::Skirt and BottomType::Pants. Both are dressed whichever is
  // shown, each from its own colour index.
  if (const auto* skirt = ListEntry(list.BottomObjects, 0, "BWomanMaterialsList: BottomObjects")) {
    Wear(*skirt, {Pick(list.SkirtMaterials, skirtC, "BWomanMaterialsList: SkirtMaterials")});
  }
  if (const auto* pants = ListEntry(list.BottomObjects, 1, "BWomanMaterialsList: BottomObjects")) {
    Wear(*pants, {Pick(list.PantsMaterials, pantsC, "BWomanMaterialsList: PantsMaterials")});
  }
  Wear(list.shoesObject,
       {Pick(list.ShoesMaterials, shoesC, "BWomanMaterialsList: ShoesMaterials")});
}

// These tables restate the enumerators of BWomanChoices by hand, so a value added or moved there
// has to be changed here as well.
template <>
const engine::Registered engine::Registration<BWomanCustomise::FaceType>::registered =
    engine::register_enum<BWomanCustomise::FaceType>(
        "FaceType", {{"FaceA", 0}, {"FaceB", 1}, {"FaceC", 2}, {"FaceD", 3}, {"FaceE", 4}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::SkinType>::registered =
    engine::register_enum<BWomanCustomise::SkinType>(
        "SkinType",
        {{"Pink", 0}, {"Black", 1}, {"White", 2}, {"Tanned", 3}, {"Pale", 4}, {"Brown", 5}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::EyeColor>::registered =
    engine::register_enum<BWomanCustomise::EyeColor>("EyeColor", {{"Brown", 0},
                                                                  {"Blue", 1},
                                                                  {"Green", 2},
                                                                  {"Black", 3},
                                                                  {"DarkBlue", 4},
                                                                  {"LightBrown", 5}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::TopType>::registered =
    engine::register_enum<BWomanCustomise::TopType>("TopType", {{"Shirt", 0}, {"Jacket", 1}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::BottomType>::registered =
    engine::register_enum<BWomanCustomise::BottomType>("BottomType", {{"Skirt", 0}, {"Pants", 1}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::HairType>::registered =
    engine::register_enum<BWomanCustomise::HairType>(
        "HairType", {{"Medium", 0}, {"PonyTail", 1}, {"FrenchRoll", 2}, {"Short", 3}, {"Bun", 4}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::HairColor>::registered =
    engine::register_enum<BWomanCustomise::HairColor>(
        "HairColor", {{"Blond", 0}, {"White", 1}, {"Dark", 2}, {"Red", 3}, {"Brown", 4}});

namespace {

// The colours of jacket, skirt, pants and shoes share one list of names.
const std::vector<std::pair<std::string, std::int64_t>> kGarmentColors{
    {"Blue", 0}, {"Black", 1}, {"Gray", 2}, {"LightGray", 3}, {"Red", 4}, {"White", 5}};

}  // namespace

// The four registrations below read kGarmentColors while they are initialised. Initialisation runs
// from top to bottom within a source file, so the list must stay defined above them.
template <>
const engine::Registered engine::Registration<BWomanCustomise::JacketColor>::registered =
    engine::register_enum<BWomanCustomise::JacketColor>("JacketColor", kGarmentColors);
template <>
const engine::Registered engine::Registration<BWomanCustomise::SkirtColor>::registered =
    engine::register_enum<BWomanCustomise::SkirtColor>("SkirtColor", kGarmentColors);
template <>
const engine::Registered engine::Registration<BWomanCustomise::PantsColor>::registered =
    engine::register_enum<BWomanCustomise::PantsColor>("PantsColor", kGarmentColors);
template <>
const engine::Registered engine::Registration<BWomanCustomise::ShoesColor>::registered =
    engine::register_enum<BWomanCustomise::ShoesColor>("ShoesColor", kGarmentColors);
template <>
const engine::Registered engine::Registration<BWomanCustomise::ShirtColor>::registered =
    engine::register_enum<BWomanCustomise::ShirtColor>(
        "ShirtColor",
        {{"Blue", 0}, {"Black", 1}, {"Gray", 2}, {"LightBlue", 3}, {"Red", 4}, {"White", 5}});
template <>
const engine::Registered engine::Registration<BWomanCustomise::TopColors>::registered =
    engine::register_enum<BWomanCustomise::TopColors>(
        "TopColors", {{"WhiteBlue", 0}, {"Blue", 1}, {"Grey", 2}, {"WhitePurple", 3}});

// register_choices adds the inherited fields and hands the registration back for the chain to go
// on. The private topCol and btmCol can be named here because the class befriends this
// Registration.
template <>
const engine::Registered engine::Registration<BWomanCustomise>::registered =
    BWomanChoices::register_choices(engine::register_component<BWomanCustomise>("BWomanCustomise")
                                        .field("materialsList", &BWomanCustomise::materialsList,
                                               engine::State))
        .field("topCol", &BWomanCustomise::topCol, engine::Private)
        .field("btmCol", &BWomanCustomise::btmCol, engine::Private)
        .method("charCustomize", &BWomanCustomise::charCustomize);
