#pragma once

class GameManager;

enum class MissionOutcome { Success, Failure };

// Reports a mission component's outcome to `game` unless `reported` says the component has
// reported one already, and notes that it has. The game manager runs every outcome call in full
// (an advert break and a panel each), so a component reports once: the first outcome stands.
// Either outcome ends the level's session, so the level timer cannot lose the level afterwards.
void ReportOnce(bool& reported, GameManager& game, MissionOutcome outcome);
