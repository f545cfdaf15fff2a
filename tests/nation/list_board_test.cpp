// The list board's ranking menus and lists: the pages the menus ask for, the ranking rows with
// their numerals, banners, hints and personal line from the list messages' bytes, the two pages
// of a long list, and the name-change list written whole to the player's data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "events/event_manager.h"
#include "events/event_rows.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "nation/bulletin_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_commands.h"
#include "nation/prop_page.h"
#include "platform/paths.h"
#include "shell/city_info.h"
#include "support/demo_map.h"
#include "support/event_writers.h"
#include "support/practice_list_board.h"
#include "support/headless_ui.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "world/world_fixture.h"

namespace qel {
namespace list_board_test {

using test::Msg;

std::string Word16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Long32(std::uint32_t v) { return Word16(static_cast<int>(v & 0xFFFF)) + Word16(static_cast<int>(v >> 16)); }
std::string Named(const std::string& name) { return static_cast<char>(name.size()) + name; }
std::string Time64(double when) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &when, 8);
  return out;
}

constexpr char kPersonal[] = "\xAD\xD3\xA4H\xB1\xC6\xA6W";  // 個人排名
constexpr char kWide[] = "\xA1@";

struct ListBoardTest : ::testing::Test {
  ListBoardTest() {
    w.role.CharNo = 5;
    w.role.Name = "Me";
    ui.handler.AddForm(&board);
    Path_SetUserDataFolder(ui.env.install.Root() + "home/");
  }
  ~ListBoardTest() override { Path_SetUserDataFolder(""); }
  std::string Row(int r) const { return board.Rows[static_cast<std::size_t>(r)]->Caption; }
  std::string Hint(int r) const { return board.Rows[static_cast<std::size_t>(r)]->HintText; }
  void List(const std::string& payload) { rcv.Dispatch(38, payload); }
  std::vector<std::string> Queries() {
    std::vector<std::string> out;
    for (const std::string& m : w.link.Take())
      if (!m.empty() && static_cast<std::uint8_t>(m[0]) == 36) out.push_back(m);
    return out;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Ti_ListBoardForm board;
  test::ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  Tcs_MsgRcvCtrl rcv;
};

// The menus ask for their pages; back returns through them.
TEST_F(ListBoardTest, TheMenusAskForTheirPagesAndGoBack) {
  board.ShowRankingMenu("T");
  EXPECT_EQ(board.ListKind, 2);
  EXPECT_EQ(Row(1), "\xA4Q\xA4j\xB0\xAA\xA4\xE2");  // 十大高手
  struct Case {
    std::vector<int> path;  // row clicks from the categories menu
    std::string query;      // what the last click asks for ("" nothing)
    int kind;
  };
  for (const Case& c : {Case{{1}, Msg({36, 5}), 5}, Case{{15}, Msg({36, 20}), 5}, Case{{2, 3}, Msg({36, 13, 3}), 23},
                        Case{{4, 1, 4}, Msg({36, 4, 5}), 20}, Case{{4, 2, 1}, Msg({36, 4, 4}), 24},
                        Case{{4, 5}, Msg({36, 14, 3}), 25}, Case{{3, 10}, Msg({36, 19, 10}), 31},
                        Case{{4, 1, 7}, "", 19}}) {
    board.ShowRankingMenu("T");
    for (int row : c.path) board.RowClick(row);
    const std::vector<std::string> sent = Queries();
    EXPECT_EQ(sent, c.query.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.query}) << c.path.back();
    EXPECT_EQ(board.ListKind, c.kind) << c.path.back();
  }
  // Back from an advanced-skill list shows the advanced menu; from there the skill menu.
  board.ShowRankingMenu("T");
  for (int row : {4, 2, 3}) board.RowClick(row);
  board.BackClick();
  EXPECT_EQ(board.ListKind, 18);
  EXPECT_EQ(Row(1), "\xA4Q\xA4j\xBCp\xC3\xC0");  // 十大廚藝
  board.BackClick();
  EXPECT_EQ(board.ListKind, 4);
  board.BackClick();
  EXPECT_EQ(board.ListKind, 2);
  // From the categories and from the pages the notice board opened, back is the notice board; a
  // notice's page goes back only to the board of notices.
  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  ui.handler.AddForm(&notice);
  struct Back {
    int kind, noticeMode;
    bool reopens;
  };
  for (const Back& b : {Back{2, 1, true}, Back{21, 1, true}, Back{26, 1, true}, Back{33, 1, true}, Back{11, 1, false},
                        Back{11, 3, true}}) {
    notice.SetVisible(false);
    notice.Mode = b.noticeMode;
    board.SetVisible(true);
    board.ListKind = b.kind;
    board.BackClick();
    ui.Frame();
    EXPECT_EQ(notice.Visible, b.reopens) << b.kind;
    EXPECT_EQ(board.Visible, !b.reopens) << b.kind;
  }
  ui.handler.RemoveForm(&notice);
}

