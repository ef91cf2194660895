#include "settings/trafficonoff.h"

#include "progression/PrefKeys.h"

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;
constexpr int kLow = 0;
constexpr int kHigh = 1;
constexpr int kMedium = 2;

}  // namespace

engine::Shared<trafficonoff> trafficonoff::insatnce;

// The markers then show the state just stored rather than the one the scene was made with.
void trafficonoff::start() {
  insatnce = this;
  pref::set(pref::kTraffic, kOff);
  trafficonofff = kOff;
  lowhigh = pref::get(pref::kTrafficDensity);
  pref::set(pref::kDetail, kOff);
  details = kOff;
  f->set_active(false);
  o->set_active(true);
  detoff->set_active(false);
  deton->set_active(true);
}

void trafficonoff::trafic() { t->set_active(true); }

void trafficonoff::traficon() {
  t->set_active(false);
  o->set_active(false);
  lowhighpopup->set_active(true);
  f->set_active(true);
  trafficonofff = kOn;
  pref::set(pref::kTraffic, kOn);
}

void trafficonoff::traficoff() {
  t->set_active(false);
  f->set_active(false);
  o->set_active(true);
  trafficonofff = kOff;
  pref::set(pref::kTraffic, kOff);
}

void trafficonoff::lowtrafic() { ChooseDensity(kLow); }

void trafficonoff::hightrafic() { ChooseDensity(kHigh); }

void trafficonoff::traficmedium() { ChooseDensity(kMedium); }

void trafficonoff::ChooseDensity(int density) {
  lowhighpopup->set_active(false);
  lowhigh = density;
  pref::set(pref::kTrafficDensity, density);
}

void trafficonoff::detailon() {
  detoff->set_active(true);
  deton->set_active(false);
  t->set_active(false);
  details = kOn;
  pref::set(pref::kDetail, kOn);
}

void trafficonoff::detailoff() {
  detoff->set_active(false);
  deton->set_active(true);
  t->set_active(false);
  details = kOff;
  pref::set(pref::kDetail, kOff);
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
