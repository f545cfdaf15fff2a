// The command dispatcher: codes and the own character's state turn into requests, windows or
// refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "trade/lucky_bar.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "options/set_show_form.h"
#include "panels/affect_form.h"
#include "panels/item_form2.h"
#include "panels/magic_form2.h"
#include "panels/main_ctrl_handle.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "render/role.h"
#include "panels/system_form2.h"
#include "shell/shop_access.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

// Stands in for the effect window as g_AffectForm: an emote command ends in BeginEmote, and the
// override only notes the number, so a test can compare the list with the codes it ran.
class RecordingAffect : public Tk_AffectForm {
 public:
  void BeginEmote(int emote) override { emotes.push_back(emote); }
  std::vector<int> emotes;
};

// One complete set of globals for the dispatcher. Members are destroyed in reverse order, so each
// ScopedGlobal is declared right after the object it points to and goes before it; keep that
// pairing when adding a window. g_ManOwn, g_LuckyBar and g_OwnMover are not set here, and the
// tests that need them install their own.
struct DispatchHarness {
  DispatchHarness() {
    // The starting character is one that commands do not refuse: an ordinary number, enough
    // stamina and an everyday map. A case then changes a single value, so a refusal can be traced
    // to that value.
    role.CharNo = 200000;
    role.Level = 10;
    role.MapNo = 101;
    role.Sp = 100;
    // The list type is spelled out because the four pointers have different types, and a bare
    // braced list could not deduce their common base.
    for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{&bag, &skills, &system, &affect})
      ui.handler.AddForm(w);
  }
  // What the last command produced: the messages sent (bytes as numbers), the prompt lines and
  // the notices, each emptied.
  std::string Outcome() {
    // The order is fixed as messages, prompt lines, notices, whatever order they arose in. An
    // empty string therefore means that none of the three channels received anything.
    std::string out;
    for (const std::string& m : link.Take()) {
      out += "sent";
      // At most the first three bytes are compared, so a longer request matches by its head and a
      // shorter one gives fewer numbers: the bytes 40 and 1 become "sent 40 1;". The unsigned type
      // keeps bytes above 127 from printing as negative numbers.
      for (unsigned char c : m.substr(0, 3)) out += " " + std::to_string(c);
      out += ";";
    }
    for (const TPromptLine& l : prompt.Lines) out += "prompt " + l.Text + ";";
    // Cleared after reading, since the prompt line drops a repeat of a line it still holds, and a
    // second identical refusal would then go unseen.
    prompt.Lines.clear();
    for (const std::string& n : notice.shown) out += "notice " + n + ";";
    notice.shown.clear();
    return out;
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  RecordingAffect affect;
  ScopedGlobal<Tk_AffectForm> affectGuard{g_AffectForm, &affect};
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  Tk_magicForm2 skills;
  ScopedGlobal<Tk_magicForm2> skillsGuard{g_magicForm2, &skills};
  Tk_SystemForm2 system;
  ScopedGlobal<Tk_SystemForm2> systemGuard{g_SystemForm2, &system};
  Tk_ShortForm commands;
};

