/*
 * Builds a single scene in code and offers it to the engine through a SceneSource. The director
 * types a briefing and clicks the start button, whose listener hands control to the bus; when the
 * bus enters the stop's trigger, the stop holds it, shows a message, stores a count and later
 * quits. The objects reach one another through Ref handles wired in build_demo and through the tag
 * on the bus.
 */
#include "DemoScene.h"

#include <string>
#include <vector>

#include "platform/AssetDb.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/RigidBody.h"
#include "platform/Text.h"
#include "platform/VehicleController.h"

namespace app {

namespace {

using engine::Ref;
using engine::SceneObject;

// The bus stop: holds the bus that enters it and reports the stop.
struct DemoStop : engine::Component {
  Ref<engine::Text> message;
  Ref<engine::AudioSource> sound;

  void on_trigger_enter(engine::Collider& other) {
    // The tag is read from the object that carries the collider, so the bus keeps its tag and its
    // BoxCollider on the same object.
    if (!other.object().compare_tag("PlayerVehicle")) return;
    engine::RigidBody* body = other.attached_body();
    if (!body) return;
    body->drag = 10;
    // The driver is optional: a body without one is still slowed by the drag set above.
    if (auto* driver = body->object().get_component<engine::VehicleController>()) {
      driver->set_input(0, 0, 1);
    }
    message->set_text("Stop reached: passengers are boarding");
    message->object().set_active(true);
    sound->play_one_shot(engine().service<engine::AssetDb>().clip_or_new("Win"));
    auto& prefs = engine().prefs();
    prefs.set_int("demo_stops", prefs.get_int("demo_stops") + 1);
    // The shorter delay hides the message before the quit at 3.0.
    invoke("HideMessage", 2.0, [this] { message->object().set_active(false); });
    invoke("Quit", 3.0, [this] { engine().quit(); });
  }
};

// Types the briefing, then presses the start button.
struct DemoDirector : engine::Component {
  Ref<engine::Text> title;
  Ref<engine::Button> start_button;
  std::string briefing = "Drive the bus to the stop";

  void start() { start_sequence(brief()); }

  // The 25 characters of the default briefing take 25 * 0.05 = 1.25 seconds; with the two
  // half-second pauses the waits before the click add up to 2.25 seconds.
  engine::Sequence brief() {
    co_await engine::wait_seconds(0.5);
    for (std::size_t i = 1; i <= briefing.size(); ++i) {
      title->set_text(briefing.substr(0, i));
      co_await engine::wait_seconds(0.05);
    }
    co_await engine::wait_seconds(0.5);
    start_button->click();
  }
};

std::vector<std::unique_ptr<SceneObject>> build_demo() {
  std::vector<std::unique_ptr<SceneObject>> roots;

  auto camera = std::make_unique<SceneObject>("Main Camera");
  camera->set_tag("MainCamera");
  camera->transform().set_position({0, 12, -15});
  camera->add_component<engine::Camera>();

  auto canvas = std::make_unique<SceneObject>("Canvas");
  canvas->add_component<engine::Canvas>();
  auto& title = canvas->create_child("Title").add_component<engine::Text>();
  SceneObject& message_object = canvas->create_child("Message");
  auto& message = message_object.add_component<engine::Text>();
  message_object.set_active(false);
  auto& start_button = canvas->create_child("StartButton").add_component<engine::Button>();

  auto bus = std::make_unique<SceneObject>("Bus");
  bus->set_tag("PlayerVehicle");
  bus->add_component<engine::RigidBody>().mass = 1200;
  bus->add_component<engine::BoxCollider>().size = {2.5f, 3, 10};
  auto& driver = bus->add_component<engine::VehicleController>();
  // The bus stays without control until the start button's listener sets this to true.
  driver.can_control = false;
  driver.max_speed = 12;
  auto& horn = bus->add_component<engine::AudioSource>();

  auto stop = std::make_unique<SceneObject>("BusStop");
  stop->transform().set_position({0, 0, 60});
  auto& volume = stop->add_component<engine::BoxCollider>();
  volume.size = {8, 4, 8};
  volume.is_trigger = true;
  auto& stop_logic = stop->add_component<DemoStop>();
  stop_logic.message = Ref<engine::Text>(message);
  stop_logic.sound = Ref<engine::AudioSource>(horn);

  auto director = std::make_unique<SceneObject>("Director");
  auto& d = director->add_component<DemoDirector>();
  d.title = Ref<engine::Text>(title);
  d.start_button = Ref<engine::Button>(start_button);
  // The listener runs after build_demo has returned, so it captures this handle by value.
  Ref<engine::VehicleController> bus_driver(driver);
  start_button.on_click.add_listener([bus_driver] {
    bus_driver->can_control = true;
    bus_driver->set_input(1, 0, 0);
  });

  // Moving a unique_ptr passes on ownership without moving the object, so the handles made above
  // still refer to the same components.
  roots.push_back(std::move(camera));
  roots.push_back(std::move(canvas));
  roots.push_back(std::move(bus));
  roots.push_back(std::move(stop));
  roots.push_back(std::move(director));
  return roots;
}

class DemoSource : public engine::SceneSource {
 public:
  std::vector<std::string> scene_names() const override { return {"Demo"}; }
  bool has_scene(std::string_view name) const override { return name == "Demo"; }
  // The name is ignored: each call builds a fresh tree, and has_scene is what tells names apart.
  std::vector<std::unique_ptr<SceneObject>> build_scene(const std::string&) override {
    return build_demo();
  }
};

}  // namespace

std::shared_ptr<engine::SceneSource> make_demo_scenes() { return std::make_shared<DemoSource>(); }

}  // namespace app
