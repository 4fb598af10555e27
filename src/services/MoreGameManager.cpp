/*
 * Links a menu element to the host in both directions. OnEnable sends the query on every enabling
 * but wires the tap once; the answer comes in through the registered setMoreGame, which may hide
 * the element. A tap goes out again through MoreGame.
 */
#include "services/MoreGameManager.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "services/MyHelper.h"

namespace duskhouse {

DH_REFLECT(MoreGameManager) {
  t.Field("TestValue", &MoreGameManager::TestValue)
      .Field("FirstEnable", &MoreGameManager::FirstEnable)
      .Op("setMoreGame", &MoreGameManager::setMoreGame)
      .Op("MoreGame", &MoreGameManager::MoreGame);
}

void MoreGameManager::OnEnable() {
  SetMoreGame(gameObject().name(), kCallback, TestValue);
  if (FirstEnable) return;
  // Raised before AddTap, whose result is ignored: an element without a Button is logged once and
  // not tried again.
  FirstEnable = true;
  // The button sits on this object and goes with it; the Ref covers this component being
  // removed on its own.
  dh::Ref<MoreGameManager> self(this);
  MyHelper::AddTap(
      &gameObject(),
      [self] {
        if (self) self->MoreGame();
      },
      "MoreGameManager");
}

void MoreGameManager::SetMoreGame(std::string_view objectName, std::string_view callback,
                                  std::string_view value) {
  MyHelper::CallHost(world(), kHostMethod, objectName, callback, value);
}

void MoreGameManager::setMoreGame(std::string_view value) {
  if (value == "-1") gameObject().SetActive(false);
}

void MoreGameManager::MoreGame() { MyHelper::CallHost(world(), "MoreGame"); }

}  // namespace duskhouse
