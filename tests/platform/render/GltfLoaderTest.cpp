// The glTF loader over the fixtures of fixtures/make_fixtures.py: what a good file gives, and
// one error line (no crash) for each kind of damage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Log.h"
#include "math/Vec.h"
#include "render/GltfLoader.h"

namespace {

std::string Fixture(const char* name) { return std::string(DH_RENDER_FIXTURES) + "/" + name; }

dh::Vec3 Cross(const float* a, const float* b, const float* c) {
  const dh::Vec3 u(b[0] - a[0], b[1] - a[1], b[2] - a[2]), v(c[0] - a[0], c[1] - a[1], c[2] - a[2]);
  return dh::Vec3::Cross(u, v);
}

TEST(GltfLoader, AGoodFileGivesItsMeshesPartsMaterialsAndImage) {
  dh::LogCapture log;
  dh::ModelFile f;
  ASSERT_TRUE(dh::GltfLoader::LoadFile(Fixture("good.glb"), "good.glb", f));
  EXPECT_TRUE(log.errors.empty());
  ASSERT_EQ(f.meshes.size(), 2u);
  const dh::ModelMesh* pair = f.Find("pair");
  ASSERT_NE(pair, nullptr);
  ASSERT_EQ(pair->parts.size(), 2u);
  EXPECT_EQ(pair->vertices.size(), 8u);
  EXPECT_EQ(pair->parts[0].indexCount, 6u);
  EXPECT_EQ(pair->parts[1].firstIndex, 6u);
  // The second primitive's indices point at its own vertices.
  for (uint32_t i = 0; i < 6; ++i) EXPECT_GE(pair->indices[6 + i], 4u);
  ASSERT_EQ(f.materials.size(), 2u);
  EXPECT_EQ(f.materials[static_cast<size_t>(pair->parts[0].material)].name, "red");
  const dh::ModelMaterial& chk = f.materials[static_cast<size_t>(pair->parts[1].material)];
  EXPECT_EQ(chk.alphaMode, dh::AlphaMode::Mask);
  EXPECT_TRUE(chk.doubleSided);
  ASSERT_EQ(chk.baseColorImage, 0);
  ASSERT_EQ(f.images.size(), 1u);
  EXPECT_EQ(f.images[0].width, 4);
  EXPECT_EQ(f.images[0].rgba.size(), 4u * 4 * 4);
  EXPECT_EQ(f.images[0].rgba[0], 255);  // white, then black
  EXPECT_EQ(f.images[0].rgba[4], 0);

  // Mirrored into the engine's left-handed axes: the quad's top-left corner (UV 0, 0) is at
  // -X, its front (-Z) wound as the built-in meshes are, the second quad shifted to +X.
  const dh::ModelVertex& tl = pair->vertices[0];
  EXPECT_LT(tl.position[0], 0);
  EXPECT_GT(tl.position[1], 0);
  EXPECT_EQ(tl.uv0[0], 0);
  EXPECT_EQ(tl.normal[2], -1);
  EXPECT_GT(tl.tangent[0], 0);  // U grows to the right
  EXPECT_FLOAT_EQ(pair->vertices[4].position[0], 1.0f);
  const dh::Vec3 n = Cross(pair->vertices[pair->indices[0]].position,
                           pair->vertices[pair->indices[1]].position,
                           pair->vertices[pair->indices[2]].position);
  EXPECT_LT(n.z, 0);
  EXPECT_EQ(tl.color[1], 128);  // vertex colour kept
  EXPECT_EQ(pair->vertices[4].color[1], 255);  // none in the file: white
  EXPECT_EQ(pair->vertices[4].uv1[0], 0.5f);
  EXPECT_EQ(tl.uv1[0], tl.uv0[0]);  // no second set: the first
  EXPECT_FLOAT_EQ(pair->boundsMax.x, 2.0f);
  EXPECT_FLOAT_EQ(pair->boundsMin.x, -0.5f);

  const dh::ModelMesh* bare = f.Find("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->indices.size(), 3u);  // unindexed: the 4 vertices make one whole triangle
}

TEST(GltfLoader, EachKindOfDamageIsOneErrorNamingTheFile) {
  struct Case {
    const char* file;
    bool loads;         // the meshes are still usable
    const char* error;  // part of the one error line
  };
  const Case cases[] = {
      {"truncated.glb", false, "truncated.glb"},
      {"wrong_magic.glb", false, "wrong magic"},
      {"missing_buffer.glb", false, "buffer"},
      {"index_out_of_range.glb", false, "index 9 out of range"},
      {"bad_image.glb", true, "does not decode"},
      {"bad_skin.glb", false, "joint node 7 does not exist"},
      {"no_such_file.glb", false, "not found"},
  };
  for (const Case& c : cases) {
    dh::LogCapture log;
    dh::ModelFile f;
    EXPECT_EQ(dh::GltfLoader::LoadFile(Fixture(c.file), c.file, f), c.loads) << c.file;
    ASSERT_EQ(log.errors.size(), 1u) << c.file;
    EXPECT_NE(log.errors[0].find(c.file), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.error), std::string::npos) << log.errors[0];
    EXPECT_EQ(f.meshes.empty(), !c.loads) << c.file;
    EXPECT_EQ(f.badImages, std::string(c.file) == "bad_image.glb" ? 1 : 0) << c.file;
  }
}

TEST(GltfLoader, ASkinGivesJointNamesMirroredInverseBindsAndNormalisedWeights) {
  dh::LogCapture log;
  dh::ModelFile f;
  ASSERT_TRUE(dh::GltfLoader::LoadFile(Fixture("arm.glb"), "arm.glb", f));
  EXPECT_TRUE(log.errors.empty());
  const dh::ModelMesh* arm = f.Find("arm");
  ASSERT_NE(arm, nullptr);
  ASSERT_EQ(arm->skin, 0);
  ASSERT_EQ(f.skins.size(), 1u);
  const dh::ModelSkin& skin = f.skins[0];
  EXPECT_EQ(skin.joints, (std::vector<std::string>{"Shoulder", "Elbow"}));
  // The elbow sits at glTF x 1, the engine's x -1: its inverse bind moves x -1 to 0.
  EXPECT_FLOAT_EQ(skin.inverseBind[1][12], 1.0f);
  EXPECT_FLOAT_EQ(skin.inverseBind[1][0], 1.0f);
  ASSERT_EQ(arm->skinWeights.size(), arm->vertices.size());
  for (size_t i = 0; i < arm->vertices.size(); ++i) {
    const dh::ModelSkinWeights& w = arm->skinWeights[i];
    EXPECT_FLOAT_EQ(w.weights[0] + w.weights[1], 1.0f);
    const float x = arm->vertices[i].position[0];
    const float elbow = w.joints[1] == 1 ? w.weights[1] : 0;
    EXPECT_FLOAT_EQ(elbow, x > -0.5f ? 0.0f : (x > -1.5f ? 0.5f : 1.0f)) << "x " << x;
  }
}

TEST(GltfLoader, BytesThatAreNotAFileAtAllAreRefused) {
  const uint8_t shortBytes[] = {'g', 'l', 'T', 'F', 2, 0};
  dh::LogCapture log;
  dh::ModelFile f;
  EXPECT_FALSE(dh::GltfLoader::Load(shortBytes, sizeof shortBytes, "short.glb", f));
  EXPECT_TRUE(log.HasError("shorter than its header"));
}

}  // namespace

namespace {

TEST(GltfLoader, SharedTexturesResolveUnderTexturesOnly) {
  struct Case {
    const char* model;
    const char* uri;
    const char* file;  // "" refused
  };
  const Case cases[] = {
      {"models/chair.glb", "../textures/wood_color.png", "textures/wood_color.png"},
      {"models/sub/bed.glb", "../../textures/a/b.jpg", "textures/a/b.jpg"},
      {"models/chair.glb", "./../textures/./x.png", "textures/x.png"},
      {"models/chair.glb", "wood.png", ""},                   // beside the model, not textures/
      {"models/chair.glb", "../../../etc/passwd.png", ""},    // above the assets
      {"models/chair.glb", "/textures/x.png", ""},            // absolute
      {"models/chair.glb", "../textures/x.txt", ""},          // not an image
      {"models/chair.glb", "../textures/a%20b.png", ""},      // URL escapes
      {"models/chair.glb", "../textures/", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dh::GltfLoader::ResolveImageUri(c.model, c.uri), c.file) << c.uri;
}

}  // namespace
