/*
 * Makes the game's screens from templates, keeps one record per screen id in m_dicUI, and decides
 * which screens are shown, stacked, queued or closed. InitData starts the routines that load the
 * bundles and build the three layers, work off the queues and watch the clock. OpenMessageBox and
 * AddMakeUI only queue; _QueuePass later opens the entries through MakeUI, whose callback fills
 * the new screen in. The two stacks hold handles to screens that usually have a record too, so
 * closing a stack entry must also erase that record. Until the "ui" bundle is held, MakeUI can
 * make nothing new and hands null to its callback.
 */
#include "core/ui/UIManager.h"

#include <algorithm>

#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_GlobalTouch_Handler.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "core/ui/UI_PopupComponents.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kIconBundle = "icon";
constexpr float kQueueSeconds = 0.2f;
constexpr float kNetworkCheckSeconds = 3.f;
constexpr const char* kQuitTitleKey = "STRING_MSG_TITLE_FAIL";
constexpr const char* kQuitDescKey = "STRING_MSG_AOS_QUIT";

// Screens whose aspect falls in this band (tablets and near-square windows) fit by width; the
// layer templates' own weight suits phones.
constexpr float kScaleByWidthMinRatio = 1.2f;
constexpr float kScaleByWidthMaxRatio = 1.61f;

constexpr eUIType kPriorityLayers[] = {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Priority_3};

bool IsLayer(eUIType uiType) {
  return std::find(std::begin(kPriorityLayers), std::end(kPriorityLayers), uiType) != std::end(kPriorityLayers);
}

// A handle may still give an object that the engine no longer counts as alive, so both are tested
// before the object is used.
engine::GameObject* AliveObject(const engine::Handle<engine::GameObject>& handle) {
  engine::GameObject* pObject = handle.Get();
  return engine::IsAlive(pObject) ? pObject : nullptr;
}

// Looks at the object's own active flag, not at those of its parents.
bool IsShown(const engine::Handle<engine::GameObject>& handle) {
  const engine::GameObject* pObject = AliveObject(handle);
  return pObject && pObject->ActiveSelf();
}

bool StackHolds(const std::vector<engine::Handle<engine::GameObject>>& stack, const engine::GameObject* pObject) {
  return std::any_of(stack.begin(), stack.end(), [pObject](const auto& handle) { return handle.Get() == pObject; });
}

// The first registration of a name wins, so a template registered earlier is not replaced.
void RegisterOnce(std::string_view strName, engine::Prefab::Factory fnBuild) {
  if (!assets::AssetRegistry::HasTemplate(strName))
    assets::AssetRegistry::RegisterTemplate(std::string(strName), std::move(fnBuild));
}

// The string-table text of a value name; before the manager is made, the name itself.
std::string TextOf(std::string_view strKey) {
  if (!StringTableManager::HasInstance()) return std::string(strKey);
  return StringTableManager::Instance()->GetString(strKey);
}

// Deferred-screen parameters arrive as loosely typed values; a missing or mistyped one reads as absent.
const std::any* Param(const std::vector<std::any>& arrData, size_t nIndex) {
  return nIndex < arrData.size() && arrData[nIndex].has_value() ? &arrData[nIndex] : nullptr;
}

// any_cast on a pointer gives null for another type instead of throwing, and the type must match
// exactly. The null returned for a missing value or a non-array reaches the screen as "no
// rewards".
json::NodePtr ParamJsonArray(const std::vector<std::any>& arrData, size_t nIndex) {
  const std::any* pValue = Param(arrData, nIndex);
  const auto* pNode = pValue ? std::any_cast<json::NodePtr>(pValue) : nullptr;
  return pNode && *pNode && (*pNode)->IsArray() ? *pNode : nullptr;
}

// Takes a std::string or a const char*, the two forms a caller's text may have in a std::any. On
// false strOut is untouched, so the caller's default stands.
bool ParamString(const std::vector<std::any>& arrData, size_t nIndex, std::string& strOut) {
  const std::any* pValue = Param(arrData, nIndex);
  if (!pValue) return false;
  if (const auto* pString = std::any_cast<std::string>(pValue)) return strOut = *pString, true;
  if (const auto* pText = std::any_cast<const char*>(pValue); pText && *pText) return strOut = *pText, true;
  return false;
}

// Only an exact int is taken: an enum or a long reads as absent and nOut keeps its default.
bool ParamInt(const std::vector<std::any>& arrData, size_t nIndex, int& nOut) {
  const std::any* pValue = Param(arrData, nIndex);
  if (!pValue) return false;
  if (const auto* pInt = std::any_cast<int>(pValue)) return nOut = *pInt, true;
  return false;
}

bool ParamBool(const std::vector<std::any>& arrData, size_t nIndex, bool& bOut) {
  const std::any* pValue = Param(arrData, nIndex);
  if (!pValue) return false;
  if (const auto* pBool = std::any_cast<bool>(pValue)) return bOut = *pBool, true;
  return false;
}

