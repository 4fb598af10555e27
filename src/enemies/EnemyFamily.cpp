#include "enemies/EnemyFamily.h"

#include "state/VariblesGlobal.h"

namespace duskhouse {

using VG = VariblesGlobal;

// Columns, in the order of EnemyRow:
//   name, catch camera, sighting flag;
//   flags: cleared (in order), walk, walk2, search, idle, attack, after kick;
//   sight: AngleSee by mode (ghost, classic, hard, easy) in degrees, all-round m, memory s;
//   pace: agent m/s by mode (0 the scene's own), chase m/s, arrival m, search s;
//   stun s;
//   kick: wind-up s, blood at once, force N (0 SpeedKick), growl, sounds, laughs, laugh odds;
//   respawn: log line, custom ad, next state, bad end (-1 none), restart scene.

// The granny's and the grandpa's animators have the same five flags.
constexpr EnemyRow::Flags kHumanFlags = {
    {"die", "search", "idle", "attack", "walk"}, "walk", nullptr, "search", "idle", "attack",
    nullptr};

const EnemyRow EnemyFamily::Granny = {
    "HumanMa", "CameraGrandMA", &VG::MaSee, kHumanFlags,
    {{130, 130, 160, 90}, 7.0f, 1.0f},  // sight
    {{0, 0, 3.5f, 1.8f}, 0, 2.0f, 5.0f},  // pace
    120.0f,  // stun
    {1.0f, false, 0, nullptr, {"sound/kickSound", "sound/deadman"},  // kick
     {"soundHuman/SoundGrannyLaught2", nullptr}, 3},
    {"DEF", true, 0, 0, nullptr}};  // respawn

// He takes the grandpa's laugh on a draw of 0, the granny's on 1, none on 2 or 3.
const EnemyRow EnemyFamily::Grandpa = {
    "HumanPa", "CameraGrandPA", &VG::PaSee, kHumanFlags,
    {{150, 150, 180, 100}, 7.0f, 1.0f},  // sight
    {{0, 0, 3.8f, 2.0f}, 0, 2.0f, 5.0f},  // pace
    200.0f,  // stun
    {1.0f, false, 0, nullptr, {"sound/kickSound", "sound/deadman"},  // kick
     {"soundHuman/SoundGrandpaLaught1", "soundHuman/SoundGrannyLaught1"}, 4},
    {nullptr, false, 0, 1, nullptr}};  // respawn

// Its angles pass 180, so it sees all around except in easy mode; its speed does not follow
// the mode (3.6 from the start, the dog's own code). Its "die" is set but never cleared.
const EnemyRow EnemyFamily::Dog = {
    "DogGrandpa", "CameraDogPA", &VG::DogSee,
    {{"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"}, "isWalking", "isWalking2",
     "isIdle", "isIdle", "isAttacking", "isIdle"},
    {{210, 210, 240, 140}, 12.0f, 4.0f},  // sight
    {{0, 0, 0, 0}, 9.0f, 2.5f, 5.0f},  // pace
    5.0f,  // stun
    {1.5f, true, 40.0f, "sound/soundDogAttack", {"sound/deadman", nullptr},  // kick
     {nullptr, nullptr}, 0},
    {nullptr, false, 1, -1, "game2"}};  // respawn

}  // namespace duskhouse
