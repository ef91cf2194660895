#pragma once

// Broad phase: from a flat per-step array of collider AABBs, find the
// candidate pairs a game needs (AABBs overlap and at least one side is
// dynamic; static-static pairs are never produced).
//
// Method: a uniform spatial hash grid rebuilt every call.
//   * The cell size adapts to the entries' typical extent (median of the
//     largest AABB side over a deterministic sample, times a factor) unless a
//     fixed size is configured.
//   * Only the dynamic entries are inserted in the grid. Every entry (dynamic
//     or static) then visits the cells it covers and is tested against the
//     dynamic entries found there, so the cost grows with the number of
//     colliders near each other, not with the square of their count. Static
//     entries outside the dynamic entries' cell bounds are rejected at once.
//   * An entry whose cell range (clipped to the dynamic bounds) would exceed
//     max_cells_per_entry is "oversize": it is kept out of the grid and tested
//     brute force against the dynamic entries (and, if it is dynamic itself,
//     against every entry).
//   * A pair seen in several shared cells is reported only from the cell that
//     holds the min corner of the two AABBs' intersection, so there are no
//     duplicates and no dedupe pass.
//   * Pairs are sorted by (min id, max id); output order is deterministic.
//   * All buffers are members reused across calls: once their capacity has
//     grown to fit the scene, a step performs no heap allocation.
//
// Not thread-safe: one BroadPhase per thread / physics world.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CollisionShapes.h"

namespace platform {

enum BroadPhaseFlags : std::uint32_t {
    kBroadPhaseDynamic = 1u << 0,  // attached to a rigid body
    kBroadPhaseTrigger = 1u << 1,  // trigger volume (passed through, no effect on pairing)
};

struct BroadPhaseEntry {
    Aabb aabb;                 // world AABB; invalid (min > max or NaN) entries are ignored
    std::uint32_t id = 0;      // caller's collider id; expected unique within a call
    std::uint32_t flags = 0;   // BroadPhaseFlags

    bool isDynamic() const { return (flags & kBroadPhaseDynamic) != 0; }
    bool isTrigger() const { return (flags & kBroadPhaseTrigger) != 0; }
};

// A candidate pair. id_a < id_b (for equal ids, index_a < index_b); the
// indices point into the entry array passed to the call that produced it.
struct BroadPhasePair {
    std::uint32_t id_a = 0;
    std::uint32_t id_b = 0;
    std::uint32_t index_a = 0;
    std::uint32_t index_b = 0;

    friend bool operator==(const BroadPhasePair& l, const BroadPhasePair& r) {
        return l.id_a == r.id_a && l.id_b == r.id_b && l.index_a == r.index_a && l.index_b == r.index_b;
    }
    friend bool operator!=(const BroadPhasePair& l, const BroadPhasePair& r) { return !(l == r); }
};

struct BroadPhaseConfig {
    // > 0: fixed cell size. <= 0: adapt every call to the entries' typical extent.
    float cell_size = 0.0f;
    // Adaptive cell size = cell_size_factor * median(largest AABB side).
    float cell_size_factor = 2.0f;
    // An entry covering more cells than this is handled as oversize.
    std::uint32_t max_cells_per_entry = 64;
};

struct BroadPhaseStats {
    float cell_size = 0.0f;
    std::uint32_t entries = 0;
    std::uint32_t ignored_entries = 0;       // invalid AABBs
    std::uint32_t grid_dynamic_entries = 0;  // dynamic entries inserted in the grid
    std::uint32_t oversize_dynamic = 0;
    std::uint32_t oversize_static = 0;
    std::uint32_t cell_references = 0;       // (entry, cell) insertions in the grid
    std::uint32_t hash_buckets = 0;
    std::uint32_t pair_tests = 0;            // AABB tests performed
    std::uint32_t pairs = 0;
};

namespace detail {
struct BroadPhaseCellRange {
    std::int32_t min[3];
    std::int32_t max[3];
};
struct BroadPhaseGridEntry {
    Aabb aabb;
    BroadPhaseCellRange cells;
    std::uint32_t index;  // into the caller's entry array
    std::uint32_t cell_count;
};
struct BroadPhaseBucket {
    std::uint32_t begin;
    std::uint32_t end;
};
}  // namespace detail

class BroadPhase {
public:
    explicit BroadPhase(const BroadPhaseConfig& config = {});

    // Computes the candidate pairs for one step. The returned vector is owned
    // by the BroadPhase and stays valid until the next call.
    const std::vector<BroadPhasePair>& computePairs(const BroadPhaseEntry* entries, std::size_t count);
    const std::vector<BroadPhasePair>& computePairs(const std::vector<BroadPhaseEntry>& entries) {
        return computePairs(entries.data(), entries.size());
    }

    const std::vector<BroadPhasePair>& pairs() const { return pairs_; }
    const BroadPhaseStats& stats() const { return stats_; }
    const BroadPhaseConfig& config() const { return config_; }
    void setConfig(const BroadPhaseConfig& config) { config_ = config; }

    // Releases the reused buffers' memory.
    void shrinkToFit();

private:
    using CellRange = detail::BroadPhaseCellRange;
    using GridEntry = detail::BroadPhaseGridEntry;
    using Bucket = detail::BroadPhaseBucket;

    float chooseCellSize(const BroadPhaseEntry* entries, std::size_t count);

    BroadPhaseConfig config_;
    BroadPhaseStats stats_;

    std::vector<BroadPhasePair> pairs_;
    std::vector<GridEntry> dynamic_;            // grid-resident dynamic entries
    std::vector<std::uint32_t> oversize_dynamic_;  // entry indices
    std::vector<std::uint32_t> oversize_static_;   // entry indices
    std::vector<std::uint8_t> is_oversize_dynamic_;  // per entry, only filled when needed
    std::vector<std::uint32_t> bucket_hashes_;  // per (dynamic entry, cell) hash, insertion order
    std::vector<Bucket> buckets_;
    std::vector<std::uint64_t> occupancy_;      // kOccupancyExtraBits more hash bits than buckets_
    std::vector<std::uint32_t> cell_refs_;      // indices into dynamic_
    std::vector<float> sample_;
};

// O(n^2) reference with the same rules (ignores invalid AABBs, skips
// static-static pairs, same ordering). For tests and debugging.
void computePairsBruteForce(const BroadPhaseEntry* entries, std::size_t count,
                            std::vector<BroadPhasePair>& out);

}  // namespace platform
