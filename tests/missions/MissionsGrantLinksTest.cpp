// What the local game server's grants reach in the missions folder: the mailbox (the mail record's
// store form, the time left that answers add to it, the stored form read back) and the drop event.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "missions/DailyPassGrants.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/CommunityPostBox.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "support/TempFolder.h"

namespace {

// Gives each test a loaded set of tables and a store of its own. The clock and the template
// managers are singletons, so a test that moves the time sets the exact instants it needs instead
// of counting on real time.
class MissionsGrantLinksTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The remote log keeps its lines in the data folder when no account server is set.
    m_pDevice->m_strDataPath = m_folder.Path();
    // Both packages have MIN equal to MAX, so what they grant can be compared exactly: IP_FIRST
    // gives 2 EVENT_ITEM. DAILY_30 has the DAILY flag and a first package, TIMED_7 has neither,
    // and the daily pass test relies on that difference.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}, "EVENT_ITEM": {"TYPE": 1005}}})"},
                {"GAME_EVENT_DATA", R"({"DROP": [{"STRING_TABLE": "EVT", "TARGET": 1, "REWARD_TKEY": "EVENT_ITEM"}]})"},
                {VornaString::ITEM_PACKAGE_TEMPLATE,
                 R"({"IP_DAY": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 9, "MAX": 9, "RATE": 100}],
             "IP_FIRST": [{"TYPE": 1, "DATA_ID": "EVENT_ITEM", "MIN": 2, "MAX": 2, "RATE": 100}]})"},
                {VornaString::DAILY_PASS_TEMPLATE, R"({"S": {
             "DAILY_30": {"DAYS": 30, "DAILY": 1, "FIRST_ITEM_PACKAGE_NAME": "IP_FIRST", "FIRST_ITEM_PACKAGE_COUNT": 1,
                          "DAILY_ITEM_PACKAGE_NAME": "IP_DAY", "DAILY_ITEM_PACKAGE_COUNT": 1,
                          "DAILY_TITLE_NAME": "PASS_TITLE", "DAILY_DESC": "PASS_DESC"},
             "TIMED_7": {"DAYS": 7, "TRIPLE_SPEED": 1, "DAILY_ITEM_PACKAGE_NAME": "IP_DAY"}}})"}});
    // The instance types are registered before the store is set up, because the tests fetch the
    // mailbox and pass managers from this store by type.
    RegisterMissionsInstanceTypes();
    m_pStore = std::make_unique<BaseDataBase>();
    m_pStore->InitData();
  }
  // Usable only after SetUp has filled m_pStore, since the manager pointer is dereferenced here.
  // The first test asserts that this pointer is not null.
  PostBoxInstanceManager& PostBox() { return *m_pStore->GetManager<PostBoxInstanceManager>(); }
  // Reads the time manager's ticks, the same clock the grants use. The exact comparisons below
  // need it to stand still between calls of _RefreshTime.
  static int64_t Now() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

  // Declared before the store so that it is destroyed after it: members go in reverse order, and
  // the folder outlives whatever the store still does on its way out.
  TempFolder m_folder;
  std::unique_ptr<BaseDataBase> m_pStore;
};

TEST_F(MissionsGrantLinksTest, APostedMailGoesOutWithTheAnswerAndTheTimeLeftOnIt) {
  ASSERT_NE(m_pStore->GetManager<PostBoxInstanceManager>(), nullptr);
  PacketChangeSet changes(*m_pStore);
  ServerGrants(changes).PushPostBox("Title", "Desc", ePostRewardType::TOMB, "TOMB_1", 2);
  ASSERT_EQ(PostBox().GetInstanceDataList().size(), 1u);
  // The mailbox holds exactly one mail, as asserted just above, so the first entry is the one
  // posted. The reference stays good because nothing removes the mail in this test.
  const PostBoxInstanceData& mail = *PostBox().DIC_POSTBOX_INSTANCE_DATA().begin()->second;
  EXPECT_TRUE(mail.MODIFIER());
  EXPECT_EQ(mail.DATE_TO_DELETE(), Now() + 14 * ServerGrants::kTicksPerDay);

  const json::NodePtr answer = json::Node::MakeObject();
  changes.WriteAnswer(answer);
  const json::NodePtr update = answer->Get("POSTBOX_UPDATE")->Get(BaseInstanceManager::UPDATE_DATA);
  ASSERT_TRUE(update);
  // Compares the whole text, so the order of the keys counts too. The mail sits under its id as
  // text, TOMB is written as 1, and REST_DATE follows the stored fields. The clock has not moved
  // since posting, so the rest is still the full fourteen days.
  EXPECT_EQ(update->Get(mail.UNIQUE_ID_STRING())->ToString(),
            R"({"ID":")" + mail.UNIQUE_ID_STRING() +
                R"(","SENDER":"","TITLE":"Title","DESC":"Desc","REWARD_TYPE":1,"REWARD_TKEY":"TOMB_1",)"
                R"("REWARD_COUNT":2,"RECV":0,"DATE":)" +
                std::to_string(mail.DATE_TO_DELETE()) + R"(,"REST_DATE":)" +
                std::to_string(14 * ServerGrants::kTicksPerDay) + "}");
}

