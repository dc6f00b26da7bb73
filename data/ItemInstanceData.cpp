/*
 * Keeps the values of one item stack and turns them into store, client, text and row forms and
 * back. One field table, FIELDS(), drives these forms; the partner record alone is copied member
 * by member. The readers here set the key first and call ResolveTemplate afterwards, because
 * setting a key can drop a held template but does not look one up. Two number writers close the
 * code: one looks for a text that reads back as the same double, the other spells out the exact
 * binary value.
 */
#include "data/ItemInstanceData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RecordFields.h"
#include "platform/text/NumberFormat.h"

namespace {

// Expands a number text that may carry an exponent ("1.5E+20") into plain notation.
std::string ExpandExponent(const std::string& strText) {
  // Text without an exponent passes unchanged. Otherwise the digits are gathered without their
  // point, nPoint records where the point stood, and the exponent only moves that position. What
  // follows the e and its sign has to be digits, since each character is taken as one.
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
  // For 1.5E+20 the digits are 15 and nPoint goes from 1 to 21, so 19 zeros are appended. For
  // 2.5E-05 it goes to -4, which gives 0.000025. For 1.2345E+2 it becomes 3, inside the digits,
  // which gives 123.45.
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
    // A fraction made of zeros only leaves a bare point behind, which goes too. Whole numbers have
    // no point and keep their zeros.
    if (strOut.back() == '.') strOut.pop_back();
  }
  return bNegative ? "-" + strOut : strOut;
}

}  // namespace

// A null template clears the pointer but leaves the key, so ResolveTemplate can still look it up
// later.
void ItemInstanceData::ITEM_TEMPLATE(const BaseItemTemplate* pTemplate) {
  m_ItemTemplate = pTemplate;
  if (pTemplate) m_templateKey = pTemplate->KEY();
}

void ItemInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_templateKey = std::move(strKey);
  // Keeps pointer and key from naming different items. A key equal to the held template's own
  // leaves the pointer in place.
  if (m_ItemTemplate && m_ItemTemplate->KEY() != m_templateKey) m_ItemTemplate = nullptr;
}

bool ItemInstanceData::ResolveTemplate() {
  // A failed lookup stores null, so no template of an earlier key remains.
  m_ItemTemplate = ItemTemplateManager::Instance()->GetItemTemplate(m_templateKey);
  return m_ItemTemplate != nullptr;
}

void ItemInstanceData::SetInventory(eItemStorageType eBits, int64_t lTarget) {
  // Bits set earlier stay, so one record can serve several presets. The target is replaced for all
  // of them: an item given to another character takes its older placements along.
  m_StorageType = m_StorageType | eBits;
  m_TargetStorageUniqueID = lTarget;
  MODIFIER(true);
}

void ItemInstanceData::RemoveInventoryType(eItemStorageType eBits) {
  m_StorageType = m_StorageType & ~eBits;
  MODIFIER(true);
}

// ---- Forms ----

