// The window build's entry: opens the game window on `world` (scenes loaded or pending) and
// runs it until the game quits, the window closes or the options' goals are met.
// Returns the process exit code: 0; 1 when the window cannot open (logged) or a screenshot
// could not be written.
#pragma once

#include "window/WindowOptions.h"

namespace dh {

class World;

int RunWindowed(World& world, const WindowOptions& options);

}  // namespace dh
