/*
 * Turns what happens in a run into two records: text for a reader on one stream, and JSON lines on
 * an optional second one. Each reporting method decides for itself whether its text prints, then
 * hands the same facts to `write`, which does nothing without a trace. Timeline text goes through
 * `printer_`, while failures, warnings and the summary go straight to `out_`. Both share one
 * stream, so the printer is flushed before every direct write, or the lines could come out of
 * order.
 */
#include "RunOutput.h"

#include <nlohmann/json.hpp>

namespace app {

using Json = nlohmann::ordered_json;

namespace {

Json to_json(const engine::Value& value);

// Visitor for `std::visit`, with one overload for each kind that has a JSON form. `whole` is kept
// because the catch-all overload receives only the inner alternative, while `describe` belongs to
// the value around it.
struct ToJson {
  const engine::Value& whole;
  Json operator()(std::monostate) const { return nullptr; }
  Json operator()(bool b) const { return b; }
  Json operator()(std::int64_t i) const { return i; }
  // A NaN or an infinity becomes null when the library dumps the line, as JSON has no form for it.
  Json operator()(double d) const { return d; }
  Json operator()(const std::string& s) const { return s; }
  Json operator()(const glm::vec3& v) const { return Json::array({v.x, v.y, v.z}); }
  Json operator()(const glm::vec4& v) const { return Json::array({v.x, v.y, v.z, v.w}); }
  Json operator()(const engine::ValueList& list) const {
    Json out = Json::array();
    for (const auto& item : list) out.push_back(to_json(item));
    return out;
  }
  Json operator()(const engine::ValueRecord& record) const {
    Json out = Json::object();
    // Should a name occur twice in the record, the later item replaces the earlier one.
    for (const auto& [name, item] : record) out[name] = to_json(item);
    return out;
  }
  // References, assets and bindings as they read in messages: a path, a name.
  template <class Other>
  Json operator()(const Other&) const {
    return whole.describe();
  }
};

Json to_json(const engine::Value& value) { return std::visit(ToJson{value}, value.data); }

const char* level_name(engine::DevLog::Level level) {
  switch (level) {
    case engine::DevLog::Level::Info:
      return "info";
    case engine::DevLog::Level::Warning:
      return "warning";
    case engine::DevLog::Level::Error:
      return "error";
  }
  return "info";
}

// One line of the trace; the event's own fields follow t, frame and ev.
void write(std::ostream* trace, double t, std::int64_t frame, std::string_view ev, Json fields) {
  if (!trace) return;
  // The ordered JSON type keeps keys as inserted, so these three lead every line. A field of the
  // event with one of these names is dropped: an event's own "frame" cannot overwrite the frame
  // number.
  Json line = {{"t", t}, {"frame", frame}, {"ev", ev}};
  for (auto& [key, value] : fields.items()) {
    if (!line.contains(key)) line[key] = std::move(value);
  }
  *trace << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

std::string place(const std::string& file, const Step& step) {
  return file + ":" + std::to_string(step.line) + ": ";
}

}  // namespace

RunOutput::RunOutput(std::ostream& out, bool quiet, std::ostream* trace)
    : out_(out), quiet_(quiet), trace_(trace), printer_(out) {}

void RunOutput::hold_timeline_until(std::string name) { held_until_ = std::move(name); }

void RunOutput::part_started(double t, std::int64_t frame, const Part& part) {
  // Released before `timeline()` is asked, so that the heading of the awaited part is itself
  // printed. Other parts leave the hold in place.
  if (held_until_ == part.name) held_until_.reset();
  if (timeline()) printer_.heading(t, frame, part.name, part.title);
  write(trace_, t, frame, "part", {{"name", part.name}, {"title", part.title}});
}

void RunOutput::event(double t, const engine::Timeline::Event& event) {
  if (timeline()) printer_.print(t, event.frame, event.kind, event.fields);
  if (!trace_) return;
  Json fields = Json::object();
  for (const auto& [key, value] : event.fields) fields[key] = to_json(value);
  write(trace_, t, event.frame, event.kind, std::move(fields));
}

void RunOutput::log_line(double t, const engine::DevLog::Line& line) {
  // Info lines reach only the trace; the timeline shows warnings and errors.
  if (timeline() && line.level != engine::DevLog::Level::Info) {
    printer_.print(t, line.frame, level_name(line.level), {{"text", engine::Value(line.text)}});
  }
  // Every log line passes here, so the trace line is built only when there is a trace.
  if (trace_) {
    write(trace_, t, line.frame, "log", {{"level", level_name(line.level)}, {"text", line.text}});
  }
}

void RunOutput::note(double t, std::int64_t frame, const std::string& text) {
  if (timeline()) printer_.print(t, frame, "note", {{"text", engine::Value(text)}});
  write(trace_, t, frame, "note", {{"text", text}});
}

void RunOutput::warning(double t, std::int64_t frame, const std::string& text) {
  // No test of `timeline()` here: a warning prints even when the run is quiet or the timeline is
  // held.
  printer_.flush();
  out_ << "warning: " << text << '\n';
  write(trace_, t, frame, "warning", {{"text", text}});
}

void RunOutput::step_failed(double t, std::int64_t frame, const std::string& file, const Step& step,
                            const std::string& problem) {
  printer_.flush();
  out_ << place(file, step) << step.kind << " failed: " << problem << '\n';
  write(trace_, t, frame, "step_failed",
        {{"file", file}, {"line", step.line}, {"step", step.kind}, {"problem", problem}});
}

void RunOutput::expectation(double t, std::int64_t frame, const std::string& file, const Step& step,
                            const Observation& observation) {
  // Needed on both outcomes, because the trace also records expectations that held; the text
  // output mentions only those that did not.
  const std::string expected = step.expectation->expected();
  if (!observation.held) {
    printer_.flush();
    out_ << place(file, step) << "expected " << expected << ", seen " << observation.seen << '\n';
  }
  write(trace_, t, frame, "expect",
        {{"file", file},
         {"line", step.line},
         {"held", observation.held},
         {"expected", expected},
         {"seen", observation.seen}});
}

void RunOutput::finished(double t, std::int64_t frame) {
  if (timeline()) {
    // Closes the printer's timeline before the end mark is added. With the timeline quiet or still
    // held, neither happens and only the trace gets its "end" line.
    printer_.finish();
    printer_.print(t, frame, "end", {});
  }
  write(trace_, t, frame, "end", Json::object());
}

void RunOutput::summary(double t, std::int64_t frame, int passed, int failed) {
  printer_.flush();
  out_ << passed << " passed, " << failed << " failed\n";
  write(trace_, t, frame, "summary", {{"passed", passed}, {"failed", failed}});
}

}  // namespace app
