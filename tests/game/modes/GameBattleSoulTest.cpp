// The battle-soul ladder played for real: the whole game's client model and local game server
// against the local community server over the loopback WebSocket, the opponents drawn from its
// seed profiles; then the game started again on the same folder. And its fights, played whole on
// stepped time.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildScreenFixture.h"
#include "modes/BattleSoulGameRunning.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

constexpr int kGetEnemyFrame = 62;
// The seed profiles by their account level.
const std::map<int32_t, std::string> kSeedsByLevel = {
    {1, "9000000000000001"}, {3, "9000000000000002"}, {8, "9000000000000003"}};

class GameBattleSoulTest : public GuildGameFixture {
 protected:
  static const BattleSoulTemplateData& Ladder() {
    return *BattleSoulTemplateManager::Instance()->GetDefaultTemplateData();
  }
  static BattleSoulInstanceData* RunOf(UserData* pUser) {
    auto* pRuns = pUser ? pUser->GetManager<BattleSoulInstanceManager>() : nullptr;
    return pRuns ? pRuns->GetInstanceData(std::string_view(Ladder().KEY())) : nullptr;
  }
  static BattleSoulInstanceData* ServerRun() { return RunOf(Client().VIRTUAL_SERVER()->DATABASE()); }
  static BattleSoulInstanceData* ClientRun() { return RunOf(UserManager::Instance()->GetSelf()); }
  // The seeds whose level lies in the window of the ladder row at the player's level.
  static std::set<std::string> SeedsFor(int32_t nStage) {
    const auto* pLadder =
        BattleSoulTemplateManager::Instance()->GetBattleSoulStageTemplateData(Ladder().BATTLE_SOUL_STAGE_LIST_KEY());
    const BattleSoulStageTemplateData& row = *(*pLadder)[static_cast<size_t>(nStage - 1)];
    const int32_t nLevel = Client().VIRTUAL_SERVER()->DATABASE()->GetAccountLevel();
    std::set<std::string> setID;
    for (const auto& [nSeedLevel, strID] : kSeedsByLevel) {
      if (nSeedLevel >= nLevel - row.RELATIVE_DECREASE_LEVEL() && nSeedLevel <= nLevel + row.RELATIVE_INCREASE_LEVEL())
        setID.insert(strID);
    }
    return setID;
  }
  // The run as the store keeps it: the cloud store drops the opponent profile's empty members and
  // orders its keys, so the opponent is named by its id.
  static std::string Stored(const BattleSoulInstanceData& run) {
    const json::NodePtr dic = run.ToDictionary();
    dic->Set("ENEMY_INFO", run.DIC_LAST_ENEMY_INFO()->Get("ID"));
    return dic->ToString();
  }
  static std::string OpponentID(const stGameAnswer& answer) {
    const json::NodePtr enemy = answer.m_Body ? answer.m_Body->Get("DICTIONARY_DATA_1") : nullptr;
    return enemy && enemy->Get("ID") ? enemy->Get("ID")->AsString() : "";
  }
};

