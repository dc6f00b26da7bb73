#include "server/VirtualServerManager.h"

#include <utility>

#include "core/DummyScript.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/ItemChargeManager.h"
#include "platform/engine/Log.h"
#include "server/ServerGrants.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerBodyProcess.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

#ifdef VORNA_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// What the periodic pass pushes, in this order, each with its changed records only.
constexpr ePacketBodyType kUpdateSections[] = {
    ePacketBodyType::ITEM_UPDATE,          ePacketBodyType::MISSION_UPDATE, ePacketBodyType::WRAITH_TOWER_UPDATE,
    ePacketBodyType::POSTBOX_UPDATE,       ePacketBodyType::SHOP_UPDATE,    ePacketBodyType::SECRET_SHOP_UPDATE,
    ePacketBodyType::DAILY_DUNGEON_UPDATE,
};

// Adds what a request's local step changed to its community answer: a member the answer lacks is
// added, two objects under one name are merged the same way (the answer's values first), and two
// arrays (deletions, rewards) become the step's elements followed by the answer's.
void MergeParkedAnswer(const json::NodePtr& answer, const json::NodePtr& parked) {
  for (const auto& [strKey, value] : parked->Members()) {
    const json::NodePtr current = answer->Get(strKey);
    if (!current) {
      answer->Set(strKey, value);
    } else if (current->IsObject() && value && value->IsObject()) {
      MergeParkedAnswer(current, value);
    } else if (current->IsArray() && value && value->IsArray()) {
      json::NodePtr listAll = json::Node::MakeArray();
      for (const json::NodePtr& element : value->Elements()) listAll->Add(element);
      for (const json::NodePtr& element : current->Elements()) listAll->Add(element);
      answer->Set(strKey, listAll);
    }
  }
}

}  // namespace

IServerLifecycleLinks& ServerLinks() {
  static IServerLifecycleLinks s_none;
  IServerLifecycleLinks* pLinks = ServerLifecycleLinks::Get();
  return pLinks ? *pLinks : s_none;
}

VirtualServerManager::VirtualServerManager() : m_Community(std::make_unique<VirtualServerCommunity>(*this)) {}

VirtualServerManager::~VirtualServerManager() {
  // The pending save runs on the state machine's object and would resume into this server.
  if (StateManager* pHost = m_SaveHost.Get()) pHost->StopRoutine(m_SaveRoutine);
  _StopHostRoutines();
}

void VirtualServerManager::_StopHostRoutines() {
  DummyScript* pHost = m_UpdateHost.Get();
  if (!pHost) return;
  if (m_UpdateRoutine) pHost->StopRoutine(m_UpdateRoutine);
  if (m_LoadRoutine) pHost->StopRoutine(m_LoadRoutine);
  if (m_WatchRoutine) pHost->StopRoutine(m_WatchRoutine);
}

void VirtualServerManager::InitData() {
  if (!m_Database) {
    if (IServerStoreFactory* pFactory = StoreFactory::Get()) m_Database = pFactory->MakeStore();
    if (!m_Database) m_Database = std::make_unique<BaseDataBase>();
  }
  m_Database->InitData();
  VirtualServerBodyProcess::InitData();
  _RegisterHandlers(kDeveloperBuild);
  if (!m_UpdateRoutine || !m_UpdateHost) {
    m_UpdateHost = VornaGlobal::GetDummyScript();
    m_bUpdateEnded = false;
    m_UpdateRoutine = m_UpdateHost->StartRoutine(_UpdateServerManager());
  }
  m_Community->Start();
}

