// The navigation part's component classes, registered so that scene data can name them.
#pragma once

namespace dh {

// Registers NavMeshAgent and NavMeshModifier. Safe to call more than once.
void RegisterNavComponents();

}  // namespace dh
