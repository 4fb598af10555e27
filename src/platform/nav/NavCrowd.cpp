#include "nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "nav/NavMesh.h"
#include "nav/NavMeshData.h"

namespace dh {

namespace {

// An agent counts as arrived this close to where it should come to rest (metres).
constexpr float kArriveSlack = 0.05f;
// Longest crowd step (seconds) and the most steps one Update takes.
constexpr float kMaxStep = 0.05f;
constexpr int kMaxSteps = 5;
// The largest agent radius the crowd's proximity grid is tuned for (metres).
constexpr float kMaxAgentRadius = 1.0f;
// Jams: an agent next to another that moves less than this share of its own speed is held up;
// after kJamSeconds of that it gives way (stops treating other agents as solid, so it walks on
// while they are pushed aside) for kGiveWaySeconds. Without it two agents meeting head-on in a
// doorway narrower than both push against each other for ever.
constexpr float kJamMoveShare = 0.3f;
constexpr float kJamMinSpeed = 0.3f;
constexpr float kJamSeconds = 0.6f;
constexpr float kGiveWaySeconds = 2.0f;
// Scripts give their agents a destination every frame, the same one or one that creeps along
// behind a moving target. A destination within kSameTarget of the current one changes
// nothing; one within kNudge of it moves the end of the path along the floor instead of
// searching again. (A fresh search every frame never finishes on a big mesh: the agent only
// ever follows the crowd's first partial guess, into dead ends.)
constexpr float kSameTarget = 0.05f;
constexpr float kNudge = 1.5f;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float Sane(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::min(std::max(v, lo), hi);
}

void ZeroVelocity(dtCrowdAgent* ag) {
  for (int i = 0; i < 3; ++i) ag->dvel[i] = ag->nvel[i] = ag->vel[i] = 0;
  ag->desiredSpeed = 0;
}

}  // namespace

struct NavCrowd::Impl {
  struct Slot {
    bool used = false;
    int crowdIndex = -1;
    NavAgentParams params;
    dtCrowdAgentParams detour;  // as last handed to the crowd (maxSpeed may be braked)
    Vec3 destination;
    dtPolyRef destinationRef = 0;
    bool hasDestination = false;
    bool stopped = false;
    bool arrived = false;
    bool partial = false;  // the path ends short of the destination
    Vec3 pathEnd;          // where the current path ends
    Vec3 lastPosition;     // before the crowd step, to measure how far it got
    bool retarget = false;  // `destination` waits for the search under way to finish
    float jammed = 0;      // seconds held up by other agents
    float givingWay = 0;   // seconds left walking through other agents
  };

  dtCrowd* crowd = nullptr;
  int maxAgents = 0;
  dtNavMeshQuery* query = nullptr;
  const dtQueryFilter* filter = nullptr;
  std::vector<Slot> slots;
  // Per crowd index: the slot whose agent it is (checked on use; -1 or stale when none).
  std::vector<int> slotOfAgent;
  int count = 0;

  ~Impl() { dtFreeCrowd(crowd); }

  static dtCrowd* CreateCrowd(int capacity, const NavMesh& mesh) {
    dtCrowd* c = dtAllocCrowd();
    if (!c || !c->init(capacity, kMaxAgentRadius, mesh.data().mesh)) {
      dtFreeCrowd(c);
      return nullptr;
    }
    c->getEditableFilter(0)->setIncludeFlags(1);
    return c;
  }

  Slot* Get(int id) {
    if (id < 0 || id >= static_cast<int>(slots.size()) || !slots[id].used) return nullptr;
    return &slots[id];
  }
  const Slot* Get(int id) const { return const_cast<Impl*>(this)->Get(id); }
  dtCrowdAgent* Agent(const Slot& s) const { return crowd->getEditableAgent(s.crowdIndex); }

