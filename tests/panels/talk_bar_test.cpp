// The chat bar: emote words and channel prefixes as a table, the exact bytes each channel sends,
// the speaking rules, the history of sent texts and the whisper partners' recent names; the
// channel settings window, the channel picker and the colour chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "panels/affect_form.h"
#include "panels/bar_chanels_form.h"
#include "panels/chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/input_target_name.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "shell/scene_ctrl.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "ui/game_windows.h"
#include "ui/i_combo_box.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace talk_bar_test {

using namespace chat_text;

constexpr std::uint32_t kMe = 2000, kAnn = 3000;

std::string Bytes(std::initializer_list<int> head, const std::string& tail = {}) { return Msg(head) + tail; }
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

struct TalkWorld {
  HeadlessUi ui;
  WorldScope w;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  RecordingNotice notice, notice2;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  Tk_AffectForm affect;
  ScopedGlobal<Tk_AffectForm> affectScope{g_AffectForm, &affect};
  TTalkBar bar;
  ScopedGlobal<TTalkBar> barScope{g_TalkBar, &bar};
  TB_InputTargetName targets;
  ScopedGlobal<TB_InputTargetName> targetsScope{g_InputTargetName, &targets};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  TalkWorld() {
    w.role.CharNo = kMe;
    w.role.Name = "Me";
    w.role.Level = 10;
    w.role.Drink = 100;
    w.players.SetPlayer("Ann", kAnn);
    w.players.SetPlayer("Me", kMe);
    w.link.Take();
  }
  // Types a text and presses Enter a while after the last send; returns what went out.
  std::vector<std::string> Say(const std::string& text, std::uint32_t after = 1000) {
    w.clock.Advance(after);
    bar.Editor->SetText(text);
    bar.SendTyped();
    return w.link.Take();
  }
  std::string LastPrompt() const { return prompt.Lines.empty() ? "" : prompt.Lines.back().Text; }
};

TEST(TalkBarTest, EmoteWordsAndChannelPrefixes) {
  struct Case {
    std::string text;
    int emote;
  } emotes[] = {{"/laugh", 2}, {"/shy", 1}, {"/cold", 61}, {"/zzz", 104}, {"/daze", 157},
                {"/Laugh", 0}, {"/laugh more", 0}, {"laugh", 0},  {"/", 0}};
  for (const Case& c : emotes) EXPECT_EQ(Chat_MatchEmote(c.text), c.emote) << c.text;

  struct Prefix {
    std::string text;
    bool taken;
    int channel;
    std::string rest;
  } prefixes[] = {{"/A hi", true, 0, "hi"}, {"/p hi", true, 1, "hi"}, {"/C hi", true, 2, "hi"},
                  {"/t hi", true, 3, "hi"}, {"/G hi", true, 4, "hi"}, {"/f hi", true, 5, "hi"},
                  {"/B hi", true, 6, "hi"}, {"/s hi", true, 7, "hi"}, {"/X hi", false, 9, "/X hi"},
                  {"/Ahi", false, 9, "/Ahi"}, {"/A", false, 9, "/A"}};
  for (const Prefix& p : prefixes) {
    std::string text = p.text;
    int channel = 9;
    EXPECT_EQ(Chat_ParsePrefix(text, channel), p.taken) << p.text;
    EXPECT_EQ(channel, p.channel) << p.text;
    EXPECT_EQ(text, p.rest) << p.text;
  }
}

