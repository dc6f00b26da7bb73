#include "screens/stage/StageHeroStrip.h"

void UI_Stage_Death_EventHandler::RefreshCharacterUI() {}

UI_Stage_Death_EventHandler* MakeStageHeroStrip(engine::GameObject& parent) {
  return parent.AddComponent<UI_Stage_Death_EventHandler>();
}
