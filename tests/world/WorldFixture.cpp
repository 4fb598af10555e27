/*
 * Builds and drives the small worlds of the world tests. The free functions return JSON objects
 * that a test joins into a list; Load registers that list as a scene, loads it and steps once.
 * After that the tests move the player, press objects, run frames and read back notices or saved
 * values. Game state sits in process-wide statics, so the constructor and the destructor both put
 * it back to start values.
 */
#include "WorldFixture.h"

#include <atomic>
#include <filesystem>

#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "engine/Engine.h"
#include "menus/SaveLoadG.h"
#include "physics/CharacterController.h"
#include "state/VariblesGlobal.h"
#include "storage/SaveStore.h"
#include "ui/Text.h"
#include "world/ClickInteract.h"

namespace worldtest {

namespace {

// The counter gives each world of one run its own folder. It begins again at 1 in the next run, so
// leftovers under the same name are deleted first. The folder is not created here.
std::string NewDataDir() {
  static std::atomic<int> n{0};
  const std::string dir = ::testing::TempDir() + "/world-data-" + std::to_string(++n);
  std::filesystem::remove_all(dir);
  return dir;
}

void ResetStatics() {
  duskhouse::VariblesGlobal::ResetToStartValues();
  duskhouse::HumanMa::ResetStatics();
  duskhouse::HumanPa::ResetStatics();
  duskhouse::SaveLoadG::ResetForTests();
}

}  // namespace

Json V(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json Player(Vec3 position) {
  return Json{{"name", "FPSController"},
              {"tag", "Player"},
              {"layer", "IgnoreRaycast"},
              {"position", V(position)},
              {"components", Json::array({{{"type", "CharacterController"},
                                           {"height", 1.8},
                                           {"radius", 0.3},
                                           {"center", V({0, 0.9f, 0})}}})}};
}

Json Canvas() {
  return Json{{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}};
}

Json Marker(const std::string& name, Vec3 position) {
  return Json{{"name", name}, {"position", V(position)}};
}

Json Prop(const std::string& name, Vec3 position, Vec3 size, Json components, bool trigger) {
  Json all = Json::array({{{"type", "MeshRenderer"}, {"primitive", "cube"}},
                          {{"type", "BoxCollider"}, {"size", V(size)}, {"isTrigger", trigger}}});
  for (Json& c : components) all.push_back(c);
  return Json{{"name", name}, {"position", V(position)}, {"components", all}};
}

Json Bot(const std::string& name, Vec3 position) {
  return Json{{"name", name},
              {"tag", "Bot"},
              {"position", V(position)},
              {"components",
               Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                            {{"type", "CapsuleCollider"},
                             {"radius", 0.3},
                             {"height", 1.7},
                             {"center", V({0, 0.85f, 0})}}})}};
}

Json Label(const std::string& name) {
  return Json{{"name", name}, {"components", Json::array({{{"type", "Text"}, {"text", "-"}}})}};
}

WorldTest::WorldTest() {
  dh::RegisterEngineComponents();
  ResetStatics();
  dataDir = NewDataDir();
  dh::EngineOptions options;
  options.dataDir = dataDir;
  dh::InstallEngineSystems(world, options);
  // The loading panel's look is content; these tests only need it to be put up.
  world.resources().Add(
      "UI/PanelLoad",
      Json{{"name", "PanelLoad"}, {"components", Json::array({{{"type", "RectTransform"}}})}});
}

WorldTest::~WorldTest() {
  ResetStatics();
  // With the error_code overload a failed delete is reported in ec, which is ignored, instead of
  // throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void WorldTest::Load(const std::string& name, Json objects) {
  world.scenes().AddScene(name, Json{{"objects", std::move(objects)}});
  world.scenes().LoadScene(name);
  world.step(0.02f);
}

void WorldTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world.step(dt);
}

void WorldTest::StepSeconds(float seconds, float dt) {
  // Aims half a step short, so rounding in the summed clock cannot add or drop a frame. For 0.1 s
  // at dt 0.02 the limit lies 0.09 s ahead: four frames reach 0.08 and one more runs, five reach
  // 0.10 and the loop stops.
  const double end = world.time().timeAsDouble() + seconds - dt * 0.5;
  while (world.time().timeAsDouble() < end) world.step(dt);
}

int WorldTest::CountRoots(const std::string& name) const {
  int n = 0;
  for (dh::GameObject* go : world.rootObjects())
    if (go && go->name() == name && !go->destroying()) ++n;
  return n;
}

// The text is a static kept apart from the box, so the box decides whether a notice counts as
// showing.
std::string WorldTest::NoticeText() const {
  dh::GameObject* box = world.Find("infobox");
  if (!box) return "";
  return duskhouse::VariblesGlobal::infoboxText;
}

std::string WorldTest::Saved(const std::string& key) const {
  dh::SaveStore store(dataDir);
  std::string text;
  if (!store.OpenRead(duskhouse::SaveLoadG::kRecord) || !store.ReadValueText(key, text)) return "";
  return text;
}

void WorldTest::Down(const std::string& name) {
  dh::GameObject* go = world.Find(name);
  ASSERT_NE(go, nullptr) << name;
  auto* tap = go->GetComponent<duskhouse::ClickInteract>();
  ASSERT_NE(tap, nullptr) << name;
  tap->OnMouseDown();
}

void WorldTest::Up(const std::string& name) {
  dh::GameObject* go = world.Find(name);
  ASSERT_NE(go, nullptr) << name;
  auto* tap = go->GetComponent<duskhouse::ClickInteract>();
  ASSERT_NE(tap, nullptr) << name;
  tap->OnMouseUp();
}

// The default hold of 0.1 s runs five frames between press and release. A failed ASSERT in Down
// ends only Down, so the frames and Up still run.
void WorldTest::Tap(const std::string& name, float hold) {
  Down(name);
  StepSeconds(hold);
  Up(name);
}

void WorldTest::PutPlayer(Vec3 position) {
  dh::GameObject* player = world.Find("FPSController");
  ASSERT_NE(player, nullptr);
  dh::CharacterController* cc = player->GetComponent<dh::CharacterController>();
  // The controller is off while the transform jumps and on afterwards, even if it was off before
  // the call.
  if (cc) cc->SetEnabled(false);
  player->transform().SetPosition(position);
  if (cc) cc->SetEnabled(true);
}

}  // namespace worldtest
