/*
 * Drives the input, screen and application services through a TestScene and checks what they
 * report afterwards. Key state is set either from the engine's input hook, which runs once per
 * frame ahead of the component updates, or directly between two runs; a probe component then logs
 * what that frame's update saw, so an expected list holds one entry per frame. The screen and
 * application tests look at the engine's timeline as well as the getters, because a change has to
 * show in both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Application.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Reads the keys from inside a frame, where game code reads them.
struct KeyProbe : Component {
  // One entry per update, in frame order; an empty string means that none of the three queries was
  // true in that frame.
  std::vector<std::string> seen;
  void update() {
    Input& in = engine().service<Input>();
    // Words are added in a fixed order with a trailing space, so a press reads exactly "down held
    // " in the expected lists.
    std::string s;
    if (in.key_down(Key::Escape)) s += "down ";
    if (in.key(Key::Escape)) s += "held ";
    if (in.key_up(Key::Escape)) s += "up ";
    seen.push_back(s);
  }
};

TEST(Input, KeyNames) {
  const std::vector<std::pair<std::string, Key>> good = {
      {"0", Key::Digit0}, {"9", Key::Digit9}, {"A", Key::A},
      {"Q", Key::Q},      {"Z", Key::Z},      {"Escape", Key::Escape}};
  for (const auto& [name, key] : good) {
    EXPECT_EQ(parse_key(name), key) << name;
    EXPECT_EQ(key_name(key), name);
  }
  // The cast relies on the keys being numbered from 0 without gaps. The round trip also proves the
  // names unique: if two keys shared one, parsing could return only one of them.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(parse_key(key_name(key)), key) << key_name(key);
  }
  // Names match whole and case-sensitively: no trimming, no short forms, and "10" is not taken as
  // the key "1".
  for (const char* bad : {"", "a", "escape", "Esc", "10", "AB", " A", "Space"}) {
    EXPECT_FALSE(parse_key(bad).has_value()) << '"' << bad << '"';
  }
}

// Presses and releases arrive in the scenario input of a frame; game code sees them during
// that frame only, while a held key stays held until released.
TEST(Input, KeysBelongToTheFrameTheyWereSetIn) {
  TestScene t;
  Input& in = t.engine.service<Input>();
  KeyProbe& probe = t.create("Probe").add_component<KeyProbe>();
  int frame = 0;
  t.engine.set_input_hook([&] {
    ++frame;
    // The press shows as "down held " in entry 2, "held " alone in entries 3 and 4, and the
    // release in frame 5 gives "up " without "held ".
    if (frame == 2) in.press_key(Key::Escape);
    if (frame == 5) in.release_key(Key::Escape);
    // Both edges of a tap inside one frame are reported, but not "held ", since the key is already
    // released when the update runs.
    if (frame == 7) {
      in.press_key(Key::Escape);
      in.release_key(Key::Escape);
    }
  });
  t.run(8);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"", "down held ", "held ", "held ", "up ", "",
                                                  "down up ", ""}));
  // Frame 8 had no input, so the edges of frame 7 have expired by now.
  EXPECT_FALSE(in.key_down(Key::Escape));
  EXPECT_FALSE(in.key(Key::A));
}

// A press made between frames (a scenario step at 0 s) is seen by the next frame only.
TEST(Input, KeysSetBetweenFramesBelongToTheNextFrame) {
  TestScene t;
  Input& in = t.engine.service<Input>();
  KeyProbe& probe = t.create("Probe").add_component<KeyProbe>();
  in.press_key(Key::Escape);
  t.run(2);
  // Set after frame 2 has ended, so frame 3 reports the release and frame 4 is empty again.
  in.release_key(Key::Escape);
  t.run(2);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"down held ", "held ", "up ", ""}));
}

TEST(Input, PressOfAHeldKeyIsANewPress) {
  TestScene t;
  Input& in = t.engine.service<Input>();
  // The key is pressed in every frame and never released, so the second frame's press hits a key
  // that is already held.
  t.engine.set_input_hook([&] { in.press_key(Key::Digit1); });
  t.run(2);
  EXPECT_TRUE(in.key_down(Key::Digit1));
  EXPECT_TRUE(in.any_key_down());
  // An empty function removes the hook. The next frame then gets no press, yet the key still
  // counts as held.
  t.engine.set_input_hook({});
  t.run(1);
  EXPECT_FALSE(in.any_key_down());
  EXPECT_TRUE(in.any_key());
}

TEST(Screen, OrientationNames) {
  const std::vector<std::pair<std::string, ScreenOrientation>> names = {
      {"landscape-left", ScreenOrientation::LandscapeLeft},
      {"landscape-right", ScreenOrientation::LandscapeRight},
      {"portrait", ScreenOrientation::Portrait},
      {"auto", ScreenOrientation::Auto}};
  for (const auto& [name, orientation] : names) {
    EXPECT_EQ(parse_orientation(name), orientation);
    EXPECT_EQ(orientation_name(orientation), name);
  }
  EXPECT_FALSE(parse_orientation("Portrait").has_value());
  EXPECT_FALSE(parse_orientation("landscape").has_value());
}

// Every change reaches the timeline with the whole new state; repeating a value does not.
TEST(Screen, ChangesGoOnTheTimeline) {
  TestScene t;
  Screen& screen = t.engine.service<Screen>();
  EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);
  // Drops what was recorded so far, so that the event count and indices below start from zero.
  t.engine.timeline().clear();

  screen.set_resolution(screen.width(), screen.height(), screen.fullscreen());
  screen.set_orientation(ScreenOrientation::LandscapeLeft);
  screen.set_quality_level(screen.quality_level());
  EXPECT_TRUE(t.engine.timeline().events().empty());

  screen.set_resolution(1280, 720, false);
  screen.set_orientation(ScreenOrientation::Portrait);
  screen.set_quality_level(0);
  const auto& events = t.engine.timeline().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, "screen");
  EXPECT_TRUE(values_equal(*events[0].field("width"), Value(1280)));
  EXPECT_TRUE(values_equal(*events[0].field("height"), Value(720)));
  EXPECT_TRUE(values_equal(*events[0].field("fullscreen"), Value(false)));
  // The resolution changed before the orientation did, so this event still carries the old
  // orientation; the next one has the new orientation and the new width.
  EXPECT_TRUE(values_equal(*events[0].field("orientation"), Value("landscape-left")));
  EXPECT_EQ(events[1].kind, "screen");
  EXPECT_TRUE(values_equal(*events[1].field("width"), Value(1280)));
  EXPECT_TRUE(values_equal(*events[1].field("orientation"), Value("portrait")));
  EXPECT_EQ(events[2].kind, "quality");
  EXPECT_TRUE(values_equal(*events[2].field("level"), Value(0)));
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_FALSE(screen.fullscreen());
}

TEST(Screen, RefusesWhatNoDisplayHas) {
  TestScene t;
  Screen& screen = t.engine.service<Screen>();
  const int width = screen.width();
  t.engine.timeline().clear();
  // One bad dimension rejects the whole call: the width stays as it was and no event is recorded.
  screen.set_resolution(0, 600, true);
  screen.set_resolution(800, -1, true);
  EXPECT_EQ(screen.width(), width);
  EXPECT_EQ(t.engine.timeline().count("screen"), 0u);

  // Pairs of requested and resulting level: requests are clamped to 0 through 5, so -3 gives 0 and
  // 1000 gives 5.
  const std::vector<std::pair<int, int>> levels = {{-3, 0}, {5, 5}, {6, 5}, {1000, 5}, {3, 3}};
  for (const auto& [asked, kept] : levels) {
    screen.set_quality_level(asked);
    EXPECT_EQ(screen.quality_level(), kept) << asked;
  }
}

TEST(Application, OpenedAddressesAreRecordedAndEmitted) {
  TestScene t;
  Application& app = t.engine.service<Application>();
  EXPECT_EQ(app.platform(), RuntimePlatform::Headless);
  EXPECT_NE(app.platform_name(), "Android");
  EXPECT_FALSE(app.is_mobile());

  app.open_url("https://example.com/game");
  app.open_url("market://details?id=x");
  app.open_url("https://example.com/game");
  // An empty address is dropped, which leaves three records from four calls; the repeated address
  // is recorded twice.
  app.open_url("");
  EXPECT_EQ(app.opened(),
            (std::vector<std::string>{"https://example.com/game", "market://details?id=x",
                                      "https://example.com/game"}));
  EXPECT_EQ(app.opened_count("https://example.com/game"), 2);
  EXPECT_EQ(app.opened_count("market://details?id=x"), 1);
  // Counting compares whole addresses, so a prefix of an opened one counts zero.
  EXPECT_EQ(app.opened_count("https://example.com"), 0);
  ASSERT_EQ(t.engine.timeline().count("opened"), 3u);
  const Timeline::Event& last = t.engine.timeline().events().back();
  EXPECT_EQ(last.kind, "opened");
  EXPECT_TRUE(values_equal(*last.field("address"), Value("https://example.com/game")));
}

// An address is data: whatever it reads like, nothing is run.
TEST(Application, AddressesAreNeverRun) {
  const testing::TempDir dir("open-url");
  const std::filesystem::path marker = dir.file("marker");

  TestScene t;
  Application& app = t.engine.service<Application>();
  const std::vector<std::string> addresses = {
      "; touch " + marker.string(), "$(touch " + marker.string() + ")",
      "`touch " + marker.string() + "`", "x && touch " + marker.string(), "; rm -rf /tmp/x"};
  for (const auto& a : addresses) app.open_url(a);
  // A shell given any of the first four strings would have created this file.
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(app.opened(), addresses);
  EXPECT_EQ(t.engine.timeline().count("opened"), addresses.size());
}

}  // namespace
}  // namespace engine
