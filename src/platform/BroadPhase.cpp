#include "platform/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

using detail::BroadPhaseBucket;
using detail::BroadPhaseCellRange;
using detail::BroadPhaseGridEntry;

// Cell coordinates are clamped to +-2^30 so that int32 arithmetic on ranges
// cannot overflow; entries reaching that far (or infinite) simply become
// oversize. The mapping stays monotonic, which is all the duplicate-free
// reference-cell rule needs.
constexpr float kCellCoordLimit = 1073741824.0f;  // 2^30

// Deterministic sample size for the adaptive cell size.
constexpr std::size_t kCellSizeSamples = 1024;

// floor(v * inv_cell) for the six bounds of a (valid, non-NaN) AABB.
inline void cellRangeOf(const Aabb& a, float inv_cell, BroadPhaseCellRange& r) {
#if defined(__SSE2__)
    const __m128 inv = _mm_set1_ps(inv_cell);
    const __m128 lim = _mm_set1_ps(kCellCoordLimit);
    const __m128 nlim = _mm_set1_ps(-kCellCoordLimit);
    // Two in-bounds 16-byte loads of the 24-byte Aabb: [min.xyz, max.x] and
    // [min.z, max.xyz], the latter shuffled to [max.xyz, max.z].
    const __m128 lo = _mm_loadu_ps(&a.min.x);
    const __m128 hi_raw = _mm_loadu_ps(&a.min.z);
    const __m128 hi = _mm_shuffle_ps(hi_raw, hi_raw, _MM_SHUFFLE(3, 3, 2, 1));
    auto floorCells = [&](__m128 v) {
        __m128 x = _mm_mul_ps(v, inv);
        x = _mm_min_ps(_mm_max_ps(x, nlim), lim);
        const __m128i t = _mm_cvttps_epi32(x);  // truncation towards zero
        const __m128 back = _mm_cvtepi32_ps(t);
        return _mm_add_epi32(t, _mm_castps_si128(_mm_cmplt_ps(x, back)));  // -1 where x < trunc(x)
    };
    alignas(16) std::int32_t lo_i[4];
    alignas(16) std::int32_t hi_i[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lo_i), floorCells(lo));
    _mm_store_si128(reinterpret_cast<__m128i*>(hi_i), floorCells(hi));
    for (int k = 0; k < 3; ++k) {
        r.min[k] = lo_i[k];
        r.max[k] = hi_i[k];
    }
#else
    auto cellCoord = [inv_cell](float v) {
        float x = v * inv_cell;
        x = x > -kCellCoordLimit ? x : -kCellCoordLimit;
        x = x < kCellCoordLimit ? x : kCellCoordLimit;
        const std::int32_t t = static_cast<std::int32_t>(x);
        return t - static_cast<std::int32_t>(x < static_cast<float>(t));
    };
    for (int k = 0; k < 3; ++k) {
        r.min[k] = cellCoord(a.min[k]);
        r.max[k] = cellCoord(a.max[k]);
    }
#endif
}

// 32-bit cell hash; callers keep its high bits (Fibonacci hashing): the top
// `bucket bits` select a bucket, a few more select an occupancy bit.
inline std::uint32_t hashCell(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u;
    h ^= static_cast<std::uint32_t>(y) * 0xD8163841u;
    h ^= static_cast<std::uint32_t>(z) * 0xCB1AB31Fu;
    return h * 0x9E3779B1u;
}

// Occupancy bits per bucket. The bitmap (a few KB) stays in L1 while the
// statics stream through the cache; most of their cells are empty and are
// rejected without touching the bucket table.
constexpr std::uint32_t kOccupancyExtraBits = 3;

inline bool aabbOverlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x &&
           a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

struct PairLess {
    bool operator()(const BroadPhasePair& l, const BroadPhasePair& r) const {
        const std::uint64_t kl = (std::uint64_t{l.id_a} << 32) | l.id_b;
        const std::uint64_t kr = (std::uint64_t{r.id_a} << 32) | r.id_b;
        if (kl != kr) return kl < kr;
        const std::uint64_t il = (std::uint64_t{l.index_a} << 32) | l.index_b;
        const std::uint64_t ir = (std::uint64_t{r.index_a} << 32) | r.index_b;
        return il < ir;
    }
};

inline BroadPhasePair makePair(const BroadPhaseEntry* entries, std::uint32_t i, std::uint32_t j) {
    const std::uint32_t id_i = entries[i].id;
    const std::uint32_t id_j = entries[j].id;
    if (id_i < id_j || (id_i == id_j && i < j)) return BroadPhasePair{id_i, id_j, i, j};
    return BroadPhasePair{id_j, id_i, j, i};
}

