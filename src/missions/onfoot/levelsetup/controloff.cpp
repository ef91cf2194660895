/*
 * Calls the shared HUD's `onhideControl` at start and on each update, so controls shown by another
 * component are hidden again at the next update.
 */
#include "missions/onfoot/levelsetup/controloff.h"

#include "core/session/HUD_PopupManager.h"

void controloff::start() { HUD_PopupManager::Instance->onhideControl(); }

void controloff::update() { HUD_PopupManager::Instance->onhideControl(); }

template <>
const engine::Registered engine::Registration<controloff>::registered =
    engine::register_component<controloff>("controloff");
