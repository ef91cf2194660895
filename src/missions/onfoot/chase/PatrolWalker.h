#pragma once

#include <vector>

#include "platform/media/Animator.h"
#include "platform/motion/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// A character that walks legs between designer-set points on its own navigation agent: it
// stands 4 s at the start and at every point before walking on.
//
// The chasers move their object themselves on chase frames, which the agent would undo by
// walking back toward its destination: a chase frame holds the agent (Hold) and a patrol frame
// releases it (Patrol), and the chasers take their per-frame turn before the agents walk, so a
// held agent stays put in the very frame the chase moves the object.
class PatrolWalker : public engine::Component {
 public:
  std::vector<engine::PlacementRef> points;
  bool MoveToStart = false;
  bool isRandom = false;

 protected:
  // Takes the object's own agent and animation state machine.
  void TakeWalker();
  // Releases the agent if it holds it and, when it stands at its destination, starts the next leg.
  void Patrol();
  // Keeps the agent from walking this frame; the path stays for when it is released.
  void Hold();
  // "x" and "y" from the agent's velocity (its vertical component as "y").
  void FeedAnimation();

  int destPoint = 0;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> anim;
  bool go = false;

 private:
  template <class T>
  friend struct engine::Registration;

  engine::Sequence Leg();

  // Whether this walker holds the agent, so releasing never undoes a stop made by another.
  bool held = false;
};
