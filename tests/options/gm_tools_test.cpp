// The GM tools: who gets which menu, each command's request (or its refusal) as a table, the jump
// to the last player, and the code-44 answers from byte fixtures, with "gm_use.txt" written into
// the player's data folder and never into the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_rows.h"
#include "platform/locale.h"
#include "handlers/gm_handlers.h"
#include "options/gm_form.h"
#include "options/information_form.h"
#include "panels/panel_fixtures.h"
#include "panels/talk_bar.h"
#include "platform/paths.h"
#include "shell/own_request_scope.h"
#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "war/war_ctrl.h"
#include "warprep/declare_war_form.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"

namespace qel::test {
namespace {

class GmTools : public ::testing::Test, protected OwnRequestScope {
 protected:
  GmTools() {
    role.CharNo = 401;
    role.MapNo = 1203;
    role.PosX = 640;
    role.PosY = 320;
    players.SetPlayer("Ann", 1011);
    Path_SetUserDataFolder(data.Root() + "user");
  }
  ~GmTools() override {
    Path_SetUserDataFolder("");
    Gm_FreeWindows();
    Gm_LastJumpTarget = -1;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : link.Take()) {
      std::string hex;
      for (unsigned char c : m) hex += (hex.empty() ? "" : " ") + std::to_string(c);
      out.push_back(hex);
    }
    return out;
  }
  // The box of a command with a text typed, confirmed.
  void Run(int command, const std::string& text) {
    TB_InputForm& box = TB_InputForm::Open();
    box.Command = static_cast<std::uint8_t>(command);
    box.BuildPrompt();
    box.Editor->SetText(text);
    box.Confirm();
  }

