/*
 * Tests one progress event against guild raid and breeze mission views, and builds the body that
 * reports it. The functions keep no state and work on what they are passed;
 * MakeMissionProgressBody runs neither test, so deciding whether to report is left to the caller.
 */
#include "server/MissionProgressReport.h"

namespace {

// An empty target accepts any key, but an empty key matches only an empty target.
bool KeyMatches(const std::string& strTargetKey, const std::string& strKey) {
  return strTargetKey.empty() || strTargetKey == strKey;
}

}  // namespace

json::NodePtr stMissionCallbackData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("INT", json::Node::MakeInt(RANK));
  dic->Set("COUNT", json::Node::MakeDouble(COUNT));
  dic->Set("STRING", json::Node::MakeString(STRING_DATA));
  return dic;
}

bool IsGuildMissionProgress(const stGuildMissionView& view, int32_t nConditionType, const std::string& strKey) {
  if (view.m_nMemberStatus == kGuildMemberStatusNone || view.m_nMemberStatus == kGuildMemberStatusRequest) {
    return false;
  }
  // Raids are tried until one passes every test. The count must still be short: value 9 of a
  // required 10 passes, 10 of 10 does not.
  for (const stGuildRaidMissionView& raid : view.m_listRaid) {
    if (raid.m_nRaidStatus != kGuildRaidStatusMission || !raid.m_bHasCondition) continue;
    if (raid.m_nConditionType != nConditionType) continue;
    // A fulfilled mission is not reported again.
    if (!(raid.m_dRequireCount > raid.m_dMissionValue)) continue;
    if (KeyMatches(raid.m_strTargetKey, strKey)) return true;
  }
  return false;
}

bool IsBreezeMissionProgress(const std::vector<stBreezeMissionView>& listView, int32_t nConditionType,
                             const std::string& strKey) {
  // No amounts are compared here, unlike the raid test; the record and its mission must both be
  // running.
  for (const stBreezeMissionView& record : listView) {
    if (record.m_nRecordState != kBreezeRecordRunning) continue;
    if (!record.m_bHasCalcInfo || record.m_nMissionState != kBreezeMissionRunning) continue;
    if (record.m_nConditionType == nConditionType && KeyMatches(record.m_strTargetKey, strKey)) return true;
  }
  return false;
}

json::NodePtr MakeMissionProgressBody(int32_t nConditionType, const stMissionCallbackData& cbData) {
  json::NodePtr body = json::Node::MakeObject();
  body->Set("MISSION_CONDITION", json::Node::MakeInt(nConditionType));
  body->Set("DATA", cbData.ToDictionary());
  return body;
}
