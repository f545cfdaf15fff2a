// The windows between players and game masters: the GM question window's messages and the answer's
// bytes, the GM list picking a private talk target, and the phone-message window's recent numbers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "handlers/map_handlers.h"
#include "options/cell_phone_message_form.h"
#include "options/gm_form.h"
#include "options/gm_list_form.h"
#include "options/information_form.h"
#include "options/input_form_ask.h"
#include "panels/panel_fixtures.h"
#include "panels/talk_bar.h"
#include "shell/own_request_scope.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/practice_gm.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/b_label.h"
#include "ui/combo_box.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/memo.h"
#include "world/player_manager.h"

namespace qel::test {
namespace {

class GmWindows : public ::testing::Test, protected OwnRequestScope {
 protected:
  ~GmWindows() override {
    GmAsk_Free();
    GmList_Free();
    CellPhone_Free();
    GmQuestionText.clear();
  }
  // A code-105 message from its bytes after the code.
  void Receive(const std::string& bytes) {
    std::string payload = bytes;
    Rcv_Maze(payload);
  }
  std::string Outcome() { return TakeOutcome(link, prompt, notice); }

  HeadlessUi ui;
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  TTalkBar bar;
  ScopedGlobal<TTalkBar> barGuard{g_TalkBar, &bar};
};

// 答對了，繼續遊戲 / 你答錯了，… / 停止測試，繼續遊戲
const std::string kRight = "\xB5\xAA\xB9\xEF\xA4" "F\xA1" "A\xC4~\xC4\xF2\xB9" "C\xC0\xB8";
const std::string kStopped = "\xB0\xB1\xA4\xEE\xB4\xFA\xB8\xD5\xA1" "A\xC4~\xC4\xF2\xB9" "C\xC0\xB8";

TEST_F(GmWindows, QuestionAnswerAndVerdicts) {
  const std::string question = "1+1=?\xA1H";
  Receive(std::string("\x03\x01", 2) + question);
  ASSERT_NE(g_InputForm_ask, nullptr);
  EXPECT_TRUE(g_InputForm_ask->Visible);
  EXPECT_EQ(GmQuestionText, question);
  // An empty answer sends nothing and the window stays.
  g_InputForm_ask->Answer();
  EXPECT_EQ(Outcome(), "");
  ASSERT_NE(g_InputForm_ask, nullptr);
  // The answer goes as typed, Big5 bytes and all, and the window goes.
  g_InputForm_ask->Editor->SetText("2\xA4\xE5");
  g_InputForm_ask->Editor->OnEnter();
  EXPECT_EQ(Outcome(), "sent 105 2 1 50 164 229;");
  EXPECT_EQ(g_InputForm_ask, nullptr);
  // Wrong: the notice stays until clicked and the same question comes back in a new window.
  Receive(std::string("\x03\x02\x02", 3));
  ASSERT_NE(g_InputForm_ask, nullptr);
  EXPECT_TRUE(g_InputForm_ask->Editor->GetText().empty());
  EXPECT_EQ(GmQuestionText, question);
  ASSERT_EQ(notice.shown.size(), 1u);
  EXPECT_EQ(notice.shown[0].substr(notice.shown[0].size() - 2), "@0");
  notice.shown.clear();
  Receive(std::string("\x03\x02\x01", 3));
  Receive(std::string("\x03\x03", 2));
  EXPECT_EQ(Outcome(), "notice " + kRight + "@0;notice " + kStopped + "@0;");
}

TEST_F(GmWindows, PracticeDeskQuestionsAPulledPlayerAndJudgesTheAnswer) {
  PracticeGm desk;
  const std::vector<PracticeGm::Seen> world = {{401, "Gm", 1203, 10, 10, 50, 1}, {1011, "Ann", 1203, 20, 20, 5, 2}};
  std::string pull("\x29\x04\xF3\x03\x00\x00", 6);
  EXPECT_FALSE(desk.Receive(1, 401, pull, world).empty());
  auto out = desk.TakeOutbox();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, 2);
  // The question as the client reads it opens the window.
  std::string payload = out[0].second.payload;
  Rcv_Maze(payload);
  ASSERT_NE(g_InputForm_ask, nullptr);
  EXPECT_EQ(GmQuestionText, PracticeGm::kQuestion);
  for (const auto& [answer, verdict] : {std::pair{"3", 2}, std::pair{"2", 1}}) {
    EXPECT_FALSE(desk.Answer(2, std::string("\x69\x02\x01", 3) + answer).empty());
    out = desk.TakeOutbox();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second.payload, std::string("\x03\x02", 2) + static_cast<char>(verdict));
  }
  EXPECT_TRUE(desk.Answer(2, "\x69\x01\x01").empty());
}

