/*
 * Assembles small JSON scenes and UI prefabs and runs them in a world with no assets on disk. The
 * helpers at the top each return a piece of JSON, and the constructor nests these pieces into
 * scenes and registers them by name. A test then usually writes a record, enters a scene, steps
 * frames and reads back labels, object counts, host calls or the record file. Menu state lives in
 * statics that outlast a world, so building and destroying a MenuTestWorld both reset them.
 */
#include "menus/MenuTestWorld.h"

#include <filesystem>

#include "core/Settings.h"
#include "engine/Engine.h"
#include "menus/PanelSetup.h"
#include "menus/SaveLoadG.h"
#include "menus/Splansh2024.h"
#include "state/VariblesGlobal.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"
#include "ui/EventSystem.h"
#include "ui/Text.h"

namespace dhtest {

using dh::Json;
using duskhouse::VariblesGlobal;

// The comparison adds 1 for a match and 0 otherwise. The whole name has to match, not a part of
// it.
int RecordingHost::Count(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls) n += c.method == method;
  return n;
}

// The panels are counted during the call, because a count taken later by the test could no longer
// show which came first. The answer is true whatever the method.
bool RecordingHost::CallHost(std::string_view method) {
  std::vector<duskhouse::PanelSetup*> panels;
  world_.FindObjectsOfType(panels, true);
  calls.push_back({std::string(method), static_cast<int>(panels.size())});
  return true;
}

// Drops the three arguments and records through the short form, so Count sees both kinds of call
// in one list.
bool RecordingHost::CallHost(std::string_view method, std::string_view, std::string_view,
                             std::string_view) {
  return CallHost(method);
}

namespace {

// Without this, a Sensitivity or Level set by one test would still be there for the next one in
// the same process.
void ResetStatics() {
  VariblesGlobal::ResetToStartValues();
  duskhouse::Splansh2024::ResetForTests();
  duskhouse::SaveLoadG::ResetForTests();
  dh::Log::SetGameLogEnabled(true);
}

// The Text gets no wording of its own, so what a test reads from it later was put there by the
// code under test. Json::array is spelled out because a bare list of name and value pairs would
// turn into an object.
Json Label(const char* name) {
  return Json{{"name", name}, {"components", Json::array({{{"type", "Text"}}})}};
}

// A button that calls op on the named component of the target object. For example, ButtonStart in
// the pregame scene calls StartGame on the pregame component of ModeChoice. The x offset keeps two
// buttons of one panel apart.
Json ClickTo(const char* name, const char* target, const char* component, const char* op,
             float x = 0) {
  return Json{
      {"name", name},
      {"position", Json::array({x, 0, 0})},
      {"components",
       Json::array(
           {{{"type", "Image"}},
            {{"type", "Button"},
             {"onClick",
              Json::array({{{"target", target}, {"component", component}, {"op", op}}})}}})}};
}

Json Canvas(Json children) {
  return Json{{"name", "Canvas"},
              {"components", Json::array({{{"type", "Canvas"}}})},
              {"children", std::move(children)}};
}

// The policy child starts inactive, so a test can tell when it gets shown. The SaveLoadG on
// Progress is what makes entering this scene load the saved record.
Json StartScene() {
  return Json::parse(R"({"objects": [
    {"name": "Texts", "components": [{"type": "VariblesGlobalText"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Splash", "components": [{"type": "Image"}, {"type": "Splansh2024"}], "children": [
        {"name": "policy", "active": false, "components": [{"type": "Image"}]}]}]},
    {"name": "Consent", "components": [{"type": "VivoStart", "m_index": 0}]},
    {"name": "Progress", "components": [{"type": "SaveLoadG"}]}]})");
}

