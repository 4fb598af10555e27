/*
 * Checks when trigger and collision callbacks fire, which objects receive them and how often.
 * Tests build small scenes through the fixture, usually shift a mover by one step's distance and
 * run one physics step, over and over, then read the log. Listeners append to one static list that
 * log refers to, so a test clears it before the stretch it wants to judge. Some tests also read
 * the Bullet world's counts of pairs, manifolds or simulated objects, to show which work was not
 * done for a pair.
 */
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "physics/BulletWorld.h"
#include "core/Reflect.h"

using namespace dh;

namespace dhtest {

// Destroys and creates objects from inside its collision callback.
class Smasher : public Component {
  DH_COMPONENT(Smasher, Component)
 public:
  // It keeps using its own transform after asking for its own destruction. That relies on Destroy
  // taking effect only at the end of the frame: the shard has to copy the position before then.
  void OnCollisionEnter(const Collision& c) override {
    PhysicsLog::lines().push_back("smash:" + c.gameObject->name());
    world().Destroy(&gameObject());
    GameObject* shard = world().CreateGameObject("shard");
    shard->transform().SetPosition(transform().position());
    shard->AddComponent<SphereCollider>()->SetRadius(0.1f);
    shard->AddComponent<Rigidbody>();
  }
};
DH_REFLECT(Smasher) {}

// Logs like PhysicsLog, but declares that its callbacks act only on what is tagged "bullet"
// (an enemy's stun) or "Bot" (a door enemies push).
class StunLog : public PhysicsLog {
  DH_COMPONENT(StunLog, PhysicsLog)
};
// The filter decides which pairs are worth testing, not which callbacks are delivered. In the
// enemy test below b still logs the door, because the door's own filter asks for "Bot" and a
// tested pair is reported to both sides.
DH_REFLECT(StunLog) { Physics::ActsOnContactsWith(t, {"bullet"}); }
class BotDoorLog : public PhysicsLog {
  DH_COMPONENT(BotDoorLog, PhysicsLog)
};
DH_REFLECT(BotDoorLog) { Physics::ActsOnContactsWith(t, {"Bot"}); }

namespace {

struct EventsTest : PhysicsTest {
  // A trigger volume listening for events, 2 m deep along x at x = 5.
  BoxCollider* Zone(const std::string& name = "zone", float x = 5) {
    // Spans x - 1 to x + 1, so 4 to 6 by default, and y from 0 to 2, around the height of 1 at
    // which the movers travel.
    BoxCollider* z = Box(name, {x, 1, 0}, {2, 2, 2}, true);
    z->gameObject().AddComponent<PhysicsLog>();
    return z;
  }
  // A kinematic mover with a box, listening too.
  Rigidbody* Mover(const std::string& name, Vec3 pos) {
    GameObject* go = Make(name, pos);
    go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* rb = go->AddComponent<Rigidbody>();
    // Kinematic, so it neither falls nor is stopped by what it meets: it goes exactly where a test
    // puts its transform.
    rb->SetKinematic(true);
    go->AddComponent<PhysicsLog>();
    return rb;
  }
  // Matches whole lines and counts from the last clear, so the objects a test asks about need
  // names of their own.
  int Count(const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

TEST_F(EventsTest, OneEnterAndOneExitForEachKindOfMovingBody) {
  struct Case {
    const char* what;
    std::function<GameObject*(EventsTest&)> make;
    std::function<void(GameObject*)> move;  // one fixed step's worth
  };
  // The three kinds cover the same path, 0.1 m a step for 100 steps, from x = 0 to 10 and so right
  // through the zone at 4 to 6.
  const Case cases[] = {
      {"kinematic body",
       [](EventsTest& t) {
         return &t.Mover("mover", {0, 1, 0})->gameObject();
       },
       [](GameObject* go) {
         go->transform().Translate({0.1f, 0, 0}, Space::World);
       }},
      {"dynamic body",
       [](EventsTest& t) {
         GameObject* go = t.Make("mover", {0, 1, 0});
         go->AddComponent<SphereCollider>()->SetRadius(0.25f);
         auto* rb = go->AddComponent<Rigidbody>();
         rb->SetUseGravity(false);
         // 5 m/s over a step of 0.02 s is the same 0.1 m the other two cases move by hand, which
         // is why this case's move does nothing.
         rb->SetVelocity({5, 0, 0});
         go->AddComponent<PhysicsLog>();
         return go;
       },
       [](GameObject*) {}},
      {"character controller",
       [](EventsTest& t) {
         GameObject* go = t.Make("mover", {0, 1, 0});
         auto* cc = go->AddComponent<CharacterController>();
         cc->SetHeight(1);
         cc->SetRadius(0.25f);
         go->AddComponent<PhysicsLog>();
         return go;
       },
       [](GameObject* go) {
         go->GetComponent<CharacterController>()->Move({0.1f, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    // Loops over a copy of the root list, so destroying objects cannot upset the iteration. The
    // step after it completes the destruction, and anything logged by that is dropped by the clear
    // below.
    for (GameObject* r : std::vector<GameObject*>(world.rootObjects())) world.Destroy(r);
    Steps(1);
    Zone();
    GameObject* mover = c.make(*this);
    log.clear();
    for (int i = 0; i < 100; ++i) {
      c.move(mover);
      Steps(1);
    }
    ASSERT_GT(mover->transform().position().x, 7) << c.what;
    // Comparing the whole log checks the order and rules out repeats: the mover overlaps the zone
    // for about 25 steps, yet only four lines may appear.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.enter:mover", "mover.enter:zone",
                                             "zone.exit:mover", "mover.exit:zone"}))
        << c.what;
  }
}

// Pairs that only sense each other (a trigger in them, or nothing dynamic) are tested by the
// physics itself rather than Bullet's narrowphase: each pair of simple shapes enters on the
// first step its shapes overlap (solids: come within the contact offset) and not before.
TEST_F(EventsTest, EverySimpleShapePairEntersOnTheStepItsShapesFirstMeet) {
  struct Shape {
    const char* what;
    float reach;  // half its extent along x
    std::function<void(GameObject*, bool trigger)> add;
  };
  // Each reach has to agree with the sizes its add sets, since the expected step is worked out
  // from it: the box is 1.2 / 2 = 0.6, the capsule along x is 1.8 / 2 = 0.9.
  const Shape shapes[] = {
      {"box", 0.6f, [](GameObject* go, bool trigger) {
         auto* b = go->AddComponent<BoxCollider>();
         b->SetSize({1.2f, 1.2f, 1.2f});
         b->SetTrigger(trigger);
       }},
      {"sphere", 0.45f, [](GameObject* go, bool trigger) {
         auto* s = go->AddComponent<SphereCollider>();
         s->SetRadius(0.45f);
         s->SetTrigger(trigger);
       }},
      {"upright capsule", 0.35f, [](GameObject* go, bool trigger) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetRadius(0.35f);
         c->SetHeight(1.6f);
         c->SetTrigger(trigger);
       }},
      {"capsule along x", 0.9f, [](GameObject* go, bool trigger) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetRadius(0.3f);
         c->SetHeight(1.8f);
         c->SetDirection(0);
         c->SetTrigger(trigger);
       }},
  };
  constexpr float kStep = 0.04f;
  constexpr float kZoneX = 5;
  for (const bool trigger : {true, false})
    for (const Shape& still : shapes)
      for (const Shape& moving : shapes) {
        // Two boxes are Bullet's own.
        const bool boxes = std::string(still.what) == "box" && std::string(moving.what) == "box";
        if (!trigger && boxes) continue;
        for (GameObject* r : std::vector<GameObject*>(world.rootObjects())) world.Destroy(r);
        Steps(1);
        GameObject* zone = Make("zone", {kZoneX, 1, 0});
        still.add(zone, trigger);
        // Only the still object listens, so one side's line is enough to date the meeting.
        zone->AddComponent<PhysicsLog>();
        GameObject* mover = Make("mover", {0, 1, 0});
        moving.add(mover, false);
        mover->AddComponent<Rigidbody>()->SetKinematic(true);
        log.clear();
        const std::string enter = trigger ? "zone.enter:mover" : "zone.collide:mover";
        const float offset = trigger ? 0 : 0.01f;  // solids touch within the contact offset
        float enteredAt = -1;
        for (int i = 1; i <= 150 && enteredAt < 0; ++i) {
          // Set from the step number rather than added up, so rounding does not build up over the
          // steps. 150 steps reach x = 6, while the shortest pair already meets at 5 - 0.35 - 0.35
          // = 4.3.
          mover->transform().SetPosition({kStep * static_cast<float>(i), 1, 0});
          Steps(1);
          if (std::count(log.begin(), log.end(), enter)) enteredAt = mover->transform().position().x;
        }
        const std::string what = std::string(moving.what) + " into " + still.what +
                                 (trigger ? " trigger" : " solid");
        ASSERT_GT(enteredAt, 0) << what;
        // What is left between the facing surfaces, negative when they overlap. For the sphere
        // into the box trigger the box starts at 5 - 0.6 = 4.4. At step 99 the sphere reaches 3.96
        // + 0.45 = 4.41, a gap of -0.01; one step earlier it was 0.03, still apart.
        const float gap = (kZoneX - still.reach) - (enteredAt + moving.reach);
        EXPECT_LT(gap, offset) << what << ": touching when it entered";
        EXPECT_GE(gap + kStep, offset - 1e-4f) << what << ": apart one step before";
        if (!boxes) {
          EXPECT_EQ(physics->bullet().manifoldCount(), 0) << what << ": ours, not Bullet's";
        }
        // Only triggers are followed out again, as the log has no line for a collision ending.
        // Another 6 m takes the mover clear of the far side, at most 5 + 0.9 + 0.9 = 6.8 for its
        // centre.
        if (trigger) {
          for (int i = 0; i < 150; ++i) {
            mover->transform().Translate({kStep, 0, 0}, Space::World);
            Steps(1);
          }
          EXPECT_EQ(Count("zone.exit:mover"), 1) << what;
        }
      }
}

TEST_F(EventsTest, CrossingFromOneTriggerIntoTheNextEndsInsideTheSecond) {
  // Two volumes 0.1 apart, a small mover that leaves one and enters the other in one step:
  // the exit of the first comes before the enter of the second.
  Zone("duct1", 5);
  Zone("duct2", 7.1f);
  Rigidbody* m = Mover("mover", {3.5f, 1, 0});
  m->gameObject().GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  Steps(1);
  log.clear();
  // duct1 ends at 6 and duct2 starts at 6.1. After step 10 the mover covers 5.95 to 6.05, still in
  // the first; after step 11 it covers 6.2 to 6.3, wholly in the second. Step 16 leaves it at 7.5,
  // inside duct2, so no second exit is due.
  for (int i = 0; i < 16; ++i) {
    m->transform().Translate({0.25f, 0, 0}, Space::World);
    Steps(1);
  }
  std::vector<std::string> zones;
  // Keeps the lines that begin with "duct" and drops the mover's own.
  for (const auto& l : log)
    if (l.rfind("duct", 0) == 0) zones.push_back(l);
  EXPECT_EQ(zones, (std::vector<std::string>{"duct1.enter:mover", "duct1.exit:mover",
                                             "duct2.enter:mover"}));
}

TEST_F(EventsTest, LeavingByBeingDisabledOrDestroyedReportsTheExit) {
  Zone();
  Rigidbody* a = Mover("a", {5, 1, 0});
  Rigidbody* b = Mover("b", {5, 1, 0.5f});
  Steps(2);
  EXPECT_EQ(Count("zone.enter:a"), 1);
  EXPECT_EQ(Count("zone.enter:b"), 1);
  log.clear();
  a->gameObject().SetActive(false);
  EXPECT_TRUE(log.empty()) << "a disabled collider's exit waits for the step";
  Steps(1);
  EXPECT_EQ(Count("zone.exit:a"), 1);
  log.clear();
  world.Destroy(&b->gameObject());
  Steps(1);  // gone at the end of this frame
  // The whole log is this one line: a is inactive, and the destroyed b does not log an exit of its
  // own.
  EXPECT_EQ(log, (std::vector<std::string>{"zone.exit:b"}));
  log.clear();
  a->gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(Count("zone.enter:a"), 1) << "back inside, it enters again";
  log.clear();
  world.Find("zone")->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Count("zone.exit:a"), 1) << "the trigger itself switched off";
}

TEST_F(EventsTest, KinematicBodiesCollideWithStaticColliders) {
  // An enemy (kinematic, tagged Bot) walks into a static door.
  BoxCollider* door = Box("door", {3, 1, 0}, {0.2f, 2, 1});
  auto* doorLog = door->gameObject().AddComponent<PhysicsLog>();
  Rigidbody* bot = Mover("bot", {0, 1, 0});
  for (int i = 0; i < 40; ++i) {
    bot->transform().Translate({0.1f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_EQ(Count("door.collide:bot"), 1);
  EXPECT_EQ(Count("bot.collide:door"), 1);
  ASSERT_EQ(doorLog->collisions.size(), 1u);
  const Collision& c = doorLog->collisions[0];
  EXPECT_EQ(c.rigidbody, bot);
  EXPECT_GT(c.normal.x, 0.9f) << "from the bot toward the door";
  // 0.1 m in a step of 0.02 s is 5 m/s: the speed reported for a kinematic body follows from how
  // its transform was moved.
  EXPECT_NEAR(c.relativeVelocity.x, 5, 0.1f);
  // Two static colliders never report anything.
  log.clear();
  // The post overlaps the door in x and z, so silence here is due to both being static and not to
  // distance. The bot has already passed on to x = 4, clear of the post.
  Box("post", {3, 1, 0.5f}, {0.5f, 2, 0.5f})->gameObject().AddComponent<PhysicsLog>();
  Steps(3);
  EXPECT_EQ(Count("post.collide:door"), 0);
}

TEST_F(EventsTest, StaticCollidersAreNotSimulatedYetEverythingMovingMeetsThem) {
  BoxCollider* floor = Floor();
  for (int i = 0; i < 100; ++i) Box("buried", {i * 2.0f, -10, 0}, {1, 1, 1});
  Zone();
  Rigidbody* bot = Mover("bot", {0, 1, 0});
  GameObject* ball = Make("ball", {-3, 2, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>();
  EXPECT_EQ(physics->bullet().simulatedObjectCount(), 2) << "the two bodies only";
  // Switched off and on, the floor is taken out of the broadphase and put back.
  floor->SetEnabled(false);
  floor->SetEnabled(true);
  for (int i = 0; i < 60; ++i) {
    bot->transform().Translate({0.1f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_EQ(Count("zone.enter:bot"), 1);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f) << "it rests on the floor";
  RaycastHit hit;
  // At x = 15 the ray is still over the floor, which reaches to 20, and well past the zone, so the
  // floor is the first thing below.
  ASSERT_TRUE(physics->Raycast({15, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, floor);
  EXPECT_EQ(physics->bullet().simulatedObjectCount(), 2);
  // The floor, 100 buried boxes, the zone, the bot and the ball: static colliders count here
  // although they are not simulated.
  EXPECT_EQ(physics->colliderCount(), 104);
}

TEST_F(EventsTest, PairsNoCallbackCanActOnAreNotTestedAndTheOthersReachBothSides) {
  // Enemies: kinematic, tagged Bot, a solid body and a stun trigger, stunned by bullets only.
  auto enemy = [this](const std::string& name, Vec3 pos) {
    GameObject* go = Make(name, pos);
    go->SetTag("Bot");
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    go->AddComponent<BoxCollider>()->SetSize({0.5f, 1.5f, 0.5f});
    auto* stun = go->AddComponent<SphereCollider>();
    stun->SetRadius(1);
    stun->SetTrigger(true);
    go->AddComponent<StunLog>();
    return go;
  };
  Floor();
  Box("wall", {0, 1.5f, 0.9f}, {4, 3, 0.2f});  // nobody listens to it
  enemy("a", {0, 1, 0});
  GameObject* b = enemy("b", {0.6f, 1, 0});
  BoxCollider* door = Box("door", {4, 1.5f, 0}, {0.2f, 3, 1});
  door->gameObject().AddComponent<BotDoorLog>();
  Steps(3);
  // Guards against an empty result: the broadphase did find neighbours, as the stun spheres of
  // radius 1 reach the other enemy and the wall, yet none of those pairs went on to a contact
  // test.
  EXPECT_GT(physics->bullet().broadphasePairCount(), 0);
  EXPECT_EQ(physics->bullet().contactPairCount(), 0)
      << "enemy with enemy, enemies with the wall and the floor: nothing can act";
  EXPECT_TRUE(log.empty());

  // The door acts on Bot: its pairs are tested, and both sides hear of them.
  for (int i = 0; i < 32; ++i) {
    // 3.2 m takes b to x = 3.8. Its stun sphere meets the door's face at 3.9 first, giving the
    // enter lines, and its box then reaches 4.05, giving the collide lines.
    b->transform().Translate({0.1f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_EQ(Count("door.enter:b"), 1);
  EXPECT_EQ(Count("b.enter:door"), 1);
  EXPECT_EQ(Count("door.collide:b"), 1);
  EXPECT_EQ(Count("b.collide:door"), 1);

  // A bullet (dynamic, so it meets every solid) stuns; a listener that declares nothing hears
  // every collider.
  GameObject* bullet = Make("bullet", {-3, 1, 0});
  bullet->SetTag("bullet");
  bullet->AddComponent<SphereCollider>()->SetRadius(0.05f);
  auto* rb = bullet->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({5, 0, 0});
  // Covers x from -2.5 to -0.5, so a's stun sphere, which reaches -1, is inside without a moving,
  // while a's box, starting at -0.25, is not.
  Zone("zone", -1.5f);
  Steps(30);
  EXPECT_EQ(Count("a.enter:bullet"), 1);
  EXPECT_EQ(Count("zone.enter:a"), 1);
  EXPECT_EQ(Count("a.enter:zone"), 1);
  // The log is not cleared anywhere in this test, so the zero covers all its steps, including
  // those with the bullet.
  EXPECT_EQ(Count("a.enter:b") + Count("b.enter:a") + Count("a.enter:wall"), 0);
}

TEST_F(EventsTest, AnEnemyWalkingIntoThePlayerCollidesWithHim) {
  GameObject* player = Make("player", {3, 1, 0});
  // Nothing calls Move on this controller, so the contact has to come from the bot's motion alone.
  player->AddComponent<CharacterController>();
  player->AddComponent<PhysicsLog>();
  Rigidbody* bot = Mover("bot", {0, 1, 0});
  for (int i = 0; i < 50; ++i) {  // into the capsule and on into it
    bot->transform().Translate({0.05f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_EQ(Count("player.collide:bot"), 1);
  EXPECT_EQ(Count("bot.collide:player"), 1);
}

TEST_F(EventsTest, CallbacksMayDestroyAndCreateObjects) {
  Floor();
  GameObject* vase = Make("vase", {0, 2, 0});
  vase->AddComponent<SphereCollider>()->SetRadius(0.2f);
  vase->AddComponent<Rigidbody>();
  vase->AddComponent<Smasher>();
  // The raw vase pointer must not be used once the vase has smashed; the Ref turns false instead
  // when its object is gone.
  Ref<GameObject> ref = vase;
  // The 1.8 m fall takes about 0.6 s, 30 of the 60 steps, which leaves the shard time to drop and
  // settle at its own radius of 0.1.
  Steps(60);
  EXPECT_EQ(Count("smash:floor"), 1);
  EXPECT_FALSE(ref);
  ASSERT_NE(world.Find("shard"), nullptr);
  EXPECT_NEAR(world.Find("shard")->transform().position().y, 0.1f, 0.05f)
      << "the shard lands and rests";
}

TEST_F(EventsTest, CollidersBelowABodyReportToTheBodysObjectToo) {
  Zone();
  GameObject* cart = Make("cart", {0, 1, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  cart->AddComponent<PhysicsLog>();
  GameObject* bumper = Make("bumper", {0.5f, 1, 0}, &cart->transform());
  // The only collider in the cart: the body above it has none. Over 30 steps it moves from x = 0.5
  // to 6.5, past the zone's end at 6, so both an enter and an exit are due.
  bumper->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  for (int i = 0; i < 30; ++i) {
    cart->transform().Translate({0.2f, 0, 0}, Space::World);
    Steps(1);
  }
  // The zone is told the collider that entered, hence bumper, while the cart hears of the zone
  // because it holds the Rigidbody.
  EXPECT_EQ(Count("zone.enter:bumper"), 1);
  EXPECT_EQ(Count("cart.enter:zone"), 1);
  EXPECT_EQ(Count("zone.exit:bumper"), 1);
}

}  // namespace
}  // namespace dhtest
