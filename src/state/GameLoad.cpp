#include "state/GameLoad.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Camera;
using dh::GameObject;
using dh::Log;
using dh::Quat;
using dh::TextMesh;
using dh::World;

namespace {

struct SpawnSet {
  const char* markerTag;
  const char* item;
};
// Placed in this order: each set draws from the engine's generator in turn.
constexpr SpawnSet kSpawnSets[] = {
    {"GreenKey", "gm_KeyGreen"},
    {"RedKey", "gm_KeyRed"},
    {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"},
    {"SpawnWheel", "gm_wheel1"},
};

// Door codes are four digits: 1001 .. 9998.
constexpr int kCodeMin = 1001;
constexpr int kCodeMaxExclusive = 9999;

// The dog's bark cycle in "game2", seconds.
constexpr float kFirstBark = 15;
constexpr float kSecondBark = 38;
constexpr float kCycle = 50;

void ContentError(const std::string& what) { Log::Error("GameLoad: " + what); }

}  // namespace

DH_REFLECT(GameLoad) {
  using namespace dh::lookup;
  // A chapter's start: the hand camera, the door code's caption, the five spawn sets (markers
  // by tag, the item by name), the game-mode icon; chapter 2 also the dog's meat, and the
  // dog's bark where the dog is.
  t.Looks({
      Obj("CameraFPS"), Obj("textcode"), Tag("GreenKey"), Obj("gm_KeyGreen"), Tag("RedKey"),
      Obj("gm_KeyRed"), Tag("SpawnScrewdriver"), Obj("gm_screwdriver"), Tag("Kusachki"),
      Obj("gm_kusachki"), Tag("SpawnWheel"), Obj("gm_wheel1"), Res("UI/icoGhost"),
      Res("UI/icoDevil"), Res("UI/IcoChick"), Obj(UiElements::kCanvas),
      Optional(Obj("PanelBlock")), InScene("game2", Obj("gm_meat")),
      InScene("game2", Optional(Obj("DogGrandPa"))), InScene("game2", Res("sound/soundDogVoice"))});
  t.Field("SelectSpawn", &GameLoad::SelectSpawn)
      .Field("StateSoundDog", &GameLoad::StateSoundDog)
      .Field("TimeAll", &GameLoad::TimeAll);
}

int GameLoad::RandomNumber(int min, int max) { return world().random().Range(min, max); }

void GameLoad::Start() {
  World& w = world();

  // 1. A clean run: the state a previous run left behind goes.
  VariblesGlobal::ResetRun();

  // 2.
  StateSoundDog = 0;
  TimeAll = 0;
  sceneName = w.scenes().activeSceneName();
  VariblesGlobal::ShowADinter = true;

  // 3. Chapter 2 remembers where the dog's meat lies; chapter 1 has no blocking panel.
  if (sceneName == "game2") {
    if (GameObject* meat = w.Find("gm_meat"))
      VariblesGlobal::game2_meatCoor = meat->transform().position();
    else
      ContentError(
          "scene 'game2' has no object 'gm_meat'; the dog will look for the meat at the origin");
  } else {
    w.Destroy(w.Find("PanelBlock"));
  }

  // 4. The hand camera off and on again.
  if (GameObject* cam = w.Find("CameraFPS"); cam && cam->GetComponent<Camera>()) {
    Camera* c = cam->GetComponent<Camera>();
    c->SetEnabled(false);
    c->SetEnabled(true);
  } else {
    ContentError("no object 'CameraFPS' with a Camera in scene '" + sceneName + "'");
  }

  // 5. The door code of this run, in plain decimal digits.
  VariblesGlobal::CODEnumberGenerate = std::to_string(RandomNumber(kCodeMin, kCodeMaxExclusive));
  // ... and written in the world, where the player has to find it.
  GameObject* codeObject = w.Find("textcode");
  if (TextMesh* code = codeObject ? codeObject->GetComponent<TextMesh>() : nullptr)
    code->text = VariblesGlobal::CODEnumberGenerate;
  else
    ContentError("no object 'textcode' with a TextMesh in scene '" + sceneName +
                 "'; the door code is written nowhere");

  // 6.
  PlaceSpawnSets();

  // 7.
  ShowModeIcon();
}

void GameLoad::PlaceSpawnSets() {
  World& w = world();
  for (const SpawnSet& set : kSpawnSets) {
    respawns.clear();
    w.FindGameObjectsWithTag(set.markerTag, respawns);
    if (respawns.empty()) {
      ContentError(std::string("no marker tagged '") + set.markerTag + "' for '" + set.item +
                   "'; it stays where it is");
      continue;
    }
    SelectSpawn = w.random().Range(0, static_cast<int>(respawns.size()));
    if (GameObject* item = w.Find(set.item))
      item->transform().SetPosition(respawns[SelectSpawn]->transform().position());
    else
      ContentError(std::string("no item object '") + set.item + "' to place");
    // The markers have done their work; none is left for anything else to find.
    for (GameObject* marker : respawns) w.Destroy(marker);
    respawns.clear();
  }
}

void GameLoad::ShowModeIcon() {
  switch (VariblesGlobal::GameMode) {
    case 0:
      UiElements::Show(world(), "UI/icoGhost", "icoGhost");
      VariblesGlobal::SpeedKick = 350;
      break;
    case 2:
      UiElements::Show(world(), "UI/icoDevil", "icoDevil");
      VariblesGlobal::SpeedKick = 750;
      break;
    case 3:
      UiElements::Show(world(), "UI/IcoChick", "IcoChick");
      VariblesGlobal::SpeedKick = 250;
      break;
    default:  // classic, and any mode written out of range
      VariblesGlobal::SpeedKick = 350;
      break;
  }
}

void GameLoad::Update() {
  TimeAll += world().time().deltaTime();
  if (TimeAll > kFirstBark && StateSoundDog == 0 && sceneName == "game2") {
    StateSoundDog = 1;
    Bark();
  }
  if (TimeAll > kSecondBark && StateSoundDog == 1 && sceneName == "game2") {
    StateSoundDog = 2;
    Bark();
  }
  if (TimeAll > kCycle) {
    StateSoundDog = 0;
    TimeAll = 0;
  }
}

void GameLoad::Bark() {
  // Without the dog there is nothing to hear; the cycle goes on.
  GameObject* dog = world().Find("DogGrandPa");
  if (!dog) return;
  world().Instantiate("sound/soundDogVoice", dog->transform().position(), Quat::identity());
}

}  // namespace duskhouse
