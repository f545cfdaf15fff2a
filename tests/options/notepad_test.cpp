// The notepad: notes added by events (refused when empty, repeated or one too many), dated from the
// game calendar, kept in the character's settings without gaps after a deletion, and paged ten at
// a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "media/chinese.h"
#include "options/notepad_main_form.h"
#include "platform/locale.h"
#include "support/ink_text.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/scroll_button.h"

namespace qel::test {
namespace {

class Notepad : public ::testing::Test {
 protected:
  Notepad() { g_GameCalendar = {0, 1, 25, 12, 0}; }
  ~Notepad() override { g_GameCalendar = {}; }
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (int n = 1; n <= Tj_NotepadMainForm::kEntries; ++n)
      if (const std::string t = Tj_NotepadMainForm::Entry(n).Title; !t.empty()) out.push_back(t);
    return out;
  }

  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
};

TEST_F(Notepad, NotesAreAddedOnceDatedAndKeptInTheSettingsFile) {
  Tj_NotepadMainForm pad;
  pad.AddNote("  Wolf hunt  ", "Bring three pelts to the gate.");
  pad.AddNote("Wolf hunt", "again");
  pad.AddNote(" \t ", "no title");
  pad.AddNote("A title of twenty by", "cut");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Wolf hunt", "A title of twent"}));
  const Tj_NotepadMainForm::TNoteRec first = Tj_NotepadMainForm::Entry(1);
  EXPECT_EQ(first.Date,
            "12\xA4\xEB"
            "25\xA4\xE9\xA4l\xAE\xC9");  // 12月25日子時
  EXPECT_EQ(first.Text, "Bring three pelts to the gate.");
  g_GameCalendar = {0, 0, 3, 4, 0};
  EXPECT_EQ(Tj_NotepadMainForm::DateText(), " 4\xA4\xEB 3\xA4\xE9\xA4l\xAE\xC9");

  // The next start reads them back from the file.
  const std::string file = sets.SaveToBytes();
  Tcs_GameSets next;
  ScopedGlobal<Tcs_GameSets> nextGuard{g_GameSets, &next};
  ASSERT_TRUE(next.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  Tj_NotepadMainForm again;
  EXPECT_EQ(again.NoteCount, 2);
  EXPECT_EQ(Tj_NotepadMainForm::Entry(2).Title, "A title of twent");
}

std::vector<std::string> g_drawnTexts;

// The renderer draws Big5 in either font set: a title is drawn as it is stored, on a
// simplified-Chinese system too.
TEST_F(Notepad, TitlesAreDrawnAsStoredOnASimplifiedSystem) {
  InkFont font(ui.dxDraw);
  Locale_Override(SystemLocale{4, 2});
  g_drawnTexts.clear();
  const TextDrawnSink previous =
      Chinese_SetTextDrawnSink([](const TDirectDrawSurface&, const TTextDrawn& d) { g_drawnTexts.emplace_back(d.text); });
  struct Restore {
    TextDrawnSink sink;
    ~Restore() {
      Chinese_SetTextDrawnSink(sink);
      Locale_Override(std::nullopt);
    }
  } restore{previous};
  Tj_NotepadMainForm pad;
  const std::string title = "\xA5\xB4\xBD\x5F\xAF\xF3\xA4\x48";  // 打稻草人
  pad.AddNote(title, "text");
  pad.SetVisible(true);
  pad.Draw();
  EXPECT_NE(std::find(g_drawnTexts.begin(), g_drawnTexts.end(), title), g_drawnTexts.end());
}

TEST_F(Notepad, DeletionClosesTheGapAndPagesFollow) {
  Tj_NotepadMainForm pad;
  for (int n = 1; n <= 15; ++n) pad.AddNote("note " + std::to_string(n), "text");
  EXPECT_EQ(pad.LastPage, 1);
  pad.PageBy(1);
  EXPECT_EQ(pad.Page, 1);
  pad.DeleteEntry(true, 3);
  EXPECT_EQ(Tj_NotepadMainForm::Entry(3).Title, "note 4");
  EXPECT_EQ(Tj_NotepadMainForm::Entry(14).Title, "note 15");
  EXPECT_EQ(Tj_NotepadMainForm::Entry(15).Title, "");
  pad.DeleteEntry(false, 1);
  EXPECT_EQ(pad.NoteCount, 14);
  // Down to ten notes: the view goes back to the first page, and page down does nothing.
  for (int k = 0; k < 4; ++k) pad.DeleteEntry(true, 11);
  EXPECT_EQ(pad.NoteCount, 10);
  EXPECT_EQ(pad.Page, 0);
  pad.PageBy(1);
  EXPECT_EQ(pad.Page, 0);
  // Fifty at most.
  for (int n = 100; n < 160; ++n) pad.AddNote("more " + std::to_string(n), "");
  EXPECT_EQ(pad.NoteCount, 50);
  // The thumb follows the page buttons; dragged, it turns the pages, and let go it snaps to its page.
  const struct {
    const char* what;
    std::function<void()> act;
    int page, thumbTop;
  } steps[] = {
      {"first page", [] {}, 0, 61},
      {"two pages down", [&] { pad.PageBy(1), pad.PageBy(1); }, 2, 148},
      {"dragged down", [&] { pad.Thumb->Top = 200, pad.Thumb->OnMove(); }, 3, 200},
      {"let go", [&] { pad.Thumb->OnRelease(); }, 3, 192},
      {"dragged to the top", [&] { pad.Thumb->Top = 61, pad.Thumb->OnMove(), pad.Thumb->OnRelease(); }, 0, 61},
      {"to the bottom", [&] { pad.Thumb->Top = 236, pad.Thumb->OnMove(); }, 4, 236},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(pad.Page, step.page) << step.what;
    EXPECT_EQ(pad.Thumb->Top, step.thumbTop) << step.what;
  }
}

}  // namespace
}  // namespace qel::test
