#include "data/ItemInstanceData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/text/NumberFormat.h"

namespace {

// Span units back to ticks. A value whose ticks would not fit 64 bits cannot come from our own
// writer; it is read as a stopped recharge instead of overflowing.
int64_t SafeFromSpanTicks(int64_t lValue) {
  constexpr int64_t kUnit = 1'000'000'000;
  constexpr int64_t kEpoch = VornaTimeManager::EpochOffsetTicks;
  if (lValue > kEpoch) return lValue;
  if (lValue > (std::numeric_limits<int64_t>::max() - kEpoch) / kUnit ||
      lValue < (std::numeric_limits<int64_t>::min() + kEpoch) / kUnit) {
    return 0;
  }
  return VornaTimeManager::FromSpanTicks(lValue);
}

// Expands a number text that may carry an exponent ("1.5E+20") into plain notation.
std::string ExpandExponent(const std::string& strText) {
  const size_t nE = strText.find_first_of("eE");
  if (nE == std::string::npos) return strText;
  std::string strMantissa = strText.substr(0, nE);
  int nExponent = 0;
  size_t nPos = nE + 1;
  const bool bNegativeExponent = nPos < strText.size() && strText[nPos] == '-';
  if (nPos < strText.size() && (strText[nPos] == '-' || strText[nPos] == '+')) ++nPos;
  for (; nPos < strText.size(); ++nPos) nExponent = nExponent * 10 + (strText[nPos] - '0');
  if (bNegativeExponent) nExponent = -nExponent;
  bool bNegative = false;
  if (!strMantissa.empty() && strMantissa[0] == '-') {
    bNegative = true;
    strMantissa.erase(0, 1);
  }
  std::string strDigits;
  int nPoint = 0;  // digits before the decimal point in the mantissa
  bool bSeenPoint = false;
  for (const char c : strMantissa) {
    if (c == '.') {
      bSeenPoint = true;
      continue;
    }
    strDigits.push_back(c);
    if (!bSeenPoint) ++nPoint;
  }
  nPoint += nExponent;
  std::string strOut;
  if (nPoint <= 0) {
    strOut = "0." + std::string(static_cast<size_t>(-nPoint), '0') + strDigits;
  } else if (static_cast<size_t>(nPoint) >= strDigits.size()) {
    strOut = strDigits + std::string(static_cast<size_t>(nPoint) - strDigits.size(), '0');
  } else {
    strOut = strDigits.substr(0, static_cast<size_t>(nPoint)) + "." + strDigits.substr(static_cast<size_t>(nPoint));
  }
  // Trailing zeros of a fraction carry nothing.
  if (strOut.find('.') != std::string::npos) {
    while (strOut.back() == '0') strOut.pop_back();
    if (strOut.back() == '.') strOut.pop_back();
  }
  return bNegative ? "-" + strOut : strOut;
}

void AddText(const json::NodePtr& node, std::string strKey, std::string strValue) {
  node->Set(std::move(strKey), json::Node::MakeString(std::move(strValue)));
}

void AddInt(const json::NodePtr& node, std::string strKey, int64_t lValue) {
  node->Set(std::move(strKey), json::Node::MakeInt(lValue));
}

}  // namespace

void ItemInstanceData::ITEM_TEMPLATE(const BaseItemTemplate* pTemplate) {
  m_ItemTemplate = pTemplate;
  if (pTemplate) m_templateKey = pTemplate->KEY();
}

void ItemInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_templateKey = std::move(strKey);
  m_ItemTemplate = ItemTemplateManager::Instance()->GetItemTemplate(m_templateKey);
}

void ItemInstanceData::SetInventory(eItemStorageType eBits, int64_t lTarget) {
  m_StorageType = m_StorageType | eBits;
  m_TargetStorageUniqueID = lTarget;
  MODIFIER(true);
}

void ItemInstanceData::RemoveInventoryType(eItemStorageType eBits) {
  m_StorageType = m_StorageType & ~eBits;
  MODIFIER(true);
}

// ---- Forms ----

json::NodePtr ItemInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  AddText(node, "ID", UNIQUE_ID_STRING());
  AddText(node, "TEMPLATE", m_templateKey);
  AddText(node, "COUNT", DoubleToExactString(m_ItemCount));
  AddText(node, "LEVEL", std::to_string(m_nItemLevel));
  AddText(node, "SUPER_LEVEL", std::to_string(m_nSuperLevel));
  AddInt(node, "INVEN_TYPE", static_cast<int32_t>(m_StorageType));
  AddInt(node, "INVEN_TARGET", m_TargetStorageUniqueID);
  AddInt(node, "LAST_CHARGE_TICKS", m_LastChargeTicks);
  AddInt(node, "RENEWAL_VERSION", m_RenewalVersion);
  return node;
}

json::NodePtr ItemInstanceData::ToClientDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  AddText(node, "ID", UNIQUE_ID_STRING());
  AddText(node, "TEMPLATE", m_templateKey);
  AddText(node, "COUNT", text::FormatGeneral(m_ItemCount));
  AddText(node, "LEVEL", std::to_string(m_nItemLevel));
  AddText(node, "SUPER_LEVEL", std::to_string(m_nSuperLevel));
  AddInt(node, "INVEN_TYPE", static_cast<int32_t>(m_StorageType));
  AddInt(node, "INVEN_TARGET", m_TargetStorageUniqueID);
  AddInt(node, "RENEWAL_VERSION", m_RenewalVersion);
  AddInt(node, "LAST_CHARGE_TICKS", VornaTimeManager::ToSpanTicks(m_LastChargeTicks));
  return node;
}

