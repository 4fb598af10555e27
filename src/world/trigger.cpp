/*
 * Runs a victory screen in two stages. Start fills the labels and hides both panels; an arrival,
 * by collision or by trigger, shows the first panel and sets State2. From then on Update fades the
 * engine and counts Timer2 down, and State1 marks that the second panel has been shown.
 */
#include "world/trigger.h"

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

using dh::Log;

DH_REFLECT(trigger) {
  using namespace dh::lookup;
  // The car's engine fades, the victory panels and their labels; the caption image may go.
  t.Looks({
      Obj("BMWX54"), Obj("FinishText"), Obj("TextRate"), Obj("TextMain"), Obj("Panel"),
      Obj("Panel2"), Optional(Obj("ImageText")), Tag("Player")});
  t.Field("Timer2", &trigger::Timer2)
      .Field("State1", &trigger::State1)
      .Field("State2", &trigger::State2);
}

void trigger::Start() {
  dh::World& w = world();
  dh::GameObject* car = w.Find("BMWX54");
  Engine = car ? car->GetComponent<dh::AudioSource>() : nullptr;
  if (!Engine.get())
    Log::Error("trigger on '" + gameObject().name() +
               "': no audio source on \"BMWX54\"; the engine will not fade out");
  world_fx::HideOwnRenderer(gameObject());
  MenuUi::SetLabel(w, "FinishText", VariblesGlobalText::Text29, "trigger");
  MenuUi::SetLabel(w, "TextRate", VariblesGlobalText::Text30, "trigger");
  MenuUi::SetLabel(w, "TextMain", VariblesGlobalText::Text31, "trigger");
  Panel = w.Find("Panel");
  Panel2 = w.Find("Panel2");
  ImageText = w.Find("ImageText");
  if (!Panel.get() || !Panel2.get())
    Log::Error("trigger on '" + gameObject().name() +
               "': the scene lacks \"Panel\" or \"Panel2\"; the victory screen stays incomplete");
  // The panels are hidden last, after the lookups by name are done.
  if (dh::GameObject* p = Panel2.get()) p->SetActive(false);
  if (dh::GameObject* p = Panel.get()) p->SetActive(false);
}

void trigger::OnCollisionEnter(const dh::Collision& collision) {
  if (collision.gameObject && collision.gameObject->name() == "Player") Arrived();
}

void trigger::OnTriggerEnter(dh::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Arrived();
}

// Arriving again repeats what is already set; Timer2 is not restarted, so the second panel is not
// delayed.
void trigger::Arrived() {
  if (dh::GameObject* p = Panel.get()) p->SetActive(true);
  State2 = 1;
}

void trigger::Update() {
  if (State2 != 1) return;
  const float dt = world().time().deltaTime();
  // The fade does not depend on State1. From a volume of 1 it takes about one second, well inside
  // the default 5 seconds of Timer2.
  if (dh::AudioSource* engine = Engine.get(); engine && engine->volume > 0)
    engine->SetVolume(engine->volume - dt);  // kept in 0..1
  if (State1 == 0) {
    Timer2 -= dt;
    // State1 changes in the same step, so the caption is destroyed and the panel shown just once.
    if (Timer2 <= 0) {
      State1 = 1;
      if (dh::GameObject* image = ImageText.get()) world().Destroy(image);
      if (dh::GameObject* p = Panel2.get()) p->SetActive(true);
    }
  }
}

}  // namespace duskhouse