TEST_F(GameBattleSoulTest, AStartAndAClearOfStageOneAgainstSeedOpponentsAndTheRunAfterARestart) {
  PlayToTheStage();
  ASSERT_NE(BattleSoulTemplateManager::Instance()->GetDefaultTemplateData(), nullptr);

  const stGameAnswer started = Ask([&](OnPacketComplete cb) { Client().SendBattleSoulInit(Ladder().KEY(), cb); });
  ASSERT_EQ(started.m_eResult, ePacketResult::SUCCESS) << (started.m_Body ? started.m_Body->ToString() : "");
  EXPECT_TRUE(SeedsFor(1).contains(OpponentID(started))) << started.m_Body->ToString();
  BattleSoulInstanceData* pRun = ClientRun();
  ASSERT_NE(pRun, nullptr);
  EXPECT_EQ(pRun->STAGE_NUMBER(), 1);
  EXPECT_EQ(pRun->DIC_LAST_ENEMY_INFO()->Get("ID")->AsString(), OpponentID(started));

  EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendBattleSoulStageStart(pRun, cb); }).m_eResult,
            ePacketResult::SUCCESS);
  const std::string strBeaten = pRun->DIC_LAST_ENEMY_INFO()->Get("ACCOUNT_DATA")->Get("NICK_NAME")->AsString();
  const stGameAnswer cleared = Ask([&](OnPacketComplete cb) {
    Client().SendBattleSoulStageComplete(pRun->UNIQUE_ID(), json::Node::MakeObject(), cb);
  });
  ASSERT_EQ(cleared.m_eResult, ePacketResult::SUCCESS) << (cleared.m_Body ? cleared.m_Body->ToString() : "");
  ASSERT_TRUE(cleared.m_Body->Get("ARRAY_DATA_1")) << cleared.m_Body->ToString();
  EXPECT_GT(cleared.m_Body->Get("ARRAY_DATA_1")->Size(), 0u);
  EXPECT_TRUE(SeedsFor(2).contains(OpponentID(cleared))) << cleared.m_Body->ToString();
  EXPECT_EQ(pRun->STAGE_NUMBER(), 2);
  ASSERT_NE(pRun->GetClearData(1), nullptr);
  EXPECT_EQ(pRun->GetClearData(1)->NICK_NAME, strBeaten);
  EXPECT_EQ(pRun->ToDictionary()->ToString(), ServerRun()->ToDictionary()->ToString()) << "the client mirrors the run";

  // The community server's faults reach the plain request's answer; none changes the run.
  const std::string strRun = Stored(*ServerRun());
  using Fault = community::CommunityServer::eFrameFault;
  const auto fnAsk = [&] { return Ask([&](OnPacketComplete cb) { Client().SendGetBattleSoulEnemy(cb); }).m_eResult; };
  m_pCommunity->SetFault(kGetEnemyFrame, {Fault::Result, 1020});
  EXPECT_EQ(static_cast<int>(fnAsk()), 1020) << "an error result arrives unchanged";
  m_pCommunity->SetFault(kGetEnemyFrame, {Fault::Garble});
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE);
  m_pCommunity->SetAnswer(kGetEnemyFrame,
                          R"({"ID":")" + pRun->UNIQUE_ID_STRING() + R"(","MESSAGE":101,"ENEMY_INFO":{}})");
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE) << "another type echoed";
  m_pCommunity->SetAnswer(kGetEnemyFrame, R"({"ID":"1","MESSAGE":1048,"ENEMY_INFO":{"CHAR":[{"CHAR_TKEY":"X"}]}})");
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE) << "another run echoed";
  m_pCommunity->ClearFaults();
  EXPECT_EQ(Stored(*ServerRun()), strRun);

  // Saved, the run is loaded back by the next start of the game.
  for (int i = 0; i < 120; ++i) Frame();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  ASSERT_NE(ServerRun(), nullptr);
  EXPECT_EQ(Stored(*ServerRun()), strRun);
  ASSERT_NE(ClientRun(), nullptr);
  EXPECT_EQ(ClientRun()->STAGE_NUMBER(), 2);
}

// Raul (priority 80), Rachel (90) and Dinga (70) with the baby phoenix.
constexpr const char* kSoulOpponent = R"({"ID":"4242","CHAR":[
  {"CHAR_TKEY":"CHAR_RAUL","RANK":1,"STAT":{"ATTACK":50}},
  {"CHAR_TKEY":"CHAR_RACHEL","RANK":2},
  {"CHAR_TKEY":"CHAR_DINGA"}],
  "PET":{"CHAR_TKEY":"PET_BABY_PHOENIX"},
  "ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":1}})";

using HPMap = std::map<std::string, float>;

// The fight itself: the stage started at the local game server, the state changed to the
// ladder's with the run, both sides made from saved records at the HP they kept, the fight's end
// reported with the rest HP of both sides, and the result screen.
class BattleSoulFightTest : public GameBattleSoulTest {
 protected:
  static GameManager* Game() { return GameManager::Instance(); }
  static const BattleSoulGameRunning* Fight() {
    return dynamic_cast<const BattleSoulGameRunning*>(Game()->GAME_RUNNING());
  }
  static std::vector<Observer_Component*> Side(eTeamType eTeam) {
    return ObserverManager::Instance()->GetTeamObservers(eTeam);
  }
  static std::vector<std::string> Keys(eTeamType eTeam) {
    std::vector<std::string> listKey;
    for (const Observer_Component* pObserver : Side(eTeam)) listKey.push_back(pObserver->TEMPLATE_KEY());
    return listKey;
  }
  static Observer_Component* Find(eTeamType eTeam, const std::string& strKey) {
    for (Observer_Component* pObserver : Side(eTeam)) {
      if (pObserver->TEMPLATE_KEY() == strKey) return pObserver;
    }
    return nullptr;
  }
  // A rest-HP object's members, at the precision the run keeps them.
  static HPMap Numbers(const json::NodePtr& dicRestHP) {
    HPMap dic;
    for (const auto& [strKey, value] : dicRestHP->Members()) dic[strKey] = static_cast<float>(value->AsDouble());
    return dic;
  }
  static void Kill(eTeamType eTeam) {
    for (Observer_Component* pObserver : Side(eTeam)) pObserver->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  }
  static std::string Text(engine::GameObject* pRoot, const std::string& strPath) {
    const ui::Label* pLabel = pRoot ? ui::FindWidget<ui::Label>(*pRoot, strPath) : nullptr;
    return pLabel ? pLabel->Text() : "?";
  }
  static bool Shown(engine::GameObject* pRoot, const std::string& strPath) {
    const engine::GameObject* pObject = pRoot ? ui::FindInChildren(*pRoot, strPath) : nullptr;
    return pObject && pObject->ActiveSelf();
  }

  // A run on stage 1 against the fixture opponent, both copies of the run carrying the rest HP
  // given, its stage started; then the ladder's state with the run, up to the fight's start.
  void EnterFight(const HPMap& dicOwn, const HPMap& dicEnemy) {
    PlayToTheStage();
    const stGameAnswer started = Ask([&](OnPacketComplete cb) { Client().SendBattleSoulInit(Ladder().KEY(), cb); });
    ASSERT_EQ(started.m_eResult, ePacketResult::SUCCESS);
    for (BattleSoulInstanceData* pRun : {ClientRun(), ServerRun()}) {
      ASSERT_NE(pRun, nullptr);
      pRun->DIC_LAST_ENEMY_INFO(json::Parse(kSoulOpponent).m_Node);
      pRun->DIC_REST_HP(dicOwn);
      pRun->DIC_REST_ENEMY_HP(dicEnemy);
    }
    ASSERT_EQ(Ask([&](OnPacketComplete cb) { Client().SendBattleSoulStageStart(ClientRun(), cb); }).m_eResult,
              ePacketResult::SUCCESS);
    StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_BATTLE_SOUL, {std::any(ClientRun())});
    ASSERT_TRUE(
        PlayUntil([] { return Game()->BATTLE_SOUL_GAME_STATE() == eBattleSoulGameState::BATTLE_COUNT; }, 30 * 20))
        << Lines();
    EXPECT_EQ(Game()->GetRunningType(), eGameRunningType::BATTLE_SOUL_RUNNING);
    ASSERT_NE(Game()->SELECT_STAGE(), nullptr);
    EXPECT_EQ(Game()->SELECT_STAGE()->EPISODE_ID(), 4000);
    ASSERT_TRUE(PlayUntil([] { return Game()->BATTLE_SOUL_GAME_STATE() == eBattleSoulGameState::BATTLE; }, 30 * 2))
        << "the count lasts 1 s";
  }
  // The result screen, once the report's answer has made it.
  engine::GameObject* AwaitResult() {
    EXPECT_TRUE(PlayUntil([] { return Screen(eUIType::Pf_Ui_Dragon_Lair_Stage_Result) != nullptr; }, 30 * 20))
        << Lines();
    return Screen(eUIType::Pf_Ui_Dragon_Lair_Stage_Result);
  }
  // The result's exit leads back to the campaign.
  void ExitToCampaign(engine::GameObject* pResult) {
    engine::GameObject* pExit = pResult ? ui::FindInChildren(*pResult, "Btn_Exit") : nullptr;
    ASSERT_NE(pExit, nullptr);
    ASSERT_TRUE(ui::EventSystem::Click(*pExit));
    ASSERT_TRUE(PlayUntil([] { return Game()->GetRunningType() == eGameRunningType::NORMAL_RUNNING; }, 30 * 20))
        << Lines();
    EXPECT_EQ(Screen(eUIType::Pf_Ui_Dragon_Lair_Stage_Result), nullptr);
    EXPECT_TRUE(Side(eTeamType::BATTLE_SOUL_SELF).empty());
    EXPECT_TRUE(Side(eTeamType::BATTLE_SOUL_ENEMY).empty());
  }
};

