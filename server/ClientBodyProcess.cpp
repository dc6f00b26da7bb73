#include "server/ClientBodyProcess.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/CharacterInstanceData.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/engine/Log.h"
#include "server/ClientAnswerLinks.h"

namespace {

using Body = ePacketBodyType;
using Manager = eInstanceManagerType;
using Handler = ClientBodyProcess::ClientPacketBodyProcessHandler;

// When a section's "MANAGER" is read: before the records, after them, or not at all.
enum class eManagerRead { NONE, FIRST, AFTER };

struct stRecordSection {
  Body m_eSection;
  Manager m_eManager;
  eManagerRead m_eManagerRead;
  // The secret shop replaces its offers: deletions go first, and a new offer keeps its own "ID".
  bool m_bDeleteFirst = false;
};

const stRecordSection kRecordSections[] = {
    {Body::ITEM_UPDATE, Manager::ITEM_MANAGER, eManagerRead::FIRST},
    {Body::CHARACTER_UPDATE, Manager::CHARACTER_MANAGER, eManagerRead::NONE},
    {Body::SKILL_UPDATE, Manager::SKILL_MANAGER, eManagerRead::NONE},
    {Body::TEAM_UPDATE, Manager::TEAM_MANAGER, eManagerRead::NONE},
    // The records go before the campaign team changes, so the team chosen reads the new stages.
    {Body::STAGE_UPDATE, Manager::STAGE_MANAGER, eManagerRead::AFTER},
    {Body::MISSION_UPDATE, Manager::MISSION_MANAGER, eManagerRead::NONE},
    {Body::POSTBOX_UPDATE, Manager::POSTBOX_MANAGER, eManagerRead::NONE},
    {Body::WRAITH_UPDATE, Manager::WRAITH_MANAGER, eManagerRead::NONE},
    {Body::SPEED_UPDATE, Manager::SPEED_MANAGER, eManagerRead::NONE},
    {Body::ALTAR_UPDATE, Manager::ALTAR_MANAGER, eManagerRead::FIRST},
    {Body::INFO_UPDATE, Manager::INFO_MANAGER, eManagerRead::NONE},
    {Body::TOMB_UPDATE, Manager::TOMB_MANAGER, eManagerRead::FIRST},
    {Body::SHOP_UPDATE, Manager::SHOP_MANAGER, eManagerRead::NONE},
    {Body::DAILY_PASS_UPDATE, Manager::DAILY_PASS_MANAGER, eManagerRead::NONE},
    {Body::AUTO_UPDATE, Manager::AUTO_MANAGER, eManagerRead::NONE},
    {Body::REFINERY_UPDATE, Manager::REFINERY_MANAGER, eManagerRead::FIRST},
    {Body::SECRET_SHOP_UPDATE, Manager::SECRET_SHOP_MANAGER, eManagerRead::NONE, true},
    {Body::ATTEND_UPDATE, Manager::ATTENDANCE_MANAGER, eManagerRead::NONE},
    {Body::PET_INCUBATOR_UPDATE, Manager::PET_INCUBATOR_MANAGER, eManagerRead::NONE},
    {Body::BATTLE_SOUL_UPDATE, Manager::BATTLE_SOUL_MANAGER, eManagerRead::NONE},
    {Body::QUIZ_UPDATE, Manager::QUIZ_MANAGER, eManagerRead::NONE},
    {Body::WRAITH_TOWER_UPDATE, Manager::WRAITH_TOWER_MANAGER, eManagerRead::NONE},
    {Body::EXCHANGE_UPDATE, Manager::EXCHANGE_MANAGER, eManagerRead::FIRST},
    // The server's daily reset instant stays on the server.
    {Body::DAILY_DUNGEON_UPDATE, Manager::DAILY_DUNGEON_MANAGER, eManagerRead::NONE},
};

const Body kCommunitySections[] = {
    Body::GUILD_RECOMMEND,    Body::GUILD_UPDATE,        Body::GUILD_DELETE,          Body::SELF_MEMBER,
    Body::MEMBER_INFO_LIST,   Body::REFRESH_RAID,        Body::ARENA_UPDATE,          Body::ARENA_RANKING,
    Body::ARENA_LEAGUE_STATE, Body::BREEZE_STATE_UPDATE, Body::BREEZE_MISSION_UPDATE, Body::BREEZE_RANKING,
    Body::CHAT_INFO_UPDATE,
};

ePacketResult _Unreadable(ePacketMessageType eType, const char* pWhy) {
  engine::Log("Unreadable answer to " + GetPacketMessageTypeName(eType) + ": " + pWhy);
  return ePacketResult::INVALID_ANSWER;
}

ePacketResult _ReadResult(ePacketMessageType eType, const json::NodePtr& result) {
  if (!result->IsObject()) return _Unreadable(eType, "PACKET_RESULT is not an object");
  const json::NodePtr code = result->Get("RESULT");
  if (!code || !code->IsInt()) return _Unreadable(eType, "PACKET_RESULT has no integer RESULT");
  const int64_t lCode = code->AsLong();
  if (lCode < std::numeric_limits<int32_t>::min() || lCode > std::numeric_limits<int32_t>::max()) {
    return _Unreadable(eType, "RESULT is out of range");
  }
  return static_cast<ePacketResult>(lCode);
}

json::NodePtr _AsObject(const json::NodePtr& value) { return value && value->IsObject() ? value : nullptr; }

json::NodePtr _Slot(const json::NodePtr& body, Body eKey, json::eKind eKind) {
  if (!body || !body->IsObject()) return nullptr;
  json::NodePtr value = body->Get(GetPacketBodyTypeName(eKey));
  return value && value->Kind() == eKind ? value : nullptr;
}

double _Number(const json::NodePtr& body, Body eKey) {
  if (!body || !body->IsObject()) return 0;
  const json::NodePtr value = body->Get(GetPacketBodyTypeName(eKey));
  return value && value->IsNumber() ? value->AsDouble() : 0;
}

int32_t _Integer(const json::NodePtr& body, Body eKey) {
  if (!body || !body->IsObject()) return 0;
  const json::NodePtr value = body->Get(GetPacketBodyTypeName(eKey));
  return value && value->IsNumber() ? value->AsInt() : 0;
}

BaseInstanceManager* _FindManager(const UserData& user, Manager eType) {
  for (BaseInstanceManager* pManager : user.GetManagerData()) {
    if (pManager && pManager->MANAGER_TYPE() == eType) return pManager;
  }
  return nullptr;
}

const stRecordSection* _FindRecordSection(Body eSection) {
  for (const stRecordSection& info : kRecordSections) {
    if (info.m_eSection == eSection) return &info;
  }
  return nullptr;
}

std::optional<int32_t> _GetRank(const BaseInstanceData& data) {
  const auto* pRank =
      dynamic_cast<const CharacterRankComponent*>(data.GetComponent(eInstanceComponentType::CHARACTER_RANK));
  if (!pRank) return std::nullopt;
  return pRank->RANK();
}

// Tells the live side that the record is about to go, then drops it.
void _RemoveRecord(Body eSection, BaseInstanceManager& manager, int64_t lUniqueID) {
  BaseInstanceData* pData = manager.GetAnswerRecord(lUniqueID);
  if (!pData) return;
  if (IClientAnswerLinks* pLinks = ClientAnswerLinks::Get()) {
    if (eSection == Body::ITEM_UPDATE) pLinks->ForgetHaveItem(static_cast<const ItemInstanceData&>(*pData));
    if (eSection == Body::CHARACTER_UPDATE) pLinks->ForgetCharacter(static_cast<const CharacterInstanceData&>(*pData));
    if (eSection == Body::SKILL_UPDATE) pLinks->ForgetSkill(*pData);
  }
  manager.RemoveAnswerRecord(lUniqueID);
}

void _ApplyDeletes(Body eSection, BaseInstanceManager& manager, const json::NodePtr& listDelete) {
  if (!listDelete) return;
  for (const json::NodePtr& id : listDelete->Elements()) {
    if (id && id->IsInt()) _RemoveRecord(eSection, manager, id->AsLong());
  }
}

void _ApplyRecord(const stRecordSection& info, const UserData& self, BaseInstanceManager& manager, int64_t lUniqueID,
                  const json::NodePtr& value) {
  BaseInstanceData* pData = manager.GetAnswerRecord(lUniqueID);
  const bool bNew = pData == nullptr;
  const std::optional<int32_t> nRankBefore = pData ? _GetRank(*pData) : std::nullopt;
  if (pData) {
    manager.ReadAnswerRecord(*pData, value);
    BaseInstanceManager::KeepAnswerID(*pData, lUniqueID);
  } else {
    const json::NodePtr id = info.m_bDeleteFirst && value ? value->Get("ID") : nullptr;
    if (id && id->IsInt()) lUniqueID = id->AsLong();
    if (id && id->IsString()) (void)ClientBodyProcess::ParseRecordID(id->StringView(), lUniqueID);
    pData = manager.AddAnswerRecord(lUniqueID, value);
  }
  if (!pData) return;
  IClientAnswerLinks* pLinks = ClientAnswerLinks::Get();
  if (!pLinks) return;
  switch (info.m_eSection) {
    case Body::ITEM_UPDATE:
      pLinks->RegisterHaveItem(self, static_cast<const ItemInstanceData&>(*pData));
      break;
    case Body::CHARACTER_UPDATE: {
      const std::optional<int32_t> nRankAfter = _GetRank(*pData);
      const bool bRankChanged = !bNew && nRankBefore && nRankAfter && *nRankBefore != *nRankAfter;
      pLinks->ApplyCharacter(self, static_cast<CharacterInstanceData&>(*pData), bNew, bRankChanged);
      break;
    }
    case Body::SKILL_UPDATE:
      pLinks->ApplySkill(self, *pData, bNew);
      break;
    default:
      break;
  }
}

void _RecordSection(ePacketMessageType, Body eSection, const json::NodePtr& section) {
  const stRecordSection* pInfo = _FindRecordSection(eSection);
  UserData* pSelf = UserManager::Instance()->GetSelf();
  if (!pInfo || !pSelf) return;
  BaseInstanceManager* pManager = _FindManager(*pSelf, pInfo->m_eManager);
  if (!pManager) return;
  const ClientBodyProcess::stSectionParts parts = pInfo->m_eManagerRead == eManagerRead::NONE
                                                      ? ClientBodyProcess::_ParseData(section)
                                                      : ClientBodyProcess::_ParseDataAndManager(section);
  if (parts.MANAGER && pInfo->m_eManagerRead == eManagerRead::FIRST) (void)pManager->Parse(parts.MANAGER);
  if (pInfo->m_bDeleteFirst) _ApplyDeletes(eSection, *pManager, parts.DELETE);
  if (parts.UPDATE) {
    for (const auto& [strKey, value] : parts.UPDATE->Members()) {
      int64_t lUniqueID = 0;
      if (!ClientBodyProcess::ParseRecordID(strKey, lUniqueID)) continue;
      _ApplyRecord(*pInfo, *pSelf, *pManager, lUniqueID, _AsObject(value));
    }
  }
  if (parts.MANAGER && pInfo->m_eManagerRead == eManagerRead::AFTER) (void)pManager->Parse(parts.MANAGER);
  if (!pInfo->m_bDeleteFirst) _ApplyDeletes(eSection, *pManager, parts.DELETE);
  if (auto* pItems = dynamic_cast<ItemInstanceManager*>(pManager)) pItems->AllCheckEquipItem();
  if (eSection == Body::STAGE_UPDATE) {
    if (IClientAnswerLinks* pLinks = ClientAnswerLinks::Get()) pLinks->ApplyStage(*pSelf);
  }
}

void _AccountSection(ePacketMessageType, Body, const json::NodePtr& section) {
  if (!section) return;
  for (const auto& [strKey, value] : section->Members()) {
    const json::NodePtr record = _AsObject(value);
    const json::NodePtr userID = record ? record->Get("USER_ID") : nullptr;
    const int64_t lUserID = userID ? userID->AsLong() : 0;
    if (lUserID == 0) {
      engine::Log("Account record " + strKey + " names no user; skipped");
      continue;
    }
    UserData* pUser = UserManager::Instance()->GetUserData(lUserID, true);
    (void)pUser->USER_INSTANCE().Parse(record);
    UserManager::Instance()->SELF_USER_ID(lUserID);
  }
}

void _CommunitySection(ePacketMessageType eType, Body eSection, const json::NodePtr& section) {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  IClientAnswerLinks* pLinks = ClientAnswerLinks::Get();
  if (pSelf && pLinks) pLinks->ReadCommunitySection(eType, eSection, section, *pSelf);
}

std::map<Body, Handler>& _Readers() {
  static std::map<Body, Handler> s_dicReader;
  return s_dicReader;
}

const std::map<Body, Handler>& _BuiltReaders() {
  if (_Readers().empty()) ClientBodyProcess::InitData();
  return _Readers();
}

}  // namespace

