/*
 * Runs the strip of hero slots on the stage screen, with level-ups by hand or automatic, and the
 * dark mage's spell button. MakeStageHeroStrip builds the tree inactive and then switches it on;
 * the strip finds its slots in Awake, and RefreshCharacterUI hands each a team member's record. A
 * slot redraws itself after each completed packet. Holding its button and the strip's automatic
 * pass both send SendCharacterLevelUP, and the reply ends in the slot's OnCompleteLevelUP. The
 * dark mage part is independent of the slots and follows DarkSpellManager every frame.
 */
#include "screens/stage/StageHeroStrip.h"

#include <algorithm>
#include <cmath>

#include "account/ui/UI_AutoLevelUP_Main.h"
#include "battle/BaseAI.h"
#include "battle/CharacterDieEffectSet.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/StatType.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

constexpr const char* kStateParameter = "State";

// The cast is unchecked, so TComponent has to be the class that belongs to eType. A null record
// gives null, which lets callers pass an empty slot's record straight in.
template <class TComponent>
TComponent* RecordComponent(const CharacterInstanceData* pRecord, eInstanceComponentType eType) {
  return pRecord ? static_cast<TComponent*>(pRecord->GetComponent(eType)) : nullptr;
}

const FactorTable* TeamStat() {
  return CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1) : nullptr;
}

// The cost decrease in percent and the cap raise of the team's stats, as the server reads them.
void TeamLevelBonus(double& dDecrease, int32_t& nLimit) {
  // Without team stats both values become 0, which means full price and no raised cap.
  const FactorTable* pTable = TeamStat();
  dDecrease = pTable ? pTable->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER) : 0;
  nLimit = pTable ? static_cast<int32_t>(std::nearbyint(pTable->GetFactorData(eStatType::TEAM_LEVEL_LIMIT_ADD))) : 0;
}

double GoldCount() {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetGoldCount() : 0;
}

// A record without a level component counts as level 1, so callers that must tell the two apart,
// such as AutoLevelUpPass, check for the component themselves.
int32_t LevelOf(const CharacterInstanceData* pRecord) {
  const auto* pLevel = RecordComponent<CharacterLevelComponent>(pRecord, eInstanceComponentType::CHARACTER_LEVEL);
  return pLevel ? pLevel->LEVEL() : 1;
}

// The contents of upgradeCost mean something only when this returns true. It is false for an empty
// slot, a record without a level, or a cost key the manager does not know.
bool CostRowOf(const CharacterInstanceData* pRecord, stUpgradeCost& upgradeCost) {
  const auto* pLevel = RecordComponent<CharacterLevelComponent>(pRecord, eInstanceComponentType::CHARACTER_LEVEL);
  return pLevel && UpgradeCostManager::HasInstance() &&
         UpgradeCostManager::Instance()->GetUpgradeCost(pLevel->UPGRADE_COST_KEY(), upgradeCost);
}

// The next level's price after the team's decrease; the server divides by the same factor, with
// the percent step in single precision.
double NextLevelCost(const stUpgradeCost& upgradeCost, int32_t nLevel, double dDecrease) {
  // The decrease divides the price and is not taken off it: a price of 1200 with a decrease of 20
  // becomes about 1200 / 1.2 = 1000, not 960. Writing the step as a plain 0.01 would change the
  // last digits and move the result away from the server's.
  return upgradeCost.GetRequireCount(nLevel, 1) / (1.0 + dDecrease * static_cast<double>(0.01f));
}

// Null here is normal: a record lasts, but its character in battle exists only during a run.
GameCharacter* LiveCharacter(const CharacterInstanceData* pRecord) {
  return pRecord && CharacterManager::HasInstance() ? CharacterManager::Instance()->GetGameCharacter(pRecord) : nullptr;
}

using widget_util::IconSprite;
using widget_util::SetActive;
using widget_util::SetState;

// Rounds to the nearest whole number; exact halves go to the even neighbour in the default
// rounding mode, so 2.5 gives 2 and 3.5 gives 4.
int32_t ToInt32(double dValue) { return static_cast<int32_t>(std::nearbyint(dValue)); }

engine::GameObject* FindObject(engine::GameObject& root, const char* szName) {
  return ui::FindInChildren(root, szName);
}

}  // namespace

// ---- stLevelUpCurve ----

float stLevelUpCurve::Evaluate(float fTime) const {
  // The keys must be sorted by time. Before the first and after the last key the value stays at
  // that key's, and in between it runs in a straight line. With the keys set in
  // MakeStageHeroStrip, time 0.7 lies halfway between (0.4, 0.1) and (1, 0.4) and gives 0.25.
  if (m_listKey.empty()) return 0;
  if (fTime <= m_listKey.front().first) return m_listKey.front().second;
  for (size_t n = 1; n < m_listKey.size(); ++n) {
    const auto& [fTime1, fValue1] = m_listKey[n];
    if (fTime > fTime1) continue;
    // All earlier keys lie before fTime and this one does not, so the key before it and this one
    // enclose the time.
    const auto& [fTime0, fValue0] = m_listKey[n - 1];
    const float fSpan = fTime1 - fTime0;
    return fSpan > 0 ? fValue0 + (fValue1 - fValue0) * (fTime - fTime0) / fSpan : fValue1;
  }
  return m_listKey.back().second;
}

// ---- UI_Stage_LevelUpText_EventHandler ----

void UI_Stage_LevelUpText_EventHandler::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddLabel(root, kText, "");
  root.AddComponent<UI_Stage_LevelUpText_EventHandler>();
}

