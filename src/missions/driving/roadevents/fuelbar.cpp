/*
 * Lowers the bar's fill on each update and logs while it is low.
 */
#include "missions/driving/roadevents/fuelbar.h"

#include "platform/scene/Engine.h"

namespace {

constexpr float kDrainPerFrame = 0.2f;
constexpr float kLowFill = 0.1f;

}  // namespace

void fuelbar::start() { a = true; }

void fuelbar::update() {
  // The image itself holds the level. From a fill of 1, four frames leave about 0.2 and the fifth
  // about 0, which is below the limit.
  health_bar->set_fill_amount(health_bar->fill_amount() - kDrainPerFrame);
  if (health_bar->fill_amount() <= kLowFill) engine().log().info("ghf");
}

template <>
const engine::Registered engine::Registration<fuelbar>::registered =
    engine::register_component<fuelbar>("fuelbar")
        .field("health_bar", &fuelbar::health_bar)
        .field("maxhealth", &fuelbar::maxhealth)
        .field("rb", &fuelbar::rb)
        .field("drag", &fuelbar::drag)
        .field("a", &fuelbar::a, engine::Private);
