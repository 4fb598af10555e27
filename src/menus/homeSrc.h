// The home page of the advertising layer (scene "Home"). Its start button goes to the chapter
// after the one the integer preference "Level" names: no preference (0) starts chapter 1.
//
// The chapters are the scenes "game", "game2" and "game3"; the preference counts them from 1,
// so chapter n is looked up in a table instead of loading a scene named after the number (a
// scene named "1" would not be the chapter every other part recognises by name). A preference
// beyond the last chapter, or below 0, is logged and starts nothing.
#pragma once

#include <string_view>

#include "core/Component.h"

namespace duskhouse {

class homeSrc : public dh::Component {
  DH_COMPONENT(homeSrc, dh::Component)
 public:
  static constexpr const char* kLevelKey = "Level";

  // Start game: loads the chapter after the preference "Level".
  void 开始游戏();

  // The scene of chapter `number` (1 "game", 2 "game2", 3 "game3"); empty for any other.
  static std::string_view ChapterScene(long long number);
};

}  // namespace duskhouse
