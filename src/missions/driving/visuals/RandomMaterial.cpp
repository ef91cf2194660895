/*
 * Picks a random entry of the material list and gives it to the target renderer, once at the start
 * and again on each call by name.
 */
#include "missions/driving/visuals/RandomMaterial.h"

#include <string>

#include "platform/scene/Engine.h"

void RandomMaterial::start() { ChangeMaterial(); }

void RandomMaterial::ChangeMaterial() {
  const int count = static_cast<int>(materials.size());
  const int index = engine().random().range(0, count);
  // This catches the empty list, where `count` is 0 and even index 0 is out of range. The same
  // material may be drawn twice running.
  if (index >= count) {
    throw engine::MissingReference("the material list has no entry " + std::to_string(index));
  }
  targetRenderer->set_material(materials[static_cast<std::size_t>(index)]);
}

template <>
const engine::Registered engine::Registration<RandomMaterial>::registered =
    engine::register_component<RandomMaterial>("RandomMaterial")
        .field("targetRenderer", &RandomMaterial::targetRenderer)
        .field("materials", &RandomMaterial::materials)
        .method("ChangeMaterial", &RandomMaterial::ChangeMaterial);
