// The excavation popups played against the local game server: the progress popup's uses left,
// rest time and collect, the time cut's preview and price, the reinforcement's two reward grids
// and rising price, and the storage's capacity and level-up; how they stack and close.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/tombs/UI_TombPillage_Popups.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using engine::GameObject;

// Clock ticks in a minute, at ten million to the second, so a minute is 600,000,000. Dig
// multiplies its minutes by this as a double and cuts the product to whole ticks: 0.5 minutes
// gives 300,000,000.
constexpr int64_t kPopupMinute = 60LL * 10'000'000;
// One id serves the client's and the server's record alike; Digger() finds the client's record by
// it.
constexpr int64_t kDiggerID = 31;
constexpr int64_t kGemID = 41;

// GEM is the currency for each price in these tests. The two weapons share a type, so Entries
// tells rewards apart by key. The icon named here has to be in the icon bundle that SetUp
// registers, since the time cut test expects the gem's image to be enabled.
constexpr const char* kPopupItems = R"({"S": {
  "GEM": {"TYPE": 1002, "ICON": "icon_gem"}, "BONE": {"TYPE": 1008}, "FEED": {"TYPE": 1013},
  "W_D": {"TYPE": 2201}, "W_C": {"TYPE": 2201}}})";

// T_A digs an hour; its time cut costs 5 gems and its first reinforcement 10. T_NO_SEED pays no
// grade at any rank.
constexpr const char* kPopupKinds = R"({"S": {
  "T_A": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 2, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_T_A",
          "REQUIRE_TIME_CUT_ITEM_TKEY": "GEM", "REQUIRE_TOMB_REINFORCE_ITEM_TKEY": "GEM"},
  "T_NO_SEED": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "NONE"}}})";

// The CHARACTER_ENHANCE component is needed: SetUp fetches it from the new record and writes
// enhance level 3 through the pointer without a null check.
constexpr const char* kPopupCharacters =
    R"({"P": {"DIGGER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_DIGGER", "COMPONENT": ["CHARACTER_ENHANCE#UC_DIG"]}}})";

constexpr const char* kPopupStrings = R"({"STRING":[{"KEY":"NAME_DIGGER","ENGLISH":"Mole"},
  {"KEY":"NAME_T_A","ENGLISH":"Sunken Crypt"},{"KEY":"STRING_TIME_CUT","ENGLISH":"Time cut"},
  {"KEY":"STRING_REWARD_REINFORCE","ENGLISH":"Reinforce"}]})";

// No level growth: a reward count is its seed. Rank 1 pays bones, D and C; ranks 2 to 5 only D.
std::string PopupPublic(const char* szStorageCost) {
  // The raw string stops inside the quotes of the storage price so that the caller's text becomes
  // the value. The other values give the numbers the tests expect: capacity 20 plus 5 a level for
  // two levels (20, 25, 30), three time cuts and four reinforcements. T_A has rank 1 and each
  // reinforcement moves it one SEED row on, so a count of 3 pays the rank 4 row, seven W_D.
  return std::string(R"({"TOMB_PUBLIC": [
    {"TYPE": "REWARD_WEAPON_D", "VALUE": "W_D", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_C", "VALUE": "W_C", "DATA_TYPE": "STRING"},
    {"TYPE": "TOMB_REINFORCE_COST_PER", "VALUE": "2", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TIME_CUT", "VALUE": "3", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_REINFORCE", "VALUE": "4", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT", "VALUE": "20", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_MAX", "VALUE": "2", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_ADD", "VALUE": "5", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_ADD_COST_TKEY", "VALUE": "GEM", "DATA_TYPE": "STRING"},
    {"TYPE": "MAX_TOMB_COUNT_ADD_COST_COUNT", "VALUE": ")") +
         szStorageCost + R"(", "DATA_TYPE": "DOUBLE"}],
  "TOMB_FORMULA": [{"TYPE": "ENHANCE_REWARD", "MULTIPLE": 1, "SEED_2": 10},
                   {"TYPE": "DECREASE_TIME_COST", "MULTIPLE": 1, "SEED_2": 5}],
  "SEED": [{"RANK": 1, "D": 2, "C": 3, "BONE": 4}, {"RANK": 2, "D": 5}, {"RANK": 3, "D": 6},
           {"RANK": 4, "D": 7}, {"RANK": 5, "D": 8}]})";
}

