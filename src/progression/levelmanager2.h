#pragma once

#include "progression/LevelNumberScreen.h"

// The second level-number screen: its buttons carry levels 5-8.
class levelmanager2 : public LevelNumberScreenOf<levelmanager2, pref::kOpenLevel2, 4> {};
