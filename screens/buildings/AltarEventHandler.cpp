/*
 * Shows the owned altars as a small scene of characters: for each of three groups a dummy at a
 * target point and acolytes placed around it. AltarState requests the altar UI, then
 * altar_showcase::Make loads the altar's asset, gives the handler its template data and calls
 * Refresh. Refresh starts one routine that makes the missing dummies first and the acolytes after
 * them, since an acolyte ring needs its dummy. Characters load over several frames, so each load
 * callback looks the handler and its place up again before using them. _Clear stops the routine
 * and removes what was made.
 */
#include "screens/buildings/AltarEventHandler.h"

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Screen.h"
#include "screens/buildings/UI_Altar.h"
#include "stage/GameManager.h"

namespace {

// The showcase asset of the first altar: a camera, a target point and a ring of acolyte places
// per kind (each ring with one empty place), and the two character entries.
constexpr const char* kShowcaseTemplate = "Pf_Altar_1";
constexpr const char* kShowcaseAcolyte = "MON_ALTAR_ACOLYTE";
constexpr const char* kShowcaseDummy = "MON_ALTAR_DUMMY";
constexpr int kShowcaseRing = 5;

// Falls back to NONE when the record, the manager or the template is absent, so a character can
// still be made without its template.
eAIType TemplateAI(const stCharacterLoadData& load) {
  const CharacterInstanceData* pRecord = load.charData;
  const CharacterTemplateData* pTemplate = pRecord && CharacterManager::HasInstance()
                                               ? CharacterManager::Instance()->GetTemplate(pRecord->TEMPLATE_KEY())
                                               : nullptr;
  return pTemplate ? pTemplate->AI_TYPE() : eAIType::NONE;
}

// Makes one character of the entry on the side, registered, and waits for its load; the callback
// gets it (a failed load gives nothing).
engine::Routine LoadShowcaseCharacter(std::string strKey, eTeamType eTeam,
                                      std::function<void(Observer_Component*)> fnMade) {
  std::shared_ptr<stCharacterLoadData> pLoad =
      ObserverManager::HasInstance() ? ObserverManager::Instance()->CreateCharacter(strKey) : nullptr;
  // Ends without calling fnMade at all, so a caller learns that the load is over by awaiting this
  // routine, not from the callback.
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // The callback runs before the routine ends, so a caller that awaited it finds the character
  // already placed and recorded. It may be given null.
  fnMade(pLoad->GetCharacterInstance(eTeam, true, nullptr, TemplateAI(*pLoad)));
}

void BuildShowcase(engine::GameObject& root) {
  auto* pHandler = root.AddComponent<AltarEventHandler>();
  engine::GameObject* pCamera = engine::GameObject::Create("Camera", root.GetTransform());
  pCamera->GetTransform()->SetLocalPosition({0, 2, -10});
  pHandler->m_Camera = pCamera->AddComponent<render::Camera>();
  // The handler keeps its three groups in separately named members; these pointer tables, indexed
  // by group, let one loop fill them all.
  engine::Handle<engine::Transform>* arrTarget[] = {&pHandler->m_TargetPoint, &pHandler->m_TargetPoint2,
                                                    &pHandler->m_TargetPoint3};
  std::vector<engine::Handle<engine::Transform>>* arrPoints[] = {
      &pHandler->m_arrAcolytePoint, &pHandler->m_arrAcolytePoint2, &pHandler->m_arrAcolytePoint3};
  engine::Handle<render::SpriteRenderer>* arrSprite[] = {&pHandler->m_SpriteRender, &pHandler->m_SpriteRender2,
                                                         &pHandler->m_SpriteRender3};
  for (int nGroup = 0; nGroup < AltarEventHandler::kGroupCount; ++nGroup) {
    // The groups stand side by side at x = -6, 0 and 6.
    const float fX = static_cast<float>(nGroup - 1) * 6.f;
    const std::string strGroup = std::to_string(nGroup + 1);
    engine::GameObject* pAltar = engine::GameObject::Create("Altar_" + strGroup, root.GetTransform());
    pAltar->GetTransform()->SetLocalPosition({fX, 0, 0});
    engine::GameObject* pTarget = engine::GameObject::Create("TargetPoint", pAltar->GetTransform());
    *arrTarget[nGroup] = pTarget->GetTransform();
    engine::GameObject* pSprite = engine::GameObject::Create("Sprite", pAltar->GetTransform());
    pSprite->GetTransform()->SetLocalPosition({0, 3, 0});
    *arrSprite[nGroup] = pSprite->AddComponent<render::SpriteRenderer>();
    for (int nPoint = 0; nPoint < kShowcaseRing; ++nPoint) {
      // The middle place is left empty: the altar stands there.
      if (nPoint == kShowcaseRing / 2) {
        // The empty handle keeps the later places at their own index. With five places the gap is
        // index 2, and _CreateAcolytes skips it.
        arrPoints[nGroup]->emplace_back();
        continue;
      }
      engine::GameObject* pPoint =
          engine::GameObject::Create("AcolytePoint_" + std::to_string(nPoint), pAltar->GetTransform());
      // Even places go to the left and odd ones to the right, in rows by nPoint / 2: place 0 is at
      // (-1.5, 0, -1), 1 at (1.5, 0, -1), 3 at (1.5, 0, 0) and 4 at (-1.5, 0, 1). _CreateAcolytes
      // relies on the same parity to turn the odd side around.
      const float fSide = nPoint % 2 == 0 ? -1.5f : 1.5f;
      pPoint->GetTransform()->SetLocalPosition({fSide, 0, static_cast<float>(nPoint / 2) - 1.f});
      arrPoints[nGroup]->emplace_back(pPoint->GetTransform());
    }
  }
  pHandler->m_AcolyteTemplateKey = kShowcaseAcolyte;
  pHandler->m_TargetTemplateKey = kShowcaseDummy;
}

}  // namespace