// Rachel kept 40 % from an earlier fight; the opponent's Raul is dead. The campaign team (Rachel
// and God G) becomes team 400. Both sides fall in one update: the opponent is judged first.
TEST_F(BattleSoulFightTest, BothSidesStartAtTheirRestHPAndFallingTogetherIsAClear) {
  EnterFight({{"CHAR_RACHEL", 0.4f}}, {{"CHAR_RAUL", 0.f}});
  const BattleSoulGameRunning* pFight = Fight();
  ASSERT_NE(pFight, nullptr);
  EXPECT_EQ(pFight->BACKGROUND_COUNT(), 3u);
  EXPECT_EQ(pFight->BACK_OBJECT_COUNT(), 1u);
  EXPECT_EQ(Text(Screen(eUIType::Pf_Ui_Dragon_Lair_Stage), "Label_Stage"), "STAGE 1");

  EXPECT_EQ(Keys(eTeamType::BATTLE_SOUL_SELF), (std::vector<std::string>{"CHAR_RACHEL", "CHAR_GOD_G"}));
  EXPECT_EQ(Keys(eTeamType::BATTLE_SOUL_ENEMY),
            (std::vector<std::string>{"CHAR_RACHEL", "CHAR_DINGA", "PET_BABY_PHOENIX"}))
      << "the dead Raul is not made; the pet comes last";
  Observer_Component* pOwnRachel = Find(eTeamType::BATTLE_SOUL_SELF, "CHAR_RACHEL");
  Observer_Component* pEnemyRachel = Find(eTeamType::BATTLE_SOUL_ENEMY, "CHAR_RACHEL");
  ASSERT_TRUE(pOwnRachel && pEnemyRachel);
  EXPECT_NEAR(pOwnRachel->SELF_CHARACTER()->CHARACTER_FACTOR().CURRENT_HP_PER(), 0.4, 1e-6);
  EXPECT_NEAR(pEnemyRachel->SELF_CHARACTER()->CHARACTER_FACTOR().CURRENT_HP_PER(), 1.0, 1e-6);
  // Rachel's MAIN_CHARACTER entry is at x -4: the opponent's at 35 - (-4), facing the player.
  EXPECT_FLOAT_EQ(pOwnRachel->GetTransform()->LocalPosition().x, -4.f);
  EXPECT_FLOAT_EQ(pEnemyRachel->GetTransform()->LocalPosition().x, 39.f);
  for (const eTeamType eTeam : {eTeamType::BATTLE_SOUL_SELF, eTeamType::BATTLE_SOUL_ENEMY}) {
    for (Observer_Component* pObserver : Side(eTeam)) {
      EXPECT_TRUE(pObserver->SELF_CHARACTER()->FORCE_LEVEL_ONE()) << pObserver->TEMPLATE_KEY();
      if (pObserver->TEMPLATE_KEY() != "PET_BABY_PHOENIX") {
        EXPECT_TRUE(pObserver->ENABLE_BOARD()) << pObserver->TEMPLATE_KEY();
      }
    }
  }
  const UserData* pUser = UserManager::Instance()->GetSelf();
  ASSERT_NE(
      pUser->GetManager<TeamInstanceManager>()->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL),
      nullptr);

  // The rest-HP objects, read in one frame: only what is below full, the dead at 0, the pet on the
  // opponent's side.
  Observer_Component* pDinga = Find(eTeamType::BATTLE_SOUL_ENEMY, "CHAR_DINGA");
  Observer_Component* pPet = Find(eTeamType::BATTLE_SOUL_ENEMY, "PET_BABY_PHOENIX");
  ASSERT_TRUE(pDinga && pPet);
  pDinga->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  pPet->SELF_CHARACTER()->CHARACTER_FACTOR().InitHP(0.5);
  EXPECT_EQ(Numbers(pFight->RestHPObject(false)), (HPMap{{"CHAR_RACHEL", 0.4f}}));
  EXPECT_EQ(Numbers(pFight->RestHPObject(true)), (HPMap{{"CHAR_DINGA", 0.f}, {"PET_BABY_PHOENIX", 0.5f}}));

  Kill(eTeamType::BATTLE_SOUL_SELF);
  pEnemyRachel->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  engine::GameObject* pResult = AwaitResult();
  ASSERT_NE(pResult, nullptr);
  const BattleSoulInstanceData* pServerRun = ServerRun();
  EXPECT_EQ(pServerRun->STAGE_NUMBER(), 2) << "reported as a clear";
  EXPECT_EQ(pServerRun->DIC_REST_HP(), (HPMap{{"CHAR_GOD_G", 0.f}, {"CHAR_RACHEL", 0.f}}));
  EXPECT_TRUE(pServerRun->DIC_REST_ENEMY_HP().empty());
  EXPECT_TRUE(Shown(pResult, "Clear"));
  EXPECT_FALSE(Shown(pResult, "Fail"));
  EXPECT_EQ(Text(pResult, "Clear/Label_Stage"), "1") << "the stage fought, the run having moved on";
  EXPECT_TRUE(Shown(pResult, "Reward_1")) << "the clear package pays";
  ExitToCampaign(pResult);
}