void ClientBodyProcess::InitData() {
  std::map<Body, Handler>& dicReader = _Readers();
  dicReader.clear();
  dicReader.emplace(Body::ACCOUNT_UPDATE, &_AccountSection);
  for (const stRecordSection& info : kRecordSections) dicReader.emplace(info.m_eSection, &_RecordSection);
  for (const Body eSection : kCommunitySections) dicReader.emplace(eSection, &_CommunitySection);
}

bool ClientBodyProcess::HasSectionReader(ePacketBodyType eSection) { return _BuiltReaders().contains(eSection); }

ePacketResult ClientBodyProcess::ProcessBody(ePacketMessageType eType, const json::NodePtr& body) {
  if (!body) return ePacketResult::SUCCESS;
  if (!body->IsObject()) return _Unreadable(eType, "the body is not an object");
  const std::map<Body, Handler>& dicReader = _BuiltReaders();
  ePacketResult eResult = ePacketResult::SUCCESS;
  for (const auto& [strKey, value] : body->Members()) {
    Body eKey = Body::PACKET_RESULT;
    if (!TryParsePacketBodyType(strKey, eKey)) continue;
    if (const auto it = dicReader.find(eKey); it != dicReader.end()) {
      if (!_AsObject(value)) {
        engine::Log("Section " + strKey + " of the answer to " + GetPacketMessageTypeName(eType) +
                    " is not an object; skipped");
        continue;
      }
      it->second(eType, eKey, value);
    } else if (eKey == Body::PACKET_RESULT && value) {
      eResult = _ReadResult(eType, value);
    }
  }
  return eResult;
}

