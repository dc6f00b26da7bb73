/*
 * Pins down how text and numbers are turned into what players and terminals see, mostly as tables
 * or lists of input and exact output. The number, UTF-8, EUC-KR and rich text tests call plain
 * functions and share no state. The label, animator and tween tests need a game object, so each
 * resets the runtime at its start and end and then moves time by calling Step by hand, which keeps
 * the results independent of a running clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/text/EucKr.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RotateTween.h"

namespace {

// One value with its expected text in each of the three formats. A null fixed or number text skips
// that check for the row; the scientific text is required.
struct stFormatCase {
  double m_dValue;
  // Digits after the point. In the scientific format they follow the single leading digit.
  int m_nDigits;
  const char* m_szFixed;
  const char* m_szNumber;
  const char* m_szScientific;
};

TEST(NumberFormatTest, StandardFormatsRoundHalfAwayFromZeroOnFifteenDigits) {
  const double kInf = std::numeric_limits<double>::infinity();
  // Rounding may carry into a new digit: 999.96 with one decimal becomes 1000.0, and only then
  // gets its thousands comma, while its scientific form moves up to E+003. A negative value that
  // rounds to nothing loses its sign, so -0.001 gives 0.00, but the scientific form keeps it. The
  // exponent has a sign and at least three digits.
  const std::vector<stFormatCase> listCases = {
      {0, 2, "0.00", "0.00", "0.00E+000"},
      {123.456, 1, "123.5", "123.5", "1.2E+002"},
      {999.96, 1, "1000.0", "1,000.0", "1.0E+003"},
      {2.5, 0, "3", "3", "3E+000"},
      {-2.5, 0, "-3", "-3", "-3E+000"},
      {0.125, 2, "0.13", "0.13", "1.25E-001"},
      {-0.001, 2, "0.00", "0.00", "-1.00E-003"},
      {1234567.891, 2, "1234567.89", "1,234,567.89", "1.23E+006"},
      {999999, 3, "999999.000", "999,999.000", "1.000E+006"},
      {1e300, 0, nullptr, nullptr, "1E+300"},
      {std::nan(""), 2, "NaN", "NaN", "NaN"},
      {kInf, 2, "Infinity", "Infinity", "Infinity"},
      {-kInf, 2, "-Infinity", "-Infinity", "-Infinity"},
  };
  for (const stFormatCase& c : listCases) {
    // Names the value in a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.m_dValue);
    if (c.m_szFixed) {
      EXPECT_EQ(text::FormatFixed(c.m_dValue, c.m_nDigits), c.m_szFixed);
    }
    if (c.m_szNumber) {
      EXPECT_EQ(text::FormatNumber(c.m_dValue, c.m_nDigits), c.m_szNumber);
    }
    EXPECT_EQ(text::FormatScientific(c.m_dValue, c.m_nDigits), c.m_szScientific);
  }
  // A float's own seven digits: 0.456f * 100 is 45.6 there, 45.5999... as a double.
  EXPECT_EQ(text::FormatFixed(0.456f * 100.f, 0, 7), "46");
  // Past fifteen digits the number is filled up with zeros and is not switched to an exponent.
  EXPECT_EQ(text::FormatFixed(1e20, 0), "100000000000000000000");
}

TEST(NumberFormatTest, MaxDecimalsDropsTrailingZerosAndThePoint) {
  EXPECT_EQ(text::FormatMaxDecimals(1.5, 2), "1.5");
  EXPECT_EQ(text::FormatMaxDecimals(1023, 2), "1023");
  // Rounding happens before the zeros are dropped: 1.996 becomes 2.00 and then 2, without a point
  // left over.
  EXPECT_EQ(text::FormatMaxDecimals(1.996, 2), "2");
  EXPECT_EQ(text::FormatMaxDecimals(1.004, 2), "1");
  EXPECT_EQ(text::FormatMaxDecimals(0.005, 2), "0.01");
  EXPECT_EQ(text::FormatMaxDecimals(0, 2), "0");
}

TEST(Utf8Test, DecodesEncodesAndSurvivesBadBytes) {
  // The sequences take 1, 2, 3 and 4 bytes and so start at offsets 0, 1, 3 and 6, which covers
  // every valid UTF-8 length.
  const std::string strText = "a\xC3\xA9\xEA\xB0\x80\xF0\x9F\x98\x80";  // a, e acute, a Hangul syllable, an emoji
  const std::u32string strCodes = text::Utf8Decode(strText);
  EXPECT_EQ(strCodes, (std::u32string{U'a', 0xE9, 0xAC00, 0x1F600}));
  EXPECT_EQ(text::Utf8Encode(strCodes), strText);
  // Offset 3 is where the syllable starts, hence 3 bytes. At the end of the text the length is 0,
  // so a loop that steps by this length must test for the end itself.
  EXPECT_EQ(text::Utf8SequenceLength(strText, 3), 3u);
  EXPECT_EQ(text::Utf8SequenceLength(strText, strText.size()), 0u);

  // A cut-off sequence and a stray continuation byte each read as one replacement character.
  EXPECT_EQ(text::Utf8Decode("\xEA\xB0"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(text::Utf8Decode("\x80z"), (std::u32string{0xFFFD, U'z'}));
  EXPECT_EQ(text::Utf8Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'

  EXPECT_EQ(text::ToUpperInvariant(U'q'), U'Q');
  EXPECT_EQ(text::ToUpperInvariant(0xE9), 0xC9u);      // e acute
  EXPECT_EQ(text::ToUpperInvariant(0x111), 0x110u);    // d with stroke
  EXPECT_EQ(text::ToUpperInvariant(0x1EA1), 0x1EA0u);  // a with dot below
  // A character without case comes back unchanged.
  EXPECT_EQ(text::ToUpperInvariant(0xAC00), 0xAC00u);
}

TEST(EucKrTest, CountsAndCutsInLegacyBytesBetweenCodePoints) {
  // Nine syllables, each three bytes in UTF-8 but two in EUC-KR, so 27 bytes here count as 18. The
  // literal relies on the compiler storing narrow strings as UTF-8.
  const std::string strHangul9 = "\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544\uC790";
  EXPECT_EQ(text::EucKrByteCount(strHangul9), 18u);
  // The limit counts EUC-KR bytes while the result is UTF-8: 16 / 2 = 8 syllables, which are 24
  // bytes of the string.
  EXPECT_EQ(text::CutToEucKrBytes(strHangul9, 16), strHangul9.substr(0, 8 * 3));
  EXPECT_EQ(text::CutToEucKrBytes("abcdefghijklmnopq", 16), "abcdefghijklmnop");
  // A syllable that would straddle the limit is left out whole.
  EXPECT_EQ(text::CutToEucKrBytes("a\uAC00\uB098", 4), "a\uAC00");
  // Characters the encoding lacks, and bad bytes, weigh one byte each.
  EXPECT_EQ(text::EucKrByteCount("\U0001F600x"), 2u);
  EXPECT_EQ(text::EucKrByteCount("\xFFz"), 2u);
  EXPECT_EQ(text::CutToEucKrBytes("", 16), "");
}

TEST(LabelTest, PreferredWidthIsTheWidestLine) {
  engine::ResetRuntime();
  auto* pLabel = engine::GameObject::Create("Label")->AddComponent<ui::Label>();
  pLabel->SetFontSize(20);
  EXPECT_FLOAT_EQ(pLabel->PreferredWidth(), 0);
  pLabel->SetText("abcd");
  // A narrow letter counts as half the font size: 4 * 10 = 40.
  EXPECT_FLOAT_EQ(pLabel->PreferredWidth(), 40);
  // Full-width characters count as the whole font size: 3 * 20 = 60 beats the 20 of "ab". Lines
  // are measured separately and not added up.
  pLabel->SetText("ab\n\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80");  // three full-width syllables on line 2
  EXPECT_FLOAT_EQ(pLabel->PreferredWidth(), 60);
  engine::ResetRuntime();
}

// ---- Animator ----

struct stHookLog : ui::StateMachineBehaviour {
  // Holds a reference only, so the list has to outlive every animator that owns this behaviour.
  explicit stHookLog(std::vector<std::string>& listLog) : m_listLog(listLog) {}
  void OnStateEnter(ui::Animator&, const ui::stAnimatorStateInfo& info) override {
    m_listLog.push_back("enter " + info.m_strName);
  }
  void OnStateUpdate(ui::Animator&, const ui::stAnimatorStateInfo& info) override {
    // The normalized time is written as a whole percentage; the cast cuts off any fraction.
    m_listLog.push_back("update " + info.m_strName + " " +
                        std::to_string(static_cast<int>(info.m_fNormalizedTime * 100)));
  }
  void OnStateExit(ui::Animator&, const ui::stAnimatorStateInfo& info) override {
    m_listLog.push_back("exit " + info.m_strName);
  }
  std::vector<std::string>& m_listLog;
};

TEST(AnimatorTest, IntegerParametersDriveTransitionsAndStatesReportTheirHooks) {
  engine::ResetRuntime();
  auto* pAnimator = engine::GameObject::Create("Menu")->AddComponent<ui::Animator>();
  std::vector<std::string> listLog;
  // The first state added becomes the current one without a Step or Play.
  pAnimator->AddState("Idle", 1);
  pAnimator->AddState("Open", 0.5f);
  pAnimator->AddBehaviour("Open", std::make_unique<stHookLog>(listLog));
  pAnimator->AddIntTransition("State", 0, "Idle");
  pAnimator->AddIntTransition("State", 1, "Open");
  EXPECT_EQ(pAnimator->CurrentState()->m_strName, "Idle");
  // A parameter that was never set reads as 0, and its name and its hash lead to the same value.
  EXPECT_EQ(pAnimator->GetInteger("State"), 0);
  EXPECT_EQ(pAnimator->GetInteger(ui::Animator::StringToHash("State")), 0);

  pAnimator->SetInteger("State", 1);
  // This step only takes the transition. Its 0.1 is not credited to "Open", so no update is logged
  // and the next step starts from 0.
  pAnimator->Step(0.1);
  EXPECT_EQ(pAnimator->CurrentState()->m_strName, "Open");
  // 0.25 of a length of 0.5 gives the normalized time 0.5.
  pAnimator->Step(0.25);
  EXPECT_FLOAT_EQ(pAnimator->CurrentState()->m_fNormalizedTime, 0.5f);
  pAnimator->SetInteger("State", 0);
  // The state being left is advanced once more before the transition: (0.25 + 0.1) / 0.5 = 0.7,
  // logged as "update Open 70" ahead of the exit.
  pAnimator->Step(0.1);
  EXPECT_EQ(pAnimator->CurrentState()->m_strName, "Idle");
  EXPECT_EQ(listLog, (std::vector<std::string>{"enter Open", "update Open 50", "update Open 70", "exit Open"}));

  EXPECT_FALSE(pAnimator->Play("Missing"));
  pAnimator->SetBool("Shown", true);
  EXPECT_TRUE(pAnimator->GetBool("Shown"));
  EXPECT_FALSE(pAnimator->GetBool("Other"));
  // The list is still in scope here, so a hook that ran during the reset would write to a live
  // vector.
  engine::ResetRuntime();
}

TEST(RotateTweenTest, TurnsToTheEndAngleCompletesOnceAndRestartsFromTheStart) {
  engine::ResetRuntime();
  auto* pTween = engine::GameObject::Create("Wheel")->AddComponent<ui::RotateTween>();
  pTween->SetDuration(2);
  pTween->SetEase(ui::eTweenEase::LINEAR);
  pTween->SetEndAngle(-360);
  int nCompleted = 0;
  pTween->SetOnComplete([&] { ++nCompleted; });
  pTween->Step(1);
  EXPECT_FALSE(pTween->Playing()) << "nothing turns before the first restart";

  pTween->Restart();
  pTween->Step(1);
  EXPECT_FLOAT_EQ(pTween->CurrentAngle(), -180);
  // Goes far beyond the duration of 2; the angle stops at the end value and does not overshoot.
  pTween->Step(5);
  EXPECT_FLOAT_EQ(pTween->CurrentAngle(), -360);
  EXPECT_FALSE(pTween->Playing());
  // A finished tween ignores further time, so the completion count stays at 1.
  pTween->Step(1);
  EXPECT_EQ(nCompleted, 1);

  pTween->SetEndAngle(-405);
  pTween->SetEase(ui::eTweenEase::OUT_CUBIC);
  pTween->Restart();
  EXPECT_FLOAT_EQ(pTween->CurrentAngle(), 0);
  pTween->Step(1);
  // Half way, the cubic ease-out gives 1 - (1 - 0.5)^3 = 0.875 of the way.
  EXPECT_FLOAT_EQ(pTween->CurrentAngle(), -405 * 0.875f);
  pTween->Step(1);
  EXPECT_EQ(nCompleted, 2);
  // The tween counts whole turns but a rotation cannot: -405 + 360 = -45.
  EXPECT_NEAR(pTween->GetTransform()->LocalRotation().ZDegrees(), -45, 1e-3);
  engine::ResetRuntime();
}

TEST(RichTextTest, ColourMarkupBecomesTerminalColoursOrPlainText) {
  struct stCase {
    const char* m_szLine;
    const char* m_szColours;
    const char* m_szPlain;
  };
  // Closing an inner colour writes the outer colour's code again, since a terminal reset would
  // drop both; only the outermost close resets. Hex colours become the 24-bit form, with FF8000
  // giving 255;128;0, and colour names ignore case. An unclosed literal span runs to the end of
  // the line.
  const stCase arrCases[] = {
      {"<color=green>Client Connected</color>", "\x1b[32mClient Connected\x1b[0m", "Client Connected"},
      {"a <color=#FF8000>b</color> c", "a \x1b[38;2;255;128;0mb\x1b[0m c", "a b c"},
      {"<color=red>x<color=yellow>y</color>z</color>", "\x1b[31mx\x1b[33my\x1b[31mz\x1b[0m", "xyz"},
      // Left open: the colour ends with the line.
      {"<color=Red>[False] Recv", "\x1b[31m[False] Recv\x1b[0m", "[False] Recv"},
      // What names no colour, other tags and a close without an open stay as written.
      {"<color=nope>a</color>", "<color=nope>a</color>", "<color=nope>a</color>"},
      {"1 < 2 <b>bold</b> </color>", "1 < 2 <b>bold</b> </color>", "1 < 2 <b>bold</b> </color>"},
      {"<color=#12>a", "<color=#12>a", "<color=#12>a"},
      {"<color=green", "<color=green", "<color=green"},
      // A literal span: its tags are text and the marks go.
      {"<color=red>a<noparse><color=blue>b</color></noparse>c</color>", "\x1b[31ma<color=blue>b</color>c\x1b[0m",
       "a<color=blue>b</color>c"},
      {"x<noparse><color=red>", "x<color=red>", "x<color=red>"},
      {"", "", ""},
  };
  for (const stCase& c : arrCases) {
    // The flag only decides whether colour codes are written. Recognised tags vanish either way,
    // and unrecognised ones stay in both outputs.
    EXPECT_EQ(text::TerminalText(c.m_szLine, true), c.m_szColours) << c.m_szLine;
    EXPECT_EQ(text::TerminalText(c.m_szLine, false), c.m_szPlain) << c.m_szLine;
  }
}

}  // namespace
