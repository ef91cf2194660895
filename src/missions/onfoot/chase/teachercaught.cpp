#include "missions/onfoot/chase/teachercaught.h"

#include <glm/geometric.hpp>

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/chase/ChaseMoves.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

namespace {

constexpr float kBackTurned = 0.8f;
constexpr float kCatchDistance = 2;
// Two characters whose heights add up to this or more are not on the ground together.
constexpr float kHeightSum = 3;
constexpr double kFreezeDelay = 4;

}  // namespace

void teachercaught::start() {
  a = false;
  TakeWalker();
}

void teachercaught::update() {
  const double dt = engine().time().delta_time();
  engine::Transform& self = object().transform();
  const glm::vec3 target = mplayer->transform().position();
  if (a) {
    chase::TurnStep(self, target, dt);
    return;
  }
  level = pref::get(pref::kChosenLevel);
  x = level == 4 ? 7 : 5;
  const float facing = chase::Facing(self, mplayer->transform());
  const float distance = glm::distance(self.position(), target);
  if (facing > kBackTurned && distance < kCatchDistance) {
    Catch();
    return;
  }
  if (distance < static_cast<float>(x) && distance > kCatchDistance && facing > kBackTurned &&
      self.position().y + target.y < kHeightSum) {
    Hold();
    chase::StepToward(self, target, dt);
    chase::TurnStep(self, target, dt);
    Sound1->set_active(false);
    sound2->set_active(true);
  } else {
    Sound1->set_active(true);
    sound2->set_active(false);
    Patrol();
  }
  FeedAnimation();
}

// The catch is final: it is noted with the report, so a missing sound cannot make the next
// frame catch and report again.
void teachercaught::Catch() {
  anim->set_trigger("talk");
  chase::TurnStep(object().transform(), mplayer->transform().position(),
                  engine().time().delta_time());
  ReportOnce(a, *GameManager::Instance, MissionOutcome::Failure);
  fAILSOUND->set_active(false);
  // The patrol is over: a pending leg would only be refused by the stopped agent.
  stop_all_sequences();
  start_sequence(Freeze());
  Sound1->set_active(true);
  sound2->set_active(false);
  agent->set_enabled(false);
}

engine::Sequence teachercaught::Freeze() {
  co_await engine::wait_seconds(kFreezeDelay);
  engine().time().set_time_scale(0);
}

// Decides before the agents walk (see PatrolWalker).
template <>
const engine::Registered engine::Registration<teachercaught>::registered =
    engine::register_component<teachercaught>("teachercaught")
        .field("teacher", &teachercaught::teacher)
        .field("mplayer", &teachercaught::mplayer)
        .field("playe", &teachercaught::playe)
        .field("fAILSOUND", &teachercaught::fAILSOUND)
        .field("points", &teachercaught::points)
        .field("destPoint", &teachercaught::destPoint, engine::Private)
        .field("agent", &teachercaught::agent, engine::Private)
        .field("MoveToStart", &teachercaught::MoveToStart)
        .field("isRandom", &teachercaught::isRandom)
        .field("anim", &teachercaught::anim, engine::Private)
        .field("Sound1", &teachercaught::Sound1)
        .field("sound2", &teachercaught::sound2)
        .field("go", &teachercaught::go, engine::Private)
        .field("a", &teachercaught::a, engine::Private)
        .field("level", &teachercaught::level)
        .field("x", &teachercaught::x, engine::Private)
        .order(-1);
