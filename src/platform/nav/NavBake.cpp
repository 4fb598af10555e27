/*
 * Saves a built navmesh tile to a file and takes it back only when it still fits the scene. A hash
 * over the geometry, the settings and the format versions is the key: the writer stores it in the
 * header, and the reader compares it with the hash of the present input. A second hash over the
 * tile bytes detects damage. The baking functions load scenes one after another into the given
 * world and let Navigation build and write each tile, so the world's active scene changes as they
 * run.
 */
#include "nav/NavBake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/FileReader.h"
#include "core/World.h"
#include "nav/Navigation.h"

namespace dh {

namespace {

constexpr char kMagic[8] = {'D', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// magic, format, Detour version, input hash, tile hash, tile size.
constexpr size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 4;
// No scene of ours comes near this; a header claiming more is not believed.
constexpr size_t kMaxTileSize = 64u << 20;

// Running hash whose value depends on byte order as well as content. It also serves as the tile
// checksum, which is tested before the format number, so changing its arithmetic makes existing
// files read as Bad, not Stale.
class Fnv {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 1099511628211ull;
    }
  }
  void U32(uint32_t v) { Bytes(&v, sizeof(v)); }
  // Hashes the exact bits, so 0.0 and -0.0 count as different input.
  void F(float v) { Bytes(&v, sizeof(v)); }
  void V(Vec3 v) { F(v.x); F(v.y); F(v.z); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

uint64_t HashBytes(const unsigned char* p, size_t n) {
  Fnv f;
  f.Bytes(p, n);
  return f.value();
}

// The file stores integers little-endian whatever the machine.
void PutLe(std::string& out, uint64_t v, int bytes) {
  // Lowest byte first: 0x0102 in 4 bytes is written as 02 01 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The caller guarantees that `bytes` bytes are readable at p.
uint64_t GetLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

// Rounds up to a multiple of 4, as Detour pads each section of a tile: 5 becomes 8, 8 stays 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

}  // namespace

// Fields are fed one by one, so a setting or carve field added later must be added here too;
// otherwise changing it leaves old bakes looking current.
uint64_t NavBakeHash(const NavGeometry& g, const NavMeshBuildSettings& s) {
  Fnv f;
  f.U32(kNavBakeFormat);
  f.U32(DT_NAVMESH_VERSION);
  for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentClimb, s.agentSlope,
                  s.minRegionSize, s.mergeRegionSize, s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    f.F(v);
  f.U32(static_cast<uint32_t>(s.maxCellsPerSide));
  // Counts go in ahead of the lists, so that values moving from one list to the next cannot
  // produce the same byte stream.
  f.U32(static_cast<uint32_t>(g.triangleCount()));
  f.U32(static_cast<uint32_t>(g.vertices().size()));
  for (const Vec3& v : g.vertices()) f.V(v);
  for (NavArea a : g.areas()) {
    const auto b = static_cast<uint8_t>(a);
    f.Bytes(&b, 1);
  }
  f.U32(static_cast<uint32_t>(g.carves().size()));
  for (const NavCarveBox& c : g.carves()) {
    f.V(c.center);
    f.V(c.size);
    f.F(c.rotation.x);
    f.F(c.rotation.y);
    f.F(c.rotation.z);
    f.F(c.rotation.w);
    f.F(c.margin);
  }
  return f.value();
}

bool NavBakeTileSound(const unsigned char* tile, size_t size) {
  if (!tile || size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied out because the tile bytes may not be aligned for the header struct.
  std::memcpy(&h, tile, sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount,      h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // A negative count would turn into a huge size_t below, and the upper limit keeps the size
  // products small enough not to wrap.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  if (h.polyCount == 0 || h.vertCount == 0) return false;
  // Adds up the padded sections in Detour's tile layout. Only sizes are compared; indices inside
  // the sections are not looked at.
  const size_t total = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * h.vertCount) +
                       Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount) +
                       Align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                       Align4(sizeof(float) * 3 * h.detailVertCount) + Align4(4 * h.detailTriCount) +
                       Align4(sizeof(dtBVNode) * h.bvNodeCount) +
                       Align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
  return total == size;
}

NavBakeStatus NavBakeRead(const std::string& path, uint64_t hash, std::vector<unsigned char>& tile,
                          std::string* why) {
  // Cleared first, so the tile is empty for every status but Loaded.
  tile.clear();
  auto bad = [&](const std::string& text) {
    if (why) *why = text;
    tile.clear();
    return NavBakeStatus::Bad;
  };
  // The limit stops an oversized file from being read into memory whole.
  const FileRead read = FileReader::Read(path, kHeaderSize + kMaxTileSize);
  if (read.status == FileStatus::NotFound) return NavBakeStatus::Missing;
  if (read.status == FileStatus::TooLarge) return bad("is larger than any navmesh");
  if (!read.ok()) return bad(read.reason);
  const std::string& file = read.bytes;
  if (file.size() < kHeaderSize) return bad("is shorter than its header (" + std::to_string(file.size()) + " bytes)");
  if (std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) return bad("is not a baked navmesh (wrong magic)");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(file.data()) + sizeof(kMagic);
  const uint64_t format = GetLe(p, 4);
  const uint64_t detour = GetLe(p + 4, 4);
  const uint64_t inputHash = GetLe(p + 8, 8);
  const uint64_t tileHash = GetLe(p + 16, 8);
  const uint64_t tileSize = GetLe(p + 24, 4);
  // The stated size must equal what follows the 36 header bytes: a file of 1036 bytes has to say
  // 1000. The hash and the copy below rely on this to stay inside the buffer.
  if (tileSize != file.size() - kHeaderSize)
    return bad("says its tile has " + std::to_string(tileSize) + " bytes but holds " +
               std::to_string(file.size() - kHeaderSize));
  const unsigned char* t = reinterpret_cast<const unsigned char*>(file.data()) + kHeaderSize;
  // Comes before the staleness test, so that a damaged file is reported as Bad even when its input
  // hash differs too.
  if (HashBytes(t, tileSize) != tileHash) return bad("is damaged (its tile does not match its checksum)");
  if (format != kNavBakeFormat || detour != DT_NAVMESH_VERSION || inputHash != hash) return NavBakeStatus::Stale;
  // Makes sense only once the Detour version has matched, since the section sizes come from this
  // build's structs.
  if (!NavBakeTileSound(t, tileSize)) return bad("holds a tile whose sections do not add up");
  tile.assign(t, t + tileSize);
  return NavBakeStatus::Loaded;
}

bool NavBakeWrite(const std::string& path, uint64_t hash, const std::vector<unsigned char>& tile,
                  std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  // The same limit as in NavBakeRead, so no file is written that the reader would reject as too
  // large.
  if (tile.empty() || tile.size() > kMaxTileSize) return fail("no tile to write");
  std::string head(kMagic, sizeof(kMagic));
  PutLe(head, kNavBakeFormat, 4);
  PutLe(head, DT_NAVMESH_VERSION, 4);
  PutLe(head, hash, 8);
  PutLe(head, HashBytes(tile.data(), tile.size()), 8);
  PutLe(head, tile.size(), 4);
  std::error_code ec;
  const std::filesystem::path target(path);
  // An error here is not examined; if the folder is really absent, opening the temporary fails and
  // reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp";
  // Written over nothing but a regular file, and through no FIFO or link left at the temporary.
  if (const std::string kind = FileReader::NonRegularKind(path); !kind.empty()) return fail(path + " is " + kind);
  std::filesystem::remove(temp, ec);
  {
    // The inner scope closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
    out.flush();
    // Stream errors stick, so this one test covers opening, both writes and the flush.
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp);
    }
  }
  // The target is replaced only after the temporary is complete, so a failed write leaves the
  // earlier bake in place.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot rename " + temp + " to " + path);
  }
  return true;
}