// The player's side falls: the opponent's damage is reported and merged, its dead Raul kept.
TEST_F(BattleSoulFightTest, AFallReportsBothSidesAndShowsTheStageStillToFight) {
  EnterFight({}, {{"CHAR_RAUL", 0.f}});
  Observer_Component* pDinga = Find(eTeamType::BATTLE_SOUL_ENEMY, "CHAR_DINGA");
  ASSERT_NE(pDinga, nullptr);
  pDinga->SELF_CHARACTER()->CHARACTER_FACTOR().InitHP(0.5);
  int nReports = 0;
  Client().VIRTUAL_SERVER()->Register(ePacketMessageType::BATTLE_SOUL_STAGE_FAIL,
                                      [&nReports](ePacketMessageType, const json::NodePtr&) { ++nReports; });
  Kill(eTeamType::BATTLE_SOUL_SELF);
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(nReports, 0) << "the report waits 1 s after the fall";
  EXPECT_TRUE(Game()->GAME_END());
  engine::GameObject* pResult = AwaitResult();
  EXPECT_EQ(nReports, 1);
  ASSERT_NE(pResult, nullptr);
  const BattleSoulInstanceData* pServerRun = ServerRun();
  EXPECT_EQ(pServerRun->STAGE_NUMBER(), 1);
  EXPECT_EQ(pServerRun->DIC_REST_HP(), (HPMap{{"CHAR_GOD_G", 0.f}, {"CHAR_RACHEL", 0.f}}));
  ASSERT_EQ(pServerRun->DIC_REST_ENEMY_HP().size(), 2u) << "Rachel at full is left out";
  EXPECT_EQ(pServerRun->DIC_REST_ENEMY_HP().at("CHAR_RAUL"), 0.f);
  EXPECT_NEAR(pServerRun->DIC_REST_ENEMY_HP().at("CHAR_DINGA"), 0.5f, 0.05f);
  EXPECT_FALSE(Shown(pResult, "Clear"));
  EXPECT_TRUE(Shown(pResult, "Fail"));
  EXPECT_EQ(Text(pResult, "Fail/Label_Stage"), "1");
  EXPECT_FALSE(Shown(pResult, "Reward_1"));
  ExitToCampaign(pResult);
}

