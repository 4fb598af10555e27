#include "render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Light.h"
#include "render/MeshLibrary.h"
#include "render/ModelData.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/TextMesh.h"

namespace dh {

namespace {

struct Frustum {
  float plane[6][4];

  explicit Frustum(const Mat4& vp) {
    // Rows of the clip matrix: a point is inside when -w <= x, y, z <= w.
    auto row = [&](int r, int c) { return vp.at(r, c); };
    for (int i = 0; i < 6; ++i) {
      int axis = i / 2;
      float sign = (i % 2 == 0) ? 1.0f : -1.0f;
      float len = 0;
      for (int c = 0; c < 4; ++c) {
        plane[i][c] = row(3, c) + sign * row(axis, c);
        if (c < 3) len += plane[i][c] * plane[i][c];
      }
      len = std::sqrt(len);
      if (len > 0)
        for (float& v : plane[i]) v /= len;
    }
  }

  bool Sees(Vec3 c, float radius) const {
    for (const auto& p : plane)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
  }
};

float MaxAxisScale(const float* m) {
  float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
  float sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
  float sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
  return std::sqrt(std::max(sx, std::max(sy, sz)));
}

void CopyColor(float* dst, Color c) {
  dst[0] = c.r;
  dst[1] = c.g;
  dst[2] = c.b;
  dst[3] = c.a;
}

constexpr float kSkinnedBoundsMargin = 1.5f;

bool Close(Color a, Color b) {
  constexpr float kStep = 1.5f / 255;  // less than what a screen shows apart
  return std::fabs(a.r - b.r) < kStep && std::fabs(a.g - b.g) < kStep &&
         std::fabs(a.b - b.b) < kStep;
}

// A face of a flat-sided primitive as a plane: n.x + d > 0 in front (the lit, drawn side).
struct FacePlane {
  Vec3 n;
  float d;
};

Vec3 Column(const float* m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

// The planes of the faces of a box, plane or quad that the eye sees (a box shows at most
// three). Returns -1 when the shape has curved sides or its matrix shears it (the faces are
// then not known exactly), else how many planes were written.
int VisibleFaces(PrimitiveType p, const float* m, Vec3 eye, FacePlane out[3]) {
  if (p != PrimitiveType::Cube && p != PrimitiveType::Plane && p != PrimitiveType::Quad) return -1;
  const Vec3 c[3] = {Column(m, 0), Column(m, 1), Column(m, 2)};
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = c[i];
    const Vec3& b = c[(i + 1) % 3];
    const float aa = Vec3::Dot(a, a), bb = Vec3::Dot(b, b), ab = Vec3::Dot(a, b);
    if (aa < 1e-12f || bb < 1e-12f || ab * ab > 1e-6f * aa * bb) return -1;
  }
  const Vec3 center(m[12], m[13], m[14]);
  int n = 0;
  auto face = [&](Vec3 normal, Vec3 point) {
    normal = normal.normalized();
    const float d = -Vec3::Dot(normal, point);
    if (Vec3::Dot(normal, eye) + d > 0) out[n++] = {normal, d};
  };
  if (p == PrimitiveType::Cube) {
    for (int i = 0; i < 3; ++i) {
      if (Vec3::Dot(c[i], eye - center) >= 0)
        face(c[i], center + c[i] * 0.5f);
      else
        face(c[i] * -1.0f, center - c[i] * 0.5f);
    }
  } else if (p == PrimitiveType::Plane) {
    face(c[1], center);  // faces +Y
  } else {
    face(c[2] * -1.0f, center);  // faces -Z
  }
  return n;
}

// How far `p` is from the nearest point of a flat-sided primitive (box, plane, quad) drawn with
// `m`, or -1 when the shape is curved or sheared. A long wall's bounding sphere reaches far
// past the wall; the lamps that reach only that sphere add nothing to it.
float FlatShapeDistance(PrimitiveType prim, const float* m, Vec3 p) {
  Vec3 half;
  switch (prim) {
    case PrimitiveType::Cube:
      half = Vec3(0.5f, 0.5f, 0.5f);
      break;
    case PrimitiveType::Plane:
      half = Vec3(5, 0, 5);
      break;
    case PrimitiveType::Quad:
      half = Vec3(0.5f, 0.5f, 0);
      break;
    default:
      return -1;
  }
  const Vec3 c[3] = {Column(m, 0), Column(m, 1), Column(m, 2)};
  const float h[3] = {half.x, half.y, half.z};
  const Vec3 d = p - Vec3(m[12], m[13], m[14]);
  Vec3 nearest(m[12], m[13], m[14]);
  for (int i = 0; i < 3; ++i) {
    const float cc = Vec3::Dot(c[i], c[i]);
    if (cc < 1e-12f) return -1;
    const float u = Mathf::Clamp(Vec3::Dot(d, c[i]) / cc, -h[i], h[i]);  // in the mesh's units
    nearest = nearest + c[i] * u;
  }
  return Vec3::Distance(p, nearest);
}

bool CoveredByLaterClear(const std::vector<const Camera*>& cams, size_t i) {
  for (size_t j = i + 1; j < cams.size(); ++j)
    if (cams[j]->clearFlags == CameraClearFlags::SolidColor) return true;
  return false;
}

}  // namespace

float FrameBuilder::FogOpaqueDistance(const SceneLook& look) {
  switch (look.fogMode) {
    case FogMode::Linear:
      return look.fogEnd;
    case FogMode::ExponentialSquared:
      // exp(-(density d)^2) < 1/255 beyond sqrt(ln 255) / density.
      return look.fogDensity > 0 ? 2.3539f / look.fogDensity : kNoFogLimit;
    case FogMode::Off:
      break;
  }
  return kNoFogLimit;
}

int FrameBuilder::DetailFor(float radius, float distance, float pixelsPerRadian) {
  const float px = distance > radius ? radius / distance * pixelsPerRadian : 1e9f;
  for (int d = 0; d < kPrimitiveDetailLevels - 1; ++d)
    if (px >= kDetailPixels[d]) return d;
  return kPrimitiveDetailLevels - 1;
}

void FrameBuilder::Build(const RenderScene& scene, RenderFrame& out) {
  out.Clear();
  out.look = scene.look();
  cameras_.assign(scene.cameras().begin(), scene.cameras().end());
  // Insertion sort: a handful of cameras, stable for equal depths, no allocation.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
      std::swap(cameras_[j - 1], cameras_[j]);
  for (size_t i = 0; i < cameras_.size(); ++i) {
    // Every camera fills the whole screen: one that a later camera clears over is unseen.
    if (CoveredByLaterClear(cameras_, i)) continue;
    BuildPass(scene, *cameras_[i], out);
  }
}

void FrameBuilder::PickLights(const RenderScene& scene, CameraPass& pass, RenderFrame& out) {
  const Frustum frustum(pass.viewProjection);
  lightPicks_.clear();
  for (const Light* l : scene.lights()) {
    if (l->intensity <= 0) continue;
    if (l->lightType == LightType::Directional) {
      lightPicks_.push_back({-1.0f, l});
      continue;
    }
    Vec3 p = l->transform().position();
    if (l->range <= 0 || !frustum.Sees(p, l->range)) continue;
    float d = Vec3::Distance(p, pass.eye);
    lightPicks_.push_back({std::max(0.0f, d - l->range) + 0.001f * d, l});
  }
  size_t keep = std::min(lightPicks_.size(), static_cast<size_t>(kMaxLightsPerPass));
  std::partial_sort(lightPicks_.begin(), lightPicks_.begin() + static_cast<std::ptrdiff_t>(keep),
                    lightPicks_.end(),
                    [](const LightPick& a, const LightPick& b) { return a.score < b.score; });
  pass.firstLight = static_cast<uint32_t>(out.lights.size());
  for (size_t i = 0; i < keep; ++i) {
    const Light& l = *lightPicks_[i].light;
    LightData& d = out.lights.emplace_back();
    Vec3 p = l.transform().position(), f = l.transform().forward();
    float type = l.lightType == LightType::Spot
                     ? 0.0f
                     : (l.lightType == LightType::Directional ? 1.0f : 2.0f);
    d.position[0] = p.x, d.position[1] = p.y, d.position[2] = p.z, d.position[3] = type;
    d.direction[0] = f.x, d.direction[1] = f.y, d.direction[2] = f.z, d.direction[3] = l.range;
    d.color[0] = l.color.r * l.intensity, d.color[1] = l.color.g * l.intensity,
    d.color[2] = l.color.b * l.intensity;
    d.color[3] = std::cos(Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
  }
  pass.lightCount = static_cast<uint32_t>(keep);
}

void FrameBuilder::LightsFor(const Item& it, const CameraPass& pass, const RenderFrame& out,
                             InstanceData& inst) const {
  // A flat-sided object's visible faces: a lamp behind every one of them lights only sides
  // the camera cannot see (the shader adds nothing where the surface faces away from the
  // light), so it is left out and the object's pixels do not pay for it. Walls between rooms
  // are the common case: the lamp of the next room lights the wall's other side.
  FacePlane faces[3];
  const int faceCount = VisibleFaces(it.shape, it.model, pass.eye, faces);
  const bool flat = faceCount >= 0;  // and not sheared: its faces and extent are exact
  auto lightsAVisibleFace = [&](const LightData& l) {
    if (faceCount < 0) return true;
    const bool directional = l.position[3] == 1.0f;
    for (int f = 0; f < faceCount; ++f) {
      const Vec3& n = faces[f].n;
      const float side =
          directional ? -(n.x * l.direction[0] + n.y * l.direction[1] + n.z * l.direction[2])
                      : n.x * l.position[0] + n.y * l.position[1] + n.z * l.position[2] +
                            faces[f].d;
      if (side >= -1e-4f) return true;  // on the plane still adds a highlight
    }
    return false;
  };
  // Nearest first by the gap between the object's surface and the lamp, keeping the first
  // kMaxLightsPerObject; directional lights count as nearest of all.
  float score[kMaxLightsPerObject];
  int n = 0;
  for (uint32_t i = 0; i < pass.lightCount; ++i) {
    const LightData& l = out.lights[pass.firstLight + i];
    float s = -1;
    if (l.position[3] != 1.0f) {
      const Vec3 p(l.position[0], l.position[1], l.position[2]);
      const float gap = flat ? FlatShapeDistance(it.shape, it.model, p)
                             : Vec3::Distance(p, it.center) - it.radius;
      if (gap > l.direction[3]) continue;  // out of its range
      s = std::max(0.0f, gap);
    }
    if (!lightsAVisibleFace(l)) continue;
    int at = n < kMaxLightsPerObject ? n++ : kMaxLightsPerObject;
    if (at == kMaxLightsPerObject) {
      if (s >= score[kMaxLightsPerObject - 1]) continue;
      at = kMaxLightsPerObject - 1;
    }
    for (; at > 0 && score[at - 1] > s; --at) {
      score[at] = score[at - 1];
      inst.lights[at] = inst.lights[at - 1];
    }
    score[at] = s;
    inst.lights[at] = static_cast<float>(i);
  }
  for (int k = n; k < kMaxLightsPerObject; ++k) inst.lights[k] = 0;
  inst.emission[3] = static_cast<float>(n);
}

void FrameBuilder::BuildPass(const RenderScene& scene, const Camera& cam, RenderFrame& out) {
  CameraPass pass;
  pass.camera = &cam;
  pass.view = cam.viewMatrix();
  pass.projection = cam.projectionMatrix();
  pass.viewProjection = pass.projection * pass.view;
  pass.eye = cam.transform().position();
  pass.clear = cam.clearFlags;
  pass.background = cam.backgroundColor;
  const Frustum frustum(pass.viewProjection);
  const uint32_t mask = cam.cullingMask;
  const float pixelsPerRadian =
      0.5f * static_cast<float>(cam.world().app().screenHeight()) /
      std::tan(Mathf::Clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
  constexpr auto kFirstModelGroup =
      static_cast<uint32_t>(PrimitiveType::Count) * kPrimitiveDetailLevels;
  constexpr auto kSeeThrough = ~uint32_t{0};
  // Meshes with holes after every solid one: their pixels that stay fill fewer gaps, and the
  // solid ones drawn first let the depth test reject more of their discarding pixels.
  constexpr uint32_t kCutoutGroups = 1u << 24;
  const MeshLibrary* models = cam.world().Get<MeshLibrary>();
  // What lies wholly in the thick of the fog shows as fog colour: when that is also the colour
  // this camera clears to, it need not be drawn at all.
  const float fogLimit = pass.clear == CameraClearFlags::SolidColor &&
                                 Close(cam.backgroundColor, scene.look().fogColor)
                             ? FogOpaqueDistance(scene.look())
                             : kNoFogLimit;

  // Instances.
  items_.clear();
  for (const MeshRenderer* r : scene.renderers()) {
    if (!(mask & Layer::Bit(r->gameObject().layer()))) continue;
    const float* m = r->transform().localToWorldMatrix().m;
    Vec3 center(m[12], m[13], m[14]);
    PrimitiveType shape = r->primitive;
    int32_t mesh = -1;
    bool standIn = false, meshSeeThrough = false, meshCutout = false;
    const SkinnedMeshRenderer* skin = nullptr;
    float radius;
    if (r->meshId() >= 0 && models && static_cast<size_t>(r->meshId()) < models->size()) {
      const MeshLibrary::Entry& e = models->entry(r->meshId());
      standIn = e.resolved && e.missing;
      if (standIn) {
        shape = PrimitiveType::Cube;
        radius = PrimitiveBoundingRadius(shape) * MaxAxisScale(m);
      } else {
        mesh = r->meshId();
        shape = PrimitiveType::Sphere;  // curved as far as lights and faces go
        meshSeeThrough = e.seeThrough;
        meshCutout = e.cutout;
        const Vec3& c = e.center;
        center = Vec3(m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12],
                      m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13],
                      m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14]);
        radius = e.radius * MaxAxisScale(m);
        skin = ComponentCast<SkinnedMeshRenderer>(const_cast<MeshRenderer*>(r));
        if (skin && !skin->bound()) skin = nullptr;
        // A bent figure reaches past its resting bounds; culled with room to spare.
        if (skin) radius *= kSkinnedBoundsMargin;
      }
    } else {
      radius = PrimitiveBoundingRadius(shape) * MaxAxisScale(m);
    }
    if (!frustum.Sees(center, radius)) continue;
    float d2 = (center - pass.eye).sqrMagnitude();
    if (fogLimit < kNoFogLimit && d2 > (fogLimit + radius) * (fogLimit + radius)) continue;
    bool seeThrough = r->color.a < 0.999f || meshSeeThrough;
    const auto detail = static_cast<uint8_t>(
        mesh < 0 && PrimitiveIsCurved(shape) ? DetailFor(radius, std::sqrt(d2), pixelsPerRadian)
                                             : 0);
    // Opaque: by primitive and detail or by model mesh, then near to far (the depth test
    // rejects what is behind). See-through: after all opaque ones, far to near, whatever
    // the shape.
    const uint32_t group =
        seeThrough ? kSeeThrough
        : mesh >= 0 ? kFirstModelGroup + static_cast<uint32_t>(mesh) +
                          (meshCutout ? kCutoutGroups : 0)
                    : static_cast<uint32_t>(shape) * kPrimitiveDetailLevels + detail;
    items_.push_back(
        {seeThrough ? -d2 : d2, group, detail, shape, mesh, standIn, skin, r, m, center, radius});
  }
  PickLights(scene, pass, out);
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.group != b.group ? a.group < b.group : a.sortKey < b.sortKey;
  });
  pass.firstBatch = static_cast<uint32_t>(out.batches.size());
  for (const Item& it : items_) {
    const bool seeThrough = it.group == kSeeThrough;
    if (it.skin || out.batches.size() == pass.firstBatch ||
        out.batches.back().primitive != it.shape || out.batches.back().mesh != it.mesh ||
        out.batches.back().jointCount > 0 || out.batches.back().transparent != seeThrough ||
        out.batches.back().detail != it.detail)
      out.batches.push_back({it.shape, seeThrough, static_cast<uint32_t>(out.instances.size()), 0,
                             it.detail, it.mesh});
    if (it.skin) {
      const auto& e = it.renderer->world().Get<MeshLibrary>()->entry(it.mesh);
      const size_t n = std::min(e.joints.size(), ModelSkin::kMaxJoints);
      DrawBatch& batch = out.batches.back();
      batch.firstJoint = static_cast<uint32_t>(out.joints.size() / 16);
      batch.jointCount = static_cast<uint32_t>(n);
      out.joints.resize(out.joints.size() + n * 16);
      it.skin->Palette(out.joints.data() + static_cast<size_t>(batch.firstJoint) * 16, n);
    }
    out.batches.back().count++;
    InstanceData& inst = out.instances.emplace_back();
    std::memcpy(inst.model, it.model, sizeof inst.model);
    if (it.standIn) {
      // Glows magenta whatever the lamps: a missing model is never mistaken for a dark one.
      CopyColor(inst.color, Color(1, 0, 1, 1));
      CopyColor(inst.emission, Color(0.8f, 0, 0.8f, 1));
    } else {
      CopyColor(inst.color, it.renderer->color);
      CopyColor(inst.emission, it.renderer->emission);
    }
    LightsFor(it, pass, out, inst);
  }
  pass.batchCount = static_cast<uint32_t>(out.batches.size()) - pass.firstBatch;

  // World texts.
  pass.firstText = static_cast<uint32_t>(out.texts.size());
  for (const TextMesh* t : scene.texts()) {
    if (t->text.empty() || !(mask & Layer::Bit(t->gameObject().layer()))) continue;
    const float* m = t->transform().localToWorldMatrix().m;
    WorldText& wt = out.texts.emplace_back();
    wt.text = t;
    std::memcpy(wt.model, m, sizeof wt.model);
  }
  pass.textCount = static_cast<uint32_t>(out.texts.size()) - pass.firstText;
  out.passes.push_back(pass);
}

}  // namespace dh