void UI_Stage_LevelUpText_EventHandler::Awake() {
  // Only an empty handle is looked up, so a label assigned beforehand is kept.
  if (!m_LevelUpText) m_LevelUpText = ui::FindWidget<ui::Label>(*SelfObject(), kText);
}

void UI_Stage_LevelUpText_EventHandler::SetAddLevel(int32_t nAddLevel) {
  const std::string strText =
      StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString("STRING_MAIN_LEVEL_UP") : "";
  // The label is filled before the object is activated, so a text reused from the pool does not
  // come up with its former count. Three levels read as the translated text followed by " +3".
  if (ui::Label* pLabel = m_LevelUpText.Get()) pLabel->SetText(strText + " +" + std::to_string(nAddLevel));
  SelfObject()->SetActive(true);
}

// ---- UI_Stage_DeathKnight_EventHandler ----

void UI_Stage_DeathKnight_EventHandler::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  // Refresh drives these states through the integer parameter: 1 leads to Ready when the next
  // level can be paid and 2 to Wait when it cannot. No transition leads back to Idle, the state
  // before the first refresh.
  auto* pAnimator = root.AddComponent<ui::Animator>();
  pAnimator->AddState("Idle", 0);
  pAnimator->AddState("Ready", 0);
  pAnimator->AddState("Wait", 0);
  pAnimator->AddIntTransition(kStateParameter, 1, "Ready");
  pAnimator->AddIntTransition(kStateParameter, 2, "Wait");
  engine::GameObject* pValid = AddChild(root, kValidObject);
  AddChild(*pValid, kBackGlow)->AddComponent<ui::Image>();
  AddChild(*pValid, kCharacterIcon)->AddComponent<ui::Image>();
  AddLabel(*pValid, kLevelLabel, "1");
  AddLabel(*pValid, kEnhanceLabel, "+0");
  AddLabel(*pValid, kCostLabel, "-");
  AddChild(*pValid, kProgressBar)->AddComponent<ui::Image>()->SetFillAmount(0);
  AddChild(*pValid, kLevelUpPosition);
  engine::GameObject* pWarp = AddChild(*pValid, kWarpObject);
  AddChild(*pWarp, kWarpIcon)->AddComponent<ui::Image>();
  AddLabel(*pWarp, kWarpRestLabel, "");
  // The counter stays hidden unless _RefreshCounter finds a character type that has one.
  pWarp->SetActive(false);
  engine::GameObject* pButton = AddChild(*pValid, kUpgradeButton);
  pButton->AddComponent<ui::Image>();
  pButton->AddComponent<ui::Button>();
  pButton->AddComponent<ui::PointerHandler>();
  AddChild(root, kInvalidObject);
  // The component is added after the named children, because its Awake finds them by these names.
  // Its pointer is captured raw in the handlers below, which belong to a button inside the same
  // object tree.
  auto* pSlot = root.AddComponent<UI_Stage_DeathKnight_EventHandler>();
  if (auto* pHandler = pButton->GetComponent<ui::PointerHandler>()) {
    // The button sends nothing on a click. These events only set and clear the pressed state, and
    // _UpdateHold does the sending. Leaving the button with the finger still down ends the hold
    // just as lifting it does.
    pHandler->OnDown().Add([pSlot](const ui::stPointerEvent&) { pSlot->OnPointerDown(); });
    pHandler->OnUp().Add([pSlot](const ui::stPointerEvent&) { pSlot->OnPointerUp(); });
    pHandler->OnExit().Add([pSlot](const ui::stPointerEvent&) { pSlot->OnPointerExit(); });
  }
}

void UI_Stage_DeathKnight_EventHandler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
  if (!m_UpgradeRequireGoldLabel) m_UpgradeRequireGoldLabel = ui::FindWidget<ui::Label>(self, kCostLabel);
  if (!m_ProgressBar) m_ProgressBar = ui::FindWidget<ui::Image>(self, kProgressBar);
  if (!m_CharacterIcon) m_CharacterIcon = ui::FindWidget<ui::Image>(self, kCharacterIcon);
  if (!m_CharacterBackGlow) m_CharacterBackGlow = ui::FindWidget<ui::Image>(self, kBackGlow);
  if (!m_Animator) m_Animator = self.GetComponent<ui::Animator>();
  if (!m_LevelUpPositionTransform) m_LevelUpPositionTransform = FindObject(self, kLevelUpPosition);
  if (!m_ValidObject) m_ValidObject = FindObject(self, kValidObject);
  if (!m_InvalidObject) m_InvalidObject = FindObject(self, kInvalidObject);
  if (!m_warpObject) m_warpObject = FindObject(self, kWarpObject);
  if (!m_WarpRestLabel) m_WarpRestLabel = ui::FindWidget<ui::Label>(self, kWarpRestLabel);
  if (!m_warpIconImage) m_warpIconImage = ui::FindWidget<ui::Image>(self, kWarpIcon);
  // The listener is bound once and kept in a member, so OnDisable can remove the same one that
  // OnEnable added.
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Stage_DeathKnight_EventHandler::_OnPacketComplete);
}

// The hold routine and the packet listener live only while the slot is enabled. The redraw in
// between catches up with whatever changed while the slot was hidden and heard no packets.
void UI_Stage_DeathKnight_EventHandler::OnEnable() {
  m_HoldRoutine = StartRoutine(_UpdateHold());
  Refresh();
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(m_PacketListener);
}

