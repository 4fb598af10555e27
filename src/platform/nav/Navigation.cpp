/*
 * Turns a scene into a navmesh with a crowd on it, then keeps objects and crowd in step. A load or
 * rebuild drops the old crowd and mesh, reads the settings, gathers triangles and carve boxes,
 * takes a matching bake or builds afresh, and places the agents last. Per frame, obstacles set
 * polygon flags, script changes go from objects into the crowd, the crowd steps, and its positions
 * go back into the transforms. Agents and obstacles are raw pointers that store their own list
 * index, so they must be removed before they die. A crowdId_ of -1 means the agent is not in the
 * crowd.
 */
#include "nav/Navigation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "nav/NavBake.h"
#include "nav/NavCarve.h"
#include "nav/NavCrowd.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshData.h"
#include "nav/NavMeshModifier.h"
#include "nav/NavMeshObstacle.h"

namespace dh {

namespace {

// Deeper object trees than this are not looked into for navmesh geometry.
constexpr int kMaxGatherDepth = 256;
// Below this speed (m/s) an agent keeps its heading instead of turning to its motion.
constexpr float kTurnMinSpeed = 0.1f;

// snprintf cuts the text at the end of the buffer, so huge coordinates shorten the message instead
// of overrunning it.
std::string Fmt(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

// The first parameter of an agent that lies outside its range, or "" when all are usable.
std::string BadParam(const NavAgentParams& p) {
  // Written as a negated "inside" test so that NaN, which fails both comparisons, counts as bad.
  auto bad = [](float v, float lo, float hi) { return !(v >= lo && v <= hi); };
  if (bad(p.speed, 0, 100)) return "speed " + std::to_string(p.speed) + " (0..100)";
  if (bad(p.acceleration, 0, 1000)) return "acceleration " + std::to_string(p.acceleration) + " (0..1000)";
  if (bad(p.radius, 0.05f, 5)) return "radius " + std::to_string(p.radius) + " (0.05..5)";
  if (bad(p.height, 0.1f, 20)) return "height " + std::to_string(p.height) + " (0.1..20)";
  if (bad(p.stoppingDistance, 0, 1000)) return "stoppingDistance " + std::to_string(p.stoppingDistance) + " (0..1000)";
  return {};
}

// Only reports: the caller hands p on to the crowd unchanged. The flag belongs to the agent, so it
// gets one such line, naming the first bad value.
void CheckParams(NavMeshAgent& agent, const NavAgentParams& p, bool& logged) {
  if (logged) return;
  const std::string bad = BadParam(p);
  if (bad.empty()) return;
  Log::Error("NavMeshAgent on '" + agent.gameObject().name() + "': " + bad + " is out of range; a safe value is used");
  logged = true;
}

}  // namespace

// These are starting capacities, not limits.
Navigation::Navigation(std::unique_ptr<NavGeometrySource> source) : source_(std::move(source)) {
  agents_.reserve(64);
  obstacles_.reserve(64);
  scratch_.reserve(1024);
}

Navigation::~Navigation() {
  // Agents outliving the system (the world tears objects down first, so only in odd set-ups)
  // must not call back into it.
  for (NavMeshAgent* a : agents_) {
    a->nav_ = nullptr;
    a->registryIndex_ = -1;
    a->crowdId_ = -1;
  }
  for (NavMeshObstacle* o : obstacles_) {
    o->nav_ = nullptr;
    o->registryIndex_ = -1;
  }
}

// ---- scene load ----

void Navigation::OnSceneUnloading(World&) {
  // With builtForScene_ false, an agent that registers during the next load is just listed,
  // without a "no navmesh" error; the coming Build places it.
  DropCrowd();
  builtForScene_ = false;
}

void Navigation::OnSceneLoaded(World& world) {
  DropCrowd();
  Build(world, true);
}

// Destinations and stop states live in the crowd, which is about to go, so they are copied out
// first. kept[i] belongs to agents_[i]: nothing between the two loops may add or remove agents.
void Navigation::Rebuild(World& world) {
  struct Kept {
    bool hasDestination;
    Vec3 destination;
  };
  std::vector<Kept> kept;
  kept.reserve(agents_.size());
  for (NavMeshAgent* a : agents_) {
    const bool has = a->crowdId_ >= 0 && crowd_->hasDestination(a->crowdId_);
    kept.push_back({has, has ? crowd_->destination(a->crowdId_) : Vec3{}});
    // Place reads stopped_ when it adds the agent to the new crowd.
    if (a->crowdId_ >= 0) a->stopped_ = crowd_->stopped(a->crowdId_);
  }
  DropCrowd();
  Build(world, false);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (kept[i].hasDestination && agents_[i]->crowdId_ >= 0) {
      // Stop comes after SetDestination so that a halted agent ends up halted, with its
      // destination in place.
      const bool stopped = agents_[i]->stopped_;
      crowd_->SetDestination(agents_[i]->crowdId_, kept[i].destination);
      if (stopped) crowd_->Stop(agents_[i]->crowdId_);
    }
}

// The polygon refs in polys_ and the counts in shutBy_ mean something only for the mesh they came
// from, so they are cleared along with it. stale_ makes the next UpdateObstacles test the obstacle
// even if it has not moved.
void Navigation::DropCrowd() {
  for (NavMeshAgent* a : agents_) a->crowdId_ = -1;
  for (NavMeshObstacle* o : obstacles_) {
    o->carveIndex_ = -1;
    o->polys_.clear();
    o->covering_.clear();
    o->shut_ = 0;
    o->stale_ = true;
  }
  shutBy_.clear();
  crowd_.reset();  // before the mesh it walks on
  mesh_.reset();
  noMeshLogged_ = false;
}

// Starts from the defaults, so nothing carries over from the scene before. Numbers collect in a
// local copy that replaces settings_ only if the whole set validates: one out-of-range value
// discards the other numbers too. An unknown key or wrong type costs just that key, and "enabled"
// applies at once, even when the numbers are refused.
void Navigation::ReadSettings(World& world) {
  settings_ = NavMeshBuildSettings{};
  enabled_ = true;
  const Json& all = world.sceneSettings();
  if (!all.is_object() || !all.contains("navmesh")) return;
  const Json& j = all["navmesh"];
  const std::string where = "scene '" + world.scenes().activeSceneName() + "': settings.navmesh";
  if (!j.is_object()) {
    Log::Error(where + ": expected an object of build settings; using the defaults");
    return;
  }
  // Pairs a JSON key with the float member it sets, so one loop serves all the numeric settings.
  struct Key {
    const char* name;
    float NavMeshBuildSettings::*member;
  };
  static const Key kKeys[] = {
      {"cellSize", &NavMeshBuildSettings::cellSize},
      {"cellHeight", &NavMeshBuildSettings::cellHeight},
      {"agentHeight", &NavMeshBuildSettings::agentHeight},
      {"agentRadius", &NavMeshBuildSettings::agentRadius},
      {"agentClimb", &NavMeshBuildSettings::agentClimb},
      {"agentSlope", &NavMeshBuildSettings::agentSlope},
      {"minRegionSize", &NavMeshBuildSettings::minRegionSize},
      {"mergeRegionSize", &NavMeshBuildSettings::mergeRegionSize},
      {"maxEdgeLength", &NavMeshBuildSettings::maxEdgeLength},
  };
  NavMeshBuildSettings s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "enabled") {
      if (it->is_boolean())
        enabled_ = it->get<bool>();
      else
        Log::Error(where + ".enabled: expected true or false");
      continue;
    }
    const Key* key = nullptr;
    for (const Key& k : kKeys)
      if (it.key() == k.name) key = &k;
    if (!key) {
      Log::Error(where + ": unknown key '" + it.key() + "'");
      continue;
    }
    if (!it->is_number()) {
      Log::Error(where + "." + it.key() + ": expected a number");
      continue;
    }
    s.*(key->member) = it->get<float>();
  }
  if (std::string bad = NavMeshBuilder::Validate(s); !bad.empty()) {
    Log::Error(where + ": " + bad + "; using the defaults");
    return;
  }
  settings_ = s;
}

