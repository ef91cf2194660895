/*
 * Answers questions about a level's objectives by their zero-based place in the list. The getters
 * go through lookup, which logs a miss, and then fall back to an empty string or 0, so reading
 * outside the list never throws. setObjective goes through find instead and treats the same miss
 * as an error. LevelManager relies on the fallback when the list is empty, since it loads index 0
 * at its start regardless.
 */
#include "core/session/ObjectiveManager.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/Engine.h"

// A negative index counts as outside the list, like one past its end.
Objectives* ObjectiveManager::find(int ObjectiveValue) {
  if (ObjectiveValue >= 0 && static_cast<std::size_t>(ObjectiveValue) < objectives.size()) {
    // The pointer leads into the vector itself, which is how setObjective changes the record in
    // place. It is valid only until the list is resized, so callers use it at once and don't store
    // it.
    return &objectives[ObjectiveValue];
  }
  return nullptr;
}

Objectives* ObjectiveManager::lookup(int ObjectiveValue) {
  Objectives* record = find(ObjectiveValue);
  if (!record) engine().log().info("No Objective Found");
  return record;
}

std::string ObjectiveManager::getObjectiveName(int ObjectiveValue) {
  Objectives* record = lookup(ObjectiveValue);
  if (!record) return "";
  // A record without a name logs the same message as a missing record, but the empty name is still
  // returned.
  if (record->ObjectiveName.empty()) engine().log().info("No Objective Found");
  return record->ObjectiveName;
}

std::string ObjectiveManager::getObjectiveDescription(int ObjectiveValue) {
  Objectives* record = lookup(ObjectiveValue);
  if (!record) return "";
  if (record->ObjectiveDescription.empty()) engine().log().info("No Objective Found");
  return record->ObjectiveDescription;
}

float ObjectiveManager::getObjectiveTime(int ObjectiveValue) {
  Objectives* record = lookup(ObjectiveValue);
  if (!record) return 0;
  // Only a positive time counts: a stored -5, like 0, is logged and returned as 0. LevelManager
  // with its timer on fails such an objective on the first counted frame.
  if (record->ObjectiveTime > 0) return record->ObjectiveTime;
  engine().log().info("No Objective Found");
  return 0;
}

void ObjectiveManager::setObjective(int ObjectiveValue, std::string Name, std::string Descrition,
                                    float time) {
  // Not a lookup: writing past the list ends the step without the lookup diagnostic.
  Objectives* record = find(ObjectiveValue);
  // Thrown before the first write, so no record is left half changed; with three records, index 3
  // already ends here. LevelManager holds its own copy of the current name and time, so a change
  // to that objective reaches it only when it loads the record again.
  if (!record) throw std::out_of_range("no objective " + std::to_string(ObjectiveValue));
  record->ObjectiveName = std::move(Name);
  record->ObjectiveDescription = std::move(Descrition);
  record->ObjectiveTime = time;
}

int ObjectiveManager::getObjectivesCount() { return static_cast<int>(objectives.size()); }

template <>
const engine::Registered engine::Registration<Objectives>::registered =
    engine::register_record<Objectives>("Objectives")
        .field("ObjectiveName", &Objectives::ObjectiveName)
        .field("ObjectiveDescription", &Objectives::ObjectiveDescription)
        .field("ObjectiveTime", &Objectives::ObjectiveTime)
        .field("ObjectiveStatus", &Objectives::ObjectiveStatus, engine::Private);

// The list is private to the class but stored with the scene, so files set it.
template <>
const engine::Registered engine::Registration<ObjectiveManager>::registered =
    engine::register_component<ObjectiveManager>("ObjectiveManager")
        .field("objectives", &ObjectiveManager::objectives)
        .method("getObjectiveName", &ObjectiveManager::getObjectiveName)
        .method("getObjectiveDescription", &ObjectiveManager::getObjectiveDescription)
        .method("getObjectiveTime", &ObjectiveManager::getObjectiveTime)
        .method("setObjective", &ObjectiveManager::setObjective)
        .method("getObjectivesCount", &ObjectiveManager::getObjectivesCount);
