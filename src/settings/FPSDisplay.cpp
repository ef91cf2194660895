/*
 * Keeps its own smoothed frame time and draws it every GUI pass; on_create settles from the store
 * whether update and on_gui run at all.
 */
#include "settings/FPSDisplay.h"

#include "platform/scene/Engine.h"
#include "platform/services/Screen.h"
#include "platform/ui/GuiService.h"
#include "settings/FrameRateOverlay.h"

void FPSDisplay::on_create() { frame_rate::EnableAsStored(*this); }

void FPSDisplay::update() { frame_rate::Smooth(deltaTime, engine().time().unscaled_delta_time()); }

void FPSDisplay::on_gui() {
  const auto& screen = engine().service<engine::Screen>();
  // Multiplied before the whole-number division, so the remainder is dropped only once: 1080 gives
  // 2160 / 100 = 21.
  const int height = screen.height() * 2 / 100;
  // A thirtieth of the screen height, half the size that FPS uses: 720 gives 24 here and 48 there.
  const engine::GuiStyle style{
      screen.height() * 2 / 60, engine::GuiAnchor::UpperCenter, {0.0f, 0.0f, 0.0f, 1.0f}};
  engine::gui::label(0, 0, static_cast<float>(screen.width()), static_cast<float>(height),
                     frame_rate::Text(deltaTime), style);
}

template <>
const engine::Registered engine::Registration<FPSDisplay>::registered =
    engine::register_component<FPSDisplay>("FPSDisplay")
        .field("deltaTime", &FPSDisplay::deltaTime, engine::State);
