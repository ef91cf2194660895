#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "RunContext.h"
#include "RunOutput.h"
#include "Scenario.h"
#include "platform/content/LoadError.h"
#include "platform/scene/Engine.h"

namespace app {

struct RunResult {
  int passed = 0;
  int failed = 0;  // expectations that did not hold and steps that could not be carried out
  // Scene files that did not meet the format when the run tried to load them.
  std::vector<engine::LoadError> load_errors;
  std::int64_t frames = 0;  // the last frame run
};

// Told of a run as it goes, to keep a record of it beside the output (the map of a run).
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // The first scene has opened and frame 0's steps have run, or a frame has run.
  virtual void frame_ran(const RunContext& context) = 0;
  // A step failed at `t` s of run time: an expectation that did not hold, or an action that
  // could not be carried out.
  virtual void step_failed(const RunContext& context, const Step& step, double t) = 0;
};

// Plays a scenario headless on an engine: the first scene opens before frame 0, frame k starts
// at k / fps seconds of run time (unscaled), and the steps due at a frame run at its start, in
// file order, before its physics and updates.
class ScenarioRunner {
 public:
  // `scenes` becomes the engine's scene source, watched for scene files that fail to load.
  // `observer`, when given, must outlive the run.
  ScenarioRunner(engine::Engine& engine, std::shared_ptr<engine::SceneSource> scenes,
                 const Scenario& scenario, RunOutput& output, RunObserver* observer = nullptr);
  // The engine may outlive the runner: what it reports afterwards (the scene's end) goes nowhere.
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Throws LoadError or BadInput for a mistake found before the first frame. The stored values
  // written are committed at the end, as at the end of every frame.
  RunResult run();

  // The first frame that starts at or after `seconds` at `fps`, and the last frame of a run
  // of `seconds`.
  static std::int64_t first_frame_at(double seconds, int fps);
  static std::int64_t last_frame_of(double seconds, int fps);

 private:
  class WatchedScenes;

  void run_due_steps();
  void run_step(const Step& step);
  double now() const;
  std::int64_t frame() const;

  engine::Engine& engine_;
  std::shared_ptr<WatchedScenes> scenes_;
  const Scenario& scenario_;
  RunOutput& output_;
  RunObserver* observer_;
  RunContext context_;
  struct Pending {
    std::int64_t due;  // the frame at whose start the step runs
    const Step* step;
  };
  std::vector<Pending> queue_;  // by due frame, then file order
  std::size_t next_ = 0;
  RunResult result_;
};

}  // namespace app
