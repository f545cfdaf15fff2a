// The control base and the window-slot rule.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

// Turns a list such as "4, 13-16" into the set 4, 13, 14, 15, 16. Both ends of a range belong to
// it. Blank parts are skipped because std::stoi would throw on them; the blank after a comma does
// no harm, as std::stoi skips leading spaces.
std::set<int> ParseSlots(const std::string& list) {
  std::set<int> out;
  std::stringstream in(list);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (part.find_first_not_of(' ') == std::string::npos) continue;
    auto dash = part.find('-');
    int a = std::stoi(part.substr(0, dash));
    // Without a dash the part is a single slot, so it becomes a range from a to a. In that case
    // the substr above has already taken the whole part, since dash is npos.
    int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
    for (int s = a; s <= b; ++s) out.insert(s);
  }
  return out;
}

// For each open slot r: "except" rows list the slots that may still open, "forbid" rows the
// slots that may not.
struct RowRule {
  // Slot numbers count from 1, while the table and Ui_OpenSlots are indexed from 0.
  int open;
  bool except;
  const char* slots;
};

// Two rows to read the table by: with slot 7 open just 13, 16 and 37 may open, so slot 7 itself is
// refused a second time. With slot 8 open everything may open except the slots listed, so slot 4
// may and slot 5 may not.
const RowRule kRules[] = {
    {1, true, "4, 13, 14, 16, 23, 37, 38"},
    {2, true, "4, 13-16, 21, 23, 37, 38"},
    {3, true, "13, 14, 16, 23, 37"},
    {4, true, "13, 14, 16, 23"},
    {5, true, "13, 14, 16"},
    {6, true, "4, 6, 7, 12-17, 21, 23, 26, 27, 32, 36, 38, 39, 45"},
    {7, true, "13, 16, 37"},
    {8, false, "1-3, 5, 18, 22, 25, 28, 31, 37, 40, 42-44"},
    {9, true, "13, 14, 16, 26, 27, 32, 36, 39"},
    {10, true, "4, 13, 38, 39, 45"},
    {11, true, "4, 11, 13, 14, 38"},
    {12, true, "4, 8, 12-17, 19-21, 23, 29, 32, 38-45"},
    {13, false, "1-3, 5-7, 9, 10, 18"},
    {14, false, ""},
    {15, false, "1-3, 5-7, 9, 10, 18, 24-29, 31, 36, 37"},
    {16, false, "10, 11, 33, 40, 45"},
    {17, false, "10, 11, 40-44"},
    {18, false, "10, 11, 21, 22, 33, 40-44"},
    {19, false, "10, 21, 33, 40-44"},
    {20, false, "10, 11, 33, 40-44"},
    {21, true, "4, 13, 33, 38, 39, 45"},
    {22, true, "13, 14, 39"},
    {23, false, "10, 11"},
    {24, true, "13, 14, 16, 23, 37"},
    {25, true, "13, 14, 16, 23"},
    {26, true, "13, 14, 16, 23"},
    {27, true, "13, 14, 16, 23"},
    {28, true, "13, 14, 16, 23"},
    {29, true, "4, 13, 14, 16, 23, 38, 39, 45"},
    {30, true, "4, 13, 14, 16, 23, 38, 45"},
    {31, false, ""},
    {32, true, "13, 14, 42"},
    {33, true, "4, 13, 14, 21, 33, 38, 39, 45"},
    {34, true, "4, 13-20, 23, 32-35, 38-45"},
    {35, true, "10, 12-15, 17, 19-21, 23, 33, 34, 39"},
    {36, true, "13, 14, 16, 23, 26, 36"},
    {37, true, "2-4, 13-16, 21, 23, 24, 37, 38"},
    {38, true, ""},
    {39, true, ""},
    {40, true, ""},
    {41, true, "13-16, 23, 33, 34"},
    {42, true, "13-15, 23, 33"},
    {43, true, "13-16, 23, 33"},
    {44, true, "13-16, 23, 33"},
    {45, true, "8, 13-15, 19, 23, 45"},
};