// Callers run DropCrowd first: nothing here resets mesh_ or crowd_, and an early return would
// leave the old ones in use.
void Navigation::Build(World& world, bool sceneLoad) {
  sceneName_ = world.scenes().activeSceneName();
  ReadSettings(world);
  geometry_.Clear();
  buildProblem_.clear();
  badModeLogged_ = false;
  builtForScene_ = true;
  fromBake_ = false;
  inputHash_ = 0;
  if (!enabled_) {
    buildProblem_ = "switched off by the scene's settings";
    return;
  }
  if (!source_) {
    buildProblem_ = "no geometry source is installed";
  } else {
    for (GameObject* root : world.rootObjects())
      if (root && !root->destroying()) Gather(*root, static_cast<int>(NavModifierMode::Auto), false, 0);
    CarveObstacles();
    // Hashed after carving, so the hash is taken from the finished geometry. With no geometry the
    // hash stays 0 and no bake is looked for, but the builder still runs and is given
    // buildProblem_ to fill.
    if (!geometry_.empty()) {
      inputHash_ = NavBakeHash(geometry_, settings_);
      mesh_ = LoadBaked(world, sceneLoad);
      fromBake_ = mesh_ != nullptr;
    }
    if (!mesh_) mesh_ = NavMeshBuilder::Build(geometry_, settings_, &buildProblem_);
  }
  // The order matters: carved polygons must be found before UpdateObstacles can shut them, and
  // they are shut before the agents are placed below.
  if (mesh_) {
    crowd_ = std::make_unique<NavCrowd>(*mesh_);
    FindCarvedPolygons();
    UpdateObstacles();
  }
  for (NavMeshAgent* a : agents_) Place(*a);
  if (!mesh_) NoteNoMesh(world);
}

