/*
 * Registers LevelStartCutscene during static initialization, with its skip flag as a field.
 */
#include "core/LevelStartCutscene.h"

static const auto registration =
    engine::register_component<LevelStartCutscene>("LevelStartCutscene")
        .field("IsSkipAble", &LevelStartCutscene::IsSkipAble);
