#pragma once
// The shop tabs a layout maps to product lists; the last two carry the stage screen's event icon
// and the screen it opens instead of a list.

#include <cstdint>
#include <optional>
#include <string_view>

enum class eShopTabType : int32_t {
  SHOP_TAB_GOLD = 0,
  SHOP_TAB_TICKET = 1,
  SHOP_TAB_CASH = 2,
  SHOP_TAB_CRYSTAL = 3,
  SHOP_TAB_SCROLL_OF_HONOR = 4,
  SHOP_TAB_COIN_OF_FAME = 5,
  SHOP_TAB_CHALICE = 6,
  SHOP_TAB_EVENT = 7,
  SHOP_TAB_EVENT_2 = 8,
  SHOP_TAB_PACKAGE = 9,
  SHOP_TAB_PACKAGE_1 = 10,
  SHOP_TAB_PACKAGE_2 = 11,
  SHOP_TAB_PACKAGE_3 = 12,
  ICON_SHOP_TAB_EVENT_2 = 13,
  PREFAB_SHOP_TAB_EVENT_2 = 14,
};
inline constexpr int32_t kShopTabTypeCount = 15;

std::string_view GetShopTabTypeName(eShopTabType eType);
// Exact, case-sensitive match of an enumerator name.
std::optional<eShopTabType> ParseShopTabType(std::string_view strName);
