#pragma once
// Plays the game without a screen: each frame it answers what a player would be asked on the way
// in (the welcome box, the language, the terms, the push choices) with the defaults, and reports
// what it did, so the headless run and the whole-game tests go the same way. At the title it
// presses the login the last start used ("LAST_LOGIN"), or the guest button on a first start, and
// touches to start once the local game server answered the login. A new account's prologue it
// steps with Next until the nickname popup opens, then types a nickname and confirms it. When the
// content cannot be fetched it retries a few times, then leaves the game. In the stage it plays
// on: it closes reward popups, answers the comeback screen (a video claims the offline gold again,
// since it costs nothing), takes the hero offer when its icon shows and taps the level-up button
// of the cheapest hero the gold pays for. Each of those choices can be switched off.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class CharacterInstanceData;
struct OffLineProcessInfo;
class ItemInstanceData;

// What the player does by itself once the stage runs.
struct stPlayChoices {
  bool m_bLevelUp = true;        // spend gold on hero levels
  bool m_bOffers = true;         // take the hero offer
  bool m_bComebackVideo = true;  // claim the comeback's offline gold again by a video; else close it
  bool m_bRebirth = true;        // rebirth (the normal kind) once the stages stop climbing
  bool m_bGuide = true;          // claim the guide panel's steps as they are met
  bool m_bShop = true;           // visit the shop after the first cleared stage and every tenth after it
  bool m_bMissions = true;       // claim the missions and event missions the badges mark
  bool m_bTeamEdit = true;       // from a new hero's reveal, put the hero in the campaign team
  bool m_bArtifacts = true;      // take the artifacts it can get without premium items, level them
  bool m_bRefinery = true;       // run the first refinery line one run at a time and receive it
  bool m_bAttend = true;         // check in on the attendance calendars once a server day
  bool m_bDungeon = true;        // play the daily dungeon once, from campaign stage 3 on
  bool m_bCompetition = true;    // look at the competition screen once, after the first state arrives
  bool m_bTower = true;  // fight one wraith tower floor once from campaign stage 3 on, read its result and leaderboard
  bool m_bHeroGrowth = true;  // after the first cleared stage and every fifth, enhance or rank up each owned hero
  bool m_bAltar = true;       // when the altar badge shows: collect, buy the upgrades it can, close
  bool m_bChests = true;      // open the chests the campaign found from the stage's chest button
  bool m_bMail = true;        // receive all mail while the mailbox badge shows
  bool m_bQuiz = true;        // answer the current quiz once a server day (answer 1: it cannot know)
  bool m_bSecretShop = true;  // while the secret shop's badge shows, buy its first affordable product
  bool m_bSpeed = true;       // once a run: x2 time for the speed screen's ad, and the boost switched on
  bool m_bEventChest = true;  // open the chest event's chests from the event chest screen
  bool m_bWheel = true;       // spin the prize wheel once from the stage while its badge shows
  bool m_bExchange = true;    // trade a held item worth one exchange on the exchange screen's item tab
  bool m_bWeapons = true;     // on each hero growth visit, level each owned hero's equipped weapon while it can
  bool m_bAccount = true;     // after the first cleared stage, look at the account screen once
  bool m_bSkills = true;  // on hero visits, a skill level for each owned hero, then its soul stones opened and enhanced
  bool m_bBuyHero = true;  // on hero visits, buy a hero not yet owned from its panel when the price is held
  // Once a run, buy the auto level-up DAY pass from the hero strip when its price is held; the
  // pass spends gold on levels, so it goes with m_bLevelUp.
  bool m_bAutoLevelUp = true;
  double m_dEcoSeconds = 0;  // once a run, this many game seconds in eco mode from the quick menu (0: never)
  bool m_bCostumes = true;   // on hero visits, obtain each owned hero's free costume and wear it
  // The incubators from the quick menu (the free slot opened, an incubator and an egg chosen, a
  // ready egg collected), then the pet screen: the first owned pet equipped and enhanced.
  bool m_bPets = true;
  bool m_bTombs = true;  // from stage 3, every 60 game s: the tomb screen, free pillagers, finished tombs
  // On the tomb visits, a free owned pillager's reserve area: the storage's first tomb started for
  // it, the lowest-rank tomb sold first when the storage is full; goes with m_bTombs.
  bool m_bTombStorage = true;
  // Without a guild: the guild list from the quick menu once a run, and a guild founded once the
  // making cost is held.
  bool m_bGuild = true;
  // Once a run, a few seconds after the first cleared stage (its row is written with the next save):
  // the ranking screen from the stage screen, with the player's own row and rank on this week's
  // stage board.
  bool m_bRanking = true;
  // Once a run, after the first cleared stage: the chat from the stage's chat button, one line
  // sent into the world chat and waited for until the chat's listener brings it back.
  bool m_bChat = true;
  // Once the player has an arena profile and a ticket: a visit to the arena screen that switches
  // the automatic arena on by its toggle, and each of its results reported.
  bool m_bArena = true;
  // Once a run, after campaign stage 10: the battle-soul ladder from the quick menu, an empty
  // battle-soul team filled, the current stage fought to its end and its result reported.
  bool m_bBattleSoul = true;
  // The title's login button: "guest" (or empty), "google-play" or "facebook".
  std::string m_strLogin = {};
};