// Keeps two copies of the game's state, the client's managers and the local server's store, and a
// fixed moment, m_lNow, that dig times are measured from. The helpers write matching records to
// both sides, open popups and read their widgets by path. Popups draw from the client's copy and
// requests are decided on the server's, so a test that changes one side by hand has to think about
// the other.
class TombPopupsTest : public DataFixture {
 protected:
  // Order matters here: types, formulas, packet handlers and templates are registered and the
  // tables loaded before the managers are asked for, and the network is put in virtual mode before
  // its server's database is taken. The digger comes last because building the record needs the
  // loaded character template.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    m_pDevice->m_strDataPath = m_Folder.Path();  // the local game server logs its grants here
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    RegisterTombsPacketHandlers();
    UI_Tomb_Reward_GridItem::RegisterTemplate();
    UI_Chest_ResultPopup::RegisterTemplate();
    RegisterTombPillagePopupTemplates();
    LoadPopupTables(StorageCost());
    // Entry names come from the same enum the popups are opened by, so a popup used in a new test
    // also has to be added to the list below.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Tomb_Reward_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_TombPillage_Progress_Popup, eUIType::Pf_Ui_TombPillage_TimeCut_Popup,
                                eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup,
                                eUIType::Pf_Ui_TombPillage_StorageLevel_Popup, eUIType::Pf_Ui_Reward_ResultPopup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"icon_gem", assets::eAssetType::Sprite}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    TombTemplateManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pStore = m_pNet->VIRTUAL_SERVER()->DATABASE();
    ASSERT_NE(m_pStore, nullptr);
    // Both() hands out whatever the store returns and its callers use it unchecked, so the server
    // side needs a tomb manager before the first Dig.
    if (!m_pStore->GetManager<TombInstanceManager>()) m_pStore->MakeManager(eInstanceManagerUseTarget::SERVER);
    Frames(3);
    // Frames let the game clock run on, so it is set back to m_lNow once the start-up frames are
    // done.
    Now();
    // The pillager at enhance 3, owned on both sides.
    for (CharacterInstanceManager* pCharacters : Both<CharacterInstanceManager>()) {
      // A record is built anew on each pass because its ownership moves into the manager. Client
      // and server therefore hold separate objects with the same id, and a change to one does not
      // show in the other.
      auto pRecord =
          CharacterInstanceManager::CreateInstanceData(kDiggerID, CharacterManager::Instance()->GetTemplate("DIGGER"));
      static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
          ->ENHANCE(3);
      ASSERT_TRUE(pCharacters->AddCharacter(std::move(pRecord)));
    }
  }

  // Virtual so that a derived fixture can run with another storage price. The call comes from
  // SetUp, not from a constructor, so the override is the one that answers. The text goes into the
  // table as it stands.
  virtual const char* StorageCost() const { return "500"; }
  static void LoadPopupTables(const char* szStorageCost) {
    LoadTables({{VornaString::ITEM_TEMPLATE, kPopupItems},
                {"TOMB_TEMPLATE", kPopupKinds},
                {"TOMB_PUBLIC", PopupPublic(szStorageCost)},
                {"STRING_TABLE", kPopupStrings},
                {VornaString::CHARACTER_TEMPLATE, kPopupCharacters}});
  }
  // The server's records as loaded: nothing owed to the client or the store, so an answer
  // carries what the request changed.
  void SettleStore() {
    // The manager's own flag is cleared along with those of its records. Dig and Gems finish with
    // this because they write to the store directly, and those writes would otherwise count as
    // changes still to be passed on.
    for (BaseInstanceManager* pManager : m_pStore->GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  // The client's manager, then the server store's.
  template <class T>
  std::vector<T*> Both() const {
    // The order is relied on: Dig returns the first record it adds, which has to be the client's,
    // the one the popups are given.
    return {SelfManager<T>(), m_pStore->GetManager<T>()};
  }
  static CharacterInstanceData* Digger() { return SelfManager<CharacterInstanceManager>()->GetCharacter(kDiggerID); }
  // Puts the clock back to the fixed moment. Tests repeat it after running frames and just before
  // a refresh or click whose remaining time they compare exactly.
  void Now() { VornaTimeManager::Instance()->_RefreshTime(m_lNow); }
  // At the default step 25 frames make 1.25 seconds, enough for a popup's once-a-second update to
  // come round. A single frame, 0.05 seconds, is what tests allow for an opening or a destroyed
  // popup to take effect.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // The same tomb in the server's store and in the client's copy; times from now in minutes.
  TombInstanceData* Dig(int64_t lID, const char* szKind, double dStartMinutes, double dEndMinutes,
                        int32_t nReinforce = 0, int32_t nCut = 0, const char* szPillager = "DIGGER") {
    // Negative minutes lie in the past: -30 and 30 make an hour's dig that is half done, 10 and 70
    // one that starts in ten minutes, -60 and -1 one that ended a minute ago. The id has to be new
    // to both managers, which is why the table-driven tests count it up.
    TombInstanceData* pClient = nullptr;
    for (TombInstanceManager* pTombs : Both<TombInstanceManager>()) {
      auto pTomb = std::make_unique<TombInstanceData>(lID);
      pTomb->TOMB_TEMPLATE_KEY(szKind);
      pTomb->ACCOUNT_LEVEL(1);
      pTomb->TARGET_PILLAGER(szPillager);
      pTomb->START_TIME_TICKS(m_lNow + static_cast<int64_t>(dStartMinutes * kPopupMinute));
      pTomb->END_TIME_TICKS(m_lNow + static_cast<int64_t>(dEndMinutes * kPopupMinute));
      pTomb->REWARD_REINFORCE_COUNT(nReinforce);
      pTomb->TIME_CUT_COUNT(nCut);
      pTomb->MakeTombItemTKEY(1, {});
      // The plain pointer is taken before the move, which leaves pTomb empty. From then on the
      // manager owns the record.
      TombInstanceData* pAdded = pTomb.get();
      EXPECT_TRUE(pTombs->AddInstanceData(std::move(pTomb)));
      if (!pClient) pClient = pAdded;
    }
    SettleStore();
    return pClient;
  }
  // Gems held on both sides.
  void Gems(double dCount) {
    // Sets the count and does not add to it: Gems(12) followed by Gems(50) leaves 50 on each side.
    // The stack is created on the first call and the same record is rewritten by later ones.
    for (ItemInstanceManager* pItems : Both<ItemInstanceManager>()) {
      if (ItemInstanceData* pGem = pItems->GetItem(std::string_view("GEM"))) {
        pGem->COUNT(dCount);
        continue;
      }
      auto pGem = ItemInstanceManager::CreateInstanceData(
          kGemID, ItemTemplateManager::Instance()->GetItemTemplate(std::string_view("GEM")));
      pGem->COUNT(dCount);
      ASSERT_TRUE(pItems->AddItem(std::move(pGem), false, false));
    }
    SettleStore();
  }
  // Read from the store, so a test sees what the server really charged and not what the client
  // shows.
  static double ServerGems(BaseDataBase& store) { return store.GetManager<ItemInstanceManager>()->GetItemCount("GEM"); }

  // The progress popup as a slot opens it, the refresh counted.
  UI_TombPillage_Ing_Popup* OpenProgress(const TombInstanceData* pTomb) {
    // Passing null for the tomb is a case of its own, in which the popup looks for the digger's
    // running dig. The callback stands in for the slot's refresh and captures the fixture, so it
    // has to outlive the popup.
    UI_TombPillage_Ing_Popup::Open([this] { ++m_nSlotRefresh; }, Digger(), pTomb);
    Frames(1);
    return Made<UI_TombPillage_Ing_Popup>(eUIType::Pf_Ui_TombPillage_Progress_Popup);
  }
  template <class T>
  T* Made(eUIType eType) const {
    // Null when no popup of the type is loaded or its object is no longer alive, which is how
    // tests check that one has closed or was never opened.
    stUIStatus status;
    GameObject* pObject = m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pObject) ? pObject->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* MakeByName(eUIType eType) {
    // Builds the popup without its Open function, so no character, tomb, parent or callback is
    // handed over and the test sets what it needs. The callback writes to a local variable, which
    // is why the frame is run before this function returns and not by the caller.
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }
  static std::string Text(const engine::Component* pPopup, const std::string& strPath) {
    const auto* pLabel = pPopup ? ui::FindWidget<ui::Label>(*pPopup->GetGameObject(), strPath) : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool Shown(const engine::Component* pPopup, const std::string& strPath) {
    // The object's parents have to be active too. False stands for a hidden object as well as a
    // path that finds nothing, so a renamed path would still satisfy an EXPECT_FALSE. The popup
    // itself must not be null.
    const GameObject* pObject = ui::FindInChildren(*pPopup->GetGameObject(), strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static bool Enabled(const engine::Component* pPopup, const std::string& strPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pPopup->GetGameObject(), strPath);
    return pButton && pButton->Interactable();
  }
  static bool Click(const engine::Component* pPopup, const std::string& strPath) {
    // Goes through the event system as a player's click would, and is false if the button is not
    // found. Where a test wants the request sent although the button is off, it calls the popup's
    // OnClick method directly.
    GameObject* pButton = pPopup ? ui::FindInChildren(*pPopup->GetGameObject(), strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static std::vector<std::string> Entries(const std::vector<engine::Handle<GameObject>>& listEntry) {
    std::vector<std::string> listText;
    // Writes each entry as key and count, such as "W_D:5", in grid order, so comparisons check the
    // order as well. Dead handles and objects without the entry component are left out and show up
    // as a shorter list; an entry without a template reads "?".
    for (const auto& hEntry : listEntry) {
      const GameObject* pObject = hEntry.Get();
      const auto* pEntry = pObject ? pObject->GetComponent<UI_Tomb_Reward_GridItem>() : nullptr;
      if (!pEntry) continue;
      listText.push_back((pEntry->ITEM_TEMPLATE() ? pEntry->ITEM_TEMPLATE()->KEY() : std::string("?")) + ":" +
                         VornaGlobal::ConvertVornaNumber(pEntry->COUNT(), 0));
    }
    return listText;
  }
  // Expected times go through the game's own formatter, so the tests check which time is shown and
  // not how it is written.
  static std::string Remaining(int64_t lTicks) { return VornaGlobal::ConvertVornaTime(lTicks, 4); }

  TempFolder m_Folder;
  const int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01");
  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  BaseDataBase* m_pStore = nullptr;
  // How often a popup has called back to the slot that opened it.
  int m_nSlotRefresh = 0;
};

// One cut of three is used on the first tomb, so "2/3" is left and all four reinforcements are.
// The second ended a minute ago with three cuts and two reinforcements used, giving "0/3" and
// "2/4". Its counts still show although the dig is complete.
TEST_F(TombPopupsTest, ProgressShowsThePillagerTheUsesLeftAndTheTimeLeftOrComplete) {
  const TombInstanceData* pRunning = Dig(1, "T_A", -30, 30, 0, 1);
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(pRunning);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTargetPillagerNameLabel), "Mole +3");
  EXPECT_EQ(Text(pPopup, UI_Tomb_DetailInfoBase::kNameLabel), "Sunken Crypt") << "the detail panel is filled";
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTimeCutStaticLabel), "Time cut");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kReinforceStaticLabel), "Reinforce");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTimeCutRestLabel), "2/3");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kReinforceRestLabel), "4/4");
  // Opening ran a frame and moved the clock, so it is set back and the popup redrawn to get
  // exactly 30 minutes.
  Now();
  pPopup->Refresh();
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kRestTimeLabel), Remaining(30 * kPopupMinute));
  EXPECT_TRUE(Shown(pPopup, UI_TombPillage_Ing_Popup::kNotCompleteObject));
  EXPECT_FALSE(Shown(pPopup, UI_TombPillage_Ing_Popup::kCompleteObject));
  m_pUI->DestroyUI(pPopup->GetGameObject());
  Frames(1);

  pPopup = OpenProgress(Dig(2, "T_A", -60, -1, 2, 3));
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kRestTimeLabel), "COMPLETE");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTimeCutRestLabel), "0/3");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kReinforceRestLabel), "2/4");
  EXPECT_FALSE(Shown(pPopup, UI_TombPillage_Ing_Popup::kNotCompleteObject));
  EXPECT_TRUE(Shown(pPopup, UI_TombPillage_Ing_Popup::kCompleteObject));
}

