/*
 * Keeps the packed tables and hands their text to the managers. _LoadData unpacks only the keys
 * and swaps in the new set, GetData unpacks one table on request, and ManagerData::LoadDataFile
 * passes that text to a manager's callback, so _LoadData must come before the managers that read
 * tables. _LoadDataFile is the route for tables that lie in an asset bundle instead.
 * IsCompleteGameData checks a file strictly, refusing it at the first fault where _LoadData would
 * skip the entry.
 */
#include "core/GameDataManager.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Zlib.h"

namespace {

// A function-local static is built on first use, so it is ready even for other static
// initialisers.
std::string& StreamAssetPath() {
  static std::string s_strPath;
  return s_strPath;
}

// Once the hook has run, the working folder stands in again until the host sets a path.
const engine::ResetHook s_resetStreamPath{[] { StreamAssetPath().clear(); }};

// Keys are short and printable; a damaged one is shown cut down so the log line stays readable.
std::string Shown(std::string_view str) {
  constexpr size_t kMax = 40;
  return str.size() <= kMax ? std::string(str) : std::string(str.substr(0, kMax)) + "...";
}

}  // namespace

// ---- ManagerData: table reading ----

void ManagerData::LoadDataFile(const std::string& strFileName, const DataFileLoaderFunc& completeFunc) {
  if (!completeFunc) return;
  const std::string strText = GameDataManager::Instance()->GetData(strFileName);
  // An absent, unreadable or empty table never reaches the callback, unlike in _LoadDataFile,
  // which passes on an empty text.
  if (strText.empty()) return;
  // Restored afterwards: a loader may itself ask for another table.
  std::string strOuter = std::move(m_strLoadingTable);
  m_strLoadingTable = strFileName;
  completeFunc(strText);
  m_strLoadingTable = std::move(strOuter);
}

// The arguments are taken by value because the coroutine goes on after the caller's own variables
// may be gone; the manager itself must outlive it.
engine::Routine ManagerData::_LoadDataFile(std::string strFileName, std::shared_ptr<assets::AsyncOperation> operation,
                                           DataFileLoaderFunc completeFunc) {
  if (operation) co_await operation;
  assets::AssetBundle* pBundle = operation ? operation->Bundle() : nullptr;
  // A sibling load may have unloaded the "data" bundle meanwhile, leaving the operation's bundle
  // gone: compare without touching it, and load the bundle again rather than lose the table.
  if (pBundle && pBundle != assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_DATA)) {
    const auto retry = assets::AssetBundleManager::LoadAssetAsync(VornaGlobal::ASSET_BUNDLE_DATA, strFileName);
    co_await retry;
    pBundle = retry->Bundle();
  }
  const auto start = std::chrono::steady_clock::now();
  std::string strText;
  if (pBundle) {
    if (const auto pAsset = pBundle->LoadText(strFileName)) strText = pAsset->m_strText;
  }
  if (completeFunc) {
    std::string strOuter = std::move(m_strLoadingTable);
    m_strLoadingTable = strFileName;
    completeFunc(strText);
    m_strLoadingTable = std::move(strOuter);
  }
  // Lowered on the empty path as well, and only after the callback, so a lowered count means the
  // table has been handled.
  --m_nLoadCount;
  assets::AssetBundleManager::UnloadBundle(VornaGlobal::ASSET_BUNDLE_DATA);
  // The clock started after the waits, so this covers reading, the callback and the unloading, not
  // the bundle load.
  const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine::Log(strFileName + " ---- " + text::FormatGeneral(dSeconds));
}

// ---- GameDataManager ----

bool GameDataManager::UnpackText(std::string_view strPacked, std::string& strText, std::string& strError,
                                 size_t nMaxBytes) {
  // Cleared before strPacked is read, so strPacked must not be a view into strText.
  strText.clear();
  strError.clear();
  std::string strCompressed;
  if (!text::Base64Decode(strPacked, strCompressed)) {
    strError = "not Base64";
    return false;
  }
  const text::eZlibResult eResult = text::Inflate(strCompressed, strText, nMaxBytes);
  if (eResult != text::eZlibResult::Ok) {
    strError = text::ZlibResultText(eResult);
    return false;
  }
  return true;
}

std::string GameDataManager::PackText(std::string_view strText) {
  std::string strCompressed;
  // An empty result can only mean failure, since even an empty text packs to a few bytes of zlib
  // stream.
  if (text::Deflate(strText, strCompressed) != text::eZlibResult::Ok) return {};
  return text::Base64Encode(strCompressed);
}

