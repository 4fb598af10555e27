// The navigation system: one navmesh per scene, the crowd of NavMeshAgents walking on it, and
// path queries for game code.
//
// Use:
//   world.Install<Navigation>(std::make_unique<Navigation>(geometrySource));
//   Navigation* nav = world.Get<Navigation>();
//   nav->CalculatePath(from, to, path);       // corners, length, complete or not
//
// When a scene has loaded, the navmesh is built from the solid colliders of its static
// objects (NavMeshModifier overrides that per object and for what lies below it), with the
// scene's "navmesh" settings: {"cellSize", "cellHeight", "agentHeight", "agentRadius",
// "agentClimb", "agentSlope", "minRegionSize", "mergeRegionSize", "maxEdgeLength"} in metres
// and degrees, and "enabled": false for a scene that wants none. A scene that has agents but
// no walkable geometry logs one line; its agents stay where they are.
//
// Every frame, after every Update, carving obstacles (NavMeshObstacle) that moved, or were
// switched on or off, shut or open the polygons they carved; then the agents move by the frame
// time and their objects take their positions and yaws. Nothing in that per-frame work
// allocates or looks at objects other than the agents and the obstacles.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EngineSystem.h"
#include "math/Vec.h"
#include "nav/NavGeometry.h"
#include "nav/NavGeometrySource.h"
#include "nav/NavMeshBuilder.h"
#include "nav/NavMeshPath.h"

namespace dh {

class GameObject;
class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

class Navigation : public EngineSystem {
 public:
  // `source` gives the triangles of scene objects; without one no scene gets a navmesh.
  explicit Navigation(std::unique_ptr<NavGeometrySource> source = nullptr);
  ~Navigation() override;

  void OnSceneUnloading(World& world) override;
  void OnSceneLoaded(World& world) override;
  void AfterUpdate(World& world, float dt) override;
  void OnComponentDestroyed(Component& component) override;

  // Builds the navmesh again from the scene as it stands (objects made in code, tools).
  // Agents are put back on the new mesh where they stand and keep their destinations.
  void Rebuild(World& world);

  // The current scene's navmesh, or null when it has none.
  const NavMesh* navMesh() const { return mesh_.get(); }
  // The walkable path between two points (see NavMesh::CalculatePath); false without a mesh.
  bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;
  // The nearest mesh point within `maxDistance` metres of `p`; false without one.
  bool SamplePosition(Vec3 p, float maxDistance, Vec3& hit) const;
  // Triangles that went into the last build, and why it gave no mesh (empty when it did).
  int lastTriangleCount() const { return geometry_.triangleCount(); }
  const std::string& lastBuildProblem() const { return buildProblem_; }
  int agentCount() const { return static_cast<int>(agents_.size()); }
  int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

  // ---- baked navmeshes (NavBake.h) ----
  // Where `<scene>.bin` bakes are looked for; empty (the default): `<assets>/navmesh`.
  void SetBakeDir(std::string dir) { bakeDir_ = std::move(dir); }
  std::string BakePath(const World& world, const std::string& scene) const;
  // True when the current mesh came from a bake file rather than a build.
  bool loadedFromBake() const { return fromBake_; }
  // The hash of the last build's input (what a bake must carry to be used).
  uint64_t inputHash() const { return inputHash_; }
  // Builds the current scene's mesh again from the input gathered at its load and writes it to
  // `path`. False with `why` when the scene has no navmesh or the file cannot be written.
  bool BakeLoaded(const std::string& path, std::string* why) const;

  // ---- for NavMeshAgent ----
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  NavCrowd* crowd() { return crowd_.get(); }
  // Tries to put an agent that is not on the mesh onto it; logs once per agent when it fails.
  bool Place(NavMeshAgent& agent);
  // Writes the agent's position into its object (and remembers what it wrote).
  void WritePosition(NavMeshAgent& agent);

  // ---- for NavMeshObstacle ----
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  // Tests the obstacles that moved or changed since the last call against their polygons and
  // sets those polygons' flags (runs every frame before the agents move).
  void UpdateObstacles();

 private:
  void Build(World& world, bool sceneLoad);
  // The mesh from the scene's bake when it matches inputHash_, else null (logged once).
  std::unique_ptr<NavMesh> LoadBaked(World& world, bool sceneLoad);
  void DropCrowd();
  void ReadSettings(World& world);
  void Gather(const GameObject& obj, int inheritedMode, bool underMovingBody, int depth);
  void NoteNoMesh(World& world);
  void SyncAgent(NavMeshAgent& agent);
  void MoveObject(NavMeshAgent& agent, float dt);
  void CarveObstacles();
  void FindCarvedPolygons();
  void ReleaseObstacle(NavMeshObstacle& obstacle);
  // Returns +1 when a polygon shut, -1 when one opened, 0 when none changed.
  int SetCovering(NavMeshObstacle& obstacle, size_t poly, bool covering);

  std::unique_ptr<NavGeometrySource> source_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents; each removes itself when disabled
  std::vector<NavMeshObstacle*> obstacles_;  // awoken obstacles, enabled or not, until destroyed
  std::vector<uint16_t> shutBy_;  // per polygon of the mesh: obstacles that shut it now
  NavMeshBuildSettings settings_;
  bool enabled_ = true;
  NavGeometry geometry_;
  std::vector<Vec3> scratch_;
  std::string buildProblem_;
  std::string sceneName_;
  bool builtForScene_ = false;  // the current scene's build has run (with or without a mesh)
  bool noMeshLogged_ = false;
  bool badModeLogged_ = false;
  std::string bakeDir_;
  uint64_t inputHash_ = 0;
  bool fromBake_ = false;
  std::set<std::string> bakeLogged_;  // scenes whose missing or stale bake has been logged
};

}  // namespace dh
