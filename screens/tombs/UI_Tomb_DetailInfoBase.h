#pragma once
// One tomb in full: name, rank with its reinforcements, description, level, backgrounds, the
// whole excavation time and the rewards it is expected to pay, all computed on the client with
// the formulas the server pays by. Every view of a single tomb derives from the panel; it changes
// nothing and sends nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

class BaseItemTemplate;
class GameCharacter;
class CharacterInstanceData;
class TombInstanceData;

namespace ui {
class GridLayoutGroup;
class Image;
class Label;
}  // namespace ui

// One expected reward: the item's icon and its count.
class UI_Tomb_Reward_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Tomb_Reward_GridItem";
  static constexpr const char* kIconImage = "Image_Icon";
  static constexpr const char* kCountLabel = "Label_Count";

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  double COUNT() const { return m_Count; }
  void COUNT(double dCount) { m_Count = dCount; }
  const BaseItemTemplate* ITEM_TEMPLATE() const { return m_itemTemplate; }
  void ITEM_TEMPLATE(const BaseItemTemplate* pTemplate) { m_itemTemplate = pTemplate; }

  // The icon shows only when its sprite exists (none without a template).
  void Refresh();

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_CountLabel;

 protected:
  void Awake() override;

 private:
  double m_Count = 0;
  const BaseItemTemplate* m_itemTemplate = nullptr;
};

class UI_Tomb_DetailInfoBase : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kRankLabel = "Label_Rank";
  static constexpr const char* kTimeLabel = "Label_Time";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kRewardInfoLabel = "Label_RewardInfo";
  static constexpr const char* kTimeStaticLabel = "Label_TimeStatic";
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kBackgroundWaitImage = "Image_BackgroundWait";
  static constexpr const char* kBackgroundWorkImage = "Image_BackgroundWork";
  static constexpr const char* kRewardGrid = "Grid_Reward";

  // The panel's widgets under root, for the templates of the views that derive from it.
  static void BuildWidgets(engine::GameObject& root);
  // The rank's text with the reinforcements in green: "<rank> <color=#00FF00> +<count></color>".
  static std::string RankText(const TombInstanceData& tomb);

  // Nothing without a tomb or for a tomb whose kind is unknown. Without a pillager given, the one
  // the tomb names is used when the player owns it; with neither the formulas run without one.
  void Refresh(const TombInstanceData* pTomb, const CharacterInstanceData* pPillager);
  // Destroys the reward entries of the last refresh.
  void ClearGridItem();

  // The rewards the tomb pays at that rank, as the collection counts them at the tomb's stamped
  // level (else the player's): bones, pet bones (each only above 0), then every grade the rank's
  // seed pays, from the top. Each entry is a copy of the template placed under the grid (when there
  // is one) and appended; nothing for a tomb whose kind is unknown.
  static void MakeRewardEntries(engine::Prefab& prefab, ui::GridLayoutGroup* pGrid, const TombInstanceData& tomb,
                                int32_t nRank, GameCharacter* pPillager,
                                std::vector<engine::Handle<engine::GameObject>>& listEntries);
  // The live character of the given pillager, else of the owned one the tomb names; null for none.
  static GameCharacter* RuntimePillager(const TombInstanceData& tomb, const CharacterInstanceData* pPillager);
  // Destroys every entry still alive and empties the list.
  static void DestroyEntries(std::vector<engine::Handle<engine::GameObject>>& listEntries);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_RewardInfoLabel;
  engine::Handle<ui::Label> m_TimeStaticLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Image> m_BackgroundWaitImage;
  engine::Handle<ui::Image> m_BackgroundWorkImage;
  engine::Handle<engine::Prefab> m_prefabRewardGridItem;
  engine::Handle<ui::GridLayoutGroup> m_gridLayout;
  std::vector<engine::Handle<engine::GameObject>> m_listGridItem;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void _RefreshReward(const TombInstanceData& tomb, GameCharacter* pPillager);
};
