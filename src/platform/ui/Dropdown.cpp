/*
 * Keeps a list of options and a chosen index, and mirrors the chosen text into an optional
 * caption. The stored index may lie outside the list, so reads go through value(), which clamps
 * it. Both setters meet in write, which clamps, refreshes the caption and then notifies if asked
 * to.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace engine {

namespace {
int clamp_index(int value, std::size_t count) {
  // Without options last is 0 rather than -1, because std::clamp needs a low bound no greater than
  // the high one. With 3 options, 7 becomes 2 and -1 becomes 0.
  const int last = count == 0 ? 0 : static_cast<int>(count) - 1;
  return std::clamp(value, 0, last);
}
}  // namespace

void Dropdown::set_options(std::vector<std::string> options) {
  // The stored index is not touched: a stored 4 reads as 1 while there are two options, and as 4
  // again with five.
  options_ = std::move(options);
  if (in_running_scene(*this)) refresh_shown_value();
}

void Dropdown::add_options(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  refresh_shown_value();
}

void Dropdown::clear_options() {
  options_.clear();
  value_ = 0;
  refresh_shown_value();
}

int Dropdown::value() const { return clamp_index(value_, options_.size()); }

void Dropdown::set_value(int value) { write(value, true); }

void Dropdown::set_value_without_notify(int value) { write(value, false); }

void Dropdown::write(int value, bool notify) {
  if (!in_running_scene(*this)) {
    // Kept unclamped, since the options may be read later and an empty list would turn a 2 into 0.
    value_ = value;
    return;
  }
  const int before = this->value();
  value_ = clamp_index(value, options_.size());
  // Comes before the event, so listeners find the caption already up to date.
  refresh_shown_value();
  if (notify && value_ != before) on_value_changed.invoke(Value(value_));
}

std::string Dropdown::shown_text() const {
  return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value())];
}

void Dropdown::refresh_shown_value() {
  if (Text* caption = caption_text.get()) caption->set_text(shown_text());
}

template <>
const Registered Registration<Dropdown>::registered =
    register_component<Dropdown>("Dropdown")
        .property("options", &Dropdown::options, &Dropdown::set_options)
        .property("value", &Dropdown::value, &Dropdown::set_value)
        .property("expanded", &Dropdown::expanded, &Dropdown::set_expanded)
        .field("onValueChanged", &Dropdown::on_value_changed)
        .field("captionText", &Dropdown::caption_text)
        .method("Show", &Dropdown::show)
        .method("Hide", &Dropdown::hide)
        .method("RefreshShownValue", &Dropdown::refresh_shown_value)
        .method("ClearOptions", &Dropdown::clear_options)
        .method("AddOptions", &Dropdown::add_options)
        .method("SetValueWithoutNotify", &Dropdown::set_value_without_notify);

}  // namespace engine
