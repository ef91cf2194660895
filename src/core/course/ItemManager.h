#pragma once

#include <string>

#include "platform/media/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The running state of a timed driving course: the coin score, the fuel gauge that drains
// while the course runs and the elapsed time, with the level's best time in the store. The
// course starts with its scene and ends once, at the finish line or when the fuel runs out.
class ItemManager : public engine::Component {
 public:
  int TotalScore = 0;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> FinishMenuText;
  engine::Ref<engine::Slider> FuelSlider;
  engine::Ref<engine::Text> FuelText;
  int TotalFuel = 100;
  float FualInterval = 0.3f;
  engine::Ref<engine::AudioSource> Alarm;
  engine::Ref<engine::SceneObject> finishMenu;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Text> bestTime;
  engine::Ref<engine::Text> currentTime;

  void start();
  void update();

  void AddScore(int value);
  void TimeUP();
  void SaveBestTime();
  std::string ReadBestTime() const;
  std::string ReadCurrentTIme() const;

  // Claims the end of the course for the finish line or the fuel-out: true the first time,
  // false once the course is over. The fuel stops draining once the course has ended.
  bool EndCourse();
  bool CourseOver() const { return courseOver; }

 private:
  friend struct engine::Registration<ItemManager>;

  engine::Sequence StartCourse();
  engine::Sequence Fuel();
  void FuelOut();

  float startTime = 0;
  std::string textTime;
  float guiTime = 0;
  float minutes = 0;
  float seconds = 0;
  bool courseOver = false;
};