  bool Snap(Vec3 p, Vec3 ext, dtPolyRef& ref, Vec3& out) const {
    if (!IsFinite(p)) return false;
    float nearest[3];
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(&p.x, &ext.x, filter, &ref, nearest)) || !ref) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
  }

  // The crowd parameters for a slot: its own, less the other agents while it gives way.
  static dtCrowdAgentParams ToDetour(const Slot& s) {
    dtCrowdAgentParams d = ToDetour(s.params);
    if (s.givingWay > 0) {
      d.collisionQueryRange = 0.01f;  // no neighbours: no separation and no collisions
      d.updateFlags &= static_cast<unsigned char>(~DT_CROWD_SEPARATION);
    }
    return d;
  }

  static dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    d.collisionQueryRange = p.radius * 3.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    // No velocity-sampling avoidance: it treats the mesh border as an obstacle a radius wide,
    // on top of the margin the mesh already keeps from walls, so agents stall short of targets
    // that lie on the border (a point by a wall or a table snaps there). Separation and the
    // crowd's overlap resolution still keep agents apart.
    // No per-frame visibility shortcut either (a raycast per agent per frame): the corridor
    // comes from a full path search and its corners are string-pulled anyway; the topology
    // pass (one agent every half second) straightens corridors bent by pushing.
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
  }

  static NavAgentParams Sanitize(const NavAgentParams& p) {
    NavAgentParams s;
    s.radius = Sane(p.radius, 0.05f, kMaxAgentRadius * 5, 0.4f);
    s.height = Sane(p.height, 0.1f, 20.0f, 1.8f);
    s.speed = Sane(p.speed, 0.0f, 100.0f, 3.5f);
    s.acceleration = Sane(p.acceleration, 0.0f, 1000.0f, 8.0f);
    s.stoppingDistance = Sane(p.stoppingDistance, 0.0f, 1000.0f, 0.0f);
    return s;
  }

  // Metres from the agent along its corners; `reachesEnd` tells whether the corners run to the
  // end of the path (otherwise the figure is a lower bound).
  static float Remaining(const dtCrowdAgent* ag, bool& reachesEnd) {
    const float* p = ag->npos;
    if (ag->ncorners == 0) {
      reachesEnd = true;
      return dtVdist(p, ag->corridor.getTarget());
    }
    float sum = dtVdist(p, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i) sum += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    reachesEnd = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!reachesEnd) sum += dtVdist(&ag->cornerVerts[(ag->ncorners - 1) * 3], ag->corridor.getTarget());
    return sum;
  }

  bool Moving(const Slot& s) const {
    if (!s.hasDestination || s.stopped || s.arrived) return false;
    const unsigned char t = Agent(s)->targetState;
    return t != DT_CROWDAGENT_TARGET_NONE && t != DT_CROWDAGENT_TARGET_FAILED;
  }

  void Halt(Slot& s) {
    crowd->resetMoveTarget(s.crowdIndex);
    ZeroVelocity(Agent(s));
    s.jammed = 0;
    s.retarget = false;
  }

  static bool Searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }

  // Moves the end of a followed path to a point near it, along the floor. False when the
  // point cannot be reached that way (a wall between): then it needs a search.
  bool Nudge(Slot& s, dtPolyRef ref, Vec3 at) {
    dtCrowdAgent* ag = Agent(s);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const float* end = ag->corridor.getTarget();
    if (FlatDistance({end[0], end[1], end[2]}, at) > kNudge) return false;
    if (!ag->corridor.moveTargetPosition(&at.x, query, filter)) return false;
    // Partly moved (a wall in between), or onto the floor above or below the point: search.
    const float* moved = ag->corridor.getTarget();
    if (ag->corridor.getLastPoly() != ref || FlatDistance({moved[0], moved[1], moved[2]}, at) > kSameTarget) return false;
    ag->targetRef = ref;
    dtVcopy(ag->targetPos, &at.x);
    return true;
  }

  bool Request(Slot& s) {
    s.retarget = false;
    return crowd->requestMoveTarget(s.crowdIndex, s.destinationRef, &s.destination.x);
  }

  void SetGivingWay(Slot& s, float seconds) {
    s.givingWay = seconds;
    const float maxSpeed = s.detour.maxSpeed;  // as braked this step
    s.detour = ToDetour(s);
    s.detour.maxSpeed = maxSpeed;
    crowd->updateAgentParameters(s.crowdIndex, &s.detour);
  }

  // Notes where the slot's agent sits in the crowd, after every addAgent.
  void NoteCrowdIndex(const Slot& s) {
    if (s.crowdIndex < 0) return;
    const size_t i = static_cast<size_t>(s.crowdIndex);
    if (i >= slotOfAgent.size()) slotOfAgent.resize(i + 1, -1);
    slotOfAgent[i] = static_cast<int>(&s - slots.data());
  }

  Slot* SlotOfCrowdIndex(int crowdIndex) {
    if (crowdIndex >= 0 && static_cast<size_t>(crowdIndex) < slotOfAgent.size()) {
      const int id = slotOfAgent[static_cast<size_t>(crowdIndex)];
      if (id >= 0 && static_cast<size_t>(id) < slots.size()) {
        Slot& s = slots[static_cast<size_t>(id)];
        if (s.used && s.crowdIndex == crowdIndex) return &s;
      }
    }
    for (Slot& s : slots)
      if (s.used && s.crowdIndex == crowdIndex) return &s;
    return nullptr;
  }

  // After a crowd step: how the slot's agent got on against the others.
  void TrackJam(Slot& s, float dt) {
    const dtCrowdAgent* ag = Agent(s);
    if (s.givingWay > 0) {
      s.jammed = 0;
      s.givingWay -= dt;
      if (s.givingWay <= 0) SetGivingWay(s, 0);
      return;
    }
    const float speed = dtVlen(ag->vel);
    const Vec3 now{ag->npos[0], ag->npos[1], ag->npos[2]};
    const float moved = Vec3::Distance(now, s.lastPosition);
    if (ag->nneis > 0 && speed > kJamMinSpeed && moved < kJamMoveShare * speed * dt)
      s.jammed += dt;
    else
      s.jammed = std::max(0.0f, s.jammed - dt);
    if (s.jammed < kJamSeconds) return;
    // The agent and those it is pressed against let each other through. Only one of them
    // giving way would bulldoze the others back along its way (head-on, nothing pushes them
    // aside).
    s.jammed = 0;
    SetGivingWay(s, kGiveWaySeconds);
    for (int i = 0; i < ag->nneis; ++i) {
      const dtCrowdAgent* other = crowd->getAgent(ag->neis[i].idx);
      const float touch = ag->params.radius + other->params.radius + 0.1f;
      if (dtVdist2DSqr(ag->npos, other->npos) > touch * touch) continue;
      if (Slot* o = SlotOfCrowdIndex(ag->neis[i].idx); o && o->givingWay <= 0) SetGivingWay(*o, kGiveWaySeconds);
    }
  }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int initialCapacity, int maxAgents)
    : mesh_(mesh), impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.maxAgents = std::max(1, std::min(maxAgents, 4096));
  const int capacity = std::max(1, std::min(initialCapacity, m.maxAgents));
  m.query = mesh.data().query;
  m.filter = &mesh.data().filter;
  m.crowd = Impl::CreateCrowd(capacity, mesh);
  if (m.crowd) {
    m.slots.resize(static_cast<size_t>(capacity));
    m.slotOfAgent.assign(static_cast<size_t>(capacity), -1);
  }
}

