// The options window: the range pages never apply 0, the mutual options are sent once and only
// when changed, the name page's skill titles, the switches that act at once, and the choices kept
// in the character's settings file and read back at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "options/set_show_form.h"
#include "panels/btns_form.h"
#include "panels/panel_fixtures.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "shell/own_request_scope.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/checkbox.h"
#include "world/guide_marks.h"

namespace qel::test {
namespace {

class OptionsWindow : public ::testing::Test, protected OwnRequestScope {
 protected:
  ~OptionsWindow() override { SetShow_Free(); }
  Tk_SetShowForm& Open(int command) {
    Options_OpenSetShowForm(command);
    EXPECT_NE(g_SetShowForm, nullptr);
    return *g_SetShowForm;
  }
  // A click on a box: it turns over, then the window hears of it.
  static void Click(Ti_Checkbox& box) {
    box.SetChecked(!box.IsChecked());
    if (box.OnClick) box.OnClick(box.Box->ClickTag);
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

  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
};

TEST_F(OptionsWindow, RangePagesNeverApplyZero) {
  struct Case {
    std::vector<int> clicks;  // box tags 1..5 in order
    int applied;
  };
  const std::vector<Case> cases = {
      {{1}, 1},    {{1, 3}, 5}, {{1, 1}, 16},    {{2, 4}, 8},
      {{4, 1}, 1}, {{5}, 16},   {{2, 3, 5}, 16}, {{1, 2, 3}, 7},
  };
  for (int command : {217, 218}) {
    const SetsPos offset = command == 217 ? Tk_SetShowForm::kAttackRange : Tk_SetShowForm::kAssistRange;
    for (const Case& c : cases) {
      sets.SetByte(offset, 0);  // a fresh character: no box checked
      Tk_SetShowForm& form = Open(command);
      for (int tag : c.clicks) Click(*form.Boxes[static_cast<std::size_t>(tag - 1)]);
      form.OkClick();
      EXPECT_EQ(sets.Byte(offset), c.applied) << command << " " << c.clicks.size();
      EXPECT_EQ(g_SetShowForm, nullptr);
    }
  }
  EXPECT_TRUE(Sent().empty()) << "the ranges stay with the client";
}

TEST_F(OptionsWindow, MutualOptionsAreSentOnceWhenChanged) {
  for (std::size_t i = 0; i < 10; ++i) sets.SetByte(Tk_SetShowForm::kMutualOptions + i, 1);
  Open(213).OkClick();
  EXPECT_TRUE(Sent().empty());
  Tk_SetShowForm& form = Open(213);
  Click(*form.Boxes[1]);
  form.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"37 7 1 2 1 1 1 1 1 1 1 1"}));
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kMutualOptions + 1), 0);
}

TEST_F(OptionsWindow, NamePageSkillTitlesAndSwitches) {
  sets.SetByte(Tk_SetShowForm::kNameDisplay, 1);
  Tk_SetShowForm& form = Open(216);
  Click(*form.Boxes[1]);  // skill title: the skill page
  EXPECT_EQ(form.Mode, 219);
  Click(*form.Boxes[4]);  // logging (skill 5)
  EXPECT_EQ(form.Mode, 216);
  form.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"37 5 15"}));
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kNameDisplay), 15);

  // The skill page's Cancel writes the choice without telling the server.
  Tk_SetShowForm& again = Open(216);
  Click(*again.Boxes[1]);
  again.CancelClick();
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kNameDisplay), 2);
  EXPECT_TRUE(Sent().empty());
  // The switches act at once and Cancel does not undo them.
  Click(*again.Extra[3]);  // direction hints off
  Click(*again.Extra[5]);  // the second shortcut bar on, at (280, 1)
  Click(*again.Extra[6]);  // the top ten shown
  again.CancelClick();
  EXPECT_EQ(g_DirectionHintsOn, 0);
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kDirectionHintsOff), 1);
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kShortcut2Shown), 1);
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kShortcut2Left) | sets.Byte(Tk_SetShowForm::kShortcut2Left + 1) << 8,
            280);
  EXPECT_EQ(sets.Byte(Tk_SetShowForm::kShortcut2Top), 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"37 34 1 0"}));
  g_DirectionHintsOn = 1;
}

TEST_F(OptionsWindow, ChoicesAreKeptInTheSettingsFileAndReadBack) {
  Tk_SetShowForm& colours = Open(228);
  Click(*colours.Boxes[3]);
  colours.OkClick();
  Tk_SetShowForm& numbers = Open(232);
  Click(*numbers.Boxes[1]);
  numbers.OkClick();
  Tk_SetShowForm& attack = Open(217);
  Click(*attack.Boxes[3]);
  attack.OkClick();
  const std::string file = sets.SaveToBytes();

  Tcs_GameSets next;
  ScopedGlobal<Tcs_GameSets> nextGuard{g_GameSets, &next};
  ASSERT_TRUE(next.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  EXPECT_EQ(next.Byte(Tk_SetShowForm::kColourScheme), 3);
  EXPECT_EQ(next.Byte(Tk_SetShowForm::kAttackNumbers), 1);
  EXPECT_EQ(next.Byte(Tk_SetShowForm::kAttackRange), 8);
  // The windows of the next start show them checked.
  Tk_SetShowForm& shown = Open(228);
  EXPECT_TRUE(shown.Boxes[3]->IsChecked());
  EXPECT_EQ(shown.Selection, 4);
}

// The colour scheme chosen in the options window re-skins the button panel, the short form's
// panel pictures and both shortcut bars at once.
TEST_F(OptionsWindow, TheColourSchemeReskinsThePanelsAtOnce) {
  const std::vector<std::uint16_t> px(32 * 32, 7);
  ui.UsePictures({{"BtnChat__2", 32, 32, px}, {"ksbtn900__2", 32, 32, px}, {"btnDecoUp__2", 32, 32, px}});
  Ui_SkinChoice = 0;
  TSe_BtnsForm buttons;
  ScopedGlobal<TSe_BtnsForm> buttonsGuard{g_BtnsForm, &buttons};
  Tk_ShortForm shortForm;
  ScopedGlobal<Tk_ShortForm> shortGuard{g_ShortForm, &shortForm};
  TSe_ShortCutForm bar;
  ScopedGlobal<TSe_ShortCutForm> barGuard{g_ShortCutForm, &bar};
  TSe_ShortCutFormok bar2;
  ScopedGlobal<TSe_ShortCutFormok> bar2Guard{g_ShortCutFormok, &bar2};
  EXPECT_NE(buttons.Buttons[0]->PicId, ui.PicId("BtnChat__2"));
  Tk_SetShowForm& colours = Open(228);
  Click(*colours.Boxes[2]);
  colours.OkClick();
  EXPECT_EQ(buttons.Buttons[0]->PicId, ui.PicId("BtnChat__2"));
  EXPECT_EQ(shortForm.GetCommandPic(9, -1, 0), ui.PicId("ksbtn900__2"));
  EXPECT_EQ(bar.UpButton->PicId, ui.PicId("btnDecoUp__2"));
  EXPECT_EQ(bar2.UpButton->PicId, ui.PicId("btnDecoUp__2"));
  Ui_SkinChoice = 0;
}


}  // namespace
}  // namespace qel::test
