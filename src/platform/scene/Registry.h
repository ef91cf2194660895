#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Value.h"

namespace engine {

class Component;
class Collider;
struct Contact;
struct TypeInfo;
struct EnumInfo;
struct RecordInfo;

// The kind of a designer-set field or operation argument, as scene files and scenarios see it.
struct Kind {
  enum Tag {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Enum,
    Object,
    ComponentRef,
    Placement,
    TemplateRef,
    Clip,
    SpriteRef,
    TextureRef,
    MaterialRef,
    MeshRef,
    List,
    Record,
    Event,
    ScalarMap,
  };
  Kind() = default;
  Kind(Tag t) : tag(t) {}

  Tag tag = Bool;
  const TypeInfo* component = nullptr;    // ComponentRef
  const EnumInfo* enumeration = nullptr;  // Enum
  const RecordInfo* record = nullptr;     // Record
  std::shared_ptr<const Kind> element;    // List

  // "int", "list of Objectives", "GameManager component", "PlayerState (onFoot, onRide)".
  std::string describe() const;
};

// Field flags. A designer-set field is public unless marked Private; Hidden fields are public
// but kept out of the designer's view; State fields are run-time state that scenarios may read
// and write but scene files do not set; ReadOnly state is only read (registered with a getter
// alone), so scenarios may not set it and copies of an object leave it to the copy.
enum FieldFlags : unsigned { Public = 0, Private = 1, Hidden = 2, State = 4, ReadOnly = 8 };

struct FieldInfo {
  std::string name;
  Kind kind;
  unsigned flags = Public;
  std::function<Value(const void* self)> get;
  std::function<void(void* self, const Value&)> set;  // throws ValueError
};

struct MethodInfo {
  std::string name;
  std::vector<Kind> params;
  bool returns_value = false;
  bool is_static = false;
  // Whether the arguments convert to the parameters.
  std::function<bool(const ValueList& args)> fits;
  // `self` is the component (ignored for static operations); throws ValueError on bad arguments.
  std::function<Value(Component* self, const ValueList& args)> invoke;
};

struct EnumInfo {
  std::string name;
  std::string cpp_name;
  std::vector<std::pair<std::string, std::int64_t>> values;
  const std::int64_t* find(std::string_view value_name) const;
  std::string name_of(std::int64_t value) const;  // the number itself when it has no name
};

struct RecordInfo {
  std::string name;
  std::string cpp_name;
  std::vector<FieldInfo> fields;
  const FieldInfo* find_field(std::string_view field) const;
};

// Engine notifications a component type implements, found at compile time so that the engine
// only calls what a type actually has.
struct Hooks {
  void (*on_create)(Component&) = nullptr;
  void (*on_enable)(Component&) = nullptr;
  void (*on_disable)(Component&) = nullptr;
  void (*start)(Component&) = nullptr;
  void (*update)(Component&) = nullptr;
  void (*late_update)(Component&) = nullptr;
  void (*fixed_update)(Component&) = nullptr;
  void (*on_trigger_enter)(Component&, Collider&) = nullptr;
  void (*on_trigger_stay)(Component&, Collider&) = nullptr;
  void (*on_trigger_exit)(Component&, Collider&) = nullptr;
  void (*on_contact)(Component&, const Contact&) = nullptr;
  void (*on_became_visible)(Component&) = nullptr;
  void (*on_became_invisible)(Component&) = nullptr;
  void (*on_animator_ik)(Component&, int layer) = nullptr;
  void (*on_gui)(Component&) = nullptr;
  void (*on_destroy)(Component&) = nullptr;
};

struct TypeInfo {
  std::string name;  // empty until the type is registered
  std::string cpp_name;
  const std::type_info* cpp_type = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  int order = 0;  // lower starts, and runs its per-frame calls, before higher
  Hooks hooks;
  std::shared_ptr<Component> (*create)() = nullptr;
  bool (*is_instance)(const Component&) = nullptr;
  void* (*self_of)(Component&) = nullptr;

  const FieldInfo* find_field(std::string_view field) const;
  std::vector<const MethodInfo*> find_methods(std::string_view method) const;
  // The registered name, or the C++ name of an unregistered type.
  const std::string& display_name() const { return name.empty() ? cpp_name : name; }
};

class Registry {
 public:
  static Registry& instance();