// For example, with no bake directory set, assets in "data" and scene "hall", this gives
// "data/navmesh/hall.bin".
std::string Navigation::BakePath(const World& world, const std::string& scene) const {
  return (bakeDir_.empty() ? world.assetsDir() + "/navmesh" : bakeDir_) + "/" + scene + ".bin";
}

// Null means "build it instead", whatever the reason. A bad file or a rejected tile is logged each
// time; a missing or stale bake is logged once per scene name, and only on a scene load, so
// Rebuild stays silent about it.
std::unique_ptr<NavMesh> Navigation::LoadBaked(World& world, bool sceneLoad) {
  const std::string path = BakePath(world, sceneName_);
  std::vector<unsigned char> tile;
  std::string why;
  const NavBakeStatus status = NavBakeRead(path, inputHash_, tile, &why);
  if (status == NavBakeStatus::Loaded) {
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::FromTile(tile, &why);
    if (mesh) return mesh;
    Log::Error("navmesh bake " + path + ": " + why + "; building the navmesh instead");
    return nullptr;
  }
  if (status == NavBakeStatus::Bad) {
    Log::Error("navmesh bake " + path + " " + why + "; building the navmesh instead");
    return nullptr;
  }
  if (!sceneLoad || bakeLogged_.count(sceneName_)) return nullptr;
  // A scene made in code (tests, tools) has no bake to miss; a shipped scene's file does.
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing.
  const bool shipped = std::filesystem::exists(world.assetsDir() + "/scenes/" + sceneName_ + ".json", ec);
  if (status == NavBakeStatus::Stale || shipped) {
    bakeLogged_.insert(sceneName_);
    Log::Game("navmesh of '" + sceneName_ + "' is not baked or stale: run duskhouse --bake-navmesh");
  }
  return nullptr;
}

// Runs the builder again on the kept geometry_ and settings_ because the raw tile bytes are not
// stored, and a mesh loaded from a bake never had a build. The resulting mesh is thrown away and
// mesh_ is untouched. inputHash_ describes this same input, so the next load can match the file.
bool Navigation::BakeLoaded(const std::string& path, std::string* why) const {
  if (!enabled_ || geometry_.empty() || !mesh_) {
    if (why) *why = "no navmesh" + (buildProblem_.empty() ? std::string() : " (" + buildProblem_ + ")");
    return false;
  }
  std::vector<unsigned char> tile;
  std::string problem;
  if (!NavMeshBuilder::Build(geometry_, settings_, &problem, &tile)) {
    if (why) *why = "no navmesh (" + problem + ")";
    return false;
  }
  return NavBakeWrite(path, inputHash_, tile, why);
}

