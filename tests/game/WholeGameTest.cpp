// The whole game played by the headless player for a long session, as the executable plays it:
// the campaign moves on stage by stage, the gold the player holds is what the local game server
// said it granted, and what was saved is what the next start loads. The same steps with the same
// seed save the same bytes, and a game killed at any moment loses no save it had finished.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/RefineryInstanceManager.h"
#include "core/PacketTypes.h"
#include "core/VornaGlobal.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/device/Preferences.h"
#include "platform/json/Json.h"
#include "screens/shop/UI_Shop_Popups.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/MissionProgressReport.h"
#include "server/VirtualServerManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "shop/SpeedInstanceManager.h"
#include "store/FirebaseDataBase.h"
#include "support/TestRuntime.h"
#include "tombs/TombInstanceManager.h"

namespace {

// The largest frame the world takes whole: longer ones drop the rest of their game time.
constexpr double kBigFrame = 1.0 / 3;

// What one answer of the local game server said: the gold the player holds after it (when the
// answer carried the gold record), the gold its reward list granted, the stage it cleared.
struct stAnswer {
  ePacketMessageType m_eType = ePacketMessageType::NONE;
  int m_nResult = -1;
  std::optional<double> m_oGold;
  double m_dListedGold = 0;
  int m_nClearStage = -1;
  // The secret shop's id and count of clears since its last roll, when the answer carried the shop.
  std::string m_strSecretID;
  std::optional<int64_t> m_oSecretCount;
};

std::string GoldKey() {
  const BaseItemTemplate* pGold = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_GOLD);
  return pGold ? pGold->KEY() : "";
}

stAnswer ReadAnswer(ePacketMessageType eType, const json::NodePtr& answer) {
  stAnswer read;
  read.m_eType = eType;
  if (!answer || !answer->IsObject()) return read;
  if (const json::Node* pResult = answer->Find(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT))) {
    read.m_nResult = pResult->AsInt();
  }
  const std::string strGold = GoldKey();
  if (const json::Node* pItems = answer->Find(GetPacketBodyTypeName(ePacketBodyType::ITEM_UPDATE))) {
    if (const json::Node* pUpdate = pItems->Find(BaseInstanceManager::UPDATE_DATA)) {
      for (const auto& member : pUpdate->Members()) {
        const json::Node* pTemplate = member.second ? member.second->Find("TEMPLATE") : nullptr;
        const json::Node* pCount = member.second ? member.second->Find("COUNT") : nullptr;
        if (pTemplate && pCount && pTemplate->AsString() == strGold) read.m_oGold = pCount->AsDouble();
      }
    }
  }
  if (const json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(answer)) {
    for (const json::NodePtr& entry : arrReward->Elements()) {
      const json::Node* pKey = entry ? entry->Find("TKEY") : nullptr;
      const json::Node* pCount = entry ? entry->Find("COUNT") : nullptr;
      if (pKey && pCount && pKey->AsString() == strGold) read.m_dListedGold += std::stod(pCount->AsString());
    }
  }
  if (const json::Node* pShops = answer->Find(GetPacketBodyTypeName(ePacketBodyType::SECRET_SHOP_UPDATE))) {
    if (const json::Node* pUpdate = pShops->Find(BaseInstanceManager::UPDATE_DATA)) {
      for (const auto& member : pUpdate->Members()) {
        if (const json::Node* pCount = member.second ? member.second->Find("CON_V") : nullptr) {
          read.m_strSecretID = std::string(member.first);
          read.m_oSecretCount = pCount->AsLong();
        }
      }
    }
  }
  // Only the campaign's clears are counted: a tower floor's clear names its own floor.
  bool bSideMode = false;
  if (const json::Node* pStages = answer->Find(GetPacketBodyTypeName(ePacketBodyType::STAGE_UPDATE))) {
    if (const json::Node* pUpdate = pStages->Find(BaseInstanceManager::UPDATE_DATA)) {
      for (const auto& member : pUpdate->Members()) {
        const json::Node* pEpisode = member.second ? member.second->Find("EPISODE") : nullptr;
        bSideMode = bSideMode || (pEpisode && pEpisode->AsInt() != 1);
      }
    }
  }
  if (eType == ePacketMessageType::STAGE_END && !bSideMode) {
    if (const json::NodePtr dicAnswer = ClientBodyProcess::GetDictionaryData1(answer)) {
      if (const json::Node* pStage = dicAnswer->Find("CLEAR_STAGE")) read.m_nClearStage = pStage->AsInt();
    }
  }
  return read;
}

// The whole cloud database as the file holds it, once every queued write has run: read as an
// operator, whom the access rules do not hide a part from.
std::string SavedTree() {
  cloud::WaitIdle();
  const cloud::OperatorWrites asOperator;
  std::string strTree;
  cloud::Database::DefaultInstance().RootReference().GetValueAsync(
      [&strTree](const cloud::stGetResult& result) { strTree = result.m_Snapshot.GetRawJsonValue(); });
  cloud::WaitIdle();
  return strTree;
}

// The player's records in a saved tree: each kind's subtree under the user id, by kind.
std::map<std::string, std::string> PlayerRecords(const std::string& strTree, const std::string& strUserID) {
  std::map<std::string, std::string> dicRecords;
  const json::stParseResult parsed = json::Parse(strTree);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return dicRecords;
  for (const auto& [strKind, pKind] : parsed.m_Node->Members()) {
    const json::Node* pUser = pKind && pKind->IsObject() ? pKind->Find(strUserID) : nullptr;
    // The claim is the device's, written anew by every login.
    if (pUser && strKind != "LAST_LOGIN_CHECK") dicRecords[std::string(strKind)] = pUser->ToString();
  }
  return dicRecords;
}

VirtualServerManager* LocalServer() {
  return ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance()->VIRTUAL_SERVER() : nullptr;
}
FirebaseDataBase* Store() {
  VirtualServerManager* pServer = LocalServer();
  return pServer ? dynamic_cast<FirebaseDataBase*>(pServer->DATABASE()) : nullptr;
}
std::string StoreUserID() {
  FirebaseDataBase* pStore = Store();
  return pStore ? std::to_string(pStore->USER_INSTANCE().USER_ID()) : "";
}