  const TypeInfo* find_type(std::string_view name) const;

  // A name registered again keeps its first type and is recorded as a conflict. Registration
  // runs before main, where nothing could catch an error; the runner refuses to start instead.
  void add_type(TypeInfo& info);
  void add_enum(const EnumInfo& info);
  void add_record(const RecordInfo& info);

  // "component type 'Door' is registered twice: by Door and by garage::Door", one line per name
  // and type registered again, in alphabetical order.
  const std::set<std::string>& conflicts() const { return conflicts_; }

 private:
  // Whether `name` was free for `cpp_name`; `what` says what it names ("enumeration").
  bool claim(std::string_view what, const std::string& name, const std::string& cpp_name);

  std::map<std::string, TypeInfo*, std::less<>> types_;
  // The C++ type behind every registered name: "enumeration 'Mode'" -> "Mode".
  std::map<std::string, std::string> holders_;
  std::set<std::string> conflicts_;
};

// Field access through the registry, for the loader, scenarios and copies. `enabled` is a
// field of every component. Both throw ValueError naming the field on a bad name or value.
Value get_field(const Component& component, std::string_view field);
void set_field(Component& component, std::string_view field, const Value& value);
// Runs a public operation by name, choosing the overload whose parameters fit the arguments.
Value call_method(Component& component, std::string_view method, const ValueList& args);

template <class T>
TypeInfo& type_info_of();
template <class E>
EnumInfo& enum_info_of() {
  static EnumInfo info = [] {
    EnumInfo e;
    e.cpp_name = readable_type_name(typeid(E));
    return e;
  }();
  return info;
}
template <class R>
RecordInfo& record_info_of() {
  static RecordInfo info = [] {
    RecordInfo r;
    r.cpp_name = readable_type_name(typeid(R));
    return r;
  }();
  return info;
}

// ---- conversion between C++ field types and Values ------------------------------------------

template <class T, class = void>
struct FieldTraits;

namespace detail {
Component* component_from_value(const Value& value, const TypeInfo& wanted);
std::int64_t int_from_value(const Value& value, std::int64_t lo, std::int64_t hi);
double float_from_value(const Value& value);
std::int64_t enum_from_value(const Value& value, const EnumInfo& info);
[[noreturn]] void wrong_kind(const Value& value, const Kind& expected);
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static Kind kind() { return {Kind::Bool}; }
  static Value to_value(bool v) { return Value(v); }
  static bool from_value(const Value& v) {
    if (auto b = v.get_if<bool>()) return *b;
    detail::wrong_kind(v, kind());
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Kind kind() { return {Kind::Int}; }
  static Value to_value(T v) { return Value(static_cast<std::int64_t>(v)); }
  static T from_value(const Value& v) {
    using L = std::numeric_limits<T>;
    const std::int64_t lo = static_cast<std::int64_t>(L::min());
    const std::int64_t hi = L::max() > static_cast<std::uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : static_cast<std::int64_t>(L::max());
    return static_cast<T>(detail::int_from_value(v, lo, hi));
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Kind kind() { return {Kind::Float}; }
  static Value to_value(T v) { return Value(static_cast<double>(v)); }
  static T from_value(const Value& v) { return static_cast<T>(detail::float_from_value(v)); }
};

template <>
struct FieldTraits<std::string> {
  static Kind kind() { return {Kind::String}; }
  static Value to_value(const std::string& v) { return Value(v); }
  static std::string from_value(const Value& v) {
    if (auto s = v.get_if<std::string>()) return *s;
    detail::wrong_kind(v, kind());
  }
};

template <>
struct FieldTraits<glm::vec3> {
  static Kind kind() { return {Kind::Vec3}; }
  static Value to_value(const glm::vec3& v) { return Value(v); }
  static glm::vec3 from_value(const Value& v) {
    if (auto p = v.get_if<glm::vec3>()) return *p;
    detail::wrong_kind(v, kind());
  }
};

template <>
struct FieldTraits<glm::vec4> {
  static Kind kind() { return {Kind::Color}; }
  static Value to_value(const glm::vec4& v) { return Value(v); }
  static glm::vec4 from_value(const Value& v) {
    if (auto p = v.get_if<glm::vec4>()) return *p;
    detail::wrong_kind(v, kind());
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Kind kind() {
    Kind k{Kind::Enum};
    k.enumeration = &enum_info_of<E>();
    return k;
  }
  static Value to_value(E v) { return Value(static_cast<std::int64_t>(v)); }
  static E from_value(const Value& v) {
    return static_cast<E>(detail::enum_from_value(v, enum_info_of<E>()));
  }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static Kind kind() { return {Kind::Object}; }
  static Value to_value(const Ref<SceneObject>& v) { return Value(v); }
  static Ref<SceneObject> from_value(const Value& v) {
    if (v.is_null()) return {};
    if (auto p = v.get_if<Ref<SceneObject>>()) return *p;
    detail::wrong_kind(v, kind());
  }
};

template <class T>
requires std::derived_from<T, Component>
struct FieldTraits<Ref<T>> {
  static Kind kind() {
    Kind k{Kind::ComponentRef};
    k.component = &type_info_of<T>();
    return k;
  }
  static Value to_value(const Ref<T>& v) { return Value(Ref<Component>(v)); }
  static Ref<T> from_value(const Value& v) {
    if (v.is_null()) return {};
    return Ref<T>(static_cast<T*>(detail::component_from_value(v, type_info_of<T>())));
  }
};

template <>
struct FieldTraits<std::shared_ptr<Template>> {
  static Kind kind() { return {Kind::TemplateRef}; }
  static Value to_value(const std::shared_ptr<Template>& v) { return v ? Value(v) : Value(); }
  static std::shared_ptr<Template> from_value(const Value& v) {
    if (v.is_null()) return nullptr;
    if (auto p = v.get_if<std::shared_ptr<Template>>()) return *p;
    detail::wrong_kind(v, kind());
  }
};

namespace detail {
template <class A, Kind::Tag K>
struct AssetTraits {
  static Kind kind() { return {K}; }
  static Value to_value(const std::shared_ptr<A>& v) { return v ? Value(v) : Value(); }
  static std::shared_ptr<A> from_value(const Value& v) {
    if (v.is_null()) return nullptr;
    if (auto p = v.template get_if<std::shared_ptr<A>>()) return *p;
    wrong_kind(v, kind());
  }
};
}  // namespace detail

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> : detail::AssetTraits<AudioClip, Kind::Clip> {};
template <>
struct FieldTraits<std::shared_ptr<Sprite>> : detail::AssetTraits<Sprite, Kind::SpriteRef> {};
template <>
struct FieldTraits<std::shared_ptr<Texture>> : detail::AssetTraits<Texture, Kind::TextureRef> {};
template <>
struct FieldTraits<std::shared_ptr<Material>> : detail::AssetTraits<Material, Kind::MaterialRef> {};
template <>
struct FieldTraits<std::shared_ptr<Mesh>> : detail::AssetTraits<Mesh, Kind::MeshRef> {};

// Values by name, each a bool, a 32-bit int or a float, as a scene file writes them in a map
// (`{Speed: 1.5, Walk: true, door: 0}`): the kind of each follows from how it is written.
struct ScalarMap {
  ValueRecord entries;  // bool, std::int64_t within int range, or finite double within float range
};

template <>
struct FieldTraits<ScalarMap> {
  static Kind kind() { return {Kind::ScalarMap}; }
  static Value to_value(const ScalarMap& v) { return Value(v.entries); }
  // Throws ValueError on an entry of another kind or out of its range.
  static ScalarMap from_value(const Value& v);
  // Throws ValueError, naming the entry, unless `value` is one a ScalarMap holds.
  static void check_entry(const std::string& name, const Value& value);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static Kind kind() {
    Kind k{Kind::List};
    k.element = std::make_shared<Kind>(FieldTraits<T>::kind());
    return k;
  }
  static Value to_value(const std::vector<T>& v) {
    ValueList list;
    list.reserve(v.size());
    for (const auto& item : v) list.push_back(FieldTraits<T>::to_value(item));
    return Value(std::move(list));
  }
  static std::vector<T> from_value(const Value& v) {
    if (v.is_null()) return {};
    auto list = v.get_if<ValueList>();
    if (!list) detail::wrong_kind(v, kind());
    std::vector<T> out;
    out.reserve(list->size());
    for (const auto& item : *list) out.push_back(FieldTraits<T>::from_value(item));
    return out;
  }
};

namespace detail {
Value record_to_value(const RecordInfo& info, const void* record);
void record_from_value(const RecordInfo& info, void* record, const Value& value);
}  // namespace detail

// Value records: plain structs registered with register_record.
template <class R>
inline constexpr bool is_value_record = requires {
  typename R::engine_record;
};

template <class R>
struct FieldTraits<R, std::enable_if_t<std::is_class_v<R> && std::is_default_constructible_v<R> &&
                                       is_value_record<R>>> {
  static Kind kind() {
    Kind k{Kind::Record};
    k.record = &record_info_of<R>();
    return k;
  }
  static Value to_value(const R& v) { return detail::record_to_value(record_info_of<R>(), &v); }
  static R from_value(const Value& v) {
    R out{};
    detail::record_from_value(record_info_of<R>(), &out, v);
    return out;
  }
};

// ---- registration ---------------------------------------------------------------------------

namespace detail {
template <class Owner, class M, class C>
FieldInfo make_field(std::string name, M C::*member, unsigned flags) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldTraits<M>::kind();
  f.flags = flags;
  f.get = [member](const void* self) {
    return FieldTraits<M>::to_value(static_cast<const Owner*>(self)->*member);
  };
  f.set = [member](void* self, const Value& v) {
    static_cast<Owner*>(self)->*member = FieldTraits<M>::from_value(v);
  };
  return f;
}

template <class Owner, class M, class C, class S>
FieldInfo make_property(std::string name, M (C::*getter)() const, void (C::*setter)(S),
                        unsigned flags) {
  using Plain = std::remove_cvref_t<M>;
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldTraits<Plain>::kind();
  f.flags = flags;
  f.get = [getter](const void* self) {
    return FieldTraits<Plain>::to_value((static_cast<const Owner*>(self)->*getter)());
  };
  f.set = [setter](void* self, const Value& v) {
    (static_cast<Owner*>(self)->*setter)(FieldTraits<std::remove_cvref_t<S>>::from_value(v));
  };
  return f;
}

[[noreturn]] void read_only_field(const std::string& name);

template <class Owner, class M, class C>
FieldInfo make_property(std::string name, M (C::*getter)() const) {
  using Plain = std::remove_cvref_t<M>;
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldTraits<Plain>::kind();
  f.flags = State | ReadOnly;
  f.get = [getter](const void* self) {
    return FieldTraits<Plain>::to_value((static_cast<const Owner*>(self)->*getter)());
  };
  f.set = [name = f.name](void*, const Value&) { read_only_field(name); };
  return f;
}

[[noreturn]] void wrong_argument_count(std::size_t expected, std::size_t given);

template <class... Args, std::size_t... I>
auto convert_args(const ValueList& args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(Args)) wrong_argument_count(sizeof...(Args), args.size());
  return std::tuple<std::remove_cvref_t<Args>...>(
      FieldTraits<std::remove_cvref_t<Args>>::from_value(args[I])...);
}

template <class R, class F>
Value invoke_and_wrap(F&& call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return Value();
  } else {
    return FieldTraits<std::remove_cvref_t<R>>::to_value(call());
  }
}

template <class Owner, class R, class... Args>
MethodInfo make_method(std::string name, std::function<R(Owner*, Args...)> fn, bool is_static) {
  MethodInfo m;
  m.name = std::move(name);
  m.params = {FieldTraits<std::remove_cvref_t<Args>>::kind()...};
  m.returns_value = !std::is_void_v<R>;
  m.is_static = is_static;
  m.fits = [](const ValueList& args) {
    try {
      convert_args<Args...>(args, std::index_sequence_for<Args...>{});
      return true;
    } catch (const ValueError&) {
      return false;
    }
  };
  m.invoke = [fn = std::move(fn)](Component* self, const ValueList& args) {
    auto converted = convert_args<Args...>(args, std::index_sequence_for<Args...>{});
    Owner* owner = self ? static_cast<Owner*>(self) : nullptr;
    return invoke_and_wrap<R>(
        [&] { return std::apply([&](auto&... a) { return fn(owner, a...); }, converted); });
  };
  return m;
}

template <class T>
Hooks make_hooks() {
  Hooks h;
  if constexpr (requires(T & t) { t.on_create(); })
    h.on_create = [](Component& c) { static_cast<T&>(c).on_create(); };
  if constexpr (requires(T & t) { t.on_enable(); })
    h.on_enable = [](Component& c) { static_cast<T&>(c).on_enable(); };
  if constexpr (requires(T & t) { t.on_disable(); })
    h.on_disable = [](Component& c) { static_cast<T&>(c).on_disable(); };
  if constexpr (requires(T & t) { t.start(); })
    h.start = [](Component& c) { static_cast<T&>(c).start(); };
  if constexpr (requires(T & t) { t.update(); })
    h.update = [](Component& c) { static_cast<T&>(c).update(); };
  if constexpr (requires(T & t) { t.late_update(); })
    h.late_update = [](Component& c) { static_cast<T&>(c).late_update(); };
  if constexpr (requires(T & t) { t.fixed_update(); })
    h.fixed_update = [](Component& c) { static_cast<T&>(c).fixed_update(); };
  if constexpr (requires(T & t, Collider & o) { t.on_trigger_enter(o); })
    h.on_trigger_enter = [](Component& c, Collider& o) { static_cast<T&>(c).on_trigger_enter(o); };
  if constexpr (requires(T & t, Collider & o) { t.on_trigger_stay(o); })
    h.on_trigger_stay = [](Component& c, Collider& o) { static_cast<T&>(c).on_trigger_stay(o); };
  if constexpr (requires(T & t, Collider & o) { t.on_trigger_exit(o); })
    h.on_trigger_exit = [](Component& c, Collider& o) { static_cast<T&>(c).on_trigger_exit(o); };
  if constexpr (requires(T & t, const Contact& o) { t.on_contact(o); })
    h.on_contact = [](Component& c, const Contact& o) { static_cast<T&>(c).on_contact(o); };
  if constexpr (requires(T & t) { t.on_became_visible(); })
    h.on_became_visible = [](Component& c) { static_cast<T&>(c).on_became_visible(); };
  if constexpr (requires(T & t) { t.on_became_invisible(); })
    h.on_became_invisible = [](Component& c) { static_cast<T&>(c).on_became_invisible(); };
  if constexpr (requires(T & t, int layer) { t.on_animator_ik(layer); })
    h.on_animator_ik = [](Component& c, int layer) { static_cast<T&>(c).on_animator_ik(layer); };
  if constexpr (requires(T & t) { t.on_gui(); })
    h.on_gui = [](Component& c) { static_cast<T&>(c).on_gui(); };
  if constexpr (requires(T & t) { t.on_destroy(); })
    h.on_destroy = [](Component& c) { static_cast<T&>(c).on_destroy(); };
  return h;
}
}  // namespace detail

template <class T>
TypeInfo& type_info_of() {
  static_assert(std::derived_from<T, Component>);
  static TypeInfo info = [] {
    TypeInfo t;
    t.cpp_type = &typeid(T);
    t.cpp_name = readable_type_name(typeid(T));
    t.hooks = detail::make_hooks<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = []() -> std::shared_ptr<Component> { return std::make_shared<T>(); };
    }
    t.is_instance = [](const Component& c) {
      // Every component is one; the cast would be a null test of a reference, which compilers
      // warn about.
      if constexpr (std::is_same_v<T, Component>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&c) != nullptr;
      }
    };
    t.self_of = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return t;
  }();
  return info;
}

