/*
 * Draws a SceneMap with Cairo into a PNG, SVG or PDF file. write_map checks the file name, works
 * out a MapLayout, opens the file and a surface of the right kind, and lets a Painter draw on it.
 * The layout is settled before anything is drawn, from the same legend, legend_columns and
 * failure_lines rules that the drawing follows, and the two must stay in step or the legend will
 * not fit its space. The Painter's methods share one Cairo context, whose font, dash and line
 * width carry over between calls, and the list taken_, which keeps names off marks and off each
 * other.
 */
#include "MapPicture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Scenario.h"

namespace app {

namespace fs = std::filesystem;
using namespace map_colours;

namespace {

constexpr MapColour kInk{0.15, 0.15, 0.17};
constexpr MapColour kFaded{0.55, 0.55, 0.55};
// The fourth number is the opacity, kept low so that overlapping colliders show through one
// another.
constexpr MapColour kSolidFill{0.35, 0.35, 0.38, 0.12};
constexpr MapColour kTriggerLine{0.10, 0.36, 0.66};
constexpr MapColour kCheckpointLine{0.80, 0.38, 0.02};
constexpr MapColour kCamera{0.22, 0.30, 0.42};
constexpr MapColour kCameraView{0.22, 0.30, 0.42, 0.25};
constexpr MapColour kWhite{1, 1, 1};

// The smallest part of the ground a map shows, in world units, and its margin around what it
// shows, as a share of the larger side.
constexpr float kMinSpan = 10;
constexpr float kMargin = 0.04f;
// How tall the ground's part may be against its width, so that a long road stays readable.
constexpr double kMinAspect = 0.35;
constexpr double kMaxAspect = 1.5;
// Pixels (in size units) around the ground's part, the height of a legend row and the width
// of a legend column.
constexpr double kPad = 60;
constexpr double kRow = 22;
constexpr double kColumn = 250;
// The size of a checkpoint's number.
constexpr double kBadgeRadius = 8;
// Failures listed under the legend; the rest are counted.
constexpr std::size_t kListedFailures = 8;

// What the legend explains; only what the map shows is listed.
enum class Entry {
  Object,
  InactiveObject,
  Collider,
  Trigger,
  CurrentCheckpoint,
  WaitingCheckpoint,
  Camera,
  PlayerPath,
  VehiclePath,
  WalkerPath,
  Failure,
};

// A single point makes no line, so a path needs a run of two or more. The legend and
// Painter::paths both ask this, so that a path is listed only if it is drawn.
bool drawn(const SceneMap::Path& p) {
  return std::any_of(p.runs.begin(), p.runs.end(), [](const auto& r) { return r.size() >= 2; });
}

// The order of the add calls is the order in the legend. MapLayout counts the entries to reserve
// room and legend_strip draws them, so the result must depend on the map alone.
std::vector<Entry> legend(const SceneMap& map) {
  const auto any_mark = [&](bool active) {
    // Only bare marks count, as marks draws a dot for no others.
    return std::any_of(map.marks.begin(), map.marks.end(),
                       [&](const SceneMap::Mark& m) { return m.bare && m.active == active; });
  };
  const auto any_volume = [&](auto&& pred) {
    return std::any_of(map.volumes.begin(), map.volumes.end(), pred);
  };
  const auto any_path = [&](Mover mover) {
    return std::any_of(map.paths.begin(), map.paths.end(),
                       [&](const SceneMap::Path& p) { return p.mover == mover && drawn(p); });
  };
  std::vector<Entry> entries;
  const auto add = [&](bool present, Entry e) {
    if (present) entries.push_back(e);
  };
  add(any_mark(true), Entry::Object);
  add(any_mark(false) || any_volume([](const auto& v) { return !v.active; }),
      Entry::InactiveObject);
  add(any_volume([](const auto& v) { return v.active && !v.trigger; }), Entry::Collider);
  add(any_volume([](const auto& v) {
        return v.active && v.trigger && v.checkpoint == SceneMap::Checkpoint::None;
      }),
      Entry::Trigger);
  // Asks the links and not the volumes, because the numbered badges are drawn from the links. A
  // chain whose single link is current adds no waiting entry.
  const auto any_link = [&](bool current) {
    return std::any_of(map.chains.begin(), map.chains.end(), [&](const SceneMap::Chain& c) {
      return std::any_of(c.links.begin(), c.links.end(),
                         [&](const SceneMap::Link& l) { return l.current == current; });
    });
  };
  add(any_link(true), Entry::CurrentCheckpoint);
  add(any_link(false), Entry::WaitingCheckpoint);
  add(!map.cameras.empty(), Entry::Camera);
  add(any_path(Mover::Player), Entry::PlayerPath);
  add(any_path(Mover::Vehicle), Entry::VehiclePath);
  add(any_path(Mover::Walker), Entry::WalkerPath);
  add(!map.failures.empty(), Entry::Failure);
  return entries;
}

// Past the limit, one more line tells how many are left: 8 failures take 8 lines, while 12 take 9,
// the last being "and 4 more".
std::size_t failure_lines(const SceneMap& map) {
  const std::size_t n = map.failures.size();
  return n > kListedFailures ? kListedFailures + 1 : n;
}

// Reads just the layout's width and unit, since the MapLayout constructor calls this before its
// other members are complete. At a width of 1000 and a unit of 1 there is room for 880 / 250, so 3
// columns; a narrow picture still gets one.
std::size_t legend_columns(const MapLayout& layout) {
  const double room = layout.width() - 2 * kPad * layout.unit();
  return std::max<std::size_t>(1, static_cast<std::size_t>(room / (kColumn * layout.unit())));
}

// ---- drawing helpers ------------------------------------------------------------------------

void colour(cairo_t* cr, const MapColour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A box in pixels with y growing downward, so y0 is the top; x0 <= x1 and y0 <= y1 are taken for
// granted. Boxes that merely touch do not overlap, and a box may touch the edges of the one it is
// inside.
struct Rect {
  double x0, y0, x1, y1;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Rect& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  Rect grown(double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

Rect around(glm::dvec2 p, double r) { return {p.x - r, p.y - r, p.x + r, p.y + r}; }

// Draws one map on one context. It keeps references to the map and the layout and does not own the
// context, so all three must outlive it.
class Painter {
 public:
  Painter(cairo_t* cr, const SceneMap& map, const MapLayout& layout)
      : cr_(cr), map_(map), layout_(layout), u_(layout.unit()) {}

  void paint();

 private:
  glm::dvec2 px(glm::vec2 g) const { return layout_.to_pixel(g); }
  // Turns a size unit into pixels, so that text, dots and lines scale with the picture. Lengths on
  // the ground go through the layout's scale instead.
  double u(double size) const { return size * u_; }
  void font(double size, bool bold = false) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, u(size));
  }
  void dashed(bool on) {
    // Cairo takes a count of 0 as a solid line. The choice stays on the context until the next
    // call.
    const double dash[] = {u(5), u(3)};
    cairo_set_dash(cr_, dash, on ? 2 : 0, 0);
  }
  void line_width(double size) { cairo_set_line_width(cr_, u(size)); }
  // Text whose left end of the baseline is at (x, y), on a halo of ground.
  void text(const std::string& s, double x, double y, const MapColour& c);
  // Text centred on (x, y).
  void centred_text(const std::string& s, double x, double y, const MapColour& c);
  // Measures with the font now set, so font has to be called first. The box is relative to the
  // start of the baseline, which makes its top negative.
  Rect text_box(const std::string& s) const;
  // Puts a name beside the footprint of the mark `owner`, in the first free place of four;
  // none when all are taken.
  void label(const std::string& s, const Rect& footprint, const MapColour& c,
             std::size_t owner = kNoOwner);

  void volume_path(const SceneMap::Volume& v);
  Rect pixel_rect(glm::vec2 low, glm::vec2 high) const;
  Rect footprint(const SceneMap::Mark& m) const;
  // A camera's view seen from above: a sector around its heading.
  void view(glm::dvec2 at, double heading, double spread, double length);
  void cross_mark(glm::dvec2 at, double r);
  void badge(glm::dvec2 at, int number, bool current);
  void swatch(Entry e, double x, double y);

  void volumes();
  void chains();
  void paths();
  void cameras();
  void marks();
  void failures();
  void names();
  void north_arrow();
  void scale_bar();
  void legend_strip();

  cairo_t* cr_;
  const SceneMap& map_;
  const MapLayout& layout_;
  double u_;
  // Where names may not go, and the mark whose footprint it is.
  static constexpr std::size_t kNoOwner = static_cast<std::size_t>(-1);
  struct Taken {
    Rect rect;
    std::size_t owner = kNoOwner;
  };
  std::vector<Taken> taken_;
};

void Painter::text(const std::string& s, double x, double y, const MapColour& c) {
  cairo_move_to(cr_, x, y);
  // The letters are a path that is stroked in the ground's colour and then filled. Half of the
  // stroke's 3 units lies outside the letters and forms the halo; the stroke must preserve the
  // path, or there would be nothing left to fill.
  cairo_text_path(cr_, s.c_str());
  colour(cr_, kGround);
  dashed(false);
  line_width(3);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr_);
  colour(cr_, c);
  cairo_fill(cr_);
}

void Painter::centred_text(const std::string& s, double x, double y, const MapColour& c) {
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  // Centres the visible shape rather than the advance: the bearings tell how far the ink starts
  // from the origin, so a narrow digit still sits in the middle of its badge.
  cairo_move_to(cr_, x - e.x_bearing - e.width / 2, y - e.y_bearing - e.height / 2);
  colour(cr_, c);
  cairo_show_text(cr_, s.c_str());
}

Rect Painter::text_box(const std::string& s) const {
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  cairo_font_extents_t f;
  cairo_font_extents(cr_, &f);
  // The font's own ascent and descent give names of one size the same height, whatever letters
  // they hold.
  return {0, -f.ascent, e.x_advance, f.descent};
}

void Painter::label(const std::string& s, const Rect& footprint, const MapColour& c,
                    std::size_t owner) {
  if (s.empty()) return;
  const Rect box = text_box(s);
  const double w = box.x1, gap = u(4);
  const Rect f = footprint.grown(gap);
  const double mid = (f.y0 + f.y1) / 2 - (box.y0 + box.y1) / 2;
  const double centre = (f.x0 + f.x1) / 2 - w / 2;
  // In order of preference: right, above, left, below. Each is the start of a baseline, so the
  // box's own top or bottom is subtracted to bring its edge to the footprint's.
  const glm::dvec2 places[] = {
      {f.x1, mid}, {centre, f.y0 - box.y1}, {f.x0 - w, mid}, {centre, f.y1 - box.y0}};
  // The upper limit, 36 units down, lies below the title's baseline at 30, and the lower one keeps
  // names out of the legend.
  const Rect room{u(2), u(kPad) * 0.6, layout_.width() - u(2), layout_.legend_top() - u(2)};
  // A mark's name may lie over its own footprint's surroundings and within what encloses it.
  const auto blocks = [&](const Taken& t, const Rect& r) {
    // Without an owner, as for a failure's number, each taken box that overlaps blocks the place.
    const bool own = owner != kNoOwner && (t.owner == owner || footprint.inside(t.rect));
    return !own && t.rect.overlaps(r);
  };
  for (const glm::dvec2 at : places) {
    const Rect r{at.x + box.x0, at.y + box.y0, at.x + box.x1, at.y + box.y1};
    if (!r.inside(room) ||
        std::any_of(taken_.begin(), taken_.end(), [&](const Taken& t) { return blocks(t, r); })) {
      continue;
    }
    text(s, at.x, at.y, c);
    // Names drawn earlier claim their place, so the order of the calls decides who gets a name
    // when room is short.
    taken_.push_back({r});
    return;
  }
}

// The ground's y grows upward and the picture's downward, so the low corner has the larger pixel
// y; min and max put the edges in order again.
Rect Painter::pixel_rect(glm::vec2 low, glm::vec2 high) const {
  const glm::dvec2 a = px(low), b = px(high);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Painter::volume_path(const SceneMap::Volume& v) {
  cairo_new_path(cr_);
  // No outline means a circle. Its radius is a length on the ground, so it is multiplied by the
  // map's scale and not by the size unit.
  if (v.outline.empty()) {
    const glm::dvec2 c = px(v.centre);
    cairo_arc(cr_, c.x, c.y, v.radius * layout_.pixels_per_world_unit(), 0, 2 * std::numbers::pi);
    return;
  }
  for (const glm::vec2 p : v.outline) {
    const glm::dvec2 q = px(p);
    // With no current point yet, Cairo treats the first line_to as a move, so the loop needs no
    // special first step.
    cairo_line_to(cr_, q.x, q.y);
  }
  cairo_close_path(cr_);
}

void Painter::view(glm::dvec2 at, double heading, double spread, double length) {
  // Cairo's angles turn from +x toward +y, which is south on the picture; a heading turns from
  // north toward east.
  const double middle = heading - std::numbers::pi / 2;
  cairo_new_path(cr_);
  cairo_move_to(cr_, at.x, at.y);
  cairo_arc(cr_, at.x, at.y, length, middle - spread / 2, middle + spread / 2);
  cairo_close_path(cr_);
}

// `r` is in pixels already, unlike the sizes given to line_width.
void Painter::cross_mark(glm::dvec2 at, double r) {
  dashed(false);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  colour(cr_, kWhite);
  line_width(5.5);
  // The first pass draws a white cross 5.5 units wide, and its end sets up the second, 3 units
  // wide in the failure colour, which leaves a white edge of 1.25 units. Stroking clears the path,
  // so each pass builds it anew.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr_, at.x - r, at.y - r);
    cairo_line_to(cr_, at.x + r, at.y + r);
    cairo_move_to(cr_, at.x + r, at.y - r);
    cairo_line_to(cr_, at.x - r, at.y + r);
    cairo_stroke(cr_);
    colour(cr_, kFailure);
    line_width(3);
  }
}

void Painter::badge(glm::dvec2 at, int number, bool current) {
  const double r = u(kBadgeRadius);
  cairo_new_path(cr_);
  cairo_arc(cr_, at.x, at.y, r, 0, 2 * std::numbers::pi);
  colour(cr_, current ? kCheckpointLine : kWhite);
  cairo_fill_preserve(cr_);
  colour(cr_, kCheckpointLine);
  dashed(false);
  line_width(1.5);
  cairo_stroke(cr_);
  font(10, true);
  centred_text(std::to_string(number), at.x, at.y, current ? kWhite : kCheckpointLine);
  // Keeps names off the number. The legend's sample badge lands here too, but by then the names
  // are placed.
  taken_.push_back({around(at, r)});
}

void Painter::volumes() {
  for (const SceneMap::Volume& v : map_.volumes) {
    volume_path(v);
    // An inactive volume is not shown as current whatever its checkpoint says: it gets a faded,
    // dashed outline and no fill.
    const bool current = v.active && v.checkpoint == SceneMap::Checkpoint::Current;
    if (v.active) {
      // Current is tested before trigger, so a volume that is both takes the checkpoint's colours.
      colour(cr_, current ? kCurrentCheckpoint : v.trigger ? kTrigger : kSolidFill);
      cairo_fill_preserve(cr_);
    }
    colour(cr_, !v.active ? kFaded : current ? kCheckpointLine : v.trigger ? kTriggerLine : kInk);
    dashed(!v.active);
    line_width(current ? 3 : 1.5);
    cairo_stroke(cr_);
  }
}

void Painter::chains() {
  // Each link's number, side by side with another in the same place (two checkpoints on one
  // spot); dashes join the numbers in play order, away from the volumes' insides.
  std::vector<std::vector<glm::dvec2>> numbers;
  // Shared by all chains, so that numbers of different chains keep apart too.
  std::vector<glm::dvec2> placed;
  for (const SceneMap::Chain& chain : map_.chains) {
    numbers.emplace_back();
    for (const SceneMap::Link& l : chain.links) {
      glm::dvec2 at = px(l.corner);
      // Numbers are 16 units across. One that would overlap another moves 18 units to the right
      // and is compared with all of them again, so three checkpoints on one spot land at 0, 18 and
      // 36.
      while (std::any_of(placed.begin(), placed.end(), [&](glm::dvec2 p) {
        return glm::distance(p, at) < u(2 * kBadgeRadius);
      })) {
        at.x += u(2 * kBadgeRadius + 2);
      }
      placed.push_back(at);
      numbers.back().push_back(at);
    }
  }
  colour(cr_, {kCheckpointLine.r, kCheckpointLine.g, kCheckpointLine.b, 0.7});
  dashed(true);
  line_width(1.5);
  // All lines are drawn before the first badge, so the badges cover the ends and keep their
  // numbers readable.
  for (const auto& chain : numbers) {
    cairo_new_path(cr_);
    for (const glm::dvec2 p : chain) cairo_line_to(cr_, p.x, p.y);
    cairo_stroke(cr_);
  }
  // `numbers` has the same shape as map_.chains, one point per link, so c and i index both.
  for (std::size_t c = 0; c < numbers.size(); ++c) {
    for (std::size_t i = 0; i < numbers[c].size(); ++i) {
      badge(numbers[c][i], static_cast<int>(i + 1), map_.chains[c].links[i].current);
    }
  }
}

const MapColour& path_colour(Mover mover) {
  switch (mover) {
    case Mover::Player:
      return kPlayerPath;
    case Mover::Vehicle:
      return kVehiclePath;
    case Mover::Walker:
      break;
  }
  return kWalkerPath;
}

void Painter::paths() {
  dashed(false);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  for (const SceneMap::Path& p : map_.paths) {
    if (!drawn(p)) continue;
    // Each run is a line of its own, so the gap between two runs is not bridged.
    for (const auto& run : p.runs) {
      cairo_new_path(cr_);
      for (const glm::vec2 q : run) {
        const glm::dvec2 r = px(q);
        cairo_line_to(cr_, r.x, r.y);
      }
      colour(cr_, path_colour(p.mover));
      line_width(4);
      cairo_stroke(cr_);
    }
    // Where it started: a ring.
    const glm::dvec2 start = px(p.runs.front().front());
    cairo_new_path(cr_);
    cairo_arc(cr_, start.x, start.y, u(4.5), 0, 2 * std::numbers::pi);
    colour(cr_, kWhite);
    cairo_fill_preserve(cr_);
    colour(cr_, path_colour(p.mover));
    line_width(2);
    cairo_stroke(cr_);
  }
}

void Painter::cameras() {
  for (const SceneMap::Camera& c : map_.cameras) {
    const glm::dvec2 at = px(c.at);
    // The length is fixed in size units, so the wedge shows direction and spread but not how far
    // the camera sees.
    view(at, c.heading, c.spread, u(22));
    colour(cr_, c.active ? kCameraView : MapColour{1, 1, 1, 0.6});
    cairo_fill_preserve(cr_);
    colour(cr_, c.active ? kCamera : kFaded);
    dashed(false);
    line_width(1.2);
    cairo_stroke(cr_);
    cairo_new_path(cr_);
    cairo_arc(cr_, at.x, at.y, u(3), 0, 2 * std::numbers::pi);
    colour(cr_, c.active ? kCamera : kFaded);
    cairo_fill(cr_);
  }
}

void Painter::marks() {
  for (const SceneMap::Mark& m : map_.marks) {
    // A mark that is not bare gets no dot, just its name from names.
    if (!m.bare) continue;
    const glm::dvec2 at = px(m.at);
    cairo_new_path(cr_);
    cairo_arc(cr_, at.x, at.y, u(3.5), 0, 2 * std::numbers::pi);
    colour(cr_, m.active ? kInk : kWhite);
    cairo_fill_preserve(cr_);
    colour(cr_, m.active ? kInk : kFaded);
    dashed(false);
    line_width(1.2);
    cairo_stroke(cr_);
  }
}

void Painter::failures() {
  font(11, true);
  int number = 0;
  for (const RunTrack::Failure& f : map_.failures) {
    // Counted before the test for a place, so the number by a cross matches the failure's line in
    // the legend. Failures past the listed ones still get a cross.
    ++number;
    if (!f.at) continue;
    const glm::dvec2 at = px(*f.at);
    cross_mark(at, u(6));
    const Rect box = around(at, u(7));
    // The box can be taken before its own label is placed, since label keeps 4 units away from it.
    taken_.push_back({box});
    label(std::to_string(number), box, kFailure);
  }
}

Rect Painter::footprint(const SceneMap::Mark& m) const {
  const Rect r = pixel_rect(m.low, m.high);
  // A dot, or a camera's place, at least.
  const double least = u(m.bare ? 4 : 5);
  const glm::dvec2 c{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
  return {std::min(r.x0, c.x - least), std::min(r.y0, c.y - least), std::max(r.x1, c.x + least),
          std::max(r.y1, c.y + least)};
}

void Painter::names() {
  // Footprints keep other names off them, but for large ones (a ground, a road), which would
  // leave no room.
  const double large = 0.06 * layout_.area_width() * layout_.area_height();
  // All footprints are entered before the first name is placed, so that an early name cannot cover
  // a mark that comes later.
  for (std::size_t i = 0; i < map_.marks.size(); ++i) {
    const Rect r = footprint(map_.marks[i]);
    if ((r.x1 - r.x0) * (r.y1 - r.y0) < large) taken_.push_back({r, i});
  }
  font(11);
  // Shown things first, those with a footprint before bare marks.
  for (const int pass : {0, 1, 2, 3}) {
    for (std::size_t i = 0; i < map_.marks.size(); ++i) {
      const SceneMap::Mark& m = map_.marks[i];
      // Active marks go in passes 0 and 1, inactive ones in 2 and 3, the bare ones second in each
      // pair. An earlier pass has the first choice of free places.
      if (pass != (m.active ? 0 : 2) + (m.bare ? 1 : 0)) continue;
      label(m.name, footprint(m), m.active ? kInk : kFaded, i);
    }
  }
}

// Fixed in the corner and pointing up, which holds because to_pixel never turns the map.
void Painter::north_arrow() {
  const double x = layout_.width() - u(kPad) / 2, top = u(10);
  cairo_new_path(cr_);
  cairo_move_to(cr_, x, top);
  cairo_line_to(cr_, x + u(7), top + u(22));
  cairo_line_to(cr_, x, top + u(16));
  cairo_line_to(cr_, x - u(7), top + u(22));
  cairo_close_path(cr_);
  colour(cr_, kInk);
  cairo_fill(cr_);
  font(12, true);
  centred_text("N", x, top + u(32), kInk);
}

std::string units_text(double length) {
  std::string s = length >= 1 ? std::to_string(static_cast<long long>(std::lround(length)))
                              : std::to_string(length);
  // std::to_string writes six decimals, so 0.500000 is cut to 0.5.
  if (length < 1) s.erase(s.find_last_not_of('0') + 1);
  return s + (length == 1 ? " world unit" : " world units");
}

void Painter::scale_bar() {
  const double scale = layout_.pixels_per_world_unit();
  // A length of 1, 2 or 5 times a power of ten, at most about 150 size units long.
  const double most = u(150) / scale;
  // Starts at the largest power of ten that fits and tries 5 before 2, so the longest fitting step
  // wins. At 4 pixels per world unit and a unit of 1, `most` is 37.5: the power is 10, 50 is too
  // long and 20 is taken.
  double length = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0}) {
    if (length * step <= most) {
      length *= step;
      break;
    }
  }
  const double x0 = layout_.area_left(), x1 = x0 + length * scale;
  const double y = layout_.area_top() + layout_.area_height() + u(kPad) * 0.55;
  colour(cr_, kInk);
  dashed(false);
  line_width(2);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr_, x0, y - u(5));
  cairo_line_to(cr_, x0, y);
  cairo_line_to(cr_, x1, y);
  cairo_line_to(cr_, x1, y - u(5));
  cairo_stroke(cr_);
  font(11);
  text(units_text(length), x1 + u(8), y, kInk);
}

