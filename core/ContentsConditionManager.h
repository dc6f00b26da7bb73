#pragma once
// Contents gating: which contents stay closed until mission conditions are complete
// ("CONTENTS_CONDITION"), which hint to show next, and which heroes are obtained by conditions.
// The rows are read once when the manager is made and never change afterwards.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ContentsConditionTypes.h"
#include "core/ManagerBase.h"
#include "core/RegisteredInterface.h"
#include "platform/json/Json.h"

// The per-user data lives above core; the gate only hands the pointer on to its source below.
class UserData;

// One row of "CONTENTS_CONDITION".
class ContentsConditionData {
 public:
  // False (nothing read) when "CONDITION_TYPE" is no value name.
  bool LoadData(const json::NodePtr& nodeData);

  eContentsConditionType CONTENTS_CONDITION_TYPE() const { return m_eContentsConditionType; }
  const std::string& MISSION_CONDITION_KEY() const { return m_strMissionConditionKey; }
  // CHARACTER_GET rows: the gated hero's character template key.
  const std::string& TEMPLATE_KEY() const { return m_strTemplateKey; }
  // String-table key of the text shown on a lock.
  const std::string& DESC() const { return m_strDesc; }
  // String-table key of the hint, also shown when a touched contents is closed.
  const std::string& HINT() const { return m_strHint; }
  // 0: not a hint; otherwise the hint order, smallest first.
  int32_t HINT_PRIORITY() const { return m_nHintPriority; }
  // Shop product that sells the gated hero; "" when none.
  const std::string& LINK_PACKAGE_NAME() const { return m_strLinkPackageName; }
  // Item that buys the gated hero before its condition is complete; "" when not for sale.
  const std::string& PURCHASE_ITEM_TKEY() const { return m_strPurchaseItemTKey; }
  double PURCHASE_ITEM_COUNT() const { return m_dPurchaseItemCount; }

 private:
  eContentsConditionType m_eContentsConditionType = eContentsConditionType::WRAITH;
  std::string m_strMissionConditionKey;
  std::string m_strTemplateKey;
  std::string m_strDesc;
  std::string m_strHint;
  int32_t m_nHintPriority = 0;
  std::string m_strLinkPackageName;
  std::string m_strPurchaseItemTKey;
  double m_dPurchaseItemCount = 0;
};

// What the gate asks of the layers above core: the missions, the player's records and the feature
// switches. One implementation is registered through ContentsConditionSource; without one, and
// for what an implementation leaves out, the answers are as if nothing were recorded: a condition
// is complete, no hero is owned, no one is logged in, a switch is off.
class IContentsConditionSource {
 public:
  virtual ~IContentsConditionSource() = default;
  // Whether the mission condition of that key is complete for the user with that counted
  // value; an empty or unknown key is complete.
  virtual bool IsMissionConditionComplete(const std::string& /*strMissionConditionKey*/, double /*dCount*/,
                                          const UserData& /*user*/) const {
    return true;
  }
  // Whether the user holds a character record of that template.
  virtual bool HasCharacter(const UserData& /*user*/, const std::string& /*strTemplateKey*/) const { return false; }
  // The own (client) user, or null before login; used by the screen components.
  virtual const UserData* GetSelf() const { return nullptr; }
  // Whether the feature switch is on; a switch without a row is off.
  virtual bool IsContentsOn(eContentsOnOffType /*eType*/) const { return false; }
};
using ContentsConditionSource = RegisteredInterface<IContentsConditionSource>;

class ContentsConditionManager : public BaseManager<ContentsConditionManager> {
 public:
  void InitData() override;
  void _LoadContentsCondition(const std::string& strText);

  // True when every row of the type is complete for the user (and always without a user or
  // rows); otherwise false with the first incomplete row in table order.
  bool ContentsConditionCheck(eContentsConditionType eType, const UserData* pUser,
                              const ContentsConditionData*& pCondition) const;
  bool ContentsConditionCheck(eContentsConditionType eType, const UserData* pUser) const;
  // The row whose hint is to be shown now: the first hint row, by priority then table order,
  // that the user has not done yet. Null without a user or without any CHARACTER_GET row.
  const ContentsConditionData* ContentsPriorityGetData(const UserData* pUser) const;
  // The first CHARACTER_GET row of that hero; null when none.
  const ContentsConditionData* ContentsCharacterGetData(const std::string& strTemplateKey) const;
  // The template key of the first hero the user does not own yet and may obtain now; "".
  std::string ContentsCharacterGetCheck(const UserData* pUser) const;

  // The rows of a type in table order; null when it has none.
  const std::vector<const ContentsConditionData*>* GetContentsConditionList(eContentsConditionType eType) const;

 private:
  void _AddContentsCondition(const json::NodePtr& nodeData);
  static bool _IsConditionComplete(const ContentsConditionData& condition, const UserData& user);
  static bool _HasCharacter(const UserData& user, const std::string& strTemplateKey);

  std::vector<std::unique_ptr<ContentsConditionData>> m_listContentsCondition;
  std::map<eContentsConditionType, std::vector<const ContentsConditionData*>> m_dicContentsCondition;
  std::map<int32_t, std::vector<const ContentsConditionData*>> m_dicPriorityCondition;
};