void UI_Stage_DeathKnight_EventHandler::OnDisable() {
  // The press is dropped before the routine stops; otherwise a slot hidden under a held finger
  // would go on buying levels as soon as it is shown again.
  _ReleaseButton();
  StopRoutine(m_HoldRoutine);
  m_HoldRoutine = {};
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(m_PacketListener);
  }
}

void UI_Stage_DeathKnight_EventHandler::OnApplicationPause(bool bPause) {
  // While the app is in the background the release event may not arrive, so the hold ends here.
  if (bPause) _ReleaseButton();
}

// The slot keeps only a pointer and does not own the record. Null is allowed and switches the slot
// to its empty look.
void UI_Stage_DeathKnight_EventHandler::CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) {
  m_charInstanceData = pRecord;
  Refresh();
}

// The key matters only for slots with the ARENA icon type; others take the costume from the
// player's equipment in _RefreshPortrait.
void UI_Stage_DeathKnight_EventHandler::COSTUME_KEY(std::string strKey) {
  m_strCostumeKey = std::move(strKey);
  Refresh();
}

// A slot without a bar reports a full gauge, so the automatic pass does not leave it out for want
// of a widget.
float UI_Stage_DeathKnight_EventHandler::GAUGE() const {
  const ui::Image* pBar = m_ProgressBar.Get();
  return pBar ? pBar->FillAmount() : 1.f;
}

// Neither the kind of packet nor its result is looked at: gold, levels and team stats all feed the
// slot's display, and many packets can change them.
void UI_Stage_DeathKnight_EventHandler::_OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  Refresh();
}

void UI_Stage_DeathKnight_EventHandler::Refresh() {
  CharacterInstanceData* pRecord = m_charInstanceData;
  // Minus one stands for no price. It stays when the slot is empty, when there is no cost row and
  // when the level is at its cap.
  m_dNextCost = -1;
  if (!pRecord) {
    SetActive(m_InvalidObject, true);
    SetActive(m_ValidObject, false);
    SetActive(m_warpObject, false);
    return;
  }
  SetActive(m_ValidObject, true);
  SetActive(m_InvalidObject, false);
  // _RefreshCounter and _RefreshPortrait use the record without checking it for null, so they may
  // be called only after the early return above.
  _RefreshCounter();

  const int32_t nLevel = LevelOf(pRecord);
  const auto* pEnhance = RecordComponent<CharacterEnhanceComponent>(pRecord, eInstanceComponentType::CHARACTER_ENHANCE);
  if (ui::Label* pLabel = m_LevelLabel.Get()) pLabel->SetText(std::to_string(nLevel));
  if (ui::Label* pLabel = m_EnhanceLabel.Get()) {
    pLabel->SetText("+" + std::to_string(pEnhance ? pEnhance->ENHANCE() : 0));
  }

  float fFill = 0;
  stUpgradeCost upgradeCost;
  if (CostRowOf(pRecord, upgradeCost)) {
    double dDecrease = 0;
    int32_t nLimit = 0;
    TeamLevelBonus(dDecrease, nLimit);
    const double dCost = NextLevelCost(upgradeCost, nLevel, dDecrease);
    // At the cap the price reads "-" and the gauge stays empty. That also keeps the slot in Wait
    // and makes AutoLevelUpPass skip it, since it asks for a full gauge.
    const bool bMax = upgradeCost.IsMax(nLimit, nLevel);
    if (!bMax) m_dNextCost = dCost;
    if (ui::Label* pLabel = m_UpgradeRequireGoldLabel.Get()) {
      pLabel->SetText(bMax ? "-" : VornaGlobal::ConvertVornaNumber(dCost, 0));
    }
    const double dGold = GoldCount();
    if (!bMax) {
      // The gauge shows how much of the next level the gold covers: 300 gold against a price of
      // 1200 fills a quarter. A price of 0 counts as covered, and the test for a positive price
      // keeps the division below from dividing by zero.
      if (dGold >= dCost) {
        fFill = 1;
      } else if (dGold > 0 && dCost > 0) {
        fFill = static_cast<float>(dGold / dCost);
      }
    }
  }
  if (ui::Image* pBar = m_ProgressBar.Get()) pBar->SetFillAmount(std::min(fFill, 1.f));

  _RefreshPortrait();
  SetState(m_Animator, fFill >= 1 ? 1 : 2);
}

