/*
 * Builds the body of a server answer as a JSON object with one entry per body type: account,
 * result code, changed game records and loose extra values. A table ties each record section to
 * the manager that holds its records and to the rule for sending that manager's own data. The
 * named section writers look their row up there, find the manager in the user and write its
 * records, while handlers with their own record list enter through SetChangeRecords. Writing is
 * not read-only: a record's modified flag is cleared as it goes into the answer, so a later
 * checked pass leaves it out until it changes again.
 */
#include "server/VirtualServerBodyMaker.h"

#include <utility>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/UserData.h"

namespace {

using Form = VirtualServerBodyMaker::eManagerForm;
using Body = ePacketBodyType;
using Manager = eInstanceManagerType;

// Each row reads section, manager, form. The form decides whether MANAGER_DATA goes along: NONE
// leaves it out, ALWAYS sends it with each write of the section, WHEN_MODIFIED only while the
// manager's flag is set. Lookups stop at the first row with a matching section, so a second row
// for the same section would never be reached.
const std::vector<VirtualServerBodyMaker::stSectionInfo> kSections = {
    {Body::ITEM_UPDATE, Manager::ITEM_MANAGER, Form::WHEN_MODIFIED},
    {Body::CHARACTER_UPDATE, Manager::CHARACTER_MANAGER, Form::NONE},
    {Body::SKILL_UPDATE, Manager::SKILL_MANAGER, Form::NONE},
    {Body::TEAM_UPDATE, Manager::TEAM_MANAGER, Form::NONE},
    {Body::STAGE_UPDATE, Manager::STAGE_MANAGER, Form::ALWAYS},
    {Body::MISSION_UPDATE, Manager::MISSION_MANAGER, Form::NONE},
    {Body::POSTBOX_UPDATE, Manager::POSTBOX_MANAGER, Form::NONE},
    {Body::WRAITH_UPDATE, Manager::WRAITH_MANAGER, Form::NONE},
    {Body::SPEED_UPDATE, Manager::SPEED_MANAGER, Form::NONE},
    {Body::ALTAR_UPDATE, Manager::ALTAR_MANAGER, Form::ALWAYS},
    {Body::INFO_UPDATE, Manager::INFO_MANAGER, Form::NONE},
    {Body::TOMB_UPDATE, Manager::TOMB_MANAGER, Form::ALWAYS},
    {Body::SHOP_UPDATE, Manager::SHOP_MANAGER, Form::NONE},
    {Body::DAILY_PASS_UPDATE, Manager::DAILY_PASS_MANAGER, Form::NONE},
    {Body::AUTO_UPDATE, Manager::AUTO_MANAGER, Form::NONE},
    {Body::REFINERY_UPDATE, Manager::REFINERY_MANAGER, Form::ALWAYS},
    {Body::SECRET_SHOP_UPDATE, Manager::SECRET_SHOP_MANAGER, Form::NONE},
    {Body::ATTEND_UPDATE, Manager::ATTENDANCE_MANAGER, Form::NONE},
    {Body::PET_INCUBATOR_UPDATE, Manager::PET_INCUBATOR_MANAGER, Form::NONE},
    {Body::BATTLE_SOUL_UPDATE, Manager::BATTLE_SOUL_MANAGER, Form::NONE},
    {Body::QUIZ_UPDATE, Manager::QUIZ_MANAGER, Form::NONE},
    {Body::WRAITH_TOWER_UPDATE, Manager::WRAITH_TOWER_MANAGER, Form::NONE},
    {Body::EXCHANGE_UPDATE, Manager::EXCHANGE_MANAGER, Form::ALWAYS},
    {Body::DAILY_DUNGEON_UPDATE, Manager::DAILY_DUNGEON_MANAGER, Form::ALWAYS},
};

// Linear search by the manager's own type; null slots in the user's list are skipped, and null
// comes back when the user has no such manager.
BaseInstanceManager* _FindManager(const UserData& user, eInstanceManagerType eType) {
  for (BaseInstanceManager* pManager : user.GetManagerData()) {
    if (pManager && pManager->MANAGER_TYPE() == eType) return pManager;
  }
  return nullptr;
}

const VirtualServerBodyMaker::stSectionInfo* _FindSectionInfo(ePacketBodyType eSection) {
  for (const VirtualServerBodyMaker::stSectionInfo& info : kSections) {
    if (info.m_eSection == eSection) return &info;
  }
  return nullptr;
}

// Puts one section into the body. A null body returns before a flag is touched, so the changes
// stay pending for a later answer.
void _WriteRecords(const json::NodePtr& body, BaseInstanceManager& manager,
                   const VirtualServerBodyMaker::stSectionInfo& info, const std::vector<BaseInstanceData*>& listData,
                   bool bModifierCheck) {
  if (!body) return;
  json::NodePtr dicUpdate = json::Node::MakeObject();
  VirtualServerBodyMaker::_MissionChangeCheck(dicUpdate, manager, listData, bModifierCheck);
  json::NodePtr dicSection = json::Node::MakeObject();
  dicSection->Set(BaseInstanceManager::UPDATE_DATA, dicUpdate);
  // For example, a STAGE_UPDATE carries its manager data even if nothing changed, an ITEM_UPDATE
  // only when the item manager is flagged, and a TEAM_UPDATE not at all.
  if (info.m_eManagerForm == Form::ALWAYS || (info.m_eManagerForm == Form::WHEN_MODIFIED && manager.MODIFIER())) {
    dicSection->Set(BaseInstanceManager::MANAGER_DATA, manager.ToDictionary());
    // Only the manager sent when changed owes the client nothing more; FRESH_DATA stays for the store.
    if (info.m_eManagerForm == Form::WHEN_MODIFIED) manager.MODIFIER(false);
  }
  // Runs whether or not a record was written, because the manager's deletions are kept apart from
  // the record list.
  manager.ClientDeleteDataToArray(dicSection, true);
  // The section is set even when its UPDATE_DATA came out empty.
  body->Set(GetPacketBodyTypeName(info.m_eSection), dicSection);
}

// Without a user, or without the row's manager, the body gets no entry for the section at all.
void _WriteSection(const json::NodePtr& body, UserData* pUser, const VirtualServerBodyMaker::stSectionInfo& info,
                   bool bModifierCheck) {
  if (!body || !pUser) return;
  BaseInstanceManager* pManager = _FindManager(*pUser, info.m_eManager);
  if (!pManager) return;
  _WriteRecords(body, *pManager, info, pManager->GetInstanceDataList(), bModifierCheck);
}

void _WriteNamedSection(const json::NodePtr& body, ePacketBodyType eSection, UserData* pUser, bool bModifierCheck) {
  VirtualServerBodyMaker::SetChangeSection(body, eSection, pUser, bModifierCheck);
}

// A null, empty or wrong-kind value leaves the key out of the body, so a reader has to treat a
// missing key as "nothing to report".
void _SetIfFilled(const json::NodePtr& body, ePacketBodyType eKey, const json::NodePtr& value, json::eKind eKind) {
  if (body && value && value->Kind() == eKind && value->Size() > 0) body->Set(GetPacketBodyTypeName(eKey), value);
}

// Unlike _SetIfFilled this writes whatever it is given, so a 0 or an empty string still appears
// under its key.
void _SetValue(const json::NodePtr& body, ePacketBodyType eKey, json::NodePtr value) {
  if (body) body->Set(GetPacketBodyTypeName(eKey), std::move(value));
}

}  // namespace

