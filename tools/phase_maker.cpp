// Phase editing tool: starts the game's managers headless on a packed content folder (the one
// holding GAME_DATA.json and the bundle manifest), applies the edit lines of a file to the phase
// templates, and writes the "PHASE_TEMPLATE" table to the output path in the form the game loads.
//
// usage: phase_maker <content folder> <edit file> <output file>
// One operation a line, its arguments separated by blanks; "" stands for an empty text, and empty
// lines and lines starting with '#' are skipped. Phases and entries count from 0.
//   AddPhaseTemplate <key> <group>
//   AddPhase <key>
//   RemovePhase <key> <phase>
//   SetPhaseCondition <key> <phase> <condition type> <seconds>
//   AddPhaseInfo <key> <phase> <area type> <character key> <group name> <x>
//   ReplacePhaseInfo <key> <phase> <index> <area type> <character key> <group name> <x>
//   RemovePhaseInfo <key> <phase> <index>
//   Clear <key> <phase>
//   PrintSortData <key> <phase>      prints the phase's entries in the tool's sorted view
// A line that cannot be applied (unknown operation or template, a wrong argument) is reported with
// its number and nothing is written.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/game/GameInstall.h"
#include "core/GameDataManager.h"
#include "core/ManagerBase.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Device.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"
#include "stage/PhaseMakerStarter.h"
#include "stage/PhaseTemplateManager.h"

