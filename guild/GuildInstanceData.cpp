/*
 * Merges guild answers of the community server into one long-lived guild object, and writes guild
 * data back to JSON. Parse overwrites the plain fields, then hands each array to a reader that
 * looks up every record by its key, updates a known one in place and files a new one. Records
 * missing from an array stay held; they leave through the separate Remove calls. Raids live in two
 * tables, current and ended, and _CheckRaidPosition moves them across after a read. The changed
 * flag set by reads and setters decides what the ToArray writers send when asked for changes only.
 */
#include "guild/GuildInstanceData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/BaseStatSheet.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "guild/GuildTemplateManager.h"

using GuildVG = VornaGlobal;

namespace {

bool IsObjectNode(const json::NodePtr& node) { return node && node->IsObject(); }

}  // namespace

// ---- Join condition, notice, short record ----

void GuildJoinCondition::Parse(const json::NodePtr& dicObject) {
  // Without an object the rule held so far stays, so an answer lacking "CONDITION" does not reset
  // it.
  if (!IsObjectNode(dicObject)) return;
  m_joinCondition = static_cast<eGuildJoinCondition>(GuildVG::GetInteger(dicObject, "CONDITION"));
  m_nRequireLevel = GuildVG::GetInteger(dicObject, "REQUIRE_LEVEL");
}

json::NodePtr GuildJoinCondition::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("CONDITION", json::Node::MakeInt(static_cast<int32_t>(m_joinCondition)));
  dic->Set("REQUIRE_LEVEL", json::Node::MakeInt(m_nRequireLevel));
  return dic;
}

void GuildNoticeInstanceData::Parse(const json::NodePtr& dicObject) {
  // There is no object check here, unlike in the join condition: the lenient getters then yield 0
  // and "", so an answer without a notice clears the one held.
  m_lNoticeTicks = GuildVG::GetLong(dicObject, "TICKS");
  m_lWriterUniqueID = GuildVG::GetLong(dicObject, "WRITER");
  m_strNotice = GuildVG::GetString(dicObject, "NOTICE");
}

json::NodePtr GuildNoticeInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("TICKS", json::Node::MakeInt(m_lNoticeTicks));
  dic->Set("WRITER", json::Node::MakeInt(m_lWriterUniqueID));
  dic->Set("NOTICE", json::Node::MakeString(m_strNotice));
  return dic;
}

std::unique_ptr<GuildSimpleInstanceData> GuildSimpleInstanceData::CreateSimpleInstance(const json::NodePtr& node) {
  if (!IsObjectNode(node)) return nullptr;
  auto pSimple = std::make_unique<GuildSimpleInstanceData>();
  pSimple->Parse(node);
  return pSimple;
}

void GuildSimpleInstanceData::Parse(const json::NodePtr& node) {
  if (!IsObjectNode(node)) return;
  UNIQUE_ID = GuildVG::GetLong(node, "ID");
  GUILD_NAME = GuildVG::GetString(node, "NAME");
  GUILD_EXP = GuildVG::GetLong(node, "EXP");
  GUILD_POINT = GuildVG::GetLong(node, "POINT");
  FRAME_INDEX = GuildVG::GetInteger(node, "F_I");
  SYMBOL_INDEX = GuildVG::GetInteger(node, "S_I");
  COLOR_INDEX = GuildVG::GetInteger(node, "C_I");
  JOIN_CONDITION.Parse(GuildVG::GetObject(node, "CONDITION"));
  NOTICE_DATA.Parse(GuildVG::GetObject(node, "NOTICE"));
  MAX_MEMBER_COUNT = GuildVG::GetInteger(node, "MAX_MEMBER");
  MEMBER_COUNT = GuildVG::GetInteger(node, "MEMBER_COUNT");
  GUILD_MASTER_NICKNAME = GuildVG::GetString(node, "MASTER");
}

// ---- History, requests, chests ----

bool GuildHistoryInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!IsObjectNode(dicObject)) return false;
  UNIQUE_ID(GuildVG::GetLong(dicObject, "ID"));
  m_lGuildUniqueID = GuildVG::GetLong(dicObject, "GUILD_ID");
  // This goes through the setter, which also marks the line as changed; the plain assignments
  // below do not touch that flag.
  HISTORY_TYPE(static_cast<eGuildHistoryType>(GuildVG::GetInteger(dicObject, "TYPE")));
  m_strTemp_1 = GuildVG::GetString(dicObject, "T_S_1");
  m_strTemp_2 = GuildVG::GetString(dicObject, "T_S_2");
  m_dTemp_1 = GuildVG::GetDouble(dicObject, "T_D_1");
  m_dTemp_2 = GuildVG::GetDouble(dicObject, "T_D_2");
  m_TimeTicks = GuildVG::GetLong(dicObject, "TIME_TICKS");
  return true;
}

