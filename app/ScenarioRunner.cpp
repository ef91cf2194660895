#include "ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/services/AdService.h"

namespace app {

namespace {
// Step times and the run's end are compared with frame times with this margin, so that a step
// at 0.5 s runs on frame 30 at 60 fps although 30 / 60 is not exact in binary.
constexpr double kTimeMargin = 1e-9;

std::string seconds_text(double seconds) { return engine::Value(seconds).describe() + " s"; }
}  // namespace

// The content's scenes, with the format errors of the files that failed to load kept: the
// engine only logs them and plays on.
class ScenarioRunner::WatchedScenes : public engine::SceneSource {
 public:
  explicit WatchedScenes(std::shared_ptr<engine::SceneSource> inner) : inner_(std::move(inner)) {}

  std::vector<std::string> scene_names() const override { return inner_->scene_names(); }
  bool has_scene(std::string_view name) const override { return inner_->has_scene(name); }
  std::vector<std::unique_ptr<engine::SceneObject>> build_scene(const std::string& name) override {
    try {
      return inner_->build_scene(name);
    } catch (const engine::LoadError& e) {
      errors.push_back(e);
      throw;
    }
  }

  std::vector<engine::LoadError> errors;

 private:
  std::shared_ptr<engine::SceneSource> inner_;
};

ScenarioRunner::ScenarioRunner(engine::Engine& engine, std::shared_ptr<engine::SceneSource> scenes,
                               const Scenario& scenario, RunOutput& output, RunObserver* observer)
    : engine_(engine),
      scenes_(std::make_shared<WatchedScenes>(std::move(scenes))),
      scenario_(scenario),
      output_(output),
      observer_(observer),
      context_(engine, *scenario.doc,
               [this](const std::string& text) { output_.note(now(), frame(), text); }) {
  engine_.set_scene_source(scenes_);
  queue_.reserve(scenario.steps.size());
  for (const Step& s : scenario.steps) queue_.push_back({first_frame_at(s.at, scenario.fps), &s});
  // A stable sort keeps file order among the steps of one frame.
  std::stable_sort(queue_.begin(), queue_.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
}

ScenarioRunner::~ScenarioRunner() {
  engine_.timeline().set_listener({});
  engine_.log().set_sink({});
  engine_.set_input_hook({});
}

// Both start from an estimate that rounding can only leave one frame short, then step on.
std::int64_t ScenarioRunner::first_frame_at(double seconds, int fps) {
  auto k = static_cast<std::int64_t>(std::ceil(seconds * fps)) - 1;
  while (seconds > static_cast<double>(k) / fps + kTimeMargin) ++k;
  return std::max<std::int64_t>(k, 0);
}

std::int64_t ScenarioRunner::last_frame_of(double seconds, int fps) {
  auto k = static_cast<std::int64_t>(std::floor(seconds * fps)) - 1;
  while (static_cast<double>(k + 1) / fps <= seconds + kTimeMargin) ++k;
  return std::max<std::int64_t>(k, 0);
}

std::int64_t ScenarioRunner::frame() const { return engine_.time().frame_count(); }

double ScenarioRunner::now() const { return static_cast<double>(frame()) / scenario_.fps; }

RunResult ScenarioRunner::run() {
  engine_.timeline().set_retain(false);
  // Every log line is counted and reported as it is written; none need be kept.
  engine_.log().set_retain(false);
  engine_.timeline().set_listener(
      [this](const engine::Timeline::Event& e) { output_.event(now(), e); });
  engine_.log().set_sink([this](const engine::DevLog::Line& l) {
    context_.count_log_line(l.text);
    output_.log_line(now(), l);
  });
  scenario_.check(engine_, *scenes_);

  engine_.random().seed(scenario_.seed);
  engine_.service<engine::AdService>().set_rewarded_ready(scenario_.rewarded_ready);
  engine_.set_async_load_frames(scenario_.load_frames);
  for (const auto& [key, value] : scenario_.prefs) engine_.prefs().set(key, value);

  // A part that starts at 0 s heads the timeline, above the first scene's opening.
  while (next_ < queue_.size() && queue_[next_].due == 0 && queue_[next_].step->part) {
    run_step(*queue_[next_++].step);
  }
  if (!engine_.open_scene(scenario_.scene)) {
    if (!scenes_->errors.empty()) throw scenes_->errors.front();
    throw BadInput("the scene '" + scenario_.scene + "' could not be opened");
  }
  // Frame 0 is the scene's opening; its steps see the scene as it came to life.
  run_due_steps();
  if (observer_) observer_->frame_ran(context_);
  engine_.set_input_hook([this] { run_due_steps(); });
  const double seconds = scenario_.run_seconds();
  const std::int64_t last = last_frame_of(seconds, scenario_.fps);
  const double dt = 1.0 / scenario_.fps;
  while (frame() < last) {
    engine_.frame(dt);
    if (observer_) observer_->frame_ran(context_);
  }
  engine_.set_input_hook({});
  // A run of frame 0 alone has written its stored values outside any frame.
  engine_.prefs().commit();

  for (std::size_t i = next_; i < queue_.size(); ++i) {
    const Step& s = *queue_[i].step;
    output_.warning(now(), frame(),
                    scenario_.doc->file() + ":" + std::to_string(s.line) + ": the " + s.kind +
                        " step at " + seconds_text(s.at) + " comes after the end of the run (" +
                        seconds_text(seconds) + ") and was not run");
  }
  result_.load_errors = scenes_->errors;
  result_.frames = frame();
  return result_;
}

void ScenarioRunner::run_due_steps() {
  const std::int64_t k = frame();
  while (next_ < queue_.size() && queue_[next_].due <= k) run_step(*queue_[next_++].step);
  context_.apply_lasting_inputs();
}

void ScenarioRunner::run_step(const Step& step) {
  if (step.part) {
    output_.part_started(now(), frame(), *step.part);
    return;
  }
  const std::string& file = scenario_.doc->file();
  std::optional<std::string> problem;
  Observation seen;
  try {
    if (step.expectation) seen = step.expectation->observe(context_);
    if (step.action) step.action->run(context_);
  } catch (const engine::LoadError& e) {
    // A step value's own place is the step's line; another file's error keeps its place.
    problem = e.file() == file ? e.message() : e.what();
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (step.expectation) {
    if (problem) seen = {false, *problem};
    ++(seen.held ? result_.passed : result_.failed);
    output_.expectation(now(), frame(), file, step, seen);
    if (!seen.held && observer_) observer_->step_failed(context_, step, now());
  } else if (problem) {
    ++result_.failed;
    output_.step_failed(now(), frame(), file, step, *problem);
    if (observer_) observer_->step_failed(context_, step, now());
  }
}

}  // namespace app