// The first half gives the popup a tomb but no character, which leaves its texts empty and its
// time cut button without effect. The second gives it a character and a tomb whose kind, T_GONE,
// is in no table.
TEST_F(TombPopupsTest, ProgressWithoutARecordShowsNothingAndABrokenTombDrawsWithoutASend) {
  const TombInstanceData* pTomb = Dig(1, "T_A", -30, 30);
  auto* pPopup = MakeByName<UI_TombPillage_Ing_Popup>(eUIType::Pf_Ui_TombPillage_Progress_Popup);
  ASSERT_NE(pPopup, nullptr);
  pPopup->TOMB_INSTANCE_DATA(pTomb);
  pPopup->Refresh();
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTargetPillagerNameLabel), "");
  EXPECT_EQ(Text(pPopup, UI_Tomb_DetailInfoBase::kNameLabel), "");
  pPopup->OnClickTombRecv();
  pPopup->OnClickTimeCut();
  EXPECT_EQ(Made<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup), nullptr);

  // A tomb of a kind the tables lost: the pillager's texts, no detail, nothing sent.
  TombInstanceData* pLost = Dig(2, "T_GONE", -30, 30);
  pPopup->CHAR_INSTANCE_DATA(Digger());
  pPopup->TOMB_INSTANCE_DATA(pLost);
  pPopup->Refresh();
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTargetPillagerNameLabel), "Mole +3");
  EXPECT_TRUE(pPopup->m_listGridItem.empty());
  auto* pTimeCut = MakeByName<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup);
  ASSERT_NE(pTimeCut, nullptr);
  pTimeCut->TOMB_INSTANCE_DATA(pLost);
  pTimeCut->Refresh();
  EXPECT_EQ(Text(pTimeCut, UI_TombPillage_TimeCut_Popup::kCurrentRestTimeLabel), "");
  auto* pReinforce = MakeByName<UI_TombPillage_Reinforce_Popup>(eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup);
  ASSERT_NE(pReinforce, nullptr);
  pReinforce->TOMB_INSTANCE_DATA(pLost);
  pReinforce->Refresh();
  EXPECT_TRUE(pReinforce->CURRENT_GRID_ITEMS().empty());
  EXPECT_FALSE(Enabled(pReinforce, UI_TombPillage_Reinforce_Popup::kRequireButton)) << "a price it cannot tell";
  // Both handlers are called directly, since the reinforce button is disabled and a click would
  // not test the handler's own check. The counts are then read from the server's record, where a
  // request that went through would show.
  pReinforce->OnClickReinforce();
  pTimeCut->OnClickTImeCut();
  Frames(1);
  const TombInstanceData* pServerLost = m_pStore->GetManager<TombInstanceManager>()->GetInstanceData(2);
  ASSERT_NE(pServerLost, nullptr);
  EXPECT_EQ(pServerLost->REWARD_REINFORCE_COUNT(), 0) << "nothing was sent";
  EXPECT_EQ(pServerLost->TIME_CUT_COUNT(), 0);
}