  HeadlessUi ui;
  TempInstall data;
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
};

TEST_F(GmTools, MenuRowsFollowTheGmNumber) {
  struct Case {
    std::int32_t own;
    bool full;
    bool row29;
  };
  for (const Case c : {Case{194, false, false}, Case{401, true, true}, Case{81, true, false}}) {
    role.CharNo = c.own;
    TB_GMForm::Open();
    ASSERT_NE(g_GMForm, nullptr);
    EXPECT_EQ(g_GMForm->FullMenu != 0, c.full) << c.own;
    for (int row : {4, 21, 23}) EXPECT_EQ(g_GMForm->RowShown(row), c.full) << c.own << " row " << row;
    EXPECT_EQ(g_GMForm->RowShown(29), c.row29) << c.own;
    for (int row : {1, 2, 8, 9, 14, 17, 18, 24, 27}) EXPECT_FALSE(g_GMForm->RowShown(row));
    // Row 29 is not chosen where it is not shown.
    EXPECT_EQ(g_GMForm->RowAt(g_GMForm->Left + 300, g_GMForm->Top + 120), c.row29 ? 29 : 0);
  }
}

// The parameter box's lines by command: the menu's label table gives the title, its request table
// the request; the rows from 19 on name themselves, and a command without a box's request gets the
// label alone (rows 17 and on none).
TEST_F(GmTools, TheBoxPromptsByCommand) {
  const std::string number = "\xBD\xD0\xBF\xE9\xA4J\xB1" "b\xB8\xB9(\xA8\xD2:1011)";  // 請輸入帳號(例:1011)
  struct Case {
    int command;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {3, {"3.\xB8\xF5\xA8\xEC\xA8\xAD\xC3\xE4", number}},  // 3.跳到身邊
      {8,
       {"8.\xC3\xF6\xA4H",  // 8.關人
        "\xBD\xD0\xBF\xE9\xA4J\xB1" "b\xB8\xB9-\xAE\xC9\xB6\xA1(\xA4\xD1)",  // 請輸入帳號-時間(天)
        "(\xA8\xD2:1011-2)"}},
      {16, {"16.\xAC" "d\xB0\xEA\xBE\xD4\xAE\xC9\xB6\xA1\xAA\xED", ""}},  // 16.查國戰時間表
      {19, {"19.\xAD\xD7npc\xA6\xEC\xB8m", number}},  // 19.修npc位置
      {29, {"29.\xAC" "d\xB5n\xA5\xCE\xAAZ\xB1N", number}},  // 29.查登用武將
      {20, {"", ""}},
      {1, {"", ""}},
      {255, {"", ""}},
  };
  for (const Case& c : cases) {
    TB_InputForm& box = TB_InputForm::Open();
    box.Command = static_cast<std::uint8_t>(c.command);
    box.BuildPrompt();
    EXPECT_EQ(box.PromptLines, c.lines) << c.command;
  }
}

TEST_F(GmTools, CommandsAndTheirRequests) {
  struct Case {
    int command;
    const char* typed;
    std::vector<std::string> sent;
    const char* prompt;  // the prompt line's last line, "" for none
  };
  const std::vector<Case> cases = {
      {3, "1011", {"41 3 243 3 0 0"}, ""},
      {3,
       "1012",
       {},
       "\xAA\xB1\xAE"
       "a1012\xB2{\xA6"
       "b\xA4\xA3\xA6"
       "b\xBDu\xA4W"},  // 玩家1012現在不在線上
      {4, "1011", {"41 4 243 3 0 0 179 4 128 2 0 0 64 1 0 0"}, ""},
      {5, "1011", {"41 14 243 3 0 0"}, ""},
      {6, "77", {"41 5 77 0 0 0"}, ""},
      {7, "77", {"41 6 77 0 0 0"}, ""},
      {12, "77", {"41 11 77 0 0 0"}, ""},
      {12, "7a", {}, "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r"},  // 請輸入數字
      {12, "4294967296", {}, ""},
      {8, "1011-2", {"41 7 243 3 0 0 2 0 0 0"}, ""},
      {8, "1011-", {}, "\xBF\xF9\xBB~\xAA\xBA\xAE\xC9\xB6\xA1"},  // 錯誤的時間
      {8,
       "ab-2",
       {},
       "\xBF\xF9\xBB~\xAA\xBA\xAA\xB1\xAE"
       "a\xB1"
       "b\xB8\xB9"},                                                  // 錯誤的玩家帳號
      {8, "1011", {}, "\xBF\xE9\xA4J\xB8\xEA\xAE\xC6\xBF\xF9\xBB~"},  // 輸入資料錯誤
      {13, "\xA4\xF4\xBBR", {"41 12 4 164 244 187 82"}, ""},
      {22, "ab", {"41 17 2 97 98"}, ""},
      {19, "0", {}, ""},
      {19, "9", {"41 18 9 0 0 0"}, ""},
      {21, "9", {"41 19 9 0 0 0"}, ""},
      {23, "9", {"41 20 9 0 0 0"}, ""},
      {28, "9", {"41 22 1 9 0 0 0"}, ""},
      {29, "9", {"41 23 1 9 0 0 0"}, ""},
  };
  for (const Case& c : cases) {
    Run(c.command, c.typed);
    EXPECT_EQ(Sent(), c.sent) << c.command << " " << c.typed;
    const std::vector<std::string> lines = TakePromptLines(prompt);
    EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.prompt) << c.command << " " << c.typed;
  }
  // The offline number is still kept for Alt+J, which then says so.
  EXPECT_EQ(Gm_LastJumpTarget, 1012);
  Gm_JumpToLastPlayer();
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(notice.shown.size(), 1u);
}

// Row 16 asks for the war schedule through the war channel, marking the declare-war window to
// open on its schedule page only.
TEST_F(GmTools, Row16AsksForTheWarSchedule) {
  Tcs_WarCtrl war;
  ScopedGlobal<Tcs_WarCtrl> warGuard{g_WarCtrl, &war};
  DeclareWar_ScheduleMode = 0;
  TB_GMForm::Open();
  g_GMForm->HoverRow = 16;
  g_GMForm->RunItem();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"101 2 1"}));
  EXPECT_EQ(DeclareWar_ScheduleMode, 1);
  EXPECT_EQ(g_InputForm, nullptr) << "no parameter box";
  DeclareWar_ScheduleMode = 0;
}

TEST_F(GmTools, JumpToLastPlayerBeforeAnyJump) {
  Gm_JumpToLastPlayer();
  EXPECT_EQ(notice.shown, (std::vector<std::string>{"\xB5L\xA4W\xA4@\xA6\xEC\xAA\xB1\xAE"
                                                    "a\xAA\xBA\xB8\xEA\xAE\xC6@3000"}));
  Run(3, "1011");
  Sent();
  Gm_JumpToLastPlayer();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"41 3 243 3 0 0"}));
}

