// A double-clicked item through its questions and picks to the exact request it sends, and the
// work tools aimed at objects, players and map points.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/event_manager.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/work_materials.h"
#include "items/item_use_gates.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "panels/panel_fixtures.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "render/map_view.h"
#include "ui/cursor.h"
#include "world/work_obj.h"

namespace qel::item_actions {
namespace {

constexpr const char* kChooseItem = "\xBD\xD0\xC2I\xBF\xEF\xAB\xFC\xA9w\xAA\xBA\xAA\xAB\xAB~";  // 請點選指定的物品
// The literal is split after \xAB because a hex escape takes in each hex digit that follows it:
// \xABC would be read as one escape, too large for a char. The same goes for the other splits
// before A to F, a to f or a digit.
constexpr const char* kNeedBronze = "\xBB\xDD\xA8\xCF\xA5\xCE\xB9L\xAB" "C\xBB\xC9\xC6_\xB0\xCD\xA1" "A\xA4~\xAF\xE0\xA5\xCE";  // 需使用過青銅鑰匙，才能用
constexpr const char* kNoAmount = "\xA5\xB2\xB6\xB7\xA6\xB3\xBF\xE9\xA4J\xAA\xF7\xC3" "B";  // 必須有輸入金額
constexpr const char* kInvalidAttack = "\xA6\xB9\xAC\xB0\xB5L\xAE\xC4\xA7\xF0\xC0\xBB";  // 此為無效攻擊
constexpr const char* kCannotHere = "\xA7" "A\xB5L\xAAk\xA6" "b\xB3o\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 你無法在這使用此物品
constexpr const char* kTooFar = "\xB6Z\xC2\xF7\xB9L\xBB\xB7\xA1" "A\xB5L\xAAk\xA4u\xA7@";  // 距離過遠，無法工作
constexpr const char* kWrongTool = "\xA4u\xA8\xE3\xA4\xA3\xA5\xBF\xBD" "T";  // 工具不正確
constexpr const char* kCheckSkills = "\xA7\xDA\xAA\xBA\xB1\xF8\xA5\xF3\xA8\xAC\xB0\xF7\xB6\xDC?\xA7\xDA\xC1\xD9\xACO\xC0\xCB\xAC" "d\xA4@\xA4U\xA7" "a";  // 我的條件足夠嗎?我還是檢查一下吧
constexpr const char* kCannotUseYet = "\xB1z\xA9|\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 您尚無法使用此物品

// 物品欄位不足無法兌換物品
constexpr const char* kNoExchangeRoom =
    "\xAA\xAB\xAB~\xC4\xE6\xA6\xEC\xA4\xA3\xA8\xAC\xB5L\xAAk\xA7I\xB4\xAB\xAA\xAB\xAB~";
// 在工作前記得先看看腳伕的工作內容
constexpr const char* kPorterNote =
    "\xA6" "b\xA4u\xA7@\xAB" "e\xB0O\xB1o\xA5\xFD\xAC\xDD\xAC\xDD\xB8}\xA5\xED\xAA\xBA\xA4u\xA7@\xA4\xBA\xAE" "e";

TItemRec5 Rec(std::uint16_t id, std::uint8_t hi, std::uint8_t lo) { return {id, hi, lo, 0}; }

// The layout is one byte 19, one byte for sub, the five record bytes and one byte for the bag
// position, eight in all. Tests that compare substr(0, 8) therefore check the whole item request
// and leave out what follows it.
std::string ItemMsg(int sub, const TItemRec5& item, int position) {
  return TNetMessage(19, static_cast<std::uint8_t>(sub)).Raw(item.Wire()).Byte(position).Bytes();
}

// A test fills the bag in w, starts an item with Use, hands the picked target to the cursor with
// Click where one is needed, and reads the bytes sent from w.link or the refusal from
// w.LastPrompt. The members are destroyed in reverse order, so cursorGuard goes before the cursor
// that it put in g_Cursor.
class ItemActions : public ::testing::Test {
 public:
  ItemActions() {
    w.role.Hp = 100;
    w.role.Sp = 100;
    w.role.Level = 100;
    w.role.MapNo = 1200;
    other = w.men.GetMan(w.men.AddMan(55));
    // The screen cursor is held outside the fixture, so it is set back here and in the destructor;
    // a designation left on by one test would get items refused in the next.
    ItemUse_SetScreenCursor(kDefaultScreenCursor);
  }
  ~ItemActions() override { ItemUse_SetScreenCursor(kDefaultScreenCursor); }
  void Use(int position) {
    const TBagSlotRec* slot = w.role.BagSlot(position);
    Tk_ItemImage::UseItem(slot ? slot->ItemId : 0, position);
  }
  // What one double click at a position sends (only the message's head for the plain use, whose
  // check value varies).
  std::string SentBy(int position) {
    Use(position);
    const std::vector<std::string> sent = w.link.Take();
    return sent.empty() ? std::string() : sent.front();
  }
  void Click(TObject* target) { cursor.FinishTarget(target); }

