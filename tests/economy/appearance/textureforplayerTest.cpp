/*
 * Simulates key presses to check that T moves through the textures in a circle and that the chosen
 * index ends up in the preferences.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/appearance/textureforplayer.h"
#include "platform/services/Input.h"
#include "support/EngineTestSupport.h"

namespace {

// Presses a key for one frame.
void Tap(engine::testing::TestScene& scene, engine::Key key) {
  scene.engine.service<engine::Input>().press_key(key);
  scene.run(1);
  // The released frame separates one tap from the next, so that repeated taps count as new presses
  // and not as one held key.
  scene.engine.service<engine::Input>().release_key(key);
  scene.run(1);
}

TEST(textureforplayer, TStepsThroughTheTexturesAndVKeepsTheChoice) {
  struct Case {
    int textures;
    int taps;
    int chosen;
  };
  // No textures: T has nothing to step through (and must not divide by zero).
  for (const Case c : {Case{3, 1, 1}, Case{3, 3, 0}, Case{3, 4, 1}, Case{0, 2, 0}}) {
    // A new scene for each case keeps an earlier choice out of the preferences.
    engine::testing::TestScene scene;
    auto& chooser = scene.create("Chooser").add_component<textureforplayer>();
    for (int i = 0; i < c.textures; ++i) {
      chooser.textures.push_back(std::make_shared<engine::Texture>());
    }
    scene.run(1);
    for (int i = 0; i < c.taps; ++i) Tap(scene, engine::Key::T);
    // With 3 textures, four taps go 1, 2, 0, 1.
    EXPECT_EQ(chooser.currentTexture, c.chosen) << c.textures << " textures, " << c.taps;
    EXPECT_FALSE(scene.engine.prefs().contains("newTop"));
    Tap(scene, engine::Key::V);
    Tap(scene, engine::Key::N);
    EXPECT_EQ(scene.engine.prefs().get_int("newTop"), c.chosen);
  }
}

}  // namespace