void VirtualServerManager::_RegisterHandlers(bool bDeveloperBuild) {
  std::map<ePacketMessageType, PacketHandlerPtr> dicServed;
  auto serve = [&](const stPacketHandlerEntry& entry) {
    const stHandlerTableRow* pRow = FindHandlerTableRow(entry.m_eType);
    const std::string strType = GetPacketMessageTypeName(entry.m_eType);
    if (!pRow || !entry.m_pHandler) {
      engine::Log("No handler table line for " + strType + "; its handler is dropped");
      return;
    }
    if (!bDeveloperBuild && (entry.m_bDeveloperOnly || IsDeveloperOnlyType(entry.m_eType))) return;
    if (!dicServed.emplace(entry.m_eType, entry.m_pHandler).second) {
      engine::Log("A second handler for " + strType + " is dropped");
    }
  };
  for (const stPacketHandlerEntry& entry : GetServerPacketHandlers()) serve(entry);
  for (const stPacketHandlerEntry& entry : PacketHandlerRegistry::GetEntries()) serve(entry);

  const PacketHandlerPtr pUnserved = std::make_shared<UnservedPacketHandler>();
  for (const stHandlerTableRow& row : GetHandlerTable()) {
    if (!bDeveloperBuild && IsDeveloperOnlyType(row.m_eType)) continue;
    const auto it = dicServed.find(row.m_eType);
    if (!_AddHandler(row.m_eType, it != dicServed.end() ? it->second : pUnserved)) {
      engine::Log("The handler table holds " + GetPacketMessageTypeName(row.m_eType) + " twice");
    }
  }
}

void VirtualServerManager::Register(ePacketMessageType eType, ClientMessageHandler fnHandler) {
  if (eType == ePacketMessageType::NONE) {
    m_PublicHandler = std::move(fnHandler);
  } else {
    m_dicResultHandler[eType] = std::move(fnHandler);
  }
}

bool VirtualServerManager::_AddHandler(ePacketMessageType eType, PacketHandlerPtr pHandler) {
  if (!pHandler) return false;
  return m_dicMessageHandler.emplace(eType, std::move(pHandler)).second;
}

void VirtualServerManager::ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) {
  const auto it = m_dicMessageHandler.find(eType);
  if (eType == ePacketMessageType::LOGIN && HasHandler(eType)) {
    _Login(body);
  } else if (m_Community->ForwardRequest(eType, body)) {
    // Answered when the community server's answer comes in.
  } else if (it != m_dicMessageHandler.end()) {
    // The table may be replaced by nothing while the handler runs; keep this one alive.
    const PacketHandlerPtr pHandler = it->second;
    _RunHandler(eType, body, pHandler);
  }
  if (m_bLoadComplete && eType != ePacketMessageType::LOGIN) _CheckOffline();
  SaveRequest(kRequestSaveDelay);
}

ePacketResult VirtualServerManager::_PacketBodyProcess(ePacketMessageType eType, const json::NodePtr& body,
                                                       ServerDataSet*& pDataSet) {
  pDataSet = nullptr;
  if (!m_Database) return ePacketResult::UNKNOWN_USER;
  m_Database->ClearPacketData(eType);
  pDataSet = m_Database->GetPacketData(eType);
  if (!pDataSet) return ePacketResult::CONDITION_FAILED;
  const ePacketResult eResult = VirtualServerBodyProcess::ProcessBody(eType, body, m_Database.get());
  // A refused body leaves no half-read arguments behind.
  if (!IsPacketSuccess(eResult)) pDataSet->Clear();
  return eResult;
}

void VirtualServerManager::_RunHandler(ePacketMessageType eType, const json::NodePtr& body,
                                       const PacketHandlerPtr& pHandler) {
  const IPacketHandler& handler = *pHandler;
  if (auto pCommunity = std::dynamic_pointer_cast<const ICommunityPacketHandler>(pHandler)) {
    _RunCommunityHandler(eType, body, std::move(pCommunity));
    return;
  }
  if (const auto* pDeferred = dynamic_cast<const IDeferredPacketHandler*>(&handler)) {
    _RunDeferredHandler(eType, body, *pDeferred);
    return;
  }
  json::NodePtr answer = json::Node::MakeObject();
  ServerDataSet* pDataSet = nullptr;
  ePacketResult eResult = _PacketBodyProcess(eType, body, pDataSet);
  if (IsPacketSuccess(eResult)) {
    PacketChangeSet changes(*m_Database);
    eResult = handler.Run(stPacketRequest{eType, *pDataSet, *m_Database}, changes);
    // A refusal edits nothing, unless its handler keeps a change of its own on purpose.
    if (IsPacketSuccess(eResult) || !changes.IsEmpty()) changes.WriteAnswer(answer);
  }
  if (!IsPacketSuccess(eResult)) VirtualServerBodyMaker::SetResult(answer, eResult);
  _PacketEndProcess(eType, answer, pDataSet);
}

