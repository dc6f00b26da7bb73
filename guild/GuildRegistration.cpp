#include "guild/GuildRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "guild/GuildInstanceManager.h"

void RegisterGuildInstanceTypes() { InstanceManagerRegistry::Register<GuildInstanceManager>("GuildInstanceManager"); }
