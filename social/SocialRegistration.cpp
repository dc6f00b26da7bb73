#include "social/SocialRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "social/ArenaInstanceManager.h"
#include "social/ChatInfoInstanceManager.h"

void RegisterSocialInstanceTypes() {
  InstanceManagerRegistry::Register<ArenaInstanceManager>("ArenaInstanceManager");
  InstanceManagerRegistry::Register<ChatInfoInstanceManager>("ChatInfoInstanceManager");
}
