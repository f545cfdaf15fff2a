// The panel ring: unfolding and folding, the low-level cross, presses running panel commands,
// following the character, and drops onto the shortcut bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "gameui/select_queue_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/skin_reload.h"
#include "platform/locale.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

// Drives a ring of command buttons through a headless user interface and checks its states, button
// positions, pictures and drops. Opening or folding only starts a movement; ticks and frames then
// carry it from one state to the next, so the tests count frames. The harness swaps stack objects
// into the game's globals, which is how the ring finds the character, the command runner and the
// shortcut bar. Presses end in a recorder that keeps the command codes instead of running panels.
// Each test builds its own harness, so ring state does not carry over.
class CommandRecorder : public Tk_ShortForm {
 public:
  void RunCommand(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// Member order matters: each object is declared before the guard that publishes it, and the ring
// comes last, so it is built after the role and command globals are set and destroyed before they
// are restored.
struct RingHarness {
  explicit RingHarness(int level = 10) {
    role.Level = static_cast<std::uint8_t>(level);
    role.PosX = 500;
    role.PosY = 400;
    ui.handler.AddForm(&ring);
  }
  // Frames until the ring reaches a state (at most 20); the number of frames run.
  int FramesUntil(std::uint8_t state) {
    // The state is checked after a tick and a frame, so a ring already in the wanted state gives
    // 1, not 0; a state not reached gives -1, which fails the callers' count checks.
    for (int i = 1; i <= 20; ++i) {
      ui.Tick();
      ui.Frame();
      if (ring.State == state) return i;
    }
    return -1;
  }
  HeadlessUi ui;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  CommandRecorder commands;
  ScopedGlobal<Tk_ShortForm> commandGuard{g_ShortForm, &commands};
  Ti_SelectQueueForm ring;
};

TEST(PanelRingTest, UnfoldsInSixFramesIgnoringTabUntilOpenThenFoldsInFive) {
  RingHarness h;
  h.ring.OpenRing();
  EXPECT_TRUE(h.ring.Visible);
  h.ring.CloseRing();  // the second Tab while unfolding
  h.ring.OpenRing();
  // Six frames in all shows that neither the close nor the second open restarted or reversed the
  // unfolding.
  EXPECT_EQ(h.FramesUntil(Ti_SelectQueueForm::kOpen), 6);
  // Open: radius 100, button 5 straight above the centre, button 2 straight below.
  auto near = [](Twb_Point p, int x, int y) { return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1; };
  // The centre is at (84, 84), so radius 100 puts the top button at y 84 - 100 = -16 and the
  // bottom one at 84 + 100 = 184; one pixel either way is allowed for rounding.
  EXPECT_TRUE(near(h.ring.ButtonPoints[5], 84, -16));
  EXPECT_TRUE(near(h.ring.ButtonPoints[2], 84, 184));
  h.ring.CloseRing();
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kFolding);
  EXPECT_EQ(h.FramesUntil(Ti_SelectQueueForm::kIdle), 5);
  h.ui.Tick();
  EXPECT_FALSE(h.ring.Visible);
  EXPECT_EQ(h.ring.ButtonPoints[5], h.ring.HomePoint);
}

TEST(PanelRingTest, TabThroughTheGameKeysOpensAndFoldsTheRing) {
  RingHarness h;
  // The key reaches the ring through this global, which the tests calling the ring directly leave
  // unset.
  ScopedGlobal<Ti_SelectQueueForm> ringGuard(g_SelectQueueForm, &h.ring);
  h.ui.Key(9);
  EXPECT_TRUE(h.ring.Visible);
  h.ui.Key(9);  // while unfolding: nothing
  EXPECT_EQ(h.FramesUntil(Ti_SelectQueueForm::kOpen), 6);
  h.ui.Key(9);
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kFolding);
  h.FramesUntil(Ti_SelectQueueForm::kIdle);
  h.ui.Tick();
  EXPECT_FALSE(h.ring.Visible);
  h.ui.Key(9);  // the next Tab opens it again
  EXPECT_TRUE(h.ring.Visible);
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kUnfolding);
}

