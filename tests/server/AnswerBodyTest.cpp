/*
 * Checks how the body maker turns a user's instance managers into the sections of a server answer.
 * Fake records and managers take the place of real ones, so a test sets flags, fields and
 * deletions by hand, calls one or more setters on a shared body and compares the JSON text as a
 * whole, order of sections included. Writing a section has side effects: it clears the change
 * marks and notes deletions as told to the client, so the order of the calls decides what a later
 * section holds. Marks kept for the store must survive it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/InstanceDictionary.h"
#include "data/UserData.h"
#include "platform/json/Json.h"
#include "server/VirtualServerBodyMaker.h"
#include "support/CoreFixture.h"

namespace {

class FakeRecord final : public BaseInstanceData {
 public:
  explicit FakeRecord(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}
  // One field is enough to tell records apart in the text; it is read when the section is written,
  // so a value set after Add still shows.
  json::NodePtr ToDictionary() const override {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("N", json::Node::MakeInt(m_nValue));
    return node;
  }
  bool Parse(const json::NodePtr& nodeData) override { return nodeData != nullptr; }
  using BaseInstanceData::Parse;
  int m_nValue = 0;
};

// One manager of any kind, with records, manager fields and deletions the test sets directly.
template <eInstanceManagerType eType>
class FakeManager final : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eType; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicData.template ToList<BaseInstanceData>();
  }
  json::NodePtr ToDictionary() const override {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("FIELD", json::Node::MakeInt(1));
    return node;
  }
  // The dictionary takes ownership, so the pointer is read before the move; it is borrowed and not
  // to be used after Delete.
  FakeRecord* Add(int64_t lUniqueID, bool bModified) {
    auto pData = std::make_unique<FakeRecord>(lUniqueID);
    pData->MODIFIER(bModified);
    FakeRecord* pHeld = pData.get();
    m_dicData.Add(lUniqueID, std::move(pData));
    return pHeld;
  }
  // Removing the record alone would tell nobody: _AddDeleteData notes the id for the client and
  // for the store.
  void Delete(int64_t lUniqueID) {
    m_dicData.Remove(lUniqueID);
    _AddDeleteData(lUniqueID);
  }
  InstanceDictionary<FakeRecord> m_dicData;
};

using ItemManager = FakeManager<eInstanceManagerType::ITEM_MANAGER>;
using StageManager = FakeManager<eInstanceManagerType::STAGE_MANAGER>;
using PostBoxManager = FakeManager<eInstanceManagerType::POSTBOX_MANAGER>;
using RefineryManager = FakeManager<eInstanceManagerType::REFINERY_MANAGER>;
using CharacterManager = FakeManager<eInstanceManagerType::CHARACTER_MANAGER>;

class AnswerBodyTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pUser = std::make_unique<UserData>("user-key");
    m_pItem = m_pUser->AddManager<ItemManager>(eInstanceManagerUseTarget::SERVER);
    m_pStage = m_pUser->AddManager<StageManager>(eInstanceManagerUseTarget::SERVER);
    m_pPostBox = m_pUser->AddManager<PostBoxManager>(eInstanceManagerUseTarget::SERVER);
    m_pRefinery = m_pUser->AddManager<RefineryManager>(eInstanceManagerUseTarget::SERVER);
    m_pCharacter = m_pUser->AddManager<CharacterManager>(eInstanceManagerUseTarget::SERVER);
    m_Body = json::Node::MakeObject();
  }
  std::string Text() const { return m_Body->ToString(); }

  std::unique_ptr<UserData> m_pUser;
  ItemManager* m_pItem = nullptr;
  StageManager* m_pStage = nullptr;
  PostBoxManager* m_pPostBox = nullptr;
  RefineryManager* m_pRefinery = nullptr;
  CharacterManager* m_pCharacter = nullptr;
  // Tests replace this node where they need a fresh answer, because the setters add to what is
  // there.
  json::NodePtr m_Body;
};

TEST_F(AnswerBodyTest, SectionsCarryChangedRecordsAndConsumeOnlyTheClientFlag) {
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(), R"({"ITEM_UPDATE":{"UPDATE":{}}})");

  FakeRecord* pChanged = m_pItem->Add(-7, true);
  // Record 8 is fresh for the store but unmodified, and it is left out: MODIFIER decides what is
  // sent.
  m_pItem->Add(8, false)->FRESH_DATA(true);
  m_pItem->Add(9, true)->m_nValue = 1;
  pChanged->m_nValue = 5;
  m_Body = json::Node::MakeObject();
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(), R"({"ITEM_UPDATE":{"UPDATE":{"-7":{"N":5},"9":{"N":1}}}})");
  for (BaseInstanceData* pData : m_pItem->GetInstanceDataList()) {
    EXPECT_FALSE(pData->MODIFIER());
    EXPECT_TRUE(pData->FRESH_DATA());  // the store still owes these a save
  }

  // The full form sends every record whatever its flag.
  m_Body = json::Node::MakeObject();
  VirtualServerBodyMaker::SetChangeCharacter(m_Body, m_pUser.get(), false);
  m_pCharacter->Add(3, false);
  VirtualServerBodyMaker::SetChangeCharacter(m_Body, m_pUser.get(), false);
  EXPECT_EQ(Text(), R"({"CHARACTER_UPDATE":{"UPDATE":{"3":{"N":0}}}})");
}

TEST_F(AnswerBodyTest, ASecondWriteOfASectionReplacesTheFirstInPlace) {
  m_pItem->Add(1, true);
  VirtualServerBodyMaker::SetResult(m_Body, ePacketResult::NOT_ENOUGH_ITEM);
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  VirtualServerBodyMaker::SetTempInt1(m_Body, 0);
  m_pItem->Add(2, true);
  // The first write cleared record 1's mark, so the second finds only record 2, and record 1 is
  // gone from the answer; a section belongs after the last change to its records. It keeps its
  // place between the result and the int.
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(), R"({"PACKET_RESULT":{"RESULT":40},"ITEM_UPDATE":{"UPDATE":{"2":{"N":0}}},"SERVER_INT_DATA_1":0})");
}

// Only the item manager is marked. Stage and refinery send their manager fields regardless, the
// item section only while its manager is marked, and the unmarked post box sends none.
TEST_F(AnswerBodyTest, ManagerFieldsFollowEachSectionsRule) {
  m_pItem->MODIFIER(true);
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  VirtualServerBodyMaker::SetChangeStageInfo(m_Body, m_pUser.get(), true);
  VirtualServerBodyMaker::SetChangeRefinery(m_Body, m_pUser.get(), true);
  VirtualServerBodyMaker::SetChangePostBox(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(),
            R"({"ITEM_UPDATE":{"UPDATE":{},"MANAGER":{"FIELD":1}},"STAGE_UPDATE":{"UPDATE":{},"MANAGER":{"FIELD":1}},)"
            R"("REFINERY_UPDATE":{"UPDATE":{},"MANAGER":{"FIELD":1}},"POSTBOX_UPDATE":{"UPDATE":{}}})");
  EXPECT_FALSE(m_pItem->MODIFIER());
  EXPECT_TRUE(m_pItem->FRESH_DATA());
  m_Body = json::Node::MakeObject();
  VirtualServerBodyMaker::SetChangeItem(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(), R"({"ITEM_UPDATE":{"UPDATE":{}}})");
}

TEST_F(AnswerBodyTest, DeletionsAreDeliveredOnceAndOnlyByTheirOwnSection) {
  m_pRefinery->Add(11, false);
  m_pRefinery->Add(12, false);
  m_pRefinery->Delete(11);
  m_pRefinery->Delete(12);
  m_pRefinery->CompleteDBDelivery();  // the store removed both already...
  m_pRefinery->Add(13, false);
  m_pRefinery->Delete(13);  // ...but not this one
  m_pPostBox->Add(21, false);
  m_pPostBox->Delete(21);

  // An id is forgotten when client and store have both been told. After this call that holds for
  // 11 and 12, while 13 still waits for the store, and the post box's 21 is untouched because its
  // section was not written.
  VirtualServerBodyMaker::SetChangeRefinery(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(), R"({"REFINERY_UPDATE":{"UPDATE":{},"MANAGER":{"FIELD":1},"DELETE":[11,12,13]}})");
  ASSERT_EQ(m_pRefinery->DIC_DELETE_DATA().size(), 1u);  // forgotten once both sides were told
  EXPECT_EQ(m_pRefinery->DBDeleteDataEnumerable(), std::vector<int64_t>{13});
  EXPECT_EQ(m_pPostBox->DIC_DELETE_DATA().size(), 1u);
  EXPECT_FALSE(m_pPostBox->DIC_DELETE_DATA()[0].second.CLIENT_DELIVERY);

  m_Body = json::Node::MakeObject();
  // 13 is still on the list, but the client has heard of it, so no second DELETE goes out.
  VirtualServerBodyMaker::SetChangeRefinery(m_Body, m_pUser.get(), true);
  VirtualServerBodyMaker::SetChangePostBox(m_Body, m_pUser.get(), true);
  EXPECT_EQ(Text(),
            R"({"REFINERY_UPDATE":{"UPDATE":{},"MANAGER":{"FIELD":1}},"POSTBOX_UPDATE":{"UPDATE":{},"DELETE":[21]}})");
}

TEST_F(AnswerBodyTest, NoUserOrNoManagerWritesNothing) {
  for (const auto& info : VirtualServerBodyMaker::GetSectionList()) {
    // True says that the section type is known, not that something was written; with no user the
    // body stays empty.
    EXPECT_TRUE(VirtualServerBodyMaker::SetChangeSection(m_Body, info.m_eSection, nullptr, true));
  }
  VirtualServerBodyMaker::SetChangeAccount(m_Body, nullptr);
  VirtualServerBodyMaker::SetChangeWraith(m_Body, m_pUser.get(), true);  // this user has no such manager
  EXPECT_EQ(Text(), "{}");
  // GUILD_UPDATE is not in the section list, so the call is refused even with a user.
  EXPECT_FALSE(VirtualServerBodyMaker::SetChangeSection(m_Body, ePacketBodyType::GUILD_UPDATE, m_pUser.get(), true));
  EXPECT_EQ(VirtualServerBodyMaker::GetSectionList().size(), 24u);
}

TEST_F(AnswerBodyTest, AccountAndDataSlots) {
  VirtualServerBodyMaker::SetChangeAccount(m_Body, m_pUser.get());
  json::NodePtr dicAccount = m_Body->Get("ACCOUNT_UPDATE");
  ASSERT_NE(dicAccount, nullptr);
  ASSERT_EQ(dicAccount->Size(), 1u);
  EXPECT_EQ(dicAccount->Members()[0].first, "user-key");
  EXPECT_EQ(dicAccount->Members()[0].second->ToString(), m_pUser->USER_INSTANCE().ToDictionary()->ToString());

  m_Body = json::Node::MakeObject();
  json::NodePtr dic = json::Node::MakeObject();
  json::NodePtr arr = json::Node::MakeArray();
  // Both containers are still empty here and write nothing. Filling them later does not bring
  // their first slots back, as the check is made at the call.
  VirtualServerBodyMaker::SetDictionaryData1(m_Body, dic);
  VirtualServerBodyMaker::SetArrayData1(m_Body, arr);
  VirtualServerBodyMaker::SetArrayData2(m_Body, nullptr);
  VirtualServerBodyMaker::SetArrayData3(m_Body, dic);  // an object is not an array
  dic->Set("A", json::Node::MakeInt(1));
  // 2^60 + 1 does not fit a double's 53-bit mantissa; the last digit 7 survives only if the number
  // stays an integer.
  arr->Add(json::Node::MakeInt((int64_t{1} << 60) + 1));
  VirtualServerBodyMaker::SetDictionaryData2(m_Body, dic);
  VirtualServerBodyMaker::SetArrayData3(m_Body, arr);
  // Unlike the containers, numbers are written for 0 too. In the text the double 3.0 becomes 3 and
  // 1e15 becomes 1E+15.
  VirtualServerBodyMaker::SetTempInt2(m_Body, 0);
  VirtualServerBodyMaker::SetTempDouble1(m_Body, 3.0);
  VirtualServerBodyMaker::SetTempDouble2(m_Body, 1e15);
  VirtualServerBodyMaker::SetTempString1(m_Body, "");
  VirtualServerBodyMaker::SetTempString2(m_Body, "x");
  EXPECT_EQ(Text(), R"({"DICTIONARY_DATA_2":{"A":1},"ARRAY_DATA_3":[1152921504606846977],"SERVER_INT_DATA_2":0,)"
                    R"("SERVER_DOUBLE_DATA_1":3,"SERVER_DOUBLE_DATA_2":1E+15,"SERVER_STRING_DATA_1":"",)"
                    R"("SERVER_STRING_DATA_2":"x"})");
}

}  // namespace
