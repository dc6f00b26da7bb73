// The content update at start-up: the game-data file and the asset bundles in the persistent data
// folder are brought up to date from the content server before any data-table manager is made.
// Everything that arrives here is outside input: it is checked before it replaces a stored file,
// and a failed or unfit answer leaves the stored copy as it was.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <system_error>
#include <unordered_map>

#include "core/GameDataManager.h"
#include "core/TitleDownloadPopup.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UI_Loading.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/net/Http.h"

namespace {

constexpr const char* kContentFolder = "quellmarch_assest_bundle/";
// A server answer this short is an error page, not a bundle.
constexpr size_t kMinBundleBytes = 513;
constexpr size_t kMaxNameBytes = 4096;

bool Succeeded(const std::shared_ptr<net::HttpRequest>& request) {
  return request && request->IsDone() && request->Error().empty() && request->Status() >= 200 &&
         request->Status() < 300;
}

std::string FailureText(const std::shared_ptr<net::HttpRequest>& request) {
  if (!request) return "no content server address is set";
  if (!request->Error().empty()) return request->Error();
  return "status " + std::to_string(request->Status());
}

// Without a content server address there is nobody to ask: the caller sees a failed request.
std::shared_ptr<net::HttpRequest> RequestContent(const std::string& strUrl) {
  if (VornaString::CDN_ADDRESS.empty()) return nullptr;
  return platform::Services::Http().Get(strUrl);
}

std::shared_ptr<net::HttpRequest> RequestPackaged(const std::string& strPath) {
  return platform::Services::Http().Get(GameDataManager::FileAddress(strPath));
}

std::string_view TrimSpace(std::string_view str) {
  while (!str.empty() && std::isspace(static_cast<unsigned char>(str.front()))) str.remove_prefix(1);
  while (!str.empty() && std::isspace(static_cast<unsigned char>(str.back()))) str.remove_suffix(1);
  return str;
}

// The download check reads the checksum the way a person would, so that a server writing it in
// upper case or with a line end does not keep the game from ever taking a new file.
bool SameChecksum(std::string_view strA, std::string_view strB) {
  strA = TrimSpace(strA);
  strB = TrimSpace(strB);
  return strA.size() == strB.size() && std::equal(strA.begin(), strA.end(), strB.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// "CRC.txt" is "<checksum>@<byte count>"; the count may be missing. A count that does not read
// as one leaves no way to check a download against it, so the answer is then unusable.
bool ParseCrc(std::string_view strCrc, std::string& strChecksum, int64_t& lSize) {
  const size_t nAt = strCrc.find('@');
  strChecksum = std::string(strCrc.substr(0, nAt));
  lSize = -1;
  if (nAt == std::string_view::npos) return true;
  const std::string_view strSize = TrimSpace(strCrc.substr(nAt + 1));
  const char* pEnd = strSize.data() + strSize.size();
  int64_t lValue = 0;
  const auto [pStop, error] = std::from_chars(strSize.data(), pEnd, lValue);
  if (strSize.empty() || error != std::errc() || pStop != pEnd || lValue < 0) return false;
  lSize = lValue;
  return true;
}

std::string PersistentFolder() { return platform::Services::Device().PersistentDataPath(); }

std::string PackagedFolder() {
  const std::string& strFolder = GameDataManager::STREAM_ASSET_PATH();
  return strFolder.empty() ? std::string(".") : strFolder;
}

using HashList = std::vector<std::pair<std::string, GameDataManager::stAssetTempDecompress>>;

// Name → hash and size, in the list's order. Entries that cannot be read, or whose name could
// lead a write outside the bundle files, are logged and left out; a name listed twice keeps its
// first entry.
HashList UnpackHashList(std::string_view strList) {
  HashList list;
  if (strList.empty()) return list;
  const json::stParseResult parsed = json::Parse(strList);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    engine::Log("Asset hash list: not a JSON object");
    return list;
  }
  std::string strName;
  std::string strHash;
  std::string strError;
  for (const auto& [strPackedName, value] : parsed.m_Node->Members()) {
    if (!GameDataManager::UnpackText(strPackedName, strName, strError, kMaxNameBytes)) {
      engine::Log("Asset hash list: an entry is skipped, its name is " + strError);
      continue;
    }
    if (!GameDataManager::IsBundleFileName(strName)) {
      engine::Log("Asset hash list: entry \"" + strName.substr(0, 80) + "\" skipped, not a bundle file name");
      continue;
    }
    if (!GameDataManager::UnpackText(VornaGlobal::GetString(value, "h"), strHash, strError, kMaxNameBytes)) {
      engine::Log("Asset hash list: entry " + strName + " skipped, its hash is " + strError);
      continue;
    }
    const bool bListed = std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.first == strName; });
    if (bListed) {
      engine::Log("Asset hash list: entry " + strName + " listed twice; the first is kept");
      continue;
    }
    // A size is a byte count: below zero is none.
    list.push_back({strName, {strHash, std::max<int64_t>(0, VornaGlobal::GetLong(value, "s"))}});
  }
  return list;
}