class HeadlessPlayer {
 public:
  using Reporter = std::function<void(const std::string&)>;
  explicit HeadlessPlayer(Reporter fnReport = {}, stPlayChoices choices = {})
      : m_fnReport(std::move(fnReport)), m_Choices(choices) {}

  static constexpr int kContentRetries = 3;
  // Frames a popup stays before the player answers it (read first, as a player would), and the
  // frames between two taps in the stage.
  static constexpr int kReadFrames = 15;
  static constexpr int kTapFrames = 6;
  // Frames between two visits of the refinery.
  static constexpr int kRefineryVisitFrames = 600;
  static constexpr double kTombVisitSeconds = 60;

  // Call once per frame.
  void Step();
  // The title shows the login choices.
  bool LOGIN_CHOICE_SHOWN() const { return m_bLoginChoice; }
  // Retries pressed on the content error so far.
  int CONTENT_RETRIES() const { return m_nContentRetries; }
  // The local game server answered the login with success.
  bool LOGGED_IN() const { return m_bLoggedIn; }
  // The prologue was played to its end and asked for the nickname popup, but the game has no
  // screen for it: nothing more can be played, and the run should end.
  bool STOPPED() const { return m_bStopped; }
  // The prologue ended in the nickname popup.
  bool NICKNAME_SHOWN() const { return m_bNicknameShown; }
  // Level-ups the player asked for, and hero offers it took, so far.
  int LEVEL_UPS() const { return m_nLevelUps; }
  int OFFERS_TAKEN() const { return m_nOffersTaken; }
  // Rebirths the player confirmed so far.
  int REBIRTHS() const { return m_nRebirths; }
  // Stage results in a row that did not raise the best stage since the last rebirth.
  static constexpr int kFlatResults = 3;
  // Guide steps claimed so far.
  int GUIDE_CLAIMS() const { return m_nGuideClaims; }
  // Claim-all presses on the mission screens so far.
  int MISSION_CLAIMS() const { return m_nMissionClaims; }
  // Heroes put in the campaign team from their reveal, and artifact buys and level-ups asked for.
  int TEAM_JOINS() const { return m_nTeamJoins; }
  int ARTIFACT_ACTIONS() const { return m_nArtifactActions; }
  // Frames between two visits of the artifact screen.
  static constexpr int64_t kArtifactVisitFrames = 3000;
  // Refinery runs started and receipts taken so far.
  int REFINERY_STARTS() const { return m_nRefineryStarts; }
  int REFINERY_RECEIPTS() const { return m_nRefineryReceipts; }
  // Pillagers taken and tombs collected on the tomb screen so far.
  int TOMB_GETS() const { return m_nTombGets; }
  int TOMB_COLLECTS() const { return m_nTombCollects; }
  // Tombs started and sold from the tomb storage so far.
  int TOMB_STARTS() const { return m_nTombStarts; }
  int TOMB_SALES() const { return m_nTombSales; }
  // The tomb manager's starts and collects so far.
  int TOMB_MANAGER_STARTS() const { return m_nTombManagerStarts; }
  int TOMB_MANAGER_COLLECTS() const { return m_nTombManagerCollects; }
  // Attendance check-ins the server accepted so far.
  int CHECK_INS() const { return m_nCheckIns; }
  // Mail receive-alls pressed, and quiz answers sent, so far.
  int MAIL_RECEIPTS() const { return m_nMailReceipts; }
  int QUIZ_ANSWERS() const { return m_nQuizAnswers; }
  const stPlayChoices& CHOICES() const { return m_Choices; }
  // Shop visits begun, and products bought in them, so far.
  int SHOP_VISITS() const { return m_nShopVisits; }
  int SHOP_PURCHASES() const { return m_nShopPurchases; }
  // One press of a hero's enhance or rank-up button: the hero, its enhance and rank after the
  // answer, and the answer's result.
  struct stHeroPress {
    std::string m_strHero;
    int32_t m_nEnhance = 0;
    int32_t m_nRank = 0;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
  };
  // Visits of the hero growth screen begun, and the presses made in them, so far.
  int HERO_VISITS() const { return m_nHeroVisits; }
  const std::vector<stHeroPress>& HERO_PRESSES() const { return m_listHeroPress; }
  // Cleared stages between two visits of the hero growth screen.
  static constexpr int kHeroVisitClears = 5;
  // Collections and upgrades asked for on the altar screen so far.
  int ALTAR_ACTIONS() const { return m_nAltarActions; }
  // Frames between two visits of the altar screen.
  static constexpr int kAltarVisitFrames = 600;
  // Chests opened so far.
  int CHESTS_OPENED() const { return m_nChestsOpened; }
  // Secret-shop products bought, speed-screen ads watched to their reward, and event chest
  // openings the server granted, so far.
  int SECRET_PURCHASES() const { return m_nSecretPurchases; }
  int SPEED_ADS() const { return m_nSpeedAds; }
  int EVENT_CHEST_OPENINGS() const { return m_nEventChestOpenings; }
  // Prize-wheel spins whose prizes were shown, and exchanges the server answered, so far.
  int WHEEL_SPINS() const { return m_nWheelSpins; }
  int EXCHANGES() const { return m_nExchanges; }

