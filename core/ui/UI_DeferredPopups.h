#pragma once
// The parts of the reward, character-get and guild weapon reward popups that the screen manager's
// deferred-screen queue hands its parameters to. The popups' own screens (reward results with the
// data model, the character-get screen with growth, the weapon reward with the guild) derive from
// these and give the operations their content; on their own these only keep what they were given.

#include <functional>
#include <string>

#include "core/CacheObject.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

class CharacterTemplateData;

// Screens 53 Pf_Ui_Reward_ResultPopup and 54 Pf_Ui_Reward_Big_ResultPopup.
class UI_Chest_ResultPopupBase : public CacheObject {
 public:
  // The JSON array of reward entries; null when none was given.
  json::NodePtr m_arrRewardItem;
  // Plays the reveal of m_arrRewardItem.
  virtual void RunAnimation() {}
};

// Screen 55 Pf_Ui_Reward_Big_ItemPopup.
class UI_Chest_Item_ResultPopupBase : public CacheObject {
 public:
  json::NodePtr m_arrRewardItem;
  virtual void RunAnimation() {}
};

// The character templates live with the battle engine, above this library: the screen manager
// hands the character-get popup its template through the one lookup registered as
// CharacterGetTemplates. Without one the popup gets no template.
class ICharacterGetTemplates {
 public:
  virtual ~ICharacterGetTemplates() = default;
  virtual const CharacterTemplateData* GetCharacterTemplate(const std::string& strTemplateKey) const = 0;
};
using CharacterGetTemplates = RegisteredInterface<ICharacterGetTemplates>;

// Screen 56 Pf_Ui_Character_Get.
class UI_CharacterGet_Main : public CacheObject {
 public:
  const CharacterTemplateData* m_CharTemplateData = nullptr;
  // Offers the shortcut to the team setting.
  bool m_bEnableTeamSetting = true;
  virtual void Refresh() {}
};

// Screen 104 Pf_Ui_Guild_Weapon_Reward_Popup.
class UI_Guild_WeaponReward_Main : public CacheObject {
 public:
  virtual void SetMode(int nMode, json::NodePtr arrReward) {
    m_nMode = nMode;
    m_arrReward = std::move(arrReward);
  }
  int MODE() const { return m_nMode; }
  const json::NodePtr& REWARD() const { return m_arrReward; }

 private:
  int m_nMode = 0;
  json::NodePtr m_arrReward;
};

// Template factories of the five screens: a rect and the screen's component.
void RegisterDeferredPopupTemplates();
