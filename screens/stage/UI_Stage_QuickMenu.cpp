/*
 * Builds a popup of buttons from one table and turns a click into closing the popup and, for most
 * entries, opening a screen through OpenScreen. The table drives both passes of BuildTemplate,
 * first making the buttons with their red points and then binding the clicks. The class declares
 * no fields: what a click does depends on the managers' records at that moment. The battle soul
 * button is the one that may have to ask the server first, and its answer handler is static, so it
 * works without the menu that sent the request.
 */
#include "screens/stage/UI_Stage_QuickMenu.h"

#include <set>
#include <string>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_PopupComponents.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/ui/UI_RedPoint_Guild.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/buildings/UI_Altar.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "screens/tombs/UI_RedPoint_Tomb.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceData.h"

namespace {

// One button: its object name, its caption and the method a click runs. The name is also part of
// the path used for binding, so it has to be unique within the grid.
struct stQuickButton {
  const char* m_szName;
  const char* m_szLabel;
  void (UI_Stage_QuickMenu::*m_pMethod)();
};

// The order here is the order in which the buttons are added to the grid. A new entry is built and
// bound without further changes; a red point needs its own line in BuildTemplate.
constexpr stQuickButton kButtons[] = {
    {"Btn_BattleSoul", "Dragon Lair", &UI_Stage_QuickMenu::OnClickBattleSoul},
    {"Btn_Wraith", "Wraith Tower", &UI_Stage_QuickMenu::OnClickWraith},
    {"Btn_DailyDungeon", "Daily Dungeon", &UI_Stage_QuickMenu::OnClickDailyDungeon},
    {"Btn_Altar", "Altar", &UI_Stage_QuickMenu::OnClickAltar},
    {"Btn_Tomb", "Tombs", &UI_Stage_QuickMenu::OnClickTomb},
    {"Btn_Shop", "Shop", &UI_Stage_QuickMenu::OnClickShop},
    {"Btn_Eco", "Eco", &UI_Stage_QuickMenu::OnClickEco},
    {"Btn_Refinery", "Refinery", &UI_Stage_QuickMenu::OnClickRefinery},
    {"Btn_PVP", "Arena", &UI_Stage_QuickMenu::OnClickPVP},
    {"Btn_PetIncubator", "Incubator", &UI_Stage_QuickMenu::OnClickPetIncubator},
    {"Btn_Guild", "Guild", &UI_Stage_QuickMenu::OnClickGuild},
    {"Btn_Exchange", "Exchange", &UI_Stage_QuickMenu::OnClickExchange},
    {"Btn_WorldBoss", "World Boss", &UI_Stage_QuickMenu::OnClickWorldBoss},
    {"Btn_Friend", "Friends", &UI_Stage_QuickMenu::OnClickFriend},
};

bool IsSuccess(ePacketResult eResult) { return eResult == ePacketResult::SUCCESS; }

}  // namespace

void UI_Stage_QuickMenu::RegisterTemplate() {
  // The key is derived from the enum value, so the registered name follows the enum if that is
  // renamed.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Stage_Contents)), &BuildTemplate);
}

void UI_Stage_QuickMenu::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pPanel = template_build::AddPopupBackdrop(root);
  template_build::AddLabel(*pPanel, "Label_Title", "Contents");
  engine::GameObject* pGrid = template_build::AddChild(root, "Grid_Buttons");
  for (const stQuickButton& button : kButtons) {
    engine::GameObject* pButton = template_build::AddButton(*pGrid, button.m_szName, "Label", button.m_szLabel);
    // Red points are matched by method pointer, so renaming or reordering table entries does not
    // move a marker to another button.
    if (button.m_pMethod == &UI_Stage_QuickMenu::OnClickRefinery) UI_RedPoint_Refinery::AddTo(*pButton);
    if (button.m_pMethod == &UI_Stage_QuickMenu::OnClickAltar) UI_RedPoint_Altar::AddTo(*pButton);
    if (button.m_pMethod == &UI_Stage_QuickMenu::OnClickPetIncubator) UI_RedPoint_Pet_Incubator::AddTo(*pButton);
    if (button.m_pMethod == &UI_Stage_QuickMenu::OnClickTomb) UI_RedPoint_Tomb::AddTo(*pButton);
    if (button.m_pMethod == &UI_Stage_QuickMenu::OnClickGuild) UI_RedPoint_Guild::AddTo(*pButton);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMenu = root.AddComponent<UI_Stage_QuickMenu>();
  // Binding takes a second pass because the handler is added after the buttons. Paths start at the
  // root, for example "Grid_Buttons/Btn_Altar".
  for (const stQuickButton& button : kButtons) {
    template_build::BindButton(root, (std::string("Grid_Buttons/") + button.m_szName).c_str(), pMenu, button.m_pMethod);
  }
  template_build::BindButton(root, "Btn_Exit", pMenu, &UI_Stage_QuickMenu::OnClickExit);
}