 private:
  bool Press(const char* szScreen, const char* szButton);
  // True when a content error was on screen and got its answer.
  bool AnswerContentError();
  // True when a nickname popup was on screen: a name is typed and confirmed.
  bool AnswerNickName();
  void Report(const std::string& strLine) {
    if (m_fnReport) m_fnReport(strLine);
  }

  // The login button of the last start's provider, else the guest's.
  void PressLogin();
  void FollowTitle();
  // Presses Next until the prologue asks for the nickname popup.
  void FollowPrologue();
  // The stage's choices, one tap per call at most.
  void FollowStage();
  // Reports an offline-progress push once, when the game has parsed it.
  void ReportOfflineReward();
  // Each arena result reported.
  void WatchArena();
  // Once a profile and a ticket are there: the arena screen opened, the automatic arena switched
  // on by its toggle, the standing logged, the history opened and closed, the screen closed.
  bool VisitArena();
  bool AnswerComeback();
  bool CloseRewardPopup();
  bool TakeHeroOffer();
  // The rebirth screen and its result popup, while one is up.
  bool AnswerRebirth();
  // Presses the stage's rebirth button once the stages stopped climbing.
  bool StartRebirth();
  // Presses the guide panel's claim button while it is enabled, and closes the reward popup.
  bool ClaimGuide();
  // Opens the mission screen (or the event-mission screen) while its badge is on, presses
  // claim-all on each tab with a claimable row, then closes it.
  bool ClaimMissions();
  // One tap on an open mission screen; false when none is open.
  bool FollowMissionScreen(engine::GameObject* pScreen, bool bTabs);
  bool LevelUpCheapest();
  // Once per run, after the community server's first competition state: opens the competition
  // screen from the stage's icon, reports the first tab's competition with the player's rank and
  // value, and closes it.
  bool ViewCompetition();
  // Once per run, after the first cleared stage: opens the account screen from the top bar's
  // account button, reports the combat-power row and the join time, and closes it.
  bool ViewAccount();
  // Once per run, a few seconds after the first cleared stage: opens the ranking screen from the
  // stage screen, reports the player's own row of this week's stage board and closes it.
  bool ViewRanking();
  // Once per run, after the first cleared stage: opens the chat, sends one line, reports it when
  // it came back through the chat's listener, and closes the chat.
  bool VisitChat();
  // Once per run, when the DAY pass's price is held and no pass runs: opens the auto level-up
  // screen from the hero strip's auto button, buys the DAY pass (the confirmation is answered as
  // every box is), reports the pass's end and closes the screen.
  bool BuyAutoLevelUp();
  // Once per run, after the first cleared stage: opens eco mode from the quick menu, reports its
  // battery, clock and stage lines on entering and after m_dEcoSeconds game seconds, and leaves.
  bool FollowEco();
  // On a hero growth visit: each hero not yet owned is selected, and its panel's buy button pressed
  // while it is enabled (the price is held); the confirmation is answered as every box is.
  bool BuyNotOwnedHeroes();
  // A shop visit, one step per call, while one is due or under way: the quick menu, the normal
  // shop, the first interactable gold product that costs no premium currency, its buy button;
  // then, once its reward popup is closed, out of the shop.
  bool VisitShop();
  void _EndShopVisit(const std::string& strLine);
  // The team screen the reveal's shortcut opened: the new hero joins when there is room.
  bool EditTeam();
  // The artifact screen: free ones, ones paid in non-premium items, then level-ups; then closed.
  bool VisitArtifacts();
  // The first refinery line from the quick menu: one run started while it is idle and one run is
  // affordable, the product received when its badge shows; one tap per call.
  bool FollowRefinery();
  // From campaign stage 3 on, at most once every kTombVisitSeconds game seconds: the tomb screen
  // from the quick menu, each pillager whose get is free taken, one working slot's progress popup
  // opened and closed, each finished tomb collected, then the screen closed; one tap per call.
  bool FollowTombs();
  // During a tomb visit: the reserve area of an owned pillager free for a tomb (each once a
  // visit), the storage's lowest-rank tomb sold from its popup while the storage is full, then the
  // first listed tomb's popup and its start; one tap per call.
  bool FollowTombStorage();
  // During a tomb visit, once the manager is open or opens free (from stage 20): the manager
  // screen, its collect while the button is on, its start, then closed; one tap per call.
  bool FollowTombManager();
  // Once a server day: the month popup, then the period and special calendars whose stage icons
  // show their badge; receive where a day is offered, then close.
  bool AttendCheckIns();
  // The calendar screen on show, null when none is.
  static engine::GameObject* ShownCalendar();
  // While the mailbox badge shows: the mailbox, receive all, then closed; one tap per call.
  bool ReceiveMail();
  // Once a server day: the current quiz from its stage icon, answer 1 while it takes an answer,
  // then closed; one tap per call.
  bool AnswerQuiz();
  // The daily-dungeon visit, one step per call while it is under way: the quick menu, the
  // dungeon, its team when empty, the act's run to its result, the next act while it is on, then
  // a mop-up with its video and an entry bought back when one is affordable.
  bool VisitDungeon();
  void _EndDungeonVisit(const std::string& strLine);
  // The tower visit, one step per call while it is under way: the quick menu, the tower, its team
  // when empty, a start of the floor, the fight to its end, the result screen read and its way back
  // to the tower, the tower's leaderboard read and closed, and the tower screen's exit.
  bool VisitTower();
  void _EndTowerVisit(const std::string& strLine);
  // Once a run after campaign stage 10, one step per call: the ladder from the quick menu, the
  // current stage's tile, the team filled through its button when empty, the start, the fight in
  // its own state, and the result screen's exit; one line for the stage fought. A fight that has
  // not ended after a while is left through its pause popup's campaign button.
  bool VisitBattleSoul();
  void _EndBattleSoulVisit(const std::string& strLine);
  // Once a run, after the ladder's fight, one step per call: the ladder again, its hero care
  // list with a wounded hero healed when the heal is affordable, then the current stage's
  // opponent re-rolled once and the candidate cancelled; one line for what was done.
  bool VisitBattleSoulCare();
  void _EndBattleSoulCare(const std::string& strLine);
  // A visit of the hero growth screen, one step per call while one is due or under way: the
  // bottom menu's button, then each owned hero's cell with one press of its enabled enhance or
  // rank-up button, then out of the screen.
  bool VisitHeroes();
  // While the altar badge shows: the quick menu, the altar screen, each panel collected at 5 %
  // or more, each owned altar's popup with its upgrades bought while their buttons are enabled,
  // then out; one tap per call.
  bool FollowAltar();
  // True once the popup has been on screen kReadFrames frames.
  bool HasRead(const engine::GameObject* pPopup);
  // While a chest is held: the chest screen from the stage's chest button, the chest's cell
  // opened, its reveal skipped, the rewards closed, then the screen; one tap per call.
  bool OpenChests();
  // The secret shop, the speed screen and the event chest screen, one tap per call.
  bool FollowBonusScreens();
  // While the secret-shop badge shows: the shop from its stage button, the first product whose
  // buy button is on, its buy popup, then out once the rewards are closed.
  bool VisitSecretShop();
  // Once a run: the speed screen from the stage's speed button, its ad while offered, the boost
  // switched on when it is off, the x2 time reported, then out.
  bool TakeSpeedBoost();
  // While the current chest event's chest is held: the event chest screen from the stage's event
  // chest icon, one opening, then out once the rewards are closed.
  bool OpenEventChest();
  // The prize wheel and the exchange screen, each when switched on.
  bool FollowWheelAndExchange();
  // While the wheel's badge shows: the wheel from the stage's button, one spin, its prizes closed,
  // then the wheel; one tap per call.
  bool SpinWheel();
  // While an item of the item exchange table is held worth one exchange: the quick menu, the
  // exchange screen's item tab, that item's popup with the slider at its top, the exchange, then
  // out; one tap per call.
  bool VisitExchange();
  // Without a guild: once a run the guild list from the quick menu, the recommended guilds
  // counted; whenever the making cost is held, the list's make tab and an auto-join guild
  // founded (once); one tap per call.
  bool VisitGuild();
  // In a guild: once a run the attendance popup, every open window attended and its reward lines
  // printed, then the weapon popup, its first offered weapon selected and the chest's end printed;
  // one tap per call.
  bool RunGuild();
  // Once a run, as the founder of its guild: the guild raid screen, raid 1 started and its phase
  // logged; once the raid is on, the campaign team as the raid team, the join, the fight's damage
  // and the boss's HP logged, and back to the campaign; one tap per call.
  bool FollowGuildRaid();

