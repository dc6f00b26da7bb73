/*
 * Loads article numbers by kind from a JSON table and saves screenshots as PNG files. InitData
 * asks for the table's text and _LoadArticleLink fills m_dicArticleID from it; until then every
 * lookup answers 0. One name table ties the enum to the kind names in the data. RunScreenShot only
 * starts a routine, so the file appears frames later and a failed write shows up in the log alone.
 */
#include "account/NaverCafeManager.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "platform/render/Render.h"
#include "platform/ui/Screen.h"

namespace {

// Both name lookups walk this table, so a kind without a row is skipped when the article table
// loads. The size must equal the number of rows: a larger one leaves a null name that
// ArticleIDTypeFromName would compare with.
constexpr std::array<std::pair<eArticleIDType, const char*>, 7> kArticleNames = {{
    {eArticleIDType::TERMS_OF_SERVICE, "TERMS_OF_SERVICE"},
    {eArticleIDType::PRIVACY_POLICY, "PRIVACY_POLICY"},
    {eArticleIDType::WITHDRAWAL_POLICY, "WITHDRAWAL_POLICY"},
    {eArticleIDType::EVENT_LUNAR_NEW_YEAR_2018_1, "EVENT_LUNAR_NEW_YEAR_2018_1"},
    {eArticleIDType::EVENT_DEBUG_2018_02, "EVENT_DEBUG_2018_02"},
    {eArticleIDType::HELP_DEFAULT, "HELP_DEFAULT"},
    {eArticleIDType::EVENT_CAPTURE_DIALOG_BREZE_2018, "EVENT_CAPTURE_DIALOG_BREZE_2018"},
}};

engine::Routine CorScreenShot() {
  // The frame the request came in must be drawn completely first.
  co_await engine::NextFrame{};
  const std::string strPath = NaverCafeManager::ScreenShotPath();
  const int nWidth = ui::Screen::Width();
  const int nHeight = ui::Screen::Height();
  auto pTexture = std::make_unique<render::PixelTexture>(nWidth, nHeight, "ScreenShot");
  pTexture->ReadPixels(0, 0, nWidth, nHeight, 0, 0);
  // Reading the pixels and encoding them fall in different frames, which spreads the cost of one
  // shot.
  co_await engine::NextFrame{};
  const std::vector<uint8_t> arrPng = pTexture->EncodeToPNG();
  // The texture goes whatever the write does: a full disk must not keep a screen's worth of pixels.
  pTexture.reset();
  if (arrPng.empty() || !device::WriteBytes(strPath, arrPng)) engine::Log("Screenshot not written: " + strPath);
}

}  // namespace

const char* ToString(eArticleIDType eType) {
  for (const auto& [eKind, szName] : kArticleNames) {
    if (eKind == eType) return szName;
  }
  return "";
}

std::optional<eArticleIDType> ArticleIDTypeFromName(std::string_view strName) {
  for (const auto& [eKind, szName] : kArticleNames) {
    if (strName == szName) return eKind;
  }
  return std::nullopt;
}

void NaverCafeManager::InitData() {
  LoadDataFile(VornaString::ARTICLE_LINK, DataFileLoaderFunc::Bind(this, &NaverCafeManager::_LoadArticleLink));
}

// Text that does not parse or is no object leaves the map as it was; a malformed group is passed
// over without stopping the rest.
void NaverCafeManager::_LoadArticleLink(const std::string& strData) {
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    engine::Log(std::string(VornaString::ARTICLE_LINK) + ": not a table: " + parsed.m_strError);
    return;
  }
  for (const auto& [strGroup, pGroup] : parsed.m_Node->Members()) {
    if (!pGroup || !pGroup->IsObject()) continue;
    for (const auto& [strKind, pEntry] : pGroup->Members()) {
      const std::optional<eArticleIDType> eKind = ArticleIDTypeFromName(strKind);
      if (!eKind) continue;
      const json::Node* pID = pEntry && pEntry->IsObject() ? pEntry->Find("ARTICLE_ID") : nullptr;
      // An entry without "ARTICLE_ID" is stored as 0 and still counts as the first: if a later
      // group gives the same kind 12, emplace keeps the 0. Nothing is cleared beforehand, so
      // numbers from an earlier load stay too.
      m_dicArticleID.emplace(*eKind, pID ? pID->AsInt() : 0);
    }
  }
}

int32_t NaverCafeManager::GetArticleID(eArticleIDType eType) const {
  const auto it = m_dicArticleID.find(eType);
  return it == m_dicArticleID.end() ? 0 : it->second;
}

void NaverCafeManager::OpenArticleID(eArticleIDType eType) { OpenArticleID(GetArticleID(eType)); }

void NaverCafeManager::RunScreenShot() { StartRoutine(CorScreenShot()); }

std::string NaverCafeManager::ScreenShotPath() {
  return platform::Services::Device().PersistentDataPath() + "/" + kScreenShotFile;
}
