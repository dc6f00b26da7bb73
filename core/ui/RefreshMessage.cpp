/*
 * Refreshes in two rounds: first the receivers on the screen objects the UI manager holds, then
 * the string labels on active objects. Each round collects handles and resolves them just before
 * use, so a screen or label destroyed by an earlier refresh is skipped.
 */
#include "core/ui/RefreshMessage.h"

#include <vector>

#include "core/ui/StringLanguageConverter.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Engine.h"

void BroadcastRefreshMessage() {
  // Gathered before any runs: a refresh may make or destroy screens and labels.
  std::vector<engine::Handle<engine::GameObject>> listScreen;
  if (UIManager::HasInstance()) {
    for (const auto& [eType, status] : UIManager::Instance()->DIC_UI()) {
      if (status.UI_OBJECT) listScreen.push_back(status.UI_OBJECT);
    }
  }
  for (const auto& hScreen : listScreen) {
    engine::GameObject* pScreen = hScreen.Get();
    if (!pScreen) continue;
    std::vector<IRefreshMessageReceiver*> listReceiver;
    pScreen->GetComponents(listReceiver);
    for (IRefreshMessageReceiver* pReceiver : listReceiver) pReceiver->Refresh();
  }

  // Gathered after the screens have refreshed, so labels they made or switched on are included.
  std::vector<engine::Handle<StringLanguageConverter>> listLabel;
  engine::Engine::Instance().ForEachObject([&listLabel](const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<StringLanguageConverter*> listConverter;
    object.GetComponents(listConverter);
    for (StringLanguageConverter* pConverter : listConverter) listLabel.emplace_back(pConverter);
  });
  for (const auto& hLabel : listLabel) {
    if (StringLanguageConverter* pLabel = hLabel.Get()) pLabel->Refresh();
  }
}
