// The nickname popups played as a player does: typing, submitting, the price, the nickname
// index's answer, and the first nickname's road from the prologue into the campaign.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/UI_NickName_Change.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "social/NicknameIndex.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using engine::GameObject;
using Main = UI_NickName_Change_Main;
using Check = UI_NickName_Change_Check_Main;

constexpr int64_t kSelfUserID = 7;
// Nine Hangul syllables of three UTF-8 bytes each, one more than the name field keeps.
constexpr const char* kHangul9 = "\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544\uC790";

template <eStateType T>
class PlainState : public BaseState {
 public:
  // The state does nothing of its own; it only reports its type, which is what the tests and the
  // popups need to tell the states apart.
  eStateType STATE_TYPE() const override { return T; }
};
template <eStateType T>
void RegisterPlain() {
  StateManager::RegisterStateClass(T,
                                   [](GameObject& owner) -> BaseState* { return owner.AddComponent<PlainState<T>>(); });
}

// Keeps every request; the test answers them through the client layer.
class KeepingServer final : public VirtualServerManager {
 public:
  // The body is stored as text, with an empty text for a null body. Nothing is answered from here,
  // so a request stays open until a test calls OnReceived on the client layer.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body ? body->ToString() : "");
  }
  std::vector<std::pair<ePacketMessageType, std::string>> m_listSent;
};

class NickNameScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterNickNameTemplates();
    // The cost table sets the prices used below: with a free count of 1, an account with 0 changes
    // pays nothing and one with 1 change pays 100 GEM. The filter word "ugly" is the banned part
    // of a name.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GEM": {"TYPE": 1007, "ICON": "Icon_Gem"}}})"},
                {"USER_INFO", R"({"USER_NICKNAME_COST": [
                    {"FREE_COUNT": 1, "REQUIRE_ITEM_TKEY": "GEM", "REQUIRE_ITEM_COUNT": 100}]})"},
                {"STAGE_TEMPLATE", R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":10}]})"},
                {VornaString::STRING_FILTER_TABLE, R"({"SLANG": [{"FILTER": "ugly"}]})"}});
    // The results are unused; the managers are fetched here so that they are created after their
    // tables are in place.
    ItemTemplateManager::Instance();
    InfoManager::Instance();
    StageManager::Instance();
    std::string strTexts = "[";
    for (const char* szKey : {"STRING_MSG_INVALID_NICKNAME", "STRING_MSG_DUPLICATE_NICKNAME", Check::kCheckFailedText,
                              "STRING_NICKNAME_CREATE_COMPLETE", "STRING_NICKNAME_CHANGE_COMPLETE"}) {
      // The text starts as "[", one character long, so a longer text means that an entry precedes
      // this one and a comma is due. Each entry's English text is its own key, which lets the
      // tests compare a message box directly with a key.
      if (strTexts.size() > 1) strTexts += ",";
      strTexts += std::string(R"({"KEY":")") + szKey + R"(","ENGLISH":")" + szKey + R"("})";
    }
    StringTableManager::Instance()->_LoadStringTable(strTexts + "]");
    // Has to come before Self(), which dereferences the user found for this id.
    UserManager::Instance()->SELF_USER_ID(kSelfUserID);
    Self().USER_INSTANCE().USER_ID(kSelfUserID);

    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<KeepingServer>();
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    // In this mode the requests go to the server object set just above, where the tests can read
    // them.
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);

    for (eStateType eType : {eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_TITLE})
      StateManager::RegisterStateClass(eType, [eType](GameObject& owner) -> BaseState* {
        if (eType == eStateType::STATE_TYPE_LOGO) return owner.AddComponent<PlainState<eStateType::STATE_TYPE_LOGO>>();
        return owner.AddComponent<PlainState<eStateType::STATE_TYPE_TITLE>>();
      });
    RegisterPlain<eStateType::STATE_TYPE_PROLOGUE>();
    RegisterPlain<eStateType::STATE_TYPE_STAGE>();

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Value 0 is skipped, and so are values without a name, because the name serves as the asset's
    // key in the bundle.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      if (const std::string_view strName = ToString(static_cast<eUIType>(n)); !strName.empty())
        listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon", "basescene", "prologuescene", "stagescene"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"Icon_Gem", assets::eAssetType::Sprite, 0, 64, 64}});
    assets::AssetBundleManager::AddBundle("basescene", {{VornaString::BASE_SCENE, assets::eAssetType::Scene}});
    assets::AssetBundleManager::AddBundle("prologuescene", {{VornaString::PROLOGUE_SCENE, assets::eAssetType::Scene}});
    assets::AssetBundleManager::AddBundle("stagescene", {{VornaString::STAGE_SCENE, assets::eAssetType::Scene}});
    // Loading the base scene creates the StateManager, so this must be registered before
    // LoadFirstScene below.
    assets::AssetRegistry::RegisterScene(VornaString::BASE_SCENE,
                                         [] { GameObject::Create("StateManager")->AddComponent<StateManager>(); });
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
    m_pUI = UIManager::Instance();
    // Loading is spread over frames, so the UI manager gets a few before the check that its
    // priority load has finished.
    Frames(4);
    ASSERT_TRUE(m_pUI->IsPriorityLoadComplete());
  }

  static UserData& Self() { return *UserManager::Instance()->GetSelf(); }
  static StateManager& States() { return *StateManager::Instance(); }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.25);
  }
  void GoTo(eStateType eType) {
    States().ChangeState(eType);
    // Waits up to eight frames for both conditions, the new state and the end of its scene load.
    // Stopping at the state alone would let a test open popups while the scene is still loading.
    for (int i = 0; i < 8 && (States().CURRENT_STATE()->STATE_TYPE() != eType || States().IsSceneLoading()); ++i)
      Frames(1);
    // An ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(States().CURRENT_STATE()->STATE_TYPE(), eType);
  }
  // The prologue state, where the popups stack without the top bar.
  void InPrologue() {
    GoTo(eStateType::STATE_TYPE_TITLE);
    GoTo(eStateType::STATE_TYPE_PROLOGUE);
  }
  // Any later state: the top bar is made, so the popups stack.
  void InTitleWithTopBar() {
    GoTo(eStateType::STATE_TYPE_TITLE);
    m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
  }
  // The change count matters as much as the name: 0 makes the change free and hides the entry
  // popup's exit, while 1 brings in the price and the exit.
  static void Account(const std::string& strName, int32_t nCount) {
    Self().USER_INSTANCE().NICK_NAME(strName);
    Self().USER_INSTANCE().NICKNAME_CHANGE_COUNT(nCount);
  }
  static void Gems(double dCount) {
    auto* pItems = Self().GetManager<ItemInstanceManager>();
    // The item must exist before its count can be set. COUNT then overwrites the 1 it was made
    // with, so Gems(99) means exactly 99, and 0 is possible too.
    if (!pItems->GetItem(std::string_view("GEM"))) {
      ASSERT_TRUE(pItems->IncreaseItem("GEM", 1));
    }
    pItems->GetItem(std::string_view("GEM"))->COUNT(dCount);
  }

  Main* OpenEntry() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Nickname_Change_Popup, nullptr, false);
    Frames(1);
    return Find<Main>(Main::kTemplateName);
  }
  template <class T>
  static T* Find(const char* szTemplate) {
    // Objects made from a template are found by its name with "(Clone)" added. An inactive object
    // gives null, so a closed popup reads the same whether it was destroyed or just hidden.
    GameObject* pObject = GameObject::Find(std::string(szTemplate) + "(Clone)");
    return pObject && pObject->ActiveInHierarchy() ? pObject->GetComponent<T>() : nullptr;
  }
  static bool Click(engine::Component* pScreen, const char* szButton) {
    // A null screen or a missing button ends in false rather than a crash, so callers can pass the
    // result of Find straight in.
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen->GetGameObject(), szButton, false) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static ui::InputField& Field(Main* pMain) { return *pMain->m_InputField.Get(); }
  // Types the name and presses the entry popup's button; the confirmation popup, when it opened.
  Check* Submit(const std::string& strName) {
    Main* pMain = Find<Main>(Main::kTemplateName);
    EXPECT_NE(pMain, nullptr);
    // The function returns a value, so it cannot use ASSERT and has to leave by itself after the
    // failed EXPECT.
    if (!pMain) return nullptr;
    Field(pMain).Type(strName);
    // Ending the edit strips the symbols, so the button sees the cleaned name, as it would after
    // real typing. A null result from this function means that the popup refused the name.
    Field(pMain).EndEdit();
    EXPECT_TRUE(Click(pMain, Main::kSubmitButton));
    Frames(1);
    return Find<Check>(Check::kTemplateName);
  }
  // Presses the change button and lets the index answer.
  void Confirm(Check* pCheck) {
    ASSERT_TRUE(Click(pCheck, Check::kChangeButton));
    // Waits for the index read only. The answer is applied in a later frame, so callers normally
    // run one next; the failed-check test uses the gap before it.
    cloud::WaitIdle();
  }
  GameObject* ShownBox() const {
    stUIStatus status;
    GameObject* pBox = m_pUI->GetLoadUI(eUIType::Pf_Ui_MessageBox, status) ? status.UI_OBJECT.Get() : nullptr;
    return pBox && pBox->ActiveInHierarchy() ? pBox : nullptr;
  }
  // The text of the message box the queue shows next: each key's text is the key itself.
  std::string BoxText() {
    // The queue needs frames to bring up its next box. With no box shown the result is empty,
    // which tests use to prove a silent refusal.
    Frames(2);
    GameObject* pBox = ShownBox();

    const ui::Label* pLabel = pBox ? ui::FindWidget<ui::Label>(*pBox, UI_MessageBox_Main::kDescLabel) : nullptr;
    return pLabel ? pLabel->Text() : "";
  }
  void PressBoxOk() {
    // The open box has to be dismissed this way before the steps that wait for it can go on, such
    // as the start of the campaign.
    GameObject* pBox = ShownBox();
    GameObject* pButton = pBox ? ui::FindInChildren(*pBox, UI_MessageBox_Main::kOkButton, false) : nullptr;
    ASSERT_TRUE(pButton && ui::EventSystem::Click(*pButton));
    Frames(2);
  }
  std::vector<ePacketMessageType> SentTypes() const {
    std::vector<ePacketMessageType> listType;
    for (const auto& [eType, strBody] : m_pServer->m_listSent) listType.push_back(eType);
    return listType;
  }

  ClientNetworkManager* m_pNet = nullptr;
  KeepingServer* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};