// The records of the first tree (each kind's children under the user id) the second lacks.
std::vector<std::string> MissingRecords(const std::string& strAcked, const std::string& strStored,
                                        const std::string& strUserID) {
  std::vector<std::string> listMissing;
  const std::map<std::string, std::string> dicStored = PlayerRecords(strStored, strUserID);
  for (const auto& [strKind, strRecords] : PlayerRecords(strAcked, strUserID)) {
    const auto it = dicStored.find(strKind);
    if (it == dicStored.end()) {
      listMissing.push_back(strKind);
      continue;
    }
    const json::stParseResult acked = json::Parse(strRecords);
    const json::stParseResult stored = json::Parse(it->second);
    if (!acked.Ok() || !acked.m_Node->IsObject()) continue;
    for (const auto& [strID, pRecord] : acked.m_Node->Members()) {
      if (!stored.Ok() || !stored.m_Node->Has(strID)) listMissing.push_back(strKind + "/" + strID);
    }
  }
  return listMissing;
}

bool WriteAll(int nFd, const std::string& strText) {
  size_t nDone = 0;
  while (nDone < strText.size()) {
    const ssize_t nWritten = ::write(nFd, strText.data() + nDone, strText.size() - nDone);
    if (nWritten <= 0) return false;
    nDone += static_cast<size_t>(nWritten);
  }
  return true;
}

// What a child reported: its login's result and user id, and the trees its finished saves left.
struct stChildReport {
  int m_nLoginResult = -1;
  std::string m_strUserID;
  std::vector<std::string> m_listSaved;
  std::string m_strBuffer;

  // Takes the complete messages at the front of the buffer: "L result user-id\n" and
  // "S length\n" followed by that many bytes of tree.
  void Parse() {
    for (;;) {
      const size_t nLine = m_strBuffer.find('\n');
      if (nLine == std::string::npos) return;
      const std::string strLine = m_strBuffer.substr(0, nLine);
      if (strLine.rfind("L ", 0) == 0) {
        const size_t nSpace = strLine.find(' ', 2);
        m_nLoginResult = std::stoi(strLine.substr(2, nSpace - 2));
        m_strUserID = strLine.substr(nSpace + 1);
        m_strBuffer.erase(0, nLine + 1);
      } else if (strLine.rfind("S ", 0) == 0) {
        const size_t nLength = std::stoul(strLine.substr(2));
        if (m_strBuffer.size() < nLine + 1 + nLength) return;
        m_listSaved.push_back(m_strBuffer.substr(nLine + 1, nLength));
        m_strBuffer.erase(0, nLine + 1 + nLength);
      } else {
        m_strBuffer.erase(0, nLine + 1);
      }
    }
  }
  // Reads what is there within the timeout; false at the end of the pipe.
  bool Read(int nFd, int nTimeoutMs) {
    pollfd waiting{nFd, POLLIN, 0};
    if (::poll(&waiting, 1, nTimeoutMs) <= 0) return true;
    char arrBuffer[65536];
    const ssize_t nRead = ::read(nFd, arrBuffer, sizeof(arrBuffer));
    if (nRead <= 0) return false;
    m_strBuffer.append(arrBuffer, static_cast<size_t>(nRead));
    Parse();
    return true;
  }
};

class WholeGameTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    platform::Services::SetPrefs(std::make_unique<device::FilePreferences>(m_data / "prefs.json"));
  }
  // Every answer the local game server gives, after the game's own receiver has applied it.
  void OnFrame() override {
    VirtualServerManager* pServer = LocalServer();
    if (!pServer || pServer == m_pObserved) return;
    m_pObserved = pServer;
    MissionProgressListener::Register(std::make_unique<KillListener>(m_dKillsReported));
    for (int n = 1; n <= 1048; ++n) {
      pServer->Register(static_cast<ePacketMessageType>(n),
                        [this](ePacketMessageType eType, const json::NodePtr& answer) {
                          m_listAnswer.push_back(ReadAnswer(eType, answer));
                          if (eType == ePacketMessageType::PLAY_DATA) NoteKillMission();
                        });
    }
  }
  void OnBoot() override {
    if (m_oSeed) VornaGlobal::SeedRandom(*m_oSeed);
  }
  void StartAgain() {
    m_pObserved = nullptr;
    m_listAnswer.clear();
    m_lKillMission = 0;
    m_listKillValue.clear();
    m_dKillsReported = 0;
    Boot();
  }
  void PlayFor(double dSeconds, double dFrame = kBigFrame) {
    const double dEnd = world.Time() + dSeconds;
    while (world.Time() < dEnd - 1e-9) Frame(dFrame);
  }
  // Leaving the game: the quit saves the player, and the runtime reset finishes the writes.
  void Quit() {
    world.SendApplicationQuit();
    cloud::WaitIdle();
  }
  // Every record and manager the store holds, marked to be saved again.
  static void MarkEverythingFresh(BaseDataBase& store) {
    store.USER_INSTANCE().FRESH_DATA(true);
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->FRESH_DATA(true);
      for (BaseInstanceData* pRecord : pManager->GetInstanceDataList()) pRecord->FRESH_DATA(true);
    }
  }

  // A start on another data folder, as on another device with nothing stored yet.
  void MoveTo(const std::string& strFolder) {
    engine::ResetRuntime();
    if (m_pPartner) m_pPartner->Stop();
    m_pPartner.reset();
    m_pDevice->m_strDataPath = strFolder;
    platform::Services::SetPrefs(std::make_unique<device::FilePreferences>(strFolder + "/prefs.json"));
  }

  // The game in a child process on the data folder, playing until it is killed: it reports its
  // login and, after each save the database has committed, the tree the file then holds.
  [[noreturn]] void RunChild(int nFd) {
    ::alarm(30);  // a child the parent stopped waiting for does not outlive it by much
    platform::Services::SetPrefs(std::make_unique<device::FilePreferences>(m_data / "prefs.json"));
    StartPartner();
    if (!m_pPartner || HasFatalFailure()) ::_exit(3);
    StartAgain();
    bool bLoginSent = false;
    int64_t lLastSave = 0;
    for (;;) {
      Frame(kBigFrame);
      if (!bLoginSent && Store() && Store()->LOAD_COMPLETE()) {
        bLoginSent = WriteAll(nFd, "L 0 " + StoreUserID() + "\n");
      }
      FirebaseDataBase* pStore = Store();
      if (pStore && pStore->LAST_SAVE_TICKS() != lLastSave) {
        lLastSave = pStore->LAST_SAVE_TICKS();
        const std::string strTree = SavedTree();
        if (!WriteAll(nFd, "S " + std::to_string(strTree.size()) + "\n" + strTree)) ::_exit(4);
      }
    }
  }

  // At each run's statistics: the value of the store's first kill-total mission, with the number
  // of answers given before them.
  void NoteKillMission() {
    const MissionInstanceManager* pMissions = Store() ? Store()->GetManager<MissionInstanceManager>() : nullptr;
    if (!pMissions) return;
    const MissionInstanceData* pMission = m_lKillMission ? pMissions->GetInstanceData(m_lKillMission) : nullptr;
    if (!m_lKillMission) {
      for (BaseInstanceData* pRecord : pMissions->GetInstanceDataList()) {
        const auto* pCandidate = static_cast<const MissionInstanceData*>(pRecord);
        const MissionConditionData* pCondition = pCandidate->GetCurrentCondition();
        if (pCondition && pCondition->CONDITION_TYPE() == eMissionConditionType::MONSTER_KILL_TOTAL) {
          pMission = pCandidate;
          m_lKillMission = pCandidate->UNIQUE_ID();
          break;
        }
      }
    }
    if (pMission) m_listKillValue.push_back({m_dKillsReported, pMission->MISSION_VALUE()});
  }

  // Hears the kill totals the run statistics report to the mission counter (a warp's jumped
  // stages report theirs apart from the stage's own) and hands every event on to the guild and
  // breeze forwarders, as the game's own listener does.
  class KillListener final : public IMissionProgressListener {
   public:
    explicit KillListener(double& dKills) : m_dKills(dKills) {}
    void OnMissionProgress(int32_t nConditionType, const stMissionCallbackData& cbData) override {
      if (nConditionType == static_cast<int32_t>(eMissionConditionType::MONSTER_KILL_TOTAL)) m_dKills += cbData.COUNT;
      ClientNetworkManager::Instance()->_GuildMissionAction(nConditionType, cbData);
      ClientNetworkManager::Instance()->_BreezeMissionAction(nConditionType, cbData);
    }

   private:
    double& m_dKills;
  };

  VirtualServerManager* m_pObserved = nullptr;
  std::vector<stAnswer> m_listAnswer;
  int64_t m_lKillMission = 0;
  // The kills the statistics reported so far, and at each report their total beside the
  // mission's value.
  double m_dKillsReported = 0;
  std::vector<std::pair<double, double>> m_listKillValue;
  std::optional<uint64_t> m_oSeed;
};

