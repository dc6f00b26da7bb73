/*
 * Merges the guild sections of answers into two tables, guilds by id and members by user id, and
 * serves lookups from them. Member objects from guild updates and member lists go through
 * _ReadMember, which updates a filed record in place, so a guild's table and the manager keep
 * sharing it. The id table owns the guilds; the name index and the lookups hand out raw pointers
 * that end with the table entry. Only AddGuildData fills the name index and the id list that
 * GetGuildRecommend draws from.
 */
#include "guild/GuildInstanceManager.h"

#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/engine/Engine.h"
#include "server/ClientNetworkManager.h"

using ModelVG = VornaGlobal;

namespace {

// Below this many listed ids GetGuildRecommend returns them all instead of drawing.
constexpr size_t kFewGuilds = 5;
constexpr size_t kDrawnGuilds = 6;

bool IsGuildObject(const json::NodePtr& node) { return node && node->IsObject(); }

// Each id of the array that is not 0.
template <class Fn>
void ForEachID(const json::NodePtr& dicObject, const char* szKey, Fn fnApply) {
  // The ids [7, 0, 9] call fnApply for 7 and 9; a missing array calls it for none.
  const json::NodePtr arrID = ModelVG::GetArray(dicObject, szKey);
  if (!arrID) return;
  for (const json::NodePtr& element : arrID->Elements()) {
    const int64_t lID = element ? element->AsLong() : 0;
    if (lID != 0) fnApply(lID);
  }
}

}  // namespace

// ---- Answer sections ----

void GuildInstanceManager::ParseGuildUpdate(const json::NodePtr& dicGuild, bool bExcludeDataDelete) {
  if (!IsGuildObject(dicGuild)) return;
  const int64_t lGuildID = ModelVG::GetLong(dicGuild, "ID");
  // Dropping the cached guild makes the lookup below miss, so a new object is built. Pointers to
  // the old guild end here, while member records survive in their own table.
  if (bExcludeDataDelete) RemoveInstanceData(lGuildID);
  GuildInstanceData* pGuild = GetGuildData(lGuildID);
  if (pGuild) {
    (void)pGuild->Parse(dicGuild);
  } else {
    auto pNew = std::make_unique<GuildInstanceData>();
    (void)pNew->Parse(dicGuild);
    // The table takes ownership below; moving the unique_ptr does not move the guild, so this
    // pointer stays usable for ParseMember.
    pGuild = pNew.get();
    // The id is read before the call because the order of evaluating arguments is unspecified, and
    // pNew may already be emptied by the move.
    const int64_t lParsedID = pNew->UNIQUE_ID();
    m_dicGuildInstanceData.Add(lParsedID, std::move(pNew));
  }
  ParseMember(ModelVG::GetArray(dicGuild, "MEMBER"), *pGuild);
}

// This step only adds or updates; a member absent from the array is not dropped here but through
// ParseGuildDelete.
void GuildInstanceManager::ParseMember(const json::NodePtr& arrMember, GuildInstanceData& guild) {
  if (!arrMember || !arrMember->IsArray()) return;
  for (const json::NodePtr& element : arrMember->Elements()) {
    if (!IsGuildObject(element)) continue;
    guild.ForceAddUser(_ReadMember(element));
  }
}

GuildInstanceManager::MemberPtr GuildInstanceManager::_ReadMember(const json::NodePtr& dicMember) {
  const int64_t lUserID = ModelVG::GetLong(dicMember, "ID");
  // Updating the filed record, not replacing it, is what lets guilds that share it see the change.
  if (MemberPtr* ppMember = m_dicGuildMemberInstanceData.Find(lUserID)) {
    (void)(*ppMember)->Parse(dicMember);
    return *ppMember;
  }
  MemberPtr pMember = GuildMemberInstanceData::CreateInstanceData(dicMember);
  m_dicGuildMemberInstanceData.Add(pMember->UNIQUE_ID(), pMember);
  return pMember;
}

