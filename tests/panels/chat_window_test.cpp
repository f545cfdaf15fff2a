// The chat window: wrapping that keeps two-byte characters whole, the fixed log, the line kinds
// with their prefixes and colours, channel filtering, scrolling, the whisper pick by double click,
// the auction ticker, and the chat settings in the per-character settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/list_ct_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/cursor.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace chat_window_test {

using namespace chat_text;

// A chat window with the objects the tests read around it, kept in declaration order. Each guard
// takes the address of the object declared just before it, so reverse destruction ends the guard
// first. The chat comes last and is therefore built when the settings, own man, prompt and talk
// bar globals are already set.
struct ChatWindowWorld {
  HeadlessUi ui;
  WorldScope w;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn manOwn;
  ScopedGlobal<Tk_ManOwn> manOwnScope{g_ManOwn, &manOwn};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  TTalkBar bar;
  ScopedGlobal<TTalkBar> barScope{g_TalkBar, &bar};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  // The own name and number matter to the tests: lines spoken by "Me" count as own, and love lines
  // compare their sender and receiver with 2000.
  ChatWindowWorld() {
    w.role.Name = "Me";
    w.role.CharNo = 2000;
    ui.handler.AddForm(&chat);
    chat.SetVisible(true);
  }
  // Texts of the rows on screen, top to bottom. LineOfRow gives a negative index for a row without
  // a line, and such rows are left out, so the result can be shorter than VisibleRows.
  std::vector<std::string> ShownRows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < chat.VisibleRows; ++r)
      if (const int line = chat.LineOfRow(r); line >= 0) rows.push_back(chat.Lines[static_cast<std::size_t>(line)]);
    return rows;
  }
};

// True when every line of the log ends on a character boundary (walking from its first byte).
bool WholeCharacters(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    std::size_t i = 0;
    while (i < l.size()) i += static_cast<unsigned char>(l[i]) >= 0x80 ? 2 : 1;
    // A lead byte at the very end makes the walk overshoot: for "a" plus a lone 0xA4 the size is
    // 2, but the index goes 1, then 3.
    if (i != l.size()) return false;
  }
  return true;
}

TEST(ChatWindowTest, WrapsAtTwentySevenBytesWithoutSplittingACharacter) {
  ChatWindowWorld t;
  // The case texts below are cut to this width, so another value would make them all meaningless;
  // hence the assert.
  ASSERT_EQ(t.chat.CharsPerLine, 27);
  const std::string big5 = "\xA4\xA4";  // one two-byte character
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(27, 'a'), {std::string(27, 'a')}},
      {std::string(28, 'a'), {std::string(27, 'a'), "    a"}},
      // Byte 27 begins a character: the first line ends after 26 bytes.
      {std::string(26, 'a') + big5, {std::string(26, 'a'), "    " + big5}},
      {std::string(25, 'a') + big5 + "b", {std::string(25, 'a') + big5, "    b"}},
      {"", {}},
  };
  // A continuation starts with four spaces that count towards the 27 bytes, leaving 23 for text.
  // An empty text adds no line at all.
  for (const Case& c : cases) {
    t.chat.ClearLog();
    t.chat.AddPlainLine(c.text);
    EXPECT_EQ(t.chat.Lines, c.lines) << c.text;
  }
  // A long text of mixed characters: every piece holds whole characters, continuations indented.
  std::string mixed;
  // Ten single bytes and twenty pairs, 50 bytes in groups of five.
  for (int i = 0; i < 30; ++i) mixed += (i % 3 == 0 ? std::string("x") : big5);
  t.chat.ClearLog();
  t.chat.AddLine(3, "Bo", mixed);
  EXPECT_TRUE(WholeCharacters(t.chat.Lines));
  // The first line takes 26 bytes, since a pair would end at byte 28. The second takes the indent
  // and 22 more, since the last pair would again pass 27. That pair is left for a third line.
  EXPECT_GT(t.chat.LineCount, 2);
  for (int i = 0; i < t.chat.LineCount; ++i) {
    EXPECT_LE(t.chat.Lines[static_cast<std::size_t>(i)].size(), 27u);
    // Every piece has its own record, so a continuation line still tells its kind and speaker.
    EXPECT_EQ(t.chat.Records[static_cast<std::size_t>(i)].Kind, 3);
    EXPECT_EQ(t.chat.Records[static_cast<std::size_t>(i)].Name, "Bo");
  }
  // ChatLog joins the pieces of one message and drops the indents, so the text comes back
  // unchanged.
  EXPECT_EQ(ChatLog(t.chat).front().text, mixed);
}

