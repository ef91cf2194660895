/*
 * Runs the house's items as a chain driven by one table, kChain. The public handlers are thin: the
 * picking ones go through Pick, which enables the item's panel button and reports an objective,
 * and the in-hand ones go through TakeInHand, which works only while that button is enabled and
 * then may reveal the next item. The torch runs beside this on lighton and the fill of Mask, which
 * update lowers. inventorybtn sets the time scale to 0, and TakeInHand or maintourch sets it back
 * to 1. Other components reach the items through instamce, which start sets.
 */
#include "missions/onfoot/house/inventory.h"

#include "core/session/LevelManager.h"
#include "missions/onfoot/house/HouseActions.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Engine.h"

namespace {

// The battery drains by this much every frame on top of the frame time / 100.
constexpr float kDrainPerFrame = 0.000005f;

}  // namespace

engine::Shared<inventory> inventory::instamce;

// Rows are looked up by Item value, so their order must match the enum; a swapped pair would
// enable and reveal the wrong objects. Member pointers let one static table serve whichever
// inventory object Pick and TakeInHand run on.
const std::array<inventory::Slot, inventory::ItemCount> inventory::kChain = {{
    {&inventory::key1, &inventory::pickkey1btn, &inventory::keyinhand, &inventory::Key1btn},
    {&inventory::spear, &inventory::spearpickbtn, &inventory::spearinhand,
     &inventory::spearpanelbtn},
    {&inventory::axe, &inventory::axepickbutn, &inventory::axeinhand, &inventory::axepanelbtn},
    {&inventory::firsaidbox, &inventory::firstaidpickbtnn, &inventory::firstaidinhandd,
     &inventory::firstaidpanelbtn},
    {&inventory::fuse, &inventory::fusepickbtn, &inventory::fuseinhand, &inventory::fusepanelbtn},
    {&inventory::bloodbowl, &inventory::bloodbowlpikbtn, &inventory::bloodbowlinhand,
     &inventory::bloodbowlpanelinhand},
}};

void inventory::start() {
  instamce = this;
  lighton = false;
  // key1 is left out and keeps its placed state, because it begins the chain and nothing in this
  // class reveals it later.
  for (auto hidden : {&inventory::firsaidbox, &inventory::spear, &inventory::axe, &inventory::arow,
                      &inventory::blodbownatdropplace, &inventory::bloodbowl, &inventory::fuse}) {
    (this->*hidden)->set_active(false);
  }
}

// Drains per frame: the constant part goes on while the game is paused, and makes the battery
// last a little longer at lower frame rates.
void inventory::update() {
  if (!lighton) return;
  // At 60 frames a second and normal speed this is 1/6000 + 0.000005, about 0.000172 a frame, so a
  // full Mask lasts about 97 s; at 30 frames a second it lasts about 98.5 s.
  const float drain = static_cast<float>(engine().time().delta_time()) / 100 + kDrainPerFrame;
  Mask->set_fill_amount(Mask->fill_amount() - drain);
  // lighton stays true on an empty battery, so the lines below run again each frame until
  // batryrecharge refills Mask or torchoff clears the flag.
  if (Mask->fill_amount() > 0) return;
  maintorch->set_active(false);
  tourchon->set_active(true);
  tourchoff->set_active(false);
}

// Sets the fill to 1 whatever is left, so charge never adds up beyond a full battery.
void inventory::batryrecharge() {
  Mask->set_fill_amount(1);
  batrypickbtn->set_active(false);
}

void inventory::torchon() {
  lighton = true;
  batry->set_active(true);
  tourchon->set_active(false);
  tourchoff->set_active(true);
  tourch->set_active(true);
}

void inventory::torchoff() {
  lighton = false;
  batry->set_active(false);
  tourchon->set_active(true);
  tourchoff->set_active(false);
  tourch->set_active(false);
}

// Goes back to the torch. Unlike TakeInHand, it hides the in-hand object of every item, later ones
// included, and needs no enabled button.
void inventory::maintourch() {
  engine().time().set_time_scale(1);
  maintorch->set_active(true);
  for (const Slot& slot : kChain) (this->*slot.inhand)->set_active(false);
  inventrypanel->set_active(false);
}

void inventory::inventorybtn() {
  inventrypanel->set_active(true);
  engine().time().set_time_scale(0);
}

void inventory::hintbtn() {
  hintpanel->set_active(true);
  engine().time().set_time_scale(0);
}

