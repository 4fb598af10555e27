/*
 * Turns a triangle soup into a Detour navmesh of one tile. Build checks the settings, drops broken
 * triangles, then runs Recast's stages in a fixed order, each working on what the one before left:
 * heightfield, filters, compact heightfield, erosion, carving, regions, contours, polygons, detail
 * mesh, Detour tile. A stage that fails ends the build with null, the reason going out through
 * Fail with the first error BuildContext caught. FromTile skips the stages and wraps a finished
 * tile. Both hand the tile's memory to NavMeshData, which frees it.
 */
#include "nav/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "nav/NavCarve.h"
#include "nav/NavMeshData.h"

namespace dh {

namespace {

// Build passes &verts[0].x on as one flat float array where corner i starts at float i * 3;
// padding inside Vec3 would shift every corner after the first.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Recast reads Vec3 arrays as float triples");

// Recast reports failures through its context; keep the first error line for the caller.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Recast's objects come from its own allocator, so they need its free functions, not delete. Held
// in unique_ptr with these, they are released on each early return in Build.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string StageError(const char* stage, const BuildContext& ctx) {
  std::string s = std::string("navmesh build failed at ") + stage;
  if (!ctx.firstError.empty()) s += " (" + ctx.firstError + ")";
  return s;
}

bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

}  // namespace

// Reports the first bad field only. Build divides by cellSize and cellHeight, so their lower
// bounds above 0 also keep the voxel counts finite.
std::string NavMeshBuilder::Validate(const NavMeshBuildSettings& s) {
  if (!InRange(s.cellSize, 0.05f, 1.0f)) return "cellSize must be 0.05..1 m";
  if (!InRange(s.cellHeight, 0.02f, 0.5f)) return "cellHeight must be 0.02..0.5 m";
  if (!InRange(s.agentHeight, 0.1f, 10.0f)) return "agentHeight must be 0.1..10 m";
  if (!InRange(s.agentRadius, 0.0f, 5.0f)) return "agentRadius must be 0..5 m";
  if (!InRange(s.agentClimb, 0.0f, 5.0f)) return "agentClimb must be 0..5 m";
  if (!InRange(s.agentSlope, 0.0f, 89.0f)) return "agentSlope must be 0..89 degrees";
  if (!InRange(s.minRegionSize, 0.0f, 100.0f)) return "minRegionSize must be 0..100 m";
  if (!InRange(s.mergeRegionSize, 0.0f, 100.0f)) return "mergeRegionSize must be 0..100 m";
  if (!InRange(s.maxEdgeLength, 0.0f, 1000.0f)) return "maxEdgeLength must be 0..1000 m";
  if (!InRange(s.maxEdgeError, 0.1f, 10.0f)) return "maxEdgeError must be 0.1..10 cells";
  if (!InRange(s.detailSampleDistance, 0.0f, 100.0f)) return "detailSampleDistance must be 0..100 cells";
  if (!InRange(s.detailSampleMaxError, 0.0f, 100.0f)) return "detailSampleMaxError must be 0..100 cells";
  if (s.maxCellsPerSide < 16 || s.maxCellsPerSide > 4096) return "maxCellsPerSide must be 16..4096";
  return {};
}

