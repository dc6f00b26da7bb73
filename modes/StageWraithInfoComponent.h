#pragma once
// The wraith-stage counters that older stage records carry as a component. Nothing reads or
// changes the counts any more; they are kept so such records are written back unchanged.

#include <cstdint>

#include "data/InstanceComponent.h"

template <class R>
class RecordSchema;

class StageWraithInfoComponent : public InstanceComponent {
 public:
  eInstanceComponentType COMPONENT_TYPE() const override { return eInstanceComponentType::STAGE_WRAITH_INFO; }

  int32_t INIT_COUNT() const { return m_nInitCount; }
  void INIT_COUNT(int32_t nCount) {
    m_nInitCount = nCount;
    SetModifier(true);
  }
  int32_t JOIN_COUNT() const { return m_nJoinCount; }
  void JOIN_COUNT(int32_t nCount) {
    m_nJoinCount = nCount;
    SetModifier(true);
  }

  static const RecordSchema<StageWraithInfoComponent>& FIELDS();

  // {"INIT_COUNT": n, "JOIN_COUNT": n}
  json::NodePtr ToDictionary() const override;
  AnyDictionary ToNewDictionary() const override;
  using InstanceComponent::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  [[maybe_unused]] int32_t m_nLevel = 1;  // part of no form
  int32_t m_nInitCount = 0;
  int32_t m_nJoinCount = 0;
};
