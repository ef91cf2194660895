#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AudioManager;

// Survive the chaser: five touches of the player empty the bar and lose the level; holding out
// until the time runs out wins it.
class catchplayer : public engine::Component {
 public:
  bool timerIsRunning = false;
  float timeRemaining = 60;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Image> Mask;
  engine::Ref<::AudioManager> AM;
  engine::Ref<engine::SceneObject> progresBarr;
  engine::Ref<engine::SceneObject> moral;
  engine::Ref<engine::SceneObject> timeeText;

  void start();
  void update();
  void on_trigger_enter(engine::Collider& other);
  void on_contact(const engine::Contact& contact);

 private:
  friend struct engine::Registration<catchplayer>;

  void Touched(const engine::SceneObject& other);
  void Survived();

  bool d = false;
  bool reported = false;
};