const RecordSchema<ItemInstanceData>& ItemInstanceData::FIELDS() {
  using Record = ItemInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records afterwards. Getters read the members
  // directly, while setters go through the properties, so their rules apply on reading too: a new
  // key drops a mismatched template and a count marks the record. ROW's nine names follow the user
  // id in the table row, and their order has to match the column numbers that
  // ItemInstanceManager::ReadRowRecord reads.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>().Text(eFieldKind::LONG_TEXT),
              Field(
                  "TEMPLATE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_templateKey; },
                  [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string())
                  .Text(eFieldKind::TEXT)
                  .Row(eFieldKind::TEXT),
              // Every digit in the store, so a count never drifts there.
              Field(
                  "COUNT", eFieldKind::COUNT_EXACT,
                  [](const Record& record) -> FieldValue { return record.m_ItemCount; },
                  [](Record& record, FieldValue value) { record.COUNT(record_fields::AsDouble(value)); }, 0.0)
                  .Client(eFieldKind::COUNT_GENERAL)
                  .Text(eFieldKind::COUNT_PLAIN)
                  .Row(eFieldKind::COUNT_GENERAL),
              Field(
                  "LEVEL", eFieldKind::INT_TEXT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nItemLevel); },
                  [](Record& record, FieldValue value) {
                    record.ITEM_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Text(eFieldKind::INT_TEXT)
                  .Row(eFieldKind::INT),
              Field(
                  "SUPER_LEVEL", eFieldKind::INT_TEXT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nSuperLevel); },
                  [](Record& record, FieldValue value) {
                    record.SUPER_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Text(eFieldKind::INT_TEXT)
                  .Row(eFieldKind::INT),
              Field(
                  "INVEN_TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_StorageType); },
                  [](Record& record, FieldValue value) {
                    record.STORAGE_TYPE(static_cast<eItemStorageType>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Text(eFieldKind::INT)
                  .Row(eFieldKind::STORAGE_TEXT),
              Field(
                  "INVEN_TARGET", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_TargetStorageUniqueID; },
                  [](Record& record, FieldValue value) {
                    record.STORAGE_TARGET_UNIQUE_ID(record_fields::AsLong(value));
                  },
                  int64_t{0})
                  .Text(eFieldKind::LONG)
                  .Row(eFieldKind::LONG),
              // The client and the partner service count recharges in span units.
              Field(
                  "LAST_CHARGE_TICKS", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_LastChargeTicks; },
                  [](Record& record, FieldValue value) { record.LAST_CHARGE_TICKS(record_fields::AsLong(value)); },
                  int64_t{0})
                  .Client(eFieldKind::SPAN_TICKS)
                  .Text(eFieldKind::SPAN_TICKS)
                  .Row(eFieldKind::LONG),
              Field(
                  "RENEWAL_VERSION", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_RenewalVersion); },
                  [](Record& record, FieldValue value) {
                    record.RENEWAL_VERSION(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Text(eFieldKind::INT),
              // Only the local file store's row keeps an item's components.
              Field("COMPONENT", eFieldKind::NONE, nullptr, nullptr, FieldValue()).Row(eFieldKind::COMPONENTS),
          })
          .Order(eRecordForm::CLIENT, {"ID", "TEMPLATE", "COUNT", "LEVEL", "SUPER_LEVEL", "INVEN_TYPE", "INVEN_TARGET",
                                       "RENEWAL_VERSION", "LAST_CHARGE_TICKS"})
          .Order(eRecordForm::TEXT, {"ID", "TEMPLATE", "COUNT", "LEVEL", "SUPER_LEVEL", "INVEN_TYPE", "INVEN_TARGET",
                                     "RENEWAL_VERSION", "LAST_CHARGE_TICKS"})
          .Order(eRecordForm::ROW, {"ID", "TEMPLATE", "LEVEL", "LAST_CHARGE_TICKS", "INVEN_TYPE", "INVEN_TARGET",
                                    "COUNT", "COMPONENT", "SUPER_LEVEL"});
  return s_schema;
}

json::NodePtr ItemInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

json::NodePtr ItemInstanceData::ToClientDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::CLIENT); }

std::vector<std::pair<std::string, std::string>> ItemInstanceData::ToStrDictionary() const {
  return FIELDS().WriteTexts(*this);
}

// ---- Readers ----

double ItemInstanceData::ReadCount(const json::NodePtr& nodeData, std::string_view strKey) {
  // A missing node and a missing member end the same way, with 0. Only number and text members are
  // read, so a boolean, object or array gives 0 as well.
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

bool ItemInstanceData::Parse(const json::NodePtr& nodeData) {
  // The result tells whether the fields were read, not whether a template was found. A record with
  // an unknown key has no template, and the manager's AddItem refuses it.
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  ResolveTemplate();
  return bRead;
}

bool ItemInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  // The CLIENT form converts LAST_CHARGE_TICKS from span units and the STORE form does not, so
  // data must be read in the form it was written in.
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::CLIENT);
  ResolveTemplate();
  return bRead;
}