// A ranking of twenty rows: the numerals, the padding, the banners, the personal line, and the
// page toggle between rows 1..10 and 11..20 with the personal line kept below.
TEST_F(ListBoardTest, ARankingListFillsTwoPagesWithThePersonalLine) {
  board.ShowRankingMenu("T");
  board.RowClick(5);
  std::string rows;
  for (int r = 1; r <= 22; ++r) rows += Named(r == 7 ? "Me" : "P" + std::to_string(r)) + Long32(r * 10u) + Word16(r);
  List(Msg({3}) + Word16(0) + rows);
  EXPECT_EQ(Row(1), std::string(" \xA4@\xA1" "E") + "P1" + std::string(25, ' ') + "10");
  EXPECT_EQ(Row(11).substr(0, 7), " \xA4Q\xA4@\xA1" "E");
  EXPECT_EQ(Row(11).size(), 7u + 27);
  EXPECT_EQ(Row(20).substr(0, 7), " \xA4G\xA4Q\xA1" "E");
  EXPECT_EQ(board.RowMilitiaIds[20], 20);
  // Twenty rows at most carry banners; the personal line takes the own row.
  std::string line = kPersonal;
  for (int i = 0; i < 12; ++i) line += kWide;
  EXPECT_EQ(Row(21), line + "7");
  EXPECT_EQ(Row(22), "");

  board.SetVisible(true);
  ui.Frame();
  EXPECT_TRUE(board.Rows[1]->Visible);
  EXPECT_FALSE(board.Rows[11]->Visible);
  EXPECT_TRUE(board.Rows[21]->Visible);
  EXPECT_EQ(board.Rows[21]->Top, 265);
  ASSERT_TRUE(board.PageToggle->Visible);
  board.PageToggleClick();
  ui.Frame();
  EXPECT_FALSE(board.Rows[1]->Visible);
  EXPECT_TRUE(board.Rows[11]->Visible);
  EXPECT_EQ(board.Rows[11]->Top, board.Rows[1]->Top);
  EXPECT_EQ(board.Rows[21]->Top, 265);

  // Outside the first thousand; a row of kind 17 with nothing is emptied with its banner; the
  // titles' kind hints the office, "在野" without one; kind 21 names the nameless.
  List(Msg({17}) + Word16(0) + Named("A") + Msg({0}) + Word16(9) + Named("B") + Msg({4}) + Word16(8));
  line = kPersonal;
  for (int i = 0; i < 7; ++i) line += kWide;
  EXPECT_EQ(Row(21), line + "1000\xA6W\xA5H\xA5~");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(board.RowMilitiaIds[1], 0);
  EXPECT_EQ(board.RowMilitiaIds[2], 8);
  List(Msg({1}) + Word16(3) + Named("A") + Long32(50) + Msg({0}) + Word16(1));
  EXPECT_EQ(Row(1), std::string(" \xA4@\xA1" "E") + "A" + std::string(28, ' '));
  EXPECT_EQ(Hint(1), "\xA6" "b\xB3\xA5");
  List(Msg({21}) + Word16(0) + Named("  ") + Long32(0) + Word16(0));
  EXPECT_NE(Row(1).find("<\xAA\xBE\xA6W\xA4\xA3\xA8\xE3>"), std::string::npos);
  EXPECT_EQ(Row(1).substr(Row(1).size() - 2), "--");
  // An item list names a missing item "無".
  List(Msg({23}) + Word16(0) + Word16(4321));
  EXPECT_EQ(Row(1).substr(Row(1).size() - 2), "\xB5L");
  // Its rows count on past ten as the rankings do: 十一 .. 十九, 二十.
  std::string items = Word16(0);
  for (int r = 1; r <= 20; ++r) items += Word16(4321);
  List(Msg({24}) + items);
  EXPECT_EQ(Row(11), " \xA4Q\xA4@\xA1" "E" + std::string(27, ' ') + "\xB5L");  // 十一‧
  EXPECT_EQ(Row(19).substr(0, 7), " \xA4Q\xA4" "E\xA1" "E");                    // 十九‧
  EXPECT_EQ(Row(20).substr(0, 7), " \xA4G\xA4Q\xA1" "E");                        // 二十‧
  // The professions' list is numbered as the rankings, every row padded to 29 bytes.
  std::string professions;
  for (int r = 1; r <= 22; ++r) professions += Named("P" + std::to_string(r)) + Long32(static_cast<std::uint32_t>(r));
  List(Msg({22}) + Word16(0) + professions);
  EXPECT_EQ(Row(11).substr(0, 7), " \xA4Q\xA4@\xA1" "E");  // 十一‧
  EXPECT_EQ(Row(11).size(), 7u + 29);
  EXPECT_EQ(Row(22).substr(0, 3), "P22");  // no numeral beyond twenty
  EXPECT_EQ(Row(22).size(), 29u);
  // Both professions' rankings carry a profession byte; only the first hides the personal line of
  // another profession.
  w.role.Kind = 23;
  for (const auto& [code, shown] : {std::pair{13, false}, std::pair{14, true}}) {
    List(Msg({code}) + Word16(4) + Msg({5}) + Named("A") + (code == 13 ? Msg({1}) : Word16(1)) + Word16(9));
    EXPECT_EQ(board.RowMilitiaIds[1], 9) << code;
    EXPECT_EQ(Row(21).empty(), !shown) << code;
  }
  // An empty list of kind 11 changes neither the kind nor the personal line.
  board.ListKind = 5;
  const std::string personal = Row(21);
  List(Msg({11}) + Word16(3));
  EXPECT_EQ(board.ListKind, 5);
  EXPECT_EQ(Row(21), personal);
}