// The desk's report box asks for an account: the practice desk finds the player by his account as
// well as by his character number, with his own class, and reports nobody for a number that is
// neither.
TEST_F(GmWindows, PracticeDeskReportsAPlayerNamedByAccountOrNumber) {
  PracticeGm desk;
  const std::vector<PracticeGm::Seen> world = {{401, "Gm", 1203, 10, 10, 50, 1, 19, 11},
                                               {100002, "Ann", 1203, 20, 20, 5, 2, 12, 14}};
  const auto report = [&](std::uint32_t asked) {
    std::string query("\x29\x0B", 2);
    for (int k = 0; k < 4; ++k) query += static_cast<char>(asked >> (8 * k) & 0xFF);
    desk.Receive(1, 401, query, world);
    return desk.TakeOutbox();
  };
  for (const std::uint32_t asked : {12u, 100002u}) {
    const auto out = report(asked);
    ASSERT_EQ(out.size(), 1u) << asked;
    ASSERT_GT(out[0].second.payload.size(), 15u);
    EXPECT_EQ(out[0].second.payload[0], 7) << asked;
    EXPECT_EQ(out[0].second.payload[1 + 14], 14) << asked;  // the record's class byte
  }
  EXPECT_TRUE(report(13).empty());
}

TEST_F(GmWindows, QuestionCutIntoThreeLinesOfWholeCharacters) {
  // 23 ASCII bytes, then 28 two-byte characters and one more byte: 80 bytes.
  std::string question(23, 'a');
  for (int i = 0; i < 28; ++i) question += "\xA4\xA4";
  question += "b";
  ASSERT_EQ(question.size(), 80u);
  const std::vector<std::string> lines = TB_InputForm_ask::QuestionLines(question);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(23, 'a'));
  EXPECT_EQ(lines[1].size(), 24u);
  EXPECT_EQ(lines[2].size(), 24u);
  EXPECT_EQ(lines[1][0], '\xA4');
  EXPECT_TRUE(TB_InputForm_ask::QuestionLines("").empty());
}

TEST_F(GmWindows, GmListPicksThePrivateTalkTarget) {
  // 請改用<GM頻道>, 這位GM已離線
  const std::string useChannel = "\xBD\xD0\xA7\xEF\xA5\xCE<GM\xC0W\xB9" "D>";
  const std::string offline = "\xB3o\xA6\xECGM\xA4w\xC2\xF7\xBDu";
  players.SetPlayer("Ann", 1011);
  players.SetPlayer("Gm", 401);  // past the GM numbers
  TB_GMListForm::Open();
  EXPECT_EQ(g_GMListForm, nullptr);
  EXPECT_EQ(Outcome(), "prompt " + useChannel + ";");

  players.SetPlayer("Kit", 150);
  players.SetPlayer("Bo", 101);
  players.SetPlayer("Kit", 400);
  TB_GMListForm::Open();
  ASSERT_NE(g_GMListForm, nullptr);
  EXPECT_EQ(g_GMListForm->Names->Items, (std::vector<std::string>{"Kit", "Bo", "Kit"}));
  // OK with nothing selected keeps the window.
  g_GMListForm->Choose();
  ASSERT_NE(g_GMListForm, nullptr);
  // Two GMs of one name: the first in the directory is the one talked to.
  g_GMListForm->Names->SelectItem(3);
  g_GMListForm->Choose();
  EXPECT_EQ(g_GMListForm, nullptr);
  EXPECT_EQ(bar.WhisperTarget, 150);
  EXPECT_EQ(bar.Channel, 3);
  EXPECT_EQ(Outcome(), "");

  // A GM who left between the opening and OK.
  bar.WhisperTarget = 0;
  TB_GMListForm::Open();
  g_GMListForm->Names->SelectItem(2);
  players.RemovePlayer(101);
  g_GMListForm->Choose();
  EXPECT_EQ(g_GMListForm, nullptr);
  EXPECT_EQ(bar.WhisperTarget, 0);
  EXPECT_EQ(Outcome(), "prompt " + offline + ";");
}

