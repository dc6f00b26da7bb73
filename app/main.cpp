// The game executable. It opens the first scene, whose state machine starts the logo and then the
// title, and runs the frame loop, printing every state change, the content download as a bar, and
// the state and the clock once a second of game time. With a display it shows the game in a
// desktop window that the player plays with the mouse; headless (no display, or --headless) it
// answers the first-run questions with their defaults, logs in and runs for a set time.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "account/NetworkingController.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/BattleShapes.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "battle/CharacterManager.h"
#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/states/TitleState.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/ui/UI_RedPoint_Guild.h"
#include "local/community/CommunityServer.h"
#include "local/partner/PartnerService.h"
#include "local/translate/TranslateService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/device/Application.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"
#include "platform/text/RichText.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/Png.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "screens/stage/UI_Stage_Widgets.h"
#include "social/ArenaInstanceManager.h"
#include "social/ChatMessageManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"

namespace {

struct stOptions {
  double m_dSeconds = 10;    // game seconds to run
  double m_dTimeFactor = 1;  // game seconds per real second
  std::string m_strDataDir = "vorna-data";
  std::string m_strSettings;  // deployment settings file (NAME=value lines)
  std::string m_strContent = VORNA_DEFAULT_CONTENT;
  bool m_bSeeded = false;  // without a seed every run draws from the device's entropy
  uint64_t m_uSeed = 0;
  bool m_bSecondsGiven = false;  // a window runs until it is closed unless a length is given
  bool m_bHeadless = false;
  bool m_bAutoplay = false;  // the headless player also plays in a window
  int m_nWindowWidth = 540;
  int m_nWindowHeight = 960;
  double m_dScreenshotAt = -1;  // game seconds; below 0 takes none
  std::string m_strScreenshotFile;
  stPlayChoices m_PlayChoices;  // what the headless player does by itself in the stage
};

void PrintUsage() {
  std::printf(
      "usage: vorna [--seconds N] [--time-factor F] [--data-dir DIR] [--content DIR] [--settings FILE] [--seed N]\n"
      "             [--headless] [--autoplay] [--window-size WxH] [--screenshot-at SECONDS FILE]\n"
      "             [--no-levelup] [--no-offers] [--no-comeback-video] [--no-rebirth] [--no-guide]\n"
      "             [--no-shop] [--no-missions] [--no-team-edit] [--no-artifacts]\n"
      "             [--no-refinery] [--no-attend] [--no-dungeon] [--no-competition] [--no-tower]\n"
      "             [--no-hero-growth] [--no-altar] [--no-chests] [--no-mail] [--no-quiz]\n"
      "             [--no-secret-shop] [--no-speed] [--no-event-chest] [--no-wheel] [--no-exchange]\n"
      "             [--no-weapons] [--no-account] [--no-skills] [--no-buy-hero] [--no-costumes]\n"
      "             [--no-auto-levelup] [--eco N] [--no-pets] [--no-tombs]\n"
      "             [--no-tomb-storage] [--no-guild] [--no-ranking] [--no-chat] [--no-arena]\n"
      "             [--no-battle-soul]\n"
      "             [--login guest|google-play|facebook]\n"
      "  --seconds N      game seconds to run (default 10 headless; a window runs until closed)\n"
      "  --time-factor F  run game time F times faster than real time (default 1)\n"
      "  --data-dir DIR   where the player's data and preferences live (default ./vorna-data)\n"
      "  --content DIR    the packed content folder (default: the build's)\n"
      "  --settings FILE  deployment settings, lines NAME=value\n"
      "  --seed N         seed every random draw, so two runs with the same steps match\n"
      "  --headless       no window even where a display is available\n"
      "  --autoplay       in a window, answer the first-run screens and log in as the headless run does\n"
      "  --window-size WxH  the window's size in pixels (default 540x960)\n"
      "  --screenshot-at SECONDS FILE  write the screen to a PNG file at that game time (F12 in the window too)\n"
      "  --no-levelup     the headless player spends no gold on hero levels\n"
      "  --no-offers      the headless player leaves the hero offer alone\n"
      "  --no-comeback-video  the headless player closes the comeback screen instead of watching a video\n"
      "  --no-rebirth     the headless player never rebirths, however long the stages stand still\n"
      "  --no-guide       the headless player leaves the guide panel's steps unclaimed\n"
      "  --no-shop        the headless player never visits the shop\n"
      "  --no-dungeon     the headless player never plays the daily dungeon\n"
      "  --no-missions    the headless player leaves the missions the badges mark unclaimed\n"
      "  --no-team-edit   the headless player closes a new hero's reveal instead of putting the hero in the team\n"
      "  --no-artifacts   the headless player leaves the artifact screen alone\n"
      "  --no-refinery    the headless player leaves the refinery alone\n"
      "  --no-attend      the headless player leaves the attendance calendars alone\n"
      "  --no-competition the headless player never looks at the competition screen\n"
      "  --no-account     the headless player never looks at the account screen\n"
      "  --no-buy-hero    the headless player never buys a hero not yet owned from the hero growth screen\n"
      "  --no-auto-levelup the headless player never buys the auto level-up pass\n"
      "  --eco N          the headless player spends N game seconds in eco mode once, from the quick menu\n"
      "  --no-costumes    the headless player never obtains or wears a costume on the hero growth screen\n"
      "  --no-pets        the headless player leaves the incubators and the pet screen alone\n"
      "  --no-tombs       the headless player leaves the tomb screen alone\n"
      "  --no-tomb-storage on its tomb visits the headless player starts and sells no tomb from the storage\n"
      "  --no-guild       the headless player neither opens the guild list, founds a guild nor fights its raid\n"
      "  --no-ranking     the headless player never opens the ranking screen\n"
      "  --no-chat        the headless player never opens the chat to send its line\n"
      "  --no-arena       the headless player leaves the automatic arena off\n"
      "  --no-tower       the headless player never fights a wraith tower floor\n"
      "  --no-battle-soul the headless player never fights on the battle-soul ladder\n"
      "  --no-hero-growth the headless player never enhances or ranks up its heroes\n"
      "  --no-altar       the headless player leaves the altars alone\n"
      "  --no-chests      the headless player never opens the chests the campaign finds\n"
      "  --no-mail        the headless player leaves the mailbox alone\n"
      "  --no-quiz        the headless player never answers the daily quiz\n"
      "  --no-secret-shop the headless player never buys in the secret shop\n"
      "  --no-speed       the headless player leaves the speed screen and its ad alone\n"
      "  --no-event-chest the headless player never opens the chest event's chests\n"
      "  --no-wheel       the headless player never spins the prize wheel\n"
      "  --no-exchange    the headless player never trades on the exchange screen\n"
      "  --no-weapons     the headless player never levels its heroes' weapons\n"
      "  --no-skills      the headless player never levels skills or opens and enhances soul stones\n"
      "  --login KIND     the headless player's login: guest (default), google-play or facebook, on the\n"
      "                   local platform sign-ins; later runs repeat a platform login by themselves\n");
}

bool ParseOptions(int argc, char** argv, stOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view strArg = argv[i];
    const bool bHasValue = i + 1 < argc;
    if (strArg == "--help" || strArg == "-h") {
      PrintUsage();
      std::exit(0);
    } else if (strArg == "--seconds" && bHasValue) {
      options.m_dSeconds = std::strtod(argv[++i], nullptr);
      options.m_bSecondsGiven = true;
    } else if (strArg == "--headless") {
      options.m_bHeadless = true;
    } else if (strArg == "--autoplay") {
      options.m_bAutoplay = true;
    } else if (strArg == "--no-levelup") {
      options.m_PlayChoices.m_bLevelUp = false;
    } else if (strArg == "--no-offers") {
      options.m_PlayChoices.m_bOffers = false;
    } else if (strArg == "--no-guide") {
      options.m_PlayChoices.m_bGuide = false;
    } else if (strArg == "--no-shop") {
      options.m_PlayChoices.m_bShop = false;
    } else if (strArg == "--no-dungeon") {
      options.m_PlayChoices.m_bDungeon = false;
    } else if (strArg == "--no-missions") {
      options.m_PlayChoices.m_bMissions = false;
    } else if (strArg == "--no-refinery") {
      options.m_PlayChoices.m_bRefinery = false;
    } else if (strArg == "--no-attend") {
      options.m_PlayChoices.m_bAttend = false;
    } else if (strArg == "--no-competition") {
      options.m_PlayChoices.m_bCompetition = false;
    } else if (strArg == "--no-auto-levelup") {
      options.m_PlayChoices.m_bAutoLevelUp = false;
    } else if (strArg == "--eco" && bHasValue) {
      options.m_PlayChoices.m_dEcoSeconds = std::strtod(argv[++i], nullptr);
    } else if (strArg == "--no-buy-hero") {
      options.m_PlayChoices.m_bBuyHero = false;
    } else if (strArg == "--no-costumes") {
      options.m_PlayChoices.m_bCostumes = false;
    } else if (strArg == "--no-pets") {
      options.m_PlayChoices.m_bPets = false;
    } else if (strArg == "--no-tombs") {
      options.m_PlayChoices.m_bTombs = false;
    } else if (strArg == "--no-tomb-storage") {
      options.m_PlayChoices.m_bTombStorage = false;
    } else if (strArg == "--no-guild") {
      options.m_PlayChoices.m_bGuild = false;
    } else if (strArg == "--no-ranking") {
      options.m_PlayChoices.m_bRanking = false;
    } else if (strArg == "--no-chat") {
      options.m_PlayChoices.m_bChat = false;
    } else if (strArg == "--no-arena") {
      options.m_PlayChoices.m_bArena = false;
    } else if (strArg == "--no-account") {
      options.m_PlayChoices.m_bAccount = false;
    } else if (strArg == "--no-tower") {
      options.m_PlayChoices.m_bTower = false;
    } else if (strArg == "--no-battle-soul") {
      options.m_PlayChoices.m_bBattleSoul = false;
    } else if (strArg == "--no-hero-growth") {
      options.m_PlayChoices.m_bHeroGrowth = false;
    } else if (strArg == "--no-altar") {
      options.m_PlayChoices.m_bAltar = false;
    } else if (strArg == "--no-chests") {
      options.m_PlayChoices.m_bChests = false;
    } else if (strArg == "--no-mail") {
      options.m_PlayChoices.m_bMail = false;
    } else if (strArg == "--no-quiz") {
      options.m_PlayChoices.m_bQuiz = false;
    } else if (strArg == "--no-secret-shop") {
      options.m_PlayChoices.m_bSecretShop = false;
    } else if (strArg == "--no-speed") {
      options.m_PlayChoices.m_bSpeed = false;
    } else if (strArg == "--no-event-chest") {
      options.m_PlayChoices.m_bEventChest = false;
    } else if (strArg == "--no-wheel") {
      options.m_PlayChoices.m_bWheel = false;
    } else if (strArg == "--no-exchange") {
      options.m_PlayChoices.m_bExchange = false;
    } else if (strArg == "--no-weapons") {
      options.m_PlayChoices.m_bWeapons = false;
    } else if (strArg == "--no-skills") {
      options.m_PlayChoices.m_bSkills = false;
    } else if (strArg == "--no-comeback-video") {
      options.m_PlayChoices.m_bComebackVideo = false;
    } else if (strArg == "--no-rebirth") {
      options.m_PlayChoices.m_bRebirth = false;
    } else if (strArg == "--no-team-edit") {
      options.m_PlayChoices.m_bTeamEdit = false;
    } else if (strArg == "--no-artifacts") {
      options.m_PlayChoices.m_bArtifacts = false;
    } else if (strArg == "--login" && bHasValue) {
      const std::string_view strKind = argv[++i];
      if (strKind != "guest" && strKind != "google-play" && strKind != "facebook") {
        std::fprintf(stderr, "--login takes guest, google-play or facebook: %s\n", argv[i]);
        return false;
      }
      options.m_PlayChoices.m_strLogin = strKind;
    } else if (strArg == "--window-size" && bHasValue) {
      const char* pText = argv[++i];
      char* pEnd = nullptr;
      const long lWidth = std::strtol(pText, &pEnd, 10);
      const long lHeight = (*pEnd == 'x' || *pEnd == 'X') ? std::strtol(pEnd + 1, &pEnd, 10) : 0;
      if (*pEnd != '\0' || lWidth < 1 || lHeight < 1 || lWidth > 16384 || lHeight > 16384) {
        std::fprintf(stderr, "--window-size takes WIDTHxHEIGHT in pixels, each 1 to 16384: %s\n", pText);
        return false;
      }
      options.m_nWindowWidth = static_cast<int>(lWidth);
      options.m_nWindowHeight = static_cast<int>(lHeight);
    } else if (strArg == "--screenshot-at" && i + 2 < argc) {
      const char* pText = argv[++i];
      char* pEnd = nullptr;
      options.m_dScreenshotAt = std::strtod(pText, &pEnd);
      if (*pText == '\0' || *pEnd != '\0' || !(options.m_dScreenshotAt >= 0)) {
        std::fprintf(stderr, "--screenshot-at takes game seconds 0 or more and a file: %s\n", pText);
        return false;
      }
      options.m_strScreenshotFile = argv[++i];
    } else if (strArg == "--time-factor" && bHasValue) {
      options.m_dTimeFactor = std::strtod(argv[++i], nullptr);
    } else if (strArg == "--data-dir" && bHasValue) {
      options.m_strDataDir = argv[++i];
    } else if (strArg == "--content" && bHasValue) {
      options.m_strContent = argv[++i];
    } else if (strArg == "--settings" && bHasValue) {
      options.m_strSettings = argv[++i];
    } else if (strArg == "--seed" && bHasValue) {
      const char* pText = argv[++i];
      char* pEnd = nullptr;
      options.m_uSeed = std::strtoull(pText, &pEnd, 10);
      if (*pText == '\0' || *pText == '-' || *pEnd != '\0') {
        std::fprintf(stderr, "--seed takes a whole number 0 or more: %s\n", pText);
        return false;
      }
      options.m_bSeeded = true;
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
      return false;
    }
  }
  if (!(options.m_dSeconds >= 0) || !(options.m_dTimeFactor > 0)) {
    std::fprintf(stderr, "--seconds must be 0 or more and --time-factor above 0\n");
    return false;
  }
  return true;
}

