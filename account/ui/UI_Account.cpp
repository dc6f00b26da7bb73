#include "account/ui/UI_Account.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "account/GameLoginSystem.h"
#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/device/Application.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerManager.h"
#include "stage/OffLineManager.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Team simulations are shared for this long per team and preset.
constexpr double kAccountSimulationSeconds = 5.0;

bool HasPer(std::string_view strName) { return strName.find("PER") != std::string_view::npos; }

int PresetIndex(eItemStorageType eStorage) {
  const auto nFlag = static_cast<uint32_t>(eStorage);
  for (int n = 0; n < UI_Account_Main::kPresetCount; ++n) {
    if (nFlag == (1u << n)) return n;
  }
  return -1;
}

// The stored preset of a row with a parent.
eItemStorageType StoredPreset() { return UI_Account_Main::ACCOUNT_STORAGE_TYPE(); }

GameCharacter* FieldDarkMage() {
  return DarkSpellManager::HasInstance() ? DarkSpellManager::Instance()->DARK_MAGE_CHARACTER() : nullptr;
}

bool HasCampaignTeam() {
  const auto* pStages = SelfManager<StageInstanceManager>();
  const auto* pTeams = SelfManager<TeamInstanceManager>();
  return pStages && pTeams &&
         pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE())) != nullptr;
}

template <class TRow>
void AddRows(engine::GameObject& parent, std::vector<engine::Handle<TRow>>& listRow, const char* szName, auto fnSet) {
  engine::GameObject* pObject = AddChild(parent, szName);
  auto* pRow = pObject->AddComponent<TRow>();
  pRow->m_NameLabel = AddLabel(*pObject, "Label_Name", "");
  pRow->m_ValueLabel = AddLabel(*pObject, "Label_Value", "");
  fnSet(*pRow);
  listRow.emplace_back(pRow);
}

void AddInfoRow(engine::GameObject& parent, const char* szName, eInfoDataType eType) {
  engine::GameObject* pObject = AddChild(parent, szName);
  auto* pRow = pObject->AddComponent<UI_Account_InfoData_EventHandler>();
  pRow->m_NameLabel = AddLabel(*pObject, "Label_Name", "");
  pRow->m_ValueLabel = AddLabel(*pObject, "Label_Value", "");
  pRow->m_infoDataType = eType;
}

ui::InputField* AddAccountInput(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pObject = AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  return pObject->AddComponent<ui::InputField>();
}

}  // namespace

std::string_view GetOffLineDataInfoTypeName(eOffLineDataInfoType eType) {
  switch (eType) {
    case eOffLineDataInfoType::OFFLINE_LIMIT_STAGE:
      return "OFFLINE_LIMIT_STAGE";
    case eOffLineDataInfoType::OFFLINE_TIME:
      return "OFFLINE_TIME";
  }
  return {};
}

std::string AccountJoinTimeText(int64_t lTicks) {
  const DateTime date(lTicks);
  const int nHour = date.Hour() % 12 == 0 ? 12 : date.Hour() % 12;
  char szText[64];
  std::snprintf(szText, sizeof(szText), "%04d-%02d-%02d %02d:%02d", date.Year(), date.Month(), date.Day(), nHour,
                date.Minute());
  return szText;
}

std::string AccountStatText(eStatType eStat, double dValue) {
  std::string strText = VornaGlobal::ConvertVornaNumber(dValue, VornaGlobal::GetDecimalPoint(eStat));
  if (HasPer(GetStatTypeName(eStat))) strText += "%";
  return strText;
}

std::string AccountStatText(eCalcStatType eStat, double dValue) {
  std::string strText = VornaGlobal::ConvertVornaNumber(dValue, VornaGlobal::GetDecimalPoint(eStat));
  if (HasPer(GetCalcStatTypeName(eStat))) strText += "%";
  return strText;
}

std::string AccountGaugeTimeText(double dMax, double dRate) {
  // A rate of 0 (no dark mage, or a gauge that never moves) has no time to show.
  if (!(dRate > 0) || !std::isfinite(dMax)) return "";
  const double dSeconds = dMax / dRate;
  if (!std::isfinite(dSeconds)) return "";
  return VornaGlobal::ConvertVornaTime(dSeconds, 4);
}

// ---- Rows ----

