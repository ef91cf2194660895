/*
 * Reads a folder of YAML files into assets, scenes and templates. The constructor checks the
 * folder and loads the assets; install() then connects the directory to the engine. Scene loads
 * and template requests both end in SceneFileLoader, which calls back into lookup() for each
 * template a file refers to. lookup() keeps finished templates in templates_ and carries a chain
 * of the unfinished ones to stop cycles. check() runs the same loading paths over every listed
 * file and collects the errors.
 */
#include "platform/content/ContentDirectory.h"

#include <algorithm>
#include <optional>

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

// Why an entry named like a content file is not one; nothing when it is a regular file.
std::optional<std::string> not_a_file(const fs::directory_entry& entry) {
  std::error_code ec;
  // is_symlink looks at the entry itself, while fs::status below follows the link. A link to a
  // regular file is therefore accepted, and the flag only changes the wording of a refusal.
  const bool link = entry.is_symlink(ec);
  const fs::file_status status = fs::status(entry.path(), ec);
  if (ec) {
    if (ec == std::errc::too_many_symbolic_link_levels) return "a symbolic link that loops";
    return std::string(link ? "a symbolic link that cannot be followed: "
                            : "an entry that cannot be read: ") +
           ec.message();
  }
  switch (status.type()) {
    case fs::file_type::regular:
      return std::nullopt;
    case fs::file_type::directory:
      return link ? "a link to a folder" : "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    default:
      return "not a regular file";
  }
}

// A name that stays inside its folder: no separators, no parent or hidden entries.
bool plain_file_name(std::string_view name) {
  // Refusing a leading dot covers ".." as well as hidden files. Both slash kinds are refused on
  // every platform.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos;
}

// The extension is appended, not replaced, so "level.1" gives "level.1.yaml".
fs::path file_of(const fs::path& folder, std::string_view name) {
  return folder / (std::string(name) + std::string(kExtension));
}

// Whether `folder` holds the file of that name, looked up directly rather than by listing.
bool has_file(const fs::path& folder, std::string_view name) {
  // With an error code the test does not throw: a file that is missing or cannot be looked up
  // simply counts as absent.
  std::error_code ec;
  return plain_file_name(name) && fs::is_regular_file(file_of(folder, name), ec);
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// Declares the assets section by section. A section that is absent or null is skipped, and errors
// are reported at the node that caused them.
void read_assets(const YamlDocument& doc, AssetDb& assets) {
  const YamlNode& root = doc.root();
  doc.check_keys(root, {"clips", "sprites", "textures", "materials", "meshes"}, "assets.yaml");
  if (const auto clips = root["clips"]; clips.is_defined() && !clips.is_null()) {
    doc.expect_map(clips, "clips (name: length in seconds)");
    for (const auto& entry : clips.entries()) {
      const double length = doc.read_float(entry.second);
      // Tested here as well as in add_clip so that the message points at the entry in the file.
      if (length < 0)
        doc.fail(entry.second, "expected a length of 0 s or more, found " + entry.second.text());
      assets.add_clip(entry.first.text(), length);
    }
  }
  // Shared by the three sections that are plain lists of names; `add` decides which table a name
  // goes to.
  const auto read_names = [&](const char* key, auto add) {
    const auto list = root[key];
    if (!list.is_defined() || list.is_null()) return;
    doc.expect_sequence(list, std::string("a list of ") + key + " names");
    for (const auto& item : list) add(doc.read_string(item));
  };
  read_names("sprites", [&](const std::string& name) { assets.sprite_or_new(name); });
  read_names("textures", [&](const std::string& name) { assets.texture_or_new(name); });
  read_names("meshes", [&](const std::string& name) { assets.add_mesh(name); });
  if (const auto materials = root["materials"]; materials.is_defined() && !materials.is_null()) {
    doc.expect_map(materials, "materials (name: fields)");
    for (const auto& entry : materials.entries()) {
      const std::string& name = entry.first.text();
      // Declares the material first, so one written without fields exists too.
      assets.add_material(name);
      if (entry.second.is_null()) continue;
      doc.expect_map(entry.second, "the material's fields");
      // One field at a time, so that a field the material refuses is named where it is written.
      for (const auto& field : entry.second.entries()) {
        const YamlNode& v = field.second;
        Value value;
        // A sequence is read as a list of numbers and any other non-null node as a string. A null
        // node passes on a default Value.
        if (v.is_sequence()) {
          ValueList numbers;
          for (const auto& n : v) numbers.push_back(Value(doc.read_float(n)));
          value = Value(std::move(numbers));
        } else if (!v.is_null()) {
          value = Value(doc.read_string(v));
        }
        try {
          // Adding the name again reaches the material declared above and sets just this field.
          // The ValueError has no file position, so it is turned into an error at the field's key.
          assets.add_material(name, {{field.first.text(), std::move(value)}});
        } catch (const ValueError& e) {
          doc.fail(field.first, e.what());
        }
      }
    }
  }
}

}  // namespace

