#pragma once
// The chest screen: one cell per chest item with the count held and an open button that opens
// every chest of the kind at once; the opening popup plays the chest's animation before the
// rewards are revealed, or the rewards are shown directly.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class Observer_Component;
class UI_Chest_Main;
class UI_Chest_ResultPopup;
namespace anim {
class TrackEntry;
}
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Chest_GridItem : public CacheObject {
 public:
  const std::string& CHEST_TKEY() const { return m_strChestTKey; }
  void CHEST_TKEY(std::string strKey) { m_strChestTKey = std::move(strKey); }
  // On: the opening popup plays the chest; off: the reward popup shows the rewards at once.
  bool ANIMATION() const { return m_bAnimation; }
  void ANIMATION(bool bAnimation) { m_bAnimation = bAnimation; }
  UI_Chest_Main* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Chest_Main* pParent) { m_hParent = pParent; }
  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }

  void Refresh();
  void OnClickOpen();
  void OnReceivedChestOpenAll(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Image> m_ItemIcon;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Button> m_OpenButton;

 private:
  std::string m_strChestTKey;
  bool m_bAnimation = true;
  json::NodePtr m_arrRewardItem;
  engine::Handle<UI_Chest_Main> m_hParent;
};

// Screen 46 Pf_Ui_Chest_Inventory.
class UI_Chest_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickExit();

  std::vector<engine::Handle<UI_Chest_GridItem>> m_arrGridItem;

 protected:
  void Awake() override;
  void OnEnable() override;
};

// Screen 47 Pf_Ui_Chest_Inventory_Open_Popup.
class UI_Chest_OpenPopup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }
  void ARR_REWARD_ITEM(json::NodePtr arrReward) { m_arrRewardItem = std::move(arrReward); }
  Observer_Component* CHEST_OBSERVER() const { return m_hChestObserver.Get(); }

  // Starts the chest routine on the popup.
  void Run(const std::string& strChestTKey);
  void OnClickSkip();
  void OnClickExit();
  void HandleEvent(anim::TrackEntry* pEntry, const std::string& strEvent);
  void HandleEventComplete(anim::TrackEntry* pEntry);

  engine::Handle<engine::Transform> m_ChestPosition;
  engine::Handle<engine::GameObject> m_SkipButtonObject;
  engine::Handle<UI_Chest_ResultPopup> m_resultHandler;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RunChest(std::string strChestTKey);
  // Skip and the animation's end alike: the rewards are revealed and the chest goes.
  void _ShowResult();
  void _DestroyChest();

  json::NodePtr m_arrRewardItem;
  engine::Handle<Observer_Component> m_hChestObserver;
};

// Registers screens 46 and 47.
void RegisterChestTemplates();
