// A navmesh obstacle that carves while it is in place: a door leaf, a gate, a sliding panel.
// Agents and path queries treat the floor under it as gone while it stands there, and walk
// on through when it has swung or slid away.
//
// At each navmesh build the floor under the obstacle's box, where it stands then, becomes
// polygons of their own (the strip is at least a few voxels thick, so a thin leaf carves a
// doorway-wide band; `margin` widens it all round). While the game runs they are all shut
// while the box, where it is now, still covers some of the floor that lay under it at the
// build, and all open once it does not: a door carves the doorway when shut at load and frees
// it when it swings off it (the margin does not count for that test, so a wide margin still
// frees the doorway of a leaf swung open). Disabling the component or its object, turning
// `carve` off, or destroying it opens them all. Agents whose way crosses a polygon that shuts
// search again (they halt at the edge of the strip, or head for the nearest point they can
// still reach); agents held short of their destination try again when one opens.
//
// The box: `size` (full extents) around `center`, in the object's local axes and scale. A
// size of zero takes the bounds of the object's own solid colliders.
//
// Limits: only obstacles on objects that are active at the build carve (one placed later logs
// a line and carves at the next Navigation::Rebuild); the box carves where it stands at the
// build, so a door must be shut at load to carve its doorway; movement is noticed once per
// frame, before the agents move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "math/Vec.h"
#include "nav/NavCarve.h"
#include "nav/NavGeometry.h"

namespace dh {

class Navigation;

class NavMeshObstacle : public Component {
  DH_COMPONENT(NavMeshObstacle, Component)
 public:
  NavMeshObstacle();
  ~NavMeshObstacle() override;

  bool carve = true;  // shut the floor under the box while it is there
  Vec3 size;          // metres, full extents in local axes (times the object's scale); 0: colliders
  Vec3 center;        // metres, local
  // Metres of floor also shut all round the box (0..10): agents halt that much farther off a
  // shut door. It opens and shuts with the rest of the strip.
  float margin = 0;

  // The box in world space. False, with the reason in `why`, when the fields or the colliders
  // give none (a negative or partly zero size, no solid collider to take the bounds from).
  bool WorldBox(NavCarveBox& out, std::string* why) const;

  // Polygons carved for it at the last build, and how many of them it shuts now (all or none).
  int carvedPolygonCount() const { return static_cast<int>(polys_.size()); }
  int shutPolygonCount() const { return shut_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Navigation;
  bool LocalBox(Vec3& c, Vec3& s, std::string* why) const;

  Navigation* nav_ = nullptr;
  int registryIndex_ = -1;
  int carveIndex_ = -1;  // its box in the last build's geometry, -1: none
  std::vector<NavCarvedPoly> polys_;
  std::vector<uint8_t> covering_;  // per polygon: this obstacle shuts it
  int shut_ = 0;
  // What the last update saw; a change in any means the polygons are tested again.
  bool stale_ = true;
  bool seenActive_ = false;
  uint32_t seenVersion_ = 0;
  Vec3 seenSize_, seenCenter_;
  bool loggedBad_ = false;
  bool loggedLate_ = false;
};

}  // namespace dh