void RegisterAltarShowcaseTemplates() { assets::AssetRegistry::RegisterTemplate(kShowcaseTemplate, &BuildShowcase); }

// ---- AltarEventHandler ----

float AltarEventHandler::FieldOfView(float fAspect) {
  // The bands share the bound 1.4, where the first test wins and gives 55. So 4:3 (1.33) gives 55,
  // 3:2 gives 50, and 16:9 (1.78) gives 42, as does anything below 1.2.
  if (fAspect >= 1.2f && fAspect <= 1.4f) return 55.f;
  if (fAspect >= 1.4f && fAspect <= 1.6f) return 50.f;
  return 42.f;
}

void AltarEventHandler::OnEnable() {
  render::Camera* pCamera = m_Camera.Get();
  // The height is a divisor below, so a screen without one leaves the camera as it is.
  if (!pCamera || ui::Screen::Height() <= 0) return;
  const float fAspect = static_cast<float>(ui::Screen::Width()) / static_cast<float>(ui::Screen::Height());
  pCamera->SetFieldOfView(FieldOfView(fAspect));
}

// Gathers pointers to one group's members, so a change made through the result changes the handler
// itself. The pointers are good only while the handler lives, which is why the load callbacks call
// this again instead of capturing a group. Any index other than 0 and 1 means the third group.
AltarEventHandler::stGroup AltarEventHandler::_Group(int nGroup) {
  switch (nGroup) {
    case 0:
      return {&m_TargetPoint, &m_arrAcolytePoint, &m_targetObserver, &m_listObserver};
    case 1:
      return {&m_TargetPoint2, &m_arrAcolytePoint2, &m_targetObserver2, &m_listObserver2};
    default:
      return {&m_TargetPoint3, &m_arrAcolytePoint3, &m_targetObserver3, &m_listObserver3};
  }
}

Observer_Component* AltarEventHandler::TargetObserver(int nGroup) const {
  return const_cast<AltarEventHandler*>(this)->_Group(nGroup).m_pTarget->Get();
}

