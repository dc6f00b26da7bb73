#pragma once
// The account row of one player: the account key, the numeric user id, the selected portrait,
// the nickname and how often it changed, the latest request instant and the data index. It has
// the change flags of a record but is not one.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/IDataParse.h"
#include "data/InstanceTypes.h"

template <class R>
class RecordSchema;

class UserInstance : public IDataParse {
 public:
  // New random ids, a data index of 0, 1 or 2, both flags set.
  UserInstance();
  explicit UserInstance(std::string strUniqueID);

  eInstanceDataType DATA_TYPE() const { return eInstanceDataType::USER_DATA; }

  // Every setter below stores the value and sets both flags.
  const std::string& UNIQUE_STRING_ID() const { return m_strUniqueID; }
  void UNIQUE_STRING_ID(std::string strUniqueID);
  int64_t USER_ID() const { return m_UserID; }
  void USER_ID(int64_t lUserID);
  const std::string& SELECT_PORTRAIT_TKEY() const { return m_SelectPortraitTKey; }
  void SELECT_PORTRAIT_TKEY(std::string strKey);
  const std::string& NICK_NAME() const { return m_NickName; }
  void NICK_NAME(std::string strNickName);
  int32_t NICKNAME_CHANGE_COUNT() const { return m_nNickNameChangeCount; }
  void NICKNAME_CHANGE_COUNT(int32_t nCount);
  int64_t LAST_REQUEST_TICKS() const { return m_lLastRequestTicks; }
  void LAST_REQUEST_TICKS(int64_t lTicks);
  int32_t DATA_INDEX() const { return m_nDataIndex; }
  void DATA_INDEX(int32_t nIndex);

  bool FRESH_DATA() const { return m_bFreshData; }
  void FRESH_DATA(bool bFresh) { m_bFreshData = bFresh; }
  bool MODIFIER() const { return m_bModifier; }
  // True also sets FRESH_DATA; false never clears it.
  void MODIFIER(bool bModifier) {
    m_bModifier = bModifier;
    m_bFreshData = m_bFreshData || bModifier;
  }

  // The one table every form below is written and read from.
  static const RecordSchema<UserInstance>& FIELDS();

  // {"ID", "USER_ID" (text), "PORTRAIT", "NICKNAME", "NICKNAME_CHANGE_COUNT", "LAST_REQUEST_TICKS",
  // "D_I"}: the store form and the client form.
  json::NodePtr ToDictionary() const override;
  AnyDictionary ToNewDictionary() const override;
  // The first six members as texts, for the partner service's player data.
  std::vector<std::pair<std::string, std::string>> ToStrDictionary() const;
  std::string ToString() const;
  // Never fails: missing members and text that is no JSON object read as 0 or "". Sets both flags.
  bool Parse(const std::string& strText) override;
  bool Parse(const json::NodePtr& nodeData) override;

  // The whole "USER_DATA" statement of the local file store, its six values bound as parameters
  // (the data index is not kept there).
  stDBStatement GetSaveQuery() const;
  void ReadData(std::string strUniqueID, int64_t lUserID, std::string strPortraitKey, std::string strNickName,
                int32_t nNickNameChangeCount, int64_t lLastRequestTicks);

 private:
  void _Mark() { MODIFIER(true); }

  std::string m_strUniqueID;
  int64_t m_UserID = 0;
  std::string m_SelectPortraitTKey;
  std::string m_NickName;
  int32_t m_nNickNameChangeCount = 0;
  int64_t m_lLastRequestTicks = 0;
  int32_t m_nDataIndex = 0;
  bool m_bFreshData = true;
  bool m_bModifier = true;
};