json::NodePtr GuildHistoryInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
  dic->Set("GUILD_ID", json::Node::MakeInt(m_lGuildUniqueID));
  dic->Set("TYPE", json::Node::MakeInt(static_cast<int32_t>(m_historyType)));
  dic->Set("T_S_1", json::Node::MakeString(m_strTemp_1));
  dic->Set("T_S_2", json::Node::MakeString(m_strTemp_2));
  dic->Set("T_D_1", json::Node::MakeDouble(m_dTemp_1));
  dic->Set("T_D_2", json::Node::MakeDouble(m_dTemp_2));
  dic->Set("TIME_TICKS", json::Node::MakeInt(m_TimeTicks));
  return dic;
}

bool GuildRequestInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!IsObjectNode(dicObject)) return false;
  UNIQUE_ID(GuildVG::GetLong(dicObject, "ID"));
  m_lGuildUniqueID = GuildVG::GetLong(dicObject, "GUILD_ID");
  m_lTargetUserUniqueID = GuildVG::GetLong(dicObject, "TARGET_UNIQUE_ID");
  m_lJoinRequestTicks = GuildVG::GetLong(dicObject, "JOIN_REQUEST_TICKS");
  return true;
}

json::NodePtr GuildRequestInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
  dic->Set("GUILD_ID", json::Node::MakeInt(m_lGuildUniqueID));
  dic->Set("TARGET_UNIQUE_ID", json::Node::MakeInt(m_lTargetUserUniqueID));
  dic->Set("JOIN_REQUEST_TICKS", json::Node::MakeInt(m_lJoinRequestTicks));
  return dic;
}

bool GuildChestInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!IsObjectNode(dicObject)) return false;
  UNIQUE_ID(GuildVG::GetLong(dicObject, "ID"));
  m_lGuildUniqueID = GuildVG::GetLong(dicObject, "GUILD_ID");
  m_lUserID = GuildVG::GetLong(dicObject, "USER_ID");
  m_lTouchUserID = GuildVG::GetLong(dicObject, "TOUCH_USER_ID");
  m_nSelectIndex = GuildVG::GetInteger(dicObject, "SELECT_INDEX");
  m_lEndTicks = GuildVG::GetLong(dicObject, "END_TICKS");
  m_bSelfUserRecv = GuildVG::GetBool(dicObject, "SELF_RECV");
  m_bTouchUserRecv = GuildVG::GetBool(dicObject, "TOUCH_RECV");
  // The fields above are assigned directly, so the flag is raised here by hand. ToArrayChest(true)
  // would otherwise have no sign from them that the chest changed.
  MODIFIER(true);
  return true;
}

json::NodePtr GuildChestInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
  dic->Set("GUILD_ID", json::Node::MakeInt(m_lGuildUniqueID));
  dic->Set("USER_ID", json::Node::MakeInt(m_lUserID));
  dic->Set("TOUCH_USER_ID", json::Node::MakeInt(m_lTouchUserID));
  dic->Set("SELECT_INDEX", json::Node::MakeInt(m_nSelectIndex));
  dic->Set("END_TICKS", json::Node::MakeInt(m_lEndTicks));
  dic->Set("SELF_RECV", json::Node::MakeBool(m_bSelfUserRecv));
  dic->Set("TOUCH_RECV", json::Node::MakeBool(m_bTouchUserRecv));
  return dic;
}

bool GuildChestInstanceData::IsRewardMode() const {
  // Both conditions are needed, and the end tick itself already counts. With END_TICKS 1000 and
  // supporter 7, tick 999 gives false and tick 1000 gives true; with supporter 0 it is false at
  // any tick.
  return VornaTimeManager::Instance()->CURRENT_TICKS() >= m_lEndTicks && m_lTouchUserID != 0;
}

// ---- Guild: reading ----

