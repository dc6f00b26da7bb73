// The requests of guilds, guild chests and raids, the arena and the other requests that involve
// other players: the local game server forwards them to the community server.

#include <utility>

#include "core/VornaGlobal.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

json::NodePtr stGuildMakeData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("GUILD_NAME", json::Node::MakeString(GUILD_NAME));
  dic->Set("FRAME", json::Node::MakeInt(FRAME));
  dic->Set("SYMBOL", json::Node::MakeInt(SYMBOL));
  dic->Set("COLOR", json::Node::MakeInt(COLOR));
  dic->Set("JOIN_CONDITION", json::Node::MakeInt(JOIN_CONDITION));
  dic->Set("JOIN_LEVEL", json::Node::MakeInt(JOIN_LEVEL));
  return dic;
}

stGuildMakeData stGuildMakeData::Parse(const json::NodePtr& dicObject) {
  stGuildMakeData data;
  if (!dicObject || !dicObject->IsObject()) return data;
  data.GUILD_NAME = VornaGlobal::GetString(dicObject, "GUILD_NAME");
  data.FRAME = VornaGlobal::GetInteger(dicObject, "FRAME");
  data.SYMBOL = VornaGlobal::GetInteger(dicObject, "SYMBOL");
  data.COLOR = VornaGlobal::GetInteger(dicObject, "COLOR");
  data.JOIN_CONDITION = VornaGlobal::GetInteger(dicObject, "JOIN_CONDITION");
  data.JOIN_LEVEL = VornaGlobal::GetInteger(dicObject, "JOIN_LEVEL");
  return data;
}

namespace {

ClientRequestBody LongBody(int64_t lValue) {
  ClientRequestBody body;
  body.Long1(lValue);
  return body;
}

ClientRequestBody IntBody(int32_t nValue) {
  ClientRequestBody body;
  body.Int1(nValue);
  return body;
}

}  // namespace

void ClientNetworkManager::SendGuildUpdate(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_UPDATE, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildMake(const stGuildMakeData& guildMakeData, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_MAKE, ClientRequestBody().Dictionary1(guildMakeData.ToDictionary()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRecommend(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RECOMMEND, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildSearch(const std::string& strGuildName, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_SEARCH, ClientRequestBody().String1(strGuildName).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildMemberList(int64_t lGuildUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_MEMBER_LIST, LongBody(lGuildUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildArtifactList(int64_t lGuildUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_ARTIFACT_LIST, LongBody(lGuildUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildMemberDetailInfo(int64_t lUserUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_MEMBER_DETAIL_INFO, LongBody(lUserUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRequestMemberInfo(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_REQUEST_MEMBER_INFO_LIST, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildJoinRequestCancel(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_JOIN_CANCEL_REQUEST, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildJoinRequest(int64_t lGuildID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_JOIN_REQUEST, LongBody(lGuildID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildJoinReject(int64_t lTargetUserID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_JOIN_REJECT, LongBody(lTargetUserID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildJoinPermit(int64_t lTargetUserID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_JOIN_PERMIT, LongBody(lTargetUserID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildMemberLeave(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_MEMBER_LEAVE, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildMemberForceLeave(int64_t lTargetUserID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_MEMBER_FORCE_LEAVE, LongBody(lTargetUserID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildEmblemChange(int32_t nFrameIndex, int32_t nSymbolIndex, int32_t nColorIndex,
                                                 OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_EMBLEM_CHANGE,
              ClientRequestBody().Int1(nFrameIndex).Int2(nSymbolIndex).Int3(nColorIndex).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildNoticeChange(const std::string& strNotice, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_NOTICE_CHANGE, ClientRequestBody().String1(strNotice).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildConditionChange(int32_t nConditionType, int32_t nRequireLevel,
                                                    OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_CONDITION_CHANGE, ClientRequestBody().Int1(nConditionType).Int2(nRequireLevel).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildBreak(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_BREAK, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRankChange(int64_t lUserID, int32_t nMemberStatus,
                                               OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RANK_CHANGE, LongBody(lUserID).Int1(nMemberStatus).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendWithDraw(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::WITH_DRAW, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildAttend(int32_t nAttend, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_ATTEND, IntBody(nAttend).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRankingAll(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RANKING_ALL, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildArtifactBuyAndUpgrade(const std::string& strTKEY,
                                                          OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_ARTIFACT_BUY_UPGRADE, ClientRequestBody().String1(strTKEY).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildChestSelect(int32_t nIndex, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_CHEST_SELECT, IntBody(nIndex).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildChestSupport(int64_t lChestUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_CHEST_SUPPORT, LongBody(lChestUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildChestOpen(int64_t lChestUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_CHEST_OPEN, LongBody(lChestUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildChestRefresh(int32_t nForce, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_CHEST_REFRESH, IntBody(nForce).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidStart(int32_t nIndex, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_START, IntBody(nIndex).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidJoin(int32_t nIndex, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_JOIN, IntBody(nIndex).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidReward(int32_t nIndex, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_REWARD, IntBody(nIndex).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidRefresh(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_REFRESH, LongBody(lRaidUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidHistoryList(int64_t lGuildID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_HISTORY_LIST, LongBody(lGuildID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidDetailHistory(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_DETAIL_HISTORY, LongBody(lRaidUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidRanking(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GUILD_RAID_RANKING, LongBody(lRaidUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaStart(int64_t lTargetUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_START, LongBody(lTargetUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaEnd(int64_t lTargetUniqueID, int32_t nResult, int32_t nRevenge,
                                        OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_END, LongBody(lTargetUniqueID).Int1(nResult).Int2(nRevenge).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaRanking(int32_t nLeagueType, int32_t nSeason, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_RANKING, IntBody(nLeagueType).Int2(nSeason).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaGetEnemys(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_GET_ENEMYS, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaHistory(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_HISTORY, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaGetInfo(int64_t lTargetUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_GET_INFO, LongBody(lTargetUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaRevenge(int64_t lTargetUniqueID, int64_t lHistoryData,
                                            OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ARENA_REVENGE_START, LongBody(lTargetUniqueID).Long2(lHistoryData).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBreezeRanking(const std::string& strBreezeTemplateKey,
                                             OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::BREEZE_RANKING, ClientRequestBody().String1(strBreezeTemplateKey).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendReportUser(int64_t lUserUniqueID, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::SEND_REPORT_USER, LongBody(lUserUniqueID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGetBattleSoulEnemy(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::GET_BATTLE_SOUL_ENEMY, json::Node::MakeObject(), std::move(packetCompleteCB));
}
