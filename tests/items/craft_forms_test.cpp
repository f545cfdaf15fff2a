// The smithy's item windows: which pieces refining and fusion take, the gem plating request, a
// bag change closing a window that holds pieces, and a refining for another player from the
// invitation to the server's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "items/craft_forms.h"
#include "items/gem_count_form.h"
#include "media/cache_pic_db.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/demo_window_frames.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "ui/button.h"
#include "ui/ui_draw.h"
#include "world/world_fixture.h"

namespace qel::craft_forms_test {
namespace {

constexpr const char* kCannotRefine = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xBA\xEB\xB7\xD2";  // 此物品無法精煉
constexpr const char* kDurabilityLow =  // 此物品最大耐久度太低無法精煉
    "\xA6\xB9\xAA\xAB\xAB~\xB3\xCC\xA4j\xAD@\xA4[\xAB\xD7\xA4\xD3\xA7" "C\xB5L\xAAk\xBA\xEB\xB7\xD2";
constexpr const char* kAtLimit =  // 此物品已達耐久度上限!! 無法精煉
    "\xA6\xB9\xAA\xAB\xAB~\xA4w\xB9" "F\xAD@\xA4[\xAB\xD7\xA4W\xAD\xAD!! \xB5L\xAAk\xBA\xEB\xB7\xD2";
constexpr const char* kPlaceAFirst =  // 請先放置要精煉的物品
    "\xBD\xD0\xA5\xFD\xA9\xF1\xB8m\xADn\xBA\xEB\xB7\xD2\xAA\xBA\xAA\xAB\xAB~";
constexpr const char* kNotSame =  // 不相同的物品無法精煉
    "\xA4\xA3\xAC\xDB\xA6P\xAA\xBA\xAA\xAB\xAB~\xB5L\xAAk\xBA\xEB\xB7\xD2";
constexpr const char* kMismatch =  // 此融合材料無法與該武器融合
    "\xA6\xB9\xBF\xC4\xA6X\xA7\xF7\xAE\xC6\xB5L\xAAk\xBBP\xB8\xD3\xAAZ\xBE\xB9\xBF\xC4\xA6X";
constexpr const char* kCannotFuse = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xBF\xC4\xA6X";  // 此物品無法融合
constexpr const char* kAlreadyFused = "\xA6\xB9\xAA\xAB\xAB~\xA4w\xB8g\xBF\xC4\xA6X";  // 此物品已經融合
constexpr const char* kBagChanged =  // 身上物品更動,執行介面關閉
    "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA7\xF3\xB0\xCA,\xB0\xF5\xA6\xE6\xA4\xB6\xAD\xB1\xC3\xF6\xB3\xAC";
constexpr const char* kRefined = "\xBA\xEB\xB7\xD2\xA6\xA8\xA5\\";  // 精煉成功

constexpr std::uint16_t kSword = 1001, kAxe = 1002, kCharm = 1003, kStaff = 1004, kStone = 1005, kTimed = 1006;
constexpr std::uint16_t kGem = 25801;

class CraftWindows : public ::testing::Test {
 public:
  CraftWindows() {
    w.role.CharNo = 7;
    w.role.BagCapacity = 20;
    w.role.Money = 1000;
    w.role.Sp = 200;
    items.Add(0);
    auto equipment = [this](std::uint16_t id, std::uint8_t cls, std::uint8_t limit) {
      ObjDataRecord& r = items.Add(id, cls);
      r.stackMode = 0;
      r.durability = limit;
    };
    equipment(kSword, 5, 55);
    equipment(kAxe, 28, 55);
    equipment(kStaff, 29, 55);
    equipment(kCharm, 40, 55);
    equipment(kTimed, 5, 55);
    ObjData_Table().records.back().equipmentKind = 15;
    ObjDataRecord& stone = items.Add(kStone, 39);
    stone.valueK = 4;  // fits class 29 only
    items.Add(kGem).stackMode = 0;
    for (Twb_GrBasic* f : {static_cast<Twb_GrBasic*>(&refine), static_cast<Twb_GrBasic*>(&fusion),
                           static_cast<Twb_GrBasic*>(&gems)})
      g_MenuHandler->AddForm(f);
  }
  ~CraftWindows() override {
    for (Twb_GrBasic* f : {static_cast<Twb_GrBasic*>(&refine), static_cast<Twb_GrBasic*>(&fusion),
                           static_cast<Twb_GrBasic*>(&gems)})
      g_MenuHandler->RemoveForm(f);
  }
  // Puts pieces into the bag and rebuilds the view; answers the new view index.
  int Carry(std::uint16_t id, std::uint8_t durability, std::uint8_t maxDurability, std::uint8_t flags = 0) {
    w.role.AddItems(id, durability, maxDurability, flags, 1);
    own.RefreshEquipment();
    return own.ViewCount() - 1;
  }
  // The view entries the bag window still shows.
  int Shown() const {
    int n = 0;
    for (const TBagViewEntry& e : own.InventoryList) n += e.ItemId != 0;
    return n;
  }
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    return prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }
  void ClearPrompts() { prompt.Lines.clear(); }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::ItemTable items;
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_GemMergeForm refine;
  test::ScopedGlobal<Tok_GemMergeForm> refineScope{g_GemMergeForm, &refine};
  TJ_GemMergeForm fusion;
  test::ScopedGlobal<TJ_GemMergeForm> fusionScope{g_JGemMergeForm, &fusion};
  Tok_GemCountForm gems;
  test::ScopedGlobal<Tok_GemCountForm> gemsScope{g_GemCountForm, &gems};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(CraftWindows, RefiningTakesTwoOfTheSameItemBelowItsLimit) {
  struct Case {
    const char* what;
    std::uint16_t a;
    std::uint8_t aMax;
    std::uint16_t b;
    std::uint8_t bMax;
    const char* refusal;  // of the last piece placed; "" accepted, nullptr ignored silently
    const char* gain;
  } cases[] = {
      {"same sword, gain below a fifth", kSword, 50, kSword, 40, "", "+5"},
      {"same sword, a fifth is smaller", kSword, 50, kSword, 20, "", "+4"},
      {"maximum 10 is enough", kSword, 10, kSword, 10, "", "+2"},
      {"another item as B", kSword, 50, kAxe, 40, kNotSame, ""},
      {"maximum 9 is too low", kSword, 9, 0, 0, kDurabilityLow, ""},
      {"at the table's limit", kSword, 55, 0, 0, kAtLimit, ""},
      {"not equipment", kCharm, 50, 0, 0, kCannotRefine, ""},
      {"day-limited equipment", kTimed, 50, 0, 0, nullptr, ""},
      {"B before A", 0, 0, kSword, 40, kPlaceAFirst, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.role.ClearBag();
    own.RefreshEquipment();
    refine.OpenForPartner(3, 900);
    ClearPrompts();
    if (c.a) refine.PutItem(0, Carry(c.a, c.aMax, c.aMax));
    if (c.b) refine.PutItem(1, Carry(c.b, c.bMax, c.bMax));
    if (c.refusal == nullptr) {
      EXPECT_EQ(LastPrompt(), "");
    } else if (*c.refusal) {
      EXPECT_EQ(LastPrompt(), c.refusal);
    }
    EXPECT_EQ(refine.TextB, c.gain);
    refine.Reset();
  }
}

TEST_F(CraftWindows, RefinerPlacesNothingAndOkSendsOnce) {
  refine.OpenForPartner(2, 900);
  refine.PutItem(0, Carry(kSword, 40, 40));
  EXPECT_EQ(refine.Info.A.ItemId, 0);
  refine.Reset();
  w.link.Take();
  refine.OpenForPartner(3, 900);
  refine.PutItem(0, Carry(kSword, 40, 50));  // bag slot 1: the refiner's try left slot 0 filled
  refine.PutItem(1, Carry(kSword, 30, 30));
  refine.Confirm();
  refine.Confirm();
  const std::string payload = TNetMessage(28, 13, 3).Long(900).Byte(1).Word(kSword).Byte(40).Byte(50).Byte(0)
                                  .Word(kSword).Byte(30).Byte(30).Byte(0).Bytes();
  EXPECT_EQ(w.link.TakeOne(), payload);
}

TEST_F(CraftWindows, FusionMatchesMaterialsToWeaponClasses) {
  struct Kind {
    int kind, cls;
    bool fits;
  } kinds[] = {{1, 1, true},    {1, 207, true}, {1, 19, false}, {2, 25, true}, {3, 24, true},  {4, 29, true},
               {4, 28, false},  {5, 29, false}, {6, 29, true},  {7, 25, false}, {8, 19, true}, {9, 19, false},
               {9, 205, true},  {10, 40, true}, {0, 1, false},  {11, 1, false}};
  for (const Kind& k : kinds) EXPECT_EQ(Fusion_KindFits(k.kind, k.cls), k.fits) << k.kind << " on " << k.cls;

  fusion.OpenForPartner(1, 7);
  fusion.PutItem(Carry(kStone, 0, 0));  // before a weapon: ignored
  EXPECT_EQ(fusion.Info.B.ItemId, 0);
  EXPECT_EQ(LastPrompt(), "");
  fusion.PutItem(Carry(kCharm, 10, 10));
  EXPECT_EQ(LastPrompt(), kCannotFuse);
  fusion.PutItem(Carry(kSword, 10, 10, 1));
  EXPECT_EQ(LastPrompt(), kAlreadyFused);
  fusion.PutItem(Carry(kAxe, 10, 10));
  fusion.PutItem(Carry(kStone, 0, 0));
  EXPECT_EQ(LastPrompt(), kMismatch);
  fusion.Reset();
  fusion.OpenForPartner(1, 7);
  w.link.Take();
  const int staff = Carry(kStaff, 20, 30);
  fusion.PutItem(staff);
  fusion.PutItem(Carry(kStone, 0, 0));
  fusion.Confirm();
  const int staffSlot = own.InventoryList[static_cast<std::size_t>(staff)].Position - 1;
  EXPECT_EQ(w.link.TakeOne(),
            TNetMessage(25, 1).Word(kStaff).Byte(20).Byte(30).Byte(0).Byte(staffSlot).Word(kStone).Bytes());
  EXPECT_FALSE(fusion.Visible);
}

// The fusion window lays the material on the second grid picture, the weapon on the first.
TEST_F(CraftWindows, FusionDrawsTheMaterialOnItsOwnGrid) {
  ui.UsePictures({{"assembleGrid1", 2, 2, std::vector<std::uint16_t>(4, 0x1111)},
                  {"assembleGrid2", 2, 2, std::vector<std::uint16_t>(4, 0x2222)}});
  TJ_GemMergeForm window;
  window.Draw();
  EXPECT_EQ(ui.Pixel(window.Left + 50, window.Top + 90), 0x1111);
  EXPECT_EQ(ui.Pixel(window.Left + 140, window.Top + 90), 0x2222);
}

TEST_F(CraftWindows, GemPlatingNamesTheChainRowOnce) {
  struct Row {
    std::uint16_t gem;
    int row;
    std::uint16_t fused;
  } rows[] = {{25801, 1, 56196}, {56198, 79, 56199}, {56199, 105, 56103}, {25075, 26, 56392}, {1, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(GemChain_FindRow(r.gem), r.row) << r.gem;
    EXPECT_EQ(GemChain_Row(r.row).Fused, r.fused) << r.gem;
  }
  w.role.Money = 499;
  gems.OpenForPlayer(1, "me");
  gems.PutItem(0, Carry(kGem, 0, 0));
  gems.PutItem(1, Carry(kGem, 0, 0));
  gems.Confirm();
  EXPECT_TRUE(w.link.Take().empty());
  w.role.Money = 500;
  gems.Confirm();
  gems.Confirm();
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(25, 6).Word(1).Word(kGem).Word(56196).Byte(0).Byte(0).Bytes());
  rcv.Dispatch(27, std::string{6, 2});  // a failure: the window is reset and the gems go back
  EXPECT_FALSE(gems.Visible);
  EXPECT_EQ(gems.FusionPending, 0);
  EXPECT_EQ(gems.Info.A.ItemId, 0);
  EXPECT_EQ(gems.Info.B.ItemId, 0);
  EXPECT_EQ(gems.Info.Man.Role, 0);
  EXPECT_TRUE(w.link.Take().empty());  // no bag request after a failure
  gems.OpenForPlayer(1, "me");  // and it opens again for the next try
  EXPECT_TRUE(gems.Visible);
}

// An answer that is neither success nor failure leaves the window open with its gems: its frame
// returns from the waiting one and OK asks again.
TEST_F(CraftWindows, AnOtherGemPlatingAnswerLetsOkAskAgain) {
  gems.OpenForPlayer(1, "me");
  gems.PutItem(0, Carry(kGem, 0, 0));
  gems.PutItem(1, Carry(kGem, 0, 0));
  gems.OkButton->OnClick();
  ASSERT_EQ(gems.Sent, 1);
  const std::string request = w.link.TakeOne();
  rcv.Dispatch(27, std::string{6, 3});
  EXPECT_TRUE(gems.Visible);
  EXPECT_EQ(gems.Info.A.ItemId, kGem);
  EXPECT_EQ(gems.Sent, 0);
  gems.OkButton->OnClick();
  EXPECT_EQ(w.link.TakeOne(), request);
}

// A bag change closes the gem window holding pieces and gives them back; a refining exchange keeps
// its pieces until it ends.
TEST_F(CraftWindows, BagChangeClosesTheGemWindowButNotARefiningExchange) {
  const int a = Carry(kSword, 40, 50);
  const int b = Carry(kSword, 30, 30);
  refine.OpenForPartner(3, 900);
  ui.Tick();
  prompt.Questions.front().OnValue(true, 900);
  refine.PutItem(0, a);
  refine.PutItem(1, b);
  EXPECT_EQ(Shown(), 0);  // both single pieces are held back
  ui.Frame();
  EXPECT_TRUE(refine.Visible);
  w.link.Take();
  w.role.AddItems(kGem, 0, 0, 0, 1);  // the bag changes under the window
  ui.Frame();
  EXPECT_TRUE(refine.Visible);
  EXPECT_EQ(refine.Info.B.ItemId, kSword);
  EXPECT_TRUE(w.link.Take().empty());
  refine.Cancel();
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(28, 13, 5).Bytes());

  const int gem = Carry(kGem, 0, 0);
  ui.Frame();
  gems.OpenForPlayer(1, "me");
  gems.PutItem(0, gem);
  ASSERT_EQ(gems.Info.A.ItemId, kGem);
  ui.Frame();
  ASSERT_TRUE(gems.Visible);
  w.role.AddItems(kAxe, 10, 10, 0, 1);
  ui.Frame();
  EXPECT_FALSE(gems.Visible);
  EXPECT_EQ(LastPrompt(), kBagChanged);
}

// The refiner's OK hides the window in its sent state; a failure does not reach the hidden window,
// and the next command starts empty.
TEST_F(CraftWindows, TheNextCommandForgetsARequestTheServerRefused) {
  refine.OpenForPartner(2, 900);
  ASSERT_TRUE(refine.Visible);
  rcv.Dispatch(29, std::string{11, 5} + std::string{static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8), 40, 50, 0} +
                       std::string{static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8), 30, 30, 0});
  refine.Confirm();
  EXPECT_FALSE(refine.Visible);
  EXPECT_EQ(refine.Sent, 1);
  rcv.Dispatch(29, std::string{11, 6, 2});  // failed
  EXPECT_EQ(refine.Sent, 1);
  refine.StartCommand();
  EXPECT_EQ(refine.Sent, 0);
  EXPECT_EQ(refine.Info.A.ItemId, 0);
  EXPECT_EQ(refine.Info.B.ItemId, 0);

