#pragma once

namespace engine {

class Scene;

// A part of the engine that keeps state outside the scene graph (physics, input, adverts) and
// needs to act at fixed points of the frame. Created on first use through Engine::service<T>(),
// called in the order the services were created.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Before the scenario input of a frame (e.g. forget the keys of the last frame).
  virtual void begin_frame() {}
  // Each physics step: before the per-physics-step calls (integrate bodies) and after them
  // (trigger and contact notifications).
  virtual void before_fixed_update(double /*step*/) {}
  virtual void after_fixed_update(double /*step*/) {}
  // After the timed sequences of a frame, before its late per-frame calls: the animation.
  virtual void animation_pass() {}
  // After the scene change of a frame.
  virtual void end_frame() {}
  // The scene is about to be torn down; subscriptions that live with it end here.
  virtual void scene_ending(Scene& /*scene*/) {}
  // A scene has been read and brought to life.
  virtual void scene_started(Scene& /*scene*/) {}
};

}  // namespace engine