void VirtualServerManager::_RunCommunityHandler(ePacketMessageType eType, const json::NodePtr& body,
                                                std::shared_ptr<const ICommunityPacketHandler> pHandler) {
  ServerDataSet* pDataSet = nullptr;
  ePacketResult eResult = _PacketBodyProcess(eType, body, pDataSet);
  const stHandlerTableRow* pRow = FindHandlerTableRow(eType);
  if (IsPacketSuccess(eResult) && (!pRow || pRow->m_eForward == eCommunityPacketType::NONE))
    eResult = ePacketResult::UNSERVED_REQUEST;
  stCommunityStep step;
  step.m_Received = body;
  json::NodePtr parked;
  if (IsPacketSuccess(eResult)) {
    PacketChangeSet changes(*m_Database);
    eResult = pHandler->RunLocalStep(stPacketRequest{eType, *pDataSet, *m_Database}, step, changes);
    // A refused local step changed nothing; what an applying step changed goes out with the
    // request's answer, now or with the community answer.
    if (IsPacketSuccess(eResult) && !changes.IsEmpty()) {
      parked = json::Node::MakeObject();
      changes.WriteAnswer(parked);
    }
  }
  if (!IsPacketSuccess(eResult) || !step.m_bSend) {
    json::NodePtr answer = parked ? parked : json::Node::MakeObject();
    VirtualServerBodyMaker::SetArrayData1(answer, step.m_Reward);
    if (!IsPacketSuccess(eResult)) VirtualServerBodyMaker::SetResult(answer, eResult);
    _PacketEndProcess(eType, answer, pDataSet);
    return;
  }
  if (parked && step.m_bEchoChanges) {
    _PacketEndProcess(ePacketMessageType::ECHO, parked, nullptr);
    parked = nullptr;
  }
  // The step's reward array goes out with its changes, ahead of the completion's own entries.
  if (step.m_Reward && step.m_Reward->IsArray() && step.m_Reward->Size() > 0) {
    if (!parked) parked = json::Node::MakeObject();
    parked->Set(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1), step.m_Reward);
  }
  // The completion reads the request as it was sent; a later request of the type clears the
  // data set the store keeps for it.
  auto pRequest = std::make_shared<ServerDataSet>(*pDataSet);
  pDataSet->Clear();
  const ePacketMessageType eAnswerType = GetCommunityAnswerType(eType);
  std::weak_ptr<int> pLife = m_pLife;
  auto fnComplete = [this, pLife, eType, eAnswerType, pHandler, pRequest, parked](
                        eCommunityPacketType, const json::NodePtr& communityAnswer, ePacketResult eAnswered) {
    if (pLife.expired()) return;
    json::NodePtr answer = communityAnswer && communityAnswer->IsObject() ? communityAnswer : json::Node::MakeObject();
    bool bChanged = false;
    if (m_Database) {
      PacketChangeSet changes(*m_Database);
      pHandler->Complete(stCommunityAnswer{stPacketRequest{eType, *pRequest, *m_Database}, answer, eAnswered}, changes);
      bChanged = !changes.IsEmpty();
      if (bChanged) changes.WriteAnswer(answer);
    }
    if (parked) MergeParkedAnswer(answer, parked);
    _PacketEndProcess(eAnswerType, answer, nullptr);
    // What the answer changed is stored soon, not only with the next request's save.
    if (bChanged) SaveRequest(kDeferredSaveDelay);
  };
  auto fnCheck = [this, eType, pHandler, pRequest](const json::NodePtr& communityAnswer) {
    return !m_Database || pHandler->MatchesAnswer(stPacketRequest{eType, *pRequest, *m_Database}, communityAnswer);
  };
  // The link's completions die with the link, which this server owns.
  SendCommunityRequest(pRow->m_eForward, step.m_Body,
                       stCommunityWait{eAnswerType, std::move(fnComplete), std::move(fnCheck)});
}

