#include "app/game/GameInstall.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/AppsFlyerManager.h"
#include "account/AutoLevelUpPacketHandlers.h"
#include "account/EcoState.h"
#include "account/FirebaseAnalyticsManager.h"
#include "account/NaverCafeManager.h"
#include "account/OptionManager.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "account/WithDrawPacketHandler.h"
#include "account/ui/UI_Account.h"
#include "account/ui/UI_AutoLevelUP_Main.h"
#include "account/ui/UI_Eco_Main.h"
#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_Logo_EventHandler.h"
#include "account/ui/UI_NickName_Change.h"
#include "account/ui/UI_Option.h"
#include "account/ui/UI_Prologue.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/BuiltInLayouts.h"
#include "app/game/GameClientAnswerLinks.h"
#include "app/game/GameGrantContent.h"
#include "app/game/GameMissionRecords.h"
#include "app/game/GameScreenLinks.h"
#include "app/game/GameServerLinks.h"
#include "app/game/GameStartUp.h"
#include "app/game/GameStore.h"
#include "battle/BattleHost.h"
#include "battle/BattleRegistration.h"
#include "battle/BattleSceneContent.h"
#include "battle/BoardTemplates.h"
#include "battle/BuffSkills.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/RewardFormulaBattle.h"
#include "buildings/BuildingsRegistration.h"
#include "core/ContentsConditionManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/StateManager.h"
#include "core/VornaLogManager.h"
#include "core/VornaString.h"
#include "core/states/LogoState.h"
#include "core/states/PrologueState.h"
#include "core/states/TitleState.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_Dialog_Event_Main.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "core/ui/eUIType.h"
#include "data/CalcStatSource.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardFormula.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/GrowthRewardFormula.h"
#include "growth/SetItemTemplateManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildRegistration.h"
#include "guild/GuildTemplateManager.h"
#include "guild/RaidState.h"
#include "guild/ui/GuildRaidView.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/GameEventManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "modes/BattleSoulGameRunning.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulState.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonState.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithGameRunning.h"
#include "modes/WraithState.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/services/CrashReporter.h"
#include "platform/ui/EventSystem.h"
#include "screens/RewardScreens.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/UI_EventMessage.h"
#include "screens/UI_Portrait.h"
#include "screens/UI_TopBar.h"
#include "screens/arena/UI_Arena_Main.h"
#include "screens/arena/UI_Arena_Popups.h"
#include "screens/buildings/AltarEventHandler.h"
#include "screens/buildings/UI_Altar.h"
#include "screens/buildings/UI_Pet_Character.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/buildings/UI_Pet_Inventory.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/growth/UI_CampaignTeam.h"
#include "screens/growth/UI_CharacterGet.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_Rebirth.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Attend_Main.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/guild/UI_Guild_Level_Benefit_Main.h"
#include "screens/guild/UI_Guild_Main.h"
#include "screens/guild/UI_Guild_Manage_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "screens/guild/UI_Guild_Raid_Main.h"
#include "screens/guild/UI_Guild_Weapon_Main.h"
#include "screens/missions/UI_Advice_Main.h"
#include "screens/missions/UI_BreezeMission_Main.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "screens/missions/UI_Mission_Main.h"
#include "screens/missions/UI_Month_Attend.h"
#include "screens/missions/UI_PostBox_Main.h"
#include "screens/missions/UI_Quiz_Main.h"
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "screens/modes/UI_BattleSoul_Stage.h"
#include "screens/modes/UI_BattleSoul_Stage_EnemyRefresh_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Result.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "screens/modes/UI_DailyDungeon_Run.h"
#include "screens/modes/UI_WraithArea_Main.h"
#include "screens/modes/UI_WraithResult_Main.h"
#include "screens/modes/UI_WraithTower_Main.h"
#include "screens/modes/UI_WraithTower_Result_Main.h"
#include "screens/shop/UI_Chest.h"
#include "screens/shop/UI_CostumeBuy_Popup.h"
#include "screens/shop/UI_Event_Chest.h"
#include "screens/shop/UI_Exchange.h"
#include "screens/shop/UI_Package.h"
#include "screens/shop/UI_Roulette.h"
#include "screens/shop/UI_SecretShop.h"
#include "screens/shop/UI_Shop_Main.h"
#include "screens/shop/UI_Speed.h"
#include "screens/shop/UI_Speed_Package.h"
#include "screens/social/UI_Chat_Main.h"
#include "screens/social/UI_Ranking_Main.h"
#include "screens/stage/UI_Combat_Main.h"
#include "screens/stage/UI_ComeBack.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "screens/tombs/UI_TombArea_Main.h"
#include "screens/tombs/UI_TombArea_Manager.h"
#include "screens/tombs/UI_TombPillage_Main.h"
#include "screens/tombs/UI_TombPillage_Popups.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyMaker.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopTemplateManager.h"
#include "shop/SpeedInstanceManager.h"
#include "social/AccountData.h"
#include "social/ArenaTemplateManager.h"
#include "social/SocialRegistration.h"
#include "stage/ArenaGameManager.h"
#include "stage/BackgroundTemplates.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/GodGJumpSkill.h"
#include "stage/SamuraiSkillBackground.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"
#include "stage/StageRewardFormula.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "store/VirtualDataBase.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

