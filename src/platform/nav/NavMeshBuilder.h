// Builds a NavMesh from a triangle soup with Recast, as one tile over the bounds of the
// geometry (our scenes are at most a few hundred metres across).
//
// Use:
//   NavGeometry geo;  geo.AddTriangles(soup, NavArea::Surface);
//   std::string why;
//   std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(geo, NavMeshBuildSettings{}, &why);
//   if (!mesh) ... `why` says what was missing ...
//
// Carve boxes in the geometry (NavGeometry::AddCarve, door leaves) give the walkable floor
// under them polygons of their own, with the Recast area NavCarveArea(index) and flag
// kNavPolyWalk (see NavCarve.h); the other walkable polygons have area 0 and the same flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nav/NavGeometry.h"
#include "nav/NavMesh.h"

namespace dh {

// Defaults suit a human-sized agent in a house.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;        // metres, horizontal voxel size, 0.05..1
  float cellHeight = 0.1f;      // metres, vertical voxel size, 0.02..0.5
  float agentHeight = 1.8f;     // metres of clearance kept under ceilings, > 0
  float agentRadius = 0.4f;     // metres kept free from walls, >= 0
  float agentClimb = 0.4f;      // metres: steps up to this height are walkable, >= 0
  float agentSlope = 45.0f;     // degrees: steepest walkable slope, 0..89
  float minRegionSize = 1.2f;   // metres: isolated walkable patches smaller than this square go
  float mergeRegionSize = 4.0f; // metres: patches smaller than this square merge with neighbours
  float maxEdgeLength = 12.0f;  // metres: longest polygon edge along walls, > 0
  float maxEdgeError = 1.3f;    // cells: how far outlines may stray from the voxel edge
  float detailSampleDistance = 6.0f;  // cells between height samples of the detail mesh
  float detailSampleMaxError = 1.0f;  // cell heights the detail mesh may stray from the voxels
  // The grid may have at most this many cells per side (300 m at the default cell size).
  int maxCellsPerSide = 1500;
};

class NavMeshBuilder {
 public:
  // Null when the geometry yields no walkable polygon or the build fails; then `why`
  // (if given) holds one sentence on what was wrong. `tile`, if given, receives a copy of the
  // Detour tile as built (for a bake file).
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string* why = nullptr,
                                        std::vector<unsigned char>* tile = nullptr);
  // The mesh of a Detour tile made by Build (a bake file's), or null when Detour refuses it.
  static std::unique_ptr<NavMesh> FromTile(const std::vector<unsigned char>& tile, std::string* why = nullptr);
  // Empty when the settings are usable, else what is wrong with them.
  static std::string Validate(const NavMeshBuildSettings& settings);
};

}  // namespace dh
