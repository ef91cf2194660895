#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The components that receive one per-frame notification, grouped by their type's order.
// Removal only clears an entry and additions made while the list runs wait in a side list, so
// the list can change during its own pass; it is compacted afterwards.
class CallList {
 public:
  using Fn = void (*)(Component&);

  explicit CallList(std::string_view step) : step_(step) {}

  void add(Component& c, Fn fn, int order);
  void remove(Component& c);
  // Calls every listed component, each call one step (see run_step).
  void run();
  std::size_t size() const { return positions_.size(); }

 private:
  struct Entry {
    Component* component;
    Fn fn;
  };
  struct Bucket {
    int order;
    std::vector<Entry> entries;
  };
  struct Pending {
    Component* component;
    Fn fn;
    int order;
  };

  void insert(const Pending& p);
  void merge_pending();
  void compact();
  Bucket& bucket_of(int order);

  std::string_view step_;
  std::vector<Bucket> buckets_;
  std::vector<Pending> pending_;
  // Where each listed component is: >= 0 a position in the bucket of its order, <= -2 a
  // position in the pending list.
  std::unordered_map<const Component*, std::int32_t> positions_;
  bool running_ = false;
  bool holes_ = false;
};

}  // namespace engine