TEST(ChatWindowTest, TheLogKeepsItsLastLinesAndShowsTheNewest) {
  ChatWindowWorld t;
  for (int i = 0; i < 300; ++i) t.chat.AddPlainLine("L" + std::to_string(i));
  EXPECT_EQ(t.chat.LineCount, 243);
  ASSERT_EQ(t.chat.Lines.size(), 243u);
  // 300 lines into a log of 243 push out the oldest 57, L0 to L56.
  EXPECT_EQ(t.chat.Lines.front(), "L57");
  EXPECT_EQ(t.chat.Records[242].Name, "");
  // Records reaches one entry past a full log, and that entry reads kind -1.
  EXPECT_EQ(t.chat.Records[243].Kind, -1);
  // The view follows the newest line also once the log is full.
  EXPECT_EQ(t.ShownRows().back(), "L299");
  t.chat.ClearLog();
  EXPECT_EQ(t.chat.LineCount, 0);
  // After a clear the first record reads kind 0, which is also the public channel's kind. Only
  // LineCount tells whether a record is in use.
  EXPECT_EQ(t.chat.Records[0].Kind, 0);
}

TEST(ChatWindowTest, LinesOfEveryKindGetTheirPrefixAndColours) {
  ChatWindowWorld t;
  Tk_STalkForm2& c = t.chat;
  struct Case {
    std::function<void()> add;
    std::string text;
    int kind;
    std::string name;
  };
  // The length is given because the literal holds zero bytes. Kind 2 carries a four-byte number,
  // low byte first, before its text, and the line shows it as "7:".
  const std::string gm2 = std::string("\x07\x00\x00\x00", 4) + "hi";
  // A number of -1 is left out, any other stands in brackets before the name. A private line
  // spoken by the own name adds "-->" and the receiver. The kind stored can differ from the kind
  // passed in: GM kind 2 becomes 9 and 19 becomes 99, while notice kinds 15, 16 and 23 become 111,
  // 101 and 8.
  const std::vector<Case> cases = {
      {[&] { c.AddChannelLine(0, "Bo", -1, "hi"); }, std::string(kPublicPrefix) + "Bo:hi", 0, "Bo"},
      {[&] { c.AddChannelLine(1, "Bo", 100, "hi"); }, std::string(kTeamPrefix) + "(100)Bo:hi", 1, "Bo"},
      {[&] { c.AddChannelLine(6, "Bo", -1, "hi"); }, std::string(kSwornPrefix) + "Bo:hi", 6, "Bo"},
      {[&] { c.AddChannelLine(9, "Gm", 5, "hi"); }, "<GM>Gm:hi", 9, "Gm"},
      {[&] { c.AddPrivateLine(3, "Bo", -1, "hi", "Me"); }, std::string(kPrivatePrefix) + "Bo:hi", 3, "Bo"},
      {[&] { c.AddPrivateLine(3, "Me", 7, "hi", "Bo"); }, std::string(kPrivatePrefix) + "(7)Me-->Bo:hi", 3, "Me"},
      {[&] { c.AddGmLine(gm2, 2); }, std::string(kGmChannelGm) + "7:hi", 9, ""},
      {[&] { c.AddGmLine("long live", 4); }, "long live", 4, kLord},
      {[&] { c.AddGmLine("careful", 19); }, "careful", 99, ""},
      {[&] { c.AddNoticeLine(10, "fire", true); }, std::string(kCityEvent) + "fire", 10, ""},
      {[&] { c.AddNoticeLine(15, "x", true); }, std::string(kWarning) + "x", 111, ""},
      {[&] { c.AddNoticeLine(16, "x", true); }, std::string(kOverheard) + "x", 101, ""},
      {[&] { c.AddNoticeLine(23, "x", true); }, "x", 8, ""},
      {[&] { c.AddPlainLine("note"); }, "note", 100, ""},
  };
  for (const Case& k : cases) {
    c.ClearLog();
    k.add();
    const auto log = ChatLog(c);
    ASSERT_EQ(log.size(), 1u) << k.text;
    EXPECT_EQ(log[0], (ChatEntry{k.text, k.kind, k.name}));
  }
  // Nothing for the kinds and channels without a line.
  c.ClearLog();
  // These four calls must return without touching the log, as their kinds have no line in the
  // method called.
  c.AddChannelLine(3, "Bo", -1, "hi");
  c.AddGmLine("x", 8);
  c.AddNoticeLine(9, "x", true);
  c.AddPrivateLine(1, "Bo", -1, "hi", "Me");
  EXPECT_EQ(c.LineCount, 0);

  // Channel lines take the channel's colours from the settings, the others their kind's.
  ChatSettings_SetColours(2, {0x1234, 0x5678});
  std::uint16_t text = 0, back = 0;
  // The colours are looked up at the time of the call, so a changed setting also applies to lines
  // already logged.
  Tk_STalkForm2::KindColours(2, text, back);
  EXPECT_EQ(text, 0x1234);
  EXPECT_EQ(back, 0x5678);
  for (auto [kind, wantText, wantBack] : std::vector<std::array<int, 3>>{
           {9, 1397, 65504}, {77, 63488, 64853}, {100, 2016, 0}, {101, 2113, 65535}, {111, 63519, 65535}, {12, 1344, 65535}}) {
    Tk_STalkForm2::KindColours(kind, text, back);
    EXPECT_EQ(text, wantText) << kind;
    EXPECT_EQ(back, wantBack) << kind;
  }
}

