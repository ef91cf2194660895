#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "RunTrack.h"
#include "platform/scene/Scene.h"

namespace app {

// What a map shows of a scene as it is now, seen from above on the ground (x east, y north
// for the world's z, heights dropped): the objects for_each_ground_object visits, the
// footprints of their colliders, the checkpoint chains, the cameras, and for a run the paths and
// failures of its RunTrack.
struct SceneMap {
  // An object, at its position; `footprint` is where its colliders and camera are drawn.
  struct Mark {
    std::string name;
    glm::vec2 at{0.0f};
    bool active = false;
    bool bare = true;                 // nothing else shows it: no collider, no camera
    glm::vec2 low{0.0f}, high{0.0f};  // the corners of its footprint's bounds
  };
  enum class Checkpoint { None, Waiting, Current };
  // A collider's outline seen from above: a convex polygon for a box, a circle for a sphere.
  struct Volume {
    std::vector<glm::vec2> outline;  // empty for a circle
    glm::vec2 centre{0.0f};
    float radius = 0;
    bool trigger = false;
    bool active = false;  // enabled, on an active object
    Checkpoint checkpoint = Checkpoint::None;
  };
  // A checkpoint chain: its links in play order, numbered from 1.
  struct Link {
    glm::vec2 corner{0.0f};  // the north-west corner of the link's footprint, for its number
    bool current = false;    // shown: the one to reach now
  };
  struct Chain {
    std::vector<Link> links;
  };
  struct Camera {
    glm::vec2 at{0.0f};
    float heading = 0;  // radians clockwise from north of the way it looks
    float spread = 0;   // radians across its view, side to side
    bool active = false;
  };
  struct Path {
    std::string name;
    Mover mover = Mover::Walker;
    std::vector<std::vector<glm::vec2>> runs;
  };

  std::string title;
  std::vector<Mark> marks;
  std::vector<Volume> volumes;
  std::vector<Chain> chains;
  std::vector<Camera> cameras;
  std::vector<Path> paths;
  std::vector<RunTrack::Failure> failures;

  // The scene as it is; `track`, when given, adds where its run went.
  static SceneMap of(const engine::Scene& scene, const RunTrack* track, std::string title);

  // The corners of the bounds of everything drawn; false when there is nothing.
  bool bounds(glm::vec2& low, glm::vec2& high) const;
};

}  // namespace app
