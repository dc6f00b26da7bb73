// The leaderboard rows other players' devices wrote, the portrait their data names, the tower
// score text and the guild ranking answer, on any input (a row id, NUL, the row's JSON text):
// never a crash, and what reads is sound.

#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/json/Json.h"
#include "social/RankingSystemManager.h"

namespace {

// A portrait read from a row's data text is that text's "PORTRAIT" string.
void CheckPortrait(const std::string& strUserData) {
  const std::string strPortrait = ReadRankingPortrait(strUserData);
  if (strPortrait.empty()) return;
  const json::NodePtr data = json::Parse(strUserData).m_Node;
  const json::Node* pPortrait = data && data->IsObject() ? data->Find("PORTRAIT") : nullptr;
  FUZZ_CHECK(pPortrait && pPortrait->IsString() && pPortrait->AsString() == strPortrait);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  const std::string strID(listParts[0]);
  const std::string strJson(listParts[1]);

  stRankingTotalCombatData week;
  if (RankingSystemMaxStageData::ParseRow(strID, strJson, week)) {
    FUZZ_CHECK(std::isfinite(week.SCORE) && week.SCORE == std::trunc(week.SCORE));
    FUZZ_CHECK(week.USER_ID == strID && !strID.empty());
  }
  if (RankingSystemTotalCombatData::ParseRow(strID, strJson, week)) FUZZ_CHECK(std::isfinite(week.SCORE));
  for (const bool bMine : {false, true}) {
    stRankingWraithTowerData tower;
    if (RankingSystemWraithTowerData::ParseRow(strID, strJson, bMine, tower)) {
      FUZZ_CHECK(tower.SCORE >= 0 && tower.SCORE == std::trunc(tower.SCORE));
      CheckPortrait(tower.USER_DATA);
    }
  }
  CheckPortrait(strJson);
  int64_t lFloor = 0;
  if (RankingSystemWraithTowerData::DecodeTowerScore(strJson, lFloor)) FUZZ_CHECK(lFloor >= 0);

  // The text as one whole answer body and as the one item of an answer.
  json::NodePtr arrItems = json::Node::MakeArray();
  arrItems->Add(json::Node::MakeString(strJson));
  json::NodePtr body = json::Node::MakeObject();
  body->Set("GUILD_RANKING", arrItems);
  for (const json::NodePtr& answer : {json::Parse(strJson).m_Node, body}) {
    for (const auto& [strGuildID, strGuild] : RankingSystemManager::ReadGuildRanking(answer)) {
      stGuildRankingData guild;
      if (GuildRankingSystemData::ParseRow(strGuildID, strGuild, guild))
        FUZZ_CHECK(guild.GUILD_ID == strGuildID && guild.GUILD_DATA && guild.GUILD_DATA->IsObject());
    }
  }
  return 0;
}
