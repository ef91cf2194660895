/*
 * Tests how a folder of YAML scenes and templates is opened, checked and loaded. Some tests build
 * a ContentDirectory over a folder and compare names, objects or error texts; others install one
 * into an Engine and go through the engine's own scene and template calls. The fleet and
 * fleet-broken fixtures lie beside this source, while OddEntries writes its tree into a temporary
 * folder. Many expected texts hold exact lines and columns, so moving a line in a fixture can
 * break a test whose subject did not change.
 */
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetDb.h"
#include "platform/content/ContentDirectory.h"
#include "platform/media/LensFlare.h"
#include "platform/media/Renderer.h"
#include "platform/motion/WalkToTarget.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Holds a template, so that content can name one template inside another.
class FleetSpawner : public Component {
 public:
  std::shared_ptr<Template> prefab;
};

}  // namespace

// An explicit specialization may not stand in an unnamed namespace that its template is not part
// of, so that namespace is closed above and reopened below. The type name given here is also what
// the inspector test reads back through type().name.
template <>
const Registered Registration<FleetSpawner>::registered =
    register_component<FleetSpawner>("FleetSpawner").field("prefab", &FleetSpawner::prefab);

namespace {

// Built from the path the compiler was given for this source, so the fixtures do not depend on the
// working directory as long as that path is absolute.
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";
const fs::path kFleet = kFixtures / "fleet";
const fs::path kBroken = kFixtures / "fleet-broken";

// Joins a folder with a relative path that may run on into a place and a message. The whole text
// is normalized as one path, so a message holding a double slash or a "/../" would be changed too.
std::string in(const fs::path& dir, const std::string& relative_and_message) {
  return (dir / relative_and_message).lexically_normal().string();
}

// Keeps the order of the errors, so a comparison with the result also fixes the order in which
// they are reported.
std::vector<std::string> messages(const std::vector<LoadError>& errors) {
  std::vector<std::string> out;
  for (const LoadError& e : errors) out.push_back(e.what());
  return out;
}

// Throws for none as well as for several, so a path that matches two objects fails the test
// instead of quietly giving the first.
SceneObject& only(const std::vector<SceneObject*>& found) {
  if (found.size() != 1) throw std::runtime_error("expected one object");
  return *found.front();
}

TEST(ContentDirectory, CheckFindsNothingInGoodContent) {
  Engine engine;
  ContentDirectory dir(engine, kFleet);
  EXPECT_EQ(messages(dir.check()), std::vector<std::string>{});
}

// A scene that only uses a broken template is not broken itself, and the template's error is
// reported once; templates that contain each other are both broken.
TEST(ContentDirectory, CheckReportsOneErrorPerBrokenFile) {
  Engine engine;
  ContentDirectory dir(engine, kBroken);
  // Garage, the third scene of this folder, is absent here and from the inspected scenes of the
  // next test: it does not load, but the error belongs to a template. A circle is reported in the
  // file that closes it: starting from Ping, Pong.yaml asks for Ping again, so the chain Ping ->
  // Pong -> Ping carries a place in Pong.yaml.
  EXPECT_EQ(messages(dir.check()),
            (std::vector<std::string>{
                in(kBroken, "scenes/Depot Yard.yaml:4:15: unknown component type 'Forklift'"),
                in(kBroken,
                   "templates/Wreck.yaml:2:3: expected exactly one root object in a template "
                   "file, found 2"),
                in(kBroken,
                   "templates/Pong.yaml:5:37: template 'Ping' contains itself (Ping -> Pong -> "
                   "Ping)"),
                in(kBroken,
                   "templates/Ping.yaml:5:37: template 'Pong' contains itself (Pong -> Ping -> "
                   "Pong)"),
            }));
}

// Each scene that loads is inspected with where its objects and components were written;
// scenes that fail are not.
TEST(ContentDirectory, CheckHandsEachSceneThatLoadsToTheInspector) {
  // The engine and the directory end with each call, so what the inspector sees is kept as text
  // and not as pointers.
  const auto inspected = [](const fs::path& content) {
    Engine engine;
    ContentDirectory dir(engine, content);
    std::vector<std::string> seen;
    dir.check([&](const std::string& name, const std::string& file,
                  const std::vector<std::unique_ptr<SceneObject>>& roots,
                  const SourcePlaces& places) {
      const auto at = [&](const Entity& e) {
        return "@" + std::to_string(places.of(e).line) + ":" + std::to_string(places.of(e).column);
      };
      std::string line = name + " in " + file + ":";
      // Only the roots and their own components are written out; children are not visited.
      for (const auto& root : roots) {
        line += " " + root->name() + at(*root);
        for (const auto& c : root->components()) line += " " + c->type().name + at(*c);
      }
      seen.push_back(line);
    });
    return seen;
  };
  EXPECT_EQ(inspected(kFleet),
            std::vector<std::string>{"Dock in " + in(kFleet, "scenes/Dock.yaml") +
                                     ": North Depot@3:5 FleetSpawner@5:9 South Depot@7:5 "
                                     "FleetSpawner@9:9"});
  EXPECT_EQ(
      inspected(kBroken),
      std::vector<std::string>{"Office in " + in(kBroken, "scenes/Office.yaml") + ": Desk@2:5"});

  SceneObject elsewhere;
  EXPECT_EQ(SourcePlaces().of(elsewhere).line, 0);
}

TEST(ContentDirectory, ScenesAreTheFilesOfTheScenesFolder) {
  Engine engine;
  ContentDirectory dir(engine, kBroken);
  EXPECT_EQ(dir.scene_names(), (std::vector<std::string>{"Depot Yard", "Garage", "Office"}));
  EXPECT_EQ(dir.template_names(), (std::vector<std::string>{"Ping", "Pong", "Wheel", "Wreck"}));
  EXPECT_TRUE(dir.has_scene("Depot Yard"));
  // A name has to match in full: "Depot" is only the start of "Depot Yard".
  EXPECT_FALSE(dir.has_scene("Depot"));
  EXPECT_EQ(dir.build_scene("Office").front()->name(), "Desk");

  const std::string scenes = " (scenes: Depot Yard, Garage, Office)";
  // templates/Wheel.yaml does exist, so the second name would reach a real file if it were simply
  // joined to the scenes folder. It has to be refused as an unknown scene.
  for (const std::string name : {"Depot", "../templates/Wheel"}) {
    try {
      dir.build_scene(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const LoadError& e) {
      // The name is added after the folder is normalized, since normalizing the whole would fold
      // away the ".." that the message keeps.
      EXPECT_EQ(e.what(), (kBroken / "scenes").lexically_normal().string() + "/" + name +
                              ".yaml:1:1: no scene named '" + name + "'" + scenes);
    }
  }
  // An unknown template gives null, where an unknown scene throws.
  EXPECT_EQ(dir.find_template("../scenes/Office"), nullptr);

  try {
    ContentDirectory(engine, kFixtures / "nowhere");
    ADD_FAILURE() << "a folder without scenes/ was taken for content";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.what(), (kFixtures / "nowhere").string() +
                            ":1:1: not a content directory: expected a scenes/ folder with one "
                            "file per scene");
  }
}

TEST(ContentDirectory, TemplatePathsStartAtTheRootWithOrWithoutItsName) {
  Engine engine;
  ContentDirectory dir(engine, kFleet);
  const std::shared_ptr<Template> bus = dir.find_template("Bus");
  ASSERT_TRUE(bus);
  EXPECT_EQ(bus->name, "Bus");
  SceneObject& root = *bus->root;
  EXPECT_EQ(root.name(), "Bus");
  // The objects of a template belong to no scene; only copies of them enter one.
  EXPECT_EQ(root.scene(), nullptr);
  Transform& stop = root.find_child("Stop")->transform();
  EXPECT_EQ(root.get_component<WalkToTarget>()->target.get(), &stop);
  EXPECT_EQ(root.get_component<LensFlare>()->cam.get(), &stop);
  EXPECT_EQ(root.get_component<Renderer>()->materials.front(),
            engine.service<AssetDb>().find_material("Paint"));
  // Compares pointers, not contents: the template named inside Bus must be the very object that
  // find_template hands out, not a second load of Wheel.
  EXPECT_EQ(root.find_child("Spare")->get_component<FleetSpawner>()->prefab,
            dir.find_template("Wheel"));
}

TEST(ContentDirectory, ATemplateIsLoadedOnceForEveryUse) {
  Engine engine;
  ContentDirectory::install(engine, kFleet);
  ASSERT_TRUE(engine.open_scene("Dock"));
  const auto prefab = [&](const char* path) {
    return only(engine.active_scene()->find_path(path)).get_component<FleetSpawner>()->prefab;
  };
  const std::shared_ptr<Template> bus = engine.find_template("Bus");
  ASSERT_TRUE(bus);
  EXPECT_EQ(prefab("/North Depot"), bus);
  EXPECT_EQ(prefab("/South Depot"), bus);
  // Opening the scene again replaces its objects, so the lambda looks them up afresh, while the
  // template behind them must still be the first one.
  ASSERT_TRUE(engine.open_scene("Dock"));
  EXPECT_EQ(prefab("/North Depot"), bus);
  EXPECT_EQ(engine.find_template("Bus"), bus);
}

TEST(ContentDirectory, ACopyOfATemplateKeepsItsRootNameAndPointsIntoItself) {
  Engine engine;
  ContentDirectory::install(engine, kFleet);
  ASSERT_TRUE(engine.open_scene("Dock"));
  const std::shared_ptr<Template> bus = engine.find_template("Bus");
  ASSERT_TRUE(bus);
  SceneObject& copy = engine.instantiate(*bus->root);
  EXPECT_EQ(copy.name(), "Bus");
  EXPECT_EQ(&only(engine.active_scene()->find_path("/Bus")), &copy);
  SceneObject& stop = only(engine.active_scene()->find_path("/Bus/Stop"));
  // References inside the template must be redirected to the copy's own Stop. If they were copied
  // as they are, they would still point at the template's child, which is in no scene.
  EXPECT_EQ(copy.get_component<WalkToTarget>()->target.get(), &stop.transform());
  EXPECT_EQ(copy.get_component<LensFlare>()->cam.get(), &stop.transform());
  EXPECT_EQ(bus->root->find_child("Stop")->scene(), nullptr);
}

// A scene is read from its file at every load: nothing of an ended scene may stay behind. The
// heap is read through mallinfo2 (the sanitizers' allocator reports nothing there, so only the
// plain build measures).
TEST(ContentDirectory, RepeatedLoadsHoldNoMemory) {
  Engine engine;
  // Retained timeline and log entries would add up over the loads and be counted as memory held by
  // the scenes.
  engine.timeline().set_retain(false);
  engine.log().set_retain(false);
  ContentDirectory::install(engine, kFleet);
  ASSERT_TRUE(engine.open_scene("Dock"));
  const auto reload = [&](int times) {
    for (int i = 0; i < times; ++i) {
      engine.reload_scene();
      engine.frame(1.0 / 60);
    }
  };
  // Warm up: tables that grow to their working size once.
  reload(200);
  // uordblks counts the bytes in use, so freed memory that the allocator keeps for later does not
  // show.
  const std::size_t before = mallinfo2().uordblks;
  constexpr int kLoads = 2000;
  reload(kLoads);
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_EQ(engine.loaded_count("Dock"), 1 + 200 + kLoads);
  // The limit is 2000 * 16 = 32000 bytes over all the loads. One leaked block per load already
  // exceeds it, as the smallest glibc chunk on a 64-bit platform takes 32 bytes. The cast to
  // double lets the printed figure go negative instead of wrapping when less is in use afterwards.
  EXPECT_LT(after, before + kLoads * 16)
      << "bytes held per load: " << (static_cast<double>(after) - before) / kLoads;
}

// Game code asks the engine for templates by name; a broken one reads as missing, with its
// error in the developer log.
TEST(ContentDirectory, TheEngineFindsTemplatesThroughTheDirectory) {
  Engine engine;
  ContentDirectory::install(engine, kBroken);
  EXPECT_TRUE(engine.find_template("Wheel"));
  // Barge has no file, which logs nothing; Wreck has one that cannot be used, and that alone adds
  // the error counted below.
  EXPECT_EQ(engine.find_template("Barge"), nullptr);
  EXPECT_EQ(engine.log().error_count(), 0u);
  EXPECT_EQ(engine.find_template("Wreck"), nullptr);
  ASSERT_EQ(engine.log().error_count(), 1u);
  EXPECT_EQ(engine.log().lines().back().text,
            in(kBroken,
               "templates/Wreck.yaml:2:3: expected exactly one root object in a template file, "
               "found 2"));
}

// Content with a scene and a template, and `scenes/` and `templates/` entries named like
// their files that are not files.
struct OddEntries {
  OddEntries() {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    std::ofstream(root / "scenes" / "Quay.yaml") << "objects:\n  - name: Bollard\n";
    std::ofstream(root / "templates" / "Hull.yaml") << "objects:\n  - name: Hull\n";
    ::mkfifo((root / "scenes" / "Pipe.yaml").c_str(), 0644);
    ::mkfifo((root / "templates" / "Drain.yaml").c_str(), 0644);
    ::mkfifo((root / "scenes" / "notes.txt").c_str(), 0644);  // not named like a scene
    // A link's target is resolved from the folder that holds the link: the first leads back to
    // itself, the second reaches the sibling folder, and the third names nothing.
    fs::create_symlink("Loop.yaml", root / "scenes" / "Loop.yaml");
    fs::create_symlink("../templates", root / "scenes" / "Templates.yaml");
    fs::create_symlink("Nowhere.yaml", root / "scenes" / "Gone.yaml");
    fs::create_directory(root / "scenes" / "Folder.yaml");
  }
  std::string entry(const std::string& relative) const {
    return (root / relative).lexically_normal().string();
  }