// The board starts every page afresh: a closed ranking's banners and second page do not carry over
// to the militia pages, a clicked menu row leaves the numerals until its list comes, and the
// profession menu sits where the ranking lists do.
TEST_F(ListBoardTest, APageShowsNothingOfTheListBeforeIt) {
  board.ShowRankingMenu("T");
  board.RowClick(11);  // 十大勢力: a list with banners
  EXPECT_EQ(Row(1), "\xA4@\xA1" "E");  // 一‧ until the list arrives
  EXPECT_EQ(Row(10), "\xA4Q\xA1" "E");
  EXPECT_EQ(Row(11), "\xA1" "E");
  EXPECT_EQ(Row(12), "");
  List(Msg({3}) + Word16(0) + Named("P1") + Long32(10) + Word16(7));
  board.SetVisible(true);
  board.PageToggleClick();
  ui.Frame();
  ASSERT_EQ(board.ShowBanners, 1);
  for (bool closeButton : {true, false}) {
    board.ShowBanners = 1;
    if (closeButton) {
      board.Close();
    } else {
      board.SetVisible(false);
      ui.Frame();
    }
    EXPECT_EQ(board.ShowBanners, 0) << closeButton;
    EXPECT_EQ(board.TournamentLive, 0) << closeButton;
  }
  // Back from a militia page with the second page set turns the toggle back.
  for (int kind : {9, 10, 12, 13, 15, 21, 26, 33}) {
    board.ShowList(kind);
    board.SetSecondPage(true);
    board.BackClick();
    EXPECT_EQ(board.SecondPage, 0) << kind;
  }
  board.ShowRankingMenu("T");
  board.RowClick(2);
  ASSERT_EQ(board.ListKind, 22);
  board.SetVisible(true);
  ui.Frame();
  EXPECT_EQ(board.Rows[1]->Left, Ti_ListBoardForm::kWidth / 2 - 150);
  EXPECT_EQ(board.Rows[6]->Top, 45 + 22 * 5);
}