// Number of cells of a range, or cap + 1 if it exceeds cap (no overflow).
inline std::uint64_t cellCount(const std::int32_t lo[3], const std::int32_t hi[3], std::uint64_t cap) {
    std::uint64_t n = 1;
    for (int k = 0; k < 3; ++k) {
        n *= static_cast<std::uint64_t>(static_cast<std::int64_t>(hi[k]) - lo[k] + 1);
        if (n > cap) return cap + 1;
    }
    return n;
}

// Read-only view of the grid, held in locals so that the hot loops keep the
// pointers in registers (pushes to the output vector cannot alias them).
struct GridView {
    const BroadPhaseBucket* buckets;
    const std::uint32_t* refs;
    const BroadPhaseGridEntry* dyn;
    const std::uint64_t* occupancy;
    std::uint32_t bucket_shift;
    std::uint32_t occupancy_shift;
};

// Entry `qi` (AABB qa, first cell qmin) visits cells lo..hi and is tested
// against the grid entries with dynamic index >= first. A pair is reported
// only from the cell holding the min corner of the two AABBs' intersection:
// each pair exactly once, and hash collisions cannot produce false reports.
inline void queryGrid(const GridView& g, const BroadPhaseEntry* entries, std::uint32_t qi, const Aabb& qa,
                      const std::int32_t qmin[3], const std::int32_t lo[3], const std::int32_t hi[3],
                      std::uint32_t first, std::vector<BroadPhasePair>& out, std::uint32_t& tests) {
    for (std::int32_t z = lo[2]; z <= hi[2]; ++z) {
        for (std::int32_t y = lo[1]; y <= hi[1]; ++y) {
            for (std::int32_t x = lo[0]; x <= hi[0]; ++x) {
                const std::uint32_t h = hashCell(x, y, z);
                const std::uint32_t o = h >> g.occupancy_shift;
                if (((g.occupancy[o >> 6] >> (o & 63)) & 1u) == 0) continue;
                const BroadPhaseBucket b = g.buckets[h >> g.bucket_shift];
                for (std::uint32_t p = b.begin; p < b.end; ++p) {
                    const std::uint32_t di = g.refs[p];
                    if (di < first) continue;
                    const BroadPhaseGridEntry& d = g.dyn[di];
                    if (std::max(qmin[0], d.cells.min[0]) != x || std::max(qmin[1], d.cells.min[1]) != y ||
                        std::max(qmin[2], d.cells.min[2]) != z)
                        continue;
                    ++tests;
                    if (aabbOverlap(qa, d.aabb)) out.push_back(makePair(entries, qi, d.index));
                }
            }
        }
    }
}

}  // namespace

BroadPhase::BroadPhase(const BroadPhaseConfig& config) : config_(config) {}

void BroadPhase::shrinkToFit() {
    std::vector<BroadPhasePair>().swap(pairs_);
    std::vector<GridEntry>().swap(dynamic_);
    std::vector<std::uint32_t>().swap(oversize_dynamic_);
    std::vector<std::uint32_t>().swap(oversize_static_);
    std::vector<std::uint8_t>().swap(is_oversize_dynamic_);
    std::vector<std::uint32_t>().swap(bucket_hashes_);
    std::vector<Bucket>().swap(buckets_);
    std::vector<std::uint64_t>().swap(occupancy_);
    std::vector<std::uint32_t>().swap(cell_refs_);
    std::vector<float>().swap(sample_);
}

