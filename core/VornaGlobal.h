#pragma once
// Shared settings of the game and the small operations nearly every part calls: typed JSON
// access with defaults, 64-bit ids, the one shared random generator, hashes, the way to the
// hidden persistent host object that runs the managers' actions and routines, and the texts of
// big numbers, durations, ranks, sizes, weekdays and seasons.

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/App.h"
#include "platform/cloud/Database.h"
#include "platform/common/AnyValue.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "platform/services/CloudAuth.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DummyScript;

// Kinds of records a reward grants; the values live with the record framework.
enum class eInstanceDataType : int;
// Stat kinds and derived character values; the values live with the stat tables.
enum class eStatType : int32_t;
enum class eCalcStatType : int32_t;

// The week rule of a culture's calendar: weeks start on m_nFirstDayOfWeek (0 Sunday) and week 1 is
// the week holding 1 January, however short.
struct stWeekCulture {
  int m_nFirstDayOfWeek = 0;
  static constexpr stWeekCulture Invariant() { return {0}; }
  // The calendar rule the seasons are counted by.
  static constexpr stWeekCulture Korean() { return {0}; }
};

struct stGameRewardItem {
  eInstanceDataType TYPE{};
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;
};

class VornaGlobal {
 public:
  VornaGlobal() = delete;

  static inline bool TEST_MODE = false;
  // Set by the phase editing tool once its managers are loaded; the game never sets it.
  static inline bool RUN_TOOL = false;
  // Developer key of the attribution service: a deployment setting, never built in.
  static inline std::string APPS_DEV_KEY;
  static inline bool isMaintenance = false;
  static constexpr int NUMBER_PLACE = 3;
  static constexpr int MAX_CHARACTER = 6;
  static constexpr int MAX_BATTLE_SOUL_CHARACTER = 5;
  static constexpr int MAX_WRAITH_CHARACTER = 5;
  static constexpr int MAX_DAILY_DUNGEON_CHARACTER = 5;
  static constexpr int MAX_RAID_CHARACTER = 7;
  static constexpr int MAX_ARENA_CHARACTER = 5;
  static constexpr float RAID_TIME = 120.f;
  static constexpr const char* BOARD_BONE = "Board";
  static constexpr const char* ASSET_BUNDLE_UI = "ui";
  static constexpr const char* ASSET_BUNDLE_DATA = "data";
  static constexpr engine::Color GUILD_COLOR{1.f, 0.8509804f, 0.36862746f, 1.f};
  static constexpr int INIT_HOUR = 0;

  // ---- Getters from a JSON node: a null node or a missing member gives the default ----
  static int32_t GetInteger(const json::NodePtr& nodeData, std::string_view strKey);
  static int64_t GetLong(const json::NodePtr& nodeData, std::string_view strKey);
  static float GetFloat(const json::NodePtr& nodeData, std::string_view strKey);
  static double GetDouble(const json::NodePtr& nodeData, std::string_view strKey);
  static bool GetBool(const json::NodePtr& nodeData, std::string_view strKey);
  static std::string GetString(const json::NodePtr& nodeData, std::string_view strKey);
  // The member itself when it is of that kind (object or array), else null.
  static json::NodePtr GetObject(const json::NodePtr& nodeData, std::string_view strKey,
                                 json::eKind kind = json::eKind::Object);
  static json::NodePtr GetArray(const json::NodePtr& nodeData, std::string_view strKey) {
    return GetObject(nodeData, strKey, json::eKind::Array);
  }

  // ---- Getters from a string-to-object dictionary ----
  // These values come from other players through the cloud database: a value that cannot be
  // converted gives the default and is logged, instead of failing the caller.
  static std::string GetString(const AnyDictionary* pDicObject, std::string_view strKey);
  static int64_t GetLong(const AnyDictionary* pDicObject, std::string_view strKey);
  static int32_t GetInteger(const AnyDictionary* pDicObject, std::string_view strKey);
  static std::string GetString(const AnyValue& dataValue);
  static int64_t GetLong(const AnyValue& dataValue);
  static int32_t GetInteger(const AnyValue& dataValue);