template <class T>
void RegisterState(eStateType type) {
  StateManager::RegisterStateClass(type,
                                   [](engine::GameObject& owner) -> BaseState* { return owner.AddComponent<T>(); });
}

// The contents gate's view of the missions, the player's heroes and the feature switches.
class GameContentsConditionSource : public IContentsConditionSource {
 public:
  bool IsMissionConditionComplete(const std::string& strKey, double dCount, const UserData& user) const override {
    return IsMissionConditionKeyComplete(strKey, dCount, user);
  }
  bool HasCharacter(const UserData& user, const std::string& strTemplateKey) const override {
    const auto* pCharacters = user.GetManager<CharacterInstanceManager>();
    return pCharacters && pCharacters->GetCharacter(strTemplateKey) != nullptr;
  }
  const UserData* GetSelf() const override { return UserManager::Instance()->GetSelf(); }
  bool IsContentsOn(eContentsOnOffType eType) const override { return InfoManager::Instance()->IsContentsOn(eType); }
};

// The battle reads the device's eco mode, the running stage's end (the arena's for the arena
// sides) and level, the weapon-set bonuses and the guild artifacts here.
class GameBattleHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return OptionManager::HasInstance() && OptionManager::Instance()->ECO_MODE(); }
  bool IsGameEnd(bool bArena) const override {
    if (bArena) return ArenaGameManager::HasInstance() && ArenaGameManager::Instance()->GAME_END();
    if (!GameManager::HasInstance()) return false;
    const BaseGameRunning* pRunning = GameManager::Instance()->GAME_RUNNING();
    return pRunning && pRunning->GAME_END();
  }
  bool IsJump() const override { return GameManager::HasInstance() && GameManager::Instance()->IsJump(); }
  bool IsCampaignRunning() const override {
    return GameManager::HasInstance() && GameManager::Instance()->GetRunningType() == eGameRunningType::NORMAL_RUNNING;
  }
  void AddSkillUse(std::string_view strSkillKey) override {
    if (GameManager::HasInstance()) GameManager::Instance()->PLAY_DATA().AddSkillUse(std::string(strSkillKey));
  }
  bool IsSkillActionOff() const override { return SamuraiSkillBackground::IsSkillActionOff(); }
  void ShowSamuraiBackground() override {
    if (GameManager::HasInstance()) GameManager::Instance()->ShowSamuraiBackground();
  }
  void HideSamuraiBackground() override {
    if (GameManager::HasInstance()) GameManager::Instance()->HideSamuraiBackground();
  }
  void SetOffsetSpeed(float fOffset) override {
    if (GameManager::HasInstance()) GameManager::Instance()->OFFSET_SPEED(fOffset);
  }

  // A raid boss is always level 1 and takes its enhance and rank from the raid's act and
  // episode; every other stage monster takes the player's progress in the running stage.
  std::optional<stStageLevel> GetStageLevel(bool bRaid) const override {
    if (!GameManager::HasInstance()) return std::nullopt;
    GameManager* pGame = GameManager::Instance();
    if (bRaid) {
      const StageTemplateData* pStage = pGame->SELECT_STAGE();
      if (!pStage) return std::nullopt;
      return stStageLevel{1, pStage->ACT_ID(), pStage->EPISODE_ID()};
    }
    if (!UserManager::HasInstance()) return std::nullopt;
    const StageInstanceData* pRecord = pGame->STAGE_INSTANCE_DATA();
    if (!pRecord) return std::nullopt;
    return stStageLevel{pRecord->CURRENT_STAGE(), pRecord->ACT_ID(), pRecord->EPISODE_ID()};
  }

  // Every step of the set that nCount pieces reach adds its rows, each SEED x CORRECTION x the
  // mean level of that step's best pieces. Null when the set has no template or no step is
  // reached, so the set adds nothing.
  std::unique_ptr<FactorTable> MakeSetFactorTable(std::string_view strSetKey, int32_t nCount,
                                                  const std::vector<int32_t>& listLevels) const override {
    const SetItemTemplateData* pSet = SetItemTemplateManager::Instance()->GetTemplateData(strSetKey);
    if (!pSet) return nullptr;
    stSetItemInfo info{nCount, listLevels};
    auto pTable = std::make_unique<FactorTable>();
    if (!pSet->GetMakeFactorTable(info, *pTable)) return nullptr;
    return pTable;
  }

  // The artifacts of the guild the player is a member of, by the client's guild model; none
  // outside a guild (an applicant included).
  std::optional<std::vector<std::pair<std::string, int32_t>>> GetGuildArtifacts() const override {
    const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
    const auto* pModel = pSelf ? pSelf->GetManager<GuildInstanceManager>() : nullptr;
    const GuildInstanceData* pGuild =
        pModel ? pModel->GetMemberGuild(UserManager::Instance()->SELF_USER_ID()) : nullptr;
    if (!pGuild) return std::nullopt;
    std::vector<std::pair<std::string, int32_t>> listArtifact;
    for (const auto& [lArtifactID, artifact] : pGuild->DIC_ARTIFACT()) {
      listArtifact.emplace_back(artifact.ITEM_TKEY(), artifact.LEVEL());
    }
    return listArtifact;
  }

  // Kills and raid damage go to the running stage's manager.
  void AddDamage(double dDamage, const GameCharacter* pAttacker, bool bAccumulation) override {
    if (GameManager::HasInstance()) GameManager::Instance()->AddDamage(dDamage, pAttacker, bAccumulation);
  }
  void MonsterDieReward(const GameCharacter* pCharacter) override {
    if (GameManager::HasInstance()) GameManager::Instance()->MonsterDieReward(pCharacter);
  }
  // The boss of the selected stage's raid starts at the rest of the player's guild's raid of that
  // index; without that raid (or a guild) at full HP. A rest outside [0, 1] is held to it.
  std::optional<double> GetRaidBossRestHP(std::string_view strTemplateKey) const override {
    const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
    stGuildRaidInfo raidInfo;
    if (!pStage ||
        !GuildTemplateManager::Instance()->GetGuildRaidInfo(pStage->EPISODE_ID(), pStage->ACT_ID(), raidInfo) ||
        raidInfo.BOSS_TEMPLATE != strTemplateKey) {
      return std::nullopt;
    }
    const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
    const GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetRaidByIndex(raidInfo.INDEX) : nullptr;
    if (!pRaid || std::isnan(pRaid->REST_HP())) return std::nullopt;
    return std::clamp(pRaid->REST_HP(), 0.0, 1.0);
  }
  bool IsPelluxBuff() const override {
    const IGameManagerLinks* pLinks = GameManagerLinks::Get();
    return pLinks && pLinks->IsPelluxBuff();
  }
  std::optional<std::string> GetCostumeSkin(std::string_view strCostumeKey) const override {
    const CostumeTemplateData* pCostume = CostumeTemplateManager::Instance()->GetTemplateData(strCostumeKey);
    if (!pCostume) return std::nullopt;
    return pCostume->SKIN();
  }
};

