/*
 * Pairs two parallel lists by index at start and stops with an exception at the first unset
 * material or absent texture; pairs before it stay assigned.
 */
#include "missions/onfoot/levelsetup/lvl1scr.h"

#include <cstddef>
#include <string>

void lvl1scr::start() {
  for (std::size_t i = 0; i < chmats.size(); ++i) {
    if (!chmats[i]) throw engine::MissingReference("unset material " + std::to_string(i));
    // `at` throws std::out_of_range when `chtexts` is the shorter list; surplus textures are
    // ignored.
    chmats[i]->main_texture = chtexts.at(i);
  }
}

template <>
const engine::Registered engine::Registration<lvl1scr>::registered =
    engine::register_component<lvl1scr>("lvl1scr")
        .field("chmats", &lvl1scr::chmats)
        .field("chtexts", &lvl1scr::chtexts);
