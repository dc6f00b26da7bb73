/*
 * Builds and drives the guild emblem picker, the pooled cells in its grid and the confirmation
 * popup that sends the choice to the server. A cell click goes up to the picker's SelectIndex,
 * which stores the index for that cell's mode and redraws the marks, the preview and the Apply
 * button. Apply makes the confirmation and copies the three chosen indexes into it, and only the
 * confirmation talks to the network. The server's answer then either resets the picker's starting
 * point, hands the choice to the guild make page, or just closes the confirmation. Callbacks that
 * outlive a click hold engine handles and test them, because a popup can be gone by the time they
 * run.
 */
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"

#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

// Grid geometry in UI units. A step from one cell to the next is 160 + 16 = 176, so five columns
// take 16 + 5 * 176 = 896 units including the margins on both sides.
constexpr int kEmblemColumns = 5;
constexpr float kEmblemCellSize = 160;
constexpr float kEmblemSpacing = 16;

// The enum constant's own name is the localisation key, so renaming a constant also changes which
// text is looked up.
std::string EmblemString(eVornaString eKey) { return widget_util::Localised(std::string(ToString(eKey))); }

// Does nothing when the handle no longer resolves to a button.
void SetEmblemButton(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// Both popups show the preview the same way: a frame and a symbol image under one "Emblem".
void AddEmblemPreview(engine::GameObject& parent, engine::Handle<ui::Image>& hFrame,
                      engine::Handle<ui::Image>& hSymbol) {
  engine::GameObject* pEmblem = AddChild(parent, "Emblem");
  hFrame = template_build::AddImage(*pEmblem, "Image_Frame")->GetComponent<ui::Image>();
  hSymbol = template_build::AddImage(*pEmblem, "Image_Symbol")->GetComponent<ui::Image>();
}

}  // namespace

// ---- Cell ----

void UI_Guild_Emblem_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // The cell component has to exist before the button, because the click action binds to it.
  auto* pCell = root.AddComponent<UI_Guild_Emblem_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pCell, &UI_Guild_Emblem_GridItem::OnClickItem));
  pCell->m_IconImage = template_build::AddImage(root, "Image_Icon")->GetComponent<ui::Image>();
  pCell->m_ColorImage = template_build::AddImage(root, "Image_Color")->GetComponent<ui::Image>();
  engine::GameObject* pSelect = template_build::AddImage(root, "Select");
  pCell->m_SelectObject = pSelect;
  // The mark starts hidden, which agrees with m_bSelect starting as false.
  pSelect->SetActive(false);
}

void UI_Guild_Emblem_GridItem::PARENT_HANDLER(UI_Guild_Emblem_Change_Main* pParent) { m_Parent = pParent; }

// Keeps the flag and the visible mark in step; it takes effect at once and needs no Refresh.
void UI_Guild_Emblem_GridItem::SELECT_ITEM(bool bSelect) {
  m_bSelect = bSelect;
  SetActive(m_SelectObject, bSelect);
}

// Draws the cell from its stored mode, icon name and colour. A pooled cell may have served another
// tab before, so both images are set on every call: one is shown and the other hidden.
void UI_Guild_Emblem_GridItem::Refresh() {
  const bool bColor = m_eMode == eEmblemGridItemMode::COLOR;
  widget_util::ShowPart(m_IconImage, !bColor);
  widget_util::ShowPart(m_ColorImage, bColor);
  if (bColor) {
    if (ui::Image* pColor = m_ColorImage.Get()) pColor->SetColor(m_ImageColor);
  } else if (ui::Image* pIcon = m_IconImage.Get()) {
    pIcon->SetSprite(widget_util::IconSprite(m_strIconName));
  }
}

// The cell does not mark itself. The picker records the choice and then goes over the whole grid,
// which also takes the mark off the cell chosen before.
void UI_Guild_Emblem_GridItem::OnClickItem() {
  if (UI_Guild_Emblem_Change_Main* pParent = m_Parent.Get()) pParent->SelectIndex(m_eMode, m_nIndex);
}

// ---- Emblem popup ----

