/*
 * Appends one key's text to a typed string shared through VariblesGlobal, trims it and compares it
 * with the expected code. Because the typed text is not kept in the key, a code can be entered
 * across several keys, while the rest position and the completed flag belong to the single key. At
 * touch-down the base class calls Accepted; at release it calls ReleaseFirst and then, if the tap
 * counts, TakeObject.
 */
#include "world/CODE.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(CODE) {
  using namespace dh::lookup;
  t.Looks({
      Obj("CodeColorRed"), Obj("CodeColorGreen"), Res("Sound/openCode"), Res("Sound/soundBeep")});
  t.Field("NameB", &CODE::NameB);
}

std::string CODE::LastCharacters(const std::string& typed) {
  // Walk back over whole characters: continuation bytes are 10xxxxxx.
  size_t start = typed.size();
  for (int n = 0; n < kCodeLength && start > 0; ++n) {
    --start;
    while (start > 0 && (static_cast<unsigned char>(typed[start]) & 0xC0) == 0x80) --start;
  }
  // With "12345" typed, four steps back leave start at 1, giving "2345"; a shorter text stops at 0
  // and is returned whole.
  return typed.substr(start);
}

void CODE::OnSceneStart() {
  PositionX = transform().position().x;
  CodeColorRed = world().Find("CodeColorRed");
  CodeColorGreen = world().Find("CodeColorGreen");
  if (!CodeColorRed.get() || !CodeColorGreen.get())
    dh::Log::Error("CODE on '" + gameObject().name() +
                   "': the lamps \"CodeColorRed\" / \"CodeColorGreen\" are missing; the keypad "
                   "will not show whether it opened");
  world_fx::SetRendererOn(CodeColorGreen.get(), false);
}

void CODE::SetX(float x) {
  dh::Vec3 p = transform().position();
  p.x = x;
  transform().SetPosition(p);
}

// The offset is added to the stored rest position, not the current one, so repeated presses cannot
// push the key deeper.
void CODE::Accepted() { SetX(PositionX + kPressDepth); }

void CODE::ReleaseFirst() { SetX(PositionX); }

void CODE::TakeObject() {
  const dh::Vec3 at = transform().position();
  if (!ActivateCode) {
    std::string& typed = VariblesGlobal::CODEnumber;
    typed += NameB;
    typed = LastCharacters(typed);
    if (typed == VariblesGlobal::CODEnumberGenerate) {
      ActivateCode = true;
      world_fx::SetRendererOn(CodeColorRed.get(), false);
      world_fx::SetRendererOn(CodeColorGreen.get(), true);
      VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
      world_fx::PlaySoundAt(world(), "Sound/openCode", at);
    }
  }
  // Stands outside the test, so the key that completes the code beeps as well as playing the
  // opening sound.
  world_fx::PlaySoundAt(world(), "Sound/soundBeep", at);
}

}  // namespace duskhouse
