/*
 * Turns game events into log lines and ships them. The Add methods check the enable flag and their
 * arguments, build a JSON object and pass it to Send, which starts a routine that either PUTs the
 * line or writes it to the local file. Item and mail records also need an id from the target user
 * and are dropped silently without one.
 */
#include "core/VornaLogManager.h"

#include "core/StringUtil.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"

// The caller passes the count from before the change: addCount -30 with currentCount 100 is logged
// as PREV 100 and NEXT 70.
void VornaLogManager::AddItemLog(std::string_view strItemTKEY, double addCount, double currentCount) {
  if (!m_bLogEnable || strItemTKEY != CASH) return;
  int64_t lUserID = 0;
  if (!TargetUserID(lUserID)) return;
  const json::NodePtr data = json::Node::MakeObject();
  data->Set(VornaString::USER_ID, json::Node::MakeString(std::to_string(lUserID)));
  data->Set(VornaString::TKEY, json::Node::MakeString(std::string(strItemTKEY)));
  data->Set(VornaString::ADD, json::Node::MakeDouble(addCount));
  data->Set(VornaString::PREV, json::Node::MakeDouble(currentCount));
  data->Set(VornaString::NEXT, json::Node::MakeDouble(addCount + currentCount));
  Send(LOG_TYPE_ITEM, data);
}

void VornaLogManager::AddPostBoxLog(const json::NodePtr& postBoxStoreForm) {
  if (!postBoxStoreForm || !postBoxStoreForm->IsObject() || !m_bLogEnable) return;
  int64_t lUserID = 0;
  if (!TargetUserID(lUserID)) return;
  // A copy: the caller's record form stays as it was.
  const json::NodePtr data = json::Node::MakeObject();
  for (const auto& [strKey, value] : postBoxStoreForm->Members()) data->Set(strKey, value);
  data->Set(VornaString::USER_ID, json::Node::MakeString(std::to_string(lUserID)));
  Send(LOG_TYPE_POST_BOX, data);
}

void VornaLogManager::AddBadUserLog(int64_t lSendUser, int64_t lReceiveUser) {
  if (lSendUser == 0 || lReceiveUser == 0 || !m_bLogEnable) return;
  const json::NodePtr data = json::Node::MakeObject();
  // Ids are JSON integers here, while item and mail records carry USER_ID as a string; a reader of
  // the log has to accept both.
  data->Set(VornaString::USER_ID, json::Node::MakeInt(lSendUser));
  data->Set(VornaString::TARGET, json::Node::MakeInt(lReceiveUser));
  Send(LOG_TYPE_BAD_USER, data);
}

// Type 0 with "{}" gives "S_LOG&0&{}". The data is not escaped and may itself hold "&", so a
// parser may split at the first two only.
std::string VornaLogManager::MakeLogLine(int nType, std::string_view strData) {
  return StringUtil::Append(LOG_PREFIX, std::to_string(nType), "&", strData);
}

bool VornaLogManager::TargetUserID(int64_t& lUserID) const {
  return m_TargetUserData && m_TargetUserData->GetLogUserID(lUserID);
}

void VornaLogManager::Send(int nType, const json::NodePtr& data) { StartRoutine(_SendLog(nType, data->ToString())); }

// strData is taken by value: the routine outlives Send's temporary string across the wait, and a
// reference would dangle.
engine::Routine VornaLogManager::_SendLog(int nType, std::string strData) {
  const std::string strBody = MakeLogLine(nType, strData);
  const std::string strUrl = VornaString::AUTH_SERVER_URL;
  if (strUrl.empty()) {
    WriteLocalLog(strBody);
    co_return;
  }
  std::shared_ptr<net::HttpRequest> request =
      platform::Services::Http().Put(strUrl, strBody, {{"Content-Type", "application/text"}});
  co_await request;
  // The answer is not read: a refused record is simply lost. Dropping the request releases it.
}

void VornaLogManager::WriteLocalLog(const std::string& strLine) {
  const std::string strPath = platform::Services::Device().PersistentDataPath() + "/" + LOCAL_LOG_FILE;
  // When no text can be read, the log starts from an empty string.
  std::string strText = device::ReadText(strPath).value_or(std::string());
  strText.append(strLine).push_back('\n');
  if (!device::WriteText(strPath, strText)) engine::Log(std::string("Remote log: cannot write ") + LOCAL_LOG_FILE);
}
