// Items used on a named player and the bookmark items: the pick-one list and its callback
// contract, the friend and sworn-brother names offered and checked, the requests they send, and
// the bookmark window's travel, storing and notes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamebase/contact_tables.h"
#include "net/net_message.h"
#include "options/combo_list_form.h"
#include "options/send_jump_form.h"
#include "panels/bag_fixture.h"
#include "panels/edit_blurb_form.h"
#include "ui/combo_box2.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "world/man.h"
#include "world/player_manager.h"

namespace qel::named_items {
namespace {

// 非義兄弟，無法使用
constexpr const char* kNotSworn = "\xAB\x44\xB8\x71\xA5\x53\xA7\xCC\xA1\x41\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE";
// 請先設置儲存點
constexpr const char* kNotSet = "\xBD\xD0\xA5\xFD\xB3\x5D\xB8\x6D\xC0\x78\xA6\x73\xC2\x49";
constexpr const char* kEnterName = "\xBD\xD0\xBF\xE9\xA4\x4A\xA9\x6D\xA6\x57";  // 請輸入姓名
constexpr const char* kFailed = "\xBF\xEF\xBE\xDC\xA5\xA2\xB1\xD1";              // 選擇失敗
// 地點簡述
constexpr const char* kDefaultNote = "\xA6\x61\xC2\x49\xC2\xB2\xAD\x7A";

// Accepts a typed name in the open list.
void TypeAndAccept(const std::string& name) {
  ASSERT_NE(g_ComBoListform, nullptr);
  g_ComBoListform->PickBox->EditField()->SetText(name);
  g_ComBoListform->Ok();
}

TEST(PickOneList, RowsFollowTheTextsAndOkCallsTwiceWithAText) {
  test::HeadlessUi ui;
  std::vector<std::pair<bool, std::string>> calls;
  const auto record = [&](bool ok, const std::string& text) { calls.emplace_back(ok, text); };
  TK_ComBoListform& three = TK_ComBoListform::OpenWithList({"A", "B", "C"}, record);
  EXPECT_EQ(three.PickBox->VisibleRows, 3);
  EXPECT_EQ(three.PickBox->ScrollOn, 0);
  EXPECT_TRUE(three.Visible);
  TypeAndAccept("Zed");  // typed, not picked
  EXPECT_EQ(calls, (std::vector<std::pair<bool, std::string>>{{true, "Zed"}, {false, ""}}));
  EXPECT_EQ(g_ComBoListform, nullptr);

  calls.clear();
  TK_ComBoListform& eight = TK_ComBoListform::OpenWithList({"1", "2", "3", "4", "5", "6", "7", "8"}, record);
  EXPECT_EQ(eight.PickBox->VisibleRows, 6);
  EXPECT_EQ(eight.PickBox->ScrollOn, 1);
  EXPECT_EQ(eight.PickBox->EditField()->MaxLength, 16);
  // A second opening appends and takes the new callback.
  std::vector<std::pair<bool, std::string>> second;
  TK_ComBoListform::OpenWithList({"9"}, [&](bool ok, const std::string& t) { second.emplace_back(ok, t); });
  EXPECT_EQ(eight.Texts.size(), 9u);
  eight.Ok();  // an empty field: only the closing call
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(second, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
  ComBoList_FreeRetired();
}

class NamedItems : public ::testing::Test {
 public:
  NamedItems() {
    ContactTables::SetName(w.sets, kContactFriends, 0, "Ann");
    ContactTables::SetName(w.sets, kContactFriends, 2, "Cy");
    ContactTables::SetName(w.sets, kContactSworn, 0, "Bo");
    ContactTables::SetName(w.sets, kContactSworn, 1, "Di");
    players.SetName(players.AddPlayer(80), "Bo");
    players.SetName(players.AddPlayer(81), "Ann");
  }
  ~NamedItems() override { ComBoList_FreeRetired(); }
  void Use(int position) { Tk_ItemImage::UseItem(w.role.BagSlot(position)->ItemId, position); }

  test::BagWorld w;
  Tcs_PlayerManager players;
  test::ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
};

TEST_F(NamedItems, FriendItemsOfferTheFriendListAndSendTheChosenName) {
  w.Fill({{65036, 0, 1, 1, 9, 2}});
  Use(1);
  ASSERT_NE(g_ComBoListform, nullptr);
  EXPECT_EQ(g_ComBoListform->Texts, (std::vector<std::string>{"Ann", "Cy"}));  // every friend with a name
  TypeAndAccept("Cy");
  EXPECT_EQ(w.link.Take(),
            std::vector<std::string>{TNetMessage(19, 17, 1).Raw(TItemRec5{65036, 0, 1, 0}.Wire()).Byte(1).Str8("Cy").Bytes()});
  // Cancelled: nothing goes and the item is no longer pending, so the steed's skill takes the
  // next pick.
  Use(1);
  g_ComBoListform->Cancel();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.bag.PendingItem.ItemId, 0);
  w.bag.AskFriendName(TItemRec5{}, 0);
  TypeAndAccept("Ann");
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{TNetMessage(73, 4, 2).Byte(6).Raw("Ann").Bytes()});
  // An empty friend list still gives one row.
  for (int i = 0; i < ContactTables::kSlots; ++i) ContactTables::ClearSlot(w.sets, kContactFriends, i);
  Use(1);
  EXPECT_EQ(g_ComBoListform->Texts, std::vector<std::string>{""});
}

TEST_F(NamedItems, SwornItemsOfferTheOnlineBrothersAndAcceptAnyOfTheList) {
  w.Fill({{65172, 0, 2, 1, 9, 2}});
  Use(1);
  ASSERT_NE(g_ComBoListform, nullptr);
  EXPECT_EQ(g_ComBoListform->Texts, std::vector<std::string>{"Bo"});
  // A friend who is no sworn brother is refused and the item stays pending.
  TypeAndAccept("Ann");
  EXPECT_TRUE(w.link.Take().empty());
  bool refused = false;
  for (const TPromptLine& line : w.prompt.Lines) refused |= line.Text.substr(0, line.Length) == kNotSworn;
  EXPECT_TRUE(refused);
  EXPECT_EQ(w.bag.PendingItem.ItemId, 65172);
  // A brother typed by hand counts though he was not offered.
  Use(1);
  TypeAndAccept("Di");
  EXPECT_EQ(w.link.Take(),
            std::vector<std::string>{TNetMessage(19, 35).Raw(TItemRec5{65172, 0, 1, 0}.Wire()).Byte(1).Str8("Di").Bytes()});
  EXPECT_EQ(w.bag.PendingItem.ItemId, 0);
}

TEST_F(NamedItems, LoveMessagesGoToATypedOrClickedPlayer) {
  w.role.MapNo = 140;  // a village street (sub-scene 40), where the friend and bookmark items are refused
  w.Fill({{54010, 0, 1, 1, 9, 2}});
  Use(1);
  ASSERT_EQ(w.prompt.QuestionCount(), 1);
  const TK_AMessage asked = w.prompt.Questions.front();
  EXPECT_EQ(asked.Text, kEnterName);
  ASSERT_NE(g_EditBlurbForm, nullptr);
  EXPECT_FALSE(g_EditBlurbForm->Visible);
  EXPECT_EQ(g_EditBlurbForm->ItemData.ItemId, 54010);
  // Typed: an offline name fails; an online one opens the editor for that player.
  asked.OnText(true, asked.Text);
  ASSERT_TRUE(w.input.OnText);
  w.input.OnText(true, "Nobody");
  EXPECT_EQ(w.LastPrompt(), kFailed);
  w.bag.OnLoveTargetTyped(true, "Bo");
  EXPECT_TRUE(g_EditBlurbForm->Visible);
  EXPECT_EQ(g_EditBlurbForm->EditMode, Tk_EditBlurbForm::kItemLove);
  EXPECT_EQ(g_EditBlurbForm->Number, 80);
  EXPECT_EQ(g_EditBlurbForm->Label1->Caption, std::string("\xB9\xEF\xB6\x48:") + "Bo");  // 對象:
  // Clicked: only a character will do.
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  w.bag.OnLoveTargetMode(false, asked.Text);
  cursor.FinishTarget(nullptr);
  EXPECT_EQ(w.LastPrompt(), kFailed);
  w.bag.OnLoveTargetMode(false, asked.Text);
  Tcs_Man* bo = w.men.GetMan(w.men.AddMan(81));
  bo->Name = "Ann";
  cursor.FinishTarget(bo);
  EXPECT_EQ(g_EditBlurbForm->Number, 81);
  EditBlurb_FreeRetired();
}

TEST_F(NamedItems, BookmarksTravelOnlyWhenSetAndKeepTheirNotes) {
  SendJump_CreateForm();
  ASSERT_NE(g_SendJumpform, nullptr);
  TK_SendJumpform& form = *g_SendJumpform;
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(TK_SendJumpform::Note(n), kDefaultNote) << n;
  EXPECT_EQ(w.sets.Byte(SetsLayout::kBookmarkNote2), 8);  // stored in the settings
  w.Fill({{65085, 0, 3, 1, 9, 2}});
  Use(1);
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.BagSlot, 1);
  form.TravelTo(1);  // nothing stored yet
  EXPECT_EQ(w.LastPrompt(), kNotSet);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(w.link.Take().empty());
  // The server's list: bookmarks 1 and 3; a number outside 1..3 ends it.
  std::string list = std::string{3, 1, 5, 0} + std::string{100, 0, static_cast<char>(200), 0} +
                     std::string{3, 7, 0, 1, 0, 2, 0} + std::string{4, 9, 0, 9, 0, 9, 0};
  form.SetBookmarks(list);
  EXPECT_EQ(form.Marks, (std::array<std::uint16_t, 3>{5, 0, 7}));
  EXPECT_EQ(form.Coordinates[0]->Caption, "(100,200)");
  Use(1);
  form.StoreHere(2);
  form.TravelTo(1);
  const TItemRec5 scroll{65085, 0, 1, 0};  // one piece of the stack
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{TNetMessage(19, 28).Byte(1).Raw(scroll.Wire()).Byte(1).Byte(2).Bytes(),
                                                     TNetMessage(19, 28).Byte(2).Raw(scroll.Wire()).Byte(1).Byte(1).Bytes()}));
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(form.BagSlot, 0);
  // Notes: only for a set bookmark, at most 8 bytes, never empty.
  form.EditNote(2);
  EXPECT_FALSE(form.NoteEditor->Visible);
  form.EditNote(3);
  ASSERT_TRUE(form.NoteEditor->Visible);
  form.NoteEditor->SetText("");
  form.NoteEntered();
  EXPECT_EQ(TK_SendJumpform::Note(3), kDefaultNote);
  form.EditNote(3);
  form.NoteEditor->SetText("Riverside");
  form.NoteEntered();
  EXPECT_EQ(TK_SendJumpform::Note(3), "Riversid");
  EXPECT_FALSE(form.NoteEditor->Visible);
  SendJump_FreeForm();
}

}  // namespace
}  // namespace qel::named_items
