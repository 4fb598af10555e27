/*
 * Runs the engine, render, UI and audio component registrations in that order, behind one set-up
 * call.
 */
#include "StateTestSetup.h"

#include "audio/AudioComponents.h"
#include "engine/Engine.h"
#include "render/RenderComponents.h"
#include "ui/UiComponents.h"

namespace dhtest {

void RegisterStateClasses() {
  dh::RegisterEngineComponents();
  dh::RegisterRenderComponents();
  dh::RegisterUiComponents();
  dh::RegisterAudioComponents();
}

}  // namespace dhtest
