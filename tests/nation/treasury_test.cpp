// The militia treasury from the function menu's stores page: the funds are asked for first, the
// amount prompt names the most that may move, and an amount is sent only when every rule holds
// (the box shows the last rule that fails).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/message_form.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace treasury {
namespace {

class TreasuryTest : public ::testing::Test {
 protected:
  TreasuryTest() {
    role.CharNo = 5000;
    role.MapNo = 2533;
    role.MilitiaNo = 4;
    role.MilitiaPost = 1;
    role.Money = 5000;
    FacilityTable.at(kFacilityTreasury).Level = 1;  // a cap of 50,000,000
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&menu);
  }
  // The page of mode 1 (deposit) or 2 (withdrawal), then the funds' answer opens the prompt.
  void Ask(int mode, std::int32_t funds) {
    menu.RunCommand(4, 5, mode);
    ASSERT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 39})}));
    menu.SetTreasuryFunds(funds);
    ASSERT_TRUE(prompt.Visible);
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Ti_FunctionForm menu;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
};

TEST_F(TreasuryTest, TheAmountIsCheckedBeforeItIsSent) {
  // 金庫軍資49999000 可存入軍資      0~1000: the smaller of the money and the room below the cap.
  Ask(1, 49999000);
  EXPECT_NE(prompt.CaptionLabel->Caption.find("\xA6s\xA4J\xADx\xB8\xEA"), std::string::npos);
  EXPECT_NE(prompt.MessageLabel->Caption.find("\xAA\xF7\xAEw\xADx\xB8\xEA" "49999000\xA5i\xA6s\xA4J\xADx\xB8\xEA      0~1000"),
            std::string::npos);
  prompt.Cancel(0);

  const std::string notNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";
  const std::string aboveCap = "\xB6W\xB9L\xAA\xF7\xAEw\xA5i\xA6s\xA4J\xAA\xF7\xC3" "B";
  const std::string notPositive = "\xBD\xD0\xBF\xE9\xA4J\xA5\xBF\xBC\xC6";
  const std::string abovePersonal = "\xB4\xA3\xBB\xE2\xAA\xF7\xC3" "B\xB6W\xB9L\xAD\xD3\xA4H\xB8\xEA\xAA\xF7\xA4W\xAD\xAD:20000000";
  struct Case {
    int mode;
    std::string input;
    std::string refusal;  // empty: sent
  };
  const Case cases[] = {
      {1, "abc", notNumber},
      {1, "6000", aboveCap},  // above the money carried too; the cap's rule comes last
      {1, "1001", aboveCap},
      {1, "0", notPositive},
      {1, "1000", ""},  // exactly to the cap
      {2, "19995001", abovePersonal},
      {2, "500", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.input);
    box.Caption.clear();
    Ask(c.mode, 49999000);
    prompt.SetInputText(c.input);
    prompt.OkButton->OnPress(0);
    EXPECT_EQ(box.Caption, c.refusal);
    const std::uint32_t amount = c.refusal.empty() ? static_cast<std::uint32_t>(std::stoul(c.input)) : 0;
    EXPECT_EQ(link.Take(), c.refusal.empty()
                               ? std::vector<std::string>{Msg({11, 40, c.mode, static_cast<int>(amount & 0xFF),
                                                               static_cast<int>(amount >> 8 & 0xFF), 0, 0})}
                               : std::vector<std::string>{});
    EXPECT_EQ(prompt.GetInputText(), "");
  }
  // The confirmation moves the funds by the amount sent last.
  menu.TreasuryFunds = 1000;
  menu.ApplyTreasuryChange(2);
  EXPECT_EQ(menu.TreasuryFunds, 500);
}

}  // namespace
}  // namespace treasury
}  // namespace qel::test