// The name-change list: the whole list to its file in the player's data folder, a Big5 name
// whose sixteenth byte opens a character cut before it, the newest ten records shown.
TEST_F(ListBoardTest, TheNameChangeListIsWrittenWholeWithBig5NamesCut) {
  // 45276.5 is 16 December 2023, 12:00:00.
  const std::string longName = std::string("abcdefghijklmno") + "\xA4@\xA4G";  // 15 bytes, then 一二
  std::string records;
  for (int i = 1; i <= 25; ++i)
    records += Named(i == 1 ? longName : "old" + std::to_string(i)) +
               Named(i == 2 ? std::string("n\te\r\nw\x1F") : "new" + std::to_string(i)) + Time64(45276.5 + i / 86400.0);
  List(Msg({25}) + Word16(0) + records);
  const std::string file = ui.env.install.Read("home/Qel_Rename.txt");
  int lines = 0;
  for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 25);
  const std::string first = file.substr(0, file.find("\r\n"));
  EXPECT_EQ(first, "abcdefghijklmno \tnew1" + std::string(12, ' ') + "\t12\xA4\xEB" "16\xA4\xE9" "12\xAE\xC9" "0\xA4\xC0" "1\xAC\xED");
  // Control bytes of a name do not break the file's columns and lines.
  const std::size_t second = file.find("\r\n") + 2;
  EXPECT_EQ(file.substr(second, 34), "old2" + std::string(12, ' ') + "\tn e  w " + std::string(9, ' ') + "\t");
  EXPECT_EQ(board.RenameCount, 25);
  EXPECT_EQ(Row(1), "old25" + std::string(11, ' ') + "->new25" + std::string(11, ' '));
  EXPECT_EQ(Row(10).substr(0, 5), "old16");
  EXPECT_EQ(Row(11), "      ( 25 ~ 16 )");
  // An empty list empties the file and shows nothing.
  List(Msg({25}) + Word16(0));
  EXPECT_EQ(ui.env.install.Read("home/Qel_Rename.txt"), "");
  EXPECT_EQ(Row(11), "      ( 0 ~ 0 )");
}

// The notice board: both tournaments offered, the rows below them; its first row opens the
// ranking menu; the militia ranking board keeps its rows to the militia's own barracks.
TEST_F(ListBoardTest, TheNoticeBoardLeadsToTheRankingsAndKeepsTheMilitiaRowsToTheBarracks) {
  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  ui.handler.AddForm(&notice);
  notice.Open();
  EXPECT_TRUE(notice.Visible);
  EXPECT_EQ(notice.Mode, 1);
  // The board holds its window slot: the function menu (slot 6) waits, and the board closes with
  // the ordinary windows.
  EXPECT_EQ(Ui_OpenSlots[29], 1);
  EXPECT_FALSE(Ui_CanOpenWindow(6));
  ui.handler.CloseOrdinaryWindows();
  EXPECT_FALSE(notice.Visible);
  EXPECT_EQ(Ui_OpenSlots[29], 0);
  notice.Open();
  EXPECT_EQ(notice.MenuRows[1]->Top, 50 + 2 * 25);
  EXPECT_EQ(notice.MenuRows[2]->Caption, "\xA4\xD1\xA8" "a    ");  // 天災, padded to 8 bytes
  EXPECT_EQ(notice.MenuRows[7]->Caption, "");
  notice.MenuClick(1);
  EXPECT_FALSE(notice.Visible);
  EXPECT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, 2);
  EXPECT_EQ(Row(15), "\xA4Q\xA4j\xA5\x5C\xC1Z");  // 十大功績

  notice.IsRankBoard = 1;
  notice.Open();
  EXPECT_EQ(notice.Mode, 2);
  EXPECT_EQ(board.ListKind, 6);
  notice.RankMenuClick(1);  // outside the militia's barracks: nothing
  EXPECT_TRUE(notice.Visible);
  EXPECT_TRUE(Queries().empty());
  notice.RankMenuClick(3);
  EXPECT_FALSE(notice.Visible);
  // The ranking board's help says what its lists show; the notice board has none.
  class Shown : public TShortMsgForm {
   public:
    void ShowMessage(const std::string& text, int, bool) override { texts.push_back(text); }
    std::vector<std::string> texts;
  } shown;
  test::ScopedGlobal<TShortMsgForm> shownScope{g_ShortMsgForm, &shown};
  notice.ShowHelp();
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(std::count(shown.texts[0].begin(), shown.texts[0].end(), '\r'), 3);
  notice.SetMode(1);
  notice.ShowHelp();
  EXPECT_EQ(shown.texts.size(), 1u);
  ui.handler.RemoveForm(&notice);
}

