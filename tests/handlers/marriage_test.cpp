// Code 76: only the own marriage record reaches the character's marriage fields; invitations,
// hall notices and the spouse's messages go their own ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel {
namespace marriage_test {

using test::Msg;

class NoticeLog : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

std::string Record(const std::string& spouse) {
  std::string r = Msg({static_cast<int>(spouse.size())}) + spouse;
  r += Msg({9, 23, 4, 0xFE, 0xFF, 0x39, 0x27, 1, 2, 3, 4, 5});
  r += std::string(8, '\x11');
  return r + Msg({6, 15});
}

TEST(MarriageMessages, OnlyTheOwnRecordReachesTheMarriageFields) {
  test::HeadlessUi ui;
  test::WorldScope w;
  w.role.Name = "Me";
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  NoticeLog notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(76, Msg({1, 2}) + Record("Wife"));
  EXPECT_EQ(w.role.SpouseName, "Wife");
  EXPECT_EQ(w.role.MarriageLast1, 15);
  // An invitation (sub-code 2 kind 2), a hall notice (sub-code 1 kind 1) and the invitation
  // sheet's answer leave the record as it was.
  const std::string others[] = {
      Msg({2, 2, 3}) + "Inv" + Msg({5}) + "hello" + std::string(20, 'x'),
      Msg({1, 1, 2, 5}) + "Guest" + Msg({0x39, 0x27, 30}) + std::string(20, 'y'),
      Msg({2, 1, 1}) + Record("Other"),
      Msg({1, 3}) + Record("Third"),
  };
  for (const std::string& m : others) {
    try {
      rcv.Dispatch(76, m);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(w.role.SpouseName, "Wife");
  }
  // The spouse's message is cut to 60 bytes.
  rcv.Dispatch(76, Msg({8, 1}) + std::string(61, 'm'));
  EXPECT_EQ(w.role.SpouseMessage, std::string(60, 'm'));
  rcv.Dispatch(76, Msg({1, 1, 1}));
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_EQ(notices.shown.back().substr(notices.shown.back().size() - 5), "@5000");
}

}  // namespace marriage_test
}  // namespace qel
