/*
 * Loads rows of a condition table and checks which contents open, which hint comes next and which
 * hero is offered, while a fake answers for the player's missions, heroes and switches. A test
 * passes JSON to Make, fills the fixture's sets and asks the manager, whose questions come back to
 * the fake and are answered from those same sets. Because the fake refers to the fixture, a
 * changed set counts from the next question on, with no reload. The later tests put gate
 * components on top and watch objects, buttons and labels follow the same sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "data/DataFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_ContentsHandlers.h"

namespace {

// Users are opaque to the gate: the fakes below only tell them apart by address.
std::array<std::byte, 2> g_userStorage{};
// nIndex must be 0 or 1, the bounds of the storage. The pointer is for comparing only: no UserData
// lives at that address, so neither a fake nor the code under test may read through it.
const UserData* User(int nIndex) { return reinterpret_cast<const UserData*>(&g_userStorage[nIndex]); }

class ContentsConditionTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // FakeSource is declared further down, which works because member bodies are compiled once the
    // whole class is known. The source is bound to this fixture object, so it must not be asked
    // after the test ends.
    ContentsConditionSource::Register(std::make_unique<FakeSource>(*this));
  }

  // Answers from the sets below; only User(0) has completed or owns anything.
  class FakeSource : public IContentsConditionSource {
   public:
    explicit FakeSource(ContentsConditionTest& test) : m_test(test) {}
    bool IsMissionConditionComplete(const std::string& strKey, double dCount, const UserData& user) const override {
      // The method is const, yet it may append here because m_test refers to a non-const fixture.
      // Recording comes before the answer, so questions about other users are kept too.
      m_test.m_listAskedCount.push_back(dCount);
      return &user == User(0) && m_test.m_setComplete.contains(strKey);
    }
    bool HasCharacter(const UserData& user, const std::string& strTemplateKey) const override {
      return &user == User(0) && m_test.m_setOwned.contains(strTemplateKey);
    }
    const UserData* GetSelf() const override { return m_test.m_pSelf; }
    // The set starts empty, so a switch is off until a test turns it on.
    bool IsContentsOn(eContentsOnOffType eType) const override { return m_test.m_setSwitchOn.contains(eType); }

   private:
    ContentsConditionTest& m_test;
  };

  // Puts the table in place first and fetches the manager after, so that its answers come from
  // strTable.
  const ContentsConditionManager* Make(const std::string& strTable) {
    LoadTables({{VornaString::CONTENTS_CONDITION, strTable}});
    return ContentsConditionManager::Instance();
  }

  std::set<std::string> m_setComplete;
  std::set<std::string> m_setOwned;
  std::set<eContentsOnOffType> m_setSwitchOn;
  std::vector<double> m_listAskedCount;
  // The logged-in player as the source reports it; null stands for no login.
  const UserData* m_pSelf = User(0);
};

// The SHOP rows K1 and K2 sit in different sheets but form one gate. The odd rows in A and the
// object under NOT_A_SHEET must add no condition: if one counted, completing K1 and K2 could not
// open the gate.
TEST_F(ContentsConditionTest, AllRowsOfAContentsMustBeCompleteAndTheFirstMissingOneIsHandedOut) {
  const ContentsConditionManager* pGate = Make(R"({
      "A": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K1", "CONDITION_DESC": "D1"},
            null,
            {"CONDITION_TYPE": "shop", "MISSION_CONDITION_KEY": "LOWER"},
            {"CONDITION_TYPE": "NOT_A_TYPE", "MISSION_CONDITION_KEY": "ODD"},
            {"MISSION_CONDITION_KEY": "NO_TYPE"}],
      "NOT_A_SHEET": {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "SKIPPED"},
      "B": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K2", "CONDITION_DESC": "D2"},
            {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": ""}]})");

  struct stCase {
    std::set<std::string> m_setComplete;
    bool m_bOpen;
    const char* m_pMissingDesc;
  };
  // With nothing complete the first missing row is K1, hence D1. K2 alone still gives D1, K1 alone
  // moves on to D2, and both together open the gate with no row handed out.
  for (const stCase& c :
       {stCase{{}, false, "D1"}, {{"K2"}, false, "D1"}, {{"K1"}, false, "D2"}, {{"K1", "K2"}, true, ""}}) {
    m_setComplete = c.m_setComplete;
    const ContentsConditionData* pMissing = nullptr;
    EXPECT_EQ(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, User(0), pMissing), c.m_bOpen);
    EXPECT_EQ(pMissing ? pMissing->DESC() : "", c.m_pMissingDesc);
  }
  // Rows of unknown (or lower-case) type and sheets that are not arrays are dropped.
  ASSERT_NE(pGate->GetContentsConditionList(eContentsConditionType::SHOP), nullptr);
  EXPECT_EQ(pGate->GetContentsConditionList(eContentsConditionType::SHOP)->size(), 2u);

  m_setComplete.clear();
  const ContentsConditionData* pMissing = nullptr;
  // No rows, an empty condition key, or no one logged in: open.
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::TOMB, User(0), pMissing));
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::ALTAR, User(0), pMissing));
  // SHOP is closed for User(0) in this state, so it is the null user that opens it.
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, nullptr, pMissing));
  EXPECT_EQ(pMissing, nullptr);
  // The gate never counts progress events.
  for (double dCount : m_listAskedCount) EXPECT_EQ(dCount, 0);
}

// Lower numbers come first, negative ones included, and rows of equal priority keep their table
// order. Each step below takes out the row answered last, which leads from -1 through the two rows
// at 2 to the one at 5.
TEST_F(ContentsConditionTest, HintsFollowPriorityThenTableOrderAndSkipOwnedHeroes) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "KM1", "HINT": "H_M1", "HINT_PRIORITY": -1},
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "K0", "HINT": "H_0", "HINT_PRIORITY": 0},
      {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K5", "HINT": "H_5", "HINT_PRIORITY": 5},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K2A", "TEMPLATE_KEY": "HERO", "HINT": "H_2A",
       "HINT_PRIORITY": 2},
      {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": "K2B", "HINT": "H_2B", "HINT_PRIORITY": 2}]})");

  auto Hint = [&](const UserData* pUser) {
    const ContentsConditionData* pRow = pGate->ContentsPriorityGetData(pUser);
    return pRow ? pRow->HINT() : std::string("none");
  };
  EXPECT_EQ(Hint(User(0)), "H_M1");
  m_setComplete = {"KM1"};
  EXPECT_EQ(Hint(User(0)), "H_2A");
  // An owned hero is passed over though its condition is not complete.
  m_setOwned = {"HERO"};
  EXPECT_EQ(Hint(User(0)), "H_2B");
  m_setComplete = {"KM1", "K2B"};
  // K0 is incomplete as well and its 0 is below 5, yet the row at 5 is the answer.
  EXPECT_EQ(Hint(User(0)), "H_5");
  // Priority 0 is never a hint.
  m_setComplete = {"KM1", "K2B", "K5"};
  EXPECT_EQ(Hint(User(0)), "none");
  EXPECT_EQ(Hint(nullptr), "none");
}

// The row has a hint, a priority of 1 and an incomplete condition, but no CHARACTER_GET row stands
// beside it. Without one the manager gives no hint, so a table for hint tests needs a hero row.
TEST_F(ContentsConditionTest, NoHintWithoutAnyHeroRow) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "K1", "HINT": "H1", "HINT_PRIORITY": 1}]})");
  EXPECT_EQ(pGate->ContentsPriorityGetData(User(0)), nullptr);
}

TEST_F(ContentsConditionTest, HeroRowsAreFoundByTemplateAndOfferedOnceCompleteAndNotOwned) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_EMPTY", "TEMPLATE_KEY": ""},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_A", "TEMPLATE_KEY": "HERO_A",
       "CONDITION_DESC": "D_A", "SHOP_TKEY": "PKG_A", "PURCHASE_ITEM_TKEY": "CASH", "PURCHASE_ITEM_COST": 12.5},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_B", "TEMPLATE_KEY": "HERO_B"},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_A2", "TEMPLATE_KEY": "HERO_A"}]})");

  const ContentsConditionData* pA = pGate->ContentsCharacterGetData("HERO_A");
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pA->MISSION_CONDITION_KEY(), "K_A");  // the first row of the hero
  EXPECT_EQ(pA->DESC(), "D_A");
  EXPECT_EQ(pA->LINK_PACKAGE_NAME(), "PKG_A");
  EXPECT_EQ(pA->PURCHASE_ITEM_TKEY(), "CASH");
  EXPECT_EQ(pA->PURCHASE_ITEM_COUNT(), 12.5);
  // The row has neither HINT nor HINT_PRIORITY; they read as an empty text and 0, and 0 keeps a
  // row out of the hints.
  EXPECT_EQ(pA->HINT(), "");
  EXPECT_EQ(pA->HINT_PRIORITY(), 0);
  // The K_EMPTY row has this very key, so null here shows that a row without a hero cannot be
  // looked up.
  EXPECT_EQ(pGate->ContentsCharacterGetData(""), nullptr);
  EXPECT_EQ(pGate->ContentsCharacterGetData("hero_a"), nullptr);

  struct stCase {
    std::set<std::string> m_setComplete;
    std::set<std::string> m_setOwned;
    const char* m_pOffered;
  };
  // K_EMPTY is complete but names no hero, so nothing is offered. With K_A and K_B complete HERO_A
  // wins by table order; owning it passes the offer to HERO_B, and owning the only completed hero
  // leaves none.
  for (const stCase& c : {stCase{{"K_EMPTY"}, {}, ""},
                          {{"K_B"}, {}, "HERO_B"},
                          {{"K_A", "K_B"}, {}, "HERO_A"},
                          {{"K_A", "K_B"}, {"HERO_A"}, "HERO_B"},
                          {{"K_B"}, {"HERO_B"}, ""}}) {
    m_setComplete = c.m_setComplete;
    m_setOwned = c.m_setOwned;
    EXPECT_EQ(pGate->ContentsCharacterGetCheck(User(0)), c.m_pOffered);
  }
  EXPECT_EQ(pGate->ContentsCharacterGetCheck(nullptr), "");
}

// A gate needs an incomplete row to stay closed, while a hint or an offer needs a row to come
// from. Without rows the gate is therefore open and the other two have nothing to give.
TEST_F(ContentsConditionTest, AnEmptyTableOpensEverythingAndOffersNothing) {
  const ContentsConditionManager* pGate = Make("");
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, User(0)));
  EXPECT_EQ(pGate->ContentsPriorityGetData(User(0)), nullptr);
  EXPECT_EQ(pGate->ContentsCharacterGetCheck(User(0)), "");
}

TEST_F(ContentsConditionTest, DamagedRowsAndSheetsAreLoggedAndSkipped) {
  const ContentsConditionManager* pGate = Make(R"({
      "A": [{"CONDITION_TYPE": "SHOPS", "MISSION_CONDITION_KEY": "K1"}, 7,
            {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K2"}],
      "B": {"CONDITION_TYPE": "TOMB"}})");
  const auto* pShop = pGate->GetContentsConditionList(eContentsConditionType::SHOP);
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(pShop->size(), 1u);
  EXPECT_EQ(pShop->front()->MISSION_CONDITION_KEY(), "K2");
  // A type without rows has a null list, not an empty one, so callers must test the pointer first.
  EXPECT_EQ(pGate->GetContentsConditionList(eContentsConditionType::TOMB), nullptr);
  // The SHOPS row and the bare 7 give the same line, hence a count of two.
  EXPECT_EQ(std::count(m_listLog.begin(), m_listLog.end(),
                       "Data table CONTENTS_CONDITION: a row without a known CONDITION_TYPE was skipped"),
            2);
  EXPECT_TRUE(Logged("Data table CONTENTS_CONDITION: sheet B is not an array of rows; skipped"));
}

// ---- screen components ----

class ContentsHandlerTest : public ContentsConditionTest {
 protected:
  void SetUp() override {
    ContentsConditionTest::SetUp();
    Make(R"({"S": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K_SHOP", "CONDITION_DESC": "DESC_SHOP"}]})");
    StringTableManager::Instance()->_LoadStringTable(R"([{"KEY":"DESC_SHOP","ENGLISH":"Opens at stage 10"}])");
  }
  // Returns an object that is switched off, so that components can be added and their fields set
  // before activation starts them. The first refresh then sees complete settings.
  static engine::GameObject* Inactive(const char* pName) {
    engine::GameObject* pObject = engine::GameObject::Create(pName);
    pObject->SetActive(false);
    return pObject;
  }
};

TEST_F(ContentsHandlerTest, HideHandlerFollowsSwitchThenConditionAndRechecksEveryThreeSeconds) {
  engine::GameObject* pRoot = Inactive("Gate");
  engine::GameObject* pHidden = engine::GameObject::Create("Hidden");
  auto* pButton = engine::GameObject::Create("Button")->AddComponent<ui::Button>();
  auto* pGate = pRoot->AddComponent<UI_ContentsHide_Handler>();
  pGate->m_ContentsType = eContentsConditionType::SHOP;
  pGate->m_HideObject = pHidden;
  pGate->m_Button = pButton;
  pRoot->SetActive(true);
  EXPECT_FALSE(pHidden->ActiveSelf());
  EXPECT_FALSE(pButton->Interactable());

  // Nothing tells the gate of this change; it is noticed at the next poll.
  m_setComplete = {"K_SHOP"};
  world.Tick(2.5);
  EXPECT_FALSE(pHidden->ActiveSelf());  // not yet re-checked
  // 2.5 and 0.75 make 3.25 seconds, just past the interval of three.
  world.Tick(0.75);
  EXPECT_TRUE(pHidden->ActiveSelf());
  EXPECT_TRUE(pButton->Interactable());

  // A switch without a row is off, and that hides the element whatever the mission state.
  pGate->m_ContentsOnOffType = eContentsOnOffType::PET;
  pGate->Refresh();
  EXPECT_FALSE(pHidden->ActiveSelf());
  EXPECT_FALSE(pButton->Interactable());
  m_setSwitchOn = {eContentsOnOffType::PET};
  pGate->Refresh();
  EXPECT_TRUE(pHidden->ActiveSelf());
}

TEST_F(ContentsHandlerTest, LockHandlerShowsTheMissingConditionsText) {
  engine::GameObject* pRoot = Inactive("Lock");
  engine::GameObject* pLock = engine::GameObject::Create("LockMark");
  auto* pLabel = engine::GameObject::Create("Desc")->AddComponent<ui::Label>();
  auto* pButton = engine::GameObject::Create("Button")->AddComponent<ui::Button>();
  auto* pGate = pRoot->AddComponent<UI_ContentsLock_Handler>();
  pGate->m_ContentsType = eContentsConditionType::SHOP;
  pGate->m_LockObject = pLock;
  pGate->m_DescLabel = pLabel;
  pGate->m_Button = pButton;
  pRoot->SetActive(true);
  EXPECT_TRUE(pLock->ActiveSelf());
  EXPECT_FALSE(pButton->Interactable());
  EXPECT_EQ(pLabel->Text(), "Opens at stage 10");

  m_setComplete = {"K_SHOP"};
  pRoot->SetActive(false);
  pRoot->SetActive(true);
  EXPECT_FALSE(pLock->ActiveSelf());
  EXPECT_TRUE(pButton->Interactable());

  // Before login nothing is locked.
  m_setComplete.clear();
  m_pSelf = nullptr;
  // K_SHOP is incomplete again, so only the null player can have opened the lock.
  pGate->Refresh();
  EXPECT_FALSE(pLock->ActiveSelf());
}

TEST_F(ContentsHandlerTest, SwitchedOffButtonsWidenTheRemainingCellsAndDisablingRestoresThem) {
  const std::array<eContentsOnOffType, 5> listSwitch{eContentsOnOffType::COUPON, eContentsOnOffType::PET,
                                                     eContentsOnOffType::SECRET, eContentsOnOffType::SOUL_STONE,
                                                     eContentsOnOffType::WHEEL};
  struct stCase {
    std::set<eContentsOnOffType> m_setOn;
    float m_fWidth;
  };
  for (const stCase& c : {stCase{{eContentsOnOffType::PET, eContentsOnOffType::SECRET, eContentsOnOffType::SOUL_STONE,
                                  eContentsOnOffType::WHEEL},
                                 125.0f},
                          {{eContentsOnOffType::SECRET, eContentsOnOffType::SOUL_STONE, eContentsOnOffType::WHEEL},
                           100.0f + 100.0f / 3.0f},
                          {{}, 100.0f},
                          {{listSwitch.begin(), listSwitch.end()}, 100.0f}}) {
    m_setSwitchOn = c.m_setOn;
    engine::GameObject* pRow = Inactive("Row");
    auto* pGrid = pRow->AddComponent<ui::GridLayoutGroup>();
    pGrid->SetCellSize({100, 40});
    auto* pHandler = pRow->AddComponent<UI_ContentsOnOff_Handler>();
    pHandler->m_GridLayout = pGrid;
    pHandler->m_bRefresh = false;
    // Button and cell join their lists in the same pass, so index 0 in both belongs to COUPON.
    for (eContentsOnOffType eSwitch : listSwitch) {
      engine::GameObject* pCell = engine::GameObject::Create("Cell", pRow->GetTransform());
      auto* pButton = pCell->AddComponent<UI_ContentsOnOff_Handler_Button>();
      pButton->m_ContentsOnOffType = eSwitch;
      pButton->m_RootObject = pCell;
      pButton->m_Button = pCell->AddComponent<ui::Button>();
      pHandler->m_listButton.push_back(pButton);
      pHandler->m_listLayoutObject.push_back(pCell);
    }
    pRow->SetActive(true);
    EXPECT_FLOAT_EQ(pGrid->CellSize().x, c.m_fWidth) << c.m_setOn.size() << " on";
    EXPECT_FLOAT_EQ(pGrid->CellSize().y, 40);
    pHandler->Refresh();  // from the remembered width, never compounding
    EXPECT_FLOAT_EQ(pGrid->CellSize().x, c.m_fWidth);
    EXPECT_EQ(pHandler->m_listLayoutObject[0]->ActiveSelf(), c.m_setOn.contains(eContentsOnOffType::COUPON));
    pRow->SetActive(false);
    EXPECT_FLOAT_EQ(pGrid->CellSize().x, 100);
    EXPECT_FLOAT_EQ(pGrid->CellSize().y, 40);
    world.Destroy(pRow);
  }
}

// Screens destroy their parts in any order; a gate that outlives what it switches must skip them.
TEST_F(ContentsHandlerTest, GatesSkipPartsDestroyedBeforeThem) {
  engine::GameObject* pRoot = Inactive("Gate");
  engine::GameObject* pHidden = engine::GameObject::Create("Hidden");
  auto* pGate = pRoot->AddComponent<UI_ContentsHide_Handler>();
  pGate->m_ContentsType = eContentsConditionType::SHOP;
  pGate->m_HideObject = pHidden;
  pGate->m_Button = engine::GameObject::Create("Button")->AddComponent<ui::Button>();
  auto* pRow = pRoot->AddComponent<UI_ContentsOnOff_Handler>();
  pRow->m_bRefresh = false;
  engine::GameObject* pCell = engine::GameObject::Create("Cell");
  auto* pCellButton = pCell->AddComponent<UI_ContentsOnOff_Handler_Button>();
  pCellButton->m_ContentsOnOffType = eContentsOnOffType::PET;
  pCellButton->m_RootObject = pCell;
  pRow->m_listButton.push_back(pCellButton);
  pRow->m_listLayoutObject.push_back(pCell);
  pRoot->SetActive(true);

  world.Destroy(pHidden);
  world.Destroy(pGate->m_Button->GetGameObject());
  world.Destroy(pCell);
  world.Tick(3.25);  // the hide gate's next poll runs after the parts are gone
  pRow->Refresh();
  // The test never clears this field; it reads as false because its target is gone.
  EXPECT_FALSE(pGate->m_HideObject);
  // The list keeps its dead entry, so a loop over it must test each element.
  EXPECT_FALSE(pRow->m_listButton[0]);
}

TEST_F(ContentsHandlerTest, AButtonWithoutASwitchStaysShownAndKeepsItsState) {
  engine::GameObject* pCell = engine::GameObject::Create("Cell");
  auto* pButton = pCell->AddComponent<UI_ContentsOnOff_Handler_Button>();
  pButton->m_RootObject = pCell;
  pCell->SetActive(false);
  pButton->Refresh();
  EXPECT_TRUE(pCell->ActiveSelf());
  EXPECT_TRUE(pButton->CONTENTS());
  EXPECT_EQ(pButton->TYPE(), eContentsOnOffType::NONE);
}

}  // namespace
