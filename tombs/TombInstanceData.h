#pragma once
// One stored tomb: its kind, the pillager digging it (or reserved for it), when the digging starts
// and ends, the reinforcements and time cuts it received and the reward item of each paying grade.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;
class FactorTable;
class GameCharacter;
class TombTemplateData;
enum class eTombPublicDataType : int32_t;

enum class eTombStatus : int32_t { WAIT = 0, RESERVE = 1, RUNNING = 2, COMPLETE = 3 };

class TombInstanceData : public BaseInstanceData {
 public:
  // Grade index (0 = D .. 6 = SSS) and item key, top grade first.
  using ItemList = std::vector<std::pair<int32_t, std::string>>;

  TombInstanceData() = default;
  explicit TombInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::TOMB_DATA; }

  // Neither key nor kind marks the record.
  const std::string& TOMB_TEMPLATE_KEY() const { return m_TombTKey; }
  void TOMB_TEMPLATE_KEY(std::string strKey) { m_TombTKey = std::move(strKey); }
  // The kind of the key, looked up at each use so a reloaded table never leaves it dangling; null
  // for a key no kind has.
  const TombTemplateData* TOMB_TEMPLATE_DATA() const;
  // Takes the kind's key; a null kind leaves the key.
  void TOMB_TEMPLATE_DATA(const TombTemplateData* pKind);
  // Empty while the tomb waits.
  const std::string& TARGET_PILLAGER() const { return m_targetPillager; }
  void TARGET_PILLAGER(std::string strKey) {
    m_targetPillager = std::move(strKey);
    MODIFIER(true);
  }
  // Later than now while the tomb is reserved to start after the pillager's other tomb.
  int64_t START_TIME_TICKS() const { return m_lStartTimeTicks; }
  void START_TIME_TICKS(int64_t lTicks) {
    m_lStartTimeTicks = lTicks;
    MODIFIER(true);
  }
  int64_t END_TIME_TICKS() const { return m_lEndTimeTicks; }
  void END_TIME_TICKS(int64_t lTicks) {
    m_lEndTimeTicks = lTicks;
    MODIFIER(true);
  }
  int32_t REWARD_REINFORCE_COUNT() const { return m_nRewardReinforceCount; }
  void REWARD_REINFORCE_COUNT(int32_t nCount) {
    m_nRewardReinforceCount = nCount;
    MODIFIER(true);
  }
  int32_t TIME_CUT_COUNT() const { return m_nTimeCutCount; }
  void TIME_CUT_COUNT(int32_t nCount) {
    m_nTimeCutCount = nCount;
    MODIFIER(true);
  }
  // The account level when the tomb was found; 0 for none, and the excavation then takes the
  // level of its start.
  int32_t ACCOUNT_LEVEL() const { return m_nAccountLevel; }
  void ACCOUNT_LEVEL(int32_t nLevel) {
    m_nAccountLevel = nLevel;
    MODIFIER(true);
  }
  const ItemList& DIC_ITEM_TKEY() const { return m_dicItemTKEY; }

  // Never stored: it follows from the pillager and the two times on the server clock.
  eTombStatus GetTombStatus() const;
  // Starts the excavation at lStartTicks for the pillager, the duration from the tomb formula at
  // the stored account level (else nAccountLevel) with the team's stats. False, changing nothing,
  // for a null pillager or a tomb that has one. The owned characters are not consulted.
  bool Running(int64_t lStartTicks, GameCharacter* pPillager, FactorTable* pTeamFactorTable, int32_t nAccountLevel,
               const std::vector<std::string>& listHaveCharacter);
  // Records the reward item of every grade the tomb's rank pays and the table names an item for;
  // marks the record.
  void MakeTombItemTKEY(int32_t nAccountLevel, const std::vector<std::string>& listHaveCharacter);
  // The kind's rank raised by the reinforcements; 0 without a kind.
  int32_t GetTombRank() const;
  // "" when the grade has none.
  std::string GetTombItemTKEY(eTombPublicDataType eGrade) const;
  // A reserved tomb waits again (no pillager, no times; counts and items stay). False, changing
  // nothing, in any other status.
  bool EndReserve();

  // The one table every form below is written and read from.
  static const RecordSchema<TombInstanceData>& FIELDS();

  json::NodePtr ToDictionary() const override;
  // The store form with the times as ticks left (never negative, 0 stays 0): the client keeps no
  // absolute server times.
  json::NodePtr ToClientDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // Always true: a member of the wrong type reads as its default.
  bool Parse(const json::NodePtr& nodeData) override;
  // The client's reader: the times arrive as ticks left and are set from the client's now.
  void ParseFromServer(const json::NodePtr& nodeData);
  // Replaces the item map: members named by a decimal integer with a non-empty value; the last of
  // a name repeated wins.
  void ParseItemData(const json::NodePtr& nodeData);
  // The item map as compact JSON text; "" when empty.
  std::string ItemDataText() const;

 private:
  std::string m_TombTKey;
  int64_t m_lStartTimeTicks = 0;
  int64_t m_lEndTimeTicks = 0;
  int32_t m_nRewardReinforceCount = 0;
  int32_t m_nTimeCutCount = 0;
  int32_t m_nAccountLevel = 0;
  std::string m_targetPillager;
  ItemList m_dicItemTKEY;
};