TEST_F(GmWindows, PhoneMessageKeepsTenRecentNumbersNewestFirst) {
  TB_CellPhoneMessageForm::OpenNew();
  TB_CellPhoneMessageForm& form = *g_CellPhoneMessageForm;
  EXPECT_FALSE(form.Visible);
  auto confirm = [&](const std::string& number, bool cancel = false) {
    form.SetVisible(true);
    form.NumberEditor->SetText(number);
    form.MessageText->SetText("hello", 0);
    cancel ? form.Cancel() : form.Confirm();
    EXPECT_FALSE(form.Visible);
    EXPECT_TRUE(form.MessageText->WholeText.empty());
    EXPECT_EQ(form.NumberEditor->GetText(), number);
  };
  for (int i = 0; i <= 10; ++i) confirm("09" + std::to_string(i));
  std::vector<std::string> expected;
  for (int i = 10; i >= 1; --i) expected.push_back("09" + std::to_string(i));
  EXPECT_EQ(form.RecentNumbers(), expected);
  // The third entry again moves to the head; the two before it move down, the rest stay.
  confirm("098");
  EXPECT_EQ(form.RecentNumbers(),
            (std::vector<std::string>{"098", "0910", "099", "097", "096", "095", "094", "093", "092", "091"}));
  // The head again and an empty number change nothing; cancel remembers as OK does.
  confirm("098");
  confirm("");
  EXPECT_EQ(form.RecentNumbers().front(), "098");
  EXPECT_EQ(form.RecentNumbers().size(), 10u);
  confirm("0999", true);
  EXPECT_EQ(form.RecentNumbers().front(), "0999");
  EXPECT_EQ(form.RecentNumbers().back(), "092");
  // A number picked from the list goes into the number box.
  form.SetVisible(true);
  form.RecentBox->SelectedIndex = 2;
  ui.Frame();
  EXPECT_EQ(form.NumberEditor->GetText(), "0910");
  // A new window starts with an empty list.
  TB_CellPhoneMessageForm::OpenNew();
  EXPECT_TRUE(g_CellPhoneMessageForm->RecentNumbers().empty());
}

// Glyphs with a stroke on every other column, so their cells show what lies between the strokes;
// installed while it lives.
class StripedFont : public test::PatternFont {
 public:
  explicit StripedFont(TCustomDXDraw& dxDraw) : PatternFont(dxDraw, "#.#.#.#.#.#.#.#.") {}
};

// The GM menu's title, never a hovered row, lies keyed on the back like the rows: no white box
// while the mouse is over no row.
TEST_F(GmWindows, GmMenuTitleLiesOnThePicture) {
  constexpr std::uint16_t kPaper = 0xEF18;
  ui.UsePictures({{"petForm", 442, 402, std::vector<std::uint16_t>(442 * 402, kPaper)}});
  StripedFont font(ui.dxDraw);
  TB_GMForm::Open();
  ASSERT_NE(g_GMForm, nullptr);
  ui.Move(g_GMForm->Left + 300, g_GMForm->Top + 380);
  ui.Frame();
  int strokes = 0;
  for (int y = g_GMForm->Top + 10; y < g_GMForm->Top + 25; ++y)
    for (int x = g_GMForm->Left + 160; x < g_GMForm->Left + 310; ++x) {
      const std::uint16_t p = ui.Pixel(x, y);
      ASSERT_NE(p, 0xFFFF) << x << "," << y;
      strokes += p == 0x0015;
    }
  EXPECT_GT(strokes, 0);
  TB_GMForm::Close();
}

// The phone message's caption is written over the window's picture: nothing but its strokes and the picture shows
// on its first line (no black box behind it).
TEST_F(GmWindows, PhoneMessageCaptionLiesOnThePicture) {
  constexpr std::uint16_t kPaper = 0xEF18;
  ui.UsePictures({{"gmForm", 220, 300, std::vector<std::uint16_t>(220 * 300, kPaper)}});
  StripedFont font(ui.dxDraw);
  TB_CellPhoneMessageForm::OpenNew();
  TB_CellPhoneMessageForm& form = *g_CellPhoneMessageForm;
  form.SetVisible(true);
  ui.Frame();
  int strokes = 0;
  for (int y = form.Top + 20; y < form.Top + 36; ++y)
    for (int x = form.Left + 15; x < form.Left + form.Width - 4; ++x) {
      const std::uint16_t p = ui.Pixel(x, y);
      ASSERT_TRUE(p == kPaper || p == 31) << x << "," << y << ": " << p;
      strokes += p == 31;
    }
  EXPECT_GT(strokes, 0);
}

