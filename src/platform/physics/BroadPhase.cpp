#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

// SSE2 (baseline on x86-64) paths, with portable scalar fallbacks; define
// ENGINE_BROADPHASE_NO_SIMD to force the latter.
#if defined(__SSE2__) && !defined(ENGINE_BROADPHASE_NO_SIMD)
#define ENGINE_BROADPHASE_SSE2 1
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace engine {

namespace {

using detail::BroadPhaseBucket;
using detail::BroadPhaseCellRange;
using detail::BroadPhaseGridEntry;
using detail::BroadPhaseQuery;

// Cell coordinates are clamped to +-2^30 so that int32 arithmetic on ranges cannot overflow;
// entries reaching that far (or infinite) simply become oversize. The mapping stays monotonic,
// which is all the reference-cell rule needs.
constexpr float kCellCoordLimit = 1073741824.0f;  // 2^30

// Deterministic sample size for the adaptive cell size.
constexpr std::size_t kCellSizeSamples = 256;

// Pair outputs up to this size are sorted with std::sort, larger ones with a radix sort.
constexpr std::size_t kRadixSortThreshold = 64;

#if defined(ENGINE_BROADPHASE_SSE2)
// floor(v * inv) per lane, after clamping to +-kCellCoordLimit.
inline __m128i floor_cells(__m128 v, __m128 inv) {
  const __m128 x = _mm_min_ps(_mm_max_ps(_mm_mul_ps(v, inv), _mm_set1_ps(-kCellCoordLimit)),
                              _mm_set1_ps(kCellCoordLimit));
  const __m128i t = _mm_cvttps_epi32(x);  // truncation towards zero
  return _mm_add_epi32(t, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(t))));  // -1 if x < t
}
// [min.xyz, max.x] and [max.xyz, max.z] of an Aabb, with two in-bounds 16-byte loads.
inline __m128 load_min(const Aabb& a) { return _mm_loadu_ps(&a.min.x); }
inline __m128 load_max(const Aabb& a) {
  const __m128 raw = _mm_loadu_ps(&a.min.z);  // [min.z, max.xyz]
  return _mm_shuffle_ps(raw, raw, _MM_SHUFFLE(3, 3, 2, 1));
}
#else
inline std::int32_t floor_cell(float v, float inv) {
  float x = v * inv;
  x = x > -kCellCoordLimit ? x : -kCellCoordLimit;
  x = x < kCellCoordLimit ? x : kCellCoordLimit;
  const auto t = static_cast<std::int32_t>(x);
  return t - static_cast<std::int32_t>(x < static_cast<float>(t));
}
#endif

// Cells covered by a valid (non-NaN) AABB.
inline void cell_range_of(const Aabb& a, float inv_cell, BroadPhaseCellRange& r) {
#if defined(ENGINE_BROADPHASE_SSE2)
  const __m128 inv = _mm_set1_ps(inv_cell);
  alignas(16) std::int32_t lo[4];
  alignas(16) std::int32_t hi[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lo), floor_cells(load_min(a), inv));
  _mm_store_si128(reinterpret_cast<__m128i*>(hi), floor_cells(load_max(a), inv));
  for (int k = 0; k < 3; ++k) {
    r.min[k] = lo[k];
    r.max[k] = hi[k];
  }
#else
  for (int k = 0; k < 3; ++k) {
    r.min[k] = floor_cell(a.min[k], inv_cell);
    r.max[k] = floor_cell(a.max[k], inv_cell);
  }
#endif
}

// Inclusive; branch-free (the outcome is unpredictable in the hot loops).
inline bool aabb_overlap(const Aabb& a, const Aabb& b) {
  return (int{a.min.x <= b.max.x} & int{b.min.x <= a.max.x} & int{a.min.y <= b.max.y} &
          int{b.min.y <= a.max.y} & int{a.min.z <= b.max.z} & int{b.min.z <= a.max.z}) != 0;
}

inline std::uint64_t id_key(const BroadPhasePair& p) {
  return (std::uint64_t{p.id_a} << 32) | p.id_b;
}
inline std::uint64_t index_key(const BroadPhasePair& p) {
  return (std::uint64_t{p.index_a} << 32) | p.index_b;
}

struct PairLess {
  bool operator()(const BroadPhasePair& l, const BroadPhasePair& r) const {
    const std::uint64_t kl = id_key(l);
    const std::uint64_t kr = id_key(r);
    if (kl != kr) return kl < kr;
    return index_key(l) < index_key(r);
  }
};

inline BroadPhasePair make_pair(const BroadPhaseEntry* entries, std::uint32_t i, std::uint32_t j) {
  const std::uint32_t id_i = entries[i].id;
  const std::uint32_t id_j = entries[j].id;
  if (id_i < id_j || (id_i == id_j && i < j)) return BroadPhasePair{id_i, id_j, i, j};
  return BroadPhasePair{id_j, id_i, j, i};
}

// Number of cells of a range, or cap + 1 if it exceeds cap (no overflow).
inline std::uint64_t cell_count(const std::int32_t lo[3], const std::int32_t hi[3],
                                std::uint64_t cap) {
  std::uint64_t n = 1;
  for (int k = 0; k < 3; ++k) {
    n *= static_cast<std::uint64_t>(static_cast<std::int64_t>(hi[k]) - lo[k] + 1);
    if (n > cap) return cap + 1;
  }
  return n;
}

