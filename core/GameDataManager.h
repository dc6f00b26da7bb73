#pragma once
// The game-data file in memory: every data table of the game, each kept packed (Base64 of a zlib
// stream of UTF-8) under its unpacked key, and unpacked only when a manager asks for it.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ManagerBase.h"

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
  std::unordered_map<std::string, std::string, stKeyHash, std::equal_to<>> m_dicData;
};
