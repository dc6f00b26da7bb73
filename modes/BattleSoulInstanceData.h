#pragma once
// One battle-soul run of one player: the next stage of the ladder, the run's counters, the
// current opponent (another player's arena profile), the HP both sides carry from fight to fight
// and a snapshot of every opponent beaten.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;
class BattleSoulTemplateData;

// One character of a beaten opponent.
struct stBattleSoulClearDataCharacter {
  std::string CHAR_TEMPLATE_KEY;
  int32_t ENHANCE = 0;
  int32_t RANK = 0;
  std::string COSTUME_TKEY;
};

// One beaten opponent: {"NICK", "ACCOUNT_LEVEL", "CHAR_LIST"}; the pet is not kept.
class BattleSoulClearData {
 public:
  std::vector<stBattleSoulClearDataCharacter> LIST_CHARACTER;
  std::string NICK_NAME;
  int32_t ACCOUNT_LEVEL = 0;

  json::NodePtr ToDictionary() const;
  // A missing object leaves the entry empty; character entries that are no objects are skipped.
  void Parse(const json::NodePtr& nodeData);
  // Filled from an arena profile: its account summary and its saved characters in profile order.
  void ReadProfile(const json::NodePtr& dicProfile);
};

class BattleSoulInstanceData : public BaseInstanceData {
 public:
  BattleSoulInstanceData();
  explicit BattleSoulInstanceData(int64_t lUniqueID);

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::BATTLE_SOUL_DATA; }

  // The counters, the date and the opponent mark the record.
  int64_t DATE_TICKS() const { return m_lDateTicks; }
  void DATE_TICKS(int64_t lTicks) {
    m_lDateTicks = lTicks;
    MODIFIER(true);
  }
  int32_t STAGE_NUMBER() const { return m_nStageNumber; }
  void STAGE_NUMBER(int32_t nStage) {
    m_nStageNumber = nStage;
    MODIFIER(true);
  }
  int32_t BUY_COUNT() const { return m_buyCount; }
  void BUY_COUNT(int32_t nCount) {
    m_buyCount = nCount;
    MODIFIER(true);
  }
  int32_t REFRESH_COUNT() const { return m_refreshCount; }
  void REFRESH_COUNT(int32_t nCount) {
    m_refreshCount = nCount;
    MODIFIER(true);
  }
  int32_t RESET_COUNT() const { return m_resetCount; }
  void RESET_COUNT(int32_t nCount) {
    m_resetCount = nCount;
    MODIFIER(true);
  }
  // Setting the key looks the template up (none for "" or an unknown key); marks nothing.
  const std::string& TEMPLATE_KEY() const { return m_templateKey; }
  void TEMPLATE_KEY(std::string_view strKey);
  // Setting a template copies its key; marks nothing.
  const BattleSoulTemplateData* TEMPLATE_DATA() const { return m_templateData; }
  void TEMPLATE_DATA(const BattleSoulTemplateData* pTemplate);
  // Always an object (empty before the first opponent).
  const json::NodePtr& DIC_LAST_ENEMY_INFO() const { return m_dicLastEnemyInfo; }
  void DIC_LAST_ENEMY_INFO(json::NodePtr dicEnemy);

  // Character template key -> remaining HP as a fraction of maximum HP; 0 is dead, no entry full.
  std::map<std::string, float>& DIC_REST_HP() { return m_dicRestHP; }
  const std::map<std::string, float>& DIC_REST_HP() const { return m_dicRestHP; }
  void DIC_REST_HP(std::map<std::string, float> dic) { m_dicRestHP = std::move(dic); }
  std::map<std::string, float>& DIC_REST_ENEMY_HP() { return m_dicRestEnemyHP; }
  const std::map<std::string, float>& DIC_REST_ENEMY_HP() const { return m_dicRestEnemyHP; }
  void DIC_REST_ENEMY_HP(std::map<std::string, float> dic) { m_dicRestEnemyHP = std::move(dic); }
  // "S_" + stage number -> the opponent beaten at that stage.
  std::map<std::string, BattleSoulClearData>& DIC_CLEAR_DATA() { return m_dicClearData; }
  const std::map<std::string, BattleSoulClearData>& DIC_CLEAR_DATA() const { return m_dicClearData; }

  // Back to stage 1 with every counter 0, no opponent and full HP; the snapshots stay. Marks.
  void InitBattleSoul();
  // Merges key -> fraction into the map (emptied first with bClear); members that are no numbers
  // are skipped. Marks, also for a missing object.
  void SetRestHP(const json::NodePtr& dicRestHP, bool bClear);
  void SetRestEnemyHP(const json::NodePtr& dicRestHP, bool bClear);
  void SetRestHP(const std::string& strCharKey, float fRestHP);
  void SetRestEnemyHP(const std::string& strCharKey, float fRestHP);
  void ClearRestHP();
  void ClearRestEnemyHP();
  // Replaces the snapshots with those of a "CLEAR_STAGE" object; marks nothing.
  void SetClearData(const json::NodePtr& dicClearStage);
  // The current opponent becomes the snapshot of the current stage. Marks.
  void SetCurrentEnemyClearData();
  const BattleSoulClearData* GetClearData(int32_t nStage) const;
  static std::string ClearKey(int32_t nStage) { return "S_" + std::to_string(nStage); }

  static const RecordSchema<BattleSoulInstanceData>& FIELDS();

  // {"ID", "TEMPLATE", "DATE", "STAGE", "BUY_COUNT", "BATTLE_SOUL_REFRESH_COUNT",
  //  "BATTLE_SOUL_REFRESH_BUY_COUNT", "ENEMY_INFO", "REST_HP", "REST_ENEMY_HP", "CLEAR_STAGE"};
  // the client form alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  // Never fails: missing members read as 0, "" or empty; a missing "ENEMY_INFO" keeps the
  // opponent held. Marks.
  bool Parse(const json::NodePtr& nodeData) override;
  // The local file store's row: user id, id, template key, date, stage, the three counters and the
  // JSON texts of the opponent, both rest-HP maps and the snapshots, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

  json::NodePtr RestHPToDictionary(bool bEnemy) const;
  json::NodePtr ClearDataToDictionary() const;

 private:
  static void _MergeRestHP(std::map<std::string, float>& dic, const json::NodePtr& dicRestHP, bool bClear);

  int64_t m_lDateTicks = 0;
  int32_t m_nStageNumber = 1;
  std::string m_templateKey;
  const BattleSoulTemplateData* m_templateData = nullptr;
  int32_t m_buyCount = 0;
  int32_t m_refreshCount = 0;
  int32_t m_resetCount = 0;
  std::map<std::string, float> m_dicRestHP;
  std::map<std::string, float> m_dicRestEnemyHP;
  std::map<std::string, BattleSoulClearData> m_dicClearData;
  json::NodePtr m_dicLastEnemyInfo;
};
