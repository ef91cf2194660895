/*
 * Switches between three map panels and leads back to the garage. The map presses share one
 * helper, which shows the panel it is given and hides the other two.
 */
#include "progression/maponoff.h"

#include "platform/scene/Engine.h"

void maponoff::mapp1() { ShowOnly(map1); }

void maponoff::mapp2() { ShowOnly(map2); }

void maponoff::mapp3() { ShowOnly(map3); }

void maponoff::gohome() { engine().load_scene("Garage"); }

// The chosen panel first, then the others in order; a missing one ends the press there.
void maponoff::ShowOnly(const engine::Ref<engine::SceneObject>& shown) {
  shown->set_active(true);
  for (const engine::Ref<engine::SceneObject>* map : {&map1, &map2, &map3}) {
    // Compares addresses, so callers must pass the member itself: a copied Ref would match none of
    // the three, and its panel would be hidden again.
    if (map != &shown) (*map)->set_active(false);
  }
}

template <>
const engine::Registered engine::Registration<maponoff>::registered =
    engine::register_component<maponoff>("maponoff")
        .field("map1", &maponoff::map1)
        .field("map2", &maponoff::map2)
        .field("map3", &maponoff::map3)
        .method("mapp1", &maponoff::mapp1)
        .method("mapp2", &maponoff::mapp2)
        .method("mapp3", &maponoff::mapp3)
        .method("gohome", &maponoff::gohome);