// An opponent whose every character is dead is beaten at the first update. God G, the last of the
// player's list, is dead too: the camera has no target until its first check. The community server
// fails to send the next opponent: the clear stands, and so does its look.
TEST_F(BattleSoulFightTest, AnOpponentWithNoLivingCharacterIsAClearAtTheFirstUpdate) {
  EnterFight({{"CHAR_GOD_G", 0.f}},
             {{"CHAR_RAUL", 0.f}, {"CHAR_RACHEL", 0.f}, {"CHAR_DINGA", 0.f}, {"PET_BABY_PHOENIX", 0.f}});
  EXPECT_EQ(Keys(eTeamType::BATTLE_SOUL_SELF), std::vector<std::string>{"CHAR_RACHEL"});
  EXPECT_TRUE(Keys(eTeamType::BATTLE_SOUL_ENEMY).empty());
  EXPECT_TRUE(CameraController::Instance()->CAMERA_2D()->CameraTargets().empty());
  m_pCommunity->SetFault(kGetEnemyFrame, {community::CommunityServer::eFrameFault::Garble});
  EXPECT_TRUE(PlayUntil([] { return Game()->GAME_END(); }, 30)) << "ended at the first update";
  engine::GameObject* pResult = AwaitResult();
  ASSERT_NE(pResult, nullptr);
  EXPECT_EQ(ServerRun()->STAGE_NUMBER(), 2);
  EXPECT_TRUE(Shown(pResult, "Clear"));
  EXPECT_EQ(Text(pResult, "Clear/Label_Stage"), std::to_string(ClientRun()->STAGE_NUMBER() - 1));
  EXPECT_EQ(ServerRun()->DIC_LAST_ENEMY_INFO()->Get("ID")->AsString(), "4242") << "no next opponent came";
}

// Nobody is killed by hand: the sides walk up to each other and fight until the side that kept
// little HP from earlier fights has fallen, and that is reported as the result.
class BattleSoulSelfEndingFightTest : public BattleSoulFightTest {
 protected:
  void FightToTheEnd(bool bWin) {
    const HPMap dicOwnNearlyDead = {{"CHAR_RACHEL", 0.002f}, {"CHAR_GOD_G", 0.002f}};
    const HPMap dicEnemyNearlyDead = {{"CHAR_RACHEL", 0.002f}, {"CHAR_RAUL", 0.002f}, {"CHAR_DINGA", 0.002f}};
    EnterFight(bWin ? HPMap{} : dicOwnNearlyDead, bWin ? dicEnemyNearlyDead : HPMap{});
    engine::GameObject* pResult = nullptr;
    ASSERT_TRUE(
        PlayUntil([&] { return (pResult = Screen(eUIType::Pf_Ui_Dragon_Lair_Stage_Result)) != nullptr; }, 30 * 120))
        << Lines();
    EXPECT_TRUE(Shown(pResult, bWin ? "Clear" : "Fail"));
    EXPECT_EQ(ServerRun()->STAGE_NUMBER(), bWin ? 2 : 1);
    for (const auto& hObserver : bWin ? Fight()->LIST_ENEMY() : Fight()->LIST_SELF()) {
      if (hObserver->TEMPLATE_KEY() == "PET_BABY_PHOENIX") continue;
      EXPECT_EQ(hObserver->OBJECT_STATE(), eBaseObjectState::STATE_DIE) << hObserver->TEMPLATE_KEY();
    }
    if (!bWin) {
      EXPECT_EQ(ServerRun()->DIC_REST_HP(), (HPMap{{"CHAR_GOD_G", 0.f}, {"CHAR_RACHEL", 0.f}}));
    }
    ExitToCampaign(pResult);
  }
};

TEST_F(BattleSoulSelfEndingFightTest, AWeakerOpponentFallsAndTheStageIsCleared) { FightToTheEnd(true); }

TEST_F(BattleSoulSelfEndingFightTest, AWeakerOwnSideFallsAndTheStageIsLost) { FightToTheEnd(false); }