bool GameDataManager::_LoadData(std::string_view strData) {
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    engine::Log("Game data: not a JSON object (" + (parsed.Ok() ? std::string("wrong root") : parsed.m_strError) +
                "); the tables loaded before stay");
    return false;
  }
  // Filled aside and swapped in at the end, so tables of the old and the new file never mix. An
  // object without one usable entry still replaces the old set, with nothing, and answers true.
  decltype(m_dicData) dicData;
  dicData.reserve(parsed.m_Node->Size());
  std::string strKey;
  std::string strError;
  for (const auto& [strPackedKey, value] : parsed.m_Node->Members()) {
    // A key may inflate to 4096 bytes at most; the default limit, meant for tables, would let one
    // damaged key take up to 256 MiB.
    if (!UnpackText(strPackedKey, strKey, strError, 4096)) {
      engine::Log("Game data: entry " + Shown(strPackedKey) + " skipped, its key is " + strError);
      continue;
    }
    if (!value->IsString()) {
      engine::Log("Game data: table " + Shown(strKey) + " skipped, its value is not a text");
      continue;
    }
    // Compared after unpacking, because the same key can be compressed into different packed
    // texts.
    if (dicData.contains(strKey)) {
      engine::Log("Game data: table " + Shown(strKey) + " listed twice; the first is kept");
      continue;
    }
    // The value stays packed and untested here; damage in it shows only when GetData asks for the
    // table.
    dicData.emplace(strKey, value->AsString());
  }
  m_dicData = std::move(dicData);
  return true;
}

bool GameDataManager::IsCompleteGameData(std::string_view strData, std::string& strError) {
  strError.clear();
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    strError = "not a JSON object";
    return false;
  }
  // _LoadData would accept an empty object and drop every table, so it is refused here.
  if (parsed.m_Node->Size() == 0) {
    strError = "it holds no tables";
    return false;
  }
  std::vector<std::string> listKeys;
  std::string strKey;
  std::string strTable;
  std::string strReason;
  for (const auto& [strPackedKey, value] : parsed.m_Node->Members()) {
    if (!UnpackText(strPackedKey, strKey, strReason, 4096)) {
      strError = "the key of entry " + Shown(strPackedKey) + " is " + strReason;
      return false;
    }
    if (std::find(listKeys.begin(), listKeys.end(), strKey) != listKeys.end()) {
      strError = "table " + Shown(strKey) + " is listed twice";
      return false;
    }
    if (!value->IsString()) {
      strError = "the value of table " + Shown(strKey) + " is not a text";
      return false;
    }
    if (!UnpackText(value->AsString(), strTable, strReason)) {
      strError = "table " + Shown(strKey) + " is " + strReason;
      return false;
    }
    // Any JSON root passes; whether the table has the sheets and rows a manager expects is left to
    // that manager's loader.
    if (const json::stParseResult table = json::Parse(strTable); !table.Ok()) {
      strError = "table " + Shown(strKey) + " is not JSON (" + table.m_strError + ")";
      return false;
    }
    // The moved-from strKey can be used again, as UnpackText clears it first.
    listKeys.push_back(std::move(strKey));
  }
  return true;
}

std::string GameDataManager::GetData(std::string_view strKey) const {
  // The map's transparent hash and comparison take the view directly, without building a string
  // for the search.
  const auto it = m_dicData.find(strKey);
  if (it == m_dicData.end()) return {};
  std::string strText;
  std::string strError;
  if (!UnpackText(it->second, strText, strError)) {
    engine::Log("Game data: table " + std::string(strKey) + " cannot be read, " + strError);
    return {};
  }
  return strText;
}

// True means only that the entry is listed; GetData can still give "" for it when its text does
// not unpack.
bool GameDataManager::HasData(std::string_view strKey) const { return m_dicData.find(strKey) != m_dicData.end(); }

std::string GameDataManager::_GetFileDataPath() {
  return platform::Services::Device().PersistentDataPath() + "/" + VornaString::SAVEDATA;
}

std::string GameDataManager::_GetStreamAssetFileDataPath() {
  const std::string& strFolder = StreamAssetPath();
  // With no folder set this gives "./GAME_DATA.json"; the bare empty string would point to the
  // root folder instead.
  return (strFolder.empty() ? std::string(".") : strFolder) + "/" + VornaString::DATA_JSON;
}

// Hands out the shared string itself, so a reference kept by the caller shows later changes.
const std::string& GameDataManager::STREAM_ASSET_PATH() { return StreamAssetPath(); }

void GameDataManager::STREAM_ASSET_PATH(std::string strPath) { StreamAssetPath() = std::move(strPath); }
