#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/DataFixture.h"
#include "stage/PhaseTemplateManager.h"

namespace {

class PhaseSpawnTest : public DataFixture {
 protected:
  void Load(const std::string& strSpawn) {
    LoadTables({{"PHASE_SPAWN_DATA", strSpawn},
                {"PHASE_TEMPLATE", R"({"T_A1":{"GROUP":"A"},"T_A2":{"GROUP":"A"},"T_B":{"GROUP":"B"},
                                       "T_C":{"GROUP":"C"},"T_A1":{"GROUP":"B"}})"}});
    PhaseTemplateManager::Instance();  // reads both tables
  }
  static std::vector<std::string> Keys(const std::vector<const PhaseTemplateData*>& listTemplate) {
    std::vector<std::string> listKey;
    for (const PhaseTemplateData* pTemplate : listTemplate) listKey.push_back(pTemplate->PHASE_KEY());
    return listKey;
  }
  static std::string Drawn(std::string_view strKey, int32_t nStage) {
    const PhaseTemplateData* pTemplate = PhaseTemplateManager::Instance()->GetStagePhaseTemplate(strKey, nStage);
    return pTemplate ? pTemplate->PHASE_KEY() : "none";
  }
};

TEST_F(PhaseSpawnTest, TheStagesRowIsTheFirstOfTheHighestPriorityInItsBlock) {
  Load(R"({"K":[{"START":1,"END":1000,"PRIORITY":0,"SPAWN_GROUP":["A"]},
                {"START":500,"END":600,"PRIORITY":5,"SPAWN_GROUP":["B"]},
                {"START":550,"END":560,"PRIORITY":5,"SPAWN_GROUP":["C"]},
                {"START":900,"END":1500,"PRIORITY":9,"SPAWN_GROUP":["C"]},
                {"START":1001,"END":2000,"PRIORITY":0,"SPAWN_GROUP":["B"]}],
           "LONE":[{"START":1,"END":1000,"PRIORITY":-1,"SPAWN_GROUP":["A"]}],
           "EMPTY":[{"START":1,"END":1000,"PRIORITY":1,"SPAWN_GROUP":[]}]})");
  struct stCase {
    const char* m_szKey;
    int32_t m_nStage;
    std::vector<std::string> m_listCandidate;
  };
  const stCase arrCase[] = {
      {"K", 550, {"T_B"}},  // priority 5 beats 0; of two 5s the first
      {"K", 601, {"T_A1", "T_A2"}},
      {"K", 950, {"T_C"}},
      {"K", 1000, {"T_C"}},  // block 1
      {"K", 1001, {"T_B"}},  // block 2: the 900-1500 row is not there
      {"K", 1400, {"T_B"}},
      {"K", 0, {}},  // below every block
      {"K", -5, {}},
      {"K", 2001, {}},   // no block 3
      {"LONE", 10, {}},  // priority -1 is never chosen
      {"EMPTY", 10, {}},
      {"NOPE", 10, {}},
      {"", 10, {}},
  };
  const PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  for (const stCase& testCase : arrCase) {
    SCOPED_TRACE(std::string(testCase.m_szKey) + " " + std::to_string(testCase.m_nStage));
    EXPECT_EQ(Keys(pManager->GetStagePhaseCandidates(testCase.m_szKey, testCase.m_nStage)), testCase.m_listCandidate);
    if (testCase.m_listCandidate.empty()) {
      EXPECT_EQ(Drawn(testCase.m_szKey, testCase.m_nStage), "none");
    }
  }
  stPhaseSpawnData row;
  ASSERT_TRUE(pManager->GetPhaseSpawnData("K", 555, row));
  EXPECT_EQ(row.START, 500) << "the first of the two priority-5 rows";
  row.START = 7;
  EXPECT_FALSE(pManager->GetPhaseSpawnData("LONE", 10, row));
  EXPECT_EQ(row.START, 0) << "no row reads as all zero";
  EXPECT_TRUE(row.LIST_SPAWN_GROUP.empty());
}