  Reporter m_fnReport;
  bool m_bLoginChoice = false;
  bool m_bLoginPressed = false;
  bool m_bAnswerReported = false;
  bool m_bTouched = false;
  bool m_bLoggedIn = false;
  bool m_bStopped = false;
  bool m_bStageReported = false;
  bool m_bNicknameShown = false;
  int m_nContentRetries = 0;
  int m_nPrologueNext = 0;

  stPlayChoices m_Choices;
  int64_t m_lFrame = 0;
  int64_t m_lNextTap = 0;
  const engine::GameObject* m_pReading = nullptr;
  int64_t m_lReadSince = 0;
  // The level-up button held down since the last frame; released on the next.
  engine::Handle<engine::GameObject> m_hHeldButton;
  std::string m_strOfferTried;
  int m_nGuideClaims = 0;
  int m_nMissionClaims = 0;
  // The mission screen being played and the tabs claimed on it; after it closes the badges get
  // time for their next pass before the player looks at them again.
  const engine::GameObject* m_pMissionScreen = nullptr;
  uint32_t m_nMissionTabsClaimed = 0;
  int64_t m_lMissionRetry = 0;
  std::string m_strRevealedKey;
  bool m_bTeamTicked = false;
  int m_nTeamJoins = 0;
  int m_nArtifactActions = 0;
  int64_t m_lNextArtifactVisit = 0;
  bool m_bCompetitionOpened = false;
  bool m_bCompetitionDone = false;
  int64_t m_lCompetitionSince = 0;
  bool m_bAccountOpened = false;
  bool m_bAccountDone = false;
  int64_t m_lAccountSince = 0;
  int64_t m_lRankingFrom = 0;  // the frame the screen is opened at; 0 before the first cleared stage
  bool m_bRankingOpened = false;
  bool m_bRankingDone = false;
  enum class eChatStep { NONE, OPENED, SENT, DONE };
  eChatStep m_eChatStep = eChatStep::NONE;
  int64_t m_lChatSince = 0;
  enum class eAutoStep { NONE, OPENED, ASKED, DONE };
  eAutoStep m_eAutoStep = eAutoStep::NONE;
  int64_t m_lAutoSince = 0;
  enum class eEcoStep { NONE, SHOWN, DONE };
  eEcoStep m_eEcoStep = eEcoStep::NONE;
  double m_dEcoStart = 0;
  int64_t m_lOfferRetry = 0;
  std::shared_ptr<OffLineProcessInfo> m_pLastOffline;
  enum class eArenaVisit { NONE, OPENING, HISTORY, CLOSING, DONE };
  eArenaVisit m_eArenaVisit = eArenaVisit::NONE;
  int64_t m_lArenaVisitSince = 0;
  bool m_bArenaResultShown = false;
  int m_nLevelUps = 0;
  int m_nOffersTaken = 0;
  // Counted from the stage answers; shared with the listener, so the player may be moved.
  struct stStageResults {
    int32_t m_nBest = 0;
    int m_nFlat = 0;
  };
  std::shared_ptr<stStageResults> m_pStageResults = std::make_shared<stStageResults>();
  const void* m_pListening = nullptr;
  bool m_bRebirthAsked = false;
  int32_t m_nRebirthFrom = 0;
  int m_nRebirths = 0;
  enum class eChestStep { Idle, Screen, Asked, Revealed };
  eChestStep m_eChestStep = eChestStep::Idle;
  int64_t m_lChestSince = 0;
  double m_dChestsAsked = 0;
  int m_nChestsOpened = 0;