// The raid result's damage meter is a battle screen: it is handed the raid before its refresh.
class GameGuildRaidResultLinks : public IGuildRaidResultLinks {
 public:
  void BindCombatPopup(engine::GameObject& popup, const GuildRaidInstanceData* pRaid) override {
    if (auto* pScreen = popup.GetComponent<UI_Combat_Main>()) {
      pScreen->GUILD_RAID_INSTANCE_DATA(pRaid);
      pScreen->Refresh();
    }
  }
};

// The battle's owner reaches the player's speed banks and daily passes, the shop's products, the
// guild-raid rows, the side modes, the drop-event marks, the event-message screen, the stage screen,
// the comeback popup and the partner account's buff flag here. The rebirth popup has no client
// side yet, so it answers "nothing there".
class GameStageLinks : public IGameManagerLinks {
 public:
  void TrackStage(int32_t nStage) override {
    // The dashboard reads the player as the local game server's store holds them.
    const VirtualServerManager* pServer =
        ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance()->VIRTUAL_SERVER() : nullptr;
    if (const BaseDataBase* pStore = pServer ? pServer->DATABASE() : nullptr) {
      FirebaseAnalyticsManager::TrackStage(*pStore, nStage);
    }
  }
  void ReportAccountLevel(int32_t nLevel) override {
    if (nLevel == 5) AppsFlyerManager::Instance()->Level5Event();
    if (nLevel == 10) AppsFlyerManager::Instance()->Level10Event();
  }
  bool HasSpeedManager() const override { return SpeedBanks() != nullptr; }
  bool IsSpeedUse() const override {
    const SpeedInstanceManager* pBanks = SpeedBanks();
    return pBanks && pBanks->USE();
  }
  bool GetFastSpeedBank(stSpeedBank& bank) const override {
    const SpeedInstanceManager* pBanks = SpeedBanks();
    const SpeedInstanceData* pFast = pBanks ? pBanks->GetFastInstanceData() : nullptr;
    if (!pFast) return false;
    bank = {pFast->UNIQUE_ID(), pFast->SPEED_INFO_TKEY(), pFast->REST_TICKS()};
    return true;
  }
  int64_t DecreaseSpeedBankTicks(int64_t lUniqueID, int64_t lTicks) override {
    const SpeedInstanceManager* pBanks = SpeedBanks();
    SpeedInstanceData* pBank = pBanks ? pBanks->GetInstanceData(lUniqueID) : nullptr;
    if (!pBank) return 0;
    pBank->DecreaseTicks(lTicks);
    return pBank->REST_TICKS();
  }
  json::NodePtr TakeChangedSpeedBanks() override { return ClientBodyMaker::SetChangeSpeed(SpeedBanks()); }

