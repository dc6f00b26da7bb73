/*
 * Checks how a stage number leads to a phase template, and how the editing tool changes, sorts,
 * writes and reads back those templates. A spawn key and a stage pick one table row, the row's
 * groups give the candidate templates, and a seeded draw takes one of them. The tables have to be
 * set before the manager is first used in a test, since that is when it reads them. The editing
 * tests start from an empty manager or a loaded table and work on the templates it hands out, so
 * each change is visible through the same pointers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/DataFixture.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "stage/PhaseTemplateManager.h"
#include "support/PackedContent.h"
#include "support/TempFolder.h"

namespace {

class PhaseSpawnTest : public DataFixture {
 protected:
  void Load(const std::string& strSpawn) {
    // T_A1 is listed twice, first in group A and later in group B. The tests count on the first
    // being kept, so group B holds only T_B.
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
  // Gives the drawn key, or "none" when there is nothing to draw from, so a missing template
  // compares as plain text.
  static std::string Drawn(std::string_view strKey, int32_t nStage) {
    const PhaseTemplateData* pTemplate = PhaseTemplateManager::Instance()->GetStagePhaseTemplate(strKey, nStage);
    return pTemplate ? pTemplate->PHASE_KEY() : "none";
  }
};

TEST_F(PhaseSpawnTest, TheStagesRowIsTheFirstOfTheHighestPriorityInItsBlock) {
  // Stages fall into blocks of 1000: 1 to 1000 is the first, 1001 to 2000 the second. A row
  // belongs to the block of its START alone, so the 900-1500 row wins at stage 950 with priority 9
  // but is not seen at 1400, although its range covers that stage.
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
    // With no candidates the draw must give no template either. Keys with candidates are left to
    // the seeded test, where the outcome can be counted.
    if (testCase.m_listCandidate.empty()) {
      EXPECT_EQ(Drawn(testCase.m_szKey, testCase.m_nStage), "none");
    }
  }
  stPhaseSpawnData row;
  // Stage 555 lies in three rows of the first block. Priority 5 beats 0, and between the two 5s
  // table order decides, not the narrower range.
  ASSERT_TRUE(pManager->GetPhaseSpawnData("K", 555, row));
  EXPECT_EQ(row.START, 500) << "the first of the two priority-5 rows";
  // Puts a leftover in the row, so the next check shows that a failed read resets it and does not
  // merely leave it alone.
  row.START = 7;
  EXPECT_FALSE(pManager->GetPhaseSpawnData("LONE", 10, row));
  EXPECT_EQ(row.START, 0) << "no row reads as all zero";
  EXPECT_TRUE(row.LIST_SPAWN_GROUP.empty());
}

TEST_F(PhaseSpawnTest, TheDrawIsUniformOverRepeatedGroupsAndFollowsTheSeed) {
  // Naming group A twice enters its two templates twice, and GHOST adds none, so the draw is over
  // four candidates.
  Load(R"({"K":[{"START":1,"END":1000,"PRIORITY":0,"SPAWN_GROUP":["A","A","GHOST"]}]})");
  EXPECT_TRUE(LoggedContaining("GHOST")) << "a group with no template is named in the log";
  EXPECT_TRUE(LoggedContaining("T_A1")) << "the repeated phase key";
  EXPECT_EQ(Keys(PhaseTemplateManager::Instance()->GetStagePhaseCandidates("K", 10)),
            (std::vector<std::string>{"T_A1", "T_A2", "T_A1", "T_A2"}));
  // The later T_A1 row, in group B, neither replaces the first nor moves it to another group.
  EXPECT_EQ(PhaseTemplateManager::Instance()->GetPhaseTemplate("T_A1")->GROUP_NAME(), "A") << "the first kept";

  std::map<std::string, int> dicCount;
  std::vector<std::string> listFirst;
  // Seeded, so the counts below are the same on every run.
  VornaGlobal::SeedRandom(7);
  for (int i = 0; i < 400; ++i) {
    const std::string strKey = Drawn("K", 10);
    ++dicCount[strKey];
    if (i < 20) listFirst.push_back(strKey);
  }
  EXPECT_EQ(dicCount.size(), 2u);
  // Each template holds two of the four places, so about 200 of 400 draws are expected. The
  // standard deviation is 10, which puts the bound of 150 five of them below the mean.
  EXPECT_GT(dicCount["T_A1"], 150);
  EXPECT_GT(dicCount["T_A2"], 150);
  // Seeding again with 7 has to replay the first 20 draws one for one.
  VornaGlobal::SeedRandom(7);
  for (const std::string& strKey : listFirst) EXPECT_EQ(Drawn("K", 10), strKey);
}

TEST_F(PhaseSpawnTest, ARepeatedSpawnKeyEndsTheTable) {
  // The rows name no PRIORITY and can still be chosen, unlike a row with priority -1.
  Load(R"({"K":[{"START":1,"END":1000,"SPAWN_GROUP":["A"]}],"K":[{"START":1,"END":1000,"SPAWN_GROUP":["B"]}],
           "LATER":[{"START":1,"END":1000,"SPAWN_GROUP":["B"]}]})");
  EXPECT_TRUE(LoggedContaining("PHASE_SPAWN_DATA"));
  // The first K row stays in force: group A's templates and not group B's.
  EXPECT_EQ(Keys(PhaseTemplateManager::Instance()->GetStagePhaseCandidates("K", 1)),
            (std::vector<std::string>{"T_A1", "T_A2"}));
  // Reading stops at the repeated key, so a sound entry that comes after it is not loaded either.
  EXPECT_EQ(PhaseTemplateManager::Instance()->GetPhaseSpawnKeyValue("LATER"), nullptr);
}

TEST_F(PhaseSpawnTest, TheToolsViewPutsFlyingEntriesFirstThenByPosition) {
  // AREA_TYPE 0 is the flying area. Its entries come first, by position: M4 at 2, then M2 at 9.
  // The others follow by position whatever their lane: M3 at 1, then M1 at 5.
  LoadTables({{"PHASE_TEMPLATE", R"({"P":{"PHASE_INFO":{"0":{"MONSTER":[
      {"AREA_TYPE":1000,"PREFAB_KEY":"M1","POS_X":5},{"AREA_TYPE":0,"PREFAB_KEY":"M2","POS_X":9},
      {"AREA_TYPE":1002,"PREFAB_KEY":"M3","POS_X":1},{"AREA_TYPE":0,"PREFAB_KEY":"M4","POS_X":2}]}}}})"}});
  const PhaseDataInfo* pPhase = PhaseTemplateManager::Instance()->GetPhaseTemplate("P")->GetPhase(0);
  ASSERT_NE(pPhase, nullptr);
  std::vector<std::string> listSorted;
  stPhaseInfo info;
  // The sorted view has no size to ask for here; a false result marks its end.
  for (int32_t i = 0; pPhase->GetSortData(i, info); ++i) listSorted.push_back(info.PREFAB_KEY);
  EXPECT_EQ(listSorted, (std::vector<std::string>{"M4", "M2", "M3", "M1"}));
  EXPECT_EQ(pPhase->LIST_PHASE_INFO[0].PREFAB_KEY, "M1") << "the table order stays";
  // A negative index fails like one past the end, and the entry passed in is left empty.
  EXPECT_FALSE(pPhase->GetSortData(-1, info));
  EXPECT_EQ(info.PREFAB_KEY, "");
}

// Reads the sorted view from index 0 until it reports the end, which gives an empty list for a
// phase without entries.
std::vector<std::string> SortedKeys(const PhaseDataInfo& phase) {
  std::vector<std::string> listSorted;
  stPhaseInfo info;
  for (int32_t i = 0; phase.GetSortData(i, info); ++i) listSorted.push_back(info.PREFAB_KEY);
  return listSorted;
}

// Same phases with the same conditions and the same entries in the same order.
void ExpectSameTemplate(const PhaseTemplateData& expected, const PhaseTemplateData& actual) {
  SCOPED_TRACE(expected.PHASE_KEY());
  EXPECT_EQ(actual.PHASE_KEY(), expected.PHASE_KEY());
  EXPECT_EQ(actual.GROUP_NAME(), expected.GROUP_NAME());
  EXPECT_EQ(actual.BACKGROUND_TEMPLATE(), expected.BACKGROUND_TEMPLATE());
  // The counts are asserted, not just expected, here and for the entries below: a mismatch has to
  // leave the function before the loops index both sides in step.
  ASSERT_EQ(actual.GetPhaseCount(), expected.GetPhaseCount());
  for (int32_t nPhase = 0; nPhase < expected.GetPhaseCount(); ++nPhase) {
    const PhaseDataInfo& lhs = *expected.GetPhase(nPhase);
    const PhaseDataInfo& rhs = *actual.GetPhase(nPhase);
    EXPECT_EQ(rhs.PHASE_CONDITION_TYPE, lhs.PHASE_CONDITION_TYPE) << nPhase;
    // Compared exactly, without a tolerance, so a condition value that changes on its way through
    // the written text is an error.
    EXPECT_EQ(rhs.PHASE_FLOAT_DATA_1, lhs.PHASE_FLOAT_DATA_1) << nPhase;
    ASSERT_EQ(rhs.PHASE_INFO_COUNT(), lhs.PHASE_INFO_COUNT()) << nPhase;
    for (size_t i = 0; i < lhs.LIST_PHASE_INFO.size(); ++i) {
      const stPhaseInfo& a = lhs.LIST_PHASE_INFO[i];
      const stPhaseInfo& b = rhs.LIST_PHASE_INFO[i];
      EXPECT_TRUE(a.GROUP_NAME == b.GROUP_NAME && a.PREFAB_KEY == b.PREFAB_KEY && a.AREA_TYPE == b.AREA_TYPE &&
                  a.POSITION_X == b.POSITION_X)
          << "phase " << nPhase << " entry " << i;
    }
  }
}

TEST_F(PhaseSpawnTest, TheToolsEditsAddReplaceAndRemovePhasesAndEntries) {
  PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  // An empty key is refused with null, and nothing is added.
  EXPECT_EQ(pManager->AddPhaseTemplate("", "G"), nullptr);
  PhaseTemplateData* pTemplate = pManager->AddPhaseTemplate("NEW", "G");
  ASSERT_NE(pTemplate, nullptr);
  // A key already in use gives back the existing template and ignores the new group, which is why
  // OTHER does not exist below.
  EXPECT_EQ(pManager->AddPhaseTemplate("NEW", "OTHER"), pTemplate);
  EXPECT_EQ(pManager->GetPhaseTemplate("NEW"), pTemplate);
  ASSERT_NE(pManager->GetGroupTemplates("G"), nullptr);
  EXPECT_EQ(pManager->GetGroupTemplates("G")->size(), 1u);
  EXPECT_EQ(pManager->GetGroupTemplates("OTHER"), nullptr);

  pTemplate->AddPhase();
  pTemplate->AddPhase();
  // A newly added phase starts with the NO_MONSTER condition and the value 0.
  EXPECT_EQ(pTemplate->GetPhase(1)->PHASE_CONDITION_TYPE, ePhaseConditionType::NO_MONSTER);
  EXPECT_EQ(pTemplate->GetPhase(1)->PHASE_FLOAT_DATA_1, 0);
  // An index equal to the phase count appends a phase for the entry, and one beyond that does
  // nothing. With two phases, 3 is ignored and 2 makes the third.
  pTemplate->AddPhaseInfo(3, ePhaseAreaType::TOP_AREA, "M_FAR", "", 1);
  EXPECT_EQ(pTemplate->GetPhaseCount(), 2) << "past the end changes nothing";
  pTemplate->AddPhaseInfo(2, ePhaseAreaType::TOP_AREA, "M_2", "GR", 4);
  ASSERT_EQ(pTemplate->GetPhaseCount(), 3);
  ASSERT_EQ(pTemplate->GetPhaseInfoCount(2), 1);
  EXPECT_EQ(pTemplate->GetListPhaseInfo(2)->front().GROUP_NAME, "GR");
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::CENTER_AREA, "M_0", "", 0);
  pTemplate->SetPhaseCondition(1, ePhaseConditionType::TIME, 2.5f);
  // There is no phase 7, so this call changes nothing.
  pTemplate->SetPhaseCondition(7, ePhaseConditionType::TIME, 9);
  EXPECT_EQ(pTemplate->GetPhase(1)->PHASE_CONDITION_TYPE, ePhaseConditionType::TIME);
  EXPECT_EQ(pTemplate->GetPhase(1)->PHASE_FLOAT_DATA_1, 2.5f);

  // The result speaks only for the phase: false for the missing phase 3, but true for phase 2 even
  // though it has no entry 1 and nothing is replaced.
  EXPECT_FALSE(pTemplate->ReplacePhaseInfo(3, 0, ePhaseAreaType::FLY_AREA, "X", "", 0));
  EXPECT_TRUE(pTemplate->ReplacePhaseInfo(2, 1, ePhaseAreaType::FLY_AREA, "X", "", 0));
  EXPECT_EQ(pTemplate->GetListPhaseInfo(2)->front().PREFAB_KEY, "M_2") << "an index past the entries replaces nothing";
  EXPECT_TRUE(pTemplate->ReplacePhaseInfo(2, 0, ePhaseAreaType::FLY_AREA, "M_2B", "", 3));
  EXPECT_EQ(pTemplate->GetListPhaseInfo(2)->front().PREFAB_KEY, "M_2B");
  // Neither the missing entry 1 nor the missing phase 5 is an error; the one entry of phase 2
  // stays.
  pTemplate->RemovePhaseInfo(2, 1);
  pTemplate->RemovePhaseInfo(5, 0);
  EXPECT_EQ(pTemplate->GetPhaseInfoCount(2), 1);
  pTemplate->RemovePhaseInfo(2, 0);
  EXPECT_EQ(pTemplate->GetPhaseInfoCount(2), 0);

  // The first of three goes; the former 1 and 2 move down.
  pTemplate->RemovePhase(0);
  pTemplate->RemovePhase(-1);
  ASSERT_EQ(pTemplate->GetPhaseCount(), 2);
  // Phase 1 carried the TIME condition and phase 2 had lost its last entry, so they are recognised
  // here as 0 and 1.
  EXPECT_EQ(pTemplate->GetPhase(0)->PHASE_CONDITION_TYPE, ePhaseConditionType::TIME);
  EXPECT_EQ(pTemplate->GetPhaseInfoCount(1), 0);
}

// Every change of the entries shows in the next sorted read, never the view of before the change.
TEST_F(PhaseSpawnTest, TheSortedViewFollowsEveryEditOfItsPhase) {
  PhaseTemplateData* pTemplate = PhaseTemplateManager::Instance()->AddPhaseTemplate("P", "");
  // The template has no phases yet, so index 0 equals the count and this first entry also makes
  // the phase.
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::TOP_AREA, "A", "", 5);
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::FLY_AREA, "B", "", 9);
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::BOTTOM_AREA, "C", "", 1);
  // One reference is kept through all the edits below, so each sorted read has to notice the
  // change itself. Phases are neither added nor removed while it is held.
  const PhaseDataInfo& phase = *pTemplate->GetPhase(0);
  EXPECT_EQ(SortedKeys(phase), (std::vector<std::string>{"B", "C", "A"}));
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::FLY_AREA, "D", "", 2);
  EXPECT_EQ(SortedKeys(phase), (std::vector<std::string>{"D", "B", "C", "A"}));
  // Edits index the table order, not the sorted one. The table is A, B, C, D here, so 0 replaces A
  // with E, which sorts by its position 0 after the flying D and B and before C at 1.
  pTemplate->ReplacePhaseInfo(0, 0, ePhaseAreaType::CENTER_AREA, "E", "", 0);
  EXPECT_EQ(SortedKeys(phase), (std::vector<std::string>{"D", "B", "E", "C"}));
  // Index 1 in table order is B, which is also second in the sorted view.
  pTemplate->RemovePhaseInfo(0, 1);
  EXPECT_EQ(SortedKeys(phase), (std::vector<std::string>{"D", "E", "C"}));
  // Clears the entries by way of the phase itself and not the template's calls; the sorted view
  // has to follow that path too.
  pTemplate->EditPhase(0)->Clear();
  stPhaseInfo info;
  EXPECT_FALSE(phase.GetSortData(0, info));
  EXPECT_EQ(info.PREFAB_KEY, "");
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::TOP_AREA, "F", "", 0);
  EXPECT_EQ(SortedKeys(phase), (std::vector<std::string>{"F"}));
}

TEST_F(PhaseSpawnTest, TheWriterKeepsTheLoadersFormAndReplacesTheFile) {
  TempFolder folder;
  PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  // Saving without templates counts as success but makes no file, so true does not mean that a
  // file exists.
  EXPECT_TRUE(pManager->SavePhaseData(folder / "PHASE_TEMPLATE.json"));
  EXPECT_FALSE(device::Exists(folder / "PHASE_TEMPLATE.json")) << "no templates: nothing written";

  PhaseTemplateData* pTemplate = pManager->AddPhaseTemplate("T", "G");
  pTemplate->AddPhaseInfo(0, ePhaseAreaType::BOTTOM_AREA, "M", "", 1.5f);
  pTemplate->SetPhaseCondition(0, ePhaseConditionType::TIME, 3);
  // A second phase without entries is written as well, with type 0 and an empty MONSTER list, so
  // the number of phases survives a read.
  pTemplate->AddPhase();
  EXPECT_EQ(pTemplate->MakeJSONData()->ToString(),
            R"({"GROUP":"G","BACKGROUND":"","PHASE_INFO":{"0":{"DATA":{"TYPE":1,"FLOAT_1":3},)"
            R"("MONSTER":[{"AREA_TYPE":1002,"GROUP_NAME":"","PREFAB_KEY":"M","POS_X":1.5}]},)"
            R"("1":{"DATA":{"TYPE":0,"FLOAT_1":0},"MONSTER":[]}}})");
  // Old content is put there first, so the save has to replace it and not add to it.
  ASSERT_TRUE(device::WriteText(folder / "PHASE_TEMPLATE.json", "old"));
  ASSERT_TRUE(pManager->SavePhaseData(folder / "PHASE_TEMPLATE.json"));
  const auto text = device::ReadText(folder / "PHASE_TEMPLATE.json");
  ASSERT_TRUE(text);
  // Parsing the file and printing it indented must give the same text, so the file is exactly the
  // JSON library's indented form.
  EXPECT_EQ(*text, json::Parse(*text).m_Node->ToIndentedString());
  EXPECT_NE(text->find("\n     \"T\""), std::string::npos) << "indented by 5";
  const json::NodePtr root = json::Parse(*text).m_Node;
  ASSERT_TRUE(root && root->Size() == 1);
  // Builds a template from the written node in the way a loaded one is built and compares it with
  // the edited one.
  ExpectSameTemplate(*pTemplate, PhaseTemplateData("T", root->Get("T")));
  // A folder that does not exist makes the save report failure.
  EXPECT_FALSE(pManager->SavePhaseData(folder / "missing/PHASE_TEMPLATE.json"));
}

#ifdef VORNA_PACKED_CONTENT_DIR
// The game's own phase table written by the tool reads back to the same templates.
TEST_F(PhaseSpawnTest, TheSamplePhaseTableReadsBackFromTheWritersOutput) {
  // Built only when the packed content folder is defined, as the tables are read from it.
  ASSERT_TRUE(LoadPackedGameData());
  PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  TempFolder folder;
  ASSERT_TRUE(pManager->SavePhaseData(folder / "PHASE_TEMPLATE.json"));
  const auto text = device::ReadText(folder / "PHASE_TEMPLATE.json");
  ASSERT_TRUE(text);
  const json::NodePtr root = json::Parse(*text).m_Node;
  ASSERT_TRUE(root && root->IsObject());
  // An empty object would pass the loop below without a single comparison.
  ASSERT_GT(root->Size(), 0u);
  // Walks the keys of the written file: each must be known to the manager and rebuild to an equal
  // template.
  for (const auto& [strKey, node] : root->Members()) {
    const PhaseTemplateData* pLoaded = pManager->GetPhaseTemplate(strKey);
    ASSERT_NE(pLoaded, nullptr) << strKey;
    ExpectSameTemplate(*pLoaded, PhaseTemplateData(strKey, node));
  }
}
#endif

}  // namespace
