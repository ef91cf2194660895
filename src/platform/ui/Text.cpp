/*
 * Stores a label's text and records real changes on the timeline, while writes outside a running
 * scene are stored silently.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace engine {

void Text::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (!in_running_scene(*this)) return;
  // The check above has established the scene and engine, so they are dereferenced directly.
  const SceneObject& o = object();
  o.scene()->engine()->timeline().emit("text",
                                       {{"object", Value(o.path())}, {"text", Value(text_)}});
}

template <>
const Registered Registration<Text>::registered =
    register_component<Text>("Text").property("text", &Text::text, &Text::set_text);

}  // namespace engine
