/*
 * Holds the GLSL bodies of the renderer's programs as text and assembles them into whole sources;
 * no GL call is made here. The bodies carry no version line, so they are incomplete until
 * GlslSource has put the dialect's header and the defines before them. The two mesh bodies serve
 * many programs: MeshDefines decodes a variant number into preprocessor switches, and both stages
 * must get the same string because the variables passed between them depend on it. AllGlslPrograms
 * takes each program through this path.
 */
#include "window/GlShaders.h"

#include <string>
#include <vector>

namespace dh {

const char* const kMeshVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;  // w: how many lights reach the object
layout(location = 8) in vec4 iLights0;   // indices of those lights, nearest first
layout(location = 9) in vec4 iLights1;
// Model meshes only; a primitive's arrays are off and read the constants GlRenderer sets
// (white vertex colour).
layout(location = 10) in vec4 aTangent;
layout(location = 11) in vec2 aUv0;
layout(location = 13) in vec4 aColor;
#if SKINNED
// Four joints a vertex and their weights; each joint's matrix takes the mesh at rest to the
// mesh as posed.
layout(location = 14) in uvec4 aJoints;
layout(location = 15) in vec4 aWeights;
uniform mat4 uJoints[MAX_JOINTS];
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#if TEXTURED
out vec2 vUv0;
#endif
#if NORMAL_MAP
out vec4 vTangent;
#endif
out vec3 vEmission;
flat out int vLightCount;
flat out ivec4 vLights0;
flat out ivec4 vLights1;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#if SKINNED
  mat4 skin = uJoints[aJoints.x] * aWeights.x + uJoints[aJoints.y] * aWeights.y +
              uJoints[aJoints.z] * aWeights.z + uJoints[aJoints.w] * aWeights.w;
  vec3 position = (skin * vec4(aPosition, 1.0)).xyz;
  // Joints rotate (and at most scale evenly): their upper 3 x 3 carries normals well enough.
  vec3 normal = mat3(skin) * aNormal;
  vec3 tangent = mat3(skin) * aTangent.xyz;
#else
  vec3 position = aPosition;
  vec3 normal = aNormal;
  vec3 tangent = aTangent.xyz;
#endif
  vec4 world = model * vec4(position, 1.0);
  // Normals under rotation x scale: each axis divided by its squared length (the
  // inverse-transpose without inverting a matrix per vertex).
  vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
  vNormal = c0 * (normal.x / max(dot(c0, c0), 1e-8)) + c1 * (normal.y / max(dot(c1, c1), 1e-8)) +
            c2 * (normal.z / max(dot(c2, c2), 1e-8));
  vWorld = world.xyz;
  vColor = iColor * aColor;
#if TEXTURED
  vUv0 = aUv0;
#endif
#if NORMAL_MAP
  // A tangent follows the surface, so the model matrix itself carries it.
  vTangent = vec4(mat3(c0, c1, c2) * tangent, aTangent.w);
#endif
  vEmission = iEmission.rgb;
  vLightCount = int(iEmission.w + 0.5);
  vLights0 = ivec4(iLights0 + 0.5);
  vLights1 = ivec4(iLights1 + 0.5);
  gl_Position = uViewProjection * world;
}
)";

// FOG_MODE, SPOTS, TEXTURED, CUTOUT, NORMAL_MAP and SKINNED come from MeshDefines.
const char* const kMeshFragmentShader = R"(
const int kMaxLights = 16;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
flat in int vLightCount;
flat in ivec4 vLights0;
flat in ivec4 vLights1;
uniform vec3 uEye;
uniform vec3 uAmbient;
// Lights, as GlRenderer packs them so that one branch-free formula serves every kind:
//   position:  xyz = where, w = 1; directional: xyz = the way back to the light, w = 0
//   direction: xyz = where a spot shines, w = 1 / range (0: no falloff)
//   color:     rgb x intensity
//   spot:      x = cosine where the cone ends, y = 1 / the width of its soft edge
//              (not a spot: -2 and 1, a cone wider than any angle)
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightSpot[kMaxLights];
// FOG_MODE (0 off, 1 linear, 2 exponential squared) is fixed per program: a software
// rasteriser runs both sides of a branch, so a run-time switch paid for every fog's maths.
// SPOTS (0 or 1) likewise: the cone's soft edge is worked out only where a spot lamp shines.
uniform vec3 uFogColor;
uniform vec3 uFog;                         // start, end, density
uniform float uExposure;                   // 1: as authored
#if TEXTURED
// The part's material: factor x texture x vertex colour x the renderer's colour.
in vec2 vUv0;
uniform sampler2D uBaseColor;
uniform vec4 uMaterialColor;
uniform vec3 uMaterialEmission;
#endif
#if CUTOUT
uniform float uAlphaCutoff;
#endif
#if NORMAL_MAP
in vec4 vTangent;
uniform sampler2D uNormalMap;
uniform float uNormalScale;
#endif
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec4 albedo = vColor;
  vec3 emission = vEmission;
