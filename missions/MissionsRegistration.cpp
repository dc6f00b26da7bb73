#include "missions/MissionsRegistration.h"

#include <memory>

#include "data/InstanceManagerRegistry.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "missions/PostBoxMailbox.h"
#include "missions/QuizInstanceManager.h"

void RegisterMissionsInstanceTypes() {
  InstanceManagerRegistry::Register<MissionInstanceManager>("MissionInstanceManager");
  InstanceManagerRegistry::Register<PostBoxInstanceManager>("PostBoxInstanceManager");
  InstanceManagerRegistry::Register<DailyPassInstanceManager>("DailyPassInstanceManager");
  InstanceManagerRegistry::Register<AttendanceInstanceManager>("AttendanceInstanceManager");
  InstanceManagerRegistry::Register<BreezeMissionInstanceManager>("BreezeMissionInstanceManager");
  InstanceManagerRegistry::Register<QuizInstanceManager>("QuizInstanceManager");
  // The local game server's mail goes into the store's mailbox from here on.
  GrantMailbox::Register(std::make_unique<PostBoxMailbox>());
}
