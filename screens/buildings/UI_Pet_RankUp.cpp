/*
 * Drives the two popups that take a pet to its next rank: evolution, with one cost and stat
 * previews, and awakening, with three costs. The shared base keeps the pet's id, draws the before
 * and after sides and sends the step; the derived classes add their cost widgets and decide
 * whether the step button is enabled. Refresh first has the base fill a stStepView and goes on
 * only if that succeeds. The answer to a sent step leads back to Refresh. Widgets are found by
 * path, so names given while building a template must match the path constants.
 */
#include "screens/buildings/UI_Pet_RankUp.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_Character.h"
#include "screens/growth/GrowthScreenParts.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetText;

// Each rank spans ten enhance levels on these screens.
constexpr int32_t kStepEnhancePerRank = 10;
// The colour of a cost the player can pay; a cost that is short takes the failed colour instead.
constexpr engine::Color kStepWhite{1, 1, 1, 1};

std::string StepNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// A handle whose image is missing or gone is skipped, so callers need no check of their own.
void SetStepColor(const engine::Handle<ui::Image>& hImage, engine::Color color) {
  if (ui::Image* pImage = hImage.Get()) pImage->SetColor(color);
}

void SetStepInteractable(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

// One side of the step: the pet's icon, enhance, rank colour and the rank's top enhance.
void BuildStepSide(engine::GameObject& root, const char* szName, bool bAwakeFrame) {
  // These child names are the second half of paths such as "Current/Image_Icon", which _FindSides
  // looks up; a rename here must be made in the path constants too.
  engine::GameObject* pSide = AddChild(root, szName);
  AddImage(*pSide, "Image_FrameLine");
  if (bAwakeFrame) AddImage(*pSide, "Image_AwakeFrameLine");
  AddImage(*pSide, "Image_Icon");
  AddLabel(*pSide, "Label_Enhance", "");
  AddLabel(*pSide, "Label_MaxEnhance", "");
}

}  // namespace

// Ties each popup's enum name to the function that builds its template.
void RegisterPetRankUpTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Evolution_Popup)),
                                          &UI_Pet_RankUp_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_WakeUp_Popup)),
                                          &UI_Pet_WakeUp_Main::BuildTemplate);
}

// ---- UI_Pet_StepPopup ----

UI_Pet_Character_Main* UI_Pet_StepPopup::PARENT_HANDLER() const { return m_Parent.Get(); }

// Held as a handle, so once the pet screen is gone the getter and the answer handler read null
// rather than a stale pointer.
void UI_Pet_StepPopup::PARENT_HANDLER(UI_Pet_Character_Main* pParent) { m_Parent = pParent; }

// Id 0 stands for no pet, and it reads as null just as a missing manager does.
CharacterInstanceData* UI_Pet_StepPopup::CHAR_INSTANCE_DATA() const {
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  return pCharacters && m_lUniqueID != 0 ? pCharacters->GetCharacter(m_lUniqueID) : nullptr;
}

// Only the id is kept, never the pointer. Passing null resets it to 0, after which Refresh finds
// no record and disables the step button.
void UI_Pet_StepPopup::CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord) {
  m_lUniqueID = pRecord ? pRecord->UNIQUE_ID() : 0;
}

// The extra awakening frame goes on the "Next" side alone, since the "Current" side shows the pet
// before the step.
void UI_Pet_StepPopup::_BuildSides(engine::GameObject& root, bool bAwakeFrame) {
  BuildStepSide(root, "Current", false);
  AddLabel(root, "Label_Arrow", ">");
  BuildStepSide(root, "Next", bAwakeFrame);
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
}

// Each widget is searched for only while its handle is unset, so Awake can run more than once and
// a second pass costs little.
void UI_Pet_StepPopup::_FindSides() {
  engine::GameObject& self = *SelfObject();
  if (!m_CurrentIcon) m_CurrentIcon = ui::FindWidget<ui::Image>(self, kCurrentIcon);
  if (!m_CurrentEnhanceLabel) m_CurrentEnhanceLabel = ui::FindWidget<ui::Label>(self, kCurrentEnhance);
  if (!m_CurrentFrameLine) m_CurrentFrameLine = ui::FindWidget<ui::Image>(self, kCurrentFrameLine);
  if (!m_CurrentMaxEnhanceLabel) m_CurrentMaxEnhanceLabel = ui::FindWidget<ui::Label>(self, kCurrentMaxEnhance);
  if (!m_NextIcon) m_NextIcon = ui::FindWidget<ui::Image>(self, kNextIcon);
  if (!m_NextEnhanceLabel) m_NextEnhanceLabel = ui::FindWidget<ui::Label>(self, kNextEnhance);
  if (!m_NextFrameLine) m_NextFrameLine = ui::FindWidget<ui::Image>(self, kNextFrameLine);
  if (!m_NextMaxEnhanceLabel) m_NextMaxEnhanceLabel = ui::FindWidget<ui::Label>(self, kNextMaxEnhance);
}

