#pragma once
// The arena's static rules ("ARENA_TEMPLATE"). Of them the client uses the public row: the
// arena HP factor that compresses heroes' HP on the arena sides. Leagues, ranking rewards, the
// join reward and the chat icons join as the arena screens come.

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"

struct stArenaPublicData {
  int64_t DEFAULT_SCORE = 0;
  int64_t INCREASE_WIN_SCORE = 0;
  int64_t DECREASE_LOSE_SCORE = 0;
  double INCREASE_HP_PER = 0;
};

class ArenaTemplateManager : public BaseManager<ArenaTemplateManager> {
 public:
  void InitData() override;
  // Reads the table text; text that is not a JSON object loads nothing.
  void _LoadTextAsset(const std::string& strText);

  // All 0 when the table has no public row.
  const stArenaPublicData& PUBLIC_DATA() const { return m_PublicData; }

 private:
  stArenaPublicData m_PublicData;
};

// The arena HP factor: what the stat tables ask of the arena rules.
double ArenaIncreaseHPPer();