double UI_Account_TeamStat_EventHandler::_GetValue() {
  if (m_GameCharacter) return m_GameCharacter->CHARACTER_FACTOR().GetItemAndSkillFactorData(m_StatType);
  if (!CharacterManager::HasInstance()) return 0;
  CharacterManager* pCharacters = CharacterManager::Instance();
  const FactorTable* pTable =
      m_ParentHandler ? pCharacters->GetTeamStatSimulation(eTeamType::TEAM_1, StoredPreset(), kAccountSimulationSeconds)
                      : pCharacters->GetTeamStat(eTeamType::TEAM_1);
  return pTable ? pTable->GetFactorData(m_StatType) : 0;
}

void UI_Account_TeamStat_EventHandler::Refresh() {
  SetText(m_NameLabel, Localised(std::string(GetStatTypeName(m_StatType))));
  SetText(m_ValueLabel, AccountStatText(m_StatType, _GetValue()));
}

double UI_Account_CalcStat_EventHandler::_GetValue() {
  if (m_GameCharacter) {
    CharacterFactorTable& table = m_GameCharacter->CHARACTER_FACTOR();
    if (!table.CHAR_FACTOR_TABLE()) return 0;
    return table.GetCalcFactorData(m_StatType, false, &table);
  }
  GameCharacter* pDarkMage = FieldDarkMage();
  if (!pDarkMage || !pDarkMage->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) return 0;
  CharacterFactorTable& table = pDarkMage->CHARACTER_FACTOR();
  return m_ParentHandler ? table.GetCalcSimulationFactorData(m_StatType, StoredPreset(), true)
                         : table.GetCalcFactorData(m_StatType, true);
}

void UI_Account_CalcStat_EventHandler::Refresh() {
  SetText(m_NameLabel, Localised(std::string(GetCalcStatTypeName(m_StatType))));
  SetText(m_ValueLabel, AccountStatText(m_StatType, _GetValue()));
}

double UI_Account_TotalCombat_EventHandler::_GetValue() {
  if (!CharacterManager::HasInstance()) return 0;
  CharacterManager* pCharacters = CharacterManager::Instance();
  return m_ParentHandler ? pCharacters->GetCalcSimulationTotalCombat(StoredPreset())
                         : pCharacters->GetCalcTotalCombat();
}

void UI_Account_TotalCombat_EventHandler::Refresh() {
  SetText(m_NameLabel, Localised(std::string(ToString(eVornaString::STRING_CURRENT_TOTAL_COMBAT))));
  SetText(m_ValueLabel, VornaGlobal::ConvertVornaNumber(_GetValue(), 0));
}

std::string UI_Account_DarkSoulStat_EventHandler::_GetStatText(eCalcStatType eType) {
  GameCharacter* pDarkMage = FieldDarkMage();
  if (!pDarkMage || !pDarkMage->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) return "";
  if (eType != eCalcStatType::DARKSPELL_RPS_TIME && eType != eCalcStatType::DARKSPELL_CONSUME_TIME) return "";
  if (m_ParentHandler) {
    const double dSeconds = pDarkMage->CHARACTER_FACTOR().GetCalcSimulationFactorData(eType, StoredPreset(), true);
    // The derived value reads 0 where no finite time exists.
    return dSeconds > 0 ? VornaGlobal::ConvertVornaTime(dSeconds, 4) : "";
  }
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  const double dRate =
      eType == eCalcStatType::DARKSPELL_RPS_TIME ? pSpell->DARKSPELL_RPS() : pSpell->DARKSPELL_CONSUME();
  return AccountGaugeTimeText(pSpell->DARKSPELL_MAX(), dRate);
}

void UI_Account_DarkSoulStat_EventHandler::Refresh() {
  SetText(m_DarkspellTimeStatName, Localised("STRING_DARKSPELL_TIME"));
  SetText(m_DarkspellTimeStatValue, _GetStatText(eCalcStatType::DARKSPELL_CONSUME_TIME));
  SetText(m_RechargeTimeStatName, Localised("STRING_DARKSPELL_RECHARGE_TIME"));
  SetText(m_RechargeTimeStatValue, _GetStatText(eCalcStatType::DARKSPELL_RPS_TIME));
}

