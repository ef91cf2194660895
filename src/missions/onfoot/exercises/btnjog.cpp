/*
 * Times a hold and reports a failure when it ends. OnPress raises the flag that update reads to
 * add up frame time, and OnRelease lowers it and clears the total.
 */
#include "missions/onfoot/exercises/btnjog.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/exercises/ExerciseGame.h"
#include "platform/scene/Engine.h"

// Being static, the flag makes the update of each instance count while one button is held, but a
// release clears the total of its own instance alone.
bool btnjog::mouseDown = false;

void btnjog::update() {
  if (mouseDown) timeMouseDown += static_cast<float>(engine().time().delta_time());
}

void btnjog::OnPress() {
  effort::Cue(*myplayer, "gym5");
  mouseDown = true;
}

void btnjog::OnRelease() {
  mouseDown = false;
  timeMouseDown = 0;
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Failure);
}

template <>
const engine::Registered engine::Registration<btnjog>::registered =
    engine::register_component<btnjog>("btnjog")
        .field("myplayer", &btnjog::myplayer)
        .field("timeMouseDown", &btnjog::timeMouseDown)
        .field("reported", &btnjog::reported, engine::Private)
        .method("OnPress", &btnjog::OnPress)
        .method("OnRelease", &btnjog::OnRelease);