// The working list records the bundle under one member only, whatever packing an older list used.
void SetHashEntry(const json::NodePtr& workList, const GameDataManager::stAssetUpdateInfo& info) {
  std::vector<std::string> listStale;
  std::string strName;
  std::string strError;
  for (const auto& [strPackedName, value] : workList->Members()) {
    if (GameDataManager::UnpackText(strPackedName, strName, strError, kMaxNameBytes) &&
        strName == info.ASSET_BUNDLE_NAME)
      listStale.push_back(strPackedName);
  }
  for (const std::string& strKey : listStale) workList->Remove(strKey);
  json::NodePtr entry = json::Node::MakeObject();
  entry->Set("h", json::Node::MakeString(GameDataManager::PackText(info.HASH)));
  entry->Set("s", json::Node::MakeInt(info.SIZE));
  workList->Set(GameDataManager::PackText(info.ASSET_BUNDLE_NAME), entry);
}

// A bundle is stored only when it reads as the bundle it is named after, and the manifest only
// when it reads as a manifest: the loader could use nothing else.
bool IsUsableBundle(const GameDataManager::stAssetUpdateInfo& info, std::span<const uint8_t> bytes) {
  const std::string_view strText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (info.IS_MANIFEST) {
    std::vector<std::string> listBundles;
    return assets::AssetBundleManager::ParseManifest(strText, listBundles);
  }
  constexpr std::string_view kSuffix = ".bundle";
  const std::string_view strExpected =
      std::string_view(info.ASSET_BUNDLE_NAME).substr(0, info.ASSET_BUNDLE_NAME.size() - kSuffix.size());
  std::string strListed;
  std::vector<assets::stAssetEntry> listEntries;
  return assets::AssetBundleManager::ParseBundle(strText, strListed, listEntries) && strListed == strExpected;
}

bool HasUsableManifest() {
  const auto strText = device::ReadText(PersistentFolder() + "/" + platform::Services::Device().PlatformName());
  std::vector<std::string> listBundles;
  return strText && assets::AssetBundleManager::ParseManifest(*strText, listBundles);
}

bool StoreBundle(const std::string& strPath, std::span<const uint8_t> bytes) {
  const std::filesystem::path parent = std::filesystem::path(strPath).parent_path();
  if (!parent.empty() && !device::CreateDirectories(parent.string())) return false;
  return device::WriteBytes(strPath, bytes);
}

}  // namespace

// ---- Addresses ----

std::string GameDataManager::_GetFtpAssetPath() {
  return VornaString::CDN_ADDRESS + kContentFolder + platform::Services::Device().AppVersion() + "/";
}

std::string GameDataManager::_GetFtpCRCPath() { return _GetFtpAssetPath() + VornaString::CRC_TXT; }

std::string GameDataManager::_GetFtpDATAPath() { return _GetFtpAssetPath() + VornaString::DATA_JSON; }

std::string GameDataManager::_GetFtpAssetHashPath() { return _GetFtpAssetPath() + VornaString::DATA_HASH; }

std::string GameDataManager::_GetDataHashPath() { return PersistentFolder() + "/" + VornaString::SAVEHASH; }

std::string GameDataManager::_GetStreamAssetDataHashPath() { return PackagedFolder() + "/" + VornaString::DATA_HASH; }

std::string GameDataManager::_GetStreamAssetDataPath() {
  return PackagedFolder() + "/" + platform::Services::Device().PlatformName() + "/";
}

bool GameDataManager::IsBundleFileName(std::string_view strName) {
  constexpr std::string_view kSuffix = ".bundle";
  if (strName.size() <= kSuffix.size() || strName.size() > 255 || !strName.ends_with(kSuffix)) return false;
  size_t nStart = 0;
  while (nStart <= strName.size()) {
    const size_t nEnd = std::min(strName.find('/', nStart), strName.size());
    const std::string_view strPart = strName.substr(nStart, nEnd - nStart);
    if (strPart.empty() || strPart.front() == '.') return false;
    for (const char c : strPart) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    }
    nStart = nEnd + 1;
  }
  return true;
}

