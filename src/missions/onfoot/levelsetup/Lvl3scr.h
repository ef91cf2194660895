#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// The quiz level: 12 s after the scene starts the teacher stops, the quiz shows and the
// cutscene camera `cam` starts its cutscene.
class Lvl3scr : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> quizgame;
  engine::Ref<engine::Animator> teacher;
  engine::Ref<engine::SceneObject> cam;

  void start();

 private:
  engine::Sequence ShowQuiz();
};