TEST_F(MissionsGrantLinksTest, AStoredMailReadsBackAndAPastDateLeavesNoTime) {
  // The deletion date of 100 ticks lies far in the past, which makes the time left negative before
  // it is cut to 0. The count of 2.5 checks that a fraction survives the round trip.
  PostBoxInstanceData* pMail = PostBox().AddInstanceData("T", "", 0, "GOLD", 2.5, 100);
  ASSERT_TRUE(pMail);
  pMail->RECV_COMPLETE(true);
  const std::string strStored = pMail->ToString();
  const int64_t lID = pMail->UNIQUE_ID();
  // The id has to be released first, because ReadData refuses one that is already held, as the
  // last line of this test shows.
  PostBox().RemoveInstanceData(lID);

  PostBoxInstanceData* pRead = PostBox().ReadData(strStored);
  ASSERT_TRUE(pRead);
  EXPECT_EQ(pRead->ToString(), strStored);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(PostBox().ToAnswerDictionary(*pRead)->Get("REST_DATE")->AsLong(), 0);

  // A damaged row reads as an empty mail instead of failing the load.
  EXPECT_TRUE(PostBox().ReadData(R"({"ID": "7", "REWARD_COUNT": "many", "DATE": [1]})"));
  // The id written as the text "7" is still read as the number 7, while a count that is no number
  // falls back to 0.
  EXPECT_EQ(PostBox().GetInstanceData(7)->REWARD_COUNT(), 0);
  EXPECT_FALSE(PostBox().ReadData(strStored)) << "an id held already";
}

TEST_F(MissionsGrantLinksTest, MailPostedAtNoonExpiresAtNoonFourteenDaysLater) {
  // Taken before the clock is moved, because both instants below are counted from the posting
  // time.
  const int64_t lPosted = Now();
  PacketChangeSet changes(*m_pStore);
  ServerGrants(changes).PushPostBox("T", "", ePostRewardType::ITEM, "GOLD", 1);
  const int64_t lID = PostBox().DIC_POSTBOX_INSTANCE_DATA().begin()->first;
  // A parsed copy of the stored form, made while the mail still exists. The client cases further
  // down build on it after the mail itself has been deleted.
  const json::NodePtr stored = json::Parse(PostBox().GetInstanceData(lID)->ToString()).m_Node;

  // One tick before the end the rest is 1 and the mail stays. At the end itself the rest would be
  // 0 and the mail goes, so the deletion date is the first instant at which it is no longer kept.
  VornaTimeManager::Instance()->_RefreshTime(lPosted + ServerGrants::kPostBoxKeepTicks - 1);
  EXPECT_EQ(PostBox().ToAnswerDictionary(*PostBox().GetInstanceData(lID))->Get("REST_DATE")->AsLong(), 1);
  EXPECT_FALSE(PostBox().RefreshPostBox()) << "a tick before its deletion";
  VornaTimeManager::Instance()->_RefreshTime(lPosted + ServerGrants::kPostBoxKeepTicks);
  EXPECT_TRUE(PostBox().RefreshPostBox()) << "deleted at its deletion instant";
  EXPECT_EQ(PostBox().GetInstanceData(lID), nullptr);
  // The removed id stays listed as a deletion owed to the database, and it is listed once, however
  // often the removal is repeated.
  EXPECT_EQ(PostBox().DBDeleteDataEnumerable(), std::vector<int64_t>{lID});
  EXPECT_FALSE(PostBox().RefreshPostBox());

  // Removing an id not held owes nobody a deletion.
  PostBox().RemoveInstanceData(lID);
  PostBox().RemoveInstanceData(12345);
  EXPECT_EQ(PostBox().DBDeleteDataEnumerable(), std::vector<int64_t>{lID});

  // The client keeps the deletion in its own clock: its now plus the rest, a rest past read as 0.
  const int64_t lClientNow = Now() + 777;
  // The clock now stands 777 ticks past the stored DATE. A rest of 0 therefore gives a different
  // result from falling back to DATE, and the cases can tell the two apart.
  VornaTimeManager::Instance()->_RefreshTime(lClientNow);
  struct stCase {
    const char* m_szRest;
    int64_t m_lDelete;
  };
  // Each case pairs a REST_DATE with the deletion date the client must arrive at. 5000 is added to
  // its now, 0 and -40 both give now, and a text that is no number leaves the DATE of the record
  // in place.
  for (const stCase& c : {stCase{"5000", lClientNow + 5000},
                          {"0", lClientNow},
                          {"-40", lClientNow},
                          {"\"x\"", stored->Get("DATE")->AsLong()}}) {
    PostBoxInstanceManager client;
    // Parsed anew for each case, so that setting REST_DATE never alters the shared stored form.
    json::NodePtr form = json::Parse(stored->ToString()).m_Node;
    form->Set("REST_DATE", json::Parse(c.m_szRest).m_Node);
    ASSERT_TRUE(client.AddAnswerRecord(lID, form));
    EXPECT_EQ(client.GetInstanceData(lID)->DATE_TO_DELETE(), c.m_lDelete) << c.m_szRest;
    // An update of a held mail reads alike.
    form->Set("REST_DATE", json::Node::MakeInt(9));
    client.ReadAnswerRecord(*client.GetInstanceData(lID), form);
    EXPECT_EQ(client.GetInstanceData(lID)->DATE_TO_DELETE(), lClientNow + 9);
  }
}

