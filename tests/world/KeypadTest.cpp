/*
 * Taps a ten-digit keypad and checks the shared strings it writes: the entry, the wanted code and
 * the open state. The fixture loads the scene, then sets those strings and lets time pass, so a
 * test starts from an empty entry, a closed lock and the code 4721. Lamps are read through their
 * renderers, and sounds by counting the root objects they leave.
 */
#include <string>

#include "WorldFixture.h"
#include "render/MeshRenderer.h"
#include "state/VariblesGlobal.h"
#include "world/CODE.h"

using duskhouse::CODE;
using duskhouse::VariblesGlobal;

namespace worldtest {
namespace {

struct KeypadTest : WorldTest {
  KeypadTest() {
    Json objects = Json::array(
        {Player({0, 0, 0}), Canvas(),
         Prop("CodeColorRed", {1.5f, 0.5f, 0}, {0.05f, 0.05f, 0.05f}, Json::array()),
         Prop("CodeColorGreen", {1.5f, 0.5f, 0.1f}, {0.05f, 0.05f, 0.05f}, Json::array())});
    for (int d = 0; d < 10; ++d)
      objects.push_back(Prop(Key(d), {1.5f, 0, -0.9f + 0.2f * d}, {0.02f, 0.15f, 0.15f},
                             Json::array({{{"type", "CODE"}, {"NameB", std::to_string(d)}}})));
    Load("game", objects);
    // These strings are static and outlive a test, so they are set again here; a leftover entry or
    // an OPEN state would change what the next keys do.
    VariblesGlobal::CODEnumberGenerate = "4721";
    VariblesGlobal::CODEnumber = "";
    VariblesGlobal::CODEnumberGenerateOpen = "CLOSE";
    StepSeconds(0.5f);
  }
  static std::string Key(int digit) { return "Key" + std::to_string(digit); }
  void Type(const std::string& digits) {
    for (char c : digits) Tap(Key(c - '0'));
  }
  bool Lit(const char* lamp) { return Get<dh::MeshRenderer>(lamp).enabled(); }
  float X(int digit) { return Find(Key(digit))->transform().position().x; }
};

TEST_F(KeypadTest, DigitsBeforeTheCodeDoNotMatterTheRightFourInARowOpen) {
  EXPECT_TRUE(Lit("CodeColorRed"));
  EXPECT_FALSE(Lit("CodeColorGreen"));
  // Keys 9, 9, 4, 7, 2 leave 9472, which is not the code; the 1 then pushes out the 9 and gives
  // 4721.
  Type("99472");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "9472");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  Type("1");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "4721");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
  EXPECT_FALSE(Lit("CodeColorRed"));
  EXPECT_TRUE(Lit("CodeColorGreen"));
  EXPECT_EQ(CountRoots("openCode"), 1);
  EXPECT_EQ(CountRoots("soundBeep"), 6);
  // The flag belongs to the key that completed the code, not to the keypad as a whole; the last
  // test shows its effect.
  EXPECT_TRUE(Get<CODE>(Key(1)).ActivateCode);
  EXPECT_FALSE(Get<CODE>(Key(2)).ActivateCode);
}

TEST_F(KeypadTest, TheKeypadKeepsTheLastFourCharacters) {
  Type("12345");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "2345");
  // Counts characters, not bytes: these are multi-byte in UTF-8, so cutting by bytes would split
  // them. Shorter input comes back whole.
  EXPECT_EQ(CODE::LastCharacters("一二三四五"), "二三四五");
  EXPECT_EQ(CODE::LastCharacters("12"), "12");
}

TEST_F(KeypadTest, AKeyPressesInAndPopsOutTypingOnlyOnAQuickNearTap) {
  const float rest = X(5);
  Down(Key(5));
  EXPECT_NEAR(X(5), rest + 0.015f, 1e-5f);
  StepSeconds(0.4f);  // held too long
  Up(Key(5));
  EXPECT_NEAR(X(5), rest, 1e-5f);
  EXPECT_EQ(VariblesGlobal::CODEnumber, "");
  EXPECT_EQ(CountRoots("soundBeep"), 0);

  Down(Key(5));
  EXPECT_NEAR(X(5), rest + 0.015f, 1e-5f);
  PutPlayer({-1.6f, 0, 0});  // 3.1 from the key
  Step();
  Up(Key(5));
  EXPECT_NEAR(X(5), rest, 1e-5f);
  EXPECT_EQ(VariblesGlobal::CODEnumber, "");

  // From out there a touch-down does not even press the key in.
  Down(Key(5));
  EXPECT_NEAR(X(5), rest, 1e-5f);
  Up(Key(5));

  PutPlayer({0, 0, 0});
  Step();
  Tap(Key(5));
  EXPECT_EQ(VariblesGlobal::CODEnumber, "5");
  EXPECT_EQ(CountRoots("soundBeep"), 1);
}

TEST_F(KeypadTest, AfterOpeningTheCompletingKeyOnlyBeepsAndTheOthersStillType) {
  Type("4721");
  ASSERT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
  // Key 1 completed the code, so it adds the fifth beep but no digit. Key 8 still shifts the entry
  // from 4721 to 7218, and the lock stays open although the entry no longer matches.
  Type("1");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "4721");
  EXPECT_EQ(CountRoots("soundBeep"), 5);
  Type("8");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "7218");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
  EXPECT_EQ(CountRoots("openCode"), 1);
}

}  // namespace
}  // namespace worldtest