// The dig has half a minute left and the clock is moved one tick past its end to finish it. The
// same step is tried on a popup opened with the tomb, which keeps showing it as running, and on
// one opened without, which follows the digger's tomb and switches to complete.
TEST_F(TombPopupsTest, AProgressPopupWithoutATombWatchesThePillagersDigOneWithATombKeepsItsState) {
  const TombInstanceData* pTomb = Dig(1, "T_A", -30, 0.5);
  // Opened with the tomb: what its last refresh showed stays, though the dig ends.
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(pTomb);
  ASSERT_NE(pPopup, nullptr);
  VornaTimeManager::Instance()->_RefreshTime(pTomb->END_TIME_TICKS() + 1);
  Frames(25);  // more than a real second
  EXPECT_TRUE(Shown(pPopup, UI_TombPillage_Ing_Popup::kNotCompleteObject));
  m_pUI->DestroyUI(pPopup->GetGameObject());
  Frames(1);

  // Opened without one: nothing left to dig at first, then the pillager's running dig.
  Now();
  pPopup = OpenProgress(nullptr);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kRestTimeLabel), "COMPLETE");
  Frames(25);
  EXPECT_TRUE(Shown(pPopup, UI_TombPillage_Ing_Popup::kNotCompleteObject));
  EXPECT_FALSE(Shown(pPopup, UI_TombPillage_Ing_Popup::kCompleteObject));
  VornaTimeManager::Instance()->_RefreshTime(pTomb->END_TIME_TICKS() + 1);
  Frames(25);
  EXPECT_TRUE(Shown(pPopup, UI_TombPillage_Ing_Popup::kCompleteObject));
  EXPECT_FALSE(Shown(pPopup, UI_TombPillage_Ing_Popup::kNotCompleteObject));
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kRestTimeLabel), "COMPLETE") << "the label is left alone";
  EXPECT_EQ(pPopup->TOMB_INSTANCE_DATA(), nullptr) << "the watched tomb is not taken as the popup's own";
}

