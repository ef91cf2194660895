#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace engine {

// Draws its object with shared materials. A renderer is seen while its `visible` flag is set,
// it is enabled and its object is active; the change is looked at once per frame, at its end
// (where drawing would happen), and the object's components hear of it through
// on_became_visible / on_became_invisible only when the state differs from the last frame's.
class Renderer : public Component {
 public:
  // The assets themselves, shared with every other user.
  std::vector<std::shared_ptr<Material>> materials;

  // The first material, or null.
  std::shared_ptr<Material> material() const;
  // Replaces the first material (adds one when there is none).
  void set_material(std::shared_ptr<Material> material);

  bool visible() const { return visible_; }
  void set_visible(bool visible);
  // Whether it was seen at the end of the last frame.
  bool seen() const { return seen_; }

  void on_enable();
  void on_disable();

 private:
  class VisibilityPass;

  void queue_visibility_check();

  bool visible_ = true;
  bool seen_ = false;
  bool queued_ = false;
};

}  // namespace engine
