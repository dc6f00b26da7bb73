#pragma once
// The level benefit popup (Pf_Ui_Guild_Level_Benefit_Popup): what a guild level gives, the
// member and sub-master places, the tablet bonus, the weapon-chest advantages and the features it
// opens, for the guild's level or any level the picker offers. It only reads the guild rules.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

struct GuildTemplateData;
class UI_Guild_Level_Benefit_Main;

namespace ui {
class Image;
class Label;
class RecyclingList;
}  // namespace ui

// One benefit line.
struct stGuildBenefitData {
  std::string ICON_NAME;
  std::string LEVEL_REWRAD_DESC;

  bool operator==(const stGuildBenefitData&) const = default;
};

// A picker row.
class UI_Guild_Level_Scroll_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Level_Scroll_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Guild_Level_Benefit_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Level_Benefit_Main* pParent);
  int32_t LEVEL() const { return m_nLevel; }
  // The row's level and the level shown when the picker was opened.
  void SetLevel(int32_t nLevel, int32_t nCurrentLevel);
  bool IsSelected() const;
  void OnClickItem();

  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<engine::GameObject> m_SelectObject;

 private:
  engine::Handle<UI_Guild_Level_Benefit_Main> m_Parent;
  int32_t m_nLevel = 0;
  int32_t m_nCurrentLevel = 0;
};

// A benefit line cell of the recycling list.
class UI_Guild_Level_Benefit_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Level_Benefit_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Guild_Level_Benefit_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Level_Benefit_Main* pParent);
  const stGuildBenefitData& GUILD_BENEFIT_DATA() const { return m_Data; }
  void GUILD_BENEFIT_DATA(const stGuildBenefitData& data);
  void ScrollCellContent(const stGuildBenefitData& data) { GUILD_BENEFIT_DATA(data); }
  void Refresh();

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_TextLabel;

 private:
  engine::Handle<UI_Guild_Level_Benefit_Main> m_Parent;
  stGuildBenefitData m_Data;
};

class UI_Guild_Level_Benefit_Main : public CacheObject {
 public:
  // The picker offers these levels whatever the rules hold.
  static constexpr int32_t kPickerLevels = 20;
  static constexpr int kVisibleLines = 9;
  static void BuildTemplate(engine::GameObject& root);
  // Registers the popup's, its picker row's and its line cell's templates.
  static void RegisterTemplate();

  const GuildTemplateData* GUILD_TEMPLATE_DATA() const { return m_pTemplateData; }
  // Also refreshes.
  void GUILD_TEMPLATE_DATA(const GuildTemplateData* pTemplateData);
  int32_t CURRENT_LEVEL() const { return m_nCurrentLevel; }
  const std::vector<stGuildBenefitData>& LIST_BENEFIT() const { return m_listBenefit; }
  const std::vector<engine::Handle<UI_Guild_Level_Scroll_GridItem>>& LIST_SCROLL_ITEM() const {
    return m_listScrollItem;
  }
  bool IsPickerOpen() const { return !m_listScrollItem.empty(); }

  void Refresh();
  void SetCurrentLevel(int32_t nSelectLevel);
  void OnClickLevel();
  void OnClickExit();
  // The lines of a level as the popup lists them; none for a level without a rules row.
  static std::vector<stGuildBenefitData> BuildBenefitLines(int32_t nLevel);

  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<engine::GameObject> m_ScrollParent;  // the picker, shown while it is open
  engine::Handle<engine::GameObject> m_ScrollGrid;    // the picker rows' parent
  engine::Handle<ui::RecyclingList> m_ListView;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void _OpenPicker();
  void _ClosePicker();
  void _RefreshLevel();
  void _RefreshBenefit();

  const GuildTemplateData* m_pTemplateData = nullptr;
  int32_t m_nCurrentLevel = 0;
  std::vector<engine::Handle<UI_Guild_Level_Scroll_GridItem>> m_listScrollItem;
  std::vector<stGuildBenefitData> m_listBenefit;
};
