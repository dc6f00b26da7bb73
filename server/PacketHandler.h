#pragma once
// The shape of every request handler of the local game server. A handler first checks its
// arguments against the records and tables as they are and names the first refusal; only when
// every check passed does it apply its changes, in a step that cannot fail, through one change
// set. The dispatcher answers with exactly what that change set names, so a refused request
// changes nothing and sends nothing but its result.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketTypes.h"
#include "data/InstanceChangeLog.h"
#include "platform/json/Json.h"

class BaseDataBase;
class BaseInstanceData;
class BaseInstanceManager;
class ServerDataSet;

// What a handler is given of its request: the parsed slots and the server's copy of the player.
struct stPacketRequest {
  ePacketMessageType m_eType;
  const ServerDataSet& m_Data;
  BaseDataBase& m_User;
};

// Everything one request changed: the record sections it edited, the records it touched itself,
// and the answer's free data slots.
class PacketChangeSet {
 public:
  explicit PacketChangeSet(BaseDataBase& user) : m_User(user) {}
  PacketChangeSet(const PacketChangeSet&) = delete;
  PacketChangeSet& operator=(const PacketChangeSet&) = delete;

  // The server's copy of the player this request changes.
  BaseDataBase& USER() const { return m_User; }
  // The manager behind a record section, remembered as edited; null when the user holds none
  // or the key is no record section. Records the manager's own operations flag from here on
  // are this request's changes; records it owed the client before stay owed for a later push.
  BaseInstanceManager* Edit(ePacketBodyType eSection);
  template <class T>
  T* Edit(ePacketBodyType eSection) {
    return dynamic_cast<T*>(Edit(eSection));
  }
  // A record the handler changed by its own hand: flagged for the client and the store.
  void Touch(ePacketBodyType eSection, BaseInstanceData& data);
  // The account row goes out with the answer.
  void TouchAccount();
  // The answer's free data slots (DICTIONARY_DATA_1, SERVER_INT_DATA_1, ...) go here.
  const json::NodePtr& EXTRA() const { return m_Extra; }

  bool IsEmpty() const { return m_listSection.empty() && !m_bAccount && m_Extra->Size() == 0; }
  // The edited sections in the order they were first edited.
  std::vector<ePacketBodyType> GetSections() const;
  // Writes the account row, each edited section with this request's records, its manager part
  // and its pending deletions, then the free data slots.
  void WriteAnswer(const json::NodePtr& body);

 private:
  struct stSection {
    ePacketBodyType m_eSection;
    BaseInstanceManager* m_pManager;
    // Where the change log stood when the section was first edited: a record flagged then was
    // owed to the client from before.
    size_t m_nFirstEvent = 0;
    std::set<int64_t> m_setTouched;
  };
  stSection* _FindSection(ePacketBodyType eSection);
  // The section's records this request flagged or touched, in the manager's order; the cost grows
  // with the records changed, not with the records held.
  std::vector<BaseInstanceData*> _ChangedRecords(const stSection& section) const;

  BaseDataBase& m_User;
  // Every record flag changed from the change set's start to the answer.
  InstanceChangeLog m_Log;
  std::vector<stSection> m_listSection;
  bool m_bAccount = false;
  json::NodePtr m_Extra = json::Node::MakeObject();
};

// A request handler with its checks and its changes apart. Implementations are made with
// MakePacketHandler from a type that has
//   struct stPlan;  // what the checks found, for the changes
//   [[nodiscard]] static ePacketResult Check(const stPacketRequest&, stPlan&);
//   static void Apply(const stPacketRequest&, const stPlan&, PacketChangeSet&);
// A type may also have
//   static void ApplyRefused(const stPacketRequest&, const stPlan&, ePacketResult, PacketChangeSet&);
// for the rare refusal that keeps a change of its own: what it edits goes out with the refusal.
class IPacketHandler {
 public:
  virtual ~IPacketHandler() = default;
  // The first refusal of the checks, or SUCCESS once the changes are applied.
  [[nodiscard]] virtual ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const = 0;
};

template <class THandler>
class PacketHandler final : public IPacketHandler {
 public:
  [[nodiscard]] ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    typename THandler::stPlan plan{};
    const ePacketResult eResult = THandler::Check(request, plan);
    if (!IsPacketSuccess(eResult)) {
      if constexpr (requires { THandler::ApplyRefused(request, plan, eResult, changes); })
        THandler::ApplyRefused(request, plan, eResult, changes);
      return eResult;
    }
    THandler::Apply(request, plan, changes);
    return eResult;
  }
};

// A handler whose subsystem is not served by this server yet: every request is refused.
class UnservedPacketHandler final : public IPacketHandler {
 public:
  [[nodiscard]] ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    (void)request;
    (void)changes;
    return ePacketResult::UNSERVED_REQUEST;
  }
};

// What the local step of a community request hands to the dispatcher.
struct stCommunityStep {
  // The request body as the client sent it; null when it sent none.
  json::NodePtr m_Received;
  // The community packet's body.
  json::NodePtr m_Body = json::Node::MakeObject();
  // False when the step answered the request itself: no frame goes out and the step's changes are
  // the answer.
  bool m_bSend = true;
  // Reward entries the step parked for the answer's ARRAY_DATA_1; null for none.
  json::NodePtr m_Reward;
  // True: what an applying step changed reaches the client at once in an ECHO answer, before the
  // frame goes out, instead of with the request's answer.
  bool m_bEchoChanges = false;
};