void Painter::swatch(Entry e, double x, double y) {
  // `y` is the lower edge of the sample, which stands on its row as the text beside it does.
  const double w = u(24), h = u(12), mid = y - h / 2;
  const Rect box{x, y - h, x + w, y};
  const auto rectangle = [&] {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, box.x0, box.y0, w, h);
  };
  const auto fill_and_line = [&](const MapColour& fill, const MapColour& line, bool dash,
                                 double width) {
    rectangle();
    colour(cr_, fill);
    cairo_fill_preserve(cr_);
    colour(cr_, line);
    dashed(dash);
    line_width(width);
    cairo_stroke(cr_);
  };
  const auto dot = [&](bool active) {
    cairo_new_path(cr_);
    cairo_arc(cr_, x + w / 2, mid, u(3.5), 0, 2 * std::numbers::pi);
    colour(cr_, active ? kInk : kWhite);
    cairo_fill_preserve(cr_);
    colour(cr_, active ? kInk : kFaded);
    dashed(false);
    line_width(1.2);
    cairo_stroke(cr_);
  };
  const auto path = [&](const MapColour& c) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x + u(2), mid + u(3));
    cairo_line_to(cr_, x + w / 2, mid - u(3));
    cairo_line_to(cr_, x + w - u(2), mid + u(2));
    colour(cr_, c);
    dashed(false);
    line_width(4);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
  };
  switch (e) {
    case Entry::Object:
      dot(true);
      break;
    // One entry covers both inactive objects and inactive colliders, so the sample shows the
    // hollow dot inside the dashed outline.
    case Entry::InactiveObject:
      dot(false);
      rectangle();
      colour(cr_, kFaded);
      dashed(true);
      line_width(1.5);
      cairo_stroke(cr_);
      break;
    case Entry::Collider:
      fill_and_line(kSolidFill, kInk, false, 1.5);
      break;
    case Entry::Trigger:
      fill_and_line(kTrigger, kTriggerLine, false, 1.5);
      break;
    case Entry::CurrentCheckpoint:
      fill_and_line(kCurrentCheckpoint, kCheckpointLine, false, 3);
      break;
    case Entry::WaitingCheckpoint:
      rectangle();
      colour(cr_, kFaded);
      dashed(true);
      line_width(1.5);
      cairo_stroke(cr_);
      // The 2 is only a sample number.
      badge({x + w / 2, mid}, 2, false);
      break;
    case Entry::Camera:
      view({x + u(4), mid + u(6)}, 0, std::numbers::pi / 2, u(16));
      colour(cr_, kCameraView);
      cairo_fill_preserve(cr_);
      colour(cr_, kCamera);
      line_width(1.2);
      cairo_stroke(cr_);
      break;
    case Entry::PlayerPath:
      path(kPlayerPath);
      break;
    case Entry::VehiclePath:
      path(kVehiclePath);
      break;
    case Entry::WalkerPath:
      path(kWalkerPath);
      break;
    case Entry::Failure:
      cross_mark({x + w / 2, mid}, u(5));
      break;
  }
}

