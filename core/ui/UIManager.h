#pragma once
// The one place through which every screen is made, shown, hidden, stacked, closed and destroyed.
// Screens are known by eUIType; each hangs under one of three priority layers, and a screen stack
// and a popup stack are unwound by the back key and the close buttons.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/RegisteredInterface.h"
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

// Gives every screen id a template factory unless a screen registered its own first: the message
// box, the stage menu popup, the network-error screen and the deferred popups get their components,
// the others a plain rect; also the global-touch handler with its effect, and the small loading
// indicator as a built-in template. Bundles list templates by name; these factories are what
// an instance is built from when the screen's own code has not registered anything richer.
void RegisterDefaultScreenTemplates();

// The top bar is a screen above this library; when the stacks empty the manager puts it back in
// normal mode through the one implementation registered as TopBarMode, when there is one.
class ITopBarMode {
 public:
  virtual ~ITopBarMode() = default;
  virtual void SetNormalMode() = 0;
};
using TopBarMode = RegisteredInterface<ITopBarMode>;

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

  // One deferred screen: made when the one before it is destroyed, then handed ARR_DATA.
  struct stAddMakeUIData {
    eUIType PRIORITY = eUIType::None;
    eUIType UI_TYPE = eUIType::None;
    std::vector<std::any> ARR_DATA;
    engine::Handle<engine::GameObject> MAKE_UI;
    bool MAKE = false;  // the screen was made
    bool RUN = false;   // making it was started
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
  bool IsTopStackUI(const engine::GameObject* pObject) const {
    return pObject && !m_stackUI.empty() && m_stackUI.back().Get() == pObject;
  }
  int GetStackCount() const { return static_cast<int>(m_stackUI.size()); }
  int GetStackPopupCount() const { return static_cast<int>(m_stackPopupUI.size()); }
  bool IsOpenStackUI() const;
  void CloseAddStackUI() {}

  // ---- Message boxes and deferred screens ----
  // Both queues are first in first out and return at once. Every 0.2 s of real time one pass
  // makes the next box when none is showing (and does nothing else), or else advances the
  // deferred screens: the next one is made only after the one before it was destroyed.
  // Titles and texts are looked up once more as string-table keys when the box is filled, so a
  // key shows its text and any other text shows unchanged.
  void OpenMessageBox(std::string strTitle, std::string strDesc, eMessageBoxType messageBoxType,
                      std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI,
                      std::string strSubmitButtonText = "", std::string strCancelButtonText = "");
  // The title is the string-table text of the value's name.
  void OpenMessageBox(eMessageBoxTitleType titleType, std::string strDesc, eMessageBoxType messageBoxType,
                      std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI,
                      std::string strSubmitButtonText = "", std::string strCancelButtonText = "");
  // Title and text are the string-table texts of the two values' names; no button keys.
  void OpenMessageBox(eMessageBoxTitleType titleType, eMessageBoxDescType descType, eMessageBoxType messageBoxType,
                      std::function<void()> onSubmit, std::function<void()> onCancel, eUIType priorityUI);
  // The message-box screen is made, alive and shown.
  bool IsShowingMessageBox() const;
  const std::vector<stMessageBoxData>& MESSAGE_BOX_DATA() const { return m_listMessageBoxData; }
  // Parameters by screen: 53 and 54 [JSON reward array]; 55 the same; 56 [character template key,
  // team-setting shortcut flag]; 104 [mode, JSON reward array]. Other screens are only made.
  void AddMakeUI(eUIType priorityUI, eUIType uiType, std::vector<std::any> arrData = {});
  const std::vector<stAddMakeUIData>& ADD_MAKE_UI_DATA() const { return m_listAddMakeUIData; }

  // ---- Icons and loading indicators ----
  std::shared_ptr<ui::Sprite> GetIconSprite(const std::string& strName);
  void ShowLoadingUI(float) {}
  void HideLoadingUI() {}
  // The small loading indicator with its default text, when it exists.
  void ShowMiniLoading();
  void HideMiniLoading();

  uint32_t m_HelpClicks = 0;
  int NETWORK_CHECK_SKIP_COUNT() const { return m_nNetworkCheckSkipCount; }
  void NETWORK_CHECK_SKIP_COUNT(int nCount) { m_nNetworkCheckSkipCount = nCount; }
  bool bQueueMessage = true;

 private:
  engine::Routine _IconAtlasRoutine();
  engine::Routine _GlobalTouchRoutine();
  engine::Routine _MessageBoxRoutine();
  void _QueuePass();
  void _MessageBoxLoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _AddMakeUILoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _MakeNextAddMakeUI();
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
  std::vector<stAddMakeUIData> m_listAddMakeUIData;
  std::vector<stMessageBoxData> m_listMessageBoxData;
  assets::AssetBundle* m_IconBundle = nullptr;
  assets::AssetBundle* m_UIBundle = nullptr;
  int m_nNetworkCheckSkipCount = 0;
};
