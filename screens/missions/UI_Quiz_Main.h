#pragma once
// The daily quiz screen: today's question of the current quiz with its reward and dates, the
// answer buttons while the player may still answer today, and the answer's verdict.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class QuizInstanceData;
class QuizTemplateData;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Quiz_Main : public CacheObject {
 public:
  static constexpr int32_t kAnswerCount = 4;
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();
  // "Btn_Answer_1" ... for answer numbers 1 ...
  static std::string AnswerButtonName(int32_t nAnswer);

  // The player's record of the quiz; null before the first answer or without a player.
  static const QuizInstanceData* RecordOf(const QuizTemplateData* pQuiz);
  void Refresh(const QuizTemplateData* pQuiz, const QuizInstanceData* pRecord);
  bool IsAnswerOpen() const { return m_bAnswerOpen; }
  // QUIZ_CORRECT with that answer for the current quiz; nothing without one.
  void OnClickAnswer(int32_t nAnswer);
  void OnReceivedQuiz(ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  engine::Handle<ui::Label> m_QuestionLabel;
  engine::Handle<ui::Label> m_DateLabel;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Image> m_RewardIcon;
  std::vector<engine::Handle<ui::Button>> m_listAnswerButton;
  std::vector<engine::Handle<engine::GameObject>> m_listOnObject;
  std::vector<engine::Handle<engine::GameObject>> m_listOffObject;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool m_bAnswerOpen = false;
};