// Works only on a cached guild; an unknown id is ignored, and each list is optional.
void GuildInstanceManager::ParseGuildDelete(const json::NodePtr& dicDelete) {
  if (!IsGuildObject(dicDelete)) return;
  GuildInstanceData* pGuild = GetGuildData(ModelVG::GetLong(dicDelete, "ID"));
  if (!pGuild) return;
  // A member leaves the guild's table only: the record keeps its status until its own update.
  ForEachID(dicDelete, "DELETE_MEMBER", [&](int64_t lID) { pGuild->RemoveMember(lID); });
  ForEachID(dicDelete, "DELETE_REQUEST", [&](int64_t lID) { pGuild->RemoveRequestByRecordID(lID); });
  ForEachID(dicDelete, "DELETE_CHEST", [&](int64_t lID) { pGuild->RemoveChest(lID); });
  ForEachID(dicDelete, "DELETE_HISTORY", [&](int64_t lID) { pGuild->RemoveHistory(lID); });
  // A raid still running is not dropped; only ended ones are.
  ForEachID(dicDelete, "DELETE_RAID", [&](int64_t lID) { pGuild->RemoveEndedRaid(lID); });
}

// Finds or files the record first and parses into it afterwards. The returned pointer does not own
// the record, which the member table keeps alive.
GuildMemberInstanceData* GuildInstanceManager::ParseSelfMember(const json::NodePtr& dicMember) {
  if (!IsGuildObject(dicMember)) return nullptr;
  MemberPtr pMember = AddMemberData(ModelVG::GetLong(dicMember, "ID"));
  (void)pMember->Parse(dicMember);
  return pMember.get();
}

void GuildInstanceManager::ParseMemberInfoList(const json::NodePtr& dicList) {
  if (!IsGuildObject(dicList)) return;
  for (const auto& [strKey, value] : dicList->Members()) {
    // The key of the entry is not used: the record is filed under the "ID" inside the object.
    if (IsGuildObject(value)) (void)_ReadMember(value);
  }
  m_lLastRefreshGuildMemberRequestTicks = VornaTimeManager::Instance()->CURRENT_TICKS();
}

void GuildInstanceManager::ParseRecommend(const json::NodePtr& dicRecommend) {
  m_listRecommendInstanceData.clear();
  if (!IsGuildObject(dicRecommend)) return;
  for (const auto& [strKey, value] : dicRecommend->Members()) {
    if (auto pSimple = GuildSimpleInstanceData::CreateSimpleInstance(value)) {
      m_listRecommendInstanceData.push_back(std::move(pSimple));
    }
  }
  // Stamped for an empty object too, so an answer with no guilds still counts as a refresh.
  m_lLastRefreshRecommendTicks = VornaTimeManager::Instance()->CURRENT_TICKS();
}

// ---- Lookups ----

GuildMemberInstanceData* GuildInstanceManager::GetMemberData(int64_t lUserID) const {
  const MemberPtr* ppMember = m_dicGuildMemberInstanceData.Find(lUserID);
  return ppMember ? ppMember->get() : nullptr;
}

GuildInstanceData* GuildInstanceManager::GetGuildData(int64_t lGuildID) const {
  const auto* ppGuild = m_dicGuildInstanceData.Find(lGuildID);
  return ppGuild ? ppGuild->get() : nullptr;
}

GuildInstanceData* GuildInstanceManager::GetGuildData(const std::string& strName) const {
  const auto it = m_dicGuildInstanceDataByName.find(strName);
  return it == m_dicGuildInstanceDataByName.end() ? nullptr : it->second;
}

// HasGuild is tested because an applicant's GUILD_ID names the guild applied to, not one joined. A
// member whose guild is not cached also gets null.
GuildInstanceData* GuildInstanceManager::GetMemberGuild(int64_t lUserID) const {
  const GuildMemberInstanceData* pMember = GetMemberData(lUserID);
  return pMember && pMember->HasGuild() ? GetGuildData(pMember->GUILD_ID()) : nullptr;
}

// The level is looked up from the guild's experience on each call. No guild, no template manager
// or no matching row gives 0.
int32_t GuildInstanceManager::FindMemberGuildLevel(int64_t lUserID) const {
  const GuildInstanceData* pGuild = GetMemberGuild(lUserID);
  const GuildTemplateData* pLevel = pGuild && GuildTemplateManager::HasInstance()
                                        ? GuildTemplateManager::Instance()->GetGuildTemplateData(pGuild->GUILD_EXP())
                                        : nullptr;
  return pLevel ? pLevel->GUILD_LEVEL : 0;
}

// ---- Guilds made on the device ----

GuildInstanceData* GuildInstanceManager::AddGuildData(const std::string& strName) {
  if (strName.empty() || IsGuildName(strName)) return nullptr;
  auto pGuild = std::make_unique<GuildInstanceData>();
  pGuild->GUILD_NAME(strName);
  GuildInstanceData* pAdded = pGuild.get();
  // On refusal the guild is destroyed with the moved pointer, so pAdded must not be returned then.
  return AddGuildData(std::move(pGuild)) ? pAdded : nullptr;
}

