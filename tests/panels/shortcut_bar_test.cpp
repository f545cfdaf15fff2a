// The shortcut bars: paging by rows and pages, entries cleared when they cannot be shown, item
// use by double click with its guard and its missing item, moving and removing shortcuts by
// dragging, and the grid kept at its place in the character settings.
#include <gtest/gtest.h>

#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_cut_form.h"
#include "pets/pet_data.h"
#include "render/role.h"
#include "support/practice_pets.h"
#include "ui/ensign_palette.h"

namespace qel::shortcut_bar {
namespace {

constexpr const char* kNoneLeft = "\xB5L\xA6\xB9\xB6\xB5\xB9" "D\xA8\xE3\xA9\xCE\xA4w\xA5\xCE\xA7\xB9";  // 無此項道具或已用完
constexpr std::uint16_t kPotion = 31001;

class ShortcutBar : public ::testing::Test {
 public:
  ShortcutBar() {
    w.role.Hp = 50;
    w.ui.handler.AddForm(&bar);
    w.ui.handler.AddForm(&second);
  }
  std::string State() const {
    return std::to_string(w.own.ShortcutPage) + (bar.ShownRow == 0 ? "U" : "L");
  }

  test::BagWorld w;
  test::FakeClock& clock = w.ui.clock;
  TSe_ShortCutForm bar;
  test::ScopedGlobal<TSe_ShortCutForm> barGuard{g_ShortCutForm, &bar};
  TSe_ShortCutFormok second;
  test::ScopedGlobal<TSe_ShortCutFormok> secondGuard{g_ShortCutFormok, &second};
};

TEST_F(ShortcutBar, PagesTurnByRowsAndStopAtTheEnds) {
  struct Step {
    bool next;
    const char* state;
  };
  w.own.ShortcutPage = 3;
  const Step steps[] = {{true, "3L"}, {true, "4L"}, {true, "5L"}, {false, "5U"}, {false, "4U"}, {false, "3U"}};
  for (const Step& s : steps) {
    s.next ? bar.NextPage() : bar.PreviousPage();
    EXPECT_EQ(State(), s.state);
  }
  EXPECT_EQ(bar.Caption, "3");
  w.own.ShortcutPage = 9;
  bar.ShownRow = 1;
  bar.Caption.clear();
  bar.NextPage();
  EXPECT_EQ(State(), "9L");
  EXPECT_EQ(bar.Caption, "9");
  w.own.ShortcutPage = 1;
  bar.ShownRow = 0;
  bar.PreviousPage();
  EXPECT_EQ(State(), "1U");
}

TEST_F(ShortcutBar, EntriesThatCannotBeShownLeaveTheGrid) {
  w.Fill({{kPotion, 0, 5, 5, 9, 2}, {31002, 0, 5, 5, 3, 2}});
  w.sets.Shortcuts[0] = {207, kPotion, 31002, -1, -1, -1, -1, -1, -1, -1};
  bar.RefreshPage();  // a command without a picture is cleared when shown
  EXPECT_EQ(w.sets.Shortcuts[0][0], -1);
  EXPECT_EQ(w.sets.Shortcuts[0][1], kPotion);
  EXPECT_EQ(w.sets.Shortcuts[0][2], 31002);
  bar.Button(2)->Draw();  // an item of another use kind is removed when drawn
  EXPECT_EQ(w.sets.Shortcuts[0][2], -1);
  bar.Button(1)->Draw();
  EXPECT_EQ(w.sets.Shortcuts[0][1], kPotion);
}

TEST_F(ShortcutBar, DoubleClickUsesTheItemOnceIn500Ms) {
  w.Fill({{kPotion, 0, 5, 5, 9, 2}});
  w.sets.Shortcuts[0][3] = kPotion;
  bar.RefreshPage();
  bar.Button(3)->DoDblClick();
  const std::string sent = w.link.TakeOne();
  EXPECT_EQ(sent.substr(0, 8), TNetMessage(19, 1).Raw(TItemRec5{kPotion, 0, 1, 0}.Wire()).Byte(1).Bytes());
  clock.Advance(500);
  bar.Button(3)->DoDblClick();
  EXPECT_TRUE(w.link.Take().empty());
  clock.Advance(1);
  bar.Button(3)->DoDblClick();
  EXPECT_EQ(w.link.Take().size(), 1u);
  // Used up: the text, and the shortcut leaves the grid.
  w.role.Bag.clear();
  clock.Advance(600);
  bar.Button(3)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), kNoneLeft);
  EXPECT_EQ(w.sets.Shortcuts[0][3], -1);
  EXPECT_TRUE(w.link.Take().empty());
}