std::string GameDataManager::FileAddress(const std::string& strPath) {
  if (strPath.find("://") != std::string::npos) return strPath;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(strPath, error);
  const std::string strAbsolute = error ? strPath : absolute.lexically_normal().string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string strAddress = "file://";
  for (const char c : strAbsolute) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      strAddress.push_back(c);
    } else {
      strAddress.push_back('%');
      strAddress.push_back(kHex[u >> 4]);
      strAddress.push_back(kHex[u & 15]);
    }
  }
  // lexically_normal drops a folder's trailing '/', which the bundle folder's address needs.
  if (!strPath.empty() && strPath.back() == '/' && strAddress.back() != '/') strAddress.push_back('/');
  return strAddress;
}

// ---- Start-up checks ----

bool GameDataManager::HasContent() const { return GetDataCount() > 0 && HasUsableManifest(); }

bool GameDataManager::PrepareDataFolder(const std::string& strFolder, std::string& strError) {
  strError.clear();
  if (strFolder.empty()) {
    strError = "is not set";
    return false;
  }
  if (!device::CreateDirectories(strFolder)) {
    strError = "is not a folder and cannot be made one";
    return false;
  }
  int nRemoved = 0;
  if (!device::RemoveStaleTempFiles(strFolder, &nRemoved)) {
    strError = "cannot be read";
    return false;
  }
  if (nRemoved > 0) engine::Log("Data folder: " + std::to_string(nRemoved) + " temp files of cut-short writes removed");
  // A write read back is the only test that holds for every cause (permissions, a read-only
  // mount, a full disk), whoever the process runs as.
  const std::string strProbe = strFolder + "/write-check.vorna";
  constexpr std::string_view kProbe = "vorna";
  const bool bWritten = device::WriteText(strProbe, kProbe);
  const bool bReadBack = bWritten && device::ReadText(strProbe) == kProbe;
  device::RemoveFile(strProbe);
  if (!bReadBack) {
    strError = bWritten ? "cannot be read" : "cannot be written";
    return false;
  }
  return true;
}

// ---- Game-data file ----

bool GameDataManager::_StoreGameData(const std::string& strData) {
  if (strData.empty()) {
    engine::Log("Game data: the downloaded file is empty; the local copy stays");
    return false;
  }
  if (m_lNewSize >= 0 && static_cast<int64_t>(strData.size()) != m_lNewSize) {
    engine::Log("Game data: " + std::to_string(strData.size()) + " bytes arrived where CRC.txt says " +
                std::to_string(m_lNewSize) + "; the local copy stays");
    return false;
  }
  if (!SameChecksum(VornaGlobal::CalculateStringMD5(strData), m_NewCRC)) {
    engine::Log("Game data: the downloaded file does not match CRC.txt; the local copy stays");
    return false;
  }
  if (std::string strError; !IsCompleteGameData(strData, strError)) {
    engine::Log("Game data: the downloaded file is damaged, " + strError + "; the local copy stays");
    return false;
  }
  if (!_LoadData(strData)) return false;
  if (!device::WriteText(_GetFileDataPath(), strData)) {
    // The tables are in memory for this run; the next start downloads the file again.
    engine::Log("Game data: the downloaded file could not be stored at " + _GetFileDataPath());
  }
  return true;
}

