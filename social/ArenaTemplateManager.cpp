#include "social/ArenaTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/json/Json.h"

void ArenaTemplateManager::InitData() {
  LoadDataFile(VornaString::ARENA_TEMPLATE, DataFileLoaderFunc::Bind(this, &ArenaTemplateManager::_LoadTextAsset));
}

void ArenaTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return;
  // Only the first public row counts.
  const json::NodePtr arrPublic = VornaGlobal::GetArray(parsed.m_Node, VornaString::PUBLIC);
  const json::NodePtr row = arrPublic ? arrPublic->At(0) : nullptr;
  if (!row || row->IsNull()) return;
  m_PublicData.DEFAULT_SCORE = VornaGlobal::GetLong(row, VornaString::DEFAULT_SCORE);
  m_PublicData.INCREASE_WIN_SCORE = VornaGlobal::GetLong(row, VornaString::INCREASE_WIN_SCORE);
  m_PublicData.DECREASE_LOSE_SCORE = VornaGlobal::GetLong(row, VornaString::DECREASE_LOSE_SCORE);
  m_PublicData.INCREASE_HP_PER = VornaGlobal::GetDouble(row, VornaString::INCREASE_HP_PER);
}

double ArenaIncreaseHPPer() {
  // Made on first use, so the factor is read from the table even before the title makes it.
  return ArenaTemplateManager::Instance()->PUBLIC_DATA().INCREASE_HP_PER;
}
