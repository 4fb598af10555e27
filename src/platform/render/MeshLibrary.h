// The model meshes scene data refers to ("mesh": "models/NAME.glb#mesh" on a MeshRenderer),
// by small ids. Interning a reference only records its text: headless runs never read a model
// file. The window's GL side listens: it loads each mesh when its first renderer appears,
// fills in the bounds and what the mesh needs (see-through, missing), and frees the GPU copy
// once no renderer uses it any more.
//
// Use: MeshLibrary::Install(world) (the mesh field does it); Intern at load time, never per
// frame; the GL side calls Listen() once, then TakeNewlyUsed / TakeUnused every frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/EngineSystem.h"
#include "math/Vec.h"

namespace dh {

class World;

class MeshLibrary : public EngineSystem {
 public:
  static MeshLibrary& Install(World& world);

  struct Entry {
    std::string ref;   // as written: "models/chair.glb#chair"
    std::string file;  // relative to the assets folder: "models/chair.glb"
    std::string mesh;  // the glTF mesh's name: "chair"
    std::string firstUse;  // where data first named it ("scenes/game.json: object 'Hall/Chair'")
    int users = 0;     // renderers alive that draw it
    // Filled in by the GL side when it has loaded (or failed to load) the mesh.
    bool resolved = false;
    bool missing = false;      // file or mesh not there, or damaged: a magenta stand-in
    bool seeThrough = false;   // a part blends: drawn with the transparent ones
    bool cutout = false;       // a part has holes: drawn after the solid meshes
    // A skinned mesh's joints by name and their inverse bind matrices (column-major).
    std::vector<std::string> joints;
    std::vector<std::array<float, 16>> inverseBind;
    Vec3 center;               // of its bounds, in the mesh's space
    float radius = 1;          // around `center`, metres at scale 1
  };

  // Splits "models/NAME.glb#mesh"; false unless it has that form (a .glb under models/, a
  // mesh name after '#').
  static bool ParseRef(std::string_view ref, std::string& file, std::string& mesh);
  // The id of `ref` (>= 0), interned on first sight (`where` names the data that first
  // refers to it, for --validate); -1 when ParseRef refuses it.
  int Intern(std::string_view ref, std::string_view where = {});
  void AddUser(int id);
  void RemoveUser(int id);

  size_t size() const { return entries_.size(); }
  const Entry& entry(int id) const { return entries_[static_cast<size_t>(id)]; }
  Entry& entry(int id) { return entries_[static_cast<size_t>(id)]; }

  // From now on first and last users are queued for the caller; the ids in use already
  // are queued as newly used at once.
  void Listen();
  // Ids that got their first user / lost their last since the last call, for the GL side.
  // The caller swaps the list out and clears its own copy (no allocation once grown).
  void TakeNewlyUsed(std::vector<int>& out) { out.swap(newlyUsed_); newlyUsed_.clear(); }
  void TakeUnused(std::vector<int>& out) { out.swap(unused_); unused_.clear(); }

  // For --validate: figures loaded from now on note the names of the objects below their
  // joints' root, so that Validate can tell which of their mesh's joints have none.
  void CollectFigureChecks(bool on) { collectFigures_ = on; }
  bool collectingFigureChecks() const { return collectFigures_; }
  struct FigureCheck {
    int mesh;
    std::vector<std::string> namesBelow;
    std::string where;
  };
  void AddFigureCheck(FigureCheck check) { figures_.push_back(std::move(check)); }

  // Checks that every interned reference's file exists, loads and has its mesh, that its
  // images decode and that each figure noted has an object for every joint of its mesh; logs
  // one line per fault and returns how many (for --validate).
  int Validate(const std::string& assetsDir) const;

  void OnComponentDestroyed(Component& c) override;

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int> byRef_;
  std::vector<int> newlyUsed_, unused_;
  bool listening_ = false;
  bool collectFigures_ = false;
  std::vector<FigureCheck> figures_;
};

}  // namespace dh