// The reference is to the one shared table, in row order.
const std::vector<VirtualServerBodyMaker::stSectionInfo>& VirtualServerBodyMaker::GetSectionList() { return kSections; }

// The code travels as a number inside a small object, {"RESULT": n}, not directly under the body
// key.
void VirtualServerBodyMaker::SetResult(const json::NodePtr& body, ePacketResult eResult) {
  json::NodePtr dicResult = json::Node::MakeObject();
  dicResult->Set("RESULT", json::Node::MakeInt(static_cast<int>(eResult)));
  _SetValue(body, Body::PACKET_RESULT, dicResult);
}

// The account is a single record, written as an object with one entry keyed by the user's unique
// id. No modified flag is consulted or cleared here.
void VirtualServerBodyMaker::SetChangeAccount(const json::NodePtr& body, const UserData* pUser) {
  if (!pUser) return;
  json::NodePtr dicAccount = json::Node::MakeObject();
  dicAccount->Set(pUser->USER_INSTANCE().UNIQUE_STRING_ID(), pUser->USER_INSTANCE().ToDictionary());
  _SetValue(body, Body::ACCOUNT_UPDATE, dicAccount);
}

BaseInstanceManager* VirtualServerBodyMaker::FindSectionManager(const UserData& user, ePacketBodyType eSection) {
  const stSectionInfo* pInfo = _FindSectionInfo(eSection);
  return pInfo ? _FindManager(user, pInfo->m_eManager) : nullptr;
}

