#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "missions/onfoot/house/inventory.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;
using Object = engine::Ref<engine::SceneObject> inventory::*;
using PanelButton = engine::Ref<engine::Button> inventory::*;
using Operation = void (*)(inventory&);

constexpr std::size_t kItems = 6;

// The chain's items in order: in the world, in hand, their panel button and its operation.
constexpr std::array<Object, kItems> kWorld = {&inventory::key1, &inventory::spear,
                                               &inventory::axe,  &inventory::firsaidbox,
                                               &inventory::fuse, &inventory::bloodbowl};
constexpr std::array<Object, kItems> kInHand = {
    &inventory::keyinhand,       &inventory::spearinhand, &inventory::axeinhand,
    &inventory::firstaidinhandd, &inventory::fuseinhand,  &inventory::bloodbowlinhand};
constexpr std::array<PanelButton, kItems> kPanel = {
    &inventory::Key1btn,          &inventory::spearpanelbtn, &inventory::axepanelbtn,
    &inventory::firstaidpanelbtn, &inventory::fusepanelbtn,  &inventory::bloodbowlpanelinhand};
constexpr std::array<Operation, kItems> kTake = {
    [](inventory& bag) { bag.keybtn1(); },      [](inventory& bag) { bag.speackpickbtn(); },
    [](inventory& bag) { bag.axepickbtn(); },   [](inventory& bag) { bag.firstaidpickbtn(); },
    [](inventory& bag) { bag.fuseplacebtn(); }, [](inventory& bag) { bag.bloodbowlpanelebtn(); }};

// An inventory with every object of its chain, all shown and every panel button interactable,
// driven by calling its operations (no session: nothing is picked up here).
class InventoryChain : public ::testing::Test {
 protected:
  InventoryChain() : bag(t.create("Bag").add_component<inventory>()) {
    bag.maintorch = t.create("Torch");
    bag.inventrypanel = t.create("Panel");
    for (std::size_t i = 0; i < kItems; ++i) {
      bag.*kWorld[i] = t.create("World" + std::to_string(i));
      bag.*kInHand[i] = t.create("Hand" + std::to_string(i));
      bag.*kPanel[i] = t.create("Button" + std::to_string(i)).add_component<engine::Button>();
    }
  }

  bool shown(Object object) { return (bag.*object)->active_self(); }

  TestScene t;
  inventory& bag;
};

// Each item taken in hand puts away the torch and every item before it, leaves the later ones
// alone, closes the panel, resumes the game and reveals the next item (the key reveals nothing:
// the locked door reveals the spear).
TEST_F(InventoryChain, TakingAnItemInHandReplacesTheOnesBeforeIt) {
  for (std::size_t item = 0; item < kItems; ++item) {
    for (std::size_t i = 0; i < kItems; ++i) {
      (bag.*kInHand[i])->set_active(true);
      (bag.*kWorld[i])->set_active(false);
    }
    bag.maintorch->set_active(true);
    bag.inventrypanel->set_active(true);
    t.engine.time().set_time_scale(0);

    kTake[item](bag);

    EXPECT_EQ(t.engine.time().time_scale(), 1) << "item " << item;
    EXPECT_FALSE(bag.maintorch->active_self()) << "item " << item;
    EXPECT_FALSE(bag.inventrypanel->active_self()) << "item " << item;
    for (std::size_t i = 0; i < kItems; ++i) {
      EXPECT_EQ(shown(kInHand[i]), i >= item) << "in hand " << i << " after item " << item;
      const bool revealed = item > 0 && i == item + 1;
      EXPECT_EQ(shown(kWorld[i]), revealed) << "world " << i << " after item " << item;
    }
  }
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

// An item whose panel button is not interactable (not yet picked up, or used up) stays where it
// is, and so does everything else.
TEST_F(InventoryChain, AnItemNotOwnedCannotBeTakenInHand) {
  for (std::size_t item = 0; item < kItems; ++item) {
    (bag.*kPanel[item])->interactable = false;
    (bag.*kInHand[item])->set_active(false);
    bag.maintorch->set_active(true);
    bag.inventrypanel->set_active(true);
    t.engine.time().set_time_scale(0);

    kTake[item](bag);

    EXPECT_FALSE(shown(kInHand[item])) << "item " << item;
    EXPECT_TRUE(bag.maintorch->active_self()) << "item " << item;
    EXPECT_TRUE(bag.inventrypanel->active_self()) << "item " << item;
    EXPECT_EQ(t.engine.time().time_scale(), 0) << "item " << item;
  }
}

// Taking the torch in hand puts every item away.
TEST_F(InventoryChain, TheTorchInHandPutsEveryItemAway) {
  for (Object hand : kInHand) (bag.*hand)->set_active(true);
  bag.maintorch->set_active(false);
  t.engine.time().set_time_scale(0);
  bag.maintourch();
  EXPECT_TRUE(bag.maintorch->active_self());
  for (Object hand : kInHand) EXPECT_FALSE(shown(hand));
  EXPECT_EQ(t.engine.time().time_scale(), 1);
}

}  // namespace
