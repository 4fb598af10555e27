/*
 * Makes the test components' fields and operations reachable by name, so that scene data can set
 * and call them, and holds the log that Recorder instances share.
 */
#include "TestComponents.h"

#include "core/Reflect.h"

namespace dhtest {

// The log outlives each world, so entries stay until a caller clears them.
std::vector<std::string>& Recorder::log() {
  static std::vector<std::string> l;
  return l;
}

DH_REFLECT(Recorder) { t.Field("label", &Recorder::label); }

DH_REFLECT(Tunable) {
  t.Field("count", &Tunable::count)
      .Field("speed", &Tunable::speed)
      .Field("flag", &Tunable::flag)
      .Field("text", &Tunable::text)
      .Field("offset", &Tunable::offset)
      .Field("tint", &Tunable::tint)
      .Field("target", &Tunable::target)
      .Field("numbers", &Tunable::numbers)
      .Field("onClick", &Tunable::onClick)
      .Field("curve", &Tunable::curve)
      .Op("Bump", &Tunable::Bump)
      .Op("Say", &Tunable::Say)
      .Op("Add", &Tunable::Add)
      .Op("SetFlag", &Tunable::SetFlag)
      .Op("SetSpeed", &Tunable::SetSpeed);
}

DH_REFLECT(Spawner) { t.Field("updates", &Spawner::updates); }

void Spawner::Update() {
  if (updates++ == 0) {
    dh::GameObject* go = world().CreateGameObject("spawned");
    // Anything logged inside AddComponent itself would still carry the default label "r".
    go->AddComponent<Recorder>()->label = "child";
  }
}

}  // namespace dhtest
