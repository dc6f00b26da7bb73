#pragma once
// What a stage sends against the player: the phase templates ("PHASE_TEMPLATE", ordered phases of
// placed monsters) and the spawn tables ("PHASE_SPAWN_DATA", which template groups a stage of a
// spawn key draws from).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/PhaseAreaType.h"
#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

enum class ePhaseConditionType : int32_t {
  NO_MONSTER = 0,
  TIME = 1,
};

struct stPhaseInfo {
  std::string GROUP_NAME;
  std::string PREFAB_KEY;  // character template key
  ePhaseAreaType AREA_TYPE = ePhaseAreaType::FLY_AREA;
  float POSITION_X = 0;
};

class PhaseDataInfo {
 public:
  ePhaseConditionType PHASE_CONDITION_TYPE = ePhaseConditionType::NO_MONSTER;
  float PHASE_FLOAT_DATA_1 = 0;  // seconds of a TIME condition
  // Read freely; changed only through the operations below, which keep the sorted view current.
  std::vector<stPhaseInfo> LIST_PHASE_INFO;

  int32_t PHASE_INFO_COUNT() const { return static_cast<int32_t>(LIST_PHASE_INFO.size()); }

  // The editing tool's operations on the phase; an index not below the entry count is ignored.
  void SetPhaseCondition(ePhaseConditionType eType, float fSeconds);
  void AddPhaseinfo(ePhaseAreaType eArea, std::string strCharacterKey, std::string strGroup, float fX);
  void ReplacePhaseInfo(int32_t nIndex, ePhaseAreaType eArea, std::string strCharacterKey, std::string strGroup,
                        float fX);
  void RemovePhaseInfo(int32_t nIndex);
  // Drops every entry.
  void Clear();

  // The entry at nIndex of the editing tool's view: fly-area entries first, each set by x
  // ascending. The view is built from the entries on first use and kept until they change; false
  // with an empty entry out of range.
  bool GetSortData(int32_t nIndex, stPhaseInfo& outInfo) const;

 private:
  mutable std::vector<stPhaseInfo> m_listSortPhaseInfo;
};

class PhaseTemplateData {
 public:
  PhaseTemplateData(std::string strKey, std::string strGroup)
      : m_strPhaseKey(std::move(strKey)), m_strGroupName(std::move(strGroup)) {}
  // Reads GROUP, BACKGROUND and the phases of a "PHASE_TEMPLATE" entry.
  PhaseTemplateData(std::string strKey, const json::NodePtr& nodeData);

  const std::string& PHASE_KEY() const { return m_strPhaseKey; }
  const std::string& GROUP_NAME() const { return m_strGroupName; }
  // "" stands for the warp background.
  const std::string& BACKGROUND_TEMPLATE() const { return m_strBackgroundTemplate; }

  int32_t GetPhaseCount() const { return static_cast<int32_t>(m_listPhase.size()); }
  // Null out of range.
  const PhaseDataInfo* GetPhase(int32_t nPhase) const;
  int32_t GetPhaseInfoCount(int32_t nPhase) const;
  const std::vector<stPhaseInfo>* GetListPhaseInfo(int32_t nPhase) const;

  // The phase editing tool's operations; phases count from 0 and a phase that does not exist is
  // left alone unless said otherwise.
  // A new empty phase (NO_MONSTER, 0 s) at the end.
  PhaseDataInfo& AddPhase();
  // Later phases move down by one.
  void RemovePhase(int32_t nPhase);
  void SetPhaseCondition(int32_t nPhase, ePhaseConditionType eType, float fSeconds);
  // nPhase equal to the phase count appends a phase first; a greater one changes nothing.
  void AddPhaseInfo(int32_t nPhase, ePhaseAreaType eArea, std::string strCharacterKey, std::string strGroup, float fX);
  // False without the phase; true otherwise, replacing nothing for an index past the entries.
  bool ReplacePhaseInfo(int32_t nPhase, int32_t nIndex, ePhaseAreaType eArea, std::string strCharacterKey,
                        std::string strGroup, float fX);
  void RemovePhaseInfo(int32_t nPhase, int32_t nIndex);
  // The template in the form the "PHASE_TEMPLATE" loader reads.
  json::NodePtr MakeJSONData() const;
  // The editing tool's access to one phase; null out of range.
  PhaseDataInfo* EditPhase(int32_t nPhase);

