#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Value.h"

namespace engine {

// The stream of what a player would notice: scene changes, objects shown and hidden, texts,
// sounds, adverts, time-scale changes, stored values written, addresses opened, shares. The
// runner prints it as a timeline or writes it as JSON Lines.
using EventFields = std::vector<std::pair<std::string, Value>>;
// The value of the named field; null when the event has none.
const Value* find_field(const EventFields& fields, std::string_view name);

class Timeline {
 public:
  struct Event {
    double time;  // unscaled seconds since start
    std::int64_t frame;
    std::string kind;  // "scene", "shown", "hidden", "text", "sound", "advert", ...
    EventFields fields;

    const Value* field(std::string_view name) const;
  };
  using Clock = std::function<std::pair<double, std::int64_t>()>;
  using Listener = std::function<void(const Event&)>;

  void set_clock(Clock clock) { clock_ = std::move(clock); }
  // Events are kept for tests unless retention is turned off (long headless runs).
  void set_retain(bool retain) { retain_ = retain; }
  // Receives every event as it is emitted; an empty listener stops that.
  void set_listener(Listener listener) { listener_ = std::move(listener); }

  void emit(std::string kind, EventFields fields = {});

  const std::vector<Event>& events() const { return events_; }
  std::size_t count(std::string_view kind) const;
  void clear() { events_.clear(); }

 private:
  Clock clock_;
  bool retain_ = true;
  Listener listener_;
  std::vector<Event> events_;
};

}  // namespace engine
