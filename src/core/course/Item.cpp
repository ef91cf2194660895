/*
 * Flags an item as taken and clears the flag after kReturnSeconds; Take itself doesn't test the
 * flag, so callers must.
 */
#include "core/course/Item.h"

void Item::Take() {
  taken = true;
  start_sequence(Return());
}

engine::Sequence Item::Return() {
  co_await engine::wait_seconds(kReturnSeconds);
  taken = false;
}

template <>
const engine::Registered engine::Registration<Item>::registered =
    engine::register_component<Item>("Item")
        .field("taken", &Item::taken)
        .field("score", &Item::score);
