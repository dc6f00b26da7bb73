#include "stage/OffLineManager.h"

#include <array>
#include <string_view>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "stage/TypedRowTable.h"

namespace {

constexpr std::array<std::string_view, 11> kOffLineNames = {
    "LIMIT_CUT_BASE", "LIMIT_CUT_SEED", "LIMIT_CUT_PER", "TIME_PER_STAGE", "ADS_GOLD_PER", "CASH_GOLD_PER",
    "CASH_COST",      "ADS_COST",       "BUTTON_OK",     "BUTTON_ADS",     "BUTTON_CASH"};

template <class TMap>
typename TMap::mapped_type Find(const TMap& dicData, eOffLineDataType eType) {
  const auto it = dicData.find(eType);
  return it == dicData.end() ? typename TMap::mapped_type{} : it->second;
}

}  // namespace

void OffLineManager::InitData() {
  LoadDataFile(VornaString::OFF_LINE_PUBLIC, DataFileLoaderFunc::Bind(this, &OffLineManager::_LoadOffLinePublic));
}

void OffLineManager::_LoadOffLinePublic(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::OFF_LINE_PUBLIC);
  if (!root) return;
  ForEachTypedRow(root, kOffLineNames, [this](const json::NodePtr& row, size_t nIndex, const std::string& strType) {
    const auto eType = static_cast<eOffLineDataType>(nIndex);
    const std::string strDataType = VornaGlobal::GetString(row, "DATA_TYPE");
    bool bAdded = true;
    if (strDataType == "INT") {
      bAdded = m_dicDataInt.emplace(eType, VornaGlobal::GetInteger(row, "VALUE")).second;
    } else if (strDataType == "DOUBLE") {
      bAdded = m_dicDataDouble.emplace(eType, VornaGlobal::GetDouble(row, "VALUE")).second;
    } else if (strDataType == "STRING") {
      bAdded = m_dicDataString.emplace(eType, VornaGlobal::GetString(row, "VALUE")).second;
    }
    if (!bAdded) LogTableError(VornaString::OFF_LINE_PUBLIC, strType, "listed twice; the first value is kept");
    return true;
  });
}

int32_t OffLineManager::GetDataInt(eOffLineDataType eType) const { return Find(m_dicDataInt, eType); }
double OffLineManager::GetDataDouble(eOffLineDataType eType) const { return Find(m_dicDataDouble, eType); }
std::string OffLineManager::GetDataString(eOffLineDataType eType) const { return Find(m_dicDataString, eType); }
