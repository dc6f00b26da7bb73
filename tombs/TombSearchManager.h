#pragma once
// The automatic tomb manager's choices, kept on the device and shared by every account on it:
// which rank groups of tombs it leaves out and whether pillagers are served in reverse order.

#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"

class TombSearchManager : public BaseManager<TombSearchManager> {
 public:
  static constexpr const char* KEY_GROUP_NORMAL = "GROUP_NORMAL";
  static constexpr const char* KEY_GROUP_ELETE = "GROUP_ELETE";
  static constexpr const char* KEY_GROUP_RARE = "GROUP_RARE";
  static constexpr const char* KEY_GROUP_VERY_RARE = "GROUP_VERY_RARE";
  static constexpr const char* KEY_GROUP_LEGEND = "GROUP_LEGEND";
  static constexpr const char* KEY_GROUP_ANCIENT = "GROUP_ANCIENT";
  static constexpr const char* KEY_REVERSE_PILLAGER = "REVERSE_PILLAGER";

  void InitData() override;

  // Entry g - 1 is the preference key of rank group g.
  const std::vector<std::string>& LIST_KEY() const { return m_ListKey; }
  void LIST_KEY(std::vector<std::string> listKey) { m_ListKey = std::move(listKey); }

  // The integer stored under the key; 0 when none.
  int GetInteger(std::string_view strKey) const;

  // True when the preference holds 1 (group left out / pillagers reversed).
  bool GROUP_NORMAL() const { return GetInteger(KEY_GROUP_NORMAL) == 1; }
  void GROUP_NORMAL(int nValue) { _SetInteger(KEY_GROUP_NORMAL, nValue); }
  bool GROUP_ELETE() const { return GetInteger(KEY_GROUP_ELETE) == 1; }
  void GROUP_ELETE(int nValue) { _SetInteger(KEY_GROUP_ELETE, nValue); }
  bool GROUP_RARE() const { return GetInteger(KEY_GROUP_RARE) == 1; }
  void GROUP_RARE(int nValue) { _SetInteger(KEY_GROUP_RARE, nValue); }
  bool GROUP_VERY_RARE() const { return GetInteger(KEY_GROUP_VERY_RARE) == 1; }
  void GROUP_VERY_RARE(int nValue) { _SetInteger(KEY_GROUP_VERY_RARE, nValue); }
  bool GROUP_LEGEND() const { return GetInteger(KEY_GROUP_LEGEND) == 1; }
  void GROUP_LEGEND(int nValue) { _SetInteger(KEY_GROUP_LEGEND, nValue); }
  bool GROUP_ANCIENT() const { return GetInteger(KEY_GROUP_ANCIENT) == 1; }
  void GROUP_ANCIENT(int nValue) { _SetInteger(KEY_GROUP_ANCIENT, nValue); }
  bool REVERSE_PILLAGER() const { return GetInteger(KEY_REVERSE_PILLAGER) == 1; }
  void REVERSE_PILLAGER(int nValue) { _SetInteger(KEY_REVERSE_PILLAGER, nValue); }

 private:
  static void _SetInteger(std::string_view strKey, int nValue);

  std::vector<std::string> m_ListKey;
};
