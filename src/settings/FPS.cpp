/*
 * Draws the smoothed frame time as a label: on_create lets the stored switch decide whether the
 * component runs, update feeds deltaTime, and on_gui turns it into text.
 */
#include "settings/FPS.h"

#include "platform/scene/Engine.h"
#include "platform/services/Screen.h"
#include "platform/ui/GuiService.h"
#include "settings/FrameRateOverlay.h"

void FPS::on_create() { frame_rate::EnableAsStored(*this); }

void FPS::update() { frame_rate::Smooth(deltaTime, engine().time().unscaled_delta_time()); }

void FPS::on_gui() {
  const auto& screen = engine().service<engine::Screen>();
  // Divided as floats, whereas the style's size below is a whole number: a height of 1000 gives
  // 66.67 here and 66 there.
  const float height = static_cast<float>(screen.height() * 2) / 30.0f;
  const engine::GuiStyle style{screen.height() * 2 / 30, engine::GuiAnchor::UpperLeft, color};
  engine::gui::label(0, 0, static_cast<float>(screen.width()), height, frame_rate::Text(deltaTime),
                     style);
}

template <>
const engine::Registered engine::Registration<FPS>::registered =
    engine::register_component<FPS>("FPS")
        .field("color", &FPS::color)
        .field("deltaTime", &FPS::deltaTime, engine::State);