void UI_Stage_DeathKnight_EventHandler::_RefreshCounter() {
  // Shows how much is left until the hero's special effect is due, for the two character types
  // that have one. The wait is the character's own factor plus the team's, less the progress
  // GameManager counts.
  const CharacterTemplateData* pTemplate = m_charInstanceData->TEMPLATE_DATA();
  const eCharacterType eType = pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType{};
  if (eType != eCharacterType::GOD_G && eType != eCharacterType::ZOMBIE_GIRL) {
    SetActive(m_warpObject, false);
    return;
  }
  GameCharacter* pLive = LiveCharacter(m_charInstanceData);
  // Between two runs the counter keeps what it last showed.
  if (!pLive) return;
  const FactorTable* pTeam = TeamStat();
  const bool bWarp = eType == eCharacterType::GOD_G;
  const eStatType eStat = bWarp ? eStatType::CONTENT_WARP_COOL_TIME : eStatType::CONTENT_BONE_MIMIC_COOL_TIME;
  const double dOwn = pLive->CHARACTER_FACTOR().GetCharacterFactorData(eStat);
  const double dTeam = pTeam ? pTeam->GetFactorData(eStat) : 0;
  const GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  int32_t nRest = 0;
  if (bWarp) {
    // Only the warp depends on an available skill; without one the counter is hidden, while the
    // other type shows its counter whenever its character is live.
    const GameCharacterSkillData* pSkill = pLive->GetAvailableSkill();
    if (!pSkill || !pSkill->AVAILABLE()) {
      SetActive(m_warpObject, false);
      return;
    }
    // The warp may have come due already: the counter then reads below zero.
    nRest = ToInt32(dOwn + dTeam) - (pGame ? pGame->GetConditionValue() : 0);
  } else {
    // Here the two parts are rounded one by one, not as a sum: 10.4 and 5.4 give 10 + 5 = 15,
    // where the warp's way would give 16. The result also stops at 0.
    nRest = std::max(0, ToInt32(dOwn) + ToInt32(dTeam) - (pGame ? pGame->GetBoneMimicConditionValue() : 0));
  }
  SetActive(m_warpObject, true);
  if (ui::Label* pLabel = m_WarpRestLabel.Get()) pLabel->SetText(std::to_string(nRest));
  if (ui::Image* pIcon = m_warpIconImage.Get()) {
    // CharacterManager needs no check at this point, because pLive could only have come from it.
    const CharacterInfoTable* pInfo =
        pTemplate ? CharacterManager::Instance()->GetCharacterInfoTable(pTemplate->KEY()) : nullptr;
    std::shared_ptr<ui::Sprite> pSprite = IconSprite(pInfo ? pInfo->GetSkillIcon() : std::string());
    // The sprite is tested before the next line moves it away; in the other order the icon would
    // always be switched off.
    pIcon->SetEnabled(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
}

void UI_Stage_DeathKnight_EventHandler::_RefreshPortrait() {
  const auto* pRank =
      RecordComponent<CharacterRankComponent>(m_charInstanceData, eInstanceComponentType::CHARACTER_RANK);
  // Without a rank or a manager the portrait and the glow keep what they last showed.
  if (!pRank || !CharacterManager::HasInstance()) return;
  std::string strIcon;
  // An arena slot takes its costume from the key set through COSTUME_KEY, whereas any other slot
  // shows the costume the player's own items hold for this character.
  if (m_IconType == eIconType::ARENA) {
    strIcon = CharacterManager::Instance()->GetCharacterIcon(m_charInstanceData, pRank->RANK(), m_strCostumeKey);
  } else {
    const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
    const ItemInstanceData* pCostume =
        pItems ? pItems->GetEquipWeapon(m_charInstanceData->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
    strIcon = CharacterManager::Instance()->GetCharacterIcon(m_charInstanceData, pRank->RANK(), pCostume);
  }
  if (ui::Image* pIcon = m_CharacterIcon.Get()) {
    const std::shared_ptr<ui::Sprite>& pCurrent = pIcon->GetSprite();
    // Refresh runs after every packet, so the sprite is fetched only when the icon's name has
    // changed. An icon that cannot be found hides the image on the next line.
    if (!pCurrent || pCurrent->m_strName != strIcon) pIcon->SetSprite(IconSprite(strIcon));
    pIcon->SetEnabled(pIcon->GetSprite() != nullptr);
  }
  if (ui::Image* pGlow = m_CharacterBackGlow.Get()) pGlow->SetColor(VornaGlobal::GetRankColor(pRank->RANK()));
}

// Everything is read again at the moment of sending, because gold, level or cap may have changed
// since the last redraw. m_nUpgradeLevel is the number of levels the hold currently asks for.
void UI_Stage_DeathKnight_EventHandler::OnClickUpgrade() {
  CharacterInstanceData* pRecord = m_charInstanceData;
  stUpgradeCost upgradeCost;
  if (!CostRowOf(pRecord, upgradeCost) || !ClientNetworkManager::HasInstance()) return;
  double dDecrease = 0;
  int32_t nLimit = 0;
  TeamLevelBonus(dDecrease, nLimit);
  const int32_t nLevel = LevelOf(pRecord);
  // A hero at its cap sends nothing, nor does one without a live character, so buying by hand
  // works only during a run.
  if (upgradeCost.IsMax(nLimit, nLevel) || !LiveCharacter(pRecord)) return;
  int32_t nAddLevel = 0;
  double dCost = 0;
  // CheckLevelUp receives the wanted step, the cap raise and the gold, and returns the number of
  // levels in nAddLevel. Only that number is sent; the cost it works out is not used further here.
  if (!upgradeCost.CheckLevelUp(nAddLevel, dCost, nLevel, m_nUpgradeLevel, dDecrease, nLimit, GoldCount()) ||
      nAddLevel < 1) {
    return;
  }
  ClientNetworkManager::Instance()->SendCharacterLevelUP(
      pRecord, nAddLevel, OnPacketComplete::Bind(this, &UI_Stage_DeathKnight_EventHandler::OnCompleteLevelUP));
}

void UI_Stage_DeathKnight_EventHandler::OnCompleteLevelUP(ePacketMessageType, ePacketResult,
                                                          const json::NodePtr& body) {
  // A reply without a numeric ADD_LEVEL ends here. Replies to held presses and to the automatic
  // pass arrive alike, so both show the rising text.
  const json::Node* pAdd = body && body->IsObject() ? body->Find("ADD_LEVEL") : nullptr;
  if (!pAdd || !pAdd->IsNumber()) return;
  UI_Stage_Death_EventHandler* pStrip = m_ParentHandler.Get();
  engine::Prefab* pPrefab = pStrip ? pStrip->LEVEL_UP_TEXT_PREFAB() : nullptr;
  engine::GameObject* pAnchor = m_LevelUpPositionTransform.Get();
  if (pPrefab && pAnchor && GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    // The prefab is registered with the pool on first use, so a strip that never levels a hero
    // adds nothing to it.
    if (!pPool->HasPrefabData(pPrefab)) pPool->AddPrefabData(pPrefab, 1);
    if (engine::GameObject* pText = pPool->GetPoolData(pPrefab, true)) {
      pText->GetTransform()->SetParent(pAnchor->GetTransform(), false);
      if (auto* pHandler = pText->GetComponent<UI_Stage_LevelUpText_EventHandler>()) {
        pHandler->SetAddLevel(pAdd->AsInt());
      }
      // The text is handed back after kShowSeconds, not at once, and no slot has to remember it. A
      // quick series of level-ups can therefore have several texts on screen.
      pPool->ReleasePoolData(pText, UI_Stage_LevelUpText_EventHandler::kShowSeconds);
    }
  }
  Refresh();
}

void UI_Stage_DeathKnight_EventHandler::OnPointerDown() { m_bIsDownButton = true; }

void UI_Stage_DeathKnight_EventHandler::OnPointerUp() { _ReleaseButton(); }

// The step and the curve time go back to their start along with the press, so each new hold begins
// with single levels however far the last one had grown.
void UI_Stage_DeathKnight_EventHandler::_ReleaseButton() {
  m_bIsDownButton = false;
  m_nUpgradeLevel = 1;
  m_fCalcAddLevelTime = 0;
}

engine::Routine UI_Stage_DeathKnight_EventHandler::_UpdateHold() {
  for (;;) {
    // This wait keeps the endless loop from spinning within one frame while the button is up.
    co_await engine::NextFrame{};
    while (m_bIsDownButton) {
      // The request goes out before the step is worked out, so a fresh press asks for one level
      // and a grown step takes effect on the following turn.
      OnClickUpgrade();
      const UI_Stage_Death_EventHandler* pStrip = m_ParentHandler.Get();
      const float fFactor = pStrip ? pStrip->m_LevelUpCurve.Evaluate(m_fCalcAddLevelTime) : 0.f;
      // The curve's value is a share of kHoldMaxStep, cut to a whole number and never below 1. At
      // the start of the curve the share is 0 and the maximum supplies the single level; without a
      // strip there is no curve and the step stays at 1.
      m_nUpgradeLevel = std::max(1, static_cast<int32_t>(std::trunc(kHoldMaxStep * fFactor)));
      // The curve time counts turns of kHoldSeconds and is not measured. The wait runs in real
      // seconds, so game speed does not change how fast levels are bought.
      m_fCalcAddLevelTime += kHoldSeconds;
      co_await engine::WaitRealSeconds{kHoldSeconds};
    }
  }
}

// ---- UI_Stage_Death_EventHandler ----

void UI_Stage_Death_EventHandler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_AutoOnObject) m_AutoOnObject = FindObject(self, kAutoOn);
  if (!m_AutoOffObject) m_AutoOffObject = FindObject(self, kAutoOff);
  if (!m_prefabLevelUpText) {
    m_prefabLevelUpText = std::make_unique<engine::Prefab>(UI_Stage_LevelUpText_EventHandler::kTemplateName,
                                                           &UI_Stage_LevelUpText_EventHandler::BuildTemplate, false);
  }
  if (m_arrDeathKnightEventHandler.empty()) {
    // Slots are found by prefix and number starting at 1, and the search ends at the first missing
    // number, so a gap in the names would hide every slot behind it.
    for (int n = 1;; ++n) {
      auto* pSlot = ui::FindWidget<UI_Stage_DeathKnight_EventHandler>(self, kSlotPrefix + std::to_string(n));
      if (!pSlot) break;
      m_arrDeathKnightEventHandler.emplace_back(pSlot);
    }
  }
  for (const auto& hSlot : m_arrDeathKnightEventHandler) {
    // Each slot needs its strip for the hold curve and for the level-up text prefab, also when the
    // list of slots was filled beforehand.
    if (UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get()) pSlot->m_ParentHandler = this;
  }
}

void UI_Stage_Death_EventHandler::OnEnable() {
  // The automatic loop starts anew each time the strip is shown, and only when
  // m_AutoLevelUPCoroutine is set. OnDisable stops it, so a hidden strip spends no gold.
  if (m_AutoLevelUPCoroutine) m_AutoRoutine = StartRoutine(_AutoLevelUP());
  _RefreshAutoButton();
}

void UI_Stage_Death_EventHandler::OnDisable() {
  StopRoutine(m_AutoRoutine);
  m_AutoRoutine = {};
}

void UI_Stage_Death_EventHandler::RefreshCharacterUI() {
  int32_t nTeamType = 0;
  if (GameManager::HasInstance()) {
    const StageTemplateData* pStage = GameManager::Instance()->SELECT_STAGE();
    if (pStage) {
      nTeamType = pStage->TEAM_INSTANCE_TYPE();
      // A team type of 0 on the stage means it names no team of its own, and the campaign's team
      // is used. With no stage selected the type stays 0.
      if (nTeamType == 0) {
        const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
        nTeamType = pStages ? pStages->CAMPAIGN_TEAM_INSTANCE_TYPE() : 0;
      }
    }
  }
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam = pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(nTeamType)) : nullptr;
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  // Without a team or the character records the slots are left as they are and not emptied.
  if (!pTeam || !pCharacters) return;

  std::vector<CharacterInstanceData*> listMember;
  for (int64_t lID : pTeam->LIST_CHARACTER()) {
    // Ids without a record are dropped, so the members behind them move up and leave no empty slot
    // in the middle.
    if (CharacterInstanceData* pMember = pCharacters->GetCharacter(lID)) listMember.push_back(pMember);
  }
  const auto priority = [](const CharacterInstanceData* p) {
    return p->TEMPLATE_DATA() ? p->TEMPLATE_DATA()->PRIORITY() : 0;
  };
  // Higher priority comes first, and the stable sort keeps the team's order among equals:
  // priorities 5, 9, 5 become 9, the first 5, the second 5. A member without a template counts as
  // 0.
  std::stable_sort(
      listMember.begin(), listMember.end(),
      [&](const CharacterInstanceData* a, const CharacterInstanceData* b) { return priority(a) > priority(b); });
  for (size_t n = 0; n < m_arrDeathKnightEventHandler.size(); ++n) {
    if (UI_Stage_DeathKnight_EventHandler* pSlot = m_arrDeathKnightEventHandler[n].Get()) {
      // Slots beyond the last member get null and show their empty look, which also clears a hero
      // left over from a larger team.
      pSlot->CHAR_INSTANCE_DATA(n < listMember.size() ? listMember[n] : nullptr);
    }
  }
}