// "12.5 KB" → bytes; 0 when it does not read as a size.
double ParseSize(std::string_view strText) {
  static constexpr std::string_view kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  char* pEnd = nullptr;
  const std::string strCopy(strText);
  double dValue = std::strtod(strCopy.c_str(), &pEnd);
  std::string_view strUnit = std::string_view(strCopy).substr(static_cast<size_t>(pEnd - strCopy.c_str()));
  while (!strUnit.empty() && strUnit.front() == ' ') strUnit.remove_prefix(1);
  for (std::string_view unit : kUnits) {
    if (strUnit == unit) return dValue;
    dValue *= 1024;
  }
  return 0;
}

// The title's download box as a bar: "57%" or "1.5 MB / 3 MB"; -1 for any other text.
double DownloadFraction(const std::string& strText) {
  if (!strText.empty() && strText.back() == '%') return std::strtod(strText.c_str(), nullptr) / 100.0;
  const size_t nSlash = strText.find(" / ");
  if (nSlash == std::string::npos) return -1;
  const double dTotal = ParseSize(std::string_view(strText).substr(nSlash + 3));
  return dTotal > 0 ? ParseSize(std::string_view(strText).substr(0, nSlash)) / dTotal : -1;
}

// The title's download box text while it shows, else "".
std::string DownloadText() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  UI_Title_Download_EventHandler* pBox = pTitle ? pTitle->m_DownLoadMessageBox.Get() : nullptr;
  if (!pBox || !pBox->SelfObject()->ActiveInHierarchy()) return {};
  const ui::Label* pLabel = pBox->m_progressMessage.Get();
  return pLabel ? pLabel->Text() : std::string();
}