bool ItemInstanceData::Parse(const ItemDataModel& itemData) {
  UNIQUE_ID(itemData.id);
  TEMPLATE_KEY(itemData.template_);
  ResolveTemplate();
  double dCount = 0;
  // Text that does not parse, or parses to infinity or NaN, gives a stack of 0 instead of failing
  // the record; this reader returns true in every case.
  if (!text::TryParseDouble(itemData.count, dCount) || !std::isfinite(dCount)) dCount = 0;
  COUNT(dCount);
  ITEM_LEVEL(itemData.level);
  SUPER_LEVEL(itemData.super_level);
  STORAGE_TYPE(static_cast<eItemStorageType>(itemData.inven_type));
  STORAGE_TARGET_UNIQUE_ID(itemData.inven_target);
  // Not converted here: ReadServerData passes isServerData on to AddItem, which converts from span
  // units. Converting in both places would shift the instant.
  LAST_CHARGE_TICKS(itemData.last_charge_ticks);
  RENEWAL_VERSION(itemData.renewal_version);
  return true;
}

stDBStatement ItemInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id leads the row, ahead of the nine ROW fields.
  return FIELDS().WriteRowStatement(*this, "", {AnyValue(lUserID)});
}

// ---- Number texts ----

std::string ItemInstanceData::DoubleToString(double dValue) {
  // The general text is kept only if it reads back as the same double. For the sum 0.1 + 0.2 a
  // text of 0.3 would read back as a different double, while 17 significant digits, enough for any
  // double, give 0.30000000000000004.
  std::string strText = text::FormatGeneral(dValue);
  double dBack = 0;
  if (std::isfinite(dValue) && !(text::TryParseDouble(strText, dBack) && dBack == dValue)) {
    std::array<char, 64> arrBuffer{};
    const auto result =
        std::to_chars(arrBuffer.data(), arrBuffer.data() + arrBuffer.size(), dValue, std::chars_format::general, 17);
    strText.assign(arrBuffer.data(), result.ptr);
  }
  // Infinity and NaN have no digits to move, so their text goes out as formatted.
  if (!std::isfinite(dValue)) return strText;
  return ExpandExponent(strText);
}

std::string ItemInstanceData::DoubleToExactString(double dValue) {
  if (!std::isfinite(dValue)) return "0";
  // Covers negative zero too, which to_chars would write as -0.
  if (dValue == 0) return "0";
  // The value is m × 2^e with m odd; it has exactly max(0, -e) decimals.
  int nExponent = 0;
  const double dMantissa = std::frexp(std::fabs(dValue), &nExponent);
  // frexp gives a fraction of at least 0.5 and below 1 with at most 53 significant bits, so scaled
  // by 2^53 it is a whole number and the cast drops nothing.
  uint64_t uSignificand = static_cast<uint64_t>(std::ldexp(dMantissa, 53));
  nExponent -= 53;
  // Shifting out the trailing zero bits makes the significand odd. For 0.75 it starts as 3 × 2^51
  // with exponent -53 and ends as 3 with -2, so two decimals are written. For 6 it ends as 3 with
  // 1, so none are.
  while (uSignificand != 0 && (uSignificand & 1) == 0) {
    uSignificand >>= 1;
    ++nExponent;
  }
  const int nDecimals = nExponent < 0 ? -nExponent : 0;
  // 309 integer digits or 1074 decimals at most, with sign and point.
  std::array<char, 1400> arrBuffer{};
  // With this many decimals nothing is rounded, because a multiple of 2^-k ends at its k-th
  // decimal at the latest.
  const auto result =
      std::to_chars(arrBuffer.data(), arrBuffer.data() + arrBuffer.size(), dValue, std::chars_format::fixed, nDecimals);
  return std::string(arrBuffer.data(), result.ptr);
}
