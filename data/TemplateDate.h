#pragma once
// Timed rows of the data tables (drop events, wheels, shop layouts, secret shops) share one
// window form: "START_DATE"/"START_TIME"/"END_DATE"/"END_TIME". Two dates make an absolute window,
// both sums set make a daily window, anything else is the table's default row.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "platform/common/DateTime.h"
#include "platform/json/Json.h"

enum class eTemplateDateType : int32_t {
  NONE = 0,
  TIME = 1,
  DATE_AND_TIME = 2,
};

struct stTemplateDate {
  eTemplateDateType DATE_TYPE = eTemplateDateType::NONE;
  int64_t START_TIME = 0;
  int64_t END_TIME = 0;

  static stTemplateDate Read(const json::NodePtr& nodeData) {
    stTemplateDate date;
    const int64_t lStartDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
    const int64_t lEndDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE"));
    date.START_TIME = lStartDate + VornaGlobal::StringTimeToTicks(VornaGlobal::GetString(nodeData, "START_TIME"));
    date.END_TIME = lEndDate + VornaGlobal::StringTimeToTicks(VornaGlobal::GetString(nodeData, "END_TIME"));
    if (lStartDate != 0 && lEndDate != 0) {
      date.DATE_TYPE = eTemplateDateType::DATE_AND_TIME;
    } else if (date.START_TIME != 0 && date.END_TIME != 0) {
      date.DATE_TYPE = eTemplateDateType::TIME;
    }
    return date;
  }

  // Both ends included.
  bool Holds(int64_t lTicks) const { return START_TIME <= lTicks && lTicks <= END_TIME; }
};

// The rows of one timed table in their three places, owning them. The row in force at an instant
// is the first dated row holding it, else the first daily row holding its hour and minute (seconds
// dropped), else the default: the last undated row read.
template <class T>
class TemplateDateList {
 public:
  T* Add(const stTemplateDate& date, std::unique_ptr<T> pData) {
    T* pRaw = pData.get();
    switch (date.DATE_TYPE) {
      case eTemplateDateType::DATE_AND_TIME:
        m_listDate.emplace_back(date, std::move(pData));
        break;
      case eTemplateDateType::TIME:
        m_listTime.emplace_back(date, std::move(pData));
        break;
      case eTemplateDateType::NONE:
        m_pDefault = std::move(pData);
        break;
    }
    return pRaw;
  }

  template <class Pred>
  T* GetCurrent(int64_t lNowTicks, Pred pred) const {
    for (const auto& [date, pData] : m_listDate) {
      if (date.Holds(lNowTicks) && pred(*pData)) return pData.get();
    }
    const DateTime now(lNowTicks);
    const int64_t lTimeOfDay = now.Hour() * DateTime::kTicksPerHour + now.Minute() * DateTime::kTicksPerMinute;
    for (const auto& [date, pData] : m_listTime) {
      if (date.Holds(lTimeOfDay) && pred(*pData)) return pData.get();
    }
    return m_pDefault.get();
  }
  T* GetCurrent(int64_t lNowTicks) const {
    return GetCurrent(lNowTicks, [](const T&) { return true; });
  }

  const std::vector<std::pair<stTemplateDate, std::unique_ptr<T>>>& LIST_DATE() const { return m_listDate; }
  const std::vector<std::pair<stTemplateDate, std::unique_ptr<T>>>& LIST_TIME() const { return m_listTime; }
  T* DEFAULT() const { return m_pDefault.get(); }

 private:
  std::vector<std::pair<stTemplateDate, std::unique_ptr<T>>> m_listDate;
  std::vector<std::pair<stTemplateDate, std::unique_ptr<T>>> m_listTime;
  std::unique_ptr<T> m_pDefault;
};
