// The item description pop-up: its lines for a few kinds of item, its bottom texts and where it
// is placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/item_rede_form.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/role.h"

namespace qel::test {
namespace {

using PopupLines = std::vector<std::string>;

// The pop-up gets a character of Kind 11 and level 20 through g_Role and its item records from the
// test table. A test adds records, calls Compose or ShowItemHint, and reads the texts left on
// popup.
struct PopupWorld {
  PopupWorld() {
    role.Kind = 11;
    role.Level = 20;
  }
  // The defaults keep extra texts away: full class permissions give no refusal, and
  // requirementKinds[2] of 1 gives no repair text. Callers change the returned record to bring one
  // in.
  ObjDataRecord& Item(std::uint16_t id, std::uint8_t cls, const std::string& name) {
    ObjDataRecord& r = items.Add(id, cls);
    r.name = name;
    r.unitWeight = 4;
    r.classPermissions = {0xFF, 0xFF, 0xFF};
    r.requirementKinds[2] = 1;  // repairable
    return r;
  }
  HeadlessUi ui;
  ItemTable items;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tk_ItemRedeForm popup;
};

TEST(ItemPopupTest, LinesByKindOfItem) {
  PopupWorld w;
  ObjDataRecord& sword = w.Item(5001, 3, "Sword");
  // Each pair is a kind and a value. The sword shows {1, 5}, then {14, 7} as HP+7, then {7, 10} as
  // +10%, and leaves out {9, 3}. The feed below shows its first three in order and leaves out {1,
  // 5}.
  sword.effects = {{{1, 5}, {9, 3}, {7, 10}, {14, 7}}};
  sword.requirementKinds = {7, 0, 0};
  sword.requirementLevels = {30, 0, 0};
  ObjDataRecord& feed = w.Item(5002, 201, "Feed");
  feed.effects = {{{14, 7}, {16, 8}, {2, 2}, {1, 5}}};
  feed.stackMode = 2;
  w.Item(5003, 40, "Timer").equipmentKind = 15;
  w.Item(30001, 44, "Book");
  w.Item(56103, 221, "Gem").stackMode = 2;
  w.Item(5004, 101, "Blade");
  w.Item(65240, 34, "Charm");
  w.Item(65155, 34, "Token").stackMode = 2;

  struct Case {
    const char* name;
    std::uint16_t id;
    // What current means depends on the item: 10 of 20 durability for the sword, 3 of 9 uses for
    // the charm, 1 reading as 0 days for the timer, and 30 reading as 70% progress for the book.
    int current;
    int maximum;
    int attribute;
    PopupLines lines;
    std::string kind;
  };
  const std::vector<Case> cases = {
      {"a weapon lists its first, fourth and third effects", 5001, 10, 20, 123,
       {"<Sword>", "\xAAZ\xA4O+5", "HP+7", "\xAA\xAB\xA7\xF0\xAB\xC2\xA4O:+10%", "\xBE" "A\xA5\xCE\xB5\xA5\xAF\xC5:30",
        "\xAD@\xA4[\xAB\xD7:10/20", "\xAD\xAB\xB6q:4", "*HP\xB3\xCC\xA4j\xAD\xC8" "500 MP\xB3\xCC\xA4j\xAD\xC8" "100"},
       "\xAAZ\xBE\xB9"},
      {"a mount feed its first three, no durability for a stack", 5002, 0, 5, 0,
       {"<Feed>", "HP+7", "MP+8", "\xB1\xD3\xB1\xB6+2", "\xAD\xAB\xB6q:4"}, "\xAEy\xC3M\xB9}\xAE\xC6"},
      {"a timed item with one day", 5003, 1, 0, 0,
       {"<Timer>", "\xB3\xD1\xBEl\xB9" "C\xC0\xB8\xA4\xD1\xBC\xC6" "0\xA4\xD1", "\xAD\xAB\xB6q:4"}, "\xA4u\xA8\xE3"},
      {"a timed item without days", 5003, 0, 0, 0,
       {"<Timer>", "\xB3\xD1\xBEl\xB9" "C\xC0\xB8\xA4\xD1\xBC\xC6:\xB5L", "\xAD\xAB\xB6q:4"}, "\xA4u\xA8\xE3"},
      {"the small book", 30001, 30, 0, 0,
       {"<Book>", "\xA4\xBA\xAE" "e:\xA4p\xA5\xBB", "\xB6i\xAB\xD7:70% \xA5\xBC\xC0x\xBA\xA1", "\xAD\xAB\xB6q:4",
        // its description, 16 bytes a line
        "\xB1\xBE\xAA\xEC\xB6\xA5\xA7\xDE\xAF\xE0\xAE\xC9\xA1" "A\xB1N", "\xA6P\xAE\xC9\xA6\xDB\xB0\xCA\xC0x\xA6s\xAAZ\xA5\\",
        "\xB8g\xC5\xE7\xAD\xC8+3000"},
       "\xA5\xF4\xB0\xC8\xB9" "D\xA8\xE3"},
      {"a finished plated gem", 56103, 0, 0, 0,
       {"<Gem>", "\xAD\xAB\xB6q:4", "\xC1\xE1\xBF\xC4:\xA1\xB9\xA1\xB9\xA1\xB9\xA1\xB9\xA1\xB9",
        "\xA6\xB9\xC4_\xA5\xDB\xB5L\xAAk\xA6" "A\xC1\xE1\xBF\xC4"},
       "\xAAZ\xB1N\xC4_\xA5\xDB"},
      {"war equipment: its kind only", 5004, 10, 20, 123, {"<Blade>"},
       "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xA4M\xC3\xFE)"},
      {"an accumulation item counts uses", 65240, 3, 9, 0,
       {"<Charm>", "\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6:3/9", "\xAD\xAB\xB6q:4"}, "\xC2\xF8\xB3" "f"},
      {"an item of limited use ends with how often it may be used", 65155, 0, 0, 0,
       {"<Token>", "\xAD\xAB\xB6q:4", "\xA5i\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6\xA1G" "3"}, "\xC2\xF8\xB3" "f"},  // 可使用次數：3
  };
  for (const Case& c : cases) {
    // One pop-up composes all rows in turn, so Compose must replace what the row before left. The
    // blade after the gem, for instance, needs PreciousNameFlag back at 0 although the gem set it
    // to 1.
    w.popup.Compose(c.id, 0, c.current, c.maximum, c.attribute);
    EXPECT_EQ(w.popup.Lines, c.lines) << c.name;
    EXPECT_EQ(w.popup.KindText, c.kind) << c.name;
    EXPECT_EQ(w.popup.AttributeLine, c.attribute != 0 && c.id != 5004 ? 1 : 0) << c.name;
    EXPECT_EQ(PreciousNameFlag, c.id == 56103 ? 1 : 0) << c.name;
    EXPECT_EQ(w.popup.UseCountLines, c.id == 65155 ? 1 : 0) << c.name;
  }
}

TEST(ItemPopupTest, BottomTextsAndPlacement) {
  PopupWorld w;
  ObjDataRecord& armour = w.Item(5101, 20, "Mail");
  armour.requirementKinds = {7, 0, 1};
  armour.requirementLevels = {10, 0, 0};
  // The level 20 character meets the required level 10, so the refusal comes from the zero
  // permissions alone.
  armour.classPermissions = {0, 0, 0};
  w.popup.ShowItemHint(5101, 790, 590, 3, 5, 9, 0);
  // At 790, 590 the pop-up is held back from the corner: 780 - 264 gives 516 and 580 - 160 gives
  // 420. At 0, 0 further down it stands 20 to the right of and below the point.
  EXPECT_EQ(w.popup.Left, 780 - 264);
  EXPECT_EQ(w.popup.Top, 580 - 160);
  EXPECT_EQ(w.ui.handler.Popup, &w.popup);
  EXPECT_EQ(w.popup.RefusalText, "\xB5L\xAAk\xB8\xCB\xB3\xC6\xA6\xB9\xAA\xAB\xAB~");  // 無法裝備此物品
  EXPECT_EQ(w.popup.PrizeText, "\xBC\xFA\xAB~\xBC\xC6\xB6q\xA1G" "3");                  // 獎品數量：3
  EXPECT_EQ(w.popup.RepairText, "");
  w.popup.ShowItemHint(5101, 0, 0, 0, 5, 9, 0);
  EXPECT_EQ(w.popup.Left, 20);
  EXPECT_EQ(w.popup.Top, 20);
  EXPECT_EQ(w.popup.PrizeShown, 0);

  w.Item(5102, 205, "\xAFu\xBA\x6A").requirementKinds[2] = 0;  // a true-named mount weapon that cannot be repaired
  w.popup.Compose(5102, 0, 1, 2, 0);
  EXPECT_EQ(w.popup.RepairText, "\xA4\xA3\xA5i\xAD\xD7\xB4_");  // 不可修復
  EXPECT_EQ(PreciousNameFlag, 1);
}

// The refusal shares the bottom line with the not-repairable text at its left: the two stand side
// by side, neither over the other, and the refusal ends inside the pop-up.
TEST(ItemPopupTest, TheRefusalFollowsTheNotRepairableTextOnTheBottomLine) {
  PopupWorld w;
  InkFont font(w.ui.dxDraw);
  ObjDataRecord& sword = w.Item(5103, 5, "Sword");
  sword.requirementKinds[2] = 0;
  sword.classPermissions = {0, 0, 0};
  w.popup.ShowItemHint(5103, 400, 300, 0, 5, 9, 0);
  ASSERT_FALSE(w.popup.RepairText.empty());
  ASSERT_FALSE(w.popup.RefusalText.empty());
  // Cleared after the hint is set up, so the pixels measured come from Draw alone.
  w.ui.dxDraw.Surface().Fill(0);
  w.popup.Draw();
  // Each text is found by its own colour. The pixel counts are asserted before the boxes are
  // compared, because the box of a text that was not drawn would say nothing.
  const InkBox repair = Ink_BoxOf(w.ui.dxDraw.Surface(), 0xFC00);
  const InkBox refusal = Ink_BoxOf(w.ui.dxDraw.Surface(), 0xF800);
  ASSERT_GT(repair.pixels, 0);
  ASSERT_GT(refusal.pixels, 0);
  // Strictly less, so the two texts share no column; equal top and height then put them on one
  // line.
  EXPECT_LT(repair.right, refusal.left);
  EXPECT_EQ(refusal.top, repair.top);
  EXPECT_EQ(refusal.Height(), repair.Height());
  EXPECT_LE(refusal.right, w.popup.Left + Tk_ItemRedeForm::kWidth);
  EXPECT_EQ(refusal.left, w.popup.Left + 80);
}

}  // namespace
}  // namespace qel::test
