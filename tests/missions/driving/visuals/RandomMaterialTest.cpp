/*
 * Checks that a random repaint depends only on the seed, draws only from the given materials and
 * reaches all of them, and that missing materials or a missing renderer leave the object
 * unpainted. Each Crate has an engine of its own, so its random sequence is not disturbed by the
 * others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "missions/driving/visuals/RandomMaterial.h"
#include "platform/content/AssetDb.h"
#include "platform/media/Renderer.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// A crate repainted at random from three paints: when the scene starts, then on each press.
struct Crate {
  explicit Crate(std::uint32_t seed) {
    // Seeded before the first frame, because the start already draws a paint.
    t.engine.random().seed(seed);
    engine::AssetDb& db = t.engine.service<engine::AssetDb>();
    paints = {db.add_material("Red"), db.add_material("Green"), db.add_material("Blue")};
    engine::SceneObject& crate = t.create("Crate");
    renderer = &crate.add_component<engine::Renderer>();
    // This material is not among the paints, so a crate that was never painted can be recognised.
    renderer->materials = {db.add_material("Plain")};
    picker = &crate.add_component<RandomMaterial>();
    picker->targetRenderer = renderer;
    picker->materials = paints;
  }

  // The paint after the scene starts and after each of `presses` presses.
  Materials draws(int presses) {
    Materials out;
    // The first frame runs the start, which paints once, so the result holds one entry more than
    // the number of presses: 41 for 40.
    t.run(1);
    out.push_back(renderer->material());
    for (int i = 0; i < presses; ++i) {
      picker->ChangeMaterial();
      out.push_back(renderer->material());
    }
    return out;
  }

  TestScene t;
  Materials paints;
  engine::Renderer* renderer = nullptr;
  RandomMaterial* picker = nullptr;
};

// Materials from different crates are separate objects, so sequences are compared by name and not
// by pointer.
std::vector<std::string> names(const Materials& materials) {
  std::vector<std::string> out;
  for (const auto& m : materials) out.push_back(m ? m->name : "none");
  return out;
}

TEST(RandomMaterial, TheSameSeedPaintsTheSameAndOnlyWithItsEntries) {
  Crate first(7), again(7), other(8);
  const Materials drawn = first.draws(40);
  EXPECT_EQ(names(drawn), names(again.draws(40)));
  EXPECT_NE(names(drawn), names(other.draws(40)));
  std::vector<int> uses(first.paints.size(), 0);
  for (const auto& m : drawn) {
    const auto at = std::find(first.paints.begin(), first.paints.end(), m);
    // This has to stop the test, as the position of end() would index past the counters below.
    ASSERT_NE(at, first.paints.end()) << (m ? m->name : "none") << " is none of its entries";
    ++uses[static_cast<std::size_t>(at - first.paints.begin())];
  }
  // Missing one of three paints in 41 draws is very unlikely, and with a fixed seed the outcome
  // does not change from run to run.
  for (std::size_t i = 0; i < uses.size(); ++i) EXPECT_GT(uses[i], 0) << first.paints[i]->name;
  EXPECT_EQ(first.t.engine.log().error_count(), 0u);
}

// With nothing to draw from, or nothing to paint, the step ends and the crate stays as it is.
TEST(RandomMaterial, NoEntriesOrNoRendererEndTheStep) {
  Crate empty(1);
  // Emptied before the first frame, so that the start itself meets the empty list.
  empty.picker->materials.clear();
  const auto plain = empty.renderer->material();
  empty.t.run(1);
  EXPECT_EQ(empty.renderer->material(), plain);
  EXPECT_EQ(empty.t.engine.log().count(
                "RandomMaterial.start on /Crate: the material list has no entry 0"),
            1u);

  Crate unset(1);
  unset.picker->targetRenderer = nullptr;
  unset.t.run(1);
  EXPECT_EQ(unset.renderer->material()->name, "Plain");
  // The missing renderer is reported as one error, while the renderer component on the crate keeps
  // its material.
  EXPECT_EQ(unset.t.engine.log().error_count(), 1u);
}

}  // namespace
