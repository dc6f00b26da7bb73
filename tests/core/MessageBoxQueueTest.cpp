/*
 * Drives UIManager's two queues, message boxes and deferred screens, one world tick at a time, and
 * checks what appears, in which order and with which data. Start() must run before a test uses
 * m_pUI: it fills the bundles, creates UIManager and waits for its priority load. The popup
 * classes defined here write what they receive into the global g_handOver, which the fixture
 * resets and the tests read after a pass. Further tests cover the loading indicators, the title
 * box, the popup stack, the touch effect and some small components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/StateManager.h"
#include "core/Time.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_GlobalTouch_Handler.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_PopupComponents.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;
using ObjectHandle = engine::Handle<GameObject>;

// Reward and popup screens that remember what the queue handed them.
struct stHandOver {
  // Counts the hand-overs of all recording screens together, so a test can also tell that none
  // took place.
  int m_nCalls = 0;
  json::NodePtr m_arrData;
  // Holds "found" or "none", depending on whether a template arrived; it is not the key itself.
  std::string m_strTemplateKey;
  bool m_bFlag = false;
  int m_nMode = 0;
};
stHandOver g_handOver;

struct TestRewardPopup : UI_Chest_ResultPopupBase {
  // RunAnimation is called once the reward array has been set, so the member can be copied here.
  void RunAnimation() override { ++g_handOver.m_nCalls, g_handOver.m_arrData = m_arrRewardItem; }
};
struct TestItemPopup : UI_Chest_Item_ResultPopupBase {
  void RunAnimation() override { ++g_handOver.m_nCalls, g_handOver.m_arrData = m_arrRewardItem; }
};
struct TestCharacterGet : UI_CharacterGet_Main {
  // Reads the members the queue has filled in, so it relies on being called after they are set.
  void Refresh() override {
    ++g_handOver.m_nCalls;
    g_handOver.m_bFlag = m_bEnableTeamSetting;
    g_handOver.m_strTemplateKey = m_CharTemplateData ? "found" : "none";
  }
};
struct TestWeaponReward : UI_Guild_WeaponReward_Main {
  void SetMode(int nMode, json::NodePtr arrReward) override {
    ++g_handOver.m_nCalls, g_handOver.m_nMode = nMode, g_handOver.m_arrData = arrReward;
  }
};

template <class T>
void RegisterScreen(eUIType uiType) {
  // Registers a builder under the screen's own name, so making that screen yields an object with a
  // T on its root. The lambda captures nothing; T is fixed by the template argument.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(uiType)),
                                          [](GameObject& root) { root.AddComponent<T>(); });
}

// Returns the parsed node whatever its kind is. One case below uses that to pass an object where
// an array is expected.
json::NodePtr Array(std::string_view strText) { return json::Parse(strText).m_Node; }

template <eStateType T>
class PlainState : public BaseState {
 public:
  // The type is a template argument, so each state type becomes a component class of its own
  // without further code.
  eStateType STATE_TYPE() const override { return T; }
};

class QueueTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The touch test computes its positions from this size.
    ui::Screen::SetSize(1080, 1920);
    // The record is global and would otherwise carry over from the test before.
    g_handOver = {};
    RegisterScreen<TestRewardPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
    RegisterScreen<TestRewardPopup>(eUIType::Pf_Ui_Reward_Big_ResultPopup);
    RegisterScreen<TestItemPopup>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
    RegisterScreen<TestCharacterGet>(eUIType::Pf_Ui_Character_Get);
    RegisterScreen<TestWeaponReward>(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
  }
  void TearDown() override {
    // The template registry outlives the test: put the game's own popups back.
    RegisterScreen<UI_Chest_ResultPopupBase>(eUIType::Pf_Ui_Reward_ResultPopup);
    RegisterScreen<UI_Chest_ResultPopupBase>(eUIType::Pf_Ui_Reward_Big_ResultPopup);
    RegisterScreen<UI_Chest_Item_ResultPopupBase>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
    RegisterScreen<UI_CharacterGet_Main>(eUIType::Pf_Ui_Character_Get);
    RegisterScreen<UI_Guild_WeaponReward_Main>(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
    CoreFixture::TearDown();
  }

  // Every screen id in "ui" except the ones left out, the touch handler and its effect.
  void Start(const std::vector<eUIType>& listLeftOut = {}) {
    // A name listed here is what lets UIManager find a screen. An id that is left out makes every
    // attempt to create that screen fail, which the drop tests rely on.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {"Pf_UI_Global_Touch", assets::eAssetType::Template},
                                             {"Pf_UI_Touch_Effect", assets::eAssetType::Template}};
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const auto uiType = static_cast<eUIType>(n);
      if (std::find(listLeftOut.begin(), listLeftOut.end(), uiType) != listLeftOut.end()) continue;
      // Ids without a name cannot be listed and are skipped.
      if (const std::string_view strName = ToString(uiType); !strName.empty()) {
        listUI.push_back({std::string(strName), assets::eAssetType::Template});
      }
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    // The first Instance() creates the manager, so the bundles have to be in place by now. Four
    // ticks give its priority load one second.
    m_pUI = UIManager::Instance();
    for (int i = 0; i < 4; ++i) world.Tick(0.25);
    // A fatal assertion in a helper ends only the helper; the test that called Start() goes on
    // after the failure.
    ASSERT_TRUE(m_pUI->IsPriorityLoadComplete());
  }
  // One frame of 0.25 s real time: the queue's 0.2 s wait is over once in every frame.
  void Pass() { world.Tick(0.25); }

  static void LoadTexts() {
    StringTableManager::Instance()->_LoadStringTable(R"([
      {"KEY":"TITLE_A","ENGLISH":"Title A"},{"KEY":"TITLE_B","ENGLISH":"Title B"},
      {"KEY":"STRING_MSG_TITLE_ERROR","ENGLISH":"Error!"},{"KEY":"STRING_MSG_AOS_QUIT","ENGLISH":"Quit?"},
      {"KEY":"STRING_BUTTON_CONFIRM","ENGLISH":"Confirm"},{"KEY":"STRING_BUTTON_CANCEL","ENGLISH":"Cancel"},
      {"KEY":"YES","ENGLISH":"Yes"},{"KEY":"NO","ENGLISH":"No"}])");
  }

  // Null stands for a screen that was never made as well as for one that is gone, so tests use it
  // to check for both.
  GameObject* Screen(eUIType uiType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(uiType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  UI_MessageBox_Main* Box() const {
    GameObject* pBox = Screen(eUIType::Pf_Ui_MessageBox);
    return pBox ? pBox->GetComponent<UI_MessageBox_Main>() : nullptr;
  }
  std::string BoxText(const char* szPath) const {
    auto* pLabel = ui::FindWidget<ui::Label>(*Box()->GetGameObject(), szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // False means that the button was not found or did not take the click.
  bool Click(const char* szPath) const {
    GameObject* pButton = ui::FindInChildren(*Box()->GetGameObject(), szPath, false);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Puts each box under the Priority_2 layer and leaves actions and button texts empty unless a
  // test gives them.
  void OpenBox(const std::string& strTitle, const std::string& strDesc, eMessageBoxType type = eMessageBoxType::OK,
               std::function<void()> onSubmit = nullptr, std::function<void()> onCancel = nullptr,
               const std::string& strSubmit = "", const std::string& strCancel = "") {
    m_pUI->OpenMessageBox(strTitle, strDesc, type, std::move(onSubmit), std::move(onCancel), eUIType::Pf_Ui_Priority_2,
                          strSubmit, strCancel);
  }
  void StartStateMachine(eStateType stateType) {
    // The class is registered before StartState asks for it. Only the prologue has a branch of its
    // own; any other type passed here gets the logo state.
    StateManager::RegisterStateClass(stateType, [stateType](GameObject& owner) -> BaseState* {
      if (stateType == eStateType::STATE_TYPE_PROLOGUE)
        return owner.AddComponent<PlainState<eStateType::STATE_TYPE_PROLOGUE>>();
      return owner.AddComponent<PlainState<eStateType::STATE_TYPE_LOGO>>();
    });
    GameObject::Create("StateManager")->AddComponent<StateManager>();
    StateManager::Instance()->StartState(stateType);
  }

  UIManager* m_pUI = nullptr;
};

// ---- Message boxes ----

TEST_F(QueueTest, BoxesShowOneAtATimeInTheOrderQueued) {
  Start();
  LoadTexts();
  int nSubmits = 0;
  OpenBox("TITLE_A", "A plain sentence.", eMessageBoxType::OK, [&] {
    ++nSubmits;
    EXPECT_TRUE(m_pUI->IsShowingMessageBox());  // the action runs while the box is still shown
  });
  OpenBox("TITLE_B", "Second.");
  // Queueing alone shows nothing. Both boxes wait in the list until the next pass.
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 2u);

  Pass();
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kTitleLabel), "Title A");
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kDescLabel), "A plain sentence.");
  EXPECT_EQ(Box()->GetGameObject()->GetTransform()->Parent(), Screen(eUIType::Pf_Ui_Priority_2)->GetTransform());
  Pass();
  // The box on screen has already left the list, so one entry remains, and a further pass does not
  // replace a box that is still open.
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kTitleLabel), "Title A");

  // A handle turns null when its object is destroyed, so it can be checked later where a raw
  // pointer could not.
  const ObjectHandle hFirst = Box()->GetGameObject();
  ASSERT_TRUE(Click(UI_MessageBox_Main::kOkButton));
  EXPECT_EQ(nSubmits, 1);
  // The click ends the showing state at once, but the next box only comes with the next pass.
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());
  Pass();
  EXPECT_FALSE(hFirst.Get());
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kTitleLabel), "Title B");
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());

  // Submit without an action only closes.
  ASSERT_TRUE(Click(UI_MessageBox_Main::kOkButton));
  Pass();
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(nSubmits, 1);
}

TEST_F(QueueTest, EnumFormsQueueTheTextsOfTheValueNames) {
  Start();
  LoadTexts();
  // The names of the enum values serve as string keys, and the texts are looked up when the box is
  // queued: the list already holds "Error!" and "Quit?".
  m_pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_ERROR, eMessageBoxDescType::STRING_MSG_AOS_QUIT,
                        eMessageBoxType::OK_CANCEL, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
  m_pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING, "TITLE_B", eMessageBoxType::OK, nullptr,
                        nullptr, eUIType::Pf_Ui_Priority_2, "YES");
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 2u);
  const UIManager::stMessageBoxData& first = m_pUI->MESSAGE_BOX_DATA()[0];
  EXPECT_EQ(first.TITLE, "Error!");
  EXPECT_EQ(first.DESC, "Quit?");
  EXPECT_EQ(first.SUBMIT_BUTTON_TEXT, "");
  EXPECT_EQ(first.CANCEL_BUTTON_TEXT, "");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[1].TITLE, "STRING_MSG_TITLE_WARNING");  // a key without a text
  // A button text stays a key in the queue, unlike the title, and is only turned into its text
  // when the box is shown.
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[1].SUBMIT_BUTTON_TEXT, "YES");

  Pass();
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kTitleLabel), "Error!");
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kDescLabel), "Quit?");
  // The second box only appears once the first is closed, so the cancel click is needed before its
  // text can be read.
  ASSERT_TRUE(Click(UI_MessageBox_Main::kCancelButton));
  Pass();
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kDescLabel), "Title B");  // a text that is a key shows its text
}

TEST_F(QueueTest, TheBoxTypePicksTheButtonRowAndItsLabels) {
  Start();
  LoadTexts();
  // OK ignores the cancel key; OK_CANCEL labels both; an empty key keeps the template's text.
  OpenBox("T", "D", eMessageBoxType::OK, nullptr, nullptr, "YES", "NO");
  OpenBox("T", "D", eMessageBoxType::OK_CANCEL, nullptr, nullptr, "YES", "NO");
  OpenBox("T", "D", eMessageBoxType::OK_CANCEL);

  Pass();
  GameObject* pOk = ui::FindInChildren(*Box()->GetGameObject(), UI_MessageBox_Main::kOkRow);
  GameObject* pOkCancel = ui::FindInChildren(*Box()->GetGameObject(), UI_MessageBox_Main::kOkCancelRow);
  EXPECT_TRUE(pOk->ActiveSelf());
  EXPECT_FALSE(pOkCancel->ActiveSelf());
  EXPECT_EQ(Box()->MESSAGE_BOX_TYPE(), eMessageBoxType::OK);
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kOkLabel), "Yes");
  // The cancel label sits in the hidden row and keeps the template's text, although "NO" was
  // passed.
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kCancelLabel), "Cancel");
  Click(UI_MessageBox_Main::kOkButton);

  Pass();
  // The rows are looked up again because this is a new box; the pointers from above belong to the
  // one that was closed.
  pOk = ui::FindInChildren(*Box()->GetGameObject(), UI_MessageBox_Main::kOkRow);
  pOkCancel = ui::FindInChildren(*Box()->GetGameObject(), UI_MessageBox_Main::kOkCancelRow);
  EXPECT_FALSE(pOk->ActiveSelf());
  EXPECT_TRUE(pOkCancel->ActiveSelf());
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kSubmitLabel), "Yes");
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kCancelLabel), "No");
  Click(UI_MessageBox_Main::kSubmitButton);

  Pass();
  // The third box was queued without button keys and shows the template's texts again, so "Yes"
  // and "No" of the box before do not carry over.
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kSubmitLabel), "Confirm");
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kCancelLabel), "Cancel");

  // A label without a converter keeps its text whatever the key.
  auto* pPlain = GameObject::Create("Plain")->AddComponent<ui::Label>();
  pPlain->SetText("as made");
  UI_MessageBox_Main::SetButtonText("YES", pPlain);
  // A null label must be accepted without effect.
  UI_MessageBox_Main::SetButtonText("YES", nullptr);
  EXPECT_EQ(pPlain->Text(), "as made");
}

TEST_F(QueueTest, CancelRunsOnlyTheCancelActionAndExitRunsNone) {
  Start();
  int nSubmits = 0;
  int nCancels = 0;
  auto submit = [&] { ++nSubmits; };
  auto cancel = [&] { ++nCancels; };
  // Two equal boxes are queued, one to be closed with cancel and one with exit.
  OpenBox("T", "D", eMessageBoxType::OK_CANCEL, submit, cancel);
  OpenBox("T", "D", eMessageBoxType::OK_CANCEL, submit, cancel);
  Pass();
  Click(UI_MessageBox_Main::kCancelButton);
  EXPECT_EQ(nCancels, 1);
  EXPECT_EQ(nSubmits, 0);
  Pass();
  Click(UI_MessageBox_Main::kExitButton);
  Pass();
  EXPECT_EQ(Box(), nullptr);
  // Both counts are the same as before the exit click, so exit ran neither action.
  EXPECT_EQ(nCancels, 1);
  EXPECT_EQ(nSubmits, 0);
}

TEST_F(QueueTest, ABoxOverStackedScreensIsPushedWithoutHidingTheScreenBelow) {
  Start();
  OpenBox("T", "D");
  Pass();
  // With an empty stack the box is not pushed, so closing it later has nothing to take off.
  EXPECT_FALSE(Box()->STACK_EXIT());
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
  Click(UI_MessageBox_Main::kOkButton);

  GameObject* pScreen = nullptr;
  // pScreen is used right after this call, so the callback must have run before MakeUI returns.
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment, [&](eUIType, eUIType, GameObject* p) { pScreen = p; },
      false);
  m_pUI->AddStackUI(pScreen, true);
  OpenBox("T", "D");
  Pass();
  ASSERT_NE(Box(), nullptr);
  EXPECT_TRUE(Box()->STACK_EXIT());
  // The screen and the box make two. The screen stays active because a box is meant to lie over
  // it, not replace it.
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  EXPECT_TRUE(pScreen->ActiveSelf());

  // Destroyed by id, the box leaves a dead entry that the next close pops.
  Click(UI_MessageBox_Main::kOkButton);
  Pass();
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  // The close takes off the dead entry first, so the count falls from 2 to 1 and the screen itself
  // remains open.
  m_pUI->CloseStackUI();
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  EXPECT_TRUE(pScreen->ActiveSelf());
}

TEST_F(QueueTest, ABoxOnThePopupStackClosesAsTheTopPopup) {
  Start();
  StartStateMachine(eStateType::STATE_TYPE_LOGO);
  // A popup puts itself on the popup stack only while a state runs and the top bar exists, so both
  // are set up before the box is opened.
  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
  GameObject* pScreen = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment, [&](eUIType, eUIType, GameObject* p) { pScreen = p; },
      false);
  m_pUI->AddStackUI(pScreen, true);

  OpenBox("T", "D");
  Pass();
  // The template's popup-stack request pushed it; the queue pushed it on the screen stack.
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  const ObjectHandle hBox = Box()->GetGameObject();
  // This time the click closes the box through the popup stack, which also takes it off the screen
  // stack: 1 becomes 0 and 2 becomes 1. Without the popup stack, as in the test above, the screen
  // stack keeps its dead entry.
  Click(UI_MessageBox_Main::kExitButton);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  Pass();
  EXPECT_FALSE(hBox.Get());
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());
}

TEST_F(QueueTest, TheBackKeyClosesTheBoxWithoutRunningItsActions) {
  Start();
  StartStateMachine(eStateType::STATE_TYPE_LOGO);
  int nActions = 0;
  // Both actions raise the same counter, so either of them running would show.
  OpenBox(
      "T", "D", eMessageBoxType::OK_CANCEL, [&] { ++nActions; }, [&] { ++nActions; });
  Pass();
  ASSERT_TRUE(m_pUI->IsShowingMessageBox());
  // The key press is only an input; it takes effect in the pass that follows.
  ui::Input::PressKey(ui::eKeyCode::Escape);
  Pass();
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());
  EXPECT_EQ(nActions, 0);
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());  // the key did not queue the quit question
}

TEST_F(QueueTest, ACustomModeBoxOnlyHidesAndIsRefilledForTheNextMessage) {
  Start();
  LoadTexts();
  OpenBox("TITLE_A", "first");
  Pass();
  // The flag is set on the box already on screen, so it decides how this box closes and not how it
  // was made.
  Box()->CUSTUM_MODE(true);
  const ObjectHandle hBox = Box()->GetGameObject();
  Click(UI_MessageBox_Main::kOkButton);
  Pass();
  // The object outlives the click and is only inactive. The queue must still treat it as closed,
  // or the next message would never be shown.
  ASSERT_TRUE(hBox.Get());
  EXPECT_FALSE(hBox->ActiveSelf());
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());

  OpenBox("TITLE_B", "second");
  Pass();
  // The second message goes into the same object, so the box must be filled anew and made active
  // again.
  EXPECT_EQ(Box()->GetGameObject(), hBox.Get());
  EXPECT_TRUE(hBox->ActiveSelf());
  EXPECT_EQ(BoxText(UI_MessageBox_Main::kTitleLabel), "Title B");
}

TEST_F(QueueTest, BoxesThatCannotBeMadeAreDroppedOneAPass) {
  // Without its template entry no box can be made. An entry that fails must still leave the list,
  // or it would block those behind it: 2, then 1, then 0.
  Start({eUIType::Pf_Ui_MessageBox});
  OpenBox("T", "1");
  OpenBox("T", "2");
  Pass();
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  Pass();
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
}

// ---- Deferred screens ----

TEST_F(QueueTest, APassThatMakesABoxDoesNothingElseAndDeferredScreensGoOnUnderABox) {
  Start();
  // The deferred screen is queued before the box, yet the box goes first, so the order of the two
  // calls does not decide.
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {Array(R"([{"TYPE":1}])")});
  OpenBox("T", "D");
  Pass();
  EXPECT_TRUE(m_pUI->IsShowingMessageBox());
  // The entry is still waiting and not yet started, because making the box used up this pass.
  ASSERT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), 1u);
  EXPECT_FALSE(m_pUI->ADD_MAKE_UI_DATA()[0].RUN);
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Reward_ResultPopup), nullptr);

  Pass();
  // The entry stays in the list while its screen exists; RUN and MAKE mark that it has been
  // started and made.
  EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA()[0].RUN);
  EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA()[0].MAKE);
  EXPECT_NE(Screen(eUIType::Pf_Ui_Reward_ResultPopup), nullptr);
  EXPECT_TRUE(m_pUI->IsShowingMessageBox());
  EXPECT_EQ(g_handOver.m_nCalls, 1);
}

TEST_F(QueueTest, EachDeferredScreenWaitsUntilTheOneBeforeIsDestroyed) {
  Start();
  // The two arrays differ in their ID, so the record shows which entry was handed over and not
  // only how often.
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {Array(R"([{"ID":"A"}])")});
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_Big_ResultPopup, {Array(R"([{"ID":"B"}])")});
  Pass();
  EXPECT_EQ(g_handOver.m_nCalls, 1);
  EXPECT_EQ(g_handOver.m_arrData->ToString(), R"([{"ID":"A"}])");
  // The entry keeps a handle on the screen it made, and that handle is what ties the entry to the
  // life of the screen.
  EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA()[0].MAKE_UI.Get(), Screen(eUIType::Pf_Ui_Reward_ResultPopup));

  m_pUI->HideUI(eUIType::Pf_Ui_Reward_ResultPopup);  // hidden is not gone
  Pass();
  Pass();
  EXPECT_EQ(g_handOver.m_nCalls, 1);
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Reward_Big_ResultPopup), nullptr);

  m_pUI->DestroyUI(eUIType::Pf_Ui_Reward_ResultPopup);
  Pass();
  // A single pass drops the finished entry and makes the next screen. Only entry B is left in the
  // list.
  EXPECT_EQ(g_handOver.m_nCalls, 2);
  EXPECT_EQ(g_handOver.m_arrData->ToString(), R"([{"ID":"B"}])");
  ASSERT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), 1u);
  EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA()[0].UI_TYPE, eUIType::Pf_Ui_Reward_Big_ResultPopup);

  m_pUI->DestroyUI(eUIType::Pf_Ui_Reward_Big_ResultPopup);
  Pass();
  Pass();
  EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA().empty());
}

TEST_F(QueueTest, EachScreenGetsItsOwnParameters) {
  Start();
  // Collects each key the queue asks for. The empty key of a case without parameters is recorded
  // too, so a lookup with an empty key differs from no lookup.
  std::vector<std::string> listAsked;
  // Templates are opaque to the screen manager: only CHAR_RAUL has one, told apart by address.
  struct stTemplates : ICharacterGetTemplates {
    explicit stTemplates(std::vector<std::string>& list) : m_listAsked(list) {}
    const CharacterTemplateData* GetCharacterTemplate(const std::string& strKey) const override {
      m_listAsked.push_back(strKey);
      static const int s_nAnything = 0;
      // The address only has to be non-null: TestCharacterGet checks it for null and never reads
      // through it.
      return strKey == "CHAR_RAUL" ? reinterpret_cast<const CharacterTemplateData*>(&s_nAnything) : nullptr;
    }
    std::vector<std::string>& m_listAsked;
  };
  CharacterGetTemplates::Register(std::make_unique<stTemplates>(listAsked));
  struct stCase {
    const char* m_szWhat;
    eUIType m_uiType;
    // std::any keeps the exact type it is given, so keys are written as std::string; a bare
    // literal would be stored as a const char*.
    std::vector<std::any> m_arrData;
    std::function<void()> m_fnCheck;
  };
  const json::NodePtr arrRewards = Array(R"([{"TYPE":2,"TEMPLATE":"GOLD","COUNT":5}])");
  // The cases pair valid parameters with absent ones and ones of the wrong kind. Whatever cannot
  // be used falls back to a default: a null array, an empty key, the flag true, mode 0. The screen
  // is made in any case.
  const std::vector<stCase> listCases = {
      {"53 without parameters",
       eUIType::Pf_Ui_Reward_ResultPopup,
       {},
       [] { EXPECT_EQ(g_handOver.m_arrData, nullptr); }},
      {"54 given an object",
       eUIType::Pf_Ui_Reward_Big_ResultPopup,
       {Array(R"({"a":1})")},
       [] { EXPECT_EQ(g_handOver.m_arrData, nullptr); }},
      {"55 with rewards",
       eUIType::Pf_Ui_Reward_Big_ItemPopup,
       {arrRewards},
       [&] { EXPECT_EQ(g_handOver.m_arrData, arrRewards); }},
      {"56 with key and flag",
       eUIType::Pf_Ui_Character_Get,
       {std::string("CHAR_RAUL"), false},
       [&] {
         EXPECT_EQ(listAsked.back(), "CHAR_RAUL");
         EXPECT_EQ(g_handOver.m_strTemplateKey, "found");
         EXPECT_FALSE(g_handOver.m_bFlag);
       }},
      {"56 without parameters",
       eUIType::Pf_Ui_Character_Get,
       {},
       [&] {
         // An absent key is looked up as an empty one, which finds no template, and the flag falls
         // back to true.
         EXPECT_EQ(listAsked.back(), "");
         EXPECT_EQ(g_handOver.m_strTemplateKey, "none");
         EXPECT_TRUE(g_handOver.m_bFlag);
       }},
      {"56 with a number for a key", eUIType::Pf_Ui_Character_Get, {5}, [&] { EXPECT_EQ(listAsked.back(), ""); }},
      {"104 with mode and rewards",
       eUIType::Pf_Ui_Guild_Weapon_Reward_Popup,
       {3, arrRewards},
       [&] {
         EXPECT_EQ(g_handOver.m_nMode, 3);
         EXPECT_EQ(g_handOver.m_arrData, arrRewards);
       }},
      {"104 with wrong kinds",
       eUIType::Pf_Ui_Guild_Weapon_Reward_Popup,
       {std::string("x"), 5},
       [] {
         EXPECT_EQ(g_handOver.m_nMode, 0);
         EXPECT_EQ(g_handOver.m_arrData, nullptr);
       }},
      {"any other screen is only made", eUIType::Pf_Ui_Shop, {arrRewards}, [] { EXPECT_EQ(g_handOver.m_nCalls, 0); }},
  };
  for (const stCase& c : listCases) {
    SCOPED_TRACE(c.m_szWhat);
    g_handOver = {};
    // Starts from an empty array instead of null, so a case that expects null proves that null was
    // really handed over.
    g_handOver.m_arrData = Array("[]");
    m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, c.m_uiType, c.m_arrData);
    Pass();
    ASSERT_NE(Screen(c.m_uiType), nullptr);
    // The shop is not one of the recording screens; its own check expects the count to stay at 0.
    if (c.m_uiType != eUIType::Pf_Ui_Shop) {
      EXPECT_EQ(g_handOver.m_nCalls, 1);
    }
    c.m_fnCheck();
    // The entry must be gone before the next case starts, since a later screen waits until the one
    // before it is destroyed.
    m_pUI->DestroyUI(c.m_uiType);
    Pass();
    Pass();
    EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA().empty());
  }
}

TEST_F(QueueTest, ADeferredScreenThatCannotBeMadeIsDroppedAndTheNextStartsOnTheNextPass) {
  Start({eUIType::Pf_Ui_Reward_ResultPopup});
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {Array("[]")});
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_Big_ItemPopup, {Array("[1]")});
  Pass();
  // The failed entry is gone, but the next one has not started: a pass that drops an entry does
  // not go on to another.
  ASSERT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), 1u);
  EXPECT_FALSE(m_pUI->ADD_MAKE_UI_DATA()[0].RUN);
  EXPECT_EQ(g_handOver.m_nCalls, 0);
  Pass();
  EXPECT_EQ(g_handOver.m_nCalls, 1);
  EXPECT_EQ(g_handOver.m_arrData->ToString(), "[1]");
}

// ---- Loading indicators ----

TEST_F(QueueTest, TheMiniLoadingIndicatorFallsBackToItsTemplateText) {
  Start();
  m_pUI->ShowMiniLoading();  // none made yet: nothing happens
  engine::Prefab* pPrefab = assets::Resources::LoadTemplate(UI_MiniLoading_Main::kTemplateName);
  ASSERT_NE(pPrefab, nullptr);
  GameObject* pObject = engine::Instantiate(*pPrefab);
  // Creating the object is enough to make it available through Instance(); nothing else registers
  // it.
  UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
  ASSERT_NE(pLoading, nullptr);
  // The default message is the text the template's label carried, so it must be taken before the
  // first Show() overwrites the label.
  EXPECT_EQ(pLoading->DEFAULT_MESSAGE(), "Loading...");

  pLoading->Show("Saving");
  EXPECT_EQ(pLoading->m_LoadingMessageLabel->Text(), "Saving");
  m_pUI->HideMiniLoading();
  EXPECT_FALSE(pObject->ActiveSelf());
  m_pUI->ShowMiniLoading();
  EXPECT_TRUE(pObject->ActiveSelf());
  // Showing without a text brings back the default, so "Saving" does not linger from the call
  // before. An empty text below counts as no text.
  EXPECT_EQ(pLoading->m_LoadingMessageLabel->Text(), "Loading...");
  pLoading->Hide();
  pLoading->Show("");
  EXPECT_EQ(pLoading->m_LoadingMessageLabel->Text(), "Loading...");

  engine::Destroy(pObject);
  world.Tick(0.02);
  // Instance() must not keep pointing at the destroyed object. The hide call that follows runs
  // with no indicator at all.
  EXPECT_EQ(UI_MiniLoading_Main::Instance(), nullptr);
  m_pUI->HideMiniLoading();
}

TEST_F(QueueTest, TheProgressLabelShowsTheRoundedPercentage) {
  GameObject* pObject = GameObject::Create("Loading");
  auto* pHandler = pObject->AddComponent<UI_Loading_EventHandler>();
  pHandler->SetValue(0.5f);  // no bar and no label: nothing to write
  pHandler->m_Slider = pObject->AddComponent<ui::Scrollbar>();
  pHandler->m_Label = GameObject::Create("Label", pObject->GetTransform())->AddComponent<ui::Label>();
  // 0.456 is 45.6 percent and shows as 46; 0.005 is 0.5 percent and shows as 1, so a half goes up.
  const std::vector<std::pair<float, std::string>> listCases = {
      {0.456f, "46 %"}, {0.f, "0 %"}, {1.f, "100 %"}, {0.005f, "1 %"}};
  for (const auto& [fValue, strText] : listCases) {
    pHandler->SetValue(fValue);
    EXPECT_EQ(pHandler->m_Label->Text(), strText);
    // The bar gets the value itself, not the rounded percentage.
    EXPECT_FLOAT_EQ(pHandler->m_Slider->Size(), fValue);
  }
}

// ---- The title screen's box ----

TEST_F(QueueTest, TheTitleBoxShowsTheLatestMessageAndIsHiddenUntilShown) {
  assets::AssetRegistry::RegisterTemplate("Test_Title_Box", &UI_MessageBox_Title::BuildTemplate);
  GameObject* pObject = engine::Instantiate(engine::Prefab("Test_Title_Box", &UI_MessageBox_Title::BuildTemplate));
  auto* pBox = pObject->GetComponent<UI_MessageBox_Title>();
  int nFirst = 0;
  int nSecond = 0;
  // This box has no queue. The second Show() replaces texts, buttons and actions of the first,
  // whose action is then never run.
  pBox->Show(
      "First", "one", false, eMessageBoxType::OK, [&] { ++nFirst; }, nullptr);
  pBox->Show(
      "Second", "two", false, eMessageBoxType::OK_CANCEL, [&] { ++nSecond; }, nullptr);
  // Show() only fills the box; making it visible is left to the caller.
  EXPECT_FALSE(pObject->ActiveSelf());
  EXPECT_EQ(pBox->m_TitleLabel->Text(), "Second");
  EXPECT_EQ(pBox->m_DescLabel->Text(), "two");
  EXPECT_FALSE(pBox->m_OK_Object->ActiveSelf());
  EXPECT_TRUE(pBox->m_OK_Cancel_Object->ActiveSelf());

  pObject->SetActive(true);
  // Only the latest submit action runs, and the click hides the box again.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pObject, UI_MessageBox_Main::kSubmitButton)));
  EXPECT_EQ(nFirst, 0);
  EXPECT_EQ(nSecond, 1);
  EXPECT_FALSE(pObject->ActiveSelf());
}

// ---- Popup components ----

TEST_F(QueueTest, APopupPushesItselfOnlyOnceAStateRunsWithTheTopBarOrInThePrologue) {
  Start();
  auto makePopup = [&](eUIType uiType) {
    GameObject* pPopup = GameObject::Create(std::string(ToString(uiType)));
    // The object is inactive while the component is added, so the request first takes effect at
    // SetActive(true), when the popup is complete.
    pPopup->SetActive(false);
    pPopup->AddComponent<UI_PopupStack_Request>();
    pPopup->SetActive(true);
    return pPopup;
  };
  makePopup(eUIType::Pf_Ui_Shop_Popup);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);  // no state yet

  StartStateMachine(eStateType::STATE_TYPE_LOGO);
  makePopup(eUIType::Pf_Ui_Shop_Popup);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);  // no top bar

  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, true);
  // State and top bar are both present now, so the third popup is the first to reach the stack.
  GameObject* pFirst = makePopup(eUIType::Pf_Ui_Shop_Popup);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
  pFirst->SetActive(false);
  pFirst->SetActive(true);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);  // already on the stack
  makePopup(eUIType::Pf_Ui_Coupon_Popup);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 2);
  // The popup below is hidden when another is pushed on top of it.
  EXPECT_FALSE(pFirst->ActiveSelf());
}

TEST_F(QueueTest, APopupPushesItselfDuringThePrologueWithoutATopBar) {
  Start();
  StartStateMachine(eStateType::STATE_TYPE_PROLOGUE);
  GameObject* pPopup = GameObject::Create("Popup");
  // The object is already active, so the request takes effect as soon as the component is added.
  pPopup->AddComponent<UI_PopupStack_Request>();
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
}

TEST_F(QueueTest, TheStageMenuPopupStopsTheGameWhileItIsOpen) {
  Start();
  StartStateMachine(eStateType::STATE_TYPE_LOGO);
  // Sets a running clock as the starting point, so that the 0 below can only come from the popup.
  Time::timeScale(1);
  GameObject* pPopup = nullptr;
  // The popup is open when this call returns: the callback has set pPopup and the clock has
  // stopped.
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Popup, [&](eUIType, eUIType, GameObject* p) { pPopup = p; }, false);
  auto* pHandler = pPopup->GetComponent<UI_Popup_EventHandler>();
  ASSERT_NE(pHandler, nullptr);
  EXPECT_FLOAT_EQ(world.TimeScale(), 0);

  pHandler->OnClickExit();
  EXPECT_FALSE(pPopup->ActiveSelf());
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);

  m_pUI->ShowUI(eUIType::Pf_Ui_Popup);
  // Showing the same popup again must stop the clock again, so the stop belongs to each opening
  // and not just to the first.
  EXPECT_FLOAT_EQ(world.TimeScale(), 0);
  BaseState* pBefore = StateManager::Instance()->CURRENT_STATE();
  pHandler->OnClickLobby();
  for (int i = 0; i < 5; ++i) world.Tick(0.02);
  // The lobby button leaves the current state as it is, even after several frames, but it closes
  // the popup and lets the clock run again as exit does.
  EXPECT_EQ(StateManager::Instance()->CURRENT_STATE(), pBefore);
  EXPECT_FALSE(pPopup->ActiveSelf());
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
}

TEST_F(QueueTest, ATouchPutsAPooledEffectUnderTheTopLayerForASecond) {
  // Before the layers exist a touch takes nothing from the pool.
  GameObject* pHost = GameObject::Create("Touch");
  auto* pHandler = pHost->AddComponent<UI_GlobalTouch_Handler>();
  ui::Input::PressPointer({100, 100});
  world.Tick(0.02);
  // The pool manager is created on first use, so its absence shows that the touch never asked for
  // an effect.
  EXPECT_FALSE(GameObjectPoolManager::HasInstance());
  // Removes this handler before Start() brings the game's own, so the next touch is answered by
  // one handler only.
  engine::Destroy(pHost);

  Start();
  GameObject* pTouch = VornaGlobal::GetDummyTransform()->GetChild(0)->GetGameObject();
  pHandler = pTouch->GetComponent<UI_GlobalTouch_Handler>();
  ASSERT_NE(pHandler, nullptr);
  ASSERT_NE(pHandler->m_prefabTouchEffect.Get(), nullptr);

  // The layer is 100 x 100 units over a 1080 x 1920 screen.
  ui::Input::PressPointer({540 + 108, 960 - 192});
  world.Tick(0.02);
  GameObject* pLayer = Screen(eUIType::Pf_Ui_Priority_3);
  // Asserted before GetChild(0) is used below; it also shows that one touch gives exactly one
  // effect.
  ASSERT_EQ(pLayer->GetTransform()->ChildCount(), 1);
  GameObject* pEffect = pLayer->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_EQ(pEffect->Name(), "Pf_UI_Touch_Effect(Clone)");
  EXPECT_TRUE(pEffect->ActiveSelf());
  EXPECT_EQ(pEffect->Layer(), GameObject::NameToLayer("UI"));
  // The touch lies 108 pixels right of the centre and 192 below it. On a 1080 x 1920 screen over
  // 100 x 100 units that is 108 / 1080 * 100 = 10 and -192 / 1920 * 100 = -10.
  const engine::Vector3 vLocal = pEffect->GetTransform()->LocalPosition();
  EXPECT_NEAR(vLocal.x, 10, 1e-4);
  EXPECT_NEAR(vLocal.y, -10, 1e-4);
  EXPECT_EQ(pEffect->GetTransform()->LocalScale(), engine::Vector3(100, 100, 100));

  // 60 steps of 0.05 s are 3 s, well past the one second the effect lasts.
  for (int i = 0; i < 60; ++i) world.Tick(0.05);
  // The effect is switched off and taken off the layer but not destroyed, so the pointer can still
  // be read.
  EXPECT_FALSE(pEffect->ActiveSelf());
  EXPECT_EQ(pLayer->GetTransform()->ChildCount(), 0);
}

TEST_F(QueueTest, GridsMoveOffScreenAndDropDownsTakeTheirBlockerAlong) {
  GameObject* pGrid = GameObject::Create("Grid");
  // The position is set before the components become active, so what they do on activation works
  // on this value.
  pGrid->SetActive(false);
  pGrid->GetTransform()->SetPosition({7, 8, 9});
  pGrid->AddComponent<UI_Grid_Manager>();
  pGrid->AddComponent<UI_Grid_BaseItem>();
  pGrid->SetActive(true);
  // Only x survives: y is moved to -1200, off the screen, and z is set to 0.
  EXPECT_EQ(pGrid->GetTransform()->Position(), engine::Vector3(7, -1200, 0));

  GameObject* pCanvas = GameObject::Create("Canvas");
  pCanvas->AddComponent<ui::Canvas>();
  GameObject* pDropObject = GameObject::Create("Dropdown", pCanvas->GetTransform());
  auto* pDropdown = pDropObject->AddComponent<TMP_VornaDropDown>();
  pDropdown->AddOptions({"a", "b"});
  ASSERT_TRUE(pDropdown->Click());
  const ObjectHandle hBlocker = pDropdown->MAKE_BLOCKER();
  ASSERT_TRUE(hBlocker.Get());
  // The blocker hangs under the canvas, not under the drop-down. Destroying the drop-down does not
  // remove it as a child would be removed, so the component has to destroy it itself.
  EXPECT_EQ(hBlocker->GetTransform()->Parent(), pCanvas->GetTransform());
  engine::Destroy(pDropObject);
  world.Tick(0.02);
  EXPECT_FALSE(hBlocker.Get());
}

TEST_F(QueueTest, ABottomMenuStatePlaysOnceAndFallsBackToZero) {
  auto* pAnimator = GameObject::Create("BottomMenu")->AddComponent<ui::Animator>();
  pAnimator->AddState("Idle", 1);
  pAnimator->AddState("Open", 0.5f);
  // The behaviour is attached to "Open" alone. It is what sets the parameter back to 0; the two
  // transitions only react to the value.
  pAnimator->AddBehaviour("Open", std::make_unique<BotttomMenuAnimation>());
  pAnimator->AddIntTransition("State", 0, "Idle");
  pAnimator->AddIntTransition("State", 1, "Open");
  pAnimator->SetInteger("State", 1);
  world.Tick(0.1);
  EXPECT_EQ(pAnimator->CurrentState()->m_strName, "Open");
  // Together with the tick above this makes at most 0.4 s of the 0.5 s state, so the parameter
  // must still be 1.
  for (int i = 0; i < 3; ++i) world.Tick(0.1);
  EXPECT_EQ(pAnimator->GetInteger("State"), 1);
  world.Tick(0.25);  // past the end of the play
  // The extra 0.25 s goes past the end of the state. The parameter falls to 0, and the transition
  // for 0 leads back to "Idle".
  EXPECT_EQ(pAnimator->GetInteger("State"), 0);
  EXPECT_EQ(pAnimator->CurrentState()->m_strName, "Idle");

  // Leaving the state early also resets the parameter.
  pAnimator->Play("Open");
  // No transition answers to 5, so "Open" stays current until Play() leaves it. A 0 afterwards can
  // then only come from the reset on leaving.
  pAnimator->SetInteger("State", 5);
  pAnimator->Play("Idle");
  EXPECT_EQ(pAnimator->GetInteger("State"), 0);
}

}  // namespace
