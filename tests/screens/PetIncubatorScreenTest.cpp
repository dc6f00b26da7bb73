// The incubator screen played as a player would: each slot's state and page, opening a slot for
// free or after the purchase question, the running egg's texts and the badge, the collect's
// queued screens and the immediate finish's ticket and price.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/buildings/UI_Pet_Inventory.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The icon names must match the sprites that SetUp puts in the "icon" bundle. EGG_PLAIN has
// neither name nor icon, so the tests use it where only the count matters.
constexpr const char* kIncubatorItems = R"({"S":{
  "EGG_H":{"TYPE":1014,"ICON":"icon_egg","NAME":"NAME_EGG_H"},"EGG_PLAIN":{"TYPE":1014},
  "INC_Q":{"TYPE":1016,"ICON":"icon_inc"},"CASH":{"TYPE":1002,"ICON":"icon_cash"},
  "TICKET":{"TYPE":6003,"ICON":"icon_ticket"},"PET_ITEM_A":{"TYPE":1301}}})";
// EGG_H: SC 100 in INC_Q (a quarter off); its price falls 2 per 10 counted, from 100 to at least 30.
constexpr const char* kIncubatorPets = R"({
  "EGG_INFO": [{"ITEM_TKEY": "EGG_H", "TYPE": "NORMAL", "PACKAGE_NAME": "IP_EGG", "STAGE_CONDITION": 100,
                "END_REQUIRE_ITEM_TKEY": "CASH", "END_REQUIRE_ITEM_MAX_COUNT": 100, "END_REQUIRE_ITEM_MIN_COUNT": 30,
                "END_DECREASE_COUNT_CONDITION": 10, "END_DECREASE_COUNT": 2},
               {"ITEM_TKEY": "EGG_PLAIN", "TYPE": "NORMAL", "STAGE_CONDITION": 100}],
  "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_Q", "TYPE": "NORMAL", "LOOP_COUNT": 1, "DECREASE_STAGE_CONDITION": 0.25}],
  "SLOT_TEMPLATE": [{"TEMPLATE_KEY": "PET_SLOT_1"},
                    {"TEMPLATE_KEY": "PET_SLOT_2", "MISSION_CONDITION": "MC_NONE_SUCH", "CONDITION_DESC": "COND_2"}]})";
// A single entry with MIN equal to MAX, so EGG_H has exactly one possible reward. The finish
// popup's first reward place is therefore shown and its second hidden.
constexpr const char* kIncubatorPackages = R"({
  "IP_EGG": [{"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "PET_ITEM_A", "MIN": 1, "MAX": 1}]})";
// Holds the purchase question's text but no row for its title. The purchase test relies on this
// when it expects the title to appear as its bare key.
constexpr const char* kIncubatorStrings = R"({"STRING":[{"KEY":"NAME_EGG_H","ENGLISH":"Halloween egg"},
  {"KEY":"STRING_SLOT_PURCHASE_DESC","ENGLISH":"Buy this slot?"}]})";