  // Fusion: a refusal of a sent request resets the window; one before OK leaves it as it was.
  w.link.Take();
  fusion.OpenForPartner(1, 7);
  fusion.PutItem(Carry(kStaff, 20, 30));
  rcv.Dispatch(27, std::string{2, 2});  // 體力不足 before any request
  EXPECT_EQ(fusion.Info.A.ItemId, kStaff);
  fusion.PutItem(Carry(kStone, 0, 0));
  fusion.Confirm();
  ASSERT_EQ(fusion.Sent, 1);
  rcv.Dispatch(27, std::string{2, 2});
  EXPECT_EQ(fusion.Sent, 0);
  EXPECT_EQ(fusion.Info.A.ItemId, 0);
  fusion.OpenForPartner(1, 7);
  fusion.PutItem(Carry(kStaff, 20, 30));
  EXPECT_EQ(fusion.Info.A.ItemId, kStaff);
}

TEST_F(CraftWindows, AFailedOwnRefiningLeavesThePiecesOfOtherWindowsReserved) {
  const int sword = Carry(kSword, 40, 50);
  Carry(kAxe, 30, 30);
  refine.OpenForPartner(3, 900);
  refine.PutItem(0, sword);
  ASSERT_EQ(Shown(), 1);
  // No own refining window is open: the failure is only said.
  rcv.Dispatch(29, std::string{1, 6});
  EXPECT_EQ(Shown(), 1);
  // With one open, it goes and gives back what it holds.
  Tk_GemMergeForm::Open();
  ASSERT_NE(g_TkGemMergeForm, nullptr);
  rcv.Dispatch(29, std::string{1, 6});
  EXPECT_EQ(g_TkGemMergeForm, nullptr);
  EXPECT_EQ(Shown(), 2);
  refine.Reset();
}

