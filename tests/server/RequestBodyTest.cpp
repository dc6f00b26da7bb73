/*
 * Checks that a JSON request body and the typed slots the server reads from it agree, whether the
 * body is hand-written text or built by ClientBodyMaker. The fixture clears the user's data set
 * for one message type, passes the body to ProcessBody and returns that set. Slots that are absent
 * or of the wrong shape read as defaults, while an array, text, number or boolean in place of the
 * whole body is refused and leaves the set as it was. The last test checks that change lists carry
 * modified records and clear their mark.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/BaseInstanceData.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyMaker.h"
#include "server/VirtualServerBodyProcess.h"
#include "support/CoreFixture.h"

namespace {

using Key = ePacketBodyType;
constexpr ePacketMessageType kType = ePacketMessageType::STAGE_END;

class RequestBodyTest : public CoreFixture {
 protected:
  // The user's InitData makes the data sets. Without a set for the type, ProcessBody would still
  // answer SUCCESS but drop the values, as the MAX case further down shows.
  void SetUp() override {
    CoreFixture::SetUp();
    m_pUser = std::make_unique<BaseDataBase>("user-key");
    m_pUser->InitData();
    VirtualServerBodyProcess::InitData();
  }
  // What the dispatcher does: a fresh set, then the body.
  const ServerDataSet& Read(const json::NodePtr& body, ePacketResult eExpected = ePacketResult::SUCCESS) {
    // The returned reference is to the user's own set for kType, so the next Read changes what it
    // shows; finish with one result before reading another.
    m_pUser->ClearPacketData(kType);
    EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(kType, body, m_pUser.get()), eExpected);
    return *m_pUser->GetPacketData(kType);
  }
  const ServerDataSet& ReadText(const std::string& strBody) {
    json::stParseResult parsed = json::Parse(strBody);
    EXPECT_TRUE(parsed.Ok()) << strBody;
    return Read(parsed.m_Node);
  }

  std::unique_ptr<BaseDataBase> m_pUser;
};

TEST_F(RequestBodyTest, EveryMessageTypeFromOneTo1048HasItsOwnSet) {
  EXPECT_EQ(m_pUser->PacketDataCount(), 1048u);
  EXPECT_EQ(m_pUser->GetPacketData(ePacketMessageType::NONE), nullptr);
  EXPECT_EQ(m_pUser->GetPacketData(ePacketMessageType::MAX), nullptr);
  ASSERT_NE(m_pUser->GetPacketData(ePacketMessageType::GET_BATTLE_SOUL_ENEMY), nullptr);
  // Numbers no message type uses still have a set; NONE and MAX drop what is added.
  EXPECT_NE(m_pUser->GetPacketData(static_cast<ePacketMessageType>(500)), nullptr);
  m_pUser->AddPacketInt(ePacketMessageType::NONE, Key::INT_DATA_1, 3);
  m_pUser->AddPacketInt(ePacketMessageType::MAX, Key::INT_DATA_1, 3);
  m_pUser->ClearPacketData(ePacketMessageType::MAX);
  m_pUser->InitData();  // a second start keeps the sets it made
  EXPECT_EQ(m_pUser->PacketDataCount(), 1048u);
}

TEST_F(RequestBodyTest, SlotsReadByTheirExactNamesWithFixedDefaults) {
  struct stCase {
    const char* pBody;
    Key eKey;
    std::string strString;
    int64_t lNumber;  // the slot's integer value (INT or LONG), or the double truncated
    size_t nStored;   // values the set holds afterwards, over all tables
  };
  // An empty or null text is not stored, but a LONG or INT slot without a usable number is stored
  // as 0. The two kinds convert differently: LONG 2.5 becomes 0, INT -7.9 is cut to -7, and LONG
  // takes the text "12" as 12. Names must match exactly, so lower case, a leading space or "10"
  // store nothing.
  const stCase arrCases[] = {
      {R"({"STRING_DATA_1": {"STRING": ""}})", Key::STRING_DATA_1, "", 0, 0},
      {R"({"STRING_DATA_2": {"STRING": "abc"}})", Key::STRING_DATA_2, "abc", 0, 1},
      {R"({"STRING_DATA_1": {"STRING": null}})", Key::STRING_DATA_1, "", 0, 0},
      {R"({"LONG_DATA_1": {}})", Key::LONG_DATA_1, "", 0, 1},
      {R"({"LONG_DATA_1": {"LONG": 9007199254740993}})", Key::LONG_DATA_1, "", 9007199254740993LL, 1},
      {R"({"LONG_DATA_2": {"LONG": -9223372036854775808}})", Key::LONG_DATA_2, "", INT64_MIN, 1},
      {R"({"LONG_DATA_1": {"LONG": 2.5}})", Key::LONG_DATA_1, "", 0, 1},
      {R"({"LONG_DATA_1": {"LONG": 3.0}})", Key::LONG_DATA_1, "", 3, 1},
      {R"({"LONG_DATA_1": {"LONG": "12"}})", Key::LONG_DATA_1, "", 12, 1},
      {R"({"INT_DATA_2": {"INT": 7}})", Key::INT_DATA_2, "", 7, 1},
      {R"({"INT_DATA_2": {"INT": 7}})", Key::INT_DATA_1, "", 0, 1},
      {R"({"INT_DATA_3": {"INT": -7.9}})", Key::INT_DATA_3, "", -7, 1},
      {R"({"INT_DATA_1": 5})", Key::INT_DATA_1, "", 0, 1},
      {R"({"DOUBLE_DATA_1": {"DOUBLE": 2.5}})", Key::DOUBLE_DATA_1, "", 2, 1},
      {R"({"PACKET_RESULT": {"RESULT": 3}, "int_data_1": {"INT": 4}, "10": {"INT": 4}})", Key::INT_DATA_1, "", 0, 0},
      {R"({"ITEM_UPDATE": {"UPDATE": {}}, " INT_DATA_1": {"INT": 4}})", Key::INT_DATA_1, "", 0, 0},
  };
  for (const stCase& c : arrCases) {
    const ServerDataSet& set = ReadText(c.pBody);
    EXPECT_EQ(set.GetString(c.eKey), c.strString) << c.pBody;
    const int nKey = static_cast<int>(c.eKey);
    // Picks the getter by the key's number: doubles start at 15 and integers at 10. String keys
    // fall through to GetLong, which finds nothing under them and gives 0, hence the lNumber of 0
    // in their rows.
    const int64_t lRead = nKey >= 15   ? static_cast<int64_t>(set.GetDouble(c.eKey))
                          : nKey >= 10 ? set.GetInteger(c.eKey)
                                       : set.GetLong(c.eKey);
    EXPECT_EQ(lRead, c.lNumber) << c.pBody;
    // Adds up the six tables, so a value that landed in the wrong one is still noticed.
    const size_t nStored = set.DIC_STRING().size() + set.DIC_INTEGER().size() + set.DIC_LONG().size() +
                           set.DIC_DOUBLE().size() + set.DIC_DIC_DATA().size() + set.DIC_ARR_DATA().size();
    EXPECT_EQ(nStored, c.nStored) << c.pBody;
  }
}

TEST_F(RequestBodyTest, ObjectAndArraySlotsOfTheWrongShapeReadAsNewEmptyValues) {
  const ServerDataSet& set = ReadText(
      R"({"TO_DICTIONARY_1": [1, 2], "TO_ARRAY_1": {"ARRAY": {}}, "TO_ARRAY_2": [3], "TO_DICTIONARY_2": {"A": 1}})");
  // TO_ARRAY_1 wraps an object, TO_ARRAY_2 lacks the "ARRAY" wrapper and TO_DICTIONARY_1 is an
  // array, so TO_DICTIONARY_2 is the one slot stored.
  EXPECT_TRUE(set.DIC_ARR_DATA().empty());
  ASSERT_EQ(set.DIC_DIC_DATA().size(), 1u);
  json::NodePtr dic = set.GetDictionary(Key::TO_DICTIONARY_1);
  ASSERT_TRUE(dic->IsObject());
  EXPECT_EQ(dic->Size(), 0u);
  dic->Set("X", json::Node::MakeInt(1));  // a default is the caller's own, never the set's
  EXPECT_EQ(set.GetDictionary(Key::TO_DICTIONARY_1)->Size(), 0u);
  EXPECT_TRUE(set.GetArray(Key::TO_ARRAY_1)->IsArray());
  EXPECT_EQ(set.GetArray(Key::TO_ARRAY_1)->Size(), 0u);
  EXPECT_EQ(set.GetDictionary(Key::TO_DICTIONARY_2)->Get("A")->AsInt(), 1);
}

TEST_F(RequestBodyTest, AnIntegerSlotIsExactOnlyForAWholeNumberInRange) {
  // GetInteger gives 0 for an absent slot as well, so this is what tells a sent 0 from none. 3.0
  // passes; text, booleans, 0.5 and 2147483648, one above the 32-bit range, do not.
  const std::pair<const char*, bool> arrCases[] = {
      {R"({"INT_DATA_1": {"INT": 0}})", true},
      {R"({"INT_DATA_1": {"INT": -2147483648}})", true},
      {R"({"INT_DATA_1": {"INT": 3.0}})", true},
      {"{}", false},
      {R"({"INT_DATA_1": {}})", false},
      {R"({"INT_DATA_1": 1})", false},
      {R"({"INT_DATA_1": {"INT": "1"}})", false},
      {R"({"INT_DATA_1": {"INT": 0.5}})", false},
      {R"({"INT_DATA_1": {"INT": [1]}})", false},
      {R"({"INT_DATA_1": {"INT": 2147483648}})", false},
      {R"({"INT_DATA_1": {"INT": true}})", false},
  };
  for (const auto& [pBody, bExact] : arrCases) {
    EXPECT_EQ(ReadText(pBody).IsExactInteger(Key::INT_DATA_1), bExact) << pBody;
  }
}

TEST_F(RequestBodyTest, WhatTheClientWritesTheServerReadsExactly) {
  // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold. Passing through a
  // double anywhere would give 9007199254740992 and fail the comparisons.
  const int64_t lBigID = (int64_t{1} << 53) + 1;
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetStringData_1(body, "");
  ClientBodyMaker::SetStringData_5(body, "name");
  ClientBodyMaker::SetLongData_1(body, lBigID);
  ClientBodyMaker::SetLongData_5(body, -lBigID);
  ClientBodyMaker::SetIntData_3(body, -42);
  ClientBodyMaker::SetDoubleData_1(body, 3.0);
  ClientBodyMaker::SetDoubleData_2(body, 1e15);
  ClientBodyMaker::SetDoubleData_3(body, 1e-5);
  ClientBodyMaker::SetDoubleData_4(body, 0.5);
  json::NodePtr arr = json::Node::MakeArray();
  arr->Add(json::Node::MakeInt(lBigID));
  ClientBodyMaker::SetToArray_1(body, arr);
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("K", json::Node::MakeString("V"));
  ClientBodyMaker::SetToDictionary_2(body, dic);
  ClientBodyMaker::SetIntData_1(body, 1);
  ClientBodyMaker::SetIntData_1(body, 2);  // the later write wins, in the first one's place

  const std::string strText = body->ToString();
  // Slots stand in the order of writing. A whole double loses its fraction, 3.0 becoming 3, and an
  // exponent is written with a capital E, its sign and two digits.
  EXPECT_EQ(strText,
            R"({"STRING_DATA_1":{"STRING":""},"STRING_DATA_5":{"STRING":"name"},)"
            R"("LONG_DATA_1":{"LONG":9007199254740993},"LONG_DATA_5":{"LONG":-9007199254740993},)"
            R"("INT_DATA_3":{"INT":-42},"DOUBLE_DATA_1":{"DOUBLE":3},"DOUBLE_DATA_2":{"DOUBLE":1E+15},)"
            R"("DOUBLE_DATA_3":{"DOUBLE":1E-05},"DOUBLE_DATA_4":{"DOUBLE":0.5},)"
            R"("TO_ARRAY_1":{"ARRAY":[9007199254740993]},"TO_DICTIONARY_2":{"K":"V"},"INT_DATA_1":{"INT":2}})");

  // In process the tree itself travels; through text the values are the same.
  for (const json::NodePtr& received : {body, json::Parse(strText).m_Node}) {
    const ServerDataSet& set = Read(received);
    // Looks in the table rather than calling GetString, which would give the same empty text
    // whether or not the slot was stored.
    EXPECT_TRUE(set.DIC_STRING().count(Key::STRING_DATA_1) == 0);
    EXPECT_EQ(set.GetString(Key::STRING_DATA_5), "name");
    EXPECT_EQ(set.GetLong(Key::LONG_DATA_1), lBigID);
    EXPECT_EQ(set.GetLong(Key::LONG_DATA_5), -lBigID);
    EXPECT_EQ(set.GetInteger(Key::INT_DATA_3), -42);
    EXPECT_EQ(set.GetInteger(Key::INT_DATA_1), 2);
    EXPECT_DOUBLE_EQ(set.GetDouble(Key::DOUBLE_DATA_2), 1e15);
    EXPECT_DOUBLE_EQ(set.GetDouble(Key::DOUBLE_DATA_3), 1e-5);
    EXPECT_EQ(set.GetArray(Key::TO_ARRAY_1)->At(0)->AsLong(), lBigID);
    EXPECT_EQ(set.GetDictionary(Key::TO_DICTIONARY_2)->Get("K")->AsString(), "V");
  }
}

TEST_F(RequestBodyTest, BadBodiesAreRefusedAndChangeNothing) {
  ReadText(R"({"INT_DATA_1": {"INT": 9}})");
  for (const char* pBody : {"[1, 2]", "\"text\"", "17", "true"}) {
    // Not cleared first: a refused body must leave the earlier values exactly as they were.
    EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(kType, json::Parse(pBody).m_Node, m_pUser.get()),
              ePacketResult::CONDITION_FAILED)
        << pBody;
    EXPECT_EQ(m_pUser->GetPacketData(kType)->GetInteger(Key::INT_DATA_1), 9);
  }
  // A null body is no error: it reads as a request without slots. A null user is refused, with a
  // result of its own.
  EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(kType, nullptr, m_pUser.get()), ePacketResult::SUCCESS);
  EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(kType, json::Node::MakeObject(), nullptr),
            ePacketResult::UNKNOWN_USER);
  // A type without a set drops the values without complaint.
  json::NodePtr body = json::Parse(R"({"INT_DATA_1": {"INT": 9}})").m_Node;
  EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(ePacketMessageType::MAX, body, m_pUser.get()),
            ePacketResult::SUCCESS);
  // The same type parsed again after the clear meets no earlier key.
  EXPECT_EQ(Read(body).GetInteger(Key::INT_DATA_1), 9);
  EXPECT_EQ(Read(body).GetInteger(Key::INT_DATA_1), 9);
  EXPECT_FALSE(m_pUser->GetPacketData(kType)->IsEmpty());
  m_pUser->ClearPacketData(kType);
  EXPECT_TRUE(m_pUser->GetPacketData(kType)->IsEmpty());
}

// ToClientToServer adds SENT, so the expected text shows which conversion the body maker called:
// team lists use ToDictionary, speed lists ToClientToServer.
class FakeRecord final : public BaseInstanceData {
 public:
  explicit FakeRecord(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}
  json::NodePtr ToDictionary() const override {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
    return node;
  }
  json::NodePtr ToClientToServer() const {
    json::NodePtr node = ToDictionary();
    node->Set("SENT", json::Node::MakeBool(true));
    return node;
  }
  bool Parse(const json::NodePtr& nodeData) override { return nodeData != nullptr; }
  using BaseInstanceData::Parse;
};

// SetChangeSpeed asks no more of a manager than DIC_SPEED_INSTANCE_DATA returning pairs of ID and
// record pointer.
struct FakeSpeedManager {
  const std::vector<std::pair<int64_t, FakeRecord*>>& DIC_SPEED_INSTANCE_DATA() const { return m_listData; }
  std::vector<std::pair<int64_t, FakeRecord*>> m_listData;
};

TEST_F(RequestBodyTest, ChangeListsCarryOnlyModifiedRecordsAndKeepTheSaveFlag) {
  FakeRecord changed(5), unchanged(6);
  // MODIFIER alone decides what is sent: record 6 has FRESH_DATA set and is left out, as is the
  // null entry. Writing the list clears MODIFIER but keeps FRESH_DATA, so a second call gives an
  // empty object.
  changed.MODIFIER(true);
  unchanged.FRESH_DATA(true);
  const std::vector<FakeRecord*> listTeam = {&unchanged, nullptr, &changed};
  EXPECT_EQ(ClientBodyMaker::SetChangeTeam(listTeam)->ToString(), R"({"5":{"ID":5}})");
  EXPECT_FALSE(changed.MODIFIER());
  EXPECT_TRUE(changed.FRESH_DATA());
  EXPECT_TRUE(unchanged.FRESH_DATA());
  EXPECT_EQ(ClientBodyMaker::SetChangeTeam(listTeam)->ToString(), "{}");

  FakeSpeedManager speed;
  speed.m_listData = {{6, &unchanged}, {5, &changed}};
  // Set again because the team list cleared it.
  changed.MODIFIER(true);
  EXPECT_EQ(ClientBodyMaker::SetChangeSpeed(&speed)->ToString(), R"({"5":{"ID":5,"SENT":true}})");
  // The cast tells SetChangeSpeed the manager type, which a bare nullptr would not. No manager
  // reads as nothing changed.
  EXPECT_EQ(ClientBodyMaker::SetChangeSpeed(static_cast<FakeSpeedManager*>(nullptr))->ToString(), "{}");
}

}  // namespace
