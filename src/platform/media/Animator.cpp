/*
 * Records what an animator is told to do: named parameters, the state requested on each layer, and
 * a target position and weight per limb goal. The parameter setters all go through write(), which
 * keeps a name to one type, and every play or cross-fade call ends in enter(), which stores the
 * request for layer_state() to hand back. Enabling an animator joins it to a per-engine pass that
 * calls send_animator_ik on its object; disabling takes it out. The registrations at the end make
 * the same methods reachable by name.
 */
#include "platform/media/Animator.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace engine {

namespace {
// The index is that of the alternative held in a Param, so the names must stay in the order of the
// variant's types: index 3 gives "a trigger". There is no range check.
const char* type_name(std::size_t index) {
  static const char* const names[] = {"an int", "a float", "a bool", "a trigger"};
  return names[index];
}

// Turns a goal into an index for goals_, throwing ValueError before an out-of-range value can
// reach the array. One comparison is enough, because a negative value becomes a huge one as
// size_t.
std::size_t goal_index(AvatarIKGoal goal) {
  const auto index = static_cast<std::size_t>(goal);
  if (index > static_cast<std::size_t>(AvatarIKGoal::RightHand)) {
    throw ValueError("no limb goal " + std::to_string(static_cast<int>(goal)));
  }
  return index;
}
}  // namespace

// The animators in play, in the order they came into play; their objects' limb-placement calls
// are made in that order.
class Animator::IKPass : public EngineService {
 public:
  explicit IKPass(Engine&) {}

  void join(Animator& animator) { animators_.emplace_back(&animator); }
  // Removes every entry for this animator and keeps the others in order. Since join() does not
  // look for duplicates, each on_enable should be matched by an on_disable, or the object would be
  // called twice per pass.
  void leave(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.get() == &animator; });
  }

  void animation_pass() override {
    // Walks a copy, because a call made below may enable or disable animators and so change
    // animators_ in mid-loop. One that joins during the pass waits for the next; one disabled
    // before its turn is still in the copy, but the check in the loop skips it.
    const std::vector<Ref<Animator>> batch = animators_;
    for (const Ref<Animator>& ref : batch) {
      Animator* animator = ref.get();
      if (animator && animator->active_and_enabled()) animator->object().send_animator_ik(0);
    }
  }

 private:
  std::vector<Ref<Animator>> animators_;
};

void Animator::on_enable() { engine().service<IKPass>().join(*this); }

void Animator::on_disable() { engine().service<IKPass>().leave(*this); }

// The first write of a name creates the parameter and fixes its type. A later write of another
// type warns, keeps the old value and returns false: after set_integer("Speed", 2),
// set_float("Speed", 1.5f) reports that 'Speed' is an int, not a float, and it stays 2.
template <class T>
bool Animator::write(const std::string& name, T value) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    params_.emplace(name, value);
    return true;
  }
  if (!std::holds_alternative<T>(it->second)) {
    warn("parameter '" + name + "' is " + type_name(it->second.index()) + ", not " +
         type_name(Param(value).index()));
    return false;
  }
  it->second = value;
  return true;
}

// Gives null both for an unknown name and for one of another type, without a warning, so the
// getters fall back to 0 or false in either case.
template <class T>
const T* Animator::read(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : std::get_if<T>(&it->second);
}

void Animator::set_integer(const std::string& name, int value) { write(name, value); }
void Animator::set_float(const std::string& name, float value) { write(name, value); }
void Animator::set_bool(const std::string& name, bool value) { write(name, value); }

// Counts each accepted call, even when the trigger is already set; a name held as another type is
// refused and not counted. Resetting does not lower the count.
void Animator::set_trigger(const std::string& name) {
  if (write(name, Trigger{true})) ++trigger_counts_[name];
}

// On an unknown name this creates an unset trigger, which fixes the name's type just as setting it
// would.
void Animator::reset_trigger(const std::string& name) { write(name, Trigger{false}); }

int Animator::get_integer(std::string_view name) const {
  const int* v = read<int>(name);
  return v ? *v : 0;
}