TEST(TalkBarTest, EachChannelSendsItsExactBytes) {
  TalkWorld t;
  Tcs_Man& near = *t.w.men.GetMan(t.w.men.AddMan(4000));
  near.CharId = 4000;
  near.X = t.w.role.PosX + 100;
  near.Y = t.w.role.PosY;
  struct Case {
    int channel;
    std::string text;
    std::string sent;
  } cases[] = {
      {0, "hi", Bytes({2, 7}, "hi")},
      {1, "hi", Bytes({2, 3}, "hi")},
      {2, "hi", Bytes({2, 8}, "hi")},
      {4, "hi", Bytes({2, 5}, "hi")},
      {6, "hi", Bytes({2, 4}, "hi")},
      {7, "hi", Bytes({2, 2, 2}, "hi") + Le32(4000)},
      {8, "hi", Bytes({2, 16, 2}, "hi")},
      // Any other text behind "/" is said, like the practice world's own words.
      {0, "/menu 4", Bytes({2, 7}, "/menu 4")},
      {0, "/stores 2", Bytes({2, 7}, "/stores 2")},
      {0, "/ensign", Bytes({2, 7}, "/ensign")},
      // A prefix overrides the bar's channel for this text only.
      {1, "/A yo", Bytes({2, 7}, "yo")},
  };
  for (const Case& c : cases) {
    t.bar.Channel = static_cast<std::uint8_t>(c.channel);
    EXPECT_EQ(t.Say(c.text), std::vector<std::string>{c.sent}) << c.channel << " " << c.text;
    EXPECT_TRUE(t.bar.Editor->GetText().empty());
  }
  EXPECT_EQ(t.bar.Channel, 1);
  // Private: to the whisper target, whose name becomes the newest partner.
  t.bar.Channel = 3;
  t.bar.WhisperTarget = kAnn;
  EXPECT_EQ(t.Say("psst"), std::vector<std::string>{Bytes({2, 1}, Le32(kAnn) + "psst")});
  EXPECT_EQ(t.targets.RecentNames, std::vector<std::string>{"Ann"});
  // No target: nothing goes out but the text is kept in the history; the own number or a player
  // who left keeps the text in the editor.
  t.bar.WhisperTarget = 0;
  EXPECT_TRUE(t.Say("alone").empty());
  EXPECT_EQ(t.LastPrompt(), kChooseTarget);
  EXPECT_EQ(t.bar.History.back(), "alone");
  t.bar.WhisperTarget = kMe;
  EXPECT_TRUE(t.Say("self").empty());
  EXPECT_EQ(t.LastPrompt(), kNotToSelf);
  EXPECT_EQ(t.bar.Editor->GetText(), "self");
  t.bar.WhisperTarget = 7777;
  EXPECT_TRUE(t.Say("gone").empty());
  EXPECT_EQ(t.LastPrompt(), kLeftGame);
  // A staff account talks publicly on channel byte 9.
  t.w.role.CharNo = 300;
  t.bar.Channel = 0;
  EXPECT_EQ(t.Say("all"), std::vector<std::string>{Bytes({2, 9}, "all")});
}

