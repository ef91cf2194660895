/*
 * Draws one spot at start and slides the object toward it in a straight line each frame,
 * independent of frame rate; once there, it stays on the spot and follows it if it moves.
 */
#include "missions/onfoot/chase/patrol.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/Engine.h"

void patrol::start() {
  if (movespots.empty()) engine().log().warning("patrol on " + object().path() + ": no spots");
  randomspot = engine().random().range(0, static_cast<int>(movespots.size()));
}

void patrol::update() {
  // Covers an empty list, where no index is valid and the object stays where it is.
  if (randomspot < 0 || static_cast<std::size_t>(randomspot) >= movespots.size()) return;
  engine::Transform& self = object().transform();
  const glm::vec3 position = self.position();
  const glm::vec3 spot = movespots[static_cast<std::size_t>(randomspot)]->position();
  const glm::vec2 from(position.x, position.y);
  const glm::vec2 offset = glm::vec2(spot.x, spot.y) - from;
  const float distance = glm::length(offset);
  const float step = speed * static_cast<float>(engine().time().delta_time());
  // The last step lands on the spot instead of passing it: with a step of 0.04 and 0.03 left, it
  // moves 0.03. The test for 0 also avoids dividing by a zero distance.
  const glm::vec2 next =
      distance <= step || distance == 0 ? from + offset : from + offset / distance * step;
  self.set_position({next.x, next.y, 0.0f});
}

template <>
const engine::Registered engine::Registration<patrol>::registered =
    engine::register_component<patrol>("patrol")
        .field("speed", &patrol::speed)
        .field("movespots", &patrol::movespots)
        .field("randomspot", &patrol::randomspot, engine::Private);