void UI_Account_InfoData_EventHandler::Refresh() {
  const auto* pInfos = SelfManager<InfoInstanceManager>();
  const double dValue = pInfos ? pInfos->GetInstanceDataValue(m_infoDataType) : 0;
  SetText(m_NameLabel, Localised(std::string(GetInfoDataTypeName(m_infoDataType))));
  std::string strValue;
  switch (m_infoDataType) {
    case eInfoDataType::INFO_MAX_STAGE:
    case eInfoDataType::INFO_TOTAL_REBIRTH_COUNT:
      strValue = std::to_string(static_cast<int64_t>(dValue));
      break;
    case eInfoDataType::INFO_JOIN_TIME:
      strValue = AccountJoinTimeText(static_cast<int64_t>(dValue));
      break;
    case eInfoDataType::INFO_TOTAL_PLAY_TIME:
      strValue = VornaGlobal::ConvertVornaTime(static_cast<int64_t>(dValue), 4);
      break;
    default:
      strValue = VornaGlobal::ConvertVornaNumber(dValue, 0);
      break;
  }
  SetText(m_ValueLabel, strValue);
}

void UI_Account_Offline_EventHandler::Refresh() {
  int32_t nLimitStage = 0;
  double dSeconds = 0;
  if (m_ParentHandler && OffLineManager::HasInstance()) {
    OffLineManager::Instance()->GetOffLineInfo(SelfUser(), StoredPreset(), nLimitStage, dSeconds);
  }
  SetText(m_NameLabel, Localised(std::string(GetOffLineDataInfoTypeName(m_infoDataType))));
  if (m_infoDataType == eOffLineDataInfoType::OFFLINE_TIME) {
    SetText(m_ValueLabel, VornaGlobal::ConvertVornaTime(dSeconds, 4));
  } else if (m_infoDataType == eOffLineDataInfoType::OFFLINE_LIMIT_STAGE) {
    SetText(m_ValueLabel, std::to_string(nLimitStage));
  }
}

// ---- Account screen ----

eItemStorageType UI_Account_Main::ACCOUNT_STORAGE_TYPE() {
  const auto eStored = static_cast<eItemStorageType>(
      platform::Services::Prefs().GetInt(kStorageKey, static_cast<int>(eItemStorageType::EQUIP_1)));
  return PresetIndex(eStored) < 0 ? eItemStorageType::EQUIP_1 : eStored;
}

void UI_Account_Main::ACCOUNT_STORAGE_TYPE(eItemStorageType eStorage) {
  platform::Services::Prefs().SetInt(kStorageKey, static_cast<int>(eStorage));
}

