/*
 * Plays the event message lines and the event dialog against real templates in a world whose clock
 * the tests advance by hand. The fixture loads a small string table, publishes the templates in
 * bundles and then takes the UI manager. AddEventMessage is static and reaches the screen through
 * what is loaded, so MakeScreen has to run before a line can appear. The tests read the lines back
 * from the children of the layout group and keep handles to them, which turn false once a line is
 * destroyed. The dialog tests reuse the same setup but instantiate the dialog straight from its
 * prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Dialog_Event_Main.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_EventMessage.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;
using ObjectHandle = engine::Handle<GameObject>;

// The messages only pass tomb templates on; the line never looks inside one.
const TombTemplateData* SomeTomb() {
  // The buffer only supplies a non-null address that stays valid for the whole run, so no tomb
  // table has to be loaded. Every call returns the same pointer.
  alignas(8) static const unsigned char s_arrTomb[8] = {};
  return reinterpret_cast<const TombTemplateData*>(s_arrTomb);
}

class EventMessageTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    UI_EventMessage_Main::RegisterTemplate();
    UI_Dialog_Event_Main::RegisterTemplate();
    LoadStrings(R"([{"KEY":"STRING_EVENT_MESSAGE_TOMB_GET","ENGLISH":"Tomb found"},
                    {"KEY":"EVENT_A","GROUP":"EVENT_GROUP","ENGLISH":"Smile!"}])");
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_EventMessage_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_Dialog_Event_Main::kTemplateName, assets::eAssetType::Template}};
    // Counting starts at 1, so the enum's value 0 gets no entry, and values without a name are
    // skipped because a bundle entry is found by its name.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {UI_EventMessage_GridItem::kTombIcon, assets::eAssetType::Sprite}});
    m_pUI = UIManager::Instance();
    Step(0.3);
  }

  static void LoadStrings(const std::string& strTable) {
    // Both the table name and its text are packed before they go between quotes. The raw table is
    // itself JSON full of quotes, which would otherwise end the outer string early.
    const std::string strData = "{\"" + GameDataManager::PackText(VornaString::STRING_TABLE) + "\":\"" +
                                GameDataManager::PackText(strTable) + "\"}";
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData(strData));
    StringTableManager::Instance();
  }

  void Step(double dSeconds) {
    // The small margin absorbs rounding: ten additions of 0.1 give 0.9999999999999999, which is
    // still below 1.0, so Step(1.0) would tick eleven times without it instead of ten.
    for (double d = 0; d < dSeconds - 1e-9; d += 0.1) world.Tick(0.1);
  }

  UI_EventMessage_Main* MakeScreen() {
    // The screen is made with no callback and then looked up by its type; null comes back when it
    // did not load, which the callers assert on.
    m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_EventMessage, nullptr, false);
    stUIStatus status;
    if (!m_pUI->GetLoadUI(eUIType::Pf_Ui_EventMessage, status)) return nullptr;
    return status.UI_OBJECT->GetComponent<UI_EventMessage_Main>();
  }

  static std::vector<UI_EventMessage_GridItem*> Lines(UI_EventMessage_Main& main) {
    std::vector<UI_EventMessage_GridItem*> listLine;
    for (engine::Transform* pChild : main.m_layoutGroup->GetTransform()->Children()) {
      // A destroyed line can still hang under its parent until the frame ends, so lines already on
      // their way out are not counted.
      if (pChild->GetGameObject()->IsDestroying()) continue;
      if (auto* pLine = pChild->GetGameObject()->GetComponent<UI_EventMessage_GridItem>()) listLine.push_back(pLine);
    }
    return listLine;
  }

  UIManager* m_pUI = nullptr;
};

TEST_F(EventMessageTest, ATombLineShowsThreeSecondsFadesThreeAndGoesInRealTime) {
  UI_EventMessage_Main* pMain = MakeScreen();
  ASSERT_NE(pMain, nullptr);
  world.SetTimeScale(0);  // a paused game does not hold the lines up

  UI_EventMessage_Main::AddEventMessage(SomeTomb());
  ASSERT_EQ(Lines(*pMain).size(), 1u);
  UI_EventMessage_GridItem* pLine = Lines(*pMain)[0];
  EXPECT_EQ(pLine->GRID_TYPE(), eEventMessageGridType::TOMB);
  EXPECT_EQ(pLine->m_ItemMessageLabel->Text(), "Tomb found");
  ASSERT_NE(pLine->m_ItemIconImage->GetSprite(), nullptr);
  EXPECT_EQ(pLine->m_ItemIconImage->GetSprite()->m_strName, UI_EventMessage_GridItem::kTombIcon);
  EXPECT_TRUE(pLine->m_ItemIconImage->GetGameObject()->ActiveSelf());
  const ObjectHandle hLine = pLine->GetGameObject();
  ui::CanvasGroup* pGroup = pLine->m_CanvasGroup.Get();
  ASSERT_NE(pGroup, nullptr);

  Step(3.0);
  EXPECT_FLOAT_EQ(pGroup->Alpha(), 1.f);
  // 4.6 s in all, 1.6 s into the 3 s fade: 1 - 1.6 / 3 is about 0.47, inside the tolerance of 0.07
  // around 0.5.
  Step(1.6);
  EXPECT_NEAR(pGroup->Alpha(), 0.5f, 0.07f);

  // Goes on from the 4.6 s already played, in ticks of 0.1 s, until the line is invisible. The
  // bound of 8 ends the loop if the fade never finishes, and the check after it then fails.
  double dFaded = 4.6;
  while (pGroup->Alpha() > 0 && dFaded < 8) Step(0.1), dFaded += 0.1;
  EXPECT_NEAR(dFaded, 6.1, 0.25);
  Step(0.1);
  EXPECT_TRUE(hLine) << "removed 0.2 s after reaching nothing, not at once";
  Step(0.3);
  EXPECT_FALSE(hLine);
}

TEST_F(EventMessageTest, LinesRunOnTheirOwnTimersAndALineWithoutCanvasGroupStillGoes) {
  UI_EventMessage_Main* pMain = MakeScreen();
  ASSERT_NE(pMain, nullptr);
  std::vector<ObjectHandle> listEarly;
  for (int n = 0; n < 5; ++n) {
    UI_EventMessage_Main::AddEventMessage(SomeTomb());
    // New lines are appended to the layout, so the last one is the line just added.
    listEarly.emplace_back(Lines(*pMain).back()->GetGameObject());
  }
  Step(1.0);
  // A template without a canvas group: nothing fades, but the line still goes on time.
  engine::Prefab plain("Plain_Line", [](GameObject& root) {
    GameObject::Create(UI_EventMessage_GridItem::kMessageLabel, root.GetTransform())->AddComponent<ui::Label>();
    root.AddComponent<UI_EventMessage_GridItem>();
  });
  // Lines made from here on use this prefab; the five early ones keep the objects they were built
  // from.
  pMain->m_prefabGridItem = &plain;
  std::vector<ObjectHandle> listLate;
  for (int n = 0; n < 5; ++n) {
    UI_EventMessage_Main::AddEventMessage(SomeTomb());
    listLate.emplace_back(Lines(*pMain).back()->GetGameObject());
  }
  ASSERT_EQ(Lines(*pMain).size(), 10u);
  EXPECT_EQ(Lines(*pMain).back()->m_CanvasGroup.Get(), nullptr);
  EXPECT_EQ(Lines(*pMain).back()->m_ItemIconImage.Get(), nullptr);

  // The early lines are now 6.6 s old and gone, the late ones 5.6 s old and still there. One more
  // second brings the late ones to 6.6 s too.
  Step(5.6);
  for (const ObjectHandle& h : listEarly) EXPECT_FALSE(h);
  for (const ObjectHandle& h : listLate) EXPECT_TRUE(h);
  Step(1.0);
  EXPECT_TRUE(Lines(*pMain).empty());
}

TEST_F(EventMessageTest, MissingScreenTemplateOrPartsAddNothingAndDoNotFail) {
  UI_EventMessage_Main::AddEventMessage(SomeTomb());  // the screen is not made yet
  UI_EventMessage_Main::AddEventMessage(static_cast<const BaseItemTemplate*>(nullptr), 5);

  UI_EventMessage_Main* pMain = MakeScreen();
  ASSERT_NE(pMain, nullptr);
  // A line for no template is made and fades like any other, but shows nothing.
  pMain->AddNewItem(static_cast<const TombTemplateData*>(nullptr));
  pMain->AddNewItem(static_cast<const BaseItemTemplate*>(nullptr), 3);
  ASSERT_EQ(Lines(*pMain).size(), 2u);
  for (UI_EventMessage_GridItem* pLine : Lines(*pMain)) EXPECT_EQ(pLine->m_ItemMessageLabel->Text(), "");
  EXPECT_EQ(Lines(*pMain)[1]->GRID_TYPE(), eEventMessageGridType::ITEM);
  EXPECT_DOUBLE_EQ(Lines(*pMain)[1]->ITEM_COUNT(), 3);

  // Without a line prefab the call has nothing to instantiate, so the two lines from before stay
  // the only ones.
  pMain->m_prefabGridItem = nullptr;
  pMain->AddNewItem(SomeTomb());
  EXPECT_EQ(Lines(*pMain).size(), 2u);
}

// ---- Event dialog ----

class EventDialogTest : public EventMessageTest {
 protected:
  UI_Dialog_Event_Main* MakeDialog() {
    engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_Dialog_Event_Main::kTemplateName);
    if (!pPrefab) return nullptr;
    return engine::Instantiate(*pPrefab)->GetComponent<UI_Dialog_Event_Main>();
  }
};

TEST_F(EventDialogTest, RefreshShowsATextOfTheEventsGroup) {
  UI_Dialog_Event_Main* pDialog = MakeDialog();
  ASSERT_NE(pDialog, nullptr);
  pDialog->m_MessageLabel->SetText("template");
  pDialog->Refresh();
  EXPECT_EQ(pDialog->m_MessageLabel->Text(), "template") << "no event: unchanged";

  // EVENT_GROUP holds a single text, so the result is the same whichever member of the group is
  // picked.
  pDialog->GAME_EVENT_DATA(stEventDialogData{"EVENT_GROUP"});
  pDialog->Refresh();
  EXPECT_EQ(pDialog->m_MessageLabel->Text(), "Smile!");
  pDialog->GAME_EVENT_DATA(stEventDialogData{"NO_SUCH_GROUP"});
  pDialog->Refresh();
  EXPECT_EQ(pDialog->m_MessageLabel->Text(), "");
}

TEST_F(EventDialogTest, ScreenshotPressesAreAcceptedTwentySecondsApartOfServerTime) {
  UI_Dialog_Event_Main* pDialog = MakeDialog();
  ASSERT_NE(pDialog, nullptr);
  int nShots = 0;
  // Counts requests into the test's own variable through a reference, because the registry takes
  // ownership of the object and the test keeps no pointer to it.
  struct stScreenShot : IDialogScreenShot {
    explicit stScreenShot(int& nCount) : m_nCount(nCount) {}
    void RequestScreenShot() override { ++m_nCount; }
    int& m_nCount;
  };
  DialogScreenShot::Register(std::make_unique<stScreenShot>(nShots));
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  world.Tick(1.0);
  pClock->_RefreshTime(VornaTimeManager::kMinimumAnswerTicks * 10);
  ui::Button* pButton = ui::FindWidget<ui::Button>(*pDialog->GetGameObject(), UI_Dialog_Event_Main::kScreenShotButton);
  ASSERT_NE(pButton, nullptr);

  pButton->Click();
  EXPECT_EQ(nShots, 1) << "the first press is always accepted";
  const int64_t lFirst = pDialog->LAST_BUTTON_TOUCH_TICKS();
  // A refused press must not restart the wait: after 19 s the stored time is still that of the
  // first press, so one second more reaches exactly 20 s, which is enough.
  for (int n = 0; n < 19; ++n) world.Tick(1.0);
  pButton->Click();
  EXPECT_EQ(nShots, 1) << "19 s after the last accepted press";
  EXPECT_EQ(pDialog->LAST_BUTTON_TOUCH_TICKS(), lFirst);
  world.Tick(1.0);
  pButton->Click();
  EXPECT_EQ(nShots, 2) << "20 s after it";
  EXPECT_EQ(pDialog->LAST_BUTTON_TOUCH_TICKS(), lFirst + UI_Dialog_Event_Main::kScreenShotIntervalTicks);
}

}  // namespace
