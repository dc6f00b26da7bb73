/*
 * Builds and runs the three screens of a guild raid fight: the stage screen with title and rest
 * time, the pause popup and the result. For each, BuildTemplate lays out named widgets and adds
 * the screen's component; the stage and result screens find their widgets again by name in Awake.
 * The stage screen draws on GameManager's selected stage and elapsed time, while the result is
 * filled by Refresh from the raid, the rewards and the player's own row. Buttons that leave for
 * the campaign send the campaign start first and change state in its callback.
 */
#include "guild/ui/UI_Guild_Raid_Fight.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/GuildRaidView.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "stage/CampaignReturn.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetText;

// The raid row of the stage's episode and act; false, with an all-zero row, without one.
bool RaidRowOfStage(const StageTemplateData* pStage, stGuildRaidInfo& raidInfo) {
  // Without a stage or a manager the lookup is skipped and raidInfo is not touched, so a caller
  // has to pass a freshly made row.
  return pStage && GuildTemplateManager::HasInstance() &&
         GuildTemplateManager::Instance()->GetGuildRaidInfo(pStage->EPISODE_ID(), pStage->ACT_ID(), raidInfo);
}

// Shared by BuildTemplate and Awake, so the names they build and search agree: slot 2 is
// "Reward_2" and its icon "Reward_2/Icon".
std::string RewardSlotName(int32_t nSlot) { return "Reward_" + std::to_string(nSlot); }

}  // namespace

// ---- UI_Stage_Raid ----

void UI_Stage_Raid::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddLabel(root, kTitleLabel, "");
  AddLabel(root, kRestTimeLabel, "");
  AddButton(root, kPauseButton, "Label", "II");
  auto* pScreen = root.AddComponent<UI_Stage_Raid>();
  template_build::BindButton(root, kPauseButton, pScreen, &UI_Stage_Raid::OnClickPopup);
}

void UI_Stage_Raid::Awake() {
  engine::GameObject& self = *SelfObject();
  // A reference that is already set is kept; only the empty ones are looked up by name.
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, kTitleLabel);
  if (!m_RestTimeLabel) m_RestTimeLabel = ui::FindWidget<ui::Label>(self, kRestTimeLabel);
  Refresh();
}

void UI_Stage_Raid::OnEnable() {
  // The check keeps a second enable from starting a second routine beside the first.
  if (!m_RestTimeRoutine) m_RestTimeRoutine = StartRoutine(_UpdateRestTime());
}

void UI_Stage_Raid::OnDisable() {
  if (m_RestTimeRoutine) StopRoutine(m_RestTimeRoutine);
  // Emptying the handle lets the next OnEnable start the routine again; left set, the rest time
  // would stand still.
  m_RestTimeRoutine = {};
}

void UI_Stage_Raid::Refresh() {
  const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
  if (!pStage) {
    SetText(m_TitleLabel, "");
    return;
  }
  stGuildRaidInfo raidInfo;
  // The result can be ignored: without a row raidInfo keeps its empty boss key and the title is
  // built with an empty name.
  RaidRowOfStage(pStage, raidInfo);
  SetText(m_TitleLabel, guild_raid_view::BossTitle(raidInfo));
}

void UI_Stage_Raid::RefreshRestTime() {
  // Counts down from RAID_TIME: an elapsed time of 40 shows RAID_TIME minus 40, and without a
  // GameManager the full time is shown.
  const float fElapsed = GameManager::HasInstance() ? GameManager::Instance()->RAID_ELAPSED_TIME() : 0;
  const double dRest = static_cast<double>(VornaGlobal::RAID_TIME) - static_cast<double>(fElapsed);
  SetText(m_RestTimeLabel, VornaGlobal::ConvertVornaTime(dRest, kRestTimeParts));
}

engine::Routine UI_Stage_Raid::_UpdateRestTime() {
  for (;;) {
    // Refreshing before the wait fills the label at once. The loop has no end of its own;
    // OnDisable stops it.
    RefreshRestTime();
    co_await engine::WaitSeconds{kRestTimeSeconds};
  }
}

void UI_Stage_Raid::OnClickPopup() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Guild_Raid_Pause_Popup, eUIType::Pf_Ui_Priority_2);
}

// ---- UI_Raid_Pause_Popup ----