// Takes the virtual server's place and records requests without answering them. Nothing comes back
// by itself, so a test that needs an answer has to hand one to ClientNetworkManager::OnReceived.
class IncubatorKeepingServer final : public VirtualServerManager {
 public:
  // The base class is not called, so a request has no effect beyond its entry in the list.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // Kept in order of arrival and not cleared during a test, so counts taken from it add up over
  // the whole test.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class PetIncubatorScreenTest : public DataFixture {
 protected:
  // The base fixture goes first, then types, templates, tables and bundles, and after them the
  // managers, so that everything is registered by the time this method first asks for an
  // Instance(). The closing frames let 0.15 seconds of world time pass before the test body
  // starts.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterBuildingsInstanceTypes();
    RegisterPetIncubatorTemplates();
    RegisterPetInventoryTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kIncubatorItems},
                {VornaString::PET_TEMPLATE, kIncubatorPets},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kIncubatorPackages},
                {"STRING_TABLE", kIncubatorStrings}});
    // Bundle entries take their names from ToString(eType), which keeps them in step with the
    // enum. The character and reward result screens are not listed, because the collect test looks
    // at the queue and does not open them.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType : {eUIType::Pf_Ui_Pet_Incubator, eUIType::Pf_Ui_Pet_Incubator_Incubator_Detail_Popup,
                                eUIType::Pf_Ui_Pet_Immediately_Incubation_Popup, eUIType::Pf_Ui_Pet_Inventory,
                                eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_egg", assets::eAssetType::Sprite},
                                                   {"icon_inc", assets::eAssetType::Sprite},
                                                   {"icon_cash", assets::eAssetType::Sprite}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    PetTemplateManager::Instance();
    RewardPackageManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<IncubatorKeepingServer>();
    // The raw pointer is taken before the move, since pServer is empty afterwards. The network
    // manager owns the server, and this pointer is good only as long as it keeps that server.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    Frames(3);
  }
  // One frame is 0.05 seconds, so 20 frames make one second of world time.
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // Adds a slot record to the user's own manager. Pass "" for no incubator or no egg; for a slot
  // without any record, don't call this at all.
  static PetIncubatorInstanceData* Slot(const char* szSlot, const char* szIncubator, const char* szEgg,
                                        int64_t lCounted = 0, int32_t nAds = 0) {
    auto pSlot = PetIncubatorInstanceManager::CreateInstanceData();
    pSlot->SLOT_TKEY(szSlot);
    pSlot->INCUBATOR_TKEY(szIncubator);
    pSlot->EGG_TKEY(szEgg);
    pSlot->CONDITION_VALUE(lCounted);
    pSlot->VIEW_ADS_COUNT(nAds);
    // Ownership moves to the manager here, so callers must use the pointer it returns to change
    // the record later.
    return SelfManager<PetIncubatorInstanceManager>()->AddInstanceData(std::move(pSlot));
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test would run on
  // without the item.
  static void Own(const char* szKey, double dCount) {
    ASSERT_TRUE(SelfManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  // The callback hands over the made object, and one frame passes before the caller looks at it.
  // The result is null if the callback has not run by then, so callers check it first.
  GameObject* Make(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // Index 0 is the place of PET_SLOT_1 and index 1 that of PET_SLOT_2. Gives null when the child
  // or its component is not found.
  UI_Pet_Incubator_GridItem* SlotItem(GameObject& screen, int nIndex) {
    GameObject* pSlot = ui::FindInChildren(screen, "Slots/Slot_" + std::to_string(nIndex));
    return pSlot ? pSlot->GetComponent<UI_Pet_Incubator_GridItem>() : nullptr;
  }
  static std::string Text(GameObject& root, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Missing and inactive objects both give false. When a path changes, an EXPECT_FALSE on it will
  // still pass, so pair it with a check that expects true.
  static bool Active(GameObject& root, const std::string& strPath) {
    const GameObject* pObject = ui::FindInChildren(root, strPath);
    return pObject && pObject->ActiveSelf();
  }
  // True needs both a button at that path and that it can be pressed; a missing button counts as
  // disabled.
  static bool Enabled(GameObject& root, const std::string& strPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(root, strPath);
    return pButton && pButton->Interactable();
  }
  // Counts over the whole test so far, so a second request of the same type is expected as 2, not
  // as 1 again.
  size_t SentCount(Msg eType) const {
    size_t nCount = 0;
    for (const auto& [eSent, body] : m_pServer->m_listSent) nCount += eSent == eType ? 1 : 0;
    return nCount;
  }
  // The immediate-finish popup for the record, as the detail popup opens it.
  GameObject* OpenFinish(PetIncubatorInstanceData* pRecord) {
    GameObject* pPopup = Make(eUIType::Pf_Ui_Pet_Immediately_Incubation_Popup);
    auto* pFinish = pPopup ? pPopup->GetComponent<UI_Pet_Immediately_Incubation_Popup>() : nullptr;
    if (!pFinish) return nullptr;
    // The templates are fixed to EGG_H and INC_Q whatever the record holds, so callers should pass
    // a record with those same keys.
    pFinish->EGG_ITEM_TEMPLATE = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view("EGG_H"));
    pFinish->INCUBATOR_ITEM_TEMPLATE = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view("INC_Q"));
    pFinish->PET_INCUBATOR_INSTANCE_DATA(pRecord);
    // Make has already run a frame with these fields unset, so the popup has to be drawn again
    // once they are filled in.
    pFinish->Refresh();
    return pPopup;
  }

  UIManager* m_pUI = nullptr;
  // Not owned; points at the server that SetUp gave to the network manager.
  IncubatorKeepingServer* m_pServer = nullptr;
};

// Runs one slot through six situations and checks the status and the visible page together. Each
// round builds a new screen after its record is in place, so the status comes from the data and
// not from the round before.
TEST_F(PetIncubatorScreenTest, EachSlotShowsThePageOfItsState) {
  struct stCase {
    const char* m_szName;
    const char* m_szIncubator;  // nullptr: no record
    const char* m_szEgg;
    int64_t m_lCounted;
    double m_dHeld;
    ePetIncubatorStatus m_eStatus;
  };
  // INC_Q takes a quarter off the condition of 100, so 75 counted is complete and 10 is still
  // running. Both cases hold no incubator, which shows that the held count does not matter once an
  // egg is in. Without an egg it decides: one held gives INCUBATOR_SELECTED, none gives WAIT.
  for (const stCase& c : {stCase{"no record", nullptr, "", 0, 0, ePetIncubatorStatus::LOCK},
                          {"complete", "INC_Q", "EGG_PLAIN", 75, 0, ePetIncubatorStatus::SUCCESS},
                          {"running", "INC_Q", "EGG_PLAIN", 10, 0, ePetIncubatorStatus::EGG_SELECTED},
                          {"an incubator held", "INC_Q", "", 0, 1, ePetIncubatorStatus::INCUBATOR_SELECTED},
                          {"an incubator key with none held", "INC_Q", "", 0, 0, ePetIncubatorStatus::WAIT},
                          {"nothing chosen", "", "", 0, 0, ePetIncubatorStatus::WAIT}}) {
    ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
    // Removes whatever an earlier round left, so that m_dHeld is the exact count for this case and
    // not an addition to it.
    pItems->DecreaseItemCount("INC_Q", pItems->GetItemCount("INC_Q"));
    if (c.m_dHeld > 0) Own("INC_Q", c.m_dHeld);
    if (c.m_szIncubator) Slot("PET_SLOT_1", c.m_szIncubator, c.m_szEgg, c.m_lCounted);
    GameObject* pScreen = Make(eUIType::Pf_Ui_Pet_Incubator);
    ASSERT_NE(pScreen, nullptr) << c.m_szName;
    UI_Pet_Incubator_GridItem* pItem = SlotItem(*pScreen, 0);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->STATUS(), c.m_eStatus) << c.m_szName;
    // The status number is also the index into kPageNames, so the enum and that array must keep
    // the same order. Exactly one of the five pages may be active.
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(Active(*pItem->GetGameObject(), UI_Pet_Incubator_GridItem::kPageNames[n]),
                n == static_cast<int>(c.m_eStatus))
          << c.m_szName << " page " << n;
    // The screen and the record both go before the next round, which adds PET_SLOT_1 again and
    // would otherwise find an older record for the same slot.
    m_pUI->DestroyUI(pScreen);
    for (BaseInstanceData* pData : SelfManager<PetIncubatorInstanceManager>()->GetInstanceDataList())
      SelfManager<PetIncubatorInstanceManager>()->RemoveInstanceData(pData->UNIQUE_ID());
    Frames(1);
  }
}

// Follows both ways to open a slot by counting requests: the free button sends one at once, while
// the purchase sends its request only after the message box is submitted.
TEST_F(PetIncubatorScreenTest, AFreeSlotOpensAtOnceAndABoughtOneAsksFirst) {
  GameObject* pScreen = Make(eUIType::Pf_Ui_Pet_Incubator);
  ASSERT_NE(pScreen, nullptr);
  UI_Pet_Incubator_GridItem* pItem = SlotItem(*pScreen, 0);
  GameObject& free = *pItem->GetGameObject();
  EXPECT_TRUE(Active(free, UI_Pet_Incubator_GridItem::kFreeOpenButton)) << "no condition key";
  EXPECT_FALSE(Active(free, UI_Pet_Incubator_GridItem::kBuyOpenButton));
  EXPECT_TRUE(Active(*SlotItem(*pScreen, 1)->GetGameObject(), UI_Pet_Incubator_GridItem::kFreeOpenButton))
      << "a condition no table names counts as met";
  // The click must send the open request directly, with no question in between.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(free, UI_Pet_Incubator_GridItem::kFreeOpenButton)));
  EXPECT_EQ(SentCount(Msg::PET_INCUBATOR_OPEN), 1u);

  // The handler is called directly because the buy button is hidden on this free slot and can't be
  // clicked as a player would.
  pItem->OnClickBuyOpen();
  ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
  // A copy, so the texts and the submit callback stay usable whatever happens to the manager's
  // list while the callback runs.
  const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().back();
  // The string table has no row for this key, so the key itself is the expected text. The
  // description below has a row and shows its English text.
  EXPECT_EQ(box.TITLE, "STRING_MSG_TITLE_BUY");
  EXPECT_EQ(box.DESC, "Buy this slot?");
  // Still one, the request from the free button: asking the question has sent nothing yet.
  EXPECT_EQ(SentCount(Msg::PET_INCUBATOR_OPEN), 1u);
  box.ON_SUBMIT();
  EXPECT_EQ(SentCount(Msg::PET_INCUBATOR_OPEN), 2u);
}

TEST_F(PetIncubatorScreenTest, TheExitBringsBackTheStageTheScreenHid) {
  // Empty builders are enough here, since the test looks only at whether the stage is active and
  // not at what it contains.
  for (const eUIType eType : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage})
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), [](GameObject&) {});
  // The layer has to exist first, because the stage and the screen are both made under it.
  m_pUI->MakeUI(eUIType::None, eUIType::Pf_Ui_Priority_1, nullptr, false);
  GameObject* pStage = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, [&](eUIType, eUIType, GameObject* p) { pStage = p; }, true);
  ASSERT_NE(pStage, nullptr);
  GameObject* pScreen = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet_Incubator, [&](eUIType, eUIType, GameObject* p) { pScreen = p; },
      false);
  Frames(1);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_FALSE(pStage->ActiveSelf()) << "the screen takes the stage's place";
  // The handle is taken while the screen is alive. After the exit the raw pointer may no longer be
  // used, but the handle can still be asked whether the object exists.
  const engine::Handle<GameObject> hScreen(pScreen);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pScreen, UI_Pet_Incubator_Main::kExitButton)));
  Frames(1);
  EXPECT_FALSE(hScreen);
  EXPECT_TRUE(pStage->ActiveSelf());
}

