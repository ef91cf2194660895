/*
 * Keeps one running count per clip name and emits a timeline event for each play. Clips that share
 * a name share a count, and nothing here lowers or clears one.
 */
#include "platform/media/AudioService.h"

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"

namespace engine {

void AudioService::record_play(const AudioClip& clip, const SceneObject* object, bool one_shot) {
  auto it = counts_.find(clip.name);
  if (it == counts_.end()) {
    counts_.emplace(clip.name, 1);
  } else {
    ++it->second;
  }
  engine_.timeline().emit("sound", {{"clip", Value(clip.name)},
                                    {"object", object ? Value(object->path()) : Value()},
                                    {"one_shot", Value(one_shot)}});
}

int AudioService::played_count(std::string_view clip) const {
  // A name never played has no entry and counts as 0.
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
