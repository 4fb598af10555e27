// The monkey: plays the whole game headless as a careless player would, from the splash
// through the menus into chapters 1 and 2 in every game mode, with random taps on objects of
// the world and on buttons of the UI, the joystick held in random directions, the view dragged
// about, walks towards random things along the navmesh, and now and then a relaunch of the
// game (the chapters have no way back to the menu but a bad end or an escape, so a player who
// wants another chapter closes the game and starts it again; the data folder stays). Every
// input goes through dh::Input (touches), as the window's fingers do: the UI event system and
// the world's tap picking see nothing else.
//
// One seed decides everything: the order of the eight chapter-and-mode runs, every input and
// the game's own random draws, so a failure replays with the same seed. After every frame the
// invariants (SoakInvariants) are checked; the first that breaks ends the run with the seed,
// the frame and what broke.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Collider;
class GameObject;
class ScriptedInput;
class Selectable;
class World;
}  // namespace dh

namespace duskhouse::soak {

class SoakInvariants;

struct SoakOptions {
  uint64_t seed = 1;
  int64_t frames = 5000;
  float dt = 1 / 60.0f;      // seconds per frame (a phone at 60 frames a second)
  std::string assetsDir;     // empty: $DH_ASSETS, else ./assets
  std::string dataDir;       // empty: a fresh folder of its own, removed at the end
  int chapterFrames = 4800;  // frames a chapter is played on average before a relaunch
  bool verbose = false;      // scene changes and error lines as they happen
  bool hitches = true;       // one frame in a hundred takes longer, up to 0.2 s
};

struct SoakStats {
  int64_t frames = 0;
  int64_t checks = 0;      // single invariant checks
  int64_t uiTaps = 0;      // on buttons, by name
  int64_t objectTaps = 0;  // on objects of the world through the camera
  int64_t screenTaps = 0;  // anywhere
  int64_t sticks = 0;      // joystick changes
  int64_t looks = 0;       // look drags
  int64_t mouseTaps = 0;   // of the taps, those made with the mouse
  int64_t holds = 0;       // of the taps, long presses (a finger held, drifting)
  int64_t keys = 0;        // key presses
  int64_t hitches = 0;     // long frames
  int64_t walks = 0;       // walks towards an object along the navmesh
  int64_t sceneLoads = 0;
  int64_t relaunches = 0;
  int64_t menuReturns =
      0;  // from a chapter (or its end) back to the main menu by the game's buttons
  int64_t errorLines = 0;
  int64_t urls = 0;           // addresses the game asked the system to open
  int64_t heldFrames = 0;     // frames with an item in hand
  int64_t noticeFrames = 0;   // frames with a notice up
  int64_t hiddenFrames = 0;   // frames with the player hidden (or caught)
  int64_t enemiesOnMesh = 0;  // enemy-on-the-navmesh checks passed
  // Frames played in chapter c (0: "game", 1: "game2") in game mode m.
  std::array<std::array<int64_t, 4>, 2> chapterFrames{};
  uint64_t stateHash = 0;  // World::StateHash after the last frame (the replay check)
  std::map<std::string, int64_t> scenes;  // frames per scene
  std::map<std::string, int64_t> errors;  // error lines by text (first 160 bytes)
  int64_t taps() const { return uiTaps + objectTaps + screenTaps; }
};

class SoakMonkey {
 public:
  explicit SoakMonkey(SoakOptions options);
  ~SoakMonkey();
  SoakMonkey(const SoakMonkey&) = delete;
  SoakMonkey& operator=(const SoakMonkey&) = delete;

  // Plays options.frames frames; false when an invariant broke (failure() says which).
  bool Run();
  const std::string& failure() const { return failure_; }
  const SoakStats& stats() const { return stats_; }
  // Chapter-and-mode runs of the seed, in the order played: {chapter 0/1, mode 0..3}.
  const std::vector<std::array<int, 2>>& plan() const { return plan_; }

 private:
  struct Target {
    dh::Ref<dh::GameObject> object;
    bool interesting = false;  // moves, or an item to pick up
  };

  void Launch();
  void OnSceneLoaded();
  void Index();
  void Act();
  void ActInMenu(const std::string& scene);
  void ActInChapter();
  bool TapDirected(const std::string& scene);
  // One step on the way from a chapter to the main menu (the gear, then the settings panel's
  // main-menu button); false when the scene offers none.
  bool BackToMenu();
  bool TapRandomButton();
  bool TapRandomObject();
  void TapRandomPoint();
  // A tap at `p` as a player's finger makes it: mostly a quick touch, sometimes the mouse,
  // sometimes a long press that drifts before it lifts, sometimes with a second finger.
  void Touch(dh::Vec2 p);
  void UpdateHolds();
  void UpdateKeys();
  void Walk();
  void Aim();
  void Look(dh::Vec2 px);
  void ReleaseLook();
  void SetStick(dh::Vec2 v);
  bool FreeLookPoint(dh::Vec2& out);
  dh::GameObject* Player() const;
  int Uniform(int lo, int hi);  // inclusive
  float Uniform(float lo, float hi);
  bool Chance(double p);
  void NoteChapterFrame(const std::string& scene);
  void TakeCounts();

  SoakOptions options_;
  std::mt19937_64 rng_;
  std::string dataDir_;
  bool ownDataDir_ = false;
  std::unique_ptr<dh::World> world_;
  std::unique_ptr<dh::ScriptedInput> input_;
  std::unique_ptr<SoakInvariants> invariants_;
  SoakStats stats_;
  std::string failure_;

  std::vector<std::array<int, 2>> plan_;
  size_t planIndex_ = 0;
  int launch_ = 0;
  bool sceneLoaded_ = false;
  std::string scene_;
  int64_t frame_ = 0;
  int64_t sceneFrames_ = 0;   // frames since the scene loaded
  int64_t sinceChapter_ = 0;  // frames since the last chapter began (or the launch)
  int64_t chapterQuota_ = 0;  // frames to play this chapter before the relaunch
  int64_t sinceReindex_ = 0;
  size_t indexedCount_ = 0;  // live objects when the index was made
  bool modePicked_ = false;

  std::vector<dh::Ref<dh::Selectable>> buttons_;
  std::vector<Target> targets_;

  struct Hold {
    int id = 0;  // touch id, or -1 for the mouse
    int left = 0;
    dh::Vec2 pos, drift;
  };
  std::vector<Hold> holds_;
  int key_ = -1;  // the key held down, or -1
  int keyLeft_ = 0;
  int tapCooldown_ = 0;
  int stickLeft_ = 0;
  dh::Vec2 stick_;
  int lookTouch_ = -1;
  int lookLeft_ = 0;
  dh::Vec2 lookVel_;
  dh::Vec2 lookPos_;
  dh::Vec2 lookStart_;
  dh::Ref<dh::GameObject> walkTarget_;
  int walkLeft_ = 0;
  int aimLeft_ = 0;        // frames left to face the walk's target before tapping it
  bool tapAimed_ = false;  // the view has settled on it: tap it in this frame
  int walkReplan_ = 0;
  std::vector<dh::Vec3> corners_;
  size_t corner_ = 0;
};

}  // namespace duskhouse::soak
