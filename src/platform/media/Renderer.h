#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace engine {

// Draws its object with shared materials, or with copies of its own: a component that changes
// how this one renderer looks (a fading shaft, a scrolling arrow) writes to own_material(), a
// copy made from the shared asset on first use, so the asset and every other renderer that
// names it stay as authored. A renderer is seen while its `visible` flag is set,
// it is enabled and its object is active; the change is looked at once per frame, at its end
// (where drawing would happen), and the object's components hear of it through
// on_became_visible / on_became_invisible only when the state differs from the last frame's.
class Renderer : public Component {
 public:
  // The assets themselves, shared with every other user. Replacing an entry drops the
  // renderer's own copy of it.
  std::vector<std::shared_ptr<Material>> materials;

  // The first shared asset, or null.
  std::shared_ptr<Material> material() const;
  // Replaces the first shared asset (adds one when there is none).
  void set_material(std::shared_ptr<Material> material);

  // The index-th material it draws with: its own copy once one was made from the entry now
  // in `materials`, else that shared asset; null past the end of the list.
  std::shared_ptr<const Material> drawn_material(std::size_t index = 0) const;
  // Its own copy of the index-th material, made from the shared asset on first use. Throws
  // MissingReference when the list has no such entry or the entry is unset.
  Material& own_material(std::size_t index = 0);
  bool has_own_material(std::size_t index = 0) const;

  bool visible() const { return visible_; }
  void set_visible(bool visible);
  // Whether it was seen at the end of the last frame.
  bool seen() const { return seen_; }

  void on_enable();
  void on_disable();

 private:
  class VisibilityPass;
  // A copy of the asset it was made from; it stands while that asset is still the entry.
  struct OwnCopy {
    std::shared_ptr<Material> source;
    std::shared_ptr<Material> copy;
  };

  void queue_visibility_check();

  std::vector<OwnCopy> own_;
  bool visible_ = true;
  bool seen_ = false;
  bool queued_ = false;
};

}  // namespace engine
