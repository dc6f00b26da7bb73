#pragma once
// The offline settings ("OFF_LINE_PUBLIC"): how fast the campaign goes on while the game is
// closed and what collecting the offline gold again costs.

#include <cstdint>
#include <map>
#include <string>

#include "core/ManagerBase.h"
#include "data/ItemTypes.h"
#include "server/ServerLifecycleLinks.h"

class UserData;

enum class eOffLineDataType : int32_t {
  LIMIT_CUT_BASE = 0,
  LIMIT_CUT_SEED = 1,
  LIMIT_CUT_PER = 2,
  TIME_PER_STAGE = 3,
  ADS_GOLD_PER = 4,
  CASH_GOLD_PER = 5,
  CASH_COST = 6,
  ADS_COST = 7,
  BUTTON_OK = 8,
  BUTTON_ADS = 9,
  BUTTON_CASH = 10,
};

class OffLineManager : public BaseManager<OffLineManager> {
 public:
  void InitData() override;

  // The value of that kind with the matching data type; 0, 0 or "" when absent.
  int32_t GetDataInt(eOffLineDataType eType) const;
  double GetDataDouble(eOffLineDataType eType) const;
  std::string GetDataString(eOffLineDataType eType) const;

  // How far the user's campaign gets in dSeconds away, capped by the offline stage limit, and what
  // the stages on the way pay; time past the cap still pays the capped stage's gold once per
  // stage it is worth. All zero without a user. A pace of 0 or less per stage, or a limit the
  // formulas cannot give, gains no stage.
  stOffLineResult GetOffLineStage(const UserData* pUser, double dSeconds) const;

  // For the account screen: the offline stage limit (rounded half to even) and the seconds the
  // campaign needs to get there from its current stage with the given equipment preset; 1 and 0
  // without a user.
  void GetOffLineInfo(const UserData* pUser, eItemStorageType eStorage, int32_t& nLimitStage, double& dSeconds) const;

  void _LoadOffLinePublic(const std::string& textAsset);

 private:
  double _TimePerStage() const;

  std::map<eOffLineDataType, int32_t> m_dicDataInt;
  std::map<eOffLineDataType, double> m_dicDataDouble;
  std::map<eOffLineDataType, std::string> m_dicDataString;
};
