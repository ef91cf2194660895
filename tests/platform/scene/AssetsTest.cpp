/*
 * Checks how materials are read and written by field name and how the asset database creates,
 * finds and redeclares assets. Values go in as loosely typed Value objects, and reading them back
 * may give another form: a list of four numbers returns as a vector, a texture as its name. The
 * database hands out shared pointers, and the tests compare those pointers to show that one name
 * keeps meaning one object.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetDb.h"
#include "platform/scene/Assets.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Builds the number list form in which colours and offsets are written by name.
Value numbers(std::initializer_list<double> values) {
  ValueList list;
  for (double v : values) list.push_back(Value(v));
  return Value(std::move(list));
}

TEST(Material, FieldsByNameReachTheMembers) {
  auto red = std::make_shared<Texture>(Texture{"red"});
  struct Case {
    const char* field;
    Value written;
    Value read;
  };
  // Two forms are accepted for a colour, a list of four numbers or a vector, and both read back as
  // a vector. An empty value written to the texture reads back empty.
  const Case cases[] = {
      {"color", numbers({1, 0, 0, 0.5}), Value(glm::vec4(1, 0, 0, 0.5f))},
      {"color", Value(glm::vec4(0, 1, 0, 1)), Value(glm::vec4(0, 1, 0, 1))},
      {"_Color", numbers({0, 0, 1, 1}), Value(glm::vec4(0, 0, 1, 1))},
      {"_TintColor", numbers({0.5, 0.5, 0.5, 1}), Value(glm::vec4(0.5f, 0.5f, 0.5f, 1))},
      {"mainTexture", Value(red), Value("red")},
      {"mainTexture", Value(), Value()},
      {"mainTextureOffset", numbers({0.25, 1}), numbers({0.25, 1})},
  };
  for (const Case& c : cases) {
    // A new material for each row keeps one case from seeing what another wrote.
    Material m("Glow");
    m.set_field(c.field, c.written);
    EXPECT_TRUE(values_equal(m.field(c.field), c.read))
        << c.field << " read " << m.field(c.field).describe();
  }

  Material m("Glow");
  m.set_field("_Color", numbers({0, 0, 1, 1}));
  EXPECT_EQ(m.color, glm::vec4(0, 0, 1, 1)) << "_Color is the main colour";
  m.set_color("_TintColor", {1, 1, 0, 1});
  EXPECT_TRUE(values_equal(m.field("_TintColor"), Value(glm::vec4(1, 1, 0, 1))));
  // Asking for a colour that was never set gives zero and does not create it; reading the same
  // kind of name through field() throws instead.
  EXPECT_EQ(m.get_color("_Emission"), glm::vec4(0.0f));
  EXPECT_FALSE(m.has_color("_Emission"));
}

TEST(Material, BadNamesAndValuesAreRejected) {
  Material m("Glow");
  EXPECT_THROW(m.field("_TintColor"), ValueError) << "never set";
  EXPECT_THROW(m.field("colour"), ValueError);
  EXPECT_THROW(m.set_field("colour", numbers({1, 1, 1, 1})), ValueError);
  EXPECT_THROW(m.set_field("color", numbers({1, 1, 1})), ValueError);
  // The material itself wants a texture object here; only a declaration through the database turns
  // a name into one.
  EXPECT_THROW(m.set_field("mainTexture", Value("red")), ValueError);
  EXPECT_THROW(m.set_field("mainTextureOffset", numbers({1, 2, 3})), ValueError);
  EXPECT_EQ(m.color, glm::vec4(1.0f)) << "a rejected value leaves the field alone";
}

TEST(AssetDb, UndeclaredClipsSpritesAndTexturesAreMadeOnFirstUse) {
  TestScene t;
  AssetDb& db = t.engine.service<AssetDb>();
  // Finding never creates, so this has to come before the first clip_or_new.
  EXPECT_EQ(db.find_clip("Click"), nullptr);
  auto click = db.clip_or_new("Click");
  EXPECT_EQ(click->name, "Click");
  EXPECT_EQ(click->length, 0);
  EXPECT_EQ(db.clip_or_new("Click"), click);
  EXPECT_EQ(db.find_clip("Click"), click);
  auto lock = db.sprite_or_new("lock");
  EXPECT_EQ(db.find_sprite("lock"), lock);
  auto red = db.texture_or_new("red");
  EXPECT_EQ(db.find_texture("red"), red);
  EXPECT_EQ(db.find_material("BusBody"), nullptr) << "materials must be declared";
}

TEST(AssetDb, DeclaringAgainUpdatesTheAssetInPlace) {
  TestScene t;
  AssetDb& db = t.engine.service<AssetDb>();
  // Taken before the declaration, so it shows that add_clip changes the existing object and
  // holders see the new length.
  auto held = db.clip_or_new("Win");
  db.add_clip("Win", 2.5);
  EXPECT_EQ(held->length, 2.5);
  EXPECT_THROW(db.add_clip("Bad", -1), ValueError);

  auto body =
      db.add_material("BusBody", {{"color", numbers({1, 1, 1, 1})}, {"mainTexture", Value("red")}});
  EXPECT_EQ(body->main_texture, db.find_texture("red")) << "a texture may be named directly";
  // The second declaration lists only the colour. It returns the same material, and the texture
  // from the first one stays.
  EXPECT_EQ(db.add_material("BusBody", {{"color", numbers({0, 0, 0, 1})}}), body);
  EXPECT_TRUE(values_equal(db.material_field("BusBody", "color"), Value(glm::vec4(0, 0, 0, 1))));
  EXPECT_TRUE(values_equal(db.material_field("BusBody", "mainTexture"), Value("red")));
  EXPECT_THROW(db.material_field("Nope", "color"), ValueError);
  EXPECT_THROW(db.add_material("Broken", {{"shine", Value(1.0)}}), ValueError);
}

}  // namespace
}  // namespace engine
