#pragma once
// The game's entry to its community web page: home, the "more" page, notices and single articles
// chosen by kind, and a screenshot the player can share there. The pages are hooks that show
// nothing in this game; the article numbers come from the "ARTICLE_LINK" table, and the
// screenshot is really written to "GLShareImage.png" in the data folder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"

enum class eArticleIDType : int {
  TERMS_OF_SERVICE = 0,
  PRIVACY_POLICY = 1,
  WITHDRAWAL_POLICY = 2,
  EVENT_LUNAR_NEW_YEAR_2018_1 = 3,
  EVENT_DEBUG_2018_02 = 4,
  HELP_DEFAULT = 5,
  EVENT_CAPTURE_DIALOG_BREZE_2018 = 6,
};

const char* ToString(eArticleIDType eType);
std::optional<eArticleIDType> ArticleIDTypeFromName(std::string_view strName);

class NaverCafeManager : public BaseManager<NaverCafeManager> {
 public:
  static constexpr const char* kScreenShotFile = "GLShareImage.png";

  void InitData() override;

  void OpenHome() {}
  void OpenMore() {}
  void OpenNotice() {}
  void OpenArticleID(int32_t /*nArticleID*/) {}
  // Looks the kind's article number up (0 when the table has none) and opens it.
  void OpenArticleID(eArticleIDType eType);
  // The kind's article number, 0 when the table has none.
  int32_t GetArticleID(eArticleIDType eType) const;

  // Writes the whole screen as a PNG once the current frame is drawn, replacing an earlier shot.
  void RunScreenShot();
  static std::string ScreenShotPath();

  // Reads the "ARTICLE_LINK" text: groups of kind names with their "ARTICLE_ID". Unknown kinds
  // are skipped; a kind that comes again keeps its first number.
  void _LoadArticleLink(const std::string& strData);

  std::map<eArticleIDType, int32_t> m_dicArticleID;
};
