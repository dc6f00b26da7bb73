#pragma once
// The exchange rules ("EXCHANGE_TEMPLATE"): what a pet, weapon or item source trades for and at
// which ratio, and the loot table behind each exchange shop.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

enum class eExchangePageType : int32_t { PET = 0, WEAPON = 1, ITEM = 2, SHOP = 3, MAGIC_STONE = 4 };
enum class eExchangeShopType : int32_t { NORMAL = 0, MAGIC_STONE = 1 };

// One exchange ratio of a source item.
struct ExchangeTemplateData {
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;  // source units per exchange unit
  int32_t TAB_TYPE = 0;
  int32_t ITEM_RANK_TAB_TYPE = 0;
  std::string ITEM_REWARD_TKEY;
  double ITEM_REWARD_COUNT = 0;  // target units per exchange unit
  void Parse(const json::NodePtr& nodeData);
};

struct ExchangeShopTemplateData {
  eExchangeShopType DATA_TYPE = eExchangeShopType::NORMAL;
  std::string PACKAGE_NAME;
};

class ExchangeTemplateManager : public BaseManager<ExchangeTemplateManager> {
 public:
  using ExchangeDictionary = OrderedDictionary<std::unique_ptr<ExchangeTemplateData>>;

  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // For PET, WEAPON and ITEM the row of that table or null; other pages get an empty row.
  const ExchangeTemplateData* GetExchangeData(eExchangePageType eType, std::string_view strKey) const;
  // The pet table first, then the weapon table, then the item table.
  const ExchangeTemplateData* GetExchangeData(std::string_view strKey) const;
  const ExchangeShopTemplateData* GetExchangeShopData(eExchangeShopType eType) const;

  const ExchangeDictionary& DIC_EXCHANGE_PET_DATA() const { return m_dicExchangePetData; }
  const ExchangeDictionary& DIC_EXCHANGE_WEAPON_DATA() const { return m_dicExchangeWeaponData; }
  const ExchangeDictionary& DIC_EXCHANGE_ITEM_DATA() const { return m_dicExchangeItemData; }
  const std::map<eExchangeShopType, ExchangeShopTemplateData>& DIC_EXCHANGE_SHOP_DATA() const {
    return m_dicExchangeShopData;
  }

 private:
  // False at a key listed twice.
  bool _LoadExchange(const std::string& strSheet, const json::NodePtr& sheet, ExchangeDictionary& dicData);
  bool _LoadShops(const std::string& strSheet, const json::NodePtr& sheet);

  ExchangeDictionary m_dicExchangePetData;
  ExchangeDictionary m_dicExchangeWeaponData;
  ExchangeDictionary m_dicExchangeItemData;
  std::map<eExchangeShopType, ExchangeShopTemplateData> m_dicExchangeShopData;
  ExchangeTemplateData m_EmptyData;
};
