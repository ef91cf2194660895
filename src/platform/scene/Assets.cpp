/*
 * Reads and writes a material's properties, either directly or through field names with loosely
 * typed values. field() and set_field() treat the fixed names first and fall back to named
 * colours, which live in a map apart from the main colour. Values are converted before they are
 * stored, so a rejected one throws ValueError and leaves the material as it was.
 */
#include "platform/scene/Assets.h"

namespace engine {

namespace {

// Fills `out` from a list of exactly `count` numbers.
bool numbers_of(const Value& v, float* out, std::size_t count) {
  auto list = v.get_if<ValueList>();
  if (!list || list->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<double> number = (*list)[i].as_number();
    if (!number) return false;
    // Earlier elements are already written if a later one is not a number, so callers must ignore
    // `out` on false.
    out[i] = static_cast<float>(*number);
  }
  return true;
}

glm::vec4 color_from(const Material& m, std::string_view field, const Value& v) {
  if (auto c = v.get_if<glm::vec4>()) return *c;
  glm::vec4 out;
  if (numbers_of(v, &out[0], 4)) return out;
  throw ValueError("material " + m.name + ": " + std::string(field) +
                   " needs a colour [r, g, b, a], found " + v.describe());
}

}  // namespace

bool Material::has_color(std::string_view key) const {
  // The main colour counts as present even if nobody set it.
  return key == kMainColor || colors_.find(key) != colors_.end();
}

glm::vec4 Material::get_color(std::string_view key) const {
  if (key == kMainColor) return color;
  auto it = colors_.find(key);
  return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

void Material::set_color(std::string_view key, const glm::vec4& value) {
  if (key == kMainColor) {
    color = value;
    return;
  }
  auto it = colors_.find(key);
  if (it == colors_.end()) {
    // The key is copied into a string only here, for a new colour.
    colors_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

Value Material::field(std::string_view field_name) const {
  if (field_name == "color") return Value(color);
  // Reading gives the texture's name, but set_field() expects the texture itself or null, so a
  // name read here cannot be written back.
  if (field_name == "mainTexture") return main_texture ? Value(main_texture->name) : Value();
  if (field_name == "mainTextureOffset") {
    return Value(
        ValueList{Value(double{main_texture_offset.x}), Value(double{main_texture_offset.y})});
  }
  // Also serves "_Color", which get_color() answers from `color`.
  if (has_color(field_name)) return Value(get_color(field_name));
  throw ValueError("material " + name + " has no field or colour '" + std::string(field_name) +
                   "' (color, mainTexture, mainTextureOffset or a colour it was given)");
}

void Material::set_field(std::string_view field_name, const Value& value) {
  if (field_name == "color") {
    color = color_from(*this, field_name, value);
  } else if (field_name == "mainTexture") {
    if (value.is_null()) {
      main_texture = nullptr;
    } else if (auto t = value.get_if<std::shared_ptr<Texture>>()) {
      main_texture = *t;
    } else {
      throw ValueError("material " + name + ": mainTexture needs a texture, found " +
                       value.describe());
    }
  } else if (field_name == "mainTextureOffset") {
    glm::vec2 offset;
    if (!numbers_of(value, &offset[0], 2)) {
      throw ValueError("material " + name + ": mainTextureOffset needs [x, y], found " +
                       value.describe());
    }
    main_texture_offset = offset;
  } else if (field_name.size() > 1 && field_name.front() == '_') {
    // A lone "_" is refused by the length test, and "_Color" ends up in `color` through
    // set_color().
    set_color(field_name, color_from(*this, field_name, value));
  } else {
    throw ValueError("material " + name + " has no field '" + std::string(field_name) +
                     "' (color, mainTexture, mainTextureOffset or a colour named _Name)");
  }
}

}  // namespace engine