std::unique_ptr<NavMesh> NavMeshBuilder::FromTile(const std::vector<unsigned char>& tile, std::string* why) {
  if (tile.empty()) {
    Fail(why, "empty navmesh tile");
    return nullptr;
  }
  // The mesh frees its tile with dtFree, so it gets a copy of its own.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!copy) {
    Fail(why, "out of memory for the navmesh tile");
    return nullptr;
  }
  std::memcpy(copy, tile.data(), tile.size());
  auto data = std::make_unique<NavMeshData>();
  // No dtFree on failure here: Init has taken the copy and frees it itself, so another would free
  // it twice.
  if (!data->Init(copy, static_cast<int>(tile.size()))) {
    Fail(why, "Detour refused the navmesh tile");
    return nullptr;
  }
  return std::make_unique<NavMesh>(std::move(data));
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshBuildSettings& s,
                                               std::string* why, std::vector<unsigned char>* tileOut) {
  if (std::string bad = Validate(s); !bad.empty()) {
    Fail(why, "bad navmesh settings: " + bad);
    return nullptr;
  }

  // Drop triangles with non-finite corners (a collider with a broken transform) and mark the
  // rest: a surface triangle is walkable when its plane is flat enough, whichever way it faces.
  const std::vector<Vec3>& src = geometry.vertices();
  const int ntris = geometry.triangleCount();
  std::vector<Vec3> verts;
  std::vector<unsigned char> areas;
  verts.reserve(src.size());
  areas.reserve(static_cast<size_t>(ntris));
  // The smallest upward share of a unit normal that still counts: 45 degrees gives 0.707, so a 30
  // degree ramp (0.866) is walkable and a 60 degree one (0.5) is not.
  const float minUp = std::cos(s.agentSlope * Mathf::Deg2Rad);
  for (int t = 0; t < ntris; ++t) {
    const Vec3 a = src[t * 3], b = src[t * 3 + 1], c = src[t * 3 + 2];
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) continue;
    const Vec3 n = Vec3::Cross(b - a, c - a);
    const float len = n.magnitude();
    // The length test stops slivers without a usable normal from passing as 0 >= 0. Triangles that
    // fail are still rasterized, as RC_NULL_AREA, so walls and obstacles keep blocking the space
    // they fill.
    bool walkable = geometry.areas()[t] == NavArea::Surface && len > 1e-12f && std::fabs(n.y) >= minUp * len;
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
    areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }
  if (areas.empty()) {
    Fail(why, "no solid geometry to build a navmesh from");
    return nullptr;
  }
  const int nt = static_cast<int>(areas.size());
  const float* vp = &verts[0].x;

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is not smaller or more
  // able than the one asked for. With cells 0.2 m wide and 0.1 m high, a height of 1.85 m gives
  // 19, a climb of 0.45 m gives 4 and a radius of 0.5 m gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Recast wants these two as cell counts, so the side is squared: 1.2 m at 0.2 m cells is 6 x 6 =
  // 36 cells, 4 m is 400.
  cfg.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize / cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(s.mergeRegionSize / cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // The bounds cover the kept triangles only. For a lowest corner at y = 0 and 0.1 m cells, the
  // base set below is -0.099; the floor then lies 0.99 cells up, rounds to 1 and comes out at
  // 0.001 m.
  rcCalcBounds(vp, nt * 3, cfg.bmin, cfg.bmax);
  // Voxel tops are rounded up to the next cell height above the grid's base. With the base a
  // hair above a whole number of cells, floors at whole cell heights (0, 3.0, ...) come out at
  // their true height instead of one cell above it.
  cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Tested before the heightfield is allocated, since its memory grows with width * height.
  // cfg.height is the cell count along z, not a vertical size.
  if (cfg.width > s.maxCellsPerSide || cfg.height > s.maxCellsPerSide) {
    Fail(why, "the static geometry spans " + std::to_string(static_cast<int>(cfg.bmax[0] - cfg.bmin[0])) + " x " +
                  std::to_string(static_cast<int>(cfg.bmax[2] - cfg.bmin[2])) +
                  " m, more than the navmesh grid holds; mark distant ground as ignored (NavMeshModifier mode 3) "
                  "or raise the navmesh cellSize");
    return nullptr;
  }
  // Geometry thinner than half a cell along x or z rounds to 0 cells, which would leave no grid.
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail(why, StageError("the heightfield", ctx));
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, vp, areas.data(), nt, *hf, cfg.walkableClimb)) {
    Fail(why, StageError("rasterizing", ctx));
    return nullptr;
  }
  // Walk over kerbs and steps, not off ledges, not under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  // Runs after the low-hanging filter, which can turn spans walkable again, so that those spans
  // are tested for drops as well.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    Fail(why, StageError("the compact heightfield", ctx));
    return nullptr;
  }
  hf.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    Fail(why, StageError("regions", ctx));
    return nullptr;
  }
  // Carving boxes (door leaves) give the floor under them an area of their own, after the
  // erosion so that the margin along walls stays as it was: the region pass then makes them
  // polygons of their own, which the game shuts and opens by their flags.
  const float minHalf = NavCarveMinHalf(s.cellSize);
  for (size_t i = 0; i < geometry.carves().size(); ++i) {
    const NavCarveBox& box = geometry.carves()[i];
    // A skipped box still uses up its index, so the area ids of the later boxes keep matching
    // their places in geometry.carves().
    if (!IsFinite(box.center) || !IsFinite(box.size)) continue;
    const NavOutline o = NavBoxOutline(box, minHalf, box.margin);
    if (o.n < 3) continue;
    float poly[NavOutline::kMaxVerts * 3];
    for (int v = 0; v < o.n; ++v) {
      poly[v * 3] = o.x[v];
      poly[v * 3 + 1] = 0;
      poly[v * 3 + 2] = o.z[v];
    }
    // The range reaches agentHeight below the box because an agent on a floor that close under it
    // would still bump into it: with y0 at 1 m and a 1.8 m agent, floors down to -0.8 m are
    // marked. Recast leaves unwalkable cells alone, and where boxes overlap the later one's area
    // wins.
    rcMarkConvexPolyArea(&ctx, poly, o.n, o.y0 - s.agentHeight, o.y1 + NavCarveSlack(s.cellHeight),
                         NavCarveArea(static_cast<int>(i)), *chf);
  }
  // The region pass grows its regions from the distance field, so that must be built first, and
  // after the carving. The border size is 0 because a single tile has no neighbours to join.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(why, StageError("regions", ctx));
    return nullptr;
  }
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    Fail(why, StageError("contours", ctx));
    return nullptr;
  }
  // Erosion can use up all the floor: with the default radius of 2 cells, a strip 4 cells (0.8 m)
  // wide loses 2 from each side and nothing is left.
  if (cset->nconts == 0) {
    Fail(why, "no walkable surface: nothing flat and wide enough for an agent");
    return nullptr;
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    Fail(why, StageError("polygons", ctx));
    return nullptr;
  }
  if (pmesh->npolys == 0) {
    Fail(why, "no walkable surface: nothing flat and wide enough for an agent");
    return nullptr;
  }
  // Detour indexes a tile's vertices with 16 bits and would refuse this mesh later anyway; testing
  // here lets the message say what to change.
  if (pmesh->nverts >= 0xffff) {
    Fail(why, "the navmesh has too many vertices for one tile; raise the navmesh cellSize");
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    Fail(why, StageError("the detail mesh", ctx));
    return nullptr;
  }
  chf.reset();
  cset.reset();

  // The default query filter rejects polygons with flags 0: every walkable polygon gets flag 1,
  // or agents placed on it silently become invalid. Carved polygons keep their area id (which
  // box carved them) and start open.
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) {
      pmesh->areas[i] = 0;
      pmesh->flags[i] = kNavPolyWalk;
    } else if (pmesh->areas[i] != RC_NULL_AREA) {
      pmesh->flags[i] = kNavPolyWalk;
    } else {
      pmesh->flags[i] = 0;
    }
  }

  dtNavMeshCreateParams p;
  // Zeroed fields stay in use: they mean no off-mesh connections and a tile at grid position 0, 0.
  std::memset(&p, 0, sizeof(p));
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = s.agentHeight;  // metres here, voxels in rcConfig
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&p, &tile, &tileSize)) {
    Fail(why, "navmesh build failed at the Detour tile");
    return nullptr;
  }
  // Copied before Init, which takes over the tile and may free it, and whose mesh writes its links
  // into that memory.
  if (tileOut) tileOut->assign(tile, tile + tileSize);
  auto data = std::make_unique<NavMeshData>();
  if (!data->Init(tile, tileSize)) {
    Fail(why, "navmesh build failed at the Detour mesh");
    return nullptr;
  }
  return std::make_unique<NavMesh>(std::move(data));
}

}  // namespace dh
