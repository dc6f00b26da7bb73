/*
 * Draws the leaderboard popup and fills it from RankingSystemManager. Every change of tab or week
 * goes through UI_Ranking_Main::Refresh, which asks for the list and either shows it at once or
 * starts one routine that polls each frame. _ShowRanking turns the received rows into ranked
 * stRankData in m_listRankData, and _UpdateListView copies them to m_arrShownRows, from which the
 * recycling list fills its cells by index. The stage board also fills a separate row with the
 * player's own place. Week items come from the object pool and must go back to it through
 * _ClearSeasonList.
 */
#include "screens/social/UI_Ranking_Main.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/InfoInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/missions/UI_BreezeMission_Main.h"

namespace {

using ranking_row::PlaceFromTop;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

constexpr int kRankingVisibleRows = 7;
// Height and spacing together give a pitch of 160 from one cell's top to the next, which
// _UpdateListView multiplies by the cell's slot. Week items are stacked by kWeeklyItemHeight
// alone, with no gap.
constexpr float kRankingRowHeight = 150;
constexpr float kRankingRowSpacing = 10;
constexpr float kWeeklyItemHeight = 90;

// Text that parses to something other than an object, such as a bare number or an array, is turned
// into null here, so the callers' field lookups only ever meet an object or null.
json::NodePtr RankingUserData(const std::string& strUserData) {
  json::NodePtr data = json::Parse(strUserData).m_Node;
  return data && data->IsObject() ? data : nullptr;
}

// The player's own place when the week's list does not hold it: the highest stage reached, with the
// row data the stage clears write.
stRankingTotalCombatData OwnStageRow() {
  // Without a logged-in player the row goes back with its defaults. Otherwise portrait and level
  // are packed into the same JSON text a listed row carries, under the keys UserLevel and
  // PortraitIconName read, so the own row can be drawn by the code that draws the list.
  stRankingTotalCombatData row;
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  if (!pSelf) return row;
  row.USER_ID = std::to_string(pSelf->USER_INSTANCE().USER_ID());
  row.NICK_NAME = pSelf->USER_INSTANCE().NICK_NAME();
  const auto* pInfos = SelfManager<InfoInstanceManager>();
  row.SCORE = pInfos ? pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) : 0;
  json::NodePtr data = json::Node::MakeObject();
  data->Set("PORTRAIT", json::Node::MakeString(pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY()));
  data->Set("LEVEL", json::Node::MakeInt(pSelf->GetAccountLevel()));
  row.USER_DATA = data->ToString();
  return row;
}

// An empty result means there is no player; _ShowMaxStage tests for it before comparing, so a
// listed row with an empty id is not mistaken for the player's own.
std::string OwnUserID() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? std::to_string(pSelf->USER_INSTANCE().USER_ID()) : std::string();
}

// The player layout's parts, shared by the list's row and the single stage row.
void ShowPlayerParts(const stRankingTotalCombatData& row, const engine::Handle<ui::Label>& hLevel,
                     const engine::Handle<ui::Label>& hName, const engine::Handle<ui::Image>& hIcon) {
  SetText(hLevel, std::to_string(ranking_row::UserLevel(row.USER_DATA)));
  SetText(hName, VornaGlobal::MarkupSafeName(row.NICK_NAME));
  SetIcon(hIcon.Get(), ranking_row::PortraitIconName(row.USER_DATA));
}

}  // namespace

// ---- the player rows' parts ----

namespace ranking_row {

int32_t UserLevel(const std::string& strUserData) {
  return VornaGlobal::GetInteger(RankingUserData(strUserData), "LEVEL");
}

// The portrait key is read from the row's text by ReadRankingPortrait and turned into an icon name
// by the guild account screen, so both screens show the same picture for one portrait.
std::string PortraitIconName(const std::string& strUserData) {
  return UI_Guild_Account_Info_Main::PortraitIcon(ReadRankingPortrait(strUserData));
}

// Zero stands for text that is no number, so a row with an unreadable id and a row whose id really
// is 0 look the same to the callers.
int64_t ParseUserID(const std::string& strUserID) {
  int64_t lUserID = 0;
  return text::TryParseLong(strUserID, lUserID) ? lUserID : 0;
}

// Both anchors and the pivot sit at the top centre, so the offset is measured from the parent's
// top edge to the object's top edge. Offsets grow downwards here while the y axis grows upwards,
// hence the minus: 320 puts the object's top 320 units below the parent's.
void PlaceFromTop(engine::GameObject& object, float fY) {
  auto* pRect = object.GetComponent<ui::RectTransform>();
  if (!pRect) return;
  pRect->SetAnchorMin({0.5f, 1});
  pRect->SetAnchorMax({0.5f, 1});
  pRect->SetPivot({0.5f, 1});
  pRect->SetAnchoredPosition({0, -fY});
}

}  // namespace ranking_row

// ---- UI_Ranking_Combat_GridItem ----

UI_Ranking_Combat_GridItem* UI_Ranking_Combat_GridItem::Build(engine::GameObject& root) {
  // The own row and the list cells share this builder. It makes two complete layouts under one
  // root, one for players and one for guilds, while the rank label and rank icon sit outside both
  // because either layout uses them. The guild part starts hidden and Refresh picks the layout
  // each time data arrives.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_Ranking_Combat_GridItem>();
  pItem->m_RankImage = AddImage(root, "Icon_Rank")->GetComponent<ui::Image>();
  pItem->m_RankingLabel = AddLabel(root, "Label_Rank", "");

  engine::GameObject* pStage = AddChild(root, "StageRanking");
  pItem->m_StageRankingObject = pStage;
  pItem->m_IconImage = AddImage(*pStage, "Icon_Portrait")->GetComponent<ui::Image>();
  pItem->m_LevelLabel = AddLabel(*pStage, "Label_Level", "");
  pItem->m_NameLabel = AddLabel(*pStage, "Label_Name", "");
  pItem->m_StageIconObject = AddImage(*pStage, "Icon_Stage");
  pItem->m_CombatIconObject = AddImage(*pStage, "Icon_Combat");
  pItem->m_ScoreLabel = AddLabel(*pStage, "Label_Score", "");
  template_build::AddButton(*pStage, "Btn_Info", "Label", "Info");
  template_build::BindButton(*pStage, "Btn_Info", pItem, &UI_Ranking_Combat_GridItem::OnClickInfo);

  engine::GameObject* pGuild = AddChild(root, "GuildRanking");
  pItem->m_GuildRankingObject = pGuild;
  pItem->m_GuildFrame = AddImage(*pGuild, "Image_Frame")->GetComponent<ui::Image>();
  pItem->m_GuildSymbol = AddImage(*pGuild, "Image_Symbol")->GetComponent<ui::Image>();
  pItem->m_GuildLevel = AddLabel(*pGuild, "Label_GuildLevel", "");
  pItem->m_GuildName = AddLabel(*pGuild, "Label_GuildName", "");
  pItem->m_GuildMasterName = AddLabel(*pGuild, "Label_GuildMaster", "");
  template_build::AddButton(*pGuild, "Btn_GuildInfo", "Label", "Info");
  template_build::BindButton(*pGuild, "Btn_GuildInfo", pItem, &UI_Ranking_Combat_GridItem::OnClickGuildInfo);
  pGuild->SetActive(false);
  return pItem;
}

// RANKING_TYPE decides which half of m_RankData is read; the other half is left empty by the code
// that filled the row. Both branches set the visibility of both layouts, because a recycled cell
// may have shown the other kind before.
void UI_Ranking_Combat_GridItem::Refresh() {
  if (m_RankData.RANKING_TYPE == eRankingType::GUILD) {
    _RefreshGuild();
  } else {
    _RefreshPlayer();
  }
}

void UI_Ranking_Combat_GridItem::_RefreshPlayer() {
  SetActive(m_GuildRankingObject, false);
  SetActive(m_StageRankingObject, true);
  const stRankingTotalCombatData& row = m_RankData.RANK_DATA;
  const bool bCombat = m_RankData.RANKING_TYPE == eRankingType::TOTAL_COMBAT;
  SetActive(m_StageIconObject, !bCombat);
  SetActive(m_CombatIconObject, bCombat);
  // Stage scores are printed as plain whole numbers, while combat scores go through
  // ConvertVornaNumber, the same formatter the hero strip uses for its gold prices.
  SetText(m_ScoreLabel, bCombat ? VornaGlobal::ConvertVornaNumber(row.SCORE, 0) : text::FormatFixed(row.SCORE, 0));
  // The marker rank is compared before any number is printed, so a player outside the list reads
  // "> 100" instead of 999. A listed player with rank 12 simply reads "12".
  SetText(m_RankingLabel,
          m_RankData.RANK == stRankData::kNotListedRank ? std::string("> 100") : std::to_string(m_RankData.RANK));
  ShowPlayerParts(row, m_LevelLabel, m_NameLabel, m_IconImage);
  SetRankImage(m_RankImage, m_RankData.RANK);
}

void UI_Ranking_Combat_GridItem::_RefreshGuild() {
  SetActive(m_GuildRankingObject, true);
  SetActive(m_StageRankingObject, false);
  // The short record reads every field the row shows and makes no records of its own, so a row
  // drawn takes nothing from the shared generator.
  const std::unique_ptr<GuildSimpleInstanceData> pGuild =
      GuildSimpleInstanceData::CreateSimpleInstance(m_RankData.GUILD_RANK_DATA.GUILD_DATA);
  // When the record did not parse, an empty one takes its place, so the labels are overwritten
  // with default values and do not keep the previous guild's text.
  const GuildSimpleInstanceData guild = pGuild ? *pGuild : GuildSimpleInstanceData();
  // A reused cell may come from a record that did not parse.
  for (const auto& hImage : {m_GuildFrame, m_GuildSymbol}) {
    if (ui::Image* pImage = hImage.Get()) pImage->SetEnabled(pGuild != nullptr);
  }
  // The emblem is drawn only from a parsed record; otherwise the two images were just switched off
  // above and keep their old sprites unseen.
  if (pGuild)
    guild_screen::DrawGuildEmblem(m_GuildFrame, m_GuildSymbol, guild.FRAME_INDEX, guild.SYMBOL_INDEX,
                                  guild.COLOR_INDEX);
  // The guild's level is not stored in the row: it is looked up from the experience. With no
  // template manager or no matching template the label falls back to level 1.
  const GuildTemplateData* pLevel = GuildTemplateManager::HasInstance()
                                        ? GuildTemplateManager::Instance()->GetGuildTemplateData(guild.GUILD_EXP)
                                        : nullptr;
  SetText(m_GuildMasterName, VornaGlobal::MarkupSafeName(guild.GUILD_MASTER_NICKNAME));
  SetText(m_GuildName, VornaGlobal::MarkupSafeName(guild.GUILD_NAME));
  SetText(m_GuildLevel, std::to_string(pLevel ? pLevel->GUILD_LEVEL : 1));
  SetText(m_RankingLabel, std::to_string(m_RankData.RANK));
  SetRankImage(m_RankImage, m_RankData.RANK);
}

void UI_Ranking_Combat_GridItem::OnClickInfo() {
  UI_Guild_Account_Info_Main::Open(ranking_row::ParseUserID(m_RankData.RANK_DATA.USER_ID));
}

void UI_Ranking_Combat_GridItem::OnClickGuildInfo() {
  // The record is parsed again on each click because _RefreshGuild keeps only what it drew. A row
  // whose text does not parse opens nothing.
  const std::unique_ptr<GuildSimpleInstanceData> pGuild =
      GuildSimpleInstanceData::CreateSimpleInstance(m_RankData.GUILD_RANK_DATA.GUILD_DATA);
  if (!pGuild) return;
  // The callback holds a handle instead of this, since the row may be destroyed while the guild
  // screen is open. If the cell has been given another row by then, Refresh draws that newer row,
  // as it reads m_RankData at the time of the call.
  UI_Guild_Info_Main::Open(*pGuild, [hRow = engine::Handle<UI_Ranking_Combat_GridItem>(this)] {
    if (UI_Ranking_Combat_GridItem* pRow = hRow.Get()) pRow->Refresh();
  });
}

// ---- UI_Ranking_Weekly_GridItem ----

void UI_Ranking_Weekly_GridItem::BuildTemplate(engine::GameObject& root) {
  // The whole root is the button, so a tap anywhere on the item selects its week. The highlight
  // image is switched by Refresh, and the parent is handed over later by OnClickWeekly when the
  // item leaves the pool.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_Ranking_Weekly_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pItem, &UI_Ranking_Weekly_GridItem::OnClickItem));
  pItem->m_SelectObject = AddImage(root, "Image_Select");
  pItem->m_WeeklyLabel = AddLabel(root, "Label_Weekly", "");
}

// Both week numbers are kept because OnClickItem compares them later to ignore a tap on the week
// already chosen.
void UI_Ranking_Weekly_GridItem::Refresh(int32_t nWeekly, int32_t nSelectWeekly) {
  m_nWeekly = nWeekly;
  m_nSelectWeekly = nSelectWeekly;
  SetText(m_WeeklyLabel, UI_Ranking_Main::WeekText(nWeekly));
  SetActive(m_SelectObject, nWeekly == nSelectWeekly);
}

void UI_Ranking_Weekly_GridItem::OnClickItem() {
  UI_Ranking_Main* pParent = m_parentHandler.Get();
  if (m_nWeekly == m_nSelectWeekly || !pParent) return;
  // This call releases this very item to the pool through _ClearSeasonList, so nothing may touch
  // the item's members after it. The week travels by value and stays intact.
  pParent->SetCurrentSeason(m_nWeekly);
}

// ---- UI_Ranking_Stage_GridItem ----

void UI_Ranking_Stage_GridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_Ranking_Stage_GridItem>();
  pItem->m_RankImage = AddImage(root, "Icon_Rank")->GetComponent<ui::Image>();
  pItem->m_RankingLabel = AddLabel(root, "Label_Rank", "");
  pItem->m_IconImage = AddImage(root, "Icon_Portrait")->GetComponent<ui::Image>();
  pItem->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pItem->m_NameLabel = AddLabel(root, "Label_Name", "");
  pItem->m_ScoreLabel = AddLabel(root, "Label_Score", "");
  template_build::AddButton(root, "Btn_Info", "Label", "Info");
  template_build::BindButton(root, "Btn_Info", pItem, &UI_Ranking_Stage_GridItem::OnClickInfo);
}

// The setters for the rank and the data only store their values, unlike RANK_DATA on the combat
// row, so a caller sets both and then calls Refresh to draw them.
void UI_Ranking_Stage_GridItem::Refresh() {
  SetText(m_RankingLabel, std::to_string(m_nRank));
  ShowPlayerParts(m_RankingData, m_LevelLabel, m_NameLabel, m_IconImage);
  SetText(m_ScoreLabel, text::FormatGeneral(m_RankingData.SCORE));
  SetRankImage(m_RankImage, m_nRank);
}

void UI_Ranking_Stage_GridItem::OnClickInfo() {
  UI_Guild_Account_Info_Main::Open(ranking_row::ParseUserID(m_RankingData.USER_ID));
}

// ---- UI_Ranking_Main ----

void UI_Ranking_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Ranking_Main>();
  AddLabel(root, "Label_Title", "Ranking");

  engine::GameObject* pTabs = AddChild(root, "Tabs");
  // Both lists are sized before any tab is added, because addTab writes by the board's enum value
  // and not in the order of the calls. A new tab whose value is kTabCount or higher would write
  // past the end, so the count has to grow with it.
  pMain->m_arrOn.resize(kTabCount);
  pMain->m_arrOff.resize(kTabCount);
  const auto addTab = [&](const char* szName, const char* szText, eRankingType eType,
                          void (UI_Ranking_Main::*pClick)()) {
    engine::GameObject* pTab = template_build::AddButton(*pTabs, szName, "Label", szText);
    template_build::BindButton(*pTabs, szName, pMain, pClick);
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    engine::GameObject* pOn = AddImage(*pTab, "On");
    // The label reads over either decoration.
    pTab->GetTransform()->GetChild(0)->SetAsLastSibling();
    pMain->m_arrOn[static_cast<size_t>(eType)] = pOn;
    pMain->m_arrOff[static_cast<size_t>(eType)] = pOff;
  };
  addTab("Btn_Stage", "Stage", eRankingType::MAX_STAGE, &UI_Ranking_Main::OnClickStage);
  addTab("Btn_Guild", "Guild", eRankingType::GUILD, &UI_Ranking_Main::OnClickGuildRanking);
  addTab("Btn_Combat", "Combat", eRankingType::TOTAL_COMBAT, &UI_Ranking_Main::OnClickCombat);

  engine::GameObject* pWeekly = template_build::AddButton(root, "Btn_Weekly", "Label_Season", "");
  template_build::BindButton(root, "Btn_Weekly", pMain, &UI_Ranking_Main::OnClickWeekly);
  pMain->m_SeasonLabel = ui::FindWidget<ui::Label>(*pWeekly, "Label_Season");

  engine::GameObject* pGrid = AddChild(root, "Ranking_Grid");
  engine::GameObject* pListObject = AddChild(*pGrid, "List");
  auto* pList = pListObject->AddComponent<ui::RecyclingList>();
  pList->SetVisibleRows(kRankingVisibleRows);
  // The cell and week templates are loaded by name from the UI bundle. If it is not loaded, the
  // list gets no cell template and OnClickWeekly returns without opening anything.
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  if (pBundle) pList->SetCellTemplate(pBundle->LoadTemplate(UI_Ranking_Combat_GridItem::kTemplateName));
  pMain->m_ScrollRect = pList;
  // OwnRowItem finds this object by the path in kOwnRowPath, so the names of the grid and of this
  // child must match that constant. It starts hidden and appears once _ShowMaxStage has something
  // to put in it.
  engine::GameObject* pOwn = AddChild(*pGrid, "Myi_Ranking_CombatGrid");
  UI_Ranking_Combat_GridItem::Build(*pOwn);
  pOwn->SetActive(false);

  // Drawn over the list while it is open.
  pMain->m_WeeklyLayoutTransform = AddChild(root, "WeeklyLayout")->GetTransform();
  if (pBundle) pMain->m_prefabWeeklyGridItem = pBundle->LoadTemplate(UI_Ranking_Weekly_GridItem::kTemplateName);

  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Ranking_Main::OnClickExit);
}

void UI_Ranking_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Ranking)),
                                          &UI_Ranking_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Ranking_Combat_GridItem::kTemplateName,
                                          &UI_Ranking_Combat_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Ranking_Weekly_GridItem::kTemplateName,
                                          &UI_Ranking_Weekly_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Ranking_Stage_GridItem::kTemplateName,
                                          &UI_Ranking_Stage_GridItem::BuildTemplate);
}

std::string UI_Ranking_Main::WeekText(int32_t nWeek) {
  // Without the string table the key's own name is used, so the label never ends up as a bare
  // number.
  const std::string strWeek = StringTableManager::HasInstance()
                                  ? StringTableManager::Instance()->GetString(eVornaString::STRING_WEEK_NUMBER)
                                  : std::string(ToString(eVornaString::STRING_WEEK_NUMBER));
  return std::to_string(nWeek) + strWeek;
}

// The pointer leads into m_arrShownRows and is good only until the next _UpdateListView replaces
// that list; callers use it at once and do not keep it.
const stRankData* UI_Ranking_Main::GetShownRow(int nIndex) const {
  return nIndex >= 0 && static_cast<size_t>(nIndex) < m_arrShownRows.size() ? &m_arrShownRows[nIndex] : nullptr;
}

UI_Ranking_Combat_GridItem* UI_Ranking_Main::OwnRowItem() const {
  // SelfObject is not const, hence the cast; the lookup itself changes nothing. The row is
  // searched by path on each call, so the result is null when the template was not built with it.
  engine::GameObject* pSelf = const_cast<UI_Ranking_Main*>(this)->SelfObject();
  return pSelf ? ui::FindWidget<UI_Ranking_Combat_GridItem>(*pSelf, kOwnRowPath) : nullptr;
}

void UI_Ranking_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Ranking_Main::OnEnable() {
  // Only the first enabling picks the current week and asks for a list. Hiding and showing the
  // screen again keeps the chosen tab, week and rows.
  if (m_bInit) return;
  m_nCurrentSeason = VornaGlobal::GetVornaSeason();
  _RefreshSeasonLabel();
  _RefreshTab();
  Refresh();
  m_bInit = true;
}

void UI_Ranking_Main::_SelectTab(eRankingType eType) {
  // A tap on the open tab ends here, so it neither clears the list nor asks for it again. For
  // another tab the type is stored first, because _RefreshTab and Refresh both read it.
  if (eType == m_CurrentRankingType) return;
  m_CurrentRankingType = eType;
  _RefreshTab();
  Refresh();
}

void UI_Ranking_Main::_RefreshTab() {
  const auto nCurrent = static_cast<size_t>(m_CurrentRankingType);
  for (size_t n = 0; n < m_arrOn.size(); ++n) SetActive(m_arrOn[n], n == nCurrent);
  for (size_t n = 0; n < m_arrOff.size(); ++n) SetActive(m_arrOff[n], n != nCurrent);
}

void UI_Ranking_Main::_RefreshSeasonLabel() { SetText(m_SeasonLabel, WeekText(m_nCurrentSeason)); }

void UI_Ranking_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_Ranking_Main::OnClickWeekly() {
  // The button works as a toggle: a non-empty list means the week items are open, and the tap
  // closes them.
  if (!m_listSeasonList.empty()) {
    _ClearSeasonList();
    return;
  }
  engine::Prefab* pTemplate = m_prefabWeeklyGridItem.Get();
  engine::Transform* pParent = m_WeeklyLayoutTransform.Get();
  if (!pTemplate || !pParent) return;
  const int32_t nNow = VornaGlobal::GetVornaSeason();
  // Weeks run from the current one downwards and stop at week 1. In week 10 this gives 5, so the
  // six weeks 10 to 5 are offered; in week 3 the maximum lifts -2 to 1, and only 3, 2 and 1
  // appear.
  const int32_t nLast = std::max(nNow - (kWeekCount - 1), 1);
  for (int32_t nWeek = nNow; nWeek >= nLast; --nWeek) {
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
    auto* pItem = pObject ? pObject->GetComponent<UI_Ranking_Weekly_GridItem>() : nullptr;
    if (!pItem) continue;
    pObject->GetTransform()->SetParent(pParent, false);
    // The number of items already placed sets the position, so the tops lie at 0, 90, 180 and so
    // on, and an item that could not be made leaves no gap.
    PlaceFromTop(*pObject, static_cast<float>(m_listSeasonList.size()) * kWeeklyItemHeight);
    pItem->PARENT_HANDLER(this);
    pItem->Refresh(nWeek, m_nCurrentSeason);
    m_listSeasonList.emplace_back(pItem);
  }
}

void UI_Ranking_Main::_ClearSeasonList() {
  for (const auto& hItem : m_listSeasonList) {
    UI_Ranking_Weekly_GridItem* pItem = hItem.Get();
    if (!pItem) continue;
    // A pooled item outlives its time in this list. Clearing its parent first makes OnClickItem do
    // nothing until the item is handed out again. Handles whose items are already gone are
    // skipped.
    pItem->PARENT_HANDLER(nullptr);
    if (GameObjectPoolManager::HasInstance())
      GameObjectPoolManager::Instance()->ForceReleasePoolData(pItem->GetGameObject());
  }
  m_listSeasonList.clear();
}

void UI_Ranking_Main::SetCurrentSeason(int32_t nWeek) {
  // The week is stored before the label and the list are refreshed, since both read it. The week
  // items are closed in between, so a later tap on the button opens new ones with the right
  // highlight.
  m_nCurrentSeason = nWeek;
  _ClearSeasonList();
  _RefreshSeasonLabel();
  Refresh();
}

void UI_Ranking_Main::Refresh() {
  // Only the working list is emptied here. m_arrShownRows stays as it was, so the cells on screen
  // can still be scrolled and redrawn while the new list is on its way.
  ClearData();
  // One wait at a time: a second one would show the same list twice over.
  if (m_WaitRoutine) StopRoutine(m_WaitRoutine);
  m_WaitRoutine = {};
  RankingSystemManager* pRanking = RankingSystemManager::Instance();
  // _ShowRanking is reached only when the request returned 2; if it then finds rows, the screen is
  // done without a wait. In any other case the polling routine takes over.
  if (pRanking->GetRanking(m_CurrentRankingType, m_nCurrentSeason) == 2 &&
      _ShowRanking(pRanking->GetCompleteRanking(m_CurrentRankingType, m_nCurrentSeason)))
    return;
  m_WaitRoutine = StartRoutine(_WaitRanking());
}

engine::Routine UI_Ranking_Main::_WaitRanking() {
  // The first step waits a frame, so Refresh has stored the handle in m_WaitRoutine before the
  // routine can reach its end and clear it. Tab and week are read anew on each turn, and a change
  // of either passes through Refresh, which stops this routine first.
  co_await engine::NextFrame{};
  while (!_ShowRanking(RankingSystemManager::Instance()->GetCompleteRanking(m_CurrentRankingType, m_nCurrentSeason)))
    co_await engine::NextFrame{};
  m_WaitRoutine = {};
}