// B5 texts of the refusals.
const std::string kNoSp = "\xB1z\xAA\xBA\xC5\xE9\xA4O(SP)\xA4\xA3\xA8\xAC";
// A literal is split wherever the next character is a letter that is also a hex digit: "\xABe"
// would be read as one escape, not as the byte AB followed by "e".
const std::string kCannotAct = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kNoAttackRiding = "\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xA5i\xA7\xF0\xC0\xBB";
const std::string kNoSynthHere = "\xA6\xB9\xA6" "a\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0";
// The doubled backslash is the single byte 5C, the second half of a two-byte character.
const std::string kNoSynthRest = "\xA5\xF0\xAE\xA7\xA4\xA4\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0";
const std::string kNoSynthWork = "\xA4u\xA7@\xA4\xA4\xA4\xA3\xA5i\xB0\xF5\xA6\xE6\xA6X\xA6\xA8\xA5\\\xAF\xE0";
const std::string kNoPrize = "\xA6" "b\xA4\xD1\xA8" "c\xB5L\xAAk\xB4\xAB\xBC\xFA";
const std::string kLock = "\xC2\xEA\xA9w\xB5\xF8\xB5\xA1";
const std::string kUnlock = "\xB5\xF8\xB5\xA1\xC2\xEA\xA9w\xA8\xFA\xAE\xF8";
const std::string kBagSlots = "\xA9\xD4\xC5Q\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2\xB8\xCB\xB3\xC6\xC4\xE6";
const std::string kShopCamp = "\xA6" "b\xC0\xE7\xA6" "a\xB5L\xAAk\xB6}\xB1\xD2\xA9\xB1\xE7" "E";

TEST(CommandDispatcherTest, CodesAndStateGiveRequestsOrRefusals) {
  // A row of the table: setup changes a fresh harness before the code runs, and outcome must equal
  // the whole text from Outcome, so an extra message or prompt fails the case as well.
  struct Case {
    const char* name;
    int code;
    std::function<void(DispatchHarness&)> setup;
    std::string outcome;
  };
  auto none = [](DispatchHarness&) {};
  // Some rows work in pairs. Code 791 is refused at 59 stamina and sent at 60, while 797 is sent
  // even at 0. Code 208 is sent in the first row and gives nothing in the last, where only the map
  // differs.
  const std::vector<Case> cases = {
      {"game time", 208, none, "sent 37 6 0;"},
      {"assistant vote", 226, none, "sent 37 6 1;"},
      {"assistant duty", 223, none, "sent 40 1;"},
      {"assistant query", 225, none, "sent 40 1;"},
      {"give up assisting", 224, none, "sent 40 3;"},
      {"special action short of stamina", 791, [](DispatchHarness& h) { h.role.Sp = 59; }, "prompt " + kNoSp + ";"},
      {"special action with stamina", 791, [](DispatchHarness& h) { h.role.Sp = 60; }, "sent 56 1 1;"},
      {"special action without a cost", 797, [](DispatchHarness& h) { h.role.Sp = 0; }, "sent 56 1 7;"},
      {"special action while cursed", 793, [](DispatchHarness& h) { h.role.StatusFlag[1] = 1; },
       "notice " + kCannotAct + "@1000;"},
      {"own action", 951, none, "sent 29 3 1;"},
      {"own action 953", 953, none, "sent 29 1 1;"},
      {"attack skill while riding", 605, [](DispatchHarness& h) { h.role.Riding = 3; },
       "notice " + kNoAttackRiding + "@5000;"},
      {"attack skill while locked", 605, [](DispatchHarness& h) { h.role.ActionLock[2] = 1; },
       "notice " + kCannotAct + "@1000;"},
      {"spell while cursed", 30501, [](DispatchHarness& h) { h.role.StatusFlag[1] = 1; },
       "notice " + kCannotAct + "@1000;"},
      {"synthesis on a camp sub-scene", 781, [](DispatchHarness& h) { h.role.MapNo = 133; },
       "prompt " + kNoSynthHere + ";"},
      {"synthesis while working", 781, [](DispatchHarness& h) { h.role.WorkState = 1; },
       "prompt " + kNoSynthWork + ";"},
      {"synthesis while resting", 782, [](DispatchHarness& h) { h.role.WorkMode = 2; },
       "prompt " + kNoSynthRest + ";"},
      {"synthesis while the automatic work rests", 781,
       [](DispatchHarness& h) { h.role.AutoWork->Step = TJ_AutoWork::kResting; }, "prompt " + kNoSynthRest + ";"},
      {"prize exchange in prison", 212, [](DispatchHarness& h) { h.role.MapNo = 4617; },
       "prompt " + kNoPrize + ";"},
      {"shop in a camp", 234, [](DispatchHarness& h) { h.role.MapNo = 4035; },
       "prompt " + kShopCamp + ";"},
      {"entry-less code", 206, none, ""},
      {"code outside every range", 250, none, ""},
      {"empty shortcut", -1, none, ""},
      {"quiet map ignores commands", 208, [](DispatchHarness& h) { h.role.MapNo = 4711; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so that a curse, a lock or a map number set by one row cannot reach
    // the next.
    DispatchHarness h;
    // The shop flag is a plain global outside the harness. It is on here so that the shop row
    // meets the camp refusal, and it is put back after the loop for the tests that follow.
    ShopOpenForAccount = 1;
    c.setup(h);
    h.commands.RunCommand(c.code);
    EXPECT_EQ(h.Outcome(), c.outcome);
  }
  ShopOpenForAccount = 0;
}

TEST(CommandDispatcherTest, OwnActionsWaitWhileAnActivityRuns) {
  DispatchHarness h;
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> guard{g_ManOwn, &own};
  // Codes 951 and 953 send a request in the table above, where no activity is set; with a running
  // activity, 955 from the same group must leave no trace at all.
  own.ActivityMode = 1;
  h.commands.RunCommand(955);
  EXPECT_EQ(h.Outcome(), "");
}

TEST(CommandDispatcherTest, EmotesRunEverywhereAndTheFullViewSwitchWorksOnTheQuietMap) {
  DispatchHarness h;
  h.role.MapNo = Tk_ShortForm::kQuietMap;
  h.role.Level = 1;
  h.commands.RunCommand(5);
  EXPECT_EQ(h.affect.emotes, (std::vector<int>{5}));
  h.commands.RunCommand(219);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kFullView), 1);
  // Switched off, the panels take their default places.
  h.commands.RunCommand(219);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kFullView), 0);
  EXPECT_EQ(Hud_Int32(HudSets::kSidePanelX), 562);
  // Switched on once more while still on the quiet map, so that the first press on map 101 has
  // something to switch off.
  h.commands.RunCommand(219);
  // Elsewhere a low-level character may only switch it off.
  h.role.MapNo = 101;
  h.commands.RunCommand(219);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kFullView), 0);
  // Now the view is already off, and a level 1 character must not get it back: the value stays 0
  // instead of flipping to 1.
  h.commands.RunCommand(219);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kFullView), 0);
}