  // ---- Builders ----
  static json::NodePtr CreateJSONObject() { return json::Node::MakeObject(); }
  static json::NodePtr CreateJSONArray() { return json::Node::MakeArray(); }
  static json::NodePtr ConvertJSONDic(const std::map<std::string, float>& dic);
  static json::NodePtr ConvertJSONDic(const std::map<int32_t, int32_t>& dic);
  static json::NodePtr ConvertJSONDic(const std::map<int64_t, int64_t>& dic);
  static json::NodePtr ConvertJSONArray(const std::vector<int32_t>& listData);
  static json::NodePtr ConvertJSONArray(const std::vector<int64_t>& listData);
  static json::NodePtr ConvertJSONArray(const std::vector<std::string>& listData);
  static AnyDictionary JSONObjectToDictionary(const json::NodePtr& dicObject);

  // ---- Reward item ----
  static bool ParseRewardItemDictionary(const json::NodePtr& nodeData, stGameRewardItem& rewardItem);

  // ---- Ids ----
  // GUID-shaped (version 4 bits set) and drawn from the shared generator, so a seeded run hands
  // out the same ids.
  static int64_t GenerateID();
  static std::string GenerateStringID() { return std::to_string(GenerateID()); }
  static std::string DummyNickName() { return "PLAYER"; }