TEST(TalkBarTest, SpeakingRulesRefuseWithTheirTexts) {
  TalkWorld t;
  t.bar.Channel = 0;
  // An emote arms the emotion panel and goes to the history, nothing is sent.
  EXPECT_TRUE(t.Say("/laugh").empty());
  EXPECT_EQ(t.affect.EmoteCode, 2);
  EXPECT_EQ(t.bar.History.back(), "/laugh");
  // Test accounts may not chat.
  t.w.role.CharNo = 502;
  EXPECT_TRUE(t.Say("x").empty());
  EXPECT_EQ(t.LastPrompt(), kTestAccount);
  // Staff on the team channel.
  t.w.role.CharNo = 300;
  EXPECT_TRUE(t.Say("/P x").empty());
  EXPECT_EQ(t.notice.shown.back(), std::string(kGmChannels) + "@0");
  // The war map refuses the public and team channels, not the faction channel.
  t.w.role.CharNo = kMe;
  t.scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  EXPECT_TRUE(t.Say("x").empty());
  EXPECT_EQ(t.notice2.shown.back(), std::string(kNotInWar) + "@2000");
  EXPECT_TRUE(t.Say("/P x").empty());
  EXPECT_EQ(t.Say("/G x").size(), 1u);
  t.scene.SceneType = 0;
  // Muted: only the private and staff channels of the bar remain.
  t.bar.MuteMark = 1;
  EXPECT_TRUE(t.Say("x").empty());
  EXPECT_EQ(t.LastPrompt(), kMuted);
  t.bar.MuteMark = 0;
  // A low-level account above 1100: public once per 3 s, no city channel.
  t.w.role.CharNo = 5000;
  t.w.role.Level = 4;
  EXPECT_EQ(t.Say("a", 3000).size(), 1u);
  EXPECT_TRUE(t.Say("b", 2000).empty());
  EXPECT_EQ(t.LastPrompt(), kLowLevelInterval);
  EXPECT_TRUE(t.Say("/C c", 5000).empty());
  EXPECT_EQ(t.LastPrompt(), kLevelFive);
  // Thirst above level five; the interval refusal says nothing.
  t.w.role.Level = 6;
  t.w.role.Drink = 9;
  EXPECT_TRUE(t.Say("d").empty());
  EXPECT_EQ(t.notice.shown.back(), std::string(kThirsty) + "@2000");
  t.w.role.Drink = 10;
  EXPECT_EQ(t.Say("e").size(), 1u);
  const std::size_t prompts = t.prompt.Lines.size();
  EXPECT_TRUE(t.Say("f", 500).empty());
  EXPECT_EQ(t.prompt.Lines.size(), prompts);
  EXPECT_EQ(t.bar.Editor->GetText(), "f");
}

TEST(TalkBarTest, HistoryKeepsTwentyTextsAndWalksBothWays) {
  TalkWorld t;
  for (int i = 1; i <= 21; ++i) t.Say("t" + std::to_string(i));
  ASSERT_EQ(t.bar.History.size(), 20u);
  EXPECT_EQ(t.bar.History.front(), "t2");
  t.bar.HistoryPrev();
  EXPECT_EQ(t.bar.Editor->GetText(), "t21");
  t.bar.HistoryPrev();
  EXPECT_EQ(t.bar.Editor->GetText(), "t20");
  t.bar.HistoryNext();
  t.bar.HistoryNext();
  EXPECT_EQ(t.bar.Editor->GetText(), "t2");  // past the newest: the oldest
  t.bar.HistoryPrev();
  EXPECT_EQ(t.bar.Editor->GetText(), "t21");  // back from the oldest: the newest
}

TEST(TalkBarTest, RecentNamesAndTheWhisperBox) {
  TalkWorld t;
  auto& names = t.targets.RecentNames;
  for (const char* n : {"a", "b", "c"}) t.targets.AddRecentName(n);
  EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
  t.targets.AddRecentName("a");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "b"}));
  t.targets.AddRecentName("a");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "b"}));
  for (const char* n : {"d", "e", "f", "g", "h", "i"}) t.targets.AddRecentName(n);
  EXPECT_EQ(names, (std::vector<std::string>{"i", "h", "g", "f", "e", "d", "a", "c"}));

  EXPECT_EQ(TB_InputTargetName::ListEntry("Ann"), std::string("Ann") + kOnline);
  EXPECT_EQ(TB_InputTargetName::ListEntry("Zed"), std::string("Zed") + kOffline);
  // Longer than 16 bytes: cut to 14 (15 when byte 14 begins a two-byte character) and "..".
  EXPECT_EQ(TB_InputTargetName::ListEntry("abcdefghijklm"), "abcdefghijklm(..");
  EXPECT_EQ(TB_InputTargetName::ListEntry(std::string(13, 'x') + "\xA4\xA4"), std::string(13, 'x') + "\xA4\xA4..");

  // Confirming an offline name still makes it the newest and tells the chat window.
  t.targets.Names->SetText("Zed(..");
  t.targets.Confirm();
  EXPECT_EQ(t.bar.WhisperTarget, -1);
  EXPECT_EQ(names.front(), "Zed");
  EXPECT_EQ(ChatLog(t.chat).back().text, std::string("Zed") + kNowOffline);
  t.targets.Names->SetText("Ann");
  t.targets.Confirm();
  EXPECT_EQ(t.bar.WhisperTarget, static_cast<std::int32_t>(kAnn));
  EXPECT_EQ(ChatLog(t.chat).back().text, std::string(kTalkingTo) + "Ann>");
  t.targets.Names->SetText("");
  t.targets.Confirm();
  EXPECT_EQ(t.LastPrompt(), kChooseTarget);
}