void UI_Guild_Emblem_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Emblem_Change_Main>();
  AddLabel(root, "Label_Title", "Guild Emblem");
  AddEmblemPreview(root, pMain->m_FrameImage, pMain->m_SymbolImage);
  // The order of these texts must follow eEmblemGridItemMode, since a tab's number is later cast
  // to that enum: tab 1 is "Symbol" and opens SYMBOL.
  static constexpr const char* kTabText[kTabCount] = {"Frame", "Symbol", "Colour"};
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    const std::string strName = "Btn_Tab_" + std::to_string(nTab);
    engine::GameObject* pTab = template_build::AddButton(root, strName.c_str(), "Label", kTabText[nTab]);
    // The tab number is captured by value, so each button keeps its own, and the handle turns a
    // click into nothing if the popup is gone.
    pTab->GetComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_Guild_Emblem_Change_Main>(pMain), nTab] {
          if (UI_Guild_Emblem_Change_Main* pSelf = hMain.Get()) pSelf->OnClickTab(nTab);
        }));
    // Both images hang under the tab button; _RefreshTab shows one of the two.
    pMain->m_arrTabOn[static_cast<size_t>(nTab)] = template_build::AddImage(*pTab, "On");
    pMain->m_arrTabOff[static_cast<size_t>(nTab)] = template_build::AddImage(*pTab, "Off");
  }
  engine::GameObject* pGrid = template_build::AddImage(root, "Grid");
  pMain->m_GridParent = pGrid;
  engine::GameObject* pApply = template_build::AddButton(root, "Btn_Apply", "Label", "Apply");
  // The button is kept so that _RefreshApply can enable or disable it; the click itself is bound
  // by name on the next line, which is why the button must be added first.
  pMain->m_ApplyButton = pApply->GetComponent<ui::Button>();
  template_build::BindButton(root, "Btn_Apply", pMain, &UI_Guild_Emblem_Change_Main::OnClickApply);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Emblem_Change_Main::OnClickExit);
}

// The two popups are registered under the names of their eUIType values and the cell under
// kTemplateName. This has to run before any of them is asked for, because MakeUI and GetUIPrefab
// are given those same keys.
void UI_Guild_Emblem_Change_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Emblem_Change_Popup)),
                                          &UI_Guild_Emblem_Change_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup)),
                                          &UI_Guild_Emblem_Change_Ok_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Emblem_GridItem::kTemplateName,
                                          &UI_Guild_Emblem_GridItem::BuildTemplate);
}

// The popup puts itself on the popup stack, so whoever makes it need not do so; OnClickExit relies
// on that when it closes the top popup.
void UI_Guild_Emblem_Change_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Arms the next Refresh to take the current choice as the starting point. Indexes set between
// enabling and that Refresh therefore count as the present emblem, not as a change.
void UI_Guild_Emblem_Change_Main::OnEnable() { m_bInit = true; }

// Gives the cells back to the pool when the popup goes away.
void UI_Guild_Emblem_Change_Main::OnDestroy() { _ReleaseGridItem(); }

// Redraws everything from the three chosen indexes and the open tab. The starting point has to be
// taken before _RefreshApply, which compares against it. With 3, 2 and 5 set and m_bInit true, the
// starting point becomes 3, 2, 5 and Apply is disabled; a later Refresh with m_bInit false leaves
// the starting point alone.
void UI_Guild_Emblem_Change_Main::Refresh() {
  _RefreshTab();
  _RefreshPreview();
  _RefreshGridItem();
  if (m_bInit) {
    m_bInit = false;
    m_LastFrameIndex = m_nDefaultFrameIndex;
    m_LastSymbolIndex = m_nDefaultSymbolIndex;
    m_LastColorIndex = m_nDefaultColorIndex;
  }
  _RefreshApply();
}

// Stores the choice for one mode and leaves the other two as they were. Only the marks are
// redrawn, not the grid: rebuilding it would send the clicked cell back to the pool while its own
// click handler is still running.
void UI_Guild_Emblem_Change_Main::SelectIndex(eEmblemGridItemMode eMode, int32_t nIndex) {
  switch (eMode) {
    case eEmblemGridItemMode::FRAME:
      m_nDefaultFrameIndex = nIndex;
      break;
    case eEmblemGridItemMode::SYMBOL:
      m_nDefaultSymbolIndex = nIndex;
      break;
    case eEmblemGridItemMode::COLOR:
      m_nDefaultColorIndex = nIndex;
      break;
  }
  _RefreshSelect();
  _RefreshPreview();
  _RefreshApply();
}

// Switches the grid to another tab. The choices are not touched, so the preview and the Apply
// button stay as they are. A number outside 0 to 2 is ignored, which keeps m_nSelectIndex valid
// for the cast in _RefreshGridItem.
void UI_Guild_Emblem_Change_Main::OnClickTab(int32_t nIndex) {
  if (nIndex < 0 || nIndex >= kTabCount) return;
  m_nSelectIndex = nIndex;
  _RefreshTab();
  _RefreshGridItem();
}

