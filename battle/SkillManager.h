#pragma once
// The static skill tables: the skills characters own and level ("SKILL_DATA") and the pieces a
// skill fires or applies ("SKILL_TEMPLATE", with its damage-over-time section). Running skill
// objects join with the battle skills.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BaseSkill.h"
#include "battle/SkillClientData.h"
#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

enum class eSkillDataType : int32_t { NORMAL = 0, TARGET_ACTIVE_1 = 1, TARGET_ACTIVE_2 = 2 };
enum class eSkillDataTargetType : int32_t { NEAR = 0, REAR = 1 };
enum class eSkillDataMoveType : int32_t { NONE = 0, MOVE_TO_TARGET = 1 };
enum class eComboType : int32_t { COMBO_A = 0, COMBO_B = 1, COMBO_C = 2 };
enum class eSkillTemplateType : int32_t {
  NONE = 0,
  TARGET_ATTACK = 1,
  MISSILE_ATTACK = 2,
  AREA_ATTACK = 3,
  BUFF = 4,
  PARTY_BUFF = 5,
  DARKMAGE_PARTY_BUFF = 6,
  DINGA_TIME_BUFF = 7,
  GOD_G_JUMP = 8,
  DARK_KNIGHT_SKILL = 9,
  DOT_SKILL = 10,
};
enum class eSkillAttackRangeType : int32_t { TARGET = 0, RANGE_BOX = 1, TARGET_RANGE_BOX = 2 };
enum class eSkillAttachType : int32_t { NOT_ATTACH = 0, ATTACH = 1 };

class SkillData {
 public:
  SkillData(std::string strKey, const json::NodePtr& nodeData);

  const std::string& KEY() const { return m_strKey; }
  eSkillDataType SKILL_DATA_TYPE() const { return m_eSkillDataType; }
  eSkillDataTargetType SKILL_TARGET_TYPE() const { return m_eSkillTargetType; }
  float RANGE() const { return m_fRange; }
  // The key of the skill's level-up row in "UPGRADE_COST".
  const std::string& UPGRADE_COST() const { return m_strUpgradeCost; }
  float COOLTIME() const { return m_fCoolTime; }
  float BUFF_TIME() const { return m_fBuffTime; }
  int32_t CONDITION_RANK() const { return m_nConditionRank; }
  const std::string& DEPENDENCY_CHAR_TKEY() const { return m_strDependencyCharTKey; }
  const std::string& NAME() const { return m_strName; }
  const std::string& ICON() const { return m_strIcon; }
  const std::string& DESC() const { return m_strDesc; }
  int32_t START_DEPENDENCY() const { return m_nStartDependency; }
  eSkillDataMoveType SKILL_MOVE_TYPE() const { return m_eSkillMoveType; }
  const std::vector<std::string>& LIST_COMBO_A() const { return m_listComboA; }
  const std::vector<std::string>& LIST_COMBO_B() const { return m_listComboB; }
  const std::vector<std::string>& LIST_COMBO_C() const { return m_listComboC; }
  // Null for a value outside the three lists.
  const std::vector<std::string>* GetComboList(eComboType eType) const;

 private:
  std::string m_strKey;
  eSkillDataType m_eSkillDataType = eSkillDataType::NORMAL;
  eSkillDataTargetType m_eSkillTargetType = eSkillDataTargetType::NEAR;
  float m_fRange = 0;
  std::string m_strUpgradeCost;
  float m_fCoolTime = 0;
  float m_fBuffTime = 0;
  int32_t m_nConditionRank = 0;
  std::string m_strDependencyCharTKey;
  std::string m_strName;
  std::string m_strIcon;
  std::string m_strDesc;
  int32_t m_nStartDependency = 0;
  eSkillDataMoveType m_eSkillMoveType = eSkillDataMoveType::NONE;
  std::vector<std::string> m_listComboA;
  std::vector<std::string> m_listComboB;
  std::vector<std::string> m_listComboC;
};

class SkillTemplate {
 public:
  SkillTemplate(std::string strKey, const json::NodePtr& nodeData);

