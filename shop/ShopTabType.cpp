/*
 * Converts shop tab values to their text names and back through one array, in which a name's
 * position is the tab's number.
 */
#include "shop/ShopTabType.h"

#include <array>

namespace {
// The order must follow the enumerators: entry 9 has to be "SHOP_TAB_PACKAGE" because that tab has
// value 9.
constexpr std::array<std::string_view, kShopTabTypeCount> kShopTabNames{
    "SHOP_TAB_GOLD",      "SHOP_TAB_TICKET",          "SHOP_TAB_CASH",
    "SHOP_TAB_CRYSTAL",   "SHOP_TAB_SCROLL_OF_HONOR", "SHOP_TAB_COIN_OF_FAME",
    "SHOP_TAB_CHALICE",   "SHOP_TAB_EVENT",           "SHOP_TAB_EVENT_2",
    "SHOP_TAB_PACKAGE",   "SHOP_TAB_PACKAGE_1",       "SHOP_TAB_PACKAGE_2",
    "SHOP_TAB_PACKAGE_3", "ICON_SHOP_TAB_EVENT_2",    "PREFAB_SHOP_TAB_EVENT_2",
};
}  // namespace

std::string_view GetShopTabTypeName(eShopTabType eType) {
  // A negative value turns into a huge size_t, so one comparison rejects both ends.
  const auto nIndex = static_cast<size_t>(eType);
  return nIndex < kShopTabNames.size() ? kShopTabNames[nIndex] : std::string_view();
}

std::optional<eShopTabType> ParseShopTabType(std::string_view strName) {
  for (size_t i = 0; i < kShopTabNames.size(); ++i) {
    if (kShopTabNames[i] == strName) return static_cast<eShopTabType>(i);
  }
  return std::nullopt;
}