// Walks the tree depth first, passing two things down. The mode can be replaced by an enabled
// modifier at any level, so a walkable child below an ignored parent still counts. The moving
// state, once true, stays true for the whole subtree. An inactive object ends the walk for
// everything below it.
void Navigation::Gather(const GameObject& obj, int inheritedMode, bool underMovingBody, int depth) {
  if (!obj.activeInHierarchy() || depth > kMaxGatherDepth) return;
  int mode = inheritedMode;
  if (const NavMeshModifier* m = obj.GetComponent<NavMeshModifier>(); m && m->enabled()) {
    mode = static_cast<int>(m->mode);
    if (mode < 0 || mode > 3) {
      // One flag for the whole build: later objects with a bad mode are treated as auto without
      // another line.
      if (!badModeLogged_)
        Log::Error("NavMeshModifier on '" + obj.name() + "': mode " + std::to_string(mode) +
                   " is not 0 (auto), 1 (walkable), 2 (obstacle) or 3 (ignore); treated as auto");
      badModeLogged_ = true;
      mode = static_cast<int>(NavModifierMode::Auto);
    }
  }
  // Agents never shape the mesh they walk on, nor does anything they carry.
  const bool moving = underMovingBody || source_->IsMovingBody(obj) || obj.GetComponent<NavMeshAgent>();
  const auto m = static_cast<NavModifierMode>(mode);
  // Auto takes static objects only; walkable and obstacle also take non-static ones, but no mode
  // brings in a moving body.
  const bool include = !moving && (m == NavModifierMode::Walkable || m == NavModifierMode::Obstacle ||
                                   (m == NavModifierMode::Auto && obj.isStatic()));
  if (include) {
    // scratch_ is shared by the whole recursion, so it is filled and used up here before the
    // children are visited.
    scratch_.clear();
    source_->AppendSolidTriangles(obj, scratch_);
    geometry_.AddTriangles(scratch_, m == NavModifierMode::Obstacle ? NavArea::Obstacle : NavArea::Surface);
  }
  for (const Transform* child : obj.transform().children()) Gather(child->gameObject(), mode, moving, depth + 1);
}

// Called from Build and from Register, so a scene without agents stays quiet until its first agent
// arrives. DropCrowd re-arms the flag.
void Navigation::NoteNoMesh(World& world) {
  if (noMeshLogged_ || mesh_ || !enabled_ || agents_.empty()) return;
  noMeshLogged_ = true;
  Log::Error("navigation: scene '" + world.scenes().activeSceneName() + "' has no navmesh (" + buildProblem_ +
             "); its agents stay where they are");
}

// ---- agents ----

void Navigation::Register(NavMeshAgent& agent) {
  if (agent.registryIndex_ >= 0) return;
  agent.registryIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  agent.crowdId_ = -1;
  agent.loggedOffMesh_ = false;
  // Three cases: with a crowd the agent is placed now; after a build that gave no mesh the lack is
  // reported; before the build nothing happens, as Build places every listed agent.
  if (crowd_)
    Place(agent);
  else if (builtForScene_)
    NoteNoMesh(agent.world());
}

void Navigation::Unregister(NavMeshAgent& agent) {
  const int i = agent.registryIndex_;
  // Also checks that the slot holds this very agent, so a repeated call, or one for an agent that
  // is not listed here, does nothing.
  if (i < 0 || i >= static_cast<int>(agents_.size()) || agents_[i] != &agent) return;
  if (agent.crowdId_ >= 0 && crowd_) crowd_->RemoveAgent(agent.crowdId_);
  agent.crowdId_ = -1;
  // The last agent fills the gap: removing index 1 of 5 moves agent 4 into slot 1. When the agent
  // is itself the last, the next line sets its index again, so the reset to -1 must come at the
  // end.
  agents_[i] = agents_.back();
  agents_[i]->registryIndex_ = i;
  agents_.pop_back();
  agent.registryIndex_ = -1;
}

void Navigation::OnComponentDestroyed(Component& component) {
  if (auto* agent = dynamic_cast<NavMeshAgent*>(&component))
    Unregister(*agent);
  else if (auto* obstacle = dynamic_cast<NavMeshObstacle*>(&component))
    RemoveObstacle(*obstacle);
}

// ---- obstacles ----

void Navigation::AddObstacle(NavMeshObstacle& o) {
  if (o.registryIndex_ >= 0) return;
  o.registryIndex_ = static_cast<int>(obstacles_.size());
  obstacles_.push_back(&o);
  o.stale_ = true;
  // Carve boxes enter the geometry only during Build, so a late obstacle has no polygons and
  // UpdateObstacles passes over it.
  if (builtForScene_ && mesh_ && o.carve && !o.loggedLate_) {
    Log::Error("NavMeshObstacle on '" + o.gameObject().name() +
               "' came after the navmesh was built; it carves nothing until the navmesh is rebuilt");
    o.loggedLate_ = true;
  }
}

