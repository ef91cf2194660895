#include "platform/media/Animator.h"

#include "platform/scene/Engine.h"

namespace engine {

namespace {
const char* type_name(std::size_t index) {
  static const char* const names[] = {"an int", "a float", "a bool", "a trigger"};
  return names[index];
}
}  // namespace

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

template <class T>
const T* Animator::read(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : std::get_if<T>(&it->second);
}

void Animator::set_integer(const std::string& name, int value) { write(name, value); }
void Animator::set_float(const std::string& name, float value) { write(name, value); }
void Animator::set_bool(const std::string& name, bool value) { write(name, value); }

void Animator::set_trigger(const std::string& name) {
  if (write(name, Trigger{true})) ++trigger_counts_[name];
}

void Animator::reset_trigger(const std::string& name) { write(name, Trigger{false}); }

int Animator::get_integer(std::string_view name) const {
  const int* v = read<int>(name);
  return v ? *v : 0;
}

float Animator::get_float(std::string_view name) const {
  const float* v = read<float>(name);
  return v ? *v : 0.0f;
}

bool Animator::get_bool(std::string_view name) const {
  if (const bool* v = read<bool>(name)) return *v;
  const Trigger* t = read<Trigger>(name);
  return t && t->set;
}

std::optional<Animator::ParamType> Animator::param_type(std::string_view name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return std::nullopt;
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

void Animator::cross_fade_in_fixed_time(const std::string& state, float seconds) {
  enter(state, 0, 0, seconds, true);
}
void Animator::cross_fade_in_fixed_time(const std::string& state, float seconds, int layer) {
  enter(state, layer, 0, seconds, true);
}

const std::string& Animator::current_state(int layer) const {
  static const std::string none;
  const AnimatorLayerState* s = layer_state(layer);
  return s ? s->state : none;
}

const AnimatorLayerState* Animator::layer_state(int layer) const {
  auto it = layers_.find(layer < 0 ? 0 : layer);
  return it == layers_.end() ? nullptr : &it->second;
}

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
const Registered Registration<Animator>::registered =
    register_component<Animator>("Animator")
        .property("speed", &Animator::speed, &Animator::set_speed, State)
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
                static_cast<FadeOnLayer>(&Animator::cross_fade_in_fixed_time));

}  // namespace engine