// Writes exactly the records handed in, whether flagged or not, and clears their flags. The
// manager is not checked against the section's row, so the caller must pass the matching one, as
// FindSectionManager returns it. False means only that the section has no row.
bool VirtualServerBodyMaker::SetChangeRecords(const json::NodePtr& body, ePacketBodyType eSection,
                                              BaseInstanceManager& manager,
                                              const std::vector<BaseInstanceData*>& listData) {
  const stSectionInfo* pInfo = _FindSectionInfo(eSection);
  if (!pInfo) return false;
  _WriteRecords(body, manager, *pInfo, listData, false);
  return true;
}

// True says the section is known, not that something was written: a null body, a null user or an
// absent manager still gives true.
bool VirtualServerBodyMaker::SetChangeSection(const json::NodePtr& body, ePacketBodyType eSection, UserData* pUser,
                                              bool bModifierCheck) {
  for (const stSectionInfo& info : kSections) {
    if (info.m_eSection != eSection) continue;
    _WriteSection(body, pUser, info, bModifierCheck);
    return true;
  }
  return false;
}

// Serves every section, not just missions. With bModifierCheck and three records of which one is
// flagged, dicUpdate gains one entry; without it, all three. Entries are keyed by the record's
// unique id.
void VirtualServerBodyMaker::_MissionChangeCheck(const json::NodePtr& dicUpdate, const BaseInstanceManager& manager,
                                                 const std::vector<BaseInstanceData*>& listData, bool bModifierCheck) {
  if (!dicUpdate) return;
  for (BaseInstanceData* pData : listData) {
    if (!pData || (bModifierCheck && !pData->MODIFIER())) continue;
    // Cleared for unflagged records too when the check is off, and a record listed twice in a
    // checked pass is therefore written once.
    pData->MODIFIER(false);
    dicUpdate->Set(pData->UNIQUE_ID_STRING(), manager.ToAnswerDictionary(*pData));
  }
}

// Defines one public writer per section, each differing only in its body type; the table supplies
// the rest. A new section needs a row in kSections as well, since without one its writer finds
// nothing and leaves the body unchanged.
#define VORNA_SECTION_WRITER(name, section)                                                            \
  void VirtualServerBodyMaker::name(const json::NodePtr& body, UserData* pUser, bool bModifierCheck) { \
    _WriteNamedSection(body, Body::section, pUser, bModifierCheck);                                    \
  }