// Hands the parameters over by screen id; a screen without the expected component gets nothing.
void HandParameters(eUIType uiType, engine::GameObject& screen, const std::vector<std::any>& arrData) {
  switch (uiType) {
    case eUIType::Pf_Ui_Reward_ResultPopup:
    case eUIType::Pf_Ui_Reward_Big_ResultPopup:
      if (auto* pPopup = screen.GetComponent<UI_Chest_ResultPopupBase>()) {
        // The data is set before the animation starts, as in the other cases, where the call that
        // follows works on what was handed over.
        pPopup->m_arrRewardItem = ParamJsonArray(arrData, 0);
        pPopup->RunAnimation();
      }
      break;
    case eUIType::Pf_Ui_Reward_Big_ItemPopup:
      if (auto* pPopup = screen.GetComponent<UI_Chest_Item_ResultPopupBase>()) {
        pPopup->m_arrRewardItem = ParamJsonArray(arrData, 0);
        pPopup->RunAnimation();
      }
      break;
    case eUIType::Pf_Ui_Character_Get:
      if (auto* pPopup = screen.GetComponent<UI_CharacterGet_Main>()) {
        std::string strTemplateKey;
        // Without a key the string stays empty and the lookup is made with that; without a
        // template source the screen gets null.
        ParamString(arrData, 0, strTemplateKey);
        const ICharacterGetTemplates* pTemplates = CharacterGetTemplates::Get();
        pPopup->m_CharTemplateData = pTemplates ? pTemplates->GetCharacterTemplate(strTemplateKey) : nullptr;
        // A missing second parameter leaves team setting enabled.
        bool bTeamSetting = true;
        ParamBool(arrData, 1, bTeamSetting);
        pPopup->m_bEnableTeamSetting = bTeamSetting;
        pPopup->Refresh();
      }
      break;
    case eUIType::Pf_Ui_Guild_Weapon_Reward_Popup:
      if (auto* pPopup = screen.GetComponent<UI_Guild_WeaponReward_Main>()) {
        int nMode = 0;
        ParamInt(arrData, 0, nMode);
        pPopup->SetMode(nMode, ParamJsonArray(arrData, 1));
      }
      break;
    default:
      break;
  }
}

}  // namespace

// The order matters because the first registration of a name is kept: screens with builders of
// their own come before the loop, which gives a bare rect transform to the ids still without one.
void RegisterDefaultScreenTemplates() {
  RegisterOnce(ToString(eUIType::Pf_Ui_MessageBox), &UI_MessageBox_Main::BuildTemplate);
  RegisterOnce(ToString(eUIType::Pf_Ui_Popup), [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<UI_Popup_EventHandler>();
  });
  RegisterDeferredPopupTemplates();
  UI_MiniLoading_Main::RegisterTemplate();
  RegisterOnce(UI_GlobalTouch_Handler::kTouchEffectTemplate,
               [](engine::GameObject& root) { root.AddComponent<ui::RectTransform>(); });
  for (int n = static_cast<int>(eUIType::Pf_Ui_Priority_1); n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
    const eUIType uiType = static_cast<eUIType>(n);
    const std::string_view strName = ToString(uiType);
    // Values without a name have no screen to register.
    if (strName.empty()) continue;
    if (uiType == eUIType::Pf_Ui_Network_Connection_Error) {
      UI_NetworkError_Main::RegisterBuiltInTemplate();
    } else if (IsLayer(uiType)) {
      // The enum value is captured by copy for a builder that runs later, and becomes the canvas's
      // sorting order, so a layer with a higher value is drawn above. The scaler's 1 fits by
      // height; MakePriority changes it to 0 on wide-fitting screens.
      RegisterOnce(strName, [n](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        root.AddComponent<ui::Canvas>()->SetSortingOrder(n);
        root.AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1);
      });
    } else {
      RegisterOnce(strName, [](engine::GameObject& root) { root.AddComponent<ui::RectTransform>(); });
    }
  }
  RegisterOnce(ToString(eDefaultTouchHandler::Pf_UI_Global_Touch), [](engine::GameObject& root) {
    auto* pHandler = root.AddComponent<UI_GlobalTouch_Handler>();
    // The effect is content: a "ui" bundle that lists it gives touches their effect. The handler
    // is made as soon as "ui" is loaded, before the manager holds the bundle.
    if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
      pHandler->m_prefabTouchEffect = pBundle->LoadTemplate(UI_GlobalTouch_Handler::kTouchEffectTemplate);
    }
  });
}