TEST_F(NickNameScreenTest, TheFieldDropsSpacesWhileTypingAndSymbolsWhenTheEditEnds) {
  InPrologue();
  Account("", 0);
  Main* pMain = OpenEntry();
  ASSERT_NE(pMain, nullptr);
  struct stCase {
    const char* m_szTyped;
    bool m_bEndEdit;
    std::string m_strKept;
  };
  // The limit is not a byte count: sixteen Latin letters stay from seventeen, and eight syllables
  // (24 bytes) stay from nine. The same symbols appear twice, once kept during typing and once
  // removed at the end of the edit.
  const std::vector<stCase> listCase = {
      {"Ab c d", false, "Abcd"},
      {"abcdefghijklmnopq", false, "abcdefghijklmnop"},
      {kHangul9, false, std::string(kHangul9).substr(0, 8 * 3)},
      {"a.b!c_9", false, "a.b!c_9"},
      {"a.b!c_9", true, "abc9"},
      {"\xE3\x84\xB1x", true, "x"},  // a lone jamo is no syllable
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szTyped);
    Field(pMain).Type(c.m_szTyped);
    if (c.m_bEndEdit) Field(pMain).EndEdit();
    EXPECT_EQ(Field(pMain).Text(), c.m_strKept);
    // Clears the field without running its change handler, so the next case starts from an empty
    // text.
    Field(pMain).SetTextWithoutNotify("");
  }
}

