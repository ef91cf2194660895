#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The dark house's item chain: the torch with its draining battery, and the key, spear, axe,
// first aid, fuse and bowl, each picked up at its place in the world and then taken in hand from
// the inventory panel, which reveals the next item. The panels pause the game; taking something
// in hand resumes it.
class inventory : public engine::Component {
 public:
  static engine::Shared<inventory> instamce;

  engine::Ref<engine::SceneObject> tourchon;
  engine::Ref<engine::SceneObject> tourchoff;
  engine::Ref<engine::SceneObject> tourch;
  engine::Ref<engine::SceneObject> batry;
  engine::Ref<engine::SceneObject> maintorch;
  engine::Ref<engine::SceneObject> inventrypanel;
  engine::Ref<engine::SceneObject> key1;
  engine::Ref<engine::SceneObject> keyinhand;
  engine::Ref<engine::SceneObject> pickkey1btn;
  engine::Ref<engine::SceneObject> spear;
  engine::Ref<engine::SceneObject> spearpickbtn;
  engine::Ref<engine::SceneObject> spearinhand;
  engine::Ref<engine::SceneObject> axe;
  engine::Ref<engine::SceneObject> axepickbutn;
  engine::Ref<engine::SceneObject> axeinhand;
  engine::Ref<engine::SceneObject> firsaidbox;
  engine::Ref<engine::SceneObject> firstaidpickbtnn;
  engine::Ref<engine::SceneObject> firstaidinhandd;
  engine::Ref<engine::SceneObject> fuse;
  engine::Ref<engine::SceneObject> fusepickbtn;
  engine::Ref<engine::SceneObject> fuseinhand;
  engine::Ref<engine::SceneObject> bloodbowl;
  engine::Ref<engine::SceneObject> bloodbowlpikbtn;
  engine::Ref<engine::SceneObject> bloodbowlinhand;
  engine::Ref<engine::SceneObject> blodbownatdropplace;
  engine::Ref<engine::SceneObject> arow;
  engine::Ref<engine::SceneObject> blooddropbtn;
  engine::Ref<engine::SceneObject> batrypickbtn;
  engine::Ref<engine::SceneObject> battry;  // held only
  engine::Ref<engine::SceneObject> hintpanel;
  engine::Ref<engine::SceneObject> hint1;
  engine::Ref<engine::SceneObject> hint3;
  engine::Ref<engine::SceneObject> hint4;
  engine::Ref<engine::SceneObject> hint6;
  engine::Ref<engine::SceneObject> hint7;
  engine::Ref<engine::SceneObject> grandmother;
  engine::Ref<engine::SceneObject> lady;
  engine::Ref<engine::SceneObject> radio;
  engine::Ref<engine::Image> Mask;
  engine::Ref<engine::Button> Key1btn;
  engine::Ref<engine::Button> spearpanelbtn;
  engine::Ref<engine::Button> axepanelbtn;
  engine::Ref<engine::Button> firstaidpanelbtn;
  engine::Ref<engine::Button> fusepanelbtn;
  engine::Ref<engine::Button> bloodbowlpanelinhand;
  engine::Ref<engine::SceneObject> bro;
  engine::Ref<engine::SceneObject> ingamecutscene;
  int waittime = 0;

  void start();
  void update();

  void batryrecharge();
  void torchon();
  void torchoff();
  void maintourch();
  void inventorybtn();
  void hintbtn();
  void key1pick();
  void keybtn1();
  void spearpicking();
  void speackpickbtn();
  void axepicking();
  void axepickbtn();
  void firstaidpicking();
  void firstaidpickbtn();
  void fusepicking();
  void fuseplacebtn();
  void bloodbowlpiicking();
  void bloodbowlpanelebtn();
  void bloodbowldrop();
  void batryhint();
  void keyhint();
  void spearhint();
  void axehint();
  void firstaidhint();
  void fusehint();
  void bloodbowlhint();

 private:
  friend struct engine::Registration<inventory>;

  // The items in chain order; each is revealed by taking the one before it in hand (the spear by
  // the locked door).
  enum Item : std::size_t { Key, Spear, Axe, FirstAid, Fuse, Bowl, ItemCount };

  struct Slot {
    engine::Ref<engine::SceneObject> inventory::*world;
    engine::Ref<engine::SceneObject> inventory::*pickbtn;
    engine::Ref<engine::SceneObject> inventory::*inhand;
    engine::Ref<engine::Button> inventory::*panelbtn;
  };
  static const std::array<Slot, ItemCount> kChain;

  void Pick(Item item, const std::string& task);
  void TakeInHand(Item item);

  bool lighton = false;
  std::array<bool, ItemCount> picked{};
};
