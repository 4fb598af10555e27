/*
 * Both calls go to the page's duskhouseStorage object; without it Written does nothing and
 * flushing reads false.
 */
#include "storage/web/WebStorage.h"

#include <emscripten.h>

namespace dh {

void WebStorage::Written() {
  EM_ASM({
    if (Module.duskhouseStorage) Module.duskhouseStorage.flush();
  });
}

bool WebStorage::flushing() {
  return EM_ASM_INT({ return Module.duskhouseStorage && Module.duskhouseStorage.busy ? 1 : 0; }) != 0;
}

}  // namespace dh
