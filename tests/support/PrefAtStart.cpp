/*
 * Copies one stored int into a field at start, and registers the component with the engine by
 * name.
 */
#include "PrefAtStart.h"

#include "platform/scene/Engine.h"

namespace testing_support {

// Read once, so a later write to the store does not change `seen`.
void PrefAtStart::start() { seen = engine().prefs().get_int(key); }

}  // namespace testing_support

using testing_support::PrefAtStart;

template <>
const engine::Registered engine::Registration<PrefAtStart>::registered =
    engine::register_component<PrefAtStart>("PrefAtStart")
        .field("key", &PrefAtStart::key)
        .field("seen", &PrefAtStart::seen, engine::State);
