#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

// One label drawn by the immediate-mode GUI pass, in screen units from the top-left corner.
struct GuiLabel {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  std::string text;
};

// Collects what the GUI pass of the current frame drew. Components draw inside their
// `on_gui()` through gui::label; the list is emptied when the next frame begins, so after a
// frame it holds exactly that frame's labels.
class GuiService : public EngineService {
 public:
  explicit GuiService(Engine&) {}

  void begin_frame() override { labels_.clear(); }

  void add_label(GuiLabel label) { labels_.push_back(std::move(label)); }
  const std::vector<GuiLabel>& labels() const { return labels_; }
  // The first label of this frame with exactly this text; null if none.
  const GuiLabel* find_label(std::string_view text) const;

 private:
  std::vector<GuiLabel> labels_;
};

namespace gui {
// Draws a label on the current engine's GUI for this frame.
void label(float x, float y, float width, float height, std::string text);
}  // namespace gui

}  // namespace engine
