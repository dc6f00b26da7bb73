#pragma once
// The nickname popups: the entry popup cleans the typed name and, on the first nickname, takes a
// referral code; the confirmation popup shows the name and its price, asks the nickname index
// whether another player holds the name, and sends the change. A first nickname chosen at the end
// of the prologue leads into the campaign's first stage.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

namespace cloud {
struct stGetResult;
}
namespace ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ui

// The name as the entry field keeps it while typing: no spaces, at most 16 EUC-KR bytes.
std::string NickNameWhileTyping(const std::string& strText);
// The name once an edit ends: only ASCII letters, digits and Hangul syllables, then cut as above.
// The string table's lone jamo are dropped first.
std::string NickNameAfterEdit(const std::string& strText);

class UI_NickName_Change_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Nickname_Change_Popup";
  static constexpr const char* kNameInput = "Input_NickName";
  static constexpr const char* kReferralArea = "Referral";
  static constexpr const char* kReferralInput = "Referral/Input_Referral";
  static constexpr const char* kSubmitButton = "Button_Submit";
  static constexpr const char* kExitButton = "Button_Exit";
  static constexpr int nMaxCount = 16;

  static void BuildTemplate(engine::GameObject& root);

  // The prologue sets this before it opens the popup at its last step: the first nickname then
  // ends in the campaign's first stage, as it does while the prologue state runs. Cleared when
  // that road is taken and by the runtime reset.
  static bool OPENED_FROM_PROLOGUE();
  static void OPENED_FROM_PROLOGUE(bool bFromPrologue);
  // The prologue's road applies: the flag above, or the prologue state is the current state.
  static bool IsPrologueRoad();

  void Refresh();
  void OnValueChanged(const std::string& strText);
  void OnValueCheck(const std::string& strText);
  void OnClickSubmit();
  void OnClickExit();
  void OnReferralCheck() {}
  void OnSetReferralClick() {}

  engine::Handle<ui::Label> m_TitleText;
  engine::Handle<ui::Label> m_DescText;
  engine::Handle<ui::Label> m_ButtonText;
  engine::Handle<ui::InputField> m_InputField;
  engine::Handle<engine::GameObject> m_ReferralObject;
  engine::Handle<ui::InputField> m_ReferralInputField;
  engine::Handle<engine::GameObject> m_ExitButtonObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _OpenCheckPopup();
  void _OnReferralAnswer(bool bSuccess, const std::string& strInviter);
};

// What the nickname index said of a name: free, held by another player, or not read at all.
enum class eNickNameCheck : int { NONE = 0, FREE_NAME = 1, TAKEN = 2, FAILED = 3 };

class UI_NickName_Change_Check_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Nickname_Change_Ok_Popup";
  static constexpr const char* kChangeButton = "Button_Change";
  static constexpr const char* kExitButton = "Button_Exit";
  static constexpr const char* kFreeObject = "Free";
  static constexpr const char* kChargeObject = "Charge";
  static constexpr const char* kCostCountLabel = "Charge/Label_CostCount";
  // Shown when the nickname index could not be read: nothing is sent then.
  static constexpr const char* kCheckFailedText = "STRING_MSG_NICKNAME_CHECK_FAIL";

  static void BuildTemplate(engine::GameObject& root);

  const std::string& NICKNAME() const { return m_strNickName; }
  void NICKNAME(std::string strNickName) { m_strNickName = std::move(strNickName); }
  bool FREE() const { return m_bFree; }

  void Refresh();
  void OnClickSubmit();
  void OnClickExit();
  // A read that did not complete (faulted, cancelled) is FAILED; an entry of another user is TAKEN.
  static eNickNameCheck ReadCheckAnswer(const cloud::stGetResult& result, int64_t lSelfUserID);
  bool IS_CHECKING() const { return m_pCheckTask != nullptr; }
  // The check's answer, as its completion hands it over on any thread; the next frame acts on it.
  void SetCheckAnswer(eNickNameCheck eCheck);
  void OnReceivedNickName(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& answer);
  // The end of the first nickname's road: every popup closes and the campaign's first stage starts.
  static void OnReceived();

  engine::Handle<ui::Label> m_TitleText;
  engine::Handle<ui::Label> m_NickNameText;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CostCountText;
  engine::Handle<engine::GameObject> m_FreeObject;
  engine::Handle<engine::GameObject> m_ChargeObject;
  engine::Handle<ui::Button> m_ChangeButton;

 protected:
  void Update() override;

 private:
  // The nickname index's answer, written by the read's completion on the database's thread and
  // read here on the main thread; it outlives the popup if the popup closes first.
  struct stCheckTask {
    std::atomic<int> m_nCheck{0};
  };

  std::string m_strNickName;
  bool m_bFree = false;
  std::shared_ptr<stCheckTask> m_pCheckTask;
};

// Registers both popups' templates.
void RegisterNickNameTemplates();