// A pet in a bad mood (the server's record of it says mood 5) refuses every pet item from the bar,
// the class-204 ones too; from the bag it still takes those.
TEST_F(ShortcutBar, AnAngryPetRefusesEveryPetItemFromTheBarButClass204FromTheBag) {
  constexpr const char* kAngry = "\xA5\xCD\xAE\xF0\xA4" "F,\xA4\xA3\xB7Q\xB2z\xA7" "A";  // 生氣了,不想理你
  constexpr std::uint16_t kTreat = 31300, kFood = 31101;  // classes 204 and 201
  struct PetKeeper {
    TPetData saved = OwnPet;
    ~PetKeeper() { OwnPet = saved; }
  } keep;
  Tcs_MsgRcvCtrl rcv;
  w.role.MapNo = 100;
  w.Fill({{kTreat, 0, 5, 5, 9, 2, 0, 204}, {kFood, 0, 5, 5, 9, 2, 0, 201}});
  w.sets.Shortcuts[0][0] = kTreat;
  w.sets.Shortcuts[0][1] = kFood;
  bar.RefreshPage();
  test::PetRecordSpec pet;
  pet.key = 3;
  pet.nickname = "Pony";
  pet.age = 40;
  pet.mood = 5;
  rcv.Dispatch(35, test::World_OwnPet(pet).payload);
  ASSERT_EQ(OwnPet.mood, 5);

  for (int slot : {0, 1}) {
    w.prompt.Lines.clear();
    clock.Advance(600);
    bar.Button(slot)->DoDblClick();
    EXPECT_EQ(w.LastPrompt(), std::string("Pony") + kAngry) << "bar slot " << slot;
    EXPECT_TRUE(w.link.Take().empty()) << "bar slot " << slot;
  }
  w.bag.RefreshGrid();
  w.prompt.Lines.clear();
  w.bag.GridPicture(0, 1)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), std::string("Pony") + kAngry);
  EXPECT_TRUE(w.link.Take().empty());
  w.prompt.Lines.clear();
  w.bag.GridPicture(0, 0)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), "");
  EXPECT_EQ(w.link.Take().size(), 1u);

  // In a good mood again, the bar gives the pet its treat.
  pet.mood = 12;
  rcv.Dispatch(35, test::World_OwnPet(pet).payload);
  clock.Advance(600);
  bar.Button(0)->DoDblClick();
  EXPECT_EQ(w.link.Take().size(), 1u);
}

// The bar takes its pet items by class alone: a growth item of another class is used from the bar
// without a pet, while the bag refuses it as a pet item.
TEST_F(ShortcutBar, TheBarTakesPetItemsByClassAlone) {
  constexpr const char* kNoPet = "\xA7" "A\xA8S\xA6\xB3\xC3" "d\xAA\xAB";  // 你沒有寵物
  constexpr std::uint16_t kGrowth = 65116, kFood = 31101;  // classes 0 and 201
  struct PetKeeper {
    TPetData saved = OwnPet;
    ~PetKeeper() { OwnPet = saved; }
  } keep;
  OwnPet = {};
  w.role.MapNo = 100;
  w.Fill({{kGrowth, 0, 5, 5, 9, 2, 0, 0}, {kFood, 0, 5, 5, 9, 2, 0, 201}});
  w.sets.Shortcuts[0][0] = kGrowth;
  w.sets.Shortcuts[0][1] = kFood;
  bar.RefreshPage();

  clock.Advance(600);
  bar.Button(0)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), "");
  EXPECT_EQ(w.link.Take().size(), 1u);
  clock.Advance(600);
  bar.Button(1)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), kNoPet);
  EXPECT_TRUE(w.link.Take().empty());

  w.bag.RefreshGrid();
  w.prompt.Lines.clear();
  w.bag.GridPicture(0, 0)->DoDblClick();
  EXPECT_EQ(w.LastPrompt(), kNoPet);
  EXPECT_TRUE(w.link.Take().empty());
}