// Makes an item available to TakeInHand by enabling its panel button. The callers pass "1" to "11"
// in odd steps as the task, and bloodbowldrop follows with "12".
void inventory::Pick(Item item, const std::string& task) {
  const Slot& slot = kChain[item];
  (this->*slot.world)->set_active(false);
  (this->*slot.panelbtn)->interactable = true;
  (this->*slot.pickbtn)->set_active(false);
  // Nothing in this class clears the flag, so TakeInHand does not put an item back in the world
  // once it has been picked.
  picked[item] = true;
  LevelManager::instance->TaskCompleted(task);
}

// An item taken in hand replaces the torch and every item before it in the chain, and reveals
// the next item unless that one has been picked already (first aid is taken in hand again at the
// end of the chain).
void inventory::TakeInHand(Item item) {
  const Slot& slot = kChain[item];
  // Returns before the time scale changes, so choosing a disabled item leaves the panel open and
  // the game paused.
  if (!(this->*slot.panelbtn)->interactable) return;
  engine().time().set_time_scale(1);
  (this->*slot.inhand)->set_active(true);
  inventrypanel->set_active(false);
  maintorch->set_active(false);
  // Only earlier items are hidden: for Axe (2) these are Key (0) and Spear (1), and for Key the
  // loop runs zero times.
  for (std::size_t before = Key; before < item; ++before) {
    (this->*kChain[before].inhand)->set_active(false);
  }
  const std::size_t next = item + 1;
  // Key is excluded because lockeddoor::actionbtndoor reveals the spear. For Bowl, next is 6,
  // equal to ItemCount, so the bound must be tested before picked[next] is read. With first aid
  // (3) taken again after the fuse was picked, picked[4] is true and the fuse stays hidden.
  if (item != Key && next < ItemCount && !picked[next]) {
    (this->*kChain[next].world)->set_active(true);
  }
}

void inventory::key1pick() { Pick(Key, "1"); }

void inventory::keybtn1() { TakeInHand(Key); }

void inventory::spearpicking() { Pick(Spear, "3"); }

void inventory::speackpickbtn() { TakeInHand(Spear); }

void inventory::axepicking() {
  Pick(Axe, "5");
  grandmother->set_active(false);
}

void inventory::axepickbtn() { TakeInHand(Axe); }

void inventory::firstaidpicking() { Pick(FirstAid, "7"); }

void inventory::firstaidpickbtn() { TakeInHand(FirstAid); }

void inventory::fusepicking() {
  lady->set_active(false);
  Pick(Fuse, "9");
}

void inventory::fuseplacebtn() { TakeInHand(Fuse); }

// arow is shown from this pick until bloodbowldrop hides it.
void inventory::bloodbowlpiicking() {
  arow->set_active(true);
  Pick(Bowl, "11");
}

void inventory::bloodbowlpanelebtn() { TakeInHand(Bowl); }

// Works only with the bowl in hand and hides it further down, so a second press does nothing
// unless the bowl has been taken in hand again.
void inventory::bloodbowldrop() {
  if (!bloodbowlinhand->active_self()) return;
  bro->set_active(true);
  LevelManager::instance->TaskCompleted("12");
  blodbownatdropplace->set_active(true);
  bloodbowlinhand->set_active(false);
  // With this button off, TakeInHand(Fuse) returns early, so the fuse cannot be taken in hand
  // after the drop.
  fusepanelbtn->interactable = false;
  // The sequence runs on its own; the steps below do not wait for the cutscene to end.
  start_sequence(PlayInGameCutscene(ingamecutscene, waittime));
  arow->set_active(false);
  blooddropbtn->set_active(false);
  auto* sound = radio->get_component<engine::AudioSource>();
  // By this point the drop is done and "12" is reported; a radio without an AudioSource raises an
  // error instead of being skipped.
  if (!sound) throw engine::MissingReference("no AudioSource on " + radio->name());
  sound->set_enabled(false);
}

// hint1 is shared by the battery, key and first aid hints, so a change to that object affects all
// three.
void inventory::batryhint() { hint1->set_active(true); }

void inventory::keyhint() { hint1->set_active(true); }

void inventory::spearhint() { hint3->set_active(true); }

void inventory::axehint() { hint4->set_active(true); }

void inventory::firstaidhint() { hint1->set_active(true); }

void inventory::fusehint() { hint6->set_active(true); }

void inventory::bloodbowlhint() { hint7->set_active(true); }

