#pragma once
// The guild raid fight's screens: the raid stage screen with the boss's title and the fight's rest
// time, its pause popup, and the result screen the run opens once the fight's damage is answered.
// They only read: the fight's values from the game manager and the raid records of the guild.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CacheObject.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class GuildRaidInstanceData;
namespace ui {
class Image;
class Label;
}  // namespace ui

class UI_Stage_Raid : public CacheObject {
 public:
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kRestTimeLabel = "Label_RestTime";
  static constexpr const char* kPauseButton = "Btn_Pause";
  static constexpr double kRestTimeSeconds = 1;  // game time
  // The rest time shows at most this many parts.
  static constexpr int kRestTimeParts = 4;

  static void BuildTemplate(engine::GameObject& root);

  // The boss's title for the selected stage's raid row; "" without a selected stage.
  void Refresh();
  // The fight's time left.
  void RefreshRestTime();
  // The pause popup; the fight and its clock go on behind it.
  void OnClickPopup();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_RestTimeLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _UpdateRestTime();

  engine::RoutineHandle m_RestTimeRoutine;
};

class UI_Raid_Pause_Popup : public CacheObject {
 public:
  static constexpr const char* kResumeButton = "Btn_Resume";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kCampaignButton = "Btn_Campaign";

  static void BuildTemplate(engine::GameObject& root);

  void OnClickResume();
  // Both leave for the campaign whatever the answer and report nothing of the fight: exit shows
  // the stacked screen again, campaign closes every stacked screen.
  void OnClickExit();
  void OnClickCampaignMode();
};

class UI_Guild_Raid_Result : public CacheObject {
 public:
  static constexpr int32_t kRewardSlots = 3;
  static constexpr const char* kBossIcon = "Img_Boss";
  static constexpr const char* kBossNameLabel = "Label_BossName";
  static constexpr const char* kBossHPLabel = "BossHP/Label_BossHP";
  static constexpr const char* kBossHPGauge = "BossHP/Img_Gauge";
  static constexpr const char* kFightTimeLabel = "Label_FightTime";
  static constexpr const char* kDamageLabel = "Label_Damage";
  static constexpr const char* kTotalJoinCountLabel = "Label_TotalJoinCount";
  static constexpr const char* kTotalDamageLabel = "Label_TotalDamage";
  static constexpr const char* kDamageMeterButton = "Btn_RaidResult";
  static constexpr const char* kRaidMenuButton = "Btn_RaidMenu";
  static constexpr const char* kNormalStageButton = "Btn_NormalStage";

  static void BuildTemplate(engine::GameObject& root);

  // The raid as the player's guild holds it (null: nothing of it is shown), the answer's reward
  // list and the player's contribution row (either may be null).
  void Refresh(const GuildRaidInstanceData* pRaid, const json::NodePtr& arrReward,
               const json::NodePtr& dicSelfRaidUser);
  // The damage meter, given the raid.
  void OnClickRaidResult();
  // Back to the campaign: the raid menu keeps the stacked screens and shows the top one again,
  // the normal stage closes them all.
  void OnClickRaidMenu();
  void OnClickNormalStage();

  // The raid shown, looked up again on each use; null once the guild no longer holds it.
  const GuildRaidInstanceData* RAID_INSTANCE_DATA() const;

  engine::Handle<ui::Image> m_BossIconImage;
  engine::Handle<ui::Label> m_BossNameLabel;
  engine::Handle<ui::Label> m_BossHPLabel;
  engine::Handle<ui::Image> m_BossHPGaugeImage;
  engine::Handle<ui::Label> m_FightTimeLabel;
  engine::Handle<ui::Label> m_DamageLabel;
  engine::Handle<ui::Label> m_TotalJoinCountLabel;
  engine::Handle<ui::Label> m_TotalDamageLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;

 protected:
  void Awake() override;

 private:
  void _RefreshRewards(const json::NodePtr& arrReward);
  void _OnReceivedRaidMenu();
  void _OnReceivedNormalStage();

  int64_t m_lRaidID = 0;
};

// The damage meter is a battle screen above this library: the game hands it the raid.
class IGuildRaidResultLinks {
 public:
  virtual ~IGuildRaidResultLinks() = default;
  virtual void BindCombatPopup(engine::GameObject& /*popup*/, const GuildRaidInstanceData* /*pRaid*/) {}
};
using GuildRaidResultLinks = RegisteredInterface<IGuildRaidResultLinks>;

// Gives the fight's three screens their trees.
void RegisterGuildRaidFightTemplates();