TEST_F(NickNameScreenTest, KeysTypedOneByOneMeetTheSameRulesAsASetText) {
  InPrologue();
  Account("", 0);
  Main* pMain = OpenEntry();
  ASSERT_NE(pMain, nullptr);
  ui::InputField& field = Field(pMain);
  // Nineteen characters go in one by one. The space is dropped, and of the eighteen letters the
  // last two, q and r, find no room.
  for (const char c : std::string("Ab cdefghijklmnopqr")) field.Insert(std::string(1, c));
  EXPECT_EQ(field.Text(), "Abcdefghijklmnop");
  EXPECT_EQ(field.Caret(), field.Text().size());
  // A letter typed at the front of a full name pushes the last one out; the caret stays after it.
  field.Edit(ui::eEditKey::Home);
  field.Insert("X");
  EXPECT_EQ(field.Text(), "XAbcdefghijklmno");
  EXPECT_EQ(field.Caret(), 1u);
  // A dropped space must not move the caret either, or the next letter would land in the wrong
  // place.
  field.Insert(" ");
  EXPECT_EQ(field.Text(), "XAbcdefghijklmno");
  EXPECT_EQ(field.Caret(), 1u);
  // Enter ends the edit as the end of typing does: the symbols go.
  field.Edit(ui::eEditKey::End);
  // Makes room first: with sixteen letters in the field the "!" could be lost to the length limit,
  // and the Enter below would have nothing to remove.
  field.Edit(ui::eEditKey::Backspace);
  field.Insert("!");
  field.Edit(ui::eEditKey::Submit);
  EXPECT_EQ(field.Text(), "XAbcdefghijklmn");
}

TEST_F(NickNameScreenTest, TheEntryPopupRefusesShortCurrentAndBannedNamesBeforeAnyCheck) {
  InPrologue();
  // The account already has a name but no changes. The exit is hidden and the referral shown
  // because of the count, not because the name is empty.
  Account("Hero", 0);
  Main* pMain = OpenEntry();
  ASSERT_NE(pMain, nullptr);
  EXPECT_FALSE(pMain->m_ExitButtonObject.Get()->ActiveSelf()) << "a first nickname cannot be skipped";
  EXPECT_TRUE(pMain->m_ReferralObject.Get()->ActiveSelf());

  EXPECT_EQ(Submit("a"), nullptr);
  EXPECT_EQ(Submit("Hero"), nullptr);
  EXPECT_EQ(BoxText(), "") << "both are refused silently";
  // The filter holds "ugly" in lower case, so this refusal shows that it matches inside a longer
  // name and ignores case.
  EXPECT_EQ(Submit("myUglyName"), nullptr);
  EXPECT_EQ(BoxText(), "STRING_MSG_INVALID_NICKNAME");
  PressBoxOk();

  Check* pCheck = Submit("\uAC00");
  ASSERT_NE(pCheck, nullptr) << "one syllable is three bytes: long enough";
  EXPECT_EQ(pCheck->NICKNAME(), "\uAC00");
  // Opening the confirmation sends nothing; a request may go out only after the change button
  // there is pressed.
  EXPECT_TRUE(m_pServer->m_listSent.empty());
}

TEST_F(NickNameScreenTest, TheConfirmationShowsThePriceAndLocksTheButtonWhenItIsNotAffordable) {
  InTitleWithTopBar();
  struct stCase {
    int32_t m_nChanges;
    double m_dGems;
    bool m_bFree;
    bool m_bInteractable;
  };
  // The first case can go ahead with no gems because it is free. The other two sit on either side
  // of the price: 99 is one short, and exactly 100 is enough.
  for (const stCase& c : {stCase{0, 0, true, true}, stCase{1, 99, false, false}, stCase{1, 100, false, true}}) {
    SCOPED_TRACE(std::to_string(c.m_nChanges) + " changes, gems " + std::to_string(c.m_dGems));
    Account("Hero", c.m_nChanges);
    Gems(c.m_dGems);
    ASSERT_NE(OpenEntry(), nullptr);
    Check* pCheck = Submit("Villain");
    ASSERT_NE(pCheck, nullptr);
    EXPECT_EQ(pCheck->FREE(), c.m_bFree);
    EXPECT_EQ(pCheck->m_FreeObject.Get()->ActiveSelf(), c.m_bFree);
    EXPECT_EQ(pCheck->m_ChargeObject.Get()->ActiveSelf(), !c.m_bFree);
    EXPECT_EQ(pCheck->m_ChangeButton.Get()->Interactable(), c.m_bInteractable);
    if (!c.m_bFree) {
      EXPECT_EQ(pCheck->m_CostCountText.Get()->Text(), "100");
      // The green part of the colour tells the two cost colours apart: 1 when the player can pay,
      // 0 when not.
      EXPECT_EQ(pCheck->m_CostCountText.Get()->GetColor().g, c.m_bInteractable ? 1.f : 0.f);
    }
    // Closes both popups so that the next case opens them again and works out its price from the
    // new count and gems.
    m_pUI->AllCloseStackPopupUI();
    Frames(1);
  }
}

