#pragma once

#include "progression/LevelNumberScreen.h"

// The third level-number screen: its buttons carry levels 9-12.
class levelmanager1 : public LevelNumberScreenOf<levelmanager1, pref::kOpenLevel1, 8> {};