void UI_Account_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Account_Main>();

  engine::GameObject* pHeader = AddChild(root, "Header");
  engine::GameObject* pPortrait = AddChild(*pHeader, "Image_Portrait");
  pMain->m_AccountImage = pPortrait->AddComponent<ui::Image>();
  pPortrait->AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pMain, &UI_Account_Main::OnClickPortrait));
  pMain->m_LevelLabel = AddLabel(*pHeader, "Label_Level", "");
  pMain->m_NameLabel = AddLabel(*pHeader, "Label_Name", "");
  AddButton(*pHeader, "Button_NickName", "Label", "Change", "STRING_BUTTON_CHANGE");
  BindButton(root, "Header/Button_NickName", pMain, &UI_Account_Main::OnClickChangeNickName);

  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<ui::Dropdown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  pMain->m_PresetDropDown = pDrop;
  pDrop->OnValueChanged().Add(engine::Delegate<void(int)>::Bind(pMain, &UI_Account_Main::OnValueChangedPreset));

  static constexpr const char* kTabText[kTabCount] = {"Info", "Contents", "Combat"};
  for (int n = 0; n < kTabCount; ++n) {
    const std::string strName = kTabButton + std::to_string(n);
    engine::GameObject* pTab = AddButton(root, strName.c_str(), "Label", kTabText[n]);
    pTab->GetComponent<ui::Button>()->OnClick().Add([pMain, n] { pMain->OnClickTabButton(n); });
    pMain->m_arrTabOn.emplace_back(AddChild(*pTab, "On"));
    pMain->m_arrTabOff.emplace_back(AddChild(*pTab, "Off"));
  }

  engine::GameObject* pNormal = AddChild(root, "Page_0");
  auto* pNormalPage = pNormal->AddComponent<UI_Account_NormalPage>();
  AddInfoRow(*pNormal, "Row_JoinTime", eInfoDataType::INFO_JOIN_TIME);
  AddInfoRow(*pNormal, "Row_PlayTime", eInfoDataType::INFO_TOTAL_PLAY_TIME);
  AddInfoRow(*pNormal, "Row_MaxStage", eInfoDataType::INFO_MAX_STAGE);
  AddInfoRow(*pNormal, "Row_RebirthCount", eInfoDataType::INFO_TOTAL_REBIRTH_COUNT);
  AddRows(*pNormal, pNormalPage->m_arrOfflineEventHandler, "Row_OfflineStage",
          [](UI_Account_Offline_EventHandler& row) { row.m_infoDataType = eOffLineDataInfoType::OFFLINE_LIMIT_STAGE; });
  AddRows(*pNormal, pNormalPage->m_arrOfflineEventHandler, "Row_OfflineTime",
          [](UI_Account_Offline_EventHandler& row) { row.m_infoDataType = eOffLineDataInfoType::OFFLINE_TIME; });
  pMain->m_arrTabPage.emplace_back(pNormalPage);

  engine::GameObject* pContents = AddChild(root, "Page_1");
  auto* pContentsPage = pContents->AddComponent<UI_Account_ContentsPage>();
  static constexpr std::pair<const char*, eStatType> kContentsTeamRows[] = {
      {"Row_TombTime", eStatType::CONTENT_TEAM_TOMB_TIME_PER},
      {"Row_TombWeapon", eStatType::CONTENT_TEAM_TOMB_WEAPON_PER},
      {"Row_TombBone", eStatType::CONTENT_TEAM_TOMB_BONE_PER},
      {"Row_LevelCost", eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER}};
  for (const auto& [szName, eStat] : kContentsTeamRows) {
    AddRows(*pContents, pContentsPage->m_arrTeamStatHandler, szName,
            [eRowStat = eStat](UI_Account_TeamStat_EventHandler& row) { row.m_StatType = eRowStat; });
  }
  static constexpr std::pair<const char*, eCalcStatType> kContentsCalcRows[] = {
      {"Row_MimicEncounter", eCalcStatType::MIMIC_ENCOUNTER_PER}, {"Row_MimicGold", eCalcStatType::MIMIC_GOLD_PER}};
  for (const auto& [szName, eStat] : kContentsCalcRows) {
    AddRows(*pContents, pContentsPage->m_arrCalcStatHandler, szName,
            [eRowStat = eStat](UI_Account_CalcStat_EventHandler& row) { row.m_StatType = eRowStat; });
  }
  pMain->m_arrTabPage.emplace_back(pContentsPage);

  engine::GameObject* pCombat = AddChild(root, "Page_2");
  auto* pCombatPage = pCombat->AddComponent<UI_Account_DeathKnightPage>();
  AddRows(*pCombat, pCombatPage->m_arrTotalCombatHandler, "Row_TotalCombat", [](auto&) {});
  static constexpr std::pair<const char*, eStatType> kCombatTeamRows[] = {
      {"Row_TeamAttack", eStatType::TEAM_ATTACK_PER},
      {"Row_TeamHP", eStatType::TEAM_HP_PER},
      {"Row_TeamAttackSpeed", eStatType::TEAM_ATTACK_SPEED_PER},
      {"Row_TeamCriticalRate", eStatType::TEAM_CRITICAL_RATE_PER},
      {"Row_TeamCriticalDamage", eStatType::TEAM_CRITICAL_DAMAGE_PER}};
  for (const auto& [szName, eStat] : kCombatTeamRows) {
    AddRows(*pCombat, pCombatPage->m_arrTeamStatHandler, szName,
            [eRowStat = eStat](UI_Account_TeamStat_EventHandler& row) { row.m_StatType = eRowStat; });
  }
  engine::GameObject* pGauge = AddChild(*pCombat, "Row_DarkSoul");
  auto* pGaugeRow = pGauge->AddComponent<UI_Account_DarkSoulStat_EventHandler>();
  pGaugeRow->m_DarkspellTimeStatName = AddLabel(*pGauge, "Label_TimeName", "");
  pGaugeRow->m_DarkspellTimeStatValue = AddLabel(*pGauge, "Label_TimeValue", "");
  pGaugeRow->m_RechargeTimeStatName = AddLabel(*pGauge, "Label_RechargeName", "");
  pGaugeRow->m_RechargeTimeStatValue = AddLabel(*pGauge, "Label_RechargeValue", "");
  pCombatPage->m_arrDarkSoulHandler.emplace_back(pGaugeRow);
  pMain->m_arrTabPage.emplace_back(pCombatPage);

  engine::GameObject* pCoupon = AddChild(root, "Coupon");
  pMain->inputCoupon = AddAccountInput(*pCoupon, "Input_Coupon");
  AddButton(*pCoupon, "Button_Coupon", "Label", "OK");
  BindButton(root, kCouponButton, pMain, &UI_Account_Main::OnSubmitCouponClicked);

  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Account_Main::OnClickExit);
}

