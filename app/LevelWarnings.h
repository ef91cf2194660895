#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/SceneFileLoader.h"
#include "platform/scene/SceneObject.h"

namespace app {

struct Scenario;

// A likely mistake in content that loads: reported beside the errors, it never fails a check.
struct Warning {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;

  // FILE:LINE:COLUMN: warning: message
  std::string text() const;
};

// The mistakes that keep a level of the gameplay scene from being played as built: a level
// root without a session, a checkpoint chain that does not start, and a level number that
// the content can store but that the gameplay scene has no level for. The game's components
// are found by their registered names, so a runner built without the game warns of nothing.
class LevelWarnings {
 public:
  // The scene in which every mission level plays.
  static constexpr const char* kGameplayScene = "Scene-Mobile 1";

  void scene(const std::string& name, const std::string& file,
             const std::vector<std::unique_ptr<engine::SceneObject>>& roots,
             const engine::SourcePlaces& places);
  void scenario(const Scenario& scenario);

  // Everything found, by file and line.
  std::vector<Warning> warnings() const;

 private:
  // Where the content stores a level number in "key".
  struct StoredLevel {
    Warning at;  // the message says what stores it
    int level = 0;
    std::string first_scene;  // a scenario's: it plays the level only through the gameplay scene
  };
  // The level roots of one `lvl` of the gameplay scene: whether each entry of `lvls` is set.
  struct GameplayLevels {
    std::string owner;  // the path of the lvl's object
    std::vector<bool> set;

    bool has(int level) const;
    // Why a level has no root, for a level that has none.
    std::string why_none(int level) const;
  };

  std::vector<Warning> found_;
  std::vector<StoredLevel> stored_;
  // Scenes whose loading bar loads the gameplay scene.
  std::set<std::string, std::less<>> loading_scenes_;
  // Only those that show the stored level number.
  std::vector<GameplayLevels> gameplay_levels_;
};

}  // namespace app
