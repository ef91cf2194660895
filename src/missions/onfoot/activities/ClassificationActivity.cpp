/*
 * Runs the sorting game from a shuffled list of item numbers. The start button presents the first
 * item, and each right drop moves `currentIndex` on and presents the next, while a wrong drop
 * leaves the same item in play. Both kinds of drop end in Decide, which reports the outcome at
 * most once. When the list runs out the activity hides its object, apart from whether the game is
 * won or lost.
 */
#include "missions/onfoot/activities/ClassificationActivity.h"

#include <algorithm>
#include <string>

#include "core/session/AudioManager.h"
#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kRightToWin = 8;
constexpr int kWrongToLose = 2;
constexpr double kPresentStep = 0.5;
constexpr double kFeedbackSeconds = 1;

// The item a 1-based number of the presentation order names.
engine::SceneObject& Item(const std::vector<engine::Ref<engine::SceneObject>>& items, int number) {
  return *items.at(static_cast<std::size_t>(number - 1));
}

}  // namespace

std::vector<int> PresentationOrder(int count, engine::Random& random) {
  // A negative count gives an empty order instead of a huge size.
  const std::size_t size = static_cast<std::size_t>(std::max(count, 0));
  std::vector<int> order(size, 0);
  // Which numbers are taken, so that a draw is checked at once however long the list.
  std::vector<bool> taken(size + 1, false);
  for (int& slot : order) {
    int drawn = 0;
    // A free number is always left, since there are as many slots as numbers. With a count of 3
    // the draws 2, 2, 3, 1 give the order 2, 3, 1, the second 2 being thrown away.
    do {
      drawn = random.range(1, count + 1);
    } while (taken[static_cast<std::size_t>(drawn)]);
    taken[static_cast<std::size_t>(drawn)] = true;
    slot = drawn;
  }
  return order;
}

void ClassificationActivity::start() {
  RightDecisions = 0;
  WrongDecision = 0;
  currentIndex = 0;
  const int count = static_cast<int>(Draggables.size());
  engine().log().info(std::to_string(count));
  list = PresentationOrder(count, engine().random());
  for (int number : list) {
    // `Rand` ends up holding the last number of the order.
    Rand = number;
    engine().log().info(std::to_string(Rand));
  }
}

void ClassificationActivity::TaptooStart() {
  start_sequence(Present(static_cast<std::size_t>(currentIndex)));
  TaptoStart->object().set_active(false);
}

// Shows the item at `position` of the order, then hides the one before it.
engine::Sequence ClassificationActivity::Present(std::size_t position) {
  engine().log().info(std::to_string(position));
  // An empty list completes the activity at the first tap, with nothing shown.
  if (position >= list.size()) {
    ActivityCompleted();
    co_return;
  }
  co_await engine::wait_seconds(kPresentStep);
  Item(Draggables, list[position]).set_active(true);
  co_await engine::wait_seconds(kPresentStep);
  // The new item appears after 0.5 s and the old one goes after 1 s, so both are visible for half
  // a second in between. The first item has none before it to hide.
  if (position > 0) Item(Draggables, list[position - 1]).set_active(false);
}

// Once every item is placed there is nothing left to drop, and a drop then changes nothing.
void ClassificationActivity::Slotted() {
  if (AllPlaced()) return;
  AM->PlaySound(AM->correct);
  Flash(*RightImage);
  ++RightDecisions;
  ++currentIndex;
  // With eight items, the eighth right drop both completes the activity here and wins in Decide.
  // Decide is a plain call, so it still runs after the object has been hidden.
  if (AllPlaced()) {
    ActivityCompleted();
  } else {
    start_sequence(Present(static_cast<std::size_t>(currentIndex)));
  }
  Decide();
}

void ClassificationActivity::NotSlotted() {
  if (AllPlaced()) return;
  ++WrongDecision;
  AM->PlaySound(AM->wrong);
  Flash(*wrongimage);
  Decide();
}

void ClassificationActivity::ActivityCompleted() {
  engine().log().info(object().name() + " is completed");
  object().set_active(false);
}

// A scheduled call, as it must still run once the activity's own object is hidden.
void ClassificationActivity::Flash(engine::SceneObject& feedback) {
  const std::string call = "Hide " + feedback.name();
  // A drop within a second of the last one of its kind would otherwise have its image hidden early
  // by the older call. The call's name contains the image's name, so images with different names
  // keep separate timers.
  cancel_invoke(call);
  feedback.set_active(true);
  invoke(call, kFeedbackSeconds,
         [target = engine::Ref<engine::SceneObject>(feedback)] { target->set_active(false); });
}

void ClassificationActivity::Decide() {
  // Drops can still be counted after the outcome, when items remain, but they cannot report a
  // second one.
  if (d || e) return;
  // Testing for equality is enough because each drop adds one to a single count and comes here at
  // once, so neither limit can be stepped over.
  if (RightDecisions == kRightToWin) {
    e = true;
    // The session ends before the report, so the level timer cannot lose a level that is already
    // decided.
    LevelManager::EndCurrentSession();
    gm->onSuccess();
    AM->PlaySound(AM->Win);
  } else if (WrongDecision == kWrongToLose) {
    d = true;
    LevelManager::EndCurrentSession();
    gm->onFail();
    AM->PlaySound(AM->Lose);
  }
}

bool ClassificationActivity::AllPlaced() const {
  // True from the start for an empty list, so drops are then ignored.
  return static_cast<std::size_t>(currentIndex) >= list.size();
}

template <>
const engine::Registered engine::Registration<ClassificationActivity>::registered =
    engine::register_component<ClassificationActivity>("ClassificationActivity")
        .field("AM", &ClassificationActivity::AM)
        .field("RightImage", &ClassificationActivity::RightImage)
        .field("wrongimage", &ClassificationActivity::wrongimage)
        .field("gm", &ClassificationActivity::gm)
        .field("Draggables", &ClassificationActivity::Draggables)
        .field("TaptoStart", &ClassificationActivity::TaptoStart)
        .field("NextObject", &ClassificationActivity::NextObject)
        .field("RightDecisions", &ClassificationActivity::RightDecisions, engine::Private)
        .field("WrongDecision", &ClassificationActivity::WrongDecision, engine::Private)
        .field("Rand", &ClassificationActivity::Rand, engine::Private)
        .field("currentIndex", &ClassificationActivity::currentIndex, engine::Private)
        .field("list", &ClassificationActivity::list, engine::Private)
        .field("d", &ClassificationActivity::d, engine::Private)
        .field("e", &ClassificationActivity::e, engine::Private)
        .method("TaptooStart", &ClassificationActivity::TaptooStart)
        .method("Slotted", &ClassificationActivity::Slotted)
        .method("NotSlotted", &ClassificationActivity::NotSlotted)
        .method("ActivityCompleted", &ClassificationActivity::ActivityCompleted);
