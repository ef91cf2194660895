/*
 * Runs the session components in a simulated engine scene and checks the star rating, the state
 * after a scene start, the advert bindings of the skip button, the HUD's choice of fader and the
 * objective list. Tests that need a start build their objects and set the references by hand
 * before calling run, so that the start code finds them in place. HudScene and ObjectivePopupScene
 * extend TestScene for this, which lets a test change the setup between construction and the first
 * frame. The star cases need no scene, because they call a free function.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/session/AudioManager.h"
#include "core/session/ControlObjectives.h"
#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/Screen.h"
#include "platform/ui/Image.h"
#include "support/EngineTestSupport.h"

namespace {

struct StarCase {
  float time_left;
  int stars;
};

class StarsTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarsTest, CountsStarsByTimeLeftWithStrictBounds) {
  EXPECT_EQ(StarsForTimeLeft(GetParam().time_left), GetParam().stars);
}

// The bands are open at both ends: under 5 gives one star, between 5 and 10 two, between 10 and 50
// three. Exactly 5, 10 or 50 falls between bands and gives 0, as does anything above 50. NaN fails
// each comparison, so it gives 0 too.
INSTANTIATE_TEST_SUITE_P(TimesLeft, StarsTest,
                         ::testing::Values(StarCase{-3, 1}, StarCase{0, 1}, StarCase{4.99f, 1},
                                           StarCase{5, 0}, StarCase{5.01f, 2}, StarCase{7.5f, 2},
                                           StarCase{9.99f, 2}, StarCase{10, 0}, StarCase{10.01f, 3},
                                           StarCase{30, 3}, StarCase{49.99f, 3}, StarCase{50, 0},
                                           StarCase{55, 0},
                                           StarCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(GameManagerStart, StopsPlayUntilOkAndPreparesAVideo) {
  engine::testing::TestScene s;
  engine::SceneObject& object = s.create("GameManager");
  auto& game = object.add_component<GameManager>();
  auto& controls = s.create("Controls").add_component<engine::Canvas>();
  game.newcont = &controls;
  // The flag, the time scale and the orientation begin at values the start must change, so a start
  // that skipped one of them would fail below.
  game.gamestart = true;
  s.engine.time().set_time_scale(0);
  auto& screen = s.engine.service<engine::Screen>();
  screen.set_orientation(engine::ScreenOrientation::Portrait);
  s.run(1);
  EXPECT_FALSE(controls.enabled());
  EXPECT_FALSE(game.gamestart);
  EXPECT_EQ(s.engine.time().time_scale(), 1);
  EXPECT_EQ(screen.orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(GameManager::Instance.get(), &game);
  EXPECT_EQ(s.engine.service<engine::AdService>().rewarded_loads(), 1);
}

// Each press binds the skip once more; a video watched to its end then moves the player on once
// per binding.
TEST(VideoSkip, EachPressAddsOneBinding) {
  engine::testing::TestScene s;
  engine::SceneObject& object = s.create("GameManager");
  auto& game = object.add_component<GameManager>();
  // The scene is never run in this test, so the reference is set by hand before the presses.
  game.AudioManager = &object.add_component<AudioManager>();
  auto& ads = s.engine.service<engine::AdService>();
  // Taken once the components exist, so that only bindings added by the presses count towards the
  // difference.
  const int before = ads.subscriber_count();
  game.onVideoSkip();
  game.onVideoSkip();
  EXPECT_EQ(ads.subscriber_count(), before + 2);
  EXPECT_EQ(ads.interstitial_shown(), 2) << "each press is an advert break";
}

// A HUD whose three canvases exist, so that its scene start reaches the fader.
struct HudScene : engine::testing::TestScene {
  HudScene() {
    engine::SceneObject& canvases = create("Canvases");
    hud_object = &create("GameManager");
    hud = &hud_object->add_component<HUD_PopupManager>();
    hud->HUD = &canvases.create_child("HUD").add_component<engine::Canvas>();
    hud->VehicleCanvas = &canvases.create_child("VehicleCanvas").add_component<engine::Canvas>();
    hud->PlayerControls = &canvases.create_child("PlayerControls").add_component<engine::Canvas>();
  }
  // Both pointers refer to objects the scene owns and are valid only as long as this struct lives.
  engine::SceneObject* hud_object = nullptr;
  HUD_PopupManager* hud = nullptr;
};

TEST(HudFader, MakesOneFromTheTemplateWhenTheSceneHasNone) {
  HudScene s;
  auto tmpl = std::make_shared<engine::Template>();
  tmpl->name = "Fader";
  // The template's root is built outside the scene, so a search of the scene for a fader does not
  // find it.
  tmpl->root = std::make_shared<engine::SceneObject>("Fader");
  auto& template_fader = tmpl->root->add_component<engine::ScreenFader>();
  template_fader.set_alpha(1);
  s.hud->faderTemplate = tmpl;
  // After two frames the fade must be under way but not finished: alpha has left 1 and fading()
  // still holds.
  s.run(2);
  ASSERT_TRUE(s.hud->fader);
  EXPECT_NE(s.hud->fader.get(), &template_fader);
  EXPECT_EQ(s.hud->fader->object().scene(), &s.scene());
  EXPECT_TRUE(s.hud->fader->fading()) << "the new fader uncovers the screen";
  EXPECT_LT(s.hud->fader->alpha(), 1);
  EXPECT_FALSE(s.hud->HUD->enabled());
}

TEST(HudFader, KeepsTheScenesOwnFaderEvenWhenItIsInactive) {
  HudScene s;
  engine::SceneObject& fader_object = s.create("SceneFader");
  auto& scene_fader = fader_object.add_component<engine::ScreenFader>();
  // No template is set here, so the fader found can only be this one, and the search has to
  // include inactive objects.
  fader_object.set_active(false);
  s.run(1);
  EXPECT_EQ(s.hud->fader.get(), &scene_fader);
}

TEST(HudFader, NeitherFaderNorTemplateEndsTheStartWithoutACrash) {
  HudScene s;
  s.run(2);
  EXPECT_FALSE(s.hud->fader);
  // Instance shows that the component did start, although it ended up without a fader.
  EXPECT_EQ(HUD_PopupManager::Instance.get(), s.hud);
}

// The objective popup with its dropdown's row template: a background image and the item text.
struct ObjectivePopupScene : engine::testing::TestScene {
  // The label's name is a parameter so that a test can build a row in which the item text is not
  // found under its usual name.
  explicit ObjectivePopupScene(const char* label_name = "Item Label") {
    engine::SceneObject& popup = create("ObjectivePopup");
    engine::SceneObject& list = popup.create_child("ObjectiveList");
    dropdown = &list.add_component<engine::Dropdown>();
    engine::SceneObject& row = list.create_child("Template").create_child("Item");
    background = &row.create_child("Item Background").add_component<engine::Image>();
    row.create_child(label_name).add_component<engine::Text>();
    controls = &popup.add_component<ControlObjectives>();
    controls->ObjectiveList = dropdown;
    controls->sp = std::make_shared<engine::Sprite>();
  }
  engine::Dropdown* dropdown = nullptr;
  engine::Image* background = nullptr;
  ControlObjectives* controls = nullptr;
};

TEST(ControlObjectivesTest, PaintsTheRowBackgroundAndKeepsTheListOpen) {
  ObjectivePopupScene s;
  s.run(1);
  EXPECT_EQ(s.background->sprite(), s.controls->sp);
  EXPECT_TRUE(s.dropdown->expanded());
  // Hiding the list by hand sets up the next check: a single frame must be enough to open it
  // again.
  s.dropdown->hide();
  s.run(1);
  EXPECT_TRUE(s.dropdown->expanded()) << "opened again each frame";
  s.controls->closeObjectivePopUp();
  EXPECT_FALSE(s.controls->object().active_self());
}

TEST(ControlObjectivesTest, ARowWithoutItemTextLeavesTheSpriteButStillOpensTheList) {
  ObjectivePopupScene s("Caption");
  s.run(2);
  // The background image does exist in this row, so the null sprite shows that painting depends on
  // the label being found as well.
  EXPECT_EQ(s.background->sprite(), nullptr);
  EXPECT_TRUE(s.dropdown->expanded());
}

}  // namespace