// The quarter from INC_Q and one ad give 35% off, so the condition of 100 becomes 65, and 60
// counted leaves 5. The badge ignores the ad and waits for 75.
TEST_F(PetIncubatorScreenTest, AnAdShortensTheRunningEggButNotTheBadge) {
  Own("INC_Q", 1);
  PetIncubatorInstanceData* pRecord = Slot("PET_SLOT_1", "INC_Q", "EGG_H", 60, 1);
  GameObject* pScreen = Make(eUIType::Pf_Ui_Pet_Incubator);
  ASSERT_NE(pScreen, nullptr);
  UI_Pet_Incubator_GridItem* pItem = SlotItem(*pScreen, 0);
  ASSERT_EQ(pItem->STATUS(), ePetIncubatorStatus::EGG_SELECTED);
  EXPECT_EQ(Text(*pItem->GetGameObject(), UI_Pet_Incubator_GridItem::kDecreaseLabel), "(-35.0%)");
  EXPECT_EQ(Text(*pItem->GetGameObject(), UI_Pet_Incubator_GridItem::kRestLabel), "5");
  struct stStep {
    int64_t m_lCounted;
    ePetIncubatorStatus m_eStatus;
    bool m_bBadge;
  };
  // The steps sit on both sides of each limit: 64 and 65 around the slot's own, 74 and 75 around
  // the badge's. Between 65 and 74 the slot is complete while the badge stays off.
  for (const stStep& step : {stStep{64, ePetIncubatorStatus::EGG_SELECTED, false},
                             {65, ePetIncubatorStatus::SUCCESS, false},
                             {74, ePetIncubatorStatus::SUCCESS, false},
                             {75, ePetIncubatorStatus::SUCCESS, true}}) {
    pRecord->CONDITION_VALUE(step.m_lCounted);
    // 25 frames are 1.25 seconds, enough to pass one redraw.
    Frames(25);  // the screen redraws every second
    EXPECT_EQ(pItem->STATUS(), step.m_eStatus) << step.m_lCounted;
    EXPECT_EQ(UI_RedPoint_Pet_Incubator::AnyReady(), step.m_bBadge) << step.m_lCounted;
  }
}

