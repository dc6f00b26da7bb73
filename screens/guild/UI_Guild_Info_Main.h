#pragma once
// Any guild met in a list, looked at from outside: the guild-info popup (Pf_Ui_Guild_Info_Popup)
// with its join and withdraw buttons, and the member list popup (Pf_Ui_Guild_Member_List_Popup)
// whose rows open a member's profile. Both hold what their opener or their answer gave them and
// keep nothing in the client guild model.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "guild/GuildInstanceData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

class GuildMemberInstanceData;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Guild_Info_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  // Registers the info popup, the member list popup and its row.
  static void RegisterTemplate();
  // Makes the popup on layer 2 for that guild and pushes it over the screen below, as every
  // opener does; fnComplete runs on a join or withdraw answer.
  static void Open(const GuildSimpleInstanceData& guildInfo, std::function<void()> fnComplete);

  const GuildSimpleInstanceData* GUILD_INFO() const { return m_GuildInfo ? &*m_GuildInfo : nullptr; }
  void GUILD_INFO(const GuildSimpleInstanceData& guildInfo) { m_GuildInfo = guildInfo; }
  void COMPLETE_ACTION(std::function<void()> fnAction) { m_fnCompleteAction = std::move(fnAction); }

  void Refresh();
  void OnClickJoin();
  void OnClickJoinCancel();
  void OnClickMemberList();
  void OnClickArtifact();
  void OnClickExit();

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_MasterLabel;
  engine::Handle<ui::Label> m_MemberCountLabel;
  engine::Handle<ui::Label> m_GuildPointLabel;
  engine::Handle<ui::Label> m_NoticeLabel;
  engine::Handle<ui::Label> m_ConditionLabel;
  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Button> m_JoinButton;
  engine::Handle<engine::GameObject> m_JoinObject;
  engine::Handle<engine::GameObject> m_JoinCancelObject;

 private:
  void _OnReceivedJoin(ePacketResult eResult);

  std::optional<GuildSimpleInstanceData> m_GuildInfo;
  std::function<void()> m_fnCompleteAction;
};

// One member of the listed guild.
class UI_Guild_Info_Member_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Info_Member_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const { return m_MemberData.get(); }
  void MEMBER_INSTANCE_DATA(std::shared_ptr<GuildMemberInstanceData> pMember) { m_MemberData = std::move(pMember); }

  void Refresh();
  // Opens the member's profile, view only.
  void OnClickItem();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_StatusLabel;
  engine::Handle<ui::Label> m_HonorLabel;

 private:
  std::shared_ptr<GuildMemberInstanceData> m_MemberData;
};

class UI_Guild_MemberList_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const GuildSimpleInstanceData* GUILD_INFO() const { return m_GuildInfo ? &*m_GuildInfo : nullptr; }
  void GUILD_INFO(const GuildSimpleInstanceData& guildInfo) { m_GuildInfo = guildInfo; }
  const std::vector<engine::Handle<UI_Guild_Info_Member_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  // Sends GUILD_MEMBER_LIST for the guild (0 without one).
  void RequestGuildMember();
  // The member-list answer, whatever its result.
  void OnReceivedGuildMember(const json::NodePtr& body);
  void Refresh();
  void OnClickExit();
  // Master first, then by status, then by account level, highest first.
  static void SortMembers(std::vector<std::shared_ptr<GuildMemberInstanceData>>& listMember);

  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_GridParent;
  engine::Handle<ui::Label> m_MemberCountLabel;

 protected:
  void OnDestroy() override;

 private:
  void _ReleaseGridItem();

  std::optional<GuildSimpleInstanceData> m_GuildInfo;
  json::NodePtr m_arrMember;
  std::vector<engine::Handle<UI_Guild_Info_Member_GridItem>> m_listGridItem;
};
