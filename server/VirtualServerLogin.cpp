// The login on the local game server: the store loads the player, a new account gets its starting
// records, the daily refreshes run, and the answer carries every record kind the client shows.

#include <string>
#include <utility>

#include "core/DummyScript.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InitItemManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemTemplateManager.h"
#include "platform/engine/Log.h"
#include "server/ServerGrants.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerBodyProcess.h"
#include "server/VirtualServerManager.h"

namespace {

// The login answer's record sections, in the order the client applies them.
constexpr ePacketBodyType kLoginSections[] = {
    ePacketBodyType::CHARACTER_UPDATE,     ePacketBodyType::ITEM_UPDATE,        ePacketBodyType::TEAM_UPDATE,
    ePacketBodyType::STAGE_UPDATE,         ePacketBodyType::SKILL_UPDATE,       ePacketBodyType::MISSION_UPDATE,
    ePacketBodyType::POSTBOX_UPDATE,       ePacketBodyType::WRAITH_UPDATE,      ePacketBodyType::SPEED_UPDATE,
    ePacketBodyType::ALTAR_UPDATE,         ePacketBodyType::TOMB_UPDATE,        ePacketBodyType::INFO_UPDATE,
    ePacketBodyType::DAILY_PASS_UPDATE,    ePacketBodyType::SHOP_UPDATE,        ePacketBodyType::AUTO_UPDATE,
    ePacketBodyType::REFINERY_UPDATE,      ePacketBodyType::SECRET_SHOP_UPDATE, ePacketBodyType::ATTEND_UPDATE,
    ePacketBodyType::PET_INCUBATOR_UPDATE, ePacketBodyType::QUIZ_UPDATE,        ePacketBodyType::WRAITH_TOWER_UPDATE,
    ePacketBodyType::BATTLE_SOUL_UPDATE,   ePacketBodyType::EXCHANGE_UPDATE,    ePacketBodyType::DAILY_DUNGEON_UPDATE,
};

// Without a string table the key itself is returned, so a mail made that early shows its key
// instead of an empty title.
std::string Text(const std::string& strKey) {
  return StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(strKey) : strKey;
}

}  // namespace

// A refused request is answered here at once. Otherwise this only starts the load, and the answer
// goes out from _CompleteCallback once the store reports back.
void VirtualServerManager::_Login(const json::NodePtr& body) {
  ServerDataSet* pDataSet = nullptr;
  // With no store the data set stays null, which _PacketEndProcess accepts.
  if (!IsPacketSuccess(_PacketBodyProcess(ePacketMessageType::LOGIN, body, pDataSet))) {
    json::NodePtr answer = json::Node::MakeObject();
    VirtualServerBodyMaker::SetResult(answer, ePacketResult::INVALID_USER);
    _PacketEndProcess(ePacketMessageType::LOGIN, answer, pDataSet);
    return;
  }
  // The ID is taken into its own string because the next line clears the data set it was read
  // from.
  std::string strUserID = pDataSet->GetString(ePacketBodyType::STRING_DATA_1);
  pDataSet->Clear();
  if (strUserID.empty()) {
    json::NodePtr answer = json::Node::MakeObject();
    VirtualServerBodyMaker::SetResult(answer, ePacketResult::INVALID_USER);
    _PacketEndProcess(ePacketMessageType::LOGIN, answer, nullptr);
    return;
  }
  DummyScript* pHost = VornaGlobal::GetDummyScript();
  // _StopHostRoutines looks the routines up through this host. The load's callback holds a bare
  // this, so the destructor must be able to stop it here.
  m_UpdateHost = pHost;
  // A second login reloads the same store; the routines of the first stop here.
  if (m_LoadRoutine) pHost->StopRoutine(m_LoadRoutine);
  if (m_WatchRoutine) pHost->StopRoutine(m_WatchRoutine);
  m_LoadRoutine = pHost->StartRoutine(m_Database->Load(
      std::move(strUserID), [this](bool bLoaded) { _CompleteCallback(bLoaded); }, true));
  m_WatchRoutine = pHost->StartRoutine(m_Database->HandleSaveData());
}

