#include "platform/content/ContentDirectory.h"

#include <algorithm>

#include "platform/content/AssetDb.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/YamlDocument.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".yaml";
// A template inside another loads while the outer one is still loading: the nesting is bounded
// so that the stack is.
constexpr std::size_t kMaxTemplateNesting = 32;

std::vector<std::string> yaml_names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !file.ends_with(kExtension) ||
        file.size() == kExtension.size()) {
      continue;
    }
    names.push_back(file.substr(0, file.size() - kExtension.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A name that stays inside its folder: no separators, no parent or hidden entries.
bool plain_file_name(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos;
}

fs::path file_of(const fs::path& folder, std::string_view name) {
  return folder / (std::string(name) + std::string(kExtension));
}

// Whether `folder` holds the file of that name, looked up directly rather than by listing.
bool has_file(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  return plain_file_name(name) && fs::is_regular_file(file_of(folder, name), ec);
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

void read_assets(const YamlDocument& doc, AssetDb& assets) {
  const YamlNode& root = doc.root();
  doc.check_keys(root, {"clips", "sprites", "textures", "materials"}, "assets.yaml");
  if (const auto clips = root["clips"]; clips.is_defined() && !clips.is_null()) {
    doc.expect_map(clips, "clips (name: length in seconds)");
    for (const auto& entry : clips.entries()) {
      const double length = doc.read_float(entry.second);
      if (length < 0)
        doc.fail(entry.second, "expected a length of 0 s or more, found " + entry.second.text());
      assets.add_clip(entry.first.text(), length);
    }
  }
  const auto read_names = [&](const char* key, auto add) {
    const auto list = root[key];
    if (!list.is_defined() || list.is_null()) return;
    doc.expect_sequence(list, std::string("a list of ") + key + " names");
    for (const auto& item : list) add(doc.read_string(item));
  };
  read_names("sprites", [&](const std::string& name) { assets.sprite_or_new(name); });
  read_names("textures", [&](const std::string& name) { assets.texture_or_new(name); });
  if (const auto materials = root["materials"]; materials.is_defined() && !materials.is_null()) {
    doc.expect_map(materials, "materials (name: fields)");
    for (const auto& entry : materials.entries()) {
      const std::string& name = entry.first.text();
      assets.add_material(name);
      if (entry.second.is_null()) continue;
      doc.expect_map(entry.second, "the material's fields");
      // One field at a time, so that a field the material refuses is named where it is written.
      for (const auto& field : entry.second.entries()) {
        const YamlNode& v = field.second;
        Value value;
        if (v.is_sequence()) {
          ValueList numbers;
          for (const auto& n : v) numbers.push_back(Value(doc.read_float(n)));
          value = Value(std::move(numbers));
        } else if (!v.is_null()) {
          value = Value(doc.read_string(v));
        }
        try {
          assets.add_material(name, {{field.first.text(), std::move(value)}});
        } catch (const ValueError& e) {
          doc.fail(field.first, e.what());
        }
      }
    }
  }
}

}  // namespace

ContentDirectory::ContentDirectory(Engine& engine, fs::path root)
    : engine_(engine), root_(std::move(root)) {
  std::error_code ec;
  if (!fs::is_directory(root_ / "scenes", ec)) {
    throw LoadError(root_.string(), 1, 1,
                    "not a content directory: expected a scenes/ folder with one file per scene");
  }
  const fs::path assets = root_ / "assets.yaml";
  if (fs::exists(assets, ec)) {
    read_assets(YamlDocument::read_file(assets, display_name(assets)), engine_.service<AssetDb>());
  }
}

std::shared_ptr<ContentDirectory> ContentDirectory::install(Engine& engine, fs::path root) {
  auto dir = std::make_shared<ContentDirectory>(engine, std::move(root));
  std::weak_ptr<ContentDirectory> weak = dir;
  engine.set_scene_source(dir);
  engine.set_template_resolver([weak, &engine](std::string_view name) -> std::shared_ptr<Template> {
    const auto d = weak.lock();
    if (!d) return nullptr;
    try {
      return d->find_template(name);
    } catch (const LoadError& e) {
      engine.log().error(e.what());
      return nullptr;
    }
  });
  return dir;
}

std::string ContentDirectory::display_name(const fs::path& file) const {
  return file.lexically_normal().string();
}

std::vector<std::string> ContentDirectory::scene_names() const {
  return yaml_names(root_ / "scenes");
}

bool ContentDirectory::has_scene(std::string_view name) const {
  return has_file(root_ / "scenes", name);
}

std::vector<std::string> ContentDirectory::template_names() const {
  return yaml_names(root_ / "templates");
}

std::vector<std::unique_ptr<SceneObject>> ContentDirectory::build_scene(const std::string& name) {
  if (!has_scene(name)) {
    // Named as asked: a name that climbs out of the folder must not read as another file.
    throw LoadError(display_name(root_ / "scenes") + "/" + name + std::string(kExtension), 1, 1,
                    "no scene named '" + name + "' (scenes: " + join(scene_names()) + ")");
  }
  const fs::path file = file_of(root_ / "scenes", name);
  const YamlDocument doc = YamlDocument::read_file(file, display_name(file));
  std::vector<std::string> chain;
  return SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene, engine_.service<AssetDb>(),
                               [this, &chain](std::string_view t) { return lookup(t, chain); });
}

std::shared_ptr<Template> ContentDirectory::find_template(std::string_view name) {
  std::vector<std::string> chain;
  return lookup(name, chain).found;
}

ReferenceScope::TemplateLookup ContentDirectory::lookup(std::string_view name,
                                                        std::vector<std::string>& chain) {
  if (const auto it = templates_.find(name); it != templates_.end()) return {it->second, {}};
  if (!has_file(root_ / "templates", name)) {
    return {nullptr, "no template named '" + std::string(name) +
                         "' (templates: " + join(template_names()) + ")"};
  }
  std::string path;
  for (const auto& c : chain) path += c + " -> ";
  path += std::string(name);
  if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
    return {nullptr, "template '" + std::string(name) + "' contains itself (" + path + ")"};
  }
  if (chain.size() >= kMaxTemplateNesting) {
    return {nullptr, "templates nested deeper than " + std::to_string(kMaxTemplateNesting) +
                         " levels (" + path + ")"};
  }
  const fs::path file = file_of(root_ / "templates", name);
  const YamlDocument doc = YamlDocument::read_file(file, display_name(file));
  chain.emplace_back(name);
  auto roots =
      SceneFileLoader::load(doc, SceneFileLoader::FileKind::Template, engine_.service<AssetDb>(),
                            [this, &chain](std::string_view t) { return lookup(t, chain); });
  chain.pop_back();
  auto made = std::make_shared<Template>(Template{std::string(name), std::move(roots.front())});
  templates_.emplace(std::string(name), made);
  return {made, {}};
}

std::vector<LoadError> ContentDirectory::check() {
  std::vector<LoadError> errors;
  // A broken template fails every scene or template that uses it, with its own error: that
  // error is kept once.
  const auto keep = [&errors](const LoadError& e) {
    const bool seen = std::any_of(errors.begin(), errors.end(),
                                  [&](const LoadError& other) { return other.file() == e.file(); });
    if (!seen) errors.push_back(e);
  };
  for (const auto& name : scene_names()) {
    try {
      build_scene(name);
    } catch (const LoadError& e) {
      keep(e);
    }
  }
  for (const auto& name : template_names()) {
    try {
      find_template(name);
    } catch (const LoadError& e) {
      keep(e);
    }
  }
  return errors;
}

}  // namespace engine