bool UI_Stage_Death_EventHandler::IsAutoLevelUpActive() {
  if (!UI_AutoLevelUP_Main::IsAutoLevelUpOn()) return false;
  const AutoInstanceManager* pAutos = SelfManager<AutoInstanceManager>();
  const AutoInstanceData* pAuto = pAutos ? pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP) : nullptr;
  // The setting alone is not enough: the level-up entry must also run until later than now, and an
  // entry ending exactly now has expired.
  return pAuto && VornaTimeManager::HasInstance() && pAuto->END_TICKS() > VornaTimeManager::Instance()->CURRENT_TICKS();
}

void UI_Stage_Death_EventHandler::_RefreshAutoButton() {
  // The look reads the setting as the automatic pass does (absent is on), so the button never
  // says off while gold is being spent.
  const bool bOn = UI_AutoLevelUP_Main::IsAutoLevelUpOn();
  SetActive(m_AutoOnObject, bOn);
  SetActive(m_AutoOffObject, !bOn);
}

void UI_Stage_Death_EventHandler::OnClickAutoLevelUP() {
  if (!UIManager::HasInstance()) return;
  // The screen is made through a callback and later calls back itself, so both lambdas hold a
  // handle; a strip destroyed meanwhile is then skipped. The inner one redraws the AUTO button
  // when the screen asks for it.
  engine::Handle<UI_Stage_Death_EventHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Auto_LevelUP,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (!pMakeUI) return;
        if (auto* pScreen = pMakeUI->GetComponent<UI_AutoLevelUP_Main>()) {
          pScreen->REFRESH_FUNC([hSelf] {
            if (UI_Stage_Death_EventHandler* pStrip = hSelf.Get()) pStrip->_RefreshAutoButton();
          });
        }
      },
      false);
}