TEST_F(WholeGameTest, HalfAnHourOfPlayClearsStagesInOrderPaysWhatWasGrantedAndComesBackSaved) {
  // Seeded and settled, so every run plays the same game.
  SettleHttp();
  m_oSeed = 44;
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  const double dStartGold = Gold();
  const size_t nFirst = m_listAnswer.size();

  const auto start = std::chrono::steady_clock::now();
  PlayFor(30 * 60);
  const double dRealSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("real_seconds_for_30_game_minutes", std::to_string(dRealSeconds));
  // The first cleared stage took the player to the shop for the free gold.
  EXPECT_TRUE(PlayedStep("shop: bought SHOP_GOLD_ADS, granted ")) << Lines();

  // The campaign: each clear is the stage after the one before.
  std::vector<int> listCleared;
  double dGold = dStartGold;
  double dEarned = 0;
  for (size_t i = nFirst; i < m_listAnswer.size(); ++i) {
    const stAnswer& answer = m_listAnswer[i];
    if (answer.m_nClearStage >= 0) listCleared.push_back(answer.m_nClearStage);
    if (!answer.m_oGold) continue;
    const double dDelta = *answer.m_oGold - dGold;
    // A reward list names the gold its answer paid; a kill pays its own gold on top of what it
    // drops, and that gold is not listed.
    if (answer.m_eType == ePacketMessageType::MONSTER_KILL) {
      EXPECT_GE(dDelta, answer.m_dListedGold);
    } else if (answer.m_dListedGold > 0) {
      EXPECT_DOUBLE_EQ(dDelta, answer.m_dListedGold) << GetPacketMessageTypeName(answer.m_eType);
    }
    if (dDelta > 0) dEarned += dDelta;
    dGold = *answer.m_oGold;
  }
  ASSERT_GE(listCleared.size(), 3u);
  for (size_t i = 1; i < listCleared.size(); ++i) EXPECT_EQ(listCleared[i], listCleared[i - 1] + 1) << i;

  // From stage 3 the player fought a tower floor, read its result screen, went back to the tower,
  // read the tower's leaderboard (a won floor is the player's own row there) and came back to the
  // campaign.
  EXPECT_TRUE(PlayedStep("wraith tower: floor 1, ")) << Lines();
  EXPECT_TRUE(PlayedStep("wraith tower result: Floor 1, ")) << Lines();
  if (PlayedStep("wraith tower: floor 1, won")) {
    EXPECT_TRUE(PlayedStep("wraith tower leaderboard: rank 1 on floor 1, own rank 1")) << Lines();
  } else {
    EXPECT_TRUE(PlayedStep("wraith tower leaderboard: ")) << Lines();
  }
  EXPECT_TRUE(Played("wraith tower: back to the campaign")) << Lines();

  // The mission badge led the player to the mission screen, and its claims were answered.
  EXPECT_TRUE(PlayedStep("missions claimed: ")) << Lines();
  EXPECT_TRUE(
      std::any_of(m_listAnswer.begin() + static_cast<std::ptrdiff_t>(nFirst), m_listAnswer.end(),
                  [](const stAnswer& answer) { return answer.m_eType == ePacketMessageType::MISSION_ALL_RECV; }));

  // The secret shop, built by the first periodic pass, counts each clear and rolls once every
  // time the count reaches the template's requirement. The run follows the machine's clock, so a
  // night's template may come into force meanwhile and rebuild the shop under a new id.
  const SecretShopTemplateData* pSecretTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  ASSERT_NE(pSecretTemplate, nullptr);
  const int64_t lRequire = pSecretTemplate->REQUIRE_STAGE_CONDITION();
  std::optional<int64_t> oSecretCount;
  std::string strSecretID;
  int nRolls = 0;
  for (size_t i = nFirst; i < m_listAnswer.size(); ++i) {
    const stAnswer& answer = m_listAnswer[i];
    if (answer.m_eType != ePacketMessageType::STAGE_END || answer.m_nClearStage < 0 || !answer.m_oSecretCount) continue;
    if (oSecretCount && answer.m_strSecretID == strSecretID) {
      const int64_t lExpected = *oSecretCount + 1 >= lRequire ? 0 : *oSecretCount + 1;
      EXPECT_EQ(*answer.m_oSecretCount, lExpected) << "clear of stage " << answer.m_nClearStage;
      if (lExpected == 0) ++nRolls;
    }
    oSecretCount = answer.m_oSecretCount;
    strSecretID = answer.m_strSecretID;
  }
  ASSERT_TRUE(oSecretCount) << "no clear carried the secret shop";
  // Half an hour clears about ten stages, so a roll shows only with a smaller requirement.
  if (static_cast<int64_t>(listCleared.size()) > 2 * lRequire) {
    EXPECT_GE(nRolls, 1);
  }
  const auto* pSecretShops = Store()->GetManager<SecretShopInstanceManager>();
  ASSERT_NE(pSecretShops, nullptr);
  const SecretShopInstanceData* pSecretShop = pSecretShops->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pSecretShop, nullptr);
  if (pSecretShop->UNIQUE_ID_STRING() == strSecretID) {
    EXPECT_EQ(pSecretShop->CONDITION_VALUE(), *oSecretCount);
  }
  EXPECT_EQ(pSecretShop->LIST_SECRET_SHOP_DATA().size(), static_cast<size_t>(pSecretTemplate->PACKAGE_COUNT()));
  const std::string strSecretShop = pSecretShop->ToString();
  EXPECT_GT(dEarned, 0);
  // The client holds exactly what the answers said, and so does the store.
  EXPECT_DOUBLE_EQ(Gold(), dGold);
  EXPECT_DOUBLE_EQ(Store()->GetManager<ItemInstanceManager>()->GetGoldCount(), dGold);

  // A kill-total mission gains exactly the kills the run's statistics report, counted from the
  // first report that found it.
  ASSERT_GE(m_listKillValue.size(), 3u);
  const auto [dReportedFrom, dValueFrom] = m_listKillValue[0];
  const auto [dReportedTo, dValueTo] = m_listKillValue.back();
  EXPECT_GT(dReportedTo - dReportedFrom, 0);
  EXPECT_EQ(dValueTo - dValueFrom, dReportedTo - dReportedFrom);

  // The first refinery line, given at the login, was started from the quick menu with one run.
  EXPECT_TRUE(Played("refinery started: REFINE_GOLD, 1 run")) << Lines();
  const auto* pLines = Store()->GetManager<RefineryInstanceManager>();
  ASSERT_NE(pLines, nullptr);
  const RefineryInstanceData* pLine = pLines->GetInstanceData("REFINERY_1");
  ASSERT_NE(pLine, nullptr);
  EXPECT_TRUE(pLine->IsRunning() || m_player.REFINERY_RECEIPTS() > 0);

  // The hero growth screen was visited after the first clear and again five clears later; each
  // hero's last press left the record it names.
  EXPECT_GE(m_player.HERO_VISITS(), 2) << Lines();
  EXPECT_FALSE(m_player.HERO_PRESSES().empty()) << Lines();
  std::map<std::string, std::pair<int32_t, int32_t>> dicHeroGrowth;
  for (const HeadlessPlayer::stHeroPress& press : m_player.HERO_PRESSES()) {
    dicHeroGrowth[press.m_strHero] = {press.m_nEnhance, press.m_nRank};
  }
  // The visits levelled the default weapon a new account wears, one level a press, and the store
  // holds the level each weapon's last press named.
  ASSERT_FALSE(m_player.WEAPON_PRESSES().empty()) << Lines();
  EXPECT_EQ(m_player.WEAPON_PRESSES().front().m_nLevel, 2) << Lines();
  std::map<std::string, int32_t> dicWeaponLevel;
  for (const HeadlessPlayer::stWeaponPress& press : m_player.WEAPON_PRESSES()) {
    EXPECT_TRUE(IsPacketSuccess(press.m_eResult)) << press.m_strWeapon << " " << GetPacketResultName(press.m_eResult);
    dicWeaponLevel[press.m_strWeapon] = press.m_nLevel;
  }
  for (const auto& [strWeapon, nLevel] : dicWeaponLevel) {
    const ItemInstanceData* pStored = Store()->GetManager<ItemInstanceManager>()->GetItem(std::string_view(strWeapon));
    ASSERT_NE(pStored, nullptr) << strWeapon;
    EXPECT_EQ(pStored->ITEM_LEVEL(), nLevel) << strWeapon;
  }

  const std::string strUserID = StoreUserID();
  const MissionInstanceManager* pMissions = Store()->GetManager<MissionInstanceManager>();
  ASSERT_NE(pMissions, nullptr);
  const int64_t lDailyInit = pMissions->DAILY_INIT_DATE();
  const int64_t lWeekInit = pMissions->WEEK_INIT_DATE();
  EXPECT_NE(lDailyInit, 0);
  Quit();
  const std::map<std::string, std::string> dicSaved = PlayerRecords(SavedTree(), strUserID);
  ASSERT_GT(dicSaved.size(), 3u);

  // A second login finds the same player, and what the store loaded saves back the same records.
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  EXPECT_EQ(StoreUserID(), strUserID);
  EXPECT_DOUBLE_EQ(Gold(), dGold);
  for (const auto& [strHero, growth] : dicHeroGrowth) {
    const CharacterInstanceData* pHero =
        Store()->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view(strHero));
    ASSERT_NE(pHero, nullptr) << strHero;
    const auto* pEnhance =
        static_cast<CharacterEnhanceComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
    const auto* pRank =
        static_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK));
    EXPECT_EQ(pEnhance ? pEnhance->ENHANCE() : 0, growth.first) << strHero;
    EXPECT_EQ(pRank ? pRank->RANK() : 1, growth.second) << strHero;
  }
  // Every mission set came back, and the reset dates with them, so the same day rebuilds nothing.
  pMissions = Store()->GetManager<MissionInstanceManager>();
  ASSERT_NE(pMissions, nullptr);
  for (const InstanceDictionary<MissionInstanceData>* pSet :
       {&pMissions->DIC_DAILY(), &pMissions->DIC_WEEK(), &pMissions->DIC_ACHIEVEMENT(), &pMissions->DIC_PORTRAIT(),
        &pMissions->DIC_EVENT_MISSION(), &pMissions->DIC_GUIDE_MISSION()}) {
    EXPECT_FALSE(pSet->Empty());
  }
  EXPECT_EQ(pMissions->DAILY_INIT_DATE(), lDailyInit);
  EXPECT_EQ(pMissions->WEEK_INIT_DATE(), lWeekInit);
  pSecretShop = Store()->GetManager<SecretShopInstanceManager>()->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pSecretShop, nullptr);
  EXPECT_EQ(pSecretShop->ToString(), strSecretShop) << "the secret shop comes back as it was saved";
  MarkEverythingFresh(*Store());
  ASSERT_TRUE(Store()->Save());
  const std::map<std::string, std::string> dicReloaded = PlayerRecords(SavedTree(), strUserID);
  for (const auto& [strKind, strRecords] : dicSaved) {
    const auto it = dicReloaded.find(strKind);
    ASSERT_NE(it, dicReloaded.end()) << strKind;
    EXPECT_EQ(it->second, strRecords) << strKind;
  }
}