  test::BagWorld w;
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  Tcs_Man* other = nullptr;
};

TEST_F(ItemActions, EachItemSendsItsOwnRequest) {
  struct Case {
    const char* name;
    test::BagSlotSpec slot;
    std::function<void(ItemActions&)> setup;
    std::string expected;  // the request; "" for none
  };
  const Case cases[] = {
      {"revival while dead", {65030, 3, 3, 1, 9}, [](ItemActions& t) { t.w.role.State = 16; t.w.role.Hp = 0; },
       ItemMsg(12, Rec(65030, 3, 3), 1)},
      {"experience scroll", {30002, 4, 5, 1, 9}, nullptr, ItemMsg(47, Rec(30002, 4, 5), 1)},
      {"job scroll", {56407, 4, 5, 1, 0}, nullptr, ItemMsg(49, Rec(56407, 4, 5), 1)},
      {"post station scroll", {65074, 4, 5, 1, 9}, [](ItemActions& t) { t.w.role.MapNo = 1200; },
       TNetMessage(19, 23, 1).Raw(Rec(65074, 4, 5).Wire()).Byte(1).Bytes()},
      {"recall scroll", {65045, 0, 1, 1, 9, 2}, nullptr, ItemMsg(19, Rec(65045, 0, 1), 1)},
      {"an unlisted item of another use kind", {31009, 0, 1, 1, 3, 2}, nullptr, ""},
      {"the love letter waits for its editor", {54010, 0, 1, 1, 9, 2}, nullptr, ""},
  };
  for (const Case& c : cases) {
    // The first row leaves the character dead with Hp 0, so these are put back for each row. Its
    // setup runs last, after Fill, so what it sets is what the use sees.
    w.role.Bag.clear();
    w.role.State = 0;
    w.role.Hp = 100;
    w.Fill({c.slot});
    if (c.setup) c.setup(*this);
    EXPECT_EQ(SentBy(1), c.expected) << c.name;
  }
}

TEST_F(ItemActions, AWarSteedClaimKeepsTheSteedBesideAndTakesTheClaimedOneOut) {
  // 3, 1 puts the steed into keeping and 1, 1 takes one out. With a steed beside, keep has to go
  // out before takeOut, and the claim's own item request comes last.
  const std::string keep = TNetMessage(73, 3, 1).Bytes(), takeOut = TNetMessage(73, 1, 1).Bytes();
  struct Case {
    const char* name;
    std::uint8_t steedLevel;
    std::uint8_t riding;
    bool assisted;
    std::vector<std::string> sent;  // the claim's item request follows the last one
  };
  const Case cases[] = {
      {"no steed yet", 0, 0, false, {takeOut}},
      {"a steed beside goes into keeping first", 12, 0, false, {keep, takeOut}},
      {"riding the steed refuses", 12, 3, false, {}},
      {"assisted practice refuses", 0, 0, true, {}},
  };
  for (const Case& c : cases) {
    w.role.Bag.clear();
    w.Fill({{65146, 0, 1, 1, 9, 2}});
    w.role.Steed.level = c.steedLevel;
    w.role.Riding = c.riding;
    AssistedPracticeOn = c.assisted;
    Use(1);
    // The flag is global. It is cleared before the ASSERT below, which could leave the test early
    // and pass the flag on to later tests.
    AssistedPracticeOn = false;
    std::vector<std::string> sent = w.link.Take();
    // The claim's request is checked and popped first, so the rest can be compared whole. A
    // refused claim must send nothing, not even a steed message.
    if (!c.sent.empty()) {
      ASSERT_FALSE(sent.empty()) << c.name;
      EXPECT_EQ(sent.back().substr(0, 8), ItemMsg(32, Rec(65146, 0, 1), 1)) << c.name;
      sent.pop_back();
    }
    EXPECT_EQ(sent, c.sent) << c.name;
  }
}

TEST_F(ItemActions, AClaimFreesAHiddenPetWindow) {
  PetsHandle_Create()->ShowForm(TPetsHandle::kBuy);
  ASSERT_NE(g_SegaForm, nullptr);
  // The window is hidden but not freed, so g_SegaForm still points to it; the claim has to free it
  // and still send its request.
  g_SegaForm->SetVisible(false);
  w.Fill({{65146, 0, 1, 1, 9, 2}});
  Use(1);
  EXPECT_EQ(g_SegaForm, nullptr);
  EXPECT_FALSE(w.link.Take().empty());
  PetsHandle_FreeAll();
}

TEST_F(ItemActions, AnExchangeItemSaysWhatRoomIsShort) {
  w.Fill({{57020, 0, 1, 1, 9, 2}});
  w.role.BagCapacity = 4;
  Use(1);
  EXPECT_EQ(w.LastPrompt(), kNoExchangeRoom);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(ItemActions, KeysNeedTheKeyBeforeThem) {
  w.Fill({{63045, 0, 1, 1, 9, 2}});
  Use(1);
  EXPECT_EQ(w.LastPrompt(), kNeedBronze);
  EXPECT_TRUE(w.link.Take().empty());
  // This progress is what 63045 asks for. The use raises it to 20000000 as the request goes out,
  // without an answer from the server.
  w.role.KeyProgress = 10000000;
  const std::string sent = SentBy(1);
  EXPECT_EQ(sent.substr(0, 8), ItemMsg(1, Rec(63045, 0, 1), 1));
  EXPECT_EQ(w.role.KeyProgress, 20000000);
}

TEST_F(ItemActions, DesignationCursorWaitsForADrawItem) {
  w.Fill({{65312, 0, 1, 1, 9, 2}, {65315, 0, 1, 1, 9, 2}, {30002, 4, 5, 1, 9}});
  EXPECT_EQ(SentBy(1).substr(0, 8), ItemMsg(1, Rec(65312, 0, 1), 1));
  EXPECT_EQ(ItemUse_ScreenCursor(), kDesignationCursor);
  Use(3);  // another item is refused and the designation ends
  EXPECT_EQ(w.LastPrompt(), kChooseItem);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(ItemUse_ScreenCursor(), kDefaultScreenCursor);
  // Called for its effect: it turns the designation on again and empties the link, so the next
  // SentBy returns the draw request and not this plain use.
  SentBy(1);
  EXPECT_EQ(SentBy(2), TNetMessage(19, 72, 1).Word(65315).Bytes());
  EXPECT_EQ(ItemUse_ScreenCursor(), kDefaultScreenCursor);
  EXPECT_FALSE(w.bag.Visible);
}

TEST_F(ItemActions, PicksFinishTheUseOnTheClickedPlayer) {
  w.Fill({{51510, 0, 3, 3, 9, 2}, {51912, 0, 2, 2, 9, 2}, {51916, 0, 1, 1, 9, 2}, {53014, 0, 4, 4, 9, 2}});
  Tcs_Man* own = w.men.GetOwnMan();
  // A flower on another player: the use on a chosen player with one piece.
  Use(1);
  Click(other);
  // The slot holds 0, 3 but the request carries 0, 1, one piece of the stack, followed by the bag
  // position and the player number 55.
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 9).Raw(Rec(51510, 0, 1).Wire()).Byte(1).Long(55).Bytes());
  EXPECT_EQ(cursor.Shape, 0);
  // The gift box on oneself sends the plain use with the slot's own bytes; on a dead player nothing.
  Use(2);
  Click(own);
  EXPECT_EQ(w.link.TakeOne().substr(0, 8), ItemMsg(1, Rec(51912, 0, 2), 2));
  other->State = 16;
  Use(2);
  Click(other);
  EXPECT_TRUE(w.link.Take().empty());
  // A thrown item on the own character is no attack.
  Use(4);
  Click(own);
  EXPECT_EQ(w.LastPrompt(), kInvalidAttack);
  other->State = 0;
  Use(4);
  Click(other);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 27, 1).Raw(Rec(53014, 0, 1).Wire()).Byte(4).Long(55).Bytes());
  // Gift money: the amount is asked; 0 is refused, an amount goes out.
  Use(3);
  Click(other);
  // The amount input keeps the target's number in CallerValue, and the test plays its answer by
  // calling SendGiftAmount with that 55. The call names neither item nor position, so it relies on
  // what Use(3) left behind. The refused 0 must not lose that, as the 500 still goes out for
  // position 3.
  EXPECT_EQ(w.input.CallerValue, 55);
  Tk_ItemImage::SendGiftAmount(true, 0, 55);
  EXPECT_EQ(w.LastPrompt(), kNoAmount);
  EXPECT_TRUE(w.link.Take().empty());
  Tk_ItemImage::SendGiftAmount(true, 500, 55);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 30).Raw(Rec(51916, 0, 1).Wire()).Byte(3).Long(55).Long(500).Bytes());
}

