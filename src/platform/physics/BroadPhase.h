#pragma once

// Broad phase: from a flat per-step array of collider AABBs, find the candidate pairs a game needs:
// AABBs overlap (touching counts) and at least one side is dynamic. Static-static pairs are never
// produced. Pure geometry, no dependency on the scene graph.
//
// Method: uniform grids whose cell size adapts to the entries.
//   * Static grid: the static entries, cells hashed into buckets. It is kept across calls and
//     updated in place where the static part of the input changed (a static entry's bytes, an
//     entry switching between static and dynamic, entries appended or dropped at the end).
//     Finding those costs one 32-byte comparison per entry, so a step over 10,000 unchanged
//     static colliders stays cheap, and a step in which a few of them moved, appeared or went
//     away pays only for those. A bucket that runs out of room moves to a block of twice its
//     size; blocks left behind are reused by later moves, so memory stays bounded. The grid is
//     rebuilt (cell size chosen anew) on the first call, after invalidation, when more than 16
//     plus an eighth of the statics changed in one call, or when they grew to over twice the
//     number the grid was built for.
//   * Dynamic entries, every call: their (cell, entry) references are radix-sorted by cell and
//     the entries sharing a cell are paired (dynamic-dynamic pairs); then each dynamic entry
//     queries the static grid, the queries ordered by bucket so that memory is walked in order.
//   Cost therefore grows with the colliders near each other, not with the square of their count.
//   * Cell size: cell_size_factor x the median of the largest AABB side over a deterministic
//     sample of at most 256 entries, separately for the static and the dynamic entries, unless a
//     fixed size is configured.
//   * An entry covering more than max_cells_per_entry cells is "oversize": tested brute force
//     (oversize static: against every dynamic entry; oversize dynamic: against every entry; a
//     dynamic entry covering too many static cells: against every static entry).
//   * A pair found in several shared cells is reported only from the cell holding the min corner
//     of the intersection of the two AABBs: no duplicates and no dedupe pass.
//   * Pairs are sorted by (min id, max id), then by entry index: the output depends only on the
//     input, never on what the cache held.
//   * All buffers are members reused across calls: once their capacity fits the scene, a step
//     performs no heap allocation (a static rebuild included).
//
// Not thread-safe: one BroadPhase per physics world / thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/CollisionShapes.h"
#include "platform/scene/Entity.h"

namespace engine {

struct BroadPhaseEntry {
  static constexpr std::uint32_t kDynamic = 1u << 0;  // attached to a rigid body
  static constexpr std::uint32_t kTrigger = 1u << 1;  // trigger volume (passed through only)

  Aabb aabb;             // world AABB; invalid ones (min > max, NaN) are ignored
  std::uint32_t id = 0;  // caller's collider id, expected unique within a call
  std::uint32_t flags = 0;

  bool is_dynamic() const { return (flags & kDynamic) != 0; }
  bool is_trigger() const { return (flags & kTrigger) != 0; }

  static BroadPhaseEntry make(const Aabb& aabb, std::uint32_t id, bool dynamic, bool trigger) {
    return BroadPhaseEntry{aabb, id, (dynamic ? kDynamic : 0u) | (trigger ? kTrigger : 0u)};
  }
};

// A candidate pair: id_a < id_b (equal ids: index_a < index_b). The indices point into the entry
// array of the call that produced the pair.
struct BroadPhasePair {
  std::uint32_t id_a = 0;
  std::uint32_t id_b = 0;
  std::uint32_t index_a = 0;
  std::uint32_t index_b = 0;

