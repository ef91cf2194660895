#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The traffic panel of the settings screen: traffic on or off with its density, and the
// scenery detail. Each time its scene starts, traffic and detail are switched off again; the
// density is kept.
class trafficonoff : public engine::Component {
 public:
  static engine::Shared<trafficonoff> insatnce;

  int trafficonofff = 0;                          // 1 on, 0 off, as last chosen
  int lowhigh = 0;                                // density: 0 low, 1 high, 2 medium
  int details = 0;                                // 1 on, 0 off, as last chosen
  engine::Ref<engine::SceneObject> t;             // the traffic options panel
  engine::Ref<engine::SceneObject> o;             // shown while traffic is off
  engine::Ref<engine::SceneObject> f;             // shown while traffic is on
  engine::Ref<engine::SceneObject> lowhighpopup;  // the density choice
  engine::Ref<engine::SceneObject> deton;         // shown while detail is off: turns it on
  engine::Ref<engine::SceneObject> detoff;        // shown while detail is on: turns it off

  void start();

  void trafic();
  void traficon();
  void traficoff();
  void lowtrafic();
  void hightrafic();
  void traficmedium();
  void detailon();
  void detailoff();

 private:
  void ChooseDensity(int density);
};
