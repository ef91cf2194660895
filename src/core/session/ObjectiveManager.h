#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// One objective of a level; the list order is the play order.
struct Objectives {
  using engine_record = void;
  std::string ObjectiveName;
  std::string ObjectiveDescription;
  float ObjectiveTime = 0;
  bool ObjectiveStatus = false;
};

// The level's objective list, set by the designer in the scene.
class ObjectiveManager : public engine::Component {
 public:
  std::vector<Objectives> objectives;

  std::string getObjectiveName(int ObjectiveValue);
  std::string getObjectiveDescription(int ObjectiveValue);
  float getObjectiveTime(int ObjectiveValue);
  void setObjective(int ObjectiveValue, std::string Name, std::string Descrition, float time);
  int getObjectivesCount();

 private:
  // The record at the index, or null when there is none.
  Objectives* find(int ObjectiveValue);
  // The same, logging "No Objective Found" when there is none.
  Objectives* lookup(int ObjectiveValue);
};
