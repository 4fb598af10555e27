#include "state/GoalLine.h"

#include <string>

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/GameTexts.h"
#include "state/UiElements.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(GoalLine) { t.Field("TimeLeft", &GoalLine::TimeLeft); }
DH_REFLECT(GoalCue) {
  using namespace dh::lookup;
  // The goal line is made once per chapter, by the title that comes first.
  t.Looks({Res(GoalLine::kResource), Optional(Obj(GoalLine::kName)), Obj(UiElements::kCanvas)});
}
DH_REFLECT(GoalText) {}

namespace {

// The first Text at or below `go`, filled with the goal; false when there is no goal here.
bool FillGoal(dh::World& world, dh::GameObject& go) {
  const char* goal = GameTexts::GoalFor(world.scenes().activeSceneName());
  dh::Text* text = go.GetComponentInChildren<dh::Text>();
  if (text) text->text = goal;
  return text && *goal;
}

}  // namespace

void GoalLine::Start() {
  if (!FillGoal(world(), gameObject())) world().Destroy(&gameObject());
}

void GoalLine::Update() {
  TimeLeft -= world().time().deltaTime();
  if (TimeLeft <= 0) world().Destroy(&gameObject());
}

void GoalCue::Start() {
  if (*GameTexts::GoalFor(world().scenes().activeSceneName()) && !world().Find(GoalLine::kName))
    UiElements::Show(world(), GoalLine::kResource, GoalLine::kName);
}

void GoalText::Start() { FillGoal(world(), gameObject()); }

}  // namespace duskhouse