// Opens the confirmation and passes it the choice; nothing is sent from here.
void UI_Guild_Emblem_Change_Main::OnClickApply() {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup,
      [hMain = engine::Handle<UI_Guild_Emblem_Change_Main>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Guild_Emblem_Change_Main* pMain = hMain.Get();
        auto* pOk = pMade ? pMade->GetComponent<UI_Guild_Emblem_Change_Ok_Main>() : nullptr;
        if (!pMain || !pOk) return;
        // The indexes are read when the confirmation has been made, not when Apply was clicked.
        // All of them, and the parent, must be in place before its Refresh, which draws from them.
        pOk->FRAME_INDEX(pMain->DEFAULT_FRAME_INDEX());
        pOk->SYMBOL_INDEX(pMain->DEFAULT_SYMBOL_INDEX());
        pOk->COLOR_INDEX(pMain->DEFAULT_COLOR_INDEX());
        pOk->PARENT_HANDLER(pMain);
        pOk->Refresh();
      },
      false);
}

void UI_Guild_Emblem_Change_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_Guild_Emblem_Change_Main::_RefreshTab() {
  // The two loops use opposite tests, so a tab shows either its "On" or its "Off" image.
  for (size_t n = 0; n < m_arrTabOn.size(); ++n) SetActive(m_arrTabOn[n], static_cast<int32_t>(n) == m_nSelectIndex);
  for (size_t n = 0; n < m_arrTabOff.size(); ++n) SetActive(m_arrTabOff[n], static_cast<int32_t>(n) != m_nSelectIndex);
}

// Draws the choice of all three modes together, whichever tab is open.
void UI_Guild_Emblem_Change_Main::_RefreshPreview() {
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, m_nDefaultFrameIndex, m_nDefaultSymbolIndex,
                                m_nDefaultColorIndex);
}

// Returns the cells to the pool and forgets them. Cells that no longer exist are skipped, and if
// the pool itself is gone the handles are simply dropped. The list ends up empty either way, which
// the slot count in _RefreshGridItem depends on.
void UI_Guild_Emblem_Change_Main::_ReleaseGridItem() {
  if (!m_listGridItem.empty() && GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    for (const auto& hCell : m_listGridItem) {
      if (UI_Guild_Emblem_GridItem* pCell = hCell.Get()) pPool->ReleasePoolData(pCell->GetGameObject());
    }
  }
  m_listGridItem.clear();
}

// Rebuilds the grid for the open tab. The old cells go first, so when the cell template, the grid
// object or the guild tables are missing the grid is left empty instead of showing the previous
// tab.
void UI_Guild_Emblem_Change_Main::_RefreshGridItem() {
  _ReleaseGridItem();
  UIManager* pUI = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  engine::Prefab* pCellTemplate = pUI ? pUI->GetUIPrefab(UI_Guild_Emblem_GridItem::kTemplateName) : nullptr;
  engine::GameObject* pGrid = m_GridParent.Get();
  if (!pCellTemplate || !pGrid || !GuildTemplateManager::HasInstance()) return;
  const GuildTemplateManager* pRules = GuildTemplateManager::Instance();
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // Takes a cell from the pool, places it, fills it and records it. If no usable cell comes back,
  // the entry is skipped and leaves no gap, because slots are counted from the cells already
  // recorded.
  const auto fnAdd = [&](eEmblemGridItemMode eMode, int32_t nIndex, std::string strIcon, engine::Color color) {
    engine::GameObject* pObject = pPool->GetPoolData(pCellTemplate, true);
    auto* pCell = pObject ? pObject->GetComponent<UI_Guild_Emblem_GridItem>() : nullptr;
    if (!pCell) return;
    pObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
    if (auto* pRect = pObject->GetComponent<ui::RectTransform>()) {
      // The slot must be read before the cell is added to the list at the end of this lambda;
      // otherwise the first cell would land in slot 1.
      const int nSlot = static_cast<int>(m_listGridItem.size());
      // Anchors and pivot sit at the grid's top left corner, so x grows to the right and y goes
      // down in negative steps. Slot 7 is column 2, row 1: x = 16 + 2 * 176 = 368 and y = -16 -
      // 176 = -192.
      pRect->SetAnchorMin({0, 1});
      pRect->SetAnchorMax({0, 1});
      pRect->SetPivot({0, 1});
      pRect->SetAnchoredPosition(
          {kEmblemSpacing + static_cast<float>(nSlot % kEmblemColumns) * (kEmblemCellSize + kEmblemSpacing),
           -kEmblemSpacing - static_cast<float>(nSlot / kEmblemColumns) * (kEmblemCellSize + kEmblemSpacing)});
    }
    // A pooled cell still carries the values of its last use, so parent, mode, index, icon and
    // colour are all replaced before Refresh draws them.
    pCell->PARENT_HANDLER(this);
    pCell->MODE(eMode);
    pCell->INDEX(nIndex);
    pCell->ICON_NAME(std::move(strIcon));
    pCell->IMAGE_COLOR(color);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  };
  // Frame and symbol cells do not use their colour when drawn, so white is only a neutral filler
  // for them.
  constexpr engine::Color kWhite{1, 1, 1, 1};
  // The cast holds because the tab starts at 0 and OnClickTab lets in only 0 to 2.
  switch (static_cast<eEmblemGridItemMode>(m_nSelectIndex)) {
    case eEmblemGridItemMode::FRAME:
      for (const auto& [nIndex, row] : pRules->DIC_FRAME_INDEX())
        fnAdd(eEmblemGridItemMode::FRAME, nIndex, row.BACK_ICON, kWhite);
      break;
    case eEmblemGridItemMode::SYMBOL:
      for (const auto& [nIndex, row] : pRules->DIC_SYMBOL_INDEX())
        fnAdd(eEmblemGridItemMode::SYMBOL, nIndex, row.SYMBOL_ICON, kWhite);
      break;
    case eEmblemGridItemMode::COLOR:
      for (const auto& [nIndex, row] : pRules->DIC_COLOR_INDEX())
        fnAdd(eEmblemGridItemMode::COLOR, nIndex, "", row.GetColor());
      break;
  }
  // Sets the mark on every new cell, on or off, which also clears marks left over from a cell's
  // earlier use.
  _RefreshSelect();
}

// Gives the chosen index for a mode, so that a cell can be compared with the choice of its own
// kind.
int32_t UI_Guild_Emblem_Change_Main::_TabIndex(eEmblemGridItemMode eMode) const {
  switch (eMode) {
    case eEmblemGridItemMode::FRAME:
      return m_nDefaultFrameIndex;
    case eEmblemGridItemMode::SYMBOL:
      return m_nDefaultSymbolIndex;
    case eEmblemGridItemMode::COLOR:
      return m_nDefaultColorIndex;
  }
  // Reached only with a value outside the enum.
  return 0;
}

// A cell is marked when its table index equals the choice for its mode. With symbol 4 chosen, the
// cell with index 4 on the symbol tab is marked, while frame 4 on the frame tab is marked only if
// the frame choice is 4 too.
void UI_Guild_Emblem_Change_Main::_RefreshSelect() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Guild_Emblem_GridItem* pCell = hCell.Get()) pCell->SELECT_ITEM(pCell->INDEX() == _TabIndex(pCell->MODE()));
  }
}

// Apply is enabled while at least one index differs from the starting point. From 3, 2, 5, picking
// symbol 4 enables it and picking symbol 2 again disables it.
void UI_Guild_Emblem_Change_Main::_RefreshApply() {
  SetEmblemButton(m_ApplyButton, m_nDefaultFrameIndex != m_LastFrameIndex ||
                                     m_nDefaultSymbolIndex != m_LastSymbolIndex ||
                                     m_nDefaultColorIndex != m_LastColorIndex);
}

// ---- Confirmation ----

void UI_Guild_Emblem_Change_Ok_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pOk = root.AddComponent<UI_Guild_Emblem_Change_Ok_Main>();
  // The title, the text and the button caption start blank, because Refresh picks them by whether
  // the player has a guild.
  pOk->m_TitleLabel = AddLabel(root, "Label_Title", "");
  AddEmblemPreview(root, pOk->m_FrameImage, pOk->m_SymbolImage);
  pOk->m_TextLabel = AddLabel(root, "Label_Text", "");
  engine::GameObject* pChange = template_build::AddButton(root, "Btn_Change", "Label", "");
  pOk->m_ChangeButton = pChange->GetComponent<ui::Button>();
  pOk->m_ChangeLabel = ui::FindWidget<ui::Label>(*pChange, "Label");
  template_build::BindButton(root, "Btn_Change", pOk, &UI_Guild_Emblem_Change_Ok_Main::OnClickChange);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pOk, &UI_Guild_Emblem_Change_Ok_Main::OnClickExit);
}

// Stacks itself above the picker, so that closing the top popup removes the confirmation first.
void UI_Guild_Emblem_Change_Ok_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Emblem_Change_Ok_Main::PARENT_HANDLER(UI_Guild_Emblem_Change_Main* pParent) { m_Parent = pParent; }

