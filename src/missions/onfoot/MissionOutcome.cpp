#include "missions/onfoot/MissionOutcome.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"

// The component's game is over for good: the session's timer running out must not lose the
// level afterwards, over the won panel or with a second advert and failed panel.
void ReportOnce(bool& reported, GameManager& game, MissionOutcome outcome) {
  if (reported) return;
  reported = true;
  LevelManager::EndCurrentSession();
  if (outcome == MissionOutcome::Success) {
    game.onSuccess();
  } else {
    game.onFail();
  }
}
