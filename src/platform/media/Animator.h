#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/Component.h"

namespace engine {

// What one layer of a state machine was last told to play.
struct AnimatorLayerState {
  std::string state;
  float normalized_time = 0;  // where in the state play starts (0 its start, 1 its end)
  // Length of the cross-fade into the state: a fraction of the state's length, or seconds
  // when fixed_time; 0 for a state played at once.
  float transition = 0;
  bool fixed_time = false;
};

// The limbs an animation can reach for a goal with (inverse kinematics).
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// A state machine driving an object's animation. Headless there are no clips and no
// transitions: a state is only its name, and parameters only hold what game code writes.
//
// Parameter rules:
//  * A parameter comes into being with the type of its first write (int, float, bool or
//    trigger) and keeps that type; a later write of another type is ignored, with a warning
//    in the developer log.
//  * Reading with another type, or a parameter never written, gives 0 / 0.0f / false; nothing
//    is converted. A trigger reads as a bool: whether it is set.
//  * A trigger stays set until reset_trigger (no transition consumes it). trigger_count
//    counts every set_trigger that took effect, also on a trigger already set.
//  * Writes take effect whether or not the animator is enabled.
//  * Scene files give starting values as `parameters` (name: bool, int or float); reading the
//    field gives every int, float and bool parameter as it now is, so copies carry them.
//
// Limb goals: each frame, after the timed sequences and before the late per-frame calls, the
// components of an object whose Animator is active and enabled hear on_animator_ik(0) (the base
// layer; headless no layer has a pass of its own). There they set where a hand or foot reaches
// and with what weight; a goal keeps its last position and weight, which nothing headless
// moves a limb by.
class Animator : public Component {
 public:
  enum class ParamType { Int, Float, Bool, Trigger };

  void set_integer(const std::string& name, int value);
  void set_float(const std::string& name, float value);
  void set_bool(const std::string& name, bool value);
  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name);

  int get_integer(std::string_view name) const;
  float get_float(std::string_view name) const;
  bool get_bool(std::string_view name) const;
  std::optional<ParamType> param_type(std::string_view name) const;
  // The parameter as an int, float or bool Value (a trigger as a bool); null if never written.
  Value param(std::string_view name) const;
  int trigger_count(std::string_view name) const;

  // A negative layer means the base layer (0). An empty state name is refused with a warning.
  void play(const std::string& state);
  void play(const std::string& state, int layer);
  void play(const std::string& state, int layer, float normalized_time);
  // `duration` is a fraction of the state's length.
  void cross_fade(const std::string& state, float duration);
  void cross_fade(const std::string& state, float duration, int layer);
  void cross_fade(const std::string& state, float duration, int layer, float normalized_time);
  void cross_fade_in_fixed_time(const std::string& state, float seconds);
  void cross_fade_in_fixed_time(const std::string& state, float seconds, int layer);

  // The state last played or cross-faded to on the layer; empty if none.
  const std::string& current_state(int layer = 0) const;
  const AnimatorLayerState* layer_state(int layer) const;

  float speed() const { return speed_; }
  void set_speed(float speed) { speed_ = speed; }

  ScalarMap parameters() const;
  // Writes each value as set_bool / set_integer / set_float would.
  void set_parameters(const ScalarMap& values);

  void set_ik_position(AvatarIKGoal goal, const glm::vec3& position);
  // Kept within 0..1 (a weight that is not a number counts as 0).
  void set_ik_position_weight(AvatarIKGoal goal, float weight);
  glm::vec3 ik_position(AvatarIKGoal goal) const;
  float ik_position_weight(AvatarIKGoal goal) const;
  template <AvatarIKGoal G>
  glm::vec3 ik_position_of() const {
    return ik_position(G);
  }
  template <AvatarIKGoal G>
  float ik_position_weight_of() const {
    return ik_position_weight(G);
  }

  void on_enable();
  void on_disable();

 private:
  class IKPass;
  struct Goal {
    glm::vec3 position{0.0f};
    float weight = 0;
  };

  struct Trigger {
    bool set = false;
  };
  using Param = std::variant<int, float, bool, Trigger>;

  template <class T>
  bool write(const std::string& name, T value);
  template <class T>
  const T* read(std::string_view name) const;
  void enter(const std::string& state, int layer, float normalized_time, float transition,
             bool fixed_time);
  void warn(const std::string& text) const;

  std::map<std::string, Param, std::less<>> params_;
  std::map<std::string, int, std::less<>> trigger_counts_;
  std::map<int, AnimatorLayerState> layers_;
  std::array<Goal, 4> goals_{};
  float speed_ = 1;
};

}  // namespace engine
