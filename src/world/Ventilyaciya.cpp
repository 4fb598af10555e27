/*
 * Sets tCanvasUpDown to 1 when the player enters the volume and back to 0 when he leaves; bodies
 * without the "Player" tag don't touch it.
 */
#include "world/Ventilyaciya.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "physics/Collider.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(Ventilyaciya) {
  using namespace dh::lookup;
  t.Looks({Tag("Player")});
}

void Ventilyaciya::OnTriggerEnter(dh::Collider& other) {
  if (other.gameObject().CompareTag("Player")) VariblesGlobal::tCanvasUpDown = 1;
}

void Ventilyaciya::OnTriggerExit(dh::Collider& other) {
  if (other.gameObject().CompareTag("Player")) VariblesGlobal::tCanvasUpDown = 0;
}

}  // namespace duskhouse
