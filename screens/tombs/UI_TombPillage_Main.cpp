/*
 * Shows one owned pillager as an animated character, with its tomb stats now and after the next
 * upgrade step. The record arrives as an id through the CHAR_INSTANCE_DATA setter, and Refresh
 * then starts the _MakePillager routine, which loads the character over several frames and fills
 * the rows through _RefreshStat once it exists. A successful enhance answer runs Refresh again, so
 * the character, rows, price and button are rebuilt from the new record. The observer handle owns
 * the shown character: Clear takes it away before a new one is made and when the screen is
 * disabled or destroyed.
 */
#include "screens/tombs/UI_TombPillage_Main.h"

#include <memory>
#include <string>

#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetText;

// Rows count from 0 in code but from 1 in the tree, so row 0 is "Stats/Stat_1" and row 4 is
// "Stats/Stat_5". BuildTemplate names its rows by the same rule, and the two must change together
// or Awake finds no labels.
std::string PillagerStatRowPath(int nRow) { return "Stats/Stat_" + std::to_string(nRow + 1); }

// A stat as the screen writes it: the stat's own decimals, then " %".
std::string PillagerPercent(eStatType eStat, double dValue) {
  return VornaGlobal::ConvertVornaNumber(dValue, VornaGlobal::GetDecimalPoint(eStat)) + " %";
}

}  // namespace

void RegisterTombPillageInfoTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_TombPillage_Info_Popup)),
                                          &UI_TombPillage_Main::BuildTemplate);
}

// Awake and BindButton find the widgets by path from the root, so the literal child names here
// have to match the path constants. "Image_RequireItem" under kRequireItemInfo, for example, is
// what kRequireItemImage points to.
void UI_TombPillage_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Pillager");
  AddChild(root, kPillagePosition);
  AddChild(root, kEffectParent);
  AddLabel(root, kNameLabel, "");
  AddLabel(root, "Label_CurrentStatic", "Now");
  AddLabel(root, "Label_NextStatic", "Next");
  engine::GameObject* pStats = AddChild(root, "Stats");
  for (int nRow = 0; nRow < kStatRowCount; ++nRow) {
    engine::GameObject* pRow = AddImage(*pStats, ("Stat_" + std::to_string(nRow + 1)).c_str());
    AddLabel(*pRow, kStatNameLabel, "");
    AddLabel(*pRow, kStatCurrentLabel, "");
    AddLabel(*pRow, kStatNextLabel, "");
  }
  engine::GameObject* pCost = AddChild(root, kRequireItemInfo);
  AddImage(*pCost, "Image_RequireItem");
  AddLabel(*pCost, "Label_RequireItemCount", "");
  AddButton(root, kEnhanceButton, "Label", "Enhance");
  AddButton(root, kExitButton, "Label", "X");
  auto* pMain = root.AddComponent<UI_TombPillage_Main>();
  template_build::BindButton(root, kEnhanceButton, pMain, &UI_TombPillage_Main::OnClickEnhance);
  template_build::BindButton(root, kExitButton, pMain, &UI_TombPillage_Main::OnClickExit);
}

// Fills only the handles that are still empty, so a second call is harmless and a widget that was
// set beforehand is kept. _MakePillager relies on this when it calls Awake itself.
void UI_TombPillage_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_PillagePosition) m_PillagePosition = ui::FindInChildren(self, kPillagePosition);
  if (!m_EffectParentTransform) m_EffectParentTransform = ui::FindInChildren(self, kEffectParent);
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  for (int nRow = 0; nRow < kStatRowCount; ++nRow) {
    const std::string strRow = PillagerStatRowPath(nRow) + "/";
    if (!m_arrStatNameLabel[nRow]) m_arrStatNameLabel[nRow] = ui::FindWidget<ui::Label>(self, strRow + kStatNameLabel);
    if (!m_arrStatCurrentLabel[nRow])
      m_arrStatCurrentLabel[nRow] = ui::FindWidget<ui::Label>(self, strRow + kStatCurrentLabel);
    if (!m_arrStatNextLabel[nRow]) m_arrStatNextLabel[nRow] = ui::FindWidget<ui::Label>(self, strRow + kStatNextLabel);
  }
  if (!m_RequireItemInfoObject) m_RequireItemInfoObject = ui::FindInChildren(self, kRequireItemInfo);
  if (!m_RequireItemImage) m_RequireItemImage = ui::FindWidget<ui::Image>(self, kRequireItemImage);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kRequireItemCountLabel);
  if (!m_EnhanceButton) m_EnhanceButton = ui::FindWidget<ui::Button>(self, kEnhanceButton);
  if (!m_ReinforceEffectObject && UIManager::HasInstance())
    m_ReinforceEffectObject = UIManager::Instance()->GetUIPrefab(kReinforceEffect);
}