const char* entry_text(Entry e) {
  switch (e) {
    case Entry::Object:
      return "object";
    case Entry::InactiveObject:
      return "inactive object or collider";
    case Entry::Collider:
      return "solid collider";
    case Entry::Trigger:
      return "trigger volume";
    case Entry::CurrentCheckpoint:
      return "checkpoint to reach now";
    case Entry::WaitingCheckpoint:
      return "checkpoint chain, in play order";
    case Entry::Camera:
      return "camera and where it looks";
    case Entry::PlayerPath:
      return "path of the player";
    case Entry::VehiclePath:
      return "path of a vehicle";
    case Entry::WalkerPath:
      return "path of a walking character";
    case Entry::Failure:
      break;
  }
  return "step that failed, where the player was";
}

std::string seconds_text(double t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f s", t);
  return buffer;
}

// Draws into the strip whose height the MapLayout constructor has reserved, so a change in the
// rows here needs the same change there.
void Painter::legend_strip() {
  const double left = u(kPad), top = layout_.legend_top();
  colour(cr_, kFaded);
  dashed(false);
  line_width(1);
  cairo_move_to(cr_, left, top);
  cairo_line_to(cr_, layout_.width() - left, top);
  cairo_stroke(cr_);
  const std::vector<Entry> entries = legend(map_);
  const std::size_t columns = legend_columns(layout_);
  double y = top + u(kRow);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Fills row by row: with 3 columns, the entry at index 4 goes to column 1 of row 1, both
    // counted from 0.
    const double x = left + static_cast<double>(i % columns) * u(kColumn);
    const double row = y + static_cast<double>(i / columns) * u(kRow);
    swatch(entries[i], x, row);
    // Set again for each entry, since a swatch with a badge leaves a smaller bold font behind.
    font(11);
    text(entry_text(entries[i]), x + u(32), row - u(1), kInk);
  }
  // Rounds up to whole rows: 7 entries in 3 columns take (7 + 2) / 3 = 3. The failures start on
  // the row after them.
  y += static_cast<double>((entries.size() + columns - 1) / columns) * u(kRow);
  for (std::size_t i = 0; i < map_.failures.size() && i < kListedFailures; ++i) {
    const RunTrack::Failure& f = map_.failures[i];
    std::string line = std::to_string(i + 1) + "  at " + seconds_text(f.t) + ", line " +
                       std::to_string(f.line) + ": " + f.what;
    if (!f.at) line += " (not on this map: no player, or another scene)";
    font(11);
    text(line, left, y, kFailure);
    y += u(kRow);
  }
  if (map_.failures.size() > kListedFailures) {
    text("and " + std::to_string(map_.failures.size() - kListedFailures) + " more", left, y,
         kFailure);
  }
}