bool GuildInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!IsObjectNode(dicObject)) return false;
  // A missing key reads as 0 or "" and is still stored, so a partial object resets the plain
  // fields it leaves out. The arrays behave differently: a missing one leaves its records alone.
  // Callers that hold only one raid should use RefreshRaid instead.
  UNIQUE_ID(GuildVG::GetLong(dicObject, "ID"));
  GUILD_NAME(GuildVG::GetString(dicObject, "NAME"));
  GUILD_EXP(GuildVG::GetLong(dicObject, "EXP"));
  GUILD_POINT(GuildVG::GetLong(dicObject, "POINT"));
  FRAME_INDEX(GuildVG::GetInteger(dicObject, "F_I"));
  SYMBOL_INDEX(GuildVG::GetInteger(dicObject, "S_I"));
  COLOR_INDEX(GuildVG::GetInteger(dicObject, "C_I"));
  GUILD_ANCIENT_TABLET(GuildVG::GetDouble(dicObject, "G_A_T"));
  m_Condition.Parse(GuildVG::GetObject(dicObject, "CONDITION"));
  m_NoticeInstanceData.Parse(GuildVG::GetObject(dicObject, "NOTICE"));
  m_RaidClearData.Parse(GuildVG::GetObject(dicObject, "R_C"));
  _ParseHistory(GuildVG::GetArray(dicObject, "HISTORY"));
  _ParseChest(GuildVG::GetArray(dicObject, "CHEST"));
  _ParseRequest(GuildVG::GetArray(dicObject, "REQUEST"));
  _ParseRaid(GuildVG::GetArray(dicObject, "RAID"));
  _ParseArtifact(GuildVG::GetArray(dicObject, "ARTIFACT"));
  return true;
}

// Merges the lines by "ID". A known line is parsed in place, so a pointer obtained from
// GetHistoryData stays valid; a new one goes to the end, which keeps the order of arrival. The
// list is not trimmed here.
void GuildInstanceData::_ParseHistory(const json::NodePtr& arrHistory) {
  if (!arrHistory) return;
  for (const json::NodePtr& element : arrHistory->Elements()) {
    if (!IsObjectNode(element)) continue;
    if (GuildHistoryInstanceData* pLine = GetHistoryData(GuildVG::GetLong(element, "ID"))) {
      (void)pLine->Parse(element);
      continue;
    }
    auto pLine = std::make_unique<GuildHistoryInstanceData>();
    (void)pLine->Parse(element);
    m_listHistoryInstanceData.push_back(std::move(pLine));
  }
}

void GuildInstanceData::_ParseChest(const json::NodePtr& arrChest) {
  if (!arrChest) return;
  for (const json::NodePtr& element : arrChest->Elements()) {
    // The community server sends chests whole: anything else ends the list.
    if (!IsObjectNode(element)) break;
    // The id is read ahead of Parse because it is the table key and decides between updating and
    // adding. An element without "ID" reads as 0, so several of them in one array share a single
    // record.
    const int64_t lChestID = GuildVG::GetLong(element, "ID");
    if (GuildChestInstanceData* pChest = GetChestData(lChestID)) {
      (void)pChest->Parse(element);
      continue;
    }
    auto pChest = std::make_unique<GuildChestInstanceData>();
    (void)pChest->Parse(element);
    m_dicGuildChestInstanceData.Add(lChestID, std::move(pChest));
  }
}

void GuildInstanceData::_ParseRequest(const json::NodePtr& arrRequest) {
  if (!arrRequest) return;
  for (const json::NodePtr& element : arrRequest->Elements()) {
    if (!IsObjectNode(element)) continue;
    // The key is the asking user, so a user has at most one request here. If user 7 is held with
    // request 100 and request 101 arrives for the same user, the held record is overwritten and
    // now carries id 101.
    const int64_t lUserID = GuildVG::GetLong(element, "TARGET_UNIQUE_ID");
    if (GuildRequestInstanceData* pRequest = GetRequestData(lUserID)) {
      (void)pRequest->Parse(element);
      continue;
    }
    auto pRequest = std::make_unique<GuildRequestInstanceData>();
    (void)pRequest->Parse(element);
    m_dicGuildRequestInstanceData.Add(lUserID, std::move(pRequest));
  }
}