void UI_Raid_Pause_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddButton(root, kResumeButton, "Label", "Resume");
  AddButton(root, kExitButton, "Label", "Exit");
  AddButton(root, kCampaignButton, "Label", "Campaign");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_Raid_Pause_Popup>();
  template_build::BindButton(root, kResumeButton, pPopup, &UI_Raid_Pause_Popup::OnClickResume);
  template_build::BindButton(root, kExitButton, pPopup, &UI_Raid_Pause_Popup::OnClickExit);
  template_build::BindButton(root, kCampaignButton, pPopup, &UI_Raid_Pause_Popup::OnClickCampaignMode);
}

void UI_Raid_Pause_Popup::OnClickResume() { widget_util::CloseTopPopup(); }

void UI_Raid_Pause_Popup::OnClickExit() {
  // The lambda captures nothing, so it does not depend on the popup still being there when it
  // runs. Exit calls ShowStackedScreenAgain, the campaign button below calls CloseStackedScreens
  // instead, and both do so before the state change.
  campaign_return::SendCampaignStart([] {
    campaign_return::ShowStackedScreenAgain();
    campaign_return::ChangeToCampaign();
  });
}

void UI_Raid_Pause_Popup::OnClickCampaignMode() {
  campaign_return::SendCampaignStart([] {
    campaign_return::CloseStackedScreens();
    campaign_return::ChangeToCampaign();
  });
}

// ---- UI_Guild_Raid_Result ----

void UI_Guild_Raid_Result::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddChild(root, kBossIcon)->AddComponent<ui::Image>();
  AddLabel(root, kBossNameLabel, "");
  engine::GameObject* pHP = AddChild(root, "BossHP");
  pHP->AddComponent<ui::Image>();
  AddChild(*pHP, "Img_Gauge")->AddComponent<ui::Image>();
  AddLabel(*pHP, "Label_BossHP", "");
  AddLabel(root, "Label_FightTimeTitle", "Fight time");
  AddLabel(root, kFightTimeLabel, "");
  AddLabel(root, "Label_DamageTitle", "Damage");
  AddLabel(root, kDamageLabel, "");
  AddLabel(root, "Label_TotalJoinCountTitle", "Total joins");
  AddLabel(root, kTotalJoinCountLabel, "");
  AddLabel(root, "Label_TotalDamageTitle", "Total damage");
  AddLabel(root, kTotalDamageLabel, "");
  for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
    engine::GameObject* pSlot = AddChild(root, RewardSlotName(nSlot).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
  }
  AddButton(root, kDamageMeterButton, "Label", "Damage meter");
  AddButton(root, kRaidMenuButton, "Label", "Raid");
  AddButton(root, kNormalStageButton, "Label", "Campaign");
  auto* pScreen = root.AddComponent<UI_Guild_Raid_Result>();
  template_build::BindButton(root, kDamageMeterButton, pScreen, &UI_Guild_Raid_Result::OnClickRaidResult);
  template_build::BindButton(root, kRaidMenuButton, pScreen, &UI_Guild_Raid_Result::OnClickRaidMenu);
  template_build::BindButton(root, kNormalStageButton, pScreen, &UI_Guild_Raid_Result::OnClickNormalStage);
}

void UI_Guild_Raid_Result::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_BossIconImage) m_BossIconImage = ui::FindWidget<ui::Image>(self, kBossIcon);
  if (!m_BossNameLabel) m_BossNameLabel = ui::FindWidget<ui::Label>(self, kBossNameLabel);
  if (!m_BossHPLabel) m_BossHPLabel = ui::FindWidget<ui::Label>(self, kBossHPLabel);
  if (!m_BossHPGaugeImage) m_BossHPGaugeImage = ui::FindWidget<ui::Image>(self, kBossHPGauge);
  if (!m_FightTimeLabel) m_FightTimeLabel = ui::FindWidget<ui::Label>(self, kFightTimeLabel);
  if (!m_DamageLabel) m_DamageLabel = ui::FindWidget<ui::Label>(self, kDamageLabel);
  if (!m_TotalJoinCountLabel) m_TotalJoinCountLabel = ui::FindWidget<ui::Label>(self, kTotalJoinCountLabel);
  if (!m_TotalDamageLabel) m_TotalDamageLabel = ui::FindWidget<ui::Label>(self, kTotalDamageLabel);
  // Both lists grow together, so index i in each belongs to slot i + 1. The empty check keeps a
  // second run from adding the slots twice.
  if (m_arrRewardIconImage.empty()) {
    for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
      m_arrRewardIconImage.emplace_back(ui::FindWidget<ui::Image>(self, RewardSlotName(nSlot) + "/Icon"));
      m_arrRewardCountLabel.emplace_back(ui::FindWidget<ui::Label>(self, RewardSlotName(nSlot) + "/Count"));
    }
  }
  // Until a reward fills them the slots show nothing.
  _RefreshRewards(nullptr);
}

