#include "modes/ModesRegistration.h"

#include "data/ComponentFactory.h"
#include "modes/StageWraithInfoComponent.h"

void RegisterModesInstanceTypes() {
  ComponentFactory::RegisterComponent(eInstanceComponentType::STAGE_WRAITH_INFO, [] {
    return std::unique_ptr<InstanceComponent>(std::make_unique<StageWraithInfoComponent>());
  });
}
