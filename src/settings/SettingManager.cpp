/*
 * Registers the component under its name, with no fields or methods.
 */
#include "settings/SettingManager.h"

template <>
const engine::Registered engine::Registration<SettingManager>::registered =
    engine::register_component<SettingManager>("SettingManager");
