/*
 * Flattens a scene into plain map data: marks, collider outlines, checkpoint chains, cameras and,
 * given a track, the paths and failures of a run. SceneMap::of finds the chains first, because a
 * volume takes its checkpoint state from them, then visits the objects once to collect volumes,
 * cameras and footprint corners. The chain links are placed last, since they look up those
 * corners. Whatever falls beyond the map's reach is left out along the way, and bounds() later
 * measures what was kept.
 */
#include "SceneMap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <map>

#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace app {

using engine::SceneObject;

namespace {

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line:
// (0,0), (1,0), (0,1) gives 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<glm::vec2> hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Equal points are neighbours after the sort, so this removes all duplicates; the chain below
  // needs distinct points.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Room for both passes, each of which pushes a point at most once.
  std::vector<glm::vec2> out(2 * points.size());
  std::size_t k = 0;
  // The lower side, left to right. Popping on a zero cross as well drops points in the middle of a
  // straight edge.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
    out[k++] = points[i];
  }
  // The upper side, right to left. `lower` stops the popping at the last point of the lower side,
  // which both sides share.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(out[k - 2], out[k - 1], points[i - 1]) <= 0) --k;
    out[k++] = points[i - 1];
  }
  // The second pass ends on the starting point again, so the last entry is dropped.
  out.resize(k - 1);
  return out;
}

// Projects all eight corners, as a tilted box can show up to six of them on its outline. For an
// upright box, top and bottom corners coincide and the hull leaves four points.
std::vector<glm::vec2> footprint(const engine::OrientedBox& box) {
  std::vector<glm::vec2> corners;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      for (const float z : {-1.0f, 1.0f}) {
        corners.push_back(
            ground(box.center + box.rotation * (box.half_extents * glm::vec3(x, y, z))));
      }
    }
  }
  return hull(std::move(corners));
}

// The volume of a collider, or nothing for one beyond the map's reach.
std::optional<SceneMap::Volume> volume_of(const engine::Collider& collider) {
  SceneMap::Volume v;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    v.outline = footprint(box->world_box());
    // One corner out of reach drops the whole box. An empty outline would be taken for a circle,
    // so it must not get through either.
    if (v.outline.empty() || !std::all_of(v.outline.begin(), v.outline.end(), within_reach))
      return {};
    v.centre = ground(box->world_box().center);
  } else {
    // Every collider that is not a box is taken to be a sphere. The static_cast checks nothing, so
    // a further collider type needs its own branch before this one.
    const auto& sphere = static_cast<const engine::SphereCollider&>(collider).world_sphere();
    v.centre = ground(sphere.center);
    v.radius = sphere.radius;
    if (!within_reach(v.centre - glm::vec2(v.radius)) ||
        !within_reach(v.centre + glm::vec2(v.radius))) {
      return {};
    }
  }
  v.trigger = collider.is_trigger;
  v.active = collider.active_and_enabled();
  return v;
}

void grow(glm::vec2& low, glm::vec2& high, glm::vec2 p) {
  low = glm::min(low, p);
  high = glm::max(high, p);
}

// A circle has no outline points, so the opposite corners of its bounding square stand in for it.
void grow(glm::vec2& low, glm::vec2& high, const SceneMap::Volume& v) {
  if (v.outline.empty()) {
    grow(low, high, v.centre - glm::vec2(v.radius));
    grow(low, high, v.centre + glm::vec2(v.radius));
  }
  for (glm::vec2 p : v.outline) grow(low, high, p);
}

std::optional<SceneMap::Camera> camera_of(const engine::Camera& camera) {
  const engine::Transform& t = camera.object().transform();
  glm::vec2 facing = ground(t.forward());
  // Looking straight down, the top of its view is where it faces on the ground.
  if (glm::length(facing) < 1e-3f) facing = ground(t.up());
  SceneMap::Camera c;
  c.at = ground(t.position());
  if (!within_reach(c.at) || !within_reach(facing)) return {};
  // With x before y the angle runs clockwise from north: facing east, (1, 0), gives a quarter
  // turn.
  c.heading = std::atan2(facing.x, facing.y);
  // The field of view is the vertical angle. Its half height at distance 1, times the aspect, is
  // the half width: 60 degrees at 16:9 gives 0.577 * 1.778 = 1.026, a spread of about 91.5
  // degrees.
  const float half_height = std::tan(glm::radians(camera.field_of_view) / 2);
  const float spread = 2 * std::atan(half_height * camera.aspect);
  // std::clamp would pass a NaN through, so that case gets a fixed spread instead.
  c.spread = std::isfinite(spread) ? std::clamp(spread, glm::radians(5.0f), glm::radians(170.0f))
                                   : glm::radians(60.0f);
  c.active = camera.active_and_enabled();
  return c;
}

