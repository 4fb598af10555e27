/*
 * Drives one game world frame by frame with seeded random input and stops at the first broken
 * invariant. Run launches the world, then repeats: Act gives input, the world steps, a finished
 * scene load is taken in, and the checker looks at the result. In the menus Act mostly taps
 * towards the plan's next chapter and mode; in a chapter it walks, looks and taps until a quota of
 * frames is used up, then heads back to the menu or relaunches. All choices draw from one
 * generator in call order, so adding or removing a draw changes the rest of a seed's run.
 */
#include "SoakMonkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "SoakInvariants.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"
#include "ui/EventSystem.h"
#include "ui/ScriptedInput.h"
#include "ui/Selectable.h"

namespace duskhouse::soak {

using dh::GameObject;
using dh::Vec2;
using dh::Vec3;

namespace {

// The position is the plan's first number and the first index of chapterFrames.
constexpr const char* kChapterScenes[2] = {"game", "game2"};
constexpr const char* kModeBoxes[4] = {"ModeGhost", "ModeClassic", "ModeHard", "ModeEasy"};
constexpr const char* kLookArea = "TouchField";
constexpr float kRadToDeg = 57.29578f;
constexpr int kReindexEvery = 200;      // frames at least between two looks at objects made later
constexpr int kMenuReindexEvery = 30;   // the same in the menus, where panels come and go
constexpr int kBackToMenuFrames = 240;  // frames to find the way back before a relaunch
constexpr int kMenuPatience = 4800;     // frames in the menus before the player gives up
constexpr float kWalkArrive = 1.8f;     // metres: near enough to tap it
constexpr float kMaxTurnPerFrame = 9;   // degrees of look per frame while walking

// Heading around the vertical axis, with height ignored: 0 along +z, 90 along +x, -90 along -x.
float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }
// Makes a turn go the short way round: from a yaw of -170 to one of 170 the plain difference is
// 340, which becomes -20.
float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

// Chapter 3 ("game3") is played too when the taps lead there, but is not part of the plan.
bool Playing(const std::string& scene) {
  return scene == "game" || scene == "game2" || scene == "game3";
}

// Gives -1 for menus, end screens and game3, which callers must test before using the result as an
// index.
int ChapterOf(const std::string& scene) {
  for (int c = 0; c < 2; ++c)
    if (scene == kChapterScenes[c]) return c;
  return -1;
}


}  // namespace

// The plan holds all eight pairs of chapter and mode in an order the seed decides, so short runs
// with different seeds start on different pairs.
SoakMonkey::SoakMonkey(SoakOptions options) : options_(std::move(options)), rng_(options_.seed) {
  for (int c = 0; c < 2; ++c)
    for (int m = 0; m < 4; ++m) plan_.push_back({c, m});
  std::shuffle(plan_.begin(), plan_.end(), rng_);
  dataDir_ = options_.dataDir;
  if (dataDir_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "duskhouse-soak-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer. If
    // it fails, dataDir_ stays empty and Run reports that instead of launching.
    if (mkdtemp(tmpl.data())) {
      dataDir_ = tmpl;
      ownDataDir_ = true;
    }
  }
}

