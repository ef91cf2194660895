/*
 * Keeps three things in step for traffic and detail: the public fields, the stored preferences and
 * the objects shown on the panel. Each handler updates all three, and start brings them to a
 * common state first. Turning traffic on leads to the density popup, whose three choices meet in
 * ChooseDensity. trafficiniffmain reads the stored keys when its own scene starts, so nothing here
 * changes traffic directly.
 */
#include "settings/trafficonoff.h"

#include "progression/PrefKeys.h"

// Points to the instance that started last, as each start overwrites it.
engine::Shared<trafficonoff> trafficonoff::insatnce;

// The markers then show the state just stored rather than the one the scene was made with.
void trafficonoff::start() {
  insatnce = this;
  pref::set(pref::kTraffic, pref::kSwitchOff);
  trafficonofff = pref::kSwitchOff;
  // The density is read and not reset, so the choice made on an earlier visit is still there when
  // traffic is turned on again.
  lowhigh = pref::get(pref::kTrafficDensity);
  pref::set(pref::kDetail, pref::kSwitchOff);
  details = pref::kSwitchOff;
  f->set_active(false);
  o->set_active(true);
  detoff->set_active(false);
  deton->set_active(true);
}

// Stores nothing; the choice is made by the handlers below.
void trafficonoff::trafic() { t->set_active(true); }

// Stores the switch before any density is picked: until ChooseDensity runs, the earlier density
// stays in force.
void trafficonoff::traficon() {
  t->set_active(false);
  o->set_active(false);
  lowhighpopup->set_active(true);
  f->set_active(true);
  trafficonofff = pref::kSwitchOn;
  pref::set(pref::kTraffic, pref::kSwitchOn);
}

// Leaves the stored density alone; trafficiniffmain does not use it while traffic is off.
void trafficonoff::traficoff() {
  t->set_active(false);
  f->set_active(false);
  o->set_active(true);
  trafficonofff = pref::kSwitchOff;
  pref::set(pref::kTraffic, pref::kSwitchOff);
}

void trafficonoff::lowtrafic() { ChooseDensity(pref::kLowDensity); }

void trafficonoff::hightrafic() { ChooseDensity(pref::kHighDensity); }

void trafficonoff::traficmedium() { ChooseDensity(pref::kMediumDensity); }

// Closes the popup that traficon opened and writes the field and the store together. The density
// numbers are not in order of amount, high being 1 and medium 2, so they must not be compared by
// size.
void trafficonoff::ChooseDensity(int density) {
  lowhighpopup->set_active(false);
  lowhigh = density;
  pref::set(pref::kTrafficDensity, density);
}

// Holds until the panel's scene next starts, since start stores detail as off again.
void trafficonoff::detailon() {
  detoff->set_active(true);
  deton->set_active(false);
  t->set_active(false);
  details = pref::kSwitchOn;
  pref::set(pref::kDetail, pref::kSwitchOn);
}

// Leaves the two detail markers, the field and the store just as start sets them.
void trafficonoff::detailoff() {
  detoff->set_active(false);
  deton->set_active(true);
  t->set_active(false);
  details = pref::kSwitchOff;
  pref::set(pref::kDetail, pref::kSwitchOff);
}

template <>
const engine::Registered engine::Registration<trafficonoff>::registered =
    engine::register_component<trafficonoff>("trafficonoff")
        .field("trafficonofff", &trafficonoff::trafficonofff)
        .field("lowhigh", &trafficonoff::lowhigh)
        .field("details", &trafficonoff::details)
        .field("t", &trafficonoff::t)
        .field("o", &trafficonoff::o)
        .field("f", &trafficonoff::f)
        .field("lowhighpopup", &trafficonoff::lowhighpopup)
        .field("deton", &trafficonoff::deton)
        .field("detoff", &trafficonoff::detoff)
        .method("trafic", &trafficonoff::trafic)
        .method("traficon", &trafficonoff::traficon)
        .method("traficoff", &trafficonoff::traficoff)
        .method("lowtrafic", &trafficonoff::lowtrafic)
        .method("hightrafic", &trafficonoff::hightrafic)
        .method("traficmedium", &trafficonoff::traficmedium)
        .method("detailon", &trafficonoff::detailon)
        .method("detailoff", &trafficonoff::detailoff);
