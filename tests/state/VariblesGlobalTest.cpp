/*
 * Pins down the shared static game record: a few field types at compile time, then its two resets
 * at run time. ResetToStartValues puts the checked fields back to fixed start values, while
 * ResetRun clears the state of one run and leaves settings and progress as they were. Both tests
 * write straight to the same static fields, so each begins with ResetToStartValues instead of
 * relying on what ran before it.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "state/VariblesGlobal.h"

using namespace dh;
using namespace duskhouse;

namespace {

// The shared record is read and written by every part of the game by these exact types.
static_assert(std::is_same_v<decltype(VariblesGlobal::GameMode), int32_t>);
// is_same_v allows no conversion, so changing this field to double stops the build even though
// assignments would still compile.
static_assert(std::is_same_v<decltype(VariblesGlobal::SpeedKick), float>);
static_assert(std::is_same_v<decltype(VariblesGlobal::Sensitivity), float>);
static_assert(std::is_same_v<decltype(VariblesGlobal::PauseGame), bool>);
static_assert(std::is_same_v<decltype(VariblesGlobal::game2_meatCoor), Vec3>);
static_assert(std::is_same_v<decltype(VariblesGlobal::CODEnumberGenerate), std::string>);

TEST(VariblesGlobalTest, ResetToStartValuesRestoresProcessStart) {
  VariblesGlobal::ResetToStartValues();
  // Values other than zero or empty are where a wrong start value would hide.
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.4f);
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, 350.0f);
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_EQ(VariblesGlobal::infoboxText, "Test");
  EXPECT_FALSE(VariblesGlobal::PositionUP);

  // Each field here moves off its start value, so a second reset that did nothing would fail the
  // checks below.
  VariblesGlobal::Sensitivity = 0.9f;
  VariblesGlobal::GameMode = 2;
  VariblesGlobal::Achievement3 = 1;
  VariblesGlobal::SelectLanguage = "German";
  VariblesGlobal::game2_meatCoor = Vec3(1, 2, 3);
  VariblesGlobal::infoboxText = "x";
  VariblesGlobal::ShowADrewad = true;
  VariblesGlobal::ResetToStartValues();
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.4f);
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  EXPECT_EQ(VariblesGlobal::Achievement3, 0);
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "");
  EXPECT_EQ(VariblesGlobal::game2_meatCoor, Vec3());
  EXPECT_EQ(VariblesGlobal::infoboxText, "Test");
  EXPECT_FALSE(VariblesGlobal::ShowADrewad);
}

// Works by contrast: both groups of fields are moved off their start values before one ResetRun,
// then the first group must be back and the second untouched.
TEST(VariblesGlobalTest, ResetRunClearsTheRunAndKeepsTheRest) {
  VariblesGlobal::ResetToStartValues();
  // A run that got far, in a process whose player has progressed.
  VariblesGlobal::Sensitivity = 0.65f;
  VariblesGlobal::GameMode = 3;
  VariblesGlobal::Level = 2;
  VariblesGlobal::Achievement1 = 1;
  VariblesGlobal::MainMenuLoadCols = 1;
  VariblesGlobal::BadEndNumber = 1;
  VariblesGlobal::CODEnumber = "12";
  VariblesGlobal::ADcounter = 1;
  // The game2_ prefix does not decide what is cleared: this field outlives the run, while
  // game2_OpenDoor and game2_Gvozdi go back to 0.
  VariblesGlobal::game2_Final = 1;
  VariblesGlobal::BadEndDog1 = 1;
  VariblesGlobal::Achievement4 = 1;

  // What a run cut short leaves up: a quit during a catch, from the duct, while seen.
  VariblesGlobal::ActionDropDown = 1;
  VariblesGlobal::tCanvasBlood = 1;
  VariblesGlobal::tCanvasUpDown = 1;
  VariblesGlobal::MaSee = VariblesGlobal::PaSee = VariblesGlobal::DogSee = 1;

  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::SelectObject = "Screwdriver";
  VariblesGlobal::SelectObjectOld = "Wrench";
  VariblesGlobal::Death = 4;
  VariblesGlobal::Ammo = 3;
  VariblesGlobal::BankaEnergy = 2;
  VariblesGlobal::BankaEnergyTime = 41;
  VariblesGlobal::EnergySpeed = 2;
  VariblesGlobal::game2_OpenDoor = 1;
  VariblesGlobal::game2_PosGrandPA = 1;
  // The chained assignment gives all four counters 4, a sum of 16 before the reset.
  VariblesGlobal::Wrench = VariblesGlobal::Wrench2 = VariblesGlobal::Wrench3 =
      VariblesGlobal::Wrench4 = 4;
  VariblesGlobal::game2_Gvozdi = 1;
  VariblesGlobal::carKoleso = 2;
  VariblesGlobal::carBenzin = 1;
  VariblesGlobal::PartPistol = 2;
  VariblesGlobal::Camera01 = 1;
  VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
  VariblesGlobal::PauseGame = true;

  VariblesGlobal::ResetRun();

  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::SelectObjectOld, "");
  EXPECT_EQ(VariblesGlobal::Death, 0);
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 0);
  EXPECT_EQ(VariblesGlobal::BankaEnergyTime, 0);
  EXPECT_EQ(VariblesGlobal::EnergySpeed, 0);
  EXPECT_EQ(VariblesGlobal::game2_OpenDoor, 0);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 0);
  // One sum covers the four counters: if the reset missed just one, it would be 4 instead of 0.
  EXPECT_EQ(VariblesGlobal::Wrench + VariblesGlobal::Wrench2 + VariblesGlobal::Wrench3 +
                VariblesGlobal::Wrench4,
            0);
  EXPECT_EQ(VariblesGlobal::game2_Gvozdi, 0);
  EXPECT_EQ(VariblesGlobal::carKoleso, 0);
  EXPECT_EQ(VariblesGlobal::carBenzin, 0);
  EXPECT_EQ(VariblesGlobal::PartPistol, 0);
  EXPECT_EQ(VariblesGlobal::Camera01, 0);
  // This text field returns to its start word, not to an empty string.
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0) << "no blood overlay over the next run";
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0) << "the crouch buttons come back";
  EXPECT_EQ(VariblesGlobal::MaSee + VariblesGlobal::PaSee + VariblesGlobal::DogSee, 0);

  // From here on the values must equal those set before ResetRun; GameMode, for example, stays 3
  // and does not fall back to its start value 1.
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.65f);
  EXPECT_EQ(VariblesGlobal::GameMode, 3);
  EXPECT_EQ(VariblesGlobal::Level, 2);
  EXPECT_EQ(VariblesGlobal::Achievement1, 1);
  EXPECT_EQ(VariblesGlobal::MainMenuLoadCols, 1);
  EXPECT_EQ(VariblesGlobal::BadEndNumber, 1);
  EXPECT_EQ(VariblesGlobal::CODEnumber, "12");
  EXPECT_EQ(VariblesGlobal::ADcounter, 1);
  EXPECT_EQ(VariblesGlobal::game2_Final, 1);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 1);
  EXPECT_EQ(VariblesGlobal::Achievement4, 1);
  // Static fields outlive the test, so the kept progress is wiped for whatever runs next in this
  // process. EXPECT failures do not end the test, so this line still runs after one.
  VariblesGlobal::ResetToStartValues();
}

}  // namespace