void UIManager::InitData() {
  // Comes before the routines, which look templates up by name.
  RegisterDefaultScreenTemplates();

  // Raised before the routine starts and lowered at its end, so the count cannot reach its old
  // value while the work is still running.
  LOAD_COUNT(LOAD_COUNT() + 1);
  StartRoutine(_IconAtlasRoutine());
  LOAD_COUNT(LOAD_COUNT() + 1);
  StartRoutine(_GlobalTouchRoutine());

  // Set before the start: the routine tests it at the top of its loop and ends for good once it
  // finds it false.
  bQueueMessage = true;
  StartRoutine(_MessageBoxRoutine());
  StartRoutine(_NetworkCheckRoutine());

  AddUpdateAction(engine::Action::Bind(this, &UIManager::_BackKey));
}

// ---- Routines ----

engine::Routine UIManager::_IconAtlasRoutine() {
  while (!assets::AssetBundleManager::IsManifestLoaded()) co_await engine::NextFrame{};
  co_await assets::AssetBundleManager::LoadAssetAsync(VornaGlobal::ASSET_BUNDLE_UI, VornaGlobal::ASSET_BUNDLE_UI);
  co_await assets::AssetBundleManager::LoadAssetAsync(kIconBundle, kIconBundle);

  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(kIconBundle)) {
    // The manager keeps a plain pointer to the bundle, so it retains it first.
    pBundle->Retain();
    m_IconBundle = pBundle;
  }
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
    pBundle->Retain();
    m_UIBundle = pBundle;
  }
  // Comes after m_UIBundle is set, because the layers are made from its templates. Without the
  // bundle no layer is recorded, and IsPriorityLoadComplete stays false.
  MakePriority();
  // Missing bundles do not hold start-up: screens then report null to their callers instead.
  LOAD_COUNT(LOAD_COUNT() - 1);
}

engine::Routine UIManager::_GlobalTouchRoutine() {
  while (!assets::AssetBundleManager::IsManifestLoaded()) co_await engine::NextFrame{};
  const std::string_view strName = ToString(eDefaultTouchHandler::Pf_UI_Global_Touch);
  std::shared_ptr<assets::AsyncOperation> op =
      assets::AssetBundleManager::LoadAssetAsync(VornaGlobal::ASSET_BUNDLE_UI, strName);
  co_await op;
  assets::AssetBundle* pBundle = op->Bundle();
  // A bundle that did not load and one without the template end alike: nothing is made.
  if (engine::Prefab* pPrefab = pBundle ? pBundle->LoadTemplate(strName) : nullptr) {
    engine::Instantiate(*pPrefab, VornaGlobal::GetDummyTransform());
  }
  // Without the template there are no touch effects; start-up goes on regardless.
  LOAD_COUNT(LOAD_COUNT() - 1);
}

engine::Routine UIManager::_MessageBoxRoutine() {
  WaitForSecondsRealTimeOptimized wait(kQueueSeconds);
  while (bQueueMessage) {
    _QueuePass();
    // One wait object serves every round, so its time is renewed before each await.
    wait.RefreshTime();
    co_await wait;
  }
}

// Starts at most one thing per pass, message boxes first. A box that has to wait for the one on
// screen does not hold up the queued screens, which are looked at in the same pass.
void UIManager::_QueuePass() {
  if (!m_listMessageBoxData.empty() && !IsShowingMessageBox()) {
    MakeUI(m_listMessageBoxData.front().PRIORITY, eUIType::Pf_Ui_MessageBox,
           UI_LoadCompleteFunc(std::bind_front(&UIManager::_MessageBoxLoadComplete, this)), false);
    return;
  }
  if (m_listAddMakeUIData.empty()) return;
  // An entry stays at the front for as long as its screen lives: RUN marks it as started, MAKE
  // that its screen came. With A and B queued, one pass makes A, later passes do nothing while A
  // is alive, and the first pass after A is gone erases it and makes B.
  const stAddMakeUIData& first = m_listAddMakeUIData.front();
  // Taken before the erase below, which ends the reference to the front entry.
  const bool bAlive = engine::IsAlive(first.MAKE_UI.Get());
  if (first.MAKE && !bAlive) {
    m_listAddMakeUIData.erase(m_listAddMakeUIData.begin());
    if (!m_listAddMakeUIData.empty()) _MakeNextAddMakeUI();
  } else if (!first.MAKE && !first.RUN && !bAlive) {
    _MakeNextAddMakeUI();
  }
}

void UIManager::_MakeNextAddMakeUI() {
  stAddMakeUIData& first = m_listAddMakeUIData.front();
  // Set before MakeUI, which runs the callback before it returns; the callback may erase this
  // entry, so it cannot be written afterwards.
  first.RUN = true;
  // Copied: the callback changes the queue.
  const eUIType priorityUI = first.PRIORITY;
  const eUIType uiType = first.UI_TYPE;
  MakeUI(priorityUI, uiType, UI_LoadCompleteFunc(std::bind_front(&UIManager::_AddMakeUILoadComplete, this)), false);
}

