/*
 * Plays short scenarios on the Yard fixture and checks the map drawn from them at three levels:
 * the SceneMap data, the pixels of a picture painted in memory, and the files the commands write.
 * map_of_run supplies the data, and MapLayout turns a ground point into the pixel to look at.
 * Colours are compared with over_ground and near, because map colours may be translucent. Ground
 * points are (x, z) of the world, with north along positive z. The positions in the tests are
 * those of the fixture's objects, so moving an object there means changing them here.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "Commands.h"
#include "MapCommand.h"
#include "MapPicture.h"
#include "RunOutput.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "SceneMap.h"
#include "platform/content/ContentDirectory.h"
#include "support/EngineTestSupport.h"

#ifndef MT_MAP_FIXTURE_DIR
#error "MT_MAP_FIXTURE_DIR names the content directory of the map tests"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace map_colours;

const fs::path kYard = MT_MAP_FIXTURE_DIR;

// The player walks a square's three sides, the car drives north, and one expectation fails.
constexpr const char* kWalkAbout = R"(
scene: Yard
run: 10
steps:
  - {at: 0, walk: {object: /Player, to: [-15, 0, 0], speed: 5}}
  - {at: 2, expect: {object: /Gate, active: false}}
  - {at: 3.5, walk: {object: /Player, to: [-15, 0, -15], speed: 5}}
  - {at: 7, walk: {object: /Player, to: [0, 0, -15], speed: 10}}
  - {at: 0, drive: {throttle: 1}}
  - {at: 4, drive: {throttle: 0, brake: 1}}
)";

// Plays the text to its end without a command and maps the scene as it then stands. The run's
// result is dropped, so a failed expectation shows up in the map's failures and not as an error
// here. The engine is gone when this returns, while the tests go on reading the map.
SceneMap map_of_run(const std::string& text) {
  engine::Engine engine;
  auto content = engine::ContentDirectory::install(engine, kYard);
  const Scenario scenario = Scenario::parse(
      std::make_shared<engine::YamlDocument>(engine::YamlDocument::parse(text, "yard.yaml")));
  // Takes the run's messages, which nobody reads, to keep them out of the test log.
  std::ostringstream sink;
  RunOutput output(sink, true);
  // Filled by the runner through the pointer below and read by SceneMap::of afterwards, so it has
  // to outlive the run.
  RunTrack track;
  ScenarioRunner runner(engine, content, scenario, output, &track);
  runner.run();
  return SceneMap::of(*engine.active_scene(), &track, "Yard");
}

// Channels from 0 to 255, as integers, so that differences can be negative without wrapping.
struct Rgb {
  int r, g, b;
};

// Lets near name both colours when they differ.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The colour a translucent colour takes over the ground.
Rgb over_ground(const MapColour& c) {
  // Weighs the colour by its alpha and the ground by the rest, then scales to 0..255. A channel of
  // 1 at alpha 0.5 over a ground of 0.5 gives 255 * 0.75 = 191.25, so 191.
  const auto mix = [&](double top, double under) {
    return static_cast<int>(std::lround(255 * (top * c.a + under * (1 - c.a))));
  };
  return {mix(c.r, kGround.r), mix(c.g, kGround.g), mix(c.b, kGround.b)};
}

::testing::AssertionResult near(const Rgb& seen, const Rgb& want) {
  // The worst channel decides, so a large error in one is not averaged away by the other two.
  const int off =
      std::max({std::abs(seen.r - want.r), std::abs(seen.g - want.g), std::abs(seen.b - want.b)});
  // A little room for rounding while blending: 100 against 103 passes, 100 against 104 does not.
  if (off <= 3) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "saw " << seen << ", expected " << want;
}

// A deleter type without state lets a Surface be made from the pointer alone. Destroying drops one
// reference, and cairo frees the surface with the last.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The point must lie inside the image, as nothing checks it. Alpha is ignored, so the result is
// the plain colour only where the picture is opaque: ARGB32 stores colours already multiplied by
// alpha.
Rgb pixel(cairo_surface_t* surface, int x, int y) {
  // Cairo may still hold drawing back; it has to be finished before the memory is read directly.
  cairo_surface_flush(surface);
  // Rows are found by the stride, in bytes, which may be longer than four times the width.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  // Cairo stores a pixel as a 32-bit word in the machine's own byte order, so it is copied whole
  // and taken apart by shifts. 0x00FF8040 gives 255, 128, 64.
  std::uint32_t v = 0;
  std::memcpy(&v, row + 4 * x, 4);
  return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
          static_cast<int>(v & 255)};
}

// The pixel of a point on the ground in a picture drawn with the layout.
Rgb pixel_at(cairo_surface_t* surface, const MapLayout& layout, glm::vec2 ground) {
  // The cast cuts the fraction off, which picks the pixel that contains the point: 12.7 lies in
  // pixel 12.
  const glm::dvec2 p = layout.to_pixel(ground);
  return pixel(surface, static_cast<int>(p.x), static_cast<int>(p.y));
}

// A map drawn in memory, read back as a reader sees it.
class Picture {
 public:
  explicit Picture(const SceneMap& map, int width = 800)
      : layout_(map, width),
        surface_(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout_.width(), layout_.height())) {
    // The context takes its own reference to the surface, so destroying it after painting leaves
    // the pixels with surface_.
    cairo_t* cr = cairo_create(surface_.get());
    paint_map(cr, map, layout_);
    cairo_destroy(cr);
  }
  Rgb at(glm::vec2 ground) const { return pixel_at(surface_.get(), layout_, ground); }
  // The top left pixel, or with far the bottom right one, whose indices are one less than the
  // size.
  Rgb corner(bool far) const {
    return far ? pixel(surface_.get(), layout_.width() - 1, layout_.height() - 1)
               : pixel(surface_.get(), 0, 0);
  }
  const MapLayout& layout() const { return layout_; }

 private:
  // Must stay declared before surface_: members are initialised in this order, and the surface
  // takes its size from the layout.
  MapLayout layout_;
  Surface surface_;
};

// With alpha 0 only the ground's part of the mix remains, which gives the ground in the same
// rounded integers as the other colours.
const Rgb kGroundRgb = over_ground({kGround.r, kGround.g, kGround.b, 0});

TEST(MapOfAScene, VolumesShowTheirKindAtTheirCentresAndTheCornersAreGround) {
  // A run of 0 s maps the scene at its first frame, before anything has moved.
  const SceneMap map = map_of_run("scene: Yard\nrun: 0");
  const Picture picture(map);
  // The last case expects bare ground: of the chain's checkpoints, only the one shown is filled.
  const struct {
    const char* what;
    glm::vec2 centre;
    Rgb want;
  } cases[] = {
      {"trigger box", {10, 10}, over_ground(kTrigger)},
      {"trigger sphere", {-10, -10}, over_ground(kTrigger)},
      {"the chain's shown checkpoint", {0, 20}, over_ground(kCurrentCheckpoint)},
      {"a checkpoint still to come", {15, 20}, kGroundRgb},
  };
  for (const auto& c : cases) EXPECT_TRUE(near(picture.at(c.centre), c.want)) << c.what;
  EXPECT_TRUE(near(picture.corner(false), kGroundRgb));
  EXPECT_TRUE(near(picture.corner(true), kGroundRgb));
  // The frame holds the yard with a margin, not the widgets, which are far off on the screen,
  // nor what is beyond any map's reach.
  for (const glm::vec2 edge : {glm::vec2(-20, -20), glm::vec2(15, 20)}) {
    // Both points have to fall strictly inside the drawing area, which shows that there is a
    // margin.
    const glm::dvec2 p = picture.layout().to_pixel(edge);
    EXPECT_GT(p.x, picture.layout().area_left());
    EXPECT_LT(p.x, picture.layout().area_left() + picture.layout().area_width());
    EXPECT_GT(p.y, picture.layout().area_top());
    EXPECT_LT(p.y, picture.layout().area_top() + picture.layout().area_height());
  }
  // Guards against a frame stretched by far-off objects. 40 units must fill more than 0.8 of the
  // width, so the frame has to be less than 50 units across.
  EXPECT_GT(picture.layout().pixels_per_world_unit() * 40, 0.8 * picture.layout().area_width());
}

TEST(MapOfAScene, ChainsAreNumberedInPlayOrderAndFollowTheCheckpointShown) {
  const SceneMap start = map_of_run("scene: Yard\nrun: 0");
  ASSERT_EQ(start.chains.size(), 1u);
  // Writes a chain as one character a link, with a star for the checkpoint shown: "*.." means the
  // first of three.
  const auto current = [](const SceneMap& m) {
    std::string s;
    for (const SceneMap::Link& l : m.chains.front().links) s += l.current ? '*' : '.';
    return s;
  };
  EXPECT_EQ(current(start), "*..");
  // A number sits at the north-west corner of its stop's volume (Stop3 at 15, -5), off its
  // centre.
  EXPECT_EQ(start.chains.front().links[2].corner, glm::vec2(13.5f, -3.5f));

  // Hides the first stop and shows the second in the same moment, which is how the chain moves on.
  // The rest of the half second leaves time for both steps.
  const SceneMap later = map_of_run(R"(
scene: Yard
run: 0.5
steps:
  - {at: 0.1, hide: /Route/Stop1}
  - {at: 0.1, show: /Route/Stop2}
)");
  EXPECT_EQ(current(later), ".*.");
  EXPECT_TRUE(near(Picture(later).at({15, 20}), over_ground(kCurrentCheckpoint)));
  EXPECT_TRUE(near(Picture(later).at({0, 20}), kGroundRgb));

  // Counts the marks of a name instead of just finding one, so a mark drawn twice fails too.
  const auto named = [&](const std::string& name) {
    return std::count_if(start.marks.begin(), start.marks.end(),
                         [&](const SceneMap::Mark& m) { return m.name == name; });
  };
  EXPECT_EQ(named("Gate"), 1);
  // Counts cannot be negative, so a sum of 0 means that none of the three is marked.
  EXPECT_EQ(named("Canvas") + named("Title") + named("Beyond"), 0);
  // An inactive object shows, but not what it holds: another level's content.
  EXPECT_EQ(named("Level2"), 1);
  EXPECT_EQ(named("Hidden"), 0);
}

TEST(MapOfAScene, ACameraLooksWhereItFaces) {
  const SceneMap map = map_of_run("scene: Yard\nrun: 0");
  ASSERT_EQ(map.cameras.size(), 1u);
  EXPECT_EQ(map.cameras[0].at, glm::vec2(20, -20));
  EXPECT_NEAR(map.cameras[0].heading, 0, 1e-5);  // pitched down, facing north
  // The default 60 degrees high at 16:9 is about 91 degrees across.
  EXPECT_NEAR(map.cameras[0].spread * 180 / std::numbers::pi, 91.5, 0.5);
  // Looking straight down, the forward direction has no part along the ground to take a heading
  // from, which is the case this move sets up. A step at 0 still runs in a run of 0 s, as both
  // fall on frame 0.
  const SceneMap turned = map_of_run(R"(
scene: Yard
run: 0
steps:
  - {at: 0, move: {object: /Overview, to: [20, 10, -20], rotation: [90, 90, 0]}}
)");
  // Straight down, the top of its view faces east.
  EXPECT_NEAR(turned.cameras[0].heading, std::numbers::pi / 2, 1e-4);
}

TEST(MapOfARun, PathsPassThroughTheirWaypointsAndFailuresAreMarked) {
  // Each side is 15 units and is finished before the next walk starts: 3 s at speed 5 from 0, 3 s
  // from 3.5, and 1.5 s at speed 10 from 7.
  const SceneMap map = map_of_run(kWalkAbout);
  const Picture picture(map);
  // The corners and the middles of the sides: a path cut short across a corner would miss some of
  // them.
  for (const glm::vec2 p : {glm::vec2(-7.5f, 0), glm::vec2(-15, 0), glm::vec2(-15, -7.5f),
                            glm::vec2(-15, -15), glm::vec2(-7.5f, -15)}) {
    EXPECT_TRUE(near(picture.at(p), over_ground(kPlayerPath))) << p.x << ", " << p.y;
  }
  // The car: 1 s to full speed, 3 s at it, then it brakes to a stop.
  EXPECT_TRUE(near(picture.at({-20, -10}), over_ground(kVehiclePath)));
  // The car drives north, so it never comes to this point south of the last one.
  EXPECT_TRUE(near(picture.at({-20, -22}), kGroundRgb));
  ASSERT_EQ(map.failures.size(), 1u);
  const RunTrack::Failure& f = map.failures[0];
  EXPECT_EQ(f.line, 6);
  EXPECT_EQ(f.what, "/Gate active false");
  // The place is optional and is read through below, so the test has to stop here if there is
  // none.
  ASSERT_TRUE(f.at);
  EXPECT_NEAR(f.at->x, -10, 0.2);  // where the player was after 2 s at 5 units a second
  EXPECT_NEAR(f.at->y, 0, 1e-4);
  // The failure lies on the player's own path, so its colour shows here only if the mark is
  // painted over the path.
  EXPECT_TRUE(near(picture.at(*f.at), over_ground(kFailure)));
}

// Player and car are both hidden at 0.1 s, well before the expectation fails at 0.5 s. The failure
// must still be recorded, with an empty place.
TEST(MapOfARun, AFailureWithoutAPlayerIsListedWithoutAPlace) {
  const SceneMap map = map_of_run(R"(
scene: Yard
run: 1
steps:
  - {at: 0.1, hide: /Player}
  - {at: 0.1, hide: /Car}
  - {at: 0.5, expect: {object: /Gate, active: false}}
)");
  ASSERT_EQ(map.failures.size(), 1u);
  EXPECT_FALSE(map.failures[0].at);
}

TEST(MapOfARun, AStraightWalkKeepsOnlyItsTurns) {
  // In the second case the repeated (1, 0) adds nothing, (1, 1) is a turn and so fixes (1, 0), and
  // (1, 2) goes on in the same direction and takes the place of (1, 1).
  const struct {
    std::vector<glm::vec2> walked;
    std::vector<glm::vec2> kept;
  } cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
      {{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 0}, {1, 2}}},
      // Going back the same way turns at the far end.
      {{{0, 0}, {2, 0}, {1, 0}}, {{0, 0}, {2, 0}, {1, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<glm::vec2> run;
    for (const glm::vec2 p : c.walked) RunTrack::extend(run, p);
    EXPECT_EQ(run, c.kept);
  }
}

// Were the two stretches joined in one run, the map would show a line from where the car vanished
// to where it came back, a way it never drove.
TEST(MapOfARun, AVehicleLeftAndBackStartsANewRun) {
  const SceneMap map = map_of_run(R"(
scene: Yard
run: 3
steps:
  - {at: 0, drive: {throttle: 1}}
  - {at: 1, hide: /Car}
  - {at: 2, move: {object: /Car, to: [-20, 0, 10]}}
  - {at: 2, show: /Car}
)");
  const auto car = std::find_if(map.paths.begin(), map.paths.end(),
                                [](const SceneMap::Path& p) { return p.name == "Car"; });
  // The search may come to the end of the list, which must not be dereferenced.
  ASSERT_NE(car, map.paths.end());
  EXPECT_EQ(car->mover, Mover::Vehicle);
  ASSERT_EQ(car->runs.size(), 2u);
  // Placed, then driven on for the rest of that frame.
  EXPECT_EQ(car->runs[1].front().x, -20);
  // The 0.5 leaves room for one frame of driving: at 60 frames a second that covers speeds up to
  // 30 units a second.
  EXPECT_NEAR(car->runs[1].front().y, 10, 0.5);
}

// ---- the commands ----------------------------------------------------------------------------

fs::path walk_about(const engine::testing::TempDir& dir) {
  const fs::path file = dir.file("walk.yaml");
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before a command opens it.
  std::ofstream(file) << kWalkAbout;
  return file;
}

// A PNG map of a run, drawn the default width, with the layout of the same run.
struct MapFile {
  // Plays the run again to get its layout, so the text must be the run the command drew; another
  // could be framed differently and put every point on the wrong pixel. Cairo answers an
  // unreadable file with a surface in an error state, not null, so tests check the status before
  // they look at a pixel.
  MapFile(const fs::path& file, const std::string& run)
      : layout(map_of_run(run), MapLayout::kDefaultWidth),
        png(cairo_image_surface_create_from_png(file.c_str())) {}
  Rgb at(glm::vec2 ground) const { return pixel_at(png.get(), layout, ground); }

  MapLayout layout;
  Surface png;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text, which
// then fails the comparison.
std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MapCommand, WritesEachFormatTheFileNames) {
  engine::testing::TempDir dir("map");
  // Draws the yard to a file of this name, checks exit code and message, and returns the path. The
  // checks are EXPECT because a fatal assertion cannot be used in a function that returns a value.
  const auto draw = [&](const std::string& name) {
    MapOptions options;
    options.content = kYard;
    options.scene = "Yard";
    options.out = dir.file(name);
    options.size = 640;
    std::ostringstream out, err;
    EXPECT_EQ(map(options, out, err), kHeld) << err.str();
    EXPECT_EQ(out.str(), "missiontown: map written to " + options.out.string() + "\n");
    return options.out;
  };
  const Surface png(cairo_image_surface_create_from_png(draw("yard.png").c_str()));
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  // The size option is the picture's width in pixels; its height follows from the map.
  EXPECT_EQ(cairo_image_surface_get_width(png.get()), 640);
  EXPECT_TRUE(near(pixel(png.get(), 0, 0), kGroundRgb));

  // The capitals show that the format is chosen whatever the case of the ending.
  const fs::path svg = draw("yard.SVG");
  // The parser may not go to the network and prints no errors of its own; a document that is not
  // well-formed comes back null.
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadFile(svg.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR), &xmlFreeDoc);
  ASSERT_NE(doc, nullptr) << "not well-formed XML: " << svg;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");

  EXPECT_EQ(file_text(draw("yard.pdf")).substr(0, 5), "%PDF-");
}

TEST(MapCommand, PlayDrawsTheEndOfItsRun) {
  engine::testing::TempDir dir("map");
  PlayOptions options;
  options.content = kYard;
  options.script = walk_about(dir);
  options.map = dir.file("walk.png");
  options.quiet = true;
  std::ostringstream out, err;
  // The script's one failed expectation decides the exit code, yet the map must be written all the
  // same.
  EXPECT_EQ(play(options, out, err), kFailed);
  EXPECT_NE(out.str().find("0 passed, 1 failed"), std::string::npos) << out.str();

  const MapFile drawn(*options.map, kWalkAbout);
  ASSERT_EQ(cairo_surface_status(drawn.png.get()), CAIRO_STATUS_SUCCESS);
  // The height comes out of the layout, so equal heights show that the layout computed here fits
  // the file.
  EXPECT_EQ(cairo_image_surface_get_height(drawn.png.get()), drawn.layout.height());
  EXPECT_TRUE(near(drawn.at({-15, -15}), over_ground(kPlayerPath)));
}

TEST(MapCommand, AtDrawsTheRunAsItWasThen) {
  engine::testing::TempDir dir("map");
  MapOptions options;
  options.content = kYard;
  options.script = walk_about(dir);
  // The expectation at 2 s lies before this moment, so it is still checked and the command still
  // reports a failure.
  options.at = 5;
  options.out = dir.file("walk.png");
  std::ostringstream out, err;
  EXPECT_EQ(map(options, out, err), kFailed);
  // The steps after the moment are left out on purpose: no warning that they did not run.
  EXPECT_EQ(out.str().find("not run"), std::string::npos) << out.str();

  // The same script cut to 5 s gives the layout of what the command drew. The 7 is the length of
  // "run: 10".
  std::string until_then = kWalkAbout;
  until_then.replace(until_then.find("run: 10"), 7, "run: 5");
  const MapFile drawn(options.out, until_then);
  ASSERT_EQ(cairo_surface_status(drawn.png.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(near(drawn.at({-15, -3}), over_ground(kPlayerPath)));  // 1.5 s down the second side
  // The second walk starts at 3.5 s, so by 5 s it has covered 1.5 * 5 = 7.5 units and not yet come
  // to -10.
  EXPECT_TRUE(near(drawn.at({-15, -10}), kGroundRgb));
}

// An unusable target is known before anything is played, so a long run is not wasted. Covers an
// ending that names no format and a folder that does not exist.
TEST(MapCommand, AMapThatCannotBeWrittenStopsBeforeTheRun) {
  engine::testing::TempDir dir("map");
  const struct {
    fs::path out;
    std::string error;
  } cases[] = {
      {dir.file("yard.gif"), "must be a .png, .svg or .pdf file"},
      {dir.file("no/yard.png"), "cannot write the map " + dir.file("no/yard.png") +
                                    ": there is no folder " + dir.file("no")},
  };
  for (const auto& c : cases) {
    PlayOptions options;
    options.content = kYard;
    options.scene = "Yard";
    options.seconds = 1;
    options.map = c.out;
    std::ostringstream out, err;
    EXPECT_EQ(play(options, out, err), kBadInput);
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    // The run reports on out, so an empty text shows that it never began.
    EXPECT_EQ(out.str(), "") << "nothing was played";
  }
}

}  // namespace
}  // namespace app
