/*
 * Shows the wraith tower ranking as a scrolling popup. The screen asks RankingSystemManager for
 * the list and either uses it at once or polls for it frame by frame, then turns it into
 * m_listRankData with rank 1 in front. The recycling list draws from that vector through a
 * callback that gets a cell and an index, places the cell and hands it the row. The vector and the
 * list's row count therefore have to change together, which happens in _UpdateStageRanking.
 */
#include "screens/modes/UI_WraithTower_Ranking_Main.h"

#include <memory>
#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "guild/GuildInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/missions/UI_BreezeMission_Main.h"
#include "screens/social/UI_Ranking_Main.h"

namespace {

using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetIcon;
using widget_util::SetText;

constexpr int kTowerRankingVisibleRows = 7;
// Height plus spacing gives the row pitch: 150 + 10 puts each row's top 160 units below the one
// before.
constexpr float kTowerRankingRowHeight = 150;
constexpr float kTowerRankingRowSpacing = 10;

}  // namespace

// ---- UI_WraithTower_Ranking_GridItem ----

void UI_WraithTower_Ranking_GridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_WraithTower_Ranking_GridItem>();
  pItem->m_RankImage = AddImage(root, "Icon_Rank")->GetComponent<ui::Image>();
  pItem->m_RankingLabel = AddLabel(root, "Label_Rank", "");
  pItem->m_IconImage = AddImage(root, "Icon_Portrait")->GetComponent<ui::Image>();
  pItem->m_NameLabel = AddLabel(root, "Label_Name", "");
  // A fixed caption: no handle is kept because Refresh never changes it.
  AddLabel(root, "Label_Floor", "Floor");
  pItem->m_ScoreLabel = AddLabel(root, "Label_Score", "");
  template_build::AddButton(root, "Btn_Info", "Label", "Info");
  template_build::BindButton(root, "Btn_Info", pItem, &UI_WraithTower_Ranking_GridItem::OnClickInfo);
}

// Everything is read from m_RankData, so the row must be stored there before this runs. The rank
// appears both as an image and as a number.
void UI_WraithTower_Ranking_GridItem::Refresh() {
  const stRankingWraithTowerData& row = m_RankData.RANK_DATA;
  SetRankImage(m_RankImage, m_RankData.RANK);
  SetIcon(m_IconImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(ReadRankingPortrait(row.USER_DATA)));
  SetText(m_RankingLabel, std::to_string(m_RankData.RANK));
  // Names are other players' texts: shown as typed, never read as markup.
  if (!row.NICK_NAME.empty()) SetText(m_NameLabel, VornaGlobal::NameWithGuild(row.NICK_NAME, row.GUILD_NAME));
  SetText(m_ScoreLabel, text::FormatFixed(row.SCORE, 0));
}

void UI_WraithTower_Ranking_GridItem::OnClickInfo() {
  UI_Guild_Account_Info_Main::Open(ranking_row::ParseUserID(m_RankData.RANK_DATA.USER_ID));
}

void UI_WraithTower_Ranking_GridItem::_LoadCompletePopup(engine::GameObject* pMakeUI) {
  // Nothing is shown unless the loaded object carries the guild screen and the row's guild data
  // yields a guild. The popup is filled and refreshed before it goes on the stack; pGuild is
  // released when this method returns.
  auto* pInfo = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Info_Main>() : nullptr;
  const std::unique_ptr<GuildSimpleInstanceData> pGuild =
      GuildSimpleInstanceData::CreateSimpleInstance(m_RankData.GUILD_RANK_DATA.GUILD_DATA);
  if (!pInfo || !pGuild) return;
  pInfo->GUILD_INFO(*pGuild);
  pInfo->Refresh();
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pMakeUI);
}

// ---- UI_WraithTower_Ranking_Main ----

void UI_WraithTower_Ranking_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_WraithTower_Ranking_Main>();
  AddLabel(root, "Label_Title", "Tower ranking");
  engine::GameObject* pListObject = template_build::AddChild(root, "List");
  auto* pList = pListObject->AddComponent<ui::RecyclingList>();
  pList->SetVisibleRows(kTowerRankingVisibleRows);
  // The row template comes from the UI bundle, so the bundle has to be loaded by the time this
  // runs; otherwise the list gets no cell template here.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pList->SetCellTemplate(pBundle->LoadTemplate(UI_WraithTower_Ranking_GridItem::kTemplateName));
  pMain->m_ScrollRect = pList;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_WraithTower_Ranking_Main::OnClickExit);
}

