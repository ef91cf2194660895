#pragma once

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Component.h"

// Shows or hides the sit-in button of the HUD.
class ControlsShift : public engine::Component {
 public:
  engine::Ref<engine::Button> SitIn;
  // The on-foot and driving control canvases, kept for the designer; no operation uses them.
  engine::Ref<engine::Canvas> PlayerControls;
  engine::Ref<engine::Canvas> VehicleCanvas;

  void ShowButton();
  void HideButton();
};