bool UI_Pet_StepPopup::_RefreshSides(stStepView& view) {
  // A refresh can come before Awake. The call is virtual, so it also finds the derived popup's
  // widgets, among them m_StepButton, which the early exit below needs.
  if (!m_CurrentIcon) Awake();
  view.m_pRecord = CHAR_INSTANCE_DATA();
  const CharacterTemplateData* pTemplate = view.m_pRecord ? view.m_pRecord->TEMPLATE_DATA() : nullptr;
  // The record and template are dereferenced freely after this check, which depends on CostsOf
  // answering null for a null template.
  const ConstantUpgradeCost* pCosts = pet_screen::CostsOf(pTemplate);
  // A pet without growth rows has no step to send.
  if (!pCosts) {
    // Only the button changes on this path; the icons and labels keep what they last showed, and
    // the caller must stop because the view is not filled.
    SetStepInteractable(m_StepButton, false);
    return false;
  }
  view.m_nEnhance = pet_screen::EnhanceOf(view.m_pRecord);
  view.m_nRank = pet_screen::RankOf(view.m_pRecord, pTemplate);
  stConstantUpgradeCost row;
  view.m_bRow = pCosts->GetNextRankUpgradeCost(view.m_nRank, row);
  // Without a row for the next rank the pet counts as being at its last step: the next rank equals
  // the current one, so both sides draw the same icon and colour.
  view.m_nNextRank = view.m_bRow ? view.m_nRank + 1 : view.m_nRank;
  if (view.m_bRow) {
    view.m_nRowEnhance = row.ENHANCE;
    view.m_strItem[0] = row.REQUIRE_ITEM_ID;
    view.m_strItem[1] = row.REQUIRE_ITEM_ID_2;
    view.m_strItem[2] = row.REQUIRE_ITEM_ID_3;
    view.m_dCount[0] = row.REQUIRE_ITEM_COUNT;
    view.m_dCount[1] = row.REQUIRE_ITEM_COUNT_2;
    view.m_dCount[2] = row.REQUIRE_ITEM_COUNT_3;
  }
  const std::string& strKey = view.m_pRecord->TEMPLATE_KEY();
  // Widened so a rank far from the default cannot overflow the product.
  const int64_t lSpan = static_cast<int64_t>(view.m_nRank) - pTemplate->DEFAULT_RANK();
  // Both sides show this same enhance level; what differs between them is the icon, the rank
  // colour and the top enhance.
  const std::string strEnhance = "+" + std::to_string(view.m_nEnhance);

  widget_util::SetIcon(m_CurrentIcon.Get(), pet_screen::PetIcon(strKey, view.m_nRank));
  SetText(m_CurrentEnhanceLabel, strEnhance);
  SetStepColor(m_CurrentFrameLine, VornaGlobal::GetRankColor(view.m_nRank));
  // Ranks are counted from the template's default rank. With default rank 3 and current rank 5 the
  // span is 2, so the current side shows (2 + 1) * 10 = 30 and the next side (2 + 2) * 10 = 40, or
  // "MAX" when there is no next row.
  SetText(m_CurrentMaxEnhanceLabel, std::to_string((lSpan + 1) * kStepEnhancePerRank));

  widget_util::SetIcon(m_NextIcon.Get(), pet_screen::PetIcon(strKey, view.m_nNextRank));
  SetText(m_NextEnhanceLabel, strEnhance);
  SetStepColor(m_NextFrameLine, VornaGlobal::GetRankColor(view.m_nNextRank));
  SetText(m_NextMaxEnhanceLabel, view.m_bRow ? std::to_string((lSpan + 2) * kStepEnhancePerRank) : std::string("MAX"));
  return true;
}

