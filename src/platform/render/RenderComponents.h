// Registration of the rendering data components (cameras, lights, renderers, world text).
#pragma once

namespace dh {

void RegisterRenderComponents();

}  // namespace dh
