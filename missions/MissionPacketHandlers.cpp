#include "missions/MissionPacketHandlers.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/CouponExchange.h"
#include "missions/MissionInstanceManager.h"
#include "missions/QuizInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

using Body = ePacketBodyType;
using Kind = eMissionInfoType;

// The set a claim of that kind reads; null for a kind that is not claimed by request (portraits
// pay themselves, the plain event set has no claims, and the guide set claims one step at a time).
const InstanceDictionary<MissionInstanceData>* ClaimSet(const MissionInstanceManager& missions, int32_t nKind,
                                                        bool bWholeSet) {
  switch (static_cast<Kind>(nKind)) {
    case Kind::DAILY:
      return &missions.DIC_DAILY();
    case Kind::WEEKLY:
      return &missions.DIC_WEEK();
    case Kind::ACHIEVEMENT:
      return &missions.DIC_ACHIEVEMENT();
    case Kind::EVENT_MISSION:
      return &missions.DIC_EVENT_MISSION();
    case Kind::GUIDE:
      return bWholeSet ? nullptr : &missions.DIC_GUIDE_MISSION();
    default:
      return nullptr;
  }
}

// What a claim paid, summed per reward in the order each first appeared.
class PaidSummary {
 public:
  void Add(eItemPackageType eType, const std::string& strKey, double dCount) {
    for (stItemPackageInstance& paid : m_listPaid) {
      if (paid.ITEM_PACKAGE_TYPE == eType && paid.DATA_KEY() == strKey) {
        paid.COUNT(paid.COUNT() + dCount);
        return;
      }
    }
    m_listPaid.push_back({eType, strKey, dCount});
  }
  bool IsEmpty() const { return m_listPaid.empty(); }
  json::NodePtr ToArray() const {
    const json::NodePtr listReward = json::Node::MakeArray();
    for (const stItemPackageInstance& paid : m_listPaid) listReward->Add(paid.ToDictionary());
    return listReward;
  }

 private:
  std::vector<stItemPackageInstance> m_listPaid;
};

void PayItem(ServerGrants& grants, const BaseDataBase& user, const std::string& strKey, double dCount,
             const std::string& strReason, PaidSummary* pSummary) {
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
  if (!pTemplate) return;
  // An artifact is held once: a second one is not paid, and the step is claimed all the same.
  if (pTemplate->ITEM_TYPE() == eItemType::ITEM_TYPE_ARTIFACT) {
    const auto* pItems = user.GetManager<ItemInstanceManager>();
    if (pItems && pItems->GetItemCount(strKey) > 0) return;
  }
  if (grants._IncreaseItemCount(strKey, dCount, strReason) && pSummary)
    pSummary->Add(eItemPackageType::E_ITEM_PACKAGE_ITEM, strKey, dCount);
}

// Tombs of the template for each whole number below the count; a template the tomb table lacks
// pays nothing.
void PayTomb(ServerGrants& grants, const std::string& strKey, double dCount, PaidSummary* pSummary) {
  const IGrantContent* pContent = GrantContent::Get();
  int32_t nRankGroup = 0;
  if (!pContent || !pContent->GetTombRankGroup(strKey, nRankGroup) || !(dCount > 0)) return;
  grants._CalcTombPackage({eItemPackageType::E_ITEM_PACKAGE_TOMB, strKey, dCount}, nullptr, true, true);
  if (pSummary) pSummary->Add(eItemPackageType::E_ITEM_PACKAGE_TOMB, strKey, std::ceil(dCount));
}

// One draw of the package with a place for each of its entries; the step's count is not used.
void PayPackage(ServerGrants& grants, BaseDataBase& user, const std::string& strKey, const std::string& strReason,
                PaidSummary* pSummary) {
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(strKey);
  if (!pPackage) return;
  std::vector<std::string> listHave;
  if (auto* pCharacters = user.GetManager<CharacterInstanceManager>())
    listHave = pCharacters->GetHaveCharacterTemplateList();
  const auto nPlaces = static_cast<int32_t>(pPackage->LIST_TOTAL_PACKAGE_INFO().size());
  for (const stItemPackageInstance& drawn :
       pPackage->GetPackageInstance(nPlaces, user.GetAccountLevel(), &listHave, 1)) {
    if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
      // A tomb key is no item: paid as an item it would be lost.
      PayTomb(grants, drawn.DATA_KEY(), drawn.COUNT(), pSummary);
    } else if (grants._IncreaseItemCount(drawn.DATA_KEY(), drawn.COUNT(), strReason) && pSummary) {
      pSummary->Add(eItemPackageType::E_ITEM_PACKAGE_ITEM, drawn.DATA_KEY(), drawn.COUNT());
    }
  }
}

