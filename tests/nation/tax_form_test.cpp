// The city's tax law: the taxes and the revenue from byte fixtures, editing a row within its limit,
// the whole table sent once, and the reference value of the notice.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "panels/bag_fixture.h"
#include "ui/anim_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"

namespace qel {
namespace tax_form_test {

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

std::string Tax(int number, std::uint32_t value) {
  return {static_cast<char>(number), static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF),
          static_cast<char>(value >> 16 & 0xFF), static_cast<char>(value >> 24 & 0xFF)};
}

// 請輸入數字。
constexpr const char* kNotNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";

struct TaxFormTest : ::testing::Test {
  TaxFormTest() {
    world.ui.handler.AddForm(&form);
    world.link.Take();
    TaxValues.fill(0);
  }
  ~TaxFormTest() override {
    TaxValues.fill(0);
    CityDevelopment.fill(0);
  }
  void Edit(int tag, const std::string& typed) {
    form.RowLabels[static_cast<std::size_t>(tag)]->OnClick(tag);
    world.modal.SetInputText(typed);
    world.modal.OkButton->OnPress(0);
  }

  test::BagWorld world;
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notices};
  Ti_TaxForm form;
  test::ScopedGlobal<Ti_TaxForm> formGuard{g_TaxForm, &form};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(TaxFormTest, TheTaxesArriveWithTheReferenceNotice) {
  CityDevelopment = {12345, 0, 0, 0, 0, 0};
  EXPECT_EQ(Ti_TaxForm::ReferenceValue(), 149);
  ctrl.Dispatch(12, std::string(1, '\x3E') + Tax(7, 2000) + Tax(16, 12));
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(TaxValues[7], 2000);
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_NE(notices.shown.back().find("149"), std::string::npos);
  EXPECT_EQ(form.RowText(11).substr(form.RowText(11).size() - 3), "12%");
  // A changed tax reaches the window; a bad record ends the message and keeps those before it.
  ctrl.Dispatch(12, std::string(1, '\x3F') + Tax(7, 3000));
  EXPECT_EQ(TaxValues[7], 3000);
  form.SetVisible(false);
  EXPECT_THROW(ctrl.Dispatch(12, std::string(1, '\x3E') + Tax(1, 9) + Tax(40, 1)), RangeError);
  EXPECT_EQ(TaxValues[1], 9);
  EXPECT_FALSE(form.Visible);
  // The revenue view writes its percentages plainly, and leaves the taxes the city's fees read.
  form.SetMode(3);
  ctrl.Dispatch(12, std::string{72, 0} + Tax(0, 7).substr(1) + std::string(4 * 14, '\0') + Tax(0, 80).substr(1));
  EXPECT_EQ(TaxValues[1], 9);
  EXPECT_EQ(form.RowText(1).substr(form.RowText(1).size() - 1), "7");
  EXPECT_EQ(form.RowText(11).substr(form.RowText(11).size() - 2), "80");
}

TEST_F(TaxFormTest, RowsAreEditedWithinTheirLimitsAndTheTableIsSentOnOk) {
  form.SetMode(2);
  Edit(7, "20000");  // 定居稅: at most 10,000
  EXPECT_EQ(TaxValues[7], 10000);
  Edit(4, "abc");  // 儲存稅
  EXPECT_EQ(world.LastPrompt(), kNotNumber);
  EXPECT_EQ(TaxValues[4], 0);
  Edit(18, "900");  // 兵工房 keeps what is typed
  EXPECT_EQ(TaxValues[14], 900);
  world.modal.SetVisible(false);
  Edit(0, "5");  // a section heading opens nothing
  EXPECT_FALSE(world.modal.Visible);
  EXPECT_TRUE(world.link.Take().empty());  // nothing is sent before OK
  form.OkButton->OnPress(0);
  std::string block;
  for (int n = 1; n <= 21; ++n) block += Tax(n, static_cast<std::uint32_t>(TaxValues[static_cast<std::size_t>(n)]));
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{TNetMessage(11, 51).Raw(block).Bytes()}));
  // Reading the law, the rows do not react.
  form.SetMode(1);
  EXPECT_FALSE(form.RowLabels[7]->OnClick);
}

}  // namespace tax_form_test
}  // namespace qel