void Navigation::RemoveObstacle(NavMeshObstacle& o) {
  const int i = o.registryIndex_;
  if (i < 0 || i >= static_cast<int>(obstacles_.size()) || obstacles_[i] != &o) return;
  // Must run while polys_ and covering_ are still filled; otherwise the counts in shutBy_ would
  // never drop and the polygons would stay shut.
  ReleaseObstacle(o);
  obstacles_[i] = obstacles_.back();
  obstacles_[i]->registryIndex_ = i;
  obstacles_.pop_back();
  o.registryIndex_ = -1;
  o.carveIndex_ = -1;
  o.polys_.clear();
  o.covering_.clear();
}

// A polygon that another obstacle still covers stays shut. The crowd is told once, after all flags
// are set. Without a mesh polys_ is empty, so SetCovering is not reached.
void Navigation::ReleaseObstacle(NavMeshObstacle& o) {
  int opened = 0;
  for (size_t k = 0; k < o.polys_.size(); ++k)
    if (SetCovering(o, k, false) < 0) ++opened;
  if (opened && crowd_) crowd_->PolygonsOpened();
}

void Navigation::CarveObstacles() {
  for (NavMeshObstacle* o : obstacles_) {
    o->carveIndex_ = -1;
    o->polys_.clear();
    o->covering_.clear();
    o->shut_ = 0;
    o->stale_ = true;
    // enabled() is not asked here: a disabled obstacle still carves its polygons, so switching it
    // on later can shut them.
    if (!o->carve || !o->gameObject().activeInHierarchy()) continue;
    NavCarveBox box;
    std::string why;
    if (!o->WorldBox(box, &why)) {
      if (!o->loggedBad_)
        Log::Error("NavMeshObstacle on '" + o->gameObject().name() + "': " + why + "; it carves nothing");
      o->loggedBad_ = true;
      continue;
    }
    // Taken before AddCarve, so it is the index the new box will get: with two carves present, the
    // box becomes carves()[2].
    o->carveIndex_ = static_cast<int>(geometry_.carves().size());
    geometry_.AddCarve(box);
  }
}

// Links each carved obstacle to its polygons on the finished mesh, baked or built. The marked
// outline includes the box's margin and the core leaves it out. shutBy_ starts at zero, so every
// polygon begins open.
void Navigation::FindCarvedPolygons() {
  shutBy_.assign(static_cast<size_t>(mesh_->polygonCount()), 0);
  const float minHalf = NavCarveMinHalf(settings_.cellSize);
  for (NavMeshObstacle* o : obstacles_) {
    if (o->carveIndex_ < 0) continue;
    const NavCarveBox& box = geometry_.carves()[static_cast<size_t>(o->carveIndex_)];
    const NavOutline marked = NavBoxOutline(box, minHalf, box.margin);
    const NavOutline core = NavBoxOutline(box, minHalf);
    NavCollectCarvedPolys(mesh_->data(), o->carveIndex_, marked, core, settings_.agentHeight,
                          NavCarveSlack(settings_.cellHeight), o->polys_);
    // Runs parallel to polys_; SetCovering uses the same k for both.
    o->covering_.assign(o->polys_.size(), 0);
    if (o->polys_.empty() && !o->loggedBad_) {
      Log::Error("NavMeshObstacle on '" + o->gameObject().name() +
                 "': no walkable floor under its box; it carves nothing");
      o->loggedBad_ = true;
    }
  }
}

// Polygons may be shared, so shutBy_ counts the obstacles on each and the flags change only
// between 0 and 1. With two obstacles on one polygon, the first returns +1 and the second 0; on
// release the first returns 0 and the second -1.
int Navigation::SetCovering(NavMeshObstacle& o, size_t k, bool covering) {
  // Keeps one obstacle from being counted twice on the same polygon.
  if ((o.covering_[k] != 0) == covering) return 0;
  o.covering_[k] = covering ? 1 : 0;
  o.shut_ += covering ? 1 : -1;
  dtNavMesh& mesh = *mesh_->data().mesh;
  const dtPolyRef ref = o.polys_[k].ref;
  const unsigned int ip = mesh.decodePolyIdPoly(ref);
  if (ip >= shutBy_.size()) return 0;
  uint16_t& n = shutBy_[ip];
  if (covering) {
    if (++n != 1) return 0;
    mesh.setPolyFlags(ref, kNavPolyShut);
    return 1;
  }
  // The zero test keeps the unsigned count from wrapping round to 65535.
  if (n == 0 || --n != 0) return 0;
  mesh.setPolyFlags(ref, kNavPolyWalk);
  return -1;
}

