#include "data/UserInstance.h"

#include "core/VornaGlobal.h"

UserInstance::UserInstance() : UserInstance(VornaGlobal::GenerateStringID()) {}

UserInstance::UserInstance(std::string strUniqueID)
    : m_strUniqueID(std::move(strUniqueID)),
      m_UserID(VornaGlobal::GenerateID()),
      m_nDataIndex(VornaGlobal::IntRandom(0, 3)) {}

void UserInstance::UNIQUE_STRING_ID(std::string strUniqueID) {
  m_strUniqueID = std::move(strUniqueID);
  _Mark();
}

void UserInstance::USER_ID(int64_t lUserID) {
  m_UserID = lUserID;
  _Mark();
}

void UserInstance::SELECT_PORTRAIT_TKEY(std::string strKey) {
  m_SelectPortraitTKey = std::move(strKey);
  _Mark();
}

void UserInstance::NICK_NAME(std::string strNickName) {
  m_NickName = std::move(strNickName);
  _Mark();
}

void UserInstance::NICKNAME_CHANGE_COUNT(int32_t nCount) {
  m_nNickNameChangeCount = nCount;
  _Mark();
}

void UserInstance::LAST_REQUEST_TICKS(int64_t lTicks) {
  m_lLastRequestTicks = lTicks;
  _Mark();
}

void UserInstance::DATA_INDEX(int32_t nIndex) {
  m_nDataIndex = nIndex;
  _Mark();
}

json::NodePtr UserInstance::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(m_strUniqueID));
  node->Set("USER_ID", json::Node::MakeString(std::to_string(m_UserID)));
  node->Set("PORTRAIT", json::Node::MakeString(m_SelectPortraitTKey));
  node->Set("NICKNAME", json::Node::MakeString(m_NickName));
  node->Set("NICKNAME_CHANGE_COUNT", json::Node::MakeInt(m_nNickNameChangeCount));
  node->Set("LAST_REQUEST_TICKS", json::Node::MakeInt(m_lLastRequestTicks));
  node->Set("D_I", json::Node::MakeInt(m_nDataIndex));
  return node;
}

AnyDictionary UserInstance::ToNewDictionary() const {
  return {
      {"ID", m_strUniqueID},
      {"USER_ID", std::to_string(m_UserID)},
      {"PORTRAIT", m_SelectPortraitTKey},
      {"NICKNAME", m_NickName},
      {"NICKNAME_CHANGE_COUNT", m_nNickNameChangeCount},
      {"LAST_REQUEST_TICKS", m_lLastRequestTicks},
      {"D_I", m_nDataIndex},
  };
}

std::vector<std::pair<std::string, std::string>> UserInstance::ToStrDictionary() const {
  return {
      {"ID", m_strUniqueID},
      {"USER_ID", std::to_string(m_UserID)},
      {"PORTRAIT", m_SelectPortraitTKey},
      {"NICKNAME", m_NickName},
      {"NICKNAME_CHANGE_COUNT", std::to_string(m_nNickNameChangeCount)},
      {"LAST_REQUEST_TICKS", std::to_string(m_lLastRequestTicks)},
  };
}

std::string UserInstance::ToString() const { return ToDictionary()->ToString(); }

bool UserInstance::Parse(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  return Parse(parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr);
}

bool UserInstance::Parse(const json::NodePtr& nodeData) {
  m_strUniqueID = VornaGlobal::GetString(nodeData, "ID");
  m_UserID = VornaGlobal::GetLong(nodeData, "USER_ID");
  m_SelectPortraitTKey = VornaGlobal::GetString(nodeData, "PORTRAIT");
  m_NickName = VornaGlobal::GetString(nodeData, "NICKNAME");
  m_nNickNameChangeCount = VornaGlobal::GetInteger(nodeData, "NICKNAME_CHANGE_COUNT");
  m_lLastRequestTicks = VornaGlobal::GetLong(nodeData, "LAST_REQUEST_TICKS");
  m_nDataIndex = VornaGlobal::GetInteger(nodeData, "D_I");
  _Mark();
  return true;
}

stDBStatement UserInstance::GetSaveQuery() const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceDataTypeName(DATA_TYPE()) + " VALUES (?,?,?,?,?,?)";
  statement.PARAMS = {
      AnyValue(m_strUniqueID),          AnyValue(m_UserID),
      AnyValue(m_SelectPortraitTKey),   AnyValue(m_NickName),
      AnyValue(m_nNickNameChangeCount), AnyValue(m_lLastRequestTicks),
  };
  return statement;
}

void UserInstance::ReadData(std::string strUniqueID, int64_t lUserID, std::string strPortraitKey,
                            std::string strNickName, int32_t nNickNameChangeCount, int64_t lLastRequestTicks) {
  m_strUniqueID = std::move(strUniqueID);
  m_UserID = lUserID;
  m_SelectPortraitTKey = std::move(strPortraitKey);
  m_NickName = std::move(strNickName);
  m_nNickNameChangeCount = nNickNameChangeCount;
  m_lLastRequestTicks = lLastRequestTicks;
  _Mark();
}
