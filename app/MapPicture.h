#pragma once

#include <cairo.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>

#include "SceneMap.h"

namespace app {

// A colour of the map, each part from 0 to 1.
struct MapColour {
  double r = 0, g = 0, b = 0, a = 1;
};

// The colours a reader tells the map's things apart by.
namespace map_colours {
inline constexpr MapColour kGround{0.97, 0.96, 0.92};
inline constexpr MapColour kTrigger{0.16, 0.50, 0.86, 0.30};
inline constexpr MapColour kCurrentCheckpoint{0.96, 0.55, 0.10, 0.45};
inline constexpr MapColour kPlayerPath{0.84, 0.16, 0.16};
inline constexpr MapColour kVehiclePath{0.10, 0.50, 0.22};
inline constexpr MapColour kWalkerPath{0.56, 0.26, 0.72};
inline constexpr MapColour kFailure{0.80, 0.00, 0.10};
}  // namespace map_colours

// Where things go in the picture: the part of the ground that holds everything the map shows,
// with a margin, at one scale for both axes (east to the right, north up); room around it for
// the title, the north arrow, the scale bar and names; the legend below.
class MapLayout {
 public:
  static constexpr int kDefaultWidth = 1000;
  static constexpr int kMinWidth = 200;
  static constexpr int kMaxWidth = 4000;

  // `width` in pixels, from kMinWidth to kMaxWidth.
  MapLayout(const SceneMap& map, int width);

  int width() const { return width_; }
  int height() const { return height_; }
  // Sizes of lines, marks and text grow with the picture: pixels per size unit.
  double unit() const { return unit_; }
  double pixels_per_world_unit() const { return scale_; }
  // The point of the picture, in pixels from its top left, of a point on the ground.
  glm::dvec2 to_pixel(glm::vec2 ground) const;

  // The ground's part of the picture, and where the legend starts.
  double area_left() const { return area_left_; }
  double area_top() const { return area_top_; }
  double area_width() const { return area_width_; }
  double area_height() const { return area_height_; }
  double legend_top() const { return legend_top_; }

 private:
  int width_;
  int height_ = 0;
  double unit_;
  double scale_ = 1;
  glm::dvec2 centre_{0.0};
  double area_left_ = 0, area_top_ = 0, area_width_ = 0, area_height_ = 0, legend_top_ = 0;
};

// Draws the map on a cairo context whose surface has the layout's size.
void paint_map(cairo_t* cr, const SceneMap& map, const MapLayout& layout);

enum class MapFormat { Png, Svg, Pdf };
// The format a file's extension names (".png", ".svg", ".pdf", in any case).
std::optional<MapFormat> map_format(const std::filesystem::path& file);
// The same, throwing BadInput for a file whose extension names none of them or whose folder
// does not exist, so that a run is not played for a map that cannot be written.
MapFormat checked_map_format(const std::filesystem::path& file);
// Draws the map `width` pixels wide into the file, in the format of its extension; throws
// BadInput for another extension or a file that cannot be written.
void write_map(const SceneMap& map, int width, const std::filesystem::path& file);

}  // namespace app
