// The game password window: its set, switch, change and enter flows with their refusals, and the
// openers of the locked features.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/lucky_bar.h"
#include "trade/store_select_form.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "shell/luck7_form.h"
#include "shell/luck_bar_password.h"
#include "shell/own_request_scope.h"
#include "shell/shop_access.h"
#include "support/headless.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "trade/letterykind_store_form.h"
#include "ui/checkbox.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {
namespace {

const std::string kNeedEight = "\xB1K\xBDX\xBB\xDD\xA4K\xBDX\xB2\xD5\xA6\xA8";  // 密碼需八碼組成
const std::string kMismatch = "\xB7s\xB1K\xBDX\xBBP\xBDT\xBB{\xB1K\xBDX\xA4\xA3\xB2\xC5";  // 新密碼與確認密碼不符

class PasswordLockTest : public ::testing::Test, protected test::OwnRequestScope {
 protected:
  ~PasswordLockTest() override {
    delete g_Luck7Form;
    if (g_LetterykindStore) g_LetterykindStore->Close();
    LuckBarPassword.Clear();
    PrizePoints = -1;
  }
  Tok_luck7_Form& Window() { return *g_Luck7Form; }
  void Fill(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) Window().Fields[i]->SetText(texts[i]);
  }
  bool Prompted() const { return !prompt.Lines.empty(); }

  test::Headless env;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
};

