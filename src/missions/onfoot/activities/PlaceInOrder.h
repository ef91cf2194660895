#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"

// The ordering activity: panels shown one after another, each filled slot by slot with right
// drops; after the last panel's last slot `NextObject` is shown. The drag-and-drop interaction
// tells it of each drop through Slotted and NotSlotted.
class PlaceInOrder : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Order;
  int OrderSlotLength = 0;
  engine::Ref<engine::Button> TaptoStart;
  engine::Ref<engine::SceneObject> NextObject;

  void TaptooStart();
  // An item dropped into its own slot of the current panel, or anywhere else.
  void Slotted();
  void NotSlotted();
  void ActivityCompleted();

 private:
  friend struct engine::Registration<PlaceInOrder>;

  engine::Sequence ShowPanel(std::size_t panel);
  // On to the next panel, or the end after the last.
  void NextPanel();
  bool AllPanelsDone() const;

  int RightDecisions = 0;
  int WrongDecision = 0;
  int currentIndex = 0;
  int OrderIndex = 0;
};
