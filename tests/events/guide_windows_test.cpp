// The city information board's cells and requests, the guide book read from its file with its
// chapters, topics and screen markers, and the speech balloons' sizes, replacement and expiry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "events/general_news_form.h"
#include "events/recruit_info.h"
#include "events/show_war_talk.h"
#include "support/headless.h"
#include "ui/memo.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel {
namespace guide_windows_test {


using test::Msg;

class GuideWindowsTest : public ::testing::Test {
 protected:
  test::Headless env;
  test::WorldScope w;
  test::LinkCapture& link = w.link;
  Tcs_Role& role = w.role;
};

TEST_F(GuideWindowsTest, CityBoardRequestsTheCityUnderTheClickAndSaysWhenItCloses) {
  TK_GeneralNewsform::ShowBoard();
  TK_GeneralNewsform* board = g_GeneralNewsForm;
  ASSERT_NE(board, nullptr);
  TK_GeneralNewsform::ShowBoard();  // a second opening only shows it again
  EXPECT_EQ(g_GeneralNewsForm, board);
  EXPECT_EQ(board->Cities.size(), 39u);
  // Column i div 10, row i mod 10, cells of 80 x 24 from (60, 60) of the window.
  auto cell = [board](int column, int row) {
    return std::pair{board->Left + 60 + 80 * column + 5, board->Top + 60 + 24 * row + 5};
  };
  struct Case {
    int column, row;
    std::vector<std::string> sent;
  } cases[] = {
      {0, 9, {Msg({19, 23, 2, 10})}},
      {1, 0, {Msg({19, 23, 2, 11})}},
      {3, 8, {Msg({19, 23, 2, 39})}},
      {3, 9, {}},  // where a fortieth city would lie
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column * 10 + c.row);
    const auto [x, y] = cell(c.column, c.row);
    board->DoLeftButtonDown(0, x, y);
    EXPECT_EQ(link.Take(), c.sent);
  }
  board->DoLeftButtonDown(0, board->Left + 5, board->Top + 5);
  EXPECT_TRUE(link.Take().empty());

  role.TimedEffects.at(103).Active = 1;
  TK_GeneralNewsform::Close();
  TK_GeneralNewsform::Close();
  EXPECT_EQ(g_GeneralNewsForm, nullptr);
  EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({19, 23, 3})});
  EXPECT_EQ(role.TimedEffects.at(103).Active, 0);
}

// A block of the book's file: chapter texts "C1".."C6", titles "T<c>.<t>" and texts "X<c>.<t>".
std::vector<std::string> BookBlock(const std::string& mark) {
  std::vector<std::string> lines;
  for (int c = 1; c <= 6; ++c) lines.push_back(mark + "C" + std::to_string(c));
  for (int c = 1; c <= 6; ++c)
    for (int t = 1; t <= 8; ++t) {
      lines.push_back(mark + "T" + std::to_string(c) + "." + std::to_string(t));
      lines.push_back(mark + "X" + std::to_string(c) + "." + std::to_string(t));
    }
  return lines;
}

TEST_F(GuideWindowsTest, BookFileBlocksReplaceEachOtherAndShortBlocksLeaveTheRestEmpty) {
  std::vector<std::string> two = BookBlock("a");
  const std::vector<std::string> second = BookBlock("b");
  two.insert(two.end(), second.begin(), second.end());
  const TRecruitBook full = RecruitInfo_Parse(two);
  EXPECT_EQ(full[0].Text, "bC1");
  EXPECT_EQ(full[5].Titles[7], "bT6.8");
  EXPECT_EQ(full[1].Texts[1], "bX2.2");

  std::vector<std::string> cut = BookBlock("a");
  cut.resize(9);  // six chapters, then topic 1 of chapter 1 and the title of topic 2
  const TRecruitBook partial = RecruitInfo_Parse(cut);
  EXPECT_EQ(partial[0].Titles[1], "aT1.2");
  EXPECT_EQ(partial[0].Texts[1], "");
  EXPECT_EQ(partial[3].Titles[0], "");
}