TEST(PanelRingTest, BelowLevelFiveFourButtonsFormACrossAndHiddenOnesRunNothing) {
  RingHarness h(4);
  h.ring.OpenRing();
  h.FramesUntil(Ti_SelectQueueForm::kOpen);
  EXPECT_FALSE(h.ring.RingButtons[0]->Visible);
  EXPECT_FALSE(h.ring.RingButtons[1]->Visible);
  auto near = [](Twb_Point p, int x, int y) { return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1; };
  EXPECT_TRUE(near(h.ring.ButtonPoints[3], 184, 84));
  EXPECT_TRUE(near(h.ring.ButtonPoints[4], -16, 84));
  // Button ids are 2048 plus the index and commands 900 plus the index: 2048 is hidden button 0,
  // while 2051 is button 3 and gives 903.
  h.ring.PressRingButton(2048);
  EXPECT_TRUE(h.commands.codes.empty());
  // Set by hand so that the second press starts from an open ring whatever the first one did to
  // the state.
  h.ring.State = Ti_SelectQueueForm::kOpen;
  h.ring.PressRingButton(2051);
  EXPECT_EQ(h.commands.codes, std::vector<int>{903});
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kFolding);
  EXPECT_TRUE(h.ring.ChosenShown);
  EXPECT_EQ(h.ring.Chosen, 3);
  h.FramesUntil(Ti_SelectQueueForm::kIdle);
  EXPECT_FALSE(h.ring.ChosenShown);
}

TEST(PanelRingTest, FollowsTheCharacterFiftyPixelsAboveItsScreenPosition) {
  RingHarness h;
  Tcs_MapCtrl map;
  ScopedGlobal<Tcs_MapCtrl> mapGuard(g_MapCtrl, &map);
  map.ViewX = 120;
  map.ViewY = 80;
  h.ring.OpenRing();
  h.ui.Frame();
  EXPECT_EQ(h.ring.Left + h.ring.Centre.x, 500 - 120);
  EXPECT_EQ(h.ring.Top + h.ring.Centre.y, 400 - 80 - 50);
  // Scrolling alone must move the ring: 500 - 200 = 300 on the next frame, without reopening it.
  map.ViewX = 200;
  h.ui.Frame();
  EXPECT_EQ(h.ring.Left + h.ring.Centre.x, 300);
}

TEST(PanelRingTest, NpcDialogueOrTheExclusivityTableKeepsTheRingClosed) {
  RingHarness h;
  Tok_NpcTalkForm talk;
  ScopedGlobal<Tok_NpcTalkForm> talkGuard(g_NpcTalkForm, &talk);
  talk.Visible = true;
  h.ring.OpenRing();
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kIdle);
  EXPECT_FALSE(h.ring.Visible);
}

TEST(PanelRingTest, ARingHiddenWhileOpenOpensAgainOnTheNextTab) {
  RingHarness h;
  h.ring.OpenRing();
  h.FramesUntil(Ti_SelectQueueForm::kOpen);
  h.ring.SetVisible(false);  // hidden by another window, not folded
  h.ring.OpenRing();
  EXPECT_TRUE(h.ring.Visible);
  EXPECT_EQ(h.ring.State, Ti_SelectQueueForm::kUnfolding);
  // The full six frames show that the unfolding starts over instead of resuming from the open
  // position.
  EXPECT_EQ(h.FramesUntil(Ti_SelectQueueForm::kOpen), 6);
}

