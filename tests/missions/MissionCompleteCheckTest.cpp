#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/UserData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "support/PackedContent.h"

namespace {

class MissionCompleteCheckTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    m_pHeroTemplate = std::make_unique<CharacterTemplateData>(
        "CHAR_HERO",
        json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_RANK"]})").m_Node);
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_pHeroTemplate.get() : nullptr;
    });
    LoadTables({{VornaString::MISSION_CONDITION, R"({"A": {
        "NONE": {"TYPE": 0},
        "GET_0": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 0},
        "GET_1": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 1},
        "STAGE_10": {"TYPE": 1000, "STAGE": 10},
        "HERO_LEVEL_10": {"TYPE": 100, "CHAR_TKEY": "CHAR_HERO", "LEVEL": 10},
        "TWO_RANK_2": {"TYPE": 104, "RANK": 2, "COUNT": 2},
        "ACCOUNT_5": {"TYPE": 5000, "LEVEL": 5},
        "ACCOUNT_AT_MOST_5": {"TYPE": 5002, "LEVEL": 5},
        "ACHIEVEMENT": {"TYPE": 300, "MISSION_TKEY": "M", "LEVEL": 0}}})"},
                {VornaString::CONTENTS_CONDITION, R"({"S": [
        {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "UNKNOWN"},
        {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "STAGE_10", "CONDITION_DESC": "D_STAGE"}]})"}});
    m_pInfo = m_user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    m_pCharacters = m_user.AddManager<CharacterInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  }
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // Written straight into the record: the statistics' change rules are not what is tested here.
  void SetMaxStage(double dStage) {
    m_pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, dStage);
    m_pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)->INFO_VALUE(dStage);
  }
  bool Check(const char* pKey, double dValue = 0) const {
    return MissionInstanceManager::MissionCompleteCheck(
        MissionTemplateManager::Instance()->GetMissionConditionData(pKey), dValue, m_user);
  }
  CharacterInstanceData* AddHero(int32_t nLevel, int32_t nRank) {
    CharacterInstanceData* pHero =
        m_pCharacters->AddCharacter(CharacterInstanceManager::CreateInstanceData(m_pHeroTemplate.get()));
    static_cast<CharacterLevelComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(nLevel);
    static_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    return pHero;
  }

  std::unique_ptr<CharacterTemplateData> m_pHeroTemplate;
  UserData m_user;
  InfoInstanceManager* m_pInfo = nullptr;
  CharacterInstanceManager* m_pCharacters = nullptr;
};

TEST_F(MissionCompleteCheckTest, CountedKindsCompareTheGivenValueAndMissingConditionsAreMet) {
  EXPECT_TRUE(MissionInstanceManager::MissionCompleteCheck(nullptr, 0, m_user));
  EXPECT_TRUE(Check("NONE"));
  EXPECT_TRUE(Check("GET_0"));
  EXPECT_FALSE(Check("GET_1"));
  EXPECT_TRUE(Check("GET_1", 1));
  // Achievement records are not held by this copy, so the kind is never met.
  EXPECT_FALSE(Check("ACHIEVEMENT", 100));
}

TEST_F(MissionCompleteCheckTest, LiveKindsReadTheUsersRecords) {
  // The highest stage is taken to the nearest whole number, halves to even.
  SetMaxStage(8.5);
  EXPECT_FALSE(Check("STAGE_10", 100));
  SetMaxStage(9.5);
  EXPECT_TRUE(Check("STAGE_10"));
  EXPECT_FALSE(Check("ACCOUNT_5"));
  EXPECT_TRUE(Check("ACCOUNT_AT_MOST_5"));
  SetMaxStage(600);
  EXPECT_TRUE(Check("ACCOUNT_5"));
  EXPECT_FALSE(Check("ACCOUNT_AT_MOST_5"));

  EXPECT_FALSE(Check("HERO_LEVEL_10"));  // no such hero
  CharacterInstanceData* pHero = AddHero(9, 2);
  EXPECT_FALSE(Check("HERO_LEVEL_10"));
  static_cast<CharacterLevelComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(10);
  EXPECT_TRUE(Check("HERO_LEVEL_10"));

  EXPECT_FALSE(Check("TWO_RANK_2"));
  AddHero(1, 1);
  EXPECT_FALSE(Check("TWO_RANK_2"));
  AddHero(1, 3);
  EXPECT_TRUE(Check("TWO_RANK_2"));
}

TEST_F(MissionCompleteCheckTest, TheGateReachesTheCheckThroughItsSeam) {
  // The gate asks the missions' unlock test, as the game's wiring registers it.
  struct stMissionsOnly : IContentsConditionSource {
    bool IsMissionConditionComplete(const std::string& strKey, double dCount, const UserData& user) const override {
      return IsMissionConditionKeyComplete(strKey, dCount, user);
    }
  };
  ContentsConditionSource::Register(std::make_unique<stMissionsOnly>());
  const ContentsConditionManager* pGate = ContentsConditionManager::Instance();
  const ContentsConditionData* pMissing = nullptr;
  // The unknown key is met; the stage row is not yet.
  EXPECT_FALSE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, &m_user, pMissing));
  ASSERT_NE(pMissing, nullptr);
  EXPECT_EQ(pMissing->DESC(), "D_STAGE");
  SetMaxStage(10);
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, &m_user));
}

#ifdef VORNA_PACKED_CONTENT_DIR
// The game's gates name conditions its mission table holds, so none is open by a typo.
TEST_F(MissionCompleteCheckTest, TheGamesGatesNameExistingConditions) {
  ASSERT_TRUE(LoadPackedGameData());
  const ContentsConditionManager* pGate = ContentsConditionManager::Instance();
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  for (eContentsConditionType eType : {eContentsConditionType::SHOP, eContentsConditionType::ALTAR,
                                       eContentsConditionType::CHARACTER_GET, eContentsConditionType::HINT_MESSAGE}) {
    const auto* pList = pGate->GetContentsConditionList(eType);
    ASSERT_NE(pList, nullptr) << GetContentsConditionTypeName(eType);
    for (const ContentsConditionData* pRow : *pList) {
      EXPECT_NE(pMissions->GetMissionConditionData(pRow->MISSION_CONDITION_KEY()), nullptr)
          << pRow->MISSION_CONDITION_KEY();
    }
  }
  EXPECT_NE(pGate->ContentsCharacterGetData("CHAR_RAUL"), nullptr);
}
#endif

}  // namespace
