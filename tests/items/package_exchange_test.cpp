// The package exchange and the timed-effect question: cycling through a package's candidates, the
// one question before the exchange and its request, the bag change closing the window; the
// question's text by mode, yes sending the use and no sending nothing.
#include <gtest/gtest.h>

#include <string>

#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "items/ask_up_form.h"
#include "items/item_change_form.h"
#include "items/prize_tile.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/link_capture.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::package_exchange_test {
namespace {

using test::HeadlessUi;
using test::ItemTable;
using test::LinkCapture;
using test::ScopedGlobal;

// The objects all the tests here share. Each guard follows the object it points to, so on
// destruction the global is released before the object goes.
struct ExchangeWorld {
  ExchangeWorld() {
    // Each name is "I" and the id, so a text that names an item can be checked by its id, as with
    // "<I65293>" below.
    for (std::uint16_t id : {56410, 56469, 56474, 65293, 65295}) items.Add(id).name = "I" + std::to_string(id);
    ui.handler.AddForm(&change);
    ui.handler.AddForm(&ask);
    ui.handler.AddForm(&bag);
    ui.handler.AddForm(&modal);
  }
  ~ExchangeWorld() {
    // The four windows differ in type, so the list has to name the base pointer type for the loop
    // to compile. They leave the handler before they are destroyed.
    for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{&change, &ask, &bag, &modal}) ui.handler.RemoveForm(w);
  }
  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  ItemTable items;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Ti_ModalMenuForm modal;
  ScopedGlobal<Ti_ModalMenuForm> modalGuard{g_ModalMenuForm, &modal};
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  Tok_itemchangeForm change;
  ScopedGlobal<Tok_itemchangeForm> changeGuard{g_ItemChangeForm, &change};
  Tok_ask_up_Form ask;
  ScopedGlobal<Tok_ask_up_Form> askGuard{g_ask_up_Form, &ask};
};

TEST(PackageExchangeTest, CandidatesCycleBothWaysAndTheChoiceIsAskedOnceThenSent) {
  ExchangeWorld w;
  w.change.Open(56410, TItemRec5{56410, 1, 0, 0}, 4);
  ASSERT_TRUE(w.change.Visible);
  EXPECT_EQ(w.change.ShownItem, 56469u);
  EXPECT_EQ(w.change.Picture->ItemCode, 56469u);
  // The package has six entries, 0 to 5. Stepping back from entry 0 wraps to 5, and stepping on
  // from 5 wraps to 0.
  w.change.PrevChoice();
  EXPECT_EQ(w.change.ChosenEntry, 5);
  EXPECT_EQ(w.change.ShownItem, 56474u);
  w.change.NextChoice();
  EXPECT_EQ(w.change.ChosenEntry, 0);
  w.change.PrevChoice();
  w.change.Confirm();
  // The first press has already closed the window and raised the question, so the second must
  // neither ask again nor send.
  w.change.Confirm();
  EXPECT_FALSE(w.change.Visible);
  ASSERT_TRUE(w.modal.Visible);
  EXPECT_EQ(w.modal.Mode, 32);
  // Nothing may go out before the question is answered with yes.
  EXPECT_TRUE(w.link.Take().empty());
  w.modal.OkButton->OnPress(0);
  // The last byte is the chosen entry counted from 1: entry 5 is sent as 6.
  EXPECT_EQ(w.link.TakeOne(), std::string("\x13\x25\x06", 3));
}

TEST(PackageExchangeTest, EveryCandidateOfAPackageIsSentAsItsPlace) {
  ExchangeWorld w;
  ASSERT_EQ(Tok_itemchangeForm::Candidates(65293).size(), 4u);
  // An id that is no package gives an empty list, not an error.
  EXPECT_TRUE(Tok_itemchangeForm::Candidates(31001).empty());
  for (int place = 1; place <= 4; ++place) {
    // The same window is opened again for each place, so the test also needs Open to put the
    // choice back to the first entry.
    w.change.Open(65293, TItemRec5{65293, 1, 0, 0}, 2);
    // Place 3 takes two steps from entry 0 to entry 2, which is sent as 3.
    for (int i = 1; i < place; ++i) w.change.NextChoice();
    w.change.Confirm();
    w.modal.OkButton->OnPress(0);
    EXPECT_EQ(w.link.TakeOne(), std::string("\x13\x32", 2) + static_cast<char>(place)) << place;
  }
}

