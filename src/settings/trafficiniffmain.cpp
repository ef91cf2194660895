#include "settings/trafficiniffmain.h"

#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& group) {
  for (const auto& member : group) member->set_active(true);
}

}  // namespace

// Values other than those the panel stores leave the scene as it was made.
void trafficiniffmain::start() {
  const int density = pref::get(pref::kTrafficDensity);
  engine().log().info("trafficiniffmain: lh " + std::to_string(density));
  const int traffic = pref::get(pref::kTraffic);
  if (traffic == pref::kSwitchOff) {
    traffic1->set_active(false);
    trafficcont->set_active(false);
  } else if (traffic == pref::kSwitchOn) {
    ApplyTraffic(density);
  }
  const int detail = pref::get(pref::kDetail);
  if (detail == pref::kSwitchOff) {
    obj1->set_active(false);
    obj2->set_active(false);
    obj3->set_active(false);
    obj4->set_active(false);
  } else if (detail == pref::kSwitchOn) {
    obj1->set_active(true);
    obj2->set_active(true);
    obj3->set_active(false);
    obj4->set_active(false);
  }
}

void trafficiniffmain::ApplyTraffic(int density) {
  traffic1->set_active(true);
  switch (density) {
    case pref::kLowDensity:
      trafficcont->set_active(false);
      break;
    case pref::kMediumDensity:
      // Off and on again: its components go through a disable and enable cycle.
      trafficcont->set_active(false);
      trafficcont->set_active(true);
      ShowAll(halftrafic1);
      break;
    case pref::kHighDensity:
      ShowAll(halftrafic1);
      ShowAll(halftrafic2);
      break;
    default:
      break;
  }
}

// Before the traffic and detail objects' own components start, so hidden ones never do.
template <>
const engine::Registered engine::Registration<trafficiniffmain>::registered =
    engine::register_component<trafficiniffmain>("trafficiniffmain")
        .field("traffic1", &trafficiniffmain::traffic1)
        .field("trafficcont", &trafficiniffmain::trafficcont)
        .field("halftrafic1", &trafficiniffmain::halftrafic1)
        .field("halftrafic2", &trafficiniffmain::halftrafic2)
        .field("obj1", &trafficiniffmain::obj1)
        .field("obj2", &trafficiniffmain::obj2)
        .field("obj3", &trafficiniffmain::obj3)
        .field("obj4", &trafficiniffmain::obj4)
        .order(-90);
