#pragma once
// One refinery line the player opened: its kind, level and mode, and the run it is making (the
// recipe, the number of runs, their start and the material paid for them). The time and count
// arithmetic here is shared by the server's requests and the refinery screens, so both count the
// same runs.

#include <cstdint>
#include <string>

#include "buildings/RefineryTemplateManager.h"
#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class RefineryInstanceData : public BaseInstanceData {
 public:
  RefineryInstanceData() = default;
  explicit RefineryInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::REFINERY_DATA; }

  // The two keys leave the record's flags alone; every other setter marks it.
  const std::string& REFINERY_TEMPLATE_KEY() const { return m_strRefineryTemplateKey; }
  void REFINERY_TEMPLATE_KEY(std::string strKey) { m_strRefineryTemplateKey = std::move(strKey); }
  const std::string& REFINE_TEMPLATE_KEY() const { return m_strRefineTemplateKey; }
  void REFINE_TEMPLATE_KEY(std::string strKey) { m_strRefineTemplateKey = std::move(strKey); }
  // Null for a key the tables do not know.
  const RefineryTemplateData* REFINERY_TEMPLATE() const;
  const RefineTemplateData* REFINE_TEMPLATE() const;

  int32_t LEVEL() const { return m_nLevel; }
  void LEVEL(int32_t nLevel);
  eBoostMode BOOST_MODE() const { return m_eBoostMode; }
  void BOOST_MODE(eBoostMode eMode);
  // Server-clock ticks at which the current run began; 0 while idle.
  int64_t RUN_TIME() const { return m_lRunTime; }
  void RUN_TIME(int64_t lTicks);
  double RUN_COUNT() const { return m_dRunCount; }
  void RUN_COUNT(double dCount);
  const std::string& MATERIAL_ITEM_TKEY() const { return m_strMaterialItemTKey; }
  void MATERIAL_ITEM_TKEY(std::string strKey);
  double MATERIAL_ITEM_COUNT() const { return m_dMaterialItemCount; }
  void MATERIAL_ITEM_COUNT(double dCount);

  // ---- Boost ----
  // Whether the level (one more with bAddOne) reaches the boost level.
  bool IsSuperLevel(bool bAddOne) const;
  // The percent of run time the boost saves at this level, and after one more enhance.
  double GetBounsDecreasePer() const;
  double GetNextBounsDecreasePer() const;
  // The material a run costs above the line's base for the current mode (one level more with
  // bAddOne).
  double GetModeCostCount(bool bAddOne) const;

  // ---- Runs ----
  // The line and its recipe are known and a run was ordered.
  bool IsRunning() const;
  // Starts runs now; false (nothing changes) while running.
  bool Running(double dRunCount, std::string strRefineKey, std::string strMaterialKey, double dMaterialCount);
  // Back to idle.
  bool Complete();
  // Ticks one run takes with timePer percent saved: at least one millisecond, however large the
  // saving, so a run never ends before it began.
  int64_t GetRunTicks(double dTimePer) const;
  // The product of every ordered run in that mode.
  double GetCompleteCount(eBoostMode eMode) const;
  // The product of the runs done so far in that mode.
  double GetCurrentCount(eBoostMode eMode, double dTimePer) const;
  // Every ordered run is over (strictly past its end).
  bool IsComplete(double dTimePer) const;
  // Ticks until every ordered run is over; 0 once they are.
  int64_t GetRestTicks(double dTimePer) const;

  static const RecordSchema<RefineryInstanceData>& FIELDS();

  // {"ID", "REFINERY", "REFINE", "LEVEL", "BOOST_MODE", "RUN_COUNT", "RUN_TIME" as the start ticks,
  // "MATERIAL_TKEY", "MATERIAL_COUNT"}.
  json::NodePtr ToDictionary() const override;
  // The same with "RUN_TIME" last, as the ticks elapsed since the start (0 while idle).
  json::NodePtr ToClientDictionary() const override;
  using BaseInstanceData::Parse;
  // Missing keys read as their defaults; both readers mark the record.
  bool Parse(const json::NodePtr& nodeData) override;
  // "RUN_TIME" is elapsed ticks: the start is now minus them.
  bool ParseFromServer(const json::NodePtr& nodeData);
  // The local file store's row: the user id, the id, both keys, level, mode, start ticks, run
  // count, material key and count, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  // The end of the last ordered run, saturating.
  int64_t _EndTicks(double dTimePer) const;

  std::string m_strRefineryTemplateKey;
  std::string m_strRefineTemplateKey;
  int32_t m_nLevel = 1;
  eBoostMode m_eBoostMode = eBoostMode::OFF;
  int64_t m_lRunTime = 0;
  double m_dRunCount = 0;
  std::string m_strMaterialItemTKey;
  double m_dMaterialItemCount = 0;
};
