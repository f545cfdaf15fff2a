// The bookmarks' notes: kept in the character's settings file and shown again by the window of the
// next start; an empty note there becomes the default note.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gamebase/game_sets.h"
#include "options/send_jump_form.h"
#include "shell/own_request_scope.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "ui/label.h"

namespace qel::test {
namespace {

class Bookmarks : public ::testing::Test, protected OwnRequestScope {
 protected:
  ~Bookmarks() override { SendJump_FreeForm(); }
  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
};

TEST_F(Bookmarks, NotesRoundTripThroughTheSettingsFile) {
  SendJump_CreateForm();
  ASSERT_NE(g_SendJumpform, nullptr);
  TK_SendJumpform& form = *g_SendJumpform;
  const std::string defaultNote = TK_SendJumpform::Note(1);
  EXPECT_FALSE(defaultNote.empty());
  // Bookmarks 1 and 3 are set by the server; the player names them.
  std::string list("\x02\x01\x05\x00\x10\x00\x20\x00\x03\x06\x00\x30\x00\x40\x00", 15);
  form.SetBookmarks(list);
  const std::string fourChars = "\xAE" "a\xA4\xA4\xAA\xF9\xAE\xD5";  // 家中門校: 8 bytes, stored whole
  for (const auto& [row, text] : {std::pair{1, std::string("Home")}, std::pair{3, fourChars}}) {
    form.EditNote(row);
    form.NoteEditor->SetText(text);
    form.NoteEntered();
  }
  const std::string file = sets.SaveToBytes();
  SendJump_FreeForm();

  Tcs_GameSets next;
  ScopedGlobal<Tcs_GameSets> nextGuard{g_GameSets, &next};
  ASSERT_TRUE(next.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  EXPECT_EQ(TK_SendJumpform::Note(1), "Home");
  EXPECT_EQ(TK_SendJumpform::Note(2), defaultNote);
  EXPECT_EQ(TK_SendJumpform::Note(3), fourChars);
  // The file keeps each note as a length byte and its bytes at byte 9 + the settings offset.
  const std::size_t at = 9 + SetsLayout::kBookmarkNote1.Offset();
  ASSERT_GT(file.size(), SetsLayout::kBookmarkNote3.End() + 9);
  EXPECT_EQ(file.substr(at, 5), std::string("\x04Home", 5));
  SendJump_CreateForm();
  EXPECT_EQ(g_SendJumpform->Notes[2]->Caption, fourChars);
}

}  // namespace
}  // namespace qel::test