// lighton is private, so naming it here depends on the friend declaration in the class.
template <>
const engine::Registered engine::Registration<inventory>::registered =
    engine::register_component<inventory>("inventory")
        .field("tourchon", &inventory::tourchon)
        .field("tourchoff", &inventory::tourchoff)
        .field("tourch", &inventory::tourch)
        .field("batry", &inventory::batry)
        .field("maintorch", &inventory::maintorch)
        .field("inventrypanel", &inventory::inventrypanel)
        .field("key1", &inventory::key1)
        .field("keyinhand", &inventory::keyinhand)
        .field("pickkey1btn", &inventory::pickkey1btn)
        .field("spear", &inventory::spear)
        .field("spearpickbtn", &inventory::spearpickbtn)
        .field("spearinhand", &inventory::spearinhand)
        .field("axe", &inventory::axe)
        .field("axepickbutn", &inventory::axepickbutn)
        .field("axeinhand", &inventory::axeinhand)
        .field("firsaidbox", &inventory::firsaidbox)
        .field("firstaidpickbtnn", &inventory::firstaidpickbtnn)
        .field("firstaidinhandd", &inventory::firstaidinhandd)
        .field("fuse", &inventory::fuse)
        .field("fusepickbtn", &inventory::fusepickbtn)
        .field("fuseinhand", &inventory::fuseinhand)
        .field("bloodbowl", &inventory::bloodbowl)
        .field("bloodbowlpikbtn", &inventory::bloodbowlpikbtn)
        .field("bloodbowlinhand", &inventory::bloodbowlinhand)
        .field("blodbownatdropplace", &inventory::blodbownatdropplace)
        .field("arow", &inventory::arow)
        .field("blooddropbtn", &inventory::blooddropbtn)
        .field("batrypickbtn", &inventory::batrypickbtn)
        .field("battry", &inventory::battry)
        .field("hintpanel", &inventory::hintpanel)
        .field("hint1", &inventory::hint1)
        .field("hint3", &inventory::hint3)
        .field("hint4", &inventory::hint4)
        .field("hint6", &inventory::hint6)
        .field("hint7", &inventory::hint7)
        .field("grandmother", &inventory::grandmother)
        .field("lady", &inventory::lady)
        .field("radio", &inventory::radio)
        .field("Mask", &inventory::Mask)
        .field("Key1btn", &inventory::Key1btn)
        .field("spearpanelbtn", &inventory::spearpanelbtn)
        .field("axepanelbtn", &inventory::axepanelbtn)
        .field("firstaidpanelbtn", &inventory::firstaidpanelbtn)
        .field("fusepanelbtn", &inventory::fusepanelbtn)
        .field("bloodbowlpanelinhand", &inventory::bloodbowlpanelinhand)
        .field("lighton", &inventory::lighton, engine::Private)
        .field("bro", &inventory::bro)
        .field("ingamecutscene", &inventory::ingamecutscene)
        .field("waittime", &inventory::waittime)
        .method("batryrecharge", &inventory::batryrecharge)
        .method("torchon", &inventory::torchon)
        .method("torchoff", &inventory::torchoff)
        .method("maintourch", &inventory::maintourch)
        .method("inventorybtn", &inventory::inventorybtn)
        .method("hintbtn", &inventory::hintbtn)
        .method("key1pick", &inventory::key1pick)
        .method("keybtn1", &inventory::keybtn1)
        .method("spearpicking", &inventory::spearpicking)
        .method("speackpickbtn", &inventory::speackpickbtn)
        .method("axepicking", &inventory::axepicking)
        .method("axepickbtn", &inventory::axepickbtn)
        .method("firstaidpicking", &inventory::firstaidpicking)
        .method("firstaidpickbtn", &inventory::firstaidpickbtn)
        .method("fusepicking", &inventory::fusepicking)
        .method("fuseplacebtn", &inventory::fuseplacebtn)
        .method("bloodbowlpiicking", &inventory::bloodbowlpiicking)
        .method("bloodbowlpanelebtn", &inventory::bloodbowlpanelebtn)
        .method("bloodbowldrop", &inventory::bloodbowldrop)
        .method("batryhint", &inventory::batryhint)
        .method("keyhint", &inventory::keyhint)
        .method("spearhint", &inventory::spearhint)
        .method("axehint", &inventory::axehint)
        .method("firstaidhint", &inventory::firstaidhint)
        .method("fusehint", &inventory::fusehint)
        .method("bloodbowlhint", &inventory::bloodbowlhint);
