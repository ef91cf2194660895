/*
 * Applies paint panel actions to the vehicle on display. ShownVehicle turns the shared
 * VehicleSelect ID into a position from 0 to 5, which panelon uses to pick a panel and
 * bus1textchange to pick a material. VehicleSelect::start must have set the instance before either
 * is called.
 */
#include "economy/appearance/bussestexturechange.h"

#include <array>
#include <string>

#include "economy/vehicles/VehicleSelect.h"

namespace {

// Has to equal the length of the panel and material arrays below, since an id that passes this
// limit indexes them unchecked.
constexpr int kPaintedVehicles = 6;

// The vehicle on display, 0-5, or -1 for any other index: its panel and material then do
// nothing.
int ShownVehicle() {
  const int id = VehicleSelect::instance->ID;
  return id >= 0 && id < kPaintedVehicles ? id : -1;
}

}  // namespace

void bussestexturechange::panelon() {
  // Position 0 holds bus1pnael, so ID 2 opens bus3pnael. The arrays hold addresses, so the members
  // themselves are used.
  const std::array panels{&bus1pnael, &bus2pnael, &bus3pnael, &bus4pnael, &bus5pnael, &bus6pnael};
  const int id = ShownVehicle();
  if (id < 0) return;
  (*panels[static_cast<std::size_t>(id)])->set_active(true);
}

// Serves all six vehicles despite its name: ID 2 changes mymat3, and ID 7 changes nothing.
void bussestexturechange::bus1textchange(std::shared_ptr<engine::Texture> txt) {
  const std::array materials{&mymat1, &mymat2, &mymat3, &mymat4, &mymat5, &mymat6};
  const int id = ShownVehicle();
  if (id < 0) return;
  const std::shared_ptr<engine::Material>& material = *materials[static_cast<std::size_t>(id)];
  if (!material) throw engine::MissingReference("unset material of vehicle " + std::to_string(id));
  material->main_texture = std::move(txt);
}

// Hides the panel it is handed, whichever vehicle is on display.
void bussestexturechange::backk(engine::Ref<engine::SceneObject> panel) {
  panel->set_active(false);
}

template <>
const engine::Registered engine::Registration<bussestexturechange>::registered =
    engine::register_component<bussestexturechange>("bussestexturechange")
        .field("bus1pnael", &bussestexturechange::bus1pnael)
        .field("bus2pnael", &bussestexturechange::bus2pnael)
        .field("bus3pnael", &bussestexturechange::bus3pnael)
        .field("bus4pnael", &bussestexturechange::bus4pnael)
        .field("bus5pnael", &bussestexturechange::bus5pnael)
        .field("bus6pnael", &bussestexturechange::bus6pnael)
        .field("mymat1", &bussestexturechange::mymat1)
        .field("mymat2", &bussestexturechange::mymat2)
        .field("mymat3", &bussestexturechange::mymat3)
        .field("mymat4", &bussestexturechange::mymat4)
        .field("mymat5", &bussestexturechange::mymat5)
        .field("mymat6", &bussestexturechange::mymat6)
        .method("panelon", &bussestexturechange::panelon)
        .method("bus1textchange", &bussestexturechange::bus1textchange)
        .method("backk", &bussestexturechange::backk);
