// Baked navmeshes: a bake loads to the mesh a fresh build gives (polygons, paths, a door's
// carving), any change of the input makes it stale, and a damaged file is refused with one line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "nav/NavBake.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/NavWorldFixture.h"

namespace dh {
namespace {

using navtest::Json;

// kInA and kInB face each other across the dividing wall at the doorway's depth, so a path between
// them depends on the door. The corner points force a longer route with turns in it.
const Vec3 kInA(-4, 0, 2.1f), kInB(4, 0, 2.1f), kCornerA(-6, 0, -3), kCornerB(6, 0, 3.5f);

// The position is the hinge: the box is 1.2 long in z and its centre lies 0.6 along, so the shut
// door reaches from `at` to 1.2 further in z. Turning the object therefore swings the door instead
// of spinning it about its middle.
Json Door(Vec3 at = {0, 0, navtest::kDoorZ0}) {
  Json o = {{"type", "NavMeshObstacle"}, {"size", {0.07, 2.2, 1.2}}, {"center", {0, 1.1, 0.6}}};
  return Json{{"name", "Door"}, {"position", {at.x, at.y, at.z}}, {"components", Json::array({o})}};
}

// One world per load, so that nothing of an earlier load is left over.
struct Loaded {
  explicit Loaded(const std::string& dir, const Json& scene) : world(WorldConfig{"", true, 1}) {
    navtest::SetUpWorld(world);
    nav = world.Get<Navigation>();
    // Must come before the load, which is when a bake is looked for in this directory.
    nav->SetBakeDir(dir);
    navtest::Load(world, "house", scene);
  }
  World world;
  Navigation* nav = nullptr;
};

class NavBakeTest : public ::testing::Test {
 protected:
  NavBakeTest() {
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = (std::filesystem::temp_directory_path() / ("dh-navbake-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
  }
  ~NavBakeTest() override {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The file name has to match the scene name "house" that Loaded passes on, or the bake would not
  // be found.
  std::string path() const { return dir_ + "/house.bin"; }

  // Builds `scene` and bakes it into path().
  void Bake(const Json& scene) {
    // No bake has been written yet, so this load builds the mesh, and BakeLoaded then saves that
    // same mesh.
    Loaded fresh(dir_, scene);
    ASSERT_NE(fresh.nav->navMesh(), nullptr);
    std::string why;
    ASSERT_TRUE(fresh.nav->BakeLoaded(path(), &why)) << why;
  }

  std::vector<unsigned char> ReadFile() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::vector<unsigned char>& bytes) const {
    // Truncating matters for the damaged cases that are shorter than the good file: no old bytes
    // may remain behind them.
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string dir_;
};

std::vector<Vec3> Corners(const Navigation& nav, Vec3 a, Vec3 b, NavMeshPathStatus* status = nullptr) {
  NavMeshPath p;
  // A partial path counts as success too, so callers that care pass `status` to tell it from a
  // complete one.
  EXPECT_TRUE(nav.CalculatePath(a, b, p));
  if (status) *status = p.status();
  return p.corners();
}

TEST_F(NavBakeTest, BakedMeshMatchesAFreshBuild) {
  const Json scene = navtest::TwoRoomsScene(Json::array({Door()}));
  Bake(scene);
  // This directory is never created, so the load cannot find a bake and has to build.
  Loaded fresh(dir_ + "/nothing-here", scene);
  Loaded baked(dir_, scene);
  ASSERT_FALSE(fresh.nav->loadedFromBake());
  ASSERT_TRUE(baked.nav->loadedFromBake());
  ASSERT_NE(baked.nav->navMesh(), nullptr);
  EXPECT_EQ(baked.nav->navMesh()->polygonCount(), fresh.nav->navMesh()->polygonCount());
  EXPECT_EQ(baked.nav->inputHash(), fresh.nav->inputHash());

  const NavMeshObstacle* doorF = fresh.world.Find("Door")->GetComponent<NavMeshObstacle>();
  const NavMeshObstacle* doorB = baked.world.Find("Door")->GetComponent<NavMeshObstacle>();
  // Without carving in the fresh world, the two comparisons below could pass as 0 == 0.
  ASSERT_GT(doorF->carvedPolygonCount(), 0);
  EXPECT_EQ(doorB->carvedPolygonCount(), doorF->carvedPolygonCount());
  EXPECT_EQ(doorB->shutPolygonCount(), doorF->shutPolygonCount());

  // The door is shut: through the doorway is partial on both; within a room the same corners.
  NavMeshPathStatus sf, sb;
  EXPECT_EQ(Corners(*baked.nav, kInA, kInB, &sb), Corners(*fresh.nav, kInA, kInB, &sf));
  EXPECT_EQ(sf, NavMeshPathStatus::PathPartial);
  EXPECT_EQ(sb, sf);
  EXPECT_EQ(Corners(*baked.nav, kCornerA, kInA), Corners(*fresh.nav, kCornerA, kInA));

  // Swung open, both let the path through, by the same corners.
  for (Loaded* l : {&fresh, &baked}) {
    // A yaw of 90 turns the door's length from z to x, out of the doorway. The step then lets the
    // obstacle renew its carving before the paths are asked for.
    l->world.Find("Door")->transform().SetEulerAngles({0, 90, 0});
    l->world.step(0.02f);
  }
  EXPECT_EQ(doorB->shutPolygonCount(), 0);
  EXPECT_EQ(Corners(*baked.nav, kCornerA, kCornerB, &sb), Corners(*fresh.nav, kCornerA, kCornerB, &sf));
  EXPECT_EQ(sf, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(sb, sf);
}

TEST_F(NavBakeTest, ChangedInputIsStaleAndBuilds) {
  auto crate = [](float z) { return navtest::Box("Crate", {-5, 0.25f, z}, {0.5f, 0.5f, 0.5f}); };
  const Json base = navtest::TwoRoomsScene(Json::array({Door(), crate(-2)}));
  Bake(base);
  struct Case {
    const char* what;
    Json scene;
  };
  // Each case differs from the base in one input only. The crate moves by just 1 cm, from -2 to
  // -1.99, so even a shift that small has to make the bake stale.
  const Case cases[] = {
      {"a box moved", navtest::TwoRoomsScene(Json::array({Door(), crate(-1.99f)}))},
      {"a setting changed",
       navtest::TwoRoomsScene(Json::array({Door(), crate(-2)}), Json{{"navmesh", {{"agentRadius", 0.3}}}})},
      {"the obstacle moved", navtest::TwoRoomsScene(Json::array({Door({0, 0, navtest::kDoorZ0 + 0.05f}), crate(-2)}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    Loaded l(dir_, c.scene);
    EXPECT_FALSE(l.nav->loadedFromBake());
    ASSERT_NE(l.nav->navMesh(), nullptr);
    // A stale bake is an ordinary event and goes to the game log, while a damaged one is reported
    // as an error.
    EXPECT_TRUE(log.HasGame("navmesh of 'house' is not baked or stale: run duskhouse --bake-navmesh"));
    EXPECT_TRUE(log.errors.empty());
  }
  // The unchanged scene still takes its bake, without a line.
  LogCapture log;
  Loaded same(dir_, base);
  EXPECT_TRUE(same.nav->loadedFromBake());
  EXPECT_TRUE(log.game.empty() && log.errors.empty());
}

TEST_F(NavBakeTest, DamagedFileLogsOneLineAndBuilds) {
  const Json scene = navtest::TwoRoomsScene(Json::array({Door()}));
  Bake(scene);
  const std::vector<unsigned char> good = ReadFile();
  // Guards the offsets used below: with more than 100 bytes, byte 32 exists and the middle byte is
  // at 50 or later, past the 36-byte header and inside the tile.
  ASSERT_GT(good.size(), 100u);
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
    const char* line;
  };
  // The first and fourth cases share the word "holds" because both make the size given in the
  // header disagree with the bytes present, once by cutting the file and once by changing the
  // header.
  const Case cases[] = {
      {"truncated in the tile", [](auto& b) { b.resize(b.size() - 7); }, "holds"},
      {"shorter than the header", [](auto& b) { b.resize(20); }, "shorter than its header"},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, "wrong magic"},
      {"header size lies", [](auto& b) { b[32] ^= 0x40; }, "holds"},
      {"a tile byte flipped", [](auto& b) { b[b.size() / 2] ^= 0xff; }, "damaged"},
      {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the good bytes each time, so damage does not add up from case to case.
    std::vector<unsigned char> bytes = good;
    c.damage(bytes);
    WriteFile(bytes);
    LogCapture log;
    Loaded l(dir_, scene);
    EXPECT_FALSE(l.nav->loadedFromBake());
    ASSERT_NE(l.nav->navMesh(), nullptr);
    // Fatal on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(c.line), std::string::npos) << log.errors[0];
  }
}

TEST_F(NavBakeTest, TileCheckRefusesSectionsThatDoNotAddUp) {
  const Json scene = navtest::TwoRoomsScene();
  Bake(scene);
  std::vector<unsigned char> bytes = ReadFile();
  // Must equal the size of the bake file's header; what follows it is handed to the check as the
  // bare tile, so neither header nor checksum plays a part here.
  const size_t header = 36;
  std::vector<unsigned char> tile(bytes.begin() + header, bytes.end());
  EXPECT_TRUE(NavBakeTileSound(tile.data(), tile.size()));
  EXPECT_FALSE(NavBakeTileSound(tile.data(), tile.size() - 4));
  EXPECT_FALSE(NavBakeTileSound(tile.data(), 8));
  // A poly count raised inside the tile (the checksum rewritten to match) is refused by the check.
  std::vector<unsigned char> bad = tile;
  // Six fields of 4 bytes come before polyCount, which puts it at 6 * 4 = 24. One more polygon
  // makes the sections need more bytes than the tile has.
  bad[24] += 1;  // dtMeshHeader: magic version x y layer userId, then polyCount
  EXPECT_FALSE(NavBakeTileSound(bad.data(), bad.size()));
}

}  // namespace
}  // namespace dh