// Leaves out acolytes that no longer exist, so the result can be shorter than the stored list and
// its positions are not place numbers.
std::vector<Observer_Component*> AltarEventHandler::Acolytes(int nGroup) const {
  std::vector<Observer_Component*> listAcolyte;
  for (const auto& hAcolyte : *const_cast<AltarEventHandler*>(this)->_Group(nGroup).m_pList) {
    if (Observer_Component* pAcolyte = hAcolyte.Get()) listAcolyte.push_back(pAcolyte);
  }
  return listAcolyte;
}

void AltarEventHandler::Refresh() {
  // The template data must be set before the first call; without it neither the sprite nor the
  // characters are touched.
  if (!m_AltarTemplateData) return;
  if (render::SpriteRenderer* pSprite = m_SpriteRender.Get()) {
    const BaseItemTemplate* pItem =
        ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(m_AltarTemplateData->TARGET_ITEM_TKEY()));
    pSprite->SetSprite(pItem ? widget_util::IconSprite(pItem->ICON_NAME()) : nullptr);
  }
  // A refresh while the characters are being made (an altar opened meanwhile) makes the routine
  // look again when it is done, rather than racing it for the same dummies.
  if (m_bCreating) {
    m_bCreateAgain = true;
    return;
  }
  // Set before the routine starts, because the routine itself clears it at its end.
  m_bCreating = true;
  m_CreateRoutine = StartRoutine(_CreateCharacter());
}

engine::Routine AltarEventHandler::_CreateCharacter() {
  do {
    // Cleared before the pass, not after it: a Refresh that arrives during the pass sets it again,
    // and the loop then makes one more pass. Several such calls during one pass still cost a
    // single extra pass.
    m_bCreateAgain = false;
    co_await _CreateMissing();
  } while (m_bCreateAgain);
  m_bCreating = false;
}

engine::Routine AltarEventHandler::_CreateMissing() {
  const AltarInstanceManager* pAltars = SelfManager<AltarInstanceManager>();
  bool arrOwned[kGroupCount] = {};
  for (int nGroup = 0; nGroup < kGroupCount; ++nGroup) {
    // Ownership is read once, before any wait. An altar gained during this pass is picked up by
    // the next one, which Refresh asks for.
    arrOwned[nGroup] = pAltars && pAltars->GetInstanceData(std::string_view(kAltarKeys[nGroup])) != nullptr;
  }
  if (arrOwned[0]) co_await _CreateTargetDummyCharacter();
  if (arrOwned[1]) co_await _CreateTargetDummyCharacter2();
  if (arrOwned[2]) co_await _CreateTargetDummyCharacter3();
  if (m_AcolyteTemplateKey.empty()) co_return;
  for (int nGroup = 0; nGroup < kGroupCount; ++nGroup) co_await _CreateAcolytes(nGroup);
}

engine::Routine AltarEventHandler::_CreateTargetDummyCharacter() { co_await _CreateTargetDummy(0); }
engine::Routine AltarEventHandler::_CreateTargetDummyCharacter2() { co_await _CreateTargetDummy(1); }
engine::Routine AltarEventHandler::_CreateTargetDummyCharacter3() { co_await _CreateTargetDummy(2); }

engine::Routine AltarEventHandler::_CreateTargetDummy(int nGroup) {
  const stGroup group = _Group(nGroup);
  // A dummy that still stands is kept, so repeated passes only fill gaps.
  if (group.m_pTarget->Get() || m_TargetTemplateKey.empty() || !group.m_pTargetPoint->Get()) co_return;
  engine::Handle<AltarEventHandler> hSelf(this);
  // Captures a handle and the group number, since the handler can be destroyed while the character
  // loads.
  std::function<void(Observer_Component*)> fnMade = [hSelf, nGroup](Observer_Component* pDummy) {
    AltarEventHandler* pSelf = hSelf.Get();
    if (!pDummy) return;
    // The empty group only stands in when the handler is gone; pPoint is then null and the
    // callback returns before reading it.
    const stGroup made = pSelf ? pSelf->_Group(nGroup) : stGroup{};
    engine::Transform* pPoint = pSelf ? made.m_pTargetPoint->Get() : nullptr;
    // The showcase went, or its place did, while the dummy loaded.
    if (!pPoint) {
      engine::World().Destroy(pDummy->GetGameObject());
      return;
    }
    pDummy->GetTransform()->SetParent(pPoint, false);
    *made.m_pTarget = pDummy;
  };
  // The routine is made before the wait, not as a temporary of the co_await: the compiler
  // keeps such temporaries badly across it.
  engine::Routine load = LoadShowcaseCharacter(m_TargetTemplateKey, eTeamType::TEAM_5, std::move(fnMade));
  co_await std::move(load);
}

