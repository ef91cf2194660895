/*
 * Tests the broad phase by comparing its pair list with a brute-force reference, which is itself
 * checked against a plain nested loop. Seeded random scenes and hand-built edge cases go through
 * one shared helper that checks the list's form first and then each pair. Later tests keep one
 * BroadPhase object over many calls and read its stats after each call, to see whether the static
 * grid was rebuilt or edited in place and whether any buffer grew. In those tests the order of
 * calls matters, since each result depends on what the previous call left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/BroadPhase.h"

using namespace engine;

namespace {

// Portable deterministic randomness: std::mt19937's sequence is specified by
// the standard, the std distributions are not.
struct Rng {
  std::mt19937 gen;
  explicit Rng(std::uint32_t seed) : gen(seed) {}
  // Scales a 32-bit draw by 1/2^32 in double before narrowing to float. The narrowing can round
  // the largest draws up to 1, so hi itself is a possible result.
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(gen() * (1.0 / 4294967296.0));
  }
  // Takes a remainder, so n must not be zero.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(gen() % n); }
  bool chance(float p) { return uniform(0, 1) < p; }
};

BroadPhaseEntry entry(std::uint32_t id, glm::vec3 lo, glm::vec3 hi, bool dynamic,
                      bool trigger = false) {
  return BroadPhaseEntry::make(Aabb{lo, hi}, id, dynamic, trigger);
}

struct SceneParams {
  std::uint32_t count = 500;
  float world = 25.0f;  // entries spread over [-world/2, world/2]^3 (y squashed)
  float min_size = 0.2f, max_size = 4.0f;
  float dynamic_fraction = 0.3f;
  // This and point_fraction are cut from the same random draw, so together they should not exceed
  // 1.
  float oversize_fraction = 0.0f;  // entries the size of the world
  float point_fraction = 0.0f;     // zero-extent boxes
  float invalid_fraction = 0.0f;   // inverted / NaN AABBs
  // Centres then take y from 0 to 3 instead of from the full height of the world.
  bool flat = false;               // y range small (plane-like)
};

// Builds p.count entries from the generator's current state, so the same seed and parameters
// repeat the same scene within one build. Each draw advances the generator: adding or reordering
// one changes everything generated after it.
std::vector<BroadPhaseEntry> randomScene(Rng& rng, const SceneParams& p) {
  std::vector<BroadPhaseEntry> v;
  v.reserve(p.count);
  // Ids are unique but not equal to the index, and not in index order.
  std::vector<std::uint32_t> ids(p.count);
  // Yields 3, 10, 17 and so on. The largest id is 7 * (count - 1) + 3, which is 2796 for 400
  // entries, so tests can add their own entries from 100000 up without a clash.
  for (std::uint32_t i = 0; i < p.count; ++i) ids[i] = i * 7 + 3;
  // A Fisher-Yates shuffle: position i - 1 swaps with one of the first i positions, itself
  // included.
  for (std::uint32_t i = p.count; i > 1; --i) std::swap(ids[i - 1], ids[rng.below(i)]);
  const float h = p.world * 0.5f;
  for (std::uint32_t i = 0; i < p.count; ++i) {
    const glm::vec3 c(rng.uniform(-h, h), p.flat ? rng.uniform(0, 3) : rng.uniform(-h, h),
                      rng.uniform(-h, h));
    glm::vec3 ext(rng.uniform(p.min_size, p.max_size), rng.uniform(p.min_size, p.max_size),
                  rng.uniform(p.min_size, p.max_size));
    // One draw picks the kind. With an oversize fraction of 0.02 and a point fraction of 0.3,
    // values below 0.02 give a giant, those from there to 0.32 a point, and the rest keep their
    // random size.
    const float kind = rng.uniform(0, 1);
    if (kind < p.oversize_fraction)
      ext = glm::vec3(rng.uniform(0.6f, 1.2f) * p.world);
    else if (kind < p.oversize_fraction + p.point_fraction)
      ext = glm::vec3(0);
    BroadPhaseEntry e = entry(ids[i], c - ext * 0.5f, c + ext * 0.5f,
                              rng.chance(p.dynamic_fraction), rng.chance(0.3f));
    // The box is damaged after the entry is made, so its id and flags stay normal and only the
    // bounds are unusable.
    if (rng.uniform(0, 1) < p.invalid_fraction) {
      if (rng.chance(0.5f))
        std::swap(e.aabb.min.x, e.aabb.max.x);
      else
        e.aabb.min.y = std::numeric_limits<float>::quiet_NaN();
    }
    v.push_back(e);
  }
  return v;
}

std::vector<BroadPhasePair> bruteForce(const std::vector<BroadPhaseEntry>& v) {
  std::vector<BroadPhasePair> out;
  compute_pairs_brute_force(v, out);
  return out;
}

// Independent check of the reference itself: plain loops, std::set.
std::set<std::pair<std::uint32_t, std::uint32_t>> naivePairSet(
    const std::vector<BroadPhaseEntry>& v) {
  std::set<std::pair<std::uint32_t, std::uint32_t>> s;
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j) {
      // Two statics never form a pair, whatever their boxes do.
      if (!v[i].is_dynamic() && !v[j].is_dynamic()) continue;
      if (!is_valid(v[i].aabb) || !is_valid(v[j].aabb)) continue;
      if (!overlaps(v[i].aabb, v[j].aabb)) continue;
      // The smaller id goes first, matching the order the pair list uses. The set drops repeats,
      // so this count equals the number of pairs only when ids are unique.
      s.insert({std::min(v[i].id, v[j].id), std::max(v[i].id, v[j].id)});
    }
  return s;
}

// Checks the form of a pair list, not its completeness: indices in range, ids matching those
// indices, no static-static pair, real overlaps and strict ordering. It relies on unique ids,
// because two entries with the same id could not satisfy id_a < id_b. A failed ASSERT leaves only
// this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void expectWellFormed(const std::vector<BroadPhasePair>& pairs,
                      const std::vector<BroadPhaseEntry>& v) {
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const BroadPhasePair& p = pairs[k];
    ASSERT_LT(p.index_a, v.size());
    ASSERT_LT(p.index_b, v.size());
    ASSERT_EQ(v[p.index_a].id, p.id_a);
    ASSERT_EQ(v[p.index_b].id, p.id_b);
    ASSERT_LT(p.id_a, p.id_b);
    ASSERT_TRUE(v[p.index_a].is_dynamic() || v[p.index_b].is_dynamic()) << "static-static pair";
    ASSERT_TRUE(overlaps(v[p.index_a].aabb, v[p.index_b].aabb));
    if (k > 0) {
      const BroadPhasePair& q = pairs[k - 1];
      // A strictly rising (id_a, id_b) shows in one pass that the list is both sorted and free of
      // duplicates.
      ASSERT_TRUE(q.id_a < p.id_a || (q.id_a == p.id_a && q.id_b < p.id_b))
          << "unsorted or duplicate at " << k;
    }
  }
}

// Runs bp on v and requires the same pairs in the same order as the brute-force list. It makes
// exactly one compute_pairs call, so the stats a test reads afterwards describe that call.
void expectMatchesReference(BroadPhase& bp, const std::vector<BroadPhaseEntry>& v, const char* what,
                            std::size_t* pair_count = nullptr) {
  const std::vector<BroadPhasePair> expected = bruteForce(v);
  if (pair_count) *pair_count = expected.size();
  const std::vector<BroadPhasePair>& got = bp.compute_pairs(v);
  // Checked before the sizes are compared, so a failure names the broken rule rather than just a
  // wrong count.
  ASSERT_NO_FATAL_FAILURE(expectWellFormed(got, v)) << what;
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    ASSERT_EQ(got[k], expected[k]) << what << " pair " << k;
}

}  // namespace

TEST(BroadPhaseReference, AgreesWithNaiveSet) {
  Rng rng(1);
  SceneParams p;
  p.count = 300;
  p.world = 20;
  p.invalid_fraction = 0.05f;
  const auto v = randomScene(rng, p);
  const auto pairs = bruteForce(v);
  std::set<std::pair<std::uint32_t, std::uint32_t>> s;
  for (const auto& q : pairs) s.insert({q.id_a, q.id_b});
  // Equal sizes show that the reference listed no id pair twice, which the set comparison below
  // could not reveal.
  EXPECT_EQ(s.size(), pairs.size());
  EXPECT_EQ(s, naivePairSet(v));
  // Guards against a scene so sparse that both methods would agree on almost nothing.
  EXPECT_GT(s.size(), 50u);
}

TEST(BroadPhase, EmptyAndSingle) {
  BroadPhase bp;
  EXPECT_TRUE(bp.compute_pairs({}).empty());
  std::vector<BroadPhaseEntry> one{entry(1, glm::vec3(0), glm::vec3(1), true)};
  EXPECT_TRUE(bp.compute_pairs(one).empty());
}

TEST(BroadPhase, StaticStaticPairsAreNeverReported) {
  // 20 overlapping statics and one dynamic overlapping all of them.
  std::vector<BroadPhaseEntry> v;
  // The boxes run from 0.1 * i to 0.1 * i + 3. The last starts at 1.9, so the dynamic box from 1
  // to 2 added below still reaches all of them.
  for (std::uint32_t i = 0; i < 20; ++i)
    v.push_back(entry(100 + i, glm::vec3(i * 0.1f), glm::vec3(i * 0.1f + 3), false, i % 2 == 0));
  BroadPhase bp;
  EXPECT_TRUE(bp.compute_pairs(v).empty());
  v.push_back(entry(5, glm::vec3(1), glm::vec3(2), true));
  const auto& pairs = bp.compute_pairs(v);
  ASSERT_EQ(pairs.size(), 20u);
  for (std::uint32_t k = 0; k < 20; ++k) {
    EXPECT_EQ(pairs[k].id_a, 5u);
    EXPECT_EQ(pairs[k].id_b, 100 + k);
    // Id 5 is below 100, so the dynamic comes first in each pair although it is the last entry, at
    // index 20.
    EXPECT_EQ(pairs[k].index_a, 20u);
    EXPECT_EQ(pairs[k].index_b, k);
  }
}

TEST(BroadPhase, DynamicDynamicAndTriggersIncluded) {
  std::vector<BroadPhaseEntry> v{
      entry(1, glm::vec3(0), glm::vec3(1), true, true),
      entry(2, glm::vec3(1, 0, 0), glm::vec3(2, 1, 1), true, false),  // touches 1
      entry(3, glm::vec3(2, 0, 0), glm::vec3(3, 1, 1), false, true),  // touches 2 (static trigger)
      entry(4, glm::vec3(3.01f, 0, 0), glm::vec3(4, 1, 1), true),     // separated from 3
  };
  BroadPhase bp;
  const auto& pairs = bp.compute_pairs(v);
  // Boxes that only share a face count as overlapping, so 1-2 and 2-3 are reported. The gap of
  // 0.01 between 3 and 4 is enough to keep that pair out.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (BroadPhasePair{1, 2, 0, 1}));
  EXPECT_EQ(pairs[1], (BroadPhasePair{2, 3, 1, 2}));
}

// Runs scene and grid settings that stress different paths, each on four seeds. Every scene is
// computed twice on the same object, and totals over the four runs prove that the scenes held
// enough pairs and, where expected, enough oversize entries.
TEST(BroadPhase, RandomScenesMatchBruteForce) {
  struct Variant {
    const char* name;
    SceneParams scene;
    BroadPhaseConfig config;
    bool expect_oversize = false;
  };
  std::vector<Variant> variants;
  {
    Variant v{"default", {}, {}};
    variants.push_back(v);
    // Continues from the default variant. The ones after it assign a fresh Variant first, so that
    // no setting leaks from one to the next.
    v.name = "dense";
    v.scene.count = 800;
    v.scene.world = 15;
    variants.push_back(v);
    v = Variant{"flat plane", {}, {}};
    v.scene.count = 1000;
    v.scene.world = 150;
    v.scene.flat = true;
    variants.push_back(v);
    v = Variant{"mostly dynamic", {}, {}};
    v.scene.dynamic_fraction = 0.9f;
    variants.push_back(v);
    v = Variant{"all static", {}, {}};
    v.scene.dynamic_fraction = 0.0f;
    variants.push_back(v);
    v = Variant{"oversize mix", {}, {}};
    v.scene.count = 1500;
    v.scene.world = 60;  // oversize entries span 36..72 units: 4..8 cells per axis
    v.scene.oversize_fraction = 0.02f;
    v.expect_oversize = true;
    variants.push_back(v);
    v = Variant{"points and invalid", {}, {}};
    v.scene.point_fraction = 0.3f;
    v.scene.invalid_fraction = 0.05f;
    v.scene.world = 20;
    variants.push_back(v);
    v = Variant{"wide size range", {}, {}};
    v.scene.min_size = 0.01f;
    v.scene.max_size = 30.0f;
    v.scene.world = 80;
    variants.push_back(v);
    v = Variant{"tiny fixed cells (many oversize)", {}, {}};
    // Boxes of up to 4 units can span 16 or more of these cells on an axis, which pushes many of
    // them over the per-entry cell limit.
    v.config.cell_size = 0.25f;
    v.expect_oversize = true;
    variants.push_back(v);
    v = Variant{"one cell per entry max", {}, {}};
    // A box that touches a second cell is already over this limit, so many ordinary boxes have to
    // take the oversize path.
    v.config.max_cells_per_entry = 1;
    v.expect_oversize = true;
    variants.push_back(v);
    v = Variant{"many cells per entry (hash collisions)", {}, {}};
    v.config.cell_size = 0.3f;
    // A 4-unit box covers at most about 15 cells of 0.3 per axis, or 3375 in all. This limit is
    // far above that, so the boxes stay in the grid and fill a great many cells.
    v.config.max_cells_per_entry = 100000;
    v.scene.count = 300;
    variants.push_back(v);
    v = Variant{"huge cell (single cell)", {}, {}};
    // The cell is far larger than the 25-unit world, so the grid separates hardly anything and the
    // box tests must do the work.
    v.config.cell_size = 1e6f;
    variants.push_back(v);
  }
  // Each repetition takes the next seed, so inserting a variant in the middle changes the scenes
  // of all variants after it.
  std::uint32_t seed = 100;
  for (const Variant& var : variants) {
    std::size_t pairs = 0;
    std::uint32_t oversize = 0;
    for (int rep = 0; rep < 4; ++rep) {
      Rng rng(seed++);
      const auto v = randomScene(rng, var.scene);
      BroadPhase bp(var.config);
      std::size_t n = 0;
      ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, var.name, &n));
      pairs += n;
      // These stats come from the compute_pairs call inside the helper above, so they must be read
      // before the second run.
      oversize += bp.stats().oversize_dynamic + bp.stats().oversize_static;
      // Same object again (reused buffers) must give the same answer.
      ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, var.name));
    }
    // The scenes must be dense enough to mean something.
    if (var.scene.dynamic_fraction > 0) {
      EXPECT_GT(pairs, 200u) << var.name;
    }
    if (var.expect_oversize) {
      EXPECT_GT(oversize, 10u) << var.name;
    }
  }
}

// One object handles 30 scenes of 50 to 949 entries, growing and shrinking at random. Data left
// over from a larger scene would show up as wrong pairs in a smaller one.
TEST(BroadPhase, ReusedAcrossDifferentScenes) {
  BroadPhase bp;
  Rng rng(77);
  for (int step = 0; step < 30; ++step) {
    SceneParams p;
    p.count = 50 + rng.below(900);
    p.world = rng.uniform(5, 200);
    // Giants appear in every third step and invalid boxes in every fourth, so both also come and
    // go, and they meet at steps 0, 12 and 24.
    p.oversize_fraction = step % 3 == 0 ? 0.02f : 0.0f;
    p.invalid_fraction = step % 4 == 0 ? 0.02f : 0.0f;
    const auto v = randomScene(rng, p);
    ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "reuse"));
  }
}

TEST(BroadPhase, OversizeEntries) {
  Rng rng(9);
  SceneParams p;
  p.count = 400;
  p.world = 60;
  auto v = randomScene(rng, p);
  // A static floor under everything, a dynamic giant, a second dynamic giant
  // overlapping the first, and a static giant far away from everything.
  v.push_back(entry(100000, glm::vec3(-1000, -40, -1000), glm::vec3(1000, -30, 1000), false));
  v.push_back(entry(100001, glm::vec3(-25), glm::vec3(25), true));
  // Spans 20 to 70 on each axis and so shares the region from 20 to 25 with the first giant.
  v.push_back(entry(100002, glm::vec3(20), glm::vec3(70), true, true));
  v.push_back(entry(100003, glm::vec3(5000), glm::vec3(9000), false));
  // A static giant that contains the whole scene.
  v.push_back(entry(100004, glm::vec3(-500), glm::vec3(500), false));
  BroadPhase bp;
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "oversize"));
  EXPECT_GE(bp.stats().oversize_dynamic, 2u);
  EXPECT_GE(bp.stats().oversize_static, 1u);
  const auto& pairs = bp.compute_pairs(v);
  const auto has = [&](std::uint32_t a, std::uint32_t b) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const BroadPhasePair& q) { return q.id_a == a && q.id_b == b; });
  };
  EXPECT_TRUE(has(100001, 100002));   // oversize dynamic - oversize dynamic
  EXPECT_TRUE(has(100001, 100004));   // oversize dynamic - oversize static
  EXPECT_FALSE(has(100000, 100004));  // static - static
  // Checking id_b alone is enough: a partner of this static would have to be dynamic, and the
  // dynamic ids here are all smaller than 100003.
  for (const auto& q : pairs) EXPECT_NE(q.id_b, 100003u);
}

// Covers bounds where cell arithmetic is hardest. Near 1e9 floats are 64 apart, so entry 4
// collapses to a point at 1e9 + 64, inside entry 3. Near 3e9 they are 256 apart, so adding 1
// changes nothing and entries 5 and 6 have no width in x, yet must still pair.
TEST(BroadPhase, InfiniteAndFarAwayEntries) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<BroadPhaseEntry> v{
      entry(1, glm::vec3(-inf, -inf, -inf), glm::vec3(inf, 0, inf), false),  // half space
      entry(2, glm::vec3(-1), glm::vec3(1), true),
      entry(3, glm::vec3(1e9f), glm::vec3(1e9f + 100), true),
      entry(4, glm::vec3(1e9f + 50), glm::vec3(1e9f + 60), false),
      entry(5, glm::vec3(-3e9f, 5, 5), glm::vec3(-3e9f + 1, 6, 6), true),
      entry(6, glm::vec3(-3e9f, 5, 5), glm::vec3(-3e9f + 1, 6, 6), true),
      entry(7, glm::vec3(-inf), glm::vec3(inf), true),  // everything
  };
  BroadPhase bp;
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "infinite"));
  BroadPhaseConfig fixed;
  // With cells of 0.5, an x of -3e9 lies 6e9 cells from the origin, beyond the range of a 32-bit
  // integer.
  fixed.cell_size = 0.5f;
  BroadPhase bp2(fixed);
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp2, v, "infinite, fixed cells"));
}

TEST(BroadPhase, OutputDependsOnIdsNotOnInputOrder) {
  Rng rng(31);
  SceneParams p;
  p.count = 600;
  p.world = 50;
  auto v = randomScene(rng, p);
  BroadPhase bp;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> first;
  // Only the ids are kept, because the indices in each pair change when the input is shuffled.
  for (const auto& q : bp.compute_pairs(v)) first.push_back({q.id_a, q.id_b});
  ASSERT_FALSE(first.empty());
  for (int rep = 0; rep < 3; ++rep) {
    for (std::uint32_t i = static_cast<std::uint32_t>(v.size()); i > 1; --i)
      std::swap(v[i - 1], v[rng.below(i)]);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> again;
    for (const auto& q : bp.compute_pairs(v)) again.push_back({q.id_a, q.id_b});
    EXPECT_EQ(again, first);
  }
}

// Compares with the reference directly, since the shared helper demands id_a < id_b. Five pairs
// result: three are (7, 7) and two are (3, 7), so ids alone cannot order them and ties must still
// come out the same as in the reference.
TEST(BroadPhase, DuplicateIdsAreDeterministic) {
  std::vector<BroadPhaseEntry> v{
      entry(7, glm::vec3(0), glm::vec3(2), true),
      entry(7, glm::vec3(1), glm::vec3(3), true),
      entry(7, glm::vec3(1.5f), glm::vec3(4), false),
      entry(3, glm::vec3(0), glm::vec3(4), false),
  };
  BroadPhase bp;
  ASSERT_NO_FATAL_FAILURE(([&] {
    const auto expected = bruteForce(v);
    const auto& got = bp.compute_pairs(v);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], expected[k]);
  }()));
}

// The cell size must come from the common box size and not be dragged up by one giant. A mean over
// the statics would be (900 * 2 + 2000) / 901, about 4.2, instead of 2.
TEST(BroadPhase, AdaptiveCellSizeFollowsTypicalExtent) {
  std::vector<BroadPhaseEntry> v;
  for (std::uint32_t i = 0; i < 1000; ++i) {
    // Centres stand 5 apart and boxes are 2 wide, so the regular entries never meet each other and
    // only the outlier adds pairs.
    const glm::vec3 c(float(i % 40) * 5, 0, float(i / 40) * 5);
    v.push_back(entry(i, c - 1.0f, c + 1.0f, i % 10 == 0));  // extent 2
  }
  v.push_back(entry(5000, glm::vec3(-1000), glm::vec3(1000), false));  // one outlier
  BroadPhase bp;
  bp.compute_pairs(v);
  EXPECT_FLOAT_EQ(bp.stats().static_cell_size, 2.0f * BroadPhaseConfig{}.cell_size_factor);
  EXPECT_FLOAT_EQ(bp.stats().dynamic_cell_size, 2.0f * BroadPhaseConfig{}.cell_size_factor);
  EXPECT_EQ(bp.stats().oversize_static, 1u);
  EXPECT_EQ(bp.stats().oversize_dynamic, 0u);
  EXPECT_EQ(bp.stats().grid_dynamic_entries, 100u);
  EXPECT_EQ(bp.stats().pairs, 100u);  // each dynamic only meets the outlier
}

TEST(BroadPhase, SteadyStateDoesNotAllocate) {
  // Statics on a plane, dynamics moving over it; a few oversize entries.
  Rng rng(2024);
  std::vector<BroadPhaseEntry> base;
  for (std::uint32_t i = 0; i < 2500; ++i) {
    const glm::vec3 c(float(i % 50) * 5, 1, float(i / 50) * 5);
    base.push_back(entry(i, c - 1.0f, c + 1.0f, false, true));
  }
  for (std::uint32_t i = 0; i < 250; ++i) {
    const glm::vec3 c(rng.uniform(0, 250), rng.uniform(0, 3), rng.uniform(0, 250));
    base.push_back(entry(10000 + i, c - 0.7f, c + 0.7f, true));
  }
  base.push_back(entry(20000, glm::vec3(-10, -5, -10), glm::vec3(260, 0, 260), false));
  base.push_back(entry(20001, glm::vec3(0, 0, 0), glm::vec3(100, 10, 100), true));
  std::vector<std::vector<BroadPhaseEntry>> frames;
  for (int f = 0; f < 8; ++f) {
    // Each frame starts from the same base and shifts only the small dynamics. The statics are
    // identical in all frames, which is what lets the static grid be reused.
    auto v = base;
    for (auto& e : v)
      if (e.is_dynamic() && e.id < 20000) {
        // The shift grows with f: none in frame 0 and at most 0.4 * 7 = 2.8 units per axis in
        // frame 7.
        const glm::vec3 d(std::sin(float(e.id) + f) * 0.4f * f, 0,
                          std::cos(float(e.id) * 1.3f) * 0.4f * f);
        e.aabb.min += d;
        e.aabb.max += d;
      }
    frames.push_back(std::move(v));
  }
  BroadPhase bp;
  for (const auto& v : frames) bp.compute_pairs(v);  // warm-up grows the buffers
  // Read only after every frame has run once, so the buffers have already met the largest demand
  // of the sequence.
  const std::size_t bytes = bp.stats().buffer_bytes;
  const BroadPhasePair* data = bp.pairs().data();
  ASSERT_GT(bytes, 0u);
  std::size_t total = 0;
  for (int round = 0; round < 3; ++round)
    for (const auto& v : frames) {
      total += bp.compute_pairs(v).size();
      // No buffer grew (so none was reallocated), the output stayed in place, and the static
      // grid was reused.
      ASSERT_EQ(bp.stats().buffer_bytes, bytes);
      ASSERT_EQ(bp.pairs().data(), data);
      ASSERT_FALSE(bp.stats().static_grid_rebuilt);
    }
  EXPECT_GT(total, 0u);
  EXPECT_GT(bp.stats().oversize_static + bp.stats().oversize_dynamic, 0u);
  // Confirms that the reused grid and buffers still give correct pairs, not just stable memory.
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, frames[3], "steady state"));
}

// A script of single edits run on one BroadPhase. Every step is judged against the call before it,
// so steps cannot be reordered or removed without changing the expected counts that follow.
TEST(BroadPhase, StaticChangesUpdateTheGridInPlace) {
  Rng rng(4242);
  SceneParams p;
  p.count = 600;
  p.world = 30;
  std::vector<BroadPhaseEntry> v = randomScene(rng, p);
  // The searches below have no end check and rely on the random scene holding at least two statics
  // and one dynamic.
  std::size_t first_static = 0, second_static = 0, first_dynamic = 0;
  while (v[first_static].is_dynamic()) ++first_static;
  second_static = first_static + 1;
  while (v[second_static].is_dynamic()) ++second_static;
  while (!v[first_dynamic].is_dynamic()) ++first_dynamic;

  BroadPhase bp;
  // Each step: the pairs match the reference, and the static grid was rebuilt or had `updates`
  // entries changed in place.
  auto step = [&](const char* what, bool expect_rebuild, std::uint32_t updates) {
    ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, what));
    EXPECT_EQ(bp.stats().static_grid_rebuilt, expect_rebuild) << what;
    if (!expect_rebuild) {
      // Compared only when no rebuild is expected, so the number passed along with a rebuild has
      // no effect.
      EXPECT_EQ(bp.stats().static_updates, updates) << what;
    }
  };
  step("first call", true, 0);
  step("same input", false, 0);
  for (auto& e : v)
    if (e.is_dynamic()) e.aabb.min.x -= 0.7f, e.aabb.max.x += 0.3f;
  step("dynamic entries moved", false, 0);
  // Ids and boxes of dynamics are not part of the static grid, so this must not count as an
  // update.
  v[first_dynamic].id += 100000;
  step("dynamic id changed", false, 0);

  // Even a nudge of 0.01 counts as a change, because the box used in the overlap tests must be
  // current.
  v[first_static].aabb.max.y += 0.01f;
  step("static entry moved", false, 1);
  step("same input again", false, 0);
  v[first_static].aabb.min += glm::vec3(6, 0, -4);
  v[first_static].aabb.max += glm::vec3(6, 0, -4);
  step("static entry moved to other cells", false, 1);
  // Changing this flag takes the entry out of the static set, which costs one update just as a
  // move does.
  v[first_static].flags |= BroadPhaseEntry::kDynamic;
  step("static became dynamic", false, 1);
  v[first_static].flags &= ~BroadPhaseEntry::kDynamic;
  step("and static again", false, 1);
  v[first_dynamic].flags &= ~BroadPhaseEntry::kDynamic;
  step("dynamic became static", false, 1);
  v[first_dynamic].flags |= BroadPhaseEntry::kDynamic;
  step("and dynamic again", false, 1);
  v[first_static].id += 200000;
  step("static id changed", false, 1);
  v[first_static].flags ^= BroadPhaseEntry::kTrigger;
  step("static trigger flag changed", false, 1);
  // The boxes are unchanged, but pairs report indices, so both slots have to be updated.
  std::swap(v[first_static], v[second_static]);
  step("two statics swapped (indices changed)", false, 2);
  // One slot loses its static and the other gains it, which makes two updates.
  std::swap(v[first_static], v[first_dynamic]);
  step("a static and a dynamic swapped", false, 2);
  v.push_back(entry(999999, glm::vec3(0), glm::vec3(1), false));
  step("entry appended", false, 1);
  // An invalid static must leave the grid, so this is one update, and the entry is counted as
  // ignored from now on.
  v.back().aabb.min.y = std::numeric_limits<float>::quiet_NaN();
  step("static became invalid", false, 1);
  EXPECT_GE(bp.stats().ignored_entries, 1u);
  v.back().aabb = Aabb{glm::vec3(-100), glm::vec3(100)};
  step("static became oversize", false, 1);
  EXPECT_GE(bp.stats().oversize_static, 1u);
  v.pop_back();
  step("entry removed", false, 1);
  v.push_back(entry(999998, glm::vec3(0), glm::vec3(1), true));
  step("dynamic entry appended", false, 0);
  v.pop_back();
  step("and removed", false, 0);

  // Touches 150 of the 600 entries, most of them likely static. That is too many to patch one by
  // one, so a rebuild is expected.
  for (std::size_t i = 0; i < v.size(); i += 4) v[i].aabb.max.z += 0.5f;
  step("a quarter of the entries changed", true, 0);
  // The entries stay the same here, so only the dropped cache can cause the rebuild.
  bp.invalidate_static_cache();
  step("cache invalidated", true, 0);
  BroadPhaseConfig c = bp.config();
  c.cell_size_factor = 5.0f;
  bp.set_config(c);
  step("config changed", true, 0);
  step("steady again", false, 0);
  // Losing every static at once also counts as a rebuild, while a second empty call finds nothing
  // to do.
  v.clear();
  step("empty input", true, 0);
  step("empty input again", false, 0);
}

TEST(BroadPhase, StaticsEditedStepByStepMatchBruteForce) {
  // Statics moved, resized, shown, hidden, swapped and made oversize or invalid a few at a time,
  // over many steps: each step's pairs match the reference and no step rebuilds the grid.
  Rng rng(99);
  SceneParams p;
  p.count = 800;
  p.world = 40;
  p.oversize_fraction = 0.01f;
  p.invalid_fraction = 0.01f;
  std::vector<BroadPhaseEntry> v = randomScene(rng, p);
  BroadPhase bp;
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "first call"));
  // Starts well above the largest generated id, 7 * 799 + 3 = 5596, so appended statics keep ids
  // unique.
  std::uint32_t next_id = 100000;
  for (int s = 0; s < 300; ++s) {
    // One to four edits per step keep the number of changed statics small enough for in-place
    // updates, which the final check of each step depends on.
    const int edits = 1 + static_cast<int>(rng.below(4));
    for (int k = 0; k < edits; ++k) {
      // Taken afresh for every edit, because the append and remove cases can leave the reference
      // dangling. Neither case uses it after that point.
      BroadPhaseEntry& e = v[rng.below(static_cast<std::uint32_t>(v.size()))];
      const glm::vec3 d(rng.uniform(-6, 6), rng.uniform(-1, 1), rng.uniform(-6, 6));
      switch (rng.below(7)) {
        case 0:  // moved, possibly far
          e.aabb.min += d;
          e.aabb.max += d;
          break;
        case 1:  // grown or shrunk
          // The upper corner is held at or above the lower one, so shrinking ends in a flat box at
          // worst and never inverts it.
          e.aabb.max = glm::max(e.aabb.min, e.aabb.max + d * 0.5f);
          break;
        case 2:  // a new static at the end
          v.push_back(
              entry(next_id++, glm::vec3(d.x, 0, d.z), glm::vec3(d.x, 0, d.z) + 2.0f, false, true));
          break;
        case 3:  // removed as a swap-remove would: the last entry takes its place
          e = v.back();
          v.pop_back();
          break;
        case 4:
          e.flags ^= BroadPhaseEntry::kDynamic;
          break;
        case 5:
          e.aabb = Aabb{glm::vec3(-40), glm::vec3(40)};
          break;
        case 6:
          e.aabb.min.y = std::numeric_limits<float>::quiet_NaN();
          break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "edited step")) << "step " << s;
    ASSERT_FALSE(bp.stats().static_grid_rebuilt) << "step " << s;
  }
}

TEST(BroadPhase, StaticsAddedOneByOneRebuildOnceTheyOutgrowTheGrid) {
  // 10 statics at the first call; one more each step. The grid takes them in place until they
  // number more than twice as many plus 64, then is rebuilt for them.
  std::vector<BroadPhaseEntry> v;
  // The index sets both the id and the place, 12 to a row and 3 units apart, so each call needs a
  // number not used before.
  auto add_static = [&](std::uint32_t i) {
    const glm::vec3 c(float(i % 12) * 3, 0, float(i / 12) * 3);
    v.push_back(entry(i, c - 1.0f, c + 1.2f, false, true));
  };
  for (std::uint32_t i = 0; i < 10; ++i) add_static(i);
  for (std::uint32_t i = 0; i < 30; ++i) {
    const glm::vec3 c(float(i) * 1.3f, 0.5f, float(i % 7) * 4);
    v.push_back(entry(1000 + i, c - 0.8f, c + 0.8f, true));
  }
  BroadPhase bp;
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "first call"));
  for (std::uint32_t statics = 11; statics <= 90; ++statics) {
    add_static(statics - 1);
    ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "static added"));
    // Exactly one rebuild is expected, at 2 * 10 + 64 + 1 = 85 statics. The limit then follows the
    // new count of 85, so the steps from 86 to 90 are in place again.
    ASSERT_EQ(bp.stats().static_grid_rebuilt, statics == 2 * 10 + 64 + 1) << statics;
  }
}

TEST(BroadPhase, AStaticMovingToAndFroSettlesWithoutAllocating) {
  // A door swinging between two places: the buckets it leaves and enters keep their room, so
  // after the first swings no buffer grows.
  std::vector<BroadPhaseEntry> v;
  for (std::uint32_t i = 0; i < 400; ++i) {
    const glm::vec3 c(float(i % 20) * 5, 1, float(i / 20) * 5);
    v.push_back(entry(i, c - 1.0f, c + 1.0f, false, true));
  }
  for (std::uint32_t i = 0; i < 40; ++i) {
    const glm::vec3 c(float(i) * 2.4f, 1, float(i) * 2.4f);
    v.push_back(entry(1000 + i, c - 0.7f, c + 0.7f, true));
  }
  BroadPhase bp;
  auto swing = [&](int s) {
    for (std::uint32_t k = 0; k < 5; ++k) {
      // Picks entries 0, 37, 74, 111 and 148, all among the 400 statics, which gives the five
      // updates expected per swing.
      Aabb& a = v[k * 37].aabb;
      // Even swings go out by 3 to 7 units and odd ones come back. All coordinates involved are
      // small whole numbers, so each box returns to exactly the same place.
      const float dx = (s % 2 == 0 ? 1.0f : -1.0f) * (3.0f + float(k));
      a.min.x += dx;
      a.max.x += dx;
    }
  };
  for (int s = 0; s < 8; ++s) {
    swing(s);
    bp.compute_pairs(v);
  }
  const std::size_t bytes = bp.stats().buffer_bytes;
  // Continues the numbering from 8 so that the direction keeps alternating. Starting on an odd
  // number would send the boxes to places the warm-up never visited.
  for (int s = 8; s < 40; ++s) {
    swing(s);
    ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, v, "swinging"));
    ASSERT_FALSE(bp.stats().static_grid_rebuilt);
    ASSERT_EQ(bp.stats().static_updates, 5u);
    ASSERT_EQ(bp.stats().buffer_bytes, bytes);
  }
}

TEST(BroadPhase, StaticsChangingEveryStepDoesNotAllocateEither) {
  Rng rng(77);
  SceneParams p;
  p.count = 2000;
  p.world = 60;
  p.oversize_fraction = 0.005f;
  const std::vector<BroadPhaseEntry> base = randomScene(rng, p);
  std::vector<std::vector<BroadPhaseEntry>> frames;
  for (int f = 0; f < 6; ++f) {
    auto v = base;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Everything moves a little, statics included: the static grid is rebuilt every step.
      const float d = 0.05f * static_cast<float>((i * 7 + static_cast<std::size_t>(f) * 13) % 11);
      v[i].aabb.min.x += d;
      v[i].aabb.max.x += d;
    }
    frames.push_back(std::move(v));
  }
  BroadPhase bp;
  for (int round = 0; round < 2; ++round)
    for (const auto& v : frames) bp.compute_pairs(v);  // warm-up
  const std::size_t bytes = bp.stats().buffer_bytes;
  for (const auto& v : frames) {
    bp.compute_pairs(v);
    ASSERT_TRUE(bp.stats().static_grid_rebuilt);
    ASSERT_EQ(bp.stats().buffer_bytes, bytes);
  }
  ASSERT_NO_FATAL_FAILURE(expectMatchesReference(bp, frames[2], "rebuilding every step"));
}
