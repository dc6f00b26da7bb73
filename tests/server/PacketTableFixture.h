#pragma once
// Request handlers tested as tables: a row gives the starting records, the request body, the
// expected result and the expected changed records. The fixture sends the row through the local
// game server's dispatch and checks the answer; a refused row also checks that the store is
// exactly as it was, change flags included.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceManagerRegistry.h"
#include "platform/json/Json.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"

// The server with its handler table chosen by the test: with or without the maintenance requests.
// Its community requests are kept, in send order, until the test answers them.
class TableServer : public VirtualServerManager {
 public:
  struct stSentFrame {
    eCommunityPacketType m_eType;
    std::string m_strBody;
    stCommunityWait m_Wait;
  };

  void InitTable(bool bDeveloperBuild) {
    if (!m_Database) m_Database = std::make_unique<BaseDataBase>();
    m_Database->InitData();
    _RegisterHandlers(bDeveloperBuild);
  }
  void SendCommunityRequest(eCommunityPacketType eType, const json::NodePtr& body, stCommunityWait wait) override {
    m_listSent.push_back({eType, body ? body->ToString() : "", std::move(wait)});
  }
  // Answers the oldest unanswered frame as the link's pump does: a text that is no JSON object
  // reaches the completion as unreadable. False when no completion waits.
  bool AnswerCommunity(const std::string& strAnswer) {
    if (m_nAnswered >= m_listSent.size()) return false;
    stSentFrame& frame = m_listSent[m_nAnswered++];
    if (!frame.m_Wait.m_fnComplete) return false;
    const json::stParseResult parsed = json::Parse(strAnswer);
    json::NodePtr body = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : UnreadableBody();
    ePacketResult eResult = VirtualServerCommunity::ResultOf(body);
    if (frame.m_Wait.m_fnCheck && !frame.m_Wait.m_fnCheck(body)) {
      body = UnreadableBody();
      eResult = VirtualServerCommunity::kUnreadableResult;
    }
    frame.m_Wait.m_fnComplete(frame.m_eType, body, eResult);
    return true;
  }
  static json::NodePtr UnreadableBody() { return json::Parse(R"({"PACKET_RESULT":{"RESULT":25}})").m_Node; }

  std::vector<stSentFrame> m_listSent;
  size_t m_nAnswered = 0;
};

struct stPacketRow {
  std::string m_strName;
  // The starting records; nothing when empty.
  std::function<void(BaseDataBase&)> m_fnSetUp;
  // JSON text of the request body; empty sends no body at all.
  std::string m_strBody;
  ePacketResult m_eResult = ePacketResult::SUCCESS;
  // The record sections the answer carries, in order (a refusal carries none).
  std::vector<ePacketBodyType> m_listSection;
  // Further checks of a success: the answer and the store after it.
  std::function<void(const json::NodePtr&, BaseDataBase&)> m_fnExpect;
  // A refusal that keeps a change of its own: the store is not compared, m_fnExpect checks it.
  bool m_bRefusalKeepsChange = false;
};

// A row of a request the community server answers: the body its frame must carry (unchecked when
// empty) and the community server's answer (JSON text; any other text arrives as unreadable).
// Without an answer the row expects a local answer and no frame. The row's result, sections and
// checks are those of the final answer.
struct stCommunityPacketRow {
  stPacketRow m_Row;
  std::string m_strCommunityBody;
  std::string m_strCommunityAnswer;
  // The type the final answer comes as, when not the request's own.
  ePacketMessageType m_eAnswerType = ePacketMessageType::NONE;
};

