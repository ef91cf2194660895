#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

// Walks its object to a destination. Headless there is no walkable mesh: the path is the
// straight line on the XZ plane, found at the agent's next per-frame step after
// set_destination (until then path_pending()). Each frame the agent then walks `speed` units
// per second of scaled time along it, keeps its own height, turns to face where it walks and
// stops `stopping_distance` short of the destination, never beyond it. A stopped, disabled
// or inactive agent does not move; disabling an agent drops its path.
class NavAgent : public Component {
 public:
  float speed() const { return speed_; }
  // Negative speeds are taken as 0.
  void set_speed(float speed);
  float stopping_distance() const { return stopping_distance_; }
  void set_stopping_distance(float distance);

  // False, with a warning, if the agent is disabled or its object inactive.
  bool set_destination(const glm::vec3& destination);
  // The destination given last; the object's position if there is none.
  glm::vec3 destination() const;
  bool path_pending() const { return pending_; }
  bool has_path() const { return has_path_; }
  // Distance on the XZ plane from the object to the destination (not to the point where it
  // stops); 0 without a destination.
  float remaining_distance() const;
  // Movement of the last frame in units per second; zero while not walking.
  const glm::vec3& velocity() const { return velocity_; }

  bool is_stopped() const { return stopped_; }
  // Holds the agent where it is; the path is kept and walking goes on once released, from
  // wherever the object then is. Game code that moves the object itself holds the agent
  // meanwhile, from a per-frame call of a lower order, so the agent does not walk it back.
  void set_stopped(bool stopped);
  // Places the object at once, height included, and drops the path.
  void warp(const glm::vec3& position);
  void reset_path();

  void update();
  void on_disable() { reset_path(); }

 private:
  float speed_ = 3.5f;
  float stopping_distance_ = 0;
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool has_destination_ = false;
  bool pending_ = false;
  bool has_path_ = false;
  bool stopped_ = false;
};

}  // namespace engine
