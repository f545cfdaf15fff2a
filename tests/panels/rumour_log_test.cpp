// The rumour log: dated entries cut into 25-byte lines, the 54-line limit, the view that follows
// the newest lines, and the prompt-line reports of kinds 2 and 3.
#include <gtest/gtest.h>

#include "panels/chat_settings.h"

#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/scroll_button.h"

namespace qel::test {
namespace {

struct RumourWorld {
  RumourWorld() {
    g_GameCalendar = {1, 3, 14, 5, 2};  // the third double-hour (寅) of the 14th of the 5th month
  }
  ~RumourWorld() { g_GameCalendar = {}; }
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    return prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }
  HeadlessUi ui;
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Tk_NpcMessageForm log;
};

const std::string kStamp = "(5\xA4\xEB" "14\xA4\xE9\xB1G\xAE\xC9)";  // (5月14日寅時)

TEST(RumourLogTest, EntriesAreStampedAndCutInto25ByteLinesWithoutSplittingACharacter) {
  RumourWorld w;
  // 60 one-byte characters (the stamp makes the entry longer still).
  w.log.AddWrapped(std::string(60, 'a'));
  EXPECT_EQ(w.log.Lines, (std::deque<std::string>{std::string(25, 'a'), "    " + std::string(21, 'a'),
                                                  "    " + std::string(14, 'a')}));
  w.log.Lines.clear();
  // Byte 25 begins a two-byte character: the line ends one byte early.
  w.log.AddWrapped(std::string(24, 'b') + "\xA4\xEB" + "c");
  EXPECT_EQ(w.log.Lines, (std::deque<std::string>{std::string(24, 'b'), "    \xA4\xEB" "c"}));
  w.log.Lines.clear();
  // A number is not split: "3月12日" breaks before the 12, not between its digits.
  w.log.AddWrapped(std::string(20, 'n') + " 3\xA4\xEB" "12\xA4\xE9");
  EXPECT_EQ(w.log.Lines, (std::deque<std::string>{std::string(20, 'n') + " 3\xA4\xEB", "    12\xA4\xE9"}));
  w.log.Lines.clear();
  w.log.AddRumour("News", 0);
  EXPECT_EQ(w.log.Lines, std::deque<std::string>{"News" + kStamp});
}

TEST(RumourLogTest, KindsTwoAndThreeReportOnThePromptLine) {
  RumourWorld w;
  w.log.AddRumour("Plain", 0);
  EXPECT_TRUE(w.prompt.Lines.empty());
  w.log.AddRumour("Heard", 2);
  EXPECT_EQ(w.LastPrompt(), "\xA6\xFC\xA5G\xA6\xB3\xACY\xBA\xD8\xACy\xA8\xA5\xB6\xC7\xA4J\xA6\xD5\xA4\xA4");
  EXPECT_EQ(w.prompt.Lines.back().Kind, 1);
  // Kind 3: the text without its date on the prompt line, the dated entry in the log.
  w.log.AddRumour("Told", 3);
  EXPECT_EQ(w.LastPrompt(), "Told");
  EXPECT_EQ(w.log.Lines.back(), "Told" + kStamp);
}

TEST(RumourLogTest, KeepsTheNewest54LinesAndFollowsThemAfterScrollingBack) {
  RumourWorld w;
  for (int i = 0; i < 54; ++i) w.log.AddWrapped("L" + std::to_string(i));
  EXPECT_EQ(w.log.Lines.size(), 54u);
  EXPECT_EQ(w.log.TopLine, 54 - Tk_NpcMessageForm::kVisibleRows);
  // The thumb sits at the end of its range while the newest lines show.
  EXPECT_EQ(w.log.Thumb->Top, w.log.Thumb->MaxPos);
  for (int i = 0; i < 5; ++i) w.log.LineUp();
  EXPECT_EQ(w.log.TopLine, 38);
  EXPECT_LT(w.log.Thumb->Top, w.log.Thumb->MaxPos);
  // The 55th line drops the first, and the view jumps back to the newest lines.
  w.log.AddWrapped("L54");
  EXPECT_EQ(w.log.Lines.size(), 54u);
  EXPECT_EQ(w.log.Lines.front(), "L1");
  EXPECT_EQ(w.log.TopLine, 43);
  // A long entry arriving at a full log drops one old line per new line.
  w.log.AddWrapped(std::string(60, 'x'));
  EXPECT_EQ(w.log.Lines.size(), 54u);
  EXPECT_EQ(w.log.Lines.front(), "L4");
  // Scrolling stops at both ends.
  for (int i = 0; i < 60; ++i) w.log.LineUp();
  EXPECT_EQ(w.log.TopLine, 0);
  EXPECT_EQ(w.log.Thumb->Top, Tk_NpcMessageForm::kThumbStart);
  for (int i = 0; i < 60; ++i) w.log.LineDown();
  EXPECT_EQ(w.log.TopLine, 43);
}

TEST(RumourLogTest, SitsInTheChatAreaAndDraggingMovesTheSharedPosition) {
  RumourWorld w;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  sets.MovableWindows = 1;
  ChatSettings_SetPlace(100, 200);
  ChatSettings_SetHeight(kChatDefaultHeight);
  w.ui.handler.AddForm(&w.log);
  w.ui.handler.ShowForm(&w.log, true);
  w.ui.Frame();
  EXPECT_EQ(w.log.Left, 100);
  EXPECT_EQ(w.log.Top, 200);
  // Grabbed 50 pixels in and pulled far down-right: clamped so that it stays above the chat bar.
  w.ui.Move(150, 300);
  w.ui.Frame();
  w.ui.Press(0, 150, 300);
  w.ui.Move(900, 900);
  w.ui.Frame();
  w.ui.Release(0, 900, 900);
  EXPECT_EQ(sets.Int32(chat_sets::kAreaLeft), 800 - Tk_NpcMessageForm::kWidth);
  EXPECT_EQ(sets.Int32(chat_sets::kAreaTop), 600 - Tk_NpcMessageForm::kHeight - 22);
  w.ui.handler.RemoveForm(&w.log);
}

}  // namespace
}  // namespace qel::test
