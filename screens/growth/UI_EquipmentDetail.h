#pragma once
// The hero growth screen's detail view: tab pages of what the selected hero's items and skills
// add, the skill block summing the hero's skill stats by the hero's kind; and the panel of a hero
// not owned yet, which tells how to get the hero and buys it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketTypes.h"
#include "data/CharacterTypes.h"
#include "data/StatType.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "screens/growth/UI_Equipment.h"

class UI_Account_CalcStat_EventHandler;
class UI_Account_TeamStat_EventHandler;

// What the skill block reads of a hero, taken from its live character so the sums can be
// computed on their own.
struct stSkillStatSource {
  struct stSkill {
    // The player's record: a skill without one adds nothing.
    bool m_bHasRecord = false;
    int32_t m_nLevel = 0;
    // The skill's stat tables per skill template, in their order.
    std::vector<StatDictionary> m_listTable;
  };
  eCharacterType m_eType = eCharacterType::NONE;
  // Active skills by index; an absent entry is a skill the hero does not have.
  std::vector<std::optional<stSkill>> m_listActive;
  std::vector<stSkill> m_listDependency;
  // The hero's own sheet values of the warp stats.
  double m_dWarpCoolTime = 0;
  double m_dWarpMin = 0;
  double m_dWarpMax = 0;
  // The player team's team stats; absent without a team table.
  std::optional<StatDictionary> m_oTeamStat;
  double m_dDarkSpellMax = 0;
  double m_dDarkSpellConsume = 0;
  double m_dDarkSpellRps = 0;
};

// The block's rows, in order: the name's string-table key and the value text. Empty for a kind
// that shows nothing or a hero whose first skill was never learned.
std::vector<std::pair<std::string, std::string>> SkillStatRows(const stSkillStatSource& source);

class UI_Equipment_DetailView_SkillStat : public CacheObject {
 public:
  std::vector<engine::Handle<ui::Label>> m_arrStatName;
  std::vector<engine::Handle<ui::Label>> m_arrStatValue;

  GameCharacter* GAME_CHARACTER() const { return m_gameCharacter; }
  void GAME_CHARACTER(GameCharacter* pCharacter) { m_gameCharacter = pCharacter; }

  void Refresh();
  void _ClearStat();
  void _SetStat(size_t nIndex, const std::string& strNameKey, const std::string& strValue);
  // The source of the set character, with the team table and the dark spell of the field.
  static stSkillStatSource ReadSource(GameCharacter& character);

 private:
  GameCharacter* m_gameCharacter = nullptr;
};

class UI_Equipment_DetailView;

class UI_Equipment_DetailView_BasePage : public CacheObject {
 public:
  UI_Equipment_DetailView* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Equipment_DetailView* pParent) { m_ParentHandler = pParent; }
  virtual void RefreshPage() {}

 protected:
  // The owner's record's live character; null when either is missing.
  GameCharacter* _LiveCharacter() const;
  engine::Handle<UI_Equipment_DetailView> m_ParentHandler;
};

class UI_Equipment_DetailView_CharacterPage : public UI_Equipment_DetailView_BasePage {
 public:
  std::vector<engine::Handle<UI_Account_TeamStat_EventHandler>> m_arrStat;
  engine::Handle<UI_Equipment_DetailView_SkillStat> m_SkillStat;
  void RefreshPage() override;
};

class UI_Equipment_DetailView_ContentsPage : public UI_Equipment_DetailView_BasePage {
 public:
  std::vector<engine::Handle<UI_Account_TeamStat_EventHandler>> m_arrStat;
  std::vector<engine::Handle<UI_Account_CalcStat_EventHandler>> m_arrCalcStat;
  void RefreshPage() override;
};

class UI_Equipment_DetailView : public UI_Equipment_SelectionView {
 public:
  static constexpr const char* kTabButton = "Btn_Tab_";
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr int kSkillRows = 6;

  // The view's tree under the equipment screen's root.
  static void Build(engine::GameObject& parent, const char* szName);

  void Refresh() override;
  void OnClickTabIndex(int nIndex);
  void OnClickExit();
  void _RefreshTab();

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Equipment_DetailView_BasePage>> m_arrPage;
  engine::Handle<ui::Label> m_TitleLabel;
  int m_nCurrentTab = 0;

 protected:
  void OnEnable() override;
};

// The panel shown for a hero not owned yet: who the hero is, how to get it, its price when it is
// for sale, and the shop package that sells it.
class UI_Equipment_NotHaveCharacter : public UI_Equipment_SelectionView {
 public:
  static constexpr const char* kPackageObject = "Package";
  static constexpr const char* kPackageButton = "Package/Btn_Package";
  static constexpr const char* kPurchaseObject = "Purchase";
  static constexpr const char* kPurchaseButton = "Purchase/Btn_Purchase";
  static constexpr const char* kPriceLabel = "Purchase/Btn_Purchase/Label_Price";

  // The view's tree under parent.
  static void Build(engine::GameObject& parent, const char* szName);
  // "F0" for the premium currency, else the compact number.
  static std::string PriceText(const std::string& strItemKey, double dPrice);

  void Refresh() override;
  void OnClickPurchaseBuy();
  void OnClickBuy();
  void OnReceivedCharacterGet(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& answer);
  const std::string& GET_TEMPLATE() const { return m_strGetTemplate; }

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_HowToGetLabel;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_InfoNameLabel;
  engine::Handle<ui::Label> m_InfoNickNameLabel;
  engine::Handle<ui::Label> m_InfoDesc1Label;
  engine::Handle<ui::Label> m_InfoDesc2Label;
  engine::Handle<engine::GameObject> m_PackageObject;
  engine::Handle<engine::GameObject> m_PurchaseObject;
  engine::Handle<ui::Image> m_PriceIcon;
  engine::Handle<ui::Label> m_PriceLabel;
  engine::Handle<ui::Button> m_PurchaseButton;

 private:
  std::string m_strGetTemplate;
};
