/*
 * Leads both the lifetime timer and a contact with anything into `Remove`, which destroys the
 * object.
 */
#include "missions/onfoot/props/Bullet.h"

#include "platform/scene/Engine.h"

void Bullet::start() {
  invoke("Remove", lifeTime, [this] { Remove(); });
}

void Bullet::on_contact(const engine::Contact&) { Remove(); }

void Bullet::Remove() {
  // A contact that arrives after the first removal finds the flag set and does not destroy the
  // object again.
  if (removed) return;
  removed = true;
  // Drops the lifetime call still pending when a contact came first.
  cancel_invoke("Remove");
  engine().destroy(object());
}

template <>
const engine::Registered engine::Registration<Bullet>::registered =
    engine::register_component<Bullet>("Bullet")
        .field("lifeTime", &Bullet::lifeTime)
        .field("removed", &Bullet::removed, engine::Private);