// Compares all 45 * 45 cells with the rules above, so a change to the table has to be made in
// kRules as well.
TEST(ExclusivityTable, EveryCellFollowsItsRowRule) {
  const auto& table = Ui_ExclusivityTable();
  // The loop below walks kRules and not the table, so a row missing here would go unchecked
  // without this line.
  ASSERT_EQ(std::size(kRules), 45u);
  for (const RowRule& rule : kRules) {
    std::set<int> listed = ParseSlots(rule.slots);
    for (int s = 1; s <= 45; ++s) {
      // A set counts 0 or 1, which matches the 0 and 1 of the table's cells.
      int allowed = rule.except ? listed.count(s) : !listed.count(s);
      EXPECT_EQ(table[rule.open - 1][s - 1], allowed) << "open slot " << rule.open << ", opening slot " << s;
    }
  }
}

// Supplies the global role and prompt form that the slot rule and the refusal message use. The
// objects are declared before the guards pointing to them, so they are destroyed after them.
class RoleFixture : public ::testing::Test {
 protected:
  HeadlessUi ui;
  Tcs_Role role;
  Tk_RunningForm prompt;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
};

TEST_F(RoleFixture, SlotRuleFollowsOpenWindows) {
  EXPECT_TRUE(Ui_CanOpenWindow(14));
  Ui_OpenSlots[0] = 1;  // slot 1 open
  EXPECT_TRUE(Ui_CanOpenWindow(14));
  // Row 1 lists 14 but not 7, so with slot 1 open the first passes and the second is refused.
  EXPECT_FALSE(Ui_CanOpenWindow(7));
  Ui_OpenSlots.fill(0);
  Ui_OpenSlots[6] = 1;  // slot 7 open
  EXPECT_FALSE(Ui_CanOpenWindow(14));
  Ui_OpenSlots.fill(0);
  Ui_OpenSlots[13] = 1;  // slots 14 and 31 forbid nothing
  Ui_OpenSlots[30] = 1;
  for (int s = 1; s <= 45; ++s) EXPECT_TRUE(Ui_CanOpenWindow(s)) << s;
  // 0 and 200 lie outside the table's range of 1 to 45. No rule applies to them, so they may open
  // whatever else is open.
  EXPECT_TRUE(Ui_CanOpenWindow(0));
  EXPECT_TRUE(Ui_CanOpenWindow(200));
}

// No slot is marked open here, so each refusal comes from the dead state alone.
TEST_F(RoleFixture, DeadCharacterOpensOnlyItsWindows) {
  role.State = Tcs_Role::kStateDead;
  std::set<int> allowed = {12, 13, 14, 15, 16, 17, 19, 23, 34};
  for (int s = 1; s <= 45; ++s) EXPECT_EQ(Ui_CanOpenWindow(s), allowed.count(s) == 1) << s;
  // Asking writes no message. The prompt line appears when a show is refused, as the next test
  // checks.
  EXPECT_TRUE(prompt.Lines.empty());
}

TEST_F(RoleFixture, RefusedShowChangesNothingAndTellsThePlayer) {
  // The last argument is the window slot. Row 7 does not list 14, so while this window is open the
  // chat window must be refused.
  TestWindow open(nullptr, "open", 0, 0, 10, 10, 7);
  TestWindow chat(nullptr, "chat", 0, 0, 10, 10, 14);
  auto* child = new TestControl(&chat, nullptr, "child", 0, 0, 5, 5);
  open.SetVisible(true);
  EXPECT_EQ(Ui_OpenSlots[6], 1);
  // A refused show must leave no half-done state: the window and its child stay hidden, slot 14
  // stays unmarked, and the one effect is a new prompt line.
  chat.SetVisible(true);
  EXPECT_FALSE(chat.Visible);
  EXPECT_FALSE(child->Visible);
  EXPECT_EQ(Ui_OpenSlots[13], 0);
  ASSERT_EQ(prompt.Lines.size(), 1u);
  // 無法開啟視窗  請先結束其他視窗
  EXPECT_EQ(prompt.Lines[0].Text,
            "\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1");

  Tk_ManOwn own;
  // Slot 7 is still open, but with this mode set the refusal carries a different text.
  own.ActivityMode = 1;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  chat.SetVisible(true);
  // 修練中無法開啟視窗
  EXPECT_EQ(prompt.Lines.back().Text, "\xAD\xD7\xBDm\xA4\xA4\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1");

  // A window whose own cell forbids it is refused a second show and stays open.
  TestWindow bank(nullptr, "bank", 0, 0, 10, 10, 25);
  // Row 7 does not list 25 either, so slot 7 has to be freed before the bank window can open.
  open.SetVisible(false);
  EXPECT_EQ(Ui_OpenSlots[6], 0);
  bank.SetVisible(true);
  EXPECT_TRUE(bank.Visible);
  // Row 25 does not list 25, so the second show is refused. The refusal must not hide the window
  // or clear its slot mark.
  bank.SetVisible(true);
  EXPECT_TRUE(bank.Visible);
  EXPECT_EQ(Ui_OpenSlots[24], 1);
}

