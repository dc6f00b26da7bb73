#pragma once
// The quick menu (Pf_Ui_Stage_Contents): a stacked popup over the stage screen with one button per
// side mode and building. Every button but exit closes the menu before it opens its screen; a
// screen whose template the game does not build opens nothing and is logged once by name.

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

class UI_Stage_QuickMenu : public CacheObject {
 public:
  // Gives Pf_Ui_Stage_Contents its tree.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  // Makes the screen on that layer; callback runs only when the screen was made.
  static void OpenScreen(eUIType eType, eUIType ePriority, const UI_LoadCompleteFunc& callback = {});

  void OnClickExit();
  void OnClickBattleSoul();
  void OnClickWraith();
  void OnClickDailyDungeon();
  void OnClickAltar();
  void OnClickTomb();
  void OnClickShop();
  void OnClickEco();
  void OnClickRefinery();
  void OnClickPVP();
  void OnClickPetIncubator();
  void OnClickGuild();
  void OnClickExchange();
  void OnClickWorldBoss();
  void OnClickFriend();

  static void _OnReceivedBattleSoul(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

 private:
  static void _Close();
};
