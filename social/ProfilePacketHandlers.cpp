/*
 * Supplies the handlers for nickname changes, portrait changes and player reports. The first two
 * work in two steps: Check validates the request and fills a plan without touching the account,
 * and Apply relies on that plan to change the account and note the changes in the PacketChangeSet.
 * The report has no Apply; it only adds the reported id to the body for the community server.
 */
#include "social/ProfilePacketHandlers.h"

#include <string>

#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserInstance.h"
#include "platform/text/EucKr.h"
#include "platform/text/Utf8.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "social/NicknameIndex.h"

namespace {

using Body = ePacketBodyType;

// NICK_NAME_CHANGE: STRING_DATA_1 = the new nickname.
struct stChangeNickName {
  // Carries what Check worked out, so that Apply charges the same cost that was checked.
  struct stPlan {
    std::string m_strNickName;
    bool m_bPaid = false;
    stUserNickNameCost m_Cost;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strNickName = request.m_Data.GetString(Body::STRING_DATA_1);
    if (!IsStorableNickName(plan.m_strNickName)) return ePacketResult::CONDITION_FAILED;
    const UserInstance& account = request.m_User.USER_INSTANCE();
    if (plan.m_strNickName == account.NICK_NAME()) return ePacketResult::ALREADY_MY_NICKNAME;
    plan.m_Cost = InfoManager::Instance()->GetNickNameCost();
    // The count holds the changes already made: with a FREE_COUNT of 1, a count of 0 is free and a
    // count of 1 pays.
    plan.m_bPaid = account.NICKNAME_CHANGE_COUNT() >= plan.m_Cost.FREE_COUNT;
    if (plan.m_bPaid) {
      const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
      if (!pItems || pItems->GetItemCount(plan.m_Cost.REQUIRE_ITEM_TKEY) < plan.m_Cost.REQUIRE_ITEM_COUNT)
        return ePacketResult::NOT_ENOUGH_ITEM;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    UserInstance& account = request.m_User.USER_INSTANCE();
    // Copied before the setter below overwrites it; the cost's log text and the index move both
    // need the former name.
    const std::string strOld = account.NICK_NAME();
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    // A cost row that asks for zero items counts as paid but takes nothing.
    if (plan.m_bPaid && plan.m_Cost.REQUIRE_ITEM_COUNT > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_Cost.REQUIRE_ITEM_TKEY, plan.m_Cost.REQUIRE_ITEM_COUNT,
          GetPacketMessageTypeName(request.m_eType) + " Cost " + strOld + " > " + plan.m_strNickName);
    }
    account.NICKNAME_CHANGE_COUNT(account.NICKNAME_CHANGE_COUNT() + 1);
    account.NICK_NAME(plan.m_strNickName);
    changes.TouchAccount();
    NicknameIndex::Move(strOld, plan.m_strNickName, account.USER_ID());
  }
};

// PORTRAIT_CHANGE: STRING_DATA_1 = the portrait's item template key.
struct stChangePortrait {
  struct stPlan {
    std::string m_strKey;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    // An empty key skips this test, so a player with no portrait selected gets INVALID_PORTRAIT
    // below and not ALREADY_PORTRAIT.
    if (!plan.m_strKey.empty() && plan.m_strKey == request.m_User.USER_INSTANCE().SELECT_PORTRAIT_TKEY())
      return ePacketResult::ALREADY_PORTRAIT;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (plan.m_strKey.empty() || !pItems || !pItems->GetItem(std::string_view(plan.m_strKey)))
      return ePacketResult::INVALID_PORTRAIT;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::MISSION_UPDATE);
    request.m_User.USER_INSTANCE().SELECT_PORTRAIT_TKEY(plan.m_strKey);
    // Mission progress is optional here: without a provider the portrait still changes.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyEquip(changes, plan.m_strKey, 1);
    changes.TouchAccount();
  }
};

// SEND_REPORT_USER: LONG_DATA_1 = the reported player's user id.
struct stSendReportUser {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set("TARGET_UNIQUE_ID", json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_1)));
    return ePacketResult::SUCCESS;
  }
};

}  // namespace

bool IsStorableNickName(const std::string& strNickName) {
  // The UTF-8 check comes before the decoding below, which then works on well-formed text.
  if (strNickName.empty() || !text::IsValidUtf8(strNickName)) return false;
  for (const char32_t c : text::Utf8Decode(strNickName)) {
    // Refuses the control characters below 0x20, and DEL with the C1 controls from 0x7F to 0x9F;
    // 0xA0 is the first one allowed again.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  }
  // The limit counts EUC-KR bytes, not characters: a common Hangul syllable takes two, so eight of
  // them fill the 16 bytes, as do sixteen ASCII letters.
  return text::EucKrByteCount(strNickName) <= kMaxNickNameBytes;
}

const std::vector<stPacketHandlerEntry>& GetProfilePacketHandlers() {
  // Built on the first call; later calls return the same table.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::NICK_NAME_CHANGE, MakePacketHandler<stChangeNickName>()},
      {ePacketMessageType::PORTRAIT_CHANGE, MakePacketHandler<stChangePortrait>()},
      {ePacketMessageType::SEND_REPORT_USER, MakeCommunityPacketHandler<stSendReportUser>()},
  };
  return s_listEntry;
}
