// The HUD button panel with its day line, and the skills, system and emotion panels: which command
// each button runs or places, placing commands on the shortcut bars, the emote grid's rows and the
// emote request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_message.h"
#include "panels/affect_form.h"
#include "panels/bag_fixture.h"
#include "panels/btns_form.h"
#include "panels/command_button.h"
#include "panels/command_help.h"
#include "panels/magic_form2.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/short_cut_form.h"
#include "panels/stalk_form2.h"
#include "panels/system_form2.h"
#include "panels/talk_bar.h"
#include "shell/scene_ctrl.h"
#include "ui/b_button.h"
#include "ui/cursor.h"

namespace qel::side_panels {
namespace {

using test::ScopedGlobal;

class RecordingCommands : public Tk_ShortForm {
 public:
  void RunCommand(int code) override { run.push_back(code); }
  std::vector<int> run;
};

struct PanelWorld {
  PanelWorld() {
    w.ui.handler.AddForm(&bar);
    w.ui.handler.AddForm(&second);
    for (auto& page : w.sets.Shortcuts) page.fill(-1);
  }
  test::BagWorld w;
  RecordingCommands commands;
  ScopedGlobal<Tk_ShortForm> commandsGuard{g_ShortForm, &commands};
  TSe_ShortCutForm bar;
  ScopedGlobal<TSe_ShortCutForm> barGuard{g_ShortCutForm, &bar};
  TSe_ShortCutFormok second;
  ScopedGlobal<TSe_ShortCutFormok> secondGuard{g_ShortCutFormok, &second};
};

// ---- the button panel ----

TEST(ButtonPanelTest, DayLineJoinsItsPieces) {
  TSe_BtnsForm panel;
  EXPECT_EQ(panel.DayLine, "\xBEl 29 \xA4\xD1|\xA4\xE9|\xA1@\xB4\xB8|\xAA" "F\xABn|\xB1j\xAD\xB7");  // 餘 29 天|日|　晴|東南|強風
  struct Case {
    int day, night, weather, strength, direction;
    const char* line;
  };
  const Case cases[] = {
      {5, 1, 3, 1, 5, "\xB2\xC4 5 \xA4\xD1|\xA9]|\xA4p\xAB" "B|\xB7L\xAD\xB7 \xAA" "F\xA5_|"},  // 第 5 天|夜|小雨|微風 東北|
      // No wind: the direction is left out for four spaces.
      {12, 0, 1, 0, 3, "\xB2\xC4 12 \xA4\xD1|\xA4\xE9|\xB4\xB8\xA4\xD1|\xB5L\xAD\xB7     |"},  // 第 12 天|日|晴天|無風     |
      // Values outside the tables add nothing; any strength but 0 adds the direction.
      {3, 2, 9, 7, 1, "\xB2\xC4 3 \xA4\xD1|\xA6\xE8\xABn|"},  // 第 3 天|西南|
  };
  for (const Case& c : cases) {
    panel.SetDayWeatherText(c.day, c.night, c.weather, c.strength, c.direction);
    EXPECT_EQ(panel.DayLine, c.line) << c.day;
  }
}

TEST(ButtonPanelTest, ButtonsSwitchTheChatArea) {
  PanelWorld p;
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatGuard{g_STalkForm2, &chat};
  Tk_MyListCtnForm2 contacts;
  ScopedGlobal<Tk_MyListCtnForm2> contactsGuard{g_MyListCtnForm2, &contacts};
  Tk_NpcMessageForm rumours;
  ScopedGlobal<Tk_NpcMessageForm> rumoursGuard{g_NpcMessageForm, &rumours};
  for (Twb_GrBasic* f : std::initializer_list<Twb_GrBasic*>{&chat, &contacts, &rumours}) p.w.ui.handler.AddForm(f);
  TSe_BtnsForm panel;
  chat.SetVisible(true);
  auto shown = [&] {
    return std::string(chat.Visible ? "C" : "") + (contacts.Visible ? "L" : "") + (rumours.Visible ? "R" : "");
  };
  panel.ButtonClick(1011);
  EXPECT_EQ(shown(), "R");
  panel.ButtonClick(1010);
  EXPECT_EQ(shown(), "L");
  // A second click closes the window and brings the chat back.
  panel.ButtonClick(1010);
  EXPECT_EQ(shown(), "C");
  panel.ButtonClick(1012);
  EXPECT_EQ(p.commands.run, std::vector<int>{219});
  // On map 4711 no button does anything.
  p.w.role.MapNo = 4711;
  panel.ButtonClick(1011);
  panel.ButtonClick(1012);
  EXPECT_EQ(shown(), "C");
  EXPECT_EQ(p.commands.run.size(), 1u);
}

TEST(ButtonPanelTest, WarSceneHidesTheButtonsAndEndsSwapPlaces) {
  test::BagWorld w;
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneGuard{g_SceneCtrl, &scene};
  TTalkBar talk;
  ScopedGlobal<TTalkBar> talkGuard{g_TalkBar, &talk};
  TSe_BtnsForm panel;
  panel.SetVisible(true);
  panel.Update(w.ui.handler);
  EXPECT_TRUE(panel.Buttons[0]->Visible);
  scene.SceneType = 10;
  panel.Update(w.ui.handler);
  EXPECT_FALSE(panel.Buttons[0]->Visible);
  // Leaving the war scene shows them even when the war engine had hidden them.
  scene.SceneType = 0;
  panel.Update(w.ui.handler);
  EXPECT_TRUE(panel.Buttons[4]->Visible);
  panel.DoRightButtonDown(0, 235, 580);
  EXPECT_EQ(panel.Left, 560);
  EXPECT_EQ(talk.Left, 0);
  panel.DoRightButtonDown(0, 565, 580);
  EXPECT_EQ(panel.Left, 0);
  EXPECT_EQ(talk.Left, 240);
  panel.DoRightButtonDown(0, 100, 580);  // the middle moves nothing
  EXPECT_EQ(panel.Left, 0);
}

// ---- the skills and system panels ----

TEST(SkillsPanelTest, CommandsByPageAndIndex) {
  PanelWorld p;
  Tcs_Role& role = p.w.role;
  role.ClassSkills = {611, 612, 613, 614, 0, 0, 0, 0};
  role.ClassSkillMarks = {0, 1, 1, 0, 1, 0, 0, 0, 0};  // slot 2 holds a skill not in use
  role.Level = 11;
  role.SetFlag(567, true);
  role.SetFlag(570, true);
  Tk_magicForm2 panel;
  struct Case {
    int index;
    int click;  // -1 runs nothing
    int drop;
  };
  const Case page2[] = {{0, 611, 611}, {2, -1, 613}, {3, 614, 614}, {4, -1, -1}, {10, 691, 691},
                        {12, 693, 693}, {15, 982, 982}, {16, 985, 985}, {17, -1, -1}, {13, -1, -1}};
  for (const Case& c : page2) {
    EXPECT_EQ(panel.CommandOf(c.index, false), c.click) << c.index;
    EXPECT_EQ(panel.CommandOf(c.index, true), c.drop) << c.index;
  }
  role.Level = 10;
  EXPECT_EQ(panel.CommandOf(10, false), -1);
  // Page 3, karma class 5 with one special command: 701, then 794..796 at 1..3.
  role.Alignment = 5;
  role.SetFlag(1, true);
  panel.SelectPage(3);
  const int page3[][2] = {{0, 701}, {1, 794}, {2, 795}, {3, 796}, {4, -1}, {5, 781}, {14, 977}, {16, 974}, {20, -1}};
  for (const auto& [index, code] : page3) EXPECT_EQ(panel.CommandOf(index, false), code) << index;
  panel.OnCommandClick(1, 0);
  panel.OnCommandClick(4, 0);
  EXPECT_EQ(p.commands.run, std::vector<int>{794});
  // All seven special commands owned: the places after the job skill stay empty, the fixed
  // places they cover included; the special actions follow them.
  for (int flag = 2; flag <= 7; ++flag) role.SetFlag(flag, true);
  const int page3Full[][2] = {{0, 701}, {1, -1}, {5, -1}, {6, -1}, {7, 794}, {9, 796}, {10, 971}};
  for (const auto& [index, code] : page3Full) EXPECT_EQ(panel.CommandOf(index, false), code) << index;
}

TEST(SkillsPanelTest, DroppedBackOnItselfTakesTheFirstFreeSlotFromTheBarsPage) {
  PanelWorld p;
  // Shown commands need their pictures: one without is cleared from the grid when a bar shows it.
  p.w.ui.UsePictures({{"okkill_a1", 32, 32, std::vector<std::uint16_t>(32 * 32, 1)}});
  Tk_magicForm2 panel;
  panel.SelectPage(3);
  Tk_CommandButton* sprint = panel.Buttons[10];  // 971
  constexpr std::int32_t kItem = 31001;
  for (int page = 0; page < 8; ++page) p.w.sets.Shortcuts[static_cast<std::size_t>(page)].fill(kItem);
  p.w.sets.Shortcuts[8].fill(kItem);
  p.w.sets.Shortcuts[8][7] = -1;
  p.w.own.ShortcutPage = 1;
  panel.OnCommandDrop(sprint, sprint);
  EXPECT_EQ(p.w.sets.Shortcuts[8][7], 971);
  EXPECT_EQ(p.w.own.ShortcutPage, 9);
  EXPECT_EQ(p.bar.PageSkip, 0);
  // Every page full: nowhere, and the bar stops on its last page.
  p.w.own.ShortcutPage = 1;
  panel.OnCommandDrop(sprint, sprint);
  EXPECT_EQ(p.w.own.ShortcutPage, 9);
  EXPECT_EQ(p.w.sets.Shortcuts[9][0], -1);
  // A free slot of the upper row sets the bar's one-shot skip.
  p.w.sets.Shortcuts[8][2] = -1;
  panel.OnCommandDrop(sprint, sprint);
  EXPECT_EQ(p.w.sets.Shortcuts[8][2], 971);
  EXPECT_EQ(p.bar.PageSkip, 1);
  p.bar.NextPage();
  EXPECT_EQ(p.bar.PageSkip, 0);
  EXPECT_EQ(p.w.own.ShortcutPage, 9);
  // Onto a shortcut button of the second bar: that bar's page keeps it.
  p.w.sets.SetByte(HudSets::kShortcut2Page, 4);
  panel.OnCommandDrop(sprint, p.second.Button(6));
  EXPECT_EQ(p.w.sets.Shortcuts[3][6], 971);
  // Anywhere else: nothing.
  const auto before = p.w.sets.Shortcuts;
  panel.OnCommandDrop(sprint, &panel);
  EXPECT_EQ(p.w.sets.Shortcuts, before);
}

TEST(SystemPanelTest, LowLevelsClickFewerCommandsThanTheyPlace) {
  PanelWorld p;
  p.w.role.Level = 3;
  p.w.ui.UsePictures({{"ksbtn222", 32, 32, std::vector<std::uint16_t>(32 * 32, 1)}});
  Tk_SystemForm2 panel;
  EXPECT_EQ(panel.Page(), 2);
  panel.OnCommandClick(1, 1);  // index 6
  panel.OnCommandClick(4, 1);  // index 9: none
  EXPECT_EQ(p.commands.run, std::vector<int>{228});
  panel.OnCommandDrop(panel.Buttons[9], p.bar.Button(0));
  EXPECT_EQ(p.w.sets.Shortcuts[0][0], 222);
  // Page 1's first three buttons neither run nor place.
  panel.SelectPage(1);
  panel.OnCommandClick(2, 0);
  panel.OnCommandDrop(panel.Buttons[2], p.bar.Button(1));
  EXPECT_EQ(p.commands.run.size(), 1u);
  EXPECT_EQ(p.w.sets.Shortcuts[0][1], -1);
  EXPECT_TRUE(panel.Tabs[0]->Selected);
  EXPECT_FALSE(panel.Tabs[1]->Selected);
}

// ---- the command help texts ----

// 視窗：當您按下【視窗】的按鍵之後，可切換視窗模式與全螢幕模式
constexpr const char* kWindowHelp =
    "\xB5\xF8\xB5\xA1\xA1\x47\xB7\xED\xB1\x7A\xAB\xF6\xA4\x55\xA1\x69\xB5\xF8\xB5\xA1\xA1\x6A\xAA\xBA"
    "\xAB\xF6\xC1\xE4\xA4\xA7\xAB\xE1\xA1\x41\xA5\x69\xA4\xC1\xB4\xAB\xB5\xF8\xB5\xA1\xBC\xD2\xA6\xA1"
    "\xBB\x50\xA5\xFE\xBF\xC3\xB9\xF5\xBC\xD2\xA6\xA1";
// 萬里鷹翔：<扣體力20、法力10>
constexpr const char* kMoveHelp =
    "\xB8\x55\xA8\xBD\xC6\x4E\xB5\xBE\xA1\x47<\xA6\xA9\xC5\xE9\xA4\x4F" "20\xA1\x42\xAA\x6B\xA4\x4F" "10>";
// 強力攻擊：只針對NPC攻擊隨機打出2~5連擊<扣體力10、法力10>。
constexpr const char* kStrongHelp =
    "\xB1\x6A\xA4\x4F\xA7\xF0\xC0\xBB\xA1\x47\xA5\x75\xB0\x77\xB9\xEFNPC\xA7\xF0\xC0\xBB\xC0\x48\xBE"
    "\xF7\xA5\xB4\xA5\x58" "2~5\xB3\x73\xC0\xBB<\xA6\xA9\xC5\xE9\xA4\x4F" "10\xA1\x42\xAA\x6B\xA4\x4F"
    "10>\xA1\x43";
// 使用後移動速度加快八成，移動時身體有殘影<扣體力250、法力250>
constexpr const char* kRapidHelp =
    "\xA8\xCF\xA5\xCE\xAB\xE1\xB2\xBE\xB0\xCA\xB3\x74\xAB\xD7\xA5\x5B\xA7\xD6\xA4\x4B\xA6\xA8\xA1\x41"
    "\xB2\xBE\xB0\xCA\xAE\xC9\xA8\xAD\xC5\xE9\xA6\xB3\xB4\xDD\xBC\x76<\xA6\xA9\xC5\xE9\xA4\x4F" "250"
    "\xA1\x42\xAA\x6B\xA4\x4F" "250>";

TEST(CommandHelpTest, TextsByPanelPageAndButton) {
  PanelWorld p;
  p.w.role.CharNo = 50000;  // no staff number
  p.w.role.InitMoveTable();
  struct Case {
    const char* name;
    int level;
    std::int16_t moral;
    int kind, page, index;
    std::string text;  // the whole text, or the start of it; "" for none
  };
  const Case cases[] = {
      {"system page 1, a given text", 20, 0, 2, 1, 10, kWindowHelp},
      {"system page 1 has none before 3", 20, 0, 2, 1, 0, ""},
      {"system page 1 has none at 9", 20, 0, 2, 1, 9, ""},
      {"system page 2 below level 5 moves up", 3, 0, 2, 2, 6, "\xC5\xDC\xA6\xE2\xA1\x47"},  // 變色：
      {"system page 2 below level 5 ends at 8", 3, 0, 2, 2, 9, ""},
      {"system page 2 in full", 20, 0, 2, 2, 6, "\xA4\xB6\xAD\xB1\xA1\x47"},  // 介面：
      {"party page 0", 20, 0, 3, 0, 0, "\xB6\xA4\xA5\xEE\xA1\x47"},  // 隊伍：
      {"militia page 1 ends at 7", 20, 0, 3, 1, 7, "\xBA\x58\xBC\x6D\xA1\x47"},  // 旗幟：
      {"militia page 1 past its end", 20, 0, 3, 1, 8, ""},
      {"job move with its costs", 20, 0, 4, 2, 0, kMoveHelp},
      {"strong attack", 20, 0, 4, 2, 12, kStrongHelp},
      {"no technique owned", 20, 0, 4, 2, 15, ""},
      {"no special command: the good aura first", 20, 5, 4, 3, 0, "\xA9\x4D\xB7\xD6\xAC\x4B\xA5\xFA\xA1\x47"},
      {"no special command: the list moves up", 20, 5, 4, 3, 1, "\xAF\x50\xA4\xE9\xA8\x60\xA8\xAD\xA1\x47"},
      {"an evil aura", 20, -5, 4, 3, 0, "\xA8\xB8\xA9\xC0\xB5\xDE\xA5\xCD\xA1\x47"},
      {"rapid spell", 20, 0, 4, 3, 13, kRapidHelp},
      {"no such panel", 20, 0, 5, 1, 0, ""},
  };
  for (const Case& c : cases) {
    p.w.role.Level = static_cast<std::uint8_t>(c.level);
    p.w.role.MoralValue = c.moral;
    const std::string text = CommandHelp_Text(c.kind, c.page, c.index);
    if (c.text.empty()) EXPECT_EQ(text, "") << c.name;
    else EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.name;
  }
}

// ---- the emotion panel ----

TEST(EmotionPanelTest, RowsFollowTheDisplayOrder) {
  test::BagWorld w;
  Tk_AffectForm panel;
  std::vector<std::string> row4;
  for (int x = 25; x <= 169; x += 36)
    for (int i = 0; i < Tk_AffectForm::kEmotes; ++i) {
      TB_Button* b = panel.EmoteButton(i);
      if (b->Visible && b->Top == 36 * 3 + 46 && b->Left == x) row4.push_back(b->Hint.substr(0, b->Hint.find("\xA1G/")));
    }
  EXPECT_EQ(row4, (std::vector<std::string>{"\xB6\xC3\xB6\xC3\xA7p", "\xBE\xC7\xBD\xDE\xA5s", "\xA5\xB4\xC2M\xC1n",
                                            "\xB9\xAA\xB4x", "\xAFT\xC0z"}));  // 亂亂吠 學豬叫 打鼾聲 鼓掌 狼嚎
  for (int i = 0; i < 9; ++i) panel.ScrollDown();
  EXPECT_EQ(panel.TopRow, 10);
  panel.ScrollDown();
  EXPECT_EQ(panel.TopRow, 10);
  int shown = 0;
  for (int i = 0; i < Tk_AffectForm::kEmotes; ++i) shown += panel.EmoteButton(i)->Visible ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(panel.EmoteButton(45)->Visible);
  EXPECT_EQ(panel.EmoteButton(45)->Hint, "\xBF\xDF\xA5s\xA1G/cat");  // 貓叫：/cat
  EXPECT_EQ(panel.Thumb->Top, 55 + 123);  // 9 x 137 / 10 = 123.3
  panel.Thumb->Top = 55;  // the very top reads as row 0, which keeps the row
  panel.OnThumbMoved();
  EXPECT_EQ(panel.TopRow, 10);
  panel.Thumb->Top = 55 + 69;  // 5.04 -> row 5
  panel.OnThumbMoved();
  EXPECT_EQ(panel.TopRow, 5);
}

TEST(EmotionPanelTest, ArmedEmoteGoesToTheClickedTargetUnlessOneStillPlays) {
  test::BagWorld w;
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  Tk_AffectForm panel;
  ScopedGlobal<Tk_AffectForm> panelGuard{g_AffectForm, &panel};
  panel.SetVisible(true);
  panel.BeginEmote(2);
  EXPECT_FALSE(panel.Visible);
  panel.SendEmote(nullptr);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(12, 2).Byte(1).Long(0).SignedLong(7).Bytes());
  Tcs_Man* own = w.men.GetOwnMan();
  own->EmotionOn = 1;
  own->EmotionFrameMs = 300;
  own->EmotionStart = GameClock::Now();
  w.ui.clock.Advance(1799);
  panel.SendEmote(own);
  EXPECT_TRUE(w.link.Take().empty());
  w.ui.clock.Advance(1);
  panel.SendEmote(own);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(12, 2).Byte(1).Long(7).SignedLong(7).Bytes());
}

}  // namespace
}  // namespace qel::side_panels
