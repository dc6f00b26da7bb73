#pragma once
// The contents gate's tests: a fresh world with the gate's table read from inline text, and a
// source that answers from sets the test fills. Users are opaque to the gate, so the fake users
// are told apart by address only.

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"

inline std::array<std::byte, 2> g_userStorage{};
inline const UserData* User(int nIndex) { return reinterpret_cast<const UserData*>(&g_userStorage[nIndex]); }

class ContentsConditionTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ContentsConditionSource::Register(std::make_unique<FakeSource>(*this));
  }

  // Answers from the sets below; only User(0) has completed or owns anything.
  class FakeSource : public IContentsConditionSource {
   public:
    explicit FakeSource(ContentsConditionTest& test) : m_test(test) {}
    bool IsMissionConditionComplete(const std::string& strKey, double dCount, const UserData& user) const override {
      m_test.m_listAskedCount.push_back(dCount);
      return &user == User(0) && m_test.m_setComplete.contains(strKey);
    }
    bool HasCharacter(const UserData& user, const std::string& strTemplateKey) const override {
      return &user == User(0) && m_test.m_setOwned.contains(strTemplateKey);
    }
    const UserData* GetSelf() const override { return m_test.m_pSelf; }
    bool IsContentsOn(eContentsOnOffType eType) const override { return m_test.m_setSwitchOn.contains(eType); }

   private:
    ContentsConditionTest& m_test;
  };

  const ContentsConditionManager* Make(const std::string& strTable) {
    LoadTables({{VornaString::CONTENTS_CONDITION, strTable}});
    return ContentsConditionManager::Instance();
  }

  std::set<std::string> m_setComplete;
  std::set<std::string> m_setOwned;
  std::set<eContentsOnOffType> m_setSwitchOn;
  std::vector<double> m_listAskedCount;
  const UserData* m_pSelf = User(0);
};
