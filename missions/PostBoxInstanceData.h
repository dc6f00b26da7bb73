#pragma once
// One mail in a player's mailbox: one reward to collect before the mail's deletion date.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class PostBoxInstanceData : public BaseInstanceData {
 public:
  PostBoxInstanceData() = default;
  explicit PostBoxInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::POSTBOX_DATA; }

  const std::string& SENDER() const { return m_strSender; }
  const std::string& TITLE() const { return m_strTitle; }
  const std::string& DESC() const { return m_strDesc; }
  // ePostRewardType: 0 item, 1 tomb, 2 shop product.
  int32_t REWARD_TYPE() const { return m_nRewardType; }
  const std::string& REWARD_TKEY() const { return m_strRewardTKey; }
  double REWARD_COUNT() const { return m_dRewardCount; }
  bool RECV_COMPLETE() const { return m_bRecvComplete; }
  // Server-clock ticks at which the mail is deleted unread.
  int64_t DATE_TO_DELETE() const { return m_lDateToDelete; }

  // Every setter marks the record.
  void Set(std::string strTitle, std::string strDesc, int32_t nRewardType, std::string strRewardTKey,
           double dRewardCount, int64_t lDateToDelete);
  void SENDER(std::string strSender);
  void RECV_COMPLETE(bool bComplete);

  // Ticks left until the deletion date at lNowTicks, never below 0.
  int64_t GetRestTicks(int64_t lNowTicks) const;

  // The one table the store form is written and read from.
  static const RecordSchema<PostBoxInstanceData>& FIELDS();

  // {"ID": id text, "SENDER", "TITLE", "DESC", "REWARD_TYPE", "REWARD_TKEY", "REWARD_COUNT", "RECV",
  // "DATE"}.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The client's reading of an answer's mail: the store form, and with "REST_DATE" the deletion
  // date becomes lNowTicks (the client's own clock) plus that rest, a negative rest counting as 0.
  void ParseFromServer(const json::NodePtr& nodeData, int64_t lNowTicks);

 private:
  std::string m_strSender;
  std::string m_strTitle;
  std::string m_strDesc;
  int32_t m_nRewardType = 0;
  std::string m_strRewardTKey;
  double m_dRewardCount = 0;
  bool m_bRecvComplete = false;
  int64_t m_lDateToDelete = 0;
};