  const std::string& KEY() const { return m_strKey; }
  eSkillTemplateType SKILL_TYPE() const { return m_eSkillType; }
  const std::string& SHEET_NAME() const { return m_strSheetName; }
  eSkillAttackRangeType RANGE_TYPE() const { return m_eRangeType; }
  float RANGE_DATA_LENGTH() const { return m_fRangeDataLength; }
  float RANGE_DATA_CENTER() const { return m_fRangeDataCenter; }
  float KNOCK_BACK_DISTANCE() const { return m_fKnockBackDistance; }
  int32_t COMBO_COUNT() const { return m_nComboCount; }
  float INTERVAL() const { return m_fInterval; }
  float DAMAGE_PER() const { return m_fDamagePer; }
  int32_t DOT_COUNT() const { return m_nDotCount; }
  eSkillAttachType ATTACH_TYPE() const { return m_eAttachType; }
  const std::string& END_SKILL() const { return m_strEndSkill; }

 private:
  std::string m_strKey;
  eSkillTemplateType m_eSkillType = eSkillTemplateType::NONE;
  std::string m_strSheetName;
  eSkillAttackRangeType m_eRangeType = eSkillAttackRangeType::TARGET;
  float m_fRangeDataLength = 0;
  float m_fRangeDataCenter = 0;
  float m_fKnockBackDistance = 0;
  int32_t m_nComboCount = 0;
  float m_fInterval = 0;
  float m_fDamagePer = 0;
  int32_t m_nDotCount = 0;
  eSkillAttachType m_eAttachType = eSkillAttachType::NOT_ATTACH;
  std::string m_strEndSkill;
};

namespace assets {
class AsyncOperation;
}
class GameCharacter;
class GameCharacterSkillData;

// A client data asset on its way from the bundle.
struct stSkillClientLoadData {
  std::string key;
  std::shared_ptr<assets::AsyncOperation> operation;
};

class SkillManager : public BaseManager<SkillManager> {
 public:
  static constexpr const char* SKILL_CLIENT_BUNDLE = "skill_client";
  // The skill-object templates, built-in resources under SKILL_OBJECT_FOLDER.
  static constexpr const char* SKILL_OBJECT_FOLDER = "Skill/";
  static constexpr const char* MELEE_SKILL = "Pf_Skill_MeleeSkill";
  static constexpr const char* RANGE_SKILL = "Pf_Skill_RangeSkill";
  static constexpr const char* BUFF_SKILL = "Pf_Skill_BuffSkill";
  static constexpr const char* PARTY_BUFF_SKILL = "Pf_Skill_PartyBuffSkill";
  static constexpr const char* DARKMAGE_PARTY_BUFF_SKILL = "Pf_Skill_Darkmage_PartyBuffSkill";
  static constexpr const char* DINGA_TIME_BUFF_SKILL = "Pf_Skill_Dinga_TimeBuffSkill";
  static constexpr const char* GOD_G_JUMP_SKILL = "Pf_Skill_GodG_JumpSkill";
  static constexpr const char* DARK_KNIGHT_SKILL = "Pf_Skill_Dark_Knight_Skill_1";
  static constexpr const char* DARK_MUMMY_SKILL = "Pf_Skill_Dark_Mummy_Skill";
  // The template name of a skill type; null outside 1..10.
  static const char* GetSkillObjectName(eSkillTemplateType eType);
  // Makes the nine templates known as built-in resources (each with its trigger box and the
  // component its kind registered in SkillObjectRegistry); repeated calls change nothing.
  static void RegisterSkillObjectTemplates();

  ~SkillManager() override;
  // Asks for both tables and polls client data loads at every fixed step.
  void InitData() override;

  // Null for "" and unknown keys.
  const SkillData* GetSkillData(std::string_view strKey) const;
  const SkillTemplate* GetSkillTemplate(std::string_view strKey) const;
  const OrderedDictionary<std::unique_ptr<SkillData>>& DIC_SKILL_DATA() const { return m_dicSkillData; }
  // Null until the skill's client data asset has loaded.
  const SkillClientData* GetLoadedClientData(std::string_view strKey) const;