// Putting the screen on the popup stack here is what lets OnClickExit close it as the top popup.
void UI_WraithTower_Ranking_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_WraithTower_Ranking_Main::OnEnable() {
  // Only the first enable loads the ranking; later ones keep the rows already built.
  if (m_bInit) return;
  Refresh();
  m_bInit = true;
}

void UI_WraithTower_Ranking_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_WraithTower_Ranking_Main::Refresh() {
  m_listRankData.clear();
  // A poll left from an earlier call is stopped first, or two routines could fill the same list.
  if (m_UpdateRoutine) StopRoutine(m_UpdateRoutine);
  m_UpdateRoutine = {};
  RankingSystemManager* pRanking = RankingSystemManager::Instance();
  // 2 means the list can be read now, 1 that it is still on its way and must be polled for. On any
  // other answer no routine starts and the list widget is left as it is.
  switch (pRanking->GetRanking(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON)) {
    case 2:
      engine::Log("RANKING REQUEST ----- DONE");
      _UpdateRanking(
          pRanking->GetCompleteRanking(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON));
      break;
    case 1:
      m_UpdateRoutine = StartRoutine(_UpdateRankingCoroutine());
      engine::Log("RANKING REQUEST ----- Coroutine");
      break;
    default:
      break;
  }
}

// Tries once per frame until _UpdateRanking reports rows. Because a frame passes before the first
// try, the handle is cleared at the end only after Refresh has stored it.
engine::Routine UI_WraithTower_Ranking_Main::_UpdateRankingCoroutine() {
  co_await engine::NextFrame{};
  while (!_UpdateRanking(RankingSystemManager::Instance()->GetCompleteRanking(
      eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON)))
    co_await engine::NextFrame{};
  m_UpdateRoutine = {};
}

// Returns whether the rows exist, not whether there are any: an empty list also counts as an
// answer and ends the polling.
bool UI_WraithTower_Ranking_Main::_UpdateRanking(const RankingList& list) {
  const RankingRows<stRankingWraithTowerData> rows = GetRankingRows<stRankingWraithTowerData>(list);
  _UpdateStageRanking(rows);
  return rows != nullptr;
}

// Rebuilds the ranks by walking the rows backwards. Floors 3, 7, 12 become rank 1 for 12, rank 2
// for 7 and rank 3 for 3. Each row gets its own number, so equal floors don't share a rank.
void UI_WraithTower_Ranking_Main::_UpdateStageRanking(const RankingRows<stRankingWraithTowerData>& rows) {
  m_listRankData.clear();
  if (!rows) return;
  // The list comes lowest floor first: the last row ranks first, equal floors in the list's order.
  int32_t nRank = 0;
  for (auto it = rows->rbegin(); it != rows->rend(); ++it)
    m_listRankData.push_back({++nRank, *it, {}, eRankingType::MAX_WRAITH_TOWER});
  ui::RecyclingList* pList = m_ScrollRect.Get();
  if (!pList) return;
  pList->Clear();
  // The list starts at its first row: rank 1 is in view.
  pList->Init(static_cast<int>(m_listRankData.size()), [hMain = engine::Handle<UI_WraithTower_Ranking_Main>(this)](
                                                           engine::GameObject& cell, int nIndex) {
    // The callback holds a handle instead of a bare pointer, since the list may ask for a cell
    // when the screen is gone. The index is checked against the current vector, which Refresh may
    // have emptied since Init.
    UI_WraithTower_Ranking_Main* pMain = hMain.Get();
    auto* pItem = cell.GetComponent<UI_WraithTower_Ranking_GridItem>();
    if (!pMain || !pItem || nIndex < 0 || static_cast<size_t>(nIndex) >= pMain->m_listRankData.size()) return;
    const ui::RecyclingList* pOwner = pMain->m_ScrollRect.Get();
    // Cells are placed relative to the first visible row, not to the whole list. With row 4 on
    // top, index 6 is slot 2 and sits 2 * 160 = 320 units down.
    const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
    ranking_row::PlaceFromTop(cell, static_cast<float>(nSlot) * (kTowerRankingRowHeight + kTowerRankingRowSpacing));
    pItem->ScrollCellContent(pMain->m_listRankData[static_cast<size_t>(nIndex)]);
  });
}

// The row is registered under the same kTemplateName that the screen's BuildTemplate asks the
// bundle for, so the two must stay in step.
void RegisterWraithTowerRankingTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Ranking)),
                                          &UI_WraithTower_Ranking_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_WraithTower_Ranking_GridItem::kTemplateName,
                                          &UI_WraithTower_Ranking_GridItem::BuildTemplate);
}