TEST_F(RoleFixture, AWindowQueuedTwiceIsShownOnceAndRefusedOnce) {
  TestWindow shop(nullptr, "shop", 0, 0, 10, 10, 25);  // its own cell forbids a second show
  ui.handler.AddForm(&shop);
  ui.handler.QueueShow(&shop);
  ui.handler.QueueShow(&shop);
  // One tick works off both queue entries. The first shows the window and marks slot 25; the
  // second then fails on that mark and adds the single prompt line.
  ui.Tick();
  EXPECT_TRUE(shop.Visible);
  EXPECT_TRUE(shop.Focused);
  EXPECT_EQ(prompt.Lines.size(), 1u);
  EXPECT_TRUE(ui.handler.ShowQueue.empty());  // the refused show is not queued again
}

TEST(ControlBase, VisibilityAndFocusRecursion) {
  TestWindow w(nullptr, "w", 0, 0, 100, 100);
  auto* a = new TestControl(&w, nullptr, "a", 0, 0, 10, 10);
  auto* b = new TestControl(&w, nullptr, "b", 0, 0, 10, 10);
  auto* grandchild = new TestControl(a, nullptr, "g", 0, 0, 5, 5);
  EXPECT_EQ(w.ChildCount, 2);
  EXPECT_EQ(a->Parent, &w);
  // Showing the window shows everything below it at any depth, so a child hidden beforehand does
  // not stay hidden.
  b->SetVisible(false);
  w.SetVisible(true);
  EXPECT_TRUE(b->Visible);
  EXPECT_TRUE(grandchild->Visible);

  a->Focused = grandchild->Focused = true;
  w.Focused = true;
  w.SetFocused(false);
  EXPECT_FALSE(a->Focused);
  EXPECT_TRUE(grandchild->Focused);  // one level only
  // Hiding reaches further than SetFocused(false): it also clears the focus of the grandchild,
  // which the call above had left set.
  w.SetVisible(false);
  EXPECT_FALSE(grandchild->Focused);

  // A null object counts as contained in any control, so callers that mean a real control must
  // test for null themselves.
  EXPECT_TRUE(w.Contains(nullptr));
  EXPECT_TRUE(b->Contains(nullptr));
  EXPECT_TRUE(w.Contains(grandchild));
  EXPECT_FALSE(b->Contains(a));
  EXPECT_TRUE(a->Contains(a));
  EXPECT_FALSE(grandchild->Contains(&w));  // a parent is not held by its child
  const TObject mapObject;                  // what is no control lies in no window
  EXPECT_FALSE(w.Contains(&mapObject));
  EXPECT_EQ(w.FindFocused(), nullptr);

  w.SetWidth(-5);
  w.SetLeft(-5);
  // A negative width becomes 0, whereas a negative position is kept.
  EXPECT_EQ(w.Width, 0);
  EXPECT_EQ(w.Left, -5);

  // The destructor takes the control out of its parent's list, so b moves up to index 0. Neither a
  // nor its child may be used from here on.
  delete a;  // leaves its parent
  EXPECT_EQ(w.ChildCount, 1);
  EXPECT_EQ(w.Children.Get(0), b);
  EXPECT_TRUE(w.Contains(b));
}