// The checkpoint chains: each group of siblings (the roots, the children of an object) whose
// members carry a checkpoint, those members in sibling order. The checkpoint is the game's
// CheckPointSystem, found by its registered name: a runner built without the game has none.
struct Chains {
  std::vector<std::vector<const SceneObject*>> links;
  std::map<const SceneObject*, SceneMap::Checkpoint> states;

  // Siblings without the checkpoint are skipped and do not split the chain; a group with none adds
  // no chain.
  void add(const std::vector<SceneObject*>& siblings, const engine::TypeInfo& checkpoint) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o : siblings) {
      if (!o->find_component(checkpoint)) continue;
      chain.push_back(o);
      states[o] =
          o->active_in_hierarchy() ? SceneMap::Checkpoint::Current : SceneMap::Checkpoint::Waiting;
    }
    if (!chain.empty()) links.push_back(std::move(chain));
  }
};

Chains find_chains(const engine::Scene& scene) {
  Chains chains;
  const engine::TypeInfo* checkpoint = engine::Registry::instance().find_type("CheckPointSystem");
  if (!checkpoint) return chains;
  std::vector<SceneObject*> roots;
  for (std::size_t i = 0; i < scene.root_count(); ++i) roots.push_back(&scene.root(i));
  chains.add(roots, *checkpoint);
  // Each visited object is tried as a parent, so nested groups form chains of their own.
  for_each_ground_object(scene, [&](SceneObject& parent) {
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < parent.child_count(); ++i) children.push_back(&parent.child(i));
    chains.add(children, *checkpoint);
  });
  return chains;
}

}  // namespace

SceneMap SceneMap::of(const engine::Scene& scene, const RunTrack* track, std::string title) {
  SceneMap map;
  map.title = std::move(title);
  const Chains chains = find_chains(scene);
  // Each link's number goes at its footprint's north-west corner, clear of what is inside it.
  std::map<const SceneObject*, glm::vec2> corners;
  for_each_ground_object(scene, [&](SceneObject& object) {
    Mark mark{object.name(), ground(object.transform().position()), object.active_in_hierarchy()};
    // Leaving here also skips the object's entry in `corners`, which is how its chain link gets
    // dropped later.
    if (!within_reach(mark.at)) return;
    // The bounds start at the object's position, so they are valid without any collider and always
    // contain that point.
    mark.low = mark.high = mark.at;
    const auto state = chains.states.find(&object);
    for (const engine::Collider* collider : object.get_components<engine::Collider>()) {
      auto volume = volume_of(*collider);
      if (!volume) continue;
      // Only trigger volumes show the checkpoint state; a solid collider on the same object stays
      // None.
      if (state != chains.states.end() && volume->trigger) volume->checkpoint = state->second;
      // Must come before the move below, which empties the outline this reads.
      grow(mark.low, mark.high, *volume);
      map.volumes.push_back(std::move(*volume));
      mark.bare = false;
    }
    // A camera makes the mark not bare but does not widen its footprint.
    for (const engine::Camera* camera : object.get_components<engine::Camera>()) {
      if (auto c = camera_of(*camera)) {
        map.cameras.push_back(*c);
        mark.bare = false;
      }
    }
    corners[&object] = {mark.low.x, mark.high.y};
    map.marks.push_back(std::move(mark));
  });
  for (const auto& objects : chains.links) {
    Chain chain;
    for (const SceneObject* o : objects) {
      const auto corner = corners.find(o);
      if (corner == corners.end()) continue;  // beyond the map's reach
      chain.links.push_back({corner->second, o->active_in_hierarchy()});
    }
    if (!chain.links.empty()) map.chains.push_back(std::move(chain));
  }
  if (track) {
    for (const RunTrack::Path& p : track->paths()) map.paths.push_back({p.name, p.mover, p.runs});
    map.failures = track->failures();
  }
  return map;
}

bool SceneMap::bounds(glm::vec2& low, glm::vec2& high) const {
  // Inverted infinite bounds: the first point grown into them becomes both corners.
  low = glm::vec2(std::numeric_limits<float>::infinity());
  high = -low;
  for (const Mark& m : marks) grow(low, high, m.at);
  for (const Volume& v : volumes) grow(low, high, v);
  for (const Camera& c : cameras) grow(low, high, c.at);
  for (const Path& p : paths) {
    for (const auto& run : p.runs) {
      for (glm::vec2 q : run) grow(low, high, q);
    }
  }
  for (const RunTrack::Failure& f : failures) {
    if (f.at) grow(low, high, *f.at);
  }
  // Still inverted if nothing was added. A single point gives equal corners and counts as
  // something.
  return low.x <= high.x;
}

}  // namespace app
