// What the title state makes in its fixed order, and what pause, resume and quit reach of the
// local game server and the player's records: all of it above the core, put together here.

#include "app/game/GameStartUp.h"

#include <memory>

#include "account/NaverCafeManager.h"
#include "account/OptionManager.h"
#include "account/OrvelADSManager.h"
#include "battle/AI_Factory.h"
#include "battle/BoardManager.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "buildings/AltarTemplateManager.h"
#include "buildings/PetTemplateManager.h"
#include "buildings/RefineryTemplateManager.h"
#include "core/ContentsConditionManager.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "core/VornaTimeManager.h"
#include "core/states/TitleState.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/FormulaManager.h"
#include "data/InfoManager.h"
#include "data/InitItemManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "growth/ArtifactTableManager.h"
#include "growth/RebirthFactory.h"
#include "growth/SetItemTemplateManager.h"
#include "guild/GuildTemplateManager.h"
#include "missions/AdviceTemplateManager.h"
#include "missions/AttendanceTemplateManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/GameEventManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/QuizTemplateManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/WraithInfoManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "server/ClientNetworkManager.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ExchangeTemplateManager.h"
#include "shop/RouletteTemplateManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopTemplateManager.h"
#include "social/ArenaTemplateManager.h"
#include "social/ChatInfoManager.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/OffLineManager.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

// Pairs a name with a function that asks for T's instance. Building the pair makes nothing: the
// manager comes into being when the title state calls the function, so the list can be put
// together before a single manager exists. The lambda captures nothing and can be called at a
// later time without lifetime concerns.
template <class T>
TitleState::stManagerCreation Make(const char* szName) {
  return {szName, [] { T::Instance(); }};
}

// Takes the name from the type itself, so the two cannot drift apart: VORNA_MANAGER(StageManager)
// becomes Make<StageManager>("StageManager").
#define VORNA_MANAGER(T) Make<T>(#T)

// Holds no pointer of its own. Server and Store are looked up anew in each call, so the link can
// be installed before a local server exists and keeps working when the server is replaced. Without
// a server or store the questions answer false or 0 and the setters do nothing.
class GamePauseLink final : public IApplicationPauseLink {
 public:
  // A server can be there before its database is, so this and HasStore are separate questions, and
  // a true answer here does not promise a store.
  bool HasLocalServer() override { return Server() != nullptr; }
  bool HasStore() override { return Store() != nullptr; }
  // False also stands for no server at all, not just for a load that is still running.
  bool IsLoadComplete() override { return Server() && Server()->m_bLoadComplete; }
  bool IsDuplicateLogin() override { return Store() && Store()->DUPLICATE_LOGIN(); }
  void SetDuplicateLogin() override {
    if (BaseDataBase* pStore = Store()) pStore->DUPLICATE_LOGIN(true);
  }
  void SaveStore() override {
    if (BaseDataBase* pStore = Store()) pStore->Save();
  }
  void SetUpdateSkipCount(int nCount) override {
    if (VirtualServerManager* pServer = Server()) pServer->UPDATE_SKIP_COUNT(nCount);
  }
  void SetSaveWait(bool bWait) override {
    if (VirtualServerManager* pServer = Server()) pServer->SAVE_WAIT(bWait);
  }
  bool IsSameLocalIP() override { return ClientNetworkManager::Instance()->IsSameLocalIP(); }
  void DisconnectServer() override { ClientNetworkManager::Instance()->DisconnectServer(); }
  void CloseCommunitySocket() override {
    if (VirtualServerManager* pServer = Server()) pServer->CloseCommunitySocket();
  }
  // 0 means that there is no store to ask.
  int64_t StoreUserId() override { return Store() ? Store()->USER_INSTANCE().USER_ID() : 0; }
  bool ContentsAlarm() override { return OptionManager::Instance()->CONTENTS_ALARM(); }
  bool HasSelfUser() override { return UserManager::Instance()->GetSelf() != nullptr; }
  // Gathers one entry per tomb record of the player, with the start and end ticks as recorded. A
  // pillager whose template is not found still gets its entry, with an empty name. No self user or
  // no tomb manager gives an empty list.
  std::vector<stTombPushData> GetSelfTombs() override {
    std::vector<stTombPushData> listTombs;
    UserData* pSelf = UserManager::Instance()->GetSelf();
    TombInstanceManager* pTombs = pSelf ? pSelf->GetManager<TombInstanceManager>() : nullptr;
    if (!pTombs) return listTombs;
    for (const auto& [lId, pTomb] : pTombs->DIC_TOMB_INSTANCE_DATA()) {
      const CharacterTemplateData* pPillager = CharacterManager::Instance()->GetTemplate(pTomb->TARGET_PILLAGER());
      listTombs.push_back({pTomb->TARGET_PILLAGER(), pPillager ? pPillager->NAME() : std::string(),
                           pTomb->START_TIME_TICKS(), pTomb->END_TIME_TICKS()});
    }
    return listTombs;
  }