void Navigation::UpdateObstacles() {
  if (!mesh_) return;
  int shut = 0, opened = 0;
  const float slack = NavCarveSlack(settings_.cellHeight);
  for (NavMeshObstacle* o : obstacles_) {
    if (o->polys_.empty()) continue;
    const bool active = o->carve && o->enabled() && o->gameObject().activeInHierarchy();
    const uint32_t version = o->transform().version();
    // Skips obstacles whose state has not changed. One that stays inactive is skipped however it
    // moves; an active one is tested again when its transform version, size or center differs.
    if (!o->stale_ && active == o->seenActive_ &&
        (!active || (version == o->seenVersion_ && o->size == o->seenSize_ && o->center == o->seenCenter_)))
      continue;
    // Remembered before the test, so a box that cannot be placed is not tried again until
    // something changes.
    o->stale_ = false;
    o->seenActive_ = active;
    o->seenVersion_ = version;
    o->seenSize_ = o->size;
    o->seenCenter_ = o->center;
    NavOutline box;
    // Stays false for an inactive obstacle and for a box that cannot be placed; both then count as
    // not blocking, and the loop below opens their polygons.
    bool placed = false;
    if (active) {
      NavCarveBox b;
      std::string why;
      if (o->WorldBox(b, &why)) {
        box = NavBoxOutline(b, 0);
        placed = true;
      } else if (!o->loggedBad_) {
        Log::Error("NavMeshObstacle on '" + o->gameObject().name() + "': " + why + "; it shuts nothing");
        o->loggedBad_ = true;
      }
    }
    // The obstacle stands in the way while its box, where it is now, still covers the part of
    // some carved polygon that lay under the box itself at the build (its margin left out);
    // then every polygon it carved is shut, so agents halt at the edge of the whole strip.
    // A leaf swung off the doorway covers none of those parts, wherever its margin would be.
    bool blocking = false;
    for (size_t k = 0; placed && !blocking && k < o->polys_.size(); ++k) {
      const NavOutline& p = o->polys_[k].outline;
      // A polygon with an empty outline (n of 0) cannot make the obstacle block, but it is shut
      // along with the others when another one does.
      blocking = p.n > 0 && NavBoxSpansFloor(box, p.y0, p.y1, settings_.agentHeight, slack) &&
                 NavOutlinesOverlap(box, p);
    }
    for (size_t k = 0; k < o->polys_.size(); ++k) {
      const int r = SetCovering(*o, k, blocking);
      if (r > 0) ++shut;
      if (r < 0) ++opened;
    }
  }
  // Told once per call, after all flags are final. Both calls can happen in one frame, when one
  // obstacle shuts polygons and another opens some.
  if (crowd_ && shut) crowd_->PolygonsShut();
  if (crowd_ && opened) crowd_->PolygonsOpened();
}

bool Navigation::Place(NavMeshAgent& agent) {
  // True if the agent is already placed, false if there is no crowd to join.
  if (!crowd_ || agent.crowdId_ >= 0) return agent.crowdId_ >= 0;
  const NavAgentParams p = agent.params();
  CheckParams(agent, p, agent.loggedBadParams_);
  // The crowd works with the point at the feet: an object at height 1.5 with a baseOffset of 1 is
  // looked up at 0.5. WritePosition and MoveObject add the offset back.
  const Vec3 feet = agent.transform().position() - Vec3(0, agent.baseOffset, 0);
  const int id = crowd_->AddAgent(feet, p);
  if (id < 0) {
    if (!agent.loggedOffMesh_)
      Log::Error("NavMeshAgent on '" + agent.gameObject().name() + "': no navmesh within reach of " + Fmt(feet) +
                 (crowd_->agentCount() >= crowd_->capacity() ? " (the crowd is full)" : "") +
                 "; it stays where it is until warped onto the mesh");
    // crowdId_ stays -1, so the per-frame loops pass over this agent. Register clears the flag.
    agent.loggedOffMesh_ = true;
    return false;
  }
  agent.crowdId_ = id;
  agent.applied_ = p;
  if (agent.stopped_) crowd_->Stop(id);
  WritePosition(agent);
  return true;
}

