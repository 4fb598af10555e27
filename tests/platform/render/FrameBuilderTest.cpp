/*
 * Builds small worlds of cameras, boxes, lamps and signs, turns them into a RenderFrame without
 * drawing anything, and checks what the frame holds. The frame is a set of flat arrays joined by
 * ranges: a pass names its span of batches, a batch its span of instances, and an instance lists
 * its lights as offsets from the pass's first light. Most tests share a fixture that owns the
 * world, the installed RenderScene, the builder and one frame reused by each Build. Objects
 * destroyed in a test leave the scene at the next world step, so tests that go on using the scene
 * step before building again. The last tests cover reading the scene's fog and ambient settings,
 * and model meshes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/FrameBuilder.h"
#include "render/Light.h"
#include "render/MeshLibrary.h"
#include "render/MeshRenderer.h"
#include "render/RenderComponents.h"
#include "render/RenderScene.h"
#include "render/TextMesh.h"

using namespace dh;

namespace {

// gtest makes a new fixture for each test, so no camera, lamp or look carries over between tests.
// Within one test they do pile up: a table of cases has to clear away its own objects.
struct FrameBuilderTest : ::testing::Test {
  FrameBuilderTest() {
    RegisterRenderComponents();
    scene = &RenderScene::Install(world);
  }

  // The default place, 5 m back on Z with no rotation, looks along +Z at boxes around the origin.
  // The camera is returned so that a test can change its mask or background between builds.
  Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, Vec3 pos = {0, 0, -5},
                    Quat rot = Quat::identity()) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPositionAndRotation(pos, rot);
    Camera* c = go->AddComponent<Camera>();
    c->depth = depth;
    c->clearFlags = clear;
    return c;
  }
  // No primitive is set, so the box is drawn as the default unit cube, its faces 0.5 m from its
  // position. The distances worked out in the light tests rest on that size.
  MeshRenderer* AddBox(const char* name, Vec3 pos, int layer = Layer::Default,
                       Color color = Color::white()) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->SetLayer(layer);
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->color = color;
    return r;
  }
  // Names of the objects drawn by pass `p`, in drawing order.
  std::vector<std::string> Drawn(size_t p) {
    // Instances carry no name, so each is matched to a renderer by the x and z of its translation
    // (elements 12 and 14), compared exactly. Y is ignored: boxes at {0, 1, 0} and {0, -1, 0}
    // would each be listed twice. Tests that call this must give their boxes different x or z.
    std::vector<std::string> names;
    // at() throws if the pass was not built, so a missing camera pass fails the test instead of
    // reading past the end.
    const CameraPass& pass = frame.passes.at(p);
    for (uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
      const DrawBatch& batch = frame.batches[b];
      for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
        const InstanceData& inst = frame.instances[i];
        for (MeshRenderer* r : scene->renderers())
          if (r->transform().localToWorldMatrix().m[12] == inst.model[12] &&
              r->transform().localToWorldMatrix().m[14] == inst.model[14])
            names.push_back(r->gameObject().name());
      }
    }
    return names;
  }
  // The same frame is filled again each time, so a second Build has to replace what the first one
  // left; several tests compare results before and after a change this way.
  void Build() { builder.Build(*scene, frame); }

  // Members are destroyed in reverse order, so the frame, whose passes point at cameras, goes
  // before the world that owns them.
  World world{WorldConfig{"", true, 1}};
  RenderScene* scene = nullptr;
  FrameBuilder builder;
  RenderFrame frame;
};

TEST_F(FrameBuilderTest, CamerasDrawInDepthOrderAndALaterColourClearHidesEarlierOnes) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, CameraClearFlags>> cameras;  // depth, clear, in creation order
    std::vector<float> expectDepths;                          // passes built, in order
  };
  using F = CameraClearFlags;
  // The first case creates the depth 1 camera before the depth 0 one, so creation order alone
  // would fail it. In the second, the camera at depth 2 clears colour and would paint over depths
  // 0 and 1, so just its pass is left. Depth and Nothing clears keep the earlier picture, and so
  // the earlier passes.
  const std::vector<Case> cases = {
      {"world then hand", {{1, F::Depth}, {0, F::SolidColor}}, {0, 1}},
      {"catch camera takes over", {{0, F::SolidColor}, {1, F::Depth}, {2, F::SolidColor}}, {2}},
      {"overlay that clears nothing", {{0, F::SolidColor}, {5, F::Nothing}}, {0, 5}},
      {"no camera", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (auto [depth, clear] : c.cameras)
      made.push_back(&AddCamera("cam", depth, clear)->gameObject());
    Build();
    std::vector<float> depths;
    // Read before the cameras are destroyed below, since each pass holds a pointer to its camera,
    // not a copy of the depth.
    for (const CameraPass& p : frame.passes) depths.push_back(p.camera->depth);
    EXPECT_EQ(depths, c.expectDepths) << c.what;
    for (GameObject* go : made) world.Destroy(go);
    // Destroy takes effect at the end of the frame. Without this step the next case would also
    // build passes for this case's cameras.
    world.step(0.01f);
  }
}

TEST_F(FrameBuilderTest, CullingMaskDisabledRenderersAndInactiveObjectsAreNotDrawn) {
  Camera* cam = AddCamera("cam", 0, CameraClearFlags::SolidColor);
  // Every layer bit except Hand, so the "hand" box is dropped by its layer while "off" and
  // "hidden" are dropped by their own state.
  cam->cullingMask = Layer::AllLayers & ~Layer::Bit(Layer::Hand);
  AddBox("world", {0, 0, 0});
  AddBox("hand", {0.3f, 0, 0}, Layer::Hand);
  MeshRenderer* off = AddBox("off", {0.6f, 0, 0});
  MeshRenderer* hidden = AddBox("hidden", {0.9f, 0, 0});
  off->SetEnabled(false);
  hidden->gameObject().SetActive(false);
  Build();
  EXPECT_EQ(Drawn(0), std::vector<std::string>{"world"});

  off->SetEnabled(true);
  hidden->gameObject().SetActive(true);
  // The two boxes are back but sit on the Default layer, so a mask of Hand alone still leaves them
  // out; opening the mask below then gives all four.
  cam->cullingMask = Layer::Bit(Layer::Hand);
  Build();
  EXPECT_EQ(Drawn(0), std::vector<std::string>{"hand"});
  cam->cullingMask = Layer::AllLayers;
  Build();
  EXPECT_EQ(Drawn(0).size(), 4u);
}

TEST_F(FrameBuilderTest, DestroyedRendererLeavesTheListAtFrameEnd) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor);
  MeshRenderer* a = AddBox("a", {0, 0, 0});
  AddBox("b", {1, 0, 0});
  world.Destroy(&a->gameObject());
  world.step(0.01f);
  Build();
  EXPECT_EQ(Drawn(0), std::vector<std::string>{"b"});
  EXPECT_EQ(scene->renderers().size(), 1u);
}

TEST_F(FrameBuilderTest, ObjectsOutsideTheViewAreCulled) {
  // The camera is moved to the origin, so a box's z is its depth in front of the eye.
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, 0});
  AddBox("ahead", {0, 0, 5});
  AddBox("behind", {0, 0, -5});
  AddBox("far left", {-50, 0, 5});
  AddBox("beyond far plane", {0, 0, 400});
  Build();
  EXPECT_EQ(Drawn(0), std::vector<std::string>{"ahead"});
}

TEST_F(FrameBuilderTest, OpaqueNearToFarThenSeeThroughFarToNear) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, 0});
  // Created out of depth order on purpose. The opaque boxes must come out at z 3, 10, 20, then the
  // half-transparent ones at 15 and 4, because blending needs what lies behind to be drawn first.
  AddBox("far", {0, 0, 20});
  AddBox("near", {0, 0, 3});
  AddBox("mid", {0, 0, 10});
  AddBox("glass near", {0.5f, 0, 4}, Layer::Default, Color(1, 1, 1, 0.5f));
  AddBox("glass far", {0.5f, 0, 15}, Layer::Default, Color(1, 1, 1, 0.5f));
  Build();
  EXPECT_EQ(Drawn(0), (std::vector<std::string>{"near", "mid", "far", "glass far", "glass near"}));
  const CameraPass& p = frame.passes[0];
  EXPECT_FALSE(frame.batches[p.firstBatch].transparent);
  EXPECT_TRUE(frame.batches[p.firstBatch + p.batchCount - 1].transparent);
}

TEST_F(FrameBuilderTest, NearestLightsAreKeptAndDirectionalAlways) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, 0});
  // Lamps stand every 4 m from z = 3 to z = 95, more than one pass can hold, so the farther ones
  // must be dropped.
  for (int i = 0; i < 24; ++i) {
    GameObject* go = world.CreateGameObject("lamp");
    go->transform().SetPosition({0, 0, 3.0f + 4.0f * static_cast<float>(i)});
    Light* l = go->AddComponent<Light>();
    l->range = 2;
  }
  GameObject* sun = world.CreateGameObject("moon");
  sun->AddComponent<Light>()->lightType = LightType::Directional;
  GameObject* dark = world.CreateGameObject("off lamp");
  // A lamp with no intensity must not use up a slot. If it did, 14 lit lamps would fit beside the
  // directional light and the farthest would be at z = 55, not 59.
  dark->AddComponent<Light>()->intensity = 0;
  Build();
  const CameraPass& p = frame.passes[0];
  ASSERT_EQ(p.lightCount, static_cast<uint32_t>(FrameBuilder::kMaxLightsPerPass));
  // The fourth position component is 1 for a directional light, which is how these tests tell it
  // from a lamp.
  EXPECT_EQ(frame.lights[p.firstLight].position[3], 1.0f) << "directional first";
  float farthest = 0;
  // Starts one past the first light, which is the directional one and has no place in a distance
  // check.
  for (uint32_t i = p.firstLight + 1; i < p.firstLight + p.lightCount; ++i)
    farthest = std::max(farthest, frame.lights[i].position[2]);
  EXPECT_FLOAT_EQ(farthest, 3.0f + 4.0f * 14) << "the 15 nearest lamps";
}

TEST_F(FrameBuilderTest, EachObjectListsOnlyTheLightsThatReachItNearestFirst) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, -5});
  auto lamp = [&](const char* name, Vec3 pos, float range, LightType type = LightType::Point) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(pos);
    Light* l = go->AddComponent<Light>();
    l->range = range;
    l->lightType = type;
  };
  // On the camera's side of the boxes: a lamp behind every face the camera sees is left out.
  lamp("near a", {0, 1.5f, -1.5f}, 3);
  // To the surface of box "a" this lamp has 0.4 m in y and 0.5 m in z, about 0.64 m; "near a" has
  // 1 m in each, about 1.41 m. It is created second, so nearest first cannot come from creation
  // order. Boxes 6 m away are at least 5.5 m off, beyond the range of 3.
  lamp("nearer a", {0, 0.9f, -1.0f}, 3);
  lamp("near b", {6, 1.5f, -1.5f}, 3);
  // Its range is 0, yet each box must list it: a directional light is not limited by range.
  lamp("moon", {0, 10, 0}, 0, LightType::Directional);
  AddBox("a", {0, 0, 0});
  AddBox("b", {6, 0, 0});
  AddBox("neither", {-6, 0, 0});
  Build();
  const CameraPass& p = frame.passes[0];
  // Names the lights of the instance at the given x, in stored order. The exact float comparison
  // holds because 0, 6 and -6 are stored without rounding.
  auto lightsOf = [&](float x) {
    std::vector<std::string> names;
    for (uint32_t i = p.firstBatch; i < p.firstBatch + p.batchCount; ++i)
      for (uint32_t k = frame.batches[i].first; k < frame.batches[i].first + frame.batches[i].count;
           ++k) {
        const InstanceData& inst = frame.instances[k];
        if (inst.model[12] != x) continue;
        // emission[3] carries the number of lights listed; entries of lights[] past that count are
        // not to be read.
        for (int j = 0; j < static_cast<int>(inst.emission[3]); ++j) {
          const LightData& l = frame.lights[p.firstLight + static_cast<uint32_t>(inst.lights[j])];
          // The tests run from most to least distinct: the directional mark, then x = 6, then y
          // below 1 (0.9). What remains is the lamp at y = 1.5.
          names.push_back(l.position[3] == 1.0f ? "moon"
                          : l.position[0] == 6  ? "near b"
                          : l.position[1] < 1   ? "nearer a"
                                                : "near a");
        }
      }
    return names;
  };
  EXPECT_EQ(lightsOf(0), (std::vector<std::string>{"moon", "nearer a", "near a"}));
  EXPECT_EQ(lightsOf(6), (std::vector<std::string>{"moon", "near b"}));
  EXPECT_EQ(lightsOf(-6), std::vector<std::string>{"moon"});
}

TEST_F(FrameBuilderTest, AnObjectLitByManyLampsKeepsTheNearestOnes) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, -5});
  // Lamps climb from y = 0.6 to 1.7 above the box's top face at 0.5, so each is farther than the
  // one before. All twelve are within range and fit in one pass, which leaves the per-object limit
  // to decide.
  for (int i = 0; i < 12; ++i) {
    GameObject* go = world.CreateGameObject("lamp");
    go->transform().SetPosition({0, 0.6f + 0.1f * static_cast<float>(i), -1});
    go->AddComponent<Light>()->range = 5;
  }
  AddBox("box", {0, 0, 0});
  Build();
  const InstanceData& inst = frame.instances.at(0);
  ASSERT_EQ(static_cast<int>(inst.emission[3]), kMaxLightsPerObject);
  // Keeping the nearest means keeping the lowest, so the highest lamp kept shows whether a nearer
  // one was passed over. The indices are used without firstLight, which relies on the single
  // pass's lights starting at 0.
  float highest = 0;
  for (int j = 0; j < kMaxLightsPerObject; ++j)
    highest = std::max(highest, frame.lights[static_cast<uint32_t>(inst.lights[j])].position[1]);
  EXPECT_NEAR(highest, 0.6f + 0.1f * (kMaxLightsPerObject - 1), 1e-4f);
}

TEST_F(FrameBuilderTest, ALampBehindEveryFaceTheCameraSeesIsLeftOut) {
  // The camera looks along +Z at flat things at z = 0; lamps in front of them (its side) and
  // behind them (the next room's side of a wall). A sphere has no flat faces: it keeps both.
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, -5});
  auto lamp = [&](Vec3 pos) {
    GameObject* go = world.CreateGameObject("lamp");
    go->transform().SetPosition(pos);
    go->AddComponent<Light>()->range = 4;
  };
  struct Case {
    const char* what;
    PrimitiveType primitive;
    Vec3 scale;
    Vec3 euler;
    int lights;  // of the two lamps
  };
  const Case cases[] = {
      {"wall", PrimitiveType::Cube, {3, 3, 0.2f}, {0, 0, 0}, 1},
      {"turned wall", PrimitiveType::Cube, {3, 3, 0.2f}, {0, 30, 0}, 1},
      {"block seen from its corner", PrimitiveType::Cube, {1, 1, 1}, {0, 45, 0}, 1},
      {"quad facing the camera", PrimitiveType::Quad, {3, 3, 1}, {0, 0, 0}, 1},
      {"sphere", PrimitiveType::Sphere, {1, 1, 1}, {0, 0, 0}, 2},
  };
  // The two lamps mirror each other across z = 0 and both are within range of each shape, so a
  // count of 1 can come just from the facing rule, not from distance.
  lamp({0.3f, 0.2f, -1.5f});
  lamp({0.3f, 0.2f, 1.5f});
  for (const Case& c : cases) {
    MeshRenderer* r = AddBox(c.what, {0, 0, 0});
    r->primitive = c.primitive;
    r->transform().SetLocalScale(c.scale);
    r->transform().SetEulerAngles(c.euler);
    Build();
    ASSERT_EQ(frame.instances.size(), 1u) << c.what;
    const InstanceData& inst = frame.instances[0];
    EXPECT_EQ(static_cast<int>(inst.emission[3]), c.lights) << c.what;
    // The sphere is equally far from both lamps, so there this also expects the tie to go to the
    // front lamp, which was created first.
    EXPECT_LT(frame.lights[frame.passes[0].firstLight + static_cast<uint32_t>(inst.lights[0])]
                  .position[2],
              0.0f)
        << c.what << ": the lamp on the camera's side is kept";
    world.Destroy(&r->gameObject());
    // Lets the destroyed box leave the scene, or the next case would find two instances.
    world.step(0.02f);
  }
}

TEST_F(FrameBuilderTest, ALongWallIsReachedByTheLampsNearItsSurfaceNotItsBoundingSphere) {
  // The wall's half diagonal is sqrt(5² + 1.5² + 0.1²), about 5.2 m, so measuring to the bounding
  // sphere would let both lamps in. Measured to the surface, 4.4 m is beyond the range of 4 and
  // 2.9 m is not.
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, -10});
  auto lamp = [&](Vec3 pos) {
    GameObject* go = world.CreateGameObject("lamp");
    go->transform().SetPosition(pos);
    go->AddComponent<Light>()->range = 4;
  };
  lamp({0, 0, -4.5f});  // 4.4 m from the wall, inside its 5.2 m bounding sphere
  lamp({3, 0, -3});     // 2.9 m from it
  AddBox("wall", {0, 0, 0})->transform().SetLocalScale({10, 3, 0.2f});
  Build();
  const InstanceData& inst = frame.instances.at(0);
  ASSERT_EQ(static_cast<int>(inst.emission[3]), 1);
  EXPECT_EQ(frame.lights[frame.passes[0].firstLight + static_cast<uint32_t>(inst.lights[0])]
                .position[0],
            3.0f);
}

TEST_F(FrameBuilderTest, CurvedPrimitivesGetLessDetailAsTheyShrinkOnScreen) {
  // Detail depends on size in pixels, so the screen size is fixed to keep the expected levels
  // stable.
  world.app().SetScreenSize(1280, 720);
  AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, 0});
  auto add = [&](const char* name, PrimitiveType type, Vec3 pos) {
    AddBox(name, pos)->primitive = type;
  };
  add("close ball", PrimitiveType::Sphere, {0, 0, 2});
  add("mid ball", PrimitiveType::Sphere, {0, 0, 12});
  add("far ball", PrimitiveType::Sphere, {0, 0, 60});
  add("far box", PrimitiveType::Cube, {0, 0, 60});
  Build();
  std::vector<std::pair<PrimitiveType, int>> batches;
  const CameraPass& p = frame.passes[0];
  for (uint32_t i = p.firstBatch; i < p.firstBatch + p.batchCount; ++i)
    batches.emplace_back(frame.batches[i].primitive, frame.batches[i].detail);
  // Batches are grouped by primitive and then by detail level, so the cube comes first although it
  // was added last and is far away. The three balls fall into levels 0, 1 and 2, while the cube
  // stays at 0 because it has no curve to simplify.
  EXPECT_EQ(batches, (std::vector<std::pair<PrimitiveType, int>>{{PrimitiveType::Cube, 0},
                                                                 {PrimitiveType::Sphere, 0},
                                                                 {PrimitiveType::Sphere, 1},
                                                                 {PrimitiveType::Sphere, 2}}));
  // The same sizes in pixels give the same level at any distance.
  EXPECT_EQ(FrameBuilder::DetailFor(1, 10, 600), FrameBuilder::DetailFor(2, 20, 600));
  EXPECT_EQ(FrameBuilder::DetailFor(0.5f, 0.1f, 600), 0) << "the camera inside it";
}

TEST_F(FrameBuilderTest, WhatTheFogHidesIsSkippedOnlyWhenTheCameraClearsToTheFogColour) {
  Camera* cam = AddCamera("cam", 0, CameraClearFlags::SolidColor, {0, 0, 0});
  AddBox("near", {0, 0, 5});
  AddBox("in the fog", {0, 0, 19.8f});  // its near side is inside the fog's end
  AddBox("lost", {0, 0, 40});
  SceneLook look;
  look.fogMode = FogMode::Linear;
  look.fogStart = 2;
  look.fogEnd = 20;
  look.fogColor = Color(0.1f, 0.1f, 0.1f, 1);
  scene->SetLook(look);
  // Skipping is right only while background and fog colour match: a fully fogged box then looks
  // the same as the cleared screen.
  cam->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1);
  Build();
  EXPECT_EQ(Drawn(0), (std::vector<std::string>{"near", "in the fog"}));
  cam->backgroundColor = Color(0.5f, 0, 0, 1);  // the far box would show against it
  Build();
  EXPECT_EQ(Drawn(0).size(), 3u);
  look.fogMode = FogMode::ExponentialSquared;
  // Squared exponential fog lets through exp(-(density × distance)²): at 23.5 m that is
  // exp(-5.52), about 0.004, roughly one step of an 8-bit colour channel. The box at 40 m is past
  // that point and the one at 19.8 m is not.
  look.fogDensity = 0.1f;  // opaque beyond 23.5 m
  scene->SetLook(look);
  cam->backgroundColor = look.fogColor;
  Build();
  EXPECT_EQ(Drawn(0), (std::vector<std::string>{"near", "in the fog"}));
}

TEST_F(FrameBuilderTest, InstallPicksUpComponentsEnabledBeforeIt) {
  // A separate world is needed because the fixture has already installed a RenderScene in its own,
  // before any component existed.
  World other{WorldConfig{"", true, 1}};
  GameObject* go = other.CreateGameObject("early");
  go->AddComponent<MeshRenderer>();
  GameObject* off = other.CreateGameObject("inactive");
  off->AddComponent<MeshRenderer>();
  off->SetActive(false);
  RenderScene& rs = RenderScene::Install(other);
  // A second Install must return the same scene, not replace it.
  EXPECT_EQ(&rs, &RenderScene::Install(other));
  EXPECT_EQ(rs.renderers().size(), 1u);
  // Activating the object after Install must add its renderer to the list, without another
  // Install.
  off->SetActive(true);
  EXPECT_EQ(rs.renderers().size(), 2u);
}

TEST_F(FrameBuilderTest, WorldTextFollowsTheCullingMask) {
  Camera* cam = AddCamera("cam", 0, CameraClearFlags::SolidColor);
  GameObject* go = world.CreateGameObject("sign");
  go->AddComponent<TextMesh>()->text = "出口";
  GameObject* blank = world.CreateGameObject("blank");
  // No text is set on this one, so it must not count: the first Build expects 1, not 2.
  blank->AddComponent<TextMesh>();
  Build();
  EXPECT_EQ(frame.passes[0].textCount, 1u);
  cam->cullingMask = Layer::Bit(Layer::UI);
  Build();
  EXPECT_EQ(frame.passes[0].textCount, 0u);
}

TEST(SceneLookTest, ReadsAmbientAndFogAndFallsBackOnBadData) {
  struct Case {
    const char* settings;
    FogMode fog;
    float ambientR;
    bool error;
  };
  // A start and end select linear fog, a density selects squared exponential fog. Bad data, such
  // as a start of 30 past an end of 2, logs an error and leaves the default look in place.
  const std::vector<Case> cases = {
      {R"({})", FogMode::Off, SceneLook().ambient.r, false},
      {R"({"ambient": [0.1, 0.2, 0.3]})", FogMode::Off, 0.1f, false},
      {R"({"fog": {"color": [0, 0, 0], "start": 2, "end": 30}})", FogMode::Linear,
       SceneLook().ambient.r, false},
      {R"({"fog": {"color": [0.1, 0.1, 0.1], "density": 0.05}})", FogMode::ExponentialSquared,
       SceneLook().ambient.r, false},
      {R"({"fog": {"start": 30, "end": 2}})", FogMode::Off, SceneLook().ambient.r, true},
      {R"({"fog": "thick"})", FogMode::Off, SceneLook().ambient.r, true},
      {R"({"ambient": "dark"})", FogMode::Off, SceneLook().ambient.r, true},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so an error logged by one does not count against the next.
    LogCapture log;
    SceneLook look = RenderScene::ReadLook(nlohmann::json::parse(c.settings));
    EXPECT_EQ(look.fogMode, c.fog) << c.settings;
    EXPECT_FLOAT_EQ(look.ambient.r, c.ambientR) << c.settings;
    EXPECT_EQ(!log.errors.empty(), c.error) << c.settings;
  }
}

}  // namespace

namespace {

// Model meshes: batched per mesh, after the primitives; holes after solid meshes; a mesh the
// GL side found missing becomes a magenta cube; culled by the bounds the GL side found.
TEST_F(FrameBuilderTest, ModelMeshesBatchPerMeshAndMissingOnesStandInAsMagentaCubes) {
  AddCamera("cam", 0, CameraClearFlags::SolidColor);
  MeshRenderer* a = AddBox("a", {-1, 0, 0});
  MeshRenderer* b = AddBox("b", {1, 0, 0});
  MeshRenderer* holes = AddBox("holes", {0, 1, 0});
  MeshRenderer* gone = AddBox("gone", {0, -1, 0});
  AddBox("box", {0, 0, 3});
  ASSERT_TRUE(a->SetMesh("models/set.glb#chair"));
  ASSERT_TRUE(b->SetMesh("models/set.glb#chair"));
  ASSERT_TRUE(holes->SetMesh("models/set.glb#grate"));
  ASSERT_TRUE(gone->SetMesh("models/set.glb#nothing"));
  EXPECT_FALSE(b->SetMesh("set.glb#chair"));  // not under models/: kept as it was
  EXPECT_EQ(b->meshId(), a->meshId());
  MeshLibrary& lib = *world.Get<MeshLibrary>();
  EXPECT_EQ(lib.entry(a->meshId()).users, 2);
  // The test plays the GL side's part by setting the results itself. The chair is left unresolved
  // for now, and the first Build must still batch it.
  lib.entry(holes->meshId()).resolved = true;
  lib.entry(holes->meshId()).cutout = true;
  lib.entry(gone->meshId()).resolved = lib.entry(gone->meshId()).missing = true;
  Build();
  std::vector<const DrawBatch*> batches;
  for (const DrawBatch& batch : frame.batches) batches.push_back(&batch);
  // Five objects make three batches: two cubes, two chairs sharing one mesh, and the grate.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0]->mesh, -1);  // the cubes: "gone" and "box"
  EXPECT_EQ(batches[0]->count, 2u);
  EXPECT_EQ(batches[1]->mesh, a->meshId());
  EXPECT_EQ(batches[1]->count, 2u);
  EXPECT_EQ(batches[2]->mesh, holes->meshId());
  EXPECT_FALSE(batches[2]->transparent);
  bool magenta = false;
  // Order inside the batch is not assumed, so both cubes are searched for the one at y = -1, where
  // "gone" stands. If neither is there, magenta stays false and the check fails.
  for (uint32_t i = batches[0]->first; i < batches[0]->first + 2; ++i) {
    const InstanceData& inst = frame.instances[i];
    if (inst.model[13] == -1) magenta = inst.color[0] == 1 && inst.color[1] == 0 && inst.color[2] == 1;
  }
  EXPECT_TRUE(magenta);

  // Bounds far off the object's origin decide what is culled.
  lib.entry(a->meshId()).resolved = true;
  // The centre is relative to the object, so both chairs, whose origins are in view, now have
  // bounds about 95 m behind the camera at z = -5. They share one library entry, so both must
  // vanish.
  lib.entry(a->meshId()).center = Vec3(0, 0, -100);  // behind the camera
  lib.entry(a->meshId()).radius = 1;
  Build();
  for (const DrawBatch& batch : frame.batches) EXPECT_NE(batch.mesh, a->meshId());
  // A destroyed renderer no longer uses its mesh.
  world.Destroy(&b->gameObject());
  // The use count drops from 2 to 1 once the step has carried out the destruction.
  world.step(0.02f);
  EXPECT_EQ(lib.entry(a->meshId()).users, 1);
}

}  // namespace
