// The splash. It switches the game's diagnostic log off for the rest of the process (the
// engine's error channel stays on), and on the first showing of the process only it shows its
// hidden child "policy" 3 seconds later. Entered again, the splash object hides itself at once.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class Splansh2024 : public dh::Component {
  DH_COMPONENT(Splansh2024, dh::Component)
 public:
  static constexpr float kPolicyDelay = 3.0f;  // seconds

  // Set after the first showing; memory only, for the life of the process.
  static inline bool isNoFirst = false;

  void Start() override;
  // Shows the child object "policy" of the splash object.
  void policyShow();

  // Tests that need a fresh process.
  static void ResetForTests() { isNoFirst = false; }
};

}  // namespace duskhouse