// The character stands at 1000, 1000 in the middle of a work area from 900 to 1100 on map 1222, so
// that reach and the area's edge can be tested apart. Tests that set another MapNo leave this area
// behind.
class ToolUse : public ItemActions {
 protected:
  ToolUse() {
    w.role.MapNo = 1222;  // sub-scene 22: gathering
    w.role.PosX = 1000;
    w.role.PosY = 1000;
    events.Regions(16).resize(2);
    events.Regions(16)[1] = {1222, 900, 900, 1100, 1100};
  }
  // Aims the tool at position 1 with a click at the map point (view origin 0, 0).
  void AimAt(int x, int y, TObject* target = nullptr) {
    // Use comes first to start the tool. The mouse must be in place before Click, which passes no
    // target: the point and the site are taken from the handler.
    Use(1);
    w.ui.handler.MouseX = x;
    w.ui.handler.MouseY = y;
    w.ui.handler.UnderMouse = target;  // the pick reads the site under the mouse
    Click(nullptr);
  }
  Tok_eventManager events;
  test::ScopedGlobal<Tok_eventManager> eventsGuard{g_EventManager, &events};
};

TEST_F(ToolUse, GatheringInAnAreaChecksDistanceEdgesAndTools) {
  w.Fill({{26006, 50, 50, 1, 0}});
  EXPECT_EQ(w.role.WorkToolSlot, 0);
  // 1201 is 201 away and also outside the area; the too-far line shows that distance is tested
  // first.
  AimAt(1201, 1000);
  EXPECT_EQ(w.LastPrompt(), kTooFar);
  AimAt(1100, 1100);  // in reach, on the area's corner
  // The last prompt may still be the too-far line, so it is WorkKind 2 that shows the work began
  // on the corner.
  EXPECT_NE(w.LastPrompt(), kCannotHere);
  EXPECT_EQ(w.men.GetOwnMan()->WorkKind, 2);
  // 101 away is still in reach, but one past the area's right edge.
  AimAt(1101, 1000);
  EXPECT_EQ(w.LastPrompt(), kCannotHere);
}

