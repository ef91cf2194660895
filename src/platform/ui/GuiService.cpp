/*
 * Looks up labels by text and lets drawing code add them through free functions that find the
 * service on the current engine.
 */
#include "platform/ui/GuiService.h"

#include "platform/scene/Engine.h"

namespace engine {

// The pointer refers into labels_, so use it before another label is added or the next frame
// begins.
const GuiLabel* GuiService::find_label(std::string_view text) const {
  for (const GuiLabel& l : labels_) {
    if (l.text == text) return &l;
  }
  return nullptr;
}

namespace gui {
void label(float x, float y, float width, float height, std::string text) {
  label(x, y, width, height, std::move(text), GuiStyle{});
}

void label(float x, float y, float width, float height, std::string text, const GuiStyle& style) {
  Engine::current().service<GuiService>().add_label({x, y, width, height, std::move(text), style});
}
}  // namespace gui

}  // namespace engine