engine::Routine GameDataManager::CheckNewVersionGameData(ITitleDownloadPopup* titleEventHandler) {
  std::string strLocal;
  if (auto strStored = device::ReadText(_GetFileDataPath())) {
    strLocal = std::move(*strStored);
  } else if (auto strPackaged = device::ReadText(_GetStreamAssetFileDataPath())) {
    strLocal = std::move(*strPackaged);
  }
  const std::string strLocalCRC = VornaGlobal::CalculateStringMD5(strLocal);

  const std::shared_ptr<net::HttpRequest> crcRequest = RequestContent(_GetFtpCRCPath());
  co_await crcRequest;
  if (!Succeeded(crcRequest)) {
    // Nothing to compare with: the game goes on with the data it has.
    engine::Log("Game data: " + std::string(VornaString::CRC_TXT) + " not received (" + FailureText(crcRequest) +
                "); the local copy is used");
    if (!strLocal.empty()) _LoadData(strLocal);
    co_return;
  }
  const bool bCrcReadable = ParseCrc(crcRequest->Text(), m_NewCRC, m_lNewSize);

  if (strLocalCRC == m_NewCRC) {
    if (!strLocal.empty()) _LoadData(strLocal);
    co_return;
  }
  if (!bCrcReadable) {
    engine::Log("Game data: the byte count in " + std::string(VornaString::CRC_TXT) +
                " does not read as one; nothing is downloaded and the local copy is used");
    if (!strLocal.empty()) _LoadData(strLocal);
    co_return;
  }

  if (titleEventHandler) {
    if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Hide();
  }
  co_await engine::WaitSeconds{0.5};
  const std::shared_ptr<net::HttpRequest> dataRequest = RequestContent(_GetFtpDATAPath());
  while (dataRequest && !dataRequest->IsDone()) {
    if (titleEventHandler) {
      const int nPercent = static_cast<int>(dataRequest->DownloadProgress() * 100.f);
      titleEventHandler->SetDownLoadPopup(std::to_string(nPercent) + "%");
    }
    co_await engine::NextFrame{};
  }
  if (titleEventHandler) titleEventHandler->SetDownLoadPopup("100%");
  co_await engine::WaitRealSeconds{0.5};

  if (!Succeeded(dataRequest)) {
    engine::Log("Game data: " + std::string(VornaString::DATA_JSON) + " not received (" + FailureText(dataRequest) +
                "); the local copy is used");
  } else if (_StoreGameData(dataRequest->Text())) {
    co_return;
  }
  if (!strLocal.empty()) _LoadData(strLocal);
}

// ---- Asset bundles ----

std::vector<GameDataManager::stAssetUpdateInfo> GameDataManager::_GetAssetUpdateList(
    std::string_view strOriginal, std::string_view strNew, bool bStreamingAsset, bool bSameServer, int64_t& totalSize) {
  totalSize = 0;
  std::unordered_map<std::string, stAssetTempDecompress> dicOriginal;
  for (auto& [strName, entry] : UnpackHashList(strOriginal)) dicOriginal.emplace(std::move(strName), std::move(entry));

  // The list's sizes are its word only: their sum stops at the largest count instead of wrapping.
  const auto addSize = [&totalSize](int64_t lSize) {
    totalSize = lSize > std::numeric_limits<int64_t>::max() - totalSize ? std::numeric_limits<int64_t>::max()
                                                                        : totalSize + lSize;
  };
  std::vector<stAssetUpdateInfo> listUpdate;
  bool bAllUnchanged = true;
  for (auto& [strName, entry] : UnpackHashList(strNew)) {
    const auto it = dicOriginal.find(strName);
    if (it == dicOriginal.end() || it->second.HASH != entry.HASH) {
      listUpdate.push_back({entry.SIZE, entry.HASH, strName, bSameServer, false});
      addSize(entry.SIZE);
      bAllUnchanged = false;
    } else if (bStreamingAsset) {
      listUpdate.push_back({entry.SIZE, entry.HASH, strName, true, false});
      addSize(entry.SIZE);
    }
  }
  if (!listUpdate.empty()) {
    listUpdate.push_back({0, {}, platform::Services::Device().PlatformName(), bSameServer || bAllUnchanged, true});
  }
  return listUpdate;
}