#if TEXTURED
  albedo *= uMaterialColor * texture(uBaseColor, vUv0);
#if CUTOUT
  if (albedo.a < uAlphaCutoff) discard;
  albedo.a = 1.0;
#endif
  // Double-sided parts are lit on the side that is seen.
  if (!gl_FrontFacing) n = -n;
#if NORMAL_MAP
  vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
  vec3 b = cross(n, t) * vTangent.w;
  vec3 tn = texture(uNormalMap, vUv0).xyz * 2.0 - 1.0;
  tn.xy *= uNormalScale;
  n = normalize(t * tn.x + b * tn.y + n * max(tn.z, 1e-3));
#endif
  emission += uMaterialEmission;
#endif
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  // Only the lights that reach this object: the loop ends for all of a triangle's pixels at
  // once, so an object lit by one lamp pays for one.
  for (int k = 0; k < vLightCount; ++k) {
    int i = k < 4 ? vLights0[k] : vLights1[k - 4];
    vec4 lp = uLightPosition[i];
    vec4 ld = uLightDirection[i];
#if SPOTS
    vec2 cone = uLightSpot[i].xy;
#endif
    vec3 d = lp.xyz - vWorld * lp.w;
    float len2 = max(dot(d, d), 1e-8);
    float inv = inversesqrt(len2);
    vec3 l = d * inv;
    // Smooth to zero at the range, brighter near the lamp; soft at a spot's edge.
    float r = len2 * inv * ld.w;
    float r2 = r * r;
    float window = clamp(1.0 - r2 * r2, 0.0, 1.0);
#if SPOTS
    float t = clamp((dot(-l, ld.xyz) - cone.x) * cone.y, 0.0, 1.0);
    float att = window * window / (1.0 + 8.0 * r2) * (t * t * (3.0 - 2.0 * t));
#else
    float att = window * window / (1.0 + 8.0 * r2);
#endif
    float ndl = dot(n, l);
    vec3 lc = uLightColor[i].rgb * att;
    diffuse += lc * max(ndl, 0.0);
    // A soft highlight on the lit side: (n.h)^32 by squaring, cheaper than pow here; the
    // half vector's length divides out of (n.h)^2, so it is never normalised.
    vec3 h = l + v;
    float nh = max(dot(n, h), 0.0);
    float s = nh * nh / max(dot(h, h), 1e-8);
    s *= s; s *= s; s *= s; s *= s;
    specular += lc * (s * 0.12 * step(0.0, ndl));
  }
  vec3 color = albedo.rgb * diffuse + specular + emission;
#if FOG_MODE == 1
  float f = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float e = uFog.z * dist;
  float f = exp(-e * e);
#else
  float f = 1.0;
#endif
  // The world's brightness (GlRenderer::SetExposure): one factor on what the screen shows.
  fragColor = vec4(mix(uFogColor, color, f) * uExposure, albedo.a);
}
)";

// Undoes MeshVariant by taking its digits off lowest first. Fog 2 with spots, Cutout and skinning
// packs to ((2 * 2 + 1) * 5 + 2) * 2 + 1 = 55; here 55 gives skinned and leaves 27, 27 gives kind
// 2 and leaves 5, and 5 gives fog 2 and spots 1. The variant must lie in 0..kMeshVariants - 1
// (0..59), which is not checked. A new option has to enter both functions at the same place, and
// kMeshVariants too.
std::string MeshDefines(int variant) {
  const bool skinned = variant % 2 == 1;
  variant /= 2;
  const int kind = variant % kMaterialKinds;
  // Still holds fog * 2 + spots, split in the return below. In the shader f is the share of the
  // lit colour that survives the fog: in mode 1 with start 10 and end 50, a point 30 away keeps
  // (50 - 30) / 40 = 0.5; in mode 2 with density 0.02, a point 50 away keeps exp(-1), about 0.37.
  // With SPOTS 0 the cone is not read, so a spot lamp would shine in all directions.
  const int fogSpots = variant / kMaterialKinds;
  // The cast relies on the enumerators running from 0 without gaps and on kMaterialKinds being
  // their count. A kind added without raising that count would be decoded as another kind and
  // shift the fog and spot digits.
  const auto k = static_cast<MaterialKind>(kind);
  // In the fragment shader's main, the CUTOUT and NORMAL_MAP steps sit inside the TEXTURED block,
  // so they would do nothing for Flat. A pixel that passes the alpha test gets alpha 1, which
  // gives hard edges that need no blending.
  const bool cutout = k == MaterialKind::Cutout || k == MaterialKind::CutoutNormalMapped;
  // The shader first makes the interpolated tangent perpendicular to the normal again, then takes
  // the bitangent's direction from the sign in vTangent.w. A texel of (0.5, 0.5, 1) decodes to (0,
  // 0, 1) and leaves the normal as it was. The 1e-3 floor on z keeps the bent normal on the side
  // that is seen.
  const bool normalMap = k == MaterialKind::NormalMapped || k == MaterialKind::CutoutNormalMapped;
  // Each switch is written out as a number even when off, because the bodies test them with #if,
  // and GLSL does not take an undefined name there as 0. The newlines matter: a directive ends
  // with its line, and the last one keeps the body's first line out of MAX_JOINTS. That value
  // comes from kMaxJoints, so the uniform array and the C++ limit stay equal.
  return "#define FOG_MODE " + std::to_string(fogSpots / 2) + "\n#define SPOTS " +
         std::to_string(fogSpots % 2) + "\n#define TEXTURED " +
         (k == MaterialKind::Flat ? "0" : "1") + "\n#define CUTOUT " + (cutout ? "1" : "0") +
         "\n#define NORMAL_MAP " + (normalMap ? "1" : "0") + "\n#define SKINNED " +
         (skinned ? "1" : "0") + "\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
}

// The order of the parts is fixed: GLSL wants the version line ahead of any other code, and macros
// must be defined before the body's #if lines read them. Non-empty `defines` must end in a
// newline, or the body's first line joins the last directive; an empty string adds nothing. `body`
// must be a null-terminated string, not null.
std::string GlslSource(GlslDialect dialect, GlslStage stage, const char* body,
                       const std::string& defines) {
  std::string s;
  if (dialect == GlslDialect::Es300) {
    // WebGL 2 and phones: the same language with precision stated. highp in both stages:
    // world positions in metres and fog distances lose whole centimetres at mediump.
    s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // In GLSL ES a sampler2D is lowp unless stated otherwise, which may coarsen normal maps and
    // distance fields. The vertex bodies here sample no texture, so they go without this line.
    if (stage == GlslStage::Fragment) s += "precision highp sampler2D;\n";
  } else {
    s = "#version 330 core\n";
  }
  s += defines;
  s += body;
  return s;
}

// Builds text alone, so it needs no GL context, and it can produce the dialect that this build
// does not use. The result holds the 60 mesh variants first, each at the index of its variant
// number, then the three programs without defines.
std::vector<GlslProgramSource> AllGlslPrograms(GlslDialect d) {
  std::vector<GlslProgramSource> out;
  auto add = [&](std::string name, const char* vs, const char* fs, const std::string& defines) {
    out.push_back({std::move(name), GlslSource(d, GlslStage::Vertex, vs, defines),
                   GlslSource(d, GlslStage::Fragment, fs, defines)});
  };
  // The number in the name is the variant, so a compile error can be traced back to its switches:
  // "mesh 55" is skinned, Cutout, fog mode 2 with spots.
  for (int v = 0; v < kMeshVariants; ++v)
    add("mesh " + std::to_string(v), kMeshVertexShader, kMeshFragmentShader, MeshDefines(v));
  // These three take no defines: what varies in them is chosen at run time, by uniforms such as
  // uFogMode and uShape or by the vertex attribute aShape. Their bodies are defined further down,
  // which is fine even during static initialisation, as pointers to literals are set before any
  // code runs.
  add("overlay", kSpriteVertexShader, kSpriteFragmentShader, "");
  add("stretch", kStretchVertexShader, kStretchFragmentShader, "");
  // One program draws all the icons, with uShape picking the case. A number without a case returns
  // distance -1, which bakes as a cell of full coverage.
  add("icons", kIconBakeVertexShader, kIconBakeFragmentShader, "");
  return out;
}

