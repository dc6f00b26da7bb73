#pragma once
// What a new account starts with ("INIT_DATA"): the portrait, items, characters, teams, speed-up
// time, mails and tombs that the local game server grants once when it prepares a new account.
// The lists keep table order, also for rows naming templates that do not exist; the set-up skips
// those.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "data/InfoManager.h"
#include "platform/json/Json.h"

struct stInitPortraitData {
  std::string PORTRAIT_ITEM_TEMPLATE_TKEY;  // "PORTRAIT_TEMPLATE_TKEY"
};

struct stInitCharacterData {
  std::string CHARACTER_TEMPLATE_KEY;  // "CHARACTER_TEMPLATE_ID"
  // Applied to the new character's components when above 0.
  int32_t CHARACTER_RANK = 0;     // "RANK"
  int32_t CHARACTER_ENHANCE = 0;  // "ENHANCE"
  int32_t CHARACTER_LEVEL = 0;    // "LEVEL"
};

struct stInitItemData {
  std::string ITEM_TEMPLATE_KEY;  // "ITEM_TEMPLATE_ID"
  int32_t ITEM_LEVEL = 0;         // "ITEM_LEVEL"
  int32_t ITEM_SUPER_LEVEL = 0;   // "ITEM_SUPER_LEVEL"
  double COUNT = 0;               // "COUNT"
};

struct stInitTeamData {
  // "TEAM_TYPE": an eTeamInstanceType number; the team kinds belong to character growth.
  int32_t TEAM_INSTANCE_TYPE = 0;
  // "CHAR_LIST": member template keys in order, empty texts left out.
  std::vector<std::string> LIST_CHARACTER_TEMPLATE;
};

struct stInitSpeed {
  eSpeedInfoKey SPEED_KEY = eSpeedInfoKey::DOUBLE;  // "SPEED_ID", by value name
  float MINUTES = 0;                                // "MINUTE"
};

struct stInitPostBox {
  std::string TITLE;              // string-table key of the title
  std::string DESC;               // string-table key of the text
  std::string ITEM_TEMPLATE_KEY;  // "ITEM_TEMPLATE_ID": the reward key
  double COUNT = 0;
  int32_t POST_TYPE = 0;  // "TYPE": the mailbox's reward kind
};

struct stInitTombData {
  std::string TOMB_TEMPLATE_KEY;  // "TOMB_TKEY"
  int32_t ACCOUNT_LEVEL = 0;      // the account level the tomb is made at
};

class InitItemManager : public BaseManager<InitItemManager> {
 public:
  void InitData() override;

  const std::vector<stInitPortraitData>& LIST_INIT_PORTRAIT() const { return m_listInitPortrait; }
  const std::vector<stInitCharacterData>& LIST_INIT_CHARACTER() const { return m_listInitCharacter; }
  const std::vector<stInitItemData>& LIST_INIT_ITEM() const { return m_listInitItem; }
  const std::vector<stInitTeamData>& LIST_INIT_TEAM() const { return m_listInitTeamData; }
  const std::vector<stInitSpeed>& LIST_INIT_SPEED() const { return m_listInitSpeed; }
  const std::vector<stInitPostBox>& LIST_INIT_POSTBOX() const { return m_listInitPostBox; }
  const std::vector<stInitTombData>& LIST_INIT_TOMB() const { return m_listInitTomb; }

  // Sheets are taken by exact name and only when they are arrays; others are skipped. Text that
  // is not JSON or whose root is not an object is logged and reads nothing.
  void _LoadInitData(const std::string& strText);

 private:
  void _ReadPortrait(const json::NodePtr& nodeData);
  void _ReadCharacter(const json::NodePtr& nodeData);
  void _ReadItem(const json::NodePtr& nodeData);
  void _ReadTeam(const json::NodePtr& nodeData);
  void _ReadSpeed(const json::NodePtr& nodeData);
  void _ReadPostBox(const json::NodePtr& nodeData);
  void _ReadTomb(const json::NodePtr& nodeData);

  std::vector<stInitPortraitData> m_listInitPortrait;
  std::vector<stInitCharacterData> m_listInitCharacter;
  std::vector<stInitItemData> m_listInitItem;
  std::vector<stInitTeamData> m_listInitTeamData;
  std::vector<stInitSpeed> m_listInitSpeed;
  std::vector<stInitPostBox> m_listInitPostBox;
  std::vector<stInitTombData> m_listInitTomb;
};
