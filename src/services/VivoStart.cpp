/*
 * Chains two scene loads: the timer set in Start leads to the consent scene, and Agree leads to
 * the main menu.
 */
#include "services/VivoStart.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

DH_REFLECT(VivoStart) {
  using namespace dh::lookup;
  t.Looks({Scene("Policy")});
  t.Field("m_index", &VivoStart::m_index)
      .Op("Agree", &VivoStart::Agree)
      .Op("Refuse", &VivoStart::Refuse)
      .Op("OpenPolicy", &VivoStart::OpenPolicy);
}

void VivoStart::Start() {
  if (m_index == 0) Invoke("OpenPolicy", kPolicyDelay);
}

void VivoStart::OpenPolicy() { world().scenes().LoadScene("Policy"); }

void VivoStart::Agree() {
  // Comes before the load, so the game log is already off when the main menu starts.
  dh::Log::SetGameLogEnabled(false);
  world().scenes().LoadScene(kMainMenuBuildIndex);
}

void VivoStart::Refuse() {}

}  // namespace duskhouse