// The local NPC list runs over every slot below the high-water mark, a removed NPC's slot left
// out, and names each NPC's event from the NPC event table; a number beyond that table is a random
// NPC without event.
TEST_F(GmTools, TheNpcListRunsToTheHighWaterMarkWithTheEventTablesEvents) {
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcsGuard{g_NpcManager, &npcs};
  struct Restore {
    ~Restore() { Evt_Tables() = {}; }
  } restore;
  for (int n = 1; n <= 3; ++n) {
    TNpcEventRec record;
    record.npc = n;
    record.eventId = 500 + n;
    Evt_Tables().NpcEvents.push_back(record);
  }
  for (const std::uint16_t key : {1, 2, 3, 7}) npcs.AddOrUpdateNpc(900, key, 1203, 100 * key, 100, 0, 0);
  npcs.RemoveNpc(1);
  ASSERT_EQ(npcs.Count, 3);
  TB_GMForm::ListNpcs();
  ASSERT_NE(g_InformationForm, nullptr);
  const std::vector<std::string>& lines = g_InformationForm->Memo->Lines;
  ASSERT_EQ(lines.size(), 6u);  // each NPC's line, then an empty one
  EXPECT_EQ(lines[0].substr(0, 6), "2/502/");
  EXPECT_EQ(lines[2].substr(0, 6), "3/503/");
  EXPECT_EQ(lines[4].substr(0, 4), "7//x");
  EXPECT_EQ(lines[4].substr(lines[4].size() - 4), "\xB6\xC3\xBC\xC6");  // 亂數
  EXPECT_NE(g_InformationForm->Titles.back().find("npc_count:3"), std::string::npos);
}