engine::Routine GameDataManager::CheckAssetData(ITitleDownloadPopup* titleEventHandler) {
  const std::string strHashPath = _GetDataHashPath();
  std::string strLocal;
  if (device::Exists(strHashPath)) {
    if (auto strStored = device::ReadText(strHashPath)) {
      strLocal = std::move(*strStored);
    } else {
      engine::Log("Asset hash list: " + strHashPath + " cannot be read");
    }
  }
  bool bFromPackaged = false;

  const std::shared_ptr<net::HttpRequest> packagedRequest = RequestPackaged(_GetStreamAssetDataHashPath());
  co_await packagedRequest;
  const std::string strPackaged = Succeeded(packagedRequest) ? packagedRequest->Text() : std::string();
  if (strLocal.empty() && !strPackaged.empty()) {
    strLocal = strPackaged;
    bFromPackaged = true;
  }

  engine::Log("FTP Path:" + _GetFtpAssetHashPath());
  const std::shared_ptr<net::HttpRequest> serverRequest = RequestContent(_GetFtpAssetHashPath());
  co_await serverRequest;
  std::string strServer;
  if (Succeeded(serverRequest)) {
    strServer = serverRequest->Text();
  } else {
    engine::Log("Asset hash list: " + std::string(VornaString::DATA_HASH) + " not received (" +
                FailureText(serverRequest) + ")");
    // Nothing is stored yet: the packaged bundles are better than none, and their list is the
    // best word on them this start has.
    if (bFromPackaged) strServer = strPackaged;
  }
  const bool bSameServer = strPackaged == strServer;

  int64_t lTotalSize = 0;
  std::vector<stAssetUpdateInfo> listUpdate =
      _GetAssetUpdateList(strLocal, strServer, bFromPackaged, bSameServer, lTotalSize);
  // The manifest has no entry in the local list; a manifest that never arrived is asked for again
  // even when every bundle is current.
  if (listUpdate.empty() && !strServer.empty() && !HasUsableManifest()) {
    listUpdate.push_back({0, {}, platform::Services::Device().PlatformName(), bSameServer, true});
  }

  // The working list records only bundles stored in the persistent folder: the packaged list
  // describes files not copied yet, so a copy that fails must not be recorded as done.
  json::NodePtr workList;
  if (!bFromPackaged) {
    const json::stParseResult parsed = json::Parse(strLocal);
    if (parsed.Ok() && parsed.m_Node->IsObject()) workList = parsed.m_Node;
  }
  if (!workList) workList = VornaGlobal::CreateJSONObject();

  const std::string strFolder = PersistentFolder();
  int64_t lShown = 0;
  bool bSkipped = false;
  for (const stAssetUpdateInfo& info : listUpdate) {
    std::shared_ptr<net::HttpRequest> request;
    bool bReceived = false;
    if (info.IS_STREAMING_ASSET) {
      request = RequestPackaged(_GetStreamAssetDataPath() + info.ASSET_BUNDLE_NAME);
      co_await request;
      bReceived = Succeeded(request) && !request->Text().empty();
    } else {
      request = RequestContent(_GetFtpAssetPath() + info.ASSET_BUNDLE_NAME);
      while (request && !request->IsDone()) {
        if (titleEventHandler) {
          titleEventHandler->SetDownLoadPopup(lShown + static_cast<int64_t>(request->DownloadedBytes()), lTotalSize);
        }
        co_await engine::NextFrame{};
      }
      bReceived = Succeeded(request) && request->Text().size() >= kMinBundleBytes;
    }
    // The list's byte count is the one check a truncated or padded answer cannot pass; the
    // manifest has no entry and so no count.
    if (bReceived && !info.IS_MANIFEST && static_cast<int64_t>(request->Bytes().size()) != info.SIZE) {
      engine::Log("Asset bundle " + info.ASSET_BUNDLE_NAME + ": " + std::to_string(request->Bytes().size()) +
                  " bytes arrived where the list says " + std::to_string(info.SIZE) + "; the stored copy stays");
      bReceived = false;
    }
    if (bReceived && !IsUsableBundle(info, request->Bytes())) {
      engine::Log("Asset bundle " + info.ASSET_BUNDLE_NAME + ": the answer is not that bundle; the stored copy stays");
      bReceived = false;
    }
    if (!bReceived) {
      bSkipped = true;
      continue;
    }
    const std::span<const uint8_t> bytes = request->Bytes();
    if (titleEventHandler) titleEventHandler->SetDownLoadPopup(lShown + static_cast<int64_t>(bytes.size()), lTotalSize);
    lShown += static_cast<int64_t>(bytes.size());
    const std::string strPath = strFolder + "/" + info.ASSET_BUNDLE_NAME;
    if (!StoreBundle(strPath, bytes)) {
      engine::Log("Asset bundle " + info.ASSET_BUNDLE_NAME + " could not be stored at " + strPath);
      bSkipped = true;
      continue;
    }
    if (!info.IS_MANIFEST) {
      SetHashEntry(workList, info);
      if (!device::WriteText(strHashPath, workList->ToString()))
        engine::Log("Asset hash list: " + strHashPath + " could not be written");
    }
    if (info.IS_STREAMING_ASSET) co_await engine::NextFrame{};
    engine::Log("strPath: " + strPath + " / " + (info.IS_STREAMING_ASSET ? "True" : "False"));
  }
  // Only a list that reads as one replaces the stored list: a damaged answer that only brought
  // the manifest must not cost the record of the bundles already stored.
  const json::stParseResult serverList = json::Parse(strServer);
  if (!listUpdate.empty() && !bSkipped && serverList.Ok() && serverList.m_Node->IsObject()) {
    if (!device::WriteText(strHashPath, strServer))
      engine::Log("Asset hash list: " + strHashPath + " could not be written");
  }
  if (titleEventHandler) titleEventHandler->HideDownLoadPopup();
}
