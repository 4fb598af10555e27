/*
 * Registers the marker class with reflection, exposing no fields to data.
 */
#include "enemies/DogMost.h"

#include "core/Reflect.h"

namespace duskhouse {

DH_REFLECT(DogMost) {}

}  // namespace duskhouse
