#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// A shot: removed `lifeTime` seconds after it comes to life or at its first contact, whichever
// comes first; it is removed once.
class Bullet : public engine::Component {
 public:
  float lifeTime = 3;

  void start();
  void on_contact(const engine::Contact& contact);

 private:
  friend struct engine::Registration<Bullet>;

  void Remove();

  bool removed = false;
};
