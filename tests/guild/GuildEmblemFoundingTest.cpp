// The emblem of a guild being founded, chosen as a new player does it in the whole game: the make
// page opens the emblem popup, the confirmation goes to the local community server, whose
// INVALID_GUILD answer hands the choice back to the make page.

#include <gtest/gtest.h>

#include "GuildScreenFixture.h"
#include "core/ui/eUIType.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Main.h"

namespace {

// The message number handed to ReceivedCount to count the emblem requests that arrive.
constexpr int kEmblemChange = 27;

class GuildEmblemFoundingTest : public GuildScreenFixture {
 protected:
  // Gives null while the screen is not shown or lacks the component, so it can serve directly as a
  // WaitFor condition.
  template <class T>
  static T* Shown(eUIType eType) {
    engine::GameObject* pObject = ShownScreen(eType);
    return pObject ? pObject->GetComponent<T>() : nullptr;
  }
  // Looks for the cell by its INDEX, not by its place in the list, and skips empty handles. False
  // means that no such cell exists or that the click was not taken.
  static bool TapCell(const UI_Guild_Emblem_Change_Main& popup, int32_t nIndex) {
    for (const auto& hCell : popup.LIST_GRID_ITEM()) {
      if (hCell && hCell->INDEX() == nIndex) return ui::EventSystem::Click(*hCell->GetGameObject());
    }
    return false;
  }
};

TEST_F(GuildEmblemFoundingTest, TheMakePageTakesTheEmblemChosenInThePopups) {
  PlayToTheStage();
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild, nullptr, false);
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild) != nullptr; }));
  // Kept to compare at the end: the same object must be showing again, not a newly made guild
  // screen.
  engine::GameObject* pScreen = ShownScreen(eUIType::Pf_Ui_Guild);
  Wait(10);
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  ASSERT_TRUE(Click(pScreen, "MakePage/Btn_Emblem"));
  ASSERT_TRUE(WaitFor([] { return Shown<UI_Guild_Emblem_Change_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Popup); }));
  UI_Guild_Emblem_Change_Main* pPopup = Shown<UI_Guild_Emblem_Change_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Popup);
  EXPECT_EQ(pPopup->DEFAULT_FRAME_INDEX(), 1) << "the page's emblem to start from";
  EXPECT_FALSE(pPopup->m_ApplyButton->IsInteractable());

  // Symbol 2 and then colour 2 are chosen while the frame tab is left alone. The make page must
  // therefore end with frame 1, symbol 2 and colour 2, which also shows that switching tabs loses
  // no earlier choice.
  ASSERT_TRUE(Click(pPopup->GetGameObject(), "Btn_Tab_1"));
  ASSERT_TRUE(TapCell(*pPopup, 2));
  ASSERT_TRUE(Click(pPopup->GetGameObject(), "Btn_Tab_2"));
  ASSERT_TRUE(TapCell(*pPopup, 2));
  ASSERT_TRUE(Click(pPopup->GetGameObject(), "Btn_Apply"));
  ASSERT_TRUE(
      WaitFor([] { return Shown<UI_Guild_Emblem_Change_Ok_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup); }));
  auto* pOk = Shown<UI_Guild_Emblem_Change_Ok_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup);
  EXPECT_TRUE(pOk->m_ChangeButton->IsInteractable()) << "no cost while founding";
  // Taken before the click because the check below compares against it: exactly one more request
  // must have arrived.
  const size_t nSentBefore = ReceivedCount(kEmblemChange);
  ASSERT_TRUE(Click(pOk->GetGameObject(), "Btn_Change"));

  // Waits for both popups to be gone, since they close on the server's answer and not on the click
  // itself.
  ASSERT_TRUE(WaitFor([] {
    return !Screen(eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup) && !Screen(eUIType::Pf_Ui_Guild_Emblem_Change_Popup);
  })) << "both popups close";
  EXPECT_EQ(ReceivedCount(kEmblemChange), nSentBefore + 1);
  ASSERT_EQ(ShownScreen(eUIType::Pf_Ui_Guild), pScreen) << "back on the make page";
  const UI_Guild_MakePage* pPage = UI_Guild_Main::OpenMakePage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->DEFAULT_FRAME_INDEX(), 1);
  EXPECT_EQ(pPage->DEFAULT_SYMBOL_INDEX(), 2);
  EXPECT_EQ(pPage->DEFAULT_COLOR_INDEX(), 2);
  // The indexes alone would not show that the page was redrawn, so the image is checked too: its
  // sprite for the symbol, and its green part, 128 / 255 or about 0.5, for the colour.
  const ui::Image* pSymbol = pPage->m_SymbolImage.Get();
  ASSERT_NE(pSymbol, nullptr);
  ASSERT_NE(pSymbol->GetSprite(), nullptr);
  EXPECT_EQ(pSymbol->GetSprite()->m_strName, "guild_symbol_2") << "the page previews the chosen emblem";
  EXPECT_FLOAT_EQ(pSymbol->GetColor().g, 128 / 255.f);
}

}  // namespace
