// The war-steed exchange window: moving through each voucher's steeds, the draw's one request on a
// fake clock, the picks as exact bytes, and the server's prize answers.
#include <gtest/gtest.h>

#include <vector>

#include "common/errors.h"
#include "demo_sprites.h"
#include "handlers/msg_rcv_ctrl.h"
#include "pets/run_animal_form.h"
#include "render/mainrole.h"
#include "support/headless_ui.h"
#include "support/mrg_writer.h"
#include "ui/ok_cancel_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class RunAnimalTest : public ::testing::Test {
 protected:
  ~RunAnimalTest() override { RunAnimal_FreeAll(); }
  TK_RunAnimal& OpenFor(std::uint16_t id) {
    TK_RunAnimal::Open(TItemRec5{id, 0, 1, 0}, 4);
    return *g_RunAnimal;
  }

  test::WorldScope w;
  Twb_OKCancelForm ask;
  test::ScopedGlobal<Twb_OKCancelForm> askScope{g_OKCancelForm, &ask};
};

// The steed of the shown entry is drawn in the window's steed place (standing: the sprite database
// has no sixth action to draw it in).
TEST_F(RunAnimalTest, TheShownSteedIsDrawnInItsPlace) {
  test::HeadlessUi ui;
  test::MrgWriter role;
  demo::sprites::AddMountEntries(role);
  ui.env.install.Write("role/role01.mrg", role.Build());
  ui.env.install.Write("role/hpal2.pal", demo::sprites::HorsePaletteFile());
  Tmainrole sprites;
  TK_RunAnimal& form = OpenFor(TK_RunAnimal::kDrawVoucher);  // the first steed: 414, kind 4
  const auto steedPlace = [&] {
    ui.dxDraw.Surface().Fill(0);
    form.Draw();
    std::vector<std::uint16_t> box;
    for (int y = form.Top + 180; y < form.Top + 300; ++y)
      for (int x = form.Left + 95; x < form.Left + 215; ++x) box.push_back(ui.Pixel(x, y));
    return box;
  };
  const std::vector<std::uint16_t> without = steedPlace();
  test::ScopedGlobal<Tmainrole> spritesScope{g_Mainrole, &sprites};
  const std::vector<std::uint16_t> with = steedPlace();
  int changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
  EXPECT_GT(changed, 300);
}

TEST_F(RunAnimalTest, EachVoucherMovesThroughItsOwnSteeds) {
  struct Step {
    const char* name;
    std::uint16_t item;
    void (TK_RunAnimal::*press)();
    int times;
    int position;
  };
  const Step steps[] = {
      {"draw: up from the first wraps to the third", TK_RunAnimal::kDrawVoucher, &TK_RunAnimal::UpClick, 1, 2},
      {"draw: down past the third wraps to the first", TK_RunAnimal::kDrawVoucher, &TK_RunAnimal::DownClick, 3, 0},
      {"six: up from the first wraps to the sixth", TK_RunAnimal::kSixVoucher, &TK_RunAnimal::UpClick, 1, 5},
      {"two: down toggles", TK_RunAnimal::kTwoVoucher, &TK_RunAnimal::DownClick, 3, 1},
      {"grid: starts on kind 2, colour 10; up twice wraps to kind 10", TK_RunAnimal::kGridVoucher,
       &TK_RunAnimal::UpClick, 2, 90},
      {"grid: down from kind 2 goes to kind 3, colour 10", TK_RunAnimal::kGridVoucher, &TK_RunAnimal::DownClick, 1, 20},
      {"grid: left from colour 10 wraps to colour 19", TK_RunAnimal::kGridVoucher, &TK_RunAnimal::LeftClick, 1, 19},
      {"grid: right eleven times goes round once", TK_RunAnimal::kGridVoucher, &TK_RunAnimal::RightClick, 11, 11},
  };
  for (const Step& s : steps) {
    TK_RunAnimal& form = OpenFor(s.item);
    for (int k = 0; k < s.times; ++k) (form.*s.press)();
    EXPECT_EQ(form.position, s.position) << s.name;
  }
  // Kind 3 offers eight colours: right from colour 17 gives 10, left from 10 gives 17.
  TK_RunAnimal& grid = OpenFor(TK_RunAnimal::kGridVoucher);
  grid.DownClick();
  grid.LeftClick();
  EXPECT_EQ(grid.ShownCode(), 317);
  grid.RightClick();
  EXPECT_EQ(grid.ShownCode(), 310);
}

TEST_F(RunAnimalTest, TheDrawSendsOneUseFiveSecondsAfterTheFirstOk) {
  w.clock.Set(1000);
  TK_RunAnimal& form = OpenFor(TK_RunAnimal::kDrawVoucher);
  form.OkClick();
  w.clock.Set(3000);
  form.OkClick();  // a second press while drawing does nothing
  form.Tick();
  form.UpClick();  // nor does moving
  EXPECT_TRUE(w.link.Take().empty());
  w.clock.Set(6000);
  form.Tick();
  form.Tick();
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 8), Msg({19, 1, 0x42, 0xFE, 0, 1, 0, 4}));
  // The answer shows the drawn kind; OK then closes the window.
  form.ShowDrawResult(6);
  EXPECT_EQ(form.ShownCode(), 613);
  form.OkClick();
  EXPECT_EQ(g_RunAnimal, nullptr);
}

TEST_F(RunAnimalTest, ConfirmedPicksGoOutAsExactBytes) {
  struct Pick {
    std::uint16_t item;
    int downs;
    std::string bytes;
  };
  const Pick picks[] = {
      {TK_RunAnimal::kSixVoucher, 2, Msg({19, 31, 0x43, 0xFE, 0, 1, 0, 4, 3})},
      {TK_RunAnimal::kTwoVoucher, 1, Msg({19, 31, 0x77, 0xFE, 0, 1, 0, 4, 8})},
      {TK_RunAnimal::kGridVoucher, 1, Msg({19, 31, 0x93, 0xFE, 0, 1, 0, 4, 3, 10})},
  };
  for (const Pick& p : picks) {
    TK_RunAnimal& form = OpenFor(p.item);
    for (int k = 0; k < p.downs; ++k) form.DownClick();
    form.OkClick();
    EXPECT_TRUE(w.link.Take().empty());  // asked first
    ask.OnAnswer(true, 0);
    EXPECT_EQ(w.link.TakeOne(), p.bytes);
    EXPECT_EQ(g_RunAnimal, nullptr);
  }
  OpenFor(TK_RunAnimal::kSixVoucher).OkClick();
  ask.OnAnswer(false, 0);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_NE(g_RunAnimal, nullptr);
}

TEST_F(RunAnimalTest, PrizeAnswersMoveOrCloseTheWindow) {
  Tcs_MsgRcvCtrl rcv;
  TK_RunAnimal& form = OpenFor(TK_RunAnimal::kDrawVoucher);
  form.OkClick();
  rcv.Dispatch(20, Msg({38, 3, 5}));
  EXPECT_TRUE(form.answered);
  EXPECT_EQ(form.ShownCode(), 515);
  EXPECT_THROW(rcv.Dispatch(20, Msg({38, 1, 11})), RangeError);
  rcv.Dispatch(20, Msg({38, 2, 1}));  // the steeds are full: the window goes
  EXPECT_EQ(g_RunAnimal, nullptr);
  rcv.Dispatch(20, Msg({38, 3, 2}));  // an answer that finds no window
}

}  // namespace
}  // namespace qel
