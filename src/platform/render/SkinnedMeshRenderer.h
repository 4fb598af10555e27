// The renderer of animated figures. It carries the same data as MeshRenderer and draws the
// same way; a separate class so that scene data and components can tell figures apart.
#pragma once

#include "render/MeshRenderer.h"

namespace dh {

class SkinnedMeshRenderer : public MeshRenderer {
  DH_COMPONENT(SkinnedMeshRenderer, MeshRenderer)
};

}  // namespace dh
