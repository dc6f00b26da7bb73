#pragma once
// Mission progress the community server counts too: the guild raid's mission and the server-wide
// breeze missions. The server's mission counter announces every progress event it applies; the
// client layer decides from the player's guild and breeze records whether the community server
// must hear of it. Those records live in the feature folders, which hand them in as plain views.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisteredInterface.h"
#include "platform/json/Json.h"

// One progress event: the number (a rank), the amount and the key it concerns (a monster, an
// item, a group).
struct stMissionCallbackData {
  int32_t RANK = 0;
  double COUNT = 0;
  std::string STRING_DATA;

  // {"INT": RANK, "COUNT": COUNT, "STRING": STRING_DATA}
  json::NodePtr ToDictionary() const;
};

// Told of every progress event the server's mission counter applies, with its eMissionConditionType.
class IMissionProgressListener {
 public:
  virtual ~IMissionProgressListener() = default;
  virtual void OnMissionProgress(int32_t nConditionType, const stMissionCallbackData& cbData) = 0;
};

// eGuildMemberStatus values the reports look at.
inline constexpr int32_t kGuildMemberStatusNone = 0;
inline constexpr int32_t kGuildMemberStatusRequest = 1;
// eGuildRaidStatus MISSION, eBreezeMissionInstanceState RUNNING and eBreezeMissionState RUNNING.
inline constexpr int32_t kGuildRaidStatusMission = 1;
inline constexpr int32_t kBreezeRecordRunning = 1;
inline constexpr int32_t kBreezeMissionRunning = 1;

// One raid of the player's guild with the condition of its mission (level 1, special level 1).
struct stGuildRaidMissionView {
  int32_t m_nRaidStatus = 0;
  // False when the raid's mission template or its condition is missing.
  bool m_bHasCondition = false;
  int32_t m_nConditionType = 0;
  double m_dRequireCount = 0;
  // The raid's current mission value.
  double m_dMissionValue = 0;
  std::string m_strTargetKey;
};

// The player's membership and its guild's raids.
struct stGuildMissionView {
  int32_t m_nMemberStatus = kGuildMemberStatusNone;
  std::vector<stGuildRaidMissionView> m_listRaid;
};

// One of the player's breeze-mission records with its mission's state and condition.
struct stBreezeMissionView {
  int32_t m_nRecordState = 0;
  // False when the mission has no calculation info.
  bool m_bHasCalcInfo = false;
  int32_t m_nMissionState = 0;
  int32_t m_nConditionType = 0;
  std::string m_strTargetKey;
};

// The client's copy of the guild and breeze records, as the reports read them.
class IMissionReportRecords {
 public:
  virtual ~IMissionReportRecords() = default;
  // False when there is no own user, no membership record of it or no guild record of the
  // membership's guild.
  virtual bool GetOwnGuildMission(stGuildMissionView& view) const = 0;
  // False when there is no own user or no breeze records of it; the records in list order.
  virtual bool GetOwnBreezeMissions(std::vector<stBreezeMissionView>& listView) const = 0;
};

using MissionProgressListener = RegisteredInterface<IMissionProgressListener>;
using MissionReportRecords = RegisteredInterface<IMissionReportRecords>;

// Whether the guild raid's mission counts this event: a member of a guild (not an applicant), a
// raid on its mission whose condition is of the type, not yet fulfilled, and of no key or this one.
bool IsGuildMissionProgress(const stGuildMissionView& view, int32_t nConditionType, const std::string& strKey);
// Whether a running record of a running breeze mission has a condition of the type and of no key
// or this one.
bool IsBreezeMissionProgress(const std::vector<stBreezeMissionView>& listView, int32_t nConditionType,
                             const std::string& strKey);
// {"MISSION_CONDITION": type, "DATA": the event's record form}
json::NodePtr MakeMissionProgressBody(int32_t nConditionType, const stMissionCallbackData& cbData);