// What comes later covers what came before. chains and failures must also run before names,
// because they enter their badges and crosses in taken_, and names looks for free places around
// those.
void Painter::paint() {
  colour(cr_, kGround);
  cairo_paint(cr_);
  volumes();
  chains();
  paths();
  cameras();
  marks();
  failures();
  font(15, true);
  text(map_.title, u(kPad), u(kPad) * 0.5, kInk);
  names();
  north_arrow();
  scale_bar();
  legend_strip();
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The callback Cairo writes through; `closure` is the std::ofstream that write_map passes. A
// failed write is returned as a status, so that write_map sees it as a Cairo error.
cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
  auto& out = *static_cast<std::ofstream*>(closure);
  out.write(reinterpret_cast<const char*>(data), length);
  return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// The order of the steps matters: width and unit come first because legend_columns reads them, and
// the height comes last because it depends on the legend's rows. The unit stops shrinking at 0.6,
// so at half the default width text is larger than half size.
MapLayout::MapLayout(const SceneMap& map, int width)
    : width_(std::clamp(width, kMinWidth, kMaxWidth)),
      unit_(std::max(0.6, width_ / static_cast<double>(kDefaultWidth))) {
  glm::vec2 low, high;
  // A map without bounds shows the smallest span around the origin.
  if (!map.bounds(low, high)) low = high = glm::vec2(0.0f);
  glm::vec2 span = glm::max(high - low, glm::vec2(kMinSpan));
  const glm::vec2 middle = (low + high) / 2.0f;
  // The margin goes on both sides and is the same in both directions: a ground of 100 by 50 gets 2
  // * 0.04 * 100 = 8 more, so 108 by 58.
  span += 2 * kMargin * std::max(span.x, span.y);
  centre_ = middle;

  const double pad = kPad * unit_;
  area_left_ = pad;
  area_top_ = pad;
  area_width_ = width_ - 2 * pad;
  // Follows the ground's proportions within the limits. For a span of 1000 by 100 in an area 880
  // wide, the plain height would be 88, and the lower limit makes it 0.35 * 880 = 308.
  area_height_ =
      std::clamp(area_width_ * span.y / span.x, area_width_ * kMinAspect, area_width_ * kMaxAspect);
  // The smaller of the two scales lets both directions fit; the spare room in the other one is
  // split evenly, as to_pixel works from the centre.
  scale_ = std::min(area_width_ / span.x, area_height_ / span.y);
  legend_top_ = area_top_ + area_height_ + pad;
  const std::size_t columns = legend_columns(*this);
  const std::size_t rows = (legend(map).size() + columns - 1) / columns + failure_lines(map);
  // The last line's baseline lies on the last row, and the extra 0.8 of a row leaves space below
  // it.
  height_ =
      static_cast<int>(std::ceil(legend_top_ + (static_cast<double>(rows) + 0.8) * kRow * unit_));
}

// The middle of the ground lands in the middle of the area. The y offset is subtracted because
// pixels count downward, which puts larger ground y higher up.
glm::dvec2 MapLayout::to_pixel(glm::vec2 ground) const {
  return {area_left_ + area_width_ / 2 + (ground.x - centre_.x) * scale_,
          area_top_ + area_height_ / 2 - (ground.y - centre_.y) * scale_};
}

void paint_map(cairo_t* cr, const SceneMap& map, const MapLayout& layout) {
  Painter(cr, map, layout).paint();
}

std::optional<MapFormat> map_format(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return MapFormat::Png;
  if (ext == ".svg") return MapFormat::Svg;
  if (ext == ".pdf") return MapFormat::Pdf;
  return std::nullopt;
}

// Writes nothing, so it can be called before there is a map to draw.
MapFormat checked_map_format(const fs::path& file) {
  const std::optional<MapFormat> format = map_format(file);
  if (!format) {
    throw BadInput("the map " + file.string() + " must be a .png, .svg or .pdf file");
  }
  // A bare file name has an empty parent path, which stands for the current folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  // The form with an error code does not throw, so a folder that cannot be examined is reported
  // like one that is not there.
  if (!fs::is_directory(folder, ec)) {
    throw BadInput("cannot write the map " + file.string() + ": there is no folder " +
                   folder.string());
  }
  return *format;
}

void write_map(const SceneMap& map, int width, const fs::path& file) {
  // Comes before the file is opened, since opening empties a file that exists and a refused name
  // should leave it alone.
  const MapFormat format = checked_map_format(file);
  const MapLayout layout(map, width);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw BadInput("cannot write the map " + file.string() + ": " + std::strerror(errno));
  // Declared after `out`, so it is destroyed first; an SVG or PDF surface writes to the stream
  // until it is finished.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
  switch (format) {
    case MapFormat::Png:
      surface.reset(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width(), layout.height()));
      break;
    case MapFormat::Svg:
      surface.reset(
          cairo_svg_surface_create_for_stream(write_to, &out, layout.width(), layout.height()));
      break;
    case MapFormat::Pdf:
      surface.reset(
          cairo_pdf_surface_create_for_stream(write_to, &out, layout.width(), layout.height()));
      break;
  }
  {
    // Cairo's create functions return an object in an error state and not null, so nothing is
    // tested here and the status below tells of a failure. The block releases the context before
    // the surface is finished.
    const std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    paint_map(cr.get(), map, layout);
  }
  cairo_status_t status = cairo_surface_status(surface.get());
  // The PNG was drawn in memory and is encoded only now; the other formats go through write_to by
  // themselves.
  if (status == CAIRO_STATUS_SUCCESS && format == MapFormat::Png) {
    status = cairo_surface_write_to_png_stream(surface.get(), write_to, &out);
  }
  // Finishing writes out what an SVG or PDF still holds, so the status is read again afterwards,
  // and the file may be closed only after this.
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  out.close();
  // Closing flushes the last bytes and can fail too, so the stream is tested after it as well as
  // Cairo's status.
  if (status != CAIRO_STATUS_SUCCESS || !out) {
    throw BadInput("cannot write the map " + file.string() + ": " +
                   (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status)
                                                   : "the file could not be written"));
  }
}

}  // namespace app
