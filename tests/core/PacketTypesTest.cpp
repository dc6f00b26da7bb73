/*
 * Pins the packet protocol's enum numbers and the exact text of their names. The first test
 * compares a table of names and then a few numeric values; the second walks the body types from 0
 * to 75, turning each into its name and parsing it back. A changed number or a respelled name
 * among the checked entries therefore shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PacketTypes.h"

namespace {

TEST(PacketTypesTest, NumbersAndNamesOfTheProtocolStayFixed) {
  struct stCase {
    std::string strName;
    int nNumber;
    std::string strActual;
  };
  // The name lookups run while the table is built; the number in each row labels a failure, and
  // the casts after the loop pin values.
  const stCase arrCases[] = {
      {"NONE", 0, GetPacketMessageTypeName(ePacketMessageType::NONE)},
      {"ADS_REWARD_GET", 105, GetPacketMessageTypeName(ePacketMessageType::ADS_REWARD_GET)},
      {"GUILD_UPDATE", 1000, GetPacketMessageTypeName(ePacketMessageType::GUILD_UPDATE)},
      {"GET_BATTLE_SOUL_ENEMY", 1048, GetPacketMessageTypeName(ePacketMessageType::GET_BATTLE_SOUL_ENEMY)},
      {"MAX", 1049, GetPacketMessageTypeName(ePacketMessageType::MAX)},
      {"TO_ARRAY_2", 23, GetPacketBodyTypeName(ePacketBodyType::TO_ARRAY_2)},
      {"REFINERY_UPDATE", 42, GetPacketBodyTypeName(ePacketBodyType::REFINERY_UPDATE)},
      {"DAILY_DUNGEON_UPDATE", 75, GetPacketBodyTypeName(ePacketBodyType::DAILY_DUNGEON_UPDATE)},
      {"NOT_ENOUGH_ITEM", 40, GetPacketResultName(ePacketResult::NOT_ENOUGH_ITEM)},
      {"MAX_BATTLE_SOUL_REFRESH", 87, GetPacketResultName(ePacketResult::MAX_BATTLE_SOUL_REFRESH)},
      {"ATTEND_ALREADY", 1029, GetPacketResultName(ePacketResult::ATTEND_ALREADY)},
      {"GET_BATTLE_SOUL_ENEMY", 62, GetCommunityPacketTypeName(eCommunityPacketType::GET_BATTLE_SOUL_ENEMY)},
      {"REAL", 2, GetNetworkModeName(eNetworkMode::REAL)},
  };
  for (const stCase& c : arrCases) EXPECT_EQ(c.strActual, c.strName) << c.nNumber;
  EXPECT_EQ(static_cast<int>(ePacketMessageType::GET_BATTLE_SOUL_ENEMY), 1048);
  EXPECT_EQ(static_cast<int>(ePacketBodyType::REFINERY_UPDATE), 42);
  EXPECT_EQ(static_cast<int>(ePacketResult::ATTEND_ALREADY), 1029);
  EXPECT_EQ(static_cast<int>(eCommunityPacketType::BREEZE_MISSION_VALUE), 59);
  // A number outside the list keeps its number, so a failure screen can still show something.
  EXPECT_EQ(GetPacketResultName(static_cast<ePacketResult>(500)), "500");
  // 106 comes right after ADS_REWARD_GET, 105, so it also marks where that run of numbers ends.
  EXPECT_EQ(GetPacketMessageTypeName(static_cast<ePacketMessageType>(106)), "106");
}

TEST(PacketTypesTest, EveryBodyKeyReadsBackByItsExactNameOnly) {
  int nNames = 0;
  for (int n = 0; n <= 75; ++n) {
    const auto eType = static_cast<ePacketBodyType>(n);
    // Starts from a fixed value, so a parse that reports success without writing is caught for the
    // other types.
    ePacketBodyType eRead = ePacketBodyType::PACKET_RESULT;
    ASSERT_TRUE(TryParsePacketBodyType(GetPacketBodyTypeName(eType), eRead)) << n;
    EXPECT_EQ(eRead, eType);
    EXPECT_EQ(IsRequestSlot(eType), n <= 23) << n;
    ++nNames;
  }
  EXPECT_EQ(nNames, 76);
  // Wrong case, a bare number and padding must all be refused, with the output left untouched.
  for (const char* pKey : {"packet_result", "Packet_Result", "24", " PACKET_RESULT", "PACKET_RESULT ", ""}) {
    ePacketBodyType eRead = ePacketBodyType::ITEM_UPDATE;
    EXPECT_FALSE(TryParsePacketBodyType(pKey, eRead)) << pKey;
    EXPECT_EQ(eRead, ePacketBodyType::ITEM_UPDATE);
  }
  EXPECT_TRUE(IsPacketSuccess(ePacketResult::SUCCESS_NEW_ACCOUNT));
  EXPECT_FALSE(IsPacketSuccess(ePacketResult::UNKNOWN_CHARACTER));
}

}  // namespace
