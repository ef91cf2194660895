#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/ui/Dropdown.h"

// Keeps the HUD's objective list open while the objective popup is shown.
class ControlObjectives : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> ObjectiveList;
  std::shared_ptr<engine::Sprite> sp;
  // The popup's two option lists, kept for the designer; no operation reads them.
  std::vector<std::string> OptionList;
  std::vector<std::string> OptionList2;

  void start();
  void update();

  void closeObjectivePopUp();
};