// Pays the step the record stands on by its reward kind (a missing template or package pays
// nothing), counts the claim for the set's "complete n missions" steps, then climbs one step.
void ClaimStep(MissionInstanceData& mission, Kind eKind, const std::string& strReason, PacketChangeSet& changes,
               PaidSummary* pSummary) {
  BaseDataBase& user = changes.USER();
  ServerGrants grants(changes);
  if (const stMissionTemplateData* pStep = mission.MISSION_TEMPLATE()->FindMissionTemplateData(
          mission.MISSION_LEVEL(), mission.MISSION_SPECIAL_LEVEL())) {
    switch (pStep->REWARD_ITEM_TYPE) {
      case eMissionRewardType::ITEM:
        PayItem(grants, user, pStep->REWARD_ITEM_TKEY, pStep->REWARD_ITEM_COUNT, strReason, pSummary);
        break;
      case eMissionRewardType::TOMB:
        PayTomb(grants, pStep->REWARD_ITEM_TKEY, 1, pSummary);
        break;
      case eMissionRewardType::PACKAGE:
        PayPackage(grants, user, pStep->REWARD_ITEM_TKEY, strReason, pSummary);
        break;
    }
  }
  if (IGrantMissionProgress* pProgress = GrantMissionProgress::Get())
    pProgress->ApplyMissionComplete(changes, static_cast<int32_t>(eKind), "", 1);
  mission.IncreaseMissionLevel();
}

// A claim answers its item, tomb and mission sections, in that order, even when nothing was paid.
MissionInstanceManager* EditClaimSections(PacketChangeSet& changes) {
  changes.Edit(Body::ITEM_UPDATE);
  changes.Edit(Body::TOMB_UPDATE);
  return changes.Edit<MissionInstanceManager>(Body::MISSION_UPDATE);
}

bool CanClaim(const MissionInstanceData& mission, const BaseDataBase& user) {
  return !mission.IsMax() && MissionInstanceManager::MissionCompleteCheck(&mission, &user);
}

// MISSION_COMPLETE: one step of the record with id LONG_DATA_1 in the set INT_DATA_1.
struct stMissionComplete {
  struct stPlan {
    Kind m_eKind = Kind::DAILY;
    int64_t m_lUniqueID = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pMissions = request.m_User.GetManager<MissionInstanceManager>();
    const int32_t nKind = request.m_Data.GetInteger(Body::INT_DATA_1);
    const InstanceDictionary<MissionInstanceData>* pSet = pMissions ? ClaimSet(*pMissions, nKind, false) : nullptr;
    if (!pSet) return ePacketResult::UNKNOWN_MISSION;
    plan.m_eKind = static_cast<Kind>(nKind);
    plan.m_lUniqueID = request.m_Data.GetLong(Body::LONG_DATA_1);
    const MissionInstanceData* pMission = pSet->Find(plan.m_lUniqueID);
    if (!pMission) return ePacketResult::UNKNOWN_MISSION;
    if (pMission->IsMax()) return ePacketResult::MISSION_MAX_LEVEL;
    if (!MissionInstanceManager::MissionCompleteCheck(pMission, &request.m_User))
      return ePacketResult::MISSION_NOT_COMPLETE;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pMissions = EditClaimSections(changes);
    MissionInstanceData* pMission = pMissions->GetInstanceData(plan.m_lUniqueID);
    std::string strReason = "MissionComplete[";
    strReason.append(GetMissionInfoTypeName(plan.m_eKind)).append("] ");
    if (const stMissionTemplateData* pStep = pMission->MISSION_TEMPLATE()->FindMissionTemplateData(
            pMission->MISSION_LEVEL(), pMission->MISSION_SPECIAL_LEVEL())) {
      strReason.append(pStep->NAME).append(" / ").append(pStep->DESC);
    }
    ClaimStep(*pMission, plan.m_eKind, strReason, changes, nullptr);
    // Each guide step counts from nothing.
    if (plan.m_eKind == Kind::GUIDE) pMission->MISSION_VALUE(0);
  }
};