bool NavCrowd::Grow() {
  Impl& m = *impl_;
  const int capacity = std::min(static_cast<int>(m.slots.size()) * 2, m.maxAgents);
  if (capacity <= static_cast<int>(m.slots.size())) return false;
  dtCrowd* fresh = Impl::CreateCrowd(capacity, mesh_);
  if (!fresh) return false;
  // Move every agent over with its position, speed and errand.
  for (Impl::Slot& s : m.slots) {
    if (!s.used) continue;
    const dtCrowdAgent* old = m.Agent(s);
    const int idx = fresh->addAgent(old->npos, &s.detour);
    dtCrowdAgent* ag = fresh->getEditableAgent(idx);
    dtVcopy(ag->vel, old->vel);
    dtVcopy(ag->dvel, old->dvel);
    dtVcopy(ag->nvel, old->nvel);
    s.crowdIndex = idx;
    s.retarget = false;
    if (s.hasDestination && !s.stopped && !s.arrived) fresh->requestMoveTarget(idx, s.destinationRef, &s.destination.x);
  }
  dtFreeCrowd(m.crowd);
  m.crowd = fresh;
  m.slots.resize(static_cast<size_t>(capacity));
  m.slotOfAgent.assign(static_cast<size_t>(capacity), -1);
  for (const Impl::Slot& s : m.slots)
    if (s.used) m.NoteCrowdIndex(s);
  return true;
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::capacity() const { return static_cast<int>(impl_->slots.size()); }
int NavCrowd::agentCount() const { return impl_->count; }

int NavCrowd::AddAgent(Vec3 position, const NavAgentParams& params) {
  Impl& m = *impl_;
  if (!m.crowd) return -1;
  dtPolyRef ref;
  Vec3 at;
  if (!m.Snap(position, kPlacementHalfExtents, ref, at)) return -1;
  int id = -1;
  for (size_t i = 0; i < m.slots.size() && id < 0; ++i)
    if (!m.slots[i].used) id = static_cast<int>(i);
  if (id < 0 && m.count == static_cast<int>(m.slots.size()) && Grow()) id = m.count;
  if (id < 0) return -1;
  Impl::Slot& s = m.slots[static_cast<size_t>(id)];
  s = Impl::Slot{};
  s.params = Impl::Sanitize(params);
  s.detour = Impl::ToDetour(s);
  s.crowdIndex = m.crowd->addAgent(&at.x, &s.detour);
  if (s.crowdIndex < 0) return -1;
  if (m.Agent(s)->state == DT_CROWDAGENT_STATE_INVALID) {
    m.crowd->removeAgent(s.crowdIndex);
    return -1;
  }
  s.used = true;
  m.NoteCrowdIndex(s);
  ++m.count;
  return id;
}

void NavCrowd::RemoveAgent(int id) {
  Impl::Slot* s = impl_->Get(id);
  if (!s) return;
  impl_->crowd->removeAgent(s->crowdIndex);
  *s = Impl::Slot{};
  --impl_->count;
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  Impl::Slot* s = impl_->Get(id);
  if (!s) return;
  s->params = Impl::Sanitize(params);
  s->detour = Impl::ToDetour(*s);
  impl_->crowd->updateAgentParameters(s->crowdIndex, &s->detour);
}

bool NavCrowd::SetDestination(int id, Vec3 target) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Get(id);
  if (!s) return false;
  dtPolyRef ref;
  Vec3 at;
  if (!m.Snap(target, kDestinationHalfExtents, ref, at)) return false;
  if (s->hasDestination && !s->stopped) {
    const unsigned char state = m.Agent(*s)->targetState;
    const bool same = FlatDistance(at, s->destination) <= kSameTarget && std::fabs(at.y - s->destination.y) < 0.5f;
    // Still on the way there, or there already: carry on.
    if (same && (s->arrived || state != DT_CROWDAGENT_TARGET_NONE)) return true;
    if (!s->arrived && Impl::Searching(state)) {
      // Let the search under way finish; the newest destination follows it (Step).
      s->destination = at;
      s->destinationRef = ref;
      s->retarget = true;
      return true;
    }
    if (!s->arrived && m.Nudge(*s, ref, at)) {
      s->destination = at;
      s->destinationRef = ref;
      return true;
    }
  }
  const Vec3 was = s->destination;
  const dtPolyRef wasRef = s->destinationRef;
  s->destination = at;
  s->destinationRef = ref;
  if (!m.Request(*s)) {
    s->destination = was;
    s->destinationRef = wasRef;
    return false;
  }
  s->pathEnd = at;
  s->partial = false;
  s->hasDestination = true;
  s->stopped = false;
  s->arrived = false;
  return true;
}