// What a registration leaves behind: the builders convert to it once their chain is done.
struct Registered {};

// The registration of a component type, enumeration or record T, written once at the bottom of
// T's .cpp as the definition of `registered`:
//
//   template <>
//   const engine::Registered engine::Registration<RaceDestination>::registered =
//       engine::register_component<RaceDestination>("RaceDestination")
//           .field("LM", &RaceDestination::LM, engine::Private);
//
// Its initialiser is in the scope of Registration<T>, so a class whose registration names its
// private members befriends it: `friend struct engine::Registration<RaceDestination>;`. A type
// registered in two places fails to link.
template <class T>
struct Registration {
  static const Registered registered;
};

// Declares a component type for scene files and scenarios.
template <class T>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(std::string name) : info_(&type_info_of<T>()) {
    info_->name = std::move(name);
    Registry::instance().add_type(*info_);
  }

  template <class M, class C>
  requires std::derived_from<T, C> ComponentRegistration& field(std::string name, M C::*member,
                                                                unsigned flags = Public) {
    info_->fields.push_back(detail::make_field<T>(std::move(name), member, flags));
    return *this;
  }

  template <class M, class C, class S>
  requires std::derived_from<T, C> ComponentRegistration& property(std::string name,
                                                                   M (C::*getter)() const,
                                                                   void (C::*setter)(S),
                                                                   unsigned flags = Public) {
    info_->fields.push_back(detail::make_property<T>(std::move(name), getter, setter, flags));
    return *this;
  }

  // Run-time state that scenarios read and nothing writes.
  template <class M, class C>
  requires std::derived_from<T, C> ComponentRegistration& property(std::string name,
                                                                   M (C::*getter)() const) {
    info_->fields.push_back(detail::make_property<T>(std::move(name), getter));
    return *this;
  }

  template <class R, class C, class... Args>
  requires std::derived_from<T, C> ComponentRegistration& method(std::string name,
                                                                 R (C::*fn)(Args...)) {
    return add_method<R, Args...>(
        std::move(name),
        [fn](T* self, Args... a) -> R { return (self->*fn)(std::forward<Args>(a)...); }, false);
  }

  template <class R, class C, class... Args>
  requires std::derived_from<T, C> ComponentRegistration& method(std::string name,
                                                                 R (C::*fn)(Args...) const) {
    return add_method<R, Args...>(
        std::move(name),
        [fn](T* self, Args... a) -> R { return (self->*fn)(std::forward<Args>(a)...); }, false);
  }

  // A static operation: callable without an instance.
  template <class R, class... Args>
  ComponentRegistration& method(std::string name, R (*fn)(Args...)) {
    return add_method<R, Args...>(
        std::move(name), [fn](T*, Args... a) -> R { return fn(std::forward<Args>(a)...); }, true);
  }

  // Components with a lower order start, and run their per-frame calls, before the others of
  // their scene (default 0).
  ComponentRegistration& order(int value) {
    info_->order = value;
    return *this;
  }

  operator Registered() const { return {}; }

 private:
  template <class R, class... Args, class F>
  ComponentRegistration& add_method(std::string name, F call, bool is_static) {
    info_->methods.push_back(detail::make_method<T, R, Args...>(
        std::move(name), std::function<R(T*, Args...)>(std::move(call)), is_static));
    return *this;
  }

  TypeInfo* info_;
};

template <class T>
ComponentRegistration<T> register_component(std::string name) {
  return ComponentRegistration<T>(std::move(name));
}

// Declares a value record (a plain struct with `using engine_record = void;`).
template <class R>
class RecordRegistration {
 public:
  explicit RecordRegistration(std::string name) : info_(&record_info_of<R>()) {
    info_->name = std::move(name);
    Registry::instance().add_record(*info_);
  }
  template <class M>
  RecordRegistration& field(std::string name, M R::*member, unsigned flags = Public) {
    info_->fields.push_back(detail::make_field<R>(std::move(name), member, flags));
    return *this;
  }

  operator Registered() const { return {}; }

 private:
  RecordInfo* info_;
};

template <class R>
RecordRegistration<R> register_record(std::string name) {
  return RecordRegistration<R>(std::move(name));
}

template <class E>
Registered register_enum(std::string name,
                         std::vector<std::pair<std::string, std::int64_t>> values) {
  EnumInfo& info = enum_info_of<E>();
  info.name = std::move(name);
  info.values = std::move(values);
  Registry::instance().add_enum(info);
  return {};
}

}  // namespace engine