void VirtualServerManager::_RunDeferredHandler(ePacketMessageType eType, const json::NodePtr& body,
                                               const IDeferredPacketHandler& handler) {
  ServerDataSet* pDataSet = nullptr;
  const ePacketResult eResult = _PacketBodyProcess(eType, body, pDataSet);
  if (!IsPacketSuccess(eResult)) {
    json::NodePtr answer = json::Node::MakeObject();
    VirtualServerBodyMaker::SetResult(answer, eResult);
    _PacketEndProcess(eType, answer, pDataSet);
    return;
  }
  std::weak_ptr<int> pLife = m_pLife;
  auto fnFinish = [this, pLife, eType](const IDeferredPacketHandler::ApplyStep& fnApply) {
    if (pLife.expired() || !m_Database) return;
    json::NodePtr answer = json::Node::MakeObject();
    PacketChangeSet changes(*m_Database);
    const ePacketResult eApplied = fnApply ? fnApply(changes) : ePacketResult::CONDITION_FAILED;
    changes.WriteAnswer(answer);
    VirtualServerBodyMaker::SetResult(answer, eApplied);
    _PacketEndProcess(eType, answer, nullptr);
    SaveRequest(kDeferredSaveDelay);
  };
  handler.Start(stPacketRequest{eType, *pDataSet, *m_Database}, body, std::move(fnFinish));
  // The exchange keeps what it needs of the request; its parsed values go now.
  if (ServerDataSet* pHeld = m_Database ? m_Database->GetPacketData(eType) : nullptr) pHeld->Clear();
}

void VirtualServerManager::_PacketEndProcess(ePacketMessageType eType, const json::NodePtr& answer,
                                             ServerDataSet* pDataSet) {
  if (pDataSet) pDataSet->Clear();
  if (m_PublicHandler) m_PublicHandler(eType, answer);
  const auto it = m_dicResultHandler.find(eType);
  if (it != m_dicResultHandler.end() && it->second) it->second(eType, answer);
  _RefreshPortraitMissions();
}

bool VirtualServerManager::AddCouponItems(const std::vector<stCouponReward>& listReward) {
  if (!m_Database || !m_bLoadComplete) return false;
  PacketChangeSet changes(*m_Database);
  ServerGrants(changes).AddCouponItems(listReward);
  json::NodePtr push = json::Node::MakeObject();
  changes.WriteAnswer(push);
  if (m_PublicHandler) m_PublicHandler(ePacketMessageType::NONE, push);
  SaveRequest(kRequestSaveDelay);
  return true;
}

void VirtualServerManager::_RefreshPortraitMissions() {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  if (lNow < m_lRefreshPortraitCheckTicks) return;
  m_lRefreshPortraitCheckTicks = lNow + kPortraitCheckTicks;
  if (!m_Database || !VirtualServerBodyMaker::FindSectionManager(*m_Database, ePacketBodyType::MISSION_UPDATE)) {
    return;
  }
  if (IPortraitMissionPass* pPass = PortraitMissions::Get()) pPass->PayCompletedPortraits(*m_Database);
  // Sent also when nothing qualified: it carries whatever item and mission records are still owed.
  json::NodePtr push = json::Node::MakeObject();
  VirtualServerBodyMaker::SetChangeItem(push, m_Database.get(), true);
  VirtualServerBodyMaker::SetChangeMission(push, m_Database.get(), true);
  if (m_PublicHandler) m_PublicHandler(ePacketMessageType::NONE, push);
}

void VirtualServerManager::_CheckOffline() {
  if (!m_Database) return;
  UserInstance& account = m_Database->USER_INSTANCE();
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  double dSeconds = 0;
  if (account.LAST_REQUEST_TICKS() != 0) dSeconds = static_cast<double>(lNow - account.LAST_REQUEST_TICKS()) / 1e7;
  account.LAST_REQUEST_TICKS(lNow);
  _OfflineProcess(dSeconds);
}

void VirtualServerManager::CloseCommunitySocket() { m_Community->CloseCommunitySocket(); }

bool VirtualServerManager::SaveRequest(float fDelay) {
  if (!m_Database || !m_bLoadComplete || m_bSaveWait || IsSavePending() || m_Database->DUPLICATE_LOGIN()) return false;
  StateManager* pHost = StateManager::Instance();
  if (!pHost) return false;
  m_bSavePending = true;
  m_SaveHost = pHost;
  m_SaveRoutine = pHost->StartRoutine(_DelaySave(fDelay));
  return true;
}

void VirtualServerManager::StopSaveRequestCoroutine() {
  if (StateManager* pHost = m_SaveHost.Get(); pHost && m_bSavePending) pHost->StopRoutine(m_SaveRoutine);
  m_SaveRoutine = {};
  m_bSavePending = false;
}