TEST_F(PhaseSpawnTest, TheDrawIsUniformOverRepeatedGroupsAndFollowsTheSeed) {
  Load(R"({"K":[{"START":1,"END":1000,"PRIORITY":0,"SPAWN_GROUP":["A","A","GHOST"]}]})");
  EXPECT_TRUE(LoggedContaining("GHOST")) << "a group with no template is named in the log";
  EXPECT_TRUE(LoggedContaining("T_A1")) << "the repeated phase key";
  EXPECT_EQ(Keys(PhaseTemplateManager::Instance()->GetStagePhaseCandidates("K", 10)),
            (std::vector<std::string>{"T_A1", "T_A2", "T_A1", "T_A2"}));
  EXPECT_EQ(PhaseTemplateManager::Instance()->GetPhaseTemplate("T_A1")->GROUP_NAME(), "A") << "the first kept";

  std::map<std::string, int> dicCount;
  std::vector<std::string> listFirst;
  VornaGlobal::SeedRandom(7);
  for (int i = 0; i < 400; ++i) {
    const std::string strKey = Drawn("K", 10);
    ++dicCount[strKey];
    if (i < 20) listFirst.push_back(strKey);
  }
  EXPECT_EQ(dicCount.size(), 2u);
  EXPECT_GT(dicCount["T_A1"], 150);
  EXPECT_GT(dicCount["T_A2"], 150);
  VornaGlobal::SeedRandom(7);
  for (const std::string& strKey : listFirst) EXPECT_EQ(Drawn("K", 10), strKey);
}

TEST_F(PhaseSpawnTest, ARepeatedSpawnKeyEndsTheTable) {
  Load(R"({"K":[{"START":1,"END":1000,"SPAWN_GROUP":["A"]}],"K":[{"START":1,"END":1000,"SPAWN_GROUP":["B"]}],
           "LATER":[{"START":1,"END":1000,"SPAWN_GROUP":["B"]}]})");
  EXPECT_TRUE(LoggedContaining("PHASE_SPAWN_DATA"));
  EXPECT_EQ(Keys(PhaseTemplateManager::Instance()->GetStagePhaseCandidates("K", 1)),
            (std::vector<std::string>{"T_A1", "T_A2"}));
  EXPECT_EQ(PhaseTemplateManager::Instance()->GetPhaseSpawnKeyValue("LATER"), nullptr);
}

TEST_F(PhaseSpawnTest, TheToolsViewPutsFlyingEntriesFirstThenByPosition) {
  LoadTables({{"PHASE_TEMPLATE", R"({"P":{"PHASE_INFO":{"0":{"MONSTER":[
      {"AREA_TYPE":1000,"PREFAB_KEY":"M1","POS_X":5},{"AREA_TYPE":0,"PREFAB_KEY":"M2","POS_X":9},
      {"AREA_TYPE":1002,"PREFAB_KEY":"M3","POS_X":1},{"AREA_TYPE":0,"PREFAB_KEY":"M4","POS_X":2}]}}}})"}});
  const PhaseDataInfo* pPhase = PhaseTemplateManager::Instance()->GetPhaseTemplate("P")->GetPhase(0);
  ASSERT_NE(pPhase, nullptr);
  std::vector<std::string> listSorted;
  stPhaseInfo info;
  for (int32_t i = 0; pPhase->GetSortData(i, info); ++i) listSorted.push_back(info.PREFAB_KEY);
  EXPECT_EQ(listSorted, (std::vector<std::string>{"M4", "M2", "M3", "M1"}));
  EXPECT_EQ(pPhase->LIST_PHASE_INFO[0].PREFAB_KEY, "M1") << "the table order stays";
  EXPECT_FALSE(pPhase->GetSortData(-1, info));
  EXPECT_EQ(info.PREFAB_KEY, "");
}

}  // namespace