// A thrown item from the bar waits while the last throw is still in flight.
// An item's hint box is placed for the point (x + 6, y - 10) of its button, framed in the shortcut button's own
// hint colours.
TEST_F(ShortcutBar, AnItemHintUsesTheShortcutButtonsColours) {
  w.Fill({{kPotion, 0, 5, 5, 9, 2}});
  w.sets.Shortcuts[0][3] = kPotion;
  bar.Left = 300;
  bar.Top = 300;
  bar.SetVisible(true);
  bar.RefreshPage();
  TSe_ShortCutBtn& button = *bar.Button(3);
  button.DrawHint();
  EXPECT_EQ(button.Hint, "It" + std::to_string(kPotion) + "5");  // the name, then the stack's count
  const Twb_Point p = button.ScreenPos();
  // The box is centred on that point: its top row at y - 10 - 19 / 2, its frames above it.
  EXPECT_EQ(w.ui.Pixel(p.x + 6, p.y - 19 - 3), Ensign_PaletteColor(15));
  EXPECT_EQ(w.ui.Pixel(p.x + 6, p.y - 19 - 1), Ensign_PaletteColor(38));
}

TEST_F(ShortcutBar, AThrowWaitsForTheLastOne) {
  constexpr const char* kStillThrowing = "\xA5\xE1\xAA\xAB\xAB~\xAA\xAC\xBA" "A\xA4\xA4";  // 丟物品狀態中
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  Tcs_MsgRcvCtrl rcv;
  w.men.ManById(7)->CreateMover();
  w.Fill({{53014, 0, 4, 4, 9, 2}});
  w.sets.Shortcuts[0][0] = 53014;
  bar.RefreshPage();
  Tcs_Man* target = w.men.GetMan(w.men.AddMan(55));
  const TNetMessage throwAt55 = TNetMessage(19, 27, 1).Raw(TItemRec5{53014, 0, 1, 0}.Wire()).Byte(1).Long(55);
  // The server's answer: the own character (7) throws at 55.
  const std::string thrown("\x22\x01\x16\xCF\x07\x00\x00\x00\x37\x00\x00\x00", 12);
  for (int round = 1; round <= 2; ++round) {
    bar.Button(0)->UseItemOnTarget(target);
    EXPECT_EQ(w.link.TakeOne(), throwAt55.Bytes()) << "round " << round;
    rcv.Dispatch(20, thrown);
    w.link.Take();  // whatever the answer itself reports to the server
    bar.Button(0)->UseItemOnTarget(target);
    EXPECT_EQ(w.LastPrompt(), kStillThrowing) << "round " << round;
    EXPECT_TRUE(w.link.Take().empty()) << "round " << round;
    mover.Frame = 3;  // the strike reaches its throwing frame and the flight leaves
    w.men.UpdateAll();
    mover.Frame = 0;
  }
  bar.Button(0)->UseItemOnTarget(target);
  EXPECT_EQ(w.link.TakeOne(), throwAt55.Bytes());
}

TEST_F(ShortcutBar, DraggingMovesOrRemovesAShortcut) {
  w.role.Level = 1;  // items drag at any level
  w.sets.Shortcuts[0] = {kPotion, 1700, -1, -1, -1, -1, -1, -1, -1, -1};
  bar.RefreshPage();
  bar.Button(0)->DoRightButtonDown(0, 0, 0);
  w.ui.handler.UnderMouse = bar.Button(1);
  bar.Button(0)->DoRightButtonUp(0, 0, 0);
  EXPECT_EQ(w.sets.Shortcuts[0][0], -1);
  EXPECT_EQ(w.sets.Shortcuts[0][1], kPotion);
  bar.Button(1)->DoRightButtonDown(0, 0, 0);
  w.ui.handler.UnderMouse = nullptr;
  bar.Button(1)->DoRightButtonUp(0, 0, 0);
  EXPECT_EQ(w.sets.Shortcuts[0][1], -1);
  // A drag from the second bar ends without effect.
  w.sets.Shortcuts[0][4] = kPotion;
  second.RefreshPage();
  second.Button(4)->DoRightButtonDown(0, 0, 0);
  w.ui.handler.UnderMouse = nullptr;
  second.Button(4)->DoRightButtonUp(0, 0, 0);
  EXPECT_EQ(w.sets.Shortcuts[0][4], kPotion);
}