  std::vector<std::string> GetShopDailyPassKeys(std::string_view strShopKey) const override {
    const ShopTemplateData* pProduct = ShopTemplateManager::Instance()->GetTemplateData(strShopKey);
    return pProduct ? pProduct->LIST_DAILY_PASS_TKEY() : std::vector<std::string>{};
  }
  bool GetDailyPass(std::string_view strTemplateKey, stDailyPass& pass) const override {
    const DailyPassInstanceData* pPass = DailyPass(strTemplateKey);
    if (!pPass) return false;
    const DailyPassTemplateData* pTemplate = pPass->DAILY_PASS_TEMPLATE();
    // The stage run adds the days to the start itself: a stored start before the clock's zero
    // reads as zero and the days are counted back from the record's own end, so that sum stays
    // in range whatever the store or the table holds.
    pass.START_DATE_TICKS = std::max<int64_t>(pPass->START_DATE_TICKS(), 0);
    pass.DAYS = static_cast<int32_t>(std::max<int64_t>(pPass->END_DATE_TICKS() - pass.START_DATE_TICKS, 0) /
                                     DateTime::kTicksPerDay);
    pass.TRIPLE_SPEED = pTemplate ? pTemplate->TRIPLE_SPEED() : 0;
    return true;
  }
  eDailyPassStatus DailyAvailable(std::string_view strTemplateKey) const override {
    const DailyPassInstanceData* pPass = DailyPass(strTemplateKey);
    return pPass ? pPass->DailyAvailable() : eDailyPassStatus::END;
  }