// Updates or files one raid. A known raid is parsed where it lies, even if the new data sets its
// end flag, so the caller has to run _CheckRaidPosition afterwards. _ParseRaid and RefreshRaid
// both do.
void GuildInstanceData::_ParseOneRaid(const json::NodePtr& dicRaid) {
  const int64_t lRaidID = GuildVG::GetLong(dicRaid, "ID");
  if (GuildRaidInstanceData* pRaid = GetRaidInstanceData(lRaidID)) {
    (void)pRaid->Parse(dicRaid);
    return;
  }
  auto pRaid = std::make_unique<GuildRaidInstanceData>();
  (void)pRaid->Parse(dicRaid);
  // The table can be chosen only after Parse, because the end flag comes from the data just read.
  // A raid that arrives already ended goes straight to the ended table.
  RaidTable& table = pRaid->RAID_END() ? m_dicGuildRaidCompleteData : m_dicGuildRaidInstanceData;
  table.Add(lRaidID, std::move(pRaid));
}

void GuildInstanceData::_ParseRaid(const json::NodePtr& arrRaid) {
  if (!arrRaid) return;
  for (const json::NodePtr& element : arrRaid->Elements()) {
    if (IsObjectNode(element)) _ParseOneRaid(element);
  }
  // One pass after the whole array is enough: it catches raids that were current before and were
  // updated in place to ended.
  _CheckRaidPosition();
}

void GuildInstanceData::_ParseArtifact(const json::NodePtr& arrArtifact) {
  if (!arrArtifact) return;
  for (const json::NodePtr& element : arrArtifact->Elements()) {
    // The first element that is not an object ends the reading; those before it stay applied. From
    // [A, null, B] only A is taken, whereas GuildArtifactInstanceData::ReadList would skip the
    // null and take B as well.
    if (!IsObjectNode(element)) break;
    const int64_t lArtifactID = GuildVG::GetLong(element, "ID");
    if (GuildArtifactInstanceData* pArtifact = GetArtifact(lArtifactID)) {
      (void)pArtifact->Parse(element);
      continue;
    }
    GuildArtifactInstanceData artifact;
    (void)artifact.Parse(element);
    // Artifacts are stored by value, not behind a pointer as the other tables' records are.
    m_dicGuildArtifactInstanceData.Add(lArtifactID, std::move(artifact));
  }
}

// ---- Guild: writing ----

json::NodePtr GuildInstanceData::ToDictionary() const {
  // Writes the guild's own fields only. Members, chests, artifacts and raids go out through their
  // ToArray writers, and the member count is added by ToSimpleDictionary.
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
  dic->Set("NAME", json::Node::MakeString(m_strGuildName));
  dic->Set("EXP", json::Node::MakeInt(m_lGuildExp));
  dic->Set("POINT", json::Node::MakeInt(m_lGuildPoint));
  dic->Set("G_A_T", json::Node::MakeDouble(m_dGuildAncientTablet));
  dic->Set("F_I", json::Node::MakeInt(m_nFrameIndex));
  dic->Set("S_I", json::Node::MakeInt(m_nSymbolIndex));
  dic->Set("C_I", json::Node::MakeInt(m_nColorIndex));
  dic->Set("CONDITION", m_Condition.ToDictionary());
  dic->Set("NOTICE", m_NoticeInstanceData.ToDictionary());
  dic->Set("R_C", m_RaidClearData.ToDictionary());
  return dic;
}

json::NodePtr GuildInstanceData::ToSimpleDictionary() const {
  json::NodePtr dic = ToDictionary();
  dic->Set("MEMBER_COUNT", json::Node::MakeInt(GetMemberCount()));
  return dic;
}

json::NodePtr GuildInstanceData::ToArrayMember(bool bModifierCheck) const {
  json::NodePtr arr = json::Node::MakeArray();
  for (const auto& [lUserID, pMember] : m_dicGuildMemberInstanceData) {
    // The flag is read but not cleared, so a changed member is written again by the next
    // changed-only call unless something else resets it. The chest writer below works the same
    // way.
    if (!bModifierCheck || pMember->MODIFIER()) arr->Add(pMember->ToDictionary());
  }
  return arr;
}

json::NodePtr GuildInstanceData::ToArrayChest(bool bModifierCheck) const {
  json::NodePtr arr = json::Node::MakeArray();
  for (const auto& [lChestID, pChest] : m_dicGuildChestInstanceData) {
    if (!bModifierCheck || pChest->MODIFIER()) arr->Add(pChest->ToDictionary());
  }
  return arr;
}