// The message frame is a label 160 wide: a wider frame picture shows only its left 160 columns, so
// it never runs onto the window's right rim.
TEST_F(GmWindows, PhoneMessageFrameKeepsToItsLabel) {
  constexpr std::uint16_t kPaper = 0xEF18, kRim = 0x8410;
  ui.UsePictures({{"gmForm", 220, 300, std::vector<std::uint16_t>(220 * 300, kPaper)},
                  {"MemoField_1", 190, 176, std::vector<std::uint16_t>(190 * 176, kRim)}});
  TB_CellPhoneMessageForm::OpenNew();
  TB_CellPhoneMessageForm& form = *g_CellPhoneMessageForm;
  form.SetVisible(true);
  ui.Frame();
  const int y = form.Top + 150;
  EXPECT_EQ(ui.Pixel(form.Left + 30 + 159, y), kRim);
  EXPECT_EQ(ui.Pixel(form.Left + 30 + 160, y), kPaper);
  EXPECT_EQ(ui.Pixel(form.Left + 30 + 189, y), kPaper);
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// The report's title lines lie on the picture; only the page shown (1..3) is written again on green,
// so a list result, which shows no page, has no green line, not even its own title.
TEST_F(GmWindows, ReportMarksOnlyTheShownPageOnGreen) {
  constexpr std::uint16_t kPaper = 0xEF18;
  ui.UsePictures({{"gmForm", 220, 300, std::vector<std::uint16_t>(220 * 300, kPaper)}});
  StripedFont font(ui.dxDraw);
  TB_InformationForm& report = TB_InformationForm::Open();
  for (const char* t : {"RESULT", "1.PAGE", "2.PAGE", "3.PAGE"}) report.Titles.push_back(t);
  ui.Move(0, 0);
  const auto greenIn = [&](int line) {
    // Line 0 at (50, 15)-(200, 35), line n at (25, 15 + 20 n)-(200, 35 + 20 n).
    const Twb_Rect r{line == 0 ? 50 : 25, 15 + 20 * line, 200, 35 + 20 * line};
    int green = 0;
    for (int y = report.Top + r.top; y < report.Top + r.bottom; ++y)
      for (int x = report.Left + r.left; x < report.Left + r.right; ++x) green += ui.Pixel(x, y) == 0x07E0;
    return green;
  };
  struct Case {
    std::uint8_t page;
    int greenLine;  // -1: none
  };
  for (const Case c : {Case{0, -1}, Case{2, 2}}) {
    report.CurrentPage = c.page;
    ui.Frame();
    for (int line = 0; line < 4; ++line)
      EXPECT_EQ(greenIn(line) > 0, line == c.greenLine) << "page " << int{c.page} << ", line " << line;
  }
  TB_InformationForm::Close();
}

// The report window's scroll bar: the thumb follows the top line (118 + 140 x top / lines), the
// track pages by eight lines and a dragged thumb moves the top line; the memo sits in its frame.
TEST_F(GmWindows, ReportScrollBarFollowsTheLines) {
  TB_InformationForm& report = TB_InformationForm::Open();
  for (int i = 0; i < 40; ++i) report.Memo->AddLine("line " + std::to_string(i));
  ASSERT_NE(report.MemoFrame, nullptr);
  EXPECT_EQ(report.MemoFrame->Width, 172);
  struct Step {
    const char* what;
    std::function<void()> act;
    int top, thumb;
  };
  const Step steps[] = {
      {"down", [&] { report.ScrollLines(1); }, 1, 118 + 4},  // 140 / 40 = 3.5, rounded to even
      {"track below", [&] { report.TrackClick(200); }, 9, 118 + 32},
      {"track above", [&] { report.TrackClick(120); }, 1, 118 + 4},
      {"track above at the start", [&] { report.TrackClick(119); }, 0, 118},
      {"drag", [&] { report.ThumbDrag(193); }, 20, 188},
      {"drag past the end", [&] { report.ThumbDrag(300); }, 20, 188},
      {"up", [&] { report.ScrollLines(-1); }, 19, 118 + 66},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(report.Memo->FirstLine, s.top) << s.what;
    EXPECT_EQ(report.Thumb->Top, s.thumb) << s.what;
  }
  TB_InformationForm::Close();
}

}  // namespace
}  // namespace qel::test