  int32_t GetGuildRaidIndex(int32_t nEpisode, int32_t nAct) const override {
    stGuildRaidInfo raidInfo;
    GuildTemplateManager::Instance()->GetGuildRaidInfo(nEpisode, nAct, raidInfo);
    return raidInfo.INDEX;
  }
  bool IsDailyDungeon(int32_t nEpisode) const override {
    return DailyDungeonInfoManager::Instance()->IsDailyDungeon(nEpisode);
  }
  bool GetCampaignTeam(int32_t nTeamType, stCampaignTeam& team) const override {
    UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
    const TeamInstanceManager* pTeams = pSelf ? pSelf->GetManager<TeamInstanceManager>() : nullptr;
    const TeamInstanceData* pTeam =
        pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(nTeamType)) : nullptr;
    if (!pTeam) return false;
    team.LIST_CHARACTER = pTeam->LIST_CHARACTER();
    team.SELECT_EQUIP = static_cast<int32_t>(pTeam->SELECT_EQUIP_INSTANCE_TYPE());
    return true;
  }
  bool GetCurrentDropEvent(stStageDropEvent& dropEvent) const override {
    const GameEventData* pEvent =
        GameEventManager::HasInstance() ? GameEventManager::Instance()->GetCurrentDateGameEventData() : nullptr;
    if (!pEvent) return false;
    dropEvent = {static_cast<int32_t>(pEvent->EVENT_TARGET()),
                 pEvent->PROBABILITY(),
                 pEvent->PROBABILITY_SKIP(),
                 pEvent->REWARD_TKEY(),
                 pEvent->REWARD_COUNT(),
                 pEvent->GetRandomCount()};
    return true;
  }
  bool IsDropEventMonster(const GameCharacter& monster) const override {
    // Reading the mark changes nothing; the battle's data query just is not const.
    return AnyPointer<const stCharacterEventDrop>(
               const_cast<GameCharacter&>(monster).GetData(VornaString::EVENT, {})) != nullptr;
  }
  void ShowTombEventMessage(const std::string& strTombTKEY) override {
    if (const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(strTombTKEY)) {
      UI_EventMessage_Main::AddEventMessage(pTomb);
    }
  }
  void ShowItemEventMessage(const std::string& strItemTKEY, double dCount) override {
    if (const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strItemTKEY)) {
      UI_EventMessage_Main::AddEventMessage(pItem, dCount);
    }
  }
  void BindRebirthPopup(engine::GameObject& popup, const json::NodePtr& arrRewardItem) override {
    if (auto* pScreen = popup.GetComponent<UI_Rebirth_Success_Main>()) {
      pScreen->ARR_REWARD_ITEM(arrRewardItem);
      pScreen->Refresh();
    }
  }
  void BindComebackPopup(engine::GameObject& popup, const OffLineProcessInfo& info) override {
    if (auto* pScreen = popup.GetComponent<UI_ComeBack_Main>()) {
      pScreen->OFFLINE_PROCESS_INFO(std::make_shared<OffLineProcessInfo>(info));
      pScreen->Refresh();
    }
  }
  void BindDailyDungeonResult(engine::GameObject& popup, const StageTemplateData* pStage,
                              int32_t nClearStage) override {
    if (auto* pScreen = popup.GetComponent<UI_DailyDungeon_Result_Main>()) pScreen->Refresh(pStage, nClearStage);
  }
  void BindWraithTowerResult(engine::GameObject& screen, const StageTemplateData* pStage, bool bClear,
                             int32_t nClearStage) override {
    if (auto* pScreen = screen.GetComponent<UI_WraithTower_Result_Main>())
      pScreen->Refresh(pStage, bClear, nClearStage);
  }
  // The guild's current raid is shown when it is the fought stage's raid; otherwise none.
  void BindGuildRaidResult(engine::GameObject& screen, const StageTemplateData* pStage, const json::NodePtr& arrReward,
                           const json::NodePtr& dicSelfRaidUser) override {
    auto* pScreen = screen.GetComponent<UI_Guild_Raid_Result>();
    if (!pScreen) return;
    const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
    const GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetCurrentRaid() : nullptr;
    const int32_t nIndex = pStage ? GetGuildRaidIndex(pStage->EPISODE_ID(), pStage->ACT_ID()) : 0;
    if (pRaid && pRaid->GUILD_RAID_INDEX() != nIndex) pRaid = nullptr;
    pScreen->Refresh(pRaid, arrReward, dicSelfRaidUser);
  }
  void BindBattleSoulResult(engine::GameObject& screen, BaseInstanceData* pRun, const json::NodePtr& arrReward,
                            bool bClear) override {
    auto* pScreen = screen.GetComponent<UI_BattleSoul_Stage_Result>();
    if (!pScreen) return;
    pScreen->BATTLE_SOUL_INSTANCE_DATA(dynamic_cast<BattleSoulInstanceData*>(pRun));
    pScreen->ARR_REWARD(arrReward);
    pScreen->IS_CLEAR(bClear);
    pScreen->Refresh();
  }

  // The stage screen's parts, while the screen is there.
  bool IsPelluxBuff() const override { return UserDataGlobal::userData && UserDataGlobal::userData->isPelluxBuff; }
  void RefreshStageScreen() override {
    if (UI_Stage_EventHandler* pScreen = UI_Stage_EventHandler::Instance()) pScreen->RefreshStageStart();
  }
  void OpenCommunityHome() override {
    if (NaverCafeManager::HasInstance()) NaverCafeManager::Instance()->OpenHome();
  }
  void RunWarpEffect() override {
    if (UI_Stage_EventHandler* pScreen = UI_Stage_EventHandler::Instance()) pScreen->RunWarpEffect();
  }
  void RefreshStageID() override {
    if (UI_Stage_EventHandler* pScreen = UI_Stage_EventHandler::Instance()) pScreen->RefreshStageID();
  }
  void ShowDropEventDialog() override {
    UI_Stage_EventHandler* pScreen = UI_Stage_EventHandler::Instance();
    if (pScreen && GameEventManager::HasInstance())
      pScreen->SetNewDialogEvent(GameEventManager::Instance()->GetCurrentDateGameEventData());
  }

 private:
  // The logged-in player's records; null before the login.
  template <class TManager>
  static TManager* SelfManager() {
    UserData* pSelf = UserManager::Instance()->GetSelf();
    return pSelf ? pSelf->GetManager<TManager>() : nullptr;
  }
  static SpeedInstanceManager* SpeedBanks() { return SelfManager<SpeedInstanceManager>(); }
  static const DailyPassInstanceData* DailyPass(std::string_view strTemplateKey) {
    const DailyPassInstanceManager* pPasses = SelfManager<DailyPassInstanceManager>();
    return pPasses ? pPasses->GetInstanceData(strTemplateKey) : nullptr;
  }
};