// Shows the chosen emblem and one of two sets of texts. A player with guild data sees the price
// and can go on only with enough of the item; otherwise the popup serves a guild still being
// founded and asks for a plain confirmation.
void UI_Guild_Emblem_Change_Ok_Main::Refresh() {
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, m_nFrameIndex, m_nSymbolIndex, m_nColorIndex);
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  if (pSelf && pSelf->GetMyGuildData()) {
    // Without the guild tables the cost is a default-built GuildPublicData, so the code below
    // needs no extra test.
    const GuildPublicData cost =
        GuildTemplateManager::HasInstance() ? GuildTemplateManager::Instance()->PUBLIC_DATA() : GuildPublicData{};
    const auto* pItems = pSelf->GetManager<ItemInstanceManager>();
    SetText(m_TitleLabel, EmblemString(eVornaString::STRING_NAME_GUILD_EMBLEM));
    // The item count is filled into the localised description.
    SetText(m_TextLabel, widget_util::FormatText(EmblemString(eVornaString::STRING_DESC_GUILD_EMBLEM),
                                                 {text::FormatGeneral(cost.CHANGE_ITEM_COUNT)}));
    // Holding exactly the required count is enough: with a cost of 3, having 3 enables the button
    // and having 2 does not. Without an item manager the button stays disabled.
    SetEmblemButton(m_ChangeButton, pItems && pItems->GetItemCount(cost.CHANGE_ITEM_TKEY) >= cost.CHANGE_ITEM_COUNT);
    SetText(m_ChangeLabel, EmblemString(eVornaString::STRING_BUTTON_CHANGE));
  } else {
    SetText(m_TitleLabel, EmblemString(eVornaString::STRING_NAME_GUILD_EMBLEM_START));
    SetText(m_TextLabel, EmblemString(eVornaString::STRING_DESC_GUILD_EMBLEM_START));
    // No item is checked while founding, so the button is enabled without a condition.
    SetEmblemButton(m_ChangeButton, true);
    SetText(m_ChangeLabel, EmblemString(eVornaString::STRING_BUTTON_CONFIRM));
  }
}

// Sends the three indexes this popup holds, not the picker's current ones.
void UI_Guild_Emblem_Change_Ok_Main::OnClickChange() {
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  ClientNetworkManager::Instance()->SendGuildEmblemChange(
      m_nFrameIndex, m_nSymbolIndex, m_nColorIndex,
      [hOk = engine::Handle<UI_Guild_Emblem_Change_Ok_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                                   const json::NodePtr& body) {
        // The loading display is taken down before the popup is looked up, so it goes away even
        // when the popup was closed while waiting.
        if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
        if (UI_Guild_Emblem_Change_Ok_Main* pOk = hOk.Get()) pOk->_OnReceivedEmblemChange(eType, eResult, body);
      });
}

void UI_Guild_Emblem_Change_Ok_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// Handles the answer in three ways: INVALID_GUILD passes the choice on and closes both popups,
// SUCCESS updates the screens beneath, and any other result only closes this popup. In that last
// case the picker keeps its choice and its enabled Apply button, so the player can try again.
void UI_Guild_Emblem_Change_Ok_Main::_OnReceivedEmblemChange(ePacketMessageType, ePacketResult eResult,
                                                             const json::NodePtr&) {
  UI_Guild_Emblem_Change_Main* pParent = m_Parent.Get();
  if (eResult == ePacketResult::INVALID_GUILD) {
    // The guild being founded takes the choice; the player is back on the make page.
    if (UI_Guild_MakePage* pMake = UI_Guild_Main::OpenMakePage()) {
      // The indexes must be on the make page before its Refresh.
      pMake->DEFAULT_FRAME_INDEX(m_nFrameIndex);
      pMake->DEFAULT_SYMBOL_INDEX(m_nSymbolIndex);
      pMake->DEFAULT_COLOR_INDEX(m_nColorIndex);
      pMake->Refresh();
    }
    // The first close removes this confirmation and the second the picker below it. The second is
    // tied to the picker having been found, so that no other popup is closed in its place.
    widget_util::CloseTopPopup();
    if (pParent) widget_util::CloseTopPopup();
    return;
  }
  if (eResult == ePacketResult::SUCCESS && pParent) {
    // The order matters: Refresh reads the flag, takes the saved emblem as the new starting point
    // and so disables Apply until the next change.
    pParent->INIT(true);
    pParent->Refresh();
  }
  if (eResult == ePacketResult::SUCCESS) {
    // The guild home is redrawn only if it is on screen.
    if (UI_Guild_Management_Main* pHome = UI_Guild_Management_Main::FindShown()) pHome->RefreshLeftInfo();
  }
  widget_util::CloseTopPopup();
}