TEST(PanelRingTest, PicturesFollowTheSkinWithPlainAndSimplifiedFallbacks) {
  HeadlessUi ui;
  const std::vector<std::uint16_t> px(32 * 32, 7);
  ui.UsePictures({{"KSbtn900__2", 32, 32, px}, {"KSbtn901", 32, 32, px}, {"KSbtn903", 32, 32, px},
                  {"CKSbtn903__2", 32, 32, px}, {"CKSbtn905", 32, 32, px}, {"KSbtn905__2", 32, 32, px}});
  Ui_SkinChoice = 2;
  // The plain pass must come first, because the locale override stays in force until it is cleared
  // after the loop.
  for (bool simplified : {false, true}) {
    SCOPED_TRACE(simplified);
    if (simplified) Locale_Override(SystemLocale{4, 2});
    Ti_SelectQueueForm ring;
    EXPECT_EQ(ring.RingButtons[0]->PicId, ui.PicId("KSbtn900__2"));
    EXPECT_EQ(ring.RingButtons[1]->PicId, ui.PicId("KSbtn901"));
    EXPECT_EQ(Ui_PlaceholderName(ring.RingButtons[2]->PicId), "KSbtn902");  // none: its placeholder
    EXPECT_EQ(ring.RingButtons[3]->PicId, ui.PicId(simplified ? "CKSbtn903__2" : "KSbtn903"));
    // For simplified text the language outranks the skin: CKSbtn905 without a skin suffix wins
    // over KSbtn905__2.
    EXPECT_EQ(ring.RingButtons[5]->PicId, ui.PicId(simplified ? "CKSbtn905" : "KSbtn905__2"));
  }
  Locale_Override(std::nullopt);
  // The options window's skin switch reloads the ring's pictures with the panels'.
  Ui_SkinChoice = 0;
  Ti_SelectQueueForm ring;
  ScopedGlobal<Ti_SelectQueueForm> ringGuard{g_SelectQueueForm, &ring};
  EXPECT_EQ(ring.RingButtons[1]->PicId, ui.PicId("KSbtn901"));
  Ui_SkinChoice = 2;
  Panels_ReloadSkin();
  EXPECT_EQ(ring.RingButtons[0]->PicId, ui.PicId("KSbtn900__2"));
  // The skin choice is a global without a guard, so it is put back for later tests.
  Ui_SkinChoice = 0;
}

struct BarHarness : RingHarness {
  BarHarness() {
    ui.handler.AddForm(&bar);
    g_ManOwn = &own;
  }
  // The destructor body runs before the members are destroyed, so the global never points at a
  // dead object.
  ~BarHarness() { g_ManOwn = nullptr; }
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tk_ManOwn own;
  TSe_ShortCutForm bar;
  ScopedGlobal<TSe_ShortCutForm> barGuard{g_ShortCutForm, &bar};
  TSe_ShortCutFormok bar2;
  ScopedGlobal<TSe_ShortCutFormok> bar2Guard{g_ShortCutFormok, &bar2};
};

TEST(PanelRingTest, DropOnAShortcutButtonStoresTheRingCommand) {
  BarHarness h;
  h.own.ShortcutPage = 3;
  h.ring.DropRingButton(h.ring.RingButtons[4], h.bar.Button(6));
  EXPECT_EQ(h.bar.Button(6)->Code, 904);
  // Pages count from 1 and the stored rows from 0, so page 3 is row 2.
  EXPECT_EQ(h.sets.Shortcuts[2][6], 904);
  const auto before = h.sets.Shortcuts;
  h.ring.DropRingButton(h.ring.RingButtons[4], &h.bar);  // any other target: nothing
  EXPECT_EQ(h.sets.Shortcuts, before);
}

TEST(PanelRingTest, DropOnItselfTakesTheFirstFreeSlotTurningFullPages) {
  BarHarness h;
  // Items fill the taken slots: a command without a picture would be cleared when its page shows.
  constexpr int kTaken = 1500;
  h.sets.Shortcuts[0].fill(kTaken);
  h.sets.Shortcuts[1].fill(kTaken);
  h.sets.Shortcuts[2][4] = kTaken;
  h.bar.PageSkip = 1;  // left by an earlier placement: it takes one call, the page still turns
  // Passing the same button as source and target is what asks for a free slot.
  h.ring.DropRingButton(h.ring.RingButtons[1], h.ring.RingButtons[1]);
  EXPECT_EQ(h.own.ShortcutPage, 3);
  EXPECT_EQ(h.sets.Shortcuts[2][0], 901);
  // Every page up to 9 full: nothing changes.
  for (auto& page : h.sets.Shortcuts) page.fill(kTaken);
  h.own.ShortcutPage = 1;
  h.ring.DropRingButton(h.ring.RingButtons[1], h.ring.RingButtons[1]);
  // The page still moves although no slot does: the search stops on the last page it tried.
  EXPECT_EQ(h.own.ShortcutPage, 9);
  for (const auto& page : h.sets.Shortcuts)
    for (int v : page) EXPECT_EQ(v, kTaken);
}

}  // namespace
}  // namespace qel::test
