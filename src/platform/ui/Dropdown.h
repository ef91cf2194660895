#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/Text.h"

namespace engine {

// A choice among text options. `value` is the index of the chosen option and always reads
// within the options (0 without any). In a running scene a change of the chosen index raises
// `on_value_changed` with it (an int) and writes the option into `caption_text`, when set.
// Changing the options themselves raises nothing. Scene files may list `value` before
// `options`, as for Slider.
class Dropdown : public Component {
 public:
  Event on_value_changed;
  Ref<Text> caption_text;

  const std::vector<std::string>& options() const { return options_; }
  void set_options(std::vector<std::string> options);
  void add_options(const std::vector<std::string>& options);
  // Also chooses the first option again.
  void clear_options();

  int value() const;
  // An exception in a listener reaches the caller, whose step it ends.
  void set_value(int value);
  void set_value_without_notify(int value);

  // Whether the list of options is open.
  bool expanded() const { return expanded_; }
  void set_expanded(bool expanded) { expanded_ = expanded; }
  void show() { expanded_ = true; }
  void hide() { expanded_ = false; }

  // The text of the chosen option; empty without options.
  std::string shown_text() const;
  // Writes the chosen option into the caption, e.g. after the options were edited.
  void refresh_shown_value();

 private:
  void write(int value, bool notify);

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