TEST(PackageExchangeTest, ABagChangeOrACancelledQuestionSendsNothing) {
  ExchangeWorld w;
  w.change.Open(56410, TItemRec5{56410, 1, 0, 0}, 4);
  // The flag is set by hand and the window updated directly, so no real bag change is needed.
  BagChanged = true;
  w.change.Update(w.ui.handler);
  // The flag is global. Left set, it would close the window opened next, here or in a later test.
  BagChanged = false;
  EXPECT_FALSE(w.change.Visible);
  w.change.Open(56410, TItemRec5{56410, 1, 0, 0}, 4);
  w.change.Confirm();
  w.modal.CancelButton->OnPress(0);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_FALSE(w.change.Visible);
}

// While a window that excludes them is open, the exchange and the question are refused as any
// window is ("無法開啟視窗  請先結束其他視窗") and stay closed.
TEST(PackageExchangeTest, AnExcludedOpeningIsRefusedAloudAndClosed) {
  ExchangeWorld w;
  struct OpenSlot {
    // The slot table is global too, so the slot is freed in the destructor, however the test ends.
    OpenSlot() { Ui_OpenSlots[0] = 1; }  // slot 1 excludes the item windows' slot 28
    ~OpenSlot() { Ui_OpenSlots[0] = 0; }
  } open;
  const std::string refusal = "\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";
  w.change.Open(56410, TItemRec5{56410, 1, 0, 0}, 4);
  EXPECT_FALSE(w.change.Visible);
  // A refused opening leaves the picture without an item, so nothing of the package is loaded.
  EXPECT_EQ(w.change.Picture->ItemCode, 0u);
  // Comparing the whole list proves the refusal is spoken exactly once. The lines are taken out,
  // so the second check sees only what the question adds.
  EXPECT_EQ(test::TakePromptLines(w.prompt), std::vector<std::string>{refusal});
  w.ask.Ask(Tok_ask_up_Form::kNoFightMode, 7, 3, TItemRec5{65295, 1, 0, 0});
  EXPECT_FALSE(w.ask.Visible);
  EXPECT_EQ(test::TakePromptLines(w.prompt), std::vector<std::string>{refusal});
  EXPECT_TRUE(w.link.Take().empty());
}

TEST(TimedQuestionTest, TheNoFightTokenAsksItsOwnQuestionAndNoSendsNothing) {
  ExchangeWorld w;
  // The bag is shown first so that the question can be seen to hide it.
  w.bag.SetVisible(true);
  const TItemRec5 token{65295, 1, 0, 0};
  w.ask.Ask(Tok_ask_up_Form::kNoFightMode, 7, 3, token);
  ASSERT_TRUE(w.ask.Visible);
  // 使用後將於時限內無法進行PK，確定要用?
  EXPECT_EQ(w.ask.Question, "\xA8\xCF\xA5\xCE\xAB\xE1\xB1N\xA9\xF3\xAE\xC9\xAD\xAD\xA4\xBA\xB5L\xAAk\xB6i\xA6\xE6PK\xA1" "A\xBDT\xA9w\xADn\xA5\xCE?");
  EXPECT_FALSE(w.bag.Visible);
  w.ask.CancelButton->OnClick();
  EXPECT_FALSE(w.ask.Visible);
  // Answering no does not bring the bag back.
  EXPECT_FALSE(w.bag.Visible);
  EXPECT_TRUE(w.link.Take().empty());
  // The replacing question names the item; yes sends the plain use.
  EXPECT_EQ(Tok_ask_up_Form::QuestionText(Tok_ask_up_Form::kReplaceMode, 65293).find("<I65293>"), 36u);
  w.ask.Ask(Tok_ask_up_Form::kReplaceMode, 7, 3, token);
  w.ask.OkButton->OnClick();
  // 65295 is 0xFF0F and goes out as 0F FF, followed by the token's 1, 0, 0 and the 3 given to Ask.
  // The length is passed because the text contains zero bytes, which would otherwise cut it short.
  // Only these eight bytes are compared.
  EXPECT_EQ(w.link.TakeOne().substr(0, 8), std::string("\x13\x01\x0F\xFF\x01\x00\x00\x03", 8));
}

}  // namespace
}  // namespace qel::package_exchange_test