engine::Routine AltarEventHandler::_CreateAcolytes(int nGroup) {
  const stGroup group = _Group(nGroup);
  // A group without a dummy, such as an altar not owned, gets no acolytes. A list with entries
  // means the ring was already made, so a further pass does not double it.
  if (!group.m_pTarget->Get() || !group.m_pList->empty()) co_return;
  engine::Handle<AltarEventHandler> hSelf(this);
  // The points are read again after each wait: the asset may have lost one meanwhile.
  for (size_t i = 0; i < group.m_pPoints->size(); ++i) {
    if (!(*group.m_pPoints)[i].Get()) continue;
    std::function<void(Observer_Component*)> fnMade = [hSelf, nGroup, i](Observer_Component* pAcolyte) {
      AltarEventHandler* pSelf = hSelf.Get();
      if (!pAcolyte) return;
      const stGroup made = pSelf ? pSelf->_Group(nGroup) : stGroup{};
      // Checks the handler first, then the index, then the place itself, as each may have changed
      // during the load.
      engine::Transform* pPoint = pSelf && i < made.m_pPoints->size() ? (*made.m_pPoints)[i].Get() : nullptr;
      if (!pPoint) {
        if (ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(pAcolyte, true);
        return;
      }
      pAcolyte->GetTransform()->SetParent(pPoint, false);
      Observer_Component* pDummy = made.m_pTarget->Get();
      if (BaseAI* pAI = pAcolyte->AI(); pAI && pDummy) {
        // Tells the acolyte's AI which character is its target. Without an AI or a dummy the
        // acolyte is still placed and listed.
        pAI->ThrowEventObject(kTargetEvent, ObjectArgs{pDummy->SELF_CHARACTER()});
      }
      // Every other place faces the other way, across the altar.
      if (i % 2 == 1) pAcolyte->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
      // Listed only once it is placed, so _Clear can find it; an acolyte that lost its place was
      // removed above.
      made.m_pList->emplace_back(pAcolyte);
    };
    engine::Routine load = LoadShowcaseCharacter(m_AcolyteTemplateKey, eTeamType::OTHER, std::move(fnMade));
    co_await std::move(load);
  }
}

void AltarEventHandler::_Clear() {
  // The routine is stopped first, so that it cannot add characters to the groups being emptied.
  if (m_CreateRoutine) StopRoutine(m_CreateRoutine);
  m_CreateRoutine = {};
  // A stopped routine never reaches its own reset. Were this flag left set, a later Refresh would
  // only ask for another pass that nobody runs.
  m_bCreating = false;
  m_bCreateAgain = false;
  for (int nGroup = 0; nGroup < kGroupCount; ++nGroup) {
    const stGroup group = _Group(nGroup);
    if (Observer_Component* pDummy = group.m_pTarget->Get()) engine::World().Destroy(pDummy->GetGameObject());
    *group.m_pTarget = nullptr;
    for (const auto& hAcolyte : *group.m_pList) {
      Observer_Component* pAcolyte = hAcolyte.Get();
      if (pAcolyte && ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(pAcolyte, true);
    }
    group.m_pList->clear();
  }
  // From here Refresh does nothing until new template data is given.
  m_AltarTemplateData = nullptr;
}

void AltarEventHandler::OnDestroy() { _Clear(); }

// ---- Making a showcase ----

namespace altar_showcase {

// Run to its end, it calls fnMade exactly once, with null when the template, the prefab or the
// handler is missing.
engine::Routine Make(const AltarTemplateData* pTemplate, std::function<void(AltarEventHandler*)> fnMade) {
  if (!pTemplate) {
    fnMade(nullptr);
    co_return;
  }
  const std::string strAsset = pTemplate->PREFAB_ALTAR();
  const std::shared_ptr<assets::AsyncOperation> pLoad =
      assets::AssetBundleManager::LoadAssetAsync(pTemplate->BUNDLE_NAME(), strAsset);
  co_await pLoad;
  assets::AssetBundle* pBundle = pLoad ? pLoad->Bundle() : nullptr;
  engine::Prefab* pPrefab = pBundle ? pBundle->LoadTemplate(strAsset) : nullptr;
  if (!pPrefab) {
    fnMade(nullptr);
    co_return;
  }
  engine::GameObject* pObject = engine::Instantiate(*pPrefab);
  pObject->GetTransform()->SetPosition({kPlace[0], kPlace[1], kPlace[2]});
  pObject->GetTransform()->SetRotation(engine::Quaternion::Identity());
  AltarEventHandler* pHandler = pObject->GetComponent<AltarEventHandler>();
  if (pHandler) {
    // The data goes in before Refresh, which returns at once without it. Refresh only starts the
    // character routine, so fnMade can get the handler before its characters stand.
    pHandler->ALTAR_TEMPLATE_DATA(pTemplate);
    pHandler->Refresh();
  }
  fnMade(pHandler);
  // An asset without a handler is no showcase, but it was made: its owner still destroys it.
  if (!pHandler) engine::World().Destroy(pObject);
}

AltarEventHandler* Find() {
  AltarEventHandler* pFound = nullptr;
  // The visitor cannot end the walk, so once a handler is found the remaining objects are passed
  // over. The first living object with a handler wins; null means there is none.
  engine::World().ForEachObject([&pFound](engine::GameObject& object) {
    if (pFound || !engine::IsAlive(&object)) return;
    pFound = object.GetComponent<AltarEventHandler>();
  });
  return pFound;
}

}  // namespace altar_showcase

// ---- AltarState ----

void AltarState::SetParam(const StateParams& data) {
  if (data.empty()) return;
  // The cast matches the exact type, so the parameter must be stored as a pointer to const;
  // anything else reads as no altar. An empty list leaves the earlier altar in place.
  const auto* ppTemplate = std::any_cast<const AltarTemplateData*>(&data[0]);
  m_AltarTemplateData = ppTemplate ? *ppTemplate : nullptr;
}

engine::Routine AltarState::SceneLoadComplete() {
  UIManager* pUI = UIManager::Instance();
  pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Altar,
      [this](eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
        _AltarUILoadComplete(priorityUI, uiType, makeUI);
      },
      false);
  // Without an altar the screen has its UI only: no showcase is made and the game manager is not
  // waited for.
  if (!m_AltarTemplateData) co_return;
  std::function<void(AltarEventHandler*)> fnMade = [this](AltarEventHandler* pHandler) {
    if (pHandler) _DefaultObjectLoadComplete(pHandler->GetGameObject());
  };
  engine::Routine make = altar_showcase::Make(m_AltarTemplateData, std::move(fnMade));
  co_await std::move(make);
  GameManager* pGame = GameManager::Instance();
  while (!pGame->Ready()) co_await engine::NextFrame{};
}

void AltarState::_AltarUILoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
  if (!makeUI) return;
  if (auto* pMain = makeUI->GetComponent<UI_Altar_Main>()) {
    // The altar screen is refreshed and remembered before the default completion step is told
    // about it.
    pMain->Refresh();
    m_Handler = pMain;
  }
  _DefaultUILoadComplete(priorityUI, uiType, makeUI);
}

void AltarState::EndState() {
  BaseState::EndState();
  // Only the references are dropped here; the showcase removes its characters in its own
  // OnDestroy.
  m_AltarTemplateData = nullptr;
  m_Handler = nullptr;
}
