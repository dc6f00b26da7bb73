/*
 * Loads the packed game tables through GameDataManager and checks that the content fits together:
 * keys named in one table resolve in another, known characters have their kinds, and stats come
 * out of the loaded sheets. The fixture reads the data and its checksum from the folder the build
 * defines, then fills the singleton tables that the tests query. The expected values are facts of
 * the content, so an edit to the data alone can fail a test here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/GameDataManager.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/LevelBonusTable.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "data/WeaponTableData.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"

namespace {

// The game's own content, as the build packs it for the content server.
class ContentTest : public CoreFixture {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use both strings and
  // the loaded tables without checking them again.
  void SetUp() override {
    CoreFixture::SetUp();
    const std::string strFolder = VORNA_PACKED_CONTENT_DIR;
    const auto text = device::ReadText(strFolder + "/GAME_DATA.json");
    ASSERT_TRUE(text) << "packed content missing in " << strFolder;
    m_strGameData = *text;
    const auto crc = device::ReadText(strFolder + "/CRC.txt");
    ASSERT_TRUE(crc);
    m_strCrc = *crc;
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData(m_strGameData));
  }
  std::string m_strGameData;
  std::string m_strCrc;
};

// The size part counts bytes, not letters, and must come from the same text that was hashed.
TEST_F(ContentTest, TheChecksumNamesThePackedFile) {
  EXPECT_EQ(m_strCrc, device::Md5Hex(m_strGameData) + "@" + std::to_string(m_strGameData.size()));
}

TEST_F(ContentTest, EveryTableLoadsWithoutADataError) {
  const CharacterManager* pCharacters = CharacterManager::Instance();
  const StatSheetTable* pSheets = StatSheetTable::Instance();
  LevelBonusTable* pBonus = LevelBonusTable::Instance();
  // The tables are fetched before the log is read, so anything logged on first access counts too.
  // Every line becomes its own failure, which shows all load problems in one run.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  struct stCharacter {
    const char* m_pKey;
    eCharacterType m_eType;
  };
  for (const stCharacter& c : {stCharacter{"CHAR_DARK_MAGE", eCharacterType::DARK_MAGE},
                               {"CHAR_RACHEL", eCharacterType::RACHEL},
                               {"CHAR_RAUL", eCharacterType::RAUL},
                               {"PET_BABY_PHOENIX", eCharacterType::PET_BABY_PHOENIX},
                               {"MON_SKELETON_SWORD", eCharacterType::MON_NORMAL},
                               {"MON_BOSS_BONE_DRAGON", eCharacterType::MON_BOSS},
                               {"MON_RAID_BONE_DRAGON", eCharacterType::MON_BOSS},
                               {"MON_STONE_MIMIC", eCharacterType::MON_REBIRTH_STONE_UNREFINED_MIMIC},
                               {"MON_BONE_MIMIC", eCharacterType::MON_BONE_MIMIC}}) {
    const CharacterTemplateData* pTemplate = pCharacters->GetTemplate(c.m_pKey);
    // Fatal, because the checks below dereference the template.
    ASSERT_NE(pTemplate, nullptr) << c.m_pKey;
    EXPECT_EQ(pTemplate->CHARACTER_TYPE(), c.m_eType) << c.m_pKey;
    EXPECT_NE(pTemplate->AI_TYPE(), eAIType::NONE) << c.m_pKey;
    EXPECT_NE(pSheets->GetStatSheet(pTemplate->SHEET_NAME()), nullptr) << c.m_pKey;
    // The equip and level bonus sheets are optional: an empty name passes, but a name that is set
    // must resolve.
    if (!pTemplate->EQUIP_SHEET_NAME().empty()) {
      EXPECT_NE(pSheets->GetStatSheet(pTemplate->EQUIP_SHEET_NAME()), nullptr) << c.m_pKey;
    }
    if (!pTemplate->LEVEL_BONUS_SHEET_NAME().empty()) {
      EXPECT_NE(pBonus->GetLevelBonusSheet(pTemplate->LEVEL_BONUS_SHEET_NAME()), nullptr) << c.m_pKey;
    }
  }
  // The raid dragon has the same MON_BOSS kind as the other dragon above, so the kind alone does
  // not show that it is a raid monster.
  EXPECT_EQ(pCharacters->GetTemplate("MON_RAID_BONE_DRAGON")->AI_TYPE(), eAIType::RAID_AI);
  EXPECT_EQ(pCharacters->GetTargetSoulCharacterTKey("ITEM_SOUL_RAUL_1"), "CHAR_RAUL");
  EXPECT_EQ(pCharacters->GetCharacterInfoTable("CHAR_RACHEL")->GetSkinName(2), "rachel_2");
  EXPECT_EQ(pSheets->GetStatFormulaType(eStatType::TEAM_ATTACK_PER), eStatFormulaType::MULTIPLE);
}

TEST_F(ContentTest, APartyOnTheFieldHasItsStats) {
  CharacterManager* pCharacters = CharacterManager::Instance();
  GameCharacter* pHero = pCharacters->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  GameCharacter* pPet = pCharacters->AddCharacter(nullptr, "PET_BABY_PHOENIX", eTeamType::TEAM_1, 1);
  ASSERT_NE(pHero, nullptr);
  ASSERT_NE(pPet, nullptr);
  // The lower bounds below belong to these levels; lowering them can fail the checks with
  // unchanged content.
  pHero->RefreshLevels({20, 3, 2}, 0);
  EXPECT_GT(pHero->CHARACTER_FACTOR().GetCharacterFactorData(eStatType::ATTACK), 20);
  EXPECT_GT(pHero->CHARACTER_FACTOR().GetCharacterFactorData(eStatType::HP), 150);
  EXPECT_GT(pCharacters->GetTeamStat(eTeamType::TEAM_1)->GetFactorData(eStatType::TEAM_ATTACK_PER), 0);

  StatDictionary dic;
  // Starting from 0 makes the value read back the bonus alone: LB_HERO gives 20 for 120.
  dic.Set(eStatType::ATTACK_PER, 0);
  LevelBonusTable::Instance()->GetLevelBonusSheet("LB_HERO")->ApplyBonus(dic, 120);
  EXPECT_EQ(dic.Get(eStatType::ATTACK_PER), 20);
}

TEST_F(ContentTest, BothHeroesWearAWeaponOfOneSetAndRachelHasSoulStones) {
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  // Collects the distinct set keys of a hero's weapons. A hero without a weapon table gives an
  // empty result, and weapons without a set are left out, so an empty key cannot count as shared.
  const auto SetKeys = [pItems](const char* pHero) {
    std::set<std::string> setKeys;
    if (const WeaponTableData* pTable = pItems->GetWeaponTableData(pHero)) {
      for (const auto& [strItem, weapon] : pTable->DIC_WEAPON_DATA()) {
        if (!weapon.SET_TID.empty()) setKeys.insert(weapon.SET_TID);
      }
    }
    return setKeys;
  };
  const std::set<std::string> setRachel = SetKeys("CHAR_RACHEL");
  const std::set<std::string> setRaul = SetKeys("CHAR_RAUL");
  std::vector<std::string> listShared;
  // set_intersection needs sorted ranges, which std::set provides. The comparison is with the full
  // list, so a second shared set fails as well as none.
  std::set_intersection(setRachel.begin(), setRachel.end(), setRaul.begin(), setRaul.end(),
                        std::back_inserter(listShared));
  EXPECT_EQ(listShared, std::vector<std::string>{"SET_DEATH_BLADE"});

  const CharacterSoulTable* pSoul = CharacterManager::Instance()->GetCharacterSoulTable("CHAR_RACHEL");
  ASSERT_NE(pSoul, nullptr);
  // Without this the loop below would pass on an empty list, having checked nothing.
  ASSERT_FALSE(pSoul->LIST_INFO().empty());
  for (const stCharacterSoulInfo& info : pSoul->LIST_INFO()) {
    const BaseItemTemplate* pStone = pItems->GetItemTemplate(info.ITEM_TKEY);
    ASSERT_NE(pStone, nullptr) << info.ITEM_TKEY;
    const auto nType = static_cast<int32_t>(pStone->ITEM_TYPE());
    // Both ends belong to the range: 1700 and 1712 pass, 1713 does not.
    EXPECT_TRUE(nType >= 1700 && nType <= 1712) << info.ITEM_TKEY;
  }
}

TEST_F(ContentTest, RachelsOwnedSoulStoneGivesItsSubSheetsAtTheStonesLevel) {
  const CharacterManager* pManager = CharacterManager::Instance();
  const std::vector<std::string> listStones = {"ITEM_SOUL_RACHEL_1", "ITEM_SOUL_RACHEL_2", "NO_SUCH_STONE"};
  // Runs before SELF_USER_ID is set. The result is then a table without sheets, not a null
  // pointer.
  EXPECT_TRUE(pManager->_MakeSoulFactor(listStones)->GetSheetCount() == 0) << "no player, nothing owned";

  UserManager::Instance()->SELF_USER_ID(1);
  UserData* pSelf = UserManager::Instance()->GetUserData(1, true);
  ItemInstanceManager* pItems = pSelf->GetManager<ItemInstanceManager>();
  if (!pItems) pItems = pSelf->AddManager<ItemInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  auto pStone = ItemInstanceManager::CreateInstanceData(
      1, ItemTemplateManager::Instance()->GetItemTemplate("ITEM_SOUL_RACHEL_1"));
  ASSERT_NE(pStone, nullptr);
  // Level and count are set before AddItem, since the move leaves pStone null.
  pStone->ITEM_LEVEL(4);
  pStone->COUNT(1);
  ASSERT_TRUE(pItems->AddItem(std::move(pStone), false, false));

  // Only the owned first stone counts: its one sub sheet, named by its place, at its level.
  const std::unique_ptr<FactorTable> pTable = pManager->_MakeSoulFactor(listStones);
  // The second stone is known but not owned, and the third key does not exist; both are skipped
  // without failing the call. The count of 1 shows that neither added a sheet, and 4 is the
  // ITEM_LEVEL set above.
  EXPECT_TRUE(pTable->IsSheet("SHEET_SOUL_RACHEL_10"));
  EXPECT_EQ(pTable->GetSheetCount(), 1);
  EXPECT_EQ(pTable->LEVEL(), 4);
}

}  // namespace
