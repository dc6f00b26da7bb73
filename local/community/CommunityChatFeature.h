#pragma once
// The chat standings as a feature of the one dispatcher: user reports (frame 61), the counts they
// raise, the chat blocks they impose from the "CHAT_INFO" rules, and each player's chat-info
// record in the login answer. A block's end time and its notice line go to the community part of
// the cloud database under the community server's own identity, which the access rules let
// write there; a player's device never can.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"

namespace community {

class CommunityAccounts;

class CommunityChatFeature : public ICommunityFeature {
 public:
  static constexpr int kReportPacket = 61;
  static constexpr int32_t kAlreadySendReportUser = 1025;
  static constexpr int32_t kSendReportExceed = 1026;
  static constexpr int32_t kNotReportGM = 1027;
  static constexpr int64_t kTicksPerMinute = 600'000'000;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  // strCloudUrl: the cloud database instance the game's community root is on ("" the default).
  CommunityChatFeature(const stCommunityEnv& env, const CommunityAccounts& accounts, std::string strCloudUrl = {});

  std::string_view Name() const override { return "chat"; }
  std::vector<std::string> Migrations() const override;
  std::vector<std::string> TableKeys() const override { return {"CHAT_INFO"}; }
  // What the sheets before one that is no array gave is kept.
  bool LoadTable(std::string_view strKey, std::string_view strText) override;
  void AddHandlers(ICommunityHandlers& handlers) override;
  void Login(const stCommunityRequest& request, stCommunityLogin& login) override;
  bool Withdraw(int64_t lUserId) override;

  // The minutes of block for every count after nPrev up to nNext (both ends included), by the
  // first "BLOCK" row covering each; 0 when the count did not grow.
  int32_t GetBlockMinute(int32_t nPrev, int32_t nNext) const;

 private:
  struct stBlockRow {
    int32_t m_nStart = 0;
    int32_t m_nEnd = 0;
    int32_t m_nMinute = 0;
  };
  void _ReportUser(const stCommunityRequest& request, stCommunityAnswer& answer);
  // The user's record in its chat-info form, with "BLOCK_COUNT"; a new one for a user without.
  json::NodePtr _Load(int64_t lUserId) const;
  bool _Save(int64_t lUserId, const json::NodePtr& record);
  std::string _NickName(int64_t lUserId) const;
  void _PostBlock(int64_t lTarget, const std::string& strNickName, int64_t lEndTicks, int64_t lBlockTicks,
                  int64_t lNowTicks);

  const stCommunityEnv& m_Env;
  const CommunityAccounts& m_Accounts;
  std::string m_strCloudUrl;
  // The key of the last notice line: the server's writes pass the create-only rule, so two blocks
  // in one tick would otherwise leave only the second notice.
  int64_t m_lLastNoticeTicks = 0;
  int32_t m_nMaxReportCount = 0;
  int32_t m_nRetryReportHour = 0;
  int32_t m_nMaxBlockCount = 0;
  int32_t m_nGMAddReportCount = 0;
  std::vector<std::string> m_listGM;
  std::vector<stBlockRow> m_listBlock;
};

}  // namespace community
