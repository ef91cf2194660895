/*
 * Exercises audio playback by driving AudioSource components inside a TestScene and reading back
 * the traces they leave: the playing state, the play counts kept by AudioService, the "sound"
 * events on the engine timeline and the log. A test sets up a source, plays or stops it, advances
 * frames where time matters, then checks those traces. Clips are shared pointers, so a source, its
 * copy and the fixture can hold the same clip.
 */
#include <gtest/gtest.h>

#include "platform/media/AudioService.h"
#include "platform/media/AudioSource.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

std::shared_ptr<AudioClip> clip(std::string name, double length) {
  // AudioClip is filled in member order, name first and then length in seconds. A 0.5 clip lasts
  // 30 frames in the timing test below.
  return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
}

// Holds a fresh scene for each test, plus two clips of different names so that played() can count
// them apart.
struct AudioSourceTest : ::testing::Test {
  AudioSource& make_source(const std::string& name, std::shared_ptr<AudioClip> c = nullptr) {
    AudioSource& s = t.create(name).add_component<AudioSource>();
    // A null clip is a valid setup: such a source can still play one-shots.
    s.clip = std::move(c);
    return s;
  }
  int played(std::string_view name) { return t.engine.service<AudioService>().played_count(name); }

  TestScene t;
  std::shared_ptr<AudioClip> music = clip("Music", 2);
  std::shared_ptr<AudioClip> click = clip("Click", 0.2);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEveryPlayIsCounted) {
  AudioSource& radio = make_source("Radio", music);
  AudioSource& horn = make_source("Horn");
  radio.play();
  radio.play_one_shot(click);
  radio.play_one_shot(click);
  horn.play_one_shot(click);
  EXPECT_EQ(radio.clip, music) << "a one-shot leaves the clip alone";
  EXPECT_TRUE(radio.playing());
  EXPECT_FALSE(horn.playing()) << "one-shots do not make a source busy";
  EXPECT_EQ(played("Music"), 1);
  EXPECT_EQ(played("Click"), 3);

  const auto& events = t.engine.timeline().events();
  // Four sounds are one Music and three Click. The assertion also guards back() below, which needs
  // a non-empty list.
  ASSERT_EQ(t.engine.timeline().count("sound"), 4u);
  const auto& last = events.back();
  EXPECT_TRUE(values_equal(*last.field("clip"), Value("Click")));
  EXPECT_TRUE(values_equal(*last.field("object"), Value("/Horn")));
  EXPECT_TRUE(values_equal(*last.field("one_shot"), Value(true)));

  // The horn never had a clip of its own, so play() has nothing to start. Neither this call nor
  // the null one-shot may add an event or a log line.
  horn.play();
  horn.play_one_shot(nullptr);
  EXPECT_FALSE(horn.playing());
  EXPECT_EQ(t.engine.timeline().count("sound"), 4u) << "a null clip plays nothing";
  EXPECT_EQ(t.engine.log().lines().size(), 0u) << "and is not an error";
}

TEST(AudioSource, PlayingLastsTheClipLengthInUnscaledTime) {
  for (double scale : {1.0, 0.0, 3.0}) {
    TestScene scene;
    scene.engine.time().set_time_scale(scale);
    AudioSource& s = scene.create("Radio").add_component<AudioSource>();
    s.clip = clip("Half", 0.5);
    s.play();
    // At 1/60 s a frame, 0.5 s is 30 frames: still playing after 29, over after one more. The
    // result is the same at scales 0 and 3, so pausing or speeding up the game does not touch it.
    scene.run(29);
    EXPECT_TRUE(s.playing()) << "time scale " << scale;
    scene.run(1);
    EXPECT_FALSE(s.playing()) << "time scale " << scale;
  }
}

TEST_F(AudioSourceTest, ZeroLengthClipEndsTheNextFrameAndLoopsLastUntilStopped) {
  AudioSource& s = make_source("Radio", clip("Blip", 0));
  s.play();
  EXPECT_TRUE(s.playing());
  t.run(1);
  EXPECT_FALSE(s.playing());

  s.loop = true;
  s.play();
  // The clip has zero length, so only the loop flag can keep the source playing for five seconds.
  t.run_seconds(5);
  EXPECT_TRUE(s.playing());
  s.stop();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(played("Blip"), 2) << "a loop counts once";
}

TEST_F(AudioSourceTest, PlayOnStartPlaysOnceWhenStarted) {
  AudioSource& s = make_source("Radio", music);
  // The flag has to be set before the first frame, because that is when the source starts and
  // reads it.
  s.play_on_start = true;
  EXPECT_EQ(played("Music"), 0);
  t.run(1);
  EXPECT_TRUE(s.playing());
  // Eleven frames are well inside the two-second clip, so a count of 1 means that later frames do
  // not start it again.
  t.run(10);
  EXPECT_EQ(played("Music"), 1);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesStayQuiet) {
  AudioSource& s = make_source("Radio", music);
  s.play();
  s.set_enabled(false);
  EXPECT_FALSE(s.playing()) << "disabling stops the clip";
  s.play();
  s.play_one_shot(click);
  // Enabling the source again first leaves the inactive object as the only reason for the next
  // refusal. Both refused play() calls log the same message, hence the count of 2.
  s.set_enabled(true);
  s.object().set_active(false);
  s.play();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(played("Music"), 1);
  EXPECT_EQ(played("Click"), 0);
  EXPECT_EQ(t.engine.log().count("AudioSource on /Radio is disabled: Music not played"), 2u);
}

TEST_F(AudioSourceTest, ScenariosAndCopiesGoThroughTheRegistry) {
  AudioSource& s = make_source("Radio");
  set_field(s, "clip", Value(music));
  call_method(s, "Play", {});
  call_method(s, "PlayOneShot", {Value(click)});
  EXPECT_TRUE(values_equal(get_field(s, "playing"), Value(true)));

  AudioSource* copy = t.engine.instantiate(s.object()).get_component<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, music);
  EXPECT_FALSE(copy->playing()) << "a copy does not pick up the original's playback";
  EXPECT_EQ(played("Music"), 1);

  // Writing false to the field stops playback, so a scenario can do it without calling Stop.
  set_field(s, "playing", Value(false));
  EXPECT_FALSE(s.playing());
  // A clip played at a point belongs to no source, so its event carries a null object, though it
  // still counts as the second Click.
  call_method(s, "PlayClipAtPoint", {Value(click), Value(glm::vec3(1, 2, 3))});
  EXPECT_EQ(played("Click"), 2);
  EXPECT_TRUE(t.engine.timeline().events().back().field("object")->is_null());
}

}  // namespace
}  // namespace engine
