/*
 * Collects likely mistakes in level content and gives them back as sorted warnings. A call to
 * scene walks one loaded scene and puts what can be judged at once into found_; level numbers that
 * a button or a scenario stores go into stored_ instead. warnings compares those numbers with
 * gameplay_levels_ and loading_scenes_, which scene fills, so it should be asked after all scenes
 * and scenarios have been handed in. The scenes and scenarios themselves may come in any order,
 * since nothing is compared before that. Components are found by type name and read by field name,
 * without the game's own classes.
 */
#include "LevelWarnings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>

#include "Scenario.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "progression/PrefKeys.h"

namespace app {

using engine::SceneObject;

namespace {

// The level-number screens, by the level number their first button stores.
struct Screen {
  std::string_view type;
  int first_level;
};
// The digits in the names do not follow the levels. A button's level is first_level plus its
// index, so the third button of levelmanager2 is level 5 + 2 = 7.
constexpr Screen kScreens[] = {{"levelmanager", 1}, {"levelmanager2", 5}, {"levelmanager1", 9}};

const engine::TypeInfo* game_type(std::string_view name) {
  return engine::Registry::instance().find_type(name);
}

// A null type counts as not carried, so callers may pass a type that is not registered.
bool carries(const SceneObject& object, const engine::TypeInfo* type) {
  return type && object.find_component(*type);
}

bool carries_in_tree(SceneObject& object, const engine::TypeInfo& type) {
  bool found = false;
  // The visitor returns nothing and so cannot end the walk; once found is set, it just skips the
  // lookup on the objects that remain.
  engine::for_each_object_in(object,
                             [&](const SceneObject& o) { found = found || carries(o, &type); });
  return found;
}

// Gives `otherwise` when the value does not yield a T, so T has to be the type the field is held
// as: a whole number is asked for as std::int64_t. The result is a copy, because `got` points into
// a local value.
template <class T>
T field_or(const engine::Component& component, std::string_view name, T otherwise) {
  const engine::Value value = engine::get_field(component, name);
  const T* got = value.get_if<T>();
  return got ? *got : otherwise;
}

// Null both for a value that is no object reference and for a reference that is empty.
SceneObject* referenced_object(const engine::Value& value) {
  const auto* ref = value.get_if<engine::Ref<SceneObject>>();
  return ref ? ref->get() : nullptr;
}

// The components of one type on an object, in their order.
std::vector<const engine::Component*> components_of(const SceneObject& object,
                                                    const engine::TypeInfo& type) {
  std::vector<const engine::Component*> out;
  for (const auto& c : object.components()) {
    // A type without an is_instance test matches nothing. The pointers still belong to the object,
    // so they last no longer than its components.
    if (type.is_instance && type.is_instance(*c)) out.push_back(c.get());
  }
  return out;
}

// "level 2", "levels 1 and 3", "levels 1, 3 and 4".
std::string numbered(const std::string& thing, const std::vector<std::size_t>& numbers) {
  std::string out = thing + (numbers.size() == 1 ? " " : "s ");
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

}  // namespace

std::string Warning::text() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": warning: " + message;
}

void LevelWarnings::scene(const std::string& name, const std::string& file,
                          const std::vector<std::unique_ptr<SceneObject>>& roots,
                          const engine::SourcePlaces& places) {
  // Each of these is null when the game does not register the type, and the checks that need it
  // then find nothing.
  const engine::TypeInfo* lvl = game_type("lvl");
  const engine::TypeInfo* session = game_type("LevelManager");
  const engine::TypeInfo* checkpoint = game_type("CheckPointSystem");
  const engine::TypeInfo* loading_bar = game_type("LoadingBarScript");
  // References in a scene file point into the file, so every entity warned about has a place.
  const auto warn = [&](const engine::Entity& at, std::string message) {
    const engine::SourcePlaces::Place place = places.of(at);
    found_.push_back({file, place.line, place.column, std::move(message)});
  };

  // Handles one lvl component. Roots without a session are warned about in whatever scene they
  // are; which levels have a root matters only in the gameplay scene.
  const auto level_roots = [&](const SceneObject& owner, const engine::Component& c) {
    const engine::Value lvls = engine::get_field(c, "lvls");
    const auto* list = lvls.get_if<engine::ValueList>();
    if (!list) return;
    std::vector<bool> set;
    // A root listed for several levels is warned about once, naming them all.
    std::vector<std::pair<const SceneObject*, std::vector<std::size_t>>> sessionless;
    for (std::size_t i = 0; i < list->size(); ++i) {
      SceneObject* root = referenced_object((*list)[i]);
      // Done before the session test can skip the rest of the loop, so `set` keeps one entry per
      // level and its index stays the level number less one.
      set.push_back(root != nullptr);
      if (!root || !session || carries_in_tree(*root, *session)) continue;
      // A root found at indexes 0 and 2 ends up with the numbers 1 and 3, and so in one warning
      // about "levels 1 and 3".
      const auto seen = std::find_if(sessionless.begin(), sessionless.end(),
                                     [&](const auto& s) { return s.first == root; });
      if (seen == sessionless.end()) {
        sessionless.push_back({root, {i + 1}});
      } else {
        seen->second.push_back(i + 1);
      }
    }
    for (const auto& [root, levels] : sessionless) {
      warn(*root, "the root " + root->path() + " of " + numbered("level", levels) +
                      " of the lvl on " + owner.path() +
                      " has no LevelManager, neither on itself nor below it, so the level's "
                      "checkpoints and missions find no session; put the level's LevelManager "
                      "(tagged \"LevelManager\") inside " +
                      root->path());
    }
    if (name != kGameplayScene) return;
    // Only an lvl that shows the stored level goes into gameplay_levels_. One with its own key is
    // judged here and dropped, so that it cannot make a stored level look as if it had content.
    if (!field_or(c, "UseMyKey", false)) {
      gameplay_levels_.push_back({owner.path(), std::move(set)});
      return;
    }
    // The lvl shows its own number, whatever is stored.
    const GameplayLevels own{owner.path(), std::move(set)};
    // A key that does not read as a whole number counts as 0, which is below the first level and
    // so leads to the warning.
    const int key = static_cast<int>(field_or<std::int64_t>(c, "key", 0));
    if (own.has(key)) return;
    warn(c,
         "the lvl on " + owner.path() + " shows level " + std::to_string(key) +
             " (its key, since UseMyKey is set), for which it has no root: " + own.why_none(key) +
             "; set key to a level of lvls, or clear UseMyKey to show the stored level");
  };

  // One direct child with a CheckPointSystem makes the parent a chain; the activity rules then
  // apply to all its children, with or without that component.
  const auto chain = [&](const SceneObject& parent) {
    bool is_chain = false;
    for (std::size_t i = 0; i < parent.child_count() && !is_chain; ++i) {
      is_chain = carries(parent.child(i), checkpoint);
    }
    if (!is_chain) return;
    // The first child exists, since the loop above has found at least one.
    const SceneObject& first = parent.child(0);
    if (!first.active_self()) {
      warn(first, "the checkpoint chain " + parent.path() + " starts inactive: its first child " +
                      first.path() +
                      " is not active, so no checkpoint of the chain can ever be reached; set "
                      "active: true on the first child (and only on it)");
    }
    for (std::size_t i = 1; i < parent.child_count(); ++i) {
      const SceneObject& later = parent.child(i);
      if (!later.active_self()) continue;
      warn(later,
           "the checkpoint chain " + parent.path() + " has child " + std::to_string(i + 1) + " (" +
               later.path() +
               ") active from the start: it can be reached out of turn, and its hand-over "
               "breaks the chain; leave only the first child active (each one shows the next)");
    }
  };

  // Notes what each button under container1 would store. Whether that deserves a warning is known
  // only once the gameplay scene's levels are, so the judgement is left to warnings.
  const auto screen = [&](const SceneObject& owner, const engine::Component& c, int first_level) {
    const SceneObject* buttons = referenced_object(engine::get_field(c, "container1"));
    if (!buttons) return;
    for (std::size_t p = 0; p < buttons->child_count(); ++p) {
      const SceneObject& button = buttons->child(p);
      const int level = first_level + static_cast<int>(p);
      const engine::SourcePlaces::Place at = places.of(button);
      // The empty last member is first_scene: a button's level is compared whatever scene the
      // button is in.
      stored_.push_back(
          {{file, at.line, at.column,
            "the level button " + button.path() + " of the " + c.type().name + " screen on " +
                owner.path() + " chooses level " + std::to_string(level)},
           level,
           {}});
    }
  };

  std::vector<std::pair<const engine::TypeInfo*, int>> screens;
  for (const Screen& s : kScreens) {
    if (const engine::TypeInfo* type = game_type(s.type)) screens.emplace_back(type, s.first_level);
  }
  for (const auto& root : roots) {
    engine::for_each_object_in(*root, [&](const SceneObject& object) {
      if (lvl) {
        for (const engine::Component* c : components_of(object, *lvl)) level_roots(object, *c);
      }
      chain(object);
      // A loading bar is taken to lead to the gameplay scene, which lets warnings judge a scenario
      // that starts in this scene.
      if (carries(object, loading_bar)) loading_scenes_.insert(name);
      for (const auto& [type, first_level] : screens) {
        for (const engine::Component* c : components_of(object, *type)) {
          screen(object, *c, first_level);
        }
      }
    });
  }
}

void LevelWarnings::scenario(const Scenario& scenario) {
  // Without the document there is no file and line to point at, so the scenario is passed over.
  if (!scenario.doc) return;
  // Named where the entry's key is written.
  engine::YamlNode key;
  for (const auto& [name, value] : scenario.doc->root()["prefs"].entries()) {
    if (name.scalar() == pref::kChosenLevel.name) key = name;
  }
  // The document gave the place; the value comes from prefs, where it has its type. An entry of
  // that name that holds no int is ignored.
  for (const auto& [name, value] : scenario.prefs) {
    const int* level = std::get_if<int>(&value);
    if (name != pref::kChosenLevel.name || !level) continue;
    const std::string through =
        scenario.scene == kGameplayScene ? "" : " through \"" + scenario.scene + "\"";
    stored_.push_back({{scenario.doc->file(), key.line(), key.column(),
                        "the scenario stores level " + std::to_string(*level) + " in \"" + name +
                            "\" and plays \"" + kGameplayScene + "\"" + through},
                       *level,
                       scenario.scene});
  }
}

// Call it only when has(level) is false, since a set entry would be reported as unset. With three
// entries of which the second is unset, 0 is below the numbering, 2 is the unset entry, and 4 gets
// "holds 3 levels".
std::string LevelWarnings::GameplayLevels::why_none(int level) const {
  if (level < 1) return "lvls on " + owner + " numbers its levels from 1";
  if (static_cast<std::size_t>(level) <= set.size()) {
    return "entry " + std::to_string(level) + " of lvls on " + owner + " is unset (null)";
  }
  return "lvls on " + owner + " holds " + std::to_string(set.size()) + " level" +
         (set.size() == 1 ? "" : "s");
}

// Levels count from 1 and entries from 0. The lower bound is tested first, so a negative level is
// never cast to an unsigned size.
bool LevelWarnings::GameplayLevels::has(int level) const {
  return level >= 1 && static_cast<std::size_t>(level) <= set.size() &&
         set[static_cast<std::size_t>(level - 1)];
}

std::vector<Warning> LevelWarnings::warnings() const {
  std::vector<Warning> out = found_;
  for (const StoredLevel& s : stored_) {
    // With no lvl that shows the stored level there is nothing to compare with, so no stored level
    // is warned about.
    if (gameplay_levels_.empty()) break;
    // A scenario's level counts if the scenario starts in the gameplay scene or in one with a
    // loading bar. From another scene the level may never be played.
    if (!s.first_scene.empty() && s.first_scene != kGameplayScene &&
        !loading_scenes_.contains(s.first_scene)) {
      continue;
    }
    // One lvl with a root for the level is enough, even if others lack it.
    const bool shown = std::any_of(gameplay_levels_.begin(), gameplay_levels_.end(),
                                   [&](const GameplayLevels& g) { return g.has(s.level); });
    if (shown) continue;
    Warning w = s.at;
    w.message += ", for which \"" + std::string(kGameplayScene) + "\" has no level content (" +
                 gameplay_levels_.front().why_none(s.level) +
                 "), so that level would play with none of its own objects; add the level's "
                 "root in its place in lvls, or choose a level that has one";
    out.push_back(std::move(w));
  }
  // Stable, so warnings at the same place stay in the order they were found, those of found_
  // before those of stored_.
  std::stable_sort(out.begin(), out.end(), [](const Warning& a, const Warning& b) {
    return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
  });
  return out;
}

}  // namespace app
