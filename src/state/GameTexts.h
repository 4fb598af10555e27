// The game's own texts beyond the message table (VariblesGlobalText, which keeps exactly its
// 63 texts): the key help, the paused overlay and the chapter goals. Simplified Chinese, fixed
// at build time. Each line stays under the 127 bytes an overlay label holds.
#pragma once

#include <array>
#include <string_view>

namespace duskhouse {

struct GameTexts {
  // The help overlay (F1), one line each.
  static constexpr std::array<const char*, 9> KeyHelp = {
      "按键说明（F1 关闭）",
      "W A S D：行走    方向键：转动视角",
      "E：点击准星下的物品    Q：放下手中的物品",
      "C：蹲下 / 站起    F：电击枪射击    H：离开藏身处",
      "Esc：设置",
      "手柄：左摇杆行走，右摇杆转动视角",
      "A：点击    B：放下    Y：蹲下 / 站起    X：离开藏身处",
      "右扳机：射击    Start：设置",
      "鼠标或触摸：与手机上一样点击",
  };
  // Shown over the frozen picture while the window is away.
  static constexpr const char* Paused = "已暂停";
  static constexpr const char* PausedResume = "轻触屏幕继续";
  // The settings panel's pause button.
  static constexpr const char* PauseButton = "暂停";
  // The goal of each chapter, said after its opening and repeated in the settings panel.
  static constexpr const char* GoalChapter1 = "目标：找到离开这栋房子的办法";
  static constexpr const char* GoalChapter2 = "目标：离开这片庄园";

  // The goal of the chapter played in `scene` ("game", "game2"); "" elsewhere.
  static const char* GoalFor(std::string_view scene) {
    if (scene == "game") return GoalChapter1;
    if (scene == "game2") return GoalChapter2;
    return "";
  }
};

}  // namespace duskhouse