// System notices (kinds 8 and 23) pop up when asked, unless the stage keeps them quiet; the line
// reaches the log either way.
TEST(ChatWindowTest, SystemNoticesPopUpUnlessTheStageKeepsThemQuiet) {
  // Stands in for the popup window and records the texts instead of showing them.
  class Popups : public TShortMsgForm {
   public:
    void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
    std::vector<std::string> shown;
  } popups;
  ScopedGlobal<TShortMsgForm> popupScope{g_ShortMsgForm, &popups};
  ChatWindowWorld t;
  // Static, so that the lambda below can read it without a capture.
  static bool quiet = false;
  g_ChatNoticesQuiet = [] { return quiet; };
  for (const bool q : {false, true}) {
    quiet = q;
    popups.shown.clear();
    t.chat.ClearLog();
    t.chat.AddNoticeLine(23, "x", true);
    t.chat.AddNoticeLine(23, "y", false);
    // Only "x" asks for a popup, so it alone appears, and only in the round that is not quiet.
    EXPECT_EQ(popups.shown, q ? std::vector<std::string>{} : std::vector<std::string>{"x"});
    EXPECT_EQ(t.chat.LineCount, 2);
  }
  // The hook is a global that outlives this test, so it is cleared for the tests that follow.
  g_ChatNoticesQuiet = nullptr;
}

