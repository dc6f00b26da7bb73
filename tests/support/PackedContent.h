#pragma once
// The game data as the build packs it, for the tests that check the game's own tables.

#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "platform/device/Files.h"

#ifdef VORNA_PACKED_CONTENT_DIR
inline ::testing::AssertionResult LoadPackedGameData() {
  const auto text = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/GAME_DATA.json");
  if (!text) return ::testing::AssertionFailure() << "packed content missing";
  if (!GameDataManager::Instance()->_LoadData(*text))
    return ::testing::AssertionFailure() << "packed content unreadable";
  return ::testing::AssertionSuccess();
}
#endif
