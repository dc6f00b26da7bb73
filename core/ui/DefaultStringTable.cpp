// The built-in string table: the texts the title screen shows before the game data is there.

#include "core/ui/StringTableManager.h"
#include "platform/assets/Assets.h"

namespace {

// Same row form as the game-data string table. The store page address is content: the page of
// the published app.
constexpr const char* kDefaultStringTable = R"JSON([
  {"KEY": "STRING_MSG_TITLE_FAIL", "ENGLISH": "Notice"},
  {"KEY": "STRING_MSG_TITLE_ERROR", "ENGLISH": "Error"},
  {"KEY": "STRING_MSG_TITLE_WARNING", "ENGLISH": "Warning"},
  {"KEY": "STRING_MSG_TITLE_SUCCESS", "ENGLISH": "Success"},
  {"KEY": "STRING_MSG_TITLE_ADS", "ENGLISH": "Watch an Ad"},
  {"KEY": "STRING_MSG_TITLE_TOMB_DELETE", "ENGLISH": "Delete Tomb"},
  {"KEY": "STRING_MSG_TITLE_REBIRTH_X1", "ENGLISH": "Rebirth"},
  {"KEY": "STRING_MSG_TITLE_REBIRTH_X2", "ENGLISH": "Rebirth x2"},
  {"KEY": "STRING_MSG_TITLE_REBIRTH_X3", "ENGLISH": "Rebirth x3"},
  {"KEY": "STRING_MSG_TITLE_DATA_DOWNLOAD", "ENGLISH": "Download"},
  {"KEY": "STRING_MSG_TITLE_BUY", "ENGLISH": "Purchase"},
  {"KEY": "STRING_NAME_USER_REPORT", "ENGLISH": "Report Player"},
  {"KEY": "STRING_NAME_USER_REPORT_LIMIT", "ENGLISH": "Report Limit"},
  {"KEY": "STRING_MSG_TITLE_TOMB_EXCESS", "ENGLISH": "Storage Full"},
  {"KEY": "STRING_TITLE_COMPLETE", "ENGLISH": "Complete"},
  {"KEY": "STRING_TITLE_QUIZ_RESULT", "ENGLISH": "Quiz Result"},
  {"KEY": "STRING_MSG_TITLE_DRAGON_LAIR_REFRESH_CHANGE", "ENGLISH": "Refresh Enemies"},
  {"KEY": "URL_STORE_ANDROID", "ENGLISH": "market://details?id=com.vorna.idle"}
])JSON";

}  // namespace

void RegisterDefaultStringTable() {
  if (assets::AssetRegistry::FindBuiltIn(StringTableManager::DEFAULT_STRING_TABLE)) return;
  assets::AssetRegistry::RegisterBuiltIn(
      {StringTableManager::DEFAULT_STRING_TABLE, assets::eAssetType::Text, 0, 0, 0, kDefaultStringTable});
}
