/*
 * Records each address handed to the browser, both in order and as a count per address, and
 * reports it on the timeline.
 */
#include "platform/services/Application.h"

#include "platform/scene/Engine.h"

namespace engine {

Application::Application(Engine& engine) : engine_(engine) {}

void Application::open_url(std::string address) {
  if (address.empty()) {
    engine_.log().warning("Empty address not opened");
    return;
  }
  ++opened_counts_[address];
  // Takes a copy, since the event below moves the address away.
  opened_.push_back(address);
  engine_.timeline().emit("opened", {{"address", Value(std::move(address))}});
}

int Application::opened_count(std::string_view address) const {
  auto it = opened_counts_.find(address);
  return it == opened_counts_.end() ? 0 : it->second;
}

}  // namespace engine
