#pragma once
// The tips of the tips screen ("ADVICE_TEMPLATE"), by key in table order, and the list of a tab.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

enum class eAdviceType : int32_t { COIN = 0, GROW = 1, ETC = 2, COUNT = 3, EX = 100 };

class AdviceTemplateData {
 public:
  void LoadData(const json::NodePtr& nodeData);

  eAdviceType TAB_TYPE() const { return m_eTabType; }
  const std::string& ADVICE_TKEY() const { return m_strAdviceTKey; }
  const std::string& NAME() const { return m_strName; }
  const std::string& DESC() const { return m_strDesc; }
  const std::string& DESC_1() const { return m_strDesc1; }
  const std::string& ICON() const { return m_strIcon; }

 private:
  eAdviceType m_eTabType = eAdviceType::COIN;
  std::string m_strAdviceTKey;
  std::string m_strName;
  std::string m_strDesc;
  std::string m_strDesc1;
  std::string m_strIcon;
};

struct stAdviceData {
  bool SELECT = false;
  const AdviceTemplateData* ADVICE_TEMPLATE = nullptr;
};

struct stMissionTemplateData;

// The link from a mission step to its tip: the tab (an eAdviceType value) and the tip's key.
struct AdviceFindData {
  int32_t TAB_INDEX = 0;
  std::string ADVICE_KEY;
};

class AdviceTemplateManager : public BaseManager<AdviceTemplateManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  const OrderedDictionary<std::unique_ptr<AdviceTemplateData>>& DIC_ADVICE_TEMPLATE() const {
    return m_dicAdviceTemplate;
  }
  // The tips of a tab in table order; the tip whose key is the find key comes first, selected.
  std::vector<stAdviceData> GetListAdviceTemplateData(eAdviceType eType, std::string_view strFindKey) const;
  // The step's tip: its own tip key, or its reward's key when it names none, on the step's tab;
  // none for a step without a reward key.
  static std::unique_ptr<AdviceFindData> GetAdviceFindData(const stMissionTemplateData& step);

 private:
  OrderedDictionary<std::unique_ptr<AdviceTemplateData>> m_dicAdviceTemplate;
};