void UIManager::_MessageBoxLoadComplete(eUIType /*priorityUI*/, eUIType /*uiType*/, engine::GameObject* makeUI) {
  if (m_listMessageBoxData.empty()) return;
  // Taken also when no screen came: that box is dropped and the next one tried on the next pass.
  const stMessageBoxData box = std::move(m_listMessageBoxData.front());
  // Removed before the box is filled in, so the queue no longer holds this entry if the box's
  // set-up queues another one.
  m_listMessageBoxData.erase(m_listMessageBoxData.begin());
  if (!engine::IsAlive(makeUI)) return;
  auto* pBox = makeUI->GetComponent<UI_MessageBox_Main>();
  if (!pBox) return;

  pBox->Set(box.TITLE, box.DESC, true, box.MESSAGE_BOX_TYPE, box.ON_SUBMIT, box.ON_CANCEL, box.SUBMIT_BUTTON_TEXT,
            box.CANCEL_BUTTON_TEXT);
  // Over open screens the box joins the screen stack without hiding the one below. STACK_EXIT
  // tells the box which case it is, so it must agree with whether AddStackUI was called.
  if (m_stackUI.empty()) {
    pBox->STACK_EXIT(false);
  } else {
    AddStackUI(makeUI, false);
    pBox->STACK_EXIT(true);
  }
}

void UIManager::_AddMakeUILoadComplete(eUIType /*priorityUI*/, eUIType uiType, engine::GameObject* makeUI) {
  if (m_listAddMakeUIData.empty()) return;
  // An entry whose screen could not be made is dropped, so it does not block the queue; the next
  // one starts on a later pass.
  if (!engine::IsAlive(makeUI)) {
    m_listAddMakeUIData.erase(m_listAddMakeUIData.begin());
    return;
  }
  stAddMakeUIData& first = m_listAddMakeUIData.front();
  // These two let _QueuePass notice when the screen is gone, and they are written before the
  // parameters are handed over, after which the reference may no longer hold.
  first.MAKE = true;
  first.MAKE_UI = makeUI;
  // Copied: a screen may queue further screens while it takes its parameters.
  const std::vector<std::any> arrData = first.ARR_DATA;
  HandParameters(uiType, *makeUI, arrData);
}

engine::Routine UIManager::_NetworkCheckRoutine() {
  WaitForSecondsRealTimeOptimized wait(kNetworkCheckSeconds);
  for (;;) {
    // Each pass uses up one skip: with a count of 2, passes at 0 and 3 seconds are skipped and the
    // clock is asked at 6.
    if (m_nNetworkCheckSkipCount >= 1) {
      // Right after a return from the background the clock has not been asked yet.
      --m_nNetworkCheckSkipCount;
    } else if (!VornaTimeManager::Instance()->IsValidTime() &&
               !m_dicUI.contains(eUIType::Pf_Ui_Network_Connection_Error)) {
      // Reached only without a record of the error screen, so a standing error is not opened
      // twice. If the screen could not be made there is no record, and the next pass tries again.
      MakeUI(
          eUIType::None, eUIType::Pf_Ui_Network_Connection_Error,
          [](eUIType, eUIType, engine::GameObject* pObject) {
            if (pObject) pObject->GetTransform()->SetPosition({5000, -5000, 5000});
          },
          false);
    }
    wait.RefreshTime();
    co_await wait;
  }
}

// ---- Making and looking up screens ----

void UIManager::MakeUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bRootUI) {
  _MakeUI(priorityUI, uiType, callback, bRootUI, false, true);
}

// A preloaded screen is never a root screen and does not hide any; bHide leaves it made but
// inactive until it is asked for.
void UIManager::MakePreLoadUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bHide) {
  _MakeUI(priorityUI, uiType, callback, false, true, !bHide);
}

