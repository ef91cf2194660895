#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/content/ValueReader.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class AssetDb;

// Builds the object trees of a scene or template file: every object first, in file order,
// then every component's fields, so that a reference may point at any object of the file.
// The trees come back detached; nothing is notified until they join a scene.
class SceneFileLoader {
 public:
  using TemplateFinder = std::function<ReferenceScope::TemplateLookup(std::string_view name)>;
  enum class FileKind { Scene, Template };

  // Throws LoadError at the first mistake; nothing is kept from a file that fails.
  static std::vector<std::unique_ptr<SceneObject>> load(const YamlDocument& doc, FileKind kind,
                                                        AssetDb& assets,
                                                        const TemplateFinder& templates);
};

}  // namespace engine
