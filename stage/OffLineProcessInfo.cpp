/*
 * Turns the body of an offline-progress message into a record that can be read without null
 * checks, even when the body is missing.
 */
#include "stage/OffLineProcessInfo.h"

#include "core/PacketTypes.h"
#include "core/VornaGlobal.h"

std::shared_ptr<OffLineProcessInfo> OffLineProcessInfo::Parse(const json::NodePtr& dicBody) {
  auto pInfo = std::make_shared<OffLineProcessInfo>();
  // Set before the early return so that the reward list is an empty array, not null, unless the
  // body brings a real array.
  pInfo->m_arrRewardItem = json::Node::MakeArray();
  if (!dicBody || !dicBody->IsObject()) return pInfo;
  const json::NodePtr arrReward = dicBody->Get(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1));
  if (arrReward && arrReward->IsArray()) pInfo->m_arrRewardItem = arrReward;
  pInfo->m_dOffLineSeconds =
      VornaGlobal::GetDouble(dicBody, GetPacketBodyTypeName(ePacketBodyType::SERVER_DOUBLE_DATA_1));
  pInfo->m_nStartStage = VornaGlobal::GetInteger(dicBody, GetPacketBodyTypeName(ePacketBodyType::SERVER_INT_DATA_1));
  pInfo->m_nLimitStage = VornaGlobal::GetInteger(dicBody, GetPacketBodyTypeName(ePacketBodyType::SERVER_INT_DATA_2));
  return pInfo;
}
