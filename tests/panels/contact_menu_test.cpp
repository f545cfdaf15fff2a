// The contact menu and the note editor: the items by kind and flag, what each item does, notes
// broken every 20 columns and kept through a save and load, and the love messages' requests.
#include <gtest/gtest.h>

#include "panels/contact_fixture.h"
#include "panels/edit_blurb_form.h"
#include "panels/list_ct_form.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/memo.h"

namespace qel::test {
namespace {

const std::string kDelete = "\xA7R\xB0\xA3\xA6W\xB3\xE6";        // 刪除名單
const std::string kWriteNote = "\xB6\xF1\xBCg\xA4\xB6\xB2\xD0";  // 填寫介紹
const std::string kChannelOn = "\xC0W\xB9""D\xB6}\xB1\xD2";      // 頻道開啟
const std::string kChannelOff = "\xC0W\xB9""D\xC3\xF6\xB3\xAC";  // 頻道關閉

struct MenuWorld : ContactWorld {
  MenuWorld() {
    ui.handler.AddForm(&menu);
    Store(kContactFriends, {"Ann", "Bob", "Cy"});
    Store(kContactBlacklist, {"Dan"});
    contacts.ReloadLists();
    menu.Left = 400;
    menu.Top = 100;
  }
  ~MenuWorld() {
    EditBlurb_FreeRetired();
    ui.handler.RemoveForm(&menu);
  }
  // The next click lands on item row `row` of the menu.
  void ChooseRow(int row) {
    ui.handler.MouseX = menu.Left + 10;
    ui.handler.MouseY = menu.Top + 5 + menu.RowHeight() * row + 2;
    ui.handler.UnderMouse = &menu;
    menu.Choose();
  }
  Tk_ListCtForm menu;
  ScopedGlobal<Tk_ListCtForm> menuGuard{g_ListCtForm, &menu};
};

TEST(ContactMenuTest, TheFriendChannelItemFollowsTheFlagAndSwitchesIt) {
  MenuWorld w;
  ContactTables::SetFlag(w.sets, kContactFriends, 1, 1);
  w.menu.Fill(Tk_ListCtForm::kFriend, 0, {}, 1, 1);
  EXPECT_EQ(w.menu.Items, (std::vector<std::string>{kDelete, kWriteNote, kChannelOff}));
  EXPECT_EQ(w.menu.EntryName, "Bob");
  w.ChooseRow(2);
  EXPECT_EQ(ContactTables::Flag(w.sets, kContactFriends, 1), 0);
  EXPECT_EQ(w.menu.MenuKind, Tk_ListCtForm::kNone);
  w.menu.Fill(Tk_ListCtForm::kFriend, 0, {}, ContactTables::Flag(w.sets, kContactFriends, 1), 1);
  EXPECT_EQ(w.menu.Items.back(), kChannelOn);
  // The refuse item of the blacklist puts the name on the block list and takes it off again.
  w.menu.Fill(Tk_ListCtForm::kBlacklisted, 0, {}, 0, 0);
  w.ChooseRow(2);
  EXPECT_EQ(ContactTables::Flag(w.sets, kContactBlacklist, 0), 1);
  EXPECT_EQ(w.own.BlockList, std::vector<std::string>{"Dan"});
  w.menu.Fill(Tk_ListCtForm::kBlacklisted, 0, {}, 1, 0);
  w.ChooseRow(2);
  EXPECT_TRUE(w.own.BlockList.empty());
  // A click below the shown items chooses nothing.
  w.menu.Fill(Tk_ListCtForm::kSworn, 0, {}, 0, 0);
  w.ChooseRow(3);
  EXPECT_FALSE(w.question.Visible);
}

TEST(ContactMenuTest, DeletingAFriendAfterTheQuestionMovesTheOthersUpWithTheirNotes) {
  MenuWorld w;
  ContactTables::SetNote(w.sets, kContactFriends, 2, "Cy's note");
  w.contacts.FriendStates = {0, 2, 5};
  // The right button on Bob's row opens the menu beside the window.
  w.ui.handler.ShowForm(&w.contacts, true);
  w.ui.Frame();
  w.ui.Move(w.contacts.Left + 120, w.contacts.Top + 40 + 17);
  w.ui.Frame();
  w.contacts.DoRightButtonDown(0, 0, 0);
  EXPECT_EQ(w.menu.Left, w.contacts.Left + 200);
  EXPECT_EQ(w.menu.EntryName, "Bob");
  w.ChooseRow(0);
  ASSERT_TRUE(w.question.OnAnswer);
  EXPECT_EQ(w.question.Question, "\xB1z\xBDT\xA9w\xADn\xA7R\xB0\xA3>Bob");  // 您確定要刪除>Bob
  w.question.OnAnswer(true, w.question.A);
  EXPECT_EQ(w.contacts.Lists[kContactFriends], (std::vector<std::string>{"Ann", "Cy"}));
  EXPECT_EQ(ContactTables::Name(w.sets, kContactFriends, 1), "Cy");
  EXPECT_EQ(ContactTables::Note(w.sets, kContactFriends, 1), "Cy's note");
  EXPECT_EQ(ContactTables::Name(w.sets, kContactFriends, 2), "");
  EXPECT_EQ(w.contacts.FriendStates[1], 5);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST(ContactMenuTest, NotesBreakEveryTwentyColumnsWithoutSplittingACharacter) {
  struct Case {
    std::string note, stored;
  };
  const std::string big5 = "\xA4\xA4";  // one two-byte character
  const std::vector<Case> cases = {
      {std::string(20, 'a'), std::string(20, 'a')},
      {std::string(100, 'a'), std::string(20, 'a') + "\r" + std::string(20, 'a') + "\r" + std::string(20, 'a') + "\r" +
                                  std::string(20, 'a') + "\r" + std::string(20, 'a')},
      {std::string(19, 'a') + big5 + "b", std::string(19, 'a') + "\r" + big5 + "b"},
      // Words are broken where the twentieth column ends (the note is read back without its breaks).
      {"MET AT THE VILLAGE WELL", "MET AT THE VILLAGE W\rELL"},
      {std::string(120, 'a'), Tk_EditBlurbForm::BreakNote(std::string(105, 'a'))},
  };
  for (const Case& c : cases) EXPECT_EQ(Tk_EditBlurbForm::BreakNote(c.note), c.stored) << c.note.size();
  EXPECT_EQ(Tk_EditBlurbForm::BreakNote(std::string(100, 'a')).size(), 104u);
  EXPECT_LE(Tk_EditBlurbForm::BreakNote(std::string(120, 'a')).size(), 105u);
  // A full text box of words, and one whose lines all end a byte short of the twentieth column
  // (five breaks): every typed byte is kept.
  const auto unbroken = [](std::string s) {
    std::erase(s, '\r');
    return s;
  };
  std::string words;
  while (words.size() < 100) words += words.size() % 7 == 6 ? " " : "W";
  std::string wide;
  for (int line = 0; line < 5; ++line) {
    for (int k = 0; k < 9; ++k) wide += big5;
    wide += 'a';
  }
  wide += big5 + big5 + "a";
  for (const std::string& typed : {words, wide}) {
    const std::string stored = Tk_EditBlurbForm::BreakNote(typed);
    EXPECT_LE(stored.size(), 105u);
    EXPECT_EQ(unbroken(stored), typed) << typed.size();
  }
}

TEST(ContactMenuTest, TheNoteEditorLoadsTheStoredNoteAndSavesWithTheOkButtonOnly) {
  MenuWorld w;
  ContactTables::SetNote(w.sets, kContactFriends, 2, "old");
  w.menu.Fill(Tk_ListCtForm::kFriend, 2, {}, 0, 0);
  w.ChooseRow(1);
  ASSERT_NE(g_EditBlurbForm, nullptr);
  Tk_EditBlurbForm& editor = *g_EditBlurbForm;
  EXPECT_EQ(editor.Memo->WholeText, "old");
  EXPECT_FALSE(editor.CloseButton->Visible);
  EXPECT_EQ(editor.Label1->Caption, kWriteNote + "0~50\xA6r\xA4\xBA");
  editor.Memo->SetText(std::string(30, 'n'), 0);
  // The pick ends with a click on the text box: nothing is stored.
  w.ui.handler.UnderMouse = editor.Memo;
  w.cursor.FinishTarget(editor.Memo);
  EXPECT_EQ(ContactTables::Note(w.sets, kContactFriends, 2), "old");
  ASSERT_EQ(g_EditBlurbForm, &editor);
  // The OK button stores the broken note and retires the editor.
  w.ui.handler.UnderMouse = editor.OkButton;
  editor.Confirm();
  EXPECT_EQ(g_EditBlurbForm, nullptr);
  const std::string stored = std::string(20, 'n') + "\r" + std::string(10, 'n');
  EXPECT_EQ(ContactTables::Note(w.sets, kContactFriends, 2), stored);
  // The note lives in the settings file at its place and comes back with it.
  const std::string file = w.sets.SaveToBytes();
  EXPECT_EQ(static_cast<std::uint8_t>(file[9 + 8906 + 2 * 106]), stored.size());
  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  EXPECT_EQ(ContactTables::Note(loaded, kContactFriends, 2), stored);
  EXPECT_EQ(ContactTables::Name(loaded, kContactFriends, 2), "Cy");
}

TEST(ContactMenuTest, AChatSpeakerIsFiledAsFriendOrRefusedBlacklistedName) {
  MenuWorld w;
  // Already a friend: filing as blacklisted is refused and nothing changes.
  w.menu.Fill(Tk_ListCtForm::kSpeaker, 0, "Ann", 0, 0);
  w.ChooseRow(1);
  EXPECT_EQ(w.LastPrompt(), "\xB9\xEF\xA4\xE8\xA4w\xACO\xA6n\xA4\xCD");  // 對方已是好友
  EXPECT_EQ(w.contacts.Lists[kContactBlacklist], std::vector<std::string>{"Dan"});
  w.menu.Fill(Tk_ListCtForm::kSpeaker, 0, "Eve", 0, 0);
  w.ChooseRow(2);
  EXPECT_EQ(w.contacts.Lists[kContactBlacklist], (std::vector<std::string>{"Dan", "Eve"}));
  EXPECT_EQ(ContactTables::Flag(w.sets, kContactBlacklist, 1), 1);
  EXPECT_EQ(w.own.BlockList, std::vector<std::string>{"Eve"});
  EXPECT_EQ(w.LastPrompt(), "\xB6\xC2\xA6W\xB3\xE6\xA9\xDA\xC5\xA5" "Eve\xB3]\xA9w\xA6\xA8\xA5\\");  // 黑名單拒聽Eve設定成功
  EXPECT_TRUE(w.link.Take().empty());
}

TEST(ContactMenuTest, LoveMessagesAndSweetWordsGoOutWithTheirExactBytes) {
  MenuWorld w;
  Tk_EditBlurbForm* editor = &EditBlurb_Open();
  editor->OpenFor(Tk_EditBlurbForm::kLoveMessage, 7001);
  EXPECT_EQ(editor->Memo->MaxLength, 60);
  editor->Confirm();
  EXPECT_EQ(w.LastPrompt(), "\xA8\xFA\xAE\xF8\xB0\xCA\xA7@");  // 取消動作
  EXPECT_TRUE(w.link.Take().empty());
  editor = &EditBlurb_Open();
  editor->OpenFor(Tk_EditBlurbForm::kLoveMessage, 7001);
  editor->Memo->SetText("Hi", 0);
  editor->Confirm();
  EXPECT_EQ(w.link.TakeOne(), std::string("\x48\x06\x1B\x59\x1B\x00\x00\x02Hi", 10));
  editor = &EditBlurb_Open();
  editor->OpenFor(Tk_EditBlurbForm::kSweetWords, 0);
  editor->Memo->SetText("Dear", 0);
  editor->Confirm();
  EXPECT_EQ(w.link.TakeOne(), std::string("\x4A\x04" "Dear", 6));
}

}  // namespace
}  // namespace qel::test