 private:
  std::string m_strPhaseKey;
  std::string m_strGroupName;
  std::string m_strBackgroundTemplate;
  std::vector<PhaseDataInfo> m_listPhase;
};

struct stPhaseSpawnData {
  int32_t START = 0;
  int32_t END = 0;
  float PRIORITY = 0;
  std::vector<std::string> LIST_SPAWN_GROUP;  // empty when the row names none
};

// The rows of one spawn key whose START falls in one block of 1000 stages.
struct PhaseSpawnData {
  int32_t CALC_VALUE = 0;  // the block number
  std::vector<stPhaseSpawnData> LIST_PHASE_SPAWN_DATA;
};

class PhaseTemplateManager : public BaseManager<PhaseTemplateManager> {
 public:
  using PhaseSpawnKeyValue = std::map<int32_t, PhaseSpawnData>;

  void InitData() override;

  // Null for "" and unknown keys.
  const PhaseTemplateData* GetPhaseTemplate(std::string_view strKey) const;
  bool HasPhaseTemplate(std::string_view strKey) const { return GetPhaseTemplate(strKey) != nullptr; }
  // Null for ""; a key already present answers the existing template unchanged.
  const PhaseTemplateData* AddPhaseTemplate(const std::string& strKey, const std::string& strGroup,
                                            const json::NodePtr& nodeData);
  // The editing tool's: an empty template of that key and group, registered like a loaded one
  // (a known key answers the existing template); null for "".
  PhaseTemplateData* AddPhaseTemplate(const std::string& strKey, const std::string& strGroup);
  // The editing tool's access to a template; null for "" and unknown keys.
  PhaseTemplateData* EditPhaseTemplate(std::string_view strKey);
  // Writes every template with a key, in registration order, as the "PHASE_TEMPLATE" table
  // (indented, replacing the file at once). Without templates nothing is written and the answer
  // is true; false when the file cannot be written.
  bool SavePhaseData(const std::string& strPath) const;
  // The templates of a spawn group in load order, or null.
  const std::vector<const PhaseTemplateData*>* GetGroupTemplates(std::string_view strGroup) const;
  // The spawn blocks of a key, or null.
  const PhaseSpawnKeyValue* GetPhaseSpawnKeyValue(std::string_view strSpawnKey) const;

  // The winning spawn row of a stage: of the rows of the stage's block that cover it, the first
  // of the highest priority above -1. False with an all-zero row when there is none.
  bool GetPhaseSpawnData(std::string_view strSpawnKey, int32_t nStage, stPhaseSpawnData& outData) const;
  // The phase template a stage runs, drawn uniformly through the shared generator from the
  // templates of the winning row's groups; null when there is none.
  const PhaseTemplateData* GetStagePhaseTemplate(std::string_view strSpawnKey, int32_t nStage) const;
  // The candidates of that draw in order: each group's templates in load order, a group named
  // twice counted twice.
  std::vector<const PhaseTemplateData*> GetStagePhaseCandidates(std::string_view strSpawnKey, int32_t nStage) const;

  // Block of a stage number: 1 holds stages 1-1000, 2 holds 1001-2000, ...
  static int32_t GetBlockNumber(int32_t nStage) {
    return static_cast<int32_t>((static_cast<int64_t>(nStage) - 1) / 1000 + 1);
  }

  void _LoadPhaseSpawnData(const std::string& textAsset);
  void _LoadPhaseTemplate(const std::string& textAsset);
  // Logs each group a spawn row names that holds no template, once per row.
  void _CheckSpawnGroups() const;

 private:
  OrderedDictionary<PhaseSpawnKeyValue> m_dicPhaseSpawnData;
  OrderedDictionary<std::unique_ptr<PhaseTemplateData>> m_dicTemplateData;
  OrderedDictionary<std::vector<const PhaseTemplateData*>> m_dicGroupTemplate;
};
