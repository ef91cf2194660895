/*
 * Drives a button from a repeating timer: `Offer` enables it and schedules the withdrawal, while a
 * press, handled by `gogle`, disables it early and times the effect separately.
 */
#include "missions/onfoot/levelsetup/gogles.h"

namespace {

constexpr double kOfferSeconds = 3;
// Added to the offer time to give the repeat period: 3 + 15 = 18, so offers open at 0, 18 and 36
// s.
constexpr double kWithdrawnSeconds = 15;
constexpr double kEffectSeconds = 3;

}  // namespace

engine::Shared<gogles> gogles::instance;

void gogles::start() {
  instance = this;
  canv->set_active(true);
  invoke_repeating("Offer", 0, kOfferSeconds + kWithdrawnSeconds, [this] { Offer(); });
}

void gogles::Offer() {
  goglebtn->interactable = true;
  invoke("Withdraw", kOfferSeconds, [this] { goglebtn->interactable = false; });
}

void gogles::gogle() {
  myparticle->set_active(true);
  // The pending "Withdraw" is not cancelled by a press; it merely disables the button a second
  // time.
  goglebtn->interactable = false;
  invoke("EndEffect", kEffectSeconds, [this] { myparticle->set_active(false); });
}

template <>
const engine::Registered engine::Registration<gogles>::registered =
    engine::register_component<gogles>("gogles")
        .field("goglebtn", &gogles::goglebtn)
        .field("myparticle", &gogles::myparticle)
        .field("canv", &gogles::canv)
        .method("gogle", &gogles::gogle);