void UIManager::_MakeUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bRootUI,
                        bool bPreLoad, bool bShow) {
  // The callback runs last: it may make, stack or destroy screens itself.
  auto notify = [&](engine::GameObject* pObject) {
    if (callback) callback(priorityUI, uiType, pObject);
  };

  // A recorded screen is reused: it is switched on or off but not built again or moved to another
  // layer. A record whose object has gone takes this path too, so no new screen is made and
  // callbacks test what they get with IsAlive.
  if (auto it = m_dicUI.find(uiType); it != m_dicUI.end()) {
    engine::GameObject* pObject = it->second.UI_OBJECT.Get();
    if (engine::GameObject* pAlive = AliveObject(it->second.UI_OBJECT)) pAlive->SetActive(bShow);
    // An ordinary screen covers its layer, so that layer's root screens are hidden; preloaded and
    // root screens leave them alone.
    if (!bPreLoad && !bRootUI) RootUIDisable(priorityUI);
    notify(pObject);
    return;
  }

  // Null for an id without a name, before the "ui" bundle is held, and when the bundle lacks the
  // template. The callback still runs, so a queue waiting for it moves on.
  engine::Prefab* pPrefab = GetUIPrefab(ToString(uiType));
  if (!pPrefab) {
    notify(nullptr);
    return;
  }

  engine::Transform* pLayer = nullptr;
  // A layer that was asked for but is not recorded leaves the screen without a parent; it is then
  // neither kept across scene loads nor does it hide root screens.
  const bool bLayerMade = priorityUI != eUIType::None && m_dicUI.contains(priorityUI);
  if (bLayerMade) {
    if (engine::GameObject* pLayerObject = AliveObject(m_dicUI[priorityUI].UI_OBJECT))
      pLayer = pLayerObject->GetTransform();
  }
  // Built under its layer, so the screen's own set-up already sees the canvas it draws in.
  engine::GameObject* pInstance = engine::Instantiate(*pPrefab, pLayer);
  // A screen without a layer has no parent that would keep it, so it is marked to outlive scene
  // changes itself. The layers are made this way, and their children stay with them.
  if (priorityUI == eUIType::None) {
    engine::DontDestroyOnLoad(pInstance);
  } else if (bLayerMade) {
    if (pLayer) {
      // Puts the screen at its layer's own origin and scale, wherever the template was placed.
      pInstance->GetTransform()->SetLocalPosition({0, 0, 0});
      pInstance->GetTransform()->SetLocalScale(engine::Vector3::One());
    }
    if (!bPreLoad && !bRootUI) RootUIDisable(priorityUI);
  }
  if (bPreLoad) pInstance->SetActive(bShow);

  // Recorded before the callback runs, so a callback that looks up, stacks or destroys the screen
  // finds it. A preloaded screen is recorded under no layer, even when it was built under one.
  m_dicUI[uiType] = stUIStatus{bPreLoad ? eUIType::None : priorityUI, pInstance, !bPreLoad && bRootUI};
  notify(pInstance);
}

engine::Prefab* UIManager::GetUIPrefab(std::string_view strName) {
  if (strName.empty() || !m_UIBundle) return nullptr;
  return m_UIBundle->LoadTemplate(strName);
}

// Gives a copy of the record, so later changes do not show in it. True says only that there is a
// record; its object may be gone.
bool UIManager::GetLoadUI(eUIType uiType, stUIStatus& status) const {
  auto it = m_dicUI.find(uiType);
  if (it == m_dicUI.end()) return false;
  status = it->second;
  return true;
}

// Loads from the built-in resources rather than the "ui" bundle, so it also works before that
// bundle is held. The result has no layer and is not a root screen.
engine::GameObject* UIManager::ShowUI(eUIType uiType) {
  auto it = m_dicUI.find(uiType);
  if (it == m_dicUI.end()) {
    engine::Prefab* pPrefab = assets::Resources::LoadTemplate(ToString(uiType));
    if (!pPrefab) return nullptr;
    engine::GameObject* pInstance = engine::Instantiate(*pPrefab);
    engine::DontDestroyOnLoad(pInstance);
    // Kept off until it is recorded; the common path below then switches it on, just like a screen
    // that was hidden before.
    pInstance->SetActive(false);
    it = m_dicUI.insert_or_assign(uiType, stUIStatus{eUIType::None, pInstance, false}).first;
  }
  engine::GameObject* pObject = it->second.UI_OBJECT.Get();
  if (engine::IsAlive(pObject) && !pObject->ActiveSelf()) pObject->SetActive(true);
  return pObject;
}

// The object and its record stay, so ShowUI or MakeUI brings the same screen back with its state.
void UIManager::HideUI(eUIType uiType) {
  auto it = m_dicUI.find(uiType);
  if (it == m_dicUI.end()) return;
  if (engine::GameObject* pObject = AliveObject(it->second.UI_OBJECT); pObject && pObject->ActiveSelf()) {
    pObject->SetActive(false);
  }
}

void UIManager::DestroyUI(eUIType uiType) {
  auto it = m_dicUI.find(uiType);
  if (it == m_dicUI.end()) return;
  // A record whose screen went by other means stays: the id keeps reading as made.
  engine::GameObject* pObject = AliveObject(it->second.UI_OBJECT);
  if (!pObject) return;
  // Erased first, so the id is free for a new screen at once. The stacks are not touched: a handle
  // left there goes dead and is dropped by a later close.
  m_dicUI.erase(it);
  engine::Destroy(pObject);
}

// Acts only on a recorded object; _DestroyStackObject also destroys one without a record.
void UIManager::DestroyUI(engine::GameObject* pObject) {
  eUIType uiType = eUIType::None;
  if (!pObject || !_FindUIType(pObject, uiType)) return;
  m_dicUI.erase(uiType);
  engine::Destroy(pObject);
}

