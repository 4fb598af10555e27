/*
 * Turns scene data into what a mesh renderer draws and keeps two records: which MeshLibrary entry
 * it uses, and its place in the RenderScene's list. The "mesh" field goes through SetMesh, which
 * hands the user count from the old id to the new one. OnEnable and OnDisable only join and leave
 * the list, so they don't touch that count.
 */
#include "render/MeshRenderer.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "render/MeshLibrary.h"
#include "render/NamedEnum.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/RenderScene.h"

namespace dh {

const char* const kPrimitiveNames[static_cast<int>(PrimitiveType::Count)] = {
    "cube", "sphere", "capsule", "cylinder", "plane", "quad"};

float PrimitiveBoundingRadius(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Cube:
      // Centre to corner: sqrt(3 x 0.5 x 0.5) = 0.866.
      return 0.8660254f;
    case PrimitiveType::Sphere:
      return 0.5f;
    case PrimitiveType::Capsule:
      return 1.0f;
    case PrimitiveType::Cylinder:
      // The farthest points are on the rims: sqrt(0.5 x 0.5 + 1 x 1) = 1.118.
      return 1.1180340f;
    case PrimitiveType::Plane:
      return 7.0710678f;
    case PrimitiveType::Quad:
      return 0.7071068f;
    case PrimitiveType::Count:
      break;
  }
  return 1.0f;
}

DH_REFLECT(MeshRenderer) {
  t.FieldFn("primitive",
            [](Component& c, const Json& j, LoadContext& ctx) {
              return ReadNamedEnum(j, kPrimitiveNames, static_cast<MeshRenderer&>(c).primitive,
                                   ctx);
            })
      .FieldFn("mesh",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 const std::string where = ctx.source() + ": object '" + ctx.objectPath + "'";
                 if (j.is_string() && static_cast<MeshRenderer&>(c).SetMesh(j.get<std::string>(), where)) {
                   // A figure's joint objects exist once the whole load has been built.
                   auto* figure = ComponentCast<SkinnedMeshRenderer>(&c);
                   // A plain MeshRenderer casts to null, and "" leaves the id at -1; neither has
                   // joints to check.
                   if (figure && figure->meshId() >= 0 &&
                       MeshLibrary::Install(c.world()).collectingFigureChecks())
                     ctx.DeferRef("", [figure, where](GameObject*) { figure->NoteFigureCheck(where); });
                   return true;
                 }
                 ctx.Error("must be \"models/NAME.glb#mesh\" (a mesh of a .glb file) or \"\"");
                 return false;
               })
      .Field("color", &MeshRenderer::color)
      .Field("emission", &MeshRenderer::emission);
}

bool MeshRenderer::SetMesh(std::string_view ref, std::string_view where) {
  MeshLibrary& lib = MeshLibrary::Install(world());
  const int id = ref.empty() ? -1 : lib.Intern(ref, where);
  // Returns before any count changes, so a malformed reference leaves the previous mesh in use.
  if (id < 0 && !ref.empty()) return false;
  if (id == meshId_) return true;
  // Either id may be -1 (the primitive), so RemoveUser and AddUser must both accept it.
  lib.RemoveUser(meshId_);
  meshId_ = id;
  lib.AddUser(meshId_);
  return true;
}

void MeshRenderer::OnEnable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Remove(*this);
}

}  // namespace dh
