/*
 * Delivers clicks and pointer events to components through static functions, so no event system
 * needs to exist for them to work. Every delivery first passes the same reachability test, then
 * looks for enabled components on that one object. Two static states are shared: the list of
 * enabled event systems and the focused input field. Both hold handles that are tested when read,
 * and an engine reset clears both.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace ui {

namespace {
std::vector<engine::Handle<EventSystem>>& Systems() {
  static std::vector<engine::Handle<EventSystem>> s_listSystems;
  return s_listSystems;
}

engine::Handle<InputField>& Focus() {
  static engine::Handle<InputField> s_focus;
  return s_focus;
}

const engine::ResetHook s_resetEvents([] {
  Systems().clear();
  Focus().Reset();
});

bool PointerReaches(const engine::GameObject& object) {
  return engine::IsAlive(&object) && object.ActiveInHierarchy() && CanvasGroup::AllowsRaycasts(object);
}

// True means at least one handler was called. Each handler's enabled state is read just before its
// turn, so one that an earlier handler disabled is skipped.
template <class F>
bool RaisePointer(engine::GameObject& object, F&& fnRaise) {
  if (!PointerReaches(object)) return false;
  std::vector<PointerHandler*> listHandlers;
  object.GetComponents(listHandlers);
  bool bRaised = false;
  for (PointerHandler* pHandler : listHandlers) {
    if (!pHandler->IsActiveAndEnabled()) continue;
    fnRaise(*pHandler);
    bRaised = true;
  }
  return bRaised;
}
}  // namespace

// OnEnable appends, so walking from the back finds the latest enabled system first; when that one
// is disabled, the one enabled before it takes over again.
EventSystem* EventSystem::Current() {
  const auto& list = Systems();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    EventSystem* p = it->Get();
    if (p && p->IsActiveAndEnabled()) return p;
  }
  return nullptr;
}

void EventSystem::OnEnable() { Systems().emplace_back(this); }

void EventSystem::OnDisable() {
  // Handles whose system is already gone are dropped along with this one.
  std::erase_if(Systems(), [this](const engine::Handle<EventSystem>& h) { return !h || h.Get() == this; });
}

bool EventSystem::ClickPath(std::string_view strPath) {
  engine::GameObject* pObject = engine::GameObject::Find(strPath);
  return pObject && Click(*pObject);
}

bool EventSystem::Click(engine::GameObject& object) {
  if (!PointerReaches(object)) return false;
  std::vector<Selectable*> listWidgets;
  object.GetComponents(listWidgets);
  // The first enabled widget decides: if its Click refuses, the result is false and later widgets
  // on the object are not tried.
  for (Selectable* pWidget : listWidgets) {
    if (pWidget->IsActiveAndEnabled()) return pWidget->Click();
  }
  return false;
}

bool EventSystem::PointerDown(engine::GameObject& object, engine::Vector2 vPosition) {
  const stPointerEvent event{vPosition};
  return RaisePointer(object, [&](PointerHandler& handler) { handler.HandlePointerDown(event); });
}

bool EventSystem::PointerUp(engine::GameObject& object, engine::Vector2 vPosition) {
  const stPointerEvent event{vPosition};
  return RaisePointer(object, [&](PointerHandler& handler) { handler.HandlePointerUp(event); });
}

bool EventSystem::PointerExit(engine::GameObject& object, engine::Vector2 vPosition) {
  const stPointerEvent event{vPosition};
  return RaisePointer(object, [&](PointerHandler& handler) { handler.HandlePointerExit(event); });
}

// Usability is tested on every read, so a field that is disabled or blocked reads as unfocused
// while its handle stays stored; it reads as focused again once usable, unless the focus was
// changed meanwhile.
InputField* EventSystem::FocusedField() {
  InputField* pField = Focus().Get();
  if (!pField || !engine::IsAlive(pField->GetGameObject()) || !pField->IsActiveAndEnabled() ||
      !pField->IsInteractable() || !CanvasGroup::AllowsRaycasts(*pField->GetGameObject())) {
    return nullptr;
  }
  return pField;
}

void EventSystem::SetFocus(InputField* pField) {
  InputField* pOld = FocusedField();
  // The new focus is stored before the old field's edit ends, so an end-edit listener already sees
  // the new field, and a focus it sets itself is not overwritten here. Focusing the same field
  // again ends nothing.
  Focus() = pField;
  if (pOld && pOld != pField) pOld->EndEdit();
}

void EventSystem::ReleaseFocus() { Focus().Reset(); }

}  // namespace ui