// The records are keyed by id, so finding one by its object means looking through them. uiType is
// written only on a match.
bool UIManager::_FindUIType(const engine::GameObject* pObject, eUIType& uiType) const {
  if (!pObject) return false;
  for (const auto& [type, status] : m_dicUI) {
    if (status.UI_OBJECT.Get() == pObject) {
      uiType = type;
      return true;
    }
  }
  return false;
}

// A stacked object need not have been made by MakeUI, so the record is erased if there is one and
// the object is destroyed either way. Null stands for an entry whose object is already gone.
void UIManager::_DestroyStackObject(engine::GameObject* pObject) {
  if (!pObject) return;
  eUIType uiType = eUIType::None;
  if (_FindUIType(pObject, uiType)) m_dicUI.erase(uiType);
  engine::Destroy(pObject);
}

// Counts records only, so a layer still passes if its object was destroyed later.
bool UIManager::IsPriorityLoadComplete() const {
  return std::all_of(std::begin(kPriorityLayers), std::end(kPriorityLayers),
                     [this](eUIType layer) { return m_dicUI.contains(layer); });
}

void UIManager::MakePriority() {
  for (eUIType layer : kPriorityLayers) {
    const float fN = static_cast<float>(static_cast<int>(layer));
    // The layers are preloaded without a parent layer and visible, which keeps them across scene
    // loads and lets later screens be built under them.
    MakePreLoadUI(
        eUIType::None, layer,
        [fN](eUIType, eUIType, engine::GameObject* pObject) {
          if (!pObject) return;
          // The layers sit far apart and away from the world, so their cameras never
          // see each other's screens.
          pObject->GetTransform()->SetPosition({-10000.f * fN, 1000, 1000});
          if (ui::Screen::Height() <= 0) return;
          const float fRatio = static_cast<float>(ui::Screen::Width()) / static_cast<float>(ui::Screen::Height());
          // A screen of 2048 by 1536 has the ratio 1.33 and falls in the band, so it fits by
          // width; 1920 by 1080 gives 1.78 and keeps the template's fit by height.
          if (fRatio < kScaleByWidthMinRatio || fRatio > kScaleByWidthMaxRatio) return;
          if (auto* pScaler = pObject->GetComponentInChildren<ui::CanvasScaler>(true))
            pScaler->SetMatchWidthOrHeight(0);
        },
        false);
  }
}

// Shows the root screens of every layer, while RootUIDisable hides those of one layer only.
void UIManager::RootUIEnable() {
  // Collected first: a screen's enable hooks may make or destroy screens.
  std::vector<engine::GameObject*> listRoot;
  for (const auto& [type, status] : m_dicUI) {
    if (engine::GameObject* pObject = AliveObject(status.UI_OBJECT); pObject && status.IS_ROOT_UI)
      listRoot.push_back(pObject);
  }
  for (engine::GameObject* pObject : listRoot) pObject->SetActive(true);
}

void UIManager::RootUIDisable(eUIType priorityUI) {
  // Collected before any is switched off, since disable hooks could change m_dicUI during the
  // walk.
  std::vector<engine::GameObject*> listRoot;
  for (const auto& [type, status] : m_dicUI) {
    engine::GameObject* pObject = AliveObject(status.UI_OBJECT);
    if (pObject && status.IS_ROOT_UI && status.PriorityUI == priorityUI) listRoot.push_back(pObject);
  }
  for (engine::GameObject* pObject : listRoot) pObject->SetActive(false);
}

// ---- Stacks ----

void UIManager::AddStackUI(engine::GameObject* pObject, bool bPrevUIHide) {
  // An object already on the stack is refused before anything is hidden; a second entry would be
  // closed twice.
  if (!pObject || StackHolds(m_stackUI, pObject)) return;
  if (bPrevUIHide && !m_stackUI.empty()) {
    // Only the top is hidden. Closing the new screen makes it the top again and switches it back
    // on.
    if (engine::GameObject* pTop = AliveObject(m_stackUI.back())) pTop->SetActive(false);
  }
  m_stackUI.emplace_back(pObject);
}

void UIManager::AddStackPopupUI(engine::GameObject* pObject) {
  if (!pObject || StackHolds(m_stackPopupUI, pObject)) return;
  // Works on a copy because hiding a popup may run code that changes the stack. All earlier popups
  // are hidden, so only the newest shows.
  const std::vector<engine::Handle<engine::GameObject>> listPopup = m_stackPopupUI;
  for (const auto& handle : listPopup) {
    if (engine::GameObject* pPopup = AliveObject(handle)) pPopup->SetActive(false);
  }
  m_stackPopupUI.emplace_back(pObject);
}

// Shows the next screen but not the root screens: when the stack runs empty, that is left to the
// caller, as CloseForceStackUI and _BackKey do. The returned object has already been given to
// Destroy, so it serves only to tell which one it was; it is null for a dead entry.
engine::GameObject* UIManager::CloseStackUI() {
  if (m_stackUI.empty()) return nullptr;
  engine::GameObject* pObject = m_stackUI.back().Get();
  // Popped before the destroy, so the stack no longer names the object while it goes.
  m_stackUI.pop_back();
  _DestroyStackObject(pObject);
  if (!m_stackUI.empty()) {
    if (engine::GameObject* pTop = AliveObject(m_stackUI.back())) pTop->SetActive(true);
  }
  return pObject;
}

