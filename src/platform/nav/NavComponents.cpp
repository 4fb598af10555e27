#include "nav/NavComponents.h"

#include "nav/NavMeshAgent.h"
#include "nav/NavMeshModifier.h"

namespace dh {

void RegisterNavComponents() {
  NavMeshAgent::StaticType();
  NavMeshModifier::StaticType();
}

}  // namespace dh
