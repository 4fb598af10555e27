/*
 * Builds the world the advertising tests run in, lets them load scenes and step frames, and undoes
 * the process-wide changes at the end. The constructor swaps in the test clock before the world
 * exists, and the destructor gives the old one back only after the world is gone, so the world
 * lives entirely on test time.
 */
#include "services/ServicesTestWorld.h"

#include "core/Settings.h"
#include "engine/Engine.h"
#include "services/AdMore.h"
#include "ui/EventSystem.h"
#include "ui/Text.h"

namespace dhtest {

using dh::Json;

ServicesTestWorld::ServicesTestWorld(const std::string& assetsDir) {
  duskhouse::AdMore::ResetForTests();
  dh::RegisterEngineComponents();
  // 2024-10-07 10:00 on a device in UTC+8.
  clock.SetLocal(dh::DateTime::FromCivil(2024, 10, 7, 10), 8 * 3600);
  previousClock_ = dh::Clock::SetDevice(&clock);

  world = std::make_unique<dh::World>(dh::WorldConfig{assetsDir, true, 1});
  world->Install<dh::Settings>(std::make_unique<dh::Settings>());
  prefs = &world->Install<dh::PlayerPrefs>(std::make_unique<dh::PlayerPrefs>(dir.path()));
  auto scripted = std::make_unique<dh::ScriptedHost>(*world);
  // Taken before the move below empties `scripted`; valid while the world lives.
  host = scripted.get();
  world->Install<dh::HostBridge>(std::move(scripted));
  world->Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(*world));
  input = std::make_unique<dh::ScriptedInput>(*world);
}

ServicesTestWorld::~ServicesTestWorld() {
  world.reset();
  dh::Clock::SetDevice(previousClock_);
  duskhouse::AdMore::ResetForTests();
}

void ServicesTestWorld::Enter(const std::string& name, const Json& objects) {
  world->scenes().AddScene(name, Json{{"objects", objects}});
  world->scenes().LoadScene(name);
  world->step(0.02f);
}

void ServicesTestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world->step(dt);
}

void ServicesTestWorld::StepSeconds(float seconds, float dt) {
  // The half frame absorbs rounding: for 1 s at 0.02 the target lies 0.99 s ahead, so frame 50 is
  // the last and no 51st slips in.
  const double end = world->time().timeAsDouble() + seconds - dt * 0.5;
  while (world->time().timeAsDouble() < end) world->step(dt);
}

std::string ServicesTestWorld::LabelText(const std::string& name) const {
  dh::GameObject* go = world->FindIncludingInactive(name);
  dh::Text* t = go ? go->GetComponent<dh::Text>() : nullptr;
  return t ? t->text : "<no label " + name + ">";
}

std::unique_ptr<dh::PlayerPrefs> ServicesTestWorld::PrefsOnDisk() const {
  return std::make_unique<dh::PlayerPrefs>(dir.path());
}

Json Obj(const std::string& name, Json components, Json children) {
  Json o{{"name", name}, {"components", std::move(components)}};
  // Without children the key is left out altogether instead of holding an empty array.
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

Json CanvasWith(Json children) {
  return Obj("Canvas", Json::array({{{"type", "Canvas"}}}), std::move(children));
}

}  // namespace dhtest