void PrintDownload(const std::string& strText) {
  const double dFraction = DownloadFraction(strText);
  constexpr int kWidth = 30;
  const int nFilled = dFraction < 0 ? 0 : static_cast<int>(std::min(1.0, dFraction) * kWidth + 0.5);
  std::printf("download [%s%s] %s\n", std::string(static_cast<size_t>(nFilled), '#').c_str(),
              std::string(static_cast<size_t>(kWidth - nFilled), '.').c_str(), strText.c_str());
}

std::string ClockText(const DateTime& now) {
  // Room for six numbers of any int's width, so no part of the text can be cut off.
  char arrBuffer[6 * 11 + 6];
  std::snprintf(arrBuffer, sizeof(arrBuffer), "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  return arrBuffer;
}

// UTC now for the local partner service's thread, which must not read the engine's clock itself:
// the main loop copies the stepped clock here every frame.
std::atomic<int64_t> g_lPartnerNow{0};

// "https://host:port" into the address with its scheme and the port; the scheme's port when none.
bool SplitPartnerUrl(const std::string& strUrl, std::string& strAddr, int& nPort) {
  const size_t nScheme = strUrl.find("://");
  if (nScheme == std::string::npos) return false;
  const size_t nHostEnd = strUrl.find('/', nScheme + 3);
  const std::string strHost = strUrl.substr(0, nHostEnd);
  const size_t nColon = strHost.rfind(':');
  if (nColon != std::string::npos && nColon > nScheme && strHost.find(']', nColon) == std::string::npos) {
    char* pEnd = nullptr;
    const long lPort = std::strtol(strHost.c_str() + nColon + 1, &pEnd, 10);
    if (*pEnd != '\0' || lPort <= 0 || lPort > 65535) return false;
    strAddr = strHost.substr(0, nColon);
    nPort = static_cast<int>(lPort);
    return true;
  }
  strAddr = strHost;
  nPort = strUrl.rfind("https://", 0) == 0 ? 443 : 80;
  return true;
}

// The cloud database server's password: VORNA_CLOUD_PASSWORD, else the credential store's
// "cloud_database_password" (an owner-only file in the data folder); "" for none.
std::string CloudDatabasePassword() {
  if (const char* szPassword = std::getenv("VORNA_CLOUD_PASSWORD"); szPassword && *szPassword) return szPassword;
  return platform::Services::Credentials().Get("cloud_database_password").value_or("");
}

}  // namespace