TEST_F(NickNameScreenTest, ATakenNameClosesBothPopupsAndAFailedCheckSendsNothing) {
  InTitleWithTopBar();
  Account("Hero", 0);
  // The index maps a name to its owner's id. 99 is not the player's own 7, so the name counts as
  // taken.
  NicknameIndex::Entry("Villain").SetValueAsync(int64_t{99});
  ASSERT_NE(OpenEntry(), nullptr);
  Check* pCheck = Submit("Villain");
  ASSERT_NE(pCheck, nullptr);
  Confirm(pCheck);
  Frames(1);
  EXPECT_EQ(Find<Check>(Check::kTemplateName), nullptr);
  EXPECT_EQ(Find<Main>(Main::kTemplateName), nullptr);
  EXPECT_EQ(BoxText(), "STRING_MSG_DUPLICATE_NICKNAME");
  PressBoxOk();

  ASSERT_NE(OpenEntry(), nullptr);
  pCheck = Submit("Fresh");
  ASSERT_NE(pCheck, nullptr);
  Confirm(pCheck);
  // No frame has run since the read ended, so the popup is still waiting. That lets the test put
  // in a failure of its own before the real answer, which would find "Fresh" free.
  ASSERT_TRUE(pCheck->IS_CHECKING());
  pCheck->SetCheckAnswer(eNickNameCheck::FAILED);  // the read faulted
  EXPECT_EQ(BoxText(), Check::kCheckFailedText);
  PressBoxOk();
  EXPECT_NE(Find<Check>(Check::kTemplateName), nullptr) << "the player may try again";
  EXPECT_TRUE(m_pServer->m_listSent.empty());

  // The player's own entry (a stale one) does not make the name taken.
  NicknameIndex::Entry("Fresh").SetValueAsync(kSelfUserID);
  // Pressing the button on the same popup again also shows that the failed check unlocked it for
  // another try.
  Confirm(pCheck);
  Frames(1);
  // One request in total: neither the taken name nor the failed check sent any.
  EXPECT_EQ(SentTypes(), (std::vector<ePacketMessageType>{ePacketMessageType::NICK_NAME_CHANGE}));
}

TEST_F(NickNameScreenTest, TheCheckAnswerCountsOnlyACompletedReadOfAnotherPlayer) {
  cloud::stGetResult faulted;
  faulted.m_bFaulted = true;
  cloud::stGetResult cancelled;
  cancelled.m_bCanceled = true;
  // A completed read without a value means that nobody owns the name, which is different from a
  // read that did not complete. Mixing the two up would let a name through unchecked.
  cloud::stGetResult empty;
  empty.m_bCompleted = true;
  EXPECT_EQ(Check::ReadCheckAnswer(faulted, kSelfUserID), eNickNameCheck::FAILED);
  EXPECT_EQ(Check::ReadCheckAnswer(cancelled, kSelfUserID), eNickNameCheck::FAILED);
  EXPECT_EQ(Check::ReadCheckAnswer(empty, kSelfUserID), eNickNameCheck::FREE_NAME);
}

