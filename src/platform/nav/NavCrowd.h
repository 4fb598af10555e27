// Agents walking on one NavMesh, moved together by DetourCrowd (steering, avoidance of each
// other and of walls, path following).
//
// Use:
//   NavCrowd crowd(mesh);                       // room for a few agents, grows when full
//   int id = crowd.AddAgent(pos, params);       // -1: no mesh near pos, or the crowd is full
//   crowd.SetDestination(id, target);
//   every frame: crowd.Update(dt); then read position(id), velocity(id), ...
//
// The crowd owns the agents' positions: move an agent only through Warp. An id stays valid
// until RemoveAgent, and is then free for a later AddAgent. The mesh must outlive the crowd.
// Only AddAgent on a full crowd allocates (the crowd doubles, up to its maximum); the cost of
// Update follows the capacity, so a crowd starts small.
#pragma once

#include <memory>

#include "math/Vec.h"

namespace dh {

class NavMesh;

struct NavAgentParams {
  float radius = 0.4f;           // metres, 0.05..5
  float height = 1.8f;           // metres, > 0
  float speed = 3.5f;            // metres per second, >= 0
  float acceleration = 8.0f;     // metres per second squared, >= 0
  float stoppingDistance = 0.0f; // metres: the agent comes to rest this far from the end

  bool operator==(const NavAgentParams& o) const {
    return radius == o.radius && height == o.height && speed == o.speed && acceleration == o.acceleration &&
           stoppingDistance == o.stoppingDistance;
  }
  bool operator!=(const NavAgentParams& o) const { return !(*this == o); }
};

class NavCrowd {
 public:
  static constexpr int kInitialCapacity = 16;
  static constexpr int kMaxAgents = 1024;
  // Where an agent looks for the mesh when placed or warped (metres each way): wide enough
  // for an object standing in the margin kept free along walls or hovering above the floor.
  static constexpr Vec3 kPlacementHalfExtents = {1.5f, 3.0f, 1.5f};
  // Where a destination looks for the mesh: a point inside furniture or a wall still leads
  // to the nearest floor.
  static constexpr Vec3 kDestinationHalfExtents = {3.0f, 4.0f, 3.0f};

  explicit NavCrowd(const NavMesh& mesh, int initialCapacity = kInitialCapacity, int maxAgents = kMaxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  const NavMesh& mesh() const { return mesh_; }
  int capacity() const;
  int agentCount() const;

  // Places an agent on the mesh point nearest `position`. -1 when there is none within
  // kPlacementHalfExtents or the crowd holds its maximum.
  int AddAgent(Vec3 position, const NavAgentParams& params);
  void RemoveAgent(int id);
  // Takes effect on the next Update (a speed change included).
  void SetParams(int id, const NavAgentParams& params);

  // Heads for the mesh point nearest `target` (kDestinationHalfExtents); when that point is
  // unreachable the agent walks to the nearest reachable one. Clears a stop. False when no
  // mesh is near the target (the agent keeps what it was doing). The same destination again
  // changes nothing; one near the current one moves the path's end; while a search is under
  // way, the newest destination follows when it finishes.
  bool SetDestination(int id, Vec3 target);
  // Halts the agent where it is, at once; the destination is kept for Resume.
  void Stop(int id);
  void Resume(int id);
  // Drops the destination and halts at once.
  void ResetPath(int id);
  // Puts the agent at the mesh point nearest `position` at once, with no destination and no
  // speed. False (nothing changes) when there is no mesh near.
  bool Warp(int id, Vec3 position);

  // The mesh's polygon flags changed (a carving obstacle moved). Shut: agents whose way runs
  // across a polygon that no longer passes the filter search again at once (without this the
  // crowd only notices a few polygons ahead). Opened: agents held short of their destination
  // (a partial path, walking or arrived at its end) search for it again.
  void PolygonsShut();
  void PolygonsOpened();

  // Moves every agent by `dt` seconds (split into steps of at most 0.05 s, at most 5 steps).
  void Update(float dt);

  Vec3 position(int id) const;
  Vec3 velocity(int id) const;
  // The destination as snapped onto the mesh.
  Vec3 destination(int id) const;
  bool hasDestination(int id) const;
  // A path is being searched for (right after SetDestination, until the next Update).
  bool pathPending(int id) const;
  // The agent follows a path, or has arrived at the end of one.
  bool hasPath(int id) const;
  // The path ends short of the destination (it is not reachable).
  bool pathPartial(int id) const;
  bool stopped(int id) const;
  bool arrived(int id) const;
  // Metres left along the path; 0 without a path.
  float remainingDistance(int id) const;

 private:
  struct Impl;
  void Step(float dt);
  bool Grow();
  const NavMesh& mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dh