  // Must stay declared before root, which is initialized from it. Both are ready before the
  // constructor's body writes the files.
  engine::testing::TempDir temp{"odd-content"};
  fs::path root = temp.path();
};

TEST(ContentDirectory, CheckNamesEveryEntryThatIsNotAFile) {
  OddEntries content;
  Engine engine;
  ContentDirectory dir(engine, content.root);
  EXPECT_EQ(dir.scene_names(), std::vector<std::string>{"Quay"});
  EXPECT_EQ(dir.template_names(), std::vector<std::string>{"Hull"});
  // Opening a FIFO for reading normally waits for a writer, so a check that opened Pipe.yaml would
  // hang here instead of failing. notes.txt is a FIFO too, but without the .yaml ending it is
  // passed over.
  EXPECT_EQ(
      messages(dir.check()),
      (std::vector<std::string>{
          content.entry("scenes/Folder.yaml") + ":1:1: not a scene file: it is a folder",
          content.entry("scenes/Gone.yaml") +
              ":1:1: not a scene file: it is a symbolic link that cannot be followed: No such "
              "file or directory",
          content.entry("scenes/Loop.yaml") +
              ":1:1: not a scene file: it is a symbolic link that loops",
          content.entry("scenes/Pipe.yaml") + ":1:1: not a scene file: it is a FIFO",
          content.entry("scenes/Templates.yaml") +
              ":1:1: not a scene file: it is a link to a folder",
          content.entry("templates/Drain.yaml") + ":1:1: not a template file: it is a FIFO",
      }));
}

// A folder that cannot be looked into is an error that names it, not an empty folder.
TEST(ContentDirectory, FoldersThatCannotBeReadAreErrors) {
  OddEntries content;
  fs::remove_all(content.root / "templates");
  fs::create_symlink("templates", content.root / "templates");
  Engine engine;
  // The odd entries in scenes/ are still reported, so the error for templates/ is the last one and
  // not the only one.
  EXPECT_EQ(messages(ContentDirectory(engine, content.root).check()).back(),
            content.entry("templates") +
                ":1:1: cannot read the folder: Too many levels of symbolic links");

  // An unreadable templates/ still let the directory be opened and showed up in check(). With
  // scenes/ the constructor itself throws, using the text of unreadable() behind the root's path
  // and ":1:1: ".
  fs::remove_all(content.root / "scenes");
  fs::create_symlink("scenes", content.root / "scenes");
  EXPECT_EQ(
      ContentDirectory::unreadable(content.root),
      "cannot read " + (content.root / "scenes").string() + ": Too many levels of symbolic links");
  try {
    ContentDirectory(engine, content.root);
    ADD_FAILURE() << "content whose scenes/ cannot be read was opened";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.what(), content.root.string() + ":1:1: cannot read " +
                            (content.root / "scenes").string() +
                            ": Too many levels of symbolic links");
  }
}

TEST(ContentDirectory, FoldersWithoutPermissionAreErrors) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  OddEntries content;
  const fs::path scenes = content.root / "scenes";
  ::chmod(scenes.c_str(), 0);
  Engine engine;
  // With mode 0 the folder can still be found from its parent, so the constructor succeeds and it
  // is listing the folder that fails. The mode is put back before the assertions, so a failed one
  // cannot leave a locked folder behind.
  const auto errors = messages(ContentDirectory(engine, content.root).check());
  ::chmod(scenes.c_str(), 0755);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(),
            content.entry("scenes") + ":1:1: cannot read the folder: Permission denied");

  ::chmod(content.root.c_str(), 0);
  // Now the root is locked, and nothing below it can be reached. The message therefore names
  // scenes/, although that folder's own mode is back to normal.
  const auto why = ContentDirectory::unreadable(content.root);
  ::chmod(content.root.c_str(), 0755);
  EXPECT_EQ(why, "cannot read " + scenes.string() + ": Permission denied");
}

}  // namespace
}  // namespace engine