// The tournament entries follow their events while the board is open: a start hides the entry, an
// end brings it back, and opening the board again shows both.
TEST_F(ListBoardTest, TheTournamentEntriesFollowTheirEventsWhileTheBoardIsOpen) {
  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  ui.handler.AddForm(&notice);
  notice.Open();
  ui.Frame();
  EXPECT_TRUE(notice.DuelLabel->Visible);
  EXPECT_TRUE(notice.SteedLabel->Visible);
  rcv.Dispatch(103, test::Msg({2, 2, 1}));  // the chopping event starts
  ui.Frame();
  EXPECT_FALSE(notice.DuelLabel->Visible);
  EXPECT_TRUE(notice.SteedLabel->Visible);
  rcv.Dispatch(103, test::Msg({9, 2, 1}));  // the war-steed contest starts
  ui.Frame();
  EXPECT_FALSE(notice.SteedLabel->Visible);
  rcv.Dispatch(103, test::Msg({2, 2, 2}));  // the chopping event ends
  ui.Frame();
  EXPECT_TRUE(notice.DuelLabel->Visible);
  EXPECT_FALSE(notice.SteedLabel->Visible);
  notice.SetVisible(false);
  notice.Open();
  ui.Frame();
  EXPECT_TRUE(notice.SteedLabel->Visible);
  ui.handler.RemoveForm(&notice);
}

// The disaster rows ask the server about the own city's neighbours, the weather row about every
// place of the world map, whatever an earlier inquiry asked; the world map shows the answer.
TEST_F(ListBoardTest, TheDisasterAndWeatherRowsOpenTheWorldMapOnTheAnswer) {
  w.role.MapNo = 100;  // city 1, its main scene
  const int neighbours = City_NeighbourList(100);
  ASSERT_GT(neighbours, 0);
  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  TB_BigMap map;
  test::ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  Tcs_MsgRcvCtrl rcv;
  ui.handler.AddForm(&notice);
  struct Case {
    int rankBoard, row, question, code, cities, scopeBefore;
  };
  for (const Case& c : {Case{0, 2, 5, 1, neighbours, 3}, Case{1, 3, 5, 2, neighbours, 1},
                        Case{1, 4, 6, 3, 39, 2}}) {
    map.SetVisible(false);
    map.InquiryScope = static_cast<std::uint8_t>(c.scopeBefore);
    notice.IsRankBoard = c.rankBoard;
    notice.Open();
    if (c.rankBoard) notice.RankMenuClick(c.row);
    else notice.MenuClick(c.row);
    const std::vector<std::string> sent = w.link.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().substr(0, 2), (std::string{38, static_cast<char>(c.question)}));
    EXPECT_EQ(sent.back().size(), 2u + static_cast<std::size_t>(c.cities)) << c.row;  // a byte a city
    rcv.Dispatch(41, std::string{static_cast<char>(c.question), 19, static_cast<char>(c.code)});
    EXPECT_TRUE(map.Visible) << c.row;
    ASSERT_EQ(InquiryCities.size(), 1u);
    EXPECT_EQ(InquiryCities[0].Map, 1900);
  }
  ui.handler.RemoveForm(&notice);
}