json::NodePtr ClientBodyProcess::GetDictionaryData1(const json::NodePtr& body) {
  return _Slot(body, Body::DICTIONARY_DATA_1, json::eKind::Object);
}
json::NodePtr ClientBodyProcess::GetDictionaryData2(const json::NodePtr& body) {
  return _Slot(body, Body::DICTIONARY_DATA_2, json::eKind::Object);
}
json::NodePtr ClientBodyProcess::GetArrayData1(const json::NodePtr& body) {
  return _Slot(body, Body::ARRAY_DATA_1, json::eKind::Array);
}
json::NodePtr ClientBodyProcess::GetArrayData2(const json::NodePtr& body) {
  return _Slot(body, Body::ARRAY_DATA_2, json::eKind::Array);
}
json::NodePtr ClientBodyProcess::GetArrayData3(const json::NodePtr& body) {
  return _Slot(body, Body::ARRAY_DATA_3, json::eKind::Array);
}
int32_t ClientBodyProcess::GetIntData1(const json::NodePtr& body) { return _Integer(body, Body::SERVER_INT_DATA_1); }
int32_t ClientBodyProcess::GetIntData2(const json::NodePtr& body) { return _Integer(body, Body::SERVER_INT_DATA_2); }
double ClientBodyProcess::GetDoubleData1(const json::NodePtr& body) {
  return _Number(body, Body::SERVER_DOUBLE_DATA_1);
}
double ClientBodyProcess::GetDoubleData2(const json::NodePtr& body) {
  return _Number(body, Body::SERVER_DOUBLE_DATA_2);
}
std::string ClientBodyProcess::GetStringData1(const json::NodePtr& body) {
  const json::NodePtr value = _Slot(body, Body::SERVER_STRING_DATA_1, json::eKind::String);
  return value ? value->AsString() : std::string();
}
std::string ClientBodyProcess::GetStringData2(const json::NodePtr& body) {
  const json::NodePtr value = _Slot(body, Body::SERVER_STRING_DATA_2, json::eKind::String);
  return value ? value->AsString() : std::string();
}