// Costs and enhance are not examined here; Refresh has already decided that by enabling or
// disabling the button. Nothing is sent without a record or a network manager.
void UI_Pet_StepPopup::OnClickRankUp() {
  CharacterInstanceData* pRecord = CHAR_INSTANCE_DATA();
  if (!pRecord || !ClientNetworkManager::HasInstance()) return;
  // The popup may be closed before the answer arrives, so the callback holds a handle and resolves
  // it then; capturing this could leave it pointing at a destroyed popup.
  engine::Handle<UI_Pet_StepPopup> hSelf(this);
  ClientNetworkManager::Instance()->SendDeathEnhanceAndRankUp(
      pRecord, [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (UI_Pet_StepPopup* pSelf = hSelf.Get()) pSelf->OnReceivedRankUP();
      });
}

// Runs for failed answers as well, since the callback does not look at the result. The popup
// redraws from the current record, and the pet screen follows if it still exists.
void UI_Pet_StepPopup::OnReceivedRankUP() {
  Refresh();
  if (UI_Pet_Character_Main* pScreen = m_Parent.Get()) pScreen->Refresh(true);
}

// Closing the top popup blindly would close another one when this popup was never stacked.
void UI_Pet_StepPopup::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }

// ---- UI_Pet_RankUp_Main ----

void UI_Pet_RankUp_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Evolution");
  _BuildSides(root, false);
  AddLabel(root, "Label_OwnedTitle", "Owned");
  AddLabel(root, kOwnedLabel, "");
  AddLabel(root, "Label_CostTitle", "Cost");
  AddLabel(root, kCostLabel, "");
  AddLabel(root, "Label_StatsTitle", "Stats");
  AddLabel(root, "Label_EquipStatsTitle", "When equipped");
  for (const char* szBlock : kStatBlocks) {
    // Block and row names together form paths such as "NextStats/Stat_2", which Awake rebuilds to
    // find the rows.
    engine::GameObject* pBlock = AddChild(root, szBlock);
    for (int i = 0; i < kStatRows; ++i)
      UI_Pet_Character_Stat_Handler::Build(*pBlock, ("Stat_" + std::to_string(i)).c_str());
  }
  AddButton(root, kRankUpButton, "Label", "Evolve");
  auto* pMain = root.AddComponent<UI_Pet_RankUp_Main>();
  // The base class is named explicitly because the handlers belong to it while pMain is of the
  // derived type. Both buttons must exist by now; the exit button came from _BuildSides.
  template_build::BindButton<UI_Pet_StepPopup>(root, kRankUpButton, pMain, &UI_Pet_StepPopup::OnClickRankUp);
  template_build::BindButton<UI_Pet_StepPopup>(root, kExitButton, pMain, &UI_Pet_StepPopup::OnClickExit);
}

void UI_Pet_RankUp_Main::Awake() {
  _FindSides();
  engine::GameObject& self = *SelfObject();
  if (!m_OwnedLabel) m_OwnedLabel = ui::FindWidget<ui::Label>(self, kOwnedLabel);
  if (!m_CostLabel) m_CostLabel = ui::FindWidget<ui::Label>(self, kCostLabel);
  if (!m_StepButton) m_StepButton = ui::FindWidget<ui::Button>(self, kRankUpButton);
  for (int n = 0; n < 4; ++n) {
    // A block that already has its rows is left alone, otherwise a second Awake would append them
    // again.
    if (!m_arrStatHandler[n].empty()) continue;
    for (int i = 0; i < kStatRows; ++i) {
      engine::GameObject* pRow = ui::FindInChildren(self, std::string(kStatBlocks[n]) + "/Stat_" + std::to_string(i));
      // A missing row is stored as an empty handle, so entry i always stands for row i.
      m_arrStatHandler[n].emplace_back(pRow ? pRow->GetComponent<UI_Pet_Character_Stat_Handler>() : nullptr);
    }
  }
}