// written_ and writtenVersion_ are what SyncAgent compares against. The version is read after
// SetPosition, or the agent's own write would look like a move by a script.
void Navigation::WritePosition(NavMeshAgent& agent) {
  Transform& t = agent.transform();
  const Vec3 p = crowd_->position(agent.crowdId_) + Vec3(0, agent.baseOffset, 0);
  if (t.position() != p) t.SetPosition(p);
  agent.written_ = p;
  agent.writtenVersion_ = t.version();
}

// ---- the frame ----

void Navigation::AfterUpdate(World&, float dt) {
  if (!crowd_) return;
  // Goes first so that the agents step against this frame's open and shut polygons.
  UpdateObstacles();
  for (NavMeshAgent* a : agents_)
    if (a->crowdId_ >= 0) SyncAgent(*a);
  crowd_->Update(dt);
  for (NavMeshAgent* a : agents_)
    if (a->crowdId_ >= 0) MoveObject(*a, dt);
}

void Navigation::SyncAgent(NavMeshAgent& a) {
  const NavAgentParams p = a.params();
  // applied_ keeps the values as given, even out-of-range ones, so they are sent once and not
  // every frame.
  if (p != a.applied_) {
    CheckParams(a, p, a.loggedBadParams_);
    crowd_->SetParams(a.crowdId_, p);
    a.applied_ = p;
  }
  // A script moved the object since the agent last did: take the agent there, still heading
  // for its destination. Off the mesh, the agent stays and puts its object back.
  Transform& t = a.transform();
  if (t.version() == a.writtenVersion_) return;
  const Vec3 now = t.position();
  a.writtenVersion_ = t.version();
  // The version can change while the position does not. The limit is a squared distance: 1e-8 is
  // 0.1 mm, and smaller shifts do not cause a warp.
  if ((now - a.written_).sqrMagnitude() <= 1e-8f) return;
  const int id = a.crowdId_;
  const bool hadDestination = crowd_->hasDestination(id);
  const Vec3 destination = crowd_->destination(id);
  const bool stopped = crowd_->stopped(id);
  // On failure the crowd position stands, and MoveObject writes it back to the object later in the
  // same frame.
  if (!crowd_->Warp(id, now - Vec3(0, a.baseOffset, 0))) return;
  if (hadDestination) crowd_->SetDestination(id, destination);
  if (stopped) crowd_->Stop(id);
}

void Navigation::MoveObject(NavMeshAgent& a, float dt) {
  Transform& t = a.transform();
  const Vec3 p = crowd_->position(a.crowdId_) + Vec3(0, a.baseOffset, 0);
  // Squared again: under a thousandth of a millimetre the transform is left alone, so standing
  // agents cause no writes.
  const bool move = (t.position() - p).sqrMagnitude() > 1e-12f;
  bool turn = false;
  Quat rot;
  if (a.updateRotation) {
    Vec3 v = crowd_->velocity(a.crowdId_);
    v.y = 0;
    if (v.sqrMagnitude() > kTurnMinSpeed * kTurnMinSpeed) {
      // Yaw 0 faces +z, hence x before z: a velocity of (1, 0, 0) gives 90 degrees.
      const float want = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
      const float yaw = t.eulerAngles().y;
      // Turns by at most angularSpeed * dt: 120 degrees per second over 0.02 s is 2.4 degrees. A
      // negative speed counts as 0, so the agent does not turn.
      const float next = Mathf::MoveTowardsAngle(yaw, want, std::fmax(a.angularSpeed, 0.0f) * dt);
      if (std::fabs(Mathf::DeltaAngle(yaw, next)) > 1e-4f) {
        // Sets yaw alone; any pitch or roll the object had is dropped.
        rot = Quat::Euler(0, next, 0);
        turn = true;
      }
    }
  }
  if (move && turn)
    t.SetPositionAndRotation(p, rot);
  else if (move)
    t.SetPosition(p);
  else if (turn)
    t.SetRotation(rot);
  a.written_ = p;
  a.writtenVersion_ = t.version();
}

// ---- queries ----

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
  if (!mesh_) {
    // Leaves the path empty and PathInvalid, so corners from an earlier query cannot be taken for
    // an answer.
    path.Clear();
    return false;
  }
  return mesh_->CalculatePath(from, to, path);
}

bool Navigation::SamplePosition(Vec3 p, float maxDistance, Vec3& hit) const {
  // Without a mesh, hit is left as the caller passed it.
  return mesh_ && mesh_->SamplePosition(p, maxDistance, hit);
}

}  // namespace dh
