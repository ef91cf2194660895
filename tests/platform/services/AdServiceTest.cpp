/*
 * Tests the engine's advert service, where a test stands in for the player by reporting that a
 * video was completed. Shows are counted and written to the timeline, and a completion report
 * calls each current subscriber with the placement name last shown, or the default one. A
 * subscription belongs to an owner component and ends when that owner or its scene goes away.
 * Subscribers write to the fixture's calls list, which shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Has no behaviour; it only gives a subscription something whose lifetime it can follow.
struct Owner : Component {};

// Reports a completed video while its scene is being torn down, when other owners still exist.
struct ReportOnDestroy : Component {
  void on_destroy() { engine().service<AdService>().report_rewarded_completed(); }
};

struct AdServiceTest : ::testing::Test {
  AdService& ads() { return t.engine.service<AdService>(); }
  // Turns the advert events on the timeline into strings such as "rewarded Shop", in the order
  // they happened. Both fields are dereferenced unchecked, so an advert event must carry them as
  // strings.
  std::vector<std::string> adverts() {
    std::vector<std::string> out;
    for (const auto& e : t.engine.timeline().events()) {
      if (e.kind != "advert") continue;
      out.push_back(*e.field("kind")->get_if<std::string>() + " " +
                    *e.field("placement")->get_if<std::string>());
    }
    return out;
  }
  Owner& owner(const std::string& name) { return t.create(name).add_component<Owner>(); }

  TestScene t;
  // The subscribers capture the fixture and append here, so it must outlast each report.
  std::vector<std::string> calls;
};

TEST_F(AdServiceTest, ShowingCountsAndGoesOnTheTimelineButNeverChangesReadiness) {
  // Shows work whether or not an advert is ready: each of the two passes adds one of each kind,
  // and the Shop video below makes three rewarded and two interstitial.
  for (bool ready : {true, false}) {
    ads().set_rewarded_ready(ready);
    ads().show_rewarded_video();
    ads().show_interstitial();
    EXPECT_EQ(ads().is_rewarded_video_ready(), ready);
  }
  ads().show_rewarded_video("Shop");
  EXPECT_EQ(ads().rewarded_shown(), 3);
  EXPECT_EQ(ads().interstitial_shown(), 2);
  EXPECT_EQ(adverts(), (std::vector<std::string>{
                           "rewarded DefaultRewardedVideo", "interstitial DefaultInterstitial",
                           "rewarded DefaultRewardedVideo", "interstitial DefaultInterstitial",
                           "rewarded Shop"}));
}

TEST_F(AdServiceTest, LoadingMakesOnlyInterstitialsReady) {
  // The load is counted but leaves the video unready; only set_rewarded_ready changes that in
  // these tests.
  ads().load_rewarded_video();
  EXPECT_FALSE(ads().is_rewarded_video_ready());
  EXPECT_EQ(ads().rewarded_loads(), 1);
  EXPECT_FALSE(ads().is_interstitial_ready());
  ads().load_interstitial();
  // Showing does not use up the loaded interstitial, which is still ready afterwards.
  ads().show_interstitial();
  EXPECT_TRUE(ads().is_interstitial_ready());
}

TEST_F(AdServiceTest, InitialiseKeepsTheCallersKeyAndConsent) {
  EXPECT_FALSE(ads().initialized());
  ads().initialize("key-from-settings", false);
  EXPECT_TRUE(ads().initialized());
  EXPECT_EQ(ads().app_key(), "key-from-settings");
  EXPECT_FALSE(ads().consent());
}

TEST_F(AdServiceTest, CompletionReachesSubscribersWithThePlacementShown) {
  ads().subscribe_rewarded_completed(owner("A"), [&](const std::string& p) { calls.push_back(p); });
  // Nothing has been shown yet, so the report carries the default placement.
  ads().report_rewarded_completed();
  ads().show_rewarded_video("Skip");
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, (std::vector<std::string>{"DefaultRewardedVideo", "Skip"}));
}

TEST_F(AdServiceTest, SubscriptionsEndWithTheOwnersScene) {
  // The scene source must know the scene before load_scene can switch to it.
  t.source->add("Next");
  ads().subscribe_rewarded_completed(owner("A"), [&](const std::string&) { calls.push_back("A"); });
  t.engine.load_scene("Next");
  // The switch happens while frames run, not inside load_scene; the assertion below makes sure it
  // took place before B subscribes.
  t.run(1);
  ASSERT_EQ(t.engine.active_scene_name(), "Next");
  ads().subscribe_rewarded_completed(owner("B"), [&](const std::string&) { calls.push_back("B"); });
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, std::vector<std::string>{"B"});
  EXPECT_EQ(ads().subscriber_count(), 1);
}

TEST_F(AdServiceTest, ACompletionDuringTheScenesTeardownReachesNoSubscriberOfIt) {
  t.source->add("Next");
  // The report is made from on_destroy during the scene switch, when A's owner may still exist.
  // A's subscription must already be out of reach by then, not merely end along with its owner.
  t.create("Reporter").add_component<ReportOnDestroy>();
  ads().subscribe_rewarded_completed(owner("A"), [&](const std::string&) { calls.push_back("A"); });
  t.run(1);
  t.engine.load_scene("Next");
  t.run(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AdServiceTest, SubscriptionsEndWhenTheOwnerIsDestroyed) {
  Owner& gone = owner("Gone");
  Owner& kept = owner("Kept");
  ads().subscribe_rewarded_completed(gone, [&](const std::string&) { calls.push_back("gone"); });
  ads().subscribe_rewarded_completed(kept, [&](const std::string&) { calls.push_back("kept"); });
  t.engine.destroy(gone.object());
  // Destruction waits for the end of the frame, so one must pass before the subscription is gone.
  t.run(1);
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, std::vector<std::string>{"kept"});
  EXPECT_EQ(ads().subscriber_count(), 1);
}

TEST_F(AdServiceTest, AFailingSubscriberEndsOnlyItsOwnStep) {
  ads().subscribe_rewarded_completed(owner("A"), [&](const std::string&) {
    calls.push_back("A");
    // Thrown after the call is noted, so the list shows that A ran. The error must not stop B, and
    // A stays subscribed for the second report.
    throw std::runtime_error("boom");
  });
  ads().subscribe_rewarded_completed(owner("B"), [&](const std::string&) { calls.push_back("B"); });
  ads().report_rewarded_completed();
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A", "B"}));
  // One logged error for each of the two reports.
  EXPECT_EQ(t.engine.log().error_count(), 2u);
}

TEST_F(AdServiceTest, ASubscriptionMadeDuringAReportHearsOnlyLaterReports) {
  Owner& a = owner("A");
  ads().subscribe_rewarded_completed(a, [&](const std::string&) {
    calls.push_back("A");
    // Adds to the subscribers while they are being called. The first report reaches A alone; the
    // second reaches A and the one added before, while the one it adds itself would be heard from
    // a third report on.
    ads().subscribe_rewarded_completed(a, [&](const std::string&) { calls.push_back("late"); });
  });
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, std::vector<std::string>{"A"});
  ads().report_rewarded_completed();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "late"}));
}

}  // namespace
}  // namespace engine
