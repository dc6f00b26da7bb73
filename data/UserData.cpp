/*
 * Builds a user's set of record managers and answers questions about the user that draw on them.
 * MakeManager walks a fixed list of class names, the registry creates each one, and _AddManager
 * files it under its concrete type together with a function that can make it again. ResetAccount
 * uses those functions to swap in fresh managers. The queries look up a manager or an interface
 * and give a plain default, such as level 1, 0, null or false, when the user does not hold it.
 */
#include "data/UserData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/UpgradeCostManager.h"
#include "platform/engine/Log.h"

namespace {

struct stManagerClass {
  std::string_view m_strName;
  bool m_bServer;  // the store copy holds one too
};

// The size has to match the rows: too small does not compile, and too large leaves entries with an
// empty name. MakeManager adds managers in this order.
constexpr std::array<stManagerClass, 28> kManagerClasses = {{
    {"ItemInstanceManager", true},           {"CharacterInstanceManager", true},  {"StageInstanceManager", true},
    {"SkillInstanceManager", true},          {"TeamInstanceManager", true},       {"MissionInstanceManager", true},
    {"PostBoxInstanceManager", true},        {"WraithInstanceManager", true},     {"SpeedInstanceManager", true},
    {"AltarInstanceManager", true},          {"TombInstanceManager", true},       {"InfoInstanceManager", true},
    {"ShopInstanceManager", true},           {"DailyPassInstanceManager", true},  {"AutoInstanceManager", true},
    {"GuildInstanceManager", false},         {"RefineryInstanceManager", true},   {"ArenaInstanceManager", false},
    {"SecretShopInstanceManager", true},     {"AttendanceInstanceManager", true}, {"PetIncubatorInstanceManager", true},
    {"BreezeMissionInstanceManager", false}, {"ChatInfoInstanceManager", false},  {"QuizInstanceManager", true},
    {"WraithTowerInstanceManager", true},    {"ExchangeInstanceManager", true},   {"DailyDungeonInstanceManager", true},
    {"BattleSoulInstanceManager", true},
}};

// The data model's own managers need no feature folder to register them.
void RegisterDataModelManagers() {
  // Tested first because this runs on every MakeManager and AddManager call; an existing
  // registration stays as it is.
  if (!InstanceManagerRegistry::IsRegistered("CharacterInstanceManager")) {
    InstanceManagerRegistry::Register<CharacterInstanceManager>("CharacterInstanceManager");
  }
  if (!InstanceManagerRegistry::IsRegistered("InfoInstanceManager")) {
    InstanceManagerRegistry::Register<InfoInstanceManager>("InfoInstanceManager");
  }
}

// Halves to even; values out of int range (damaged data) saturate.
int32_t RoundToInt(double dValue) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double dRounded = std::nearbyint(dValue);
  // Written as a negation so that NaN also ends here. Casting NaN or an out-of-range double to an
  // integer is undefined, so both limits are tested before the cast.
  if (!(dRounded > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (dRounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(dRounded);
}

}  // namespace

UserData::UserData() : m_UserInstance(std::make_unique<UserInstance>()) {}

UserData::UserData(std::string strUniqueID) : m_UserInstance(std::make_unique<UserInstance>(std::move(strUniqueID))) {}

UserData::~UserData() = default;

std::vector<std::string_view> UserData::GetManagerClassNames(eInstanceManagerUseTarget eUseTarget) {
  std::vector<std::string_view> listName;
  for (const stManagerClass& managerClass : kManagerClasses) {
    // Only the SERVER target filters by the flag; any other target gets the whole list.
    if (eUseTarget != eInstanceManagerUseTarget::SERVER || managerClass.m_bServer) {
      listName.push_back(managerClass.m_strName);
    }
  }
  return listName;
}

void UserData::MakeManager(eInstanceManagerUseTarget eUseTarget) {
  RegisterDataModelManagers();
  for (std::string_view strName : GetManagerClassNames(eUseTarget)) {
    // Create would give no usable manager for an unknown name, so it is logged and left out, and
    // the user works without it.
    if (!InstanceManagerRegistry::IsRegistered(strName)) {
      engine::Log("No record manager is registered as " + std::string(strName) + "; the user has none");
      continue;
    }
    AddManager(strName, eUseTarget);
  }
}

void UserData::ResetAccount() {
  *m_UserInstance = UserInstance();
  // Both lists share one index. Replacing a manager destroys the old one, so pointers taken from
  // GetManagerData or a lookup before the reset must be fetched again. If a maker returns null,
  // the present manager stays.
  for (size_t i = 0; i < m_dicManager.size(); ++i) {
    if (std::unique_ptr<BaseInstanceManager> pEmpty = m_listMaker[i]()) m_dicManager[i].second = std::move(pEmpty);
  }
}

BaseInstanceManager* UserData::AddManager(std::string_view strClassName, eInstanceManagerUseTarget eUseTarget) {
  (void)eUseTarget;
  RegisterDataModelManagers();
  // The name is copied into the maker, since the maker runs again at a later reset, when the text
  // behind the view may be gone.
  return _AddManager(InstanceManagerRegistry::Create(strClassName),
                     [strName = std::string(strClassName)] { return InstanceManagerRegistry::Create(strName); });
}

BaseInstanceManager* UserData::_AddManager(std::unique_ptr<BaseInstanceManager> pManager, ManagerMaker fnMake) {
  if (!pManager) return nullptr;
  const BaseInstanceManager& manager = *pManager;
  // Taken through the reference, typeid gives the concrete class and not BaseInstanceManager, so
  // different managers get different keys.
  const std::type_index type(typeid(manager));
  if (_FindManager(type)) {
    engine::Log(std::string("The user holds a ") + type.name() + " already; the second is dropped");
    return nullptr;
  }
  // Both lists must grow together; ResetAccount pairs them by position.
  m_dicManager.emplace_back(type, std::move(pManager));
  m_listMaker.push_back(std::move(fnMake));
  return m_dicManager.back().second.get();
}

BaseInstanceManager* UserData::_FindManager(std::type_index type) const {
  for (const auto& [heldType, pManager] : m_dicManager) {
    // Matches the exact class only, so asking for a base class or an interface finds nothing here.
    if (heldType == type) return pManager.get();
  }
  return nullptr;
}

std::vector<BaseInstanceManager*> UserData::GetManagerData() const {
  // The pointers are borrowed, in the order the managers were added; the user still owns them.
  std::vector<BaseInstanceManager*> listManager;
  listManager.reserve(m_dicManager.size());
  for (const auto& [type, pManager] : m_dicManager) listManager.push_back(pManager.get());
  return listManager;
}

int64_t ExtendSubscriptionEndTicks(int64_t lEndTicks, int64_t lNowTicks, int64_t lAddTicks) {
  // An expired subscription restarts from now and a running one is prolonged: with now 800 and 100
  // added, an end of 500 gives 900 and an end of 1000 gives 1100.
  const int64_t lBase = std::max(lEndTicks, lNowTicks);
  int64_t lSum = 0;
  if (!__builtin_add_overflow(lBase, lAddTicks, &lSum)) return lSum;
  // A sum can only overflow in the direction of the added ticks, so their sign picks the limit.
  return lAddTicks > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool UserData::IsValidAuto() const {
  const IAutoLevelUpRecords* pAuto = _FindInterface<IAutoLevelUpRecords>();
  int64_t lEndTicks = 0;
  if (!pAuto || !pAuto->GetLevelUpEndTicks(lEndTicks)) return false;
  // The end itself no longer counts: a subscription ending exactly now is over.
  return lEndTicks > VornaTimeManager::Instance()->CURRENT_TICKS();
}

int32_t UserData::GetAccountLevel() const {
  const InfoInstanceManager* pInfo = GetManager<InfoInstanceManager>();
  if (!pInfo) return 1;
  const int32_t nMaxStage = RoundToInt(pInfo->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE));
  // One level per full 100 stages, but at least 1: stage 99 and stage 199 both give 1, stage 250
  // gives 2.
  return nMaxStage < 100 ? 1 : nMaxStage / 100;
}

const BaseInstanceData* UserData::GetMyArenaData() const {
  const IArenaRecords* pArena = GetArenaRecords();
  return pArena ? pArena->FindArenaInstanceData(m_UserInstance->USER_ID()) : nullptr;
}

const BaseInstanceData* UserData::GetMyGuildMemberData() const {
  const IGuildRecords* pGuild = GetGuildRecords();
  return pGuild ? pGuild->FindGuildMemberData(m_UserInstance->USER_ID()) : nullptr;
}

const BaseInstanceData* UserData::GetMyGuildData() const {
  const IGuildRecords* pGuild = GetGuildRecords();
  return pGuild ? pGuild->FindMemberGuildData(m_UserInstance->USER_ID()) : nullptr;
}

int32_t UserData::GetMyGuildLevel() const {
  const IGuildRecords* pGuild = GetGuildRecords();
  // Level 0 stands for a user without guild records, where the two lookups above give null.
  return pGuild ? pGuild->FindMemberGuildLevel(m_UserInstance->USER_ID()) : 0;
}

int32_t UserData::GetDarkMageLevel() const {
  const CharacterInstanceManager* pCharacters = GetManager<CharacterInstanceManager>();
  const ICampaignProgressRecords* pStages = _FindInterface<ICampaignProgressRecords>();
  if (!pCharacters || !pStages) return 1;

  int32_t nCap = 0;
  if (const CharacterInstanceData* pRachel = pCharacters->GetCharacter(eCharacterType::RACHEL)) {
    // A hero without a level component has no cost row, so its limit counts as 0.
    const InstanceComponent* pLevel = pRachel->GetComponent(eInstanceComponentType::CHARACTER_LEVEL);
    stUpgradeCost upgradeCost;
    // The result is ignored on purpose of the cleared row: without a cost row MAX is 0 and only
    // the limit bonus counts.
    UpgradeCostManager::Instance()->GetUpgradeCost(pLevel ? pLevel->UPGRADE_COST_KEY() : std::string(), upgradeCost);
    const ITeamStatSource* pTeamStats = TeamStats::Get();
    const FactorTable* pTeamStat = pTeamStats ? pTeamStats->GetTeamStat(eTeamType::TEAM_1) : nullptr;
    const int32_t nLimitAdd = pTeamStat ? RoundToInt(pTeamStat->GetFactorData(eStatType::TEAM_LEVEL_LIMIT_ADD)) : 0;
    // Divided by 10 like the stage below, so both are on one scale; the sum is widened first so
    // that it cannot overflow.
    nCap = static_cast<int32_t>((static_cast<int64_t>(upgradeCost.MAX) + nLimitAdd) / 10);
  }

  int32_t nCurrentStage = 0;
  // Stages up to 9 would divide to 0, so they give level 1 directly.
  if (!pStages->GetCampaignCurrentStage(nCurrentStage) || nCurrentStage <= 9) return 1;
  const int32_t nReached = nCurrentStage / 10;
  // Stage 257 reaches 25; with MAX 200 and a bonus of 30 the cap is 23, so the level is 23. A cap
  // below 1, as when the hero is absent, means no cap and not level 0.
  return nCap >= 1 && nReached > nCap ? nCap : nReached;
}

bool UserData::GetLogUserID(int64_t& lUserID) const {
  // The id comes from the user's own instance and needs no manager, so this succeeds on every
  // call.
  lUserID = m_UserInstance->USER_ID();
  return true;
}