// An own refining's success frees its window without rebuilding the bag view: what another window
// holds stays held, and the bag list the answer asks for shows the bag as the server has it.
TEST_F(CraftWindows, ARefiningSuccessShowsTheBagByTheListItAsksFor) {
  const int held = Carry(kAxe, 30, 30);
  const int a = Carry(kSword, 40, 50);
  const int b = Carry(kSword, 30, 30);
  refine.OpenForPartner(3, 900);
  refine.PutItem(0, held);
  Tk_GemMergeForm::Open();
  ASSERT_NE(g_TkGemMergeForm, nullptr);
  g_TkGemMergeForm->PutItem(0, a);
  g_TkGemMergeForm->PutItem(1, b);
  ASSERT_EQ(Shown(), 0);
  w.link.Take();
  const std::string sword{static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8)};
  rcv.Dispatch(29, std::string{6, 1} + sword + std::string{40, 56, 0});
  EXPECT_EQ(g_TkGemMergeForm, nullptr);
  EXPECT_EQ(w.role.Bag[1].Lo, 56);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(refine.Info.A.ItemId, kAxe);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 7).Bytes());
  const std::string axe{static_cast<char>(kAxe & 0xFF), static_cast<char>(kAxe >> 8)};
  rcv.Dispatch(20, std::string{9} + axe + std::string{30, 30, 0} + sword + std::string{40, 56, 0});
  EXPECT_EQ(Shown(), 2);
  refine.Reset();
}