  friend bool operator==(const BroadPhasePair&, const BroadPhasePair&) = default;
};

struct BroadPhaseConfig {
  // > 0: fixed cell size. <= 0: adapt to the static and to the dynamic entries.
  float cell_size = 0.0f;
  // Adaptive cell size = cell_size_factor x median(largest AABB side).
  float cell_size_factor = 3.0f;
  // An entry covering more cells than this is oversize (tested brute force).
  std::uint32_t max_cells_per_entry = 64;
};

struct BroadPhaseStats {
  float static_cell_size = 0.0f;
  float dynamic_cell_size = 0.0f;
  bool static_grid_rebuilt = false;  // see the rebuild rule above
  std::uint32_t static_updates = 0;  // entries whose static side was updated in place
  std::uint32_t entries = 0;
  std::uint32_t ignored_entries = 0;  // invalid AABBs
  std::uint32_t grid_static_entries = 0;
  std::uint32_t grid_dynamic_entries = 0;
  std::uint32_t oversize_static = 0;
  std::uint32_t oversize_dynamic = 0;
  std::uint32_t cell_references = 0;  // (entry, cell) references, static + dynamic
  std::uint32_t pair_tests = 0;       // AABB tests performed
  std::uint32_t pairs = 0;
  std::size_t buffer_bytes = 0;  // capacity of the reused buffers after the call
};

namespace detail {
struct BroadPhaseCellRange {
  std::int32_t min[3];
  std::int32_t max[3];
};
struct BroadPhaseGridEntry {
  Aabb aabb;
  std::uint32_t index;       // into the caller's entry array
  std::uint32_t cell_count;  // cells covered in its grid
};
struct BroadPhaseBucket {
  std::uint32_t begin;
  std::uint32_t end;
};
// A (cell, dynamic entry) reference, for the dynamic-dynamic pass.
struct BroadPhaseCellRef {
  std::uint64_t key;  // exact cell index
  std::uint32_t entry;
};
// A dynamic entry's query of the static grid: clipped cell range, sort key, grid entry number.
struct BroadPhaseQuery {
  std::uint32_t key;
  std::uint32_t entry;
  std::int32_t lo[3];
  std::int32_t hi[3];
};

// A uniform grid: entries with their cell ranges and, once built, per bucket a copy of each entry
// that covers one of its cells (so a query reads one contiguous run of memory per bucket). A
// cell's bucket is its row-major index over the entries' bounds modulo the power-of-two bucket
// count: exact (dense) when the bounds hold no more cells than there are buckets, folded like a
// hash otherwise; either way neighbouring cells along x have neighbouring buckets.
struct BroadPhaseGrid {
  float cell_size = 1.0f;
  float inv_cell = 1.0f;
  std::int32_t origin[3] = {0, 0, 0};  // = bounds.min
  std::uint32_t stride_y = 1;          // row-major strides (modulo 2^32)
  std::uint32_t stride_z = 1;
  std::uint32_t mask = 0;        // bucket count - 1
  BroadPhaseCellRange bounds{};  // union of the entries' cells
  std::vector<BroadPhaseGridEntry> entries;
  std::vector<BroadPhaseCellRange> cells;  // cell range of each entry
  std::vector<BroadPhaseBucket> buckets;
  std::vector<BroadPhaseGridEntry> refs;  // entry copies grouped by bucket
  std::uint64_t ref_count = 0;
  // In-place updates: each bucket's room ends at its limit; free_blocks[k] holds the starts of
  // unused blocks of 4 << k references.
  std::vector<std::uint32_t> limits;
  std::vector<std::vector<std::uint32_t>> free_blocks;

  // Empties the grid and sets its cell size.
  void reset(float cell);
  // Adds an entry unless it covers more than cap cells (then returns false).
  bool add(const Aabb& aabb, std::uint32_t index, std::uint64_t cap);
  // Sets the cell size and computes the cells of `entries` (aabb and index set by the caller);
  // entries covering more than cap cells leave the grid, their indices appended to `oversize`.
  void assign_cells(float cell, std::uint64_t cap, std::vector<std::uint32_t>& oversize);
  // Fills the buckets (after reset/add or assign_cells).
  void build();
  // After build(): adds an entry to the buckets, unless it covers more than cap cells (then
  // returns false). The cell size, origin and bucket count stay; the bounds grow to hold it.
  bool insert(const Aabb& aabb, std::uint32_t index, std::uint64_t cap);
  // After build(): removes entries[slot] from the buckets; the last entry takes its slot.
  // Returns the index of that moved entry, or kNoIndex when `slot` was the last.
  std::uint32_t erase(std::uint32_t slot);
  std::size_t capacity_bytes() const;