// Sends one round of automatic level-ups. The result is not about success: it tells _AutoLevelUP
// whether the feature is active and so how long to wait before the next round.
bool UI_Stage_Death_EventHandler::AutoLevelUpPass() {
  if (!IsAutoLevelUpActive() || !ClientNetworkManager::HasInstance()) return false;
  int32_t nLimit = 0;
  if (!m_bAutoCostRead) {
    for (const auto& hSlot : m_arrDeathKnightEventHandler) {
      const UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
      // One cost row, taken from the first slot that has one, serves the whole strip until the
      // loop restarts. Each try fills a new object, so a failed read is never kept.
      auto pCost = std::make_shared<stUpgradeCost>();
      if (pSlot && CostRowOf(pSlot->CHAR_INSTANCE_DATA(), *pCost)) {
        m_pAutoCost = std::move(pCost);
        m_bAutoCostRead = true;
        break;
      }
    }
  } else {
    double dDecrease = 0;
    TeamLevelBonus(dDecrease, nLimit);
  }
  // No slot had a cost row yet, for instance because no heroes were handed out. The feature is
  // still active, so the next round comes at the active pace and tries again.
  if (!m_pAutoCost) return true;

  std::vector<stLevelUpData> listRow;
  int32_t nHighest = 0;
  bool bAllEqual = true;
  for (const auto& hSlot : m_arrDeathKnightEventHandler) {
    UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
    CharacterInstanceData* pRecord = pSlot ? pSlot->CHAR_INSTANCE_DATA() : nullptr;
    // LevelOf would report 1 for a record without a level, which would spoil both the comparison
    // of levels and the highest one, so such slots are left out first.
    if (!RecordComponent<CharacterLevelComponent>(pRecord, eInstanceComponentType::CHARACTER_LEVEL)) continue;
    const int32_t nLevel = LevelOf(pRecord);
    if (!listRow.empty() && nLevel != listRow.front().LEVEL) bAllEqual = false;
    nHighest = std::max(nHighest, nLevel);
    listRow.push_back({nLevel, pRecord, pSlot});
  }
  // The lowest levels are served first, so the heroes furthest behind have their requests sent
  // before the others.
  std::stable_sort(listRow.begin(), listRow.end(),
                   [](const stLevelUpData& a, const stLevelUpData& b) { return a.LEVEL < b.LEVEL; });

  for (const stLevelUpData& row : listRow) {
    // The slot is held by a plain pointer, so it is checked to be alive before use. A gauge below
    // 1 means the next level cannot be paid or the hero is at the cap.
    if (!engine::IsAlive(row.HANDLER) || row.HANDLER->GAUGE() < 1) continue;
    int32_t nAsk = 0;
    // Heroes are first brought level, then raised together. At levels 10, 12 and 12 only the first
    // asks, for 2 levels at most; once all stand at 12, each asks for what is left up to the cap.
    // With a MAX of 100, a raise of 20 and level 115 that is 5. kAutoMaxStep limits both cases.
    if (bAllEqual) {
      if (!m_pAutoCost->IsMax(nLimit, row.LEVEL)) nAsk = std::min(m_pAutoCost->MAX + nLimit - row.LEVEL, kAutoMaxStep);
    } else if (row.LEVEL < nHighest) {
      nAsk = std::min(nHighest - row.LEVEL, kAutoMaxStep);
    }
    if (nAsk < 1) continue;
    // The reply is bound to the row's own slot, so the level-up text appears over the hero it
    // belongs to.
    ClientNetworkManager::Instance()->SendCharacterLevelUP(
        row.CHAR_INSTANCE_DATA, nAsk,
        OnPacketComplete::Bind(row.HANDLER, &UI_Stage_DeathKnight_EventHandler::OnCompleteLevelUP));
  }
  return true;
}