TEST_F(NickNameScreenTest, TheFirstNicknameFromThePrologueStartsTheCampaign) {
  InPrologue();
  Account("", 0);
  ASSERT_NE(OpenEntry(), nullptr);
  Check* pCheck = Submit("Hero");
  ASSERT_NE(pCheck, nullptr);

  // In the prologue the confirmation's exit leaves the entry popup open.
  ASSERT_TRUE(Click(pCheck, Check::kExitButton));
  Frames(1);
  EXPECT_EQ(Find<Check>(Check::kTemplateName), nullptr);
  EXPECT_NE(Find<Main>(Main::kTemplateName), nullptr);

  pCheck = Submit("Hero");
  ASSERT_NE(pCheck, nullptr);
  Confirm(pCheck);
  Frames(1);
  ASSERT_EQ(SentTypes(), (std::vector<ePacketMessageType>{ePacketMessageType::NICK_NAME_CHANGE}));
  // The request carries the name alone; the price is not part of it.
  EXPECT_EQ(m_pServer->m_listSent[0].second, R"({"STRING_DATA_1":{"STRING":"Hero"}})");

  // A refusal leaves both popups as they are.
  m_pNet->OnReceived(ePacketMessageType::NICK_NAME_CHANGE, json::Parse(R"({"PACKET_RESULT":{"RESULT":59}})").m_Node);
  Frames(1);
  EXPECT_NE(Find<Check>(Check::kTemplateName), nullptr);

  // The popup stayed open after the refusal, so the same object can be confirmed again. This sends
  // the second nickname request.
  Confirm(pCheck);
  Frames(1);
  // An answer without a PACKET_RESULT counts as success, unlike the 59 above.
  m_pNet->OnReceived(ePacketMessageType::NICK_NAME_CHANGE, json::Node::MakeObject());
  Frames(1);
  EXPECT_EQ(Find<Check>(Check::kTemplateName), nullptr);
  EXPECT_EQ(Find<Main>(Main::kTemplateName), nullptr);
  EXPECT_EQ(BoxText(), "STRING_NICKNAME_CREATE_COMPLETE");
  PressBoxOk();

  // Two nickname requests, the refused and the accepted one, and then the stage start, which is
  // checked after the message box has been confirmed.
  ASSERT_EQ(m_pServer->m_listSent.size(), 3u);
  EXPECT_EQ(m_pServer->m_listSent[2].first, ePacketMessageType::STAGE_START);
  EXPECT_EQ(m_pServer->m_listSent[2].second, R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":1}})");
  // Whatever the answer, the campaign's first stage follows.
  m_pNet->OnReceived(ePacketMessageType::STAGE_START, json::Parse(R"({"PACKET_RESULT":{"RESULT":88}})").m_Node);
  // The state change takes a few frames, so this waits for it, but for no more than eight.
  for (int i = 0; i < 8 && States().CURRENT_STATE()->STATE_TYPE() != eStateType::STATE_TYPE_STAGE; ++i) Frames(1);
  EXPECT_EQ(States().CURRENT_STATE()->STATE_TYPE(), eStateType::STATE_TYPE_STAGE);
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
  // The comparison above would also hold if both sides were null, so this line is what proves that
  // a stage was really selected.
  EXPECT_NE(GameManager::Instance()->SELECT_STAGE(), nullptr);
}

TEST_F(NickNameScreenTest, ALaterChangeOutsideThePrologueEndsWithTheChangeMessage) {
  InTitleWithTopBar();
  // With one change made the name costs 100, and the gems below cover it exactly, so the change
  // button can be pressed.
  Account("Hero", 1);
  Gems(100);
  Main* pMain = OpenEntry();
  ASSERT_NE(pMain, nullptr);
  // The reverse of the first nickname: the popup can be left, and the referral part is hidden.
  EXPECT_TRUE(pMain->m_ExitButtonObject.Get()->ActiveSelf());
  EXPECT_FALSE(pMain->m_ReferralObject.Get()->ActiveSelf());
  Check* pCheck = Submit("Villain");
  ASSERT_NE(pCheck, nullptr);
  Confirm(pCheck);
  Frames(1);
  m_pNet->OnReceived(ePacketMessageType::NICK_NAME_CHANGE, json::Node::MakeObject());
  Frames(1);
  EXPECT_EQ(Find<Main>(Main::kTemplateName), nullptr);
  EXPECT_EQ(BoxText(), "STRING_NICKNAME_CHANGE_COMPLETE");
  PressBoxOk();
  // No stage start follows here, even after the box is confirmed; that step belongs to the
  // prologue.
  EXPECT_EQ(SentTypes(), (std::vector<ePacketMessageType>{ePacketMessageType::NICK_NAME_CHANGE}));
}

}  // namespace