VORNA_SECTION_WRITER(SetChangeItem, ITEM_UPDATE)
VORNA_SECTION_WRITER(SetChangeCharacter, CHARACTER_UPDATE)
VORNA_SECTION_WRITER(SetChangeSkill, SKILL_UPDATE)
VORNA_SECTION_WRITER(SetChangeTeam, TEAM_UPDATE)
VORNA_SECTION_WRITER(SetChangeStageInfo, STAGE_UPDATE)
VORNA_SECTION_WRITER(SetChangeMission, MISSION_UPDATE)
VORNA_SECTION_WRITER(SetChangePostBox, POSTBOX_UPDATE)
VORNA_SECTION_WRITER(SetChangeWraith, WRAITH_UPDATE)
VORNA_SECTION_WRITER(SetChangeSpeed, SPEED_UPDATE)
VORNA_SECTION_WRITER(SetChangeAltar, ALTAR_UPDATE)
VORNA_SECTION_WRITER(SetChangeInfoData, INFO_UPDATE)
VORNA_SECTION_WRITER(SetChangeTomb, TOMB_UPDATE)
VORNA_SECTION_WRITER(SetChangeShop, SHOP_UPDATE)
VORNA_SECTION_WRITER(SetChangeDailyPass, DAILY_PASS_UPDATE)
VORNA_SECTION_WRITER(SetChangeAuto, AUTO_UPDATE)
VORNA_SECTION_WRITER(SetChangeRefinery, REFINERY_UPDATE)
VORNA_SECTION_WRITER(SetChangeSecretShop, SECRET_SHOP_UPDATE)
VORNA_SECTION_WRITER(SetChangeAttend, ATTEND_UPDATE)
VORNA_SECTION_WRITER(SetChangePetIncubator, PET_INCUBATOR_UPDATE)
VORNA_SECTION_WRITER(SetChangeBattleSoul, BATTLE_SOUL_UPDATE)
VORNA_SECTION_WRITER(SetChangeQuiz, QUIZ_UPDATE)
VORNA_SECTION_WRITER(SetChangeWraithTower, WRAITH_TOWER_UPDATE)
VORNA_SECTION_WRITER(SetChangeExchange, EXCHANGE_UPDATE)
VORNA_SECTION_WRITER(SetChangeDailyDungeon, DAILY_DUNGEON_UPDATE)
#undef VORNA_SECTION_WRITER

void VirtualServerBodyMaker::SetDictionaryData1(const json::NodePtr& body, const json::NodePtr& dicValue) {
  // Only a non-empty object is accepted here; an array passed by mistake is dropped silently.
  _SetIfFilled(body, Body::DICTIONARY_DATA_1, dicValue, json::eKind::Object);
}
void VirtualServerBodyMaker::SetDictionaryData2(const json::NodePtr& body, const json::NodePtr& dicValue) {
  _SetIfFilled(body, Body::DICTIONARY_DATA_2, dicValue, json::eKind::Object);
}
// The array slots take only a non-empty array, so an empty reward list sends no key.
void VirtualServerBodyMaker::SetArrayData1(const json::NodePtr& body, const json::NodePtr& arrValue) {
  _SetIfFilled(body, Body::ARRAY_DATA_1, arrValue, json::eKind::Array);
}
void VirtualServerBodyMaker::SetArrayData2(const json::NodePtr& body, const json::NodePtr& arrValue) {
  _SetIfFilled(body, Body::ARRAY_DATA_2, arrValue, json::eKind::Array);
}
void VirtualServerBodyMaker::SetArrayData3(const json::NodePtr& body, const json::NodePtr& arrValue) {
  _SetIfFilled(body, Body::ARRAY_DATA_3, arrValue, json::eKind::Array);
}
// The scalar slots are always written when there is a body, so a value of 0 reaches the reader as
// 0 and not as a missing key. Calling the same setter again targets the same key, so one answer
// has room for one value per slot.
void VirtualServerBodyMaker::SetTempInt1(const json::NodePtr& body, int32_t nValue) {
  _SetValue(body, Body::SERVER_INT_DATA_1, json::Node::MakeInt(nValue));
}
void VirtualServerBodyMaker::SetTempInt2(const json::NodePtr& body, int32_t nValue) {
  _SetValue(body, Body::SERVER_INT_DATA_2, json::Node::MakeInt(nValue));
}
void VirtualServerBodyMaker::SetTempDouble1(const json::NodePtr& body, double dValue) {
  _SetValue(body, Body::SERVER_DOUBLE_DATA_1, json::Node::MakeDouble(dValue));
}
void VirtualServerBodyMaker::SetTempDouble2(const json::NodePtr& body, double dValue) {
  _SetValue(body, Body::SERVER_DOUBLE_DATA_2, json::Node::MakeDouble(dValue));
}
void VirtualServerBodyMaker::SetTempString1(const json::NodePtr& body, const std::string& strValue) {
  _SetValue(body, Body::SERVER_STRING_DATA_1, json::Node::MakeString(strValue));
}
void VirtualServerBodyMaker::SetTempString2(const json::NodePtr& body, const std::string& strValue) {
  _SetValue(body, Body::SERVER_STRING_DATA_2, json::Node::MakeString(strValue));
}