// The checker and the input were built on the world and go before it; the folder goes last, when
// no world uses it any more. A folder passed in through the options is left alone.
SoakMonkey::~SoakMonkey() {
  invariants_.reset();
  input_.reset();
  world_.reset();
  ResetProcessState();
  if (ownDataDir_) {
    // The error_code form does not throw on a file system error, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// ---- randomness ----

int SoakMonkey::Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
// The argument types choose the overload: Uniform(0, 1) gives the whole numbers 0 or 1,
// Uniform(0.0f, 1.0f) a fraction between them.
float SoakMonkey::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}
bool SoakMonkey::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

// ---- the run ----

void SoakMonkey::TakeCounts() {
  // There is no checker before the first launch. Dropping it at the end of a take means the same
  // counts cannot be added twice, as its counters start from zero with each new one.
  if (!invariants_) return;
  stats_.checks += invariants_->checks();
  stats_.heldFrames += invariants_->heldFrames();
  stats_.noticeFrames += invariants_->noticeFrames();
  stats_.hiddenFrames += invariants_->hiddenFrames();
  stats_.enemiesOnMesh += invariants_->enemiesOnMesh();
  invariants_.reset();
}

// Works like closing the game and starting it again: world, input, checker and process state are
// new, while the data folder stays the same, so files saved by the last launch are still there.
// Any pointer or reference into the old world is dead afterwards.
void SoakMonkey::Launch() {
  TakeCounts();
  input_.reset();
  world_.reset();
  ResetProcessState();
  dh::WorldConfig config;
  config.assetsDir = options_.assetsDir;
  config.seeded = true;
  // Each launch gets a seed of its own. Neighbouring soak seeds lie 1000003 apart, so their
  // launches do not share world seeds until one of them has launched about a million times.
  config.seed = options_.seed * 1000003u + static_cast<uint64_t>(launch_++);
  world_ = std::make_unique<dh::World>(config);
  dh::EngineOptions eo;
  eo.dataDir = dataDir_;
  dh::InstallEngineSystems(*world_, eo);
  // The rate and policy buttons open addresses: counted, never handed to a browser.
  world_->app().SetUrlOpener([this](std::string_view) {
    ++stats_.urls;
    return true;
  });
  // Only a flag is set here; Run does the work once step has returned, so lists are not rebuilt in
  // the middle of a world's step.
  world_->OnSceneLoaded([this](dh::World&) { sceneLoaded_ = true; });
  input_ = std::make_unique<dh::ScriptedInput>(*world_);
  invariants_ = std::make_unique<SoakInvariants>(*world_);
  // Finger ids, the held key and the walk target belong to the old world's input and objects, so
  // none may carry over.
  holds_.clear();
  key_ = -1;
  lookTouch_ = -1;
  stick_ = Vec2();
  walkTarget_ = nullptr;
  modePicked_ = false;
  sinceChapter_ = 0;
  scene_.clear();
  const auto& list = world_->scenes().buildList();
  if (list.empty() || !world_->scenes().LoadScene(list.front()))
    failure_ = "no first scene to start the game with";
}

bool SoakMonkey::Run() {
  dh::Log::SetGameLogEnabled(false);
  // The sink captures this, so the previous one has to be put back before Run returns. That is why
  // a failed relaunch breaks out of the loop and does not return from inside it.
  dh::Log::Sink previous = dh::Log::SetSink([this](dh::LogChannel channel, std::string_view line) {
    if (channel != dh::LogChannel::Error) return;
    ++stats_.errorLines;
    // Only the first 160 characters form the key, so lines that differ further on are counted
    // together.
    ++stats_.errors[std::string(line.substr(0, 160))];
    if (options_.verbose)
      std::fprintf(stderr, "soak: frame %lld: %.*s\n", static_cast<long long>(frame_),
                   static_cast<int>(line.size()), line.data());
  });
  if (dataDir_.empty()) failure_ = "no data folder";
  if (options_.verbose) {
    std::fprintf(stderr, "soak: seed %llu plays", static_cast<unsigned long long>(options_.seed));
    for (const auto& p : plan_) std::fprintf(stderr, " %s/%d", kChapterScenes[p[0]], p[1]);
    std::fprintf(stderr, "\n");
  }
  if (failure_.empty()) Launch();
  for (frame_ = 0; failure_.empty() && frame_ < options_.frames; ++frame_) {
    if (world_->app().quitRequested()) {
      // The game closed itself (the exit button, a refused policy): the player starts it again.
      ++stats_.relaunches;
      Launch();
      if (!failure_.empty()) break;
    }
    // Input goes in before the step that is to see it. Act may call Launch and replace the world,
    // so nothing taken from world_ earlier in the frame may be used after it.
    Act();
    float dt = options_.dt;
    // The draw is made only with hitches on, so the same seed plays a different run with
    // --no-hitches.
    if (options_.hitches && Chance(0.01)) {
      // A phone's hitch: a frame that took far longer (a garbage collection, a call coming in).
      dt = Uniform(options_.dt, 0.2f);
      ++stats_.hitches;
    }
    world_->step(dt);
    ++stats_.frames;
    // Has to come before the check, which would otherwise still watch what was found in the
    // previous scene.
    if (sceneLoaded_) OnSceneLoaded();
    // The counter goes on rising while the object count stays the same, so a change after a long
    // quiet spell is picked up on that very frame, and one soon after a reindex waits for the 200
    // frames.
    if (++sinceReindex_ >= kReindexEvery && world_->objectCount() != indexedCount_) {
      // Objects came or went (a panel, a notice, an enemy let loose): look again.
      sinceReindex_ = 0;
      invariants_->Reindex();
      Index();
    }
    std::string broken;
    if (!invariants_->Check(broken)) {
      char head[160];
      std::snprintf(head, sizeof head, "seed %llu, frame %lld, scene '%s': ",
                    static_cast<unsigned long long>(options_.seed), static_cast<long long>(frame_),
                    scene_.c_str());
      // Setting failure_ ends the loop, but this frame is still counted below. frame_ starts at 0,
      // so a break on the first frame reports frame 0 with one frame played.
      failure_ = head + broken;
    }
    ++stats_.scenes[scene_];
    NoteChapterFrame(scene_);
    ++sceneFrames_;
    ++sinceChapter_;
  }
  TakeCounts();
  // There is no world when the data folder could not be made, as Launch was then never called.
  if (world_) stats_.stateHash = world_->StateHash();
  dh::Log::SetSink(std::move(previous));
  dh::Log::SetGameLogEnabled(true);
  return failure_.empty();
}

void SoakMonkey::NoteChapterFrame(const std::string& scene) {
  const int c = ChapterOf(scene);
  const int m = VariblesGlobal::GameMode;
  // Counts the mode really in force, not the one planned; the range test keeps an odd GameMode
  // from indexing outside the table.
  if (c >= 0 && m >= 0 && m < 4) ++stats_.chapterFrames[c][m];
}

void SoakMonkey::OnSceneLoaded() {
  sceneLoaded_ = false;
  ++stats_.sceneLoads;
  // Both flags describe the scene being left, so they are worked out before scene_ takes the new
  // name. The end screens count as playing for menuReturns only; a chapter entered from one of
  // them is still a new run.
  const bool fromMenu = !Playing(scene_);
  const bool wasPlaying =
      !fromMenu || scene_ == "badend" || scene_ == "final" || scene_ == "final2";
  scene_ = world_->scenes().activeSceneName();
  if (wasPlaying && scene_ == "main") ++stats_.menuReturns;
  sceneFrames_ = 0;
  if (options_.verbose)
    std::fprintf(stderr, "soak: frame %lld: scene '%s' (mode %d)\n", static_cast<long long>(frame_),
                 scene_.c_str(), VariblesGlobal::GameMode);
  // Fingers do not survive a scene: the new scene's UI never saw them go down.
  input_->ReleaseAll();
  holds_.clear();
  key_ = -1;
  lookTouch_ = -1;
  stick_ = Vec2();
  walkTarget_ = nullptr;
  if (scene_ == "pregame") modePicked_ = false;
  if (Playing(scene_) && fromMenu) {
    // A new run of a chapter (a catch that restarts it is the same run): the plan moves on,
    // whichever chapter and mode the taps really gave.
    if (ChapterOf(scene_) >= 0) planIndex_ = (planIndex_ + 1) % plan_.size();
    sinceChapter_ = 0;
    // The quota averages the option's value: 1000 gives 500 to 1500 frames.
    chapterQuota_ = Uniform(options_.chapterFrames / 2, options_.chapterFrames * 3 / 2);
  }
  invariants_->Index();
  Index();
}

// Rebuilds the lists the random taps and walks draw from. Whether an entry is still there and
// active is asked when it is picked, since both can change before the next rebuild.
void SoakMonkey::Index() {
  indexedCount_ = world_->objectCount();
  buttons_.clear();
  targets_.clear();
  std::vector<dh::Selectable*> selectables;
  world_->FindObjectsOfType(selectables, true);
  buttons_.assign(selectables.begin(), selectables.end());
  std::vector<dh::Collider*> colliders;
  world_->FindObjectsOfType(colliders, true);
  const GameObject* player = world_->FindIncludingInactive(SoakInvariants::kPlayerName);
  for (dh::Collider* c : colliders) {
    GameObject& go = c->gameObject();
    if (c->isTrigger()) continue;
    // Leaves out colliders in the player's own tree, which would otherwise be picked as things to
    // tap.
    if (player && go.transform().root() == &player->transform()) continue;
    Target t;
    t.object = &go;
    // Walks go only to interesting targets, and random taps prefer them; rfind from position 0 is
    // a test for the gm_ prefix.
    t.interesting = !go.isStatic() || go.name().rfind("gm_", 0) == 0;
    targets_.push_back(std::move(t));
  }
}

GameObject* SoakMonkey::Player() const {
  GameObject* p = world_->Find(SoakInvariants::kPlayerName);
  return p && p->activeInHierarchy() ? p : nullptr;
}

// ---- acting ----

void SoakMonkey::Act() {
  // Held fingers, the mouse and keys are moved on before any early return below, so they are also
  // let go of while the monkey is on its way back to the menu.
  UpdateHolds();
  UpdateKeys();
  const std::string& scene = world_->scenes().activeSceneName();
  if (Playing(scene) && sinceChapter_ > chapterQuota_) {
    // Enough of this chapter: back to the menu through the settings panel where the HUD has
    // its gear; where it has none (or that fails), close the game and start it again.
    if (sinceChapter_ < chapterQuota_ + kBackToMenuFrames) {
      // Tries on the first frame over the quota and every 20 frames after, which leaves time for
      // the panel one tap opens to be there for the next. With a quota of 500 that is at 501, 521
      // and so on up to 721; from 740 on it relaunches.
      if ((sinceChapter_ - chapterQuota_) % 20 == 1 && BackToMenu()) return;
      if (Player()) {
        SetStick(Vec2());
        ReleaseLook();
      }
      return;
    }
    ++stats_.relaunches;
    Launch();
    return;
  }
  // sinceChapter_ counts from the last launch or the last new chapter run, not from the moment the
  // menu appeared.
  if (!Playing(scene) && sinceChapter_ > kMenuPatience) {
    // Lost in the menus (a panel with no way on, a shot that never ends): start again.
    ++stats_.relaunches;
    Launch();
    return;
  }
  if (Player() && world_->Get<dh::EventSystem>() && world_->Get<dh::EventSystem>()->joystick())
    ActInChapter();
  else
    ActInMenu(scene);
}

void SoakMonkey::ActInMenu(const std::string& scene) {
  if (lookTouch_ >= 0) ReleaseLook();
  // Panels put up since (settings, languages, ads) bring buttons of their own.
  if (frame_ % kMenuReindexEvery == 0 && world_->objectCount() != indexedCount_) Index();
  // A cooldown of 4 skips four calls and acts on the fifth.
  if (tapCooldown_-- > 0) return;
  tapCooldown_ = Uniform(4, 25);
  const double r = Uniform(0.0f, 1.0f);
  // Six in ten go for the directed button, three for a random one, one for any point. A failed try
  // falls through to the next kind, so a tap is made each time the cooldown ends.
  if (r < 0.6 && TapDirected(scene)) return;
  if (r < 0.9 && TapRandomButton()) return;
  TapRandomPoint();
}

// Takes two successful calls: one opens the settings panel with the gear, a later one presses the
// panel's main menu button. True means a tap was made, not that the menu has been reached.
bool SoakMonkey::BackToMenu() {
  if (world_->Find("PanelSetup")) {
    if (!input_->TapUi("ButtonMainMenu")) return false;
    ++stats_.uiTaps;
    return true;
  }
  for (const auto& ref : buttons_) {
    const dh::Selectable* s = ref.get();
    // The gear: named for its component, or carrying it.
    if (!s || !s->IsInteractable()) continue;
    const GameObject& go = s->gameObject();
    if (go.name() != "IcoSetup" && !go.GetComponent("IcoSetup")) continue;
    Vec2 p;
    if (!input_->ScreenPointOf(s->gameObject().name(), p)) continue;
    input_->Tap(p);
    ++stats_.uiTaps;
    return true;
  }
  return false;
}

// The button a player who wants the plan's next run would press in this scene.
bool SoakMonkey::TapDirected(const std::string& scene) {
  const auto& want = plan_[planIndex_];
  std::string name;
  if (scene == "Policy") {
    name = "ButtonYes";
  } else if (scene == "main") {
    name = "ButtonStart";
  } else if (scene == "pregame") {
    // The first directed tap here picks the mode, later ones press start; OnSceneLoaded clears the
    // flag each time pregame loads.
    name = modePicked_ ? "ButtonStart" : kModeBoxes[want[1]];
    modePicked_ = true;
  } else if (scene == "chapters") {
    name = want[0] == 0 ? "ButtonChapter1" : "ButtonChapter2";
  } else if (scene == "badend") {
    name = "MainMenu";
  } else if (scene == "final" || scene == "final2") {
    name = "ButtonMainMenu";
  } else if (scene == "game3") {
    name = "ButtonBackToMenu";
  } else {
    name = "ButtonBack";
  }
  // False when the button could not be tapped lets ActInMenu go on to a random one.
  if (!input_->TapUi(name)) return false;
  if (options_.verbose)
    std::fprintf(stderr, "soak: frame %lld: tap '%s'\n", static_cast<long long>(frame_),
                 name.c_str());
  ++stats_.uiTaps;
  return true;
}

bool SoakMonkey::TapRandomButton() {
  if (buttons_.empty()) return false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const dh::Selectable* s =
        buttons_[static_cast<size_t>(Uniform(0, int(buttons_.size()) - 1))].get();
    if (!s || !s->IsInteractable() || !s->gameObject().activeInHierarchy()) continue;
    Vec2 p;
    if (!input_->ScreenPointOf(s->gameObject().name(), p)) continue;
    // Mostly what can be seen: the button is the topmost thing at its centre.
    const dh::EventSystem* ui = world_->Get<dh::EventSystem>();
    const GameObject* top = ui ? ui->Raycast(p) : nullptr;
    bool seen = false;
    // The raycast may hit a child such as a label, so the walk goes up the parents until it meets
    // the button itself.
    for (const dh::Transform* t = top ? &top->transform() : nullptr; t && !seen; t = t->parent())
      seen = &t->gameObject() == &s->gameObject();
    // A covered button is passed over four times in five during the first six attempts; the last
    // two take it anyway, so covered ones are tapped now and then.
    if (!seen && attempt < 6 && Chance(0.8)) continue;
    Touch(p);
    if (options_.verbose)
      std::fprintf(stderr, "soak: frame %lld: tap '%s'\n", static_cast<long long>(frame_),
                   s->gameObject().name().c_str());
    ++stats_.uiTaps;
    return true;
  }
  return false;
}

