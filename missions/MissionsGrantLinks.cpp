#include "missions/MissionsGrantLinks.h"

#include <string>

#include "missions/GameEventManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"

namespace {

std::string EventTargetName(eGameEventTarget eTarget) {
  switch (eTarget) {
    case eGameEventTarget::NONE:
      return "NONE";
    case eGameEventTarget::MONSTER:
      return "MONSTER";
    case eGameEventTarget::DIALOG:
      return "DIALOG";
  }
  return std::to_string(static_cast<int32_t>(eTarget));
}

}  // namespace

json::NodePtr PostBoxMailbox::AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) {
  auto* pPostBox = changes.Edit<PostBoxInstanceManager>(ePacketBodyType::POSTBOX_UPDATE);
  if (!pPostBox) return nullptr;
  const PostBoxInstanceData* pMail =
      pPostBox->AddInstanceData(mail.TITLE, mail.DESC, static_cast<int32_t>(mail.REWARD_TYPE), mail.REWARD_TKEY,
                                mail.REWARD_COUNT, mail.DELETE_TICKS);
  return pMail ? pMail->ToDictionary() : nullptr;
}

bool GameEventDropEvent::GetCurrentDropEvent(stDropEvent& dropEvent) const {
  const GameEventData* pEvent = GameEventManager::Instance()->GetCurrentDateGameEventData();
  if (!pEvent) return false;
  dropEvent = {pEvent->REWARD_TKEY(), EventTargetName(pEvent->EVENT_TARGET()), pEvent->STRING_TABLE_KEY(),
               pEvent->REWARD_COUNT(), static_cast<ePostRewardType>(pEvent->REWARD_TYPE())};
  return true;
}

bool MissionTableCondition::HasMissionCondition(const std::string& strKey) const {
  return !strKey.empty() && MissionTemplateManager::Instance()->GetMissionConditionData(strKey) != nullptr;
}

bool MissionTableCondition::IsMissionConditionComplete(const BaseDataBase& user, const std::string& strKey) const {
  // Gates pass no counted value: a counted kind holds only with a COUNT of 0 or less.
  return IsMissionConditionKeyComplete(strKey, 0, user);
}