  // Starts loading the client data asset named strKey from "skill_client"; nothing for "", a key
  // already loaded or pending, or when no load could be started.
  void LoadSkillClientData(std::string_view strKey);
  bool IsClientDataPending(std::string_view strKey) const { return m_dicLoadData.count(std::string(strKey)) > 0; }
  // Files finished loads under the asset's own KEY; an asset that is missing or not an object is
  // logged and files nothing. Each finished load unloads the bundle once (loaded data stay).
  void _UpdateSkillClientLoad();
  // Files client data read elsewhere (the bundle poll, tools) under its own KEY; a later one of
  // the same KEY replaces it.
  void AddClientData(SkillClientData clientData);

  // A key met twice is logged and ends that table's read; what was read before stays. A read
  // template table also loads the skill-object templates.
  void _LoadSkillData(const std::string& textAsset);
  void _LoadSkillTemplate(const std::string& textAsset);
  // Null until "SKILL_TEMPLATE" has loaded, and for names that are not skill-object templates.
  engine::Prefab* GetSkillObjectTemplate(std::string_view strName) const;

  // A skill's combo event ("COMBO", "COMBO_BEGIN", "COMBO_END") for one template key of its list.
  // RunSkill starts an object at once; RunSkillBegin makes one held on its launch point;
  // RunSkillEnd releases the caster's oldest held object whatever its template. An unknown key,
  // or a template of no skill-object kind, does nothing.
  void RunSkill(GameCharacter* pCharacter, GameCharacterSkillData* pSkill, const std::string& strTemplateKey);
  void RunSkillBegin(GameCharacter* pCharacter, GameCharacterSkillData* pSkill, const std::string& strTemplateKey);
  void RunSkillEnd(GameCharacter* pCharacter, GameCharacterSkillData* pSkill, const std::string& strTemplateKey);
  // The character's running objects in the order made; created empty on first request.
  std::vector<BaseSkill*>& GetCharacterUseSkillList(GameCharacter* pCharacter);
  // Ends and releases every running object of one character, which is then forgotten.
  void ClearSkill(GameCharacter* pCharacter);
  // The same for every character; the registry is emptied.
  void AllClearSkill();

  // A pooled object of the template's kind, aimed, placed and initialised; null when the kind has
  // no template or the template's instance carries no skill component.
  BaseSkill* _CreateSkill(GameCharacter* pCharacter, GameCharacterSkillData* pSkill, const SkillTemplate* pTemplate,
                          eSkillRunType eRunType);
  // One step of every running object; an object that ended is released in the same step.
  void _UpdateUseSkill();
  // A skill object being destroyed leaves every list (its scene object is gone: no release).
  void _ForgetSkill(BaseSkill* pSkill);

 private:
  // A character cleared while the update walks the lists keeps its entry, emptied and without a
  // character, until the walk is over.
  struct stUseSkillList {
    GameCharacter* m_pCharacter = nullptr;
    std::vector<BaseSkill*> m_listSkill;
  };
  void _CompactUseSkill();
  void _FixedUpdate();
  stUseSkillList* _FindUseSkill(const GameCharacter* pCharacter);
  void _ReleaseSkill(BaseSkill* pSkill);
  void _LoadSkillObjectTemplates();

  OrderedDictionary<std::unique_ptr<SkillData>> m_dicSkillData;
  OrderedDictionary<std::unique_ptr<SkillTemplate>> m_dicSkillTemplate;
  std::map<std::string, std::unique_ptr<SkillClientData>, std::less<>> m_dicSkillClientData;
  std::map<std::string, stSkillClientLoadData, std::less<>> m_dicLoadData;
  std::vector<std::string> m_listFinishedLoad;
  std::map<std::string, engine::Handle<engine::Prefab>, std::less<>> m_dicSkillObject;
  // In the order characters first cast: the update walks them the same way every run.
  std::vector<std::unique_ptr<stUseSkillList>> m_dicUseSkill;
  std::vector<BaseSkill*> m_listDelete;
  std::vector<BaseSkill*> m_listRelease;
  bool m_bUpdating = false;
  bool m_bCompact = false;
  engine::Action m_fixedUpdate;
};