json::NodePtr GuildInstanceData::ToArrayArtifact(bool bModifierCheck) {
  json::NodePtr arr = json::Node::MakeArray();
  for (auto& [lArtifactID, artifact] : m_dicGuildArtifactInstanceData) {
    if (bModifierCheck && !artifact.MODIFIER()) continue;
    arr->Add(artifact.ToDictionary());
    // Only a changed-only write counts as sending. A full write leaves the flags alone, so a later
    // changed-only call still returns the same artifacts.
    if (bModifierCheck) artifact.MODIFIER(false);
  }
  return arr;
}

json::NodePtr GuildInstanceData::ToArrayRaid(bool bModifierCheck) {
  json::NodePtr arr = json::Node::MakeArray();
  // Walks the current raids only. Once _CheckRaidPosition has moved a raid to the ended table, it
  // no longer appears here, whatever its changed flag says.
  for (auto& [lRaidID, pRaid] : m_dicGuildRaidInstanceData) {
    if (bModifierCheck && !pRaid->MODIFIER()) continue;
    arr->Add(pRaid->ToDictionary());
    if (bModifierCheck) pRaid->MODIFIER(false);
  }
  return arr;
}

// ---- Guild: lookups ----

GuildMemberInstanceData* GuildInstanceData::GetGuildMember(int64_t lUserID) const {
  // Find gives the address of the stored shared pointer, or null, hence the two steps. The caller
  // gets a raw pointer without a share in the ownership; the member can go away once it is removed
  // from the table.
  const MemberPtr* ppMember = m_dicGuildMemberInstanceData.Find(lUserID);
  return ppMember ? ppMember->get() : nullptr;
}

GuildArtifactInstanceData* GuildInstanceData::GetArtifact(int64_t lArtifactID) {
  // The result points at the table's own value, so it lasts no longer than that entry.
  return m_dicGuildArtifactInstanceData.Find(lArtifactID);
}

GuildRequestInstanceData* GuildInstanceData::GetRequestData(int64_t lUserID) const {
  const auto* ppRequest = m_dicGuildRequestInstanceData.Find(lUserID);
  return ppRequest ? ppRequest->get() : nullptr;
}

GuildChestInstanceData* GuildInstanceData::GetChestData(int64_t lChestID) const {
  const auto* ppChest = m_dicGuildChestInstanceData.Find(lChestID);
  return ppChest ? ppChest->get() : nullptr;
}

GuildHistoryInstanceData* GuildInstanceData::GetHistoryData(int64_t lHistoryID) const {
  for (const auto& pLine : m_listHistoryInstanceData) {
    if (pLine->UNIQUE_ID() == lHistoryID) return pLine.get();
  }
  return nullptr;
}

GuildRaidInstanceData* GuildInstanceData::GetRaidInstanceData(int64_t lRaidID) const {
  // Searching both tables lets a late update of an ended raid reach the existing record instead of
  // creating a second one under the same id.
  if (const auto* ppRaid = m_dicGuildRaidInstanceData.Find(lRaidID)) return ppRaid->get();
  const auto* ppRaid = m_dicGuildRaidCompleteData.Find(lRaidID);
  return ppRaid ? ppRaid->get() : nullptr;
}

// ---- Guild: members and raids ----

