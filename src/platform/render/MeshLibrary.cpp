/*
 * Gives each distinct "file#mesh" reference a small id and counts how many users each id has.
 * Intern creates the ids, AddUser and RemoveUser move the counts, and after Listen each change
 * between unused and used is queued by id. Validate stands apart from the counting: it loads the
 * files behind the interned references from disk and returns how many problems it logged.
 */
#include "render/MeshLibrary.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/Log.h"
#include "core/World.h"
#include "render/GltfLoader.h"
#include "render/MeshRenderer.h"

namespace dh {

// May be called repeatedly: a world that already has a library keeps it, along with its ids and
// counts.
MeshLibrary& MeshLibrary::Install(World& world) {
  if (MeshLibrary* existing = world.Get<MeshLibrary>()) return *existing;
  return world.Install(std::make_unique<MeshLibrary>());
}

// Splits at the first '#', so "models/chair.glb#seat" gives "models/chair.glb" and "seat". The
// outputs are written only on success.
bool MeshLibrary::ParseRef(std::string_view ref, std::string& file, std::string& mesh) {
  const size_t hash = ref.find('#');
  if (hash == std::string_view::npos || hash + 1 >= ref.size()) return false;
  const std::string_view f = ref.substr(0, hash);
  constexpr std::string_view kFolder = "models/", kExt = ".glb";
  // Folder and extension take 7 + 4 = 11 characters, so requiring more refuses "models/.glb",
  // which has no file name.
  if (f.size() <= kFolder.size() + kExt.size() || f.substr(0, kFolder.size()) != kFolder ||
      f.substr(f.size() - kExt.size()) != kExt || f.find("..") != std::string_view::npos ||
      f.find('\\') != std::string_view::npos)
    return false;
  file.assign(f);
  mesh.assign(ref.substr(hash + 1));
  return true;
}

// The id is the entry's position in entries_, so entries must not be reordered or erased. A
// malformed reference gives -1 and is not remembered; `where` is kept only from the first use.
int MeshLibrary::Intern(std::string_view ref, std::string_view where) {
  const std::string key(ref);
  if (auto it = byRef_.find(key); it != byRef_.end()) return it->second;
  Entry e;
  if (!ParseRef(ref, e.file, e.mesh)) return -1;
  e.ref = key;
  e.firstUse = where;
  const int id = static_cast<int>(entries_.size());
  entries_.push_back(std::move(e));
  byRef_.emplace(key, id);
  return id;
}

void MeshLibrary::Listen() {
  // A second call would queue the meshes in use again.
  if (listening_) return;
  listening_ = true;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].users > 0) newlyUsed_.push_back(static_cast<int>(i));
}

// Only the first user queues the mesh: three calls for one id give one entry in newlyUsed_. Ids
// out of range, such as Intern's -1, are ignored.
void MeshLibrary::AddUser(int id) {
  if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return;
  if (entries_[static_cast<size_t>(id)].users++ == 0 && listening_) newlyUsed_.push_back(id);
}

void MeshLibrary::RemoveUser(int id) {
  if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return;
  Entry& e = entries_[static_cast<size_t>(id)];
  // A count already at 0 stays there. A mesh used and then dropped can stand in both queues, so
  // its user count is what tells its present state.
  if (e.users > 0 && --e.users == 0 && listening_) unused_.push_back(id);
}

void MeshLibrary::OnComponentDestroyed(Component& c) {
  if (auto* r = ComponentCast<MeshRenderer>(&c)) RemoveUser(r->meshId());
}

// Errors are counted per reference, not per file: two references into one unreadable file add 2,
// though the file is read once.
int MeshLibrary::Validate(const std::string& assetsDir) const {
  std::map<std::string, ModelFile> files;  // each file read once
  std::map<std::string, bool> loaded;
  int errors = 0;
  for (const Entry& e : entries_) {
    auto it = loaded.find(e.file);
    if (it == loaded.end())
      it = loaded.emplace(e.file, GltfLoader::LoadFile(assetsDir + "/" + e.file, e.file,
                                                       files[e.file]))
               .first;
    if (!it->second) {
      Log::Error(e.firstUse + ": mesh \"" + e.ref + "\" cannot be drawn (its file: see above)");
      ++errors;
      continue;
    }
    if (files[e.file].badImages > 0) {
      Log::Error(e.firstUse + ": mesh \"" + e.ref + "\": " + e.file + " has " +
                 std::to_string(files[e.file].badImages) + " image(s) that do not decode");
      ++errors;
    }
    if (!files[e.file].Find(e.mesh)) {
      Log::Error(e.firstUse + ": mesh \"" + e.ref + "\": " + e.file + " has no mesh named \"" +
                 e.mesh + "\"");
      ++errors;
    }
  }
  // Shared textures the loaded models name: each read and decoded once.
  std::map<std::string, bool> textures;
  // A file that failed to load left an empty ModelFile here, so it names no textures.
  for (const auto& [name, model] : files)
    for (const ModelImage& img : model.images) {
      if (img.file.empty() || textures.count(img.file)) continue;
      ModelImage pixels;
      const bool ok = GltfLoader::LoadImageFile(assetsDir + "/" + img.file, img.file, pixels);
      textures[img.file] = ok;
      if (!ok) {
        Log::Error(name + " names texture " + img.file + ", which cannot be drawn (see above)");
        ++errors;
      }
    }
  for (const FigureCheck& f : figures_) {
    // Indexes without a check, so a figure's mesh must be an id that Intern returned, not -1.
    const Entry& e = entries_[static_cast<size_t>(f.mesh)];
    auto file = files.find(e.file);
    const ModelMesh* mesh = file == files.end() ? nullptr : file->second.Find(e.mesh);
    if (!mesh) continue;  // reported above
    if (mesh->skin < 0) {
      Log::Error(f.where + ": mesh \"" + e.ref + "\" has no skin; a SkinnedMeshRenderer cannot bend it");
      ++errors;
      continue;
    }
    // Each missing joint is logged and counted by itself, so one figure can add several errors.
    for (const std::string& joint : file->second.skins[static_cast<size_t>(mesh->skin)].joints)
      if (std::find(f.namesBelow.begin(), f.namesBelow.end(), joint) == f.namesBelow.end()) {
        Log::Error(f.where + ": joint \"" + joint + "\" of mesh \"" + e.ref +
                   "\" has no object of its name below the renderer's rootBone");
        ++errors;
      }
  }
  return errors;
}

}  // namespace dh