// Id 0 stands for no record and skips the lookup. The result is also null when the manager is
// missing or no longer knows the id, so every caller tests it.
CharacterInstanceData* UI_TombPillage_Main::CHAR_INSTANCE_DATA() const {
  const auto* pCharacters = m_lCharacterID != 0 ? SelfManager<CharacterInstanceManager>() : nullptr;
  return pCharacters ? pCharacters->GetCharacter(m_lCharacterID) : nullptr;
}

void UI_TombPillage_Main::CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord) {
  m_lCharacterID = pRecord ? pRecord->UNIQUE_ID() : 0;
}

void UI_TombPillage_Main::Refresh() {
  if (!CHAR_INSTANCE_DATA()) return;
  // A load still under way is stopped first. Otherwise two routines could each place a pillager,
  // and the handle would keep only the later one, leaving the other where Clear cannot reach it.
  if (m_MakeRoutine) StopRoutine(m_MakeRoutine);
  m_MakeRoutine = StartRoutine(_MakePillager(engine::Handle<UI_TombPillage_Main>(this)));
}

// Can be called with nothing shown, since an empty or dead handle only gets reset. Without an
// ObserverManager there is nobody to give the character back to, so its game object is destroyed
// directly.
void UI_TombPillage_Main::Clear() {
  if (Observer_Component* pObserver = m_Observer.Get()) {
    if (ObserverManager::HasInstance()) {
      ObserverManager::Instance()->RemoveObserver(pObserver, true);
    } else {
      engine::Destroy(pObserver->GetGameObject());
    }
  }
  m_Observer.Reset();
}

void UI_TombPillage_Main::OnDisable() {
  // The routine stops before Clear, so it cannot place a new character after the old one is gone.
  // With the id back at 0, Refresh does nothing until a record is set again.
  if (m_MakeRoutine) StopRoutine(m_MakeRoutine);
  m_MakeRoutine = {};
  Clear();
  m_lCharacterID = 0;
}

void UI_TombPillage_Main::OnDestroy() {
  Clear();
  m_ParentHandler.Reset();
}

// Takes a handle instead of using this, because the screen can be destroyed while the routine
// waits for the load. The row labels are written only at the end, so they keep their old text
// while the character loads and also when the load gives nothing.
engine::Routine UI_TombPillage_Main::_MakePillager(engine::Handle<UI_TombPillage_Main> hSelf) {
  UI_TombPillage_Main* pSelf = hSelf.Get();
  if (!pSelf || !ObserverManager::HasInstance()) co_return;
  // An empty name label means the widgets are not bound yet, so they are bound here before any of
  // them is used.
  if (!pSelf->m_NameLabel) pSelf->Awake();
  pSelf->Clear();
  const CharacterInstanceData* pRecord = pSelf->CHAR_INSTANCE_DATA();
  if (!pRecord) co_return;
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // Both pointers are looked up again after the wait: the screen may be gone, its id may have been
  // cleared, or a server answer may have replaced the record in the meantime.
  pSelf = hSelf.Get();
  pRecord = pSelf ? pSelf->CHAR_INSTANCE_DATA() : nullptr;
  if (!pRecord) co_return;
  GameCharacter* pRuntime =
      CharacterManager::HasInstance() ? CharacterManager::Instance()->GetGameCharacter(pRecord) : nullptr;
  Observer_Component* pCharacter = pLoad->GetCharacterInstance(eTeamType::OTHER, true, pRuntime, eAIType::NONE);
  if (!pCharacter) co_return;
  engine::GameObject* pObject = pCharacter->GetGameObject();
  tomb_screen::PlaceUICharacter(*pObject, pSelf->m_PillagePosition.Get(), pSelf->m_nCharacterSortOrder);
  if (BaseAI* pAI = pCharacter->AI()) pAI->AddNextAI(eAIStateType::Dance, nullptr, {});
  // Unscaled time keeps the animation at its normal speed whatever the game's time scale is.
  if (auto* pGraphic = pObject->GetComponentInChildren<anim::SkeletonGraphic>(true)) pGraphic->SetUnscaledTime(true);
  // Comes after PlaceUICharacter so that the character ends at its parent's origin, whatever
  // position the placing left.
  pObject->GetTransform()->SetLocalPosition({0, 0, 0});
  // Stored before the rows are filled, so from here on Clear can remove the character.
  pSelf->m_Observer = pCharacter;
  for (int nRow = 0; nRow < kStatRowCount; ++nRow) {
    pSelf->_RefreshStat(pCharacter, kRowStats[nRow], pSelf->m_arrStatNameLabel[nRow],
                        pSelf->m_arrStatCurrentLabel[nRow], pSelf->m_arrStatNextLabel[nRow]);
  }
}

