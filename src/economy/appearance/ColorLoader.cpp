/*
 * Restores a vehicle's stored colour: start reads the index kept under the key made from CarID,
 * picks that entry of Colors and paints it. ColorPicker calls Paint directly.
 */
#include "economy/appearance/ColorLoader.h"

#include "economy/appearance/ListEntry.h"
#include "progression/PrefKeys.h"

// A vehicle never painted, or painted with a colour its list lacks, keeps its authored look.
void ColorLoader::start() {
  const auto key = pref::kTruckColor(CarID);
  if (!pref::exists(key)) return;
  if (const glm::vec4* color = ListEntry(Colors, pref::get(key), "ColorLoader: Colors")) {
    Paint(*color);
  }
}

void ColorLoader::Paint(const glm::vec4& color) {
  for (const auto& material : mat) {
    // An unset slot ends the loop with an exception; materials before it already have the new
    // colour.
    if (!material) throw engine::MissingReference("unset material in mat");
    material->color = color;
  }
}

template <>
const engine::Registered engine::Registration<ColorLoader>::registered =
    engine::register_component<ColorLoader>("ColorLoader")
        .field("Colors", &ColorLoader::Colors)
        .field("mat", &ColorLoader::mat)
        .field("CarID", &ColorLoader::CarID);
