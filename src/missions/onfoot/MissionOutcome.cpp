#include "missions/onfoot/MissionOutcome.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"

void ReportOnce(bool& reported, GameManager& game, MissionOutcome outcome) {
  if (reported) return;
  reported = true;
  if (outcome == MissionOutcome::Success) {
    game.onSuccess();
  } else {
    // The component's game is over for good, so the session's timer running out must not fail
    // the level a second time, with a second advert and panel.
    if (LevelManager::Instance.alive()) LevelManager::Instance->EndSession();
    game.onFail();
  }
}