TEST(ChatWindowTest, BlockedSpeakersAndLoveLines) {
  ChatWindowWorld t;
  t.manOwn.BlockList = {"Pest"};
  t.w.players.SetPlayer("Ann", 3000);
  t.chat.AddChannelLine(0, "Pest", -1, "spam");
  t.chat.AddPrivateLine(3, "Pest", -1, "spam", "Me");
  EXPECT_EQ(t.chat.LineCount, 0);
  // A private line that shows the sender's number is not checked.
  t.chat.AddPrivateLine(3, "Pest", 9, "x", "Me");
  EXPECT_EQ(t.chat.LineCount, 1);
  t.chat.ClearLog();
  // The arguments are kind, sender number, text and receiver number. The wording depends on which
  // of the two is the own number 2000, and names are looked up from the numbers.
  t.chat.AddLoveLine(17, 2000, "hi", 3000);
  t.chat.AddLoveLine(17, 3000, "yo", 2000);
  t.chat.AddLoveLine(18, 3000, "", 4444);
  const auto log = ChatLog(t.chat);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, std::string(kLovePrefix) + kYouTo + "Ann" + kSaid + "hi");
  EXPECT_EQ(log[1].text, std::string(kLovePrefix) + "(Ann)" + kSaidToYou + "yo");
  // Number 4444 belongs to no known player and shows as question marks. The backslashes keep the
  // literal from containing a trigraph.
  EXPECT_EQ(log[2].text, std::string(kLovePrefix) + "(Ann)" + kGives + "(?\?\?)" + kBouquet);
  EXPECT_EQ(log[2].kind, 77);
}

TEST(ChatWindowTest, HiddenChannelLinesTakeNoRowAndComeBack) {
  ChatWindowWorld t;
  for (int i = 0; i < 12; ++i) {
    t.chat.AddChannelLine(0, "Bo", -1, "p" + std::to_string(i));
    t.chat.AddChannelLine(1, "Bo", -1, "t" + std::to_string(i));
  }
  const std::string team = std::string(kTeamPrefix) + "Bo:t";
  ChatSettings_SetShown(0, false);
  t.chat.TopLine = 0;
  for (const std::string& row : t.ShownRows()) EXPECT_EQ(row.substr(0, team.size()), team);
  // The arrows step over hidden lines: one step down shows the next team line first.
  t.chat.LineDown();
  // TopLine is an index into the whole log, hidden lines included, not a count of shown rows.
  EXPECT_EQ(t.chat.TopLine, 1);
  EXPECT_EQ(t.ShownRows().front(), team + "0");
  t.chat.LineDown();
  EXPECT_EQ(t.ShownRows().front(), team + "1");
  t.chat.LineUp();
  EXPECT_EQ(t.chat.TopLine, 1);
  ChatSettings_SetShown(0, true);
  EXPECT_EQ(t.ShownRows().front(), team + "0");
  EXPECT_EQ(t.ShownRows()[1], std::string(kPublicPrefix) + "Bo:p1");
}

TEST(ChatWindowTest, OwnLinesBringTheViewDownOthersLeaveItScrolledUp) {
  ChatWindowWorld t;
  for (int i = 0; i < 30; ++i) t.chat.AddChannelLine(0, "Bo", -1, std::to_string(i));
  t.chat.PageUp();
  const int scrolled = t.chat.TopLine;
  // At the bottom TopLine equals LineCount minus VisibleRows. Without a view that is really
  // scrolled up, the next check would prove nothing.
  ASSERT_LT(scrolled, t.chat.LineCount - t.chat.VisibleRows);
  t.chat.AddChannelLine(0, "Bo", -1, "other");
  EXPECT_EQ(t.chat.TopLine, scrolled);
  // No number is passed, so the name "Me" alone marks the line as the player's own.
  t.chat.AddChannelLine(0, "Me", -1, "mine");
  EXPECT_EQ(t.ShownRows().back(), std::string(kPublicPrefix) + "Me:mine");
  // The view stops with its last row on the newest line, leaving no empty rows below it.
  EXPECT_EQ(static_cast<int>(t.ShownRows().size()), t.chat.VisibleRows);
}

