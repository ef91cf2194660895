/*
 * Steps through the panels in Order. TaptooStart shows the first one, each right drop reported to
 * Slotted advances currentIndex, and a full panel makes NextPanel move OrderIndex on and start
 * ShowPanel again. After the last panel, ActivityCompleted hands over to NextObject and hides this
 * object.
 */
#include "missions/onfoot/activities/PlaceInOrder.h"

#include "platform/scene/Engine.h"

namespace {

constexpr double kPanelDelay = 0.5;

}  // namespace

void PlaceInOrder::TaptooStart() {
  start_sequence(ShowPanel(static_cast<std::size_t>(OrderIndex)));
  TaptoStart->object().set_active(false);
}

// A panel without slots has nothing to fill: it is done as soon as it shows.
engine::Sequence PlaceInOrder::ShowPanel(std::size_t panel) {
  co_await engine::wait_seconds(kPanelDelay);
  if (panel >= Order.size()) {
    // Reached when Order is empty: the start tap then completes the activity after the delay.
    ActivityCompleted();
    co_return;
  }
  Order[panel]->set_active(true);
  // The old panel stays up through the delay and goes only once its successor is shown.
  if (panel > 0) Order[panel - 1]->set_active(false);
  // With a slot length of 0, the panels run by themselves, half a second apart, until the end.
  if (OrderSlotLength <= 0) NextPanel();
}

// Once the last panel is filled there is nothing left to drop, and a drop then changes nothing.
void PlaceInOrder::Slotted() {
  if (AllPanelsDone()) return;
  ++RightDecisions;
  ++currentIndex;
  // With 3 slots, the third right drop takes currentIndex from 2 to 3 and moves on; NextPanel sets
  // it back to 0.
  if (currentIndex >= OrderSlotLength) NextPanel();
}

void PlaceInOrder::NotSlotted() { ++WrongDecision; }

void PlaceInOrder::ActivityCompleted() {
  engine().log().info(object().name() + " is completed");
  NextObject->set_active(true);
  object().set_active(false);
}

void PlaceInOrder::NextPanel() {
  currentIndex = 0;
  ++OrderIndex;
  // With 3 panels, OrderIndex goes from 2 to 3 here and the activity completes without another
  // delay.
  if (AllPanelsDone()) {
    ActivityCompleted();
  } else {
    start_sequence(ShowPanel(static_cast<std::size_t>(OrderIndex)));
  }
}

bool PlaceInOrder::AllPanelsDone() const {
  return static_cast<std::size_t>(OrderIndex) >= Order.size();
}

template <>
const engine::Registered engine::Registration<PlaceInOrder>::registered =
    engine::register_component<PlaceInOrder>("PlaceInOrder")
        .field("Order", &PlaceInOrder::Order)
        .field("OrderSlotLength", &PlaceInOrder::OrderSlotLength)
        .field("TaptoStart", &PlaceInOrder::TaptoStart)
        .field("NextObject", &PlaceInOrder::NextObject)
        .field("RightDecisions", &PlaceInOrder::RightDecisions, engine::Private)
        .field("WrongDecision", &PlaceInOrder::WrongDecision, engine::Private)
        .field("currentIndex", &PlaceInOrder::currentIndex, engine::Private)
        .field("OrderIndex", &PlaceInOrder::OrderIndex, engine::Private)
        .method("TaptooStart", &PlaceInOrder::TaptooStart)
        .method("Slotted", &PlaceInOrder::Slotted)
        .method("NotSlotted", &PlaceInOrder::NotSlotted)
        .method("ActivityCompleted", &PlaceInOrder::ActivityCompleted);