TEST_F(WholeGameTest, ARealMoneyPassBoughtWithTheStoresReceiptIsKeptAcrossStartsAndMailsEachDay) {
  SettleHttp();
  auto pLocalStore = std::make_unique<services::LocalStorePurchases>();
  services::LocalStorePurchases* pStorePurchases = pLocalStore.get();
  platform::Services::SetStorePurchases(std::move(pLocalStore));
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();

  std::string strReceipt;
  platform::Services::StorePurchases().Purchase("SHOP_PASS_SPEED",
                                                [&](services::ePurchaseOutcome eOutcome, std::string strGiven) {
                                                  if (eOutcome == services::ePurchaseOutcome::Done)
                                                    strReceipt = strGiven;
                                                });
  ASSERT_TRUE(PlayUntil([&] { return !strReceipt.empty(); }, 10));
  std::optional<ePacketResult> oResult;
  ClientNetworkManager::Instance()->SendShopItemBuy(
      "SHOP_PASS_SPEED", strReceipt,
      OnPacketComplete([&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { oResult = eResult; }));
  ASSERT_TRUE(PlayUntil([&] { return oResult.has_value(); }, 60));
  ASSERT_EQ(*oResult, ePacketResult::SUCCESS);
  ASSERT_EQ(pStorePurchases->VERIFICATIONS().size(), 1u);
  EXPECT_TRUE(pStorePurchases->VERIFICATIONS().front().m_bApproved);
  // The client learned both records from the answer.
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  ASSERT_NE(pSelf->GetManager<DailyPassInstanceManager>()->GetInstanceData(std::string_view("DAILY_PASS_SPEED")),
            nullptr);

  Quit();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  const ShopInstanceData* pState =
      Store()->GetManager<ShopInstanceManager>()->GetInstanceData(std::string_view("SHOP_PASS_SPEED"));
  ASSERT_NE(pState, nullptr);
  EXPECT_EQ(pState->TOTAL_BUY_COUNT(), 1);
  EXPECT_NE(Store()->GetManager<DailyPassInstanceManager>()->GetInstanceData(std::string_view("DAILY_PASS_SPEED")),
            nullptr);

  // The pass mails its package on the buy day and at the first start of each later server day.
  const auto fnPassDays = [] {
    std::set<std::string> setDay;
    for (const auto& [lID, pMail] : Store()->GetManager<PostBoxInstanceManager>()->DIC_POSTBOX_INSTANCE_DATA()) {
      const std::string& strTitle = pMail->TITLE();
      const size_t nSpace = strTitle.find(' ');
      if (nSpace != std::string::npos && strTitle.substr(nSpace + 1) == "Daily Pass")
        setDay.insert(strTitle.substr(0, nSpace));
    }
    return setDay;
  };
  EXPECT_EQ(fnPassDays(), std::set<std::string>{"1"});
  int64_t lStart = test_runtime::kStartTicks;
  for (const char* szDay : {"2", "3"}) {
    Quit();
    // Each start's clock begins at the pinned instant: the next start is a server day later.
    lStart += DateTime::kTicksPerDay;
    world.PinStartInstant(lStart);
    StartAgain();
    ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600))
        << Lines();
    EXPECT_NE(Store()->GetManager<DailyPassInstanceManager>()->GetInstanceData(std::string_view("DAILY_PASS_SPEED")),
              nullptr)
        << szDay;
    EXPECT_EQ(fnPassDays().count(szDay), 1u) << szDay;
  }
  EXPECT_EQ(fnPassDays(), (std::set<std::string>{"1", "2", "3"}));
  world.PinStartInstant(test_runtime::kStartTicks);
}