  enum class eShopStep { Idle, Menu, Chooser, Shop, Popup, Answer, Leave };
  // Counted from the answers, as the stage results are.
  struct stShopAnswers {
    int m_nCleared = 0;
    bool m_bAnswered = false;
    std::string m_strGranted;
  };
  std::shared_ptr<stShopAnswers> m_pShopAnswers = std::make_shared<stShopAnswers>();
  const void* m_pShopListening = nullptr;
  eShopStep m_eShopStep = eShopStep::Idle;
  int m_nNextShopAt = 1;
  int64_t m_lShopStepSince = 0;
  std::string m_strShopProduct;
  int m_nShopVisits = 0;
  int m_nShopPurchases = 0;
  // What the refinery screens are open for.
  enum class eRefineryIntent { NONE, START, RECEIVE, CLOSE };
  eRefineryIntent m_eRefineryIntent = eRefineryIntent::NONE;
  int64_t m_lRefineryNext = 0;
  int m_nRefineryStarts = 0;
  int m_nRefineryReceipts = 0;
  bool m_bTombVisit = false;
  double m_dTombNext = 0;
  bool m_bTombInspected = false;
  int m_nTombGets = 0;
  int m_nTombCollects = 0;
  std::set<std::string> m_setTombStorageAsked;
  bool m_bTombStorageSell = false;
  int m_nTombStarts = 0;
  int m_nTombSales = 0;
  bool m_bTombManagerOffered = false;
  bool m_bTombManagerStarted = false;
  bool m_bTombManagerCollected = false;
  bool m_bTombManagerDone = false;
  int m_nTombManagerStarts = 0;
  int m_nTombManagerCollects = 0;
  // The altar visit under way, the panels whose popup it opened, what it asked for (each
  // collection and each upgrade step once a visit), and the actions so far.
  bool m_bAltarVisit = false;
  uint32_t m_nAltarManaged = 0;
  std::set<std::string> m_setAltarAsked;
  int64_t m_lAltarNext = 0;
  int m_nAltarActions = 0;
  // The server day the check-ins ran for, the step reached that day (0 the month popup, 1 the
  // period calendar, 2 the special one, 3 done), the frame the step's screen was asked for, and
  // the progress shown before a receive was pressed (empty when none is waiting).
  int64_t m_lAttendDay = -1;
  int m_nAttendStep = 0;
  int64_t m_lAttendAsked = -1;
  std::string m_strAttendBefore;
  int m_nCheckIns = 0;
  // The mailbox is looked at again from this frame on; a receive-all is waiting for its answer
  // with this many mails held before it.
  int64_t m_lMailNext = 0;
  bool m_bMailAsked = false;
  size_t m_nMailBefore = 0;
  int m_nMailReceipts = 0;
  // The server day the quiz was opened for; an answer is waiting for its verdict.
  int64_t m_lQuizDay = -1;
  bool m_bQuizAsked = false;
  int m_nQuizAnswers = 0;