namespace {

// The stage screen's widget at that path when it is shown; null otherwise.
engine::GameObject* StageWidget(const char* szPath) {
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pObject = pStage ? ui::FindInChildren(*pStage->SelfObject(), szPath) : nullptr;
  return pObject && pObject->ActiveInHierarchy() ? pObject : nullptr;
}

// "  block 3/10" from the progress widget's points, or "  boss <health>" while a boss is up; "".
std::string StageWidgetText() {
  if (engine::GameObject* pBoss = StageWidget("StagePoint/BossHPObject/BossHPLabel")) {
    const ui::Label* pLabel = pBoss->GetComponent<ui::Label>();
    return pLabel ? "  boss " + pLabel->Text() : "";
  }
  if (!StageWidget("StagePoint/NormalStageObject")) return "";
  int nShown = 0;
  for (int n = 0; n < UI_Stage_StagePoint_EventHandler::kPointCount; ++n) {
    nShown += StageWidget(("StagePoint/NormalStageObject/Point_" + std::to_string(n)).c_str()) ? 1 : 0;
  }
  return "  block " + std::to_string(nShown) + "/" + std::to_string(UI_Stage_StagePoint_EventHandler::kPointCount);
}

// The hint the stage screen shows; "" when it shows none.
std::string HintText() {
  engine::GameObject* pHint = StageWidget("Hint/DisableObject/HintMessageLabel");
  const ui::Label* pLabel = pHint ? pHint->GetComponent<ui::Label>() : nullptr;
  return pLabel ? pLabel->Text() : "";
}

// "  league L  score S  rank R" once the community server sent the player's arena profile; "" before.
std::string ArenaText(const UserData& user) {
  const auto* pArena = user.GetManager<ArenaInstanceManager>();
  const ArenaInstanceData* pOwn = pArena ? pArena->GetArenaInstanceData(user.USER_INSTANCE().USER_ID()) : nullptr;
  if (!pOwn) return "";
  return "  league " + std::to_string(pOwn->LEAGUE_TYPE()) + "  score " + std::to_string(pOwn->SCORE()) + "  rank " +
         std::to_string(pOwn->RANKING());
}

// "  arena STATE" while the automatic arena is on or a fight goes; "" otherwise.
std::string ArenaStateText() {
  if (!ArenaGameManager::HasInstance()) return "";
  const ArenaGameManager* pArena = ArenaGameManager::Instance();
  if (!pArena->ARENA_AUTO() && pArena->ARENA_GAME_STATE() == eArenaGameState::NONE) return "";
  return "  arena " + std::string(ArenaGameStateName(pArena->ARENA_GAME_STATE()));
}

// "  stage N  power P  gold G  speed xS  levels a/b/c  team T  guild NAME" for the player's campaign once
// the account is loaded; "" before. The levels are the hero strip's, as the player sees them; the guild
// is the one the guild model holds the player a member of, with whether its badge is lit, "-" outside one.
std::string CampaignText() {
  if (!UserManager::HasInstance() || UserManager::Instance()->SELF_USER_ID() == 0) return "";
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const auto* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
  if (!pCampaign) return "";
  const auto* pItems = pUser->GetManager<ItemInstanceManager>();
  const double dPower = CharacterManager::HasInstance() ? CharacterManager::Instance()->GetCalcTotalCombat() : 0;
  std::string strLevels;
  const UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (const UI_Stage_Death_EventHandler* pStrip = pStage ? pStage->m_deathEventHandler.Get() : nullptr) {
    for (const auto& hSlot : pStrip->SLOTS()) {
      const UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
      const ui::Label* pLevel = pSlot && pSlot->CHAR_INSTANCE_DATA() ? pSlot->m_LevelLabel.Get() : nullptr;
      if (pLevel) strLevels += (strLevels.empty() ? "" : "/") + pLevel->Text();
    }
  }
  const auto* pTeams = pUser->GetManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
             : nullptr;
  char arrBuffer[192];
  std::snprintf(arrBuffer, sizeof(arrBuffer), "  stage %d  power %.0f  gold %.0f  speed x%.2f  levels %s  team %d",
                pCampaign->CURRENT_STAGE(), dPower, pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_GOLD) : 0.0,
                static_cast<double>(engine::World().TimeScale()), strLevels.empty() ? "-" : strLevels.c_str(),
                pTeam ? pTeam->CHARACTER_COUNT() : 0);
  const auto* pGuilds = pUser->GetManager<GuildInstanceManager>();
  const GuildInstanceData* pGuild = pGuilds ? pGuilds->GetMemberGuild(pUser->USER_INSTANCE().USER_ID()) : nullptr;
  std::string strGuild = pGuild && !pGuild->GUILD_NAME().empty() ? pGuild->GUILD_NAME() : "-";
  // The quick menu's guild badge: guild work waits for the player.
  if (pGuild) strGuild += UI_RedPoint_Guild::IsLit() ? " (badge on)" : " (badge off)";
  const size_t nChatLines =
      ChatMessageManager::HasInstance() ? ChatMessageManager::Instance()->LIST_MESSAGE_DATA().size() : 0;
  return arrBuffer + ("  guild " + strGuild) + ("  chat " + std::to_string(nChatLines)) + ArenaText(*pUser) +
         ArenaStateText() + StageWidgetText();
}