void UIManager::CloseForceStackUI() {
  if (m_stackUI.empty()) return;
  CloseStackUI();
  if (m_stackUI.empty()) _ReturnToRootScreens();
}

void UIManager::CloseStackPopupUI() {
  if (m_stackPopupUI.empty()) return;
  engine::GameObject* pObject = m_stackPopupUI.back().Get();
  m_stackPopupUI.pop_back();
  if (m_HelpClicks > 2) m_HelpClicks = 0;

  // A popup that is also a stacked screen (a message box over open screens) leaves both stacks.
  if (pObject && !m_stackUI.empty() && m_stackUI.back().Get() == pObject) {
    CloseStackUI();
    if (m_stackUI.empty()) _ReturnToRootScreens();
  }
  _DestroyStackObject(pObject);

  if (m_stackPopupUI.empty()) return;
  // The popup below was hidden when this one opened, so it is shown again. If it has gone
  // meanwhile, its entry is dropped and nothing is shown in its place.
  if (engine::GameObject* pTop = AliveObject(m_stackPopupUI.back())) {
    pTop->SetActive(true);
  } else {
    m_stackPopupUI.pop_back();
  }
}

// Closes from the top without showing the screens in between, and leaves the root screens as they
// are. Each entry is popped before its object is destroyed, so dead entries do not hold up the
// loop.
void UIManager::AllCloseStackUI() {
  while (!m_stackUI.empty()) {
    engine::GameObject* pObject = m_stackUI.back().Get();
    m_stackUI.pop_back();
    _DestroyStackObject(pObject);
  }
}

void UIManager::AllCloseStackPopupUI() {
  while (!m_stackPopupUI.empty()) {
    engine::GameObject* pObject = m_stackPopupUI.back().Get();
    m_stackPopupUI.pop_back();
    _DestroyStackObject(pObject);
  }
}

// Hides the top screen but keeps its entry, so ResumeStackUI can show it again.
void UIManager::StopStackUI() {
  if (m_stackUI.empty()) return;
  if (engine::GameObject* pTop = AliveObject(m_stackUI.back())) pTop->SetActive(false);
}

void UIManager::ResumeStackUI() {
  if (m_stackUI.empty()) return;
  if (engine::GameObject* pTop = AliveObject(m_stackUI.back())) pTop->SetActive(true);
}

// True only for the top popup, not for one further down the stack.
bool UIManager::HasStackPopupUI(const engine::GameObject* pObject) const {
  return pObject && !m_stackPopupUI.empty() && m_stackPopupUI.back().Get() == pObject;
}

// Hidden and dead entries do not count: with a single stacked screen and no popups, this is false
// after StopStackUI although the stack is not empty.
bool UIManager::IsOpenStackUI() const {
  return std::any_of(m_stackUI.begin(), m_stackUI.end(), IsShown) ||
         std::any_of(m_stackPopupUI.begin(), m_stackPopupUI.end(), IsShown);
}

void UIManager::_ReturnToRootScreens() {
  // The top bar may not exist yet or any more; the root screens come back regardless.
  if (ITopBarMode* pTopBar = TopBarMode::Get()) pTopBar->SetNormalMode();
  RootUIEnable();
}

// ---- Message boxes ----

void UIManager::OpenMessageBox(std::string strTitle, std::string strDesc, eMessageBoxType messageBoxType,
                               std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI,
                               std::string strSubmitButtonText, std::string strCancelButtonText) {
  // Nothing opens here: boxes are shown one at a time in the order they were queued, from the next
  // queue pass on.
  m_listMessageBoxData.push_back(stMessageBoxData{priorityUI, std::move(strTitle), std::move(strDesc), messageBoxType,
                                                  std::move(onSubmit), std::move(onCancel),
                                                  std::move(strSubmitButtonText), std::move(strCancelButtonText)});
}

void UIManager::OpenMessageBox(eMessageBoxTitleType titleType, std::string strDesc, eMessageBoxType messageBoxType,
                               std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI,
                               std::string strSubmitButtonText, std::string strCancelButtonText) {
  // The title is looked up now, so a queued box keeps the language of the moment it was asked for.
  OpenMessageBox(TextOf(ToString(titleType)), std::move(strDesc), messageBoxType, std::move(onSubmit),
                 std::move(onCancel), priorityUI, std::move(strSubmitButtonText), std::move(strCancelButtonText));
}