bool GuildInstanceManager::AddGuildData(std::unique_ptr<GuildInstanceData> pGuild) {
  if (!pGuild || pGuild->UNIQUE_ID() == 0 || m_dicGuildInstanceData.Contains(pGuild->UNIQUE_ID())) return false;
  if (IsGuildName(pGuild->GUILD_NAME())) return false;
  const int64_t lGuildID = pGuild->UNIQUE_ID();
  // Both the name entry and lGuildID are taken before the move, after which pGuild is empty.
  m_dicGuildInstanceDataByName.emplace(pGuild->GUILD_NAME(), pGuild.get());
  m_dicGuildInstanceData.Add(lGuildID, std::move(pGuild));
  // Guards the id list, which GetGuildRecommend reads under the same lock.
  const std::lock_guard<std::mutex> lock(m_GuildUniqueIDLock);
  m_listGuildUniqueID.push_back(lGuildID);
  return true;
}

// The guild is filed first and filled in afterwards, so a refused name leaves nothing to undo.
GuildInstanceData* GuildInstanceManager::MakeGuildData(const stGuildMakeData& makeData) {
  if (makeData.GUILD_NAME.empty()) return nullptr;
  GuildInstanceData* pGuild = AddGuildData(makeData.GUILD_NAME);
  if (!pGuild) return nullptr;
  pGuild->SetEmblemChange(makeData.FRAME, makeData.SYMBOL, makeData.COLOR);
  pGuild->JOIN_CONDITION().JOIN_CONDITION(static_cast<eGuildJoinCondition>(makeData.JOIN_CONDITION));
  pGuild->JOIN_CONDITION().REQUIRE_LEVEL(makeData.JOIN_LEVEL);
  pGuild->GUILD_MAKE_TICKS(engine::World().UtcNowTicks());
  return pGuild;
}

std::vector<GuildInstanceData*> GuildInstanceManager::GetGuildRecommend() {
  const std::lock_guard<std::mutex> lock(m_GuildUniqueIDLock);
  std::vector<GuildInstanceData*> listGuild;
  if (m_listGuildUniqueID.size() < kFewGuilds) {
    for (const int64_t lGuildID : m_listGuildUniqueID) listGuild.push_back(GetGuildData(lGuildID));
    return listGuild;
  }
  // Draws are independent and may repeat: 4 ids give 4 entries, but 5 ids give 6 entries with at
  // least one guild twice.
  const auto nCount = static_cast<int32_t>(m_listGuildUniqueID.size());
  for (size_t i = 0; i < kDrawnGuilds; ++i) {
    listGuild.push_back(GetGuildData(m_listGuildUniqueID[static_cast<size_t>(ModelVG::IntRandom(0, nCount))]));
  }
  return listGuild;
}

void GuildInstanceManager::RemoveInstanceData(int64_t lGuildID) {
  std::unique_ptr<GuildInstanceData> pGuild;
  // Take moves the guild into the local pointer, which keeps it alive for the name comparison
  // below. An id that is not cached leaves early, before _AddDeleteData.
  if (!m_dicGuildInstanceData.Take(lGuildID, pGuild)) return;
  const auto it = m_dicGuildInstanceDataByName.find(pGuild->GUILD_NAME());
  // The pointer comparison protects another guild filed under the same name.
  if (it != m_dicGuildInstanceDataByName.end() && it->second == pGuild.get()) m_dicGuildInstanceDataByName.erase(it);
  _AddDeleteData(lGuildID);
}

void GuildInstanceManager::RemoveInstanceData(const std::string& strName) {
  const GuildInstanceData* pGuild = GetGuildData(strName);
  if (pGuild) RemoveInstanceData(pGuild->UNIQUE_ID());
}

bool GuildInstanceManager::AddMemberData(const MemberPtr& pMember) {
  if (!pMember) return false;
  return m_dicGuildMemberInstanceData.Add(pMember->UNIQUE_ID(), pMember);
}

// Finds or creates: a new record holds only its user id until something parses into it, and a
// filed one is returned unchanged.
GuildInstanceManager::MemberPtr GuildInstanceManager::AddMemberData(int64_t lUserID) {
  if (MemberPtr* ppMember = m_dicGuildMemberInstanceData.Find(lUserID)) return *ppMember;
  auto pMember = std::make_shared<GuildMemberInstanceData>(lUserID);
  m_dicGuildMemberInstanceData.Add(lUserID, pMember);
  return pMember;
}
