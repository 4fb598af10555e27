// Used inside nav/: how a carving box (a door leaf) meets the navmesh. Seen from above, a box is
// a convex outline with a height range; the polygons it carved at build time are kept with
// the part of their outline that lay under the box itself (its margin left out), so that while
// the game runs each can be tested against where the box is now.
#pragma once

#include <cstdint>
#include <vector>

#include "nav/NavGeometry.h"

namespace dh {

class NavMeshData;

// A convex outline in the ground plane, counter-clockwise, and the vertical extent it stands on.
struct NavOutline {
  static constexpr int kMaxVerts = 16;
  float x[kMaxVerts];
  float z[kMaxVerts];
  int n = 0;
  float y0 = 0, y1 = 0;
};

// A polygon a box carved: its reference and the part of its outline under the box's core (the
// box without its margin); n == 0 when it lies wholly in the margin. y0..y1: the heights of the
// polygon's corners.
struct NavCarvedPoly {
  uint32_t ref = 0;  // a dtPolyRef
  NavOutline outline;
};

// Polygon flags: walkable (what every query filter asks for), and shut by a carving box (such a
// polygon has no walk flag until the box moves off it).
constexpr unsigned short kNavPolyWalk = 1;
constexpr unsigned short kNavPolyShut = 2;

// The Recast area id that marks the voxels of carve `index`: 1..62, so that neighbouring boxes
// carve separate polygons (63 is the plain walkable area, 0 is nothing).
unsigned char NavCarveArea(int index);

// Half the thickness a thin box carves at least (metres): whole voxels, and agents halt a little
// way off the leaf instead of under it.
float NavCarveMinHalf(float cellSize);

// The outline of `box` seen from above. Half-extents along its mostly horizontal axes below
// `minHalf` are raised to it first; then `margin` is added to each of them.
NavOutline NavBoxOutline(const NavCarveBox& box, float minHalf, float margin = 0);

// The part of convex outline `a` inside convex outline `clip` (counter-clockwise); n == 0 when
// there is none.
NavOutline NavClipOutline(const NavOutline& a, const NavOutline& clip);

// True when the outlines overlap by more than a hair (touching edges do not count).
bool NavOutlinesOverlap(const NavOutline& a, const NavOutline& b);

// How far below a floor a box may end and still stand on it (metres).
inline float NavCarveSlack(float cellHeight) { return 2.0f * cellHeight; }

// The box stands in an agent's way on a floor at height y when it reaches from below the
// agent's head down to (about) the floor.
inline bool NavBoxSpansFloor(const NavOutline& box, float floorY0, float floorY1, float agentHeight,
                             float slack) {
  return box.y0 < floorY1 + agentHeight && box.y1 > floorY0 - slack;
}

// Appends the polygons of carve `index` that lie under `marked` (the outline it was marked
// with), each with its part under `core`.
void NavCollectCarvedPolys(const NavMeshData& data, int index, const NavOutline& marked,
                           const NavOutline& core, float agentHeight, float slack,
                           std::vector<NavCarvedPoly>& out);

}  // namespace dh
