#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/ValueReader.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class AssetDb;

// Where the objects and components of a loaded file were written, so that tools which judge
// content after it loaded can name the file's line.
class SourcePlaces {
 public:
  struct Place {
    int line = 0;  // from 1; 0 for an entity that was not loaded from the file
    int column = 0;
  };

  void add(const Entity& entity, const YamlNode& node) {
    places_[&entity] = {node.line(), node.column()};
  }
  Place of(const Entity& entity) const {
    const auto it = places_.find(&entity);
    return it == places_.end() ? Place{} : it->second;
  }

 private:
  std::unordered_map<const Entity*, Place> places_;
};

// Builds the object trees of a scene or template file: every object first, in file order,
// then every component's fields, so that a reference may point at any object of the file.
// The trees come back detached; nothing is notified until they join a scene.
class SceneFileLoader {
 public:
  using TemplateFinder = std::function<ReferenceScope::TemplateLookup(std::string_view name)>;
  enum class FileKind { Scene, Template };

  // Throws LoadError at the first mistake; nothing is kept from a file that fails. `places`,
  // when given, learns where each object and component was written.
  static std::vector<std::unique_ptr<SceneObject>> load(const YamlDocument& doc, FileKind kind,
                                                        AssetDb& assets,
                                                        const TemplateFinder& templates,
                                                        SourcePlaces* places = nullptr);
};

}  // namespace engine
