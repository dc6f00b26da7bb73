#pragma once
// A player's progress in one act of an episode: the stage being played, how often the act was
// completed and when the campaign was last reborn.

#include <cstdint>

#include "data/BaseInstanceData.h"
#include "data/InstanceTypes.h"

template <class R>
class RecordSchema;
class StageTemplateData;

class StageInstanceData : public BaseInstanceData {
 public:
  StageInstanceData() = default;
  explicit StageInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::STAGE_DATA; }

  // The act's identity marks nothing; the progress values mark the record.
  int32_t EPISODE_ID() const { return m_nEpisodeID; }
  void EPISODE_ID(int32_t nEpisodeID) { m_nEpisodeID = nEpisodeID; }
  int32_t ACT_ID() const { return m_nActID; }
  void ACT_ID(int32_t nActID) { m_nActID = nActID; }
  int32_t CURRENT_STAGE() const { return m_nCurrentStage; }
  void CURRENT_STAGE(int32_t nStage) {
    m_nCurrentStage = nStage;
    MODIFIER(true);
  }
  int32_t CLEAR_COUNT() const { return m_nClearCount; }
  void CLEAR_COUNT(int32_t nCount) {
    m_nClearCount = nCount;
    MODIFIER(true);
  }
  int64_t START_TICKS() const { return m_StartTicks; }
  void START_TICKS(int64_t lTicks) {
    m_StartTicks = lTicks;
    MODIFIER(true);
  }

  // The template of (EPISODE_ID, ACT_ID), linked when the record is made or read; null for a
  // stage the tables do not know, whose numbers then take no cap.
  const StageTemplateData* TEMPLATE_DATA() const { return m_pTemplateData; }
  // The act's last stage is the one being played.
  bool IS_MAX() const;

  // Links the template of the act and starts at its first stage; false (nothing changed) when the
  // tables do not know the act.
  bool InitData();
  // Back to the act's first stage.
  void InitStageValue();
  // The stage operations answer the new stage. Raising never passes the act's last stage; there
  // is no lower bound when setting.
  int32_t SetStageValue(int32_t nStage);
  int32_t IncreaseStageValue(int32_t nCount);
  // One back, never below the act's first stage.
  int32_t DecreaseStageValue();
  // Links the template of the record's episode and act (null when unknown).
  void LinkTemplate();

  // The one table every form below is written and read from.
  static const RecordSchema<StageInstanceData>& FIELDS();

  // {"ID": id text, "EPISODE", "ACT", "STAGE", "CLEAR_COUNT", "START_TIME", "COMPONENT"}; the
  // client form alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The local file store's row: user id, id, episode, act, stage, clear count, start ticks and the
  // components' text, every value a bound parameter.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  int32_t _CapAtMax(int32_t nStage) const;

  const StageTemplateData* m_pTemplateData = nullptr;
  int32_t m_nEpisodeID = 0;
  int32_t m_nActID = 0;
  int32_t m_nCurrentStage = 0;
  int32_t m_nClearCount = 0;
  int64_t m_StartTicks = 0;
};