TEST(ControlBase, StreamRecordRoundTripAndHintRule) {
  TestWindow w(nullptr, "w", 3, 4, 50, 60);
  w.Value = 7;
  w.Tag = 9;
  w.CaptionX = 1;
  w.CaptionY = 2;
  w.BackColor = 0x1234;
  w.TextColor = 0x5678;
  w.PromptColor = 0x9ABC;
  w.Caption = "ok";
  w.Hint = "hidden";
  ByteWriter out;
  w.SaveToStream(out);
  // Nine 4-byte numbers, three 2-byte colours, a 4-byte length with the two bytes of "ok", and one
  // flag byte: 36 + 6 + 4 + 2 + 1 = 49.
  EXPECT_EQ(out.Size(), 4u * 9 + 6 + 4 + 2 + 1);  // no hint length or bytes while ShowHint is off

  TestWindow r(nullptr, "r", 0, 0, 0, 0);
  // A record saved without its hint must leave the reader's own hint alone, so it is given a value
  // that could be lost.
  r.Hint = "kept";
  ByteReader in(std::span<const std::uint8_t>(out.Data()));
  r.LoadFromStream(in);
  EXPECT_EQ(r.Left, 3);
  EXPECT_EQ(r.Height, 60);
  EXPECT_EQ(r.Tag, 9);
  EXPECT_EQ(r.PromptColor, 0x9ABC);
  EXPECT_EQ(r.Caption, "ok");
  EXPECT_EQ(r.Hint, "kept");

  w.ShowHint = true;
  ByteWriter out2;
  w.SaveToStream(out2);
  ByteReader in2(std::span<const std::uint8_t>(out2.Data()));
  r.LoadFromStream(in2);
  EXPECT_EQ(r.Hint, "hidden");

  // A copy cut two bytes short, so the record ends too early and the reader has to throw. The copy
  // needs its own variable because the reader works on a span of it.
  Bytes broken = out2.Data();
  broken.resize(broken.size() - 2);
  ByteReader in3{std::span<const std::uint8_t>(broken)};
  EXPECT_THROW(r.LoadFromStream(in3), ReadError);
}

// Both kinds of list: a window's children and the window manager's lists, which count their
// entries in each entry and answer an object they count none of at once.
constexpr Twb_ZOrderList::Kind kZOrderKinds[] = {Twb_ZOrderList::kChildren, Twb_ZOrderList::kManager};

TEST(ZOrderList, IndexesOutsideTheListDoNothing) {
  for (Twb_ZOrderList::Kind kind : kZOrderKinds) {
    SCOPED_TRACE(kind);
    Twb_ZOrderList list(kind);
    TestWindow a(nullptr, "a", 0, 0, 1, 1), b(nullptr, "b", 0, 0, 1, 1);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(2), nullptr);
    list.BringToFront(5);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 2);
    // The front is the end of the list: moving index 0 there turns a, b into b, a, so a is last
    // and b gets index 0.
    list.BringToFront(0);
    EXPECT_EQ(list.Last(), &a);
    EXPECT_EQ(list.IndexOf(&b), 0);
  }
}

TEST(ZOrderList, AnEntryListedTwiceIsFoundUntilItsLastCopyGoes) {
  for (Twb_ZOrderList::Kind kind : kZOrderKinds) {
    SCOPED_TRACE(kind);
    // What one listing adds to ManagerListings: 1 for a manager list and 0 for a child list, so
    // the same expectations serve both kinds.
    const std::uint32_t step = kind == Twb_ZOrderList::kManager ? 1 : 0;
    Twb_ZOrderList list(kind), other(kind);
    TestWindow a(nullptr, "a", 0, 0, 1, 1), b(nullptr, "b", 0, 0, 1, 1), c(nullptr, "c", 0, 0, 1, 1);
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    other.Add(&c);  // counted elsewhere, so looked for here and not found
    EXPECT_EQ(list.IndexOf(&c), -1);
    EXPECT_EQ(a.ManagerListings, 2 * step);
    // The list goes from a, b, a to b, a. BringToFront(0) then makes it a, b, and Delete(0) leaves
    // b alone.
    list.Remove(&a);  // the first copy
    EXPECT_EQ(list.IndexOf(&a), 1);
    list.BringToFront(0);
    EXPECT_EQ(list.IndexOf(&a), 0);
    EXPECT_EQ(a.ManagerListings, step);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(&a), -1);
    EXPECT_EQ(a.ManagerListings, 0u);
    EXPECT_EQ(list.IndexOf(&b), 0);
    // Clearing has to take back the count of each entry it drops. The list can be used again
    // afterwards, as the next Add shows.
    list.Clear();
    EXPECT_EQ(list.IndexOf(&b), -1);
    EXPECT_EQ(b.ManagerListings, 0u);
    list.Add(&b);
    EXPECT_EQ(list.IndexOf(&b), 0);
    // c is listed in the other list, so nothing done to this one may change its count.
    EXPECT_EQ(c.ManagerListings, step);
  }
}

}  // namespace
}  // namespace qel::test
