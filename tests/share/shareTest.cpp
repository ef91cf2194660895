/*
 * Checks the share button through the AndroidBridge, which records both the finished shares and
 * the single requests behind them. Two presses are made, then both records are compared with what
 * one press should leave, taken twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AndroidBridge.h"
#include "share/StorePage.h"
#include "share/share.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::AndroidBridge;

// The request is built in Android's order, and each press is a share of its own.
TEST(Share, SendsTheInvitationAndTheStorePageThroughTheBridgeEachPress) {
  engine::testing::TestScene scene;
  auto& button = scene.create("Share").add_component<share>();
  button.shareus();
  button.shareus();

  const AndroidBridge& android = scene.engine.service<AndroidBridge>();
  ASSERT_EQ(android.shares().size(), 2u);
  for (const AndroidBridge::Share& sent : android.shares()) {
    EXPECT_EQ(sent.subject, "Hi Guys Download This Game At");
    EXPECT_EQ(sent.text, store_page::kAddress);
  }
  // The comparison above would also hold for an empty address, so that is ruled out here.
  EXPECT_FALSE(std::string(store_page::kAddress).empty());

  std::vector<std::string> steps;
  for (const AndroidBridge::Request& r : android.requests()) {
    // Creating an object names no member, so that step is listed by its class instead.
    steps.push_back(r.operation + " " + (r.member.empty() ? r.class_name : r.member));
  }
  const std::vector<std::string> one_press = {
      "create_object android.content.Intent",
      "get_static ACTION_SEND",
      "call setAction",
      "call setType",
      "get_static EXTRA_SUBJECT",
      "call putExtra",
      "get_static EXTRA_TEXT",
      "call putExtra",
      "get_static currentActivity",
      "call startActivity",
  };
  std::vector<std::string> two_presses = one_press;
  // The second press repeats the whole sequence, new intent included, so nothing may be kept from
  // the first.
  two_presses.insert(two_presses.end(), one_press.begin(), one_press.end());
  EXPECT_EQ(steps, two_presses);
}

}  // namespace
