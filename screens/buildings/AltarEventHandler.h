#pragma once
// The altars' showcase: a scene object with its own camera on which each altar the player owns
// has a target dummy and a ring of acolytes attacking it. It is made from the altar template's
// showcase asset when the altar screen opens (and by the altar's state), and dies with them.

#include <functional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/StateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class AltarTemplateData;
class Observer_Component;
class UI_Altar_Main;

namespace engine {
class Transform;
}
namespace render {
class Camera;
class SpriteRenderer;
}  // namespace render

class AltarEventHandler : public CacheObject {
 public:
  // The altar kinds have fixed keys: group 1 shows "ALTAR_1", 2 "ALTAR_2", 3 "ALTAR_3".
  static constexpr int kGroupCount = 3;
  static constexpr const char* kAltarKeys[kGroupCount] = {"ALTAR_1", "ALTAR_2", "ALTAR_3"};
  // The event that names the acolyte's target to its AI.
  static constexpr const char* kTargetEvent = "RATTON_TARGET";

  // Set in the asset.
  engine::Handle<render::Camera> m_Camera;
  engine::Handle<engine::Transform> m_TargetPoint;
  engine::Handle<engine::Transform> m_TargetPoint2;
  engine::Handle<engine::Transform> m_TargetPoint3;
  // An empty (null) entry is a place without an acolyte.
  std::vector<engine::Handle<engine::Transform>> m_arrAcolytePoint;
  std::vector<engine::Handle<engine::Transform>> m_arrAcolytePoint2;
  std::vector<engine::Handle<engine::Transform>> m_arrAcolytePoint3;
  // Only the first shows anything: the produced item's icon.
  engine::Handle<render::SpriteRenderer> m_SpriteRender;
  engine::Handle<render::SpriteRenderer> m_SpriteRender2;
  engine::Handle<render::SpriteRenderer> m_SpriteRender3;
  // Character entries ("CHARACTER_PREFAB_LIST") of the acolytes and of the dummies.
  std::string m_AcolyteTemplateKey;
  std::string m_TargetTemplateKey;

  const AltarTemplateData* ALTAR_TEMPLATE_DATA() const { return m_AltarTemplateData; }
  void ALTAR_TEMPLATE_DATA(const AltarTemplateData* pTemplate) { m_AltarTemplateData = pTemplate; }

  // Without a template nothing; else the icon, then the characters still missing.
  void Refresh();

  // The lens angle for a screen of that aspect (width ÷ height).
  static float FieldOfView(float fAspect);

  Observer_Component* TargetObserver(int nGroup) const;
  std::vector<Observer_Component*> Acolytes(int nGroup) const;

  // Each load is awaited before the next starts.
  engine::Routine _CreateCharacter();
  engine::Routine _CreateTargetDummyCharacter();
  engine::Routine _CreateTargetDummyCharacter2();
  engine::Routine _CreateTargetDummyCharacter3();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct stGroup {
    engine::Handle<engine::Transform>* m_pTargetPoint;
    std::vector<engine::Handle<engine::Transform>>* m_pPoints;
    engine::Handle<Observer_Component>* m_pTarget;
    std::vector<engine::Handle<Observer_Component>>* m_pList;
  };
  stGroup _Group(int nGroup);
  // One pass: the dummies and acolytes still missing.
  engine::Routine _CreateMissing();
  engine::Routine _CreateTargetDummy(int nGroup);
  engine::Routine _CreateAcolytes(int nGroup);
  // Destroys the dummies and the acolytes, and forgets the template.
  void _Clear();

  const AltarTemplateData* m_AltarTemplateData = nullptr;
  engine::Handle<Observer_Component> m_targetObserver;
  engine::Handle<Observer_Component> m_targetObserver2;
  engine::Handle<Observer_Component> m_targetObserver3;
  std::vector<engine::Handle<Observer_Component>> m_listObserver;
  std::vector<engine::Handle<Observer_Component>> m_listObserver2;
  std::vector<engine::Handle<Observer_Component>> m_listObserver3;
  engine::RoutineHandle m_CreateRoutine;
  bool m_bCreating = false;
  bool m_bCreateAgain = false;
};

namespace altar_showcase {
// Where a showcase stands: far from every battle, so its camera sees only it.
inline constexpr float kPlace[3] = {-90000.f, 90000.f, 90000.f};
// Loads the template's showcase asset, places it and refreshes it; the callback gets the handler
// (null when nothing was made).
engine::Routine Make(const AltarTemplateData* pTemplate, std::function<void(AltarEventHandler*)> fnMade);
// The showcase now in the scene, or null.
AltarEventHandler* Find();
}  // namespace altar_showcase

// Registers the showcase assets' trees.
void RegisterAltarShowcaseTemplates();

// The altar as a state of its own: the altar screen under the shown top bar, and the showcase of
// the template it was given. Registered, though nothing changes to it.
class AltarState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_ALTAR; }
  // [0]: the template to show (a const AltarTemplateData*); anything else clears it, no
  // parameters leave it.
  void SetParam(const StateParams& data) override;
  engine::Routine SceneLoadComplete() override;
  void EndState() override;
  void _AltarUILoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

  const AltarTemplateData* ALTAR_TEMPLATE_DATA() const { return m_AltarTemplateData; }
  UI_Altar_Main* HANDLER() const { return m_Handler.Get(); }

 private:
  const AltarTemplateData* m_AltarTemplateData = nullptr;
  engine::Handle<UI_Altar_Main> m_Handler;
};