TEST(ChatWindowTest, DoubleClickOnASpeakerMakesHimTheWhisperTarget) {
  ChatWindowWorld t;
  t.w.players.SetPlayer("Ann", 3000);
  t.chat.AddChannelLine(0, "Ann", -1, "hi");
  t.chat.AddChannelLine(0, "Gone", -1, "bye");
  const auto dbl = [&](int row) {
    // DoDblClick takes no position and uses the handler's mouse. Rows start 40 pixels below the
    // window's top and are 17 high, so row 1 is hit at 40 + 17 + 3 = 60.
    t.ui.handler.MouseX = t.chat.Left + 20;
    t.ui.handler.MouseY = t.chat.Top + 40 + 17 * row + 3;
    t.chat.DoDblClick();
  };
  // The unknown speaker goes first, while the whisper target is still 0, so a wrong pick would
  // show.
  dbl(1);
  EXPECT_EQ(t.prompt.Lines.back().Text, kNotOnline);
  EXPECT_EQ(t.bar.WhisperTarget, 0);
  dbl(0);
  EXPECT_EQ(t.bar.WhisperTarget, 3000);
  EXPECT_EQ(t.bar.Channel, 3);
  EXPECT_EQ(ChatLog(t.chat).back().text, std::string(kTalkingTo) + "Ann>");
}

TEST(ChatWindowTest, RightClickOpensTheSpeakersMenuOrCollapses) {
  ChatWindowWorld t;
  Tk_ListCtForm menu;
  ScopedGlobal<Tk_ListCtForm> menuScope{g_ListCtForm, &menu};
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  t.ui.handler.AddForm(&menu);
  t.chat.AddChannelLine(0, "Ann", -1, "hi");
  t.chat.AddNoticeLine(10, "news", false);
  const int x = t.chat.Left + 20, rowY = t.chat.Top + 40 + 3;
  // A notice has no speaker: nothing opens.
  t.chat.DoRightButtonDown(0, x, rowY + 17);
  EXPECT_FALSE(menu.Visible);
  EXPECT_FALSE(cursor.PickArmed);
  t.chat.DoRightButtonDown(0, x, rowY);
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(menu.MenuKind, Tk_ListCtForm::kSpeaker);
  EXPECT_EQ(menu.EntryName, "Ann");
  EXPECT_EQ(menu.Items.size(), 3u);
  EXPECT_EQ(menu.Left, x);
  // The click height is held between 60 and 540 and then raised by 60, so the menu's top stays
  // within 0 to 480: a click at 580 would give 480.
  EXPECT_EQ(menu.Top, std::clamp(rowY, 60, 540) - 60);
  EXPECT_TRUE(cursor.PickArmed);
  // The menu is declared after the world and dies before it, so the handler must let go of it
  // first.
  t.ui.handler.RemoveForm(&menu);
  // The top 13 pixels collapse the window, and the collapsed bar restores it.
  t.chat.DoRightButtonDown(0, x, t.chat.Top + 5);
  EXPECT_EQ(t.chat.SizeMode, Tk_STalkForm2::kCollapsed);
  t.chat.DoRightButtonDown(0, x, t.chat.Top + 20);
  EXPECT_EQ(t.chat.SizeMode, Tk_STalkForm2::kNormal);
}

