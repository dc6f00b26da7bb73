// The daily quiz screen: which question it shows and whether it takes an answer, from the
// player's record of the current quiz; the quiz's dates.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionsRegistration.h"
#include "missions/QuizInstanceManager.h"
#include "missions/QuizTemplateManager.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_Quiz_Main.h"

namespace {

// Draws the daily quiz screen for a fixed clock and a player record written by hand, and checks
// the question shown and whether the answer buttons are open. QuizScreenAt turns a date into the
// ticks that the clock takes. The clock picks the current quiz, Hold writes the player's record
// for it, and Screen passes both to Refresh, so Hold has to run before Screen. The record stays
// with the player for the rest of a test, and a later Hold overwrites it.
int64_t QuizScreenAt(int nYear, int nMonth, int nDay, int nHour = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay, nHour).Ticks();
}

class QuizScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterMissionsInstanceTypes();
    // Both quizzes cover 20 December and share the three questions of QI. Q3 has no REWARD_COUNT,
    // which the count label test relies on.
    LoadTables({{"QUIZ_TEMPLATE", R"({"QUIZ_TEMPLATE":{
        "QZ":{"START_DATE":"2026-12-01","END_DATE":"2027-01-31","QUIZ_INFO_TKEY":"QI"},
        "LATER":{"START_DATE":"2026-12-15","END_DATE":"2027-01-31","QUIZ_INFO_TKEY":"QI"}},
      "QI":[{"QUESTION":"Q1","CORRECT":2,"REWARD_TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":10},
            {"QUESTION":"Q2","CORRECT":1,"REWARD_TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":20},
            {"QUESTION":"Q3","CORRECT":3,"REWARD_TYPE":2}]})"}});
    // Nine in the morning instead of midnight, so the current time differs from the start of the
    // day.
    VornaTimeManager::Instance()->_RefreshTime(QuizScreenAt(2026, 12, 20, 9));
    UserManager::Instance()->SELF_USER_ID(7);
  }
  void TearDown() override {
    if (m_pRoot) engine::World().Destroy(m_pRoot);
    DataFixture::TearDown();
  }

  static const QuizTemplateData* Quiz() { return QuizTemplateManager::Instance()->GetCurrentQuizTemplateData(); }
  // nProcess counts the questions answered right, nLast is the zero-based index of the question
  // answered last, and lLastDay is the day of that answer in ticks.
  static void Hold(int32_t nProcess, int32_t nLast, int64_t lLastDay) {
    auto* pRecords = UserManager::Instance()->GetSelf()->GetManager<QuizInstanceManager>();
    QuizInstanceData* pRecord = pRecords->AddInstanceData(Quiz());
    pRecord->PROCESS_COUNT(nProcess);
    pRecord->LAST_QUIZ_INDEX(nLast);
    pRecord->LAST_QUIZ_DATE_TICKS(lLastDay);
  }
  UI_Quiz_Main* Screen() {
    m_pRoot = engine::GameObject::Create("Quiz");
    m_pRoot->AddComponent<ui::RectTransform>();
    UI_Quiz_Main::BuildTemplate(*m_pRoot);
    auto* pScreen = m_pRoot->GetComponent<UI_Quiz_Main>();
    pScreen->Refresh(Quiz(), UI_Quiz_Main::RecordOf(Quiz()));
    return pScreen;
  }
  // True needs every answer button open, with the first "on" object showing and the first "off"
  // object hidden.
  static bool ButtonsOpen(const UI_Quiz_Main& screen) {
    bool bAll = true;
    for (const auto& hButton : screen.m_listAnswerButton) bAll = bAll && hButton->Interactable();
    return bAll && screen.m_listOnObject[0]->ActiveSelf() && !screen.m_listOffObject[0]->ActiveSelf();
  }

  engine::GameObject* m_pRoot = nullptr;
};

TEST_F(QuizScreenTest, TheQuestionFollowsTheRecordAndTheDayOfTheLastAnswer) {
  ASSERT_NE(Quiz(), nullptr);
  EXPECT_EQ(Quiz()->KEY(), "QZ") << "of overlapping quizzes the first in table order";
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  // 24 hours of 36,000,000,000 ticks each.
  const int64_t lDay = 864'000'000'000LL;
  struct stCase {
    const char* m_szName;
    bool m_bRecord;
    int32_t m_nProcess;
    int32_t m_nLast;
    int64_t m_lLastDay;
    const char* m_szQuestion;
    bool m_bOpen;
  };
  // A record with 1 right answer moves on to Q2 if that answer came yesterday, but keeps showing
  // Q1, closed, if it came today. A wrong answer today also closes Q1, with the count still at 0.
  // At 3 of 3 the end text replaces the question. The case without a record has to come first,
  // since Hold leaves one behind.
  for (const stCase& c : {
           stCase{"no record", false, 0, 0, 0, "(1/3) Q1", true},
           stCase{"answered yesterday", true, 1, 0, lToday - lDay, "(2/3) Q2", true},
           stCase{"answered wrong today", true, 0, 0, lToday, "(1/3) Q1", false},
           stCase{"answered right today", true, 1, 0, lToday, "(1/3) Q1", false},
           stCase{"every question answered", true, 3, 2, lToday - lDay, "STRING_QUIZ_END", false},
       }) {
    if (c.m_bRecord) Hold(c.m_nProcess, c.m_nLast, c.m_lLastDay);
    UI_Quiz_Main* pScreen = Screen();
    EXPECT_EQ(pScreen->m_QuestionLabel->Text(), c.m_szQuestion) << c.m_szName;
    EXPECT_EQ(pScreen->IsAnswerOpen(), c.m_bOpen) << c.m_szName;
    EXPECT_EQ(ButtonsOpen(*pScreen), c.m_bOpen) << c.m_szName;
    // The end date 2027-01-31 is shown as the day after it, 02/01.
    EXPECT_EQ(pScreen->m_DateLabel->Text(), "12/01 ~ 02/01") << "the day after the end: " << c.m_szName;
    engine::World().Destroy(m_pRoot);
    // Cleared so that TearDown does not destroy the same root again.
    m_pRoot = nullptr;
  }
}

TEST_F(QuizScreenTest, AQuestionWithoutACountHidesTheCount) {
  // Two right answers and a last day of 0, long before today, lead to the third question.
  Hold(2, 1, 0);
  UI_Quiz_Main* pScreen = Screen();
  EXPECT_EQ(pScreen->m_QuestionLabel->Text(), "(3/3) Q3");
  EXPECT_FALSE(pScreen->m_CountLabel->GetGameObject()->ActiveSelf());
  engine::World().Destroy(m_pRoot);
  Hold(0, 0, 0);  // the record is the same one: back to the first question
  pScreen = Screen();
  EXPECT_TRUE(pScreen->m_CountLabel->GetGameObject()->ActiveSelf());
  // The REWARD_COUNT of Q1.
  EXPECT_EQ(pScreen->m_CountLabel->Text(), "10");
}

}  // namespace
