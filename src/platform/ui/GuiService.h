#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

// Where a label's text sits within its rectangle.
enum class GuiAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How a label's text is drawn; a font size of 0 is the GUI's default size.
struct GuiStyle {
  int font_size = 0;
  GuiAnchor alignment = GuiAnchor::UpperLeft;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// One label drawn by the immediate-mode GUI pass, in screen units from the top-left corner.
struct GuiLabel {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  std::string text;
  GuiStyle style;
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
void label(float x, float y, float width, float height, std::string text, const GuiStyle& style);
}  // namespace gui

}  // namespace engine
