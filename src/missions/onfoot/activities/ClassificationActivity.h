#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"

class AudioManager;
class GameManager;

// The order in which `count` items are shown: a permutation of 1..count, each position drawn
// from 1..count again and again until the number is not yet taken.
std::vector<int> PresentationOrder(int count, engine::Random& random);

// The sorting activity: items are shown one at a time in a random order, and the player drops
// each into its slot. Eight right drops win, two wrong drops lose. The drag-and-drop
// interaction tells it of each drop through Slotted and NotSlotted.
class ClassificationActivity : public engine::Component {
 public:
  engine::Ref<::AudioManager> AM;
  engine::Ref<engine::SceneObject> RightImage;
  engine::Ref<engine::SceneObject> wrongimage;
  engine::Ref<GameManager> gm;
  std::vector<engine::Ref<engine::SceneObject>> Draggables;
  engine::Ref<engine::Button> TaptoStart;
  engine::Ref<engine::SceneObject> NextObject;  // held only

  void start();

  void TaptooStart();
  // The current item dropped into its own slot, or anywhere else.
  void Slotted();
  void NotSlotted();
  void ActivityCompleted();

 private:
  friend struct engine::Registration<ClassificationActivity>;

  engine::Sequence Present(std::size_t position);
  // Shows a feedback image for a second from the latest drop.
  void Flash(engine::SceneObject& feedback);
  // The outcome, once the drop that reaches it has been counted.
  void Decide();
  bool AllPlaced() const;

  int RightDecisions = 0;
  int WrongDecision = 0;
  int Rand = 0;
  int currentIndex = 0;
  std::vector<int> list;
  bool d = false;  // lost: failure reported and the losing sound played
  bool e = false;  // won: success reported and the winning sound played
};
