// The one record of game state every component shares: static fields only, read and written
// directly by name, with no accessors, no notification and no locking (one thread).
//
// The fields take their start values once per process and outlive scenes. Three places change
// many at once: the level start (GameLoad calls ResetRun, then sets the code, the meat position
// and the catch force), the main menu (empties the held item) and loading saved progress.
//
// Tests that need a fresh process call ResetToStartValues() first.
//
// Scenes may also attach the class as an empty component; an instance has no state of its own.
#pragma once

#include <cstdint>
#include <string>

#include "core/Component.h"
#include "math/Vec.h"

namespace duskhouse {

static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4, "the shared state is 32-bit");

// Every field with its type and its value at process start, in one table, so that the
// declarations and the reset to start values can never disagree.
// X(type, name, start value)
#define DH_VARIBLES_GLOBAL_FIELDS(X)                                                          \
  /* Settings */                                                                              \
  X(float, Sensitivity, 0.4f)          /* touch-look speed multiplier, settings steps 0.05 */ \
  /* Game mode and progress */                                                                \
  X(int32_t, GameMode, 1)              /* 0 ghost, 1 classic, 2 hard, 3 easy */               \
  X(float, SpeedKick, 350.0f)          /* force of a catch kick on the catch camera */        \
  X(int32_t, Level, 0)                 /* progress: 1 after the car escape, 2 after ch. 2 */  \
  X(int32_t, MainMenuLoadCols, 0)      /* 1 once the main menu has been shown */              \
  X(int32_t, Achievement1, 0)          /* 1 = car escape of chapter 1 */                      \
  X(int32_t, Achievement2, 0)          /* 1 = bridge escape of chapter 2 */                   \
  X(int32_t, Achievement3, 0)          /* 1 = canoe escape of chapter 2 */                    \
  X(int32_t, Achievement4, 0)          /* 1 = the radio */                                    \
  X(int32_t, BadEndNumber, 0)          /* who ended a hard run: 0 granny, 1 grandpa */        \
  X(int32_t, BadEndDog1, 0)            /* 1 once the grandpa's bad end whistled the dogs */   \
  X(int32_t, game2_Final, 0)           /* chapter-2 ending: 1 bridge walk, 0 canoe */         \
  /* Held item */                                                                             \
  X(std::string, SelectObject, "")     /* item in hand by catalogue name; "" empty hand */    \
  X(std::string, SelectObjectOld, "")  /* the item the hand handled on its last frame */      \
  X(int32_t, ActionDropDown, 0)        /* drop request: 0 none, 1 button/catch, 2 swap */     \
  /* Player condition */                                                                      \
  X(int32_t, PlayerHide, 0)            /* 1 while hidden or being caught */                   \
  X(bool, PositionUP, false)           /* true standing, false crouching */                   \
  X(int32_t, BankaEnergy, 0)           /* energy drinks carried */                            \
  X(float, BankaEnergyTime, 0.0f)      /* seconds left of the drink's effect */               \
  X(float, EnergySpeed, 0.0f)          /* extra speed from the drink, m/s */                  \
  X(int32_t, Death, 0)                 /* catches in this run */                              \
  X(int32_t, tCanvasBlood, 0)          /* 1 shows the blood overlay */                        \
  X(int32_t, tCanvasUpDown, 0)         /* 1 inside a ventilation duct */                      \
  /* Enemies */                                                                               \
  X(int32_t, MaSee, 0)                 /* 1 while the granny sees the player */               \
  X(int32_t, PaSee, 0)                 /* 1 while the grandpa sees the player */              \
  X(int32_t, DogSee, 0)                /* 1 while the dog sees the player */                  \
  X(bool, PauseGame, false)            /* true holds the three enemies */                     \
  X(int32_t, ADcounter, 0)             /* ad latch after a catch, alternates 0 and 1 */       \
  X(int32_t, game2_PosGrandPA, 0)      /* 1 once the player passed the grandpa's trigger */   \
  X(dh::Vec3, game2_meatCoor, dh::Vec3())      /* where "gm_meat" lay at the level start */           \
  /* Puzzles, vehicles and the stun gun */                                                    \
  X(std::string, CODEnumberGenerate, "")  /* this run's door code, "1001" .. "9998" */        \
  X(std::string, CODEnumber, "")       /* digits typed on the keypad, the last four */        \
  X(std::string, CODEnumberGenerateOpen, "CLOSE") /* "OPEN" once the keypad took the code */  \
  X(int32_t, Wrench, 0)                /* screws out of the four vent-cover screw objects */  \
  X(int32_t, Wrench2, 0)                                                                      \
  X(int32_t, Wrench3, 0)                                                                      \
  X(int32_t, Wrench4, 0)                                                                      \
  X(int32_t, Camera01, 0)              /* chapter 1: 1 once the camera cable is cut */        \
  X(int32_t, game2_OpenDoor, 0)        /* chapter 2: 1 once the door's cable is cut */        \
  X(int32_t, game2_Gvozdi, 0)          /* chapter 2: 1 once the nails are taken */            \
  X(int32_t, carKoleso, 0)             /* wheels fitted to the car */                         \
  X(int32_t, carBenzin, 0)             /* fuellings of the car */                             \
  X(int32_t, PartPistol, 0)            /* stun-gun parts collected */                         \
  X(int32_t, Ammo, 0)                  /* stun-gun charges */                                 \
  /* Notice */                                                                                \
  X(std::string, infoboxText, "Test")  /* the text the next notice shows */                   \
  /* Recorded, read by no component */                                                        \
  X(bool, ShowADinter, false)                                                                 \
  X(std::string, SelectLanguage, "")                                                          \
  X(bool, ShowADrewad, false)

class VariblesGlobal : public dh::Component {
  DH_COMPONENT(VariblesGlobal, Component)
 public:
#define DH_DECLARE_FIELD(type, name, start) static inline type name = start;
  DH_VARIBLES_GLOBAL_FIELDS(DH_DECLARE_FIELD)
#undef DH_DECLARE_FIELD

  // The per-run clear of every level start: empty hand, no catches, charges, drinks or gun
  // parts, screws back in, cables whole, car unrepaired, code lock closed, enemies free; no
  // blood overlay, duct latch, drop request or sighting left over from a run cut short.
  // Settings, mode, progress, achievements and the fields the level start does not name keep
  // their values.
  static void ResetRun();

  // Every field back to its process-start value (tests that need a fresh process).
  static void ResetToStartValues();
};

}  // namespace duskhouse