// The city page from the castle record's bytes (code 36 sub-code 1 on a city's main scene): the
// owner, governor, feature, scale, disaster with its relief, mood and the development values;
// its rows 6..9 are commands, the attribute row opens the attribute notice.
TEST_F(ListBoardTest, TheCityPageShowsTheCitysRecordAndItsCommands) {
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  ui.handler.AddForm(&notice);
  w.role.MapNo = 100;  // city 1, its main scene
  board.ShowList(12);
  EXPECT_EQ(board.Rows[1]->Top, 85);
  std::string page = std::string(1, '\x01') + std::string(24, '\0');
  for (int v : {120, 340, 56, 78, 900, 15}) page += Word16(v);
  page += Msg({1, 2, 2}) + std::string(8, '\0') + Named("Owner") + Named("") + Named("") + Named("Gov") + Msg({40, 75});
  rcv.Dispatch(36, page);
  EXPECT_EQ(board.ListKind, 12);
  const auto padded = [](const char* label, std::size_t width) { return std::string(label) + std::string(width - std::strlen(label), ' '); };
  EXPECT_EQ(Row(1), padded("\xA9\xD2\xC4\xDD\xB6\xD5\xA4O", 21) + "Owner");  // 所屬勢力
  EXPECT_EQ(Row(2), padded("\xA4\xD3\xA6u\xA6W\xBA\xD9", 23) + "Gov");          // 太守名稱
  EXPECT_EQ(Row(3), padded("\xAB\xB0\xA6\xC0\xAFS\xBCx", 22) + "\xB9" "A\xAF\xD1");  // 城池特徵 農耕
  EXPECT_EQ(Row(4), padded("\xAB\xB0\xA6\xC0\xB3W\xBC\xD2", 22) + "\xA4p\xC2\xED");  // 城池規模 小鎮
  EXPECT_EQ(Row(5), padded("\xB1\xCF\xA8" "a\xB6i\xAB\xD7", 18) + "\xBD" "E\xAC\xCC 40%");  // 救災進度 瘟疫 40%
  EXPECT_EQ(Row(8), "");  // no owner militia: the laws row is not written
  EXPECT_EQ(Row(10), padded("\xAB\xB0\xA6\xC0\xA5\xC1\xA4\xDF", 24) + "75");  // 城池民心
  EXPECT_EQ(CityDevelopment, (std::array<std::int32_t, 6>{340, 120, 56, 78, 900, 15}));
  EXPECT_EQ(CityFeatureScale, 1 * 256 + 2);
  EXPECT_EQ(CityMood, 75);
  EXPECT_EQ(board.GetCityScale(), 2);

  board.RowClick(7);
  std::string shown;
  for (const std::string& line : notice.Lines) shown += line;
  EXPECT_NE(shown.find("340"), std::string::npos);
  board.ShowList(12);
  board.ListKind = 12;
  board.RowClick(9);
  EXPECT_EQ(w.link.Take().back(), std::string("\x0B\x45\x02", 3));
  // A page cut before the relief progress keeps rows 5 on as they were.
  board.ShowList(12);
  rcv.Dispatch(36, page.substr(0, page.size() - 2));
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(4).substr(Row(4).size() - 4), "\xA4p\xC2\xED");
  ui.handler.RemoveForm(&notice);
}