namespace {

std::vector<std::string> SplitLine(const std::string& strLine) {
  std::vector<std::string> listWord;
  std::istringstream stream(strLine);
  for (std::string strWord; stream >> strWord;) listWord.push_back(strWord == "\"\"" ? std::string() : strWord);
  return listWord;
}

bool ReadInt(const std::string& strText, int32_t& nValue) {
  int64_t lValue = 0;
  if (!text::TryParseLong(strText, lValue) || lValue < INT32_MIN || lValue > INT32_MAX) return false;
  nValue = static_cast<int32_t>(lValue);
  return true;
}

bool ReadFloat(const std::string& strText, float& fValue) {
  double dValue = 0;
  if (!text::TryParseDouble(strText, dValue) || !std::isfinite(static_cast<float>(dValue))) return false;
  fValue = static_cast<float>(dValue);
  return true;
}

// Applies one line; "" when it went through, else what was wrong with it.
std::string Apply(PhaseTemplateManager& manager, const std::vector<std::string>& listWord) {
  const std::string& strOp = listWord[0];
  const size_t nArgs = listWord.size() - 1;
  auto Expect = [&](size_t nCount) {
    return nArgs == nCount ? std::string() : strOp + " takes " + std::to_string(nCount) + " arguments";
  };
  if (strOp == "AddPhaseTemplate") {
    if (std::string strError = Expect(2); !strError.empty()) return strError;
    return manager.AddPhaseTemplate(listWord[1], listWord[2]) ? "" : "a template needs a key";
  }
  static const std::vector<std::pair<std::string, size_t>> s_listOps = {
      {"AddPhase", 1},     {"RemovePhase", 2},      {"SetPhaseCondition", 4},
      {"AddPhaseInfo", 6}, {"ReplacePhaseInfo", 7}, {"RemovePhaseInfo", 3},
      {"Clear", 2},        {"PrintSortData", 2}};
  size_t nCount = 0;
  for (const auto& [strName, nNeeded] : s_listOps) {
    if (strName == strOp) nCount = nNeeded;
  }
  if (nCount == 0) return "unknown operation \"" + strOp + "\"";
  if (std::string strError = Expect(nCount); !strError.empty()) return strError;
  PhaseTemplateData* pTemplate = manager.EditPhaseTemplate(listWord[1]);
  if (!pTemplate) return "no phase template \"" + listWord[1] + "\"";
  if (strOp == "AddPhase") {
    pTemplate->AddPhase();
    return "";
  }
  int32_t nPhase = 0;
  if (!ReadInt(listWord[2], nPhase)) return "the phase \"" + listWord[2] + "\" is not a number";
  if (strOp == "RemovePhase") {
    pTemplate->RemovePhase(nPhase);
  } else if (strOp == "SetPhaseCondition") {
    int32_t nType = 0;
    float fSeconds = 0;
    if (!ReadInt(listWord[3], nType) || !ReadFloat(listWord[4], fSeconds)) return "the condition is not two numbers";
    pTemplate->SetPhaseCondition(nPhase, static_cast<ePhaseConditionType>(nType), fSeconds);
  } else if (strOp == "AddPhaseInfo" || strOp == "ReplacePhaseInfo") {
    const bool bReplace = strOp == "ReplacePhaseInfo";
    const size_t nFirst = bReplace ? 4 : 3;
    int32_t nIndex = 0;
    int32_t nArea = 0;
    float fX = 0;
    if (bReplace && !ReadInt(listWord[3], nIndex)) return "the index \"" + listWord[3] + "\" is not a number";
    if (!ReadInt(listWord[nFirst], nArea)) return "the area \"" + listWord[nFirst] + "\" is not a number";
    if (!ReadFloat(listWord[nFirst + 3], fX)) return "the position \"" + listWord[nFirst + 3] + "\" is not a number";
    const auto eArea = static_cast<ePhaseAreaType>(nArea);
    if (!bReplace) {
      pTemplate->AddPhaseInfo(nPhase, eArea, listWord[nFirst + 1], listWord[nFirst + 2], fX);
    } else if (!pTemplate->ReplacePhaseInfo(nPhase, nIndex, eArea, listWord[nFirst + 1], listWord[nFirst + 2], fX)) {
      return "no phase " + listWord[2];
    }
  } else if (strOp == "RemovePhaseInfo") {
    int32_t nIndex = 0;
    if (!ReadInt(listWord[3], nIndex)) return "the index \"" + listWord[3] + "\" is not a number";
    pTemplate->RemovePhaseInfo(nPhase, nIndex);
  } else {
    PhaseDataInfo* pPhase = pTemplate->EditPhase(nPhase);
    if (!pPhase) return "no phase " + listWord[2];
    if (strOp == "Clear") {
      pPhase->Clear();
      return "";
    }
    std::printf("%s phase %d:\n", listWord[1].c_str(), nPhase);
    stPhaseInfo info;
    for (int32_t i = 0; pPhase->GetSortData(i, info); ++i) {
      std::printf("  %d area %d %s group \"%s\" x %s\n", i, static_cast<int32_t>(info.AREA_TYPE),
                  info.PREFAB_KEY.empty() ? "\"\"" : info.PREFAB_KEY.c_str(), info.GROUP_NAME.c_str(),
                  text::FormatGeneral(info.POSITION_X).c_str());
    }
  }
  return "";
}

// A data folder of the run's own, so the tool never touches a player's.
struct stScratchFolder {
  stScratchFolder() {
    std::error_code ec;
    std::string strPattern = (std::filesystem::temp_directory_path(ec) / "phase_maker-XXXXXX").string();
    if (::mkdtemp(strPattern.data())) m_strPath = strPattern;
  }
  ~stScratchFolder() {
    std::error_code ec;
    if (!m_strPath.empty()) std::filesystem::remove_all(m_strPath, ec);
  }
  std::string m_strPath;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: phase_maker <content folder> <edit file> <output file>\n");
    return 2;
  }
  const std::string strContent = argv[1];
  const auto edits = device::ReadText(argv[2]);
  if (!edits) {
    std::fprintf(stderr, "phase_maker: cannot read the edit file %s\n", argv[2]);
    return 1;
  }
  engine::SetLogSink([](std::string_view strLine) {
    std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(strLine.size()), strLine.data());
  });
  stScratchFolder scratch;
  if (scratch.m_strPath.empty()) {
    std::fprintf(stderr, "phase_maker: cannot make a scratch data folder\n");
    return 1;
  }
  platform::Services::SetDataFolder(scratch.m_strPath);
  const auto gameData = device::ReadText(strContent + "/GAME_DATA.json");
  if (!gameData || !GameDataManager::Instance()->_LoadData(*gameData)) {
    std::fprintf(stderr, "phase_maker: no readable GAME_DATA.json in %s\n", strContent.c_str());
    return 1;
  }
  if (!assets::AssetBundleManager::LoadManifestFile(strContent, platform::Services::Device().PlatformName())) {
    engine::Log("phase_maker: no bundle manifest in " + strContent + "; templates from bundles are missing");
  }
  InstallGame();

  engine::Engine& world = engine::World();
  engine::GameObject::Create("PhaseMaker")->AddComponent<PhaseMakerStarter>();
  // Loads finish within a few frames; a start that never completes is a broken content folder.
  for (int i = 0; i < 3000 && !PhaseMakerStarter::TOOL_START(); ++i) world.Tick(1.0 / 30);
  if (!PhaseMakerStarter::TOOL_START()) {
    std::fprintf(stderr, "phase_maker: the managers did not finish loading\n");
    return 1;
  }

  PhaseTemplateManager& manager = *PhaseTemplateManager::Instance();
  std::istringstream lines(*edits);
  int nLine = 0;
  for (std::string strLine; std::getline(lines, strLine);) {
    ++nLine;
    const std::vector<std::string> listWord = SplitLine(strLine);
    if (listWord.empty() || listWord[0][0] == '#') continue;
    if (const std::string strError = Apply(manager, listWord); !strError.empty()) {
      std::fprintf(stderr, "phase_maker: line %d: %s; nothing written\n", nLine, strError.c_str());
      return 1;
    }
  }
  if (!manager.SavePhaseData(argv[3])) {
    std::fprintf(stderr, "phase_maker: cannot write %s\n", argv[3]);
    return 1;
  }
  world.SendApplicationQuit();
  std::printf("phase_maker: wrote %s\n", argv[3]);
  engine::ResetRuntime();
  return 0;
}
