/*
 * Loads the packed game tables and follows the keys in a new account's starting lists into the
 * tables that should hold them. LoadPackedGameData has to succeed before the managers are used.
 * The portrait, item and character lists must also have rows, while the team, speed and mail lists
 * may be empty and then pass with nothing checked. EXPECT checks carry on after a failure, so one
 * run can report several bad keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/CharacterManager.h"
#include "core/GameDataManager.h"
#include "data/InfoManager.h"
#include "data/InitItemManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

class InitContentTest : public CoreFixture {};

// The game's own starting data names only things the other tables have.
TEST_F(InitContentTest, ANewAccountsStartingDataNamesExistingRows) {
  ASSERT_TRUE(LoadPackedGameData());
  const InitItemManager* pInit = InitItemManager::Instance();
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  const CharacterManager* pCharacters = CharacterManager::Instance();

  // Without this an empty list would skip the loop and pass unseen.
  ASSERT_FALSE(pInit->LIST_INIT_PORTRAIT().empty());
  for (const stInitPortraitData& portrait : pInit->LIST_INIT_PORTRAIT()) {
    const BaseItemTemplate* pTemplate = pItems->GetItemTemplate(portrait.PORTRAIT_ITEM_TEMPLATE_TKEY);
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(pTemplate, nullptr) << portrait.PORTRAIT_ITEM_TEMPLATE_TKEY;
    EXPECT_EQ(pTemplate->ITEM_TYPE(), eItemType::ITEM_TYPE_PORTRAIT);
  }
  ASSERT_FALSE(pInit->LIST_INIT_ITEM().empty());
  for (const stInitItemData& item : pInit->LIST_INIT_ITEM()) {
    EXPECT_NE(pItems->GetItemTemplate(item.ITEM_TEMPLATE_KEY), nullptr) << item.ITEM_TEMPLATE_KEY;
    EXPECT_GT(item.COUNT, 0) << item.ITEM_TEMPLATE_KEY;
  }
  ASSERT_FALSE(pInit->LIST_INIT_CHARACTER().empty());
  for (const stInitCharacterData& character : pInit->LIST_INIT_CHARACTER()) {
    EXPECT_NE(pCharacters->GetTemplate(character.CHARACTER_TEMPLATE_KEY), nullptr) << character.CHARACTER_TEMPLATE_KEY;
  }
  // Team members are characters the new account is given.
  for (const stInitTeamData& team : pInit->LIST_INIT_TEAM()) {
    for (const std::string& strKey : team.LIST_CHARACTER_TEMPLATE) {
      EXPECT_TRUE(std::any_of(pInit->LIST_INIT_CHARACTER().begin(), pInit->LIST_INIT_CHARACTER().end(),
                              [&](const stInitCharacterData& row) { return row.CHARACTER_TEMPLATE_KEY == strKey; }))
          << strKey;
    }
  }
  for (const stInitSpeed& speed : pInit->LIST_INIT_SPEED()) {
    stSpeedInfo speedInfo;
    EXPECT_TRUE(InfoManager::Instance()->GetSpeedInfo(speed.SPEED_KEY, speedInfo));
    EXPECT_GT(speed.MINUTES, 0);
  }
  // A mail's key is a row of the table of its kind: items, tombs or shop products.
  auto fnTableHas = [](const char* szTable, const std::string& strKey) {
    // The text is parsed anew on each call. No node means the key is not found, which fails the
    // mail's check rather than reading through null.
    const json::NodePtr table = json::Parse(GameDataManager::Instance()->GetData(szTable)).m_Node;
    if (!table) return false;
    // The key may sit in any sheet of the table, so the first hit ends the search.
    for (const auto& [strSheet, sheet] : table->Members()) {
      if (sheet && sheet->Get(strKey)) return true;
    }
    return false;
  };
  for (const stInitPostBox& post : pInit->LIST_INIT_POSTBOX()) {
    if (post.POST_TYPE == 1) {
      EXPECT_TRUE(fnTableHas("TOMB_TEMPLATE", post.ITEM_TEMPLATE_KEY)) << post.ITEM_TEMPLATE_KEY;
    } else if (post.POST_TYPE == 2) {
      EXPECT_TRUE(fnTableHas("SHOP_TEMPLATE", post.ITEM_TEMPLATE_KEY)) << post.ITEM_TEMPLATE_KEY;
    } else {
      // Every kind other than 1 and 2 lands here, so a new kind is taken for an item until it gets
      // a branch of its own.
      EXPECT_NE(pItems->GetItemTemplate(post.ITEM_TEMPLATE_KEY), nullptr) << post.ITEM_TEMPLATE_KEY;
    }
  }
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

}  // namespace