TEST_F(GuideWindowsTest, BookShowsChaptersTopicsAndTheScreenMarkers) {
  std::vector<std::string> lines = BookBlock("");
  lines[0] = "first>>second";
  lines[6 + 2 * 8 * 1 + 2] = "Screen";  // chapter 2, topic 2
  lines[6 + 2 * 8 * 1 + 3] = "left>>right";
  lines[6 + 2 * 8 * 2 + 4] = "";  // chapter 3, topic 3 has no title
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  env.install.Write("dat/recruitinfo.dat", file);

  TJ_RecruitInfo book;
  EXPECT_EQ(book.Book[0].Text, "first>>second");
  // Command 210 opens chapter 1's own text; its ">>" mark is a line break.
  book.OpenAt(1, 0);
  EXPECT_TRUE(book.Visible);
  // (The text box ends every added entry with a line break.)
  EXPECT_EQ(book.TextBox->Lines, (std::vector<std::string>{"first", "second", ""}));
  EXPECT_THROW(book.OpenAt(7, 0), RangeError);

  // A topic without a title ignores clicks; one with a title shows its text.
  book.SelectChapter(3);
  book.Topic = 1;
  const auto topicCell = [&book](int t) { return std::pair{book.Left + 35 + 75 * (t - 1) + 5, book.Top + 80}; };
  auto [x3, y3] = topicCell(3);
  book.DoLeftButtonDown(0, x3, y3);
  EXPECT_EQ(book.Topic, 1);
  auto [x4, y4] = topicCell(4);
  book.DoLeftButtonDown(0, x4, y4);
  EXPECT_EQ(book.Topic, 4);
  EXPECT_EQ(book.TextBox->Lines, (std::vector<std::string>{"X3.4", ""}));

  // The screen topic moves the book aside while it is shown; closing ends it.
  book.OpenAt(2, 2);
  EXPECT_TRUE(book.ShowsScreenMarkers());
  EXPECT_EQ(book.TextBox->Lines, (std::vector<std::string>{"left", "right", ""}));
  book.Draw();
  EXPECT_EQ(book.Left, 280);
  EXPECT_EQ(book.Top, 47);
  book.Close();
  EXPECT_FALSE(book.Visible);
  EXPECT_FALSE(book.ShowsScreenMarkers());
}

TEST_F(GuideWindowsTest, BookWithoutItsFileIsEmpty) {
  TJ_RecruitInfo book;
  for (const TRecruitChapter& c : book.Book) EXPECT_TRUE(c.Text.empty() && c.Titles[0].empty());
}

TEST(WarTalkTest, BalloonSizeFollowsTheTextLength) {
  struct Case {
    std::size_t bytes;
    int w, h, shift;
  } cases[] = {{10, 84, 24, 1}, {17, 84, 24, 1}, {18, 92, 24, 1}, {19, 100, 24, 1},
               {21, 100, 32, 1}, {40, 100, 32, 1}, {41, 100, 40, 0}, {60, 100, 40, 0}};
  for (const Case& c : cases) {
    const TWarTalkSize s = WarTalk_SizeOf(c.bytes);
    EXPECT_EQ(s.HalfWidth, c.w) << c.bytes;
    EXPECT_EQ(s.HalfHeight, c.h) << c.bytes;
    EXPECT_EQ(s.Shift, c.shift) << c.bytes;
  }
}

TEST(WarTalkTest, ASpeakerHasOneBalloonUntilItsTimeIsUp) {
  test::FakeClock clock(5000);
  Tk_ShowWarTalk talk;
  talk.Say(320, 150, 7, {}, "AVeryLongSpeakerName", std::string(61, 'x'), 3000, 0);
  clock.Advance(1000);
  talk.Say(320, 150, 7, {}, "Me", "second", 3000, 0);
  talk.Say(320, 150, 8, {}, "Other", "hello", 500, 2);
  ASSERT_EQ(talk.Count, 2);
  EXPECT_EQ(talk.Balloons[0].Text, "second");
  EXPECT_EQ(talk.FindSpeaker(8), 1);
  EXPECT_EQ(talk.FindSpeaker(9), -1);
  talk.Say(0, 0, 9, {}, "AVeryLongSpeakerName", std::string(61, 'x'), 100, 0);
  EXPECT_EQ(talk.Balloons[2].Name.size(), 16u);
  EXPECT_EQ(talk.Balloons[2].Text.size(), 60u);
  // The second line runs 3,000 ms from its own call: drawn at 2,999, gone at 3,000.
  clock.Advance(2999);
  talk.Draw();
  EXPECT_EQ(talk.Count, 1);
  EXPECT_EQ(talk.Balloons[0].Key, 7u);
  clock.Advance(1);
  talk.Draw();
  EXPECT_EQ(talk.Count, 0);
}

}  // namespace guide_windows_test
}  // namespace qel