  enum class eDungeonStep { Idle, Menu, List, Panel, Team, Run, Menu2, Mopup, Reset, Done };
  eDungeonStep m_eDungeonStep = eDungeonStep::Idle;
  int64_t m_lDungeonStepSince = 0;
  bool m_bDungeonMopped = false;
  bool m_bDungeonReset = false;

  enum class eTowerStep { Idle, Menu, Screen, Team, Fight, Result, Back, Ranking, Leave, Done };
  eTowerStep m_eTowerStep = eTowerStep::Idle;
  int64_t m_lTowerStepSince = 0;
  bool m_bTowerTeamFilled = false;
  int32_t m_nTowerFloor = 0;

  enum class eBattleSoulStep { Idle, Menu, Ladder, Popup, Team, Fight, Pause, Leave, Done };
  eBattleSoulStep m_eBattleSoulStep = eBattleSoulStep::Idle;
  int64_t m_lBattleSoulStepSince = 0;
  bool m_bBattleSoulTeamFilled = false;
  int32_t m_nBattleSoulStage = 0;
  bool m_bBattleSoulFought = false;

  // Guild and ladder answers come from the community server over its socket, in real time: while
  // one is on its way, a wait ends only when its frames and as many wall-clock seconds (at thirty
  // frames a second) have both passed, so neither a fast-stepped run nor a loaded machine gives up
  // on it.
  struct stAnswerWait {
    int64_t m_lFrame = 0;
    std::chrono::steady_clock::time_point m_tWall;
    void Start(int64_t lFrame) {
      m_lFrame = lFrame;
      m_tWall = std::chrono::steady_clock::now();
    }
    bool Over(int64_t lFrame, int64_t lFrames, bool bAnswerPending) const {
      return lFrame - m_lFrame > lFrames && (!bAnswerPending || std::chrono::steady_clock::now() - m_tWall >
                                                                    std::chrono::milliseconds(lFrames * 1000 / 30));
    }
  };
  // A request or an answer of the community link still on its way.
  static bool CommunityAnswerPending();
  enum class eBattleSoulCareStep {
    Idle,
    Menu,
    Ladder,
    Management,
    Recovery,
    Healing,
    Tile,
    StagePopup,
    Reroll,
    Candidate,
    Cancel,
    Done
  };
  eBattleSoulCareStep m_eBattleSoulCareStep = eBattleSoulCareStep::Idle;
  int64_t m_lBattleSoulCareSince = 0;
  stAnswerWait m_BattleSoulCareWait;
  std::string m_strBattleSoulHealed;