 private:
  static VirtualServerManager* Server() { return ClientNetworkManager::Instance()->m_VirtualServerManager.get(); }
  // The pointer belongs to the server. Callers use it within the one call and do not keep it, as
  // the store goes when its server does.
  static BaseDataBase* Store() {
    VirtualServerManager* pServer = Server();
    return pServer ? pServer->m_Database.get() : nullptr;
  }
};

}  // namespace

// Records what is to be made and in which order; the managers themselves are not created here. It
// therefore has to run before the title state starts working through the list.
void InstallStartUp() {
  TitleState::stStartUp startUp;
  // The order of the entries is the order of creation. A manager whose construction reaches for
  // another one relies on that order, so a new entry belongs after the managers it uses.
  startUp.m_listManagers = {
      VORNA_MANAGER(VornaTimeManager),
      VORNA_MANAGER(ObserverManager),
      VORNA_MANAGER(CharacterManager),
      VORNA_MANAGER(ItemTemplateManager),
      VORNA_MANAGER(StageManager),
      VORNA_MANAGER(SkillManager),
      VORNA_MANAGER(PoolManager),
      VORNA_MANAGER(UIManager),
      VORNA_MANAGER(UserManager),
      VORNA_MANAGER(StatSheetTable),
      VORNA_MANAGER(ClientNetworkManager),
      VORNA_MANAGER(GameManager),
      VORNA_MANAGER(RewardPackageManager),
      VORNA_MANAGER(FormulaManager),
      VORNA_MANAGER(UpgradeCostManager),
      VORNA_MANAGER(StringTableManager),
      VORNA_MANAGER(PhaseTemplateManager),
      VORNA_MANAGER(BackgroundTemplateManager),
      VORNA_MANAGER(InitItemManager),
      VORNA_MANAGER(MissionTemplateManager),
      VORNA_MANAGER(RebirthFactory),
      VORNA_MANAGER(WraithInfoManager),
      VORNA_MANAGER(InfoManager),
      VORNA_MANAGER(AltarTemplateManager),
      VORNA_MANAGER(FindTombTemplateManager),
      VORNA_MANAGER(TombTemplateManager),
      VORNA_MANAGER(RouletteTemplateManager),
      VORNA_MANAGER(ItemChargeManager),
      VORNA_MANAGER(ArtifactTableManager),
      VORNA_MANAGER(CostumeTemplateManager),
      VORNA_MANAGER(SoundManager),
      VORNA_MANAGER(ContentsConditionManager),
      VORNA_MANAGER(ShopTemplateManager),
      VORNA_MANAGER(SecretShopTemplateManager),
      VORNA_MANAGER(DailyPassTemplateManager),
      VORNA_MANAGER(OffLineManager),
      VORNA_MANAGER(GameEventManager),
      VORNA_MANAGER(GuildTemplateManager),
      VORNA_MANAGER(RefineryTemplateManager),
      VORNA_MANAGER(ArenaTemplateManager),
      VORNA_MANAGER(AttendanceTemplateManager),
      VORNA_MANAGER(PetTemplateManager),
      VORNA_MANAGER(SetItemTemplateManager),
      VORNA_MANAGER(TombSearchManager),
      VORNA_MANAGER(BreezeMissionTemplateManager),
      VORNA_MANAGER(ExchangeTemplateManager),
      VORNA_MANAGER(ChatInfoManager),
      VORNA_MANAGER(QuizTemplateManager),
      VORNA_MANAGER(WraithTowerTemplateManager),
      VORNA_MANAGER(AdviceTemplateManager),
      VORNA_MANAGER(DailyDungeonInfoManager),
      VORNA_MANAGER(BattleSoulTemplateManager),
  };
  // Kept apart from the list because it is a call to a static function and not the creation of an
  // instance; it belongs after the whole list above.
  startUp.m_fnAfterManagers = [] { AI_Factory::InitDelegate(); };
  // These three form a list of their own, for the point after the loads, and so do not belong
  // among the managers above.
  startUp.m_listAfterLoads = {VORNA_MANAGER(BoardManager), VORNA_MANAGER(OrvelADSManager),
                              VORNA_MANAGER(NaverCafeManager)};
  // startUp is handed over by move and must not be read afterwards.
  TitleState::SetStartUp(std::move(startUp));

  // The link's ownership passes to StateManager, which then asks it on pause, resume and quit.
  StateManager::SetPauseLink(std::make_unique<GamePauseLink>());
}
