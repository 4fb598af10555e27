// Registers the cinematics' component classes (the bad-ending cutscenes, the opening and
// ending camera shots with their props, and the character viewer) so that scene and resource
// data can name them. Safe to call more than once.
#pragma once

namespace duskhouse {

void RegisterCinemaComponents();

}  // namespace duskhouse
