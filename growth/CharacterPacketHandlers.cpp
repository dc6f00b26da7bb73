/*
 * Answers five growth requests: character levels, enhance or rank steps, skill levels, soul stone
 * steps and the gaining of a character. Each has a struct whose Check reads the request, the
 * user's records and the cost tables, fills a stPlan and returns the first refusal it meets. Apply
 * then pays and writes the new state from that plan through the PacketChangeSet. It uses plan
 * pointers untested, so it may run only after Check returned SUCCESS on the same user state.
 * GetCharacterPacketHandlers ties each struct to its message type.
 */
#include "growth/CharacterPacketHandlers.h"

#include <cmath>
#include <string>

#include "battle/CharacterManager.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/ContentsConditionManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

using Body = ePacketBodyType;

// A user without an item manager owns 0 of everything, so a positive cost is refused instead of
// reading through null.
double Owned(const BaseDataBase& user, const std::string& strKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

// The character's number must be in LONG_DATA_1. The pointer is not const although the request is,
// because Apply changes the very record that Check found. It can be null, so each caller tests it
// first.
CharacterInstanceData* FindCharacter(const stPacketRequest& request) {
  const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
  return pCharacters ? pCharacters->GetCharacter(request.m_Data.GetLong(Body::LONG_DATA_1)) : nullptr;
}

// The cast checks the real type, so a component that is absent or of another class gives null;
// callers test for it or choose a default.
template <class TComponent>
TComponent* ComponentOf(const CharacterInstanceData& character, eInstanceComponentType eType) {
  return dynamic_cast<TComponent*>(character.GetComponent(eType));
}

// The battle team's level bonuses: the cost decrease in percent and the extra level cap.
void TeamLevelBonus(double& dDecrease, int32_t& nLimit) {
  // Without a stat source or a table for TEAM_1 both bonuses are 0. Under the default rounding
  // mode a limit of 2.5 becomes 2 and one of 3.5 becomes 4.
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pTable = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
  dDecrease = pTable ? pTable->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER) : 0;
  // Halves go to the even neighbour, as the rest of the level caps round.
  nLimit = pTable ? static_cast<int32_t>(std::nearbyint(pTable->GetFactorData(eStatType::TEAM_LEVEL_LIMIT_ADD))) : 0;
}

