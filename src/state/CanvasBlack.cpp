#include "state/CanvasBlack.h"

#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "state/UiElements.h"

namespace duskhouse {

using dh::Vec3;

namespace {
constexpr float kArrived = 4;         // canvas units from y 0 at which a bar stops
constexpr int kScreenFractions = 30;  // a bar crosses a screen height in 30 seconds
}  // namespace

DH_REFLECT(CanvasBlack) {
  using namespace dh::lookup;
  // The chapter title goes up under the letterbox it belongs to.
  t.Looks({Res("UI/Chapter1"), Obj("CanvasBlack")});
  t.Field("Parametr", &CanvasBlack::Parametr)
      .Field("Speed", &CanvasBlack::Speed)
      .Field("PositionTop", &CanvasBlack::PositionTop)
      .Field("PositionBottom", &CanvasBlack::PositionBottom)
      .Field("StateChapter", &CanvasBlack::StateChapter)
      .Field("TimeChapter", &CanvasBlack::TimeChapter);
}

void CanvasBlack::Start() {
  // Whole pixels per second, by integer division (720 pixels give 24).
  Speed = static_cast<float>(world().app().screenHeight() / kScreenFractions);
}

void CanvasBlack::Update() {
  const float dt = world().time().deltaTime();
  TimeChapter -= dt;
  if (TimeChapter <= 0 && !StateChapter) ShowChapter();

  Vec3 p = transform().position();
  if (std::fabs(p.y) > kArrived) {
    if (Parametr == 1) p.y -= Speed * dt;
    if (Parametr == 2) p.y += Speed * dt;
    if (Parametr == 1 || Parametr == 2) transform().SetPosition(p);
  } else if (!StateChapter) {
    ShowChapter();
  }
}

void CanvasBlack::ShowChapter() {
  StateChapter = true;
  UiElements::Show(world(), "UI/Chapter1", "Chapter1", "CanvasBlack");
}

}  // namespace duskhouse
