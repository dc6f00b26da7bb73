#pragma once
// The game-speed screen: x2 time for watching an ad, x3 time for an item or held by an x3 pass,
// the time left in each bank, and the switch that turns the boosts on and off.

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Screen 23 Pf_Ui_Stage_Speed.
class UI_Speed_Main : public CacheObject {
 public:
  // The ad is offered only while the x2 bank holds this much or less (40 minutes).
  static constexpr int64_t kAdsLimitTicks = 24'000'000'000;

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickDoubleSpeed();
  void SpeedRewardResult(bool bComplete);
  void OnClickTripleSpeed();
  void OnSubmit();
  void OnReceivedSpeed(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickGoStop();
  void OnClickPackage();
  void OnClickExit();

  engine::Handle<ui::Label> m_DoubleDescLabel;
  engine::Handle<ui::Label> m_TripleDescLabel;
  engine::Handle<ui::Image> m_TripleCostIconImage;
  engine::Handle<ui::Label> m_TripleCostCountLabel;
  engine::Handle<ui::Label> m_DoubleRestTimeLabel;
  engine::Handle<ui::Label> m_TripleRestTimeLabel;
  engine::Handle<ui::Button> m_PlayButton;
  engine::Handle<engine::GameObject> m_GoObject;
  engine::Handle<engine::GameObject> m_StopObject;
  engine::Handle<ui::Button> m_ADSButton;
  engine::Handle<ui::Label> m_ADSButtonRestTimeLabel;
  engine::Handle<ui::Image> m_ADSPlayIconImage;
  engine::Handle<ui::Button> m_ItemPurchaseButton;
  engine::Handle<ui::Button> m_PackageButton;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine _RefreshTime();
  // Runs on the persistent host, so the request goes even when the screen closed meanwhile.
  static engine::Routine _DoubleSpeedBuy();
};

// Registers screen 23.
void RegisterSpeedTemplates();