// Collecting is tried once on a finished tomb and once on one with 30 minutes to go. The callback
// runs and the popup closes in both cases, so only the tomb's removal and the result popup tell
// success from refusal.
TEST_F(TombPopupsTest, CollectPaysOnTheServerClosesThePopupRefreshesTheSlotAndShowsTheRewards) {
  const TombInstanceData* pDone = Dig(1, "T_A", -60, -1);
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(pDone);
  ASSERT_NE(pPopup, nullptr);
  // The popup is destroyed by the answer, so a handle is kept to ask whether it is alive; pPopup
  // may not be used after the click.
  const engine::Handle<GameObject> hPopup(pPopup->GetGameObject());
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_Ing_Popup::kTombRecvButton));
  Frames(2);
  EXPECT_EQ(m_nSlotRefresh, 1);
  EXPECT_FALSE(engine::IsAlive(hPopup.Get()));
  EXPECT_EQ(SelfManager<TombInstanceManager>()->GetInstanceData(1), nullptr) << "the answer took the tomb away";
  EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("W_D"), 2);
  auto* pResult = Made<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pResult, nullptr);
  ASSERT_TRUE(pResult->ARR_REWARD_ITEM() && pResult->ARR_REWARD_ITEM()->IsArray());
  // The three rewards are the rank 1 row's: two W_D, three W_C and four BONE.
  EXPECT_EQ(pResult->ARR_REWARD_ITEM()->Size(), 3u) << pResult->ARR_REWARD_ITEM()->ToString();
  // Removed here so that the last check, that a refusal opens no result popup, does not find this
  // one.
  m_pUI->DestroyUI(pResult->GetGameObject());
  Frames(1);

  // Refused (still digging): the slot is refreshed and the popup closed all the same, no rewards.
  pPopup = OpenProgress(Dig(2, "T_A", -30, 30));
  ASSERT_NE(pPopup, nullptr);
  const engine::Handle<GameObject> hRefused(pPopup->GetGameObject());
  pPopup->OnClickTombRecv();
  Frames(2);
  EXPECT_EQ(m_nSlotRefresh, 2);
  EXPECT_FALSE(engine::IsAlive(hRefused.Get()));
  EXPECT_NE(SelfManager<TombInstanceManager>()->GetInstanceData(2), nullptr);
  EXPECT_EQ(Made<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup), nullptr);
}

// Two stacks are counted. Opening a popup puts it on the UI stack by itself, which goes from 1 for
// the screen to 2 and 3. The popup stack is filled by hand in this test. Each exit click has to
// take the popup off both: 3 to 2 and 2 to 1 for the time cut, then 2 to 1 and 1 to 0 for the
// progress popup.
TEST_F(TombPopupsTest, PopupsStackOverTheScreenAndCloseOffBothStacks) {
  GameObject* pScreen = GameObject::Create("TombScreen");
  m_pUI->AddStackUI(pScreen, false);
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(Dig(1, "T_A", -30, 30));
  ASSERT_NE(pPopup, nullptr);
  // The popup-stack marker pushes it while the game's screens are up; here by hand.
  m_pUI->AddStackPopupUI(pPopup->GetGameObject());
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  EXPECT_TRUE(pScreen->ActiveSelf()) << "the screen below stays shown";
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_Ing_Popup::kTimeCutButton));
  Frames(1);
  auto* pTimeCut = Made<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup);
  ASSERT_NE(pTimeCut, nullptr);
  EXPECT_EQ(pTimeCut->PARENT_HANDLER(), pPopup);
  EXPECT_EQ(m_pUI->GetStackCount(), 3);
  m_pUI->AddStackPopupUI(pTimeCut->GetGameObject());
  ASSERT_TRUE(Click(pTimeCut, UI_TombPillage_TimeCut_Popup::kExitButton));
  Frames(1);
  EXPECT_EQ(Made<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup), nullptr);
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
  ASSERT_TRUE(pPopup->GetGameObject()->ActiveSelf()) << "the progress popup is back";
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_Ing_Popup::kExitButton));
  Frames(1);
  EXPECT_EQ(Made<UI_TombPillage_Ing_Popup>(eUIType::Pf_Ui_TombPillage_Progress_Popup), nullptr);
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  EXPECT_TRUE(pScreen->ActiveSelf());
}

