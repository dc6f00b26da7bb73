/*
 * Answers a request for an opponent by filtering the arena's pool on the asker's level window and
 * drawing one candidate at random with the generator in m_Env. The pool and the profiles belong to
 * the arena, so each request reads them afresh.
 */
#include "local/community/CommunityBattleSoul.h"

#include <random>
#include <utility>

#include "local/community/CommunityArena.h"

namespace community {

void CommunityBattleSoul::AddHandlers(ICommunityHandlers& handlers) {
  handlers.AddHandler(kGetEnemyPacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    _GetEnemy(request, answer);
  });
}

void CommunityBattleSoul::_GetEnemy(const stCommunityRequest& request, stCommunityAnswer& answer) {
  const json::NodePtr& body = request.m_Body;
  const json::Node* pMin = body ? body->Find("MIN") : nullptr;
  const json::Node* pMax = body ? body->Find("MAX") : nullptr;
  if (!pMin || !pMax || !pMin->IsNumber() || !pMax->IsNumber()) {
    answer.m_nResult = kBadRequestResult;
    return;
  }
  const int64_t lMin = pMin->AsLong();
  const int64_t lMax = pMax->AsLong();
  std::vector<int64_t> listCandidate;
  for (const stArenaOpponent& opponent : m_Arena.Opponents()) {
    // Both ends of the window count: MIN 10 and MAX 12 accept 10, 11 and 12, while MIN above MAX
    // matches nobody.
    if (opponent.m_lUserId != request.m_lUserId && opponent.m_nAccountLevel >= lMin && opponent.m_nAccountLevel <= lMax)
      listCandidate.push_back(opponent.m_lUserId);
  }
  json::NodePtr out = ResultObject(kSuccessResult);
  for (const char* pKey : {"ID", "MESSAGE"}) {
    if (json::NodePtr value = body->Get(pKey)) out->Set(pKey, std::move(value));
  }
  if (!listCandidate.empty()) {
    // The distribution includes both bounds, hence size() - 1, which would wrap on an empty list
    // without the check above.
    const size_t nPick = std::uniform_int_distribution<size_t>(0, listCandidate.size() - 1)(m_Env.m_Random);
    if (json::NodePtr profile = m_Arena.Profile(listCandidate[nPick])) out->Set("ENEMY_INFO", std::move(profile));
  }
  answer.m_strBody = out->ToString();
}

}  // namespace community