// Order matters: starting records and refreshes come before the answer so that it carries them,
// and saving opens only after the answer has gone out.
void VirtualServerManager::_CompleteCallback(bool bLoaded) {
  if (!m_Database) return;
  if (!bLoaded) {
    // The store could not read the player: nothing is prepared and nothing is armed, so no save
    // can write an empty account over the stored one. A damaged save says what is damaged.
    json::NodePtr answer = json::Node::MakeObject();
    // An empty text means the load failed without known damage and is answered as
    // NETWORK_DISCONNECTED. Any other text travels in the answer with DAMAGED_SAVE.
    const std::string& strDamaged = m_Database->DAMAGED_SAVE();
    if (!strDamaged.empty()) VirtualServerBodyMaker::SetTempString1(answer, strDamaged);
    VirtualServerBodyMaker::SetResult(
        answer, strDamaged.empty() ? ePacketResult::NETWORK_DISCONNECTED : ePacketResult::DAMAGED_SAVE);
    _PacketEndProcess(ePacketMessageType::LOGIN, answer, nullptr);
    return;
  }
  BaseDataBase& user = *m_Database;
  // The change set is needed by the grants and refreshes, but its own answer is never written:
  // _MakeLoginAnswer sends whole sections instead.
  PacketChangeSet changes(user);
  // Read before the flag is set below, because the answer's result code still has to tell a new
  // account from a known one.
  const bool bNewAccount = !user.ACCOUNT_VALID();
  if (bNewAccount) {
    _PushInitData(changes);
    const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
    if (auto* pInfo = user.GetManager<InfoInstanceManager>()) {
      pInfo->SetInstanceDataValue(eInfoDataType::INFO_JOIN_TIME, static_cast<double>(lNow));
    }
    // Set only after the starting records are in. While it holds, a further login skips
    // _PushInitData and grants nothing twice.
    user.ACCOUNT_VALID(true);
    // _CheckOffline counts from this value. A known account keeps its stored one here, so its
    // first request after the login measures the time away: 36,000,000,000 ticks / 1e7 = 3600
    // seconds.
    user.USER_INSTANCE().LAST_REQUEST_TICKS(lNow);
    user.USER_INSTANCE().MODIFIER(true);
  }
  _LoginRefresh(changes);
  ServerLinks().ShopRenewalRewards(changes);

  _PacketEndProcess(ePacketMessageType::LOGIN, _MakeLoginAnswer(bNewAccount), nullptr);
  // Must precede SaveRequest, which returns false while this is unset. It also opens the periodic
  // pass, the offline check and coupon items.
  m_bLoadComplete = true;
  SaveRequest(kLoginSaveDelay);
  COMMUNITY().SetUpCommunitySocket();
}

// Builds the answer from the store as it stands now, so it has to be called after all login
// changes are made.
json::NodePtr VirtualServerManager::_MakeLoginAnswer(bool bNewAccount) {
  json::NodePtr answer = json::Node::MakeObject();
  VirtualServerBodyMaker::SetChangeAccount(answer, m_Database.get());
  for (ePacketBodyType eSection : kLoginSections) {
    // The periodic pass hands true here to send changed records only; a login passes false, since
    // the client needs the full state.
    VirtualServerBodyMaker::SetChangeSection(answer, eSection, m_Database.get(), false);
  }
  VirtualServerBodyMaker::SetResult(answer, bNewAccount ? ePacketResult::SUCCESS_NEW_ACCOUNT : ePacketResult::SUCCESS);
  return answer;
}

