/*
 * Reads two kinds of sheet from one text: the schedule, whose rows name a wheel and its window,
 * and the wheels themselves. A row holds only the wheel's key, which the spin requests look up at
 * spin time, so the sheets may come in either order. The row in force also travels to the wheel
 * screen as a small JSON object.
 */
#include "shop/RouletteTemplateManager.h"

#include <memory>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableRows.h"

namespace {
constexpr const char* kRouletteList = "ROULETTE_LIST";
}

// A spin is free when the item key is empty. The count prices the single spin alone: at 3, one
// spin takes 3 tickets, while ten spins in one request take 10.
void RouletteTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strRequireItemTKey = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM_TKEY");
  m_dRequireItemCount = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_COUNT");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_strPrefab = VornaGlobal::GetString(nodeData, "PREFAB");
  m_strPackageName = VornaGlobal::GetString(nodeData, "PACKAGE_NAME");
}

void RouletteTemplateManager::InitData() {
  LoadDataFile(VornaString::ROULETTE_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &RouletteTemplateManager::_LoadTextAsset));
}

void RouletteTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = _ParseRoot(strText);
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (strSheet == kRouletteList) {
      // Skipped here rather than below, since a schedule given as an object would otherwise have
      // its members added as wheels.
      if (!sheet->IsArray()) continue;
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        const stTemplateDate date = stTemplateDate::Read(row);
        auto pInfo = std::make_unique<RouletteInfo>();
        pInfo->START_TIME = date.START_TIME;
        pInfo->END_TIME = date.END_TIME;
        pInfo->APPLY_TEMPLATE = VornaGlobal::GetString(row, "APPLY_TEMPLATE");
        pInfo->VALID_DATE = date.DATE_TYPE == eTemplateDateType::DATE_AND_TIME;
        m_listRouletteInfo.Add(date, std::move(pInfo));
      });
      continue;
    }
    if (!sheet->IsObject()) continue;
    // Sheet names do not matter for wheels: the members of every other object sheet go in under
    // their own keys.
    for (const auto& [strKey, node] : sheet->Members()) AddTemplateData(strKey, node);
  }
}

const RouletteInfo* RouletteTemplateManager::GetCurrentRouletteData() const {
  return m_listRouletteInfo.GetCurrent(VornaTimeManager::Instance()->CURRENT_TICKS());
}

json::NodePtr RouletteInfo::ToDictionary() const {
  json::NodePtr dicData = json::Node::MakeObject();
  dicData->Set("START_TIME", json::Node::MakeInt(START_TIME));
  dicData->Set("END_TIME", json::Node::MakeInt(END_TIME));
  // The wheel key is called TEMPLATE in this form but APPLY_TEMPLATE in the table; Parse reads
  // TEMPLATE, so the two must change together.
  dicData->Set("TEMPLATE", json::Node::MakeString(APPLY_TEMPLATE));
  dicData->Set("VALID_DATE", json::Node::MakeBool(VALID_DATE));
  return dicData;
}

void RouletteInfo::Parse(const json::NodePtr& nodeData) {
  // Returning early keeps the values already held, while an object overwrites all four fields,
  // even those it lacks.
  if (!nodeData || !nodeData->IsObject()) return;
  START_TIME = VornaGlobal::GetLong(nodeData, "START_TIME");
  END_TIME = VornaGlobal::GetLong(nodeData, "END_TIME");
  APPLY_TEMPLATE = VornaGlobal::GetString(nodeData, "TEMPLATE");
  VALID_DATE = VornaGlobal::GetBool(nodeData, "VALID_DATE");
}

void RouletteInfo::Parse(const std::string& strJson) { Parse(json::Parse(strJson).m_Node); }
