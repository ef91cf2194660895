#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {

// A text label of the UI. Changing the text of a label in a running scene emits the timeline
// event "text" {object, text}; writing the same text again does not.
class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text);

 private:
  std::string text_;
};

}  // namespace engine