TEST(ChatWindowTest, TheTickerPagesThroughFourItemsAndExpires) {
  ChatWindowWorld t;
  ItemTableScope items({{501, 0, 0, 0, 0, "Sword"}, {502, 0, 0, 0, 0, "Bow"}, {503, 0, 0, 0, 0, "Axe"}});
  // Each ticker cell is 13 bytes wide. The text must not be longer, or the unsigned difference
  // wraps round.
  const auto pad = [](std::string s) { return s.append(13 - s.size(), ' '); };
  t.ui.clock.Set(100000);
  t.ui.Tick(0);
  EXPECT_EQ(t.chat.TickerText(), pad("1.") + pad("2."));  // expired from the start
  const auto at = [&](std::uint32_t ms) {
    GameClock::Set(ms);
    return t.chat.TickerText();
  };
  // Item ids are two bytes each, low byte first: F5 01 is 501 and F6 01 is 502.
  t.chat.SetAuctionTicker(std::string("\xF5\x01\xF6\x01", 4));
  // Both start times are pinned, so the moments below count from 100000.
  t.chat.TickerSetAt = t.chat.TickerCycle = 100000;
  EXPECT_EQ(at(103000), pad("1.Sword") + pad("2.Bow"));  // two items stay on page 1
  t.chat.SetAuctionTicker(std::string("\xF5\x01\xF6\x01\xF7\x01", 6));
  EXPECT_EQ(at(101000), pad("1.Sword") + pad("2.Bow"));
  // A third item brings a second page, here 3000 ms after the start; its unused fourth cell keeps
  // its number.
  EXPECT_EQ(at(103000), pad("3.Axe") + pad("4."));
  EXPECT_EQ(at(116000), pad("1.") + pad("2."));
}

TEST(ChatSettingsTest, FieldsLandAtTheirOffsetsAndSurviveSaveAndLoad) {
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> scope{g_GameSets, &sets};
  // Defaults: everything shown and talking, the default colours.
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(ChatSettings_Shown(i));
    EXPECT_TRUE(ChatSettings_Talks(i));
  }
  EXPECT_EQ(ChatSettings_Colours(1), (TChatColours{63488, 65535}));
  ChatSettings_SetShown(2, false);
  ChatSettings_SetTalks(7, false);
  ChatSettings_SetColours(5, {0xABCD, 0x1234});
  ChatSettings_SetPlace(-5, 300);
  ChatSettings_SetHeight(250);
  const std::string file = sets.SaveToBytes();
  // The offsets below count from the settings block, which starts nine bytes into the saved bytes.
  const auto at = [&](std::size_t block) { return static_cast<std::uint8_t>(file[block + 9]); };
  // One byte per channel: the shown flags start at 32146, the talk flags eight bytes later at
  // 32154, and the colours follow at 32162.
  EXPECT_EQ(at(32146 + 2), 0);
  EXPECT_EQ(at(32146 + 3), 1);
  EXPECT_EQ(at(32154 + 7), 0);
  // A channel's colours take four bytes, text then back, low byte first, so channel 5 starts at 5
  // * 4 = 20.
  EXPECT_EQ(at(32162 + 20), 0xCD);
  EXPECT_EQ(at(32162 + 21), 0xAB);
  EXPECT_EQ(at(32162 + 22), 0x34);
  // The low byte of -5; the check of the loaded area further down shows that the sign survives
  // too.
  EXPECT_EQ(at(19555), 0xFB);
  EXPECT_EQ(at(19572), 250);
  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  // The ChatSettings functions work on the settings g_GameSets points to, so the checks below read
  // the loaded copy.
  ScopedGlobal<Tcs_GameSets> scope2{g_GameSets, &loaded};
  EXPECT_FALSE(ChatSettings_Shown(2));
  EXPECT_FALSE(ChatSettings_Talks(7));
  EXPECT_EQ(ChatSettings_Colours(5), (TChatColours{0xABCD, 0x1234}));
  EXPECT_EQ(ChatSettings_Area().left, -5);
  EXPECT_EQ(ChatSettings_Area().top, 300);
  EXPECT_EQ(ChatSettings_Area().height, 250);
}

TEST(ChatSettingsTest, TheColourTableFollowsThePalette) {
  const auto& table = ChatColorTable();
  EXPECT_EQ(table[0], (TChatColours{65535, 0}));
  EXPECT_EQ(table[21], (TChatColours{0, 65535}));
  EXPECT_EQ(table[440], (TChatColours{33808, 21130}));
  for (const TChatColours& c : table) {
    EXPECT_NE(c.text, c.back);
    // 65504 is the background KindColours gives to lines of kind 9, so no pair of the table shares
    // it.
    EXPECT_NE(c.back, 65504);
  }
}

}  // namespace chat_window_test
}  // namespace qel::test
