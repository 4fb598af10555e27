/*
 * Turns a stored chapter number into a scene load. The button handler reads the preference, adds
 * one and looks the result up in a fixed table; an empty answer from the table means no load, only
 * an error line.
 */
#include "menus/homeSrc.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "storage/PlayerPrefs.h"

namespace duskhouse {

using dh::Log;

DH_REFLECT(homeSrc) {
  using namespace dh::lookup;
  t.Looks({Scene("game"), Scene("game2"), Scene("game3")});
  t.Op("开始游戏", &homeSrc::开始游戏);
}

std::string_view homeSrc::ChapterScene(long long number) {
  switch (number) {
    case 1:
      return "game";
    case 2:
      return "game2";
    case 3:
      return "game3";
    default:
      return {};
  }
}

void homeSrc::开始游戏() {
  const dh::PlayerPrefs* prefs = world().Get<dh::PlayerPrefs>();
  const long long level = prefs ? prefs->GetInt(kLevelKey, 0) : 0;
  const long long next = level + 1;  // wide: the preference may hold the largest int
  const std::string_view scene = ChapterScene(next);
  // With 2 stored, next is 3 and "game3" loads; with 3 stored, next is 4 and the lookup comes back
  // empty.
  if (scene.empty()) {
    Log::Error("homeSrc: the preference \"Level\" is " + std::to_string(level) + ", so chapter " +
               std::to_string(next) +
               " would start, and there is no such chapter; nothing is loaded");
    return;
  }
  world().scenes().LoadScene(scene);
}

}  // namespace duskhouse