std::optional<std::string> ContentDirectory::unreadable(const fs::path& root) {
  std::error_code ec;
  // A missing folder is file_type::not_found; only an error that keeps it from being looked
  // at leaves the type unknown.
  if (fs::status(root / "scenes", ec).type() != fs::file_type::none) return std::nullopt;
  return "cannot read " + (root / "scenes").string() + ": " + ec.message();
}

ContentDirectory::ContentDirectory(Engine& engine, fs::path root)
    : engine_(engine), root_(std::move(root)) {
  // Asked before the is_directory test, so that a folder that cannot be looked at is reported with
  // its cause and not as missing.
  if (const auto why = unreadable(root_)) throw LoadError(root_.string(), 1, 1, *why);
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
  // The resolver holds a weak pointer, so it does not keep the directory alive; once the directory
  // is gone it resolves every name to null.
  std::weak_ptr<ContentDirectory> weak = dir;
  engine.set_scene_source(dir);
  engine.set_template_resolver([weak, &engine](std::string_view name) -> std::shared_ptr<Template> {
    const auto d = weak.lock();
    if (!d) return nullptr;
    // A broken template is logged and becomes null for callers of the resolver, unlike
    // find_template(), which lets the LoadError through.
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
  // Tidies the path by its text alone, without touching the disk: "content/./scenes/a.yaml" is
  // shown as "content/scenes/a.yaml".
  return file.lexically_normal().string();
}

ContentDirectory::Listing ContentDirectory::list(const fs::path& folder,
                                                 const std::string& kind) const {
  Listing listing;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // templates/ and scenarios/ may be left out; scenes/ is there, the constructor made sure.
  if (ec == std::errc::no_such_file_or_directory) return listing;
  // increment(ec) reports a failure instead of throwing. The loop then ends, the names read so far
  // are kept, and the failure is added as a problem of the folder.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // A file called just ".yaml" is skipped because it would have an empty name.
    if (!file.ends_with(kExtension) || file.size() == kExtension.size()) continue;
    if (const auto why = not_a_file(*it)) {
      listing.problems.emplace_back(display_name(it->path()), 1, 1,
                                    "not a " + kind + " file: it is " + *why);
    } else {
      listing.names.push_back(file.substr(0, file.size() - kExtension.size()));
    }
  }
  if (ec) {
    listing.problems.emplace_back(display_name(folder), 1, 1,
                                  "cannot read the folder: " + ec.message());
  }
  // Directory iteration has no defined order; sorting makes listings and error reports repeatable.
  std::sort(listing.names.begin(), listing.names.end());
  std::sort(listing.problems.begin(), listing.problems.end(),
            [](const LoadError& a, const LoadError& b) { return a.file() < b.file(); });
  return listing;
}

// Entries that are not usable files are left out silently here; check() is what reports them.
std::vector<std::string> ContentDirectory::scene_names() const {
  return list(root_ / "scenes", "scene").names;
}

bool ContentDirectory::has_scene(std::string_view name) const {
  return has_file(root_ / "scenes", name);
}

std::vector<std::string> ContentDirectory::template_names() const {
  return list(root_ / "templates", "template").names;
}

std::vector<std::unique_ptr<SceneObject>> ContentDirectory::build_scene(const std::string& name) {
  return load_scene(name, nullptr);
}

std::vector<std::unique_ptr<SceneObject>> ContentDirectory::load_scene(const std::string& name,
                                                                       SourcePlaces* places) {
  // has_scene() also refuses names with separators or a leading dot, so no path outside scenes/ is
  // opened below.
  if (!has_scene(name)) {
    // Named as asked: a name that climbs out of the folder must not read as another file.
    throw LoadError(display_name(root_ / "scenes") + "/" + name + std::string(kExtension), 1, 1,
                    "no scene named '" + name + "' (scenes: " + join(scene_names()) + ")");
  }
  const fs::path file = file_of(root_ / "scenes", name);
  const YamlDocument doc = YamlDocument::read_file(file, display_name(file));
  // Each load starts its own chain. The callback refers to it, which works because the loader
  // finishes before this function returns.
  std::vector<std::string> chain;
  return SceneFileLoader::load(
      doc, SceneFileLoader::FileKind::Scene, engine_.service<AssetDb>(),
      [this, &chain](std::string_view t) { return lookup(t, chain); }, places);
}

std::shared_ptr<Template> ContentDirectory::find_template(std::string_view name) {
  std::vector<std::string> chain;
  return lookup(name, chain).found;
}

// The tests run in order: cache, file, cycle, depth, and then the load itself. Refusals come back
// as a null template with a message, so the caller can report them where the reference is written;
// a broken template file throws LoadError instead.
ReferenceScope::TemplateLookup ContentDirectory::lookup(std::string_view name,
                                                        std::vector<std::string>& chain) {
  // Templates are stored only after they have loaded completely, so a hit here is never one that
  // is still on the chain.
  if (const auto it = templates_.find(name); it != templates_.end()) return {it->second, {}};
  if (!has_file(root_ / "templates", name)) {
    return {nullptr, "no template named '" + std::string(name) +
                         "' (templates: " + join(template_names()) + ")"};
  }
  std::string path;
  // Spells out the route for the messages below. If A uses B and B uses A, the second request for
  // A gives "A -> B -> A".
  for (const auto& c : chain) path += c + " -> ";
  path += std::string(name);
  if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
    return {nullptr, "template '" + std::string(name) + "' contains itself (" + path + ")"};
  }
  // With 32 templates still loading, the next one inside them is refused.
  if (chain.size() >= kMaxTemplateNesting) {
    return {nullptr, "templates nested deeper than " + std::to_string(kMaxTemplateNesting) +
                         " levels (" + path + ")"};
  }
  const fs::path file = file_of(root_ / "templates", name);
  const YamlDocument doc = YamlDocument::read_file(file, display_name(file));
  // Must be on the chain before the load, since the loader calls lookup() again for nested
  // templates and the cycle test relies on finding this name.
  chain.emplace_back(name);
  auto roots =
      SceneFileLoader::load(doc, SceneFileLoader::FileKind::Template, engine_.service<AssetDb>(),
                            [this, &chain](std::string_view t) { return lookup(t, chain); });
  chain.pop_back();
  // front() is valid because the loader insists on exactly one root for FileKind::Template.
  auto made = std::make_shared<Template>(Template{std::string(name), std::move(roots.front())});
  // A template whose load throws never gets here, so it is read again, and fails again, at its
  // next use.
  templates_.emplace(std::string(name), made);
  return {made, {}};
}

