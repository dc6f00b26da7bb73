/*
 * Turns the mail entries of a community push into mailbox posts. PostCommunityMail takes each
 * array element through Parse and IsPostable and hands those that pass to ServerGrants, built on
 * the caller's change set; an unusable element is skipped without stopping the rest.
 */
#include "server/CommunityPostBox.h"

#include <cmath>

#include "server/ServerGrants.h"

namespace {

// The node must not be null; Parse checks that before calling.
std::string TextOf(const json::NodePtr& node, const char* szKey) {
  const json::NodePtr value = node->Get(szKey);
  return value && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

void stCommunityPostBoxData::Parse(const json::NodePtr& nodeData) {
  *this = stCommunityPostBoxData{};
  // The reset above has already cleared old values, so a non-object leaves an empty key and count
  // 0, which IsPostable refuses.
  if (!nodeData || !nodeData->IsObject()) return;
  ITEM_TKEY = TextOf(nodeData, "TKEY");
  const json::NodePtr count = nodeData->Get("COUNT");
  ITEM_COUNT = count && count->IsNumber() ? count->AsDouble() : 0;
  const json::NodePtr end = nodeData->Get("END_TICKS");
  END_TICKS = end && end->IsNumber() ? end->AsLong() : 0;
  TITLE = TextOf(nodeData, "TITLE");
  DESC = TextOf(nodeData, "DESC");
}

json::NodePtr stCommunityPostBoxData::ToDictionary() const {
  // Builds on the client form, so a member added there appears in both.
  json::NodePtr dic = ToClientDictionary();
  dic->Set("END_TICKS", json::Node::MakeInt(END_TICKS));
  return dic;
}

json::NodePtr stCommunityPostBoxData::ToClientDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("TKEY", json::Node::MakeString(ITEM_TKEY));
  dic->Set("COUNT", json::Node::MakeDouble(ITEM_COUNT));
  dic->Set("TITLE", json::Node::MakeString(TITLE));
  dic->Set("DESC", json::Node::MakeString(DESC));
  return dic;
}

bool stCommunityPostBoxData::IsPostable() const {
  // Infinity is above 0, so the comparison alone would let it through. A count of 0.5 passes, 0
  // does not.
  return !ITEM_TKEY.empty() && std::isfinite(ITEM_COUNT) && ITEM_COUNT > 0;
}

int PostCommunityMail(PacketChangeSet& changes, const json::NodePtr& body) {
  const json::NodePtr listPost = body && body->IsObject() ? body->Get("COMMUNITY_POST") : nullptr;
  if (!listPost || !listPost->IsArray()) return 0;
  ServerGrants grants(changes);
  int nPosted = 0;
  for (const json::NodePtr& entry : listPost->Elements()) {
    stCommunityPostBoxData post;
    post.Parse(entry);
    if (!post.IsPostable()) continue;
    grants.PushPostBox(post.TITLE, post.DESC, ePostRewardType::ITEM, post.ITEM_TKEY, post.ITEM_COUNT);
    ++nPosted;
  }
  return nPosted;
}