void NavCrowd::Stop(int id) {
  Impl::Slot* s = impl_->Get(id);
  if (!s) return;
  s->stopped = true;
  impl_->Halt(*s);
}

void NavCrowd::Resume(int id) {
  Impl::Slot* s = impl_->Get(id);
  if (!s || !s->stopped) return;
  s->stopped = false;
  if (s->hasDestination && !s->arrived) impl_->Request(*s);
}

void NavCrowd::ResetPath(int id) {
  Impl::Slot* s = impl_->Get(id);
  if (!s) return;
  s->hasDestination = false;
  s->arrived = false;
  impl_->Halt(*s);
}

bool NavCrowd::Warp(int id, Vec3 position) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Get(id);
  if (!s) return false;
  dtPolyRef ref;
  Vec3 at;
  if (!m.Snap(position, kPlacementHalfExtents, ref, at)) return false;
  // The crowd owns positions: the only way to move an agent is to take it out and put it
  // back, which also clears its corridor and speed.
  m.crowd->removeAgent(s->crowdIndex);
  s->retarget = false;
  s->jammed = 0;
  s->givingWay = 0;
  s->detour = Impl::ToDetour(*s);
  s->crowdIndex = m.crowd->addAgent(&at.x, &s->detour);
  m.NoteCrowdIndex(*s);
  s->hasDestination = false;
  s->arrived = false;
  if (s->crowdIndex < 0) {  // cannot happen: the slot just freed is taken again
    *s = Impl::Slot{};
    --m.count;
    return false;
  }
  return true;
}

void NavCrowd::PolygonsShut() {
  Impl& m = *impl_;
  if (!m.crowd) return;
  for (Impl::Slot& s : m.slots) {
    if (!s.used || !s.hasDestination || s.stopped || s.arrived) continue;
    dtCrowdAgent* ag = m.Agent(s);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    if (!ag->corridor.isValid(ag->corridor.getPathCount(), m.query, m.filter)) m.Request(s);
  }
}

void NavCrowd::PolygonsOpened() {
  Impl& m = *impl_;
  if (!m.crowd) return;
  for (Impl::Slot& s : m.slots) {
    if (!s.used || !s.hasDestination || s.stopped || !s.partial) continue;
    if (Impl::Searching(m.Agent(s)->targetState)) continue;  // that search sees the new flags
    s.arrived = false;
    m.Request(s);
  }
}