TEST_F(ShortcutBar, BothBarsFoldToAStripKeepingThePressedEnd) {
  struct Case {
    TSe_ShortCutBar* bar;
    SetsPos flag;
  };
  const Case cases[] = {{&bar, HudSets::kShortcutCollapsed}, {&second, HudSets::kShortcut2Collapsed}};
  for (const Case& c : cases) {
    TSe_ShortCutBar& b = *c.bar;
    b.Left = 300;
    b.Top = 200;
    b.DoRightButtonDown(0, 300 + 230, 210);  // right end: the right edge stays
    EXPECT_EQ((Twb_Point{b.Left, b.Width}), (Twb_Point{515, 23}));
    EXPECT_FALSE(b.Buttons[0]->Visible);
    EXPECT_FALSE(b.UpButton->Visible);
    EXPECT_EQ(w.sets.Byte(c.flag), 1);
    b.DoRightButtonDown(0, 515 + 20, 210);
    EXPECT_EQ((Twb_Point{b.Left, b.Width}), (Twb_Point{300, 238}));
    EXPECT_TRUE(b.Buttons[0]->Visible);
    EXPECT_EQ(w.sets.Byte(c.flag), 0);
    b.DoRightButtonDown(0, 305, 210);  // left end: the left edge stays
    EXPECT_EQ((Twb_Point{b.Left, b.Width}), (Twb_Point{300, 23}));
    b.DoRightButtonDown(0, 305, 210);
  }
  // A bar unfolding at the right screen edge stays on screen; a docked bar ignores the press.
  bar.Left = 780;
  bar.SetCollapsed(true, false);
  bar.SetCollapsed(false, false);
  EXPECT_EQ(bar.Left, 800 - 238);
  bar.SetDocked(true);
  bar.DoRightButtonDown(0, bar.Left + 5, bar.Top + 5);
  EXPECT_EQ(bar.Collapsed, 0);
}

TEST(ShortcutGrid, KeptAtItsSettingsOffsetsAndOutOfRangeEntriesDropped) {
  Tcs_GameSets sets;
  sets.Shortcuts[2][7] = 65123;
  sets.Shortcuts[9][9] = 904;
  const std::string file = sets.SaveToBytes();
  auto entryAt = [&](std::size_t blockOffset) {
    const std::size_t at = blockOffset + 9;  // the file's header comes first
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(file[at]) | static_cast<std::uint8_t>(file[at + 1]) << 8 |
                                     static_cast<std::uint8_t>(file[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[at + 3])) << 24);
  };
  EXPECT_EQ(entryAt(32324 + 40 * 3 + 4 * 7), 65123);
  EXPECT_EQ(entryAt(32324 + 40 * 10 + 4 * 9), 904);
  EXPECT_EQ(entryAt(32324 + 40 * 1), -1);
  std::string damaged = file;
  const std::size_t at = 9 + 32324 + 40 * 1 + 4 * 2;
  damaged[at] = damaged[at + 1] = damaged[at + 2] = '\x7F';  // 0x..7F7F7F: no command, no item
  damaged[at + 3] = '\0';
  const std::size_t low = 9 + 32324 + 40 * 1 + 4 * 3;
  damaged[low] = '\xFE';  // -2
  damaged[low + 1] = damaged[low + 2] = damaged[low + 3] = '\xFF';
  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size())));
  EXPECT_EQ(loaded.Shortcuts[2][7], 65123);
  EXPECT_EQ(loaded.Shortcuts[9][9], 904);
  EXPECT_EQ(loaded.Shortcuts[0][2], -1);
  EXPECT_EQ(loaded.Shortcuts[0][3], -1);
}

}  // namespace
}  // namespace qel::shortcut_bar
