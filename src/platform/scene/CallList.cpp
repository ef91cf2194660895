#include "platform/scene/CallList.h"

#include <algorithm>
#include <exception>

#include "platform/scene/Component.h"

namespace engine {

namespace {
// Component call indices: >= 0 is a position in the bucket of the component's order;
// <= -2 is a position in the pending list; -1 is "not in the list".
constexpr std::int32_t kAbsent = -1;
std::int32_t pending_code(std::size_t i) { return -2 - static_cast<std::int32_t>(i); }
std::size_t pending_position(std::int32_t code) { return static_cast<std::size_t>(-2 - code); }
}  // namespace

void CallList::add(Component& c, Fn fn, int order) {
  if (c.call_index_[slot_] != kAbsent) return;
  ++live_;
  if (running_) {
    c.call_index_[slot_] = pending_code(pending_.size());
    pending_.push_back({&c, fn, order});
  } else {
    insert({&c, fn, order});
  }
}

void CallList::insert(const Pending& p) {
  auto it = std::lower_bound(buckets_.begin(), buckets_.end(), p.order,
                             [](const Bucket& b, int order) { return b.order < order; });
  if (it == buckets_.end() || it->order != p.order) it = buckets_.insert(it, Bucket{p.order, {}});
  p.component->call_index_[slot_] = static_cast<std::int32_t>(it->entries.size());
  it->entries.push_back({p.component, p.fn});
}

void CallList::remove(Component& c) {
  const std::int32_t index = c.call_index_[slot_];
  if (index == kAbsent) return;
  --live_;
  c.call_index_[slot_] = kAbsent;
  if (index <= -2) {
    pending_[pending_position(index)].component = nullptr;
    return;
  }
  const int order = c.type().order;
  auto it = std::lower_bound(buckets_.begin(), buckets_.end(), order,
                             [](const Bucket& b, int o) { return b.order < o; });
  it->entries[static_cast<std::size_t>(index)].component = nullptr;
  holes_ = true;
}

void CallList::run(ErrorSink on_error, void* context) {
  if (holes_) compact();
  running_ = true;
  for (Bucket& bucket : buckets_) {
    // Entries are only cleared while running, never moved, so indexing stays valid.
    const std::size_t n = bucket.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Entry e = bucket.entries[i];
      if (!e.component) continue;
      try {
        e.fn(*e.component);
      } catch (const std::exception& ex) {
        on_error(context, *e.component, step_, ex.what());
      }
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
    for (const Entry& e : bucket.entries) {
      if (!e.component) continue;
      e.component->call_index_[slot_] = static_cast<std::int32_t>(out);
      bucket.entries[out++] = e;
    }
    bucket.entries.resize(out);
  }
  std::erase_if(buckets_, [](const Bucket& b) { return b.entries.empty(); });
  holes_ = false;
}

}  // namespace engine
