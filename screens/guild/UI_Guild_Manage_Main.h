#pragma once
// Running a guild: the management menu (Pf_Ui_Guild_Management_Popup) whose buttons follow the
// player's member status, and the small popups it and the member profile open: the join rule,
// the hand-over of the master's role, a member's rank, the notice, leaving and breaking up. The
// popups only decide what may be pressed and ask for a typed confirmation; every change is a
// request, and the answer's guild records reach the client guild model before these callbacks run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "guild/GuildMemberInstanceData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace ui {
class Button;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace ui

// Every template this file builds.
void RegisterGuildManageTemplates();

class UI_Guild_Manage_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickEmblemChange();
  void OnClickLevelBenefit();
  void OnClickConditionChange();
  void OnClickMasterChange();
  void OnClickBreak();
  void OnClickLeave();
  void OnClickExit();
  // The condition popup's apply: the change is sent, and any answer refreshes the menu.
  void ApplyCondition(int32_t nConditionType, int32_t nRequireLevel);

  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Button> m_EmblemButton;
  engine::Handle<ui::Button> m_BenefitButton;
  engine::Handle<ui::Button> m_ConditionButton;
  engine::Handle<ui::Button> m_MasterChangeButton;
  engine::Handle<ui::Button> m_BreakButton;
  engine::Handle<ui::Button> m_LeaveButton;

 protected:
  void Awake() override;
  void OnEnable() override;
};

class UI_Guild_Condition_Change_Main : public CacheObject {
 public:
  using ApplyAction = std::function<void(int32_t, int32_t)>;
  static void BuildTemplate(engine::GameObject& root);

  void APPLY_ACTION(ApplyAction fnAction) { m_fnApplyAction = std::move(fnAction); }
  void Refresh();
  void OnClickApply();
  void OnClickExit();
  // The typed level as the request takes it: a whole number, 1 for text that is none or for 0.
  static int32_t ReadRequireLevel(const std::string& strText);

  engine::Handle<ui::Toggle> m_ConfirmToggle;
  engine::Handle<ui::InputField> m_LevelInput;

 protected:
  void Awake() override;

 private:
  ApplyAction m_fnApplyAction;
};

class UI_Guild_Master_Change_Main;

class UI_Guild_Master_Change_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Leader_Select_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Guild_Master_Change_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Master_Change_Main* pParent);
  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const { return m_MemberData.get(); }
  void MEMBER_INSTANCE_DATA(std::shared_ptr<GuildMemberInstanceData> pMember) { m_MemberData = std::move(pMember); }

  void Refresh();
  // Asks before handing the guild over; OK sends the change to MASTER.
  void OnClickChange();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_StatusLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_GuildPointLabel;
  engine::Handle<ui::Button> m_ChangeButton;

 private:
  void _SendChange();

  engine::Handle<UI_Guild_Master_Change_Main> m_Parent;
  std::shared_ptr<GuildMemberInstanceData> m_MemberData;
};

class UI_Guild_Master_Change_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const std::vector<engine::Handle<UI_Guild_Master_Change_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }
  void Refresh();
  void OnClickExit();

  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _ReleaseGridItem();

  std::vector<engine::Handle<UI_Guild_Master_Change_GridItem>> m_listGridItem;
};

class UI_Guild_Rank_Change_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const GuildMemberInstanceData* MEMBER_DATA() const { return m_MemberData.get(); }
  void MEMBER_DATA(std::shared_ptr<GuildMemberInstanceData> pMember) { m_MemberData = std::move(pMember); }
  eGuildMemberStatus SELECT_STATUS() const { return m_SelectStatus; }

  void Refresh();
  void OnClickLeft();
  void OnClickRight();
  void OnClickApply();
  void OnClickExit();

  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_CurrentStatusLabel;
  engine::Handle<ui::Label> m_CurrentDescLabel;
  engine::Handle<ui::Label> m_SelectStatusLabel;
  engine::Handle<ui::Label> m_SelectDescLabel;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<GuildMemberInstanceData> m_MemberData;
  eGuildMemberStatus m_SelectStatus = eGuildMemberStatus::NONE;
};

class UI_Guild_Notice_Change_Main : public CacheObject {
 public:
  using ApplyAction = std::function<void(const std::string&)>;
  static void BuildTemplate(engine::GameObject& root);

  void APPLY_ACTION(ApplyAction fnAction) { m_fnApplyAction = std::move(fnAction); }
  void OnClickApply();
  void OnClickExit();

  engine::Handle<ui::InputField> m_NoticeInput;

 protected:
  void Awake() override;

 private:
  ApplyAction m_fnApplyAction;
};

// Leaving and breaking up share their end: on success every stack closes and the root screens
// come back, since every guild screen below is now out of date.
class UI_Guild_Leave_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Sends only when the player's own nickname is typed exactly.
  void OnClickLeave();
  void OnClickExit();

  engine::Handle<ui::InputField> m_ConfirmInput;

 protected:
  void Awake() override;

 private:
  void _OnReceivedLeave(ePacketResult eResult);
};

class UI_Guild_Break_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Sends only when the guild's name is typed exactly.
  void OnClickBreak();
  void OnClickExit();

  engine::Handle<ui::InputField> m_ConfirmInput;

 protected:
  void Awake() override;
};