TEST(CommandDispatcherTest, WindowLockAndWalkModeFlipWithTheirMessages) {
  DispatchHarness h;
  h.commands.RunCommand(222);
  EXPECT_EQ(h.Outcome(), "prompt " + kLock + ";");
  EXPECT_EQ(h.sets.WindowLock, 1);
  h.commands.RunCommand(222);
  EXPECT_EQ(h.Outcome(), "prompt " + kUnlock + ";");
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kWindowLock), 0);
  h.commands.RunCommand(221);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kWalkMode), 1);
  h.commands.RunCommand(221);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kWalkMode), 0);
  // The last Outcome call emptied the list, so these two notices come from the two walk-mode
  // presses alone.
  EXPECT_EQ(h.notice.shown.size(), 2u);
}

TEST(CommandDispatcherTest, SidePanelsReplaceEachOtherAndTheBagRespectsTheSlotMachines) {
  DispatchHarness h;
  h.commands.RunCommand(900);
  EXPECT_TRUE(h.skills.Visible);
  h.commands.RunCommand(904);
  EXPECT_TRUE(h.bag.Visible);
  EXPECT_FALSE(h.skills.Visible);
  // Any value other than -1 will do; it makes the reset on closing visible.
  h.bag.Selected = 3;
  h.commands.RunCommand(904);
  EXPECT_FALSE(h.bag.Visible);
  EXPECT_EQ(h.bag.Selected, -1);  // closing clears the selection too

  TB_ok_LUCKY_BAR machine;
  ScopedGlobal<TB_ok_LUCKY_BAR> machineGuard{g_LuckyBar, &machine};
  // The machine only has to be visible. The bag was closed by the press before, so this press
  // would otherwise open it.
  machine.Visible = true;
  h.commands.RunCommand(904);
  EXPECT_FALSE(h.bag.Visible);
  EXPECT_EQ(h.Outcome(), "prompt " + kBagSlots + ";");

  // Staff characters have no skills panel.
  h.role.CharNo = 100;
  // The bag replaced the skills panel earlier, so it is hidden before this press, and staying
  // hidden shows that the command opened nothing.
  h.commands.RunCommand(900);
  EXPECT_FALSE(h.skills.Visible);
}

