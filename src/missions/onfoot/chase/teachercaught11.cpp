/*
 * Patrols, follows the player at middle distance and catches them up close, with a catch radius
 * taken from the stored difficulty. Each frame update measures the distance and picks Catch, a
 * chase step or Patrol, in that order. Catch reports the failure and moves the player to the
 * respawn point; the flag a then blocks further catches until onfailresume clears the failure
 * screen and arms it again.
 */
#include "missions/onfoot/chase/teachercaught11.h"

#include <glm/geometric.hpp>
#include <string>

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "missions/onfoot/chase/ChaseMoves.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"
#include "progression/selectmode.h"

engine::Shared<teachercaught11> teachercaught11::instacce;

namespace {

// The chase runs strictly between these distances. Catching is tested first, so with a radius of 5
// an armed chaser only follows from 5 up to 7.
constexpr float kChaseFrom = 2;
constexpr float kChaseTo = 7;

int CatchRadius(int difficulty) {
  switch (difficulty) {
    case 3:
      return 4;
    case 4:
      return 5;
    // Any other difficulty gets the smallest radius, which meets the lower end of the chase band.
    default:
      return 2;
  }
}

}  // namespace

void teachercaught11::start() {
  // The last one to start is the one reached through instacce.
  instacce = this;
  engine().log().info(std::to_string(x));
  a = false;
  TakeWalker();
}

void teachercaught11::update() {
  // Read every frame, so a changed difficulty takes effect at once and overwrites whatever x was
  // set to.
  const int difficulty = pref::get(pref::kClowns);
  if (selectmode::instance.has_value()) selectmode::instance->speed = difficulty;
  x = CatchRadius(difficulty);
  engine::Transform& self = object().transform();
  const glm::vec3 target = mplayer->transform().position();
  const float distance = glm::distance(self.position(), target);
  const double dt = engine().time().delta_time();
  // While a is set the character still follows or patrols but cannot catch.
  if (!a && distance < static_cast<float>(x)) {
    Catch();
    return;
  }
  if (distance > kChaseFrom && distance < kChaseTo) {
    engine().log().info("follow");
    // The agent is stopped before the object is moved by hand; the next Patrol call releases it.
    Hold();
    chase::StepToward(self, target, dt);
    chase::TurnStep(self, target, dt);
  } else {
    Patrol();
  }
  FeedAnimation();
}

// Noted first, so a missing reference further on cannot make every later frame report again.
void teachercaught11::Catch() {
  a = true;
  // Turns toward the player before they are moved away below.
  chase::TurnStep(object().transform(), mplayer->transform().position(),
                  engine().time().delta_time());
  failcam->set_active(true);
  GameManager::Instance->onFail();
  mplayer->transform().set_position(playerrespwanposition->position());
  fAILSOUND->set_active(false);
}

void teachercaught11::onfailresume() {
  failcam->set_active(false);
  fAILSOUND->set_active(false);
  HUD_PopupManager& hud = *HUD_PopupManager::Instance;
  hud.LevelFailPopup->set_active(false);
  hud.PopCanvas->set_enabled(false);
  hud.onShowHUD();
  // Placed again because the player may have moved since the catch.
  mplayer->transform().set_position(playerrespwanposition->position());
  failpopup->set_active(false);
  // Cleared last, after the player is back at the respawn point, so the next frame measures from
  // there and not from the place of the catch.
  a = false;
}

// Decides before the agents walk (see PatrolWalker).
template <>
const engine::Registered engine::Registration<teachercaught11>::registered =
    engine::register_component<teachercaught11>("teachercaught11")
        .field("teacher", &teachercaught11::teacher)
        .field("mplayer", &teachercaught11::mplayer)
        .field("fAILSOUND", &teachercaught11::fAILSOUND)
        .field("failcam", &teachercaught11::failcam)
        .field("points", &teachercaught11::points)
        .field("destPoint", &teachercaught11::destPoint, engine::Private)
        .field("agent", &teachercaught11::agent, engine::Private)
        .field("MoveToStart", &teachercaught11::MoveToStart)
        .field("isRandom", &teachercaught11::isRandom)
        .field("anim", &teachercaught11::anim, engine::Private)
        .field("go", &teachercaught11::go, engine::Private)
        .field("x", &teachercaught11::x)
        .field("a", &teachercaught11::a, engine::Private)
        .field("level", &teachercaught11::level)
        .field("playerrespwanposition", &teachercaught11::playerrespwanposition)
        .field("failpopup", &teachercaught11::failpopup)
        .method("onfailresume", &teachercaught11::onfailresume)
        .order(-1);