// ---- CHARACTER_LEVEL_UP ----
struct stCharacterLevelUp {
  // Carries Check's findings to Apply, so price and level count are worked out once. The pointers
  // are borrowed from the user's data and must not be deleted here.
  struct stPlan {
    CharacterInstanceData* m_pCharacter = nullptr;
    CharacterLevelComponent* m_pLevel = nullptr;
    std::string m_strCostItem;
    int32_t m_nAddLevel = 0;
    double m_dCost = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pCharacter = FindCharacter(request);
    if (!plan.m_pCharacter) return ePacketResult::UNKNOWN_CHARACTER;
    plan.m_pLevel = ComponentOf<CharacterLevelComponent>(*plan.m_pCharacter, eInstanceComponentType::CHARACTER_LEVEL);
    if (!plan.m_pLevel) return ePacketResult::UNKNOWN_COMPONENT;
    stUpgradeCost upgradeCost;
    if (!UpgradeCostManager::Instance()->GetUpgradeCost(plan.m_pLevel->UPGRADE_COST_KEY(), upgradeCost))
      return ePacketResult::UPGRADE_ERROR;
    double dDecrease = 0;
    int32_t nLimit = 0;
    TeamLevelBonus(dDecrease, nLimit);
    const int32_t nLevel = plan.m_pLevel->LEVEL();
    // The sum is made in 64 bits so that a large MAX plus the team bonus cannot overflow. With MAX
    // 100 and a bonus of 5, level 104 may still rise and level 105 is refused.
    if (static_cast<int64_t>(nLevel) >= static_cast<int64_t>(upgradeCost.MAX) + nLimit)
      return ePacketResult::UPGRADE_MAX;
    // A count below one would price a negative step, which pays the player.
    const int32_t nAsked = request.m_Data.GetInteger(Body::INT_DATA_1);
    if (nAsked < 1) return ePacketResult::NOT_ENOUGH_ITEM;
    plan.m_strCostItem = upgradeCost.REQUIRE_ITEM_ID;
    // CheckLevelUp is given the plan's m_nAddLevel and m_dCost to fill. A true answer that leaves
    // no level to add is refused too, so Apply is not reached with a purchase of nothing.
    if (!upgradeCost.CheckLevelUp(plan.m_nAddLevel, plan.m_dCost, nLevel, nAsked, dDecrease, nLimit,
                                  Owned(request.m_User, plan.m_strCostItem)) ||
        plan.m_nAddLevel <= 0) {
      return ePacketResult::NOT_ENOUGH_ITEM;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    // Both bodies go through Edit before any record changes, an order that each Apply here keeps;
    // new changes belong below these calls.
    changes.Edit(Body::CHARACTER_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyCharacterLevelUp(changes, plan.m_nAddLevel);
    // Adds to the level instead of storing a target: level 10 with 3 planned levels becomes 13.
    // Touch follows once the new level is in place.
    plan.m_pLevel->LEVEL(plan.m_pLevel->LEVEL() + plan.m_nAddLevel);
    changes.Touch(Body::CHARACTER_UPDATE, *plan.m_pCharacter);
    ServerGrants(changes)._DecreaseItemCount(
        plan.m_strCostItem, plan.m_dCost,
        GetPacketMessageTypeName(request.m_eType) + " Char LevelUp: " + plan.m_pCharacter->TEMPLATE_KEY());
    changes.EXTRA()->Set("ADD_LEVEL", json::Node::MakeInt(plan.m_nAddLevel));
  }
};

// The cost items of a fixed step, all affordable.
bool CanPay(const BaseDataBase& user, const stConstantUpgradeCost& step) {
  // The leading std::pair fixes the element type, so the other two slots can be plain braces. A
  // slot with an empty key is unused and its count is ignored. Needing 10 and 5 while owning 10
  // and 4 fails at the second slot; owning exactly the count is enough.
  for (const auto& [pKey, dCount] : {std::pair{&step.REQUIRE_ITEM_ID, step.REQUIRE_ITEM_COUNT},
                                     {&step.REQUIRE_ITEM_ID_2, step.REQUIRE_ITEM_COUNT_2},
                                     {&step.REQUIRE_ITEM_ID_3, step.REQUIRE_ITEM_COUNT_3}}) {
    if (!pKey->empty() && Owned(user, *pKey) < dCount) return false;
  }
  return true;
}
// Expects a step that CanPay has accepted, as it tests no amounts itself. Both loops walk the same
// three slots, so a further cost would have to be added to each.
void PayStep(PacketChangeSet& changes, const stConstantUpgradeCost& step, const std::string& strReason) {
  ServerGrants grants(changes);
  for (const auto& [pKey, dCount] : {std::pair{&step.REQUIRE_ITEM_ID, step.REQUIRE_ITEM_COUNT},
                                     {&step.REQUIRE_ITEM_ID_2, step.REQUIRE_ITEM_COUNT_2},
                                     {&step.REQUIRE_ITEM_ID_3, step.REQUIRE_ITEM_COUNT_3}}) {
    if (!pKey->empty()) grants._DecreaseItemCount(*pKey, dCount, strReason);
  }
}

// ---- DEATH_ENHANCE_AND_RANKUP ----
struct stEnhanceAndRankUp {
  struct stPlan {
    CharacterInstanceData* m_pCharacter = nullptr;
    CharacterEnhanceComponent* m_pEnhance = nullptr;
    CharacterRankComponent* m_pRank = nullptr;
    stConstantUpgradeCost m_Step;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pCharacter = FindCharacter(request);
    if (!plan.m_pCharacter) return ePacketResult::UNKNOWN_CHARACTER;
    plan.m_pRank = ComponentOf<CharacterRankComponent>(*plan.m_pCharacter, eInstanceComponentType::CHARACTER_RANK);
    plan.m_pEnhance =
        ComponentOf<CharacterEnhanceComponent>(*plan.m_pCharacter, eInstanceComponentType::CHARACTER_ENHANCE);
    const CharacterTemplateData* pTemplate = plan.m_pCharacter->TEMPLATE_DATA();
    if (!plan.m_pRank || !plan.m_pEnhance || !pTemplate) return ePacketResult::UPGRADE_ERROR;
    const ConstantUpgradeCost* pTable =
        UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->CONSTANT_UPGRADE_COST());
    // The current enhance and rank go in and the following step comes back in m_Step, with its
    // price and its resulting values. No table or no further step ends in UPGRADE_ERROR.
    if (!pTable || !pTable->GetNextUpgradeCost(plan.m_pEnhance->ENHANCE(), plan.m_pRank->RANK(), plan.m_Step))
      return ePacketResult::UPGRADE_ERROR;
    return CanPay(request.m_User, plan.m_Step) ? ePacketResult::SUCCESS : ePacketResult::NOT_ENOUGH_ITEM;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::CHARACTER_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    PayStep(changes, plan.m_Step, GetPacketMessageTypeName(request.m_eType) + ": " + plan.m_pCharacter->TEMPLATE_KEY());
    // Both values are set from the step instead of being raised by one, so the table alone decides
    // which of them moves. A step with ENHANCE 0 and RANK 2 leaves the character at exactly those
    // numbers.
    plan.m_pEnhance->ENHANCE(plan.m_Step.ENHANCE);
    plan.m_pRank->RANK(plan.m_Step.RANK);
    changes.Touch(Body::CHARACTER_UPDATE, *plan.m_pCharacter);
  }
};

// ---- SKILL_LEVEL_UP ----
struct stSkillLevelUp {
  struct stPlan {
    CharacterInstanceData* m_pCharacter = nullptr;
    // Null means the character does not have this skill yet; Apply then creates the record in
    // place of raising one.
    SkillInstanceData* m_pSkill = nullptr;
    std::string m_strSkillKey;
    std::string m_strCostItem;
    int32_t m_nAddLevel = 0;
    double m_dCost = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strSkillKey = request.m_Data.GetString(Body::STRING_DATA_1);
    const SkillData* pSkillData = SkillManager::Instance()->GetSkillData(plan.m_strSkillKey);
    if (!pSkillData) return ePacketResult::UNKNOWN_SKILL;
    plan.m_pCharacter = FindCharacter(request);
    const auto* pSkills = request.m_User.GetManager<SkillInstanceManager>();
    if (!plan.m_pCharacter || !pSkills) return ePacketResult::UNKNOWN_CHARACTER;
    stUpgradeCost upgradeCost;
    if (!UpgradeCostManager::Instance()->GetUpgradeCost(pSkillData->UPGRADE_COST(), upgradeCost))
      return ePacketResult::UPGRADE_ERROR;
    plan.m_pSkill = pSkills->GetSkill(plan.m_pCharacter->UNIQUE_ID(), plan.m_strSkillKey);
    const int32_t nLevel = plan.m_pSkill ? plan.m_pSkill->SKILL_LEVEL() : 0;
    const auto* pRank = ComponentOf<CharacterRankComponent>(*plan.m_pCharacter, eInstanceComponentType::CHARACTER_RANK);
    const auto* pEnhance =
        ComponentOf<CharacterEnhanceComponent>(*plan.m_pCharacter, eInstanceComponentType::CHARACTER_ENHANCE);
    // A missing rank component counts as rank 1 and a missing enhance component as 0. With enhance
    // 0 even an unlearned skill is refused below, as 0 >= 0 holds.
    const int32_t nRank = pRank ? pRank->RANK() : 1;
    const int32_t nEnhance = pEnhance ? pEnhance->ENHANCE() : 0;
    if (nRank < pSkillData->CONDITION_RANK()) return ePacketResult::NOT_ENOUGH_CHARACTER_RANK;
    // Past this line enhance is at least one above the level, which keeps the cut below from
    // ending at 0 or less.
    if (nLevel >= nEnhance) return ePacketResult::NOT_ENOUGH_CHARACTER_ENHANCE;
    // A count below one would price a negative step; more than the enhance allows is cut to it,
    // so a skill never passes its character's enhance.
    plan.m_nAddLevel = request.m_Data.GetInteger(Body::INT_DATA_1);
    if (plan.m_nAddLevel < 1) return ePacketResult::UPGRADE_ERROR;
    // At level 3 with enhance 5, a request for 10 levels gives min(10, 5 - 3) = 2 and the skill
    // ends at 5. The cut comes before the pricing, so the player pays for the levels gained and
    // not for those asked.
    plan.m_nAddLevel = std::min(plan.m_nAddLevel, nEnhance - nLevel);
    plan.m_strCostItem = upgradeCost.REQUIRE_ITEM_ID;
    plan.m_dCost = upgradeCost.GetRequireCount(nLevel, plan.m_nAddLevel);
    if (plan.m_dCost > Owned(request.m_User, plan.m_strCostItem)) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::CHARACTER_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    auto* pSkills = changes.Edit<SkillInstanceManager>(Body::SKILL_UPDATE);
    // Payment comes before the split between a known and a new skill, so the early return below
    // cannot skip it.
    ServerGrants(changes)._DecreaseItemCount(
        plan.m_strCostItem, plan.m_dCost,
        GetPacketMessageTypeName(request.m_eType) + " SkillLevelUP " + plan.m_strSkillKey);
    if (plan.m_pSkill) {
      plan.m_pSkill->SKILL_LEVEL(plan.m_pSkill->SKILL_LEVEL() + plan.m_nAddLevel);
      changes.Touch(Body::SKILL_UPDATE, *plan.m_pSkill);
      return;
    }
    // A first purchase of n levels stands at level n.
    auto pNew = SkillInstanceManager::CreateInstanceData(plan.m_pCharacter->UNIQUE_ID(), plan.m_strSkillKey);
    pNew->SKILL_LEVEL(plan.m_nAddLevel);
    // std::move gives the record away, so the change is reported through the pointer that AddSkill
    // returns and not through pNew.
    if (SkillInstanceData* pAdded = pSkills->AddSkill(plan.m_pCharacter->UNIQUE_ID(), std::move(pNew)))
      changes.Touch(Body::SKILL_UPDATE, *pAdded);
  }
};

// ---- SOUL_STONE_LEVELUP ----
struct stSoulStoneLevelUp {
  struct stPlan {
    std::string m_strStoneKey;
    // Null when the player holds no such stone yet: it is granted with the first step.
    ItemInstanceData* m_pStone = nullptr;
    stConstantUpgradeCost m_Step;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strStoneKey = request.m_Data.GetString(Body::STRING_DATA_1);
    if (plan.m_strStoneKey.empty() || !ItemTemplateManager::Instance()->GetItemTemplate(plan.m_strStoneKey))
      return ePacketResult::UNKNOWN_ITEM;
    const CharacterInstanceData* pCharacter = FindCharacter(request);
    if (!pCharacter || !pCharacter->TEMPLATE_DATA()) return ePacketResult::UNKNOWN_CHARACTER;
    const CharacterSoulTable* pSouls = CharacterManager::Instance()->GetCharacterSoulTable(pCharacter->TEMPLATE_KEY());
    stCharacterSoulInfo soul;
    // The stone must appear in this character's soul table, whose entry also supplies the mission
    // condition and the cost table used below.
    if (!pSouls || !pSouls->GetSoulInfo(plan.m_strStoneKey, soul)) return ePacketResult::UNKNOWN_SOUL;
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    // With no condition service set, the condition does not block the step; CHARACTER_GET instead
    // treats a missing service as not met.
    if (pConditions && !pConditions->IsMissionConditionComplete(request.m_User, soul.MISSION_CONDITION_TKEY))
      return ePacketResult::MISSION_NOT_COMPLETE;
    const ConstantUpgradeCost* pTable =
        UpgradeCostManager::Instance()->GetConstantUpgradeCost(soul.CONSTANT_UPGRADE_COST);
    if (!pTable) return ePacketResult::UPGRADE_ERROR;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_ITEM;
    plan.m_pStone = pItems->GetItem(plan.m_strStoneKey);
    // A stone keeps its enhance in ITEM_LEVEL and its rank in SUPER_LEVEL. One not held yet is
    // looked up from 0 and 0.
    const int32_t nEnhance = plan.m_pStone ? plan.m_pStone->ITEM_LEVEL() : 0;
    const int32_t nRank = plan.m_pStone ? plan.m_pStone->SUPER_LEVEL() : 0;
    if (!pTable->GetNextUpgradeCost(nEnhance, nRank, plan.m_Step)) return ePacketResult::UPGRADE_ERROR;
    return CanPay(request.m_User, plan.m_Step) ? ePacketResult::SUCCESS : ePacketResult::NOT_ENOUGH_ITEM;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pItems = changes.Edit<ItemInstanceManager>(Body::ITEM_UPDATE);
    ItemInstanceData* pStone = plan.m_pStone;
    // The stone comes with its first step, so a refused step leaves none behind.
    if (!pStone) {
      ServerGrants(changes)._IncreaseItemCount(plan.m_strStoneKey, 1, "SoulStoneEnhanceRankUp");
      pStone = pItems->GetItem(plan.m_strStoneKey);
    }
    PayStep(changes, plan.m_Step, GetPacketMessageTypeName(request.m_eType));
    if (!pStone) return;
    // Uses the same mapping that Check reads, ENHANCE to ITEM_LEVEL and RANK to SUPER_LEVEL;
    // changing one side alone would make the next request search from a wrong pair.
    pStone->ITEM_LEVEL(plan.m_Step.ENHANCE);
    pStone->SUPER_LEVEL(plan.m_Step.RANK);
    changes.Touch(Body::ITEM_UPDATE, *pStone);
  }
};

// ---- CHARACTER_GET ----
struct stCharacterGet {
  struct stPlan {
    const CharacterTemplateData* m_pTemplate = nullptr;
    // Empty when the condition makes the character free.
    std::string m_strPriceItem;
    double m_dPrice = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pTemplate = strKey.empty() ? nullptr : CharacterInstanceData::FindTemplate(strKey);
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    if (!plan.m_pTemplate || !pCharacters) return ePacketResult::UNKNOWN_CHARACTER;
    // Looks up by template key, not by number as FindCharacter does, because the client names a
    // kind of character it does not have yet.
    if (pCharacters->GetCharacter(strKey)) return ePacketResult::ALREADY_CHARACTER;
    const ContentsConditionData* pRow = ContentsConditionManager::Instance()->ContentsCharacterGetData(strKey);
    // Here a condition missing from the mission table is not met: a typo must not give heroes away.
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    // The parts run from left to right and stop at the first false one, so pRow and pConditions
    // are tested before use. A false result is no refusal yet: the purchase below is still open.
    const bool bMet = pRow && pConditions && pConditions->HasMissionCondition(pRow->MISSION_CONDITION_KEY()) &&
                      pConditions->IsMissionConditionComplete(request.m_User, pRow->MISSION_CONDITION_KEY());
    if (bMet) return ePacketResult::SUCCESS;
    if (!pRow || pRow->PURCHASE_ITEM_TKEY().empty()) return ePacketResult::CONDITION_FAILED;
    plan.m_strPriceItem = pRow->PURCHASE_ITEM_TKEY();
    // The test below is written as not (price >= 0) because a comparison with NaN is false, so NaN
    // is refused together with a price such as -5.
    plan.m_dPrice = pRow->PURCHASE_ITEM_COUNT();
    // A negative or unreadable price would pay the player.
    if (!(plan.m_dPrice >= 0) || Owned(request.m_User, plan.m_strPriceItem) < plan.m_dPrice)
      return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    auto* pCharacters = changes.Edit<CharacterInstanceManager>(Body::CHARACTER_UPDATE);
    ServerGrants grants(changes);
    const std::string& strKey = plan.m_pTemplate->KEY();
    if (!plan.m_strPriceItem.empty()) {
      grants._DecreaseItemCount(plan.m_strPriceItem, plan.m_dPrice,
                                GetPacketMessageTypeName(request.m_eType) + " " + strKey);
    }
    auto pNew = CharacterInstanceManager::CreateInstanceData(plan.m_pTemplate);
    // A rank below 1 is raised to 1, the rank that the skill check also assumes without a rank
    // component. A higher starting rank is kept.
    if (auto* pRank = ComponentOf<CharacterRankComponent>(*pNew, eInstanceComponentType::CHARACTER_RANK);
        pRank && pRank->RANK() < 1) {
      pRank->RANK(1);
    }
    pNew->MODIFIER(true);
    // Default equipment goes to the stored record, and only when AddCharacter returned one, since
    // pNew has been moved from.
    if (CharacterInstanceData* pAdded = pCharacters->AddCharacter(std::move(pNew))) {
      changes.Touch(Body::CHARACTER_UPDATE, *pAdded);
      grants._DefaultEquipItem(*pAdded);
    }
    VirtualServerBodyMaker::SetTempString1(changes.EXTRA(), strKey);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetCharacterPacketHandlers() {
  // Built once, on the first call, and handed out by reference from then on. A new request needs
  // its struct above and an entry here.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::CHARACTER_LEVEL_UP, MakePacketHandler<stCharacterLevelUp>()},
      {ePacketMessageType::DEATH_ENHANCE_AND_RANKUP, MakePacketHandler<stEnhanceAndRankUp>()},
      {ePacketMessageType::SKILL_LEVEL_UP, MakePacketHandler<stSkillLevelUp>()},
      {ePacketMessageType::SOUL_STONE_LEVELUP, MakePacketHandler<stSoulStoneLevelUp>()},
      {ePacketMessageType::CHARACTER_GET, MakePacketHandler<stCharacterGet>()},
  };
  return s_listEntry;
}
