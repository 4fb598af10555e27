// Registers the menu, panel and saved-progress classes (and the start scene's consent timer)
// with the engine's registry, so that scene data can name them.
#pragma once

namespace duskhouse {

void RegisterMenusComponents();

}  // namespace duskhouse