// The community server's answer to one request, as its completion sees it.
struct stCommunityAnswer {
  // The request as it was parsed when its frame went out.
  const stPacketRequest& m_Request;
  // The answer body (always an object).
  const json::NodePtr& m_Body;
  ePacketResult m_eResult;
};

// A request the community server answers. Its local step either refuses (answered at once,
// nothing sent, nothing changed) or names the community packet's body; the server sends it as
// the handler table's community packet type and answers the request when the community answer
// comes, with the community body as it came and the sections of the completion's changes added.
// A local step may itself change records (a whole check and apply): those changes go out with
// the completion's answer, whatever the community answer's result. The completion applies only
// on a successful answer whose own check passes; a refused or unread answer changes nothing.
// Implementations are made with MakeCommunityPacketHandler from a type that has either
//   [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest&, json::NodePtr& body);
//   [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest&, stCommunityStep&);
// or an applying local step
//   struct stPlan;
//   [[nodiscard]] static ePacketResult Check(const stPacketRequest&, stPlan&);
//   static void Apply(const stPacketRequest&, const stPlan&, PacketChangeSet&, stCommunityStep&);
// and, for an answer that must name the request it answers (an echo),
//   [[nodiscard]] static bool MatchesAnswer(const stPacketRequest&, const json::NodePtr& body);
// whose refusal completes the request as an unreadable answer, and, for a completion that changes
// the player,
//   struct stAnswerPlan;
//   [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer&, stAnswerPlan&);
//   static void ApplyAnswer(const stCommunityAnswer&, const stAnswerPlan&, PacketChangeSet&);
class ICommunityPacketHandler : public IPacketHandler {
 public:
  // SUCCESS with the step filled in, or the refusal of the local checks (nothing changed).
  [[nodiscard]] virtual ePacketResult RunLocalStep(const stPacketRequest& request, stCommunityStep& step,
                                                   PacketChangeSet& changes) const = 0;
  // Whether the answer at the head of the community type's queue is this request's.
  [[nodiscard]] virtual bool MatchesAnswer(const stPacketRequest& request, const json::NodePtr& body) const {
    (void)request;
    (void)body;
    return true;
  }
  // Applies the answer to the player when it is a success and passes the completion's check.
  virtual void Complete(const stCommunityAnswer& answer, PacketChangeSet& changes) const = 0;
  // Never answered at once: the dispatcher runs the local step instead.
  [[nodiscard]] ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    (void)request;
    (void)changes;
    return ePacketResult::UNSERVED_REQUEST;
  }
};

template <class THandler>
class CommunityPacketHandler final : public ICommunityPacketHandler {
 public:
  [[nodiscard]] ePacketResult RunLocalStep(const stPacketRequest& request, stCommunityStep& step,
                                           PacketChangeSet& changes) const override {
    if constexpr (requires { typename THandler::stPlan; }) {
      typename THandler::stPlan plan{};
      const ePacketResult eResult = THandler::Check(request, plan);
      if (!IsPacketSuccess(eResult)) return eResult;
      THandler::Apply(request, plan, changes, step);
      return eResult;
    } else if constexpr (requires { THandler::MakeCommunityBody(request, step); }) {
      (void)changes;
      return THandler::MakeCommunityBody(request, step);
    } else {
      (void)changes;
      return THandler::MakeCommunityBody(request, step.m_Body);
    }
  }
  [[nodiscard]] bool MatchesAnswer(const stPacketRequest& request, const json::NodePtr& body) const override {
    if constexpr (requires { THandler::MatchesAnswer(request, body); }) {
      return THandler::MatchesAnswer(request, body);
    } else {
      (void)request;
      (void)body;
      return true;
    }
  }
  void Complete(const stCommunityAnswer& answer, PacketChangeSet& changes) const override {
    if constexpr (requires { typename THandler::stAnswerPlan; }) {
      if (!IsPacketSuccess(answer.m_eResult)) return;
      typename THandler::stAnswerPlan plan{};
      if (!IsPacketSuccess(THandler::CheckAnswer(answer, plan))) return;
      THandler::ApplyAnswer(answer, plan, changes);
    } else {
      (void)answer;
      (void)changes;
    }
  }
};

// A request answered frames later, after an exchange with a service outside the game. Start
// reads the request at once (the server clears its parsed values right after) and calls the
// finish once, then or later, with the step that applies the outcome; the server runs that step
// on its copy of the player when the finish comes, answers with the change set and the step's
// result (a result section always), and asks for a save a second later. A finish that comes
// after the server is gone does nothing.
class IDeferredPacketHandler : public IPacketHandler {
 public:
  using ApplyStep = std::function<ePacketResult(PacketChangeSet&)>;
  using FinishFunc = std::function<void(const ApplyStep&)>;
  virtual void Start(const stPacketRequest& request, const json::NodePtr& body, FinishFunc fnFinish) const = 0;
  // Never answered at once: the dispatcher starts the exchange instead.
  [[nodiscard]] ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    (void)request;
    (void)changes;
    return ePacketResult::UNSERVED_REQUEST;
  }
};

using PacketHandlerPtr = std::shared_ptr<const IPacketHandler>;

template <class THandler>
PacketHandlerPtr MakePacketHandler() {
  return std::make_shared<PacketHandler<THandler>>();
}

template <class THandler>
PacketHandlerPtr MakeCommunityPacketHandler() {
  return std::make_shared<CommunityPacketHandler<THandler>>();
}

// One line of a feature's handler list.
struct stPacketHandlerEntry {
  ePacketMessageType m_eType;
  PacketHandlerPtr m_pHandler;
  // Maintenance requests no screen sends: served only by developer builds.
  bool m_bDeveloperOnly = false;
};