TEST_F(TombPopupsTest, TimeCutPreviewsHalfOfWhatIsLeftAndPricesTheCut) {
  struct stCase {
    const char* m_szName;
    double m_dStart, m_dEnd;  // minutes from now
    int32_t m_nCut;
    double m_dGems;
    std::string m_strPreview;  // "" for the time of m_lPreviewTicks
    int64_t m_lPreviewTicks;
    bool m_bButton;
    // Left out by most rows and then zero, which means m_dEnd counts. It allows an end that is
    // exact to the tick.
    int64_t m_lEndTicks = 0;  // from now, in place of m_dEnd
  };
  // A cut halves digging time and leaves waiting time alone. Start 10 and end 70 give 10 + 60 / 2
  // = 40 minutes; 30 minutes left give 15; three ticks left give one, as the half is rounded down.
  // The button needs a cut still to use, a dig not yet finished and five gems.
  const stCase kCases[] = {
      {"reserved: the wait, then half of its hour", 10, 70, 0, 5, "", 40 * kPopupMinute, true},
      {"running three ticks more: one tick", -30, 0, 0, 5, "", 1, true, 3},
      {"running, one gem short", -30, 30, 2, 4, "", 15 * kPopupMinute, false},
      {"at the cut limit", -30, 30, 3, 5, "MAX", 0, false},
      {"finished", -60, -1, 0, 5, "COMPLETE", 0, false},
  };
  int64_t lID = 0;
  for (const stCase& c : kCases) {
    SCOPED_TRACE(c.m_szName);
    Now();
    Gems(c.m_dGems);
    TombInstanceData* pTomb = Dig(++lID, "T_A", c.m_dStart, c.m_dEnd, 0, c.m_nCut);
    // Changes the client's copy alone. That is enough because this test only draws the popup and
    // sends no request.
    if (c.m_lEndTicks != 0) pTomb->END_TIME_TICKS(m_lNow + c.m_lEndTicks);
    auto* pPopup = MakeByName<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup);
    ASSERT_NE(pPopup, nullptr);
    pPopup->TOMB_INSTANCE_DATA(pTomb);
    // Making the popup ran a frame of 500,000 ticks, far more than the three that one case has
    // left. Without setting the clock back that dig would already be over.
    Now();
    pPopup->Refresh();
    const bool bComplete = c.m_strPreview == "COMPLETE";
    // For a reserved dig the current time runs to its end with the wait included, 70 minutes in
    // the first case.
    EXPECT_EQ(Text(pPopup, UI_TombPillage_TimeCut_Popup::kCurrentRestTimeLabel),
              bComplete ? "COMPLETE" : Remaining(pTomb->END_TIME_TICKS() - m_lNow));
    EXPECT_EQ(Text(pPopup, UI_TombPillage_TimeCut_Popup::kTimeCutRestTimeLabel),
              c.m_strPreview.empty() ? Remaining(c.m_lPreviewTicks) : c.m_strPreview);
    EXPECT_EQ(Text(pPopup, UI_TombPillage_TimeCut_Popup::kRequireItemCountLabel), "5");
    EXPECT_EQ(Enabled(pPopup, UI_TombPillage_TimeCut_Popup::kRequireButton), c.m_bButton);
    const auto* pCost =
        ui::FindWidget<ui::Label>(*pPopup->GetGameObject(), UI_TombPillage_TimeCut_Popup::kRequireItemCountLabel);
    // The price turns to the failed colour for lack of gems alone. At the cut limit and on a
    // finished dig the button is off too, but with five gems held the colour stays normal.
    EXPECT_EQ(pCost->GetColor() == VornaGlobal::GetFailedColor(), c.m_dGems < 5);
    EXPECT_TRUE(
        ui::FindWidget<ui::Image>(*pPopup->GetGameObject(), UI_TombPillage_TimeCut_Popup::kRequireItemIcon)->Enabled());
    m_pUI->DestroyUI(pPopup->GetGameObject());
    Frames(1);
  }
}