// The queue order is the rule under test: first a screen for each named pet in the order of the
// answer, then a single result popup.
TEST_F(PetIncubatorScreenTest, ACollectQueuesACharacterScreenPerNewPetThenTheRewards) {
  Own("INC_Q", 1);
  // 100 counted is past the 75 that INC_Q leaves, so the slot is ready to collect.
  Slot("PET_SLOT_1", "INC_Q", "EGG_PLAIN", 100);
  GameObject* pScreen = Make(eUIType::Pf_Ui_Pet_Incubator);
  ASSERT_NE(pScreen, nullptr);
  SlotItem(*pScreen, 0)->OnClickCollect();
  ASSERT_EQ(SentCount(Msg::PET_INCUBATOR_END), 1u);
  // Screens queued earlier stay in the list, so the checks below count from this size.
  const size_t nBefore = m_pUI->ADD_MAKE_UI_DATA().size();
  // Four rewards come back but only two are named pets. CASH has another type and the last entry
  // has an empty template, so neither gets a character screen; with the result popup that makes
  // three queued entries.
  ClientNetworkManager::Instance()->OnReceived(
      Msg::PET_INCUBATOR_END,
      json::Parse(R"({"PACKET_RESULT":{"RESULT":40},"ARRAY_DATA_1":[{"TYPE":5,"TEMPLATE":"PET_A","COUNT":1},
        {"TYPE":1,"TEMPLATE":"CASH","COUNT":5},{"TYPE":5,"TEMPLATE":"PET_B","COUNT":1},{"TYPE":5,"TEMPLATE":"","COUNT":1}]})")
          .m_Node);
  const auto& listQueued = m_pUI->ADD_MAKE_UI_DATA();
  ASSERT_EQ(listQueued.size(), nBefore + 3);
  EXPECT_EQ(listQueued[nBefore].UI_TYPE, eUIType::Pf_Ui_Character_Get);
  // any_cast needs the exact stored type and throws otherwise, so these checks also fix what types
  // the queue carries: a std::string key, then a bool.
  EXPECT_EQ(std::any_cast<std::string>(listQueued[nBefore].ARR_DATA[0]), "PET_A");
  EXPECT_FALSE(std::any_cast<bool>(listQueued[nBefore].ARR_DATA[1]));
  EXPECT_EQ(std::any_cast<std::string>(listQueued[nBefore + 1].ARR_DATA[0]), "PET_B");
  EXPECT_EQ(listQueued[nBefore + 2].UI_TYPE, eUIType::Pf_Ui_Reward_ResultPopup);
}

