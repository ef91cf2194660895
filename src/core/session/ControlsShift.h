#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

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