void UI_Pet_RankUp_Main::Refresh() {
  stStepView view;
  if (!_RefreshSides(view)) return;
  // This popup reads the first of the three cost slots only; without a next row the owned count
  // shows as 0.
  const double dOwned = view.m_bRow ? growth_screen::OwnedCount(view.m_strItem[0]) : 0;
  SetText(m_OwnedLabel, StepNumber(dOwned));
  if (view.m_bRow) {
    // Owning exactly the cost is enough: with a cost of 50, holding 50 is not short and holding 49
    // is.
    const bool bShort = dOwned < view.m_dCount[0];
    growth_screen::SetColoredText(m_CostLabel, StepNumber(view.m_dCount[0]),
                                  bShort ? VornaGlobal::GetFailedColor() : kStepWhite);
    // The cost colour reflects items alone. A pet at enhance 29 whose row asks for 30 can show a
    // white cost and still have the button disabled.
    SetStepInteractable(m_StepButton, !bShort && view.m_nEnhance >= view.m_nRowEnhance);
  } else {
    SetText(m_CostLabel, "");
    SetStepInteractable(m_StepButton, false);
  }
  const CharacterTemplateData* pTemplate = view.m_pRecord->TEMPLATE_DATA();
  // The order follows kStatBlocks: current and next for the pet's own sheet, then current and next
  // for its equip sheet. That is why indexes below 2 take SHEET_NAME and the rest
  // EQUIP_SHEET_NAME.
  const int32_t nRanks[4] = {view.m_nRank, view.m_nNextRank, view.m_nRank, view.m_nNextRank};
  for (int n = 0; n < 4; ++n) {
    const std::string& strSheet = n < 2 ? pTemplate->SHEET_NAME() : pTemplate->EQUIP_SHEET_NAME();
    UI_Pet_Character_Stat_Handler::FillRows(m_arrStatHandler[n], strSheet, view.m_nEnhance, nRanks[n], nRanks[n],
                                            view.m_bRow);
  }
}

// ---- UI_Pet_WakeUp_Main ----

std::string UI_Pet_WakeUp_Main::CostPath(int nCost, const char* szPart) {
  return "Cost_" + std::to_string(nCost) + "/" + szPart;
}

void UI_Pet_WakeUp_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Awakening");
  _BuildSides(root, true);
  // Cost objects are numbered from 1 while the arrays start at 0, hence the n + 1 in Awake: array
  // entry 0 belongs to "Cost_1".
  for (int n = 1; n <= kCostCount; ++n) {
    engine::GameObject* pCost = AddChild(root, ("Cost_" + std::to_string(n)).c_str());
    AddImage(*pCost, "Image_Icon");
    AddLabel(*pCost, "Label_Cost", "");
  }
  AddButton(root, kWakeUpButton, "Label", "Awaken");
  auto* pMain = root.AddComponent<UI_Pet_WakeUp_Main>();
  template_build::BindButton<UI_Pet_StepPopup>(root, kWakeUpButton, pMain, &UI_Pet_StepPopup::OnClickRankUp);
  template_build::BindButton<UI_Pet_StepPopup>(root, kExitButton, pMain, &UI_Pet_StepPopup::OnClickExit);
}

void UI_Pet_WakeUp_Main::Awake() {
  _FindSides();
  engine::GameObject& self = *SelfObject();
  if (!m_NextAwakeFrameLine) m_NextAwakeFrameLine = ui::FindWidget<ui::Image>(self, kNextAwakeFrameLine);
  if (!m_StepButton) m_StepButton = ui::FindWidget<ui::Button>(self, kWakeUpButton);
  for (int n = 0; n < kCostCount; ++n) {
    if (!m_arrCostIcon[n]) m_arrCostIcon[n] = ui::FindWidget<ui::Image>(self, CostPath(n + 1, "Image_Icon"));
    if (!m_arrCostLabel[n]) m_arrCostLabel[n] = ui::FindWidget<ui::Label>(self, CostPath(n + 1, "Label_Cost"));
  }
}

void UI_Pet_WakeUp_Main::Refresh() {
  stStepView view;
  if (!_RefreshSides(view)) return;
  SetStepColor(m_NextAwakeFrameLine, VornaGlobal::GetRankColor(view.m_nNextRank));
  bool bShort = false;
  for (int n = 0; n < kCostCount; ++n) {
    if (!view.m_bRow) {
      SetText(m_arrCostLabel[n], "");
      continue;
    }
    growth_screen::ShowItemIcon(m_arrCostIcon[n], view.m_strItem[n]);
    const bool bItemShort = growth_screen::OwnedCount(view.m_strItem[n]) < view.m_dCount[n];
    // The loop carries on after the first short item because every cost still needs its own icon,
    // number and colour; one short item is enough to block the step.
    bShort = bShort || bItemShort;
    growth_screen::SetColoredText(m_arrCostLabel[n], StepNumber(view.m_dCount[n]),
                                  bItemShort ? VornaGlobal::GetFailedColor() : kStepWhite);
  }
  // bShort stays false when there is no next row, so m_bRow has to be tested by itself to keep the
  // button off at the last rank.
  SetStepInteractable(m_StepButton, view.m_bRow && !bShort && view.m_nEnhance >= view.m_nRowEnhance);
}
