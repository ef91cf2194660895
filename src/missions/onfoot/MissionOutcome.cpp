#include "missions/onfoot/MissionOutcome.h"

#include "core/session/GameManager.h"

void ReportOnce(bool& reported, GameManager& game, MissionOutcome outcome) {
  if (reported) return;
  reported = true;
  if (outcome == MissionOutcome::Success) {
    game.onSuccess();
  } else {
    game.onFail();
  }
}
