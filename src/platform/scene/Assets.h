#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Value.h"

namespace engine {

// A sound. Only its name and length matter headless: the length decides how long a source
// that plays it counts as playing.
struct AudioClip {
  std::string name;
  double length = 0;  // seconds
};

struct Sprite {
  std::string name;
};

struct Texture {
  std::string name;
};

// A model's geometry. Nothing is drawn headless, so only its name is kept.
struct Mesh {
  std::string name;
};

// A shared material asset. Renderers and the sky hold the asset itself, so a change made
// through one of them is seen by every user.
class Material {
 public:
  // The shader's name for the main colour; reading or writing it by name reaches `color`.
  static constexpr std::string_view kMainColor = "_Color";

  explicit Material(std::string material_name = {}) : name(std::move(material_name)) {}

  std::string name;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> main_texture;
  glm::vec2 main_texture_offset{0.0f};

  // Colours by shader property name ("_TintColor"). An unset one reads as transparent black,
  // as a shader property nobody wrote would.
  bool has_color(std::string_view key) const;
  glm::vec4 get_color(std::string_view key) const;
  void set_color(std::string_view key, const glm::vec4& value);

  // A field as scenarios and asset files name it: "color", "mainTexture" (the texture's name,
  // null when none), "mainTextureOffset" ([x, y]) or a named colour ("_TintColor"). Throws
  // ValueError for any other name and, when reading, for a named colour that was never set.
  Value field(std::string_view field_name) const;
  // Accepts a colour as [r, g, b, a] or a colour value, a texture asset (or null) for
  // "mainTexture" and [x, y] for "mainTextureOffset". A new name starting with "_" adds a
  // named colour. Throws ValueError on anything else.
  void set_field(std::string_view field_name, const Value& value);

 private:
  std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine
