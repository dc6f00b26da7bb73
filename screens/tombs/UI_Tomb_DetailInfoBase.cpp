/*
 * Fills a view of one tomb and builds the grid of rewards its excavation pays. Refresh resolves
 * the tomb's kind and the pillager's runtime character once, writes the texts and backgrounds from
 * them, then hands both on so that the time and the reward counts rest on the same character.
 * Reward entries are instances of a prefab that registers its own template; they are recorded in a
 * caller's list, which is what later destroys them. Awake has to run before Refresh, as it finds
 * the widgets and loads that prefab.
 */
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"

#include <algorithm>
#include <cmath>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/WidgetUtil.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/FormulaManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombPacketHandlers.h"
#include "tombs/TombTemplateManager.h"

namespace {

using widget_util::Localised;
using widget_util::SetText;

// The rank group whose ranks have texts of their own.
constexpr int32_t kAlternateRankGroup = 6;
constexpr int kTimeParts = 4;
constexpr double kSecondsPerMinute = 60;

// The stats of the campaign team wearing the excavation preset; null without a tomb storage.
FactorTable* ExcavationTeamStat() {
  const TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
  return pTombs ? TombServerRules::TeamStat(*pTombs) : nullptr;
}

// Nothing arranges a grid's children: the entries fill rows as wide as the grid (one row for a
// grid without a width of its own), each row and the block of rows centred on the grid.
void PlaceEntries(const ui::GridLayoutGroup& grid, const std::vector<engine::Handle<engine::GameObject>>& listEntries) {
  // An empty list has to leave here: the clamp below would get an upper bound of 0 under its lower
  // bound of 1, and the row count would divide by zero columns.
  if (listEntries.empty()) return;
  const engine::Vector2 vCell = grid.CellSize();
  const engine::Vector2 vStep{vCell.x + grid.Spacing(), vCell.y + grid.Spacing()};
  const auto* pGridRect = grid.GetGameObject()->GetComponent<ui::RectTransform>();
  const float fWidth = pGridRect ? pGridRect->SizeDelta().x : 0;
  const size_t nCount = listEntries.size();
  // A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing. A
  // grid 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The upper bound
  // keeps a short list from being centred as if its row were full.
  const size_t nColumns = fWidth > 0 && vStep.x > 0
                              ? std::clamp<size_t>(static_cast<size_t>((fWidth + grid.Spacing()) / vStep.x), 1, nCount)
                              : nCount;
  // Rounds up, so 7 entries in 3 columns take 3 rows.
  const size_t nRows = (nCount + nColumns - 1) / nColumns;
  for (size_t n = 0; n < nCount; ++n) {
    engine::GameObject* pEntry = listEntries[n].Get();
    auto* pRect = pEntry ? pEntry->GetComponent<ui::RectTransform>() : nullptr;
    if (!pRect) continue;
    const size_t nRow = n / nColumns;
    // The last row holds what is left over: with 7 entries in 3 columns, row 2 has 7 - 6 = 1 and
    // is centred by its own count, not by the full width.
    const size_t nInRow = nRow + 1 < nRows ? nColumns : nCount - nRow * nColumns;
    // Offsets are counted in steps from the centre: three in a row sit at -1, 0 and 1, two at -0.5
    // and 0.5. Rows run the other way, the first getting the largest y.
    const float fColumn = static_cast<float>(n % nColumns) - 0.5f * static_cast<float>(nInRow - 1);
    const float fRow = 0.5f * static_cast<float>(nRows - 1) - static_cast<float>(nRow);
    // Anchors and pivot all sit at the middle, so the anchored position below is the distance from
    // the grid's centre to the entry's centre.
    pRect->SetAnchorMin({0.5f, 0.5f});
    pRect->SetAnchorMax({0.5f, 0.5f});
    pRect->SetPivot({0.5f, 0.5f});
    pRect->SetSizeDelta(vCell);
    pRect->SetAnchoredPosition({fColumn * vStep.x, fRow * vStep.y});
  }
}

void SetIcon(const engine::Handle<ui::Image>& hImage, const std::string& strName) {
  if (ui::Image* pImage = hImage.Get()) pImage->SetSprite(widget_util::IconSprite(strName));
}

}  // namespace

// ---- UI_Tomb_Reward_GridItem ----

void UI_Tomb_Reward_GridItem::BuildTemplate(engine::GameObject& root) {
  // PlaceEntries skips an entry whose root has no RectTransform, so the root needs one of its own.
  root.AddComponent<ui::RectTransform>();
  template_build::AddImage(root, kIconImage);
  template_build::AddLabel(root, kCountLabel, "");
  root.AddComponent<UI_Tomb_Reward_GridItem>();
}

// Registers under the same name that UI_Tomb_DetailInfoBase::Awake asks the UI bundle for.
void UI_Tomb_Reward_GridItem::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_Tomb_Reward_GridItem::BuildTemplate);
}

// Looks up only handles that are still unset, so a widget assigned earlier is kept.
void UI_Tomb_Reward_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_IconImage) m_IconImage = ui::FindWidget<ui::Image>(self, kIconImage);
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
}

// Shows whatever item and count were set before the call; neither setter's result appears until
// this runs. A null item is allowed.
void UI_Tomb_Reward_GridItem::Refresh() {
  if (ui::Image* pIcon = m_IconImage.Get()) {
    std::shared_ptr<ui::Sprite> pSprite = widget_util::IconSprite(m_itemTemplate ? m_itemTemplate->ICON_NAME() : "");
    // Has to come before the move below, which leaves pSprite null. Without a sprite the image is
    // switched off and only the count shows.
    pIcon->SetEnabled(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(m_Count, 0));
}

// ---- UI_Tomb_DetailInfoBase ----

void UI_Tomb_DetailInfoBase::BuildWidgets(engine::GameObject& root) {
  // The backgrounds first, so they are drawn behind the texts.
  template_build::AddImage(root, kBackgroundWaitImage);
  template_build::AddImage(root, kBackgroundWorkImage);
  for (const char* szLabel :
       {kNameLabel, kRankLabel, kLevelLabel, kDescLabel, kTimeStaticLabel, kTimeLabel, kRewardInfoLabel}) {
    template_build::AddLabel(root, szLabel, "");
  }
  template_build::AddChild(root, kRewardGrid)->AddComponent<ui::GridLayoutGroup>();
}

// Joins the localised rank with the reinforcement count in green. Rank 3 in the alternate group
// with two reinforcements looks up STRING_TOMB_RANK_A_3 and appends +2. A tomb without a kind
// falls back to rank 0 in the ordinary texts.
std::string UI_Tomb_DetailInfoBase::RankText(const TombInstanceData& tomb) {
  const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
  const int32_t nRank = pKind ? pKind->RANK() : 0;
  const bool bAlternate = pKind && TombTemplateManager::GetTombRankGroup(pKind->RANK_GROUP()) == kAlternateRankGroup;
  const std::string strKey = (bAlternate ? "STRING_TOMB_RANK_A_" : "STRING_TOMB_RANK_") + std::to_string(nRank);
  return Localised(strKey) + " <color=" + VornaGlobal::GetColorToHexString({0, 1, 0, 1}) + "> +" +
         std::to_string(tomb.REWARD_REINFORCE_COUNT()) + "</color>";
}

void UI_Tomb_DetailInfoBase::Awake() {
  engine::GameObject& self = *SelfObject();
  const auto bind = [&self](engine::Handle<ui::Label>& hLabel, const char* szName) {
    if (!hLabel) hLabel = ui::FindWidget<ui::Label>(self, szName);
  };
  bind(m_NameLabel, kNameLabel);
  bind(m_RankLabel, kRankLabel);
  bind(m_TimeLabel, kTimeLabel);
  bind(m_DescLabel, kDescLabel);
  bind(m_RewardInfoLabel, kRewardInfoLabel);
  bind(m_TimeStaticLabel, kTimeStaticLabel);
  bind(m_LevelLabel, kLevelLabel);
  if (!m_BackgroundWaitImage) m_BackgroundWaitImage = ui::FindWidget<ui::Image>(self, kBackgroundWaitImage);
  if (!m_BackgroundWorkImage) m_BackgroundWorkImage = ui::FindWidget<ui::Image>(self, kBackgroundWorkImage);
  if (!m_gridLayout) m_gridLayout = ui::FindWidget<ui::GridLayoutGroup>(self, kRewardGrid);
  // When the UI bundle is not loaded the prefab stays null, and _RefreshReward then leaves the
  // grid empty while the texts still work.
  if (!m_prefabRewardGridItem) {
    if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
      m_prefabRewardGridItem = pBundle->LoadTemplate(UI_Tomb_Reward_GridItem::kTemplateName);
    }
  }
}

void UI_Tomb_DetailInfoBase::OnDestroy() { ClearGridItem(); }

void UI_Tomb_DetailInfoBase::ClearGridItem() { DestroyEntries(m_listGridItem); }

// An entry may already be gone, hence the check on each handle. Emptying the list makes a second
// call harmless.
void UI_Tomb_DetailInfoBase::DestroyEntries(std::vector<engine::Handle<engine::GameObject>>& listEntries) {
  for (const engine::Handle<engine::GameObject>& hItem : listEntries) {
    if (engine::GameObject* pItem = hItem.Get()) engine::Destroy(pItem);
  }
  listEntries.clear();
}

// Without a tomb or its kind nothing is touched, so the view keeps what it showed before, reward
// entries included.
void UI_Tomb_DetailInfoBase::Refresh(const TombInstanceData* pTomb, const CharacterInstanceData* pPillager) {
  const TombTemplateData* pKind = pTomb ? pTomb->TOMB_TEMPLATE_DATA() : nullptr;
  if (!pKind) return;
  GameCharacter* pRuntime = RuntimePillager(*pTomb, pPillager);

  SetIcon(m_BackgroundWaitImage, pKind->BACK_GROUND_WAIT_IMAGE());
  SetIcon(m_BackgroundWorkImage, pKind->BACK_GROUND_WORK_IMAGE());
  SetText(m_NameLabel, Localised(pKind->NAME()));
  SetText(m_DescLabel, Localised(pKind->DESC()));
  SetText(m_RankLabel, RankText(*pTomb));
  SetText(m_TimeStaticLabel, Localised("STRING_ESTIMATED_TIME"));
  SetText(m_RewardInfoLabel, Localised("STRING_REWARD_INFO"));
  SetText(m_LevelLabel, "Lv." + std::to_string(pTomb->ACCOUNT_LEVEL()));

  // The whole excavation at the level stamped on the tomb, not the time left.
  stFormulaReturnValue minutes;
  const bool bTime =
      FormulaManager::Instance()->GetTombTime(minutes, pKind, pRuntime, pTomb->ACCOUNT_LEVEL(), ExcavationTeamStat());
  // The formula answers in minutes: 90 becomes 5400 seconds. A failed formula or a result that is
  // not finite shows as zero time.
  const double dSeconds = bTime && std::isfinite(minutes.VALUE) ? minutes.VALUE * kSecondsPerMinute : 0;
  SetText(m_TimeLabel, VornaGlobal::ConvertVornaTime(dSeconds, kTimeParts));

  _RefreshReward(*pTomb, pRuntime);
}

// A record passed in wins; otherwise the tomb's own target pillager is looked up by its id. The
// result is the runtime character, not the stored record, and is null when either cannot be found;
// callers pass that null on to the formulas.
GameCharacter* UI_Tomb_DetailInfoBase::RuntimePillager(const TombInstanceData& tomb,
                                                       const CharacterInstanceData* pPillager) {
  if (!pPillager && !tomb.TARGET_PILLAGER().empty()) {
    if (const auto* pCharacters = SelfManager<CharacterInstanceManager>()) {
      pPillager = pCharacters->GetCharacter(std::string_view(tomb.TARGET_PILLAGER()));
    }
  }
  return pPillager && CharacterManager::HasInstance()
             ? CharacterManager::Instance()->GetGameCharacterByID(pPillager->UNIQUE_ID())
             : nullptr;
}

void UI_Tomb_DetailInfoBase::_RefreshReward(const TombInstanceData& tomb, GameCharacter* pPillager) {
  // MakeRewardEntries only appends, so the old entries must go first or each refresh would add
  // another set.
  ClearGridItem();
  if (engine::Prefab* pPrefab = m_prefabRewardGridItem.Get())
    MakeRewardEntries(*pPrefab, m_gridLayout.Get(), tomb, tomb.GetTombRank(), pPillager, m_listGridItem);
}

// The rank is an argument instead of being read from the tomb, so the list can also be built for a
// rank the tomb does not have. Everything already in listEntries is laid out again with the new
// entries.
void UI_Tomb_DetailInfoBase::MakeRewardEntries(engine::Prefab& prefab, ui::GridLayoutGroup* pGrid,
                                               const TombInstanceData& tomb, int32_t nRank, GameCharacter* pPillager,
                                               std::vector<engine::Handle<engine::GameObject>>& listEntries) {
  const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
  if (!pKind) return;
  const TombTemplateData& kind = *pKind;
  const UserData* pSelf = SelfUser();
  // A tomb with no level stamped on it uses the player's current account level, or 0 without a
  // user.
  const int32_t nLevel = tomb.ACCOUNT_LEVEL() != 0 ? tomb.ACCOUNT_LEVEL() : (pSelf ? pSelf->GetAccountLevel() : 0);
  const TombPublicData& rules = *TombTemplateManager::Instance()->GetTombPublicData();
  // Decides only which grades are listed; the counts come from TombServerRules.
  stTombRewardSeed seed;
  (void)rules.GetRewardSeed(kind.REWARD_SEED(), nRank, seed);
  FactorTable* pTeamStat = ExcavationTeamStat();
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  const auto add = [&](const BaseItemTemplate* pItem, double dCount) {
    engine::GameObject* pObject = engine::Instantiate(prefab, pGrid ? pGrid->GetTransform() : nullptr);
    if (!pObject) return;
    // An instance lacking this component is still recorded below, so it takes a place in the grid
    // and is destroyed with the rest.
    if (auto* pEntry = pObject->GetComponent<UI_Tomb_Reward_GridItem>()) {
      pEntry->COUNT(dCount);
      pEntry->ITEM_TEMPLATE(pItem);
      pEntry->Refresh();
    }
    listEntries.emplace_back(pObject);
  };

  // Bones and pet bones come first and, unlike the grades, are left out when their count is not
  // above zero or their item template is missing.
  const BaseItemTemplate* pBone = pItems->GetItemTemplate(eItemType::ITEM_TYPE_BONE_PIECE);
  const double dBones = pBone ? TombServerRules::BoneCount(&kind, pPillager, nRank, nLevel, pTeamStat) : 0;
  if (dBones > 0) add(pBone, dBones);
  const BaseItemTemplate* pPetBone = pItems->GetItemTemplate(eItemType::ITEM_TYPE_MATERIAL_FEED);
  const double dPetBones = pPetBone ? TombServerRules::PetBoneCount(&kind, pPillager, nRank, nLevel, pTeamStat) : 0;
  if (dPetBones > 0) add(pPetBone, dPetBones);

  // Runs from the highest grade down to 0; the index must stay signed for the loop to end.
  for (int32_t nGrade = stTombRewardSeed::RANK_COUNT - 1; nGrade >= 0; --nGrade) {
    if (!seed.IsValid(nGrade)) continue;
    // The grade number doubles as the eTombPublicDataType value naming its item, so those enum
    // values have to stay in step with the grades. Without a key or template the entry is still
    // added, with no icon.
    const std::string strKey = rules.GetPublicDataString(static_cast<eTombPublicDataType>(nGrade));
    const BaseItemTemplate* pItem = strKey.empty() ? nullptr : pItems->GetItemTemplate(std::string_view(strKey));
    // A paying grade is listed also when its count comes to nothing.
    add(pItem, TombServerRules::GradeCount(nGrade, &kind, pPillager, nRank, nLevel, pTeamStat));
  }
  // Placed only once all entries exist, since columns, rows and centring depend on the total.
  if (pGrid) PlaceEntries(*pGrid, listEntries);
}
