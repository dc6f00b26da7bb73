/*
 * Answers whether guild work waits for the player and puts that answer on badges attached to
 * buttons. The guild_badge functions read the player's own records through UserManager and answer
 * no when the user, the member record or the guild is missing. Each AddTo builds the same holder
 * and hidden marker under a button, and each CheckRedPoint hands one such answer to
 * SetRedpointEnable and ends without suspending.
 */
#include "guild/ui/UI_RedPoint_Guild.h"

#include "core/ui/TemplateBuild.h"
#include "core/ui/WidgetUtil.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/ui/Graphic.h"

namespace {

// T goes on the holder and the marker below it is what gets shown or hidden, so switching the
// marker off leaves the badge component itself active.
template <class T>
T* AddGuildBadge(engine::GameObject& button, const char* szHolder) {
  engine::GameObject* pHolder = template_build::AddChild(button, szHolder);
  engine::GameObject* pMarker = template_build::AddChild(*pHolder, "Image_RedPoint");
  auto* pImage = pMarker->AddComponent<ui::Image>();
  // The marker is a child of the button and must not catch the pointer in its place.
  pImage->SetRaycastTarget(false);
  pImage->SetSprite(widget_util::IconSprite(guild_badge::kBadgeIcon));
  pMarker->SetActive(false);
  // Enabled once the marker is known, so the first check finds it.
  const bool bActive = pHolder->ActiveSelf();
  pHolder->SetActive(false);
  auto* pBadge = pHolder->AddComponent<T>();
  pBadge->m_RedPointObject = pMarker;
  pHolder->SetActive(bActive);
  return pBadge;
}

}  // namespace

namespace guild_badge {

const GuildMemberInstanceData* SelfMember() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  // The cast also gives null when the record is of another type, so callers need only one null
  // check for no manager, no user and no record.
  return pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
}

const GuildInstanceData* SelfGuild() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? dynamic_cast<const GuildInstanceData*>(pSelf->GetMyGuildData()) : nullptr;
}

bool CanAttend() {
  const GuildMemberInstanceData* pMember = SelfMember();
  if (!pMember || !pMember->HasGuild()) return false;
  // One open window is enough, so the first hit ends the search.
  for (eGuildFunctionType eWindow :
       {eGuildFunctionType::ATTEND_1, eGuildFunctionType::ATTEND_2, eGuildFunctionType::ATTEND_3}) {
    if (pMember->ATTEND_DATA().ValidAttendCheck(eWindow)) return true;
  }
  return false;
}

bool CanReceiveChest() {
  const GuildMemberInstanceData* pMember = SelfMember();
  // The guild is looked up only with a member record at hand, so the single check on pGuild also
  // covers the use of pMember below.
  const GuildInstanceData* pGuild = pMember ? SelfGuild() : nullptr;
  if (!pGuild) return false;
  const int64_t lUserID = pMember->UNIQUE_ID();
  for (const auto& [lChestID, pChest] : pGuild->DIC_GUILD_CHEST()) {
    if (!pChest || !pChest->IsRewardMode()) continue;
    const bool bOwner = pChest->USER_ID() == lUserID;
    const bool bSupporter = pChest->TOUCH_USER_ID() == lUserID;
    if (!bOwner && !bSupporter) continue;
    // A role the player does not have makes its half true. For an owner who is not the supporter
    // only SELF_USER_RECV decides: not yet taken gives true and true, so the badge lights.
    if ((!bOwner || !pChest->SELF_USER_RECV()) && (!bSupporter || !pChest->TOUCH_USER_RECV())) return true;
  }
  return false;
}

bool HasRequests() {
  const GuildInstanceData* pGuild = SelfMember() ? SelfGuild() : nullptr;
  return pGuild && pGuild->DIC_GUILD_REQUEST().Size() > 0;
}

}  // namespace guild_badge

UI_RedPoint_GuildAttend* UI_RedPoint_GuildAttend::AddTo(engine::GameObject& button) {
  return AddGuildBadge<UI_RedPoint_GuildAttend>(button, kObject);
}

engine::Routine UI_RedPoint_GuildAttend::CheckRedPoint() {
  SetRedpointEnable(guild_badge::CanAttend());
  co_return;
}

UI_RedPoint_GuildRequest* UI_RedPoint_GuildRequest::AddTo(engine::GameObject& button) {
  return AddGuildBadge<UI_RedPoint_GuildRequest>(button, kObject);
}

engine::Routine UI_RedPoint_GuildRequest::CheckRedPoint() {
  const GuildMemberInstanceData* pMember = guild_badge::SelfMember();
  // Rank plays no part here, unlike in UI_RedPoint_Guild::IsLit, which counts requests only for a
  // master or sub-master.
  SetRedpointEnable(pMember && pMember->HasGuild() && guild_badge::HasRequests());
  co_return;
}

UI_RedPoint_GuildWeapon* UI_RedPoint_GuildWeapon::AddTo(engine::GameObject& button) {
  return AddGuildBadge<UI_RedPoint_GuildWeapon>(button, kObject);
}

engine::Routine UI_RedPoint_GuildWeapon::CheckRedPoint() {
  SetRedpointEnable(guild_badge::CanReceiveChest());
  co_return;
}

UI_RedPoint_Guild* UI_RedPoint_Guild::AddTo(engine::GameObject& button) {
  return AddGuildBadge<UI_RedPoint_Guild>(button, kObject);
}

// Attendance and chests concern a member of any rank, so they are asked first and the rank matters
// only for the requests.
bool UI_RedPoint_Guild::IsLit() {
  if (guild_badge::CanAttend() || guild_badge::CanReceiveChest()) return true;
  const GuildMemberInstanceData* pMember = guild_badge::SelfMember();
  return pMember &&
         (pMember->MEMBER_STATUS() == eGuildMemberStatus::MASTER ||
          pMember->MEMBER_STATUS() == eGuildMemberStatus::SUB_MASTER) &&
         guild_badge::HasRequests();
}

engine::Routine UI_RedPoint_Guild::CheckRedPoint() {
  SetRedpointEnable(IsLit());
  co_return;
}