  // Counted from the answers, as the stage results are.
  struct stHeroAnswers {
    int m_nCleared = 0;
    bool m_bAnswered = false;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
  };
  std::shared_ptr<stHeroAnswers> m_pHeroAnswers = std::make_shared<stHeroAnswers>();
  const void* m_pHeroListening = nullptr;
  bool m_bHeroVisiting = false;
  int64_t m_lHeroVisitSince = 0;
  int m_nNextHeroVisitAt = 1;
  size_t m_nHeroCell = 0;
  int m_nHeroVisits = 0;
  std::vector<stHeroPress> m_listHeroPress;

  // Counted from the answers, as the stage results are.
  struct stBonusAnswers {
    bool m_bSecretBuy = false;
    bool m_bSpeedBuy = false;
    bool m_bChestOpen = false;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
    std::string m_strGranted;
  };
  std::shared_ptr<stBonusAnswers> m_pBonusAnswers = std::make_shared<stBonusAnswers>();
  const void* m_pBonusListening = nullptr;
  enum class eSecretShopStep { Idle, Screen, Popup, Answer, Leave };
  eSecretShopStep m_eSecretShopStep = eSecretShopStep::Idle;
  int64_t m_lSecretShopSince = 0;
  int64_t m_lSecretShopNext = 0;
  std::string m_strSecretProduct;
  int m_nSecretPurchases = 0;
  enum class eSpeedStep { Idle, Screen, Ad, Switch, Done };
  eSpeedStep m_eSpeedStep = eSpeedStep::Idle;
  int64_t m_lSpeedSince = 0;
  int m_nSpeedTries = 0;
  int m_nSpeedAds = 0;
  enum class eEventChestStep { Idle, Screen, Asked, Leave };
  eEventChestStep m_eEventChestStep = eEventChestStep::Idle;
  int64_t m_lEventChestSince = 0;
  int64_t m_lEventChestNext = 0;
  std::string m_strEventChestKey;
  double m_dEventChestsBefore = 0;
  int m_nEventChestOpenings = 0;

  enum class eWheelStep { Idle, Screen, Spun, Leave };
  eWheelStep m_eWheelStep = eWheelStep::Idle;
  int64_t m_lWheelSince = 0;
  int64_t m_lWheelNext = 0;
  int m_nWheelSpins = 0;
  enum class eExchangeStep { Idle, Menu, Screen, Tab, Popup, Answer, Leave };
  eExchangeStep m_eExchangeStep = eExchangeStep::Idle;
  int64_t m_lExchangeSince = 0;
  int64_t m_lExchangeNext = 0;
  std::string m_strExchangeKey;
  double m_dExchangeHeld = 0;
  float m_fExchangeUnits = 0;
  int m_nExchanges = 0;

 public:
  // One press of a weapon's level-up button: the weapon, its level after the answer, the result.
  struct stWeaponPress {
    std::string m_strWeapon;
    int32_t m_nLevel = 0;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
  };
  const std::vector<stWeaponPress>& WEAPON_PRESSES() const { return m_listWeaponPress; }

 private:
  // On a hero growth visit, before the heroes' own presses: the weapon tab, each owned hero's
  // equipped weapon in its popup, level-up (one level a press) while enabled, then the hero tab.
  bool LevelWeapons();
  std::shared_ptr<stHeroAnswers> m_pWeaponAnswers = std::make_shared<stHeroAnswers>();
  const void* m_pWeaponListening = nullptr;
  int m_nBuyHeroVisit = -1;
  size_t m_nBuyHeroCell = 0;
  int m_nBuyHeroSelectTries = 0;
  std::string m_strBuyHeroKey;
  int64_t m_lBuyHeroSince = 0;
  std::shared_ptr<stHeroAnswers> m_pBuyHeroAnswers = std::make_shared<stHeroAnswers>();
  const void* m_pBuyHeroListening = nullptr;
  // The hero visit whose weapons were levelled last.
  int m_nWeaponVisit = 0;
  size_t m_nWeaponCell = 0;
  // The selected hero's weapon the player is opening, and its tries so far.
  static constexpr int kWeaponOpenTries = 5;
  const ItemInstanceData* m_pWeaponOpening = nullptr;
  int m_nWeaponOpenTries = 0;
  std::vector<stWeaponPress> m_listWeaponPress;

 public:
  // The skill and soul stone presses made on hero visits so far, as their lines read.
  const std::vector<std::string>& SKILL_SOUL_PRESSES() const { return m_listSkillSoulPress; }