TEST_F(TombPopupsTest, ATimeCutOnTheServerRefreshesBothPopupsAndTheTimeRunsEachSecond) {
  Gems(12);
  const TombInstanceData* pTomb = Dig(1, "T_A", -20, 40);
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(pTomb);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_Ing_Popup::kTimeCutButton));
  Frames(1);
  auto* pTimeCut = Made<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup);
  ASSERT_NE(pTimeCut, nullptr);
  // No frame runs between this and the checks on the time, so exactly 40 minutes are left when the
  // cut is made and 20 after it. The local server answers within the click itself.
  Now();
  ASSERT_TRUE(Click(pTimeCut, UI_TombPillage_TimeCut_Popup::kRequireButton));
  EXPECT_EQ(ServerGems(*m_pStore), 7);
  // Looked up again by id, so that the checks read the record the client holds after the answer.
  pTomb = SelfManager<TombInstanceManager>()->GetInstanceData(1);
  ASSERT_NE(pTomb, nullptr);
  EXPECT_EQ(pTomb->TIME_CUT_COUNT(), 1);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTimeCutRestLabel), "2/3") << "the parent is refreshed";
  EXPECT_EQ(pTomb->END_TIME_TICKS() - m_lNow, 20 * kPopupMinute) << "half of the 40 minutes left";
  EXPECT_EQ(Text(pTimeCut, UI_TombPillage_TimeCut_Popup::kCurrentRestTimeLabel), Remaining(20 * kPopupMinute));

  // Each real second the popup redraws at the clock's time (here a second or so after 5m 0.5s left).
  VornaTimeManager::Instance()->_RefreshTime(pTomb->END_TIME_TICKS() - 5 * kPopupMinute - 5'000'000);
  Frames(25);
  EXPECT_EQ(Text(pTimeCut, UI_TombPillage_TimeCut_Popup::kCurrentRestTimeLabel),
            Remaining(5 * kPopupMinute - 5'000'000));
  EXPECT_TRUE(Enabled(pTimeCut, UI_TombPillage_TimeCut_Popup::kRequireButton)) << "7 gems of 5";

  // Refused at the limit: both popups redraw the unchanged tomb.
  Gems(50);
  // Both copies are set to the limit: the server refuses by its own count, and the popups draw
  // "MAX" and "0/3" from the client's.
  SelfManager<TombInstanceManager>()->GetInstanceData(1)->TIME_CUT_COUNT(3);
  m_pStore->GetManager<TombInstanceManager>()->GetInstanceData(1)->TIME_CUT_COUNT(3);
  pTimeCut->OnClickTImeCut();
  Frames(1);
  EXPECT_EQ(ServerGems(*m_pStore), 50);
  EXPECT_EQ(Text(pTimeCut, UI_TombPillage_TimeCut_Popup::kTimeCutRestTimeLabel), "MAX");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kTimeCutRestLabel), "0/3");
}

// The current grid shows the SEED row for the tomb's reinforcements so far and the next grid the
// row after it. The price is 10 for the first and then 10 x 2 x the count: 20 at one, 60 at three.
// At the limit of four a price of 80 is still shown, but the next grid is empty.
TEST_F(TombPopupsTest, ReinforcementShowsBothGridsAndItsPriceRisesWithEachOne) {
  struct stCase {
    int32_t m_nCount;
    const char* m_szCost;
    std::vector<std::string> m_listCurrent;
    std::vector<std::string> m_listNext;  // none at the limit
  };
  const stCase kCases[] = {
      {0, "10", {"BONE:4", "W_C:3", "W_D:2"}, {"W_D:5"}},
      {1, "20", {"W_D:5"}, {"W_D:6"}},
      {3, "60", {"W_D:7"}, {"W_D:8"}},
      {4, "80", {"W_D:8"}, {}},
  };
  Gems(30);
  int64_t lID = 0;
  for (const stCase& c : kCases) {
    SCOPED_TRACE(c.m_nCount);
    TombInstanceData* pTomb = Dig(++lID, "T_A", -30, 30, c.m_nCount);
    auto* pPopup = MakeByName<UI_TombPillage_Reinforce_Popup>(eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup);
    ASSERT_NE(pPopup, nullptr);
    pPopup->TOMB_INSTANCE_DATA(pTomb);
    // As wide as its layout makes it: five entries a row.
    pPopup->m_currentLayoutGroup.Get()->GetGameObject()->GetComponent<ui::RectTransform>()->SetSizeDelta({880, 370});
    pPopup->Refresh();
    EXPECT_EQ(Entries(pPopup->CURRENT_GRID_ITEMS()), c.m_listCurrent);
    // Nothing else arranges a grid: the entries stand side by side around its middle.
    std::vector<float> listX;
    for (const auto& hEntry : pPopup->CURRENT_GRID_ITEMS())
      listX.push_back(hEntry.Get()->GetComponent<ui::RectTransform>()->AnchoredPosition().x);
    // Three entries 160 apart are centred on zero. The other cases have a single entry and check
    // no position.
    if (c.m_nCount == 0) {
      EXPECT_EQ(listX, (std::vector<float>{-160, 0, 160}));
    }
    EXPECT_EQ(Entries(pPopup->NEXT_GRID_ITEMS()), c.m_listNext);
    EXPECT_EQ(Text(pPopup, UI_TombPillage_Reinforce_Popup::kRequireItemCountLabel), c.m_szCost);
    // With 30 gems held, 10 and 20 can be paid and 60 cannot; at a count of four the limit alone
    // turns the button off.
    EXPECT_EQ(Enabled(pPopup, UI_TombPillage_Reinforce_Popup::kRequireButton),
              c.m_nCount < 4 && std::stod(c.m_szCost) <= 30);
    m_pUI->DestroyUI(pPopup->GetGameObject());
    Frames(1);
  }
}

