#include <gtest/gtest.h>

#include <string>

#include "platform/services/AndroidBridge.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;
using Object = AndroidBridge::Object;

struct AndroidBridgeTest : ::testing::Test {
  AndroidBridge& bridge() { return t.engine.service<AndroidBridge>(); }
  std::size_t events(std::string_view kind) { return t.engine.timeline().count(kind); }

  // A request built the way the game's share button builds one.
  void start_intent(const std::string& action, const std::string& type) {
    const std::string intent_class = "android.content.Intent";
    Object intent = bridge().create_object(intent_class);
    // The answer to get_static is passed straight on as the argument, so the action reaches the
    // intent as the constant's value, not its field name.
    bridge().call(intent, "setAction", {bridge().get_static(intent_class, action)});
    bridge().call(intent, "setType", {type});
    bridge().call(
        intent, "putExtra",
        {bridge().get_static(intent_class, "EXTRA_SUBJECT"), "Hi Guys Download This Game At"});
    bridge().call(intent, "putExtra",
                  {bridge().get_static(intent_class, "EXTRA_TEXT"), "https://store.example/app"});
    // The current activity is read from a static field of the player class, and the object in that
    // answer receives the final call.
    Object activity =
        bridge().get_static(AndroidBridge::kPlayerClass, AndroidBridge::kCurrentActivity).object();
    bridge().call(activity, "startActivity", {intent});
  }

  TestScene t;
};

TEST_F(AndroidBridgeTest, APlainTextSendIsRecordedAndShownAsAShare) {
  start_intent("ACTION_SEND", "text/plain");
  start_intent("ACTION_SEND", "text/plain");
  ASSERT_EQ(bridge().shares().size(), 2u);
  EXPECT_EQ(bridge().shares()[1].subject, "Hi Guys Download This Game At");
  EXPECT_EQ(bridge().shares()[1].text, "https://store.example/app");
  EXPECT_EQ(bridge().share_count("Hi Guys Download This Game At", "https://store.example/app"), 2);
  // An absent subject matches any, so the text alone decides here.
  EXPECT_EQ(bridge().share_count(std::nullopt, "elsewhere"), 0);

  const auto& last = t.engine.timeline().events().back();
  EXPECT_EQ(last.kind, "share");
  EXPECT_TRUE(values_equal(*last.field("subject"), Value("Hi Guys Download This Game At")));
  EXPECT_EQ(events("share"), 2u);
  // A share is not counted a second time as a general android event.
  EXPECT_EQ(events("android"), 0u);
  // Each start_intent makes ten requests: one object created, four static reads and five calls.
  // Two runs give 20, so an extra step in the helper changes this number.
  ASSERT_EQ(bridge().requests().size(), 20u);
  EXPECT_EQ(bridge().requests().back().member, "startActivity");
}

TEST_F(AndroidBridgeTest, OnlyAPlainTextSendIsAShare) {
  struct Case {
    const char* action;
    const char* type;
  };
  // Each case breaks one of the two conditions, the action or the type, and keeps the other.
  for (const Case& c : {Case{"ACTION_VIEW", "text/plain"}, Case{"ACTION_SEND", "image/png"}}) {
    SCOPED_TRACE(c.action + std::string(" ") + c.type);
    start_intent(c.action, c.type);
  }
  EXPECT_EQ(bridge().share_count(), 0);
  EXPECT_EQ(events("share"), 0u);
  EXPECT_EQ(events("android"), 2u);
}

TEST_F(AndroidBridgeTest, AnswersLetCodeRunOnAndNullHandlesFailAsOnAndroid) {
  Object intent = bridge().create_object("android.content.Intent");
  // A setter answers with the intent it was called on, so chained calls keep working.
  EXPECT_EQ(bridge().call(intent, "setType", {"text/plain"}).object(), intent);
  // The type set just before is not handed back: this getter answers null.
  EXPECT_TRUE(bridge().call(intent, "getType").is_null());
  const auto first = bridge().get_static("some.Class", "INSTANCE").object();
  EXPECT_TRUE(first);
  // Repeated reads of one static field must give the same handle, or code comparing them would see
  // two objects.
  EXPECT_EQ(bridge().get_static("some.Class", "INSTANCE").object(), first);
  EXPECT_EQ(*bridge().get_static("android.content.Intent", "ACTION_SEND").string(),
            "android.intent.action.SEND");
  // The call throws but is still recorded: the request before it was a static read, so finding
  // "call" at the end shows that the failed one was added.
  EXPECT_THROW(bridge().call(Object{}, "startActivity", {intent}), std::runtime_error);
  EXPECT_EQ(bridge().requests().back().operation, "call");
  // No activity was started successfully, so nothing went on the timeline.
  EXPECT_EQ(events("android") + events("share"), 0u);
}

}  // namespace
}  // namespace engine