// Clips r to the bounds b; false if nothing is left.
inline bool clip(const BroadPhaseCellRange& r, const BroadPhaseCellRange& b, std::int32_t lo[3],
                 std::int32_t hi[3]) {
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::max(r.min[k], b.min[k]);
    hi[k] = std::min(r.max[k], b.max[k]);
  }
  return lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2];
}

// Read-only view of a grid, held in locals so that the hot loops keep its fields in registers
// (pushes to the output cannot alias them).
struct GridView {
  const BroadPhaseBucket* buckets;
  const BroadPhaseGridEntry* refs;  // entry copies grouped by bucket
  float inv_cell;
  std::int32_t origin[3];
  std::uint32_t stride_y;
  std::uint32_t stride_z;
  std::uint32_t mask;

  explicit GridView(const detail::BroadPhaseGrid& g)
      : buckets(g.buckets.data()),
        refs(g.refs.data()),
        inv_cell(g.inv_cell),
        origin{g.origin[0], g.origin[1], g.origin[2]},
        stride_y(g.stride_y),
        stride_z(g.stride_z),
        mask(g.mask) {}

  // Row-major index of a cell within the bounds, modulo the bucket count. Unsigned 32-bit
  // arithmetic wraps modulo 2^32, which the power-of-two bucket count divides.
  std::uint32_t bucket(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const auto dx = static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(origin[0]);
    const auto dy = static_cast<std::uint32_t>(y) - static_cast<std::uint32_t>(origin[1]);
    const auto dz = static_cast<std::uint32_t>(z) - static_cast<std::uint32_t>(origin[2]);
    return (dz * stride_z + dy * stride_y + dx) & mask;
  }
};

// Calls f with the bucket of every cell of r, row by row.
template <typename F>
void for_each_cell_bucket(const GridView& view, const BroadPhaseCellRange& r, F&& f) {
  for (std::int32_t z = r.min[2]; z <= r.max[2]; ++z)
    for (std::int32_t y = r.min[1]; y <= r.max[1]; ++y) {
      std::uint32_t h = view.bucket(r.min[0], y, z);
      for (std::int32_t x = r.min[0]; x <= r.max[0]; ++x, h = (h + 1) & view.mask) f(h);
    }
}

// Bucket blocks for in-place updates hold 4 << k references, k < kSizeClasses.
constexpr std::uint32_t kSizeClasses = 30;
// The largest class whose blocks fit in `room` (>= 4) references.
inline std::uint32_t size_class_below(std::uint32_t room) {
  return static_cast<std::uint32_t>(std::bit_width(room)) - 3;
}
// The smallest class whose blocks hold `n` references.
inline std::uint32_t size_class_above(std::uint32_t n) {
  return n <= 4 ? 0 : static_cast<std::uint32_t>(std::bit_width(n - 1)) - 2;
}

// Entry qi (AABB qa) visits the grid cells lo..hi (within the grid's bounds) and is tested
// against the grid's entries there. A pair is reported only from the cell holding the
// min corner of the intersection of the two AABBs, i.e. the cell of max(qa.min, d.min): each
// pair exactly once, and bucket collisions cannot produce false reports.
void query_grid(const GridView& view, const BroadPhaseEntry* entries, std::uint32_t qi,
                const Aabb& qa, const std::int32_t lo[3], const std::int32_t hi[3],
                std::vector<BroadPhasePair>& out, std::uint32_t& tests) {
  const GridView g = view;  // local copy: pushes to `out` cannot alias it
  std::uint32_t n_tests = 0;
#if defined(ENGINE_BROADPHASE_SSE2)
  const __m128 inv = _mm_set1_ps(g.inv_cell);
  const __m128 q_lo = load_min(qa);
  const __m128 q_hi = load_max(qa);
#endif
  for (std::int32_t z = lo[2]; z <= hi[2]; ++z) {
    for (std::int32_t y = lo[1]; y <= hi[1]; ++y) {
      std::uint32_t bucket = g.bucket(lo[0], y, z);  // along x it simply increments
      for (std::int32_t x = lo[0]; x <= hi[0]; ++x, bucket = (bucket + 1) & g.mask) {
        const BroadPhaseBucket b = g.buckets[bucket];
#if defined(ENGINE_BROADPHASE_SSE2)
        const __m128i cell = _mm_setr_epi32(x, y, z, 0);
#endif
        for (std::uint32_t p = b.begin; p < b.end; ++p) {
          const BroadPhaseGridEntry& d = g.refs[p];
#if defined(ENGINE_BROADPHASE_SSE2)
          const __m128 d_lo = load_min(d.aabb);
          const __m128 d_hi = load_max(d.aabb);
          const int overlap =
              (_mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(q_lo, d_hi), _mm_cmple_ps(d_lo, q_hi))) &
               7) == 7;
          const __m128i corner = floor_cells(_mm_max_ps(q_lo, d_lo), inv);
          const int mine =
              (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(corner, cell))) & 7) == 7;
#else
          const int overlap = aabb_overlap(qa, d.aabb);
          const int mine = int{floor_cell(std::max(qa.min.x, d.aabb.min.x), g.inv_cell) == x} &
                           int{floor_cell(std::max(qa.min.y, d.aabb.min.y), g.inv_cell) == y} &
                           int{floor_cell(std::max(qa.min.z, d.aabb.min.z), g.inv_cell) == z};
#endif
          n_tests += static_cast<std::uint32_t>(mine);
          if (mine & overlap) out.push_back(make_pair(entries, qi, d.index));
        }
      }
    }
  }
  tests += n_tests;
}

