#pragma once
// The pillager screen (Pf_Ui_TombPillage_Info_Popup): one owned pillager animated, its five tomb
// stats now and after the next upgrade step, the step's price, and the button that buys it. The
// pillager's record is held by id and looked up at each use, since an answer replaces it.

#include <array>
#include <cstdint>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/StatType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class CharacterInstanceData;
class Observer_Component;
class UI_Tomb_PillageGridItem;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives the pillager screen its tree.
void RegisterTombPillageInfoTemplate();

class UI_TombPillage_Main : public CacheObject {
 public:
  static constexpr int kStatRowCount = 5;
  // The stat of each row, in row order.
  static constexpr eStatType kRowStats[kStatRowCount] = {
      eStatType::CONTENT_TOMB_TIME_PER, eStatType::CONTENT_TOMB_WEAPON_PER, eStatType::CONTENT_TOMB_BONE_PER,
      eStatType::CONTENT_TOMB_PET_BONE_PER, eStatType::CONTENT_TOMB_PET_BONE_DECREASE_PER};
  static constexpr int32_t kDefaultCharacterSortOrder = 130;
  static constexpr float kEffectSeconds = 2.f;
  // The growth screens' enhance effect.
  static constexpr const char* kReinforceEffect = "Pf_Fx_Hero_Enhance";
  static constexpr const char* kPillagePosition = "PillagePosition";
  static constexpr const char* kEffectParent = "EffectParent";
  static constexpr const char* kNameLabel = "Label_Name";
  // Rows are "Stats/Stat_<n>" with these children.
  static constexpr const char* kStatNameLabel = "Label_StatName";
  static constexpr const char* kStatCurrentLabel = "Label_StatCurrent";
  static constexpr const char* kStatNextLabel = "Label_StatNext";
  static constexpr const char* kRequireItemInfo = "RequireItemInfo";
  static constexpr const char* kRequireItemImage = "RequireItemInfo/Image_RequireItem";
  static constexpr const char* kRequireItemCountLabel = "RequireItemInfo/Label_RequireItemCount";
  static constexpr const char* kEnhanceButton = "Btn_Enhance";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kMax = "MAX";

  static void BuildTemplate(engine::GameObject& root);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord);
  UI_Tomb_PillageGridItem* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot) { m_ParentHandler = pSlot; }
  Observer_Component* OBSERVER() const { return m_Observer.Get(); }

  // Builds the pillager and the rows anew; nothing without a record.
  void Refresh();
  // Removes the animated pillager.
  void Clear();
  void OnClickEnhance();
  void OnClickExit();
  void OnReceivedEnhance(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<engine::GameObject> m_PillagePosition;
  int32_t m_nCharacterSortOrder = kDefaultCharacterSortOrder;
  engine::Handle<engine::Prefab> m_ReinforceEffectObject;
  engine::Handle<engine::GameObject> m_EffectParentTransform;
  engine::Handle<ui::Label> m_NameLabel;
  std::array<engine::Handle<ui::Label>, kStatRowCount> m_arrStatNameLabel;
  std::array<engine::Handle<ui::Label>, kStatRowCount> m_arrStatCurrentLabel;
  std::array<engine::Handle<ui::Label>, kStatRowCount> m_arrStatNextLabel;
  engine::Handle<engine::GameObject> m_RequireItemInfoObject;
  engine::Handle<ui::Image> m_RequireItemImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_EnhanceButton;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine _MakePillager(engine::Handle<UI_TombPillage_Main> hSelf);
  void _RefreshStat(Observer_Component* pCharacter, eStatType eStat, const engine::Handle<ui::Label>& hName,
                    const engine::Handle<ui::Label>& hCurrent, const engine::Handle<ui::Label>& hNext);

  engine::Handle<Observer_Component> m_Observer;
  int64_t m_lCharacterID = 0;
  engine::Handle<UI_Tomb_PillageGridItem> m_ParentHandler;
  engine::RoutineHandle m_MakeRoutine;
};
