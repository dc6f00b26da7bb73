// Content packer: turns the readable content into what the content server serves, under
// <out>/<version>/:
//  - GAME_DATA.json: an object whose member names and values are packed texts (Base64 of a zlib
//    stream of UTF-8) of the table keys and table texts, one per file of the tables folder;
//  - CRC.txt: "<md5 of GAME_DATA.json>@<its size in bytes>";
//  - with a bundles folder: each "<name>.bundle" of it, the bundle manifest (its manifest.json)
//    under the platform's name, and DATA_HASH.json, an object with one member per bundle file:
//    packed file name -> {"h": packed md5 of the file, "s": its size in bytes}.
// The game takes a server's bundle answer of 512 bytes or fewer for an error page, so shorter
// bundle files are padded with trailing blanks, which their JSON readers ignore.
//
// usage: vorna_pack <tables folder> <output folder> <version> [<bundles folder> <platform name>]
// A table, bundle or manifest that cannot be read stops the pack with its file, so bad content
// never reaches the game.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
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

constexpr size_t kMinBundleBytes = 513;

std::string Padded(std::string strText) {
  if (strText.size() < kMinBundleBytes) strText.append(kMinBundleBytes - strText.size(), ' ');
  return strText;
}

// Bundles, their manifest and their hash list; false after reporting what stopped it.
bool PackBundles(const std::filesystem::path& bundlesFolder, const std::filesystem::path& outFolder,
                 const std::string& strPlatform) {
  std::vector<std::filesystem::path> listFiles;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(bundlesFolder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".bundle") listFiles.push_back(entry.path());
  }
  if (error) {
    std::cerr << "vorna_pack: cannot read " << bundlesFolder << ": " << error.message() << "\n";
    return false;
  }
  std::sort(listFiles.begin(), listFiles.end());

  json::NodePtr hashList = json::Node::MakeObject();
  std::vector<std::string> listNames;
  for (const auto& path : listFiles) {
    const auto text = device::ReadText(path.string());
    std::string strListed;
    std::vector<assets::stAssetEntry> listEntries;
    if (!text || !assets::AssetBundleManager::ParseBundle(*text, strListed, listEntries) ||
        strListed != path.stem().string()) {
      std::cerr << "vorna_pack: " << path << " is not the listing of bundle " << path.stem() << "\n";
      return false;
    }
    const std::string strBundle = Padded(*text);
    std::string strPackedName;
    std::string strPackedHash;
    if (!Pack(path.filename().string(), strPackedName) || !Pack(device::Md5Hex(strBundle), strPackedHash)) {
      std::cerr << "vorna_pack: cannot compress the hash of " << path << "\n";
      return false;
    }
    if (!device::WriteText((outFolder / path.filename()).string(), strBundle)) {
      std::cerr << "vorna_pack: cannot write into " << outFolder << "\n";
      return false;
    }
    json::NodePtr entry = json::Node::MakeObject();
    entry->Set("h", json::Node::MakeString(strPackedHash));
    entry->Set("s", json::Node::MakeInt(static_cast<int64_t>(strBundle.size())));
    hashList->Set(strPackedName, entry);
    listNames.push_back(strListed);
  }

  const std::filesystem::path manifestPath = bundlesFolder / "manifest.json";
  const auto manifest = device::ReadText(manifestPath.string());
  std::vector<std::string> listManifest;
  if (!manifest || !assets::AssetBundleManager::ParseManifest(*manifest, listManifest)) {
    std::cerr << "vorna_pack: " << manifestPath << " is not a bundle manifest\n";
    return false;
  }
  for (const std::string& strName : listManifest) {
    if (std::find(listNames.begin(), listNames.end(), strName) == listNames.end()) {
      std::cerr << "vorna_pack: the manifest names bundle " << strName << ", which has no file\n";
      return false;
    }
  }
  if (!device::WriteText((outFolder / strPlatform).string(), Padded(*manifest)) ||
      !device::WriteText((outFolder / "DATA_HASH.json").string(), hashList->ToString())) {
    std::cerr << "vorna_pack: cannot write into " << outFolder << "\n";
    return false;
  }
  std::cout << "vorna_pack: " << listFiles.size() << " bundles and the " << strPlatform << " manifest -> " << outFolder
            << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::cerr << "usage: vorna_pack <tables folder> <output folder> <version> [<bundles folder> <platform name>]\n";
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
  if (argc == 6 && !PackBundles(argv[4], outFolder, argv[5])) return 1;
  std::cout << "vorna_pack: " << listFiles.size() << " tables, " << strGameData.size() << " bytes -> " << outFolder
            << "\n";
  return 0;
}