engine::Routine VirtualServerManager::_UpdateServerManager() {
  // One wait object for the whole run, restarted every tick.
  WaitForSecondsRealTimeOptimized wait(kUpdateSeconds);
  co_await wait;
  int64_t lNextRefresh = 0;
  for (;;) {
    if (m_Database && m_bLoadComplete) {
      if (m_Database->DUPLICATE_LOGIN()) {
        // Told once; another device owns the account now, so nothing here runs again.
        m_bUpdateEnded = true;
        if (m_PublicHandler) m_PublicHandler(ePacketMessageType::DUPLICATE_LOGIN, json::Node::MakeObject());
        co_return;
      }
      if (VornaTimeManager::Instance()->IsValidTime()) {
        if (m_nUpdateSkipCount >= 1) {
          --m_nUpdateSkipCount;
        } else {
          _UpdateWork(lNextRefresh);
        }
      }
    }
    wait.RefreshTime();
    co_await wait;
  }
}

bool VirtualServerManager::_UpdateWork(int64_t& lNextRefresh) {
  BaseDataBase& user = *m_Database;
  IServerLifecycleLinks& links = ServerLinks();
  PacketChangeSet changes(user);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // Every call is made, whatever the ones before it found.
  const bool bCharged = ItemChargeManager::Instance()->CheckCharge(&user);
  const bool bSecretShop = links.RefreshSecretPackage(changes);
  bool bPush = bCharged || bSecretShop;
  if (lNextRefresh < lNow) {
    bool bRefreshed = _CheckDailyPassReward(changes);
    bRefreshed = links.RefreshMission(changes, false) || bRefreshed;
    bRefreshed = links.RefreshWraithTower(changes) || bRefreshed;
    bRefreshed = links.RefreshShop(changes) || bRefreshed;
    bRefreshed = links.RefreshPostBox(changes) || bRefreshed;
    bRefreshed = links.RefreshDailyDungeon(changes) || bRefreshed;
    ServerGrants grants(changes);
    for (const stLiveRewardEvent& event : links.GetCurrentValidEvent(lNow)) {
      if (event.EVENT_TYPE != eEventSystemDataType::REWARD_ITEM &&
          event.EVENT_TYPE != eEventSystemDataType::REWARD_TOMB) {
        continue;
      }
      // An event is done only once its mail is in the mailbox; a reward of nothing, or a mail the
      // mailbox refused, stays due instead of being lost.
      if (event.ITEM_TKEY.empty() || !(event.ITEM_COUNT > 0)) continue;
      const ePostRewardType eReward =
          event.EVENT_TYPE == eEventSystemDataType::REWARD_TOMB ? ePostRewardType::TOMB : ePostRewardType::ITEM;
      if (!grants.PushPostBox(event.POSTBOX_TITLE, event.POSTBOX_DESC, eReward, event.ITEM_TKEY, event.ITEM_COUNT))
        continue;
      links.CompleteEvent(event.KEY, event.HAVE_DATE, true);
      bRefreshed = true;
    }
    lNextRefresh = lNow + kRefreshGroupTicks;
    bPush = bPush || bRefreshed;
  }
  if (!bPush) return false;
  json::NodePtr push = json::Node::MakeObject();
  for (ePacketBodyType eSection : kUpdateSections)
    VirtualServerBodyMaker::SetChangeSection(push, eSection, &user, true);
  if (m_PublicHandler) m_PublicHandler(ePacketMessageType::NONE, push);
  SaveRequest(kRequestSaveDelay);
  return true;
}

engine::Routine VirtualServerManager::_DelaySave(float fDelay) {
  co_await engine::WaitRealSeconds{fDelay};
  m_bSavePending = false;
  // A login elsewhere seen meanwhile keeps this copy from overwriting the newer one.
  if (m_Database && !m_Database->DUPLICATE_LOGIN()) m_Database->Save();
}

bool VirtualServerManager::IsCommunityOpen() const {
  // The link keeps a frame it cannot send at once for the next login; a socket still closing, or
  // open but not logged in, would keep the report, so only a logged-in open socket counts.
  return m_Community->IS_OPEN() && m_Community->CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE;
}

void VirtualServerManager::SendCommunityPacket(eCommunityPacketType eType, const json::NodePtr& body) {
  m_Community->SendPacket(eType, body);
}

void VirtualServerManager::SendCommunityRequest(eCommunityPacketType eType, const json::NodePtr& body,
                                                stCommunityWait wait) {
  m_Community->SendPacket(eType, body, std::move(wait));
}
