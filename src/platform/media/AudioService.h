#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;
class SceneObject;
struct AudioClip;

// Where every sound of the run is heard: counts the clips played since the run started, by
// name, and puts each on the timeline as "sound" {clip, object, one_shot}.
class AudioService : public EngineService {
 public:
  explicit AudioService(Engine& engine) : engine_(engine) {}

  // `object` is the source's object, or null for a sound played at a point in the world.
  void record_play(const AudioClip& clip, const SceneObject* object, bool one_shot);

  int played_count(std::string_view clip) const;
  const std::map<std::string, int, std::less<>>& played_counts() const { return counts_; }

 private:
  Engine& engine_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace engine