template <typename T>
std::size_t capacity_bytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// Bitwise equality of two entries (they have no padding).
inline bool same_bytes(const BroadPhaseEntry& a, const BroadPhaseEntry& b) {
  static_assert(sizeof(BroadPhaseEntry) == 32, "BroadPhaseEntry is expected to be 32 bytes");
#if defined(ENGINE_BROADPHASE_SSE2)
  const auto* pa = reinterpret_cast<const __m128i*>(&a);
  const auto* pb = reinterpret_cast<const __m128i*>(&b);
  const __m128i eq =
      _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(pa), _mm_loadu_si128(pb)),
                    _mm_cmpeq_epi32(_mm_loadu_si128(pa + 1), _mm_loadu_si128(pb + 1)));
  return _mm_movemask_epi8(eq) == 0xFFFF;
#else
  return std::memcmp(&a, &b, sizeof(BroadPhaseEntry)) == 0;
#endif
}

// LSD radix sort of items by an unsigned key, 8 bits per pass, only over the bytes in which the
// keys differ. Stable.
template <typename T, typename Key>
void radix_sort(std::vector<T>& items, std::vector<T>& scratch, Key key) {
  using K = decltype(key(items[0]));
  constexpr std::size_t kDigits = sizeof(K);
  const std::size_t n = items.size();
  if (n < 2) return;
  const K first = key(items[0]);
  K diff = 0;
  for (const T& item : items) diff |= key(item) ^ first;
  int digits[kDigits];
  std::size_t used = 0;
  for (std::size_t d = 0; d < kDigits; ++d)
    if ((diff >> (8 * d)) & 0xFF) digits[used++] = static_cast<int>(d);
  if (used == 0) return;
  std::uint32_t counts[kDigits][256];
  for (std::size_t u = 0; u < used; ++u) std::fill(counts[u], counts[u] + 256, 0u);
  for (const T& item : items) {
    const K k = key(item);
    for (std::size_t u = 0; u < used; ++u) ++counts[u][(k >> (8 * digits[u])) & 0xFF];
  }
  scratch.resize(n);
  T* src = items.data();
  T* dst = scratch.data();
  for (std::size_t u = 0; u < used; ++u) {
    std::uint32_t* c = counts[u];
    std::uint32_t running = 0;
    for (int b = 0; b < 256; ++b) {
      const std::uint32_t v = c[b];
      c[b] = running;
      running += v;
    }
    const int shift = 8 * digits[u];
    for (std::size_t i = 0; i < n; ++i) dst[c[(key(src[i]) >> shift) & 0xFF]++] = src[i];
    std::swap(src, dst);
  }
  if (src != items.data()) std::copy(src, src + n, items.data());
}

// Adds the largest side of a valid AABB to the sample (infinite ones say nothing about size).
inline void sample_entry(const Aabb& a, std::vector<float>& sample, glm::vec3& lo, glm::vec3& hi) {
  const glm::vec3 ext = a.max - a.min;
  const float side = std::max(ext.x, std::max(ext.y, ext.z));
  if (!std::isfinite(side)) return;
  sample.push_back(side);
  lo = glm::min(lo, a.min);
  hi = glm::max(hi, a.max);
}

// factor x median of the sampled largest sides, with fallbacks for degenerate samples.
float cell_size_from_sample(std::vector<float>& sample, const glm::vec3& lo, const glm::vec3& hi,
                            float factor) {
  if (sample.empty()) return 1.0f;
  const auto mid = sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2);
  std::nth_element(sample.begin(), mid, sample.end());
  float cell = *mid * (factor > 0.0f ? factor : 3.0f);
  if (!(cell > 0.0f) || !std::isfinite(cell)) {
    // Mostly degenerate (point) boxes: aim at roughly one sampled entry per cell instead.
    const glm::vec3 ext = hi - lo;
    const float scene = std::max(ext.x, std::max(ext.y, ext.z));
    cell = scene / std::cbrt(static_cast<float>(sample.size()));
  }
  if (!(cell > 0.0f) || !std::isfinite(cell)) cell = 1.0f;
  // Keep the cell coordinates of the sampled region well inside the clamp.
  const glm::vec3 mag = glm::max(glm::abs(lo), glm::abs(hi));
  const float reach = std::max(mag.x, std::max(mag.y, mag.z));
  if (std::isfinite(reach)) cell = std::max(cell, reach * (1.0f / 16777216.0f));
  return cell;
}

}  // namespace

