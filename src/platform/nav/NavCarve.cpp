/*
 * Turns carving boxes into convex outlines on the ground plane and finds the navmesh polygons each
 * one marked. A box's corners are projected to x and z and wrapped in a hull; overlap is decided
 * by separating axes and the covered part by clipping. Collecting goes through the first tile,
 * picks polygons by area id, then confirms them by height and outline. Clipping relies on the
 * counter-clockwise order that the hull gives.
 */
#include "nav/NavCarve.h"

#include <algorithm>
#include <cmath>

#include "nav/NavMeshData.h"

namespace dh {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t),
              "carved polygons keep 32-bit polygon references");

namespace {

constexpr float kOverlapSlack = 1e-4f;  // metres

struct P2 {
  float x, z;
};

// Positive when b lies left of the line from o to a: o (0,0), a (1,0), b (0,1) gives 1. Zero means
// all three are in line.
float Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Projects the outline onto the direction (nx, nz).
void Project(const NavOutline& o, float nx, float nz, float& lo, float& hi) {
  lo = hi = o.x[0] * nx + o.z[0] * nz;
  for (int i = 1; i < o.n; ++i) {
    const float d = o.x[i] * nx + o.z[i] * nz;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// True when some edge normal of `a` separates the two outlines.
bool Separates(const NavOutline& a, const NavOutline& b) {
  for (int i = 0; i < a.n; ++i) {
    const int j = (i + 1) % a.n;
    const float nx = -(a.z[j] - a.z[i]), nz = a.x[j] - a.x[i];
    const float len = std::hypot(nx, nz);
    // Two equal corners give an edge without direction, and dividing by its length would spoil the
    // projection.
    if (len < 1e-9f) continue;
    float alo, ahi, blo, bhi;
    Project(a, nx / len, nz / len, alo, ahi);
    Project(b, nx / len, nz / len, blo, bhi);
    if (ahi <= blo + kOverlapSlack || bhi <= alo + kOverlapSlack) return true;
  }
  return false;
}

}  // namespace

// Ids repeat after 62 boxes: index 0 and index 62 both give 1. `index` must not be negative.
unsigned char NavCarveArea(int index) { return static_cast<unsigned char>(1 + index % 62); }

// Cells of 0.1 give 0.2, cells of 0.3 give 0.45.
float NavCarveMinHalf(float cellSize) { return std::max(1.5f * cellSize, 0.2f); }

NavOutline NavBoxOutline(const NavCarveBox& box, float minHalf, float margin) {
  Vec3 axis[3] = {box.rotation * Vec3::right(), box.rotation * Vec3::up(),
                  box.rotation * Vec3::forward()};
  float half[3] = {std::fabs(box.size.x) * 0.5f, std::fabs(box.size.y) * 0.5f,
                   std::fabs(box.size.z) * 0.5f};
  // An axis within about 45 degrees of upright keeps its extent, so a standing box grows sideways
  // but not in height. With minHalf 0.2 and margin 0.3, a leaf 0.05 thick goes from half 0.025 to
  // 0.5.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(axis[i].y) < 0.7f) half[i] = std::max(half[i], minHalf) + std::max(margin, 0.0f);
  NavOutline out;
  out.y0 = out.y1 = box.center.y;
  P2 pts[8];
  for (int c = 0; c < 8; ++c) {
    Vec3 p = box.center;
    // Bit i of c picks the side along axis i: c = 5 is plus right, minus up, plus forward.
    for (int i = 0; i < 3; ++i) p += axis[i] * (((c >> i) & 1) ? half[i] : -half[i]);
    pts[c] = {p.x, p.z};
    out.y0 = std::min(out.y0, p.y);
    out.y1 = std::max(out.y1, p.y);
  }
  // Convex hull of the corners (monotone chain), counter-clockwise.
  std::sort(pts, pts + 8, [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  P2 hull[16];
  int k = 0;
  // Popping on zero as well drops repeated and in-line points; an upright box projects its corners
  // in pairs.
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // `lower` keeps the way back from popping the finished first chain.
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The last point pushed is the first one again, so it is not counted.
  out.n = std::min(std::max(k - 1, 1), NavOutline::kMaxVerts);
  for (int i = 0; i < out.n; ++i) {
    out.x[i] = hull[i].x;
    out.z[i] = hull[i].z;
  }
  return out;
}

NavOutline NavClipOutline(const NavOutline& a, const NavOutline& clip) {
  // Sutherland-Hodgman: cut `a` by each edge of the convex `clip` in turn.
  P2 buf[2][NavOutline::kMaxVerts * 2];
  int n = std::min(a.n, NavOutline::kMaxVerts);
  for (int i = 0; i < n; ++i) buf[0][i] = {a.x[i], a.z[i]};
  int cur = 0;
  for (int e = 0; e < clip.n && n > 0; ++e) {
    const P2 c0{clip.x[e], clip.z[e]};
    const P2 c1{clip.x[(e + 1) % clip.n], clip.z[(e + 1) % clip.n]};
    const P2* in = buf[cur];
    P2* out = buf[cur ^ 1];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const P2 p = in[i], q = in[(i + 1) % n];
      const float dp = Cross(c0, c1, p), dq = Cross(c0, c1, q);
      if (dp >= 0 && m < NavOutline::kMaxVerts * 2) out[m++] = p;
      if ((dp >= 0) != (dq >= 0) && m < NavOutline::kMaxVerts * 2) {
        // p and q lie on different sides here, so the divisor is not zero: dp = 1, dq = -3 gives t
        // = 0.25.
        const float t = dp / (dp - dq);
        out[m++] = {p.x + (q.x - p.x) * t, p.z + (q.z - p.z) * t};
      }
    }
    n = m;
    cur ^= 1;
  }
  NavOutline r;
  r.y0 = a.y0;
  r.y1 = a.y1;
  r.n = n >= 3 ? std::min(n, NavOutline::kMaxVerts) : 0;
  for (int i = 0; i < r.n; ++i) {
    r.x[i] = buf[cur][i].x;
    r.z[i] = buf[cur][i].z;
  }
  return r;
}

bool NavOutlinesOverlap(const NavOutline& a, const NavOutline& b) {
  if (a.n == 0 || b.n == 0) return false;
  return !Separates(a, b) && !Separates(b, a);
}

void NavCollectCarvedPolys(const NavMeshData& data, int index, const NavOutline& marked,
                           const NavOutline& core, float agentHeight, float slack,
                           std::vector<NavCarvedPoly>& out) {
  const dtNavMesh* mesh = data.mesh;
  const dtMeshTile* tile = mesh ? mesh->getTile(0) : nullptr;
  if (!tile || !tile->header) return;
  const unsigned char area = NavCarveArea(index);
  const dtPolyRef base = mesh->getPolyRefBase(tile);
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    // Boxes can share an area id, so this only narrows the choice; the tests against `marked`
    // below tell them apart.
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.getArea() != area) continue;
    NavCarvedPoly c;
    c.ref = base | static_cast<dtPolyRef>(i);
    NavOutline& o = c.outline;
    o.n = std::min(static_cast<int>(poly.vertCount), NavOutline::kMaxVerts);
    for (int v = 0; v < o.n; ++v) {
      const float* p = &tile->verts[poly.verts[v] * 3];
      o.x[v] = p[0];
      o.z[v] = p[2];
      o.y0 = v == 0 ? p[1] : std::min(o.y0, p[1]);
      o.y1 = v == 0 ? p[1] : std::max(o.y1, p[1]);
    }
    if (!NavBoxSpansFloor(marked, o.y0, o.y1, agentHeight, slack) || !NavOutlinesOverlap(o, marked))
      continue;
    // May come out with n == 0; the polygon is kept all the same, as one that lies only in the
    // margin.
    c.outline = NavClipOutline(o, core);
    out.push_back(c);
  }
}

}  // namespace dh