TEST_F(GmTools, AnswersFromByteFixtures) {
  TTalkBar bar;
  ScopedGlobal<TTalkBar> barGuard{g_TalkBar, &bar};
  // Kind 4: one jailed player with 1,500 minutes left.
  std::string jailed = B({4, 0, 0, 243, 3, 0, 0, 3, 'A', 'n', 'n', 1, 0xDC, 0x05, 0, 0});
  gm_rcv::RcvGm(jailed);
  ASSERT_NE(g_InformationForm, nullptr);
  EXPECT_EQ(g_InformationForm->Memo->Lines[3],
            "\xB3\xD1\xBEl\xAE\xC9\xB6\xA1:1\xA4\xD1"
            "1\xAE\xC9"
            "0\xA4\xC0");  // 剩餘時間:1天1時0分
  EXPECT_EQ(g_InformationForm->Titles,
            (std::vector<std::string>{"\xB3Q\xC3\xF6\xC1`\xA4H\xBC\xC6:1\xA4H"}));  // 被關總人數:1人
  // Kind 10: the militia chiefs, kept in gm_use.txt of the data folder, never the program folder.
  std::string chiefs = B({10, 2, 'W', 'u', 0xE9, 0x03, 0, 0, 3, 'B', 'e', 'n'});
  gm_rcv::RcvGm(chiefs);
  const auto file = File_ReadText(data.Root() + "user/gm_use.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, "1001 \xB8q:Wu \xA9m:Ben\r\n\r\n");
  EXPECT_FALSE(File_Exists("gm_use.txt"));
  // On a simplified-Chinese system the memo shows GB2312; the file is written in Big5 all the same.
  Locale_Override(SystemLocale{4, 2});
  std::string chiefsAgain = B({10, 2, 'W', 'u', 0xE9, 0x03, 0, 0, 3, 'B', 'e', 'n'});
  gm_rcv::RcvGm(chiefsAgain);
  Locale_Override(std::nullopt);
  EXPECT_NE(g_InformationForm->Memo->Lines[0], "1001 \xB8q:Wu \xA9m:Ben");
  EXPECT_EQ(*File_ReadText(data.Root() + "user/gm_use.txt"), "1001 \xB8q:Wu \xA9m:Ben\r\n\r\n");
  // Kind 12 with no records: the file keeps the memo's one empty line, the window its title.
  std::string none = B({12, 1, 'x'});
  gm_rcv::RcvGm(none);
  EXPECT_EQ(*File_ReadText(data.Root() + "user/gm_use.txt"), "\r\n");
  EXPECT_EQ(g_InformationForm->Titles.size(), 1u);
  // Kind 1 mutes, kind 2 releases; kind 9 names the player sent back.
  std::string mute = B({1});
  gm_rcv::RcvGm(mute);
  EXPECT_EQ(g_TalkBar->MuteMark, 1);
  std::string release = B({2});
  gm_rcv::RcvGm(release);
  EXPECT_EQ(g_TalkBar->MuteMark, 0);
  std::string back = B({9, 243, 3, 0, 0});
  gm_rcv::RcvGm(back);
  EXPECT_NE(notice.shown.back().find("Ann"), std::string::npos);
  // A record cut short reads what is left: the list is still closed with its title and its file.
  std::string cut = B({10, 2, 'W', 'u', 0xE9, 0x03, 0, 0, 5, 'B', 'e'});
  gm_rcv::RcvGm(cut);
  EXPECT_EQ(*File_ReadText(data.Root() + "user/gm_use.txt"), "1001 \xB8q:Wu \xA9m:Be\r\n\r\n");
  EXPECT_EQ(g_InformationForm->Titles.size(), 4u);
  std::string cutLocked = B({3, 0, 0, 243, 3});
  gm_rcv::RcvGm(cutLocked);
  EXPECT_EQ(g_InformationForm->Memo->Lines[1], "\xA6W\xBA\xD9:");  // 名稱: with no name
  EXPECT_EQ(g_InformationForm->Titles,
            (std::vector<std::string>{"\xB3Q\xC2\xEA\xC1`\xA4H\xBC\xC6:1\xA4H"}));  // 被鎖總人數:1人
}

// Answers cut short act on what is left: a number of two bytes reads as 16 bits, a missing field as 0.
TEST_F(GmTools, ShortAnswersReadWhatIsLeft) {
  std::string back = B({9, 0xF3, 0x03});
  gm_rcv::RcvGm(back);
  EXPECT_NE(notice.shown.back().find("Ann"), std::string::npos);
  std::string minutes = B({17, 4});
  gm_rcv::RcvGm(minutes);
  EXPECT_EQ(notice.shown.back(), "\xB8T\xA8\xA5\xB3\xD1\xBEl\xAE\xC9\xB6\xA1" "0\xA4\xC0@0");  // 禁言剩餘時間0分
  std::string account = B({6});
  gm_rcv::RcvGm(account);
  ASSERT_NE(g_InformationForm, nullptr);
  EXPECT_EQ(g_InformationForm->Memo->Lines.back(), "\xb1" "b\xb8\xb9:0");  // 帳號:0
  std::string empty;
  gm_rcv::RcvGm(empty);  // kind 0 does nothing
}

TEST_F(GmTools, PlayerReportPagesAndShortReport) {
  std::string record(TB_InformationForm::kRecordSize, '\0');
  record[10] = static_cast<char>(0xF3);
  record[11] = 3;
  record[15] = 3;
  record.replace(16, 3, "Ann");
  record[1240] = 19;  // household: 許昌 (1900)
  record[939] = 61;   // no such rank
  const std::string trailer = B({0, 0, 0, 0, 0, 0, 1, 7, 100, 0, 0, 0});
  std::string payload = B({7}) + record + trailer;
  gm_rcv::RcvGm(payload);
  TB_InformationForm& full = *g_InformationForm;
  EXPECT_EQ(full.Titles.size(), 4u);
  EXPECT_EQ(full.CurrentPage, 1);
  EXPECT_EQ(full.SkillExp[1], 100u);
  full.ShowPage(2);
  const std::vector<std::string>& lines = full.Memo->Lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\xA4\xE1\xC4y:\xB3\x5C\xA9\xF7(1900)"),
            lines.end());  // 戶籍:許昌(1900)
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\xA9x\xBB\xCE:\xB5L"), lines.end());  // 官銜:無
  EXPECT_EQ(full.Fame, 0u);

  role.CharNo = 194;
  payload = B({7}) + record + trailer;
  gm_rcv::RcvGm(payload);
  EXPECT_EQ(g_InformationForm->Titles.size(), 1u);
  EXPECT_EQ(g_InformationForm->Memo->Lines[0],
            "\xB1"
            "b\xB8\xB9:1011");  // 帳號:1011
}

}  // namespace
}  // namespace qel::test