// The raid is kept by id and looked up afresh each time, so the screen holds no pointer that could
// outlive the record. Id 0 stands for no raid.
const GuildRaidInstanceData* UI_Guild_Raid_Result::RAID_INSTANCE_DATA() const {
  const GuildInstanceData* pGuild = m_lRaidID ? guild_raid_view::SelfGuild() : nullptr;
  return pGuild ? pGuild->GetRaidInstanceData(m_lRaidID) : nullptr;
}

void UI_Guild_Raid_Result::Refresh(const GuildRaidInstanceData* pRaid, const json::NodePtr& arrReward,
                                   const json::NodePtr& dicSelfRaidUser) {
  // Set before the early return, so a call without a raid also drops the earlier id; the widgets
  // then keep what they showed.
  m_lRaidID = pRaid ? pRaid->UNIQUE_ID() : 0;
  if (!pRaid) return;
  stGuildRaidInfo raidInfo;
  if (GuildTemplateManager::HasInstance()) {
    GuildTemplateManager::Instance()->GetGuildRaidInfo(pRaid->GUILD_RAID_INDEX(), raidInfo);
  }
  widget_util::SetIcon(m_BossIconImage.Get(), raidInfo.ICON);
  // Stays 0 without a boss template; the name label is then left alone, and the hit points and
  // total damage below come out as 0.
  double dFullHP = 0;
  if (guild_raid_view::BossTemplate(raidInfo)) {
    SetText(m_BossNameLabel, guild_raid_view::BossTitle(raidInfo));
    dFullHP = guild_raid_view::BossFullHP(raidInfo);
  }
  // REST_HP is a fraction of the full hit points. With 2,000,000 full and 0.25 left, the text is
  // made from 500,000 and 2,000,000 and the gauge is filled to 0.25.
  SetText(m_BossHPLabel, VornaGlobal::ConvertVornaNumber(dFullHP * pRaid->REST_HP(), 0) + "/" +
                             VornaGlobal::ConvertVornaNumber(dFullHP, 0));
  if (ui::Image* pGauge = m_BossHPGaugeImage.Get()) pGauge->SetFillAmount(static_cast<float>(pRaid->REST_HP()));

  const GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  SetText(m_FightTimeLabel, VornaGlobal::ConvertVornaTime(pGame ? static_cast<double>(pGame->RAID_ELAPSED_TIME()) : 0.0,
                                                          UI_Stage_Raid::kRestTimeParts));
  // END_RAID_DAMAGE is shown as an amount, whereas the total below starts as a share: 0.1 of
  // 2,000,000 gives 200,000.
  SetText(m_DamageLabel, VornaGlobal::ConvertVornaNumber(pGame ? pGame->END_RAID_DAMAGE() : 0, 0));

  const stRaidUserInfo self = stRaidUserInfo::ParseToInstance(dicSelfRaidUser);
  SetText(m_TotalJoinCountLabel, std::to_string(self.TOTAL_JOIN_COUNT));
  SetText(m_TotalDamageLabel, VornaGlobal::ConvertVornaNumber(dFullHP * self.TOTAL_DAMAGE_PER, 0));
  _RefreshRewards(arrReward);
}

