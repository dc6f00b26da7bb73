/*
 * Tests how TitleState looks up an app version in a stored white list and which store address its
 * update action opens. The lookup is a static call driven by a table, while the action runs on a
 * component in the fixture's world.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VornaString.h"
#include "core/states/TitleState.h"
#include "core/ui/StringTableManager.h"
#include "platform/device/Application.h"
#include "support/CoreFixture.h"

namespace {

using TitleStateTest = CoreFixture;

TEST_F(TitleStateTest, WhiteListNamesVersionsWhole) {
  struct stCase {
    const char* m_szList;
    const char* m_szVersion;
    bool m_bListed;
  };
  // Comma, space, quote and bracket all end a version, so "1.0.0, 1.0.1 1.0.2" lists three. An
  // empty version is never listed.
  const stCase arrCases[] = {
      {R"("1.0.0")", "1.0.0", true},
      {R"("1.0.0,1.0.1")", "1.0.1", true},
      {R"("1.0.0, 1.0.1 1.0.2")", "1.0.2", true},
      {R"(["1.0.0","1.0.1"])", "1.0.1", true},
      {R"({"a":"1.0.0"})", "1.0.0", true},
      {"1.0.0", "1.0.0", true},  // stored as bare text
      // A longer version that begins with the app's is another version.
      {R"("1.21")", "1.2", false},
      {R"(["1.0.01"])", "1.0.0", false},
      {R"("")", "1.0.0", false},
      {"", "1.0.0", false},
      {"null", "1.0.0", false},
      {R"("1.0.0")", "", false},
  };
  for (const stCase& test : arrCases) {
    EXPECT_EQ(TitleState::IsListedVersion(test.m_szList, test.m_szVersion), test.m_bListed)
        << test.m_szList << " / " << test.m_szVersion;
  }
}

TEST_F(TitleStateTest, UpdateOpensTheStoreAddressOfTheBuiltInTexts) {
  RegisterDefaultStringTable();
  // Set to another address first, so the check below shows that the string table's address is the
  // one opened.
  VornaString::STORE_PAGE_URL = "https://store.example/app";
  engine::GameObject* pHost = engine::GameObject::Create("Title");
  pHost->AddComponent<TitleState>()->_UpdateURL();
  ASSERT_EQ(device::Application::OpenedURLs().size(), 1u);
  EXPECT_EQ(device::Application::OpenedURLs()[0], "market://details?id=com.vorna.idle");
  VornaString::ResetSettings();
}

}  // namespace
