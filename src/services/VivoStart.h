// The consent timer of the start scene: with `m_index` 0 it opens the consent screen "Policy"
// 2 seconds after its object starts; any other value leaves the start scene to its own
// buttons. Agree switches the game's diagnostic log off for the rest of the process and goes
// to the main menu (build position 2); Refuse changes nothing.
#pragma once

#include <cstdint>

#include "core/Component.h"

namespace duskhouse {

class VivoStart : public dh::Component {
  DH_COMPONENT(VivoStart, dh::Component)
 public:
  static constexpr float kPolicyDelay = 2.0f;  // seconds of game time
  static constexpr int kMainMenuBuildIndex = 2;

  int32_t m_index = 0;  // set in the scene; 0 opens the consent screen by itself

  void Start() override;
  void Agree();
  void Refuse();
  // The delayed step of Start: loads "Policy".
  void OpenPolicy();
};

}  // namespace duskhouse
