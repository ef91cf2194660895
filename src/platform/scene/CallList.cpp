/*
 * Calls registered functions on components in ascending order and lets those calls add or remove
 * components meanwhile. positions_ tells whether a component sits in a bucket or in the pending
 * list, so removal needs no search through entries. What a pass puts off, additions and cleared
 * entries, is settled at the end of run.
 */
#include "platform/scene/CallList.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace engine {

namespace {
// Index 0 becomes -2 and index 3 becomes -5, below every bucket position; -2 - (-5) gives 3 back.
std::int32_t pending_code(std::size_t i) { return -2 - static_cast<std::int32_t>(i); }
std::size_t pending_position(std::int32_t code) { return static_cast<std::size_t>(-2 - code); }
}  // namespace

void CallList::add(Component& c, Fn fn, int order) {
  auto [at, added] = positions_.try_emplace(&c, 0);
  if (!added) return;
  if (running_) {
    at->second = pending_code(pending_.size());
    pending_.push_back({&c, fn, order});
  } else {
    insert({&c, fn, order});
  }
}

CallList::Bucket& CallList::bucket_of(int order) {
  auto it = std::lower_bound(buckets_.begin(), buckets_.end(), order,
                             [](const Bucket& b, int o) { return b.order < o; });
  if (it == buckets_.end() || it->order != order) it = buckets_.insert(it, Bucket{order, {}});
  return *it;
}

void CallList::insert(const Pending& p) {
  Bucket& bucket = bucket_of(p.order);
  positions_[p.component] = static_cast<std::int32_t>(bucket.entries.size());
  bucket.entries.push_back({p.component, p.fn});
}

void CallList::remove(Component& c) {
  auto at = positions_.find(&c);
  if (at == positions_.end()) return;
  const std::int32_t position = at->second;
  positions_.erase(at);
  if (position <= -2) {
    pending_[pending_position(position)].component = nullptr;
    return;
  }
  // The order passed to add must equal type().order, since the position only has meaning within
  // that bucket.
  bucket_of(c.type().order).entries[static_cast<std::size_t>(position)].component = nullptr;
  holes_ = true;
}

void CallList::run() {
  if (holes_) compact();
  running_ = true;
  for (Bucket& bucket : buckets_) {
    // Entries are only cleared while running, never moved, so indexing stays valid.
    const std::size_t n = bucket.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Entry e = bucket.entries[i];
      if (e.component) run_step(e.component, step_, [&] { e.fn(*e.component); });
    }
  }
  running_ = false;
  merge_pending();
  if (holes_) compact();
}

void CallList::merge_pending() {
  for (const Pending& p : pending_) {
    if (p.component) insert(p);
  }
  pending_.clear();
}

void CallList::compact() {
  for (Bucket& bucket : buckets_) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < bucket.entries.size(); ++i) {
      const Entry e = bucket.entries[i];
      if (!e.component) continue;
      // With entries A, hole, B, B moves from 2 to 1; a stale position would make a later remove
      // clear the wrong entry.
      if (out != i) positions_[e.component] = static_cast<std::int32_t>(out);
      bucket.entries[out++] = e;
    }
    bucket.entries.resize(out);
  }
  std::erase_if(buckets_, [](const Bucket& b) { return b.entries.empty(); });
  holes_ = false;
}

}  // namespace engine