bool ClientBodyProcess::ParseRecordID(std::string_view strKey, int64_t& lUniqueID) {
  if (strKey.empty()) return false;
  const char* pEnd = strKey.data() + strKey.size();
  int64_t lRead = 0;
  const auto [pStop, eError] = std::from_chars(strKey.data(), pEnd, lRead);
  if (eError != std::errc() || pStop != pEnd) return false;
  lUniqueID = lRead;
  return true;
}

ClientBodyProcess::stSectionParts ClientBodyProcess::_ParseData(const json::NodePtr& section) {
  stSectionParts parts;
  if (!section || !section->IsObject()) return parts;
  const json::NodePtr update = section->Get(BaseInstanceManager::UPDATE_DATA);
  const json::NodePtr listDelete = section->Get(BaseInstanceManager::DELETE_DATA);
  parts.UPDATE = update && update->IsObject() ? update : nullptr;
  parts.DELETE = listDelete && listDelete->IsArray() ? listDelete : nullptr;
  return parts;
}

ClientBodyProcess::stSectionParts ClientBodyProcess::_ParseDataAndManager(const json::NodePtr& section) {
  stSectionParts parts = _ParseData(section);
  if (!section || !section->IsObject()) return parts;
  const json::NodePtr manager = section->Get(BaseInstanceManager::MANAGER_DATA);
  parts.MANAGER = manager && manager->IsObject() ? manager : nullptr;
  return parts;
}