float Animator::get_float(std::string_view name) const {
  const float* v = read<float>(name);
  return v ? *v : 0.0f;
}

// A trigger can be read as a bool too; reading it does not clear it.
bool Animator::get_bool(std::string_view name) const {
  if (const bool* v = read<bool>(name)) return *v;
  const Trigger* t = read<Trigger>(name);
  return t && t->set;
}

std::optional<Animator::ParamType> Animator::param_type(std::string_view name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return std::nullopt;
  // The cast relies on ParamType listing its values in the same order as the alternatives of
  // Param.
  return static_cast<ParamType>(it->second.index());
}

Value Animator::param(std::string_view name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return Value();
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Trigger>) {
          return Value(v.set);
        } else {
          return Value(v);
        }
      },
      it->second);
}

ScalarMap Animator::parameters() const {
  ScalarMap out;
  for (const auto& [name, value] : params_) {
    // Triggers are left out because param() gives them as plain bools: set_parameters() would pass
    // those to set_bool(), which is refused on an existing trigger and would create a bool on a
    // new animator.
    if (std::holds_alternative<Trigger>(value)) continue;
    out.entries.emplace_back(name, param(name));
  }
  return out;
}

// Merges into the current parameters: names not in the map keep their values, and values other
// than bools, integers and floats are ignored. The value's own kind picks the setter, so write()'s
// type rule applies to each entry.
void Animator::set_parameters(const ScalarMap& values) {
  for (const auto& [name, value] : values.entries) {
    if (const auto* b = value.get_if<bool>()) {
      set_bool(name, *b);
    } else if (const auto* i = value.get_if<std::int64_t>()) {
      set_integer(name, static_cast<int>(*i));
    } else if (const auto* f = value.get_if<double>()) {
      set_float(name, static_cast<float>(*f));
    }
  }
}

void Animator::set_ik_position(AvatarIKGoal goal, const glm::vec3& position) {
  goals_[goal_index(goal)].position = position;
}

void Animator::set_ik_position_weight(AvatarIKGoal goal, float weight) {
  // Clamps to 0..1: 1.5 becomes 1 and -0.2 becomes 0. NaN fails the comparison and so becomes 0 as
  // well.
  goals_[goal_index(goal)].weight = weight >= 0 ? std::min(weight, 1.0f) : 0.0f;
}

glm::vec3 Animator::ik_position(AvatarIKGoal goal) const {
  return goals_[goal_index(goal)].position;
}

float Animator::ik_position_weight(AvatarIKGoal goal) const {
  return goals_[goal_index(goal)].weight;
}

int Animator::trigger_count(std::string_view name) const {
  auto it = trigger_counts_.find(name);
  return it == trigger_counts_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state) { enter(state, 0, 0, 0, false); }
void Animator::play(const std::string& state, int layer) { enter(state, layer, 0, 0, false); }
void Animator::play(const std::string& state, int layer, float normalized_time) {
  enter(state, layer, normalized_time, 0, false);
}

void Animator::cross_fade(const std::string& state, float duration) {
  enter(state, 0, 0, duration, false);
}
void Animator::cross_fade(const std::string& state, float duration, int layer) {
  enter(state, layer, 0, duration, false);
}
void Animator::cross_fade(const std::string& state, float duration, int layer,
                          float normalized_time) {
  enter(state, layer, normalized_time, duration, false);
}

// Differs from cross_fade() only in the fixed_time flag, which tells a reader of the layer's
// record that the length is in seconds.
void Animator::cross_fade_in_fixed_time(const std::string& state, float seconds) {
  enter(state, 0, 0, seconds, true);
}
void Animator::cross_fade_in_fixed_time(const std::string& state, float seconds, int layer) {
  enter(state, layer, 0, seconds, true);
}

const std::string& Animator::current_state(int layer) const {
  // The result is a reference, so the empty name for a layer with no state must outlive the call.
  static const std::string none;
  const AnimatorLayerState* s = layer_state(layer);
  return s ? s->state : none;
}