// The first reinforcement takes 10 of 25 gems and leaves 15, too few for the next at 20. The
// answer reaches three places in turn: this popup, the progress popup as its parent, and the slot
// through the callback given to the progress popup. A refusal takes the same path, so the slot
// count rises to 2 with nothing changed.
TEST_F(TombPopupsTest, AReinforcementOnTheServerRefreshesThePopupTheProgressAndTheSlot) {
  Gems(25);
  const TombInstanceData* pTomb = Dig(1, "T_A", -30, 30);
  UI_TombPillage_Ing_Popup* pPopup = OpenProgress(pTomb);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_Ing_Popup::kReinforceButton));
  Frames(1);
  auto* pReinforce = Made<UI_TombPillage_Reinforce_Popup>(eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup);
  ASSERT_NE(pReinforce, nullptr);
  EXPECT_EQ(pReinforce->PARENT_HANDLER(), pPopup);
  ASSERT_TRUE(Click(pReinforce, UI_TombPillage_Reinforce_Popup::kRequireButton));
  Frames(1);
  EXPECT_EQ(ServerGems(*m_pStore), 15);
  EXPECT_EQ(SelfManager<TombInstanceManager>()->GetInstanceData(1)->REWARD_REINFORCE_COUNT(), 1);
  EXPECT_EQ(Entries(pReinforce->CURRENT_GRID_ITEMS()), (std::vector<std::string>{"W_D:5"}));
  EXPECT_EQ(Entries(pReinforce->NEXT_GRID_ITEMS()), (std::vector<std::string>{"W_D:6"}));
  EXPECT_EQ(Text(pReinforce, UI_TombPillage_Reinforce_Popup::kRequireItemCountLabel), "20");
  EXPECT_FALSE(Enabled(pReinforce, UI_TombPillage_Reinforce_Popup::kRequireButton)) << "15 gems of 20";
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kReinforceRestLabel), "3/4");
  EXPECT_EQ(m_nSlotRefresh, 1);

  // Refused for want of gems: all three redraw, nothing changes.
  pReinforce->OnClickReinforce();
  Frames(1);
  EXPECT_EQ(ServerGems(*m_pStore), 15);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_Ing_Popup::kReinforceRestLabel), "3/4");
  EXPECT_EQ(m_nSlotRefresh, 2);

  // Closing it takes its entries with it.
  const engine::Handle<GameObject> hEntry = pReinforce->CURRENT_GRID_ITEMS().front();
  ASSERT_TRUE(Click(pReinforce, UI_TombPillage_Reinforce_Popup::kExitButton));
  Frames(1);
  EXPECT_FALSE(engine::IsAlive(hEntry.Get()));
}

// Each level adds 5 to the base of 20, so level 0 shows 20 and 25, level 1 shows 25 and 30, and
// level 2, the highest, shows 30 and "MAX". The first level-up takes 500 of 600 gems and leaves
// 100, too few for another.
TEST_F(TombPopupsTest, StorageShowsTheCapacityNowAndNextAndLevelsUpOnTheServer) {
  Gems(600);
  auto* pPopup = MakeByName<UI_TombPillage_StorageLevel_Popup>(eUIType::Pf_Ui_TombPillage_StorageLevel_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kPrevStorageCount), "20");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kNextStorageCount), "25");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kCostCountLabel), "x500");
  EXPECT_TRUE(Enabled(pPopup, UI_TombPillage_StorageLevel_Popup::kLevelUpButton));
  ASSERT_TRUE(Click(pPopup, UI_TombPillage_StorageLevel_Popup::kLevelUpButton));
  Frames(1);
  EXPECT_EQ(m_pStore->GetManager<TombInstanceManager>()->STORAGE_LEVEL(), 1);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kPrevStorageCount), "25");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kNextStorageCount), "30");
  EXPECT_FALSE(Enabled(pPopup, UI_TombPillage_StorageLevel_Popup::kLevelUpButton)) << "100 gems of 500";

  // Refused for want of gems: the popup redraws the same.
  pPopup->OnClickLevelUp();
  Frames(1);
  EXPECT_EQ(m_pStore->GetManager<TombInstanceManager>()->STORAGE_LEVEL(), 1);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kPrevStorageCount), "25");

  // At the top level, whatever is held.
  Gems(5000);
  // Set on the client alone, which the popup draws from; nothing is sent afterwards. The 5000 gems
  // rule out the price as the reason for the disabled button.
  SelfManager<TombInstanceManager>()->STORAGE_LEVEL(2);
  pPopup->Refresh();
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kPrevStorageCount), "30");
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kNextStorageCount), "MAX");
  EXPECT_FALSE(Enabled(pPopup, UI_TombPillage_StorageLevel_Popup::kLevelUpButton));
}

// Runs the same set-up with a fractional storage price.
class TombPopupsHalfPriceTest : public TombPopupsTest {
 protected:
  const char* StorageCost() const override { return "1.5"; }
};

// The price keeps its fraction, "x1.5", where a whole one reads "x500" with no decimals. One gem
// is not enough for 1.5, so the comparison has to use the fraction too: a price cut down to 1
// would enable the button.
TEST_F(TombPopupsHalfPriceTest, StoragePriceReadsInItsShortestDecimalForm) {
  Gems(1);
  auto* pPopup = MakeByName<UI_TombPillage_StorageLevel_Popup>(eUIType::Pf_Ui_TombPillage_StorageLevel_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(pPopup, UI_TombPillage_StorageLevel_Popup::kCostCountLabel), "x1.5");
  EXPECT_FALSE(Enabled(pPopup, UI_TombPillage_StorageLevel_Popup::kLevelUpButton));
}

}  // namespace
