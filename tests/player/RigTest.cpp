// The shipped player rig and HUD: they load without a complaint and carry every object the
// player's components look up by name.
#include "core/Log.h"
#include "physics/CharacterController.h"
#include "player/MeHuman.h"
#include "player/PlayerTestWorld.h"
#include "render/Camera.h"

namespace dhtest {
namespace {

// Loads the shipped rig and HUD into a room and checks that nothing is logged as an error and that
// the objects the player needs exist, either shown or hidden. The log capture is created before
// the world so that errors during construction and loading count as well. The second test
// instantiates further resources one by one in a loaded room and clears the log after each.
TEST(PlayerRig, TheRoomLoadsCleanAndEveryNamedObjectIsThere) {
  dh::LogCapture log;
  PlayerTestWorld w;
  w.Load(Room());
  w.Step(5);
  EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());

  dh::GameObject* player = w.Find("FPSController");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->layer(), dh::Layer::IgnoreRaycast);
  auto* cc = player->GetComponent<dh::CharacterController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(cc->height(), 1.8f);
  EXPECT_TRUE(cc->isGrounded());

  dh::Camera* main = dh::Camera::main(w.world);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name(), "FirstPersonCharacter");
  EXPECT_EQ(w.world.FindWithTag("PlayerHead")->name(), "PlayerHead");
  for (const char* name : {"CameraFPS", "FPSimpulse", "BulletPos", "Canvas", "TouchField",
                           "Fixed Joystick", "JoyButton", "icoDownUp", "IcoDown", "IcoSkullText"})
    EXPECT_NE(w.Find(name), nullptr) << name;
  // Hidden by the hand at start, and still there to be shown.
  for (const char* name : {"FPSHand2", "IcoDropDown", "IcoShoot", "IcoBullet", "IcoBulletText",
                           "CanvasBlood", "IcoUp"}) {
    // Find passes over inactive objects and FindIncludingInactive does not, so the pair tells a
    // hidden object from a missing one.
    EXPECT_EQ(w.Find(name), nullptr) << name << " is hidden at start";
    EXPECT_NE(w.world.FindIncludingInactive(name), nullptr) << name;
  }
  const auto* hand = player->GetComponent<duskhouse::MeHuman>();
  ASSERT_NE(hand, nullptr);
  // Each catalogue entry holds pointers to MeHuman's own members, so this checks the hand's slots
  // themselves: both must be filled, and the hand model must be on the Hand layer.
  for (const auto& e : duskhouse::MeHuman::kCatalogue) {
    EXPECT_TRUE(hand->*e.handSlot) << e.handModel;
    EXPECT_TRUE(hand->*e.worldSlot) << e.worldObject;
    EXPECT_EQ((hand->*e.handSlot)->layer(), dh::Layer::Hand) << e.handModel;
  }
}

TEST(PlayerRig, ThePlayersOtherResourcesBuildWithoutAComplaint) {
  PlayerTestWorld w;
  w.Load(Room());
  // Starts after the room has loaded, so only the resources below can fail the check.
  dh::LogCapture log;
  for (const char* path :
       {"UI/icoShowMe", "UI/IcoBankaEnergy", "bullet", "CameraLaddern", "Sound/SoundPut",
        "Sound/SoundCabinet", "Sound/SoundDrink", "Sound/metalhit", "Sound/electricsound"}) {
    SCOPED_TRACE(path);
    dh::GameObject* go = w.world.Instantiate(path);
    ASSERT_NE(go, nullptr);
    w.Step();
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());
    // Cleared so that one resource's error is not blamed on the next.
    log.Clear();
  }
  // Found under its plain name: an instance gets no suffix, which the firing tests rely on when
  // they look for "bullet".
  EXPECT_EQ(w.Find("bullet")->tag(), "bullet");
}

}  // namespace
}  // namespace dhtest