// A negative layer means layer 0, as in enter(), so both must map it alike. Null until something
// has been played on that layer.
const AnimatorLayerState* Animator::layer_state(int layer) const {
  auto it = layers_.find(layer < 0 ? 0 : layer);
  return it == layers_.end() ? nullptr : &it->second;
}

// Replaces the layer's whole record, so nothing of the earlier state or transition survives. An
// empty name only warns and leaves the layer as it was; any other name is stored without checking
// that such a state exists.
void Animator::enter(const std::string& state, int layer, float normalized_time, float transition,
                     bool fixed_time) {
  if (state.empty()) {
    warn("no state to play: the state name is empty");
    return;
  }
  layers_[layer < 0 ? 0 : layer] = {state, normalized_time, transition, fixed_time};
}

void Animator::warn(const std::string& text) const {
  engine().log().warning("Animator on " + object().path() + ": " + text);
}

using PlayState = void (Animator::*)(const std::string&);
using PlayOnLayer = void (Animator::*)(const std::string&, int);
using PlayAt = void (Animator::*)(const std::string&, int, float);
using Fade = void (Animator::*)(const std::string&, float);
using FadeOnLayer = void (Animator::*)(const std::string&, float, int);
using FadeAt = void (Animator::*)(const std::string&, float, int, float);

template <>
const Registered Registration<AvatarIKGoal>::registered = register_enum<AvatarIKGoal>(
    "AvatarIKGoal", {{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}});

// Properties given only a getter, such as the limb positions and weights, have no setter here;
// they change through SetIKPosition and SetIKPositionWeight. The casts on Play and the cross-fades
// pick one overload each, since the bare name of an overloaded method is ambiguous; a new overload
// needs its own line.
template <>
const Registered Registration<Animator>::registered =
    register_component<Animator>("Animator")
        .property("parameters", &Animator::parameters, &Animator::set_parameters)
        .property("speed", &Animator::speed, &Animator::set_speed, State)
        .property("leftFootIKPosition", &Animator::ik_position_of<AvatarIKGoal::LeftFoot>)
        .property("rightFootIKPosition", &Animator::ik_position_of<AvatarIKGoal::RightFoot>)
        .property("leftHandIKPosition", &Animator::ik_position_of<AvatarIKGoal::LeftHand>)
        .property("rightHandIKPosition", &Animator::ik_position_of<AvatarIKGoal::RightHand>)
        .property("leftFootIKWeight", &Animator::ik_position_weight_of<AvatarIKGoal::LeftFoot>)
        .property("rightFootIKWeight", &Animator::ik_position_weight_of<AvatarIKGoal::RightFoot>)
        .property("leftHandIKWeight", &Animator::ik_position_weight_of<AvatarIKGoal::LeftHand>)
        .property("rightHandIKWeight", &Animator::ik_position_weight_of<AvatarIKGoal::RightHand>)
        .method("SetTrigger", &Animator::set_trigger)
        .method("ResetTrigger", &Animator::reset_trigger)
        .method("SetBool", &Animator::set_bool)
        .method("SetFloat", &Animator::set_float)
        .method("SetInteger", &Animator::set_integer)
        .method("Play", static_cast<PlayState>(&Animator::play))
        .method("Play", static_cast<PlayOnLayer>(&Animator::play))
        .method("Play", static_cast<PlayAt>(&Animator::play))
        .method("CrossFade", static_cast<Fade>(&Animator::cross_fade))
        .method("CrossFade", static_cast<FadeOnLayer>(&Animator::cross_fade))
        .method("CrossFade", static_cast<FadeAt>(&Animator::cross_fade))
        .method("CrossFadeInFixedTime", static_cast<Fade>(&Animator::cross_fade_in_fixed_time))
        .method("CrossFadeInFixedTime",
                static_cast<FadeOnLayer>(&Animator::cross_fade_in_fixed_time))
        .method("SetIKPosition", &Animator::set_ik_position)
        .method("SetIKPositionWeight", &Animator::set_ik_position_weight);

}  // namespace engine