// MISSION_ALL_RECV: every reachable step of every record of the set INT_DATA_1, the paid rewards
// listed in ARRAY_DATA_1. A record is climbed as far as its value reaches before the next is
// visited, so later records see the claims counted before them.
struct stMissionAllRecv {
  struct stPlan {
    Kind m_eKind = Kind::DAILY;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pMissions = request.m_User.GetManager<MissionInstanceManager>();
    const int32_t nKind = request.m_Data.GetInteger(Body::INT_DATA_1);
    if (!pMissions || !ClaimSet(*pMissions, nKind, true)) return ePacketResult::UNKNOWN_MISSION;
    plan.m_eKind = static_cast<Kind>(nKind);
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pMissions = EditClaimSections(changes);
    // The ids first: the claims count progress into the set being walked.
    std::vector<int64_t> listID;
    for (const auto& [lUniqueID, pMission] : *ClaimSet(*pMissions, static_cast<int32_t>(plan.m_eKind), true))
      listID.push_back(lUniqueID);
    PaidSummary summary;
    for (const int64_t lUniqueID : listID) {
      MissionInstanceData* pMission = pMissions->GetInstanceData(lUniqueID);
      while (pMission && CanClaim(*pMission, request.m_User)) {
        std::string strReason = "MissionComplete[";
        strReason.append(GetMissionInfoTypeName(pMission->MISSION_TYPE()))
            .append("] ")
            .append(pMission->MISSION_TEMPLATE_KEY());
        ClaimStep(*pMission, plan.m_eKind, strReason, changes, &summary);
      }
    }
    if (!summary.IsEmpty()) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), summary.ToArray());
  }
};

// Every "{0}" of a string-table text filled with the day number.
std::string AttendMailTitle(const std::string& strKey, int64_t lDay) {
  std::string strText = StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(strKey) : strKey;
  const std::string strDay = std::to_string(lDay);
  for (size_t nAt = strText.find("{0}"); nAt != std::string::npos; nAt = strText.find("{0}", nAt + strDay.size()))
    strText.replace(nAt, 3, strDay);
  return strText;
}

// ATTEND: today's check-in on the calendar STRING_DATA_1, its row mailed. SERVER_INT_DATA_1 is
// today's day of the month.
struct stAttend {
  struct stPlan {
    const AttendanceTemplateData* m_pAttend = nullptr;
    // A period calendar without rows refuses its first check-in, and keeps the record it made.
    bool m_bKeepNewRecord = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pAttend =
        AttendanceTemplateManager::Instance()->GetTemplateData(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!plan.m_pAttend) return ePacketResult::UNKNOWN_ATTEND;
    const VornaTimeManager* pTime = VornaTimeManager::Instance();
    const int64_t lToday = pTime->TODAY_DATE_TICKS();
    const bool bOpen = plan.m_pAttend->ATTENDANCE_TYPE() == eAttendanceType::PERIOD
                           ? plan.m_pAttend->START_TIME() <= lToday && lToday <= plan.m_pAttend->END_TIME()
                           : pTime->NOW().Month() == plan.m_pAttend->MONTH();
    if (!bOpen) return ePacketResult::ATTEND_TIME_OVER;
    const auto* pRecords = request.m_User.GetManager<AttendanceInstanceManager>();
    if (!pRecords) return ePacketResult::CONDITION_FAILED;
    if (const AttendanceInstanceData* pRecord = pRecords->GetInstanceData(plan.m_pAttend)) {
      if (pRecord->IsCurrentComplete()) return ePacketResult::ATTEND_ALREADY;
    } else if (plan.m_pAttend->ATTENDANCE_TYPE() == eAttendanceType::PERIOD && plan.m_pAttend->GetRewardCount() == 0) {
      plan.m_bKeepNewRecord = true;
      return ePacketResult::ATTEND_ALREADY;
    }
    return ePacketResult::SUCCESS;
  }
  static void ApplyRefused(const stPacketRequest& request, const stPlan& plan, ePacketResult eResult,
                           PacketChangeSet& changes) {
    (void)request;
    if (eResult != ePacketResult::ATTEND_ALREADY) return;
    auto* pRecords = changes.Edit<AttendanceInstanceManager>(Body::ATTEND_UPDATE);
    if (pRecords && plan.m_bKeepNewRecord) pRecords->AddInstanceData(plan.m_pAttend);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::POSTBOX_UPDATE);
    auto* pRecords = changes.Edit<AttendanceInstanceManager>(Body::ATTEND_UPDATE);
    AttendanceInstanceData* pRecord = pRecords->GetInstanceData(plan.m_pAttend);
    if (!pRecord) pRecord = pRecords->AddInstanceData(plan.m_pAttend);
    stAttendanceReward reward;
    const bool bReward = pRecord->TodayRewardData(reward);
    const int32_t nDay = VornaTimeManager::Instance()->NOW().Day();
    pRecord->SetAttend(nDay);
    const int64_t lMailDay =
        plan.m_pAttend->ATTENDANCE_TYPE() == eAttendanceType::MONTH ? nDay : pRecord->ATTEND_VALUE();
    if (bReward) {
      ServerGrants(changes).PushPostBox(AttendMailTitle(reward.POST_TITLE, lMailDay), reward.POST_DESC,
                                        ePostRewardType::ITEM, reward.ITEM_TKEY, reward.COUNT);
    }
    VirtualServerBodyMaker::SetTempInt1(changes.EXTRA(), nDay);
  }
};