namespace detail {

void BroadPhaseGrid::start_cells(float cell) {
  cell_size = cell;
  inv_cell = 1.0f / cell;
  ref_count = 0;
  for (int k = 0; k < 3; ++k) {
    bounds.min[k] = std::numeric_limits<std::int32_t>::max();
    bounds.max[k] = std::numeric_limits<std::int32_t>::min();
  }
}

void BroadPhaseGrid::count_cells(const BroadPhaseCellRange& r, std::uint64_t n) {
  ref_count += n;
  for (int k = 0; k < 3; ++k) {
    bounds.min[k] = std::min(bounds.min[k], r.min[k]);
    bounds.max[k] = std::max(bounds.max[k], r.max[k]);
  }
}

void BroadPhaseGrid::reset(float cell) {
  start_cells(cell);
  entries.clear();
  cells.clear();
}

bool BroadPhaseGrid::add(const Aabb& aabb, std::uint32_t index, std::uint64_t cap) {
  BroadPhaseCellRange r;
  cell_range_of(aabb, inv_cell, r);
  const std::uint64_t n = cell_count(r.min, r.max, cap);
  if (n > cap) return false;
  count_cells(r, n);
  entries.push_back(BroadPhaseGridEntry{aabb, index, static_cast<std::uint32_t>(n)});
  cells.push_back(r);
  return true;
}

void BroadPhaseGrid::assign_cells(float cell, std::uint64_t cap,
                                  std::vector<std::uint32_t>& oversize) {
  start_cells(cell);
  cells.resize(entries.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Read in place: a fresh copy read back with wider loads would stall store forwarding.
    BroadPhaseCellRange r;
    cell_range_of(entries[i].aabb, inv_cell, r);
    const std::uint64_t n = cell_count(r.min, r.max, cap);
    if (n > cap) {
      oversize.push_back(entries[i].index);
      continue;
    }
    count_cells(r, n);
    if (kept != i) entries[kept] = entries[i];
    entries[kept].cell_count = static_cast<std::uint32_t>(n);
    cells[kept] = r;
    ++kept;
  }
  entries.resize(kept);
  cells.resize(kept);
}

void BroadPhaseGrid::build() {
  // Buckets: 2^bits >= the references, or >= the cells of the bounds if there are fewer (then
  // the mapping is exact).
  std::uint64_t extent[3] = {1, 1, 1};
  double volume = 1.0;
  if (!entries.empty()) {
    for (int k = 0; k < 3; ++k) {
      origin[k] = bounds.min[k];
      extent[k] =
          static_cast<std::uint64_t>(static_cast<std::int64_t>(bounds.max[k]) - bounds.min[k] + 1);
      volume *= static_cast<double>(extent[k]);
    }
  }
  // Modulo 2^32, like the linear index itself.
  stride_y = static_cast<std::uint32_t>(extent[0]);
  stride_z = static_cast<std::uint32_t>(extent[0] * extent[1]);
  const double wanted =
      std::min(volume, static_cast<double>(std::max<std::uint64_t>(ref_count, 1)));
  std::uint32_t bits = 6;
  while (static_cast<double>(std::uint64_t{1} << bits) < wanted && bits < 31) ++bits;
  const std::size_t bucket_count = std::size_t{1} << bits;
  mask = static_cast<std::uint32_t>(bucket_count - 1);
  const GridView view(*this);

  // References (entry, cell), grouped by bucket; each holds a copy of its entry, so a query
  // reads one contiguous run of memory per bucket. Counting sort: count, prefix sums, fill.
  buckets.assign(bucket_count, BroadPhaseBucket{0, 0});
  refs.resize(ref_count);
  auto for_each_bucket = [&](const BroadPhaseCellRange& r, auto&& f) {
    for_each_cell_bucket(view, r, f);
  };
  for (const BroadPhaseCellRange& r : cells)
    for_each_bucket(r, [&](std::uint32_t h) { ++buckets[h].end; });
  std::uint32_t running = 0;
  for (BroadPhaseBucket& b : buckets) {
    const std::uint32_t c = b.end;
    b.begin = running;
    b.end = running;
    running += c;
  }
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const BroadPhaseGridEntry& g = entries[e];
    for_each_bucket(cells[e], [&](std::uint32_t h) {
      BroadPhaseBucket& b = buckets[h];
      // Two cells of one entry folded into the same bucket: store the entry once.
      if (b.end > b.begin && refs[b.end - 1].index == g.index) return;
      refs[b.end++] = g;
    });
  }
  // Counted cells folded together leave room behind some buckets; what is left is theirs.
  limits.resize(bucket_count);
  for (std::size_t h = 0; h + 1 < bucket_count; ++h) limits[h] = buckets[h + 1].begin;
  limits[bucket_count - 1] = static_cast<std::uint32_t>(refs.size());
  free_blocks.resize(kSizeClasses);
  for (std::vector<std::uint32_t>& f : free_blocks) f.clear();
}

void BroadPhaseGrid::grow_bucket(std::uint32_t h) {
  BroadPhaseBucket& b = buckets[h];
  const std::uint32_t size = b.end - b.begin;
  const std::uint32_t room = limits[h] - b.begin;
  // The old block, if large enough, serves a later move of its size class.
  if (room >= 4) free_blocks[size_class_below(room)].push_back(b.begin);
  const std::uint32_t k = size_class_above(size + 1);
  std::uint32_t begin;
  if (!free_blocks[k].empty()) {
    begin = free_blocks[k].back();
    free_blocks[k].pop_back();
  } else {
    begin = static_cast<std::uint32_t>(refs.size());
    refs.resize(refs.size() + (std::size_t{4} << k));
  }
  std::copy(refs.begin() + b.begin, refs.begin() + b.end, refs.begin() + begin);
  b = BroadPhaseBucket{begin, begin + size};
  limits[h] = begin + (4u << k);
}

