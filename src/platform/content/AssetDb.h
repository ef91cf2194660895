#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Assets.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Value.h"

namespace engine {

class Engine;

// The named assets of the content: clips, sprites, textures, materials and meshes, shared by every
// scene of the run. Declaring a name again updates the existing asset in place, so pointers
// already handed out stay valid and see the change.
class AssetDb : public EngineService {
 public:
  explicit AssetDb(Engine& engine);

  // Throws ValueError for a negative or non-finite length.
  std::shared_ptr<AudioClip> add_clip(std::string name, double length);
  // Declares a material and applies `fields` as Material::set_field does, except that
  // "mainTexture" may also be given as a texture name. Throws ValueError on a bad field; the
  // fields before it stay applied.
  std::shared_ptr<Material> add_material(std::string name, const ValueRecord& fields = {});
  std::shared_ptr<Mesh> add_mesh(std::string name);

  // Null when the name was never declared.
  std::shared_ptr<AudioClip> find_clip(std::string_view name) const;
  std::shared_ptr<Sprite> find_sprite(std::string_view name) const;
  std::shared_ptr<Texture> find_texture(std::string_view name) const;
  std::shared_ptr<Material> find_material(std::string_view name) const;
  std::shared_ptr<Mesh> find_mesh(std::string_view name) const;

  // Clips, sprites and textures may be named without being declared: the first use creates
  // them (a clip of length 0). Materials and meshes must be declared.
  std::shared_ptr<AudioClip> clip_or_new(std::string_view name);
  std::shared_ptr<Sprite> sprite_or_new(std::string_view name);
  std::shared_ptr<Texture> texture_or_new(std::string_view name);

  // A material's field as Material::field reads it; throws ValueError naming an unknown
  // material or field.
  Value material_field(std::string_view material, std::string_view field) const;

 private:
  template <class A>
  using Table = std::map<std::string, std::shared_ptr<A>, std::less<>>;

  Table<AudioClip> clips_;
  Table<Sprite> sprites_;
  Table<Texture> textures_;
  Table<Material> materials_;
  Table<Mesh> meshes_;
};

}  // namespace engine
