// Which of the game's templates still have no layout file, and so are drawn by the window's
// fallback row stacking.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game/BuiltInLayouts.h"
#include "app/game/GameInstall.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace {

// The templates the game registers that have no content/layouts file yet; each taken off as its
// layout file comes (a template with nothing to place has a file with no widgets).
const std::set<std::string> kNoLayoutYet = {};

// The templates InstallGame registers on its own: registrations outlive a test, and other tests
// of this program register more. What was registered before is put back.
std::vector<std::string> TemplatesTheGameRegisters() {
  struct stKept {
    std::string m_strName;
    engine::Prefab::Factory m_fnBuild;
    bool m_bActive = true;
  };
  std::vector<stKept> listKept;
  for (const std::string& strName : assets::AssetRegistry::TemplateNames()) {
    bool bActive = true;
    listKept.push_back({strName, *assets::AssetRegistry::FindTemplate(strName, &bActive), bActive});
    assets::AssetRegistry::UnregisterTemplate(strName);
  }
  InstallGame();
  std::vector<std::string> listNames = assets::AssetRegistry::TemplateNames();
  for (stKept& kept : listKept) {
    assets::AssetRegistry::RegisterTemplate(kept.m_strName, std::move(kept.m_fnBuild), kept.m_bActive);
  }
  return listNames;
}

TEST(LayoutCoverageTest, EveryScreenHasALayoutFileButTheListedOnes) {
  engine::ResetRuntime();
  std::set<std::string> setLayouts;
  for (const stLayoutFile& file : LayoutFiles()) setLayouts.insert(file.m_szTemplate);
  std::set<std::string> setMissing;
  for (const std::string& strName : TemplatesTheGameRegisters()) {
    if (!setLayouts.count(std::string(ui::LayoutName(strName)))) setMissing.insert(strName);
  }
  for (const std::string& strName : setMissing) {
    EXPECT_TRUE(kNoLayoutYet.count(strName))
        << strName << " has no content/layouts/" << ui::LayoutName(strName) << ".json";
  }
  for (const std::string& strName : kNoLayoutYet) {
    EXPECT_TRUE(setMissing.count(strName))
        << strName << " has its layout file now (or is gone): take it off kNoLayoutYet";
  }
  engine::ResetRuntime();
}

}  // namespace
