/*
 * Switches the garage between its two views by turning objects on and off, and controls whether
 * the paging buttons react. `shopon` and `homeon` write the same five objects with opposite
 * values, so either may be called twice or from any state. Being shown and being pressable are
 * separate: the views set `nxt` and `prv` active, while the four one-line setters touch only
 * `interactable`.
 */
#include "economy/vehicles/gotoshop.h"

engine::Shared<gotoshop> gotoshop::instance;

// `instance` refers to this object only once its start has run.
void gotoshop::start() { instance = this; }

void gotoshop::shopon() {
  cros->set_active(false);
  sendcam->set_active(false);
  shopcam->set_active(true);
  nxt->set_active(true);
  prv->set_active(true);
}

void gotoshop::homeon() {
  cros->set_active(true);
  sendcam->set_active(true);
  shopcam->set_active(false);
  nxt->set_active(false);
  prv->set_active(false);
}

// Hides the close control alone and leaves the cameras as they are; the next `homeon` shows it
// again.
void gotoshop::crossoff() { cros->set_active(false); }

void gotoshop::nxton() { nxtt->interactable = true; }
void gotoshop::nxtoff() { nxtt->interactable = false; }
void gotoshop::prvon() { prvv->interactable = true; }
void gotoshop::prvoff() { prvv->interactable = false; }

template <>
const engine::Registered engine::Registration<gotoshop>::registered =
    engine::register_component<gotoshop>("gotoshop")
        .field("shopcam", &gotoshop::shopcam)
        .field("sendcam", &gotoshop::sendcam)
        .field("nxt", &gotoshop::nxt)
        .field("prv", &gotoshop::prv)
        .field("cros", &gotoshop::cros)
        .field("nxtt", &gotoshop::nxtt)
        .field("prvv", &gotoshop::prvv)
        .method("shopon", &gotoshop::shopon)
        .method("homeon", &gotoshop::homeon)
        .method("crossoff", &gotoshop::crossoff)
        .method("nxton", &gotoshop::nxton)
        .method("nxtoff", &gotoshop::nxtoff)
        .method("prvon", &gotoshop::prvon)
        .method("prvoff", &gotoshop::prvoff);