TEST_F(CraftWindows, RefiningForAnotherPlayerEndsWithTheServersResult) {
  const int a = Carry(kSword, 40, 50);
  const int b = Carry(kSword, 30, 30);
  rcv.Dispatch(29, std::string{11, 3} + std::string{static_cast<char>(0x84), 3, 0, 0});  // invited by 900
  ASSERT_EQ(prompt.QuestionCount(), 1);
  prompt.Questions.front().OnValue(true, prompt.Questions.front().Value);
  EXPECT_TRUE(refine.Visible);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(28, 13, 2).Long(900).Byte(1).Bytes());
  refine.PutItem(0, a);
  refine.PutItem(1, b);
  refine.Confirm();
  w.link.Take();
  // The smith's result: slot 0 gains its maximum durability; piece B leaves the bag.
  rcv.Dispatch(29, std::string{6, 0} + std::string{static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8)} +
                       std::string{40, 56, 0});
  EXPECT_FALSE(refine.Visible);
  EXPECT_EQ(LastPrompt(), kRefined);
  EXPECT_EQ(w.role.Bag[0].Lo, 56);
  EXPECT_EQ(w.role.CountItem(kSword), 1);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 7).Bytes());
  // A result naming a slot beyond the bag changes nothing.
  rcv.Dispatch(29, std::string{6, 40, static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8), 1, 1, 1});
  EXPECT_EQ(w.role.Bag[0].Lo, 56);
}

