/*
 * Sets up the Detour mesh and its query around one tile. Once Init is called the tile belongs to
 * it, whichever way the call ends.
 */
#include "nav/NavMeshData.h"

#include <DetourAlloc.h>

namespace dh {

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavMeshData::Init(unsigned char* tileData, int tileSize) {
  mesh = dtAllocNavMesh();
  if (!mesh) {
    dtFree(tileData);
    return false;
  }
  if (dtStatusFailed(mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
    dtFree(tileData);  // init does not take the data when it fails
    return false;
  }
  query = dtAllocNavMeshQuery();
  // The mesh owns the tile by now, so the destructor frees it.
  if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) return false;
  filter.setIncludeFlags(1);
  filter.setExcludeFlags(0);
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
  polyCount = tile && tile->header ? tile->header->polyCount : 0;
  return true;
}

}  // namespace dh