float BroadPhase::chooseCellSize(const BroadPhaseEntry* entries, std::size_t count) {
    const std::size_t stride = std::max<std::size_t>(1, count / kCellSizeSamples);
    sample_.clear();
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(-std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < count; i += stride) {
        const Aabb& a = entries[i].aabb;
        if (!isValid(a)) continue;
        const glm::vec3 ext = a.max - a.min;
        const float side = std::max(ext.x, std::max(ext.y, ext.z));
        if (!std::isfinite(side)) continue;  // infinite boxes say nothing about typical size
        sample_.push_back(side);
        lo = glm::min(lo, a.min);
        hi = glm::max(hi, a.max);
    }
    if (sample_.empty()) return 1.0f;
    auto mid = sample_.begin() + static_cast<std::ptrdiff_t>(sample_.size() / 2);
    std::nth_element(sample_.begin(), mid, sample_.end());
    const float factor = config_.cell_size_factor > 0.0f ? config_.cell_size_factor : 2.0f;
    float cell = *mid * factor;
    if (!(cell > 0.0f) || !std::isfinite(cell)) {
        // Mostly degenerate (point) boxes: spread the sample over roughly one
        // entry per cell instead.
        const glm::vec3 ext = hi - lo;
        const float scene = std::max(ext.x, std::max(ext.y, ext.z));
        cell = scene / std::cbrt(static_cast<float>(sample_.size()));
    }
    if (!(cell > 0.0f) || !std::isfinite(cell)) cell = 1.0f;
    // Keep the cell coordinates of the sampled extent well inside the clamp.
    const glm::vec3 mag = glm::max(glm::abs(lo), glm::abs(hi));
    const float reach = std::max(mag.x, std::max(mag.y, mag.z));
    if (std::isfinite(reach)) cell = std::max(cell, reach * (1.0f / (1 << 24)));
    return cell;
}