void NavCrowd::Update(float dt) {
  if (!impl_->crowd || !(dt > 0)) return;
  int steps = static_cast<int>(std::ceil(dt / kMaxStep));
  steps = std::max(1, std::min(steps, kMaxSteps));
  const float step = std::min(dt / static_cast<float>(steps), kMaxStep);
  for (int i = 0; i < steps; ++i) Step(step);
}

void NavCrowd::Step(float dt) {
  Impl& m = *impl_;
  // Destinations given while a search was under way, now that it has finished.
  for (Impl::Slot& s : m.slots) {
    if (!s.used || !s.retarget || Impl::Searching(m.Agent(s)->targetState)) continue;
    s.retarget = false;
    if (!m.Nudge(s, s.destinationRef, s.destination)) m.Request(s);
  }
  // Brake ahead of the end so that the agent comes to rest at its stopping distance instead
  // of overshooting it (the crowd itself only slows within two radii of the end).
  for (Impl::Slot& s : m.slots) {
    if (!s.used || !m.Moving(s)) continue;
    const dtCrowdAgent* ag = m.Agent(s);
    float maxSpeed = s.params.speed;
    bool reachesEnd = false;
    const float rem = Impl::Remaining(ag, reachesEnd);
    if (reachesEnd && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float room = std::max(0.0f, rem - s.params.stoppingDistance);
      maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * s.params.acceleration * room) + kArriveSlack);
    }
    if (maxSpeed != s.detour.maxSpeed) {
      s.detour.maxSpeed = maxSpeed;
      m.crowd->updateAgentParameters(s.crowdIndex, &s.detour);
    }
  }

  for (Impl::Slot& s : m.slots) {
    if (!s.used) continue;
    const float* p = m.Agent(s)->npos;
    s.lastPosition = {p[0], p[1], p[2]};
  }

  m.crowd->update(dt, nullptr);

  for (Impl::Slot& s : m.slots) {
    if (!s.used) continue;
    if (m.Moving(s) || s.givingWay > 0)
      m.TrackJam(s, dt);
    else
      s.jammed = 0;
  }

  // Arrival is not reported by the crowd: an agent at its stopping distance from the end of
  // its path (the destination, or the nearest reachable point) stops there. A destination still
  // waiting for its search (retarget) is not that path's end: an agent held in place by a
  // teleport each frame and then sent on would otherwise count as arrived and never walk.
  for (Impl::Slot& s : m.slots) {
    if (!s.used || !s.hasDestination || s.stopped || s.arrived || s.retarget) continue;
    dtCrowdAgent* ag = m.Agent(s);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      s.hasDestination = false;
      m.Halt(s);
      continue;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    const float* end = ag->corridor.getTarget();
    s.pathEnd = {end[0], end[1], end[2]};
    s.partial = Vec3::Distance(s.pathEnd, s.destination) > 0.01f;
    bool reachesEnd = false;
    const float rem = Impl::Remaining(ag, reachesEnd);
    if (reachesEnd && rem <= s.params.stoppingDistance + kArriveSlack) {
      s.arrived = true;
      m.Halt(s);
    }
  }
}

Vec3 NavCrowd::position(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  if (!s) return {};
  const float* p = impl_->Agent(*s)->npos;
  return {p[0], p[1], p[2]};
}

Vec3 NavCrowd::velocity(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  if (!s) return {};
  const float* v = impl_->Agent(*s)->vel;
  return {v[0], v[1], v[2]};
}

Vec3 NavCrowd::destination(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  return s ? s->destination : Vec3{};
}

bool NavCrowd::hasDestination(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  return s && s->hasDestination;
}

bool NavCrowd::pathPending(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  if (!s || !s->hasDestination || s->stopped || s->arrived) return false;
  const unsigned char t = impl_->Agent(*s)->targetState;
  return t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::hasPath(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  if (!s || !s->hasDestination) return false;
  if (s->arrived || s->stopped) return true;
  return impl_->Agent(*s)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::pathPartial(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  return s && s->hasDestination && s->partial;
}

bool NavCrowd::stopped(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  return s && s->stopped;
}

bool NavCrowd::arrived(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  return s && s->arrived;
}

float NavCrowd::remainingDistance(int id) const {
  const Impl::Slot* s = impl_->Get(id);
  if (!s || !s->hasDestination) return 0;
  const dtCrowdAgent* ag = impl_->Agent(*s);
  if (s->arrived) return Vec3::Distance(position(id), s->pathEnd);
  if (s->stopped || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vec3::Distance(position(id), s->destination);
  bool reachesEnd = false;
  return Impl::Remaining(ag, reachesEnd);
}

}  // namespace dh
