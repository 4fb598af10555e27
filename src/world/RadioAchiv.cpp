/*
 * A tap switches the volume, not playback, of the source found at scene start. Without a source, a
 * tap can still earn the achievement.
 */
#include "world/RadioAchiv.h"

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/SaveLoadG.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(RadioAchiv) {}

void RadioAchiv::OnSceneStart() {
  AudioSource1 = gameObject().GetComponent<dh::AudioSource>();
  if (dh::AudioSource* radio = AudioSource1.get())
    radio->SetVolume(0);
  else
    dh::Log::Error("RadioAchiv on '" + gameObject().name() +
                   "': the radio has no AudioSource; tapping it will play nothing");
}

void RadioAchiv::TakeObject() {
  // Saves only on the change from 0 to 1, so later taps do not write the record again.
  if (VariblesGlobal::Achievement4 == 0) {
    VariblesGlobal::Achievement4 = 1;
    SaveLoadG::SaveData(world());
  }
  // Only exactly 0 counts as silent: 0 goes to 1, and 0.5 or 1 goes to 0.
  if (dh::AudioSource* radio = AudioSource1.get()) radio->SetVolume(radio->volume == 0 ? 1 : 0);
}

}  // namespace duskhouse
