#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Scenario.h"
#include "platform/scene/Registry.h"

namespace app {

// The actions a step may name ("press", "walk", ...), for messages.
const std::string& action_names();
// Reads the value of an action step; null when `kind` names no action.
std::unique_ptr<Action> read_action(const engine::YamlDocument& doc, std::string_view kind,
                                    const engine::YamlNode& value);
// Reads the map of an `expect` step.
std::unique_ptr<Expectation> read_expectation(const engine::YamlDocument& doc,
                                              const engine::YamlNode& value);

// ---- shared by the readers of actions and expectations

// The key node of an entry of the map (for messages about the key itself); undefined if absent.
engine::YamlNode key_of(const engine::YamlNode& map, std::string_view key);
// An absolute object path such as /Canvas/HUD.
std::string read_path(const engine::YamlDocument& doc, const engine::YamlNode& node);
// A registered component type.
const engine::TypeInfo& read_type(const engine::YamlDocument& doc, const engine::YamlNode& node);
// A field of `type` (`enabled` included); returns its kind.
engine::Kind read_field(const engine::YamlDocument& doc, const engine::TypeInfo& type,
                        const engine::YamlNode& node);
// A count of times: a non-negative integer.
int read_count(const engine::YamlDocument& doc, const engine::YamlNode& node);
// A non-negative number.
double read_tolerance(const engine::YamlDocument& doc, const engine::YamlNode& node);
float read_float32(const engine::YamlDocument& doc, const engine::YamlNode& node);

// Whether a value of this kind can only be read once a scene is running: references,
// templates and event bindings, also inside lists and records.
bool needs_scene(const engine::Kind& kind);

// Reads a value of a declared kind before the run, as a check, unless it needs a scene.
void check_value(const CheckContext& context, const engine::YamlNode& node,
                 const engine::Kind& kind);
// Reads the arguments of a call before the run, as a check, unless an overload that takes as
// many arguments needs a scene.
void check_call(const CheckContext& context, const engine::TypeInfo& type,
                const engine::YamlNode& method, const engine::YamlNode& args);

}  // namespace app