// The shape number is passed flat, so all corners of a quad should carry the same one. Shape 0
// takes the atlas value as coverage. For the others the fragment shader puts a soft edge about a
// pixel wide around 0.5: if the value changes by 0.1 per pixel, w is 0.07 and coverage rises from
// 0 at 0.43 to 1 at 0.57. The 1e-3 floor keeps smoothstep's two edges apart where the field is
// constant. Colour is not multiplied by coverage, so blending has to weight it by alpha.
const char* const kSpriteVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;  // world position for world text (fog), screen pixels for the UI
flat out int vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = int(aShape + 0.5);
  vPosition = aPosition;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The sprite shader: every quad samples the atlas; glyphs and solid rectangles as coverage,
// icons as distance fields (0.5 on the edge), which stay sharp at any size.
const char* const kSpriteFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
flat in int vShape;
uniform sampler2D uAtlas;
uniform int uFogMode;  // as the mesh shader's; 0 for the UI
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  float t = texture(uAtlas, vUv).r;
  float coverage = t;
  if (vShape != 0) {
    float w = max(fwidth(t) * 0.7, 1e-3);
    coverage = smoothstep(0.5 - w, 0.5 + w, t);
  }
  vec3 color = vColor.rgb;
  if (uFogMode != 0) {
    float dist = length(uEye - vPosition);
    float e = uFog.z * dist;
    float f = uFogMode == 1 ? clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0)
                            : exp(-e * e);
    color = mix(uFogColor, color, f);
  }
  fragColor = vec4(color, vColor.a * coverage);
}
)";