// The player's public summary the account sync sends: the own user with the stats, the dark mage
// and the total combat power of the player's team as the battle holds them.
class GameAccountSummarySource : public IAccountSummarySource {
 public:
  json::NodePtr MakeAccountSummary() override {
    AccountData summary;
    if (!UserManager::HasInstance() || !CharacterManager::HasInstance()) return summary.ToDictionary();
    CharacterManager* pCharacters = CharacterManager::Instance();
    summary.Parse(UserManager::Instance()->GetSelf(), pCharacters->GetTeamStat(eTeamType::TEAM_1),
                  pCharacters->GetDarkMageCharacter(eTeamType::TEAM_1), pCharacters->GetCalcTotalCombat());
    return summary.ToDictionary();
  }
};

// The stored display mode is an account option.
class GameDisplayModeApplier : public IDisplayModeApplier {
 public:
  void ApplyDisplayMode() override { OptionManager::Instance()->SetModeOption(OptionManager::Instance()->MODE_TYPE()); }
};

// The character-get popup's templates are the battle engine's.
class GameCharacterGetTemplates : public ICharacterGetTemplates {
 public:
  const CharacterTemplateData* GetCharacterTemplate(const std::string& strTemplateKey) const override {
    return CharacterManager::Instance()->GetTemplate(strTemplateKey);
  }
};

// Item count changes go to the remote log.
class GameItemLogSink : public IItemLogSink {
 public:
  void ItemLog(const std::string& strItemTKEY, double dAddCount, double dCurrentCount) override {
    VornaLogManager::Instance()->AddItemLog(strItemTKEY, dAddCount, dCurrentCount);
  }
};

// Combat power's view of the running mode and the arena rules.
class GameCalcStatSource : public ICalcStatSource {
 public:
  bool IsRaidRunning() const override { return IsGuildRaidRunning(); }
  double GetArenaIncreaseHPPer() const override { return ArenaIncreaseHPPer(); }
};

// The stage rows' team kinds are character growth's.
class GameStageTeamTypeCheck : public IStageTeamTypeCheck {
 public:
  bool IsTeamInstanceType(int32_t nTeamInstanceType) const override {
    return IsTeamInstanceTypeValue(nTeamInstanceType);
  }
};

// The reward calculations' inputs from the battle, the stage run, character growth and the tombs.
// The campaign members, the campaign stage and the drop events come with their subsystems.
class GameRewardFormulaSource : public IRewardFormulaSource {
 public:
  FactorTable* GetPlayerTeamStat() const override { return BattlePlayerTeamStat(); }
  std::optional<eCharacterType> GetCharacterType(const GameCharacter* pCharacter) const override {
    return BattleCharacterType(pCharacter);
  }
  std::vector<const RewardPackageTemplate*> GetStageRewardPackages(const StageTemplateData* pStage) const override {
    return StageRewardPackages(pStage);
  }
  double GetOffLineDataDouble(int32_t nType) const override { return StageOffLineDataDouble(nType); }
  bool GetFindTombMultiple(int32_t nMaxClear, int32_t& nMultiple) const override {
    const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
    if (!pStage) return false;
    const auto list = FindTombTemplateManager::Instance()->GetFindTombDetailData(pStage->FIND_TOMB_TKEY(), nMaxClear);
    if (!list || list->empty()) return false;
    nMultiple = list->front()->MULTIPLE;
    return true;
  }
  bool GetRebirthRule(stRebirthRewardRule& outRule) const override { return GrowthRebirthRule(outRule); }
};

void BuildBaseScene() {
  // The first scene holds the state machine, with the input event system under it.
  engine::GameObject* pObject = engine::GameObject::Create("StateManager");
  pObject->SetActive(false);
  engine::GameObject::Create("EventSystem", pObject->GetTransform())->AddComponent<ui::EventSystem>();
  pObject->AddComponent<StateManager>();
  pObject->SetActive(true);
  // Completions from worker threads come back to the main thread through this, for the whole run.
  engine::GameObject* pDispatcher = engine::GameObject::Create("MainThreadDispatcher");
  pDispatcher->AddComponent<MainThreadDispatcher>();
  engine::DontDestroyOnLoad(pDispatcher);
}

}  // namespace

