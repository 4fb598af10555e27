// Internal to nav/: the Detour objects behind one NavMesh. Only nav .cpp files include this
// header (it pulls in Detour); everything else sees NavMesh.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace dh {

class NavMeshData {
 public:
  // Query scratch sizes: polygons per path search and nodes of the A* pool.
  static constexpr int kMaxPathPolys = 256;
  static constexpr int kMaxQueryNodes = 2048;

  NavMeshData() = default;
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Takes the tile made by dtCreateNavMeshData (freed with the mesh, even on failure).
  bool Init(unsigned char* tileData, int tileSize);

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  // Walkable polygons carry flag 1; the default filter accepts exactly those.
  dtQueryFilter filter;
  dtPolyRef pathPolys[kMaxPathPolys];
  int polyCount = 0;
};

}  // namespace dh