engine::Routine UI_Stage_Death_EventHandler::_AutoLevelUP() {
  // The cost row from the previous showing is dropped, so the first round after the strip is shown
  // again reads it from the heroes now in the slots.
  m_bAutoCostRead = false;
  m_pAutoCost.reset();
  co_await engine::WaitRealSeconds{kAutoFirstSeconds};
  for (;;) {
    const bool bActive = AutoLevelUpPass();
    co_await engine::WaitRealSeconds{bActive ? kAutoActiveSeconds : kAutoInactiveSeconds};
  }
}

// ---- UI_Stage_DarkMage_EventHandler ----

void UI_Stage_DarkMage_EventHandler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_GaugeImage) m_GaugeImage = ui::FindWidget<ui::Image>(self, kGaugeImage);
  if (!m_SkillAnimator) m_SkillAnimator = self.GetComponent<ui::Animator>();
  if (!m_TouchEffectObject) m_TouchEffectObject = FindObject(self, kTouchEffect);
}

void UI_Stage_DarkMage_EventHandler::OnEnable() {
  // Asking for the record also caches it for later. Without a dark mage this first draw is left
  // out, though Update still draws the gauge on the next frame.
  if (_DarkMageRecord()) Refresh();
  if (m_bAutoDarkSpellCoroutine) m_AutoRoutine = StartRoutine(_AutoDarkSpell());
}

void UI_Stage_DarkMage_EventHandler::OnDisable() {
  StopRoutine(m_AutoRoutine);
  m_AutoRoutine = {};
  // Both cached pointers are dropped when the button is hidden, as the record and the character
  // may be replaced before it is shown again.
  m_charInstanceData = nullptr;
  m_SelfCharacter = nullptr;
}

void UI_Stage_DarkMage_EventHandler::Update() { Refresh(); }

float UI_Stage_DarkMage_EventHandler::GaugeFill() {
  if (!DarkSpellManager::HasInstance()) return 0;
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  const double dCurrent = pSpell->CURRENT_DARKSPELL();
  const double dMax = pSpell->DARKSPELL_MAX();
  // A zero on either side gives an empty gauge, which also rules out a division by zero. Otherwise
  // 30 of 120 gives 0.25. The result is not limited to 1, so callers test for 1 or more and not
  // for equality.
  return dCurrent != 0 && dMax != 0 ? static_cast<float>(dCurrent / dMax) : 0.f;
}

void UI_Stage_DarkMage_EventHandler::Refresh() {
  const float fFill = GaugeFill();
  if (ui::Image* pGauge = m_GaugeImage.Get()) pGauge->SetFillAmount(fFill);
  // State 1 plays Full and 0 plays Charge, as MakeStageHeroStrip wires them.
  SetState(m_SkillAnimator, fFill >= 1 ? 1 : 0);
}

CharacterInstanceData* UI_Stage_DarkMage_EventHandler::_DarkMageRecord() {
  // A found record is kept until OnDisable, while a missing one is looked up again on each call,
  // so a dark mage gained later is picked up.
  if (!m_charInstanceData) {
    const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
    m_charInstanceData = pCharacters ? pCharacters->GetCharacter(eCharacterType::DARK_MAGE) : nullptr;
  }
  return m_charInstanceData;
}

GameCharacter* UI_Stage_DarkMage_EventHandler::_DarkMageCharacter() {
  // The live character goes with its run; a cached one is checked before each use.
  if (m_SelfCharacter &&
      !(CharacterManager::HasInstance() && CharacterManager::Instance()->HasCharacter(m_SelfCharacter))) {
    m_SelfCharacter = nullptr;
  }
  if (!m_SelfCharacter) m_SelfCharacter = LiveCharacter(_DarkMageRecord());
  return m_SelfCharacter;
}

