/*
 * Pages through a list of vehicle templates, displays a copy of the current one with its price and
 * lock state, and sells it for money. ID drives the screen: a page changes it, stores it as the
 * selection and rebuilds the display from it. Ownership is kept per vehicle in the preference
 * store. The paging buttons belong to gotoshop and are switched from here, on each page and each
 * frame.
 */
#include "economy/vehicles/VehicleSelect.h"

#include <string>

#include "economy/shop/playertexturechange.h"
#include "economy/vehicles/VehicleList.h"
#include "economy/vehicles/gotoshop.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"
#include "progression/PrefKeys.h"

namespace {

// Six vehicles, 0 to 5, whatever the list holds: the paint panels assume as many.
constexpr int kLastVehicle = 5;
// RemoveShownCopies finds the copies by this tag. No code here puts it on a copy, so the templates
// have to carry it.
constexpr const char* kShownTag = "b";
constexpr const char* kNextScene = "levelselecion";

}  // namespace

engine::Shared<VehicleSelect> VehicleSelect::instance;

void VehicleSelect::start() {
  instance = this;
  // This comes before the display calls, because ShowCopy and ShowOwnership both work from ID.
  ID = StoredVehicle(vehicles.size());
  ShowCopy();
  ShowOwnership();
}

void VehicleSelect::update() { UpdatePaging(); }

void VehicleSelect::NextVehicle() {
  // The size is made signed before 1 is taken off, so an empty list gives -1 instead of wrapping.
  // With 6 vehicles the last is 5, and a press there shows vehicle 5 again.
  const int last = static_cast<int>(vehicles.size()) - 1;
  ShowVehicle(ID < last ? ID + 1 : ID);
}

void VehicleSelect::PrevVehicle() { ShowVehicle(ID > 0 ? ID - 1 : ID); }

void VehicleSelect::ShowVehicle(int to) {
  // Removal has to precede ShowCopy: the search goes by tag and would otherwise catch the new copy
  // as well.
  RemoveShownCopies();
  ID = to;
  UpdatePaging();
  // Paging alone changes the stored selection, even to a vehicle that is not owned, so the upgrade
  // screen works on the vehicle on display.
  pref::set(pref::kTruckID, ID);
  ShowCopy();
  ShowOwnership();
  if (const int* price = Price()) {
    VehicleValue->set_text(std::to_string(*price));
  } else {
    engine().log().warning("VehicleSelect: no price in Values for vehicle " + std::to_string(ID));
  }
}

void VehicleSelect::SelectVehicle() {
  // The ad is requested on every press, before ownership is tested.
  engine().service<engine::AdService>().show_interstitial();
  if (!Owned()) return;
  pref::set(pref::kTruckID, ID);
  Loading->set_active(true);
  engine().load_scene(kNextScene);
}

void VehicleSelect::Back() { engine().load_scene(kNextScene); }

void VehicleSelect::BuyVehicle() {
  // An owned vehicle is not sold twice.
  if (Owned()) return;
  const int* price = Price();
  if (!price) {
    engine().log().warning("VehicleSelect: vehicle " + std::to_string(ID) +
                           " has no price in Values and is not for sale");
    return;
  }
  // A balance equal to the price is enough here: 1000 buys a vehicle for 1000 and leaves 0.
  if (pref::get(pref::kMoneyAmount) < *price) {
    Shop->set_active(true);
    return;
  }
  pref::set_yes(pref::kTruckOwned(ID), true);
  // The returned balance is the one just stored, so the text below needs no second read.
  const int money = playertexturechange::add_money(-std::int64_t{*price});
  Lock->set_active(false);
  Buy->set_active(false);
  TotalScore->set_text(std::to_string(money));
}

void VehicleSelect::homebus() {
  // Goes on only while the shown vehicle has no ownership value. With an unowned vehicle 3 on
  // display, vehicle 0 is granted without payment, takes its place on screen and becomes the
  // stored selection.
  if (pref::get(pref::kTruckOwned(ID)) != 0) return;
  ID = 0;
  pref::set_yes(pref::kTruckOwned(0), true);
  RemoveShownCopies();
  ShowCopy();
  pref::set(pref::kTruckID, 0);
  Lock->set_active(false);
  Buy->set_active(false);
}

// A vehicle screen without the garage's views (in its scene) has no paging buttons to switch.
void VehicleSelect::UpdatePaging() {
  if (!gotoshop::instance.alive()) return;
  gotoshop& views = *gotoshop::instance;
  // At ID 0 only the next button is on, at 5 only the previous one, and in between both are. This
  // limit is fixed, while NextVehicle stops at the end of the list, so a different number of
  // vehicles concerns both.
  if (ID < kLastVehicle) {
    views.nxton();
  } else {
    views.nxtoff();
  }
  if (ID > 0) {
    views.prvon();
  } else {
    views.prvoff();
  }
}

// Every copy on display goes, also one whose removal an earlier press this frame asked for: a
// copy is removed only at the frame's end, so two pages in one frame would otherwise leave two.
void VehicleSelect::RemoveShownCopies() {
  // The search covers this component's own scene, while PlaceVehicleCopy works in the active one;
  // the two must be the same for old copies to be found.
  for (engine::SceneObject* shown : object().scene()->find_all_with_tag(kShownTag)) {
    engine().destroy(*shown);
  }
}

void VehicleSelect::ShowCopy() { PlaceVehicleCopy(vehicles, ID, point); }

void VehicleSelect::ShowOwnership() {
  const bool owned = Owned();
  Lock->set_active(!owned);
  Buy->set_active(!owned);
}

// Read from the store at each call, so a purchase or a page to another ID counts at once.
bool VehicleSelect::Owned() const { return pref::is_yes(pref::kTruckOwned(ID)); }

const int* VehicleSelect::Price() const {
  // Values is indexed like vehicles. With five prices, vehicle 5 gets null, which BuyVehicle
  // treats as not for sale.
  if (ID < 0 || static_cast<std::size_t>(ID) >= Values.size()) return nullptr;
  return &Values[static_cast<std::size_t>(ID)];
}

template <>
const engine::Registered engine::Registration<VehicleSelect>::registered =
    engine::register_component<VehicleSelect>("VehicleSelect")
        .field("vehicles", &VehicleSelect::vehicles)
        .field("point", &VehicleSelect::point)
        .field("Values", &VehicleSelect::Values)
        .field("Lock", &VehicleSelect::Lock)
        .field("Buy", &VehicleSelect::Buy)
        .field("Shop", &VehicleSelect::Shop)
        .field("ID", &VehicleSelect::ID)
        .field("TotalScore", &VehicleSelect::TotalScore)
        .field("VehicleValue", &VehicleSelect::VehicleValue)
        .field("Loading", &VehicleSelect::Loading)
        .field("LevelNameDay", &VehicleSelect::LevelNameDay)
        .field("LevelNameNight", &VehicleSelect::LevelNameNight)
        .method("NextVehicle", &VehicleSelect::NextVehicle)
        .method("PrevVehicle", &VehicleSelect::PrevVehicle)
        .method("SelectVehicle", &VehicleSelect::SelectVehicle)
        .method("Back", &VehicleSelect::Back)
        .method("BuyVehicle", &VehicleSelect::BuyVehicle)
        .method("homebus", &VehicleSelect::homebus);