void InstallGame() {
  // The record managers and components of each subsystem, made by kind by the data model.
  RegisterGrowthInstanceTypes();
  RegisterShopInstanceTypes();
  RegisterMissionsInstanceTypes();
  RegisterSocialInstanceTypes();
  RegisterTombsInstanceTypes();
  RegisterModesInstanceTypes();
  RegisterBuildingsInstanceTypes();
  RegisterBattleInstanceTypes();
  RegisterSkillKinds();
  RegisterGodGJumpSkill();
  RegisterStageInstanceTypes();
  RegisterGuildInstanceTypes();
  // What a reward touches in the feature records: duplicates, automatic and speed time, tombs.
  RegisterGameGrantContent();
  RegisterGameServerLinks();
  RegisterGameStore();
  // Premium-currency changes go to the player log and the partner's gems ledger.
  RegisterPlayerTracking();
  RegisterGameClientAnswerLinks();
  ClientNetworkManager::AccountSummarySource::Register(std::make_unique<GameAccountSummarySource>());
  // The top and bottom bars' reach into the battle and the request layer.
  RegisterGameScreenLinks();
  // Combat power reads the running mode and the arena's HP factor without knowing their owners.
  CalcStatSource::Registered::Register(std::make_unique<GameCalcStatSource>());
  // Contents open once their mission conditions are complete for the user, unless switched off.
  ContentsConditionSource::Register(std::make_unique<GameContentsConditionSource>());
  // The unlock test's stage clears and altar levels.
  RegisterGameMissionRecords();
  // The reward formula's inputs from the stage, growth and tomb tables.
  StageTemplateData::TeamTypeCheck::Register(std::make_unique<GameStageTeamTypeCheck>());
  GameManagerLinks::Register(std::make_unique<GameStageLinks>());
  GuildRaidResultLinks::Register(std::make_unique<GameGuildRaidResultLinks>());
  static GameBattleHost s_battleHost;
  battle_host::Register(&s_battleHost);
  RewardFormula::Sources::Register(std::make_unique<GameRewardFormulaSource>());
  // The local game server's requests that features serve.
  RegisterGrowthPacketHandlers();
  RegisterMissionsPacketHandlers();
  RegisterStagePacketHandlers();
  RegisterSocialPacketHandlers();
  RegisterModesPacketHandlers();
  RegisterShopPacketHandlers();
  RegisterBuildingsPacketHandlers();
  RegisterTombsPacketHandlers();
  RegisterWithDrawPacketHandlers();
  RegisterAutoLevelUpPacketHandlers();
  RegisterGuildPacketHandlers();

  RegisterState<LogoState>(eStateType::STATE_TYPE_LOGO);
  RegisterState<TitleState>(eStateType::STATE_TYPE_TITLE);
  RegisterState<PrologueState>(eStateType::STATE_TYPE_PROLOGUE);
  RegisterState<StageState>(eStateType::STATE_TYPE_STAGE);
  RegisterState<WraithState>(eStateType::STATE_TYPE_WRAITH);
  RegisterWraithGameRunning();
  RegisterState<AltarState>(eStateType::STATE_TYPE_ALTAR);
  RegisterState<EcoState>(eStateType::STATE_TYPE_ECO);
  RegisterState<RaidState>(eStateType::STATE_TYPE_RAID);
  RegisterState<DailyDungeonState>(eStateType::STATE_TYPE_DAILY_DUNGEON);
  RegisterState<BattleSoulState>(eStateType::STATE_TYPE_BATTLE_SOUL);
  RegisterBattleSoulGameRunning();
  DisplayModeApplier::Register(std::make_unique<GameDisplayModeApplier>());

  // Built-in resources are fixed at their first use, which the logo makes before any manager.
  RegisterDefaultStringTable();
  for (const stLayoutFile& file : LayoutFiles())
    assets::AssetRegistry::RegisterBuiltInLayout(file.m_szTemplate, file.m_szText);
  UI_MiniLoading_Main::RegisterTemplate();
  UI_Title_EventHandler::RegisterTemplate();
  UI_Top_Wealth_EventHandler::RegisterTemplate();
  UI_EventMessage_Main::RegisterTemplate();
  UI_Stage_EventHandler::RegisterTemplate();
  UI_Dialog_Event_Main::RegisterTemplate();
  // The message box is the screen manager's own, made when it starts; registered here as well so
  // its layout is checked with the game's other screens.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_MessageBox)),
                                          &UI_MessageBox_Main::BuildTemplate);
  RegisterRewardScreens();
  UI_ComeBack_Main::RegisterTemplate();
  RegisterRebirthTemplates();
  RegisterTeamSettingTemplates();
  RegisterCampaignTeamTemplates();
  RegisterEquipmentTemplates();
  RegisterCharacterGetTemplates();
  RegisterArtifactTemplates();
  RegisterWeaponDetailTemplates();
  UI_AutoLevelUP_Main::RegisterTemplate();
  UI_Eco_Main::RegisterTemplate();
  UI_Advice_Main::RegisterTemplate();
  UI_Mission_Main::RegisterTemplate();
  UI_GuideMission_Info_Popup::RegisterTemplate();
  RegisterShopTemplates();
  RegisterPackageTemplates();
  UI_Month_Attend_Handler::RegisterTemplate();
  RegisterAttendIconTemplates();
  RegisterWraithTowerTemplates();
  RegisterWraithTowerResultTemplates();
  RegisterFirstRunTemplates();
  RegisterNickNameTemplates();
  RegisterPortraitTemplates();
  RegisterDailyDungeonRunTemplates();
  UI_BattleSoul_Stage::RegisterTemplate();
  UI_BattleSoul_Pause_Popup::RegisterTemplate();
  UI_BattleSoul_Stage_Result::RegisterTemplate();
  RegisterGuildRaidFightTemplates();
  RegisterDailyDungeonMenuTemplates();
  UI_BattleSoul_Main::RegisterTemplate();
  UI_BattleSoul_Stage_Popup::RegisterTemplate();
  UI_BattleSoul_Stage_EnemyRefresh_Popup::RegisterTemplate();
  RegisterBattleSoulCareTemplates();
  RegisterBackgroundTemplates();
  RegisterRefineryTemplates();
  RegisterPetInventoryTemplates();
  RegisterPetIncubatorTemplates();
  RegisterPetCharacterTemplates();
  RegisterAltarTemplates();
  board_templates::Register();
  UI_BreezeMission_Main::RegisterTemplate();
  UI_Ranking_Main::RegisterTemplate();
  UI_Guild_Account_Info_Main::RegisterTemplate();
  UI_Chat_Main::RegisterTemplate();
  RegisterArenaPopupTemplates();
  UI_Guild_Level_Benefit_Main::RegisterTemplate();
  UI_Guild_Emblem_Change_Main::RegisterTemplate();
  UI_Guild_Info_Main::RegisterTemplate();
  UI_Guild_Management_Main::RegisterTemplate();
  UI_Guild_Main::RegisterTemplate();
  UI_Guild_Raid_Main::RegisterTemplate();
  UI_Arena_Main::RegisterTemplate();
  RegisterGuildManageTemplates();
  RegisterGuildWeaponTemplates();
  RegisterGuildAttendTemplates();
  RegisterChestTemplates();
  RegisterExchangeTemplates();
  UI_PostBox_Main::RegisterTemplates();
  UI_Quiz_Main::RegisterTemplate();
  RegisterRouletteTemplates();
  RegisterSecretShopTemplates();
  RegisterEventChestTemplates();
  RegisterSpeedPackageTemplates();
  RegisterSpeedTemplates();
  RegisterCostumeBuyTemplates();
  RegisterWraithAreaTemplates();
  RegisterWraithResultTemplates();
  UI_Tomb_Reward_GridItem::RegisterTemplate();
  RegisterTombPillagePopupTemplates();
  RegisterTombPillageInfoTemplate();
  RegisterTombScreenTemplates();
  RegisterTombManagerScreenTemplates();
  RegisterTombAreaTemplates();
  InstallStartUp();
  CharacterGetTemplates::Register(std::make_unique<GameCharacterGetTemplates>());
  ItemLogSink::Register(std::make_unique<GameItemLogSink>());

  // Built in before the first built-in asset is read: the start-up's content error can come
  // before any bundle is stored.
  UI_NetworkError_Main::RegisterBuiltInTemplate();
  // The local file store's table script ships with the app, though the game keeps its player in
  // the cloud store.
  VirtualDataBase::RegisterBuiltInScript();
  assets::AssetRegistry::RegisterBuiltIn({"Pf_Ui_Logo", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate("Pf_Ui_Logo", [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
    template_build::AddLabel(root, "Label_Logo", "Vorna");
    root.AddComponent<UI_Logo_EventHandler>();
  });

  assets::AssetRegistry::RegisterScene(VornaString::BASE_SCENE, BuildBaseScene);
  stage_scene::Register();
  battle_scene::RegisterTemplates();
  RegisterPrologueScreens();
  RegisterAccountTemplates();
  RegisterOptionTemplates();
}
