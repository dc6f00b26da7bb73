#pragma once
// Every core test starts from a fresh engine world, fresh managers and fake device services. The
// world's UTC now starts at the pinned instant of every test program (support/TestRuntime.h).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeDevice.h"
#include "fakes/FakeHttpClient.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    platform::Services::Reset();
    auto pDevice = std::make_unique<FakeDevice>();
    m_pDevice = pDevice.get();
    platform::Services::SetDevice(std::move(pDevice));
    platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
    auto pHttp = std::make_unique<FakeHttpClient>();
    m_pHttp = pHttp.get();
    platform::Services::SetHttp(std::move(pHttp));
    engine::SetLogSink([this](std::string_view strLine) { m_listLog.emplace_back(strLine); });
  }
  void TearDown() override {
    engine::ResetRuntime();
    platform::Services::Reset();
    engine::SetLogSink({});
  }
  bool Logged(std::string_view strLine) const {
    for (const auto& str : m_listLog) {
      if (str == strLine) return true;
    }
    return false;
  }
  engine::Engine& world = engine::Engine::Instance();
  FakeDevice* m_pDevice = nullptr;
  FakeHttpClient* m_pHttp = nullptr;
  std::vector<std::string> m_listLog;
};