  // ---- Random draws, all from one generator ----
  static int32_t IntRandom(int32_t nMin, int32_t nMax);
  static float FloatRandom(float fMin, float fMax);
  static double DoubleRandom(double dMin, double dMax);
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      const size_t i = static_cast<size_t>(IntRandom(0, static_cast<int32_t>(n)));
      std::swap(list[i], list[n - 1]);
      --n;
    }
  }
  // The one generator every draw of the game goes through. Unseeded, it starts from the device's
  // entropy (several words, so ids from different devices do not share a stream).
  static std::mt19937_64& Random();
  // Restarts the shared generator: a test or a headless run with the same seed and the same steps
  // draws the same values.
  static void SeedRandom(uint64_t uSeed) { Random().seed(uSeed); }

  // ---- Hashes and checks ----
  static std::string CalculateByteMD5(const std::vector<uint8_t>& arrData);
  static std::string CalculateStringMD5(std::string_view strData);
  static bool CheckDouble(double checkValue);
  static std::string GetLocalIPAddress();

  // ---- Number, time and rank texts (all in the invariant culture) ----
  static inline const std::string s_Separators = "E+";
  static inline const std::array<std::string, 5> sizes = {"B", "KB", "MB", "GB", "TB"};
  // Localised unit texts of the duration texts; the string-table manager sets them whenever the
  // language is read or changed. Empty until then.
  static inline std::string STR_DAY;
  static inline std::string STR_HOUR;
  static inline std::string STR_MIN;
  static inline std::string STR_SECOND;

  // Below 1000 fixed point with nDecimalPoint decimals; from 1000 on four significant digits and a
  // letter suffix per factor 1000 (a, b, ..., z, aa, ab, ...). NaN and infinity give "0".
  static std::string ConvertVornaNumber(double number, int nDecimalPoint);
  static int GetDecimalPoint(eCalcStatType calcStatType);
  static int GetDecimalPoint(eStatType statType);
  // At most nCount non-zero parts, largest first: days, hours, minutes with a space after each,
  // seconds without. The seconds form rounds to the millisecond first. Zero and less give "".
  static std::string ConvertVornaTime(double fSecond, int nCount);
  static std::string ConvertVornaTime(int64_t lTicks, int nCount);
  // A bare int could be meant as seconds or as ticks: callers say which.
  static std::string ConvertVornaTime(int, int) = delete;
  // "D", "C", "B", "A", "S", "SS", "SSS", "R" for 1 to 8; "" otherwise.
  static std::string ConvertVornaRank(int nRank);
  static engine::Color GetRankColor(int nRank);
  static engine::Color GetFailedColor() { return {1, 0, 0, 1}; }
  static engine::Color GetSuccessColor() { return {1, 1, 1, 1}; }
  static engine::Color GetSuccessYellowColor() { return {255 / 255.f, 242 / 255.f, 139 / 255.f, 255 / 255.f}; }
  // "#RRGGBB" in upper-case hexadecimal; alpha is not written.
  static std::string GetColorToHexString(engine::Color color);
  // Another player's name (or guild name) as every rich-text row shows it: each character kept and
  // shown as typed, none of it read as markup, so a name cannot restyle or hide the row around it.
  // A name with nothing markup could read comes back unchanged.
  static std::string MarkupSafeName(std::string_view strName);
  // The nickname, and the guild's in the guild colour when there is one:
  // nick + " <color=#FFD95E> <" + guild + "></color>", both names markup-safe.
  static std::string NameWithGuild(std::string_view strNickName, std::string_view strGuildName);
  static engine::Color GetGuildColor() { return {1, 0.8509804f, 0.36862746f, 1}; }
  // "1.5 KB", "1023 B", "1024 TB".
  static std::string GetSize(double byteCount);
  // The weekday's name in the current language (0 Sunday ... 6 Saturday); "" for other numbers.
  static std::string GetDayString(int dayOfWeek, bool bAppendString);
  // Null means the current culture, the invariant one.
  static int GetWeekOfYear(DateTime sourceDate, const stWeekCulture* cultureInfo);
  static int GetWeekOfYear(DateTime sourceDate) { return GetWeekOfYear(sourceDate, nullptr); }
  // The weekly season of the server clock: Monday to Sunday, season 1 starting on 1 January.
  static int GetVornaSeason();
  // "H:M" to ticks (not limited to a day); 0 for anything else, also for ticks beyond 64 bits.
  static int64_t StringTimeToTicks(std::string_view strTime);
  // "Y-M-D" to the ticks of its midnight; 0 for anything else. Three parts that form no date are
  // logged and also give 0, so a bad table row cannot stop its reader.
  static int64_t StringDateToTicks(std::string_view strDate);

  // ---- The hidden persistent host object ----
  static engine::GameObject* GetDummyGameObject();
  static engine::Transform* GetDummyTransform();
  static DummyScript* GetDummyScript();
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
  static void StopRoutine(engine::RoutineHandle routine);
  static void AddUpdateAction(const engine::Action& updateAction);
  static void RemoveUpdateAction(const engine::Action& removeAction);
  static void AddFixedUpdateAction(const engine::Action& updateAction);
  static void RemoveFixedUpdateAction(const engine::Action& removeAction);

  // ---- Cloud database instances, each made on first use and kept until the runtime reset ----
  // With TEST_MODE set, every one of them is the instance of FIREBASE_TEST_URL.
  // The cloud app; taking it the first time in a run switches analytics collection on.
  static cloud::App& GetFirebaseApp();
  // The cloud authentication service's default instance (the Services locator's, so a test's fake
  // is what the game sees).
  static services::ICloudAuth& GetFirebaseAuth();
  static cloud::Database& GetFirebase();           // FIREBASE_MAIN_URL; persistence off on every call
  static cloud::Database& GetFirebaseCommunity();  // FIREBASE_COMMUNITY_URL; persistence off on every call
  // 0 FIREBASE_DATA1_URL, 1 FIREBASE_DATA2_URL, any other index FIREBASE_DATA3_URL.
  static cloud::Database& GetFirebaseData(int nIndex);
  static cloud::DatabaseReference GetFirebaseRoot();
  static cloud::DatabaseReference GetFirebaseCommunityRoot();
  // Main, community, data 0, data 1, data 2, in this order.
  static void PurgeOutstandingWrites();
  // The account the game's login completed with ("" after a logout): every instance's writes
  // come from it while no cloud-auth user is signed in (each instance asks the cloud-auth
  // service for its user when it is made).
  static void SetFirebaseLoginUser(const std::string& strUserID);
};