bool BroadPhaseGrid::insert(const Aabb& aabb, std::uint32_t index, std::uint64_t cap) {
  if (!add(aabb, index, cap)) return false;
  const BroadPhaseGridEntry g = entries.back();
  const BroadPhaseCellRange r = cells.back();
  const GridView view(*this);
  for_each_cell_bucket(view, r, [&](std::uint32_t h) {
    if (buckets[h].end > buckets[h].begin && refs[buckets[h].end - 1].index == index) return;
    if (buckets[h].end == limits[h]) grow_bucket(h);
    refs[buckets[h].end++] = g;
  });
  return true;
}

std::uint32_t BroadPhaseGrid::erase(std::uint32_t slot) {
  const std::uint32_t index = entries[slot].index;
  ref_count -= entries[slot].cell_count;
  const GridView view(*this);
  for_each_cell_bucket(view, cells[slot], [&](std::uint32_t h) {
    BroadPhaseBucket& b = buckets[h];
    for (std::uint32_t p = b.begin; p < b.end; ++p)
      if (refs[p].index == index) {
        refs[p] = refs[--b.end];
        return;
      }
  });
  const std::uint32_t last = static_cast<std::uint32_t>(entries.size() - 1);
  entries[slot] = entries[last];
  cells[slot] = cells[last];
  entries.pop_back();
  cells.pop_back();
  return slot < last ? entries[slot].index : kNoIndex;
}

std::size_t BroadPhaseGrid::capacity_bytes() const {
  std::size_t bytes = engine::capacity_bytes(entries) + engine::capacity_bytes(cells) +
                      engine::capacity_bytes(buckets) + engine::capacity_bytes(refs) +
                      engine::capacity_bytes(limits) + engine::capacity_bytes(free_blocks);
  for (const std::vector<std::uint32_t>& f : free_blocks) bytes += engine::capacity_bytes(f);
  return bytes;
}

}  // namespace detail

void BroadPhase::shrink_to_fit() {
  cache_valid_ = false;
  std::vector<BroadPhaseEntry>().swap(cache_);
  static_grid_ = detail::BroadPhaseGrid{};
  dynamic_grid_ = detail::BroadPhaseGrid{};
  std::vector<std::uint32_t>().swap(static_slots_);
  std::vector<std::uint32_t>().swap(static_changes_);
  std::vector<std::uint32_t>().swap(oversize_static_);
  std::vector<std::uint32_t>().swap(oversize_dynamic_);
  std::vector<std::uint32_t>().swap(wide_for_static_);
  std::vector<std::uint8_t>().swap(is_oversize_dynamic_);
  std::vector<BroadPhaseQuery>().swap(static_queries_);
  std::vector<detail::BroadPhaseCellRef>().swap(dyn_refs_);
  std::vector<detail::BroadPhaseCellRef>().swap(dyn_refs_scratch_);
  std::vector<BroadPhaseQuery>().swap(query_scratch_);
  std::vector<BroadPhasePair>().swap(pairs_);
  std::vector<BroadPhasePair>().swap(sort_scratch_);
  std::vector<float>().swap(sample_);
}

std::size_t BroadPhase::buffer_bytes() const {
  return capacity_bytes(cache_) + static_grid_.capacity_bytes() + capacity_bytes(static_slots_) +
         capacity_bytes(static_changes_) + capacity_bytes(oversize_static_) +
         dynamic_grid_.capacity_bytes() + capacity_bytes(oversize_dynamic_) +
         capacity_bytes(wide_for_static_) + capacity_bytes(is_oversize_dynamic_) +
         capacity_bytes(static_queries_) + capacity_bytes(query_scratch_) +
         capacity_bytes(dyn_refs_) + capacity_bytes(dyn_refs_scratch_) + capacity_bytes(pairs_) +
         capacity_bytes(sort_scratch_) + capacity_bytes(sample_);
}

float BroadPhase::choose_cell_size(const std::vector<detail::BroadPhaseGridEntry>& items) {
  if (config_.cell_size > 0.0f) return std::max(config_.cell_size, 1e-30f);  // 1/cell stays finite
  sample_.clear();
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(-std::numeric_limits<float>::max());
  const std::size_t stride = std::max<std::size_t>(1, items.size() / kCellSizeSamples);
  for (std::size_t k = 0; k < items.size(); k += stride)
    sample_entry(items[k].aabb, sample_, lo, hi);
  return cell_size_from_sample(sample_, lo, hi, config_.cell_size_factor);
}

