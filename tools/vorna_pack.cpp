// Content packer: turns the readable content into what the content server serves, under
// <out>/<version>/:
//  - GAME_DATA.json: an object whose member names and values are packed texts (Base64 of a zlib
//    stream of UTF-8) of the table keys and table texts, one per file of the tables folder;
//  - CRC.txt: "<md5 of GAME_DATA.json>@<its size in bytes>";
//  - with a bundles folder: each "<name>.bundle" of it, the bundle manifest (its manifest.json)
//    under the platform's name, and DATA_HASH.json, an object with one member per bundle file:
//    packed file name -> {"h": packed md5 of the file, "s": its size in bytes}.
//  - with a layouts folder: each "<layout name>.json" of it (ui::LayoutName: a template's name
//    after its last '/') is checked and listed in the "ui" bundle as that template's layout
//    ({"name":"<layout name>","type":"layout","text":"<the file, minified>"}).
// The game takes a server's bundle answer of 512 bytes or fewer for an error page, so shorter
// bundle files are padded with trailing blanks, which their JSON readers ignore.
//
// usage: vorna_pack <tables folder> <output folder> <version>
//                   [<bundles folder> <platform name> [<layouts folder>]]
// A table, bundle, manifest or layout that cannot be read stops the pack with its file, so bad
// content never reaches the game. A layout is checked against the tree its template builds: the
// game's templates are registered as the game registers them, and built here without starting.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "platform/assets/Assets.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"
#include "platform/ui/UiLayout.h"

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

constexpr const char* kLayoutBundle = "ui";

// What is wrong with a layout, or nothing when it is read as the game reads it and fits the tree
// its template builds.
std::string LayoutError(const std::string& strLayoutName, const std::string& strText) {
  ui::stUiLayout layout;
  std::string strError;
  if (!ui::ParseUiLayout(strText, layout, strError)) return strError;
  if (layout.m_strTemplate != strLayoutName) return "\"template\" is " + layout.m_strTemplate + ", not the file's name";
  std::vector<std::string> listTemplates;
  for (const std::string& strName : assets::AssetRegistry::TemplateNames()) {
    if (ui::LayoutName(strName) == strLayoutName) listTemplates.push_back(strName);
  }
  if (listTemplates.size() != 1) {
    return listTemplates.empty() ? "the game registers no template " + strLayoutName
                                 : "templates " + listTemplates[0] + " and " + listTemplates[1] + " share the name";
  }
  const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(listTemplates[0]);
  engine::GameObject* pRoot = engine::GameObject::Create(listTemplates[0]);
  pRoot->SetActive(false);  // built only: no screen wakes up
  if (*pBuild) (*pBuild)(*pRoot);
  ui::ApplyUiLayout(*pRoot, layout, strError);
  engine::ResetRuntime();
  return strError;
}

// The layout files as the "ui" bundle's entries, each read and applied to a tree its template
// builds; false after reporting the file and what is wrong in it.
bool ReadLayouts(const std::filesystem::path& layoutsFolder, std::vector<assets::stAssetEntry>& listLayouts) {
  std::vector<std::filesystem::path> listFiles;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(layoutsFolder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") listFiles.push_back(entry.path());
  }
  if (error) {
    std::cerr << "vorna_pack: cannot read " << layoutsFolder << ": " << error.message() << "\n";
    return false;
  }
  std::sort(listFiles.begin(), listFiles.end());
  if (!listFiles.empty()) InstallGame();
  for (const auto& path : listFiles) {
    const std::string strLayoutName = path.stem().string();
    const auto text = device::ReadText(path.string());
    const std::string strError = text ? LayoutError(strLayoutName, *text) : "cannot be read";
    if (!strError.empty()) {
      std::cerr << "vorna_pack: " << path.string() << ": " << strError << "\n";
      return false;
    }
    listLayouts.emplace_back(strLayoutName, assets::eAssetType::Layout, 0, 0, 0, Minify(*text));
  }
  return true;
}

// The bundle listing with the layouts added to its assets.
std::string WithLayouts(const std::string& strListing, const std::vector<assets::stAssetEntry>& listLayouts) {
  const json::stParseResult parsed = json::Parse(strListing);
  const json::NodePtr list = parsed.m_Node->Get("assets");
  for (const assets::stAssetEntry& layout : listLayouts) {
    json::NodePtr entry = json::Node::MakeObject();
    entry->Set("name", json::Node::MakeString(layout.m_strName));
    entry->Set("type", json::Node::MakeString("layout"));
    entry->Set("text", json::Node::MakeString(layout.m_strText));
    list->Add(entry);
  }
  return parsed.m_Node->ToString();
}

// Bundles, their manifest and their hash list; false after reporting what stopped it.
bool PackBundles(const std::filesystem::path& bundlesFolder, const std::filesystem::path& outFolder,
                 const std::string& strPlatform, const std::vector<assets::stAssetEntry>& listLayouts) {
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
  bool bLayoutsPacked = false;
  for (const auto& path : listFiles) {
    const auto text = device::ReadText(path.string());
    std::string strListed;
    std::vector<assets::stAssetEntry> listEntries;
    if (!text || !assets::AssetBundleManager::ParseBundle(*text, strListed, listEntries) ||
        strListed != path.stem().string()) {
      std::cerr << "vorna_pack: " << path << " is not the listing of bundle " << path.stem() << "\n";
      return false;
    }
    const bool bLaidOut = strListed == kLayoutBundle && !listLayouts.empty();
    const std::string strBundle = Padded(bLaidOut ? WithLayouts(*text, listLayouts) : *text);
    bLayoutsPacked = bLayoutsPacked || bLaidOut;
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

  if (!listLayouts.empty() && !bLayoutsPacked) {
    std::cerr << "vorna_pack: the layouts go into bundle " << kLayoutBundle << ", which has no file\n";
    return false;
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
  std::cout << "vorna_pack: " << listFiles.size() << " bundles (" << listLayouts.size() << " layouts) and the "
            << strPlatform << " manifest -> " << outFolder << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6 && argc != 7) {
    std::cerr << "usage: vorna_pack <tables folder> <output folder> <version> [<bundles folder> <platform name> "
                 "[<layouts folder>]]\n";
    return 2;
  }
  // Layouts are checked before anything is written.
  std::vector<assets::stAssetEntry> listLayouts;
  if (argc == 7 && !ReadLayouts(argv[6], listLayouts)) return 1;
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
  if (argc >= 6 && !PackBundles(argv[4], outFolder, argv[5], listLayouts)) return 1;
  std::cout << "vorna_pack: " << listFiles.size() << " tables, " << strGameData.size() << " bytes -> " << outFolder
            << "\n";
  return 0;
}
