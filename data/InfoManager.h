#pragma once
// Five small tables that tune the economy and the screens: the game-speed rows and speed-up
// products ("SPEED_INFO"), each screen's top-bar layout ("UI_TOP_CONTENTS"), how every statistics
// value changes and what a nickname change costs ("USER_INFO"), the automatic level-up products
// and the stats the automatic mode gives ("AUTO_INFO"), and the switches that show or hide whole
// contents ("CONTENTS_ON_OFF"). Read once when the manager is made, read-only afterwards.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ContentsConditionTypes.h"
#include "core/ManagerBase.h"
#include "data/FactorTable.h"
#include "data/InfoTypes.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

// The bought speed-ups; their names are the row keys of "SPEED_INFO".
enum class eSpeedInfoKey : int32_t {
  DOUBLE = 0,
  TRIPLE = 1,
};

// The automatic level-up products; their names are the row keys of "AUTO_INFO".
enum class eAutoInfoKey : int32_t {
  DAY = 0,
  WEEK = 1,
};

std::string_view GetSpeedInfoKeyName(eSpeedInfoKey eKey);
std::string_view GetAutoInfoKeyName(eAutoInfoKey eKey);
std::string_view GetContentsOnOffTypeName(eContentsOnOffType eType);
// Exact, case-sensitive match of an enumerator name.
bool TryParseContentsOnOffType(std::string_view strName, eContentsOnOffType& eType);

struct stSpeedInfo {
  std::string KEY;  // "DEFAULT" (normal speed) or an eSpeedInfoKey name
  std::string TITLE;
  std::string DESC;
  int32_t COST_TYPE = 0;  // 2: paid with an item
  std::string COST_ITEM_TKEY;
  double COST_ITEM_COUNT = 0;
  float SPEED = 0;
  int32_t MINUTE = 0;  // speed-up minutes one purchase adds
  std::string ICON;
  // Shop product keys of the speed-up packages: the shorter package first, then the longer one.
  std::vector<std::string> LIST_SPEED_PACKAGE;
};

struct stTopContents {
  std::string CONTENTS_TYPE;
  int32_t BACK_MODE = 0;
  std::string TITLE;
  std::string ICON;
  // Currency slots; "" hides the slot.
  std::string ITEM_TKEY_1;
  std::string ITEM_TKEY_2;
  std::string ITEM_TKEY_3;
  std::string ITEM_TKEY_4;
  std::string ITEM_EVENT_1;
  std::string ITEM_EVENT_2;
  std::string ITEM_EVENT_3;
  std::string ITEM_EVENT_4;
};

struct stInfoData {
  eInfoDataType DATA_TYPE = eInfoDataType::NONE;
  eInfoValueType VALUE_TYPE = eInfoValueType::NONE;
  int32_t GROUP = 0;
};

struct stUserNickNameCost {
  int32_t FREE_COUNT = 0;
  std::string REQUIRE_ITEM_TKEY;
  double REQUIRE_ITEM_COUNT = 0;
};

struct stAutoInfo {
  std::string KEY;
  std::string TITLE;
  std::string DESC;
  int32_t COST_TYPE = 0;
  std::string COST_ITEM_TKEY;
  double COST_ITEM_COUNT = 0;
  int32_t DAYS = 0;  // days of automatic mode the product gives
};

struct stContentOnOff {
  eContentsOnOffType TYPE = eContentsOnOffType::NONE;
  int32_t ENABLED = 0;  // on when above 0

  // "TYPE" must be exactly a switch name; anything else leaves the row empty (NONE, 0).
  void Parse(const json::NodePtr& dicData);
};

class InfoManager : public BaseManager<InfoManager> {
 public:
  static constexpr const char* DEFAULT_SPEED_KEY = "DEFAULT";

  void InitData() override;

  bool GetInfoData(eInfoDataType eDataType, stInfoData& infoData) const;
  bool GetDefaultSpeedInfo(stSpeedInfo& speedInfo) const;
  // False with an empty row when the table has no row of that key.
  bool GetSpeedInfo(std::string_view strKey, stSpeedInfo& speedInfo) const;
  bool GetSpeedInfo(eSpeedInfoKey eKey, stSpeedInfo& speedInfo) const;
  bool GetAutoInfo(std::string_view strKey, stAutoInfo& autoInfo) const;
  bool GetAutoInfo(eAutoInfoKey eKey, stAutoInfo& autoInfo) const;
  bool GetTopContents(std::string_view strKey, stTopContents& topContents) const;
  // The first layout of the table in load order; false with an empty row for an empty table.
  bool GetDefaultTopContents(stTopContents& topContents) const;
  const stUserNickNameCost& GetNickNameCost() const { return m_NickNameCost; }
  // Whether the table has a switch of that kind, on or off.
  bool IsValidContents(eContentsOnOffType eType) const;
  // A kind the table does not list counts as off.
  bool IsContentsOn(eContentsOnOffType eType) const;

  // What the automatic mode adds to the dark mage's live stats while it runs. Shared: the live
  // stats refer to this table, so it lives as long as the manager.
  const FactorTable& AUTO_FACTOR_TABLE() const { return m_AutoFactorTable; }
  FactorTable& AUTO_FACTOR_TABLE() { return m_AutoFactorTable; }

  // The table readers. Text that is empty, not JSON or without an object root adds nothing. A key
  // filed twice is logged and skipped: the first row stays and reading goes on.
  void _LoadSpeedInfo(const std::string& textAsset);
  void _LoadUITopContents(const std::string& textAsset);
  void _LoadUserInfo(const std::string& textAsset);
  void _LoadAutoInfo(const std::string& textAsset);
  void _LoadContentsOnOff(const std::string& textAsset);

 private:
  void _AddSpeedInfo(const std::string& strKey, const json::NodePtr& nodeData);
  void _AddTopContents(const json::NodePtr& nodeData);
  void _AddUserInfo(const json::NodePtr& nodeData);
  void _AddAutoInfo(const std::string& strKey, const json::NodePtr& nodeData);
  static void _AddAutoBuff(const json::NodePtr& nodeData, FactorTable& factorTable);

  std::map<eInfoDataType, stInfoData> m_dicInfoData;
  std::unordered_map<std::string, stSpeedInfo> m_dicSpeedInfo;
  std::unordered_map<std::string, stAutoInfo> m_dicAutoinfo;
  OrderedDictionary<stTopContents> m_dicTopContents;
  std::map<eContentsOnOffType, stContentOnOff> m_dicContensOnOff;
  stUserNickNameCost m_NickNameCost;
  FactorTable m_AutoFactorTable;
};
