// Physics in a house-sized level: 300 static colliders (floors, walls, furniture), 30 trigger
// volumes, three kinematic enemies, a rolling ball and the player's controller.
//   BM_SightRay        one closest-hit ray from an enemy's eye to the player's head
//   BM_SightRaysFrame  the three enemies' sight rays of one frame
//   BM_ControllerMove  one Move of the player walking the rooms
//   BM_FixedStep       one fixed step: the enemies moved, the simulation stepped, events out
//   BM_BuriedStatics/n one frame of the level (the enemies and the player moved, their sight
//                      rays, one fixed step) with n more static boxes buried under it that
//                      nothing touches; the goal is 8,000 of them within 5 % of none
// Each reports allocs/iter: heap allocations (ours and Bullet's) per iteration once warm;
// the goal is 0 for all of them.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/BulletAllocator.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

std::atomic<long> gAllocs{0};

// Every allocation of the program and every block Bullet asks its allocator for.
long Allocations() {
  return gAllocs.load(std::memory_order_relaxed) +
         static_cast<long>(dh::BulletAllocations().allocations);
}

}  // namespace

// Every allocation of the program passes here and is counted.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace dh;

struct Level {
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
  std::vector<GameObject*> enemies;
  CharacterController* player = nullptr;
  GameObject* head = nullptr;
  int statics = 0;
  int triggers = 0;

  GameObject* Box(const char* name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject* go = world->CreateGameObject(name);
    go->transform().SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetTrigger(trigger);
    ++(trigger ? triggers : statics);
    return go;
  }

  explicit Level(int buried = 0) {
    world = std::make_unique<World>(WorldConfig{"", true, 7});
    RegisterPhysicsComponents();
    physics = &world->Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(*world));
    // Two storeys of 4 x 4 rooms, 5 m square: a floor, two walls (with a doorway gap), and
    // furniture per room.
    uint32_t seed = 12345;
    auto rnd = [&seed]() {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int storey = 0; storey < 2; ++storey)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          const float x = i * 5.0f, z = j * 5.0f, y = storey * 3.0f;
          Box("floor", {x + 2.5f, y - 0.1f, z + 2.5f}, {5, 0.2f, 5});
          Box("wallA", {x, y + 1.5f, z + 1}, {0.2f, 3, 2});
          Box("wallB", {x, y + 1.5f, z + 4}, {0.2f, 3, 2});
          Box("wallC", {x + 1, y + 1.5f, z}, {2, 3, 0.2f});
          Box("wallD", {x + 4, y + 1.5f, z}, {2, 3, 0.2f});
          while (statics < (storey * 16 + i * 4 + j + 1) * 300 / 32) {
            Box("prop", {x + 1 + rnd() * 3, y + 0.4f, z + 1 + rnd() * 3},
                {0.3f + rnd() * 0.6f, 0.8f, 0.3f + rnd() * 0.6f});
          }
          if (triggers < 30) Box("zone", {x + 2.5f, y + 1, z + 2.5f}, {1.5f, 2, 1.5f}, true);
        }
    while (statics < 300) Box("prop", {rnd() * 20, 0.4f, rnd() * 20}, {0.4f, 0.8f, 0.4f});
    // Level geometry nobody reaches: 1 m boxes 2 m apart in layers well under the floor.
    for (int i = 0; i < buried; ++i)
      Box("buried", {static_cast<float>(i % 40) * 2, -10.0f - static_cast<float>(i / 1600) * 2,
                     static_cast<float>((i / 40) % 40) * 2},
          {1, 1, 1});
    // The enemies: kinematic capsules with a stun trigger, as the level data has them.
    for (int e = 0; e < 3; ++e) {
      GameObject* go = world->CreateGameObject("enemy");
      go->SetTag("Bot");
      go->transform().SetPosition({2.5f + e * 5.0f, 0, 7.5f});
      go->AddComponent<Rigidbody>()->SetKinematic(true);
      auto* cap = go->AddComponent<CapsuleCollider>();
      cap->SetCenter({0, 1, 0});
      cap->SetRadius(0.4f);
      GameObject* stun = world->CreateGameObject("stun", &go->transform());
      stun->transform().SetLocalPosition({0, 1, 0});
      auto* s = stun->AddComponent<SphereCollider>();
      s->SetRadius(1);
      s->SetTrigger(true);
      enemies.push_back(go);
    }
    // A ball left rolling, and the player.
    GameObject* ball = world->CreateGameObject("ball");
    ball->transform().SetPosition({12, 0.3f, 12});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Rigidbody>()->SetVelocity({1, 0, 0.5f});
    GameObject* p = world->CreateGameObject("FPSController");
    p->SetLayer(Layer::IgnoreRaycast);
    p->transform().SetPosition({7.5f, 1.0f, 2.5f});
    player = p->AddComponent<CharacterController>();
    player->SetHeight(1.8f);
    head = world->CreateGameObject("head", &p->transform());
    head->SetTag("PlayerHead");
    head->transform().SetLocalPosition({0, 0.8f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.2f);
    for (int i = 0; i < 50; ++i) world->step(0.02f);
  }
  ~Level() {
    world.reset();
  }

  // The player walks a slow circle through the rooms, into walls and furniture.
  float angle = 0;
  float vy = 0;
  void MovePlayer() {
    angle += 0.01f;
    vy = player->isGrounded() ? -2.0f : vy - 9.81f * 0.02f;
    player->Move(Vec3(std::cos(angle) * 4, vy, std::sin(angle) * 4) * 0.02f);
  }
  int frame = 0;
  void MoveEnemies() {
    ++frame;
    for (size_t e = 0; e < enemies.size(); ++e) {
      const float t = frame * 0.02f + static_cast<float>(e);
      enemies[e]->transform().SetPosition(
          {2.5f + e * 5.0f + std::sin(t) * 2, 0, 7.5f + std::cos(t) * 2});
    }
  }
  bool Sight(size_t e) {
    const Vec3 eye = enemies[e]->transform().position() + Vec3(0, 1.7f, 0);
    const Vec3 aim = player->transform().position() + Vec3(0, 0.8f, 0);
    RaycastHit hit;
    return physics->Raycast(eye, (aim - eye).normalized(), hit) && hit.gameObject == head;
  }
};