void UI_Stage_QuickMenu::OpenScreen(eUIType eType, eUIType ePriority, const UI_LoadCompleteFunc& callback) {
  // The callback is captured by value, so the lambda does not depend on the caller's argument
  // staying alive.
  UIManager::Instance()->MakeUI(
      ePriority, eType,
      [callback](eUIType priorityUI, eUIType uiType, engine::GameObject* pMade) {
        if (pMade) {
          // The default callback is empty and must not be called, hence the test.
          if (callback) callback(priorityUI, uiType, pMade);
          return;
        }
        // The set is shared by all calls, and insert reports true just for a type it did not hold
        // yet: two clicks on the same missing screen give one log line.
        static std::set<eUIType> s_setLogged;
        if (s_setLogged.insert(uiType).second) engine::Log("Screen not built: " + std::string(ToString(uiType)));
      },
      false);
}

// No screen is named here; the manager's popup stack decides what closes. Call it before opening
// anything else.
void UI_Stage_QuickMenu::_Close() { UIManager::Instance()->CloseStackPopupUI(); }

void UI_Stage_QuickMenu::OnClickExit() { _Close(); }

void UI_Stage_QuickMenu::OnClickBattleSoul() {
  _Close();
  const BattleSoulTemplateData* pTemplate = BattleSoulTemplateManager::Instance()->GetDefaultTemplateData();
  // Without a default template there is no key to start a run with, so the click ends with the
  // menu closed.
  if (!pTemplate) return;
  // A start on a held run is the paid return to stage 1: a run only asks for its opponent.
  const BattleSoulInstanceData* pRun = LadderRun();
  const auto onReceived = OnPacketComplete::Function(&UI_Stage_QuickMenu::_OnReceivedBattleSoul);
  // Three cases follow: no run sends the start request, a run without an opponent asks for one,
  // and a run with an opponent opens the screen straight away. In the first two the screen waits
  // for the answer.
  if (!pRun) {
    ClientNetworkManager::Instance()->SendBattleSoulInit(pTemplate->KEY(), onReceived);
    return;
  }
  ArenaInstanceData enemy;
  // The last opponent is held as raw data; parsing it into a temporary record shows whether it has
  // any characters to fight.
  enemy.Parse(pRun->DIC_LAST_ENEMY_INFO());
  if (enemy.DIC_ARENA_CHARACTER_DATA().Empty()) {
    ClientNetworkManager::Instance()->SendGetBattleSoulEnemy(onReceived);
    return;
  }
  OpenScreen(eUIType::Pf_Ui_Dragon_Lair, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::_OnReceivedBattleSoul(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // Serves both requests. A failed answer opens nothing, and the menu is already closed by then.
  if (IsSuccess(eResult)) OpenScreen(eUIType::Pf_Ui_Dragon_Lair, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickWraith() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Wraith_Tower, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickDailyDungeon() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Daily_Dungeon, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickAltar() {
  _Close();
  // The wealth bar comes first so the altar opens under it.
  { UIManager::Instance()->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false); }
  OpenScreen(eUIType::Pf_Ui_Altar, eUIType::Pf_Ui_Priority_1, [](eUIType, eUIType, engine::GameObject* pMade) {
    // pMade needs no null test, since OpenScreen runs the callback just for a screen that was
    // made.
    auto* pAltar = pMade->GetComponent<UI_Altar_Main>();
    if (!pAltar) return;
    pAltar->MakeAltarScene();
    pAltar->Refresh();
  });
}

void UI_Stage_QuickMenu::OnClickTomb() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Tomb, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickShop() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Shop, eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_QuickMenu::OnClickEco() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Eco, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickRefinery() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Refinery, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickPVP() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Pvp, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickPetIncubator() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Pet_Incubator, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickGuild() {
  _Close();
  // A member goes to the guild home; anyone else (no record yet, or a pending request) to the list.
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  // The cast gives null for a missing record as well as for one of another type, and both lead to
  // the guild list.
  const auto* pMember = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  OpenScreen(pMember && pMember->HasGuild() ? eUIType::Pf_Ui_Guild_Subscription_After : eUIType::Pf_Ui_Guild,
             eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickExchange() {
  _Close();
  OpenScreen(eUIType::Pf_Ui_Exchange_Shop, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_QuickMenu::OnClickWorldBoss() { _Close(); }
void UI_Stage_QuickMenu::OnClickFriend() { _Close(); }