const std::vector<BroadPhasePair>& BroadPhase::computePairs(const BroadPhaseEntry* entries, std::size_t count) {
    pairs_.clear();
    dynamic_.clear();
    oversize_dynamic_.clear();
    oversize_static_.clear();
    stats_ = BroadPhaseStats{};
    stats_.entries = static_cast<std::uint32_t>(count);
    if (count == 0) return pairs_;

    const float cell = config_.cell_size > 0.0f ? config_.cell_size : chooseCellSize(entries, count);
    stats_.cell_size = cell;
    const float inv_cell = 1.0f / cell;
    const std::uint64_t cap = std::max<std::uint32_t>(1, config_.max_cells_per_entry);
    std::uint32_t tests = 0;

    // --- Pass 1: grid-resident dynamic entries (and oversize dynamic ones). --
    CellRange bounds;  // union of the grid-resident dynamic entries' cells
    for (int k = 0; k < 3; ++k) {
        bounds.min[k] = std::numeric_limits<std::int32_t>::max();
        bounds.max[k] = std::numeric_limits<std::int32_t>::min();
    }
    std::uint64_t refs = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BroadPhaseEntry& e = entries[i];
        if (!e.isDynamic()) continue;
        if (!isValid(e.aabb)) continue;  // counted with the statics' below
        GridEntry g;
        g.aabb = e.aabb;
        g.index = static_cast<std::uint32_t>(i);
        cellRangeOf(e.aabb, inv_cell, g.cells);
        const std::uint64_t n = cellCount(g.cells.min, g.cells.max, cap);
        if (n > cap) {
            oversize_dynamic_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        g.cell_count = static_cast<std::uint32_t>(n);
        dynamic_.push_back(g);
        refs += n;
        for (int k = 0; k < 3; ++k) {
            bounds.min[k] = std::min(bounds.min[k], g.cells.min[k]);
            bounds.max[k] = std::max(bounds.max[k], g.cells.max[k]);
        }
    }
    stats_.grid_dynamic_entries = static_cast<std::uint32_t>(dynamic_.size());
    stats_.cell_references = static_cast<std::uint32_t>(refs);

    if (!dynamic_.empty()) {
        // --- Hash grid of the dynamic entries (counting sort into buckets). ---
        std::uint32_t bits = 6;
        while ((std::uint64_t{1} << bits) < 2 * refs && bits < 32 - kOccupancyExtraBits) ++bits;
        const std::uint32_t shift = 32 - bits;
        const std::uint32_t occupancy_shift = shift - kOccupancyExtraBits;
        const std::size_t nb = std::size_t{1} << bits;
        stats_.hash_buckets = static_cast<std::uint32_t>(nb);
        buckets_.assign(nb, Bucket{0, 0});
        occupancy_.assign((nb << kOccupancyExtraBits) / 64, 0);
        bucket_hashes_.resize(refs);
        cell_refs_.resize(refs);

        std::size_t k = 0;
        for (const GridEntry& g : dynamic_) {
            for (std::int32_t z = g.cells.min[2]; z <= g.cells.max[2]; ++z)
                for (std::int32_t y = g.cells.min[1]; y <= g.cells.max[1]; ++y)
                    for (std::int32_t x = g.cells.min[0]; x <= g.cells.max[0]; ++x) {
                        const std::uint32_t h = hashCell(x, y, z);
                        const std::uint32_t o = h >> occupancy_shift;
                        occupancy_[o >> 6] |= std::uint64_t{1} << (o & 63);
                        bucket_hashes_[k++] = h >> shift;
                        ++buckets_[h >> shift].end;
                    }
        }
        std::uint32_t running = 0;
        for (Bucket& b : buckets_) {
            const std::uint32_t c = b.end;
            b.begin = running;
            b.end = running;
            running += c;
        }
        k = 0;
        for (std::uint32_t di = 0; di < dynamic_.size(); ++di) {
            for (std::uint32_t c = 0; c < dynamic_[di].cell_count; ++c) {
                Bucket& b = buckets_[bucket_hashes_[k++]];
                // Two cells of one entry hashing to the same bucket: store once.
                if (b.end > b.begin && cell_refs_[b.end - 1] == di) continue;
                cell_refs_[b.end++] = di;
            }
        }

        const GridView grid{buckets_.data(), cell_refs_.data(), dynamic_.data(), occupancy_.data(), shift,
                            occupancy_shift};

        // --- Dynamic vs dynamic: each pair from its lower dynamic index. -----
        for (std::uint32_t di = 0; di < dynamic_.size(); ++di) {
            const GridEntry& g = dynamic_[di];
            queryGrid(grid, entries, g.index, g.aabb, g.cells.min, g.cells.min, g.cells.max, di + 1, pairs_, tests);
        }

        // --- Static vs dynamic. ----------------------------------------------
        for (std::size_t i = 0; i < count; ++i) {
            const BroadPhaseEntry& e = entries[i];
            if (e.isDynamic()) continue;
            if (!isValid(e.aabb)) {
                ++stats_.ignored_entries;
                continue;
            }
            CellRange r;
            cellRangeOf(e.aabb, inv_cell, r);
            // Cells outside the dynamic entries' bounds hold nothing to find.
            std::int32_t lo[3], hi[3];
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::max(r.min[a], bounds.min[a]);
                hi[a] = std::min(r.max[a], bounds.max[a]);
            }
            if (lo[0] > hi[0] || lo[1] > hi[1] || lo[2] > hi[2]) continue;
            if (cellCount(lo, hi, cap) > cap) {
                oversize_static_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            queryGrid(grid, entries, static_cast<std::uint32_t>(i), e.aabb, r.min, lo, hi, 0, pairs_, tests);
        }

        // --- Oversize static vs grid-resident dynamic. -------------------------
        for (const std::uint32_t si : oversize_static_) {
            const Aabb& sa = entries[si].aabb;
            for (const GridEntry& g : dynamic_) {
                ++tests;
                if (aabbOverlap(sa, g.aabb)) pairs_.push_back(makePair(entries, si, g.index));
            }
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            if (!entries[i].isDynamic() && !isValid(entries[i].aabb)) ++stats_.ignored_entries;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].isDynamic() && !isValid(entries[i].aabb)) ++stats_.ignored_entries;

    // --- Oversize dynamic vs everything (each oversize-oversize pair once). --
    if (!oversize_dynamic_.empty()) {
        is_oversize_dynamic_.assign(count, 0);
        for (const std::uint32_t oi : oversize_dynamic_) is_oversize_dynamic_[oi] = 1;
        for (const std::uint32_t oi : oversize_dynamic_) {
            const Aabb& oa = entries[oi].aabb;
            for (std::uint32_t j = 0; j < count; ++j) {
                if (j == oi || (is_oversize_dynamic_[j] && j < oi)) continue;
                ++tests;
                if (aabbOverlap(oa, entries[j].aabb) && isValid(entries[j].aabb))
                    pairs_.push_back(makePair(entries, oi, j));
            }
        }
    }

    stats_.oversize_dynamic = static_cast<std::uint32_t>(oversize_dynamic_.size());
    stats_.oversize_static = static_cast<std::uint32_t>(oversize_static_.size());
    stats_.pair_tests = tests;
    std::sort(pairs_.begin(), pairs_.end(), PairLess{});
    stats_.pairs = static_cast<std::uint32_t>(pairs_.size());
    return pairs_;
}

void computePairsBruteForce(const BroadPhaseEntry* entries, std::size_t count, std::vector<BroadPhasePair>& out) {
    out.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!isValid(entries[i].aabb)) continue;
        for (std::uint32_t j = i + 1; j < count; ++j) {
            if (!entries[i].isDynamic() && !entries[j].isDynamic()) continue;
            if (!isValid(entries[j].aabb)) continue;
            if (aabbOverlap(entries[i].aabb, entries[j].aabb)) out.push_back(makePair(entries, i, j));
        }
    }
    std::sort(out.begin(), out.end(), PairLess{});
}

}  // namespace platform