int32_t GuildInstanceData::GetMaxMember() const {
  // The level row is found from the guild's experience, not from a stored level.
  const GuildTemplateData* pLevel = GuildTemplateManager::Instance()->GetGuildTemplateData(m_lGuildExp);
  const int32_t nBase = pLevel ? pLevel->MAX_MEMBER_COUNT : 0;
  for (const auto& [lArtifactID, artifact] : m_dicGuildArtifactInstanceData) {
    // The first artifact with this key that yields a usable member stat decides the result;
    // several do not add up. One whose template, sheet or stat is missing is passed over and the
    // search goes on.
    if (artifact.ITEM_TKEY() != kMemberArtifactKey) continue;
    const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(artifact.ITEM_TKEY());
    const std::vector<std::string>* pSheets = pTemplate ? pTemplate->LIST_SUB_STAT_SHEET_NAME() : nullptr;
    if (!pSheets || pSheets->empty()) continue;
    const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(pSheets->front());
    // This is only a starting value for the out parameter. It differs from GUILD_MEMBER, so it
    // cannot pass the check below by itself.
    eStatType eStat = eStatType::ATTACK;
    double dValue = 0;
    if (!pSheet || !pSheet->GetFirstStat(artifact.LEVEL(), 0, 0, 0, eStat, dValue)) continue;
    if (eStat != eStatType::GUILD_MEMBER) continue;
    // A damaged sheet value adds nothing rather than an undefined count.
    const double dAdd = std::floor(dValue);
    // The test is written as a negated range so that NaN, for which both comparisons are false, is
    // caught along with infinities and huge values. It also keeps the cast to an integer below
    // well defined.
    if (!(dAdd > -1e9 && dAdd < 1e9)) return nBase;
    // The sum is made in 64 bits and then clamped, since a large base plus almost 1e9 would
    // overflow 32 bits. A base of 30 and a stat of 5.7 give 30 + 5 = 35; a stat of -2.5 floors to
    // -3 and gives 27.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{nBase} + static_cast<int64_t>(dAdd),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  return nBase;
}

GuildMemberInstanceData* GuildInstanceData::GetGuildMaster() const {
  // If more than one member has the MASTER status, the one filed first wins.
  for (const auto& [lUserID, pMember] : m_dicGuildMemberInstanceData) {
    if (pMember->MEMBER_STATUS() == eGuildMemberStatus::MASTER) return pMember.get();
  }
  return nullptr;
}

std::string GuildInstanceData::GetMasterName() const {
  const GuildMemberInstanceData* pMaster = GetGuildMaster();
  return pMaster ? pMaster->ACCOUNT_DATA().NICKNAME() : std::string();
}

void GuildInstanceData::ForceAddUser(const MemberPtr& pMember) {
  // Files the member without checking or changing its status, as fits records whose status was
  // already read from the server. AddJoinUser is the way in for someone who is joining now.
  if (pMember) m_dicGuildMemberInstanceData.Add(pMember->UNIQUE_ID(), pMember);
}

void GuildInstanceData::AddJoinUser(const MemberPtr& pMember, eGuildMemberStatus eStatus) {
  if (!pMember) return;
  // The old status has to be tested before SetGuildMember gives the member its new one. Anyone
  // already holding another status, a MASTER for example, is left as is and is not added.
  const eGuildMemberStatus eOld = pMember->MEMBER_STATUS();
  if (eOld != eGuildMemberStatus::NONE && eOld != eGuildMemberStatus::REQUEST) return;
  pMember->SetGuildMember(UNIQUE_ID(), eStatus);
  m_dicGuildMemberInstanceData.Add(pMember->UNIQUE_ID(), pMember);
}

void GuildInstanceData::RemoveJoinuser(int64_t lUserID) {
  // Take hands the shared pointer to this local, which keeps the member alive for ResetStatus even
  // if the table held the last reference. RemoveMember, by contrast, drops the entry without
  // resetting the member's status.
  MemberPtr pMember;
  if (m_dicGuildMemberInstanceData.Take(lUserID, pMember) && pMember) pMember->ResetStatus();
}

void GuildInstanceData::ParseMember(const json::NodePtr& arrMember) {
  // Callers pass this node in directly, so its kind is checked here; the private array readers
  // receive theirs from GetArray.
  if (!arrMember || !arrMember->IsArray()) return;
  for (const json::NodePtr& element : arrMember->Elements()) {
    if (!IsObjectNode(element)) continue;
    // A known member is updated in place rather than replaced, so other holders of the same shared
    // pointer see the new values too.
    if (GuildMemberInstanceData* pMember = GetGuildMember(GuildVG::GetLong(element, "ID"))) {
      (void)pMember->Parse(element);
      continue;
    }
    ForceAddUser(GuildMemberInstanceData::CreateInstanceData(element));
  }
}

GuildRaidInstanceData* GuildInstanceData::GetCurrentRaid() const {
  // The current raid is the earliest one still in the table. When it ends and is moved out, the
  // next in order takes its place without further bookkeeping.
  return m_dicGuildRaidInstanceData.Empty() ? nullptr : m_dicGuildRaidInstanceData.begin()->second.get();
}

GuildRaidInstanceData* GuildInstanceData::GetRaidByIndex(int32_t nRaidIndex) const {
  for (const auto& [lRaidID, pRaid] : m_dicGuildRaidInstanceData) {
    if (pRaid->GUILD_RAID_INDEX() == nRaidIndex) return pRaid.get();
  }
  return nullptr;
}

void GuildInstanceData::RefreshRaid(const json::NodePtr& dicRaid) {
  if (!IsObjectNode(dicRaid)) return;
  // The position check must follow the read, because an update in place may just have set the end
  // flag of a raid that is still filed as current.
  _ParseOneRaid(dicRaid);
  _CheckRaidPosition();
}

void GuildInstanceData::_CheckRaidPosition() {
  // The ids are gathered first because taking a raid out changes the table being walked. With
  // raids 5, 8 and 9 held and 5 ended, the list is {5}; afterwards 8 and 9 remain and
  // GetCurrentRaid returns 8.
  std::vector<int64_t> listEnded;
  for (const auto& [lRaidID, pRaid] : m_dicGuildRaidInstanceData) {
    if (pRaid->RAID_END()) listEnded.push_back(lRaidID);
  }
  for (const int64_t lRaidID : listEnded) {
    std::unique_ptr<GuildRaidInstanceData> pRaid;
    // Only the owning pointer moves between the tables. The raid object stays at its address, so
    // pointers to it remain valid. The move goes one way: nothing here brings an ended raid back.
    if (!m_dicGuildRaidInstanceData.Take(lRaidID, pRaid)) continue;
    m_dicGuildRaidCompleteData.Add(lRaidID, std::move(pRaid));
  }
}

// ---- Guild: deletions ----

bool GuildInstanceData::RemoveRequestByRecordID(int64_t lRequestID) {
  // The table is keyed by user id, so finding a request by its own id takes a walk. Returning
  // straight from Remove matters: the loop must not step on after its entry is gone.
  for (const auto& [lUserID, pRequest] : m_dicGuildRequestInstanceData) {
    if (pRequest->UNIQUE_ID() == lRequestID) return m_dicGuildRequestInstanceData.Remove(lUserID);
  }
  return false;
}

bool GuildInstanceData::RemoveHistory(int64_t lHistoryID) {
  // An iterator is needed for erase, so GetHistoryData, which returns a bare pointer, cannot serve
  // here. Erasing keeps the order of the remaining lines but destroys the line, so pointers to it
  // end here.
  const auto it = std::find_if(m_listHistoryInstanceData.begin(), m_listHistoryInstanceData.end(),
                               [&](const auto& pLine) { return pLine->UNIQUE_ID() == lHistoryID; });
  if (it == m_listHistoryInstanceData.end()) return false;
  m_listHistoryInstanceData.erase(it);
  return true;
}

// ---- Guild: fields ----

void GuildInstanceData::GUILD_NAME(std::string strName) {
  // This setter and those below mark the guild as changed even when the new value equals the old
  // one. Parse uses them too, so a guild that was just read also counts as changed.
  m_strGuildName = std::move(strName);
  MODIFIER(true);
}

void GuildInstanceData::GUILD_EXP(int64_t lExp) {
  m_lGuildExp = lExp;
  MODIFIER(true);
}

void GuildInstanceData::GUILD_MAKE_TICKS(int64_t lTicks) {
  // Neither Parse nor ToDictionary touches this value; it stays 0 until it is set here.
  m_lGuildMakeTicks = lTicks;
  MODIFIER(true);
}

void GuildInstanceData::GUILD_POINT(int64_t lPoint) {
  m_lGuildPoint = lPoint;
  MODIFIER(true);
}

void GuildInstanceData::GUILD_ANCIENT_TABLET(double dTablet) {
  m_dGuildAncientTablet = dTablet;
  MODIFIER(true);
}

void GuildInstanceData::FRAME_INDEX(int32_t nIndex) {
  m_nFrameIndex = nIndex;
  MODIFIER(true);
}

void GuildInstanceData::SYMBOL_INDEX(int32_t nIndex) {
  m_nSymbolIndex = nIndex;
  MODIFIER(true);
}

void GuildInstanceData::COLOR_INDEX(int32_t nIndex) {
  m_nColorIndex = nIndex;
  MODIFIER(true);
}

void GuildInstanceData::SetEmblemChange(int32_t nFrame, int32_t nSymbol, int32_t nColor) {
  // Using the three setters keeps the changed mark in one place; the indices are stored without a
  // range check.
  FRAME_INDEX(nFrame);
  SYMBOL_INDEX(nSymbol);
  COLOR_INDEX(nColor);
}
