/*
 * Serves typed reads from one hash map and funnels writes through set, erase and clear. The typed
 * getters look up through find, and the typed setters wrap their argument in a variant for set.
 * Writes call a persist hook that a derived class may override, then change the map, then notify
 * the listener; this order keeps memory unchanged when the hook throws. A backend loading stored
 * data enters through restore_entry instead, which bypasses both hook and listener.
 */
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

PreferenceType preference_type(const PreferenceValue& value) {
  // Relies on the variant's alternatives and the enumerators sharing one order: a float has index
  // 1, which is PreferenceType::Float.
  return static_cast<PreferenceType>(value.index());
}

const char* preference_type_name(PreferenceType type) {
  switch (type) {
    case PreferenceType::Int:
      return "int";
    case PreferenceType::Float:
      return "float";
    case PreferenceType::String:
      return "string";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}

std::string describe_preference(const PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char buf[32];
    // Nine significant digits identify any finite float: 0.1f prints as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return buf;
  }
  return std::get<std::string>(value);
}

bool same_preference(const PreferenceValue& a, const PreferenceValue& b) {
  // Equal indexes also guarantee that std::get<float>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // With == a stored NaN would never match itself, and set would write it to the backend again
    // each time.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

PreferenceStoreError::PreferenceStoreError(std::string path, const std::string& message)
    : std::runtime_error(message), path_(std::move(path)) {}

// ---- reads

const PreferenceValue* PreferenceStore::find(std::string_view key) const {
  // The transparent hash and comparison let a string_view be looked up without building a
  // std::string.
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

const std::string* PreferenceStore::find_string(std::string_view key) const {
  const PreferenceValue* v = find(key);
  return v ? std::get_if<std::string>(v) : nullptr;
}

int PreferenceStore::get_int(std::string_view key, int fallback) const {
  const PreferenceValue* v = find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

float PreferenceStore::get_float(std::string_view key, float fallback) const {
  const PreferenceValue* v = find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PreferenceStore::get_string(std::string_view key, std::string fallback) const {
  const std::string* s = find_string(key);
  return s ? *s : std::move(fallback);
}

bool PreferenceStore::contains(std::string_view key) const { return find(key) != nullptr; }

std::optional<PreferenceType> PreferenceStore::type_of(std::string_view key) const {
  const PreferenceValue* v = find(key);
  if (!v) return std::nullopt;
  return preference_type(*v);
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
  std::vector<PreferenceEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    out.push_back(PreferenceEntry{key, preference_type(value), value});
  }
  // The map iterates in no specified order. Keys are unique, so comparing them alone gives one
  // fixed result.
  std::sort(out.begin(), out.end(),
            [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
  return out;
}

// ---- writes

void PreferenceStore::set_int(std::string_view key, int value) { set(key, PreferenceValue{value}); }

void PreferenceStore::set_float(std::string_view key, float value) {
  set(key, PreferenceValue{value});
}

void PreferenceStore::set_string(std::string_view key, std::string value) {
  set(key, PreferenceValue{std::move(value)});
}

void PreferenceStore::set(std::string_view key, PreferenceValue value) {
  // The iterator is used again after persist_set, so an override of that hook must not modify the
  // map.
  auto it = values_.find(key);
  const bool existed = it != values_.end();
  // An identical value is already stored: skip the (fsync'ing) backend write.
  if (!existed || !same_preference(it->second, value)) persist_set(key, value);

  if (!listener_) {
    if (existed) {
      it->second = std::move(value);
    } else {
      values_.emplace(std::string(key), std::move(value));
    }
    return;
  }
  // The value is copied here because the original is moved into the map below. The path without a
  // listener avoids this copy and the one of the key.
  PreferenceChange change{PreferenceChange::Kind::Set, std::string(key), value, std::nullopt};
  if (existed) {
    change.previous = std::move(it->second);
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  // Comes last, and the change owns its strings: a listener that writes to the store may
  // invalidate the iterator.
  notify(change);
}

bool PreferenceStore::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  // Runs while the entry is still in place, so a throw leaves the key readable.
  persist_erase(key);
  if (!listener_) {
    values_.erase(it);
    return true;
  }
  // Key and old value are taken out before the entry is destroyed, since the listener receives
  // them afterwards.
  PreferenceChange change{PreferenceChange::Kind::Erase, std::string(key), std::nullopt,
                          std::move(it->second)};
  values_.erase(it);
  notify(change);
  return true;
}

std::size_t PreferenceStore::clear() {
  const std::size_t removed = values_.size();
  // An empty store returns before the hook, so the backend does no work.
  if (removed == 0) return 0;
  persist_clear();
  values_.clear();
  if (listener_) {
    PreferenceChange change{PreferenceChange::Kind::Clear, {}, std::nullopt, std::nullopt};
    change.removed = removed;
    notify(change);
  }
  return removed;
}

void PreferenceStore::notify(const PreferenceChange& change) {
  // A copy, so that the listener may replace itself while it runs.
  Listener listener = listener_;
  if (listener) listener(change);
}

void PreferenceStore::persist_set(std::string_view, const PreferenceValue&) {}
void PreferenceStore::persist_erase(std::string_view) {}
void PreferenceStore::persist_clear() {}
void PreferenceStore::persist_commit() {}

void PreferenceStore::restore_entry(std::string key, PreferenceValue value) {
  // If a backend restores the same key twice, the later value wins.
  values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace engine