TEST(CommandDispatcherTest, OptionsWindowTogglesWithItsCommandAndReopensForAnother) {
  DispatchHarness h;
  h.commands.RunCommand(213);
  ASSERT_NE(g_SetShowForm, nullptr);
  EXPECT_EQ(g_SetShowForm->Mode, 213);
  EXPECT_EQ(g_SetShowForm->BoxCount, 6);
  // The window's mode equals the command, so the second press closes it, and the global returns to
  // null.
  h.commands.RunCommand(213);
  EXPECT_EQ(g_SetShowForm, nullptr);
  // The colour and speed commands' windows have modes 221 and 222, which match no command: each
  // press closes the open window and opens it anew.
  for (const auto& [command, mode] : {std::pair<int, int>{228, 221}, {232, 222}}) {
    // The second press is the one that matters: a window that merely toggled would leave the
    // global null here.
    for (int press = 0; press < 2; ++press) {
      h.commands.RunCommand(command);
      ASSERT_NE(g_SetShowForm, nullptr) << command << " press " << press;
      EXPECT_EQ(g_SetShowForm->Mode, mode) << command;
    }
  }
  h.commands.RunCommand(216);
  ASSERT_NE(g_SetShowForm, nullptr);
  EXPECT_EQ(g_SetShowForm->Mode, 216);
  // On the skill page any command only goes back to the name page.
  g_SetShowForm->BoxClick(2);
  // This 219 is a window mode and has nothing to do with command 219, the full-view switch.
  EXPECT_EQ(g_SetShowForm->Mode, 219);
  h.commands.RunCommand(217);
  ASSERT_NE(g_SetShowForm, nullptr);
  EXPECT_EQ(g_SetShowForm->Mode, 216);
  // The test ends with a window open that no harness member owns, so it is freed while the harness
  // still exists.
  Options_FreeOnDemandWindows();
}

TEST(CommandDispatcherTest, TheShopStopsTheCharacterOnlyWhenItHasAPosition) {
  DispatchHarness h;
  ShopOpenForAccount = 1;
  PrizePoints = 5;
  // One zero coordinate is enough to count as having no position: with x 0 and y 300 the command
  // sends nothing and says nothing.
  h.role.PosX = 0;
  h.role.PosY = 300;
  h.commands.RunCommand(234);
  EXPECT_EQ(h.Outcome(), "");
  h.role.PosX = 200;
  CRole mover;
  ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  // Placed away from the role's 200, 300 on purpose: ending there shows that the position comes
  // from the role and not from where the figure stood.
  mover.SetPos({180, 290}, 2, 1);
  mover.PathCount = 5;  // walking somewhere
  h.commands.RunCommand(234);
  EXPECT_EQ(h.link.sent.size(), 1u);
  // The figure stands where the step says, facing as it did.
  EXPECT_EQ(mover.GetPos(), (TPathPoint{200, 300}));
  EXPECT_EQ(mover.PathCount, 0);
  EXPECT_EQ(mover.Direction, 2);
  ShopOpenForAccount = 0;
  PrizePoints = -1;
}

}  // namespace
}  // namespace qel::test
