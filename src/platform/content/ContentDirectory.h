#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/ValueReader.h"
#include "platform/scene/Engine.h"

namespace engine {

// A content directory: scenes/<name>.yaml (the build's scene list), templates/<name>.yaml and
// assets.yaml. Scenes are read from their files each time they load; templates once, when
// first used.
class ContentDirectory : public SceneSource {
 public:
  // Reads assets.yaml (when present) into the engine's assets. Throws LoadError.
  ContentDirectory(Engine& engine, std::filesystem::path root);

  // Why `root` cannot be looked into for its scenes/ folder (no permission, a link loop, ...);
  // nothing when it can, whether or not the folder is there.
  static std::optional<std::string> unreadable(const std::filesystem::path& root);

  // Opens the directory and makes it the engine's scene source and template resolver.
  static std::shared_ptr<ContentDirectory> install(Engine& engine, std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::vector<std::string> scene_names() const override;
  bool has_scene(std::string_view name) const override;
  // Throws LoadError when the file does not meet the contract.
  std::vector<std::unique_ptr<SceneObject>> build_scene(const std::string& name) override;

  std::vector<std::string> template_names() const;
  // Null when no such template exists; throws LoadError for a broken template file.
  std::shared_ptr<Template> find_template(std::string_view name);

  // Loads every scene and template, resolving every reference; returns every error found,
  // one per broken file, in file order. An entry of scenes/ or templates/ named like a file
  // of it that is not a regular file (a FIFO, a folder, a link to one, a link loop), and a
  // folder that cannot be listed, are errors too.
  std::vector<LoadError> check();
  // The same, handing each scene that loads to `inspect` with where its objects and components
  // were written, before its trees are dropped.
  using SceneInspector = std::function<void(const std::string& name, const std::string& file,
                                            const std::vector<std::unique_ptr<SceneObject>>& roots,
                                            const SourcePlaces& places)>;
  std::vector<LoadError> check(const SceneInspector& inspect);

  // How a file of the directory is named in messages.
  std::string display_name(const std::filesystem::path& file) const;

  // The .yaml files of a folder by name, and an error for each entry that cannot be one (as
  // check() reports them), or for the folder when it cannot be listed. A missing folder has
  // no files.
  struct Listing {
    std::vector<std::string> names;
    std::vector<LoadError> problems;
  };
  Listing list(const std::filesystem::path& folder, const std::string& kind) const;

 private:
  std::vector<std::unique_ptr<SceneObject>> load_scene(const std::string& name,
                                                       SourcePlaces* places);
  // `chain` holds the templates being loaded, outermost first, to refuse one that contains
  // itself.
  ReferenceScope::TemplateLookup lookup(std::string_view name, std::vector<std::string>& chain);

  Engine& engine_;
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<Template>, std::less<>> templates_;
};

}  // namespace engine