bool BakeNavmeshScene(World& world, const std::string& sceneName, const std::string& outPath,
                      std::string* why) {
  Navigation* nav = world.Get<Navigation>();
  if (!nav) {
    if (why) *why = "navigation is not installed";
    return false;
  }
  if (!world.scenes().LoadScene(sceneName)) {
    if (why) *why = "scene '" + sceneName + "' cannot be loaded";
    return false;
  }
  world.step(0.0f);
  // A true result from LoadScene is not enough: the active scene is compared after the step, so
  // that another scene's navmesh is not written under this name.
  if (world.scenes().activeSceneName() != sceneName) {
    if (why) *why = "scene '" + sceneName + "' did not load";
    return false;
  }
  return nav->BakeLoaded(outPath, why);
}

NavBakeReport BakeNavmeshes(World& world, const std::string& dir) {
  NavBakeReport r;
  const std::string folder = dir.empty() ? world.assetsDir() + "/navmesh" : dir;
  const std::vector<std::string> scenes = world.scenes().buildList();
  for (const std::string& name : scenes) {
    std::string why;
    const std::string path = folder + "/" + name + ".bin";
    // One scene's failure does not end the run; the loop goes on with the next name.
    if (BakeNavmeshScene(world, name, path, &why)) {
      ++r.baked;
      r.baked_scenes.push_back(name);
    } else if (!why.empty() && why.rfind("no navmesh", 0) != 0) {
      // A message that starts with "no navmesh" marks a scene to skip, not an error. The test is
      // on the wording, so rewording that message where it is made would list menus as errors,
      // while "no tile to write" is reported.
      r.errors.push_back("scene '" + name + "': " + why);
    }
  }
  return r;
}

}  // namespace dh