bool UI_Ranking_Main::_ShowRanking(const RankingList& list) {
  // The polling calls this again and again and the branches below append, so each try starts from
  // an empty list. Returning false happens before _UpdateListView, which leaves the rows on screen
  // untouched. A list that exists but has no rows counts as found and empties the view.
  ClearData();
  switch (m_CurrentRankingType) {
    case eRankingType::MAX_STAGE: {
      const auto rows = GetRankingRows<stRankingTotalCombatData>(list);
      if (!rows) return false;
      _ShowMaxStage(rows);
      break;
    }
    case eRankingType::TOTAL_COMBAT: {
      const auto rows = GetRankingRows<stRankingTotalCombatData>(list);
      if (!rows) return false;
      // Lowest score first: the last row ranks first.
      int32_t nRank = 0;
      for (auto it = rows->rbegin(); it != rows->rend(); ++it)
        m_listRankData.push_back({++nRank, *it, {}, eRankingType::TOTAL_COMBAT});
      break;
    }
    case eRankingType::GUILD: {
      const auto rows = GetRankingRows<stGuildRankingData>(list);
      if (!rows) return false;
      int32_t nRank = 0;
      // Guild rows arrive best first and are numbered in the order given, unlike the two player
      // boards, which are read from the back.
      for (const stGuildRankingData& row : *rows) m_listRankData.push_back({++nRank, {}, row, eRankingType::GUILD});
      break;
    }
    // No tab of this screen selects the tower's board; the case is there to complete the switch
    // and shows nothing.
    case eRankingType::MAX_WRAITH_TOWER:
      return false;
  }
  _UpdateListView();
  return true;
}

void UI_Ranking_Main::_ShowMaxStage(const RankingRows<stRankingTotalCombatData>& rows) {
  UI_Ranking_Combat_GridItem* pOwn = OwnRowItem();
  const std::string strSelf = OwnUserID();
  bool bListed = false;
  int32_t nRank = 0;
  // The rows are walked from the last to the first: for A, B, C in the list, C gets rank 1, B rank
  // 2 and A rank 3.
  for (auto it = rows->rbegin(); it != rows->rend(); ++it) {
    const stRankData& data = m_listRankData.emplace_back(stRankData{++nRank, *it, {}, eRankingType::MAX_STAGE});
    if (strSelf.empty() || it->USER_ID != strSelf) continue;
    bListed = true;
    if (!pOwn) continue;
    pOwn->GetGameObject()->SetActive(true);
    // The reference points into m_listRankData and would be invalid after the next emplace_back,
    // but the own row copies it here, within the same turn of the loop.
    pOwn->RANK_DATA(data);
  }
  if (bListed || !pOwn) return;
  pOwn->GetGameObject()->SetActive(true);
  // The player is not among the rows, so the place is built from local data and carries the marker
  // rank that prints as "> 100".
  pOwn->RANK_DATA({stRankData::kNotListedRank, OwnStageRow(), {}, eRankingType::MAX_STAGE});
}

void UI_Ranking_Main::_UpdateListView() {
  // The view asks for rows by index long after this call, whenever it scrolls, so it gets its own
  // copy that Refresh does not clear. The copy is made before the widget is looked up, so
  // GetShownRow answers even without a list view.
  m_arrShownRows = m_listRankData;
  ui::RecyclingList* pList = m_ScrollRect.Get();
  if (!pList) return;
  pList->Clear();
  pList->Init(static_cast<int>(m_arrShownRows.size()),
              [hMain = engine::Handle<UI_Ranking_Main>(this)](engine::GameObject& cell, int nIndex) {
                UI_Ranking_Main* pMain = hMain.Get();
                auto* pItem = cell.GetComponent<UI_Ranking_Combat_GridItem>();
                const stRankData* pRow = pMain ? pMain->GetShownRow(nIndex) : nullptr;
                if (!pItem || !pRow) return;
                const ui::RecyclingList* pOwner = pMain->m_ScrollRect.Get();
                // Cells are placed relative to the first visible row, not to the top of the whole
                // list. With row 3 first, row 5 is in slot 2 and its top lies at 2 * 160 = 320.
                const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
                PlaceFromTop(cell, static_cast<float>(nSlot) * (kRankingRowHeight + kRankingRowSpacing));
                pItem->ScrollCellContent(*pRow);
              });
}
