#include "settings/CursorLockHide.h"

#include "platform/scene/Engine.h"
#include "platform/services/Input.h"

void CursorLockHide::start() { engine().service<engine::Input>().set_cursor_visible(false); }

// Every frame, as the platform may release the lock (a lost focus, a system dialogue).
void CursorLockHide::update() { engine().service<engine::Input>().set_cursor_locked(true); }

template <>
const engine::Registered engine::Registration<CursorLockHide>::registered =
    engine::register_component<CursorLockHide>("CursorLockHide");
