#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// The components that receive one per-frame notification, grouped by their type's order.
// Removal only clears an entry and additions made while the list runs wait in a side list, so
// the list can change during its own pass; it is compacted afterwards.
class CallList {
 public:
  using Fn = void (*)(Component&);
  using ErrorSink = void (*)(void* context, const Component&, std::string_view step,
                             const char* what);

  CallList(int slot, std::string_view step) : slot_(slot), step_(step) {}

  void add(Component& c, Fn fn, int order);
  void remove(Component& c);
  void run(ErrorSink on_error, void* context);
  std::size_t size() const { return live_; }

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

  int slot_;  // which of the component's call indices this list uses
  std::string_view step_;
  std::vector<Bucket> buckets_;
  std::vector<Pending> pending_;
  std::size_t live_ = 0;
  bool running_ = false;
  bool holes_ = false;
};

}  // namespace engine