// A desktop session to open a window on.
bool HasDisplay() {
  const char* szX = std::getenv("DISPLAY");
  const char* szWayland = std::getenv("WAYLAND_DISPLAY");
  return (szX && *szX) || (szWayland && *szWayland);
}

}  // namespace

int main(int argc, char** argv) {
  stOptions options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  if (options.m_bSeeded) VornaGlobal::SeedRandom(options.m_uSeed);
  // The lines' colour markup becomes the terminal's colours on a terminal, and goes for a file or
  // a pipe.
  const bool bColourLog = ::isatty(::fileno(stderr)) != 0;
  engine::SetLogSink([bColourLog](std::string_view strLine) {
    const std::string strText = text::TerminalText(strLine, bColourLog);
    std::fprintf(stderr, "[log] %s\n", strText.c_str());
  });
  platform::Services::SetDataFolder(options.m_strDataDir);
  // Checked before anything opens a file in it: a folder the game cannot use is one clear line
  // and a failed exit, not a run that never gets past the title.
  if (std::string strError; !GameDataManager::PrepareDataFolder(options.m_strDataDir, strError)) {
    std::fprintf(stderr, "vorna: cannot start: the data folder \"%s\" %s\n", options.m_strDataDir.c_str(),
                 strError.c_str());
    return 1;
  }
  // The content server defaults to the build's packed content folder, so the game runs offline;
  // a CDN_ADDRESS line in the settings file moves it.
  VornaString::CDN_ADDRESS = GameDataManager::FileAddress(options.m_strContent + "/");
  if (!options.m_strSettings.empty()) {
    const auto strText = device::ReadText(options.m_strSettings);
    if (!strText || !VornaString::LoadSettings(*strText)) {
      std::fprintf(stderr, "cannot read the settings file %s\n", options.m_strSettings.c_str());
      return 1;
    }
  }

  engine::Engine& world = engine::World();
  // Game time may run faster than the machine's clock, so UTC now follows the stepped frames.
  world.SetClock(std::make_unique<engine::SteppedClock>(engine::SystemUtcNowTicks()));
  // The partner, the community server, downloads and the database answer at the machine's pace:
  // their waits count its steady clock, not the game time the time factor speeds up.
  const auto wallStart = std::chrono::steady_clock::now();
  world.SetWallClock(
      [wallStart] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); });
  g_lPartnerNow = world.UtcNowTicks();
  // The partner account service (also the clock's time source): a configured address is used as
  // given; without one the local service runs in this process on a loopback port of its own.
  std::unique_ptr<partner::PartnerService> pPartner;
  std::string strPartnerAddr;
  int nPartnerPort = 0;
  if (VornaString::PARTNER_SERVER_URL.empty()) {
    // A new store starts from the operator's seed beside the cloud's: its coupon codes.
    pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        options.m_strDataDir, VornaString::PARTNER_VERIFY_TEXT, [] { return g_lPartnerNow.load(); },
        device::ReadText(options.m_strContent + "/partner_seed.json").value_or("")});
    if (std::string strError; !pPartner->Start(strError)) {
      std::fprintf(stderr, "vorna: cannot start: the local partner service: %s\n", strError.c_str());
      return 1;
    }
    strPartnerAddr = partner::PartnerService::kAddress;
    nPartnerPort = pPartner->Port();
    // The local service also redeems coupon codes, over plain http:// on loopback.
    if (VornaString::COUPON_SERVER_URL.empty()) {
      VornaString::COUPON_SERVER_URL = std::string(partner::PartnerService::kAddress) + ":" +
                                       std::to_string(nPartnerPort) + partner::PartnerService::kCouponRoute;
    }
  } else if (!SplitPartnerUrl(VornaString::PARTNER_SERVER_URL, strPartnerAddr, nPartnerPort)) {
    std::fprintf(stderr, "vorna: cannot start: PARTNER_SERVER_URL is not \"scheme://host[:port]\"\n");
    return 1;
  }
  // The community server: a configured address (wss:// for a deployed one) is used as given;
  // without one our own runs in this process on a loopback port, over plain ws:// there.
  std::unique_ptr<community::CommunityServer> pCommunity;
  if (VornaString::COMMUNITY_SERVER_IP.empty()) {
    pCommunity = std::make_unique<community::CommunityServer>();
    // The competitions run on the game's clock and tables: the packed content the game gets, and
    // a store of their own beside the player's data.
    pCommunity->SetClock([] { return g_lPartnerNow.load(); });
    // It serves only this process over loopback: the login's user id is taken as given.
    pCommunity->SetLoginCheck(community::TrustingLoginCheck());
    pCommunity->SetCloudUrl(VornaString::FIREBASE_COMMUNITY_URL);
    const std::string strGameData = options.m_strContent + "/quellmarch_assest_bundle/" +
                                    platform::Services::Device().AppVersion() + "/" + VornaString::DATA_JSON;
    if (const auto gameData = device::ReadText(strGameData)) {
      if (std::string strError; !pCommunity->LoadGameData(*gameData, strError))
        std::fprintf(stderr, "vorna: the local community server runs no competitions: %s\n", strError.c_str());
    }
    if (std::string strError; !pCommunity->OpenStore(options.m_strDataDir + "/community.db", strError)) {
      std::fprintf(stderr, "vorna: cannot start: the local community server's store: %s\n", strError.c_str());
      return 1;
    }
    if (std::string strError; !pCommunity->Start(strError)) {
      std::fprintf(stderr, "vorna: cannot start: the local community server: %s\n", strError.c_str());
      return 1;
    }
    VornaString::COMMUNITY_SERVER_IP = pCommunity->Address();
  }
  if (VornaString::COMMUNITY_TEST_SERVER_IP.empty())
    VornaString::COMMUNITY_TEST_SERVER_IP = VornaString::COMMUNITY_SERVER_IP;
  // The chat's translation service: a configured address is used as given, with its keys; without
  // one our own runs in this process on a loopback port. A key not configured is drawn for this
  // run, so the service admits only this process.
  std::unique_ptr<translate::TranslateService> pTranslate;
  if (VornaString::TRANSLATE_SERVER_URL.empty()) {
    for (std::string* pKey : {&VornaString::TRANSLATE_API_KEY, &VornaString::TRANSLATE_WORD_API_KEY}) {
      if (pKey->empty()) *pKey = device::HexLower(device::NewGuidBytes());
    }
    pTranslate = std::make_unique<translate::TranslateService>(
        translate::stTranslateConfig{VornaString::TRANSLATE_API_KEY, VornaString::TRANSLATE_WORD_API_KEY});
    if (std::string strError; !pTranslate->Start(strError)) {
      std::fprintf(stderr, "vorna: cannot start: the local translation service: %s\n", strError.c_str());
      return 1;
    }
    VornaString::TRANSLATE_SERVER_URL = pTranslate->Address();
  }
  InstallGame();
  // The client of the partner service lives for the whole run, across scene loads.
  engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
  auto* pController = pNetworking->AddComponent<NetworkingController>();
  pController->serverAddr = strPartnerAddr;
  pController->svPort = nPartnerPort;
  engine::DontDestroyOnLoad(pNetworking);
  // The cloud database lives in the data folder; a new one starts from the operator's seed. A
  // damaged file is left as it is and the title stops the start-up with its reason: a fresh file
  // in its place would give the player a new account over the one it holds.
  // A world's games share one database server instead (CLOUD_DATABASE), whose password is never
  // in the settings file; one that cannot be used stops the start-up the same way.
  if (VornaString::CLOUD_DATABASE.empty()) {
    cloud::Open(options.m_strDataDir + "/cloud.db", options.m_strContent + "/cloud_seed.json",
                cloud::eDamagedFile::Refuse);
  } else {
    cloud::OpenServer(VornaString::CLOUD_DATABASE, CloudDatabasePassword(), options.m_strContent + "/cloud_seed.json");
  }
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  HeadlessPlayer player([](const std::string& strLine) { std::printf("player: %s\n", strLine.c_str()); },
                        options.m_PlayChoices);
  const BaseState* pLastState = nullptr;
  std::string strLastDownload;
  std::string strLastHint;
  assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);

  // With a display the player sees and plays the game; without one, or asked not to, it runs
  // headless as before. A window that cannot be had says why in one line and the run goes on.
  std::unique_ptr<window::DesktopWindow> pWindow;
  if (!options.m_bHeadless && HasDisplay()) {
    window::stWindowConfig config;
    config.m_nWidth = options.m_nWindowWidth;
    config.m_nHeight = options.m_nWindowHeight;
    // No pictures are shipped: the content's table says how the window draws each sprite.
    const std::string strArtFile = options.m_strContent + "/placeholder_art.json";
    if (const auto strArt = device::ReadText(strArtFile)) {
      config.m_strPlaceholderArt = *strArt;
    } else {
      engine::Log("the placeholder art table " + strArtFile + " cannot be read: sprites show their names");
    }
    std::string strError;
    pWindow = window::DesktopWindow::Open(config, strError);
    if (pWindow) {
      render::Graphics::SetBackend(std::make_unique<window::WindowRenderBackend>(*pWindow));
      RegisterBattleShapes();
      std::printf("window: %dx%d; click to play, Escape goes back, F12 takes a screenshot\n", pWindow->Width(),
                  pWindow->Height());
    } else {
      std::printf("vorna: no window (%s): running headless\n", strError.c_str());
    }
  }
  const bool bWindow = pWindow != nullptr;
  const double dSeconds =
      bWindow && !options.m_bSecondsGiven ? std::numeric_limits<double>::infinity() : options.m_dSeconds;
  bool bScreenshotTaken = options.m_dScreenshotAt < 0;
  int nScreenshots = 0;

  // Frames of 1/30 s of game time; at a high time factor they follow each other without waiting.
  // A window shows 60 frames a real second, each running its share of game time in such steps.
  // Headless, a time factor above 30 lengthens the frame instead, up to 0.1 s: at 100x that is a
  // thousand frames a real second rather than three thousand. The battle keeps its own fixed
  // steps, and the engine's cap on one frame's game time (a third of a second) still holds at
  // triple speed, so no game time is lost.
  constexpr double kFrame = 1.0 / 30.0;
  constexpr double kWindowFrame = 1.0 / 60.0;
  constexpr double kLongestHeadlessFrame = 0.1;
  const double dHeadlessFrame = std::clamp(kFrame * options.m_dTimeFactor / 30.0, kFrame, kLongestHeadlessFrame);
  const auto realFrame = std::chrono::duration<double>(bWindow ? kWindowFrame : dHeadlessFrame / options.m_dTimeFactor);
  double dNextReport = 0;
  double dGameOwed = 0;
  const auto runStart = std::chrono::steady_clock::now();
  auto nextWake = runStart;
  while (world.Time() < dSeconds && !device::Application::IsQuitRequested()) {
    if (bWindow) {
      pWindow->PumpEvents();
      if (pWindow->CloseRequested()) {
        // Closing the window is leaving the app: it pauses (and saves) before it quits.
        world.SendApplicationPause(true);
        device::Application::Quit();
        break;
      }
      dGameOwed += kWindowFrame * options.m_dTimeFactor;
    } else {
      dGameOwed = dHeadlessFrame;
    }
    bool bStopped = false;
    while (dGameOwed > 1e-9 && !bStopped) {
      const double dStep = std::min(bWindow ? kFrame : dHeadlessFrame, dGameOwed);
      dGameOwed -= dStep;
      world.Tick(dStep);
      g_lPartnerNow = world.UtcNowTicks();
      if (!bWindow || options.m_bAutoplay) player.Step();
      const BaseState* pCurrent = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
      if (pCurrent != pLastState && pCurrent) std::printf("state -> %s\n", ToString(pCurrent->STATE_TYPE()));
      pLastState = pCurrent;
      if (player.STOPPED()) {
        std::printf("the run ends: the prologue asked for the nickname popup, which this build has no screen for\n");
        bStopped = true;
      }
      const std::string strDownload = DownloadText();
      if (!strDownload.empty() && strDownload != strLastDownload) PrintDownload(strDownload);
      strLastDownload = strDownload;
      const std::string strHint = HintText();
      if (!strHint.empty() && strHint != strLastHint) std::printf("hint: %s\n", strHint.c_str());
      if (!strHint.empty()) strLastHint = strHint;
      if (world.Time() + 1e-9 >= dNextReport) {
        const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
        std::printf("time %6.1fs  frame %6llu  state %s%s  clock %s  valid %d\n", world.Time(),
                    static_cast<unsigned long long>(world.FrameCount()), pState ? ToString(pState->STATE_TYPE()) : "-",
                    CampaignText().c_str(), ClockText(pClock->NOW()).c_str(), pClock->IsValidTime() ? 1 : 0);
        std::fflush(stdout);
        dNextReport += 1;
      }
    }
    if (bStopped) break;
    const bool bTimedShot = !bScreenshotTaken && world.Time() + 1e-9 >= options.m_dScreenshotAt;
    const bool bKeyShot = bWindow && pWindow->TakeScreenshotRequest();
    if (bTimedShot || bKeyShot) {
      // Headless the render layer gives a blank picture of the screen's size.
      render::stImage image;
      if (bWindow) {
        pWindow->Draw(&image);
      } else {
        image = render::Graphics::ReadScreen();
      }
      const std::string strFile = bTimedShot ? options.m_strScreenshotFile
                                             : options.m_strDataDir + "/screenshot-" + std::to_string(++nScreenshots) +
                                                   "-" + std::to_string(world.FrameCount()) + ".png";
      if (std::string strError; window::WritePng(strFile, image, strError)) {
        std::printf("screenshot: %s\n", strFile.c_str());
      } else {
        std::printf("screenshot failed: %s\n", strError.c_str());
      }
      bScreenshotTaken = true;
    } else if (bWindow) {
      pWindow->Draw();
    }
    nextWake += std::chrono::duration_cast<std::chrono::steady_clock::duration>(realFrame);
    const auto now = std::chrono::steady_clock::now();
    // A window that fell behind (a slow frame, a drag) starts counting again instead of racing.
    if (bWindow && now - nextWake > std::chrono::milliseconds(100)) nextWake = now;
    std::this_thread::sleep_until(nextWake);
  }
  const double dRealSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  // The engine's unscaled time is what the time factor paces; the speed boost adds on top of it.
  const double dClockSeconds = world.RealTimeSinceStartup();
  std::printf(
      "the run ends after %.1f game seconds (%.1f before the speed boost) in %.1f real seconds, %.0fx: "
      "the game saves and quits\n",
      world.Time(), dClockSeconds, dRealSeconds, dRealSeconds > 0 ? dClockSeconds / dRealSeconds : 0.0);
  std::fflush(stdout);
  world.SendApplicationQuit();
  // Read before the reset clears it.
  const std::string strFailure = TitleState::START_UP_FAILURE();
  // The reset also lets the cloud database finish its queued writes and joins its worker.
  engine::ResetRuntime();
  pWindow.reset();
  if (pPartner) pPartner->Stop();
  if (!strFailure.empty()) {
    std::fflush(stdout);  // the reason comes last, after everything the run printed
    std::fprintf(stderr, "vorna: cannot start: %s\n", strFailure.c_str());
    return 1;
  }
  return 0;
}
