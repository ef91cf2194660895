/*
 * Covers the two halves of Renderer: which material it draws with, and when the components beside
 * it are told that it became visible or invisible. Material entries are shared assets until
 * own_material() makes a private copy for one renderer. Visibility depends on the renderer's flag,
 * its enabled state and whether its object is active, and changes are reported by frame rather
 * than at the call. VisibilityProbe sits on the same object and records those callbacks in order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/AssetDb.h"
#include "platform/media/Renderer.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Keeps the callbacks as a list rather than as flags, so that a test can see repeats and order,
// such as "create" before "visible".
struct VisibilityProbe : Component {
  std::vector<std::string> heard;
  void on_create() { heard.push_back("create"); }
  void on_became_visible() { heard.push_back("visible"); }
  void on_became_invisible() { heard.push_back("invisible"); }
};

using Heard = std::vector<std::string>;

TEST(Renderer, MaterialsAreTheSharedAssets) {
  TestScene t;
  AssetDb& db = t.engine.service<AssetDb>();
  auto body = db.add_material("BusBody");
  auto glass = db.add_material("Glass");
  Renderer& bus = t.create("Bus").add_component<Renderer>();
  Renderer& van = t.create("Van").add_component<Renderer>();
  set_field(bus, "materials", Value(ValueList{Value(body), Value(glass)}));
  set_field(van, "materials", Value(ValueList{Value(body)}));

  // Writing through material() edits the asset itself, so the van and the asset database see the
  // red at once.
  bus.material()->color = {1, 0, 0, 1};
  EXPECT_EQ(van.material()->color, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(values_equal(db.material_field("BusBody", "color"), Value(glm::vec4(1, 0, 0, 1))));

  // Replaces the first entry only. The bus still has two, and the asset it used before is
  // untouched.
  bus.set_material(glass);
  EXPECT_EQ(bus.materials.size(), 2u);
  EXPECT_EQ(van.material(), body) << "swapping one renderer's material leaves the other";
}

// A component that changes how one renderer looks writes to that renderer's own copy; the
// asset, and every other renderer drawn with it, stays as authored.
TEST(Renderer, OwnMaterialIsACopyOfTheEntryMadeOnFirstUse) {
  TestScene t;
  AssetDb& db = t.engine.service<AssetDb>();
  auto beam = db.add_material("Beam");
  beam->set_color("_TintColor", {1, 1, 1, 0});
  Renderer& near = t.create("Near").add_component<Renderer>();
  Renderer& far = t.create("Far").add_component<Renderer>();
  near.materials = {beam};
  far.materials = {beam};
  EXPECT_FALSE(near.has_own_material());
  EXPECT_EQ(near.drawn_material(), beam);

  // The first call copies the entry and later calls return the same object, so a reference can be
  // kept while the entry stays. The suffix in the name tells the copy from its asset.
  Material& own = near.own_material();
  own.set_color("_TintColor", {1, 1, 1, 1});
  EXPECT_EQ(&near.own_material(), &own) << "made once";
  EXPECT_EQ(own.name, "Beam (Instance)");
  EXPECT_TRUE(near.has_own_material());
  EXPECT_EQ(near.drawn_material().get(), &own);
  // material() still answers with the asset while drawn_material() answers with the copy. Code
  // that wants what is on screen needs the latter.
  EXPECT_EQ(near.material(), beam) << "the shared entry stays";
  EXPECT_EQ(beam->get_color("_TintColor"), glm::vec4(1, 1, 1, 0));
  EXPECT_EQ(far.drawn_material(), beam);
  beam->color = {1, 0, 0, 1};
  EXPECT_EQ(own.color, glm::vec4(1)) << "a copy does not follow its asset";

  // A new entry in its place is drawn as it is: the copy was of the old one.
  auto glass = db.add_material("Glass");
  near.set_material(glass);
  EXPECT_FALSE(near.has_own_material());
  EXPECT_EQ(near.drawn_material(), glass);
  EXPECT_EQ(near.own_material().name, "Glass (Instance)");

  // The renderer has a single entry, so index 1 is out of range. Reading what is drawn there gives
  // null, but asking for a copy throws because there is nothing to copy. An empty list and a null
  // entry behave the same way.
  EXPECT_EQ(near.drawn_material(1), nullptr);
  EXPECT_THROW(near.own_material(1), MissingReference);
  Renderer& bare = t.create("Bare").add_component<Renderer>();
  EXPECT_THROW(bare.own_material(), MissingReference);
  bare.materials = {nullptr};
  EXPECT_EQ(bare.drawn_material(), nullptr);
  EXPECT_THROW(bare.own_material(), MissingReference);
}

TEST(Renderer, ComingToLifeVisibleIsHeardAfterCreation) {
  for (bool visible : {true, false}) {
    TestScene t;
    SceneObject& o = t.create("Car");
    o.add_component<Renderer>().set_visible(visible);
    VisibilityProbe& probe = o.add_component<VisibilityProbe>();
    // Three frames would show a callback that repeats. A renderer that starts hidden reports
    // nothing, since for listeners it has never been visible.
    t.run(3);
    EXPECT_EQ(probe.heard, visible ? Heard({"create", "visible"}) : Heard({"create"}));
  }
}

TEST(Renderer, VisibilityChangesAreHeardOnlyWhenTheyLastToTheFrameEnd) {
  // Gives a case both levers: the renderer's own state and the parent, whose deactivation reaches
  // the car without touching the renderer.
  struct Parts {
    SceneObject& parent;
    Renderer& renderer;
  };
  struct Case {
    const char* name;
    bool start_visible;
    std::function<void(Parts&)> act;
    Heard heard;
    bool seen;
  };
  const Case cases[] = {
      {"flag cleared", true, [](Parts& p) { p.renderer.set_visible(false); }, {"invisible"}, false},
      {"flag set", false, [](Parts& p) { p.renderer.set_visible(true); }, {"visible"}, true},
      {"flag set again", true, [](Parts& p) { p.renderer.set_visible(true); }, {}, true},
      {"renderer disabled",
       true,
       [](Parts& p) { p.renderer.set_enabled(false); },
       {"invisible"},
       false},
      {"disabled while hidden", false, [](Parts& p) { p.renderer.set_enabled(false); }, {}, false},
      {"hidden and shown in one frame",
       true,
       [](Parts& p) {
         // Callbacks compare the state at the frame end with the last one reported, so two
         // opposite changes in between cancel out and nothing is heard.
         p.renderer.set_visible(false);
         p.renderer.set_visible(true);
       },
       {},
       true},
      {"disabled and enabled in one frame",
       true,
       [](Parts& p) {
         p.renderer.set_enabled(false);
         p.renderer.set_enabled(true);
       },
       {},
       true},
      // Nothing on an inactive object hears anything, but the renderer is no longer seen.
      {"parent deactivated", true, [](Parts& p) { p.parent.set_active(false); }, {}, false},
      {"flag set while inactive",
       false,
       [](Parts& p) {
         p.parent.set_active(false);
         // The flag is now true, yet seen() stays false because the object is inactive. The flag
         // alone does not make a renderer seen.
         p.renderer.set_visible(true);
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    TestScene t;
    SceneObject& parent = t.create("Parent");
    SceneObject& car = parent.create_child("Car");
    VisibilityProbe& probe = car.add_component<VisibilityProbe>();
    Renderer& renderer = car.add_component<Renderer>();
    renderer.set_visible(c.start_visible);
    // The first frame delivers the creation and any first "visible". Clearing the list afterwards
    // leaves only what the case itself causes.
    t.run(1);
    probe.heard.clear();
    Parts parts{parent, renderer};
    c.act(parts);
    t.run(3);
    EXPECT_EQ(probe.heard, c.heard) << c.name;
    EXPECT_EQ(renderer.seen(), c.seen) << c.name;
  }
}

TEST(Renderer, ReactivatedObjectHearsItIsVisibleAgain) {
  TestScene t;
  SceneObject& car = t.create("Car");
  VisibilityProbe& probe = car.add_component<VisibilityProbe>();
  car.add_component<Renderer>();
  t.run(1);
  car.set_active(false);
  t.run(1);
  car.set_active(true);
  t.run(2);
  // The second "visible" comes without an "invisible" before it, because an inactive object hears
  // nothing. Listeners must not count on the two arriving in pairs. Creation is not repeated on
  // reactivation.
  EXPECT_EQ(probe.heard, Heard({"create", "visible", "visible"}));
}

}  // namespace
}  // namespace engine
