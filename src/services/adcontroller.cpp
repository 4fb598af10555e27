/*
 * Passes each ShowAds call on to the world's ADSS, keeping no state itself.
 */
#include "services/adcontroller.h"

#include "core/Reflect.h"
#include "services/ADSS.h"

namespace duskhouse {

DH_REFLECT(adcontroller) { t.Op("ShowAds", &adcontroller::ShowAds); }

void adcontroller::ShowAds() { ADSS::Ins(world())->ShowCustomAd(); }

}  // namespace duskhouse