// The panel fields of UI_policy hold paths from the scene's root, so renaming the Canvas or a
// panel here means changing these paths too. The two buttons sit at -200 and 200 so that they do
// not overlap.
Json PolicyScene() {
  Json panel1 =
      Json{{"name", "Panel1"},
           {"components", Json::array({{{"type", "Image"}}})},
           {"children", Json::array({ClickTo("ButtonYes", "Policy", "UI_policy", "btnYes", -200),
                                     ClickTo("ButtonNo", "Policy", "UI_policy", "btnNo", 200)})}};
  return Json{
      {"objects",
       Json::array(
           {Canvas(Json::array(
                {panel1,
                 {{"name", "Panel2"}, {"components", Json::array({{{"type", "Image"}}})}},
                 {{"name", "Panel3"}, {"components", Json::array({{{"type", "Image"}}})}}})),
            Json::parse(R"({"name": "Policy", "components": [{"type": "UI_policy",
                                         "Panel1": "Canvas/Panel1", "Panel2": "Canvas/Panel2",
                                         "Panel3": "Canvas/Panel3"}]})")})}};
}

// The four boxes start with box_off, the same name given as ImgUnCheck, so a box showing box_on
// has been changed by the running code.
Json PregameScene() {
  Json children = Json::array();
  for (const char* box : {"Ghost", "Easy", "Classic", "Hard"})
    children.push_back(Json{
        {"name", box}, {"components", Json::array({{{"type", "Image"}, {"sprite", "box_off"}}})}});
  for (const char* label :
       {"TextGhost", "TextEasy", "TextClassic", "TextHard", "TextStart", "TextDesc", "TextTitle"})
    children.push_back(Label(label));
  children.push_back(ClickTo("ButtonStart", "ModeChoice", "pregame", "StartGame"));
  return Json{{"objects",
               Json::array({Canvas(children), Json::parse(R"({"name": "ModeChoice", "components": [
      {"type": "pregame", "ImgCheck": "box_on", "ImgUnCheck": "box_off"}]})")})}};
}

Json SimpleScene(const char* marker, Json extra = Json::array()) {
  Json children = Json::array({ClickTo("IcoSetup", "Gear", "IcoSetup", "ShowSetup")});
  Json objects =
      Json::array({Canvas(children), Json{{"name", marker}},
                   Json::parse(R"({"name": "Gear", "components": [{"type": "IcoSetup"}]})")});
  for (auto& o : extra) objects.push_back(o);
  return Json{{"objects", objects}};
}

// The main menu buttons of both panels carry no onClick in their JSON, so a press does just what
// code attaches to them at run time. ButtonPlus, in contrast, is wired here to SensPlus.
void AddResources(dh::World& world) {
  world.resources().Add("UI/PanelLoad", Json::parse(R"({"name": "PanelLoad_prefab",
      "components": [{"type": "Image", "color": [0, 0, 0, 1]}]})"));
  world.resources().Add("UI/PanelSetup", Json::parse(R"({"name": "PanelSetup_prefab",
      "components": [{"type": "Image"}, {"type": "PanelSetup"}], "children": [
        {"name": "TextTitleSens", "components": [{"type": "Text"}]},
        {"name": "Frame", "children": [
          {"name": "TextSensitivity", "components": [{"type": "Text", "text": "?"}]}]},
        {"name": "ButtonPlus", "position": [300, 0, 0], "components": [{"type": "Image"},
          {"type": "Button",
           "onClick": [{"target": ".", "component": "PanelSetup", "op": "SensPlus"}]}]},
        {"name": "ButtonMainMenu", "position": [-300, 0, 0],
         "components": [{"type": "Image"}, {"type": "Button"}], "children": [
          {"name": "MainMenuText", "components": [{"type": "Text"}]}]}]})"));
  world.resources().Add("UI/PanelDeath", Json::parse(R"({"name": "PanelDeath_prefab",
      "components": [{"type": "Image"}, {"type": "PanelDeath"}], "children": [
        {"name": "MainMenu", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
          {"name": "TextMainMenu", "components": [{"type": "Text"}]}]}]})"));
}

}  // namespace

// The order matters: the statics are reset before a component can read them, and the component
// types are registered before a scene that names them is loaded. No scene is loaded here, so a
// test can still write a record or change a static first.
MenuTestWorld::MenuTestWorld() {
  ResetStatics();
  dh::RegisterEngineComponents();

  // An empty assets folder: only the scenes and resources made here exist.
  world = std::make_unique<dh::World>(dh::WorldConfig{dir / "assets", true, 1});
  world->Install<dh::Settings>(std::make_unique<dh::Settings>());
  world->Install<dh::PlayerPrefs>(std::make_unique<dh::PlayerPrefs>(dir.path()));
  world->Install<dh::SaveStore>(std::make_unique<dh::SaveStore>(dir.path()));
  auto recording = std::make_unique<RecordingHost>(*world);
  // The plain pointer is taken before ownership moves into the world, so host is valid just as
  // long as the world is.
  host = recording.get();
  world->Install<dh::HostBridge>(std::move(recording));
  world->Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(*world));
  // The callback keeps a pointer to this object, and the destructor drops the world before
  // openedUrls goes away. Answering true makes the address count as opened.
  world->app().SetUrlOpener([this](std::string_view url) {
    openedUrls.emplace_back(url);
    return true;
  });

  auto& scenes = world->scenes();
  // Positions count from 0: start is 0, Policy 1, main 2 and game 5. Inserting a name moves those
  // after it, which matters to code that loads a scene by its number.
  scenes.SetBuildList({"start", "Policy", "main", "pregame", "chapters", "game", "game2", "game3",
                       "Home", "infocharacter"});
  scenes.AddScene("start", StartScene());
  scenes.AddScene("Policy", PolicyScene());
  scenes.AddScene("main", MainScene());
  scenes.AddScene("pregame", PregameScene());
  const Json chooser =
      Json::parse(R"({"name": "Chapters", "components": [{"type": "selectchapter"}]})");
  scenes.AddScene("chapters", Json{{"objects", Json::array({Canvas(Json::array()), chooser})}});
  scenes.AddScene("game", SimpleScene("Chapter1Level"));
  scenes.AddScene("game2", SimpleScene("Chapter2Level"));
  scenes.AddScene("game3", SimpleScene("Chapter3Level"));
  scenes.AddScene(
      "Home",
      Json::parse(R"({"objects": [{"name": "Home", "components": [{"type": "homeSrc"}]}]})"));
  scenes.AddScene("infocharacter", Json::parse(R"({"objects": [{"name": "Viewer"}]})"));
  AddResources(*world);
}