TEST_F(ToolUse, AHiredPorterIsRecalledWhenGatheringWhereHeWorks) {
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  const int entryBefore = MapSupplyEntry;
  w.Fill({{26006, 50, 50, 1, 0}, {26004, 50, 50, 1, 0}});
  struct Case {
    bool hired;
    int entry;
    int position;
    std::size_t notices;
  };
  // The first row meets all conditions and shows the note. Each other row breaks one of them:
  // nobody hired, entry -1, or the processing tool at position 2.
  const Case cases[] = {{true, 3, 1, 1}, {false, 3, 1, 0}, {true, -1, 1, 0}, {true, 3, 2, 0}};
  for (const Case& c : cases) {
    w.role.PorterWork = c.hired ? 1 : 0;
    MapSupplyEntry = c.entry;
    notice.shown.clear();
    Use(c.position);  // a gathering tool, or (position 2) a processing one
    EXPECT_EQ(notice.shown.size(), c.notices) << c.hired << c.entry << c.position;
  }
  w.role.PorterWork = 1;
  MapSupplyEntry = 3;
  Use(1);
  EXPECT_EQ(notice.shown, std::vector<std::string>{std::string(kPorterNote) + "@5000"});
  MapSupplyEntry = entryBefore;
}

TEST_F(ToolUse, TradeHallNeedsTheLastToolAndTheSkills) {
  w.role.MapNo = 1272;
  Tcs_WorkObj field;
  field.Kind = 1;
  w.Fill({{26053, 50, 50, 1, 0}, {26047, 50, 50, 1, 0}});
  // One job skill at 99 does not satisfy the hall: the right tool gets as far as the skill line.
  w.role.JobSkills[1].Level = 99;
  AimAt(1000, 1000, &field);
  EXPECT_EQ(w.LastPrompt(), kCheckSkills);
  // 26047 now stands at position 1. The skills are still short, yet the tool line comes, so the
  // tool is tested first.
  w.role.Bag.erase(w.role.Bag.begin());
  AimAt(1000, 1000, &field);
  EXPECT_EQ(w.LastPrompt(), kWrongTool);
}

TEST_F(ToolUse, ReliefToolOnAnotherKindOfSite) {
  w.role.MapNo = 1238;
  w.Fill({{26024, 50, 50, 1, 0}, {61601, 0, 1, 1, 0, 2}});
  Tcs_WorkObj site;
  site.Kind = 23;
  AimAt(1000, 1000, &site);
  EXPECT_EQ(w.LastPrompt(), kCannotHere);
}

TEST_F(ToolUse, WorldMapItemWaitsForTheNoviceItem) {
  w.Fill({{65008, 5, 5, 1, 9}, {62001, 0, 1, 1, 0, 2}});
  Use(1);
  EXPECT_EQ(w.LastPrompt(), kCannotUseYet);
}

}  // namespace
}  // namespace qel::item_actions