 private:
  // On a hero visit, before the hero tab: each owned hero's first enabled skill upgrade, then its
  // soul stones, each openable one opened and each owned one enhanced while its button is
  // enabled; one press per call, false once the visit's presses are done.
  bool GrowSkillsAndSouls();
  bool _PressSkill(engine::GameObject& screen, const CharacterInstanceData& hero);
  bool _PressSoulStone(engine::GameObject& screen, const CharacterInstanceData& hero);
  struct stSkillSoulAnswer {
    bool m_bAnswered = false;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
  };
  std::shared_ptr<stSkillSoulAnswer> m_pSkillSoulAnswer = std::make_shared<stSkillSoulAnswer>();
  const void* m_pSkillSoulListening = nullptr;
  int m_nSkillSoulVisit = 0;
  size_t m_nSkillSoulCell = 0;
  int m_nSkillSoulSelectTries = 0;
  int m_nWeaponSelectTries = 0;
  int m_nHeroSelectTries = 0;
  bool m_bSkillPressed = false;
  size_t m_nSoulStone = 0;
  std::vector<std::string> m_listSkillSoulPress;

 public:
  // The costume obtains and wears made on hero visits so far, as their lines read.
  const std::vector<std::string>& COSTUME_PRESSES() const { return m_listCostumePress; }

 private:
  // On a hero visit, before it ends: for each owned hero with a costume it can obtain for free,
  // the hero, the costume tab, the costume's obtain button, then its wear button; one press a
  // call, false once the visit's costumes are done.
  bool WearCostumes();
  std::shared_ptr<stSkillSoulAnswer> m_pCostumeAnswer = std::make_shared<stSkillSoulAnswer>();
  const void* m_pCostumeListening = nullptr;
  int m_nCostumeVisit = 0;
  size_t m_nCostumeCell = 0;
  int m_nCostumeSelectTries = 0;
  int m_nCostumePresses = 0;
  std::string m_strCostumeToWear;
  std::vector<std::string> m_listCostumePress;

 public:
  // Incubator and pet screen presses whose answer came, so far, and the lines they were reported by.
  const std::vector<std::string>& PET_PRESSES() const { return m_listPetPress; }
  // Frames between two incubator visits that came to nothing, and the frames a visit waits for
  // a screen or an answer before it is given up.
  static constexpr int64_t kPetVisitFrames = 600;
  static constexpr int64_t kPetPatienceFrames = 20 * 30;

 private:
  // The incubators, then the pet screen, one tap per call: an incubator visit from the quick menu
  // once a run and whenever a slot has an egg to collect or can take what is held; a pet screen
  // visit from the bottom menu after the run's first incubator visit and after each collect.
  bool FollowPets();
  // The incubator screen and the inventory and popups over it, while a visit is under way.
  bool _FollowIncubators();
  bool _FollowPetScreen();
  // Reports the press waiting for its answer once the answer came; false while it has not.
  bool _ReportPetAnswer();
  void _PressPet(engine::GameObject* pObject, const char* szPath, const std::string& strLine, ePacketMessageType eType);
  void _EndPetVisit(const std::string& strLine);
  enum class ePetVisit { NONE, INCUBATORS, PETS };
  ePetVisit m_ePetVisit = ePetVisit::NONE;
  struct stPetAnswer {
    ePacketMessageType m_eWaited = ePacketMessageType::NONE;
    bool m_bAnswered = false;
    ePacketResult m_eResult = ePacketResult::SUCCESS;
  };
  std::shared_ptr<stPetAnswer> m_pPetAnswer = std::make_shared<stPetAnswer>();
  const void* m_pPetListening = nullptr;
  // The line of the press waiting for its answer (empty when none is), and the slot it was for.
  std::string m_strPetPending;
  std::string m_strPetSlot;
  std::vector<std::string> m_listPetsBefore;
  // What a visit asked for, each once; the frame of the visit's last progress.
  std::set<std::string> m_setPetAsked;
  int64_t m_lPetSince = 0;
  int64_t m_lPetNext = 0;
  bool m_bPetsLooked = false;
  bool m_bPetScreenDue = false;
  bool m_bPetEnhanceStopped = false;
  std::vector<std::string> m_listPetPress;
  enum class eGuildStep { Idle, Menu, List, Make, Answer, Done };
  eGuildStep m_eGuildStep = eGuildStep::Idle;
  stAnswerWait m_GuildWait;
  std::string m_strGuildName;
  enum class eGuildRaidStep { Idle, Start, Started, Mission, Join, Fight, Done };
  eGuildRaidStep m_eGuildRaidStep = eGuildRaidStep::Idle;
  int64_t m_lGuildRaidSince = 0;
  stAnswerWait m_GuildRaidWait;
  bool m_bGuildListed = false;
  enum class eGuildRunStep {
    Idle,
    HomeMenu,
    Home,
    Attend,
    AttendAnswer,
    AttendReward,
    Weapon,
    WeaponAnswer,
    WeaponReward,
    WeaponClose,
    Done
  };
  eGuildRunStep m_eGuildRunStep = eGuildRunStep::Idle;
  stAnswerWait m_GuildRunWait;
  int m_nGuildAttend = -1;
  // The windows pressed this run, one bit each.
  int m_nGuildAttendTried = 0;
};
