/*
 * Keeps one table of shared assets per kind, keyed by name. The add and "or_new" methods go
 * through named(), which returns the existing asset or creates one, while the find methods only
 * look. Since an asset is changed in place and not replaced, all holders of its pointer see later
 * declarations.
 */
#include "platform/content/AssetDb.h"

#include <cmath>

namespace engine {

namespace {

// The tables compare with std::less<>, so a string_view is looked up without building a string.
template <class A>
std::shared_ptr<A> find_in(const std::map<std::string, std::shared_ptr<A>, std::less<>>& table,
                           std::string_view name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

// The named asset, created with only its name set on first use.
template <class A>
std::shared_ptr<A> named(std::map<std::string, std::shared_ptr<A>, std::less<>>& table,
                         std::string_view name) {
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  auto asset = std::make_shared<A>();
  asset->name = std::string(name);
  table.emplace(asset->name, asset);
  return asset;
}

}  // namespace

AssetDb::AssetDb(Engine&) {}

std::shared_ptr<AudioClip> AssetDb::add_clip(std::string name, double length) {
  // Checked before the table is touched, so a bad length neither creates a clip nor changes one.
  // NaN needs the isfinite test, as it is not less than 0.
  if (!std::isfinite(length) || length < 0) {
    throw ValueError("clip " + name + ": length must be 0 or more seconds, found " +
                     Value(length).describe());
  }
  auto clip = named(clips_, name);
  clip->length = length;
  return clip;
}

std::shared_ptr<Material> AssetDb::add_material(std::string name, const ValueRecord& fields) {
  // The material is in the table before its fields are applied, so it stays declared even if one
  // of them throws.
  auto material = named(materials_, name);
  for (const auto& [field, value] : fields) {
    // A texture given by name becomes a shared texture, created here if it is new; a value of
    // another type goes to set_field as it is.
    if (field == "mainTexture" && value.is<std::string>()) {
      material->main_texture = texture_or_new(*value.get_if<std::string>());
    } else {
      material->set_field(field, value);
    }
  }
  return material;
}

std::shared_ptr<Mesh> AssetDb::add_mesh(std::string name) { return named(meshes_, name); }

std::shared_ptr<AudioClip> AssetDb::find_clip(std::string_view name) const {
  return find_in(clips_, name);
}
std::shared_ptr<Sprite> AssetDb::find_sprite(std::string_view name) const {
  return find_in(sprites_, name);
}
std::shared_ptr<Texture> AssetDb::find_texture(std::string_view name) const {
  return find_in(textures_, name);
}
std::shared_ptr<Material> AssetDb::find_material(std::string_view name) const {
  return find_in(materials_, name);
}
std::shared_ptr<Mesh> AssetDb::find_mesh(std::string_view name) const {
  return find_in(meshes_, name);
}

std::shared_ptr<AudioClip> AssetDb::clip_or_new(std::string_view name) {
  return named(clips_, name);
}
std::shared_ptr<Sprite> AssetDb::sprite_or_new(std::string_view name) {
  return named(sprites_, name);
}
std::shared_ptr<Texture> AssetDb::texture_or_new(std::string_view name) {
  return named(textures_, name);
}

Value AssetDb::material_field(std::string_view material, std::string_view field) const {
  auto found = find_material(material);
  if (!found) throw ValueError("no material named " + std::string(material));
  return found->field(field);
}

}  // namespace engine