void UI_Account_Main::OnEnable() {
  RefreshTabButton();
  RefreshPresetDropDown(true);
  _RefreshPage(true);
  RefreshAccount();
}

void UI_Account_Main::RefreshTabButton() {
  for (size_t n = 0; n < m_arrTabOn.size(); ++n) SetActive(m_arrTabOn[n], static_cast<int>(n) == m_nCurrentTab);
  for (size_t n = 0; n < m_arrTabOff.size(); ++n) SetActive(m_arrTabOff[n], static_cast<int>(n) != m_nCurrentTab);
}

void UI_Account_Main::_RefreshPage(bool bRefresh) {
  for (size_t n = 0; n < m_arrTabPage.size(); ++n) {
    UI_Account_BasePage* pPage = m_arrTabPage[n].Get();
    if (!pPage) continue;
    const bool bCurrent = static_cast<int>(n) == m_nCurrentTab;
    pPage->SelfObject()->SetActive(bCurrent);
    if (!bRefresh) continue;
    if (bCurrent) {
      pPage->PARENT_HANDLER(this);
      pPage->RefreshPage();
    } else {
      pPage->ClearPage();
    }
  }
}

void UI_Account_Main::RefreshPresetDropDown(bool bUseStored) {
  ui::Dropdown* pDropdown = m_PresetDropDown.Get();
  const UserData* pSelf = SelfUser();
  if (!pDropdown || !pSelf) return;
  std::vector<std::string> listName;
  if (const auto* pItems = pSelf->GetManager<ItemInstanceManager>()) {
    listName = pItems->GetItemStorageNameList();
  } else {
    for (int n = 1; n <= kPresetCount; ++n) listName.push_back("PRESET_" + std::to_string(n));
  }
  pDropdown->ClearOptions();
  pDropdown->AddOptions(listName);
  pDropdown->RefreshShownValue();
  pDropdown->Hide();
  if (!bUseStored) return;
  // Without a campaign team, or with a stored value that names no preset, the first preset is
  // shown: a value of none would look every row up for no preset at all.
  const eItemStorageType eStorage = HasCampaignTeam() ? ACCOUNT_STORAGE_TYPE() : eItemStorageType::EQUIP_1;
  pDropdown->SetValue(PresetIndex(eStorage));
  ACCOUNT_STORAGE_TYPE(eStorage);
}

void UI_Account_Main::RefreshAccount() {
  const UserData* pSelf = SelfUser();
  if (!pSelf) return;
  const UserInstance& account = pSelf->USER_INSTANCE();
  SetText(m_LevelLabel, std::to_string(pSelf->GetAccountLevel()));
  SetText(m_NameLabel, account.NICK_NAME().empty() ? VornaGlobal::DummyNickName() : account.NICK_NAME());
  if (ui::Image* pImage = m_AccountImage.Get()) {
    const BaseItemTemplate* pItem =
        ItemTemplateManager::HasInstance()
            ? ItemTemplateManager::Instance()->GetItemTemplate(account.SELECT_PORTRAIT_TKEY())
            : nullptr;
    widget_util::SetIcon(pImage, pItem ? pItem->ICON_NAME() : std::string());
  }
}

void UI_Account_Main::OnClickTabButton(int nTab) {
  m_nCurrentTab = nTab;
  RefreshTabButton();
  _RefreshPage(true);
}

void UI_Account_Main::OnValueChangedPreset(int nIndex) {
  ACCOUNT_STORAGE_TYPE(static_cast<eItemStorageType>(1u << (static_cast<uint32_t>(nIndex) % 32)));
  _RefreshPage(true);
}