// Corners are already in clip space, so no matrix is needed and the rectangle fills whatever
// viewport is set. Corner (-1, -1) reads texture coordinate (0, 0) and (1, 1) reads (1, 1), so the
// image keeps its orientation.
const char* const kStretchVertexShader = R"(layout(location = 0) in vec2 aCorner;  // -1..1
out vec2 vUv;
void main() {
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// A single plain read, alpha included: how smooth the enlarged picture looks depends on the filter
// set for uScene.
const char* const kStretchFragmentShader = R"(in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// The 126 is kIconCell less one padding texel on each side, so it must change along with the cell
// size: the cell's border lies at 128 / 126, about 1.016, and the icon's own edge at 1 falls one
// texel inside. In the fragment shader min joins shapes, max intersects them and cut removes the
// second from the first. Shapes drawn at another scale have their distance scaled back (heart
// divides by 0.64, the small hand multiplies by 0.62); without that their baked edges would be
// steeper or softer than the other icons'.
const char* const kIconBakeVertexShader = R"(layout(location = 0) in vec2 aCorner;  // -1..1
out vec2 vP;
void main() {
  // A texel of padding around the icon: the cell spans a little more than -1..1. Texture
  // rows go down the icon (its top is row 0, the bottom of this viewport).
  vP = vec2(aCorner.x, -aCorner.y) * (1.0 + 2.0 / 126.0);
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// Icons are signed distances in p (-1..1 across the cell, y up); negative is inside. Baked
// into the atlas once as 0.5 - distance x 4 (the edge at 0.5, an eighth of the icon either
// side of it).
const char* const kIconBakeFragmentShader = R"(in vec2 vP;
uniform int uShape;
out vec4 fragColor;

float dot2(vec2 v) { return dot(v, v); }
float circle(vec2 p, vec2 c, float r) { return length(p - c) - r; }
float box(vec2 p, vec2 c, vec2 b) {
  vec2 d = abs(p - c) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float rbox(vec2 p, vec2 c, vec2 b, float r) { return box(p, c, b - vec2(r)) - r; }
float seg(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float tri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float cut(float a, float b) { return max(a, -b); }
float star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p) {
  // The unit heart spans x -0.6..0.6 and y 0..1.1: scaled and lowered to fit the cell.
  p = vec2(abs(p.x), p.y + 0.86) * 0.64;
  float d;
  if (p.y + p.x > 1.0) d = sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  else
    d = sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
  return d / 0.64;
}
// An open hand, fingers up, thumb out to the left.
float hand(vec2 p) {
  float d = rbox(p, vec2(0.0, -0.32), vec2(0.5, 0.46), 0.16);
  d = min(d, seg(p, vec2(-0.37, -0.1), vec2(-0.37, 0.5), 0.11));
  d = min(d, seg(p, vec2(-0.12, -0.1), vec2(-0.12, 0.72), 0.11));
  d = min(d, seg(p, vec2(0.13, -0.1), vec2(0.13, 0.68), 0.11));
  d = min(d, seg(p, vec2(0.38, -0.1), vec2(0.38, 0.52), 0.11));
  return min(d, seg(p, vec2(-0.45, -0.4), vec2(-0.82, 0.08), 0.12));
}
float gear(vec2 p) {
  const float sector = 6.2831853 / 8.0;
  float k = floor(atan(p.y, p.x) / sector + 0.5) * sector;
  vec2 q = mat2(cos(k), -sin(k), sin(k), cos(k)) * p;
  float d = min(circle(p, vec2(0.0), 0.64), box(q, vec2(0.78, 0.0), vec2(0.2, 0.15)));
  return cut(d, circle(p, vec2(0.0), 0.26));
}
float arrowUp(vec2 p) {
  return min(tri(p, vec2(0.0, 0.92), vec2(-0.75, 0.05), vec2(0.75, 0.05)),
             box(p, vec2(0.0, -0.4), vec2(0.26, 0.46)));
}

float icon(int s, vec2 p) {
  vec2 m = vec2(abs(p.x), p.y);  // mirrored about the vertical axis
  switch (s) {
    case 1: return circle(p, vec2(0.0), 0.9);
    case 2: return abs(circle(p, vec2(0.0), 0.74)) - 0.16;
    case 3: return rbox(p, vec2(0.0), vec2(0.94), 0.3);
    case 4: return tri(p, vec2(0.0, 0.85), vec2(-0.9, -0.7), vec2(0.9, -0.7));
    case 5: return arrowUp(p);
    case 6: return arrowUp(vec2(p.x, -p.y));
    case 7:
      return min(seg(p, vec2(-0.7), vec2(0.7), 0.17),
                 seg(p, vec2(-0.7, 0.7), vec2(0.7, -0.7), 0.17));
    case 8:
      return min(seg(p, vec2(-0.72, 0.02), vec2(-0.22, -0.5), 0.16),
                 seg(p, vec2(-0.22, -0.5), vec2(0.76, 0.6), 0.16));
    case 9: return gear(p);
    case 10: {
      float lens = max(circle(p, vec2(0.0, -0.55), 1.05), circle(p, vec2(0.0, 0.55), 1.05));
      return min(cut(lens, circle(p, vec2(0.0), 0.44)), circle(p, vec2(0.0), 0.24));
    }
    case 11: {
      float body = min(rbox(p, vec2(0.0, -0.12), vec2(0.92, 0.6), 0.16),
                       rbox(p, vec2(-0.3, 0.56), vec2(0.3, 0.16), 0.05));
      return min(cut(body, circle(p, vec2(0.0, -0.12), 0.4)), circle(p, vec2(0.0, -0.12), 0.24));
    }
    case 12: return min(tri(p, vec2(0.28, 0.95), vec2(-0.55, -0.08), vec2(0.12, -0.08)),
                        tri(p, vec2(-0.12, 0.08), vec2(0.55, 0.08), vec2(-0.28, -0.95)));
    case 13: {
      float head = min(circle(p, vec2(0.0, 0.15), 0.76),
                       rbox(p, vec2(0.0, -0.56), vec2(0.44, 0.32), 0.1));
      head = cut(head, circle(m, vec2(0.3, 0.1), 0.2));
      head = cut(head, tri(p, vec2(0.0, -0.12), vec2(-0.1, -0.3), vec2(0.1, -0.3)));
      return cut(head, box(m, vec2(0.14, -0.72), vec2(0.035, 0.16)));
    }
    case 14: {
      float body = min(circle(p, vec2(0.0, 0.18), 0.66), box(p, vec2(0.0, -0.3), vec2(0.66, 0.48)));
      float hem = min(min(circle(p, vec2(-0.44, -0.84), 0.22), circle(p, vec2(0.0, -0.84), 0.22)),
                      circle(p, vec2(0.44, -0.84), 0.22));
      return cut(cut(body, hem), circle(m, vec2(0.25, 0.24), 0.13));
    }
    case 15: {
      float face = min(circle(p, vec2(0.0, -0.12), 0.7),
                       tri(m, vec2(0.62, 0.98), vec2(0.68, 0.22), vec2(0.22, 0.46)));
      // Slanted eyes, then a grin.
      face = cut(face, tri(m, vec2(0.08, 0.08), vec2(0.46, 0.26), vec2(0.4, -0.04)));
      float grin = max(abs(circle(p, vec2(0.0, 0.02), 0.44)) - 0.06, p.y + 0.2);
      return cut(face, grin);
    }
    case 16: {
      float body = min(circle(p, vec2(-0.05, -0.3), 0.6), circle(p, vec2(0.12, 0.42), 0.4));
      body = min(body, tri(p, vec2(0.48, 0.55), vec2(0.86, 0.44), vec2(0.48, 0.32)));
      return cut(body, circle(p, vec2(0.22, 0.54), 0.07));
    }
    case 17:
      return cut(seg(p, vec2(0.0, -0.6), vec2(0.0, 0.45), 0.32),
                 box(p, vec2(0.0, -0.36), vec2(0.4, 0.035)));
    case 18: return hand(p);
    case 19: {
      float d = min(box(p, vec2(0.0, -0.28), vec2(0.74, 0.58)),
                    box(p, vec2(0.0, 0.44), vec2(0.86, 0.16)));
      d = cut(d, box(p, vec2(0.0, -0.1), vec2(0.07, 0.9)));
      d = cut(d, box(p, vec2(0.0, 0.27), vec2(0.9, 0.025)));
      return min(d, abs(circle(m, vec2(0.22, 0.76), 0.16)) - 0.06);
    }
    case 20: return star(p * vec2(1.0, -1.0) + vec2(0.0, 0.08), 0.95, 0.45);
    case 21: return heart(p);
    case 22: {
      float body = rbox(p, vec2(0.0, -0.32), vec2(0.72, 0.56), 0.12);
      float shackle = max(abs(circle(p, vec2(0.0, 0.28), 0.44)) - 0.12, 0.2 - p.y);
      float d = min(body, shackle);
      d = cut(d, circle(p, vec2(0.0, -0.22), 0.14));
      return cut(d, box(p, vec2(0.0, -0.48), vec2(0.06, 0.2)));
    }
    case 23:
      return min(circle(p, vec2(0.0, -0.28), 0.6),
                 tri(p, vec2(0.0, 0.95), vec2(-0.53, 0.02), vec2(0.53, 0.02)));
    case 24: {
      // A drink can: the body with a label band, the narrower lid and its ring pull.
      float d = rbox(p, vec2(0.0, -0.12), vec2(0.46, 0.74), 0.14);
      d = cut(d, box(p, vec2(0.0, -0.02), vec2(0.5, 0.05)));
      d = min(d, box(p, vec2(0.0, 0.7), vec2(0.36, 0.07)));
      return min(d, abs(circle(p, vec2(0.12, 0.86), 0.09)) - 0.035);
    }
    case 25: {
      // A hand letting go: the hand upside down at the top, fingers open, and what it held
      // falling below it.
      float d = hand((vec2(p.x, 0.42 - p.y)) / 0.62) * 0.62;
      d = min(d, rbox(p, vec2(0.0, -0.76), vec2(0.2, 0.14), 0.05));
      d = min(d, seg(p, vec2(-0.34, -0.5), vec2(-0.34, -0.72), 0.04));
      return min(d, seg(p, vec2(0.34, -0.5), vec2(0.34, -0.72), 0.04));
    }
  }
  return -1.0;
}

void main() {
  fragColor = vec4(clamp(0.5 - icon(uShape, vP) * 4.0, 0.0, 1.0));
}
)";

}  // namespace dh