void UI_Stage_DarkMage_EventHandler::OnClickSkill() {
  // The tap and the automatic loop share these checks, so the loop may call this at any time
  // without testing the gauge itself.
  if (!DarkSpellManager::HasInstance() || !DarkSpellManager::Instance()->ENABLE_RPS() || GaugeFill() < 1) return;
  GameCharacter* pCharacter = _DarkMageCharacter();
  auto* pObserver = pCharacter ? dynamic_cast<Observer_Component*>(pCharacter->OBSERVER_COMPONENT()) : nullptr;
  BaseAI* pAI = pObserver ? pObserver->AI() : nullptr;
  // This return comes before the effect is made, so no touch effect plays when there is no
  // character to cast.
  if (!pAI) return;
  if (engine::GameObject* pEffect = m_TouchEffectObject.Get()) {
    engine::Transform* pSource = pEffect->GetTransform();
    // The effect in the tree serves as a pattern and stays inactive. Each cast adds a fresh
    // sibling with the same position and scale, whose DeadTime is set to kTouchEffectSeconds, so
    // casts in quick succession do not share one object.
    engine::GameObject* pCopy = engine::GameObject::Create(pEffect->Name() + "(Clone)", pSource->Parent());
    pCopy->AddComponent<ui::RectTransform>();
    pCopy->GetTransform()->SetLocalPosition(pSource->LocalPosition());
    pCopy->GetTransform()->SetLocalScale(pSource->LocalScale());
    pCopy->SetActive(true);
    pCopy->AddComponent<DeadTime>()->DEAD_TIME(kTouchEffectSeconds);
  }
  // The spell is queued as the character's next AI state and not cast on the spot, and the gauge
  // is not reduced here.
  pAI->AddNextAI(eAIStateType::Skill, nullptr, engine::Vector3{});
}

engine::Routine UI_Stage_DarkMage_EventHandler::_AutoDarkSpell() {
  co_await engine::WaitRealSeconds{kAutoFirstSeconds};
  for (;;) {
    // Automatic casting needs the player's setting and also a non-empty APPLY_DAILY_SPEED. The
    // wait below follows this condition, not whether a spell was really cast: an unfilled gauge
    // still gives the kAutoCastSeconds pace.
    const bool bCast = UI_AutoLevelUP_Main::IsAutoDarkSpellOn() && GameManager::HasInstance() &&
                       !GameManager::Instance()->APPLY_DAILY_SPEED().empty();
    if (bCast) OnClickSkill();
    co_await engine::WaitRealSeconds{bCast ? kAutoCastSeconds : kAutoIdleSeconds};
  }
}

// ---- The strip as the stage screen builds it ----

UI_Stage_Death_EventHandler* MakeStageHeroStrip(engine::GameObject& parent) {
  engine::GameObject* pRoot = AddChild(parent, UI_Stage_Death_EventHandler::kObjectName);
  // The tree is built while inactive, so that Awake and OnEnable find the slots, the curve and the
  // flags in place when the root is switched on at the end.
  pRoot->SetActive(false);
  engine::GameObject* pAuto =
      template_build::AddButton(*pRoot, UI_Stage_Death_EventHandler::kAutoButton, "Label", "AUTO");
  AddChild(*pAuto, UI_Stage_Death_EventHandler::kAutoOn);
  AddChild(*pAuto, UI_Stage_Death_EventHandler::kAutoOff);
  // Numbering starts at 1 and has no gaps, as the slot search in the strip's Awake requires.
  for (int n = 1; n <= VornaGlobal::MAX_CHARACTER; ++n) {
    engine::GameObject* pSlot =
        AddChild(*pRoot, (UI_Stage_Death_EventHandler::kSlotPrefix + std::to_string(n)).c_str());
    UI_Stage_DeathKnight_EventHandler::BuildTemplate(*pSlot);
  }
  auto* pStrip = pRoot->AddComponent<UI_Stage_Death_EventHandler>();
  // The hold step grows from one level to the largest step over two seconds of holding.
  pStrip->m_LevelUpCurve.m_listKey = {{0.f, 0.f}, {0.4f, 0.1f}, {1.f, 0.4f}, {2.f, 1.f}};
  template_build::BindButton(*pRoot, UI_Stage_Death_EventHandler::kAutoButton, pStrip,
                             &UI_Stage_Death_EventHandler::OnClickAutoLevelUP);

  engine::GameObject* pMage = AddChild(*pRoot, UI_Stage_DarkMage_EventHandler::kObjectName);
  auto* pAnimator = pMage->AddComponent<ui::Animator>();
  pAnimator->AddState("Charge", 0);
  pAnimator->AddState("Full", 0);
  pAnimator->AddIntTransition(kStateParameter, 0, "Charge");
  pAnimator->AddIntTransition(kStateParameter, 1, "Full");
  AddChild(*pMage, UI_Stage_DarkMage_EventHandler::kGaugeImage)->AddComponent<ui::Image>()->SetFillAmount(0);
  // The effect stays off for good; OnClickSkill only reads its name, parent, position and scale.
  AddChild(*pMage, UI_Stage_DarkMage_EventHandler::kTouchEffect)->SetActive(false);
  template_build::AddButton(*pMage, UI_Stage_DarkMage_EventHandler::kSkillButton, "Label", "");
  auto* pDarkMage = pMage->AddComponent<UI_Stage_DarkMage_EventHandler>();
  // OnEnable reads this flag to start the automatic casting, so it has to be set before the root
  // is activated.
  pDarkMage->m_bAutoDarkSpellCoroutine = true;
  template_build::BindButton(*pMage, UI_Stage_DarkMage_EventHandler::kSkillButton, pDarkMage,
                             &UI_Stage_DarkMage_EventHandler::OnClickSkill);

  pRoot->SetActive(true);
  return pStrip;
}