// The world goes first, while the folder and the log capture still exist. The statics are reset
// after it, so whatever a component writes to them while it is torn down is wiped as well.
MenuTestWorld::~MenuTestWorld() {
  world.reset();
  ResetStatics();
}

// Static, so a test can build the scene without the language panel and register it itself.
Json MenuTestWorld::MainScene(bool withLanguagePanel) {
  Json children = Json::array();
  if (withLanguagePanel)
    children.push_back(
        Json{{"name", "PanelLanguage"},
             {"components", Json::array({{{"type", "Image"}}, {{"type", "ChangeLanguage"}}})}});
  for (const char* label : {"TextStart", "TextSetting", "TextVersion"})
    children.push_back(Label(label));
  Json achievements =
      Json{{"name", "PanelAchievements"},
           {"components", Json::array({{{"type", "Image"}}, {{"type", "PanelAchievements"}}})},
           {"children", Json::array()}};
  // The names count from 1, TextAchive1 with Acheck1 up to TextAchive4 with Acheck4.
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    achievements["children"].push_back(Label(("TextAchive" + n).c_str()));
    achievements["children"].push_back(
        Json{{"name", "Acheck" + n}, {"components", Json::array({{{"type", "Image"}}})}});
  }
  children.push_back(achievements);
  children.push_back(Json{{"name", "Panel2"}, {"components", Json::array({{{"type", "Image"}}})}});
  children.push_back(Json::parse(
      R"({"name": "ImageBG_granny", "position": [-100, 50, 0],
          "components": [{"type": "Image"}]})"));
  children.push_back(Json::parse(
      R"({"name": "ImageBG_grandpa", "position": [200, 50, 0],
          "components": [{"type": "Image"}]})"));
  children.push_back(Json::parse(
      R"({"name": "GermanDog", "position": [0, 100, 0], "components": [{"type": "Image"}]})"));
  children.push_back(ClickTo("ButtonStart", "Menu", "StartUiMain", "loadscnes1"));
  return Json{{"objects", Json::array({Canvas(children), Json::parse(R"({"name": "Menu",
      "components": [{"type": "StartUiMain"}]})")})}};
}

void MenuTestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world->step(dt);
}

// Returns 0 without a step when the scene is already active. With the default values it gives up
// after about 250 frames, and a result near maxSeconds does not tell whether the scene came, so
// check the active scene as well.
float MenuTestWorld::StepUntilScene(const std::string& scene, float maxSeconds, float dt) {
  float t = 0;
  while (world->scenes().activeSceneName() != scene && t < maxSeconds) {
    world->step(dt);
    t += dt;
  }
  return t;
}

void MenuTestWorld::Enter(const std::string& scene) {
  world->scenes().LoadScene(scene);
  world->step(0.02f);
}

// Has to match the place where the installed SaveStore keeps the record, because the tests read
// and write this file behind the store's back.
std::string MenuTestWorld::RecordPath() const { return dir / "saves/save.txt.json"; }

std::string MenuTestWorld::RecordText() const { return dh::test::ReadText(RecordPath()); }

void MenuTestWorld::WriteRecord(const std::string& text) const {
  dh::test::WriteText(RecordPath(), text);
}

// Parses the file directly, without a SaveStore. Exceptions are switched off, so a missing, empty
// or damaged file gives a null Json.
Json MenuTestWorld::RecordOnDisk() const {
  std::string text = RecordText();
  Json j = Json::parse(text, nullptr, false);
  return j.is_discarded() ? Json() : j;
}

// A missing label gives a text that names it, so a failed comparison says which label was looked
// for.
std::string MenuTestWorld::LabelText(const std::string& name) const {
  dh::GameObject* go = world->FindIncludingInactive(name);
  dh::Text* t = go ? go->GetComponent<dh::Text>() : nullptr;
  return t ? t->text : "<no label " + name + ">";
}

// Walks the whole tree with its own stack, so duplicates are counted where Find would return a
// single object. Objects already marked for destruction are left out, though they may still hang
// in the tree until the frame ends.
int MenuTestWorld::CountNamed(const std::string& name) const {
  int n = 0;
  std::vector<dh::GameObject*> stack(world->rootObjects().begin(), world->rootObjects().end());
  while (!stack.empty()) {
    dh::GameObject* go = stack.back();
    stack.pop_back();
    if (go->activeInHierarchy() && !go->destroying() && go->name() == name) ++n;
    for (dh::Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
  }
  return n;
}

}  // namespace dhtest
