/*
 * Turns JSON scene data into a running world whose navmesh comes from plain boxes instead of
 * physics colliders. SetUpWorld has to run first, because it registers the component types that
 * the scene data names by string and installs the Navigation that owns the box source. The scene
 * builders only assemble JSON, and no object exists until Load hands that JSON to the scene
 * manager and steps a frame. The source answers for an object purely from its NavTestBox.
 */
#include "platform/nav/NavWorldFixture.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/Transform.h"
#include "nav/NavComponents.h"
#include "nav/NavGeometry.h"
#include "platform/nav/NavTestScenes.h"

namespace dh::navtest {

DH_REFLECT(NavTestBox) { t.Field("size", &NavTestBox::size).Field("moving", &NavTestBox::moving); }
DH_REFLECT(NavTestScript) { (void)t; }

bool TestBoxSource::IsMovingBody(const GameObject& obj) const {
  const NavTestBox* b = obj.GetComponent<NavTestBox>();
  return b && b->moving;
}

// Adds to `out` without clearing it, so triangles already gathered stay. A missing or disabled box
// adds nothing.
void TestBoxSource::AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const {
  const NavTestBox* b = obj.GetComponent<NavTestBox>();
  if (!b || !b->enabled()) return;
  NavGeometry g;
  const Transform& t = obj.transform();
  // Size and world scale multiply per axis: size {1, 3, 4} at scale {2, 1, 1} gives a 2 x 3 x 4
  // box.
  g.AddBox(t.position(), Vec3::Scale(b->size, t.lossyScale()), NavArea::Surface, t.rotation());
  out.insert(out.end(), g.vertices().begin(), g.vertices().end());
}

void SetUpWorld(World& world) {
  RegisterNavComponents();
  NavTestBox::StaticType();
  NavTestScript::StaticType();
  world.Install<Navigation>(std::make_unique<Navigation>(std::make_unique<TestBoxSource>()));
}

Json Box(const std::string& name, Vec3 position, Vec3 size) {
  return Json{{"name", name},
              {"static", true},
              {"position", {position.x, position.y, position.z}},
              {"components", Json::array({{{"type", "NavTestBox"}, {"size", {size.x, size.y, size.z}}}})}};
}

Json TwoRoomsScene(Json extra, Json settings) {
  const float h = kWallHeight, y = kWallHeight * 0.5f;
  // The divider's centres and lengths follow from the doorway: south is centred at z -1.25 and 5.5
  // long, so it spans -4..1.5; north is centred at 3.35 and 1.3 long, spanning 2.7..4.
  Json objects = Json::array({
      Box("Floor", {0, -0.1f, 0}, {12.4f, 0.2f, 8.4f}),
      Box("WallWest", {-6.1f, y, 0}, {0.2f, h, 8.4f}),
      Box("WallEast", {6.1f, y, 0}, {0.2f, h, 8.4f}),
      Box("WallSouth", {0, y, -4.1f}, {12.4f, h, 0.2f}),
      Box("WallNorth", {0, y, 4.1f}, {12.4f, h, 0.2f}),
      Box("DividerSouth", {0, y, (-4.0f + kDoorZ0) * 0.5f}, {2 * kWallHalf, h, kDoorZ0 + 4.0f}),
      Box("DividerNorth", {0, y, (kDoorZ1 + 4.0f) * 0.5f}, {2 * kWallHalf, h, 4.0f - kDoorZ1}),
  });
  for (const Json& e : extra) objects.push_back(e);
  return Json{{"objects", objects}, {"settings", settings}};
}

Json Agent(const std::string& name, Vec3 position, Json fields) {
  Json agent = {{"type", "NavMeshAgent"}};
  // Fields are copied over the component's own keys, so a "type" among them would replace
  // NavMeshAgent.
  for (auto it = fields.begin(); it != fields.end(); ++it) agent[it.key()] = it.value();
  return Json{{"name", name},
              {"position", {position.x, position.y, position.z}},
              {"components", Json::array({agent, {{"type", "NavTestScript"}}})}};
}

void Load(World& world, const std::string& name, const Json& scene) {
  world.scenes().AddScene(name, scene);
  world.scenes().LoadScene(name);
  // A frame of zero length runs the first update without advancing time.
  world.step(0.0f);
}

}  // namespace dh::navtest
