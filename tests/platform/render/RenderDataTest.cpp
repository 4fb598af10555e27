/*
 * Loads small JSON scenes and checks that the component fields arrive as the right enum values,
 * colours and masks, and that bad names are reported. Each test registers the render components,
 * loads a scene into a fresh world, steps once and then looks at the objects by name. Where errors
 * are expected, a LogCapture is set up before loading so that it sees them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/RenderComponents.h"
#include "render/RenderScene.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/TextMesh.h"

using namespace dh;

namespace {

TEST(RenderDataTest, SceneDataSetsRenderersLightsTextAndTheSceneLook) {
  RegisterRenderComponents();
  World world{WorldConfig{"", true, 1}};
  RenderScene& rs = RenderScene::Install(world);
  world.scenes().AddScene("s", nlohmann::json::parse(R"({
    "objects": [
      {"name": "Ball", "components": [{"type": "MeshRenderer", "primitive": "Sphere", "color": [1, 0, 0], "emission": [0.5, 0, 0]}]},
      {"name": "Granny", "components": [{"type": "SkinnedMeshRenderer", "primitive": 2}]},
      {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "spotAngle": 50, "range": 7}]},
      {"name": "Sign", "components": [{"type": "TextMesh", "text": "地下室", "anchor": "LowerCenter", "fontSize": 40}]}
    ],
    "settings": {"ambient": [0.02, 0.02, 0.03], "fog": {"color": [0, 0, 0], "density": 0.04}}})"));
  world.scenes().LoadScene("s");
  world.step(0.01f);
  auto* ball = world.Find("Ball")->GetComponent<MeshRenderer>();
  EXPECT_EQ(ball->primitive, PrimitiveType::Sphere);
  // The data gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(ball->emission, Color(0.5f, 0, 0, 1));
  // The scene states this primitive as the number 2, so enum fields take a value's number as well
  // as its name. The enum's order is therefore part of the data format.
  EXPECT_EQ(world.Find("Granny")->GetComponent<SkinnedMeshRenderer>()->primitive,
            PrimitiveType::Capsule);
  EXPECT_EQ(world.Find("Lamp")->GetComponent<Light>()->lightType, LightType::Spot);
  EXPECT_EQ(world.Find("Sign")->GetComponent<TextMesh>()->anchor, TextAnchor::LowerCenter);
  // A font size of 40 gives a line height of 0.4, one hundredth of it while the other text fields
  // keep their defaults.
  EXPECT_FLOAT_EQ(world.Find("Sign")->GetComponent<TextMesh>()->lineHeight(), 0.4f);
  // The skinned renderer is listed together with the plain one, hence two.
  EXPECT_EQ(rs.renderers().size(), 2u);
  EXPECT_EQ(rs.lights().size(), 1u);
  EXPECT_EQ(rs.texts().size(), 1u);
  // The fog entry has a density and no start or end, which selects this mode.
  EXPECT_EQ(rs.look().fogMode, FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(rs.look().ambient.b, 0.03f);
}

TEST(RenderDataTest, CameraClearFlagsAndCullingMaskReadByName) {
  RegisterRenderComponents();
  World world{WorldConfig{"", true, 1}};
  LogCapture log;
  world.scenes().AddScene("s", nlohmann::json::parse(R"({"objects": [
      {"name": "Hand", "components": [{"type": "Camera", "clearFlags": "Depth", "cullingMask": ["Hand", "UI"]}]},
      {"name": "All", "components": [{"type": "Camera", "clearFlags": 2, "cullingMask": -1}]},
      {"name": "Bad", "components": [{"type": "Camera", "clearFlags": "Sky", "cullingMask": ["Attic"]}]}]})"));
  world.scenes().LoadScene("s");
  world.step(0.01f);
  const Camera* hand = world.Find("Hand")->GetComponent<Camera>();
  EXPECT_EQ(hand->clearFlags, CameraClearFlags::Depth);
  // A list of layer names becomes the union of their bits.
  EXPECT_EQ(hand->cullingMask, Layer::Bit(Layer::Hand) | Layer::Bit(Layer::UI));
  const Camera* all = world.Find("All")->GetComponent<Camera>();
  EXPECT_EQ(all->clearFlags, CameraClearFlags::Nothing);
  // The data says -1, which has all bits set and so equals the mask of all layers.
  EXPECT_EQ(all->cullingMask, Layer::AllLayers);
  const Camera* bad = world.Find("Bad")->GetComponent<Camera>();
  // An unknown name does not stop the load: the field keeps its default and the error quotes the
  // bad word, here for both fields of one component.
  EXPECT_EQ(bad->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(bad->cullingMask, Layer::AllLayers);
  EXPECT_TRUE(log.HasError("Sky"));
  EXPECT_TRUE(log.HasError("Attic"));
}

TEST(RenderDataTest, UnknownPrimitiveOrLightTypeIsALoadError) {
  RegisterRenderComponents();
  World world{WorldConfig{"", true, 1}};
  LogCapture log;
  world.scenes().AddScene("s", nlohmann::json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "primitive": "teapot"}]},
      {"name": "B", "components": [{"type": "Light", "lightType": "Area"}]}]})"));
  world.scenes().LoadScene("s");
  world.step(0.01f);
  // Both errors must appear, so the failure in the first object does not keep the second from
  // being read.
  EXPECT_TRUE(log.HasError("teapot"));
  EXPECT_TRUE(log.HasError("Area"));
}

}  // namespace
