#pragma once

#include "missions/onfoot/chase/PatrolWalker.h"

// A character that only patrols; switched on by startNavmesh when play starts.
class NM_Patrol : public PatrolWalker {
 public:
  void start();
  void update();
};