std::vector<std::pair<std::string, std::string>> ItemInstanceData::ToStrDictionary() const {
  return {
      {"ID", UNIQUE_ID_STRING()},
      {"TEMPLATE", m_templateKey},
      {"COUNT", DoubleToString(m_ItemCount)},
      {"LEVEL", std::to_string(m_nItemLevel)},
      {"SUPER_LEVEL", std::to_string(m_nSuperLevel)},
      {"INVEN_TYPE", std::to_string(static_cast<int32_t>(m_StorageType))},
      {"INVEN_TARGET", std::to_string(m_TargetStorageUniqueID)},
      {"RENEWAL_VERSION", std::to_string(m_RenewalVersion)},
      {"LAST_CHARGE_TICKS", std::to_string(VornaTimeManager::ToSpanTicks(m_LastChargeTicks))},
  };
}

// ---- Readers ----

double ItemInstanceData::ReadCount(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::NodePtr member = nodeData ? nodeData->Get(strKey) : nullptr;
  if (!member) return 0;
  double dCount = 0;
  if (member->IsNumber()) {
    dCount = member->AsDouble();
  } else if (member->IsString()) {
    if (!text::TryParseDouble(member->AsString(), dCount)) dCount = 0;
  }
  return std::isfinite(dCount) ? dCount : 0;
}

void ItemInstanceData::_ParseCommon(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  TEMPLATE_KEY(VornaGlobal::GetString(nodeData, "TEMPLATE"));
  COUNT(ReadCount(nodeData, "COUNT"));
  ITEM_LEVEL(VornaGlobal::GetInteger(nodeData, "LEVEL"));
  SUPER_LEVEL(VornaGlobal::GetInteger(nodeData, "SUPER_LEVEL"));
  STORAGE_TYPE(static_cast<eItemStorageType>(VornaGlobal::GetInteger(nodeData, "INVEN_TYPE")));
  STORAGE_TARGET_UNIQUE_ID(VornaGlobal::GetLong(nodeData, "INVEN_TARGET"));
}

bool ItemInstanceData::Parse(const json::NodePtr& nodeData) {
  _ParseCommon(nodeData);
  LAST_CHARGE_TICKS(VornaGlobal::GetLong(nodeData, "LAST_CHARGE_TICKS"));
  RENEWAL_VERSION(VornaGlobal::GetInteger(nodeData, "RENEWAL_VERSION"));
  return true;
}

bool ItemInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  _ParseCommon(nodeData);
  LAST_CHARGE_TICKS(SafeFromSpanTicks(VornaGlobal::GetLong(nodeData, "LAST_CHARGE_TICKS")));
  RENEWAL_VERSION(VornaGlobal::GetInteger(nodeData, "RENEWAL_VERSION"));
  return true;
}

bool ItemInstanceData::Parse(const ItemDataModel& itemData) {
  UNIQUE_ID(itemData.id);
  TEMPLATE_KEY(itemData.template_);
  double dCount = 0;
  if (!text::TryParseDouble(itemData.count, dCount) || !std::isfinite(dCount)) dCount = 0;
  COUNT(dCount);
  ITEM_LEVEL(itemData.level);
  SUPER_LEVEL(itemData.super_level);
  STORAGE_TYPE(static_cast<eItemStorageType>(itemData.inven_type));
  STORAGE_TARGET_UNIQUE_ID(itemData.inven_target);
  LAST_CHARGE_TICKS(itemData.last_charge_ticks);
  RENEWAL_VERSION(itemData.renewal_version);
  return true;
}

stDBStatement ItemInstanceData::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "(?,?,?,?,?,?,?,?,?,?)";
  statement.PARAMS = {
      AnyValue(lUserID),
      AnyValue(m_UniqueID),
      AnyValue(m_templateKey),
      AnyValue(m_nItemLevel),
      AnyValue(m_LastChargeTicks),
      AnyValue(ItemStorageTypeToText(m_StorageType)),
      AnyValue(m_TargetStorageUniqueID),
      AnyValue(text::FormatGeneral(m_ItemCount)),
      AnyValue(ToComponentString()),
      AnyValue(m_nSuperLevel),
  };
  return statement;
}

// ---- Number texts ----

std::string ItemInstanceData::DoubleToString(double dValue) {
  std::string strText = text::FormatGeneral(dValue);
  double dBack = 0;
  if (std::isfinite(dValue) && !(text::TryParseDouble(strText, dBack) && dBack == dValue)) {
    std::array<char, 64> arrBuffer{};
    const auto result =
        std::to_chars(arrBuffer.data(), arrBuffer.data() + arrBuffer.size(), dValue, std::chars_format::general, 17);
    strText.assign(arrBuffer.data(), result.ptr);
  }
  if (!std::isfinite(dValue)) return strText;
  return ExpandExponent(strText);
}

std::string ItemInstanceData::DoubleToExactString(double dValue) {
  if (!std::isfinite(dValue)) return "0";
  if (dValue == 0) return "0";
  // The value is m × 2^e with m odd; it has exactly max(0, -e) decimals.
  int nExponent = 0;
  const double dMantissa = std::frexp(std::fabs(dValue), &nExponent);
  uint64_t uSignificand = static_cast<uint64_t>(std::ldexp(dMantissa, 53));
  nExponent -= 53;
  while (uSignificand != 0 && (uSignificand & 1) == 0) {
    uSignificand >>= 1;
    ++nExponent;
  }
  const int nDecimals = nExponent < 0 ? -nExponent : 0;
  // 309 integer digits or 1074 decimals at most, with sign and point.
  std::array<char, 1400> arrBuffer{};
  const auto result =
      std::to_chars(arrBuffer.data(), arrBuffer.data() + arrBuffer.size(), dValue, std::chars_format::fixed, nDecimals);
  return std::string(arrBuffer.data(), result.ptr);
}
