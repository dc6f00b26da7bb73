#pragma once
// One player's whole changeable state: the account row and one record manager per feature, made
// by kind for the client's copy (all 28) or the local game server's store copy (24). Feature
// managers are made through InstanceManagerRegistry, so the data model never names them; the
// derived account values reach the features through the two query interfaces below and the
// team-stat hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/RegisteredInterface.h"
#include "core/VornaLogManager.h"
#include "data/BaseInstanceManager.h"
#include "data/CharacterTypes.h"
#include "data/ItemTypes.h"
#include "data/UserInstance.h"

class BaseInstanceData;
class FactorTable;

// The one extension rule of a time-limited subscription, for every writer (purchase, opened
// item, mail): a running subscription grows from its end, an ended one (or one never bought,
// end 0) starts again from now. Saturates rather than wrapping past the largest instant.
int64_t ExtendSubscriptionEndTicks(int64_t lEndTicks, int64_t lNowTicks, int64_t lAddTicks);

// Implemented by the manager of automatic level-up records.
class IAutoLevelUpRecords {
 public:
  virtual ~IAutoLevelUpRecords() = default;
  // The end instant of the first automatic level-up record; false when there is none.
  virtual bool GetLevelUpEndTicks(int64_t& lEndTicks) const = 0;
};

// Implemented by the manager of stage progress records.
class ICampaignProgressRecords {
 public:
  virtual ~ICampaignProgressRecords() = default;
  // The stage being played in the campaign's normal stage; false without a progress record.
  virtual bool GetCampaignCurrentStage(int32_t& nCurrentStage) const = 0;
};

// Implemented by the manager of stage progress records: which stored team fights the campaign
// (an eTeamInstanceType number). Setting it marks the manager.
class ICampaignTeamChoice {
 public:
  virtual ~ICampaignTeamChoice() = default;
  virtual int32_t GetCampaignTeamInstanceType() const = 0;
  virtual void SetCampaignTeamInstanceType(int32_t nTeamType) = 0;
};

// Implemented by the manager of arena profiles (the client copy only).
class IArenaRecords {
 public:
  virtual ~IArenaRecords() = default;
  // The clock tick before which the client does not ask for the arena league state; 0 at first.
  virtual int64_t TRY_REQUEST_TICKS() const = 0;
  // The arena profile held for the user; null when none is.
  virtual const BaseInstanceData* FindArenaInstanceData(int64_t lUserID) const = 0;
};

// Implemented by the guild model (the client copy only).
class IGuildRecords {
 public:
  virtual ~IGuildRecords() = default;
  // The user's membership record; null when none came.
  virtual const BaseInstanceData* FindGuildMemberData(int64_t lUserID) const = 0;
  // The guild of the user's membership while the user is a member (not an applicant); null otherwise.
  virtual const BaseInstanceData* FindMemberGuildData(int64_t lUserID) const = 0;
  // The level of that guild by its EXP; 0 outside a guild or below every level's threshold.
  virtual int32_t FindMemberGuildLevel(int64_t lUserID) const = 0;
};

// A side's team stat table, or null: the battle keeps them and registers the source.
class ITeamStatSource {
 public:
  virtual ~ITeamStatSource() = default;
  virtual const FactorTable* GetTeamStat(eTeamType eTeam) const = 0;
  // The side's table as it would be with every member in that equipment preset, the same table
  // answered for dCacheSeconds of server time; null when the source keeps none.
  virtual const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset,
                                                   double dCacheSeconds) const {
    (void)eTeam;
    (void)ePreset;
    (void)dCacheSeconds;
    return nullptr;
  }
};

class UserData : public IVornaLogUser {
 public:
  using ManagerTable = std::vector<std::pair<std::type_index, std::unique_ptr<BaseInstanceManager>>>;
  using TeamStats = RegisteredInterface<ITeamStatSource>;

  UserData();
  explicit UserData(std::string strUniqueID);
  ~UserData() override;
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  UserInstance& USER_INSTANCE() { return *m_UserInstance; }
  const UserInstance& USER_INSTANCE() const { return *m_UserInstance; }

  // The manager classes of a copy in the order they are made: 28 for the client, the same
  // without the guild, arena, breeze-mission and chat-info managers for the server.
  static std::vector<std::string_view> GetManagerClassNames(eInstanceManagerUseTarget eUseTarget);
  // Makes every manager of the list that is registered and not held yet; a class nobody
  // registered is logged and left out.
  void MakeManager(eInstanceManagerUseTarget eUseTarget);
  // Starts over as an empty account: the user row as a new one (new random ids, both flags set)
  // and every held manager made anew, empty, in its place. The row keeps its address; whatever
  // kept an old manager or record must have let go.
  void ResetAccount();

  template <class T>
  T* GetManager() const {
    return static_cast<T*>(_FindManager(std::type_index(typeid(T))));
  }
  // Null (logged) when the user holds a T already. The use target is not kept.
  template <class T>
  T* AddManager(eInstanceManagerUseTarget eUseTarget) {
    (void)eUseTarget;
    return static_cast<T*>(_AddManager(std::make_unique<T>(), [] { return MakeOf<T>(); }));
  }
  // The same for a class made by its registered name; null for a name nobody registered.
  BaseInstanceManager* AddManager(std::string_view strClassName, eInstanceManagerUseTarget eUseTarget);
  // In the order they were added.
  std::vector<BaseInstanceManager*> GetManagerData() const;

  // The automatic level-up runs until its end instant, by the server clock.
  bool IsValidAuto() const;
  // The highest stage / 100, at least 1.
  int32_t GetAccountLevel() const;
  // The campaign stage / 10, capped by the first hero's level limit / 10; 1 early on.
  int32_t GetDarkMageLevel() const;

  // The arena profile manager; null on a copy without one (the store copy).
  const IArenaRecords* GetArenaRecords() const { return _FindInterface<IArenaRecords>(); }
  // The user's own arena profile; null until the community server sent one.
  const BaseInstanceData* GetMyArenaData() const;
  // The guild model; null on a copy without one (the store copy).
  const IGuildRecords* GetGuildRecords() const { return _FindInterface<IGuildRecords>(); }
  // The user's own guild membership record and, while it is a member, its guild; null until the
  // community server sent them.
  const BaseInstanceData* GetMyGuildMemberData() const;
  const BaseInstanceData* GetMyGuildData() const;
  int32_t GetMyGuildLevel() const;

  // IVornaLogUser
  bool GetLogUserID(int64_t& lUserID) const override;

 private:
  BaseInstanceManager* _FindManager(std::type_index type) const;
  using ManagerMaker = std::function<std::unique_ptr<BaseInstanceManager>()>;
  template <class T>
  static std::unique_ptr<BaseInstanceManager> MakeOf() {
    return std::make_unique<T>();
  }
  BaseInstanceManager* _AddManager(std::unique_ptr<BaseInstanceManager> pManager, ManagerMaker fnMake);
  template <class I>
  const I* _FindInterface() const {
    for (const auto& [type, pManager] : m_dicManager) {
      if (const I* pFound = dynamic_cast<const I*>(pManager.get())) return pFound;
    }
    return nullptr;
  }

  std::unique_ptr<UserInstance> m_UserInstance;
  ManagerTable m_dicManager;
  // Beside each manager, what makes it anew.
  std::vector<ManagerMaker> m_listMaker;
};
