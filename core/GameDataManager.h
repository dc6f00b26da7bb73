#pragma once
// The game-data file in memory: every data table of the game, each kept packed (Base64 of a zlib
// stream of UTF-8) under its unpacked key, and unpacked only when a manager asks for it. At each
// start it also brings the game-data file and the asset bundles in the persistent data folder up
// to date from the content server.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/engine/Routine.h"

class ITitleDownloadPopup;

class GameDataManager : public BaseManager<GameDataManager> {
 public:
  // A table text may inflate to at most this many bytes; more is treated as a damaged entry.
  static constexpr size_t MAX_TABLE_BYTES = size_t{256} << 20;

  // Replaces the loaded tables with those of the game-data file strData. An entry whose key
  // cannot be unpacked, whose value is not a text or whose key came before is logged and left
  // out; the others load. A text that is not a JSON object is logged and replaces nothing, so
  // the tables loaded before stay: the answer is then false.
  bool _LoadData(std::string_view strData);

  // The unpacked text of one table, unpacked anew at each call; "" when the key is absent or the
  // entry cannot be unpacked (which is logged).
  std::string GetData(std::string_view strKey) const;
  bool HasData(std::string_view strKey) const;
  size_t GetDataCount() const { return m_dicData.size(); }

  // Persistent data folder + "/vorna.vorna".
  static std::string _GetFileDataPath();
  // Packaged-assets folder + "/GAME_DATA.json".
  static std::string _GetStreamAssetFileDataPath();
  // The folder of the files packaged with the app. The device layer has no such folder yet, so
  // the host sets it; "" stands for the working folder.
  static const std::string& STREAM_ASSET_PATH();
  static void STREAM_ASSET_PATH(std::string strPath);

  // ---- Content update ----

  // One entry of an asset hash list after unpacking.
  struct stAssetTempDecompress {
    std::string HASH;
    int64_t SIZE = 0;
  };
  // One bundle to bring up to date; the manifest has no hash and is named after the platform.
  struct stAssetUpdateInfo {
    int64_t SIZE = 0;
    std::string HASH;
    std::string ASSET_BUNDLE_NAME;
    // Copied from the packaged assets instead of downloaded.
    bool IS_STREAMING_ASSET = false;
    bool IS_MANIFEST = false;
    bool operator==(const stAssetUpdateInfo&) const = default;
  };

  // Compares the local game-data file (or the packaged one) with the server's "CRC.txt",
  // downloads the file when they differ and loads it. A download replaces "vorna.vorna" only when
  // it arrived whole (the byte count of "CRC.txt"), matches the checksum and every one of its
  // tables reads; otherwise, and when the server cannot be asked, the local text is loaded.
  // titleEventHandler (may be null) shows the progress and must outlive the routine.
  engine::Routine CheckNewVersionGameData(ITitleDownloadPopup* titleEventHandler);
  // Copies or downloads every bundle that the server's hash list names with a hash other than
  // the local list's, and the platform's manifest with them. A bundle is stored only when its
  // answer has the listed byte count and reads as that bundle; "hash.vorna" is rewritten after
  // each stored bundle.
  engine::Routine CheckAssetData(ITitleDownloadPopup* titleEventHandler);
  // The bundles of strNew that strOriginal lacks or lists with another hash (all of them, when
  // bStreamingAsset says strOriginal is the packaged list), in strNew's order, then the manifest;
  // totalSize is the sum of their sizes (a negative size counts as 0; the sum stops at the
  // largest int64). Members whose name is not a safe bundle file name are left out.
  static std::vector<stAssetUpdateInfo> _GetAssetUpdateList(std::string_view strOriginal, std::string_view strNew,
                                                            bool bStreamingAsset, bool bSameServer, int64_t& totalSize);
  // True when the game can run on what is stored: tables are loaded and the persistent folder
  // holds a bundle manifest. Without them the start-up cannot go on.
  bool HasContent() const;
  // Readies the persistent data folder at start: it must be a folder this process can list,
  // write and read back, and the temp files of writes a crash cut short are removed. False with
  // the fault in strError otherwise: nothing could then be stored or loaded.
  static bool PrepareDataFolder(const std::string& strFolder, std::string& strError);

  // The checksum part of the last "CRC.txt" received.
  const std::string& NEW_CRC() const { return m_NewCRC; }
  // Its byte count part; -1 when it had none.
  int64_t NEW_SIZE() const { return m_lNewSize; }

  // True when strData is a game-data file whose every table unpacks and parses as JSON: only
  // such a file may replace the local copy, since a manager whose table is damaged would run
  // without its rows. strError names the first fault.
  static bool IsCompleteGameData(std::string_view strData, std::string& strError);

  // A bundle file name from a hash list: '/'-separated parts of letters, digits, '_', '-' and
  // '.', none empty or starting with '.', ending in ".bundle". Nothing else may be written
  // into the persistent data folder on a list's word.
  static bool IsBundleFileName(std::string_view strName);
  // A local path as a file:// address (absolute, percent-encoded); an address stays as it is.
  static std::string FileAddress(const std::string& strPath);

  // CDN_ADDRESS + "quellmarch_assest_bundle/" + app version + "/".
  static std::string _GetFtpAssetPath();
  static std::string _GetFtpCRCPath();
  static std::string _GetFtpDATAPath();
  static std::string _GetFtpAssetHashPath();
  // Persistent data folder + "/hash.vorna".
  static std::string _GetDataHashPath();
  // Packaged-assets folder + "/DATA_HASH.json".
  static std::string _GetStreamAssetDataHashPath();
  // Packaged-assets folder + "/" + platform name + "/": where the packaged bundles are.
  static std::string _GetStreamAssetDataPath();

  // Packed text: the UTF-8 bytes, a zlib stream of them, its Base64. Unpack fails with a
  // readable reason in strError when any layer is damaged, leaving strText empty.
  static bool UnpackText(std::string_view strPacked, std::string& strText, std::string& strError,
                         size_t nMaxBytes = MAX_TABLE_BYTES);
  static std::string PackText(std::string_view strText);

 private:
  struct stKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view str) const { return std::hash<std::string_view>{}(str); }
  };
  // Stores and loads a downloaded game-data file; false when it is not fit to replace the local one.
  bool _StoreGameData(const std::string& strData);

  std::unordered_map<std::string, std::string, stKeyHash, std::equal_to<>> m_dicData;
  std::string m_NewCRC;
  int64_t m_lNewSize = -1;
};
