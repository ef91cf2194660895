#pragma once

#include <ostream>
#include <string_view>

#include "Scenario.h"

namespace app {

// Makes the scenario play only up to the end of its part `name`: from the run's start, since a
// part builds on what came before it (the store, the scene), to the frame before the next part
// starts, or to the run's end. Steps after that are left out. Returns the part; throws BadInput
// for a name the scenario has no part of, naming those it has, or for a part the run never
// reaches. Frames count at the scenario's fps, so set that first.
Part end_with_part(Scenario& scenario, std::string_view name);

// The parts, one a line: name, start time and title, in the order they come.
void list_parts(const Scenario& scenario, std::ostream& out);

}  // namespace app
