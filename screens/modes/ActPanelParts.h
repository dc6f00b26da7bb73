#pragma once
// The parts that the side modes' stage panels lay out alike: the act tab strip, the act buttons
// and the team strip. Each panel class keeps its own members; these only build and wire them.

#include <cstdint>
#include <string>

#include "core/ui/TemplateBuild.h"
#include "platform/engine/Object.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"

namespace act_panel {

// nTabs tabs "Tab_<t>", each with an "On" and an "Off" face labelled t + 1; a press calls the
// panel's OnClickTab(t) while the panel lives.
template <class Panel>
void BuildTabs(engine::GameObject& panel, Panel& info, int32_t nTabs) {
  for (int32_t t = 0; t < nTabs; ++t) {
    engine::GameObject* pTab = template_build::AddChild(panel, ("Tab_" + std::to_string(t)).c_str());
    pTab->AddComponent<ui::Image>();
    auto* pButton = pTab->AddComponent<ui::Button>();
    engine::GameObject* pOn = template_build::AddChild(*pTab, "On");
    pOn->AddComponent<ui::Image>();
    template_build::AddLabel(*pOn, "Label", std::to_string(t + 1).c_str());
    engine::GameObject* pOff = template_build::AddChild(*pTab, "Off");
    template_build::AddLabel(*pOff, "Label", std::to_string(t + 1).c_str());
    info.m_arrTabOn.emplace_back(pOn);
    info.m_arrTabOff.emplace_back(pOff);
    info.m_arrTabOnNameLabel.emplace_back(ui::FindWidget<ui::Label>(*pOn, "Label"));
    info.m_arrTabOffNameLabel.emplace_back(ui::FindWidget<ui::Label>(*pOff, "Label"));
    engine::Handle<Panel> hInfo(&info);
    pButton->OnClick().Add(engine::Action([hInfo, t] {
      if (Panel* pInfo = hInfo.Get()) pInfo->OnClickTab(t);
    }));
  }
}

// "Act_<nAct>" with its selection mark, its button and its lock; the cell's OnClickSelect answers
// the button.
template <class Cell>
Cell* BuildActButton(engine::GameObject& panel, int32_t nAct) {
  engine::GameObject* pAct = template_build::AddChild(panel, ("Act_" + std::to_string(nAct)).c_str());
  template_build::AddChild(*pAct, "Select")->AddComponent<ui::Image>();
  template_build::AddButton(*pAct, "Btn_Select", "Label", std::to_string(nAct).c_str());
  template_build::AddChild(*pAct, "Lock")->AddComponent<ui::Image>();
  auto* pItem = pAct->AddComponent<Cell>();
  pItem->m_Act = nAct;
  pItem->m_SelectButton = engine::Handle<ui::Button>(ui::FindWidget<ui::Button>(*pAct, "Btn_Select"));
  pItem->m_SelectObject = engine::Handle<engine::GameObject>(ui::FindInChildren(*pAct, "Select"));
  pItem->m_LockObject = engine::Handle<engine::GameObject>(ui::FindInChildren(*pAct, "Lock"));
  template_build::BindButton(*pAct, "Btn_Select", pItem, &Cell::OnClickSelect);
  return pItem;
}

// "Team" with nSlots member slots and the team button, which calls OnClickTeamSetting.
template <class TeamStrip>
TeamStrip* BuildTeamStrip(engine::GameObject& panel, int32_t nSlots) {
  engine::GameObject* pTeam = template_build::AddChild(panel, "Team");
  auto* pStrip = pTeam->AddComponent<TeamStrip>();
  for (int32_t i = 0; i < nSlots; ++i) {
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(*pTeam, ("Slot_" + std::to_string(i)).c_str(), eIconType::NORMAL);
    pStrip->m_arrDeathHandler.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
  }
  template_build::AddButton(*pTeam, "Btn_Team", "Label", "Team");
  template_build::BindButton(*pTeam, "Btn_Team", pStrip, &TeamStrip::OnClickTeamSetting);
  return pStrip;
}

}  // namespace act_panel
