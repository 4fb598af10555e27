// Small components for the core tests: they record what the engine does to them.
#pragma once

#include <string>
#include <vector>

#include "core/FieldTypes.h"
#include "core/World.h"

namespace dhtest {

// Every hook appends "<name>.<hook>" to a shared log.
class Recorder : public dh::Component {
  DH_COMPONENT(Recorder, dh::Component)
 public:
  static std::vector<std::string>& log();
  std::string label = "r";
  void Awake() override { log().push_back(label + ".Awake"); }
  void OnEnable() override { log().push_back(label + ".OnEnable"); }
  void Start() override { log().push_back(label + ".Start"); }
  void FixedUpdate() override { log().push_back(label + ".FixedUpdate"); }
  void Update() override { log().push_back(label + ".Update"); }
  void LateUpdate() override { log().push_back(label + ".LateUpdate"); }
  void OnDisable() override { log().push_back(label + ".OnDisable"); }
  void OnDestroy() override { log().push_back(label + ".OnDestroy"); }
};

// Fields of every kind, and operations, for the data tests.
class Tunable : public dh::Component {
  DH_COMPONENT(Tunable, dh::Component)
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string text;
  dh::Vec3 offset;
  dh::Color tint;
  dh::Ref<dh::GameObject> target;
  std::vector<int> numbers;
  dh::EventList onClick;
  dh::AnimationCurve curve;
  int bumps = 0;
  std::string lastArg;
  void Bump() { ++bumps; }
  void Say(const std::string& s) { lastArg = s; }
  void Add(int n) { count += n; }
  void SetFlag(bool on) { flag = on; }
  void SetSpeed(float v) { speed = v; }
};

// Counts its Updates; on the first one it instantiates a Recorder object.
class Spawner : public dh::Component {
  DH_COMPONENT(Spawner, dh::Component)
 public:
  int updates = 0;
  void Update() override;
};

}  // namespace dhtest
