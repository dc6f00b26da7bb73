#pragma once
// The guild list screen (Pf_Ui_Guild): where a player without a guild finds one or founds one.
// Two tab pages, the recommended guilds with the search popup (Pf_Ui_Guild_Research_Popup), and
// the make page. Everything shown comes from the client guild model; the screen only sends
// GUILD_RECOMMEND, GUILD_SEARCH and GUILD_MAKE.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "guild/GuildInstanceData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class GuildMemberInstanceData;

namespace ui {
class Button;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace ui

// A tab page of the guild list screen.
class UI_Guild_BasePage : public CacheObject {
 public:
  // Fills the page; the base has nothing to fill.
  virtual void Refresh() {}
};

// One recommended (or found) guild. It keeps its own copy of the short record, since an answer
// replaces the model's list while the row is shown.
class UI_Guild_Recommend_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Recommend_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const GuildSimpleInstanceData* GUILD_INFO() const { return m_GuildInfo ? &*m_GuildInfo : nullptr; }
  void GUILD_INFO(const GuildSimpleInstanceData& guildInfo) { m_GuildInfo = guildInfo; }

  void Refresh();
  void OnClickGuildInfo();

  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_MemberCountLabel;
  engine::Handle<ui::Label> m_ConditionLabel;
  engine::Handle<ui::Label> m_GuildRequestMessageLabel;
  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;

 protected:
  void Awake() override;

 private:
  std::optional<GuildSimpleInstanceData> m_GuildInfo;
};

class UI_Guild_RecommendPage : public UI_Guild_BasePage {
 public:
  // The refresh button stays locked this long after a press, in real seconds.
  static constexpr float kRefreshLockSeconds = 5.f;

  // Reuses the model's list while it is younger than its refresh time, else asks for a new one.
  void Refresh() override;
  void OnClickRefresh();
  void OnClickGuildSearch();
  // Draws the model's list as it stands.
  void RefreshGridItem();

  int64_t LAST_LEAVE_TICKS() const { return m_lLastLeaveTicks; }
  const std::vector<engine::Handle<UI_Guild_Recommend_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_GridParent;
  engine::Handle<ui::Button> m_RefreshButton;
  engine::Handle<ui::Label> m_LastWithdrawTimeLabel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _LastLeaveTimeRoutine();
  engine::Routine _RefreshLockRoutine();
  void _ReleaseGridItem();
  void _OnReceivedRecommend(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  int64_t m_lLastLeaveTicks = 0;
  std::vector<engine::Handle<UI_Guild_Recommend_GridItem>> m_listGridItem;
  engine::RoutineHandle m_LastLeaveRoutine;
  engine::RoutineHandle m_RefreshLockRoutine;
};

// The search popup (Pf_Ui_Guild_Research_Popup).
class UI_Guild_Search_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Run once the search is answered, whatever the result, before the popup closes.
  void COMPLETE_ACTION(std::function<void()> fnAction) { m_fnCompleteAction = std::move(fnAction); }

  void OnClickSearch();
  void OnClickExit();

  engine::Handle<ui::InputField> m_InputField;

 protected:
  void Awake() override;

 private:
  std::function<void()> m_fnCompleteAction;
};

class UI_Guild_MakePage : public UI_Guild_BasePage {
 public:
  // The cost, the make button, then the emblem preview. The emblem popup runs it after copying a
  // chosen emblem into the page.
  void Refresh() override;
  void OnClickEmblem();
  void OnClickMake();
  // The name input's listeners: blanks go while typing, everything but letters, digits and
  // Hangul syllables once the edit ends.
  void OnValueChanged(const std::string& strText);
  void OnValueCheck(const std::string& strText);

  int32_t DEFAULT_FRAME_INDEX() const { return m_nFrameIndex; }
  void DEFAULT_FRAME_INDEX(int32_t nIndex) { m_nFrameIndex = nIndex; }
  int32_t DEFAULT_SYMBOL_INDEX() const { return m_nSymbolIndex; }
  void DEFAULT_SYMBOL_INDEX(int32_t nIndex) { m_nSymbolIndex = nIndex; }
  int32_t DEFAULT_COLOR_INDEX() const { return m_nColorIndex; }
  void DEFAULT_COLOR_INDEX(int32_t nIndex) { m_nColorIndex = nIndex; }

  engine::Handle<ui::InputField> m_GuildNameInput;
  engine::Handle<ui::InputField> m_LevelInput;
  engine::Handle<ui::Toggle> m_JoinConditionToggle;
  engine::Handle<ui::Button> m_MakeButton;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void _OnReceivedMake(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  int32_t m_nFrameIndex = 1;
  int32_t m_nSymbolIndex = 1;
  int32_t m_nColorIndex = 1;
};

class UI_Guild_Main : public CacheObject {
 public:
  static constexpr int32_t kRecommendTab = 0;
  static constexpr int32_t kMakeTab = 1;
  static constexpr int32_t kTabCount = 2;

  static void BuildTemplate(engine::GameObject& root);
  // Registers the screen, the search popup and the row.
  static void RegisterTemplate();
  // The live screen's make page, or null when the screen is not made.
  static UI_Guild_MakePage* OpenMakePage();

  int32_t SELECT_PAGE() const { return m_nSelectPage; }
  UI_Guild_RecommendPage* RECOMMEND_PAGE() const;
  UI_Guild_MakePage* MAKE_PAGE() const;

  void OnClickTab(int32_t nIndex);
  void Refresh();
  void OnClickExit();

  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  std::array<engine::Handle<UI_Guild_BasePage>, kTabCount> m_arrPage;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int32_t m_nSelectPage = 0;
};
