// Content packer: turns the readable tables of content/tables (one JSON file per table key)
// into what the content server serves: <out>/<version>/GAME_DATA.json, an object whose member
// names and values are packed texts (Base64 of a zlib stream of UTF-8) of the table keys and
// table texts, and <out>/<version>/CRC.txt, "<md5 of GAME_DATA.json>@<its size in bytes>".
//
// usage: vorna_pack <tables folder> <output folder> <version>
// A table that is not valid JSON stops the pack with its file and offset, so bad content never
// reaches the game.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"

namespace {

// Whitespace outside strings is dropped; everything else, numbers included, stays byte for byte.
std::string Minify(const std::string& strText) {
  std::string strOut;
  strOut.reserve(strText.size());
  bool bInString = false;
  bool bEscape = false;
  for (const char c : strText) {
    if (bInString) {
      strOut.push_back(c);
      if (bEscape) {
        bEscape = false;
      } else if (c == '\\') {
        bEscape = true;
      } else if (c == '"') {
        bInString = false;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '"') bInString = true;
    strOut.push_back(c);
  }
  return strOut;
}

bool Pack(const std::string& strText, std::string& strPacked) {
  std::string strCompressed;
  if (text::Deflate(strText, strCompressed) != text::eZlibResult::Ok) return false;
  strPacked = text::Base64Encode(strCompressed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vorna_pack <tables folder> <output folder> <version>\n";
    return 2;
  }
  const std::filesystem::path tablesFolder = argv[1];
  const std::filesystem::path outFolder = std::filesystem::path(argv[2]) / argv[3];

  std::vector<std::filesystem::path> listFiles;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(tablesFolder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") listFiles.push_back(entry.path());
  }
  if (error) {
    std::cerr << "vorna_pack: cannot read " << tablesFolder << ": " << error.message() << "\n";
    return 1;
  }
  std::sort(listFiles.begin(), listFiles.end());  // the same content always packs to the same bytes

  std::string strGameData = "{";
  for (const auto& path : listFiles) {
    const auto text = device::ReadText(path.string());
    if (!text) {
      std::cerr << "vorna_pack: cannot read " << path << "\n";
      return 1;
    }
    const json::stParseResult parsed = json::Parse(*text);
    if (!parsed.Ok()) {
      std::cerr << "vorna_pack: " << path << " is not valid JSON at byte " << parsed.m_nOffset << ": "
                << parsed.m_strError << "\n";
      return 1;
    }
    if (!parsed.m_Node->IsObject()) {
      std::cerr << "vorna_pack: " << path << ": a table's root must be an object\n";
      return 1;
    }
    std::string strPackedKey;
    std::string strPackedTable;
    if (!Pack(path.stem().string(), strPackedKey) || !Pack(Minify(*text), strPackedTable)) {
      std::cerr << "vorna_pack: cannot compress " << path << "\n";
      return 1;
    }
    if (strGameData.size() > 1) strGameData += ',';
    strGameData.append("\"").append(strPackedKey).append("\":\"").append(strPackedTable).append("\"");
  }
  strGameData += '}';

  const std::string strCrc = device::Md5Hex(strGameData) + "@" + std::to_string(strGameData.size());
  if (!device::CreateDirectories(outFolder.string()) ||
      !device::WriteText((outFolder / "GAME_DATA.json").string(), strGameData) ||
      !device::WriteText((outFolder / "CRC.txt").string(), strCrc)) {
    std::cerr << "vorna_pack: cannot write into " << outFolder << "\n";
    return 1;
  }
  std::cout << "vorna_pack: " << listFiles.size() << " tables, " << strGameData.size() << " bytes -> " << outFolder
            << "\n";
  return 0;
}