class PacketTableFixture : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    MakeServer(true);
    // After the server's store, which registers the data model's own kinds.
    m_listRegisteredBefore.clear();
    for (const std::string& strName : InstanceManagerRegistry::GetRegisteredNames()) {
      if (InstanceManagerRegistry::Create(strName)) m_listRegisteredBefore.push_back(strName);
    }
  }
  void TearDown() override {
    m_pServer.reset();
    // The record kinds a test registered stay out of the stores of the tests after it in this
    // program, whose answers would otherwise carry their sections.
    for (const std::string& strName : InstanceManagerRegistry::GetRegisteredNames()) {
      if (std::find(m_listRegisteredBefore.begin(), m_listRegisteredBefore.end(), strName) ==
          m_listRegisteredBefore.end())
        InstanceManagerRegistry::Register(strName, [] { return std::unique_ptr<BaseInstanceManager>(); });
    }
    DataFixture::TearDown();
  }

  void MakeServer(bool bDeveloperBuild) {
    m_pServer = std::make_unique<TableServer>();
    m_pServer->InitTable(bDeveloperBuild);
    m_pServer->Register(ePacketMessageType::NONE, [this](ePacketMessageType eType, const json::NodePtr& body) {
      m_listAnswer.emplace_back(eType, body);
    });
    // The first answer after construction runs the portrait pass; later ones within 30 s do not,
    // so the rows' own answers leave the flags of records they did not change alone.
    m_pServer->ReceivedMessage(ePacketMessageType::ECHO, nullptr);
    m_listAnswer.clear();
  }
  BaseDataBase& Store() { return *m_pServer->m_Database; }

  // Every record, manager part, pending deletion and change flag of the store, as text.
  static std::string Snapshot(const BaseDataBase& store) {
    const UserInstance& account = store.USER_INSTANCE();
    std::string strText = account.ToString() + Flags(account.MODIFIER(), account.FRESH_DATA());
    for (const BaseInstanceManager* pManager : store.GetManagerData()) {
      strText += "\n" + pManager->ToString() + Flags(pManager->MODIFIER(), pManager->FRESH_DATA());
      for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        strText += "\n  " + pData->ToString() + Flags(pData->MODIFIER(), pData->FRESH_DATA());
      }
      for (const auto& [lID, info] : pManager->DIC_DELETE_DATA()) {
        strText += "\n  -" + std::to_string(lID) + Flags(info.CLIENT_DELIVERY, info.DB_DELIVERY);
      }
    }
    return strText;
  }

  // Sends the request; the answer of its type, or null when none came.
  json::NodePtr Send(ePacketMessageType eType, const json::NodePtr& body) {
    m_listAnswer.clear();
    m_pServer->ReceivedMessage(eType, body);
    for (const auto& [eAnswerType, answer] : m_listAnswer) {
      if (eAnswerType == eType) return answer;
    }
    return nullptr;
  }

  // Answers the oldest waiting community request; the answer of eType, or null when none came.
  json::NodePtr AnswerCommunity(const std::string& strAnswer, ePacketMessageType eType) {
    m_listAnswer.clear();
    if (!m_pServer->AnswerCommunity(strAnswer)) return nullptr;
    for (const auto& [eAnswerType, answer] : m_listAnswer) {
      if (eAnswerType == eType) return answer;
    }
    return nullptr;
  }

  void RunRows(ePacketMessageType eType, const std::vector<stPacketRow>& listRow) {
    for (const stPacketRow& row : listRow) _RunRow(eType, row, nullptr);
  }
  void RunCommunityRows(ePacketMessageType eType, const std::vector<stCommunityPacketRow>& listRow) {
    for (const stCommunityPacketRow& row : listRow) _RunRow(eType, row.m_Row, &row);
  }

  static ePacketResult ResultOf(const json::NodePtr& answer) {
    const json::NodePtr result = answer ? answer->Get(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT)) : nullptr;
    const json::NodePtr code = result ? result->Get("RESULT") : nullptr;
    return code ? static_cast<ePacketResult>(code->AsLong()) : ePacketResult::SUCCESS;
  }
  static std::vector<ePacketBodyType> SectionsOf(const json::NodePtr& answer) {
    std::vector<ePacketBodyType> listSection;
    if (!answer) return listSection;
    for (const auto& [strKey, value] : answer->Members()) {
      ePacketBodyType eKey = ePacketBodyType::PACKET_RESULT;
      if (TryParsePacketBodyType(strKey, eKey) && eKey >= ePacketBodyType::ACCOUNT_UPDATE &&
          eKey <= ePacketBodyType::DAILY_DUNGEON_UPDATE &&
          !(eKey >= ePacketBodyType::GUILD_RECOMMEND && eKey <= ePacketBodyType::SERVER_STRING_DATA_2)) {
        listSection.push_back(eKey);
      }
    }
    return listSection;
  }
  // The ids under a section's "UPDATE", in answer order.
  static std::vector<std::string> UpdatedIds(const json::NodePtr& answer, ePacketBodyType eSection) {
    std::vector<std::string> listID;
    const json::NodePtr section = answer ? answer->Get(GetPacketBodyTypeName(eSection)) : nullptr;
    const json::NodePtr update = section ? section->Get(BaseInstanceManager::UPDATE_DATA) : nullptr;
    if (!update) return listID;
    for (const auto& [strKey, value] : update->Members()) listID.push_back(strKey);
    return listID;
  }

  void _RunRow(ePacketMessageType eType, const stPacketRow& row, const stCommunityPacketRow* pCommunity) {
    SCOPED_TRACE(row.m_strName);
    MakeServer(true);
    if (row.m_fnSetUp) row.m_fnSetUp(Store());
    json::NodePtr body;
    if (!row.m_strBody.empty()) {
      body = json::Parse(row.m_strBody).m_Node;
      ASSERT_TRUE(body) << row.m_strBody;
    }
    const std::string strBefore = Snapshot(Store());
    json::NodePtr answer = Send(eType, body);
    if (pCommunity && !pCommunity->m_strCommunityAnswer.empty()) {
      EXPECT_FALSE(answer) << "nothing is answered before the community server";
      ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
      EXPECT_EQ(m_pServer->m_listSent[0].m_eType, FindHandlerTableRow(eType)->m_eForward);
      if (!pCommunity->m_strCommunityBody.empty()) {
        EXPECT_EQ(m_pServer->m_listSent[0].m_strBody, pCommunity->m_strCommunityBody);
      }
      answer =
          AnswerCommunity(pCommunity->m_strCommunityAnswer,
                          pCommunity->m_eAnswerType != ePacketMessageType::NONE ? pCommunity->m_eAnswerType : eType);
    } else {
      EXPECT_TRUE(m_pServer->m_listSent.empty()) << "no frame goes out";
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(ResultOf(answer), row.m_eResult) << answer->ToString();
    EXPECT_EQ(SectionsOf(answer), row.m_listSection) << answer->ToString();
    if (!IsPacketSuccess(row.m_eResult) && !row.m_bRefusalKeepsChange) {
      EXPECT_EQ(Snapshot(Store()), strBefore);
    } else if (row.m_fnExpect) {
      row.m_fnExpect(answer, Store());
    }
  }

  std::unique_ptr<TableServer> m_pServer;
  // The record kinds with a maker when the test started.
  std::vector<std::string> m_listRegisteredBefore;
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listAnswer;

 private:
  static std::string Flags(bool bFirst, bool bSecond) {
    return std::string(" ") + (bFirst ? "1" : "0") + (bSecond ? "1" : "0");
  }
};
