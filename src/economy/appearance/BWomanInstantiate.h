#pragma once

#include <memory>

#include "economy/appearance/BWomanCustomise.h"
#include "platform/scene/Component.h"
#include "platform/scene/Value.h"

// A spawn point of the character: when its scene starts it puts a copy of the model here and
// dresses it from its own twelve choices.
class BWomanInstantiate : public engine::Component, public BWomanChoices {
 public:
  std::shared_ptr<engine::Template> templateObject;

  void start();
};