// The channel button toggles the picker; a picker that closed itself while the bar was hidden opens
// again at the next press, not at the one after.
TEST(TalkBarTest, TheChannelButtonOpensAPickerThatClosedItself) {
  TalkWorld t;
  t.ui.handler.AddForm(&t.bar);
  t.bar.SetVisible(true);
  const auto press = [&t] {
    t.bar.SeenMouseX = t.bar.Left + 10;
    t.bar.SeenMouseY = t.bar.Top + 5;
    t.bar.DoLeftButtonDown(0, t.bar.SeenMouseX, t.bar.SeenMouseY);
    t.bar.DoLeftButtonUp(0, t.bar.SeenMouseX, t.bar.SeenMouseY);
  };
  press();
  ASSERT_NE(g_BarChanelsForm, nullptr);
  press();
  EXPECT_EQ(g_BarChanelsForm, nullptr);
  press();
  ASSERT_NE(g_BarChanelsForm, nullptr);
  t.bar.SetVisible(false);
  g_BarChanelsForm->Update(t.ui.handler);
  t.ui.handler.RunQueues();
  ASSERT_NE(g_BarChanelsForm, nullptr);
  EXPECT_FALSE(g_BarChanelsForm->Visible);
  t.bar.SetVisible(true);
  press();
  ASSERT_NE(g_BarChanelsForm, nullptr);
  EXPECT_TRUE(g_BarChanelsForm->Visible);
  TB_BarChanelsForm::Close();
}

// The picker's shortcut hint takes its row from the mouse's height alone, beside the picker too.
TEST(TalkBarTest, ThePickersHintRowFollowsTheMousesHeight) {
  TalkWorld t;
  PatternFont font(t.ui.dxDraw, "#.#.#.#.#.#.#.#.");  // the hint's back colour shows between the dots
  t.ui.handler.AddForm(&t.bar);
  t.bar.SetVisible(true);
  t.bar.SeenMouseX = t.bar.Left + 10;  // the channel button
  t.bar.SeenMouseY = t.bar.Top + 5;
  t.bar.DoLeftButtonDown(0, t.bar.SeenMouseX, t.bar.SeenMouseY);
  t.bar.DoLeftButtonUp(0, t.bar.SeenMouseX, t.bar.SeenMouseY);
  ASSERT_NE(g_BarChanelsForm, nullptr);
  TB_BarChanelsForm& picker = *g_BarChanelsForm;
  struct Case {
    int x, dy;
    int row;  // -1: no hint
  } cases[] = {{picker.Left + 20, 2 * 22 + 5, 2}, {picker.Left + picker.Width + 60, 3 * 22 + 5, 3},
               {picker.Left + 20, -5, -1}, {picker.Left + 20, 8 * 22 + 5, -1}};
  for (const Case& c : cases) {
    t.ui.handler.MouseX = c.x;
    t.ui.handler.MouseY = picker.Top + c.dy;
    t.ui.dxDraw.Surface().Fill(0);
    picker.Update(t.ui.handler);
    const InkBox hint = Ink_BoxOf(t.ui.dxDraw.Surface(), 65504);
    EXPECT_EQ(hint.pixels != 0, c.row >= 0) << c.dy;
    if (c.row >= 0) EXPECT_EQ(hint.top, picker.Top + 22 * c.row) << c.dy;
  }
  TB_BarChanelsForm::Close();
}