bool SoakMonkey::TapRandomObject() {
  dh::Camera* cam = dh::Camera::main(*world_);
  if (!cam || targets_.empty()) return false;
  const float w = static_cast<float>(world_->app().screenWidth());
  const float h = static_cast<float>(world_->app().screenHeight());
  for (int attempt = 0; attempt < 12; ++attempt) {
    const Target& t = targets_[static_cast<size_t>(Uniform(0, int(targets_.size()) - 1))];
    const GameObject* go = t.object.get();
    if (!go || !go->activeInHierarchy()) continue;
    if (!t.interesting && attempt < 8 && Chance(0.7)) continue;
    const dh::Collider* c = go->GetComponent<dh::Collider>();
    // The collider's centre is aimed at because an object's origin may lie at its edge or outside
    // its shape.
    const Vec3 aim = c ? go->transform().TransformPoint(c->center()) : go->transform().position();
    const Vec3 s = cam->WorldToScreenPoint(aim);
    // Drops points off the screen or behind the camera; written as !(z > 0), the test drops a NaN
    // depth too. A wall in between is not looked for, so the tap may land on whatever stands in
    // front.
    if (!(s.z > 0) || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
    Touch(Vec2(s.x, s.y));
    ++stats_.objectTaps;
    return true;
  }
  return false;
}

void SoakMonkey::TapRandomPoint() {
  const float w = static_cast<float>(world_->app().screenWidth());
  const float h = static_cast<float>(world_->app().screenHeight());
  Touch(Vec2(Uniform(0.0f, w), Uniform(0.0f, h)));
  ++stats_.screenTaps;
}

void SoakMonkey::Touch(Vec2 p) {
  const double r = Uniform(0.0f, 1.0f);
  if (r < 0.12) {
    // An id of -1 stands for the mouse. Only one mouse hold may exist, so while one is down this
    // falls through to a long press by a finger.
    const bool held =
        std::any_of(holds_.begin(), holds_.end(), [](const Hold& h) { return h.id < 0; });
    if (!held) {
      // The mouse: down and up within the frame, or held a little.
      ++stats_.mouseTaps;
      input_->MousePress(p);
      if (Chance(0.5)) {
        input_->MouseRelease(p);
      } else {
        holds_.push_back({-1, Uniform(1, 30), p, Vec2(Uniform(-4.0f, 4.0f), Uniform(-4.0f, 4.0f))});
      }
      return;
    }
  }
  if (r < 0.22) {
    const int id = input_->Press(p);
    // A press that gave no finger is not recorded, as there would be nothing to move or release.
    if (id >= 0) {
      ++stats_.holds;
      holds_.push_back({id, Uniform(3, 90), p, Vec2(Uniform(-6.0f, 6.0f), Uniform(-6.0f, 6.0f))});
    }
    return;
  }
  input_->Tap(p);
  if (Chance(0.04)) {
    // A second finger lands in the same frame somewhere else.
    const float w = static_cast<float>(world_->app().screenWidth());
    const float h = static_cast<float>(world_->app().screenHeight());
    input_->Tap(Vec2(Uniform(0.0f, w), Uniform(0.0f, h)));
  }
}

void SoakMonkey::UpdateHolds() {
  for (size_t i = 0; i < holds_.size();) {
    Hold& h = holds_[i];
    h.pos = h.pos + h.drift;
    // A hold with 3 left moves on two calls and is released on the third.
    if (--h.left > 0) {
      if (h.id < 0) {
        input_->MouseMove(h.pos);
      } else {
        input_->Move(h.id, h.pos);
      }
      ++i;
      continue;
    }
    if (h.id < 0) {
      input_->MouseRelease(h.pos);
    } else {
      input_->Release(h.id);
    }
    // Erasing shifts the next hold into place i, so i stays as it is; h no longer refers to this
    // hold from here on.
    holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SoakMonkey::UpdateKeys() {
  // The desktop's keys: the stick's keys, Escape (the settings panel), the rest.
  static constexpr dh::Key kKeys[] = {
      dh::Key::W,    dh::Key::A,     dh::Key::S,      dh::Key::D,      dh::Key::Up,
      dh::Key::Left, dh::Key::Space, dh::Key::Escape, dh::Key::Return, dh::Key::LeftShift,
      dh::Key::C,    dh::Key::E,     dh::Key::F,      dh::Key::Q};
  // One key at a time is down, with key_ as its place in the table or -1 for none. With keyLeft_
  // at 1 the key is released on the next call, so it is down for one step.
  if (key_ >= 0) {
    if (--keyLeft_ > 0) return;
    input_->SetKey(kKeys[key_], false);
    key_ = -1;
    return;
  }
  if (!Chance(0.004)) return;
  key_ = Uniform(0, static_cast<int>(sizeof kKeys / sizeof kKeys[0]) - 1);
  keyLeft_ = Uniform(1, 40);
  input_->SetKey(kKeys[key_], true);
  ++stats_.keys;
}

void SoakMonkey::ActInChapter() {
  // The stick and the view: a walk towards something, or a random push and drag.
  if (walkTarget_) {
    Walk();
  } else {
    if (stickLeft_-- <= 0) {
      stickLeft_ = Uniform(10, 120);
      if (Chance(0.3)) {
        SetStick(Vec2());
      } else {
        const float a = Uniform(0.0f, 6.2831853f), m = Uniform(0.4f, 1.0f);
        // A random direction with at least 0.4 of a full push.
        SetStick(Vec2(std::cos(a) * m, std::sin(a) * m));
      }
    }
    if (lookTouch_ >= 0) {
      if (lookLeft_-- <= 0) {
        ReleaseLook();
      } else {
        Look(lookVel_);
      }
    } else if (Chance(0.05)) {
      lookLeft_ = Uniform(4, 45);
      lookVel_ = Vec2(Uniform(-30.0f, 30.0f), Uniform(-10.0f, 10.0f));
      // With no finger down, this call only places one; the drag by lookVel_ begins on the next
      // frame.
      Look(Vec2());
      ++stats_.looks;
    }
    if (Chance(0.012) && !targets_.empty()) {
      // Off to something: an item, a door, a crate.
      const bool item = Chance(0.6);
      for (int attempt = 0; attempt < 16 && !walkTarget_; ++attempt) {
        const Target& t = targets_[static_cast<size_t>(Uniform(0, int(targets_.size()) - 1))];
        const GameObject* go = t.object.get();
        if (!t.interesting || !go || !go->activeInHierarchy()) continue;
        // When an item is wanted, the first 12 attempts accept gm_ names only; the last 4 take any
        // interesting object, so a scene without items still gets walks.
        if (item && attempt < 12 && go->name().rfind("gm_", 0) != 0) continue;
        walkTarget_ = t.object;
      }
      if (walkTarget_) {
        ++stats_.walks;
        walkLeft_ = Uniform(300, 1500);
        walkReplan_ = 0;
        aimLeft_ = 0;
        tapAimed_ = false;
      }
    }
  }
  // Taps: things in view, the HUD's buttons, anywhere.
  if (tapCooldown_-- > 0) return;
  tapCooldown_ = Uniform(8, 60);
  const double r = Uniform(0.0f, 1.0f);
  if (r < 0.45 && TapRandomObject()) return;
  if (r < 0.75 && TapRandomButton()) return;
  TapRandomPoint();
}

void SoakMonkey::Walk() {
  GameObject* player = Player();
  const GameObject* target = walkTarget_.get();
  const dh::Navigation* nav = world_->Get<dh::Navigation>();
  // Gives up when the target is gone or switched off, or the walk's frames run out, and lets go of
  // stick and finger, or the player would keep running and turning.
  if (!player || !target || !target->activeInHierarchy() || !nav || walkLeft_-- <= 0) {
    walkTarget_ = nullptr;
    aimLeft_ = 0;
    tapAimed_ = false;
    SetStick(Vec2());
    ReleaseLook();
    return;
  }
  const Vec3 at = player->transform().position();
  const Vec3 goal = target->transform().position();
  // Height is left out, so an item on a high shelf can still be reached.
  const float flat = Vec3::Distance(Vec3(at.x, 0, at.z), Vec3(goal.x, 0, goal.z));
  // Once aiming has begun it goes on even if the distance grows again; 45 frames is the most it
  // takes to line up.
  if (aimLeft_ > 0 || flat < kWalkArrive) {
    // There: face it and tap it.
    if (aimLeft_ <= 0) aimLeft_ = 45;
    SetStick(Vec2());
    Aim();
    return;
  }
  if (walkReplan_-- <= 0) {
    // The route is worked out anew every 16 frames, so drift or a moving target is corrected.
    // Without a path the walk heads straight for the goal.
    walkReplan_ = 15;
    dh::NavMeshPath path;
    corners_.clear();
    if (nav->CalculatePath(at, goal, path) && path.corners().size() >= 2)
      corners_ = path.corners();
    else
      corners_ = {at, goal};
    // Corner 0 is where the player stands, so the first one to head for is 1.
    corner_ = 1;
  }
  // Corners within 0.4 metres count as passed. The last one is never skipped; the arrival test
  // above handles it.
  while (corner_ + 1 < corners_.size()) {
    const Vec3 c = corners_[corner_];
    if (Vec3::Distance(Vec3(at.x, 0, at.z), Vec3(c.x, 0, c.z)) > 0.4f) break;
    ++corner_;
  }
  const Vec3 next = corner_ < corners_.size() ? corners_[corner_] : goal;
  const float err = WrapDegrees(YawOf(next - at) - YawOf(player->transform().forward()));
  const float sens = VariblesGlobal::Sensitivity > 0.001f ? VariblesGlobal::Sensitivity : 0.4f;
  const float turn = std::max(-kMaxTurnPerFrame, std::min(kMaxTurnPerFrame, err));
  if (std::fabs(err) > 2) {
    // The drag is divided by the sensitivity: the most allowed, 9 degrees, at 0.4 asks for 22.5
    // pixels. The lower bound on the sensitivity keeps the division away from zero.
    Look(Vec2(turn / sens, 0));
  } else if (lookTouch_ >= 0) {
    ReleaseLook();
  }
  // Pushes forward only when facing within 35 degrees of the next corner; otherwise it stands and
  // turns, so it does not run off the route.
  SetStick(std::fabs(err) < 35 ? Vec2(0, 1) : Vec2());
}

// Works in two phases over several frames: drag the view until the target is near the middle, lift
// the finger, and on the next frame tap where the target shows.
void SoakMonkey::Aim() {
  GameObject* player = Player();
  const GameObject* target = walkTarget_.get();
  dh::Camera* cam = dh::Camera::main(*world_);
  if (!player || !target || !cam) {
    aimLeft_ = 0;
    walkTarget_ = nullptr;
    return;
  }
  const dh::Collider* c = target->GetComponent<dh::Collider>();
  const Vec3 aim =
      c ? target->transform().TransformPoint(c->center()) : target->transform().position();
  if (tapAimed_) {
    // The look finger is up since the last frame: the tap goes where the target shows.
    tapAimed_ = false;
    aimLeft_ = 0;
    walkTarget_ = nullptr;
    const Vec3 s = cam->WorldToScreenPoint(aim);
    const float w = static_cast<float>(world_->app().screenWidth());
    const float h = static_cast<float>(world_->app().screenHeight());
    if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= w && s.y <= h) {
      input_->Tap(Vec2(s.x, s.y));
      ++stats_.objectTaps;
      if (options_.verbose)
        std::fprintf(stderr, "soak: frame %lld: tap object '%s'\n", static_cast<long long>(frame_),
                     target->name().c_str());
    }
    return;
  }
  const Vec3 eye = cam->transform().position();
  const Vec3 to = aim - eye;
  const float yawErr = WrapDegrees(YawOf(to) - YawOf(player->transform().forward()));
  const Vec3 f = cam->transform().forward();
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // Pitch error is the angle up to the target minus the camera's own: a target 1 metre ahead and 1
  // below a level camera gives -45, which is clamped to -9 for this frame.
  const float pitchErr = std::atan2(to.y, flat) * kRadToDeg -
                         std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRadToDeg;
  if (--aimLeft_ <= 0 || (std::fabs(yawErr) < 3 && std::fabs(pitchErr) < 3)) {
    ReleaseLook();
    tapAimed_ = true;
    // Keeps Walk coming back to Aim on the next frame even if the player has slid out of reach; at
    // 0 it could start walking again with the tap still pending.
    aimLeft_ = 1;
    return;
  }
  const float sens = VariblesGlobal::Sensitivity > 0.001f ? VariblesGlobal::Sensitivity : 0.4f;
  const auto clamp = [](float v) {
    return std::max(-kMaxTurnPerFrame, std::min(kMaxTurnPerFrame, v));
  };
  Look(Vec2(clamp(yawErr) / sens, clamp(pitchErr) / sens));
}

void SoakMonkey::SetStick(Vec2 v) {
  // Changes below 0.02 on both axes are not sent, so a steady walk is one stick move and not one
  // per frame.
  if (std::fabs(v.x - stick_.x) < 0.02f && std::fabs(v.y - stick_.y) < 0.02f) return;
  stick_ = v;
  if (input_->SetJoystick(v)) ++stats_.sticks;
}

bool SoakMonkey::FreeLookPoint(Vec2& out) {
  // The look area lies behind the HUD: a point where it is the topmost thing.
  const dh::EventSystem* ui = world_->Get<dh::EventSystem>();
  const float w = static_cast<float>(world_->app().screenWidth());
  const float h = static_cast<float>(world_->app().screenHeight());
  for (int attempt = 0; attempt < 10; ++attempt) {
    const Vec2 p(Uniform(0.3f, 0.8f) * w, Uniform(0.25f, 0.8f) * h);
    const GameObject* hit = ui ? ui->Raycast(p) : nullptr;
    if (hit && hit->name() == kLookArea) {
      out = p;
      return true;
    }
  }
  // With no free point found, Look leaves the finger up and tries again when it is next called.
  return false;
}

void SoakMonkey::Look(Vec2 px) {
  const float w = static_cast<float>(world_->app().screenWidth());
  const float h = static_cast<float>(world_->app().screenHeight());
  const Vec2 to = lookPos_ + px;
  // Besides the edges, a drag ends once it is 0.3 of the width from where it began, 300 pixels on
  // a screen 1000 wide; the move asked for in that call is dropped.
  if (lookTouch_ >= 0 &&
      (to.x < 0 || to.x > w || to.y < 0 || to.y > h || std::fabs(to.x - lookStart_.x) > w * 0.3f)) {
    ReleaseLook();  // the finger reached the edge: lift it, put it down again next frame
    return;
  }
  if (lookTouch_ < 0) {
    if (!FreeLookPoint(lookStart_)) return;
    lookPos_ = lookStart_;
    lookTouch_ = input_->Press(lookPos_);
    return;
  }
  if (px.x == 0 && px.y == 0) return;
  lookPos_ = to;
  input_->Move(lookTouch_, lookPos_);
}

void SoakMonkey::ReleaseLook() {
  // Does nothing without a finger down, so callers need not ask first.
  if (lookTouch_ < 0) return;
  input_->Release(lookTouch_);
  lookTouch_ = -1;
}

}  // namespace duskhouse::soak
