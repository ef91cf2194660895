#pragma once

// Every key the game keeps in the preference store, with its value type. Nothing else in the
// game spells a key: components read and write through these, so a key's text and its type
// are written once.
//
// Yes/no facts are the int 3 for yes and 0 for no, and only exactly 3 reads as yes; the
// traffic keys are the exception and hold 0, 1 or 2.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Engine.h"

namespace pref {

// A key of the store whose value is always a T (int or float).
template <class T>
struct Key {
  using value_type = T;
  std::string_view name;
};

// A key built at run time from a family's prefix.
template <class T>
struct ComposedKey {
  using value_type = T;
  std::string name;
};

// The prefix, then the suffix, no separator: "Level" and "7" give "Level7".
inline std::string composed_key(std::string_view prefix, std::string_view suffix) {
  std::string key(prefix);
  key += suffix;
  return key;
}

// A family of keys sharing a prefix, one per index in plain decimal text (or per text suffix,
// for "TruckColor").
template <class T>
struct Family {
  std::string_view prefix;
  ComposedKey<T> operator()(int n) const { return {composed_key(prefix, std::to_string(n))}; }
  ComposedKey<T> operator()(std::string_view suffix) const {
    return {composed_key(prefix, suffix)};
  }
};

inline constexpr int kYes = 3;
inline constexpr int kNo = 0;

// Level numbers (1-based) of the level-number screens.
inline constexpr Key<int> kChosenLevel{"key"};
inline constexpr Key<int> kOpenLevel{"openlevel"};    // first screen: levels 1-4
inline constexpr Key<int> kOpenLevel2{"openlevel2"};  // second screen: levels 5-8
inline constexpr Key<int> kOpenLevel1{"openlevel1"};  // third screen: levels 9-12
inline constexpr Key<int> kClowns{"clowns"};          // difficulty: 2 easy, 3 medium, 4 difficult

// Driving courses, by 0-based level index.
inline constexpr Family<int> kLevelUnlocked{"Level"};
inline constexpr Key<int> kLevelID{"LevelID"};
inline constexpr Family<float> kBestMinutes{"Minutes"};
inline constexpr Family<float> kBestSeconds{"Seconds"};
inline constexpr Family<int> kHasBestTime{"First"};
inline constexpr Key<int> kNightMode{"NightMode"};

// The two balances, never converted into each other.
inline constexpr Key<int> kCoins{"Coins"};
inline constexpr Key<int> kMoneyAmount{"MoneyAmount"};

// Vehicles, by vehicle index.
inline constexpr Key<int> kTruckID{"TruckID"};
inline constexpr Family<int> kTruckOwned{"Truck"};
inline constexpr Family<int> kEngineLevel{"Engine"};
inline constexpr Family<int> kSpeedLevel{"Speed"};
inline constexpr Family<int> kFuelLevel{"Fuel"};
inline constexpr Family<int> kTruckColor{"TruckColor"};  // suffix: a vehicle's id text
inline constexpr Key<int> kNewTop{"newTop"};

// Settings and first-run defaults.
inline constexpr Key<int> kFirstRun{"FirstRun"};
inline constexpr Key<int> kAmbientSound{"AmbientSound"};
inline constexpr Key<int> kAmplifyColor{"AmplifyColor"};
inline constexpr Key<int> kBloom{"Bloom"};
inline constexpr Key<int> kFog{"Fog"};
inline constexpr Key<int> kShowFPS{"ShowFPS"};
inline constexpr Key<int> kOverlay{"Overlay"};  // never written
inline constexpr Key<int> kSea{"Sea"};          // written, never read
inline constexpr Key<float> kViewDistance{"ViewDistance"};
inline constexpr Key<int> kQuality{"Quality"};
inline constexpr Key<int> kResolution{"Resolution"};
inline constexpr Key<int> kControll{"Controll"};
inline constexpr Key<int> kLoaded{"Loaded"};

// Traffic and detail toggles: 0, 1 or 2.
inline constexpr Key<int> kTraffic{"traffic"};
inline constexpr Key<int> kTrafficDensity{"lh"};
inline constexpr Key<int> kDetail{"dt"};
// The values of "traffic" and "dt" (not the yes/no 3 and 0) ...
inline constexpr int kSwitchOff = 0;
inline constexpr int kSwitchOn = 1;
// ... and of "lh".
inline constexpr int kLowDensity = 0;
inline constexpr int kHighDensity = 1;
inline constexpr int kMediumDensity = 2;

// Reads and writes go to the running engine's store; an absent key reads 0.
template <class K>
typename K::value_type get(const K& key) {
  if constexpr (std::is_same_v<typename K::value_type, float>) {
    return engine::prefs().get_float(key.name);
  } else {
    return engine::prefs().get_int(key.name);
  }
}

template <class K>
void set(const K& key, typename K::value_type value) {
  if constexpr (std::is_same_v<typename K::value_type, float>) {
    engine::prefs().set_float(key.name, value);
  } else {
    engine::prefs().set_int(key.name, value);
  }
}

template <class K>
bool exists(const K& key) {
  return engine::prefs().contains(key.name);
}

// A yes/no key: yes only when it holds exactly 3.
template <class K>
bool is_yes(const K& key) {
  static_assert(std::is_same_v<typename K::value_type, int>);
  return get(key) == kYes;
}

template <class K>
void set_yes(const K& key, bool yes) {
  static_assert(std::is_same_v<typename K::value_type, int>);
  set(key, yes ? kYes : kNo);
}

}  // namespace pref