// Runs once for a new account. Portrait, item, character and tomb rows whose template is unknown
// are skipped without failing the login.
void VirtualServerManager::_PushInitData(PacketChangeSet& changes) {
  BaseDataBase& user = changes.USER();
  const InitItemManager* pInit = InitItemManager::Instance();
  IServerLifecycleLinks& links = ServerLinks();
  ServerGrants grants(changes);

  // The portrait: the last row whose template exists.
  for (const stInitPortraitData& row : pInit->LIST_INIT_PORTRAIT()) {
    if (ItemTemplateManager::Instance()->GetItemTemplate(row.PORTRAIT_ITEM_TEMPLATE_TKEY)) {
      user.USER_INSTANCE().SELECT_PORTRAIT_TKEY(row.PORTRAIT_ITEM_TEMPLATE_TKEY);
    }
  }
  // Level and super level of the rows stay at the item defaults: only the count is granted.
  for (const stInitItemData& row : pInit->LIST_INIT_ITEM()) {
    if (ItemTemplateManager::Instance()->GetItemTemplate(row.ITEM_TEMPLATE_KEY)) {
      grants._IncreaseItemCount(row.ITEM_TEMPLATE_KEY, row.COUNT, "Init Data");
    }
  }
  if (auto* pCharacters = changes.Edit<CharacterInstanceManager>(ePacketBodyType::CHARACTER_UPDATE)) {
    const ICharacterTemplateSource* pSource = CharacterInstanceData::TemplateSource::Get();
    for (const stInitCharacterData& row : pInit->LIST_INIT_CHARACTER()) {
      // With no template source every row gets a null template, so the account starts without
      // characters from this list.
      const CharacterTemplateData* pTemplate = pSource ? pSource->GetTemplate(row.CHARACTER_TEMPLATE_KEY) : nullptr;
      if (!pTemplate) continue;
      std::unique_ptr<CharacterInstanceData> pNew = CharacterInstanceManager::CreateInstanceData(pTemplate);
      pNew->FRESH_DATA(true);
      pNew->MODIFIER(true);
      // The cast relies on the component type passed to GetComponent matching the class. A missing
      // component, or a row value of 0 or less, leaves what CreateInstanceData set; the two blocks
      // below work alike.
      if (auto* pLevel =
              static_cast<CharacterLevelComponent*>(pNew->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
          pLevel && row.CHARACTER_LEVEL > 0) {
        pLevel->LEVEL(row.CHARACTER_LEVEL);
      }
      if (auto* pEnhance =
              static_cast<CharacterEnhanceComponent*>(pNew->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
          pEnhance && row.CHARACTER_ENHANCE > 0) {
        pEnhance->ENHANCE(row.CHARACTER_ENHANCE);
      }
      if (auto* pRank =
              static_cast<CharacterRankComponent*>(pNew->GetComponent(eInstanceComponentType::CHARACTER_RANK));
          pRank && row.CHARACTER_RANK > 0) {
        pRank->RANK(row.CHARACTER_RANK);
      }
      // pNew is given away by the move, so the equipment goes on through the returned pointer, and
      // a null return gets none.
      if (CharacterInstanceData* pAdded = pCharacters->AddCharacter(std::move(pNew))) grants._DefaultEquipItem(*pAdded);
    }
  }
  // Characters come first, so the starting teams hold the starting characters.
  for (const stInitTeamData& row : pInit->LIST_INIT_TEAM()) links.AddInitTeam(changes, row);
  if (IGrantContent* pContent = GrantContent::Get()) {
    for (const stInitSpeed& row : pInit->LIST_INIT_SPEED()) {
      const std::string strKey(GetSpeedInfoKeyName(row.SPEED_KEY));
      // The record is ensured first, so the ticks added next have one to go to.
      pContent->EnsureSpeedRecord(changes, strKey);
      // Minutes become ticks in double, and the cast drops any fraction. At 1e7 ticks a second, 30
      // minutes are 18,000,000,000 ticks, more than 32 bits hold.
      pContent->AddSpeedTicks(
          changes, strKey,
          static_cast<int64_t>(static_cast<double>(row.MINUTES) * static_cast<double>(ServerGrants::kTicksPerMinute)));
    }
  }
  for (const stInitPostBox& row : pInit->LIST_INIT_POSTBOX()) {
    // Title and description are looked up now, so the mail is handed text in the language of this
    // moment, not keys.
    grants.PushPostBox(Text(row.TITLE), Text(row.DESC), row.POST_TYPE, row.ITEM_TEMPLATE_KEY, row.COUNT);
  }
  if (IGrantContent* pContent = GrantContent::Get()) {
    for (const stInitTombData& row : pInit->LIST_INIT_TOMB()) {
      int32_t nRankGroup = 0;
      // The lookup serves as the check that the tomb is known; the rank group it fills in is not
      // used further.
      if (pContent->GetTombRankGroup(row.TOMB_TEMPLATE_KEY, nRankGroup)) {
        pContent->AddTomb(changes, row.TOMB_TEMPLATE_KEY, row.ACCOUNT_LEVEL);
      }
    }
  }
  links.MakeAltar(changes, kFirstAltarKey);
}

// Runs for new and known accounts alike. Results are ignored because the full answer follows
// anyway, whereas _UpdateWork uses them to decide on a push. MakeRefinery and MakeSpecialAttend
// are not part of that periodic pass.
void VirtualServerManager::_LoginRefresh(PacketChangeSet& changes) {
  IServerLifecycleLinks& links = ServerLinks();
  _CheckDailyPassReward(changes);
  // The login passes true, the periodic pass false.
  links.RefreshMission(changes, true);
  links.RefreshWraithTower(changes);
  links.RefreshDailyDungeon(changes);
  links.MakeRefinery(changes);
  links.MakeSpecialAttend(changes);
  links.RefreshShop(changes);
  links.RefreshPostBox(changes);
}

// Shared by the login and the periodic pass, where a true result causes a push.
bool VirtualServerManager::_CheckDailyPassReward(PacketChangeSet& changes) {
  auto* pCharacters = changes.USER().GetManager<CharacterInstanceManager>();
  // Stands in when the store has no character manager, so the check still runs, with no characters
  // owned.
  static const std::vector<std::string> s_listNone;
  return ServerLinks().CheckDailyPassReward(changes,
                                            pCharacters ? pCharacters->GetHaveCharacterTemplateList() : s_listNone);
}
