#pragma once
// Account screens under a running screen manager: every screen id listed in a "ui" bundle, the
// priority layers made, the server clock at the pinned start instant. The nickname popup is an
// empty stand-in, so a test can see the prologue open it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "account/ui/UI_NickName_Change.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Screen.h"
#include "support/CoreFixture.h"
#include "support/TestRuntime.h"

class ScreenTestFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    // The popup's own screen needs the player's records; these tests only see it open.
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Nickname_Change_Popup)),
                                            [](engine::GameObject& root) { root.AddComponent<ui::RectTransform>(); });
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      if (const std::string_view strName = ToString(static_cast<eUIType>(n)); !strName.empty())
        listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    m_pUI = UIManager::Instance();
    Frames(4, 0.25);
    ASSERT_TRUE(m_pUI->IsPriorityLoadComplete());
    VornaTimeManager::Instance()->_RefreshTime(test_runtime::kStartTicks);
  }
  void TearDown() override {
    // The template registry outlives the test: put the game's own popup back.
    RegisterNickNameTemplates();
    CoreFixture::TearDown();
  }

  void Frames(int nCount, double dSeconds = 1.0 / 30) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // A screen built from its template as the game instantiates it.
  template <class T>
  static T* Make(const char* szName, engine::Prefab::Factory fnBuild) {
    engine::Prefab prefab(szName, std::move(fnBuild));
    engine::GameObject* pObject = engine::Instantiate(prefab);
    return pObject ? pObject->GetComponent<T>() : nullptr;
  }
  static bool Click(engine::GameObject& screen, const char* szButton) {
    engine::GameObject* pButton = ui::FindInChildren(screen, szButton, false);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  bool NicknamePopupOpen() const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eUIType::Pf_Ui_Nickname_Change_Popup, status) && status.UI_OBJECT;
  }

  UIManager* m_pUI = nullptr;
};
