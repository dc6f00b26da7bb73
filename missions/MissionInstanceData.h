#pragma once
// One mission a player follows: its template, the value counted so far and how far up the
// template's ladder of steps it has climbed. The value runs on from step to step.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"
#include "missions/MissionTemplateManager.h"

template <class R>
class RecordSchema;

class MissionInstanceData : public BaseInstanceData {
 public:
  MissionInstanceData() = default;
  explicit MissionInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::MISSION_DATA; }

  // Setting the key binds its template (null for a key no template has); neither marks the record.
  const std::string& MISSION_TEMPLATE_KEY() const { return m_strMissionTemplateKey; }
  void MISSION_TEMPLATE_KEY(std::string strKey);
  const MissionTemplateData* MISSION_TEMPLATE() const { return m_pTemplateData; }
  // Binds the template and takes its key ("" for none).
  void MISSION_TEMPLATE(const MissionTemplateData* pTemplate);

  // The three setters mark the record; a special level below 1 is 1.
  double MISSION_VALUE() const { return m_dMissionValue; }
  void MISSION_VALUE(double dValue) {
    m_dMissionValue = dValue;
    MODIFIER(true);
  }
  int32_t MISSION_LEVEL() const { return m_nMissionLevel; }
  void MISSION_LEVEL(int32_t nLevel) {
    m_nMissionLevel = nLevel;
    MODIFIER(true);
  }
  int32_t MISSION_SPECIAL_LEVEL() const { return m_nMissionSpecialLevel; }
  void MISSION_SPECIAL_LEVEL(int32_t nLevel) {
    m_nMissionSpecialLevel = nLevel < 1 ? 1 : nLevel;
    MODIFIER(true);
  }
  eMissionInfoType MISSION_TYPE() const { return m_eMissionType; }
  void MISSION_TYPE(eMissionInfoType eType) { m_eMissionType = eType; }

  // Finished for good: no template, or past the last normal and the last special step.
  bool IsMax() const;
  // Climbs past the step the record stands on: a normal step raises the level, a special one the
  // special level, past the end nothing moves. The value carries over to the next step.
  void IncreaseMissionLevel();
  // The condition of the step the record stands on; null when finished or the step names none.
  const MissionConditionData* GetCurrentCondition() const;

  static const RecordSchema<MissionInstanceData>& FIELDS();

  // {"ID": id text, "KEY", "LEVEL", "SPECIAL_LEVEL", "TYPE", "VALUE" as text}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the set, the levels, the key and the value as
  // decimal text, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strMissionTemplateKey;
  const MissionTemplateData* m_pTemplateData = nullptr;
  double m_dMissionValue = 0;
  int32_t m_nMissionLevel = 1;
  int32_t m_nMissionSpecialLevel = 1;
  eMissionInfoType m_eMissionType = eMissionInfoType::DAILY;
};