// The militia's pages: the grade salaries from code 12/19/5, the work funds, the grade permissions
// from the permission values, and the skill holders' list (kind 19) with the own row.
TEST_F(ListBoardTest, TheMilitiaPagesShowSalariesFundsAndPermissions) {
  rcv.Dispatch(12, Msg({19, 5}) + Long32(5000) + Long32(3000));
  board.ShowList(9);
  EXPECT_EQ(Row(1), std::string("\xA4@\xAB~") + std::string(9, ' ') + "5000 \xA8\xE2");  // 一品 5000 兩
  EXPECT_EQ(Row(3), std::string("\xA4T\xAB~") + std::string(9, ' ') + "0 \xA8\xE2");
  board.ShowList(10);
  EXPECT_EQ(Row(1).substr(0, 4), "\xAE\xBD\xBF\xFA");  // 捐錢
  EXPECT_NE(Row(3).find("\xC3\xC4\xAB~"), std::string::npos);  // 藥品 on row 3
  board.LoadRights(std::string{0, 3, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0});
  board.ShowList(13);
  EXPECT_EQ(Row(2), std::string("\xB6\xD5\xA4O\xB1\xA1\xB3\xF8  \xA4T\xAB~       \xBB") + "s\xA7@\xC3\xC4\xAB~  \xC3\xF6\xB3\xAC");
  EXPECT_EQ(Row(6), std::string("\xB8\xEA\xB7\xBD\xB1\xA1\xB3\xF8  \xC3\xF6\xB3\xAC       \xC0\xE7\xA6" "a\xA6\xAC\xA7L  \xB6}"));
  EXPECT_EQ(Row(9), std::string("\xA9\xDB\xB6\xD2\xA4h\xA7L  \xC3\xF6\xB3\xAC"));

  board.ShowList(5);
  List(Msg({19}) + Word16(0) + Named("Ann") + Msg({7}) + Named("x") + Named("Me") + Msg({12}) + Named("y"));
  EXPECT_EQ(Row(1), std::string("\xA4@\xA1" "EAnn         7 x") + std::string(15, ' '));
  EXPECT_EQ(Row(21), std::string(kPersonal) + [] {
    std::string s;
    for (int i = 0; i < 12; ++i) s += kWide;
    return s;
  }() + "2");
}