std::vector<LoadError> ContentDirectory::check() { return check(nullptr); }

std::vector<LoadError> ContentDirectory::check(const SceneInspector& inspect) {
  std::vector<LoadError> errors;
  // A broken template fails every scene or template that uses it, with its own error: that
  // error is kept once.
  const auto keep = [&errors](const LoadError& e) {
    // Errors are compared by file only, so the first one found for a file is the one returned.
    const bool seen = std::any_of(errors.begin(), errors.end(),
                                  [&](const LoadError& other) { return other.file() == e.file(); });
    if (!seen) errors.push_back(e);
  };
  Listing scenes = list(root_ / "scenes", "scene");
  for (const LoadError& e : scenes.problems) keep(e);
  for (const auto& name : scenes.names) {
    try {
      SourcePlaces places;
      // Places are recorded only when an inspector will use them.
      const auto roots = load_scene(name, inspect ? &places : nullptr);
      // Called inside the try block, so a LoadError thrown by the inspector is collected like a
      // loading error. The trees are destroyed at the end of this pass, so the inspector must not
      // keep pointers into them.
      if (inspect) inspect(name, display_name(file_of(root_ / "scenes", name)), roots, places);
    } catch (const LoadError& e) {
      keep(e);
    }
  }
  Listing templates = list(root_ / "templates", "template");
  for (const LoadError& e : templates.problems) keep(e);
  for (const auto& name : templates.names) {
    try {
      // Templates already loaded for a scene come from the cache; this pass reaches those that no
      // scene uses. Errors that already came up through a scene are dropped by keep().
      find_template(name);
    } catch (const LoadError& e) {
      keep(e);
    }
  }
  return errors;
}

}  // namespace engine