 private:
  // Sets the cell size and forgets the cells counted so far.
  void start_cells(float cell);
  // Counts an entry's `n` cells `r` into ref_count and the bounds.
  void count_cells(const BroadPhaseCellRange& r, std::uint64_t n);
  // Gives bucket h room for one more reference.
  void grow_bucket(std::uint32_t h);
};
}  // namespace detail

class BroadPhase {
 public:
  explicit BroadPhase(const BroadPhaseConfig& config = {}) : config_(config) {}

  // Computes the candidate pairs of one step. The returned vector is owned by the BroadPhase and
  // stays valid until the next call.
  const std::vector<BroadPhasePair>& compute_pairs(std::span<const BroadPhaseEntry> entries);

  const std::vector<BroadPhasePair>& pairs() const { return pairs_; }
  const BroadPhaseStats& stats() const { return stats_; }
  const BroadPhaseConfig& config() const { return config_; }
  void set_config(const BroadPhaseConfig& config) {
    config_ = config;
    cache_valid_ = false;
  }

  // Forgets the static grid: the next call rebuilds it.
  void invalidate_static_cache() { cache_valid_ = false; }
  // Releases the memory of the reused buffers (and forgets the static grid).
  void shrink_to_fit();

 private:
  float choose_cell_size(const std::vector<detail::BroadPhaseGridEntry>& items);
  void rebuild_static_grid(std::span<const BroadPhaseEntry> entries, std::uint64_t cap);
  // Applies static_changes_ to the grid and the cache.
  void update_static_grid(std::span<const BroadPhaseEntry> entries, std::uint64_t cap);
  void remove_static(std::uint32_t index, const BroadPhaseEntry& old);
  void add_static(std::uint32_t index, const BroadPhaseEntry& e, std::uint64_t cap);
  std::size_t static_count() const;
  void sort_pairs();
  std::size_t buffer_bytes() const;

  BroadPhaseConfig config_;
  BroadPhaseStats stats_;

  // Static side, kept across calls.
  bool cache_valid_ = false;
  std::vector<BroadPhaseEntry> cache_;  // the last input; its dynamic entries may be stale
  detail::BroadPhaseGrid static_grid_;
  std::vector<std::uint32_t> static_slots_;     // by entry index: its grid slot, or kNoIndex
  std::vector<std::uint32_t> static_changes_;   // entry indices whose static side changed
  std::vector<std::uint32_t> oversize_static_;  // entry indices
  std::uint32_t ignored_static_ = 0;
  std::size_t statics_at_rebuild_ = 0;

  // Dynamic side, rebuilt on every call.
  detail::BroadPhaseGrid dynamic_grid_;
  std::vector<std::uint32_t> oversize_dynamic_;  // entry indices
  std::vector<std::uint32_t> wide_for_static_;  // grid dynamic entries oversize for the static grid
  std::vector<std::uint8_t> is_oversize_dynamic_;
  std::vector<detail::BroadPhaseQuery> static_queries_;
  std::vector<detail::BroadPhaseQuery> query_scratch_;
  std::vector<detail::BroadPhaseCellRef> dyn_refs_;
  std::vector<detail::BroadPhaseCellRef> dyn_refs_scratch_;

  std::vector<BroadPhasePair> pairs_;
  std::vector<BroadPhasePair> sort_scratch_;
  std::vector<float> sample_;
};

// O(n^2) reference with the same rules (ignores invalid AABBs, skips static-static pairs, same
// order). For tests and debugging.
void compute_pairs_brute_force(std::span<const BroadPhaseEntry> entries,
                               std::vector<BroadPhasePair>& out);

}  // namespace engine