// Fills one stat row and also rewrites the name, price and button that all rows share. Those
// depend only on the record, so each of the five calls writes the same values. Without runtime
// data or a template nothing is touched.
void UI_TombPillage_Main::_RefreshStat(Observer_Component* pCharacter, eStatType eStat,
                                       const engine::Handle<ui::Label>& hName,
                                       const engine::Handle<ui::Label>& hCurrent,
                                       const engine::Handle<ui::Label>& hNext) {
  GameCharacter* pRuntime = pCharacter ? pCharacter->SELF_CHARACTER() : nullptr;
  const CharacterInstanceData* pRecord = CHAR_INSTANCE_DATA();
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  if (!pRuntime || !pTemplate) return;
  const int32_t nEnhance = growth_screen::EnhanceOf(pRecord);
  const int32_t nRank = growth_screen::RankOf(pRecord);
  const CharacterFactorTable& current = pRuntime->CHARACTER_FACTOR();
  // The next values are worked out on a copy, so the factors of the live character stay as they
  // are.
  std::unique_ptr<CharacterFactorTable> pNext = current.Clone();
  const ConstantUpgradeCost* pCosts =
      UpgradeCostManager::HasInstance()
          ? UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->CONSTANT_UPGRADE_COST())
          : nullptr;
  stConstantUpgradeCost step;
  const bool bNext = pCosts && pCosts->GetNextUpgradeCost(nEnhance, nRank, step);
  std::string strCostItem;
  double dCost = 0;
  if (bNext) {
    // Level stays and only enhance and rank move. At enhance 4 and rank 1, a step holding 5 and 1
    // makes the copy compute enhance 5, while the name still reads "+4".
    pNext->SetChange(current.LEVEL(), step.ENHANCE, step.RANK);
    strCostItem = step.REQUIRE_ITEM_ID;
    dCost = step.REQUIRE_ITEM_COUNT;
  }
  SetText(hName, Localised(std::string(GetStatTypeName(eStat))));
  SetText(hCurrent, PillagerPercent(eStat, current.GetCharacterFactorData(eStat)));
  if (bNext) {
    SetText(hNext, PillagerPercent(eStat, pNext->GetCharacterFactorData(eStat)));
  } else {
    SetText(hNext, kMax);
    widget_util::SetActive(m_RequireItemInfoObject, false);
  }
  SetText(m_NameLabel, Localised(pTemplate->NAME()) + " +" + std::to_string(nEnhance));
  // A step without a price item leaves the price and the button as they were.
  if (bNext && strCostItem.empty()) return;
  if (bNext) widget_util::SetActive(m_RequireItemInfoObject, true);
  if (const BaseItemTemplate* pItem = growth_screen::ItemTemplateOf(strCostItem))
    widget_util::SetIcon(m_RequireItemImage.Get(), pItem->ICON_NAME());
  const double dOwned = growth_screen::OwnedCount(strCostItem);
  growth_screen::SetColoredText(m_RequireItemCountLabel, VornaGlobal::ConvertVornaNumber(dCost, 0),
                                dCost > dOwned ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
  // Holding exactly the price is enough: 30 owned for a price of 30 enables the button, 29 does
  // not. At the last step the price is 0, so bNext is what keeps the button off.
  if (ui::Button* pButton = m_EnhanceButton.Get()) pButton->SetInteractable(bNext && dCost <= dOwned);
}

void UI_TombPillage_Main::OnClickEnhance() {
  const CharacterInstanceData* pRecord = CHAR_INSTANCE_DATA();
  if (!pRecord || !ClientNetworkManager::HasInstance()) return;
  // The answer can arrive after the screen is closed and destroyed, so the callback holds a handle
  // and drops the answer when the screen is gone.
  engine::Handle<UI_TombPillage_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendDeathEnhanceAndRankUp(
      pRecord, [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_TombPillage_Main* pSelf = hSelf.Get()) pSelf->OnReceivedEnhance(eType, eResult, body);
      });
}

// A refused request leaves the screen as it was. On success the effect plays first, then the
// screen reloads its pillager, and the slot that opened it, if still there, redraws too.
void UI_TombPillage_Main::OnReceivedEnhance(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  if (eResult != ePacketResult::SUCCESS) return;
  engine::GameObject* pPlace = m_EffectParentTransform.Get();
  growth_screen::PlayEffect(m_ReinforceEffectObject.Get(), pPlace ? pPlace->GetTransform() : nullptr, kEffectSeconds);
  Refresh();
  if (UI_Tomb_PillageGridItem* pSlot = PARENT_HANDLER()) pSlot->Refresh();
}

void UI_TombPillage_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}
