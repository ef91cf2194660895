#pragma once

#include <memory>
#include <string>

#include "Scenario.h"
#include "platform/content/YamlDocument.h"

namespace app::testing {

// A scenario read from text, as if from a file named "s.yaml".
inline Scenario parse_scenario(const std::string& text) {
  return Scenario::parse(
      std::make_shared<engine::YamlDocument>(engine::YamlDocument::parse(text, "s.yaml")));
}

}  // namespace app::testing
