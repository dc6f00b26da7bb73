#pragma once
// The mailbox screen (Pf_Ui_PostBox): the player's mail in table order with what each pays and
// how long it stays, receiving one mail or all of them, and the badge on the stage screen's
// mailbox button. The coupon popups beside it: typing a code, and what a redeemed code mailed;
// and the referral popup, whose accepted code also pays by mail.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/UI_RedPoint.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class PostBoxInstanceData;
class UI_PostBox_Main;

namespace engine {
class Prefab;
}

namespace ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ui

class UI_PostBox_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_PostBox_GridItem";
  static constexpr const char* kReceiveButton = "Btn_Receive";
  static void BuildTemplate(engine::GameObject& root);

  UI_PostBox_Main* PARENT_HANDLER() const { return m_hParent.Get(); }
  const PostBoxInstanceData* POSTBOX_INSTANCE_DATA() const { return m_pPostBox; }
  void Set(UI_PostBox_Main* pParent, const PostBoxInstanceData* pPostBox);
  void Refresh();
  void OnClickReceive();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Label> m_RewardLabel;
  engine::Handle<ui::Image> m_RewardIcon;

 protected:
  void OnDestroy() override;

 private:
  engine::Handle<UI_PostBox_Main> m_hParent;
  const PostBoxInstanceData* m_pPostBox = nullptr;
};

class UI_PostBox_Main : public CacheObject {
 public:
  static constexpr const char* kAllReceiveButton = "Btn_AllReceive";
  static constexpr const char* kCouponButton = "Btn_Coupon";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kLayout = "PostBoxPage/Layout";
  static void BuildTemplate(engine::GameObject& root);
  // The mailbox, its rows, and the two coupon popups.
  static void RegisterTemplates();

  void Refresh();
  // A row's receive: POST_BOX_RECV for that mail.
  void SendReceive(const PostBoxInstanceData* pPostBox);
  void OnReceivedPostBoxRecv(ePacketResult eResult, const json::NodePtr& body);
  void OnClickAllReceive();
  void OnClickCoupon();
  void OnClickExit();

  engine::Handle<engine::Prefab> m_prefabGridItem;
  engine::Handle<engine::GameObject> m_layout;
  engine::Handle<engine::GameObject> m_PostBoxPageObject;
  engine::Handle<engine::GameObject> m_EmptyPageObject;
  engine::Handle<ui::Button> m_AllRecvButton;
  engine::Handle<engine::GameObject> m_CouponObject;
  std::vector<engine::Handle<UI_PostBox_GridItem>> m_listGridItem;

 protected:
  void Awake() override;
  void OnEnable() override;
};

// Lit while the mailbox holds any mail, expired mail not yet removed included.
class UI_RedPoint_PostBox : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

class UI_Coupon_Main : public CacheObject {
 public:
  static constexpr const char* kInput = "InputField_Coupon";
  static constexpr const char* kSendButton = "Btn_Send";
  static constexpr const char* kExitButton = "Btn_Exit";
  // Two sends are at least this far apart on the server clock.
  static constexpr int64_t kSendSpacingTicks = 20'000'000;
  static void BuildTemplate(engine::GameObject& root);

  void OnClickSend();
  void OnReceivedCoupon(ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  engine::Handle<ui::InputField> m_InputField;

 protected:
  void Awake() override;

 private:
  int64_t m_lLastSendTicks = 0;
  bool m_bSent = false;
};

class UI_Coupon_Reward_Main : public CacheObject {
 public:
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  const std::string& REWARD_ITEM_TKEY() const { return m_strRewardKey; }
  double REWARD_ITEM_COUNT() const { return m_dRewardCount; }
  void SetReward(std::string strKey, double dCount);
  void Refresh();
  void OnClickExit();

  engine::Handle<ui::Image> m_RewardIcon;
  engine::Handle<ui::Label> m_CountLabel;

 protected:
  void Awake() override;

 private:
  std::string m_strRewardKey;
  double m_dRewardCount = 0;
};

class UI_Referral_Handler : public CacheObject {
 public:
  static constexpr const char* kOwnCodeLabel = "Label_MyCode";
  static constexpr const char* kInput = "InputField_Referral";
  static constexpr const char* kSubmitButton = "Btn_Submit";
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  // The own code, and the input open only while no code invited the player.
  void Populate();
  void OnClickSubmit();
  // The partner service's answer: the inviter's text, "" when the code was refused.
  void OnReferralAnswer(const std::string& strInviter);
  void OnClickExit();

  engine::Handle<ui::Label> m_OwnCodeLabel;
  engine::Handle<ui::InputField> m_InputField;
  engine::Handle<ui::Button> m_SubmitButton;

 protected:
  void Awake() override;
  void OnEnable() override;
};