// QUIZ_CORRECT: STRING_DATA_1 = the quiz key, INT_DATA_1 = the answer chosen. One answer per
// server day; a right one mails the question's reward and moves on to the next question. The
// quiz's dates are the screen's matter, not the server's.
struct stQuizCorrect {
  struct stPlan {
    const QuizTemplateData* m_pQuiz = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pQuiz = QuizTemplateManager::Instance()->GetTemplateData(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!plan.m_pQuiz) return ePacketResult::UNKNOWN_QUIZ;
    const auto* pRecords = request.m_User.GetManager<QuizInstanceManager>();
    if (!pRecords) return ePacketResult::CONDITION_FAILED;
    const QuizInstanceData* pRecord = pRecords->GetInstanceData(std::string_view(plan.m_pQuiz->KEY()));
    if (pRecord && pRecord->LAST_QUIZ_DATE_TICKS() == VornaTimeManager::Instance()->TODAY_DATE_TICKS())
      return ePacketResult::ALREADY_QUIZ;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::POSTBOX_UPDATE);
    auto* pRecords = changes.Edit<QuizInstanceManager>(Body::QUIZ_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::TOMB_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    QuizInstanceData* pRecord = pRecords->AddInstanceData(plan.m_pQuiz);
    const QuizInfoData* pList = QuizTemplateManager::Instance()->GetQuizInfoData(plan.m_pQuiz->QUIZ_INFO_KEY());
    const int32_t nIndex = pRecord->PROCESS_COUNT();
    stQuizInfoData question;
    const stQuizInfoData* pQuestion = pList && pList->GetQuizInfoData(nIndex, question) ? &question : nullptr;
    const bool bCorrect = pQuestion && request.m_Data.GetInteger(Body::INT_DATA_1) == pQuestion->CORRECT;
    if (bCorrect && (pQuestion->REWARD_TYPE == static_cast<int32_t>(ePostRewardType::ITEM) ||
                     pQuestion->REWARD_TYPE == static_cast<int32_t>(ePostRewardType::TOMB))) {
      ServerGrants(changes).PushPostBox(pQuestion->POST_TITLE, pQuestion->POST_DESC,
                                        static_cast<ePostRewardType>(pQuestion->REWARD_TYPE), pQuestion->REWARD_TKEY,
                                        pQuestion->REWARD_COUNT);
    }
    pRecord->LAST_QUIZ_INDEX(nIndex);
    pRecord->LAST_QUIZ_DATE_TICKS(VornaTimeManager::Instance()->TODAY_DATE_TICKS());
    if (bCorrect) pRecord->PROCESS_COUNT(nIndex + 1);
    VirtualServerBodyMaker::SetTempInt1(changes.EXTRA(), bCorrect ? 1 : 0);
  }
};

// BREEZE_RANKING: STRING_DATA_1 = the competition key. The ranking is the community server's; its
// answer goes back to the client unchanged.
struct stBreezeRanking {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set("TKEY", json::Node::MakeString(request.m_Data.GetString(Body::STRING_DATA_1)));
    return ePacketResult::SUCCESS;
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetMissionPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::MISSION_COMPLETE, MakePacketHandler<stMissionComplete>()},
      {ePacketMessageType::MISSION_ALL_RECV, MakePacketHandler<stMissionAllRecv>()},
      {ePacketMessageType::ATTEND, MakePacketHandler<stAttend>()},
      {ePacketMessageType::BREEZE_RANKING, MakeCommunityPacketHandler<stBreezeRanking>()},
      {ePacketMessageType::QUIZ_CORRECT, MakePacketHandler<stQuizCorrect>()},
      {ePacketMessageType::COUPON_NUMBER, MakeCouponNumberHandler()},
  };
  return s_listEntry;
}
