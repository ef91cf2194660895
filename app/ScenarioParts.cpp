/*
 * Cuts a scenario short so that its run stops at the end of one chosen part, and prints a
 * scenario's parts as a table. The cut is worked out in whole frames with ScenarioRunner's own
 * conversions, so the shortened step list and run length agree with what the runner plays. The
 * scenario is changed only after both checks that throw have passed.
 */
#include "ScenarioParts.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ScenarioRunner.h"

namespace app {

namespace {

std::string part_names(const Scenario& scenario) {
  std::string names;
  for (const Step* s : scenario.parts()) names += (names.empty() ? "" : ", ") + s->part->name;
  return names.empty() ? "it has none" : "parts: " + names;
}

std::string seconds_text(double seconds) { return engine::Value(seconds).describe() + " s"; }

}  // namespace

Part end_with_part(Scenario& scenario, std::string_view name) {
  auto& steps = scenario.steps;
  const auto starts = std::find_if(steps.begin(), steps.end(),
                                   [&](const Step& s) { return s.part && s.part->name == name; });
  if (starts == steps.end()) {
    throw BadInput("no part '" + std::string(name) + "' in " + scenario.doc->file() + " (" +
                   part_names(scenario) + ")");
  }
  // A copy, since the erasures below can shift elements of `steps`.
  const Part part = *starts->part;
  const int fps = scenario.fps;
  const double run = scenario.run_seconds();
  const std::int64_t first = ScenarioRunner::first_frame_at(starts->at, fps);
  std::int64_t last = ScenarioRunner::last_frame_of(run, fps);
  if (first > last) {
    throw BadInput("the part '" + part.name + "' starts at " + seconds_text(starts->at) +
                   ", after the end of the run (" + seconds_text(run) + ")");
  }
  const auto next = std::find_if(starts + 1, steps.end(), [](const Step& s) { return s.part; });
  if (next != steps.end()) {
    // Two parts close together may share a frame at a low rate: the part then has that frame.
    last = std::max(first, std::min(last, ScenarioRunner::first_frame_at(next->at, fps) - 1));
  }
  steps.erase(next, steps.end());
  // Steps written above the next part can still be due after the last frame; left in, the runner
  // would warn about each as not run.
  std::erase_if(steps,
                [&](const Step& s) { return ScenarioRunner::first_frame_at(s.at, fps) > last; });
  // With the next part at 2 s in a longer run at 60 fps, last is 119 and the run 119 / 60 s, which
  // last_frame_of turns back into 119.
  scenario.run = static_cast<double>(last) / fps;
  return part;
}

void list_parts(const Scenario& scenario, std::ostream& out) {
  const std::vector<const Step*> parts = scenario.parts();
  if (parts.empty()) {
    out << scenario.doc->file() << " has no parts\n";
    return;
  }
  std::size_t width = 0;
  for (const Step* s : parts) width = std::max(width, s->part->name.size());
  for (const Step* s : parts) {
    const Part& p = *s->part;
    char at[32];
    // Eight columns with three decimals keep the points aligned below 10000 s.
    std::snprintf(at, sizeof at, "%8.3f s", s->at);
    out << p.name << std::string(width - p.name.size(), ' ') << ' ' << at;
    if (!p.title.empty()) out << "  " << p.title;
    out << '\n';
  }
}

}  // namespace app