// Between fights, from the ladder's hero care list against the local game server: Rachel kept
// 40 % and is healed for gold, God G fell and is revived with a horn; each leaves the list and
// both copies of the run.
TEST_F(GameBattleSoulTest, TheCareListHealsAWoundedHeroAndRevivesAFallenOneThroughTheGameServer) {
  PlayToTheStage();
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { Client().SendBattleSoulInit(Ladder().KEY(), cb); }).m_eResult,
            ePacketResult::SUCCESS);
  for (BattleSoulInstanceData* pRun : {ClientRun(), ServerRun()}) {
    ASSERT_NE(pRun, nullptr);
    pRun->DIC_REST_HP({{"CHAR_RACHEL", 0.4f}, {"CHAR_GOD_G", 0.f}});
  }
  // The costs granted at the server and mirrored record for record, as an answer would have.
  auto* pServerItems = Client().VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
  auto* pClientItems = SelfManager<ItemInstanceManager>();
  for (const auto& [strKey, dCount] : {std::pair{Ladder().RECOVERY_ITEM_TKEY(), Ladder().RECOVERY_ITEM_COUNT()},
                                       std::pair{Ladder().REVIVE_ITEM_TKEY(), Ladder().REVIVE_ITEM_COUNT()}}) {
    ASSERT_TRUE(pServerItems->IncreaseItem(strKey, dCount));
    ItemInstanceData* pGranted = pServerItems->GetItem(std::string_view(strKey));
    ASSERT_NE(pGranted, nullptr);
    // Mirrored here, the grant is owed to the client no more: the spend goes out with its answer.
    pGranted->MODIFIER(false);
    if (ItemInstanceData* pMirror = pClientItems->GetItem(pGranted->UNIQUE_ID())) {
      pMirror->COUNT(pGranted->COUNT());
    } else {
      auto pCopy = ItemInstanceManager::CreateInstanceData(pGranted->UNIQUE_ID(),
                                                           ItemTemplateManager::Instance()->GetItemTemplate(strKey));
      pCopy->COUNT(pGranted->COUNT());
      ASSERT_TRUE(pClientItems->AddItem(std::move(pCopy), false, false));
    }
  }
  const auto fnClick = [](engine::GameObject* pRoot, const char* szPath) {
    engine::GameObject* pButton = pRoot ? ui::FindInChildren(*pRoot, szPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  };
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Dragon_Lair, nullptr, false);
  Frame();
  ASSERT_TRUE(fnClick(Screen(eUIType::Pf_Ui_Dragon_Lair), "Btn_CharacterManagement"));
  Frame();
  engine::GameObject* pList = Screen(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup);
  ASSERT_NE(pList, nullptr);
  const auto* pPopup = pList->GetComponent<UI_BattleSoul_Character_Management_Popup>();
  const auto fnListed = [&] {
    std::vector<std::string> listKey;
    for (const auto& hItem : pPopup->ENTRIES()) listKey.push_back(hItem->CHAR_INSTANCE_DATA()->TEMPLATE_KEY());
    return listKey;
  };
  ASSERT_EQ(fnListed(), (std::vector<std::string>{"CHAR_GOD_G", "CHAR_RACHEL"}));

  const double dHorns = pClientItems->GetItemCount(Ladder().REVIVE_ITEM_TKEY());
  const double dGold = pClientItems->GetItemCount(Ladder().RECOVERY_ITEM_TKEY());
  for (const auto& [szHero, eType] : {std::pair{"CHAR_RACHEL", eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup},
                                      std::pair{"CHAR_GOD_G", eUIType::Pf_Ui_Dragon_Lair_Revive_Popup}}) {
    SCOPED_TRACE(szHero);
    for (const auto& hItem : pPopup->ENTRIES()) {
      if (hItem->CHAR_INSTANCE_DATA()->TEMPLATE_KEY() == szHero) {
        ASSERT_TRUE(fnClick(hItem->SelfObject(), UI_BattleSoul_Character_Management_GridItem::kTouchButton));
      }
    }
    Frame();
    engine::GameObject* pCare = Screen(eType);
    ASSERT_NE(pCare, nullptr);
    ASSERT_TRUE(fnClick(pCare, UI_BattleSoul_HeroCare_Popup::kActionButton));
    ASSERT_TRUE(PlayUntil([&] { return Screen(eType) == nullptr; }, 30 * 5)) << Lines();
    EXPECT_FALSE(ClientRun()->DIC_REST_HP().contains(szHero));
    EXPECT_FALSE(ServerRun()->DIC_REST_HP().contains(szHero));
  }
  EXPECT_TRUE(fnListed().empty());
  EXPECT_EQ(pClientItems->GetItemCount(Ladder().REVIVE_ITEM_TKEY()), dHorns - Ladder().REVIVE_ITEM_COUNT());
  EXPECT_EQ(pClientItems->GetItemCount(Ladder().RECOVERY_ITEM_TKEY()), dGold - Ladder().RECOVERY_ITEM_COUNT());
  EXPECT_EQ(ui::FindWidget<ui::Label>(*pList, "Horn/Label_Count")->Text(),
            VornaGlobal::ConvertVornaNumber(dHorns - Ladder().REVIVE_ITEM_COUNT(), 0));
}

}  // namespace