TEST(ChatChannelsTest, FlagsPickerAndColours) {
  TalkWorld t;
  TB_ChanelsForm chanels;
  ScopedGlobal<TB_ChanelsForm> chanelsScope{g_ChanelsForm, &chanels};
  TB_ChanelColorSetForm colours;
  ScopedGlobal<TB_ChanelColorSetForm> coloursScope{g_ChanelColorSetForm, &colours};
  // A talk flag resets the bar to the lowest talking channel, even when its own still talks.
  t.bar.Channel = 4;
  chanels.ToggleTalk(0);
  EXPECT_EQ(t.bar.Channel, 1);
  EXPECT_FALSE(ChatSettings_Talks(0));
  // With every talk flag off the channel button offers only the staff channel.
  for (int i = 1; i < 8; ++i) chanels.ToggleTalk(i);
  t.bar.NextChannel();
  EXPECT_EQ(t.bar.Channel, 8);
  t.bar.NextChannel();
  EXPECT_EQ(t.bar.Channel, 8);
  for (int i = 0; i < 8; ++i) chanels.ToggleTalk(i);
  // On the war map the button skips public, city, friends and sworn, but not team.
  t.scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  t.bar.Channel = 0;
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    t.bar.NextChannel();
    seen.push_back(t.bar.Channel);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 7, 8, 1}));
  // The picker refuses the war channels and keeps the current one.
  t.bar.Channel = 4;
  TB_BarChanelsForm::Open();
  ASSERT_NE(g_BarChanelsForm, nullptr);
  const int x = g_BarChanelsForm->Left + 5, top = g_BarChanelsForm->Top;
  g_BarChanelsForm->DoLeftButtonDown(0, x, top + 23);  // team
  EXPECT_EQ(t.bar.Channel, 4);
  EXPECT_EQ(t.notice2.shown.back(), std::string(kNotInWar) + "@2000");
  t.scene.SceneType = 0;
  g_BarChanelsForm->DoLeftButtonDown(0, x, top + 190);  // the staff channel
  EXPECT_EQ(t.bar.Channel, 8);
  EXPECT_EQ(g_BarChanelsForm, nullptr);

  // Show flags and the colour samples: a second click on the same channel's sample hides the
  // chooser, another channel's keeps it open for that channel.
  chanels.Click(chanels.Left + 150, chanels.Top + 25);
  EXPECT_FALSE(ChatSettings_Shown(0));
  chanels.Click(chanels.Left + 250, chanels.Top + 25 + 22);
  EXPECT_TRUE(colours.Visible);
  EXPECT_EQ(colours.Channel, 1);
  chanels.Click(chanels.Left + 250, chanels.Top + 25 + 22);
  EXPECT_FALSE(colours.Visible);
  chanels.Click(chanels.Left + 250, chanels.Top + 25 + 22);
  // The open chooser changes channel without being shown a second time (which the window slot
  // refuses with its sound and message).
  struct RefusalCount : Twb_GameWindows {
    int refused = 0;
    void WindowRefused() override { ++refused; }
  } refusals;
  Twb_GameWindows* before = g_GameWindows.Install(&refusals);
  chanels.Click(chanels.Left + 250, chanels.Top + 25 + 44);
  g_GameWindows.Install(before);
  EXPECT_EQ(refusals.refused, 0);
  EXPECT_TRUE(colours.Visible);
  EXPECT_EQ(colours.Channel, 2);
  // Rows wrap; the last entry can be picked.
  colours.SetRow(1);
  colours.SetRow(colours.Row - 1);
  EXPECT_EQ(colours.Row, 21);
  colours.Outside = false;
  colours.Click(colours.Left + 20 + 20 * 20 + 5, colours.Top + 30 + 5);
  EXPECT_EQ(ChatSettings_Colours(2), (TChatColours{33808, 21130}));
  EXPECT_EQ(colours.EntryAt(colours.Left + 25, colours.Top + 55), -1);  // row 22 does not exist
  colours.SetRow(colours.Row + 1);
  EXPECT_EQ(colours.Row, 1);
}

}  // namespace talk_bar_test
}  // namespace qel::test