TEST_F(MissionsGrantLinksTest, ACommunityPushPostsOnlyElementsWithATextKeyAndACountAboveZero) {
  PacketChangeSet changes(*m_pStore);
  // Only the first of the eight elements can be posted. The others fail one condition each: an
  // empty key, a count of 0, a negative count, a key that is a number, a count that is text, and
  // two elements that are no objects.
  const json::NodePtr body = json::Parse(R"({"COMMUNITY_POST": [
      {"TKEY": "GOLD", "COUNT": 3, "END_TICKS": 5, "TITLE": "Gift", "DESC": "From the guild"},
      {"TKEY": "", "COUNT": 3}, {"TKEY": "GOLD", "COUNT": 0}, {"TKEY": "GOLD", "COUNT": -1},
      {"TKEY": 7, "COUNT": 1}, {"TKEY": "GOLD", "COUNT": "2"}, 4, null]})")
                                 .m_Node;
  // The result is the number of mails posted, not the number of elements read. An object in place
  // of the array, or no body, gives 0 below.
  EXPECT_EQ(PostCommunityMail(changes, body), 1);
  ASSERT_EQ(PostBox().GetInstanceDataList().size(), 1u);
  const PostBoxInstanceData& mail = *PostBox().DIC_POSTBOX_INSTANCE_DATA().begin()->second;
  EXPECT_EQ(mail.TITLE(), "Gift");
  EXPECT_EQ(mail.DESC(), "From the guild");
  EXPECT_EQ(mail.REWARD_COUNT(), 3);
  EXPECT_EQ(mail.DATE_TO_DELETE(), Now() + ServerGrants::kPostBoxKeepTicks) << "the community's end is not used";
  EXPECT_EQ(PostCommunityMail(changes, json::Parse(R"({"COMMUNITY_POST": {"TKEY": "GOLD"}})").m_Node), 0);
  EXPECT_EQ(PostCommunityMail(changes, nullptr), 0);

  stCommunityPostBoxData post;
  post.Parse(body->Get("COMMUNITY_POST")->At(0));
  // Written in the record's own key order, with END_TICKS last, whatever the order in the body
  // was. The client form leaves END_TICKS out.
  EXPECT_EQ(post.ToDictionary()->ToString(),
            R"({"TKEY":"GOLD","COUNT":3,"TITLE":"Gift","DESC":"From the guild","END_TICKS":5})");
  EXPECT_EQ(post.ToClientDictionary()->Get("END_TICKS"), nullptr);
}

