// One key of the keypad beside the code door; the keypad is ten of these. A touch-down within
// 3 presses the key in (0.015 along world x); the release pops it back out whatever happens,
// and a tap within 0.3 s types the key's character. The keypad keeps only the last four
// characters typed (VariblesGlobal::CODEnumber) and compares them with this run's code after
// every key, so wrong digits need no clearing: the right four in a row open the lock
// (CODEnumberGenerateOpen = "OPEN", the red lamp goes out, the green one lights). The key that
// completed the code only beeps from then on; the others still type.
#pragma once

#include <string>

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class CODE : public ClickInteract {
  DH_COMPONENT(CODE, ClickInteract)
 public:
  static constexpr float kRadius = 3;
  static constexpr float kPressDepth = 0.015f;  // along world x
  static constexpr int kCodeLength = 4;         // characters the keypad remembers

  CODE() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  std::string NameB;                       // scene: what the key types, normally one digit
  float PositionX = 0;                     // the key's world x at rest (scene start)
  bool ActivateCode = false;               // this key completed the code; it only beeps now
  dh::Ref<dh::GameObject> CodeColorRed;    // the red lamp, lit while the lock is shut
  dh::Ref<dh::GameObject> CodeColorGreen;  // the green lamp

  // The last `kCodeLength` characters of `typed` (whole UTF-8 characters).
  static std::string LastCharacters(const std::string& typed);

 private:
  void OnSceneStart() override;
  void Accepted() override;
  void ReleaseFirst() override;
  void Action() override { TakeObject(); }
  void TakeObject();
  void SetX(float x);
};

}  // namespace duskhouse
