/*
 * Turns a button's id into an entry of Colors, stores the id under the currently chosen truck,
 * then paints the object tagged Player through its ColorLoader.
 */
#include "economy/appearance/ColorPicker.h"

#include <string>

#include "economy/appearance/ColorLoader.h"
#include "economy/appearance/ListEntry.h"
#include "progression/PrefKeys.h"

void ColorPicker::SetColor(int id) {
  const glm::vec4* color = ListEntry(Colors, id, "ColorPicker: Colors");
  if (!color) return;
  // The index is stored, not the colour. ColorLoader later looks it up in its own Colors, so both
  // lists need the same order.
  pref::set(pref::kTruckColor(pref::get(pref::kTruckID)), id);
  engine::SceneObject* vehicle = object().scene()->find_with_tag("Player");
  if (!vehicle) throw engine::MissingReference("no object tagged Player to paint");
  auto* loader = vehicle->get_component_in_children<ColorLoader>();
  if (!loader) throw engine::MissingReference("no ColorLoader on the vehicle tagged Player");
  loader->Paint(*color);
}

template <>
const engine::Registered engine::Registration<ColorPicker>::registered =
    engine::register_component<ColorPicker>("ColorPicker")
        .field("Colors", &ColorPicker::Colors)
        .method("SetColor", &ColorPicker::SetColor);
