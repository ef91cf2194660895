#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace testing_support {

// Reads one stored int when it starts, as a screen that reads the store at its start does, and
// keeps what it read in `seen`.
class PrefAtStart : public engine::Component {
 public:
  std::string key;
  int seen = -1;

  void start();
};

}  // namespace testing_support
