/*
 * Measures the time since start on each update, lets course::elapsed split and format it, and
 * shows the resulting text.
 */
#include "core/course/TimerUp.h"

#include <utility>

#include "core/course/CourseClock.h"
#include "platform/scene/Engine.h"

// The engine clock need not read 0 when this starts, so its reading is kept as the zero point:
// started at 12, a clock of 75 means 63 s elapsed.
void TimerUp::start() { startTime = static_cast<float>(engine().time().time()); }

void TimerUp::update() {
  course::Elapsed e = course::elapsed(engine().time().time() - startTime);
  guiTime = e.guiTime;
  minutes = e.minutes;
  seconds = e.seconds;
  textTime = std::move(e.text);
  textField->set_text(textTime);
}

template <>
const engine::Registered engine::Registration<TimerUp>::registered =
    engine::register_component<TimerUp>("TimerUp")
        .field("startTime", &TimerUp::startTime, engine::Private)
        .field("guiTime", &TimerUp::guiTime, engine::Private)
        .field("minutes", &TimerUp::minutes, engine::Private)
        .field("seconds", &TimerUp::seconds, engine::Private)
        .field("textTime", &TimerUp::textTime, engine::Private)
        .field("textField", &TimerUp::textField);
