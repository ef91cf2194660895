/*
 * Gives a renderer private copies of shared materials and reports changes in whether it is seen. A
 * change of the visible flag or the enabled state only queues the renderer, and VisibilityPass
 * settles the outcome at the end of the frame. Copies are matched to their source by pointer, so
 * code that edits the materials list has nothing else to update.
 */
#include "platform/media/Renderer.h"

#include "platform/scene/Engine.h"

namespace engine {

// The renderers whose visibility may have changed this frame; checked at the end of the frame.
class Renderer::VisibilityPass : public EngineService {
 public:
  explicit VisibilityPass(Engine&) {}

  void queue(Renderer& renderer) { queued_.emplace_back(&renderer); }

  void end_frame() override {
    std::vector<Ref<Renderer>> batch;
    // Taking the whole list first lets a handler queue renderers without disturbing this loop;
    // they wait for the next end_frame().
    batch.swap(queued_);
    for (const Ref<Renderer>& ref : batch) {
      Renderer* renderer = ref.get();
      if (!renderer) continue;
      // Cleared before the handlers run, so that a change they make to this renderer is queued
      // again and not lost.
      renderer->queued_ = false;
      const bool seen = renderer->visible_ && renderer->active_and_enabled();
      // A renderer hidden and shown again within one frame ends where it began and sends nothing.
      if (seen == renderer->seen_) continue;
      renderer->seen_ = seen;
      // Only the object's active, enabled components hear it, so nothing on an object that
      // was just deactivated does.
      renderer->object().send_became_visible(seen);
    }
  }

 private:
  std::vector<Ref<Renderer>> queued_;
};

template <>
const Registered Registration<Renderer>::registered = register_component<Renderer>("Renderer")
                                                          .field("materials", &Renderer::materials)
                                                          .property("visible", &Renderer::visible,
                                                                    &Renderer::set_visible);

std::shared_ptr<Material> Renderer::material() const {
  return materials.empty() ? nullptr : materials.front();
}

void Renderer::set_material(std::shared_ptr<Material> material) {
  if (materials.empty()) {
    materials.push_back(std::move(material));
  } else {
    materials.front() = std::move(material);
  }
}

// A copy counts only while its source is still the entry at that index. Once the entry is replaced
// the copy is passed over, and the next own_material() call overwrites it.
bool Renderer::has_own_material(std::size_t index) const {
  return index < own_.size() && index < materials.size() && own_[index].copy &&
         own_[index].source == materials[index];
}

std::shared_ptr<const Material> Renderer::drawn_material(std::size_t index) const {
  if (index >= materials.size()) return nullptr;
  return has_own_material(index) ? own_[index].copy : materials[index];
}

Material& Renderer::own_material(std::size_t index) {
  if (index >= materials.size() || !materials[index]) {
    throw MissingReference("the renderer on " + object().path() + " has no material " +
                           std::to_string(index));
  }
  if (!has_own_material(index)) {
    // Asking for index 2 first makes three slots; 0 and 1 hold no copy, which has_own_material
    // reports as false.
    if (own_.size() <= index) own_.resize(index + 1);
    auto copy = std::make_shared<Material>(*materials[index]);
    copy->name += " (Instance)";
    own_[index] = {materials[index], std::move(copy)};
  }
  return *own_[index].copy;
}

void Renderer::set_visible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // While not in play, on_enable and on_disable queue the check.
  if (active_and_enabled()) queue_visibility_check();
}

void Renderer::on_enable() { queue_visibility_check(); }

void Renderer::on_disable() { queue_visibility_check(); }

void Renderer::queue_visibility_check() {
  if (queued_) return;
  queued_ = true;
  engine().service<VisibilityPass>().queue(*this);
}

}  // namespace engine
