/*
 * Switches between the chase camera and the bus cameras. `changemycam` reads `drvon` as the view
 * being left, so it has to run before `changebool` flips the flag; update then keeps the inside
 * cameras in line with the new value.
 */
#include "missions/driving/cameras/changecameraa.h"

#include "missions/driving/BusList.h"
#include "platform/scene/Engine.h"

void changecameraa::start() { drvon = true; }

void changecameraa::update() {
  driving::ForEachBus(*this, shortListNoted, [this](engine::SceneObject& bus) {
    bus.for_each_child_named("inbuscam", [this](engine::SceneObject& inside) {
      inside.set_active(!drvon);
      // `cam` ends up as the last "inbuscam" visited, and that is the one `changemycam` switches.
      cam = &inside;
    });
  });
}

void changecameraa::changemycam() {
  if (drvon) {
    engine().log().info("on");
    drvcam->set_active(false);
    cam->set_active(true);
  } else {
    drvcam->set_active(true);
    cam->set_active(false);
  }
}

void changecameraa::changebool() { drvon = !drvon; }

template <>
const engine::Registered engine::Registration<changecameraa>::registered =
    engine::register_component<changecameraa>("changecameraa")
        .field("drvon", &changecameraa::drvon)
        .field("cam", &changecameraa::cam, engine::Hidden)
        .field("drvcam", &changecameraa::drvcam)
        .method("changemycam", &changecameraa::changemycam)
        .method("changebool", &changecameraa::changebool);
