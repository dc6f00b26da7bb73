/*
 * Drives the components that hide, lock or switch off parts of a screen, and checks the objects,
 * buttons, labels and grid cells they control. A test builds an inactive object, adds the
 * component, sets its fields and then activates it, which runs the first check. After that it
 * changes the fixture's sets and brings on another check by time, by Refresh or by activating
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ContentsConditionManager.h"
#include "core/ui/StringTableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_ContentsHandlers.h"
#include "support/ContentsConditionFixture.h"

namespace {

// ---- screen components ----

class ContentsHandlerTest : public ContentsConditionTest {
 protected:
  void SetUp() override {
    ContentsConditionTest::SetUp();
    // One SHOP row guards the gates here. K_SHOP is not in m_setComplete at the start, so they
    // begin closed.
    Make(R"({"S": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K_SHOP", "CONDITION_DESC": "DESC_SHOP"}]})");
    StringTableManager::Instance()->_LoadStringTable(R"([{"KEY":"DESC_SHOP","ENGLISH":"Opens at stage 10"}])");
  }
  // Fields have to be set before the component first runs, and an inactive object holds that
  // moment back until the test calls SetActive(true).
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
  // Activation alone must bring the gate up to date; no time passes before the checks below.
  pRoot->SetActive(true);
  EXPECT_FALSE(pHidden->ActiveSelf());
  EXPECT_FALSE(pButton->Interactable());

  m_setComplete = {"K_SHOP"};
  world.Tick(2.5);
  EXPECT_FALSE(pHidden->ActiveSelf());  // not yet re-checked
  // The waits add up to 3.25 seconds, so one poll at three seconds has run.
  world.Tick(0.75);
  EXPECT_TRUE(pHidden->ActiveSelf());
  EXPECT_TRUE(pButton->Interactable());

  // A switch without a row is off, and that hides the element whatever the mission state.
  pGate->m_ContentsOnOffType = eContentsOnOffType::PET;
  // K_SHOP is still complete, which leaves the switch as the only reason for hiding.
  pGate->Refresh();
  EXPECT_FALSE(pHidden->ActiveSelf());
  EXPECT_FALSE(pButton->Interactable());
  m_setSwitchOn = {eContentsOnOffType::PET};
  pGate->Refresh();
  EXPECT_TRUE(pHidden->ActiveSelf());
}

// The failing row gives only the key DESC_SHOP; the label must show the text that the string table
// holds for it.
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
  // Going off and on again brings a new check without waiting for a timer.
  pRoot->SetActive(true);
  EXPECT_FALSE(pLock->ActiveSelf());
  EXPECT_TRUE(pButton->Interactable());

  // Before login nothing is locked.
  m_setComplete.clear();
  m_pSelf = nullptr;
  // The condition is missing again, so it is the absent player that keeps the lock away.
  pGate->Refresh();
  EXPECT_FALSE(pLock->ActiveSelf());
}

// One cell's width is shared out among the cells still shown: 100 + 100/4 is 125 and 100 + 100/3
// is about 133.3. The last two cases are the ends of the range, none on and all on, where the
// width stays 100.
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
    // The order of listSwitch becomes the order of both lists, which is why index 0 can stand for
    // COUPON below.
    for (eContentsOnOffType eSwitch : listSwitch) {
      engine::GameObject* pCell = engine::GameObject::Create("Cell", pRow->GetTransform());
      auto* pButton = pCell->AddComponent<UI_ContentsOnOff_Handler_Button>();
      pButton->m_ContentsOnOffType = eSwitch;
      // The cell is both the root to hide and the carrier of the button component, so switching it
      // off also deactivates the component's own object.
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
    // The size from before activation comes back, even though Refresh ran a second time in
    // between.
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
  // The test keeps no pointer of its own to this button and reaches it through m_Button when
  // destroying it.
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
  // A reference to a destroyed object reads as false, and that is the test a gate has to make
  // before using a part.
  EXPECT_FALSE(pGate->m_HideObject);
  EXPECT_FALSE(pRow->m_listButton[0]);
}

TEST_F(ContentsHandlerTest, AButtonWithoutASwitchStaysShownAndKeepsItsState) {
  engine::GameObject* pCell = engine::GameObject::Create("Cell");
  auto* pButton = pCell->AddComponent<UI_ContentsOnOff_Handler_Button>();
  pButton->m_RootObject = pCell;
  // Hidden first, so that the shown state below can only come from Refresh.
  pCell->SetActive(false);
  pButton->Refresh();
  EXPECT_TRUE(pCell->ActiveSelf());
  EXPECT_TRUE(pButton->CONTENTS());
  EXPECT_EQ(pButton->TYPE(), eContentsOnOffType::NONE);
}

}  // namespace