TEST_F(MissionsGrantLinksTest, ADailyPassMailsEachDayItRunsOnAndEndsAfterItsLast) {
  constexpr int64_t kDay = ServerGrants::kTicksPerDay;
  // Integer division cuts the time down to the start of its day, and ten days are added. With
  // lDayD on a day boundary, the instants below fall on known pass days.
  const int64_t lDayD = Now() / kDay * kDay + 10 * kDay;
  auto fnAt = [](int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); };
  // The comparisons take the mails in the order the mailbox iterates them, which has to be the
  // order of posting. The last title is then the newest mail.
  auto fnTitles = [this] {
    std::vector<std::string> listTitle;
    for (const auto& [lID, pMail] : PostBox().DIC_POSTBOX_INSTANCE_DATA()) listTitle.push_back(pMail->TITLE());
    return listTitle;
  };
  StringTableManager::Instance()->_LoadStringTable(
      R"([{"KEY":"PASS_TITLE","ENGLISH":"Speed pass"},{"KEY":"PASS_DESC","ENGLISH":"Today's gift"}])");
  auto* pPasses = m_pStore->GetManager<DailyPassInstanceManager>();
  const DailyPassTemplateManager* pTemplates = DailyPassTemplateManager::Instance();
  fnAt(lDayD + kDay - 10 * ServerGrants::kTicksPerMinute);  // 23:50 of day D
  int64_t lPassID = 0;
  {
    PacketChangeSet changes(*m_pStore);
    const json::NodePtr listReward = json::Node::MakeArray();
    const DailyPassInstanceData* pPass =
        DailyPassGrants::_MakeDailyPass(changes, *pTemplates->GetTemplateData(std::string("DAILY_30")), listReward, {});
    ASSERT_NE(pPass, nullptr);
    lPassID = pPass->UNIQUE_ID();
    // Bought at 23:50, a daily pass still starts at the beginning of that day. Day 2 is therefore
    // due ten minutes later and not after a full 24 hours.
    EXPECT_EQ(pPass->START_DATE_TICKS(), lDayD);
    // The first package's items come before the entry for the pass itself.
    EXPECT_EQ(listReward->ToString(),
              R"([{"TYPE":1,"TEMPLATE":"EVENT_ITEM","COUNT":2},{"TYPE":4,"TEMPLATE":"DAILY_30","COUNT":1}])");
    EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("EVENT_ITEM"), 2);
    EXPECT_EQ(fnTitles(), std::vector<std::string>{"1 Speed pass"}) << "day 1 is mailed at once";
    // A timed pass starts at the moment it is bought and mails nothing.
    const DailyPassInstanceData* pTimed =
        DailyPassGrants::_MakeDailyPass(changes, *pTemplates->GetTemplateData(std::string("TIMED_7")), nullptr, {});
    EXPECT_EQ(pTimed->START_DATE_TICKS(), Now());
    EXPECT_FALSE(DailyPassGrants::_CheckDailyPassReward(changes, {})) << "day 1 paid, the timed pass unpaid";
  }
  // A stored pass whose template is gone is kept, unpaid.
  ASSERT_TRUE(pPasses->ReadData(R"({"ID":"5","TEMPLATE":"GONE","START_DATE_TICKS":0})"));

  // Moves the clock and then checks the passes with a fresh change set, as a separate request
  // would. The result tells whether the check changed anything, be it a mail or a deletion.
  auto fnPayAt = [&](int64_t lTicks) {
    fnAt(lTicks);
    PacketChangeSet changes(*m_pStore);
    return DailyPassGrants::_CheckDailyPassReward(changes, {});
  };
  EXPECT_TRUE(fnPayAt(lDayD + kDay));
  // Three and a half days after the start is day 4, as whole days passed plus one. Day 3 is not
  // made up for, so the titles go from 2 to 4.
  EXPECT_TRUE(fnPayAt(lDayD + 3 * kDay + kDay / 2)) << "day 3 was missed";
  EXPECT_EQ(fnTitles(), (std::vector<std::string>{"1 Speed pass", "2 Speed pass", "4 Speed pass"}));
  EXPECT_EQ(PostBox().DIC_POSTBOX_INSTANCE_DATA().begin()->second->DESC(), "Today's gift");
  // The last tick of day 30: 29 whole days have passed, which still counts as day 30. One tick
  // later 30 have passed, and the pass is deleted without another mail.
  EXPECT_TRUE(fnPayAt(lDayD + 29 * kDay + kDay - 1)) << "day 30 is its last";
  EXPECT_EQ(fnTitles().back(), "30 Speed pass");
  EXPECT_NE(pPasses->GetInstanceData(lPassID), nullptr);
  EXPECT_TRUE(fnPayAt(lDayD + 30 * kDay)) << "ended: deleted";
  EXPECT_EQ(pPasses->GetInstanceData(lPassID), nullptr);
  // The mails of days 1, 2 and 4 are older than fourteen days by now, but they still count because
  // this test never calls RefreshPostBox.
  EXPECT_EQ(fnTitles().size(), 4u);
  ASSERT_NE(pPasses->GetInstanceData(5), nullptr);
  // Without a template there is no length to count against, so the pass reports END, yet the check
  // above did not delete it.
  EXPECT_EQ(pPasses->GetInstanceData(5)->DailyAvailable(), eDailyPassStatus::END);
}

TEST_F(MissionsGrantLinksTest, SkippedTimePaysTheDropEventInForce) {
  PacketChangeSet changes(*m_pStore);
  const json::NodePtr listReward = json::Node::MakeArray();
  // The amount of 2.7 pays 2 whole items. Unlike the daily pass rewards, this entry names its item
  // under TKEY and writes the count as text.
  ServerGrants(changes)._SkipReward(listReward, -1, 2.7, 0, -1, -1, 1);
  EXPECT_EQ(listReward->ToString(), R"([{"TYPE":3,"TKEY":"EVENT_ITEM","COUNT":"2"}])");
  EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("EVENT_ITEM"), 2);
}

}  // namespace