TEST_F(PasswordLockTest, RefusalsSendNothingAndKeepTheWindow) {
  struct Case {
    const char* name;
    int mode;
    std::vector<std::string> fields;
    std::string message;  // the message box; empty: the prompt line
  } cases[] = {
      {"seven characters", 1, {"", "abc1234", "abc1234"}, kNeedEight},
      {"blanks are trimmed first", 1, {"", " abc123 ", "abc123  "}, kNeedEight},
      {"the confirmation short", 1, {"", "abcd1234", "abcd123"}, kNeedEight},
      {"the confirmation differs", 6, {"", "abcd1234", "abcd1235"}, kMismatch},
      {"a punctuation mark", 8, {"", "abcd-234", "abcd-234"}, ""},
      {"a two-byte character", 2, {"", "abc\xA4@123", ""}, ""},
      {"the old password short in a change", 3, {"abc", "abcd1234", "abcd1234"}, kNeedEight},
      {"the new one differs in a change", 3, {"oldpass1", "abcd1234", "abcd9999"}, kMismatch},
      {"entering seven", 4, {"", "abc1234", ""}, kNeedEight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Luck7_ShowMode(c.mode);
    Fill(c.fields);
    env.messages.shown.clear();
    prompt.Lines.clear();
    Window().OKClick();
    EXPECT_TRUE(link.Take().empty());
    if (c.message.empty()) {
      EXPECT_TRUE(Prompted());
      EXPECT_TRUE(env.messages.shown.empty());
    } else {
      ASSERT_EQ(env.messages.shown.size(), 1u);
      EXPECT_EQ(env.messages.shown[0], c.message);
    }
    EXPECT_TRUE(Window().Visible);
    EXPECT_TRUE(handler.Modal);
  }
}

TEST_F(PasswordLockTest, SetSwitchAndChangeSendTheirRequests) {
  LuckBarPassword.State = TLuckBarPassword::kNotUsed;
  Luck7_ShowMode(1);
  EXPECT_EQ(Window().UseChoice, 2);  // the setting when the window was made
  Window().ChoiceClick(1);
  EXPECT_TRUE(Window().Choices[0]->IsChecked());
  EXPECT_FALSE(Window().Choices[1]->IsChecked());
  Fill({"", "abcd1234", "ABCD1234"});
  Window().OKClick();
  EXPECT_EQ(link.TakeOne(), std::string("\x25\x20\x01\x01" "ABCD1234"));
  EXPECT_EQ(LuckBarPassword.PendingPasswordRequest, 1);
  EXPECT_EQ(LuckBarPassword.PendingUseChoice, 1);

  Luck7_ShowMode(2);
  EXPECT_TRUE(Window().Fields[1]->GetText().empty());  // every opening empties the fields
  Window().ChoiceClick(2);
  Fill({"", "abcd1234"});
  Window().OKClick();
  EXPECT_EQ(link.TakeOne(), std::string("\x25\x20\x02\x08" "ABCD1234\x02"));
  EXPECT_EQ(LuckBarPassword.PendingPasswordRequest, 2);

  Luck7_ShowMode(3);
  Fill({"oldpass1", "newpass1", "NEWPASS1"});  // case does not matter in the confirmation
  Window().OKClick();
  EXPECT_EQ(link.TakeOne(), std::string("\x25\x20\x03\x08" "OLDPASS1NEWPASS1"));
  EXPECT_EQ(LuckBarPassword.PendingPasswordRequest, 3);
}

// The server's answers: the setting it tells, and the result of the window's last request, which
// takes the chosen setting only for a set or switch request that succeeded.
TEST_F(PasswordLockTest, ServerAnswersSetTheUseSetting) {
  struct RecordedBox : TShortMsgForm {
    void ShowMessage(const std::string& text, int ms, bool) override { shown.push_back(text + "@" + std::to_string(ms)); }
    std::vector<std::string> shown;
  } box;
  test::ScopedGlobal<TShortMsgForm> boxGuard{g_ShortMsgForm, &box};
  LuckBarPassword_OnServer(1, 7);
  EXPECT_EQ(LuckBarPassword.State, 7);
  EXPECT_EQ(LuckBarPassword.ShownState, 2);
  LuckBarPassword.PendingPasswordRequest = 2;
  LuckBarPassword.PendingUseChoice = 1;
  LuckBarPassword_OnServer(2, 1);
  EXPECT_EQ(LuckBarPassword.State, 1);
  LuckBarPassword_OnServer(2, 3);
  EXPECT_EQ(LuckBarPassword.PendingUseChoice, 0);
  LuckBarPassword.PendingPasswordRequest = 3;  // a change keeps the setting
  LuckBarPassword.PendingUseChoice = 2;
  LuckBarPassword_OnServer(2, 1);
  EXPECT_EQ(LuckBarPassword.State, 1);
  EXPECT_EQ(box.shown, (std::vector<std::string>{"\xB3]\xA9w\xA6\xA8\xA5\x5C@0", "\xB1K\xBDX\xBF\xF9\xBB~@0",
                                                 "\xB3]\xA9w\xA6\xA8\xA5\x5C@0"}));
}

TEST_F(PasswordLockTest, OpenersFollowTheUseSetting) {
  role.MapNo = 1916;
  PwdFeature_Open(1);
  EXPECT_EQ(g_Luck7Form, nullptr);  // the prize system has not been reported yet
  EXPECT_EQ(link.Take().size(), 1u);  // its query
  PrizePoints = 10;
  struct Case {
    int setting, kind, mode;
  } cases[] = {{0, 1, 1}, {0, 2, 1}, {0, 3, 6}, {0, 4, 8}, {1, 1, 4}, {1, 2, 5}, {1, 3, 7}, {1, 4, 9}};
  for (const Case& c : cases) {
    LuckBarPassword.State = c.setting;
    PwdFeature_Open(c.kind);
    ASSERT_NE(g_Luck7Form, nullptr);
    EXPECT_EQ(Window().Mode, c.mode) << c.setting << "/" << c.kind;
  }
  // The first machine only in the casino.
  role.MapNo = 1900;
  Window().Mode = 0;
  PwdFeature_Open(1);
  EXPECT_EQ(Window().Mode, 0);
  EXPECT_TRUE(Prompted());
  // Without a password in use the shop opens at once, and only once.
  LuckBarPassword.State = TLuckBarPassword::kNotUsed;
  PwdFeature_Open(2);
  Tk_Letterykindform_store* store = g_LetterykindStore;
  ASSERT_NE(store, nullptr);
  PwdFeature_Open(2);
  EXPECT_EQ(g_LetterykindStore, store);
  // Entering the password keeps it for the games' requests.
  LuckBarPassword.State = TLuckBarPassword::kInUse;
  role.MapNo = 1916;
  PwdFeature_Open(3);
  Fill({"", "abcd1234"});
  Window().OKClick();
  EXPECT_EQ(LuckBarPassword.Password, "ABCD1234");
  // The machine opens for points and asks quietly for the online time.
  ASSERT_NE(g_LuckyBar2, nullptr);
  EXPECT_EQ(g_SlotMachines.Mode, 1);
  EXPECT_EQ(link.Take(), std::vector<std::string>{TNetMessage(37, 6).Byte(0).Bytes()});
  EXPECT_TRUE(SlotSilentRequest);
  // A voucher opens it again, with the voucher's background.
  SlotMachine_OpenByVoucher(2, 3, TItemRec5{56607, 1, 2, 0});
  ASSERT_NE(g_LuckyBar2, nullptr);
  EXPECT_EQ(g_SlotMachines.Mode, 2);
  EXPECT_EQ(g_LuckyBar2->BackPicture, "okkill_d81_new");
  SlotMachine_FreeAll();
  SlotSilentRequest = false;
}

TEST_F(PasswordLockTest, TheShopMenuRunsOneEntryAndGoes) {
  g_ShopEntryActions = {Shop_EnterFromMenu, Luck7_ShowMode};
  Shop_OpenEntryWindow();
  ASSERT_NE(g_LetterykindStore, nullptr);
  // Entry areas overlap and the later entry wins.
  struct Area {
    int x, y, entry;
  } areas[] = {{351, 150, 1}, {351, 175, 2}, {500, 199, 2}, {351, 210, 3}, {351, 259, 3},
               {351, 149, 0}, {350, 150, 0}, {501, 150, 0}, {351, 260, 0}};
  for (const Area& a : areas) EXPECT_EQ(g_LetterykindStore->EntryAt(a.x, a.y), a.entry) << a.x << "," << a.y;
  // Entering before the balance is known asks for it and closes; the next opening makes a new menu.
  handler.MouseX = 351;
  handler.MouseY = 150;
  g_LetterykindStore->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(g_LetterykindStore, nullptr);
  EXPECT_EQ(link.Take().size(), 1u);
  Shop_OpenEntryWindow();
  ASSERT_NE(g_LetterykindStore, nullptr);
  // While the second machine shows the menu stays.
  PrizePoints = 10;
  TB_ok_LUCKY_BAR2 machine;
  machine.Visible = true;
  {
    test::ScopedGlobal<TB_ok_LUCKY_BAR2> machineGuard{g_LuckyBar2, &machine};
    g_LetterykindStore->RunEntry(1);
    EXPECT_NE(g_LetterykindStore, nullptr);
    EXPECT_TRUE(Prompted());
  }
  g_LetterykindStore->RunEntry(1);
  EXPECT_EQ(g_LetterykindStore, nullptr);
  // Entering the shop opens its category chooser.
  EXPECT_NE(g_ijkStoreSelect, nullptr);
  StoreSelect_Free();
  // The password entries open the password window in their mode.
  Shop_OpenEntryWindow();
  g_LetterykindStore->RunEntry(3);
  EXPECT_EQ(g_LetterykindStore, nullptr);
  ASSERT_NE(g_Luck7Form, nullptr);
  EXPECT_EQ(Window().Mode, 3);
  // The close button frees the menu, and a later entry opens it again.
  Shop_OpenEntryWindow();
  ASSERT_NE(g_LetterykindStore->CloseButton, nullptr);
  g_LetterykindStore->CloseButton->OnClick();
  EXPECT_EQ(g_LetterykindStore, nullptr);
  Shop_OpenEntryWindow();
  EXPECT_NE(g_LetterykindStore, nullptr);
  EXPECT_TRUE(link.Take().empty());
  g_ShopEntryActions = {};
}

TEST(ShopEntryMenuTest, IsDrawnAndTakesTheClickThroughTheWindowManager) {
  constexpr std::uint16_t kGreen = 0x07E0;
  test::HeadlessUi ui;
  ui.UsePictures({{"formjui2", 263, 235, std::vector<std::uint16_t>(263 * 235, kGreen)}});
  g_ShopEntryActions = {Shop_EnterFromMenu, Luck7_ShowMode};
  PrizePoints = 10;
  Shop_OpenEntryWindow();
  ASSERT_NE(g_LetterykindStore, nullptr);
  ui.Frame();
  EXPECT_EQ(ui.Pixel(268 + 20, 115 + 200), kGreen);
  // A click on the first entry reaches the menu, not the map: the shop's chooser opens.
  ui.ClickAt(351, 150);
  ui.Tick();
  EXPECT_EQ(g_LetterykindStore, nullptr);
  EXPECT_NE(g_ijkStoreSelect, nullptr);
  StoreSelect_Free();
  g_ShopEntryActions = {};
  PrizePoints = -1;
}

}  // namespace
}  // namespace qel