// A board NPC that appears on a campaign city's map opens the notice board's recruitment and battle
// notices; each notice runs the event of its board place with the place's NPC as the subject.
TEST_F(ListBoardTest, ABoardNpcOfACampaignCityOpensTheBoardsNoticesAndTheirEvents) {
  constexpr std::uint16_t kRecruiter = 8, kHerald = 9;
  ui.env.install.Write(
      "dat/evt2.mrg",
      test::EventArchiveWriter()
          .Add("ok_k2", test::EventRowBytes({{.id = 100, .kind = 1, .subKind = 1, .scene = 98, .firstStep = 1, .stepCount = 1},
                                             {.id = 500566, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 1, .stepCount = 1},
                                             {.id = 500567, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 1, .stepCount = 1}}))
          .Add("ok_k3", test::EventStepBytes({{.key = 1}}))
          .Add("ok_ks98", test::ScriptRowBytes({{.eventId = 500566, .stepKey = 1, .rowKind = 2, .code = 1},
                                                {.eventId = 500567, .stepKey = 1, .rowKind = 2, .code = 1}}))
          .Add("ok_npcc", test::NpcEventBytes({{.npc = kRecruiter, .map = 1700, .position = 1, .eventId = 500566},
                                               {.npc = kHerald, .map = 1700, .position = 2, .eventId = 500567}}))
          .Build());
  Evt_LoadNpcTables();
  Tok_eventManager events;
  events.Create();
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  BoardNpcMode = 0;
  BoardNpcIndex = 0;
  // 50/4 (NPCs appear, a key 0 ends the list) and 50/5 (NPCs leave) check for board NPCs; 50/3 does not,
  // and only a campaign city's map counts.
  const auto appear = [](int sub, std::uint16_t key) {
    return Msg({static_cast<std::uint8_t>(sub)}) + Word16(key) + Word16(300) + Word16(300) + (sub == 5 ? "" : Word16(0));
  };
  struct Case {
    std::uint16_t map;
    int sub;
    std::uint16_t key;
    int mode, index;
  };
  for (const Case& c : {Case{1700, 3, kHerald, 0, 0}, Case{1600, 4, kHerald, 0, 0}, Case{100, 5, kHerald, 0, 0},
                        Case{2600, 4, 77, 0, 0}, Case{2000, 5, kRecruiter, 1, 0}, Case{1700, 4, kHerald, 2, 1}}) {
    w.role.MapNo = c.map;
    rcv.Dispatch(50, appear(c.sub, c.key) + (c.sub == 4 ? Word16(0) + appear(4, kRecruiter).substr(1) : ""));
    EXPECT_EQ(BoardNpcMode, c.mode) << c.map << " " << c.sub;
    EXPECT_EQ(BoardNpcIndex, c.index) << c.map << " " << c.sub;
  }

  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  ui.handler.AddForm(&notice);
  notice.Open();
  EXPECT_EQ(notice.EventEntries[0]->Caption, "\xA9\xDB\xB6\xD2\xBA]\xA4\xE5");  // 招募榜文
  EXPECT_EQ(notice.EventEntries[1]->Caption, "\xB6i\xA4J\xBE\xD4\xB3\xF5");    // 進入戰場
  EXPECT_TRUE(notice.EventEntries[1]->Enabled);
  EXPECT_EQ(notice.DuelLabel->Top, 90);
  EXPECT_EQ(notice.MenuRows[1]->Top, 90 + 2 * 25);
  // The battle notice runs the herald's place (1), the recruitment notice the even place of the pair.
  notice.EventClick(12);
  EXPECT_FALSE(notice.Visible);
  EXPECT_EQ(events.currentEvent, 2);
  notice.EventClick(11);
  EXPECT_EQ(events.currentEvent, 1);

  // Only the recruitment notice for an even place; none at all without a board NPC met. (The event
  // waits for the server now, so the board is laid out without opening it.)
  Bulletin_SetNpcState(0, 1);
  notice.SetMode(1);
  EXPECT_EQ(notice.EventEntries[1]->Caption, "");
  EXPECT_FALSE(notice.EventEntries[1]->Enabled);
  events.currentEvent = 0;
  notice.EventClick(12);
  EXPECT_EQ(events.currentEvent, 0);
  BoardNpcMode = 0;
  notice.SetMode(1);
  EXPECT_FALSE(notice.EventEntries[0]->Enabled);
  EXPECT_EQ(notice.MenuRows[1]->Top, 50 + 2 * 25);
  ui.handler.RemoveForm(&notice);
  Evt_Tables() = {};
}

// The practice world's herald on the campaign city's square is the demo tables' board NPC of place
// 1: his arrival opens both notices, and the battle notice runs his talk.
TEST_F(ListBoardTest, ThePracticeHeraldOpensTheBattleNotice) {
  const test::DemoEventArchives demo = test::EventArchive_Demo(test::DemoMapInfo::kMapNumber);
  ui.env.install.Write("dat/evt1.mrg", demo.evt1);
  ui.env.install.Write("dat/evt2.mrg", demo.evt2);
  Evt_LoadNpcTables();
  Tok_eventManager events;
  events.Create();
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  BoardNpcMode = 0;
  w.role.MapNo = test::list_board_code::kCampaignSquareMap;
  const test::WorldMessage herald = test::PracticeListBoard_HeraldAppear();
  rcv.Dispatch(herald.code, herald.payload);
  EXPECT_EQ(BoardNpcMode, 2);
  EXPECT_EQ(BoardNpcIndex, 1);
  Ti_BulletinForm notice;
  test::ScopedGlobal<Ti_BulletinForm> noticeScope{g_BulletinForm, &notice};
  ui.handler.AddForm(&notice);
  notice.Open();
  notice.EventClick(12);
  EXPECT_EQ(events.currentEvent, test::kDemoHeraldEvent);
  ui.handler.RemoveForm(&notice);
  BoardNpcMode = 0;
  Evt_Tables() = {};
}

}  // namespace list_board_test
}  // namespace qel