Level& TheLevel() {
  static Level level;
  return level;
}

void ReportAllocs(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocations() - before) /
                                                     static_cast<double>(state.iterations()));
}

void BM_SightRay(benchmark::State& state) {
  Level& l = TheLevel();
  size_t e = 0;
  for (int i = 0; i < 10; ++i) l.Sight(i % 3);
  const long before = Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.Sight(e));
    e = (e + 1) % l.enemies.size();
  }
  ReportAllocs(state, before);
  state.counters["colliders"] = l.physics->colliderCount();
}
BENCHMARK(BM_SightRay);

void BM_SightRaysFrame(benchmark::State& state) {
  Level& l = TheLevel();
  const long before = Allocations();
  for (auto _ : state) {
    for (size_t e = 0; e < l.enemies.size(); ++e) benchmark::DoNotOptimize(l.Sight(e));
  }
  ReportAllocs(state, before);
}
BENCHMARK(BM_SightRaysFrame);

void BM_ControllerMove(benchmark::State& state) {
  Level& l = TheLevel();
  for (int i = 0; i < 100; ++i) l.MovePlayer();
  const long before = Allocations();
  for (auto _ : state) l.MovePlayer();
  ReportAllocs(state, before);
}
BENCHMARK(BM_ControllerMove);

void BM_FixedStep(benchmark::State& state) {
  Level& l = TheLevel();
  for (int i = 0; i < 100; ++i) {
    l.MoveEnemies();
    l.physics->FixedStep(*l.world, 0.02f);
  }
  const long before = Allocations();
  for (auto _ : state) {
    l.MoveEnemies();
    l.physics->FixedStep(*l.world, 0.02f);
  }
  ReportAllocs(state, before);
  state.counters["triggers"] = l.triggers;
}
BENCHMARK(BM_FixedStep);

// The frame's median over a fixed count of frames, so that sizes compare one to one; the
// ratio to the level without buried boxes once both have run.
double& UnburiedMedian() {
  static double us = 0;
  return us;
}

void BM_BuriedStatics(benchmark::State& state) {
  const int buried = static_cast<int>(state.range(0));
  Level l(buried);
  auto frame = [&l]() {
    l.MoveEnemies();
    l.MovePlayer();
    for (size_t e = 0; e < l.enemies.size(); ++e) benchmark::DoNotOptimize(l.Sight(e));
    l.physics->FixedStep(*l.world, 0.02f);
  };
  for (int i = 0; i < 200; ++i) frame();
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  const long before = Allocations();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  ReportAllocs(state, before);
  std::sort(us.begin(), us.end());
  const double median = us[us.size() / 2];
  if (buried == 0) UnburiedMedian() = median;
  state.counters["median_us"] = median;
  state.counters["colliders"] = l.physics->colliderCount();
  if (buried > 0 && UnburiedMedian() > 0) state.counters["vs_none"] = median / UnburiedMedian();
}
BENCHMARK(BM_BuriedStatics)->Arg(0)->Arg(8000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
