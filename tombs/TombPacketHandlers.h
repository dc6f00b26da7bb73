#pragma once
// The local game server's requests on single tombs and on the tomb storage: starting an
// excavation with a pillager, selling, collecting, reinforcing and cutting the time of one, the
// equipment preset that drives excavations and the storage level. The start rule and the
// collection payout are shared with the automatic tomb manager.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardPackageManager.h"
#include "platform/json/Json.h"
#include "server/PacketHandler.h"

class BaseDataBase;
class FactorTable;
class GameCharacter;
class ServerGrants;
class TombInstanceData;
class TombInstanceManager;
class TombTemplateData;

class TombServerRules {
 public:
  // Excavation lookups cache the team's stats this long.
  static constexpr double kTeamStatCacheSeconds = 5;

  // The team stat table of the campaign team wearing the storage's selected preset.
  static FactorTable* TeamStat(const TombInstanceManager& tombs);
  // The live character of the owned pillager with that template key; null when none.
  static GameCharacter* LivePillager(const BaseDataBase& user, std::string_view strPillager);
  // The tomb's stamped account level, or the player's when the tomb has none.
  static int32_t FormulaLevel(const TombInstanceData& tomb, const BaseDataBase& user);

  // When a new tomb of the pillager starts: now while it holds none, else when its one held tomb
  // ends (now when that end has passed). False when it holds two or more.
  static bool GetStartTicks(const TombInstanceManager& tombs, std::string_view strPillager, int64_t lNow,
                            int64_t& lStartTicks);
  // The start rule: the waiting tomb starts (or is reserved) for the live pillager. False,
  // changing nothing, when the pillager is full, absent, or the tomb already has one.
  static bool Start(TombInstanceManager& tombs, TombInstanceData& tomb, GameCharacter* pPillager,
                    FactorTable* pTeamStat, int32_t nAccountLevel, const std::vector<std::string>& listHaveCharacter);

  // The unrounded counts a tomb of that rank pays of a weapon grade (0 = D .. 6 = SSS; 0 for any
  // other), of bones and of pet bones; 0 where the formula gives none.
  static double GradeCount(int32_t nGrade, const TombTemplateData* pKind, GameCharacter* pPillager, int32_t nRank,
                           int32_t nLevel, FactorTable* pTeamStat);
  static double BoneCount(const TombTemplateData* pKind, GameCharacter* pPillager, int32_t nRank, int32_t nLevel,
                          FactorTable* pTeamStat);
  static double PetBoneCount(const TombTemplateData* pKind, GameCharacter* pPillager, int32_t nRank, int32_t nLevel,
                             FactorTable* pTeamStat);

  // What a finished tomb pays, top weapon grade first, then bones and pet bones. bMergeBones
  // folds the bone entries into an entry of the same key as the weapon entries are folded.
  static std::vector<stItemPackageInstance> MakeCollection(const TombInstanceData& tomb, GameCharacter* pPillager,
                                                           FactorTable* pTeamStat, int32_t nFormulaLevel,
                                                           int32_t nAccountLevel,
                                                           const std::vector<std::string>& listHaveCharacter,
                                                           bool bMergeBones);
  // Grants each entry by its kind with the reason and appends its {"TYPE", "TEMPLATE", "COUNT"}
  // to arrReward.
  static void PayCollection(ServerGrants& grants, const std::vector<stItemPackageInstance>& listReward,
                            const std::vector<std::string>& listHaveCharacter, std::string_view strReason,
                            const json::NodePtr& arrReward);
};

const std::vector<stPacketHandlerEntry>& GetTombPacketHandlers();
