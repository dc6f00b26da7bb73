#include "core/ui/UI_RedPoint.h"

#include <algorithm>

#include "core/WaitForSecondsRealTimeOptimized.h"

namespace {

// A badge's routine runs on the managers' host, so a badge switched off halfway still finishes
// its check. Its frame refers to the badge, so it is stepped only while the badge lives.
engine::Routine RunCheck(engine::Handle<UI_RedPoint_Base> hRedPoint) {
  UI_RedPoint_Base* pRedPoint = hRedPoint.Get();
  if (!engine::IsAlive(pRedPoint)) co_return;
  engine::Routine check = pRedPoint->CheckRedPoint();
  check.Begin();
  while (!check.Done()) {
    co_await engine::NextFrame{};
    if (!engine::IsAlive(hRedPoint.Get())) co_return;
    check.Step(engine::routine_time::FrameCount());
  }
}

}  // namespace

// ---- UI_RedPoint_Base ----

void UI_RedPoint_Base::SetRedpointEnable(bool bEnable) {
  if (engine::GameObject* pMarker = m_RedPointObject.Get()) pMarker->SetActive(bEnable);
}

engine::Routine UI_RedPoint_Base::CheckRedPoint() { co_return; }

void UI_RedPoint_Base::OnEnable() { RedPointManager::Instance()->AddRedPointHandler(this); }

void UI_RedPoint_Base::OnDisable() {
  if (RedPointManager::HasInstance()) RedPointManager::Instance()->RemoveRedPointHandler(this);
}

engine::Routine UI_RedPoint_Stage_Arrow::CheckRedPoint() { co_return; }

// ---- RedPointManager ----

void RedPointManager::InitData() { StartRoutine(_UpdateRedPoint()); }

void RedPointManager::AddRedPointHandler(UI_RedPoint_Base* pRedPoint) {
  if (!engine::IsAlive(pRedPoint)) return;
  if (std::any_of(m_listRedPointHandler.begin(), m_listRedPointHandler.end(),
                  [pRedPoint](const auto& hEntry) { return hEntry.Get() == pRedPoint; })) {
    return;
  }
  StartRoutine(_FirstCheck(pRedPoint));
}

void RedPointManager::RemoveRedPointHandler(UI_RedPoint_Base* pRedPoint) {
  if (!pRedPoint) return;
  auto it = std::find_if(m_listRedPointHandler.begin(), m_listRedPointHandler.end(),
                         [pRedPoint](const auto& hEntry) { return hEntry.Get() == pRedPoint; });
  if (it != m_listRedPointHandler.end()) m_listRedPointHandler.erase(it);
}

engine::Routine RedPointManager::_FirstCheck(engine::Handle<UI_RedPoint_Base> hRedPoint) {
  if (!engine::IsAlive(hRedPoint.Get())) co_return;
  co_await RunCheck(hRedPoint);
  // Appended also when the badge was switched off meanwhile: it is polled until its next
  // switch-off, as a badge that joined twice is polled twice.
  if (engine::IsAlive(hRedPoint.Get())) m_listRedPointHandler.push_back(hRedPoint);
}

engine::Routine RedPointManager::_UpdateRedPoint() {
  WaitForSecondsRealTimeOptimized wait(kPassSeconds);
  for (;;) {
    // Read afresh at every step: badges join and leave while the pass runs.
    for (size_t nIndex = 0; nIndex < m_listRedPointHandler.size();) {
      const engine::Handle<UI_RedPoint_Base> hRedPoint = m_listRedPointHandler[nIndex];
      if (!engine::IsAlive(hRedPoint.Get())) {
        m_listRedPointHandler.erase(m_listRedPointHandler.begin() + static_cast<std::ptrdiff_t>(nIndex));
        continue;
      }
      co_await RunCheck(hRedPoint);
      ++nIndex;
    }
    wait.RefreshTime();
    co_await wait;
  }
}
