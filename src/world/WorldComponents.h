// Registers the classes of the world part (doors, puzzles, vehicles and endings, hint and
// zone volumes, the broken pieces) so that scene and resource data can name them. Safe to
// call more than once.
#pragma once

namespace duskhouse {

void RegisterWorldComponents();

}  // namespace duskhouse
