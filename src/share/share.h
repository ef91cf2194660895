#pragma once

#include "platform/scene/Component.h"

// The share button: hands Android a plain-text send request inviting the player's contacts to
// download the game, with the store page address, and lets the player pick the app.
class share : public engine::Component {
 public:
  void shareus();
};
