#pragma once
// The player's purchase history of one shop product: purchases in the current limit period and
// over all time, the last purchase, the limit resets bought, and the content version of the last
// purchase (which the login compares to pay renewal compensation).

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

class ShopTemplateData;
template <class R>
class RecordSchema;

class ShopInstanceData : public BaseInstanceData {
 public:
  ShopInstanceData() = default;
  explicit ShopInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::SHOP_DATA; }

  // Setting the key looks the product up; neither marks the record.
  const std::string& TEMPLATE_KEY() const { return m_strTemplateKey; }
  void TEMPLATE_KEY(std::string strKey);
  // Null when the product left the table.
  const ShopTemplateData* SHOP_TEMPLATE() const { return m_pTemplate; }
  void SHOP_TEMPLATE(const ShopTemplateData* pTemplate);

  // Each setter marks the record.
  int32_t BUY_COUNT() const { return m_nBuyCount; }
  void BUY_COUNT(int32_t nCount) { _Set(m_nBuyCount, nCount); }
  int64_t LAST_BUY_TICKS() const { return m_lLastBuyTicks; }
  void LAST_BUY_TICKS(int64_t lTicks) { _Set(m_lLastBuyTicks, lTicks); }
  int32_t REWARD_STEP() const { return m_nRewardStep; }
  void REWARD_STEP(int32_t nStep) { _Set(m_nRewardStep, nStep); }
  int32_t TOTAL_BUY_COUNT() const { return m_nTotalBuyCount; }
  void TOTAL_BUY_COUNT(int32_t nCount) { _Set(m_nTotalBuyCount, nCount); }
  int32_t INIT_COUNT() const { return m_nInitCount; }
  void INIT_COUNT(int32_t nCount) { _Set(m_nInitCount, nCount); }

  static const RecordSchema<ShopInstanceData>& FIELDS();

  // {"ID", "TEMPLATE", "BUY_COUNT", "LAST_BUY_TICKS", "REWARD_STEP", "TOTAL_BUY_COUNT",
  // "INIT_COUNT"}; a missing key reads 0 or "".
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The store form with "LAST_BUY_TICKS" as the ticks elapsed since (0 for never), so the two
  // sides' clocks need not agree.
  json::NodePtr ToClientDictionary() const override;
  void ParseFromServer(const json::NodePtr& nodeData);

 private:
  template <class T>
  void _Set(T& member, T value) {
    member = value;
    MODIFIER(true);
  }

  std::string m_strTemplateKey;
  const ShopTemplateData* m_pTemplate = nullptr;
  int32_t m_nBuyCount = 0;
  int64_t m_lLastBuyTicks = 0;
  int32_t m_nRewardStep = 1;
  int32_t m_nTotalBuyCount = 0;
  int32_t m_nInitCount = 0;
};
