/*
 * Adapts the guild module to the dispatcher's feature calls. The constructor gives the module its
 * SQL and account access as callbacks. Frames, logins and last-request stamps pass on the
 * request's own time, while the withdrawal, which gets no request, reads the clock.
 */
#include "local/community/CommunityGuildFeature.h"

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityStore.h"

namespace community {

CommunityGuildFeature::CommunityGuildFeature(const stCommunityEnv& env, const CommunityAccounts& accounts,
                                             uint64_t uSeed)
    : m_Env(env), m_Guilds(uSeed) {
  CommunityStore& store = env.m_Store;
  // The callbacks hold references to the store and the accounts, so both must outlive this
  // feature.
  m_Guilds.SetStore([&store](const std::string& strSql,
                             const std::vector<AnyValue>& listParams) { return store.Exec(strSql, listParams); },
                    [&store](const std::string& strSql, const std::vector<AnyValue>& listParams) {
                      return store.Query(strSql, listParams);
                    });
  m_Guilds.SetAccountSource([&accounts](int64_t lUserId) { return accounts.SummaryText(lUserId); });
}

void CommunityGuildFeature::AddHandlers(ICommunityHandlers& handlers) {
  for (const int32_t nPacket : CommunityGuilds::Packets()) {
    (void)handlers.AddHandler(nPacket, [this, nPacket](const stCommunityRequest& request, stCommunityAnswer& answer) {
      // Handle must run first: LastResult and LastPushes report on the module's most recent call.
      // A non-zero result makes the dispatcher roll the frame back.
      answer.m_strBody = m_Guilds.Handle(nPacket, request.m_lUserId, request.m_Body, request.m_lNowTicks);
      answer.m_nResult = m_Guilds.LastResult();
      for (const auto& [lUserId, strBody] : m_Guilds.LastPushes())
        answer.m_listPush.push_back({lUserId, kEchoPacket, strBody});
      // The raid's mission progress is a report: counted or not, it gets no answer.
      answer.m_bAnswer = nPacket != CommunityGuilds::GUILD_RAID_MISSION;
    });
  }
}

void CommunityGuildFeature::Login(const stCommunityRequest& request, stCommunityLogin& login) {
  // Without an answer object there is nothing to add sections to, and the dereference would be
  // undefined.
  if (login.m_Answer) m_Guilds.AddLogin(request.m_lUserId, *login.m_Answer, request.m_lNowTicks);
}

void CommunityGuildFeature::Touch(const stCommunityRequest& request) {
  m_Guilds.Touch(request.m_lUserId, request.m_lNowTicks);
}

bool CommunityGuildFeature::Withdraw(int64_t lUserId) { return m_Guilds.Withdraw(lUserId, m_Env.Now()); }

}  // namespace community
