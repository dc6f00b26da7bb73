#include "missions/MissionsRegistration.h"

#include <memory>

#include "data/InstanceManagerRegistry.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionPacketHandlers.h"
#include "missions/MissionsGrantLinks.h"
#include "missions/PostBoxInstanceManager.h"
#include "missions/PostBoxPacketHandlers.h"
#include "missions/QuizInstanceManager.h"
#include "server/VirtualServerHandlerTable.h"

void RegisterMissionsInstanceTypes() {
  InstanceManagerRegistry::Register<MissionInstanceManager>("MissionInstanceManager");
  InstanceManagerRegistry::Register<PostBoxInstanceManager>("PostBoxInstanceManager");
  InstanceManagerRegistry::Register<DailyPassInstanceManager>("DailyPassInstanceManager");
  InstanceManagerRegistry::Register<AttendanceInstanceManager>("AttendanceInstanceManager");
  InstanceManagerRegistry::Register<BreezeMissionInstanceManager>("BreezeMissionInstanceManager");
  InstanceManagerRegistry::Register<QuizInstanceManager>("QuizInstanceManager");
  // The local game server's mail goes into the store's mailbox, and skipped time pays the drop
  // event in force; soul stones and condition heroes ask the mission table.
  GrantMailbox::Register(std::make_unique<PostBoxMailbox>());
  GrantDropEvent::Register(std::make_unique<GameEventDropEvent>());
  GrantMissionCondition::Register(std::make_unique<MissionTableCondition>());
  // Every counter the server's handlers and grants report moves the store's missions.
  GrantMissionProgress::Register(std::make_unique<MissionProgressCounter>());
  // Completed portrait missions pay themselves after answers.
  VirtualServerManager::PortraitMissions::Register(std::make_unique<MissionPortraitPass>());
}

void RegisterMissionsPacketHandlers() {
  PacketHandlerRegistry::AddList(GetMissionPacketHandlers());
  PacketHandlerRegistry::AddList(GetPostBoxPacketHandlers());
}
