/*
 * Runs one endless sequence from scene start that steps the light between maxIntensity and 0.
 */
#include "core/course/RainLights.h"

void RainLights::start() { start_sequence(Flash()); }

engine::Sequence RainLights::Flash() {
  while (true) {
    // The last off phase runs straight into this wait, so a cycle takes maxTime + 3 * minTime: 5
    // and 0.1 give 5.3 s.
    co_await engine::wait_seconds(maxTime);
    rLight->intensity = maxIntensity;
    co_await engine::wait_seconds(minTime);
    rLight->intensity = 0;
    co_await engine::wait_seconds(minTime);
    rLight->intensity = maxIntensity;
    co_await engine::wait_seconds(minTime);
    rLight->intensity = 0;
  }
}

template <>
const engine::Registered engine::Registration<RainLights>::registered =
    engine::register_component<RainLights>("RainLights")
        .field("minTime", &RainLights::minTime)
        .field("maxTime", &RainLights::maxTime)
        .field("rLight", &RainLights::rLight)
        .field("maxIntensity", &RainLights::maxIntensity);
