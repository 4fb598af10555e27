// Mesh references: their form, and what --validate says about each.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Log.h"
#include <nlohmann/json.hpp>

#include "core/SceneLoader.h"
#include "core/World.h"
#include "render/MeshLibrary.h"
#include "render/RenderComponents.h"

using Json = nlohmann::json;

namespace {

namespace fs = std::filesystem;

// Intern returns an id of zero or more for an accepted reference and a negative number for a
// refused one. The library here has been given no assets folder, so only the text is judged. The
// refused rows lack the '#', lack a mesh name after it, sit outside models/, have the wrong
// extension, climb with "..", or have nothing before ".glb".
TEST(MeshLibrary, ReferencesMustNameAGlbUnderModelsAndAMesh) {
  struct Case {
    const char* ref;
    bool ok;
  };
  const Case cases[] = {
      {"models/chair.glb#chair", true},   {"models/sub/chair.glb#seat", true},
      {"models/chair.glb", false},        {"models/chair.glb#", false},
      {"chair.glb#chair", false},         {"models/chair.gltf#chair", false},
      {"models/../x.glb#chair", false},   {"models/.glb#chair", false},
  };
  dh::MeshLibrary lib;
  for (const Case& c : cases) EXPECT_EQ(lib.Intern(c.ref) >= 0, c.ok) << c.ref;
  // Interning the same text twice must give the same id, and different references must give
  // different ids.
  EXPECT_EQ(lib.Intern("models/chair.glb#chair"), lib.Intern("models/chair.glb#chair"));
  EXPECT_NE(lib.Intern("models/chair.glb#chair"), lib.Intern("models/sub/chair.glb#seat"));
}

TEST(MeshLibrary, ValidateReportsEveryReferenceThatCannotBeDrawn) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const fs::path dir = fs::temp_directory_path() / ("dh-meshlib-" + std::to_string(::getpid()));
  fs::create_directories(dir / "models");
  // gone.glb is deliberately not copied, so that the 'Lost' reference points at a file that does
  // not exist.
  for (const char* f : {"good.glb", "bad_image.glb", "arm.glb"})
    fs::copy_file(fs::path(DH_RENDER_FIXTURES) / f, dir / "models" / f,
                  fs::copy_options::overwrite_existing);
  dh::MeshLibrary lib;
  // The second argument says who uses the mesh; the error lines checked below must repeat it.
  lib.Intern("models/good.glb#pair", "scenes/a.json: object 'Chair'");
  lib.Intern("models/good.glb#bare", "scenes/a.json: object 'Bare'");
  lib.Intern("models/good.glb#nothing", "scenes/a.json: object 'Ghost'");
  lib.Intern("models/bad_image.glb#quad", "scenes/b.json: object 'Sign'");
  lib.Intern("models/gone.glb#quad", "scenes/b.json: object 'Lost'");
  // A figure whose "Elbow" joint has no object, and one with every joint.
  dh::RegisterRenderComponents();
  dh::WorldConfig config;
  config.assetsDir = dir.string();
  dh::World world(config);
  // Collecting is switched on before the scene is validated, because the joint check further down
  // works on figures gathered during that pass.
  dh::MeshLibrary::Install(world).CollectFigureChecks(true);
  auto figure = [](const char* name, bool elbow) {
    Json shoulder = {{"name", "Shoulder"}};
    if (elbow) shoulder["children"] = Json::array({{{"name", "Elbow"}}});
    return Json{{"name", name},
                {"components", Json::array({{{"type", "SkinnedMeshRenderer"},
                                             {"mesh", "models/arm.glb#arm"}}})},
                {"children", Json::array({shoulder})}};
  };
  const Json scene = {{"objects", Json::array({figure("Whole", true), figure("Broken", false)})}};
  // The scene itself passes with 0 faults; the missing joint shows up only when the library
  // validates.
  EXPECT_EQ(dh::SceneLoader::Validate(world, scene, "scenes/f.json", true), 0);
  {
    dh::LogCapture figures;
    EXPECT_EQ(world.Get<dh::MeshLibrary>()->Validate(dir.string()), 1);
    EXPECT_TRUE(figures.HasError("scenes/f.json: object 'Broken': joint \"Elbow\""));
  }
  dh::LogCapture log;
  // Of five references, three fail: Ghost names an absent mesh, Sign uses the bad_image file and
  // Lost has no file. Chair and Bare pass.
  EXPECT_EQ(lib.Validate(dir.string()), 3);
  EXPECT_TRUE(log.HasError("scenes/a.json: object 'Ghost'"));
  EXPECT_TRUE(log.HasError("has no mesh named \"nothing\""));
  EXPECT_TRUE(log.HasError("scenes/b.json: object 'Sign'"));
  EXPECT_TRUE(log.HasError("scenes/b.json: object 'Lost'"));
  EXPECT_FALSE(log.HasError("'Chair'"));
  fs::remove_all(dir);
}

}  // namespace
