#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/vehicles/VehicleList.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

// The garage's vehicle screen: pages through the vehicles, buys them with money and selects
// one. Its shared instance outlives the garage, so later scenes read the last vehicle on
// display through `instance->ID`.
class VehicleSelect : public engine::Component {
 public:
  static engine::Shared<VehicleSelect> instance;

  // Vehicle templates by index; each root is tagged "b", the copy on display.
  VehicleTemplates vehicles;
  engine::PlacementRef point;
  std::vector<int> Values;  // prices in money
  engine::Ref<engine::SceneObject> Lock;
  engine::Ref<engine::SceneObject> Buy;
  engine::Ref<engine::SceneObject> Shop;
  int ID = 0;
  engine::Ref<engine::Text> TotalScore;
  engine::Ref<engine::Text> VehicleValue;
  engine::Ref<engine::SceneObject> Loading;
  std::string LevelNameDay = "MainLevel";
  std::string LevelNameNight = "MainLevel";

  void start();
  void update();

  void NextVehicle();
  void PrevVehicle();
  void SelectVehicle();
  void Back();
  void BuyVehicle();
  void homebus();

 private:
  // Pages to `to` (already kept within the list): the copy on display is replaced and the
  // browsed vehicle is stored, owned or not.
  void ShowVehicle(int to);
  // The next and previous buttons: next up to vehicle 5, previous down to vehicle 0.
  void UpdatePaging();
  void RemoveShownCopies();
  void ShowCopy();
  void ShowOwnership();
  bool Owned() const;
  // The price of the vehicle on display; none when `Values` has no entry for it.
  const int* Price() const;
};
