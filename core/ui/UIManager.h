#pragma once
// The one place through which every screen is made, shown, hidden, stacked, closed and destroyed.
// Screens are known by eUIType; each hangs under one of three priority layers, and a screen stack
// and a popup stack are unwound by the back key and the close buttons.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace assets {
class AssetBundle;
}
namespace engine {
class Prefab;
}

// Priority layer, screen id, the made screen (null when nothing could be made).
using UI_LoadCompleteFunc = std::function<void(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI)>;

struct stUIStatus {
  eUIType PriorityUI = eUIType::None;
  engine::Handle<engine::GameObject> UI_OBJECT;
  bool IS_ROOT_UI = false;
};

// Gives every screen id, the global-touch template and the network-error screen a template factory,
// unless a screen registered its own first. Bundles list templates by name; these factories are what
// an instance is built from when the screen's own code has not registered anything richer.
void RegisterDefaultScreenTemplates();

class UIManager : public BaseManager<UIManager> {
 public:
  // One queued message box; the titles and texts are string-table keys or plain texts.
  struct stMessageBoxData {
    eUIType PRIORITY = eUIType::None;
    std::string TITLE;
    std::string DESC;
    eMessageBoxType MESSAGE_BOX_TYPE = eMessageBoxType::OK;
    std::function<void()> ON_SUBMIT;
    std::function<void()> ON_CANCEL;
    std::string SUBMIT_BUTTON_TEXT;
    std::string CANCEL_BUTTON_TEXT;
  };

  void InitData() override;

  // ---- Making and looking up screens ----
  void MakeUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bRootUI);
  void MakePreLoadUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bHide);
  engine::Prefab* GetUIPrefab(std::string_view strName);
  bool GetLoadUI(eUIType uiType, stUIStatus& status) const;
  engine::GameObject* ShowUI(eUIType uiType);
  void HideUI(eUIType uiType);
  void DestroyUI(eUIType uiType);
  void DestroyUI(engine::GameObject* pObject);
  bool IsPriorityLoadComplete() const;
  void MakePriority();
  void RootUIEnable();
  void RootUIDisable(eUIType priorityUI);
  const std::map<eUIType, stUIStatus>& DIC_UI() const { return m_dicUI; }

  // ---- Stacks ----
  void AddStackUI(engine::GameObject* pObject, bool bPrevUIHide);
  void AddStackPopupUI(engine::GameObject* pObject);
  engine::GameObject* CloseStackUI();
  void CloseForceStackUI();
  void CloseStackPopupUI();
  void AllCloseStackUI();
  void AllCloseStackPopupUI();
  void StopStackUI();
  void ResumeStackUI();
  bool HasStackPopupUI(const engine::GameObject* pObject) const;
  int GetStackCount() const { return static_cast<int>(m_stackUI.size()); }
  int GetStackPopupCount() const { return static_cast<int>(m_stackPopupUI.size()); }
  bool IsOpenStackUI() const;
  void CloseAddStackUI() {}

  // ---- Message boxes ----
  // Queued first in first out. The queue routine's pass that shows them one at a time comes with
  // the message-box screen; until then a queued box only waits.
  void OpenMessageBox(std::string strTitle, std::string strDesc, eMessageBoxType messageBoxType,
                      std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI,
                      std::string strSubmitButtonText = "", std::string strCancelButtonText = "");
  bool IsShowingMessageBox() const;
  const std::vector<stMessageBoxData>& MESSAGE_BOX_DATA() const { return m_listMessageBoxData; }

  // ---- Icons and loading indicators ----
  std::shared_ptr<ui::Sprite> GetIconSprite(const std::string& strName);
  void ShowLoadingUI(float) {}
  void HideLoadingUI() {}

  uint32_t m_HelpClicks = 0;
  int NETWORK_CHECK_SKIP_COUNT() const { return m_nNetworkCheckSkipCount; }
  void NETWORK_CHECK_SKIP_COUNT(int nCount) { m_nNetworkCheckSkipCount = nCount; }
  bool bQueueMessage = true;

  // Hooks for the parts of the screen framework that live with their own screens (top bar's normal
  // mode, the message-box queue): set by those parts when they exist.
  std::function<void()> m_fnTopBarNormalMode;

 private:
  engine::Routine _IconAtlasRoutine();
  engine::Routine _GlobalTouchRoutine();
  engine::Routine _MessageBoxRoutine();
  engine::Routine _NetworkCheckRoutine();
  void _BackKey();
  void _CloseShowingMessageBox();
  void _ReturnToRootScreens();
  // The close operations destroy what they pop, and forget its record when it is a made screen.
  void _DestroyStackObject(engine::GameObject* pObject);
  // The id of the made screen holding this object; false when none does.
  bool _FindUIType(const engine::GameObject* pObject, eUIType& uiType) const;
  // Makes or re-shows a screen; bPreLoad is MakePreLoadUI's way (root screens untouched, record
  // without a layer, shown or hidden by bShow).
  void _MakeUI(eUIType priorityUI, eUIType uiType, const UI_LoadCompleteFunc& callback, bool bRootUI, bool bPreLoad,
               bool bShow);

  std::map<eUIType, stUIStatus> m_dicUI;
  // Stacks as vectors: the top is the back; readers need to walk them.
  std::vector<engine::Handle<engine::GameObject>> m_stackUI;
  std::vector<engine::Handle<engine::GameObject>> m_stackPopupUI;
  std::map<std::string, std::shared_ptr<ui::Sprite>, std::less<>> m_dicLoadIcon;
  std::vector<stMessageBoxData> m_listMessageBoxData;
  assets::AssetBundle* m_IconBundle = nullptr;
  assets::AssetBundle* m_UIBundle = nullptr;
  int m_nNetworkCheckSkipCount = 0;
};
