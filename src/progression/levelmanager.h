#pragma once

#include "progression/LevelNumberScreen.h"

// The first level-number screen, levels 1-4. The game's level bookkeeping calls its static
// operations: the level session reads GetLevel, and the won panel opens and offers the next
// level through UpdateLevel and setLevel.
class levelmanager : public LevelNumberScreenOf<levelmanager, pref::kOpenLevel, 0> {};
