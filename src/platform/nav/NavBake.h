// Baked navmeshes: a scene's Detour tile written to assets/navmesh/<scene>.bin with a hash of
// everything that went into building it, so that a scene load can take the tile from the file
// instead of running Recast (a hundred milliseconds and more for our chapters).
//
// The file is outside data: it is read whole, every length in it is checked against what was
// read, and any mismatch means "build as usual".
//
// Use (the app's --bake-navmesh): a World with every component registered and the engine
// systems installed, then
//   NavBakeReport r = BakeNavmeshes(world);   // each build-list scene with a navmesh
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nav/NavGeometry.h"
#include "nav/NavMeshBuilder.h"

namespace dh {

class World;

// Bump whenever NavMeshBuilder (or what Navigation feeds it) changes what it produces for the
// same input: every bake then counts as stale and the scenes build until they are baked again.
constexpr uint32_t kNavBakeFormat = 1;

// A stable 64-bit hash (FNV-1a) of the exact bytes of the build input: triangles, their areas,
// the carve boxes, the settings, and the bake and Detour format versions.
uint64_t NavBakeHash(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

enum class NavBakeStatus {
  Loaded,   // the tile is in `tile`
  Missing,  // no file
  Stale,    // a sound file made from other input (or an older format)
  Bad,      // unreadable, short, wrong magic, lengths that do not add up; `why` says which
};

// Reads `path` and, when its header matches `hash`, the Detour tile it holds (checked against
// the sizes its own header gives).
NavBakeStatus NavBakeRead(const std::string& path, uint64_t hash, std::vector<unsigned char>& tile,
                          std::string* why);

// Writes the file (a temporary beside it, then renamed over it). False with `why` on failure.
bool NavBakeWrite(const std::string& path, uint64_t hash, const std::vector<unsigned char>& tile,
                  std::string* why);

// True when `tile` is a Detour tile whose sections add up to exactly its size.
bool NavBakeTileSound(const unsigned char* tile, size_t size);

// Loads scene `sceneName` into `world` (one frame of zero length), builds its navmesh from the
// geometry gathered at that load and writes `outPath`. False with `why` when the scene has no
// navmesh or the file cannot be written.
bool BakeNavmeshScene(World& world, const std::string& sceneName, const std::string& outPath,
                      std::string* why);

struct NavBakeReport {
  int baked = 0;                    // files written
  std::vector<std::string> baked_scenes;
  std::vector<std::string> errors;  // one line each
};

// Bakes every build-list scene that has a navmesh into `<assets>/navmesh/<scene>.bin` (`dir`
// overrides the folder). Scenes without one (menus) are skipped.
NavBakeReport BakeNavmeshes(World& world, const std::string& dir = "");

}  // namespace dh