void UI_Account_Main::OnClickChangeNickName() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Nickname_Change_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_Account_Main::OnClickPortrait() {
  widget_util::OpenScreen(eUIType::Pf_Ui_User_Portrait_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_Account_Main::OnSubmitCouponClicked() {
  const ui::InputField* pInput = inputCoupon.Get();
  if (!pInput || pInput->Text().empty()) return;
  NetworkingController* pController = NetworkingController::Instance();
  if (!pController || !pController->clientHttp()) return;
  pController->Get<AccountService>().ClaimCoupon(
      UserDataGlobal::SessionToken(), pInput->Text(),
      [](bool, const std::string&, std::optional<RecordList<RewardInfo>> rewards) {
        std::vector<stCouponReward> listReward;
        if (rewards) {
          for (const std::optional<RewardInfo>& reward : *rewards) {
            if (reward) listReward.push_back({reward->template_.value_or(""), reward->amount});
          }
        }
        // The rewards are mailed even when the screen closed meanwhile.
        _OnCouponClaimed(listReward);
      });
}

void UI_Account_Main::_OnCouponClaimed(const std::vector<stCouponReward>& listReward) {
  UIManager* pUI = UIManager::Instance();
  if (listReward.empty()) {
    pUI->OpenMessageBox("ERROR", "Claim Failed", eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
    return;
  }
  ClientNetworkManager* pClient = ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
  if (VirtualServerManager* pServer = pClient ? pClient->VIRTUAL_SERVER() : nullptr)
    pServer->AddCouponItems(listReward);
  pUI->OpenMessageBox("SUCCESS", "Rewards sent to postbox!", eMessageBoxType::OK, nullptr, nullptr,
                      eUIType::Pf_Ui_Priority_2);
}

void UI_Account_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Account deletion ----

void UI_Account_Init_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Account_Init_Main>();
  AddLabel(root, "Label_Title", "")
      ->GetGameObject()
      ->AddComponent<StringLanguageConverter>()
      ->STRING_KEY("STRING_MSG_TITLE_ACCOUNT_INIT");
  for (int n = 1; n <= 2; ++n) {
    const std::string strName = "Toggle_" + std::to_string(n);
    engine::GameObject* pToggle = AddChild(root, strName.c_str());
    pToggle->AddComponent<ui::Image>();
    auto* pComponent = pToggle->AddComponent<ui::Toggle>();
    AddLabel(*pToggle, "Label",
             n == 1 ? "All progress of this account is lost." : "A deleted account cannot come back.");
    (n == 1 ? pMain->m_Toggle_1 : pMain->m_Toggle_2) = pComponent;
  }
  pMain->m_InputField = AddAccountInput(root, "Input_NickName");
  AddButton(root, kInitButton, "Label", "Delete", "STRING_DELETE");
  BindButton(root, kInitButton, pMain, &UI_Account_Init_Main::OnClickInit);
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Account_Init_Main::OnClickExit);
}

void UI_Account_Init_Main::OnClickInit() {
  const ui::Toggle* pToggle1 = m_Toggle_1.Get();
  const ui::Toggle* pToggle2 = m_Toggle_2.Get();
  const ui::InputField* pInput = m_InputField.Get();
  const UserData* pSelf = SelfUser();
  if (!pToggle1 || !pToggle2 || !pInput || !pSelf) return;
  if (!pToggle1->IsOn() || !pToggle2->IsOn() || pInput->Text() != pSelf->USER_INSTANCE().NICK_NAME()) return;
  const StringTableManager* pStrings = StringTableManager::HasInstance() ? StringTableManager::Instance() : nullptr;
  AccountInitProcess(pStrings ? pStrings->GetString(eVornaString::STRING_DELETE)
                              : std::string(ToString(eVornaString::STRING_DELETE)));
}

void UI_Account_Init_Main::AccountInitProcess(const std::string& strLoadingText) {
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Show(strLoadingText);
  if (!GameLoginSystem::HasInstance()) {
    _DeleteAction(false);
    return;
  }
  GameLoginSystem::Instance()->DeleteUser(&UI_Account_Init_Main::_DeleteAction);
}

void UI_Account_Init_Main::_DeleteAction(bool bResult) {
  if (bResult) {
    device::Application::Quit();
    return;
  }
  // The account is still there: the player is told so before the app closes.
  if (UIManager::HasInstance()) {
    UIManager* pUI = UIManager::Instance();
    pUI->HideMiniLoading();
    pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL, UI_Account_Init_Main::kDeleteFailText,
                        eMessageBoxType::OK, &device::Application::Quit, nullptr, eUIType::Pf_Ui_Priority_2);
    return;
  }
  device::Application::Quit();
}

void UI_Account_Init_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterAccountTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_Account_Main::kTemplateName, &UI_Account_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Account_Init_Main::kTemplateName, &UI_Account_Init_Main::BuildTemplate);
}