// On the demo install's back, the field where the commissioned refining names the other player
// lies below the paper that carries the window's two lines, not over it.
TEST(RefiningOnTheDemoBack, TheInvitingPlayersFieldStandsBelowTheCaptionPaper) {
  test::HeadlessUi ui;
  ui.env.install.Write("Pic/frames01.mrg", test::WindowFramePictureArchive());
  CachePic_Install(std::make_unique<Twb_CachePicDB>("pic\\", ui.dxDraw, false, 1 << 20));
  test::WorldScope w;
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_GemMergeForm refine;
  test::ScopedGlobal<Tok_GemMergeForm> refineScope{g_GemMergeForm, &refine};
  g_MenuHandler->AddForm(&refine);
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(29, std::string{11, 3} + std::string{static_cast<char>(0x84), 3, 0, 0});  // invited by 900
  ASSERT_EQ(prompt.QuestionCount(), 1);
  prompt.Questions.front().OnValue(true, prompt.Questions.front().Value);
  ASSERT_TRUE(refine.Visible);

  static Twb_Rect field;
  static int fieldPic;
  fieldPic = ui.PicId("EditField");
  field = {};
  const Ui_PictureDrawnSink before = Ui_SetPictureDrawnSink([](int id, const Twb_Rect& r) {
    if (id == fieldPic) field = r;
  });
  ui.Frame();
  Ui_SetPictureDrawnSink(before);
  ASSERT_GT(field.bottom, field.top) << "the field is drawn";
  g_MenuHandler->RemoveForm(&refine);

  // The back alone where the window stands: its paper and the paper's rim, as the first line's
  // place shows them, appear nowhere under the field.
  const int left = refine.Left, top = refine.Top;
  Ui_FillRect(Twb_Rect{0, 0, 800, 600}, 0);
  Ui_DrawPicRect(ui.PicId("WeaponMergeForm"), left, top, Twb_Rect{0, 0, 220, 190}, true, 31);
  const std::uint16_t paper = ui.Pixel(left + 10, top + 12), rim = ui.Pixel(left + 10, top + 6);
  ASSERT_NE(paper, rim);
  int under = 0;
  for (int y = field.top; y < field.bottom; ++y)
    for (int x = field.left; x < field.right; ++x) {
      const std::uint16_t p = ui.Pixel(x, y);
      under += p == paper || p == rim;
    }
  EXPECT_EQ(under, 0) << "paper pixels under the field at " << field.left - left << ", " << field.top - top;
  refine.Reset();
}

}  // namespace
}  // namespace qel::craft_forms_test
