/*
 * Dresses a small stand-alone character model and checks which parts are shown and which materials
 * their renderers hold. Model builds the object tree and fills the material lists with numbered
 * names, so a material's name tells both its list and its index. The tests then call charCustomize
 * directly, or run a scene so that the start code looks up parts or places a dressed copy of a
 * template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/appearance/BWomanCustomise.h"
#include "economy/appearance/BWomanInstantiate.h"
#include "economy/appearance/BWomanMaterialsList.h"
#include "platform/media/Renderer.h"
#include "support/EngineTestSupport.h"

namespace {

using Materials = BWomanMaterialsList::Materials;

// Materials named PREFIX0 .. PREFIX(count-1).
Materials Named(const std::string& prefix, int count) {
  Materials out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<engine::Material>(prefix + std::to_string(i)));
  return out;
}

// The names of the materials a part's renderer draws with.
std::vector<std::string> Worn(const engine::SceneObject& part) {
  std::vector<std::string> names;
  // The part must have a renderer, since the pointer is used unchecked. An empty slot is reported
  // as "null", so it still counts in the comparison.
  for (const auto& m : part.get_component<engine::Renderer>()->materials) {
    names.push_back(m ? m->name : "null");
  }
  return names;
}

// A character model: its parts under Geo, each with a renderer, and every material list
// filled with named materials; each hair style has two strands, "Strand0" and "Strand1".
struct Model {
  // Works on any object, whether it is in a scene or is the root of a template, because everything
  // is created beneath the root passed in.
  explicit Model(engine::SceneObject& root) : root(root) {
    engine::SceneObject& geo = root.create_child("Geo");
    auto part = [&](engine::SceneObject& parent, const std::string& name) -> engine::SceneObject& {
      engine::SceneObject& p = parent.create_child(name);
      p.add_component<engine::Renderer>();
      return p;
    };
    list = &root.add_component<BWomanMaterialsList>();
    customise = &root.add_component<BWomanCustomise>();
    list->BodyObject = part(geo, "Body");
    list->LegsObject = part(geo, "Legs");
    list->shoesObject = part(geo, "Shoes");
    list->eyes_Object = part(geo, "Eyes");
    for (int i = 0; i < 5; ++i) list->faceType.emplace_back(part(geo, "Face" + std::to_string(i)));
    // The order matters, because the top and bottom arguments of charCustomize are indexes here: 0
    // is the shirt or the skirt, 1 the jacket or the pants.
    list->TopObjects = {part(geo, "Shirt"), part(geo, "Jacket")};
    list->BottomObjects = {part(geo, "Skirt"), part(geo, "Pants")};
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject& hair = geo.create_child("Hair" + std::to_string(i));
      part(hair, "Strand0");
      part(hair, "Strand1");
      list->hairMainObjects.emplace_back(hair);
    }
    // Six entries make 5 the last valid index in these lists, while the hair lists further down
    // end at 4.
    list->eyeColors = Named("eye", 6);
    list->body_Materials = Named("skin", 6);
    list->face_Materials = Named("face", 6);
    list->JacketMaterials = Named("jacket", 6);
    list->ShirtMaterials = Named("shirt", 6);
    list->SkirtMaterials = Named("skirt", 6);
    list->PantsMaterials = Named("pants", 6);
    list->ShoesMaterials = Named("shoes", 6);
    list->hairA_Materials = Named("hairA", 5);
    list->hairA_FadeMaterials = Named("fadeA", 5);
    list->hairB_Materials = Named("hairB", 5);
    list->hairB_FadeMaterials = Named("fadeB", 5);
    list->hairC_Materials = Named("hairC", 5);
    list->hairC_FadeMaterials = Named("fadeC", 5);
    list->hairD_Materials = Named("hairD", 5);
    list->hairD_FadeMaterials = Named("fadeD", 5);
  }
  // The path must exist, as the result of find is dereferenced at once.
  engine::SceneObject& at(const std::string& path) const { return *root.find(path); }
  bool shown(const std::string& path) const { return at(path).active_self(); }

  // The model owns nothing: the root and its components belong to the scene or template and must
  // outlive it.
  engine::SceneObject& root;
  BWomanMaterialsList* list = nullptr;
  BWomanCustomise* customise = nullptr;
};

struct Dressing : ::testing::Test {
  engine::testing::TestScene scene;
  // Declared after the scene because members are initialised in order and this one creates its
  // root in that scene.
  Model model{scene.create("Woman")};
};

TEST_F(Dressing, BottomTypeSwitchesSkirtPantsAndLegs) {
  struct Case {
    int bottom;
    bool skirt, pants, legs;
  };
  // Both cases dress the same model, pants first, so the second also proves that the skirt and
  // legs come back after being hidden.
  for (const Case c : {Case{1, false, true, false}, Case{0, true, false, true}}) {
    model.customise->charCustomize(0, 0, 0, c.bottom, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(model.shown("Geo/Skirt"), c.skirt) << c.bottom;
    EXPECT_EQ(model.shown("Geo/Pants"), c.pants) << c.bottom;
    EXPECT_EQ(model.shown("Geo/Legs"), c.legs) << c.bottom;
  }
}

TEST_F(Dressing, EachHairStyleWearsItsListsAndOnlyTheChosenOneShows) {
  // The arguments are face, eyes, top, bottom, hair style, hair colour, skin, jacket, shirt,
  // skirt, pants and shoes. Here style 4 is worn in colour 2.
  model.customise->charCustomize(0, 0, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0);
  const char* pairs[] = {"A", "B", "C", "D", "B"};  // the bun shares the B lists
  for (int style = 0; style < 5; ++style) {
    const std::string hair = "Geo/Hair" + std::to_string(style);
    const std::string p = pairs[style];
    // The first strand gets two materials, the fade before the hair, and the second gets the fade
    // alone. The order in the renderer is part of the check.
    EXPECT_EQ(Worn(model.at(hair + "/Strand0")),
              (std::vector<std::string>{"fade" + p + "2", "hair" + p + "2"}))
        << hair;
    EXPECT_EQ(Worn(model.at(hair + "/Strand1")), (std::vector<std::string>{"fade" + p + "2"}))
        << hair;
    // Hidden styles are painted as well, so visibility is checked apart from the materials.
    EXPECT_EQ(model.shown(hair), style == 4) << hair;
  }
}

TEST_F(Dressing, EveryPartIsPaintedShownOrHidden) {
  // Face 3, eye 1, shirt top, skirt, skin 5, jacket 4, shirt 2, skirt 1, pants 3, shoes 0.
  model.customise->charCustomize(3, 1, 0, 0, 0, 0, 5, 4, 2, 1, 3, 0);
  // The jacket and the pants are hidden by this choice but still painted. The face material
  // follows the skin number, so face 3 wears "face5", and the jacket carries the shirt's material
  // in its second slot.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"Geo/Body", {"skin5"}},
      {"Geo/Legs", {"skin5"}},
      {"Geo/Face3", {"face5"}},
      {"Geo/Eyes", {"eye1"}},
      {"Geo/Jacket", {"jacket4", "shirt2"}},
      {"Geo/Shirt", {"shirt2"}},
      {"Geo/Skirt", {"skirt1"}},
      {"Geo/Pants", {"pants3"}},
      {"Geo/Shoes", {"shoes0"}},
  };
  for (const auto& [path, names] : expected) EXPECT_EQ(Worn(model.at(path)), names) << path;
  EXPECT_FALSE(model.shown("Geo/Jacket"));
  EXPECT_FALSE(model.shown("Geo/Pants"));
  for (int face = 0; face < 5; ++face) {
    EXPECT_EQ(model.shown("Geo/Face" + std::to_string(face)), face == 3) << face;
  }
  // No test code assigns this reference, so the component must have found the list on its own
  // object.
  EXPECT_EQ(model.customise->materialsList.get(), model.list);
}

TEST_F(Dressing, AChoiceOutsideItsListShowsNothingOfItAndDressesTheRest) {
  // Face 7 and hair 9 are past their five objects and skin 8 is past its six materials, while the
  // other choices are valid.
  model.customise->charCustomize(7, 0, 0, 0, 9, 0, 8, 0, 0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(model.shown("Geo/Face" + std::to_string(i))) << i;
    EXPECT_FALSE(model.shown("Geo/Hair" + std::to_string(i))) << i;
  }
  EXPECT_TRUE(Worn(model.at("Geo/Body")).empty()) << "no skin 8: the body keeps its materials";
  EXPECT_EQ(Worn(model.at("Geo/Shoes")), (std::vector<std::string>{"shoes0"}));
}

TEST(BWomanMaterialsList, EachModelTakesItsOwnPartsFirstThenTheScenes) {
  engine::testing::TestScene scene;
  Model first(scene.create("First"));
  Model second(scene.create("Second"));
  // The second model's legs are hidden (pants): still its own.
  second.at("Geo/Legs").set_active(false);
  // A model without shoes takes the first shown ones in the scene.
  engine::SceneObject* shoes = second.list->shoesObject.get();
  // Detached and hidden, these shoes are neither part of the second model nor a shown object in
  // the scene. The list still refers to them, so the change expected below proves that the start
  // replaces a reference that is already set.
  shoes->set_parent(nullptr);
  shoes->set_active(false);
  // Cleared so that the start has to find both parts again, the hidden legs among them.
  second.list->BodyObject = nullptr;
  second.list->LegsObject = nullptr;
  scene.run(1);
  EXPECT_EQ(second.list->BodyObject.get(), &second.at("Geo/Body"));
  EXPECT_EQ(second.list->LegsObject.get(), &second.at("Geo/Legs"));
  EXPECT_EQ(second.list->shoesObject.get(), &first.at("Geo/Shoes"));
  EXPECT_EQ(first.list->BodyObject.get(), &first.at("Geo/Body"));
}

TEST(BWomanInstantiate, PlacesADressedCopyOfTheModel) {
  engine::testing::TestScene scene;
  auto original = std::make_shared<engine::Template>();
  original->name = "Woman";
  original->root = std::make_shared<engine::SceneObject>("Woman");
  // The model is built on the template's root, which is not in the scene, so a "Woman" found there
  // later can only be the copy.
  Model model(*original->root);
  engine::SceneObject& spawn = scene.create("Spawn");
  spawn.transform().set_position({3, 0, 4});
  auto& instantiate = spawn.add_component<BWomanInstantiate>();
  instantiate.templateObject = original;
  instantiate.bottomType = BWomanCustomise::BottomType::Pants;
  instantiate.hairType = BWomanCustomise::HairType::Short;
  instantiate.skinType = BWomanCustomise::SkinType::Tanned;
  scene.run(1);
  engine::SceneObject* copy = scene.scene().find("Woman");
  // A failed lookup has to stop the test here, because the lines below dereference the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), glm::vec3(3, 0, 4));
  EXPECT_TRUE(copy->find("Geo/Pants")->active_self());
  EXPECT_FALSE(copy->find("Geo/Legs")->active_self());
  // Short hair is style 3, and the tanned skin checked below is material 3.
  EXPECT_TRUE(copy->find("Geo/Hair3")->active_self());
  EXPECT_EQ(Worn(*copy->find("Geo/Body")), (std::vector<std::string>{"skin3"}));
  EXPECT_TRUE(model.shown("Geo/Legs")) << "the template itself is left as it was";
}

}  // namespace