void UIManager::OpenMessageBox(eMessageBoxTitleType titleType, eMessageBoxDescType descType,
                               eMessageBoxType messageBoxType, std::function<void()> onSubmit,
                               std::function<void()> onCancel, eUIType priorityUI) {
  OpenMessageBox(TextOf(ToString(titleType)), TextOf(ToString(descType)), messageBoxType, std::move(onSubmit),
                 std::move(onCancel), priorityUI);
}

void UIManager::AddMakeUI(eUIType priorityUI, eUIType uiType, std::vector<std::any> arrData) {
  // Starts without a screen and with both flags false, the state in which _QueuePass takes an
  // entry up.
  m_listAddMakeUIData.push_back(stAddMakeUIData{priorityUI, uiType, std::move(arrData), nullptr, false, false});
}

bool UIManager::IsShowingMessageBox() const {
  auto it = m_dicUI.find(eUIType::Pf_Ui_MessageBox);
  // A box that was hidden keeps its record, so the record alone does not mean that one is on
  // screen.
  return it != m_dicUI.end() && IsShown(it->second.UI_OBJECT);
}

void UIManager::_CloseShowingMessageBox() {
  // The box's exit button: neither action runs.
  stUIStatus status;
  if (GetLoadUI(eUIType::Pf_Ui_MessageBox, status)) {
    if (auto* pBox = status.UI_OBJECT.Get() ? status.UI_OBJECT->GetComponent<UI_MessageBox_Main>() : nullptr) {
      pBox->OnClickExit();
      return;
    }
  }
  // A box template without its component closes the same way: over stacked popups it is itself
  // the top popup; otherwise it is destroyed by id and any screen-stack entry it had turns dead,
  // to be popped by the next close.
  if (m_stackPopupUI.empty()) {
    DestroyUI(eUIType::Pf_Ui_MessageBox);
  } else {
    CloseStackPopupUI();
  }
}

void UIManager::ShowMiniLoading() {
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Show("");
}

void UIManager::HideMiniLoading() {
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Hide();
}

// ---- Icons ----

std::shared_ptr<ui::Sprite> UIManager::GetIconSprite(const std::string& strName) {
  if (strName.empty()) return nullptr;
  if (auto it = m_dicLoadIcon.find(strName); it != m_dicLoadIcon.end()) return it->second;
  if (!m_IconBundle) return nullptr;
  // Misses are not remembered: an icon shipped with a later bundle is found on the next ask.
  std::shared_ptr<ui::Sprite> pSprite = m_IconBundle->LoadSprite(strName);
  // The stored pointer shares ownership, so a sprite found once stays loaded and later asks skip
  // the bundle.
  if (pSprite) m_dicLoadIcon.emplace(strName, pSprite);
  return pSprite;
}

// ---- Back key ----

void UIManager::_BackKey() {
  if (!ui::Input::GetKeyDown(ui::eKeyCode::Escape)) return;
  const StateManager* pStateManager = StateManager::Instance();
  const BaseState* pState = pStateManager ? pStateManager->CURRENT_STATE() : nullptr;
  // The key is ignored while there is no current state and during the prologue.
  if (!pState || pState->STATE_TYPE() == eStateType::STATE_TYPE_PROLOGUE) return;
  // These two must be answered by their own buttons.
  if (m_dicUI.contains(eUIType::Pf_Ui_WraithArea_Result) || m_dicUI.contains(eUIType::Pf_Ui_Nickname_Change_Popup))
    return;

  // One press closes one thing, the frontmost first: the message box, then a popup, a stacked
  // screen, an attendance wheel. The quit question comes only when none of these is open.
  if (IsShowingMessageBox()) {
    _CloseShowingMessageBox();
    return;
  }

  if (IsOpenStackUI()) {
    if (!m_stackPopupUI.empty()) {
      // Returns without showing the root screens; the close does that itself when the popup was
      // also the last stacked screen.
      CloseStackPopupUI();
      return;
    }
    CloseStackUI();
    // With two screens stacked, the first press closes the upper and stops here; the second closes
    // the last one, resets the top bar and goes on to show the root screens.
    if (!m_stackUI.empty()) return;
    if (ITopBarMode* pTopBar = TopBarMode::Get()) pTopBar->SetNormalMode();
  } else if (m_dicUI.contains(eUIType::Pf_Ui_Attendance_Wheel_Popup)) {
    DestroyUI(eUIType::Pf_Ui_Attendance_Wheel_Popup);
  } else if (m_dicUI.contains(eUIType::Pf_Ui_Attendance_Wheel_Spring_2019)) {
    DestroyUI(eUIType::Pf_Ui_Attendance_Wheel_Spring_2019);
  } else {
    // The box is only queued here, and nothing was closed, so the root screens are left as they
    // are.
    OpenMessageBox(kQuitTitleKey, kQuitDescKey, eMessageBoxType::OK_CANCEL, &device::Application::Quit, nullptr,
                   eUIType::Pf_Ui_Priority_2);
    return;
  }
  RootUIEnable();
}