TEST_F(WholeGameTest, TheBuyPopupPaysAStoreProductOnlyByTheCompletedPurchasesReceiptOnce) {
  SettleHttp();
  auto pLocalStore = std::make_unique<services::LocalStorePurchases>();
  services::LocalStorePurchases* pStorePurchases = pLocalStore.get();
  platform::Services::SetStorePurchases(std::move(pLocalStore));
  // The player leaves every screen alone, so nothing but the test touches the popup.
  m_PlayChoices.m_bShop = false;
  m_PlayChoices.m_bAttend = false;
  m_PlayChoices.m_bMissions = false;
  m_PlayChoices.m_bRefinery = false;
  m_PlayChoices.m_bMail = false;
  m_PlayChoices.m_bQuiz = false;
  m_PlayChoices.m_bSecretShop = false;
  m_PlayChoices.m_bSpeed = false;
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();

  UI_Shop_ItemBuy_Popup* pPopup = nullptr;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup,
      [&](eUIType, eUIType, engine::GameObject* pMade) {
        pPopup = pMade ? pMade->GetComponent<UI_Shop_ItemBuy_Popup>() : nullptr;
      },
      false);
  ASSERT_NE(pPopup, nullptr);
  int nRefreshes = 0;
  pPopup->SHOP_TEMPLATE_DATA(ShopTemplateManager::Instance()->GetTemplateData("SHOP_PASS_SPEED"));
  pPopup->REFRESH_ACTION([&] { ++nRefreshes; });
  pPopup->Refresh();
  pPopup->OnClickBuy();
  ASSERT_TRUE(PlayUntil([&] { return !ShownScreen(eUIType::Pf_Ui_Shop_Popup); }, 120)) << "granted and closed";
  EXPECT_EQ(nRefreshes, 1);
  ASSERT_EQ(pStorePurchases->VERIFICATIONS().size(), 1u);
  const std::string strReceipt = pStorePurchases->VERIFICATIONS().front().m_strReceipt;
  EXPECT_TRUE(pStorePurchases->VERIFICATIONS().front().m_bApproved);
  const auto fnBought = [] {
    const ShopInstanceData* pState =
        UserManager::Instance()->GetSelf()->GetManager<ShopInstanceManager>()->GetInstanceData(
            std::string_view("SHOP_PASS_SPEED"));
    return pState ? pState->TOTAL_BUY_COUNT() : 0;
  };
  EXPECT_EQ(fnBought(), 1);

  // The same receipt a second time buys nothing.
  std::optional<ePacketResult> oResult;
  ClientNetworkManager::Instance()->SendShopItemBuy(
      "SHOP_PASS_SPEED", strReceipt,
      OnPacketComplete([&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { oResult = eResult; }));
  ASSERT_TRUE(PlayUntil([&] { return oResult.has_value(); }, 60));
  EXPECT_EQ(*oResult, ePacketResult::CONDITION_FAILED);
  EXPECT_EQ(fnBought(), 1);
}

TEST_F(WholeGameTest, TheTimeTheBattleDrainedFromTheDoubleSpeedBankIsWhatTheNextStartFinds) {
  SettleHttp();
  // The speed screen's ad would fill the bank the battle drains.
  m_PlayChoices.m_bSpeed = false;
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  const auto fnBank = [] {
    const auto* pBanks = Store() ? Store()->GetManager<SpeedInstanceManager>() : nullptr;
    return pBanks ? pBanks->GetInstanceData(std::string_view("DOUBLE")) : nullptr;
  };
  // The new account's starting x2 time, which the campaign's battle drains while it runs.
  ASSERT_NE(fnBank(), nullptr);
  const int64_t lStart = fnBank()->REST_TICKS();
  ASSERT_GT(lStart, 0);
  // The battle reports the bank with its results; the server takes the client's value.
  ASSERT_TRUE(PlayUntil([&] { return fnBank()->REST_TICKS() < lStart; }, 3600)) << Lines();
  const int64_t lDrained = fnBank()->REST_TICKS();
  Quit();

  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  ASSERT_NE(fnBank(), nullptr);
  EXPECT_EQ(fnBank()->REST_TICKS(), lDrained);
}

TEST_F(WholeGameTest, TheSameSeedAndTheSameStepsSaveTheSameBytes) {
  SettleHttp();
  m_oSeed = 20261227;
  TempFolder second;
  std::vector<std::string> listTree;
  for (const std::string& strFolder : {m_data.Path(), second.Path()}) {
    MoveTo(strFolder);
    StartPartner();
    StartAgain();
    // A fixed number of frames, whatever happens in them: the new account, its prologue and a
    // few minutes of the campaign.
    for (int i = 0; i < 1500; ++i) Frame(i < 600 ? 1.0 / 30 : kBigFrame);
    ASSERT_TRUE(m_player.LOGGED_IN()) << Lines();
    Quit();
    // The guest's login id is the partner service's to draw, not the game's: it is put aside.
    std::string strTree = SavedTree();
    const json::stParseResult parsed = json::Parse(strTree);
    ASSERT_TRUE(parsed.Ok());
    const json::Node* pAccounts = parsed.m_Node->Find("USER_DATA");
    ASSERT_TRUE(pAccounts && pAccounts->Size() == 1) << strTree;
    const std::string strLoginID = pAccounts->Members().front().first;
    for (size_t n = strTree.find(strLoginID); n != std::string::npos; n = strTree.find(strLoginID, n)) {
      strTree.replace(n, strLoginID.size(), "<guest>");
    }
    listTree.push_back(strTree);
  }
  ASSERT_FALSE(listTree[0].empty());
  EXPECT_EQ(listTree[0], listTree[1]);
}

