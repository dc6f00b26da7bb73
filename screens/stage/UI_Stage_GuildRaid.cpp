/*
 * Draws the guild raid panel from the client's own records: a refresh looks up the player's guild
 * and its current raid, picks the mission or the boss view by the raid's status, and sends one
 * fraction to the shared bar and percent label. Build makes the tree and the colours; Awake
 * resolves the widgets and makes the listener that OnEnable adds and OnDisable removes. A
 * community answer serves just as a signal to redraw, its body is not read. The handler sits on
 * the holder and hides the child panel, so hiding does not stop the listening.
 */
#include "screens/stage/UI_Stage_GuildRaid.h"

#include <cstdio>
#include <string>

#include "core/ui/TemplateBuild.h"
#include "core/ui/WidgetUtil.h"
#include "data/CharacterTemplateData.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/GuildRaidView.h"
#include "missions/MissionTemplateManager.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"

namespace {

// The share of the mission done: 0 without its condition, a count or a value; at most 1.
double MissionProgress(const GuildRaidInstanceData& raid, std::string& strDesc) {
  // Without the manager, the template or its first step, strDesc keeps what the caller passed in
  // and the result is 0.
  const MissionTemplateManager* pMissions =
      MissionTemplateManager::HasInstance() ? MissionTemplateManager::Instance() : nullptr;
  const MissionTemplateData* pTemplate = pMissions ? pMissions->GetMissionTemplateData(raid.MISSION_DATA()) : nullptr;
  const stMissionTemplateData* pStep = pTemplate ? pTemplate->FindMissionTemplateData(1, 1) : nullptr;
  if (pStep) strDesc = widget_util::Localised(pStep->DESC);
  const MissionConditionData* pCondition =
      pStep && pMissions ? pMissions->GetMissionConditionData(pStep->MISSION_CONDITION_KEY) : nullptr;
  const double dValue = raid.MISSION_VALUE();
  // The test on COUNT keeps the division below from dividing by zero. With a count of 50, a value
  // of 20 gives 0.4, while 50 and 65 both give 1, so the bar cannot overfill.
  if (!pCondition || pCondition->COUNT() == 0 || dValue == 0) return 0;
  if (pCondition->COUNT() <= dValue) return 1;
  return dValue / pCondition->COUNT();
}

}  // namespace

UI_Stage_GuildRaid* UI_Stage_GuildRaid::Build(engine::GameObject& parent) {
  using template_build::AddChild;
  using template_build::AddLabel;
  engine::GameObject* pHolder = AddChild(parent, "GuildRaid");
  engine::GameObject* pPanel = AddChild(*pHolder, kPanel);
  pPanel->AddComponent<ui::Image>();
  AddLabel(*pPanel, "Label_Text", "");
  engine::GameObject* pBar = AddChild(*pPanel, "ProgressBar");
  pBar->AddComponent<ui::Image>();
  AddChild(*pBar, "Img_Bar")->AddComponent<ui::Image>();
  AddLabel(*pBar, "Label_Percent", "");
  // Hidden until a Refresh finds a current raid that has not ended.
  pPanel->SetActive(false);
  auto* pHandler = pHolder->AddComponent<UI_Stage_GuildRaid>();
  pHandler->m_MissionBarColor = engine::Color{0.35f, 0.8f, 0.35f, 1};
  pHandler->m_RaidBarColor = engine::Color{0.85f, 0.25f, 0.25f, 1};
  return pHandler;
}

void UI_Stage_GuildRaid::Awake() {
  engine::GameObject& self = *SelfObject();
  // A widget that is already assigned is kept. The path constants have to match the object names
  // used in Build.
  if (!m_PanelObject) m_PanelObject = ui::FindInChildren(self, kPanel);
  if (!m_TextLabel) m_TextLabel = ui::FindWidget<ui::Label>(self, kTextLabel);
  if (!m_ProgressBarImage) m_ProgressBarImage = ui::FindWidget<ui::Image>(self, kProgressBar);
  if (!m_PercentLabel) m_PercentLabel = ui::FindWidget<ui::Label>(self, kPercentLabel);
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Stage_GuildRaid::_OnPacketComplete);
}

void UI_Stage_GuildRaid::OnEnable() {
  // Redraws at once, because answers that came in while the panel was disabled were not heard.
  Refresh();
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Add(m_PacketListener);
  }
}

void UI_Stage_GuildRaid::OnDisable() {
  if (ClientNetworkManager::HasInstance()) {
    // Removes the same stored listener that OnEnable added; left in place, it would go on
    // redrawing a disabled panel.
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Remove(m_PacketListener);
  }
}

void UI_Stage_GuildRaid::_OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

void UI_Stage_GuildRaid::Refresh() {
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  const GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetCurrentRaid() : nullptr;
  if (!pRaid || pRaid->RAID_END()) {
    widget_util::SetActive(m_PanelObject, false);
    return;
  }
  widget_util::SetActive(m_PanelObject, true);
  // A completed state shares the view of its running one, so a finished mission keeps its text and
  // bar until the status moves on to the raid.
  switch (pRaid->RAID_STATUS()) {
    case eGuildRaidStatus::MISSION:
    case eGuildRaidStatus::MISSION_COMPLETE: {
      std::string strDesc;
      const double dProgress = MissionProgress(*pRaid, strDesc);
      widget_util::SetText(m_TextLabel, strDesc);
      _ShowProgress(dProgress, m_MissionBarColor);
      break;
    }
    case eGuildRaidStatus::RAID:
    case eGuildRaidStatus::RAID_COMPLETE: {
      stGuildRaidInfo raidInfo;
      if (GuildTemplateManager::HasInstance()) {
        GuildTemplateManager::Instance()->GetGuildRaidInfo(pRaid->GUILD_RAID_INDEX(), raidInfo);
      }
      // Without the boss's template the text stays as it was.
      if (const CharacterTemplateData* pBoss = guild_raid_view::BossTemplate(raidInfo)) {
        widget_util::SetText(m_TextLabel, widget_util::Localised(pBoss->DESC_2()));
      }
      // REST_HP is used as a fraction of the full amount: 0.25 fills a quarter of the bar and
      // reads "25%".
      _ShowProgress(pRaid->REST_HP(), m_RaidBarColor);
      break;
    }
    case eGuildRaidStatus::NONE:
      break;
  }
}

void UI_Stage_GuildRaid::_ShowProgress(double dProgress, engine::Color color) {
  if (ui::Image* pBar = m_ProgressBarImage.Get()) {
    pBar->SetFillAmount(static_cast<float>(dProgress));
    pBar->SetColor(color);
  }
  char szPercent[32];
  // Rounds to a whole percent while the bar takes the exact fraction: 0.374 reads "37%", and 0.997
  // already reads "100%".
  std::snprintf(szPercent, sizeof(szPercent), "%.0f%%", dProgress * 100);
  widget_util::SetText(m_PercentLabel, szPercent);
}