void UI_Guild_Raid_Result::_RefreshRewards(const json::NodePtr& arrReward) {
  // The slots are blanked first, so a shorter reward list leaves no old icon or count behind, and
  // a null or non-array list shows none.
  for (const auto& hIcon : m_arrRewardIconImage) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : m_arrRewardCountLabel) SetText(hLabel, "");
  if (!arrReward || !arrReward->IsArray()) return;

  // The tablets go to the guild, which adds its level's bonus to them.
  double dTabletFactor = 1;
  if (const GuildInstanceData* pGuild = guild_raid_view::SelfGuild(); pGuild && GuildTemplateManager::HasInstance()) {
    if (const GuildTemplateData* pLevel = GuildTemplateManager::Instance()->GetGuildTemplateData(pGuild->GUILD_EXP())) {
      // The level's value is a percentage: 15 gives a factor of 1.15, so 200 tablets are shown as
      // 230. Without a guild or a reached level the factor stays 1.
      dTabletFactor = 1 + pLevel->GUILD_ANCIENT_TABLET_PER * 0.01;
    }
  }
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  for (size_t i = 0; i < arrReward->Size(); ++i) {
    const stItemPackageInstance reward = stItemPackageInstance::Parse(arrReward->At(i));
    const BaseItemTemplate* pItem = pItems ? pItems->GetItemTemplate(reward.DATA_KEY()) : nullptr;
    // An unknown item is skipped but its place is used up: if the second of three rewards is
    // unknown, slot 2 stays blank and the third still goes to slot 3.
    if (!pItem) continue;
    // Icon and count are each checked against their own list, so rewards beyond the last slot are
    // dropped instead of read out of range.
    if (i < m_arrRewardIconImage.size()) widget_util::SetIcon(m_arrRewardIconImage[i].Get(), pItem->ICON_NAME());
    if (i >= m_arrRewardCountLabel.size()) continue;
    const double dCount = pItem->ITEM_TYPE() == eItemType::ITEM_TYPE_GUILD_ANCIENT_TABLET
                              ? reward.COUNT() * dTabletFactor
                              : reward.COUNT();
    SetText(m_arrRewardCountLabel[i], VornaGlobal::ConvertVornaNumber(dCount, 0));
  }
}

void UI_Guild_Raid_Result::OnClickRaidResult() {
  // If the screen is gone when the popup is made, the handle gives null and the popup is bound to
  // no raid.
  engine::Handle<UI_Guild_Raid_Result> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Combat_Info_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        IGuildRaidResultLinks* pLinks = GuildRaidResultLinks::Get();
        const UI_Guild_Raid_Result* pSelf = hSelf.Get();
        if (pMakeUI && pLinks) pLinks->BindCombatPopup(*pMakeUI, pSelf ? pSelf->RAID_INSTANCE_DATA() : nullptr);
      },
      false);
}

void UI_Guild_Raid_Result::OnClickRaidMenu() {
  // The screen may be gone by the answer: it is reached through a handle.
  engine::Handle<UI_Guild_Raid_Result> hSelf(this);
  campaign_return::SendCampaignStart([hSelf] {
    if (UI_Guild_Raid_Result* pSelf = hSelf.Get()) pSelf->_OnReceivedRaidMenu();
  });
}

void UI_Guild_Raid_Result::_OnReceivedRaidMenu() {
  // After this call only free functions run and no member is touched, as the screen is being
  // destroyed.
  UIManager::Instance()->DestroyUI(SelfObject());
  campaign_return::ShowStackedScreenAgain();
  campaign_return::ChangeToCampaign();
}

void UI_Guild_Raid_Result::OnClickNormalStage() {
  engine::Handle<UI_Guild_Raid_Result> hSelf(this);
  campaign_return::SendCampaignStart([hSelf] {
    if (UI_Guild_Raid_Result* pSelf = hSelf.Get()) pSelf->_OnReceivedNormalStage();
  });
}

void UI_Guild_Raid_Result::_OnReceivedNormalStage() {
  // As on the raid menu route, nothing after this may use the screen's members; ChangeSpeed is
  // called on GameManager, and on this route only.
  UIManager::Instance()->DestroyUI(SelfObject());
  campaign_return::CloseStackedScreens();
  GameManager::Instance()->ChangeSpeed();
  campaign_return::ChangeToCampaign();
}

// Files each builder under the text of its eUIType. Only function pointers are passed, so no
// screen is built here.
void RegisterGuildRaidFightTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Stage)),
                                          &UI_Stage_Raid::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Pause_Popup)),
                                          &UI_Raid_Pause_Popup::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Stage_Result)),
                                          &UI_Guild_Raid_Result::BuildTemplate);
}