TEST_F(WholeGameTest, AGameKilledAtAnyMomentKeepsEverySaveItFinished) {
  // Nothing of a game runs in this process while it forks: no worker thread holds a lock.
  engine::ResetRuntime();
  // The check below asks every record of the last save a child reported to be in the file. A mail
  // received is removed by the save after it, which may finish before its report is written: the
  // children leave their mail where it is.
  m_PlayChoices.m_bMail = false;
  std::mt19937 random(44);
  std::string strAcked;
  std::string strUserID;
  int nSaves = 0;
  int nComebacks = 0;
  for (int nKill = 0; nKill < 50; ++nKill) {
    int arrPipe[2];
    ASSERT_EQ(::pipe(arrPipe), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(arrPipe[0]);
      RunChild(arrPipe[1]);
    }
    ::close(arrPipe[1]);

    // The moment: during the start, or after a few saves, and some way into the next one.
    const size_t nSavesBefore = std::uniform_int_distribution<size_t>(0, 3)(random);
    const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(random));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    stChildReport report;
    bool bOpen = true;
    while (bOpen && report.m_listSaved.size() < nSavesBefore && std::chrono::steady_clock::now() < giveUp) {
      bOpen = report.Read(arrPipe[0], 50);
    }
    const auto killAt = std::chrono::steady_clock::now() + delay;
    while (bOpen && std::chrono::steady_clock::now() < killAt) bOpen = report.Read(arrPipe[0], 10);
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    // What the child wrote before it died was finished.
    const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (report.Read(arrPipe[0], 100) && std::chrono::steady_clock::now() < drainUntil) {
    }
    ::close(arrPipe[0]);
    ASSERT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGKILL)
        << "child " << nKill << " ended by itself with " << nStatus;

    // Each start after the first saved account finds it.
    if (report.m_nLoginResult >= 0 && !strAcked.empty()) {
      EXPECT_EQ(report.m_strUserID, strUserID) << "child " << nKill;
      ++nComebacks;
    }
    if (!report.m_listSaved.empty()) {
      strAcked = report.m_listSaved.back();
      if (strUserID.empty()) strUserID = report.m_strUserID;
      nSaves += static_cast<int>(report.m_listSaved.size());
    }

    // The file as the next start opens it: whole, and holding every record of the last finished save.
    cloud::Open(m_data / "cloud.db", "");
    const std::string strStored = SavedTree();
    engine::ResetRuntime();
    for (const char* szAside : {"cloud.db.corrupt", "cloud.db.corrupt-1"}) {
      EXPECT_FALSE(std::filesystem::exists(m_data / szAside)) << "child " << nKill;
    }
    if (!strAcked.empty()) {
      EXPECT_EQ(MissingRecords(strAcked, strStored, strUserID), std::vector<std::string>{}) << "child " << nKill;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(nSaves, 20);
  EXPECT_GT(nComebacks, 20);
}

// A new account's first egg, through the requests the pet screens send: the free slot opens, the
// starting incubator and egg go in, the campaign counts its clears into the egg, and the egg is
// collected; the slot's record comes back with every start.
TEST_F(WholeGameTest, ANewAccountsFirstEggCountsTheCampaignAndIsCollected) {
  SettleHttp();
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  const auto fnSend = [&](const std::function<void(OnPacketComplete)>& fnRequest) {
    std::optional<ePacketResult> oResult;
    fnRequest(
        OnPacketComplete([&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { oResult = eResult; }));
    EXPECT_TRUE(PlayUntil([&] { return oResult.has_value(); }, 60));
    return oResult.value_or(ePacketResult::NETWORK_DISCONNECTED);
  };
  const auto fnServerSlot = [] {
    const auto* pSlots = Store() ? Store()->GetManager<PetIncubatorInstanceManager>() : nullptr;
    return pSlots ? pSlots->GetInstanceData(std::string_view("PET_SLOT_1")) : nullptr;
  };
  const auto fnClientSlot = [] {
    return UserManager::Instance()->GetSelf()->GetManager<PetIncubatorInstanceManager>()->GetInstanceData(
        std::string_view("PET_SLOT_1"));
  };
  // A start makes a new network manager: each request asks for the current one.
  const auto fnNetwork = [] { return ClientNetworkManager::Instance(); };
  ASSERT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendPetIncubatorOpen("PET_SLOT_1", std::move(cb)); }),
            ePacketResult::SUCCESS);
  ASSERT_NE(fnClientSlot(), nullptr) << "the answer brings the slot to the client";
  ASSERT_EQ(fnSend([&](OnPacketComplete cb) {
              fnNetwork()->SendPetIncubatorSelect(fnClientSlot(), "ITEM_PET_INCUBATOR_NORMAL", std::move(cb));
            }),
            ePacketResult::SUCCESS);
  ASSERT_EQ(fnSend([&](OnPacketComplete cb) {
              fnNetwork()->SendPetEggSelect(fnClientSlot(), "ITEM_PET_EGG_NORMAL", 0, std::move(cb));
            }),
            ePacketResult::SUCCESS);
  ASSERT_TRUE(fnClientSlot()->IsRunning());
  EXPECT_EQ(Store()->GetManager<ItemInstanceManager>()->GetItemCount("ITEM_PET_EGG_NORMAL"), 0);

  // The campaign's own clears count into the egg.
  for (int i = 0; i < 40 && fnServerSlot()->CONDITION_VALUE() < 2; ++i) PlayFor(30);
  const int64_t lCounted = fnServerSlot()->CONDITION_VALUE();
  ASSERT_GE(lCounted, 2) << Lines();
  const std::string strPrepared = fnServerSlot()->ItemPackageListToArray()->ToString();
  Quit();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  ASSERT_NE(fnServerSlot(), nullptr);
  EXPECT_TRUE(fnServerSlot()->IsRunning());
  EXPECT_GE(fnServerSlot()->CONDITION_VALUE(), lCounted);
  EXPECT_EQ(fnServerSlot()->ItemPackageListToArray()->ToString(), strPrepared);
  EXPECT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendPetIncubatorEnd(fnClientSlot(), std::move(cb)); }),
            ePacketResult::NOT_END_PET_INCUBATOR);

  // The rest of the 38 clears the quartered egg needs stand for two more hours of campaign.
  Store()->GetManager<PetIncubatorInstanceManager>()->IncreaseStageValue(38 - fnServerSlot()->CONDITION_VALUE());
  ASSERT_TRUE(fnServerSlot()->IsComplete());
  ASSERT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendPetIncubatorEnd(fnClientSlot(), std::move(cb)); }),
            ePacketResult::SUCCESS);
  EXPECT_FALSE(fnClientSlot()->IsRunning());
  Quit();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  ASSERT_NE(fnServerSlot(), nullptr);
  EXPECT_FALSE(fnServerSlot()->IsRunning());
  EXPECT_EQ(fnServerSlot()->INCUBATOR_TKEY(), "ITEM_PET_INCUBATOR_NORMAL");
  EXPECT_FALSE(fnServerSlot()->HasPackageItemList());
}