void BroadPhase::rebuild_static_grid(std::span<const BroadPhaseEntry> entries, std::uint64_t cap) {
  cache_.assign(entries.begin(), entries.end());
  cache_valid_ = true;
  oversize_static_.clear();
  ignored_static_ = 0;
  // Cell size from a strided sample of the static entries, then one pass adding them.
  float cell = config_.cell_size;
  if (!(cell > 0.0f)) {
    sample_.clear();
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(-std::numeric_limits<float>::max());
    const std::size_t stride = std::max<std::size_t>(1, entries.size() / kCellSizeSamples);
    for (std::size_t i = 0; i < entries.size(); i += stride) {
      const BroadPhaseEntry& e = entries[i];
      if (!e.is_dynamic() && is_valid(e.aabb)) sample_entry(e.aabb, sample_, lo, hi);
    }
    if (sample_.empty()) {  // statics too sparse for the stride: take them all
      for (const BroadPhaseEntry& e : entries)
        if (!e.is_dynamic() && is_valid(e.aabb)) sample_entry(e.aabb, sample_, lo, hi);
    }
    cell = cell_size_from_sample(sample_, lo, hi, config_.cell_size_factor);
  }
  static_grid_.reset(std::max(cell, 1e-30f));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BroadPhaseEntry& e = entries[i];
    if (e.is_dynamic()) continue;
    if (!is_valid(e.aabb)) {
      ++ignored_static_;
      continue;
    }
    const auto index = static_cast<std::uint32_t>(i);
    if (!static_grid_.add(e.aabb, index, cap)) oversize_static_.push_back(index);
  }
  static_grid_.build();
  static_slots_.assign(entries.size(), kNoIndex);
  for (std::size_t s = 0; s < static_grid_.entries.size(); ++s)
    static_slots_[static_grid_.entries[s].index] = static_cast<std::uint32_t>(s);
  statics_at_rebuild_ = static_count();
}

std::size_t BroadPhase::static_count() const {
  return static_grid_.entries.size() + oversize_static_.size() + ignored_static_;
}

void BroadPhase::remove_static(std::uint32_t index, const BroadPhaseEntry& old) {
  if (!is_valid(old.aabb)) {
    --ignored_static_;
    return;
  }
  const std::uint32_t slot = static_slots_[index];
  if (slot == kNoIndex) {
    std::erase(oversize_static_, index);
    return;
  }
  static_slots_[index] = kNoIndex;
  const std::uint32_t moved = static_grid_.erase(slot);
  if (moved != kNoIndex) static_slots_[moved] = slot;
}

void BroadPhase::add_static(std::uint32_t index, const BroadPhaseEntry& e, std::uint64_t cap) {
  if (!is_valid(e.aabb)) {
    ++ignored_static_;
  } else if (static_grid_.insert(e.aabb, index, cap)) {
    static_slots_[index] = static_cast<std::uint32_t>(static_grid_.entries.size() - 1);
  } else {
    oversize_static_.push_back(index);
  }
}

void BroadPhase::update_static_grid(std::span<const BroadPhaseEntry> entries, std::uint64_t cap) {
  // Every old version leaves before any new one comes, as an index may hold a static both times.
  for (const std::uint32_t i : static_changes_)
    if (i < cache_.size() && !cache_[i].is_dynamic()) remove_static(i, cache_[i]);
  const std::size_t old_count = cache_.size();
  cache_.resize(entries.size());
  static_slots_.resize(entries.size(), kNoIndex);
  for (std::size_t i = old_count; i < entries.size(); ++i) cache_[i] = entries[i];
  for (const std::uint32_t i : static_changes_) {
    if (i >= entries.size()) continue;
    cache_[i] = entries[i];
    if (!entries[i].is_dynamic()) add_static(i, entries[i], cap);
  }
}

void BroadPhase::sort_pairs() {
  const std::size_t n = pairs_.size();
  if (n <= kRadixSortThreshold) {
    std::sort(pairs_.begin(), pairs_.end(), PairLess{});
    return;
  }
  // Radix sort on the 64-bit (id_a, id_b) key: by id_b, then (stable) by id_a. Equal keys keep
  // their (deterministic) emission order and are put in index order below.
  radix_sort(pairs_, sort_scratch_, [](const BroadPhasePair& p) { return p.id_b; });
  radix_sort(pairs_, sort_scratch_, [](const BroadPhasePair& p) { return p.id_a; });
  // Equal id keys only arise from duplicate ids: order those runs by entry index.
  for (std::size_t i = 0; i + 1 < n;) {
    std::size_t j = i + 1;
    while (j < n && id_key(pairs_[j]) == id_key(pairs_[i])) ++j;
    if (j - i > 1) std::sort(pairs_.data() + i, pairs_.data() + j, PairLess{});
    i = j;
  }
}

