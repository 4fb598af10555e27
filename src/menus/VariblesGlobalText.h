// The message table: every notice, label and world caption of the game's own code, in
// Simplified Chinese. Components never spell a message themselves; they read a field here by
// name (VariblesGlobalText::Text12) and raise it as a notice or write it into a text element.
//
// The texts are fixed when the program is built, so the table is complete before the first
// frame of the first scene, whichever component reads it first. "\n" is a line break; a space
// after one belongs to the text, and so does the punctuation: most texts end in an ASCII "."
// even after Chinese words, some use ASCII "!" or "?", others the full-width "，", "。", "？".
//
// Scenes carry the class as a component (the filler of the table); since the texts are already
// in place it has nothing to do.
#pragma once

#include <array>

#include "core/Component.h"

namespace duskhouse {

class VariblesGlobalText : public dh::Component {
  DH_COMPONENT(VariblesGlobalText, Component)
 public:
  // Each text, with what it says and who shows it.
  // No more bullets. [IcoShoot (notice)]
  static constexpr const char* Text1 = "没有更多的子弹.";
  // You picked up stun-gun ammunition. [Battery (notice)]
  static constexpr const char* Text2 = "你拿起了电击枪弹药.";
  // You picked up the stun gun; it can knock a person out for a short time. [Pistol (notice)]
  static constexpr const char* Text3 = "你拿起了电击枪。它可以让一个人短暂昏迷.";
  // You cannot hide while you are in an enemy's sight. [CameraHide (notice)]
  static constexpr const char* Text4 = "当你在敌人的视线范围内时，你无法隐藏.";
  // Find the wheels. [ActionCar (notice)]
  static constexpr const char* Text5 = "找到车轮.";
  // You need petrol. [ActionCar (notice)]
  static constexpr const char* Text6 = "你需要汽油.";
  // You need to find the car key. [ActionCar (notice)]
  static constexpr const char* Text7 = "你需要找到车钥匙.";
  // You need a saw to cut the boards. [Wood (notice)]
  static constexpr const char* Text8 = "你需要一把锯子来切割木板.";
  // You found the first part of the stun gun. [PartPistol (notice)]
  static constexpr const char* Text9 = "你找到了电击枪的第一部分.";
  // You found the second part of the stun gun; assemble it at the workbench. [PartPistol (notice)]
  static constexpr const char* Text10 = "你找到了电击枪的第二部分。将其组装到工作台上.";
  // Find both parts of the gun and assemble them at the workbench. [warbench (notice)]
  static constexpr const char* Text11 = "找到枪的两个部件并将它们组装在工作台上.";
  // You need something sharp to open the safe; a screwdriver will do. [DoorSafe (notice)]
  static constexpr const char* Text12 = "你需要一些锋利的东西才能打开保险箱。\n一把螺丝刀就可以了.";
  // Tap the cabinet door to hide. [HelpShkaff (notice)]
  static constexpr const char* Text13 = "点击柜门即可隐藏.";
  // This car looks repairable; tap it. [HelpCar (notice)]
  static constexpr const char* Text14 = "看来这辆车可以修理，点击它.";
  // This wall can be broken; find a suitable tool. [WallBreak (notice)]
  static constexpr const char* Text15 = "这堵墙是可以被打破的。找到一个合适的工具.";
  // The car needs repairing. [jerrycan, wheel1, wheel2 (notice)]
  static constexpr const char* Text16 = "需要修理汽车.";
  // You need something to turn the screws. [screwObject, screwObject2, screwObject3, screwObject4 (notice)]
  static constexpr const char* Text17 = "你需要一个旋转螺丝.";
  // You need a tool to break it. [ActionBox, ActionBochka (notice)]
  static constexpr const char* Text18 = "你需要一个工具来打破它.";
  // Workbench [Pictures number 3 (world caption)]
  static constexpr const char* Text19 = "工作台";
  // You need a crowbar. [DoorReshetka (notice)]
  static constexpr const char* Text20 = "你需要一根撬棍.";
  // With this I can break the safe open. [Screwdriver (notice)]
  static constexpr const char* Text21 = "借助它我可以打破保险箱.";
  // You need a board to repair the floor. [HelpDiraPol (notice)]
  static constexpr const char* Text22 = "你需要一块木板来修复地板.";
  // The video is not ready yet. [not shown]
  static constexpr const char* Text23 = "视频尚未准备好.";
  // Sensitivity [PanelSetup (label)]
  static constexpr const char* Text24 = "灵敏度";
  // Start [StartUiMain, pregame (label)]
  static constexpr const char* Text25 = "开始";
  // Settings [StartUiMain (label)]
  static constexpr const char* Text26 = "设置";
  // Exit [not shown]
  static constexpr const char* Text27 = "退出";
  // This is a safe zone; grandpa and granny cannot reach it. [HelpSafeZona (notice)]
  static constexpr const char* Text28 = "这是一个安全区。爷爷和奶奶无法到达这里。";
  // Victory! [trigger, Game2FinishPromo (label)]
  static constexpr const char* Text29 = "胜利!";
  // Rate it! [trigger, Game2FinishPromo (label)]
  static constexpr const char* Text30 = "评价它!";
  // Main menu [PanelDeath, PanelSetup (label); trigger, Game2FinishPromo (label)]
  static constexpr const char* Text31 = "主菜单";
  // Close [PanelSafeZone (label)]
  static constexpr const char* Text32 = "关闭";
  // You are in a safe area. Please give it one minute. Do you like playing? [PanelSafeZone (label)]
  static constexpr const char* Text33 = "您位于安全区域。\n请给1分钟时间。\n你喜欢玩吗？";
  // Yes, I like it. [PanelSafeZone (label)]
  static constexpr const char* Text34 = "是的，我喜欢它.";
  // I don't like it. [PanelSafeZone (label)]
  static constexpr const char* Text35 = "不喜欢.";
  // Gone fishing [Pictures number 4 (world caption)]
  static constexpr const char* Text36 = "去钓鱼了";
  // Ghost [pregame (label)]
  static constexpr const char* Text37 = "幽灵";
  // Classic [pregame (label)]
  static constexpr const char* Text38 = "经典";
  // Hard [pregame (label)]
  static constexpr const char* Text39 = "困难";
  // You are a ghost; now nobody can see you. [pregame (label)]
  static constexpr const char* Text40 = "你是一个幽灵。现在没有人能看到你.";
  // Classic game mode. [pregame (label)]
  static constexpr const char* Text41 = "经典游戏模式.";
  // You have only one try. Enemies are faster. [pregame (label)]
  static constexpr const char* Text42 = "你只有一次尝试。\n 敌人更快.";
  // Game mode. [pregame (label)]
  static constexpr const char* Text43 = "游戏模式.";
  // You need a hammer and nails to repair the ladder. [ladderBroken (notice)]
  static constexpr const char* Text44 = "你需要一把锤子和钉子，\n来修复梯子.";
  // You picked up the nails. [Gvozi (notice)]
  static constexpr const char* Text45 = "你捡起了钉子.";
  // A paddle is needed; without it I cannot sail. [canoe (notice)]
  static constexpr const char* Text46 = "需要一个桨。\n没有它我就无法航行.";
  // Village (with a place name) [Pictures number 5 (world caption)]
  static constexpr const char* Text47 = "村庄\n 潘塞尔希尔";
  // We are not waiting for you! [Pictures number 6 (world caption)]
  static constexpr const char* Text48 = "我们不等你!";
  // A knife is needed to cut it. [meatbig (notice)]
  static constexpr const char* Text49 = "需要一把刀来切割.";
  // Try to cut the power to the door; follow the wire. [DoorGame2 (notice)]
  static constexpr const char* Text50 = "尝试给门断电。\n你需要沿着电线走.";
  // While the dog eats the meat I have some time. [DogGrandpa (notice)]
  static constexpr const char* Text51 = "当狗吃肉时我有一些时间.";
  // My mum and dad [Pictures number 7 (world caption)]
  static constexpr const char* Text52 = "我的妈妈\n和爸爸";
  // I got away from the mad old couple. But where do I go, where am I? [not shown]
  static constexpr const char* Text53 = "我设法逃离了疯狂的旧时代。\n但是我该去哪里，我在哪里?";
  // There is a town ahead; I hope the police will help me. [not shown]
  static constexpr const char* Text54 = "前方有一座小镇。希望有警察来帮助我.";
  // Easy [pregame (label)]
  static constexpr const char* Text55 = "简单";
  // Easy mode. Enemies are slow. [pregame (label)]
  static constexpr const char* Text56 = "简单模式。敌人很慢.";
  // You found an energy drink; the drink raises your speed. [BankaEnergy (notice)]
  static constexpr const char* Text57 = "你发现了一种能量饮料。饮料可以提高速度.";
  // Escape by car. [PanelAchievements (label)]
  static constexpr const char* Text58 = "开车逃离.";
  // Escape by boat. [PanelAchievements (label)]
  static constexpr const char* Text59 = "乘船逃离.";
  // Escape over the bridge. [PanelAchievements (label)]
  static constexpr const char* Text60 = "从桥上逃走.";
  // Turn on the radio. [PanelAchievements (label)]
  static constexpr const char* Text61 = "打开收音机.";
  // A saying: the world is dangerous not because of evil people but because of those who do nothing about it. [Pictures number 1 (world caption)]
  static constexpr const char* NO_translate1 = "这个世界是一个危险的居住地，\n不是因为那些邪恶的人，\n而是因为\n那些对此无所作为的人.";
  // A saying: tyrants and murderers have seemed invincible for a time, but in the end they always fall. [Pictures number 2 (world caption)]
  static constexpr const char* NO_translate2 = "请记住，纵观历史，\n存在过\n暴君和\n杀人犯，有一段时间，\n他们似乎所向披靡。但最终，\n他们总是会倒下。总是.";

  struct Entry {
    const char* field;  // the field's name, "Text1" .. "Text61", "NO_translate1", "NO_translate2"
    const char* text;
  };
  static constexpr int kCount = 63;
  // All texts in field order (for checks and tools; components read the fields).
  static const std::array<Entry, kCount>& Entries();
};

}  // namespace duskhouse