TEST_F(WholeGameTest, ANewAccountsTombIsStartedCutAndCollectedAndItsRewardsAreThereAfterAReload) {
  SettleHttp();
  StartPartner();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  const auto fnSend = [&](const std::function<void(OnPacketComplete)>& fnRequest) {
    std::optional<ePacketResult> oResult;
    fnRequest(
        OnPacketComplete([&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { oResult = eResult; }));
    EXPECT_TRUE(PlayUntil([&] { return oResult.has_value(); }, 60));
    return oResult.value_or(ePacketResult::NETWORK_DISCONNECTED);
  };
  const auto fnNetwork = [] { return ClientNetworkManager::Instance(); };
  // The new account's own tomb, as the client holds it: the first found, then that one by its id
  // (mail and missions may bring more of the kind while the test plays).
  int64_t lTombID = 0;
  const auto fnClientTomb = [&lTombID]() -> const TombInstanceData* {
    const auto* pTombs = UserManager::Instance()->GetSelf()->GetManager<TombInstanceManager>();
    for (const BaseInstanceData* pData : pTombs->GetInstanceDataList()) {
      const auto* pTomb = static_cast<const TombInstanceData*>(pData);
      if (lTombID != 0 ? pTomb->UNIQUE_ID() == lTombID
                       : pTomb->TOMB_TEMPLATE_KEY() == "TOMB_NORMAL_1" && pTomb->ACCOUNT_LEVEL() == 1)
        return pTomb;
    }
    return nullptr;
  };
  const TombInstanceData* pClientTomb = fnClientTomb();
  ASSERT_NE(pClientTomb, nullptr);
  lTombID = pClientTomb->UNIQUE_ID();
  const auto fnServerTomb = [lTombID] { return Store()->GetManager<TombInstanceManager>()->GetInstanceData(lTombID); };
  ASSERT_NE(fnServerTomb(), nullptr);
  EXPECT_EQ(fnServerTomb()->GetTombStatus(), eTombStatus::WAIT);

  // The game's tables hold no pillager yet: one joins the battle's templates, the player's records
  // on the server and the field, as a hired one would.
  constexpr int64_t kPillagerID = 880001;
  CharacterManager::Instance()->_LoadCharacterTemplate(R"({"P": {"CHAR_TEST_DIGGER": {"CHARACTER_TYPE": 1000}}})");
  auto pServerPillager = CharacterInstanceManager::CreateInstanceData(kPillagerID, nullptr);
  pServerPillager->TEMPLATE_KEY("CHAR_TEST_DIGGER");
  ASSERT_TRUE(pServerPillager->ResolveTemplate());
  const CharacterInstanceData* pPillager =
      Store()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pServerPillager));
  ASSERT_NE(pPillager, nullptr);
  CharacterInstanceData fieldPillager(kPillagerID);
  fieldPillager.TEMPLATE_KEY("CHAR_TEST_DIGGER");
  ASSERT_NE(CharacterManager::Instance()->AddCharacter(&fieldPillager, "CHAR_TEST_DIGGER", eTeamType::TEAM_1, 1.0),
            nullptr);
  ASSERT_TRUE(Store()->GetManager<ItemInstanceManager>()->IncreaseItem("CASH", 100));

  ASSERT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendTombStart(fnClientTomb(), pPillager, std::move(cb)); }),
            ePacketResult::SUCCESS);
  EXPECT_EQ(fnClientTomb()->TARGET_PILLAGER(), "CHAR_TEST_DIGGER") << "the answer brings the start to the client";
  const int64_t lLength = fnServerTomb()->END_TIME_TICKS() - fnServerTomb()->START_TIME_TICKS();
  EXPECT_GT(lLength, 0);
  // Three cuts, each half of what is left, bring the dig down to under an eighth.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendTombTImeCut(fnClientTomb(), std::move(cb)); }),
              ePacketResult::SUCCESS)
        << i;
  }
  EXPECT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendTombTImeCut(fnClientTomb(), std::move(cb)); }),
            ePacketResult::TOMB_TIME_CUT_MAX);
  EXPECT_EQ(fnServerTomb()->TIME_CUT_COUNT(), 3);
  EXPECT_LT(fnServerTomb()->END_TIME_TICKS() - fnServerTomb()->START_TIME_TICKS(), lLength / 8 + lLength / 4);
  EXPECT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendTombRecv(fnClientTomb(), std::move(cb)); }),
            ePacketResult::TOMB_NOT_END);

  const auto fnBones = [] {
    return Store()->GetManager<ItemInstanceManager>()->GetItemCount(eItemType::ITEM_TYPE_BONE_PIECE);
  };
  const double dBonesBefore = fnBones();
  const double dWeaponsBefore = Store()->GetManager<ItemInstanceManager>()->GetItemCount("WEAPON_RACHEL_1");
  ASSERT_TRUE(PlayUntil([&] { return fnServerTomb()->GetTombStatus() == eTombStatus::COMPLETE; }, 3 * 60 * 30))
      << Lines();
  ASSERT_EQ(fnSend([&](OnPacketComplete cb) { fnNetwork()->SendTombRecv(fnClientTomb(), std::move(cb)); }),
            ePacketResult::SUCCESS);
  EXPECT_EQ(fnServerTomb(), nullptr);
  EXPECT_EQ(fnClientTomb(), nullptr) << "the deletion reaches the client";
  const double dBones = fnBones();
  EXPECT_GT(dBones, dBonesBefore);
  const double dWeapons = Store()->GetManager<ItemInstanceManager>()->GetItemCount("WEAPON_RACHEL_1");
  EXPECT_GT(dWeapons, dWeaponsBefore) << "the D weapon the start recorded";

  CharacterManager::Instance()->RemoveCharacter(&fieldPillager);
  Quit();
  StartAgain();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN() && Store() && Store()->LOAD_COMPLETE(); }, 3600)) << Lines();
  EXPECT_EQ(fnServerTomb(), nullptr);
  EXPECT_GE(fnBones(), dBones);
  EXPECT_GE(Store()->GetManager<ItemInstanceManager>()->GetItemCount("WEAPON_RACHEL_1"), dWeapons);
}

}  // namespace