TEST_F(PetIncubatorScreenTest, TheImmediateFinishShowsTheTicketAndTheHandlersPrice) {
  Own("INC_Q", 1);
  Own("CASH", 93);
  PetIncubatorInstanceData* pRecord = Slot("PET_SLOT_1", "INC_Q", "EGG_H", 60);
  // The expected figure comes from the same Price function that the popup class offers, so label
  // and button are checked against it and not against a number written here.
  const double dPrice = UI_Pet_Immediately_Incubation_Popup::Price(*pRecord);
  GameObject* pPopup = OpenFinish(pRecord);
  ASSERT_NE(pPopup, nullptr);
  // The label itself is needed here, not just its text, because the colour is checked as well.
  const auto* pTicket = ui::FindWidget<ui::Label>(*pPopup, UI_Pet_Immediately_Incubation_Popup::kTicketLabel);
  ASSERT_NE(pTicket, nullptr);
  EXPECT_EQ(pTicket->Text(), "x1");
  EXPECT_EQ(pTicket->GetColor(), VornaGlobal::GetFailedColor()) << "no ticket held";
  EXPECT_FALSE(Enabled(*pPopup, UI_Pet_Immediately_Incubation_Popup::kTicketButton));
  EXPECT_EQ(Text(*pPopup, UI_Pet_Immediately_Incubation_Popup::kPriceLabel), "x" + text::FormatGeneral(dPrice));
  // The button follows the comparison with the 93 CASH held; a price equal to the held count is
  // still allowed.
  EXPECT_EQ(Enabled(*pPopup, UI_Pet_Immediately_Incubation_Popup::kPriceButton), dPrice <= 93);
  EXPECT_TRUE(Active(*pPopup, UI_Pet_Incubator_PopupBase::RewardPath(0)));
  EXPECT_FALSE(Active(*pPopup, UI_Pet_Incubator_PopupBase::RewardPath(1)));
  // The first popup goes away before the record and the held count change, so the second one is
  // built from the new values.
  m_pUI->DestroyUI(pPopup);
  Frames(1);

  // Large discounts stop at the minimum; a price above the held count is refused.
  pRecord->CONDITION_VALUE(1000);
  // Leaves 93 - 80 = 13 CASH, below the minimum price of 30. With 1000 counted the decrease would
  // be 1000 / 10 * 2 = 200, far more than the starting 100, so the minimum applies.
  ASSERT_TRUE(SelfManager<ItemInstanceManager>()->DecreaseItemCount("CASH", 80));
  pPopup = OpenFinish(pRecord);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(*pPopup, UI_Pet_Immediately_Incubation_Popup::kPriceLabel), "x30");
  const auto* pPrice = ui::FindWidget<ui::Label>(*pPopup, UI_Pet_Immediately_Incubation_Popup::kPriceLabel);
  EXPECT_EQ(pPrice->GetColor(), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(Enabled(*pPopup, UI_Pet_Immediately_Incubation_Popup::kPriceButton));
}

}  // namespace