const std::vector<BroadPhasePair>& BroadPhase::compute_pairs(
    std::span<const BroadPhaseEntry> span) {
  const BroadPhaseEntry* entries = span.data();
  const std::size_t count = span.size();
  pairs_.clear();
  dynamic_grid_.entries.clear();
  oversize_dynamic_.clear();
  wide_for_static_.clear();
  static_queries_.clear();
  stats_ = BroadPhaseStats{};
  stats_.entries = static_cast<std::uint32_t>(count);
  const std::uint64_t cap = std::max<std::uint32_t>(1, config_.max_cells_per_entry);
  std::uint32_t tests = 0;
  std::uint32_t ignored_dynamic = 0;

  // --- One pass over the input: which static entries changed? Collect the dynamic entries. ---
  static_changes_.clear();
  const std::size_t old_count = cache_valid_ ? cache_.size() : 0;
  const std::size_t common = std::min(count, old_count);
  const BroadPhaseEntry* old = cache_.data();
  auto collect_dynamic = [&](std::size_t i) {
    const BroadPhaseEntry& e = entries[i];
    if (!e.is_dynamic()) return;
    if (!is_valid(e.aabb)) {
      ++ignored_dynamic;
      return;
    }
    dynamic_grid_.entries.push_back(
        detail::BroadPhaseGridEntry{e.aabb, static_cast<std::uint32_t>(i), 0});
  };
  for (std::size_t i = 0; i < common; ++i) {
    const BroadPhaseEntry& e = entries[i];
    if ((!e.is_dynamic() || !old[i].is_dynamic()) && !same_bytes(e, old[i]))
      static_changes_.push_back(static_cast<std::uint32_t>(i));
    collect_dynamic(i);
  }
  for (std::size_t i = common; i < count; ++i) {
    if (!entries[i].is_dynamic()) static_changes_.push_back(static_cast<std::uint32_t>(i));
    collect_dynamic(i);
  }
  for (std::size_t i = count; i < old_count; ++i)
    if (!old[i].is_dynamic()) static_changes_.push_back(static_cast<std::uint32_t>(i));
  // Many changes at once (a scene filled) are cheaper, and better adapted, as a rebuild.
  bool rebuild = !cache_valid_ || static_changes_.size() > 16 + statics_at_rebuild_ / 8;
  if (!rebuild && !static_changes_.empty()) {
    update_static_grid(span, cap);
    stats_.static_updates = static_cast<std::uint32_t>(static_changes_.size());
    rebuild = static_count() > 2 * statics_at_rebuild_ + 64;
  }
  if (rebuild) {
    rebuild_static_grid(span, cap);
    stats_.static_grid_rebuilt = true;
    stats_.static_updates = 0;
  }

  // --- Dynamic entries: cell ranges (no buckets needed, see below). --------------------------
  dynamic_grid_.assign_cells(choose_cell_size(dynamic_grid_.entries), cap, oversize_dynamic_);
  const std::vector<detail::BroadPhaseGridEntry>& dyn = dynamic_grid_.entries;
  const std::vector<BroadPhaseCellRange>& dyn_cells = dynamic_grid_.cells;

  // --- Dynamic vs dynamic: (cell, entry) references sorted by cell, then the pairs within each
  // run of one cell. A pair is reported only in the cell holding the min corner of the AABBs'
  // intersection. Cell keys are exact row-major indices over the dynamic bounds (coarsened by
  // 2^shift per axis in the extreme case where they would not fit 62 bits).
  dyn_refs_.clear();
  if (dyn.size() > 1) {
    const BroadPhaseCellRange& b = dynamic_grid_.bounds;
    std::uint32_t shift = 0;
    std::uint64_t ext[3];
    for (;; ++shift) {
      double volume = 1.0;
      for (int k = 0; k < 3; ++k) {
        ext[k] = (static_cast<std::uint64_t>(std::int64_t{b.max[k]} - b.min[k]) >> shift) + 1;
        volume *= static_cast<double>(ext[k]);
      }
      if (volume < 4.0e18) break;
    }
    auto coarse = [&](std::int32_t c, int k) {
      return static_cast<std::uint64_t>(std::int64_t{c} - b.min[k]) >> shift;
    };
    for (std::uint32_t e = 0; e < dyn.size(); ++e) {
      const BroadPhaseCellRange& r = dyn_cells[e];
      const std::uint64_t x0 = coarse(r.min[0], 0), x1 = coarse(r.max[0], 0);
      const std::uint64_t y0 = coarse(r.min[1], 1), y1 = coarse(r.max[1], 1);
      const std::uint64_t z0 = coarse(r.min[2], 2), z1 = coarse(r.max[2], 2);
      for (std::uint64_t z = z0; z <= z1; ++z)
        for (std::uint64_t y = y0; y <= y1; ++y) {
          const std::uint64_t row = (z * ext[1] + y) * ext[0];
          for (std::uint64_t x = x0; x <= x1; ++x)
            dyn_refs_.push_back(detail::BroadPhaseCellRef{row + x, e});
        }
    }
    radix_sort(dyn_refs_, dyn_refs_scratch_,
               [](const detail::BroadPhaseCellRef& r) { return r.key; });
    const std::size_t n = dyn_refs_.size();
    for (std::size_t i = 0; i < n;) {
      const std::uint64_t key = dyn_refs_[i].key;
      std::size_t j = i + 1;
      while (j < n && dyn_refs_[j].key == key) ++j;
      for (std::size_t p = i; p + 1 < j; ++p) {
        const std::uint32_t ea = dyn_refs_[p].entry;
        const BroadPhaseCellRange& ra = dyn_cells[ea];
        for (std::size_t q = p + 1; q < j; ++q) {
          const std::uint32_t eb = dyn_refs_[q].entry;
          const BroadPhaseCellRange& rb = dyn_cells[eb];
          const std::uint64_t corner = (coarse(std::max(ra.min[2], rb.min[2]), 2) * ext[1] +
                                        coarse(std::max(ra.min[1], rb.min[1]), 1)) *
                                           ext[0] +
                                       coarse(std::max(ra.min[0], rb.min[0]), 0);
          if (corner != key) continue;
          ++tests;
          if (aabb_overlap(dyn[ea].aabb, dyn[eb].aabb))
            pairs_.push_back(make_pair(entries, dyn[ea].index, dyn[eb].index));
        }
      }
      i = j;
    }
  }

  // --- Dynamic vs static grid, queries in the static grid's memory order. ----------------------
  if (!static_grid_.entries.empty()) {
    const GridView static_view(static_grid_);
    for (std::uint32_t di = 0; di < dyn.size(); ++di) {
      BroadPhaseCellRange r;
      cell_range_of(dyn[di].aabb, static_grid_.inv_cell, r);
      BroadPhaseQuery q;
      // Cells outside the static entries' bounds hold nothing to find.
      if (!clip(r, static_grid_.bounds, q.lo, q.hi)) continue;
      if (cell_count(q.lo, q.hi, cap) > cap) {
        wide_for_static_.push_back(dyn[di].index);  // too many static cells: brute force below
        continue;
      }
      q.key = static_view.bucket(q.lo[0], q.lo[1], q.lo[2]);
      q.entry = di;
      static_queries_.push_back(q);
    }
    radix_sort(static_queries_, query_scratch_, [](const BroadPhaseQuery& q) { return q.key; });
    const std::size_t nq = static_queries_.size();
    for (std::size_t i = 0; i < nq; ++i) {
#if defined(ENGINE_BROADPHASE_SSE2)
      // The first bucket of a later query: its cache line arrives while this one runs.
      if (i + 8 < nq)
        _mm_prefetch(
            reinterpret_cast<const char*>(&static_view.buckets[static_queries_[i + 8].key]),
            _MM_HINT_T0);
#endif
      const BroadPhaseQuery& q = static_queries_[i];
      query_grid(static_view, entries, dyn[q.entry].index, dyn[q.entry].aabb, q.lo, q.hi, pairs_,
                 tests);
    }
    for (const std::uint32_t di : wide_for_static_) {
      const Aabb& da = entries[di].aabb;
      for (const detail::BroadPhaseGridEntry& s : static_grid_.entries) {
        ++tests;
        if (aabb_overlap(da, s.aabb)) pairs_.push_back(make_pair(entries, di, s.index));
      }
    }
  }

  // --- Oversize static vs grid-resident dynamic. -----------------------------------------------
  for (const std::uint32_t si : oversize_static_) {
    const Aabb& sa = entries[si].aabb;
    for (const detail::BroadPhaseGridEntry& g : dyn) {
      ++tests;
      if (aabb_overlap(sa, g.aabb)) pairs_.push_back(make_pair(entries, si, g.index));
    }
  }

  // --- Oversize dynamic vs everything (each oversize-oversize pair once). ---------------------
  if (!oversize_dynamic_.empty()) {
    is_oversize_dynamic_.assign(count, 0);
    for (const std::uint32_t oi : oversize_dynamic_) is_oversize_dynamic_[oi] = 1;
    for (const std::uint32_t oi : oversize_dynamic_) {
      const Aabb& oa = entries[oi].aabb;
      for (std::uint32_t j = 0; j < count; ++j) {
        if (j == oi || (is_oversize_dynamic_[j] && j < oi)) continue;
        ++tests;
        if (aabb_overlap(oa, entries[j].aabb) && is_valid(entries[j].aabb))
          pairs_.push_back(make_pair(entries, oi, j));
      }
    }
  }

  sort_pairs();
  stats_.static_cell_size = static_grid_.cell_size;
  stats_.dynamic_cell_size = dynamic_grid_.cell_size;
  stats_.ignored_entries = ignored_dynamic + ignored_static_;
  stats_.grid_static_entries = static_cast<std::uint32_t>(static_grid_.entries.size());
  stats_.grid_dynamic_entries = static_cast<std::uint32_t>(dyn.size());
  stats_.oversize_static = static_cast<std::uint32_t>(oversize_static_.size());
  stats_.oversize_dynamic = static_cast<std::uint32_t>(oversize_dynamic_.size());
  stats_.cell_references =
      static_cast<std::uint32_t>(static_grid_.ref_count + dynamic_grid_.ref_count);
  stats_.pair_tests = tests;
  stats_.pairs = static_cast<std::uint32_t>(pairs_.size());
  stats_.buffer_bytes = buffer_bytes();
  return pairs_;
}

void compute_pairs_brute_force(std::span<const BroadPhaseEntry> entries,
                               std::vector<BroadPhasePair>& out) {
  out.clear();
  const auto n = static_cast<std::uint32_t>(entries.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!is_valid(entries[i].aabb)) continue;
    for (std::uint32_t j = i + 1; j < n; ++j) {
      if (!entries[i].is_dynamic() && !entries[j].is_dynamic()) continue;
      if (!is_valid(entries[j].aabb)) continue;
      if (aabb_overlap(entries[i].aabb, entries[j].aabb))
        out.push_back(make_pair(entries.data(), i, j));
    }
  }
  std::sort(out.begin(), out.end(), PairLess{});
}

}  // namespace engine
