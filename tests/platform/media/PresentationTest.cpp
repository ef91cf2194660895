/*
 * Guards the names that content relies on by looking them up as strings in the registry, without
 * creating any object or scene.
 */
#include <gtest/gtest.h>

#include "platform/scene/Registry.h"

namespace engine {
namespace {

// Scene files and scenarios name these types and fields; renaming one breaks content.
TEST(PresentationTypes, AreRegisteredUnderTheContentNames) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
  };
  const Case cases[] = {
      {"AudioSource", {"clip", "playOnStart", "loop", "playing"}, {"Play", "Stop", "PlayOneShot"}},
      {"Camera", {"farClipPlane", "aspect", "fieldOfView", "layerCullDistances"}, {}},
      {"Light", {"intensity", "color"}, {}},
      {"Renderer", {"materials", "visible"}, {}},
      {"ParticleEffect", {"duration", "playOnStart", "playing"}, {"Play", "Stop"}},
  };
  for (const Case& c : cases) {
    const TypeInfo* type = Registry::instance().find_type(c.type);
    // This has to be an assertion that ends the test, since the pointer is used below. Missing
    // fields and methods only record a failure, so one run reports several of them.
    ASSERT_NE(type, nullptr) << c.type;
    for (const char* field : c.fields) EXPECT_NE(type->find_field(field), nullptr) << field;
    for (const char* method : c.methods) {
      // A method name can have several overloads, so the lookup returns a collection and one entry
      // is enough.
      EXPECT_FALSE(type->find_methods(method).empty()) << c.type << "." << method;
    }
  }
  const unsigned state =
      Registry::instance().find_type("Camera")->find_field("layerCullDistances")->flags;
  EXPECT_TRUE(state & State) << "read by scenarios, not set by scene files";
}

}  // namespace
}  // namespace engine
