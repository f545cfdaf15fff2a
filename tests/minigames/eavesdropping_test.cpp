// The eavesdropping game: the sentence's fragments, catching them as they fly, the heard share that
// opens the answer window, and the typed answer to the result.
#include <gtest/gtest.h>

#include "charset/cv_code.h"
#include "minigames/listen_game.h"
#include "platform/locale.h"
#include "ui/button.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, EavesdroppingOutcomesAsATable) {
  struct Case {
    const char* name;
    int type;
    bool catchAll;
    char answer;  // 'r' the target, 'w' a wrong answer, 'n' the No button
    int wantResult;
  };
  const Case cases[] = {
      {"the whole sentence typed back wins", 3, true, 'r', 1},
      {"a wrong answer loses", 13, true, 'w', 2},
      {"giving up loses", 3, true, 'n', 2},
      {"too little heard loses without the window", 3, false, 'r', 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(static_cast<std::uint8_t>(c.type));
    TListenGame& g = *g_ListenGame;
    // The fragments are 2 or 3 characters (the last may be shorter) and cover the sentence once.
    std::string joined;
    for (const std::string& f : g.Fragments) {
      EXPECT_TRUE(f.size() == 4 || f.size() == 6 || &f == &g.Fragments.back());
      joined += f;
    }
    EXPECT_EQ(joined, g.Target);
    EXPECT_EQ(g.Target.size() > 140, c.type == 13);
    notice.Close();
    ASSERT_EQ(g.State, TListenGame::kPlaying);
    for (int frame = 0; frame < 5000 && g.State == TListenGame::kPlaying; ++frame) {
      Run(20);
      if (!c.catchAll) continue;
      for (const TFloatingText& t : g.Floating)
        if (t.Active && !t.Caught) scene.LeftButtonDown(0, t.X + 2, t.Y + 2);
    }
    ASSERT_EQ(g.State, TListenGame::kFinished);
    if (!c.catchAll) {
      EXPECT_EQ(g.HeardPercent(), 0);
      EXPECT_FALSE(g.Input->Visible);
    } else {
      EXPECT_EQ(g.Heard.size(), g.Target.size());
      handler.RunQueues();
      ASSERT_TRUE(g.Input->Visible);
      // The window's frame opens over 27 frames with the buttons hidden, then shows them.
      handler.DrawAll();
      EXPECT_FALSE(g.Input->YesButton->Visible);
      for (int frame = 0; frame < 30; ++frame) handler.DrawAll();
      EXPECT_TRUE(g.Input->YesButton->Visible && g.Input->NoButton->Visible);
      // A click on a caught fragment puts it into the answer.
      const TRect first = g.Input->Heard->FragmentRects.front();
      g.Input->Heard->DoLeftButtonDown(0, g.Input->Left + first.Left + 1, g.Input->Top + first.Top + 1);
      EXPECT_EQ(g.Input->Answer(), g.Input->Heard->Fragments.front());
      if (c.answer == 'n') {
        g.Input->NoButton->OnClick();
      } else {
        g.Input->AnswerBox->SetText(c.answer == 'r' ? g.Target : g.Target.substr(2), 0);
        g.Input->YesButton->OnClick();
      }
      EXPECT_FALSE(g.Input->Visible);
    }
    EXPECT_EQ(games.Result, c.wantResult);
    notice.Close();
    EXPECT_EQ(g_ListenGame, nullptr);
    EXPECT_FALSE(handler.IsOverlay(&notice));
  }
}

TEST(ListenAnswer, ClickedFragmentsReadAsBig5OnASimplifiedSystem) {
  // The fragments are kept in their GB2312 form there, and so are the answer box's lines; the
  // answer reads back as the Big5 of the fragments clicked.
  Locale_Override(SystemLocale{4, 2});
  const std::string heard = "\xB9\x42\xC4\x77";  // 運籌
  {
    TListenInputForm input;
    input.Heard->AddFragment(heard);
    EXPECT_NE(input.Heard->Fragments.front(), heard);
    input.Heard->Clicked = input.Heard->Fragments.front();
    input.AppendClicked();
    input.AppendClicked();
    EXPECT_EQ(input.AnswerBox->Lines.front(), Big5_ToGB(heard + heard));
    EXPECT_EQ(input.Answer(), heard + heard);
  }
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel
