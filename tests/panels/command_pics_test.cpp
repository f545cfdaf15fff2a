// Command pictures, names and hints.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "panels/command_names.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "platform/locale.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/ensign_palette.h"
#include "world/role.h"

namespace qel::test {
namespace {

const std::vector<std::string> kNames = {
    "ksbtn005", "ksbtn228", "ksbtn232", "ksbtn318", "btnoky1",  "stbtn000",  "stbtn022", "ksbtn409",
    "ksbtn407", "okkill_a6", "SRFSbtn103", "SRBtnOKa1", "SRFSbtn5", "SRGSbtn31", "ksbtn902", "ksbtn902__2",
    "plbtn0013", "plbtn001", "okkill_c14", "okkill_a12", "ksbtn235", "plbtn022", "plbtn023", "plbtn021",
    "plbtn012", "synJewel", "cksbtn006", "ksbtn006", "plbtn0014", "okkill_a8"};

struct PicsHarness {
  PicsHarness() {
    std::vector<HeadlessUi::Picture> pictures;
    for (const std::string& n : kNames) pictures.push_back({n, 2, 2, std::vector<std::uint16_t>(4, 1)});
    ui.UsePictures(pictures);
    role.Level = 20;
    role.CharNo = 100000;
    commands = std::make_unique<Tk_ShortForm>();  // resolves its pictures once, as at game entry
  }
  int Pic(int code) { return commands->GetCommandPic(code / 100, -1, code % 100); }
  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  std::unique_ptr<Tk_ShortForm> commands;
};

TEST(CommandPicturesTest, CodesFindTheirPictures) {
  PicsHarness h;
  const std::vector<std::pair<int, std::string>> cases = {
      {5, "ksbtn005"},     {212, "ksbtn228"},   {228, "ksbtn232"},  {234, "ksbtn235"}, {310, "ksbtn318"},
      {322, "btnoky1"},    {601, "stbtn000"},   {623, "stbtn022"},  {605, "ksbtn409"}, {615, "ksbtn407"},
      {833, "SRFSbtn103"}, {836, "SRBtnOKa1"},  {845, "SRFSbtn5"},  {371, "SRGSbtn31"}, {984, "okkill_c14"},
      {692, "okkill_a12"},
  };
  for (const auto& [code, name] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(h.Pic(code), h.ui.PicId(name));
    EXPECT_NE(h.Pic(code), -1);
  }
  for (int code : {609, 610, 9, 250, 30501}) EXPECT_EQ(h.Pic(code), -1) << code;
  EXPECT_EQ(Command_Name(212), "\xA7\x49\xB4\xAB\xB1\x6D\xB2\x79");  // 兌換彩球
  // The edges of the system menu's, the team commands' and the stance skills' tables and a code
  // named apart from them.
  const std::pair<int, const char*> names[] = {
      {204, "\xAD\xB5\xAE\xC4"},  // 音效
      {236, "\xC3\xFA\xC4HWebGame"},  // 霧鯨WebGame
      {300, "\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE"},  // 成立隊伍
      {322, "\xBE\xD4\xC3M\xA5\xE6\xA9\xF6"},  // 戰騎交易
      {601, "\xB8U\xA8\xBD\xC6N\xB5\xBE"},  // 萬里鷹翔
      {658, "\xC2" "E\xB6\xAD\xB4" "d\xBB\xEF"},  // 鴻雁悲鳴
      {200, "\xB5o\xA4\xE2\xBE\xF7\xC2\xB2\xB0T"},  // 發手機簡訊
      {203, ""}, {237, ""}, {241, ""}, {323, ""}, {600, ""}, {609, ""}, {610, ""}, {659, ""},
  };
  for (const auto& [code, name] : names) EXPECT_EQ(Command_Name(code), name) << code;
}

TEST(CommandPicturesTest, JobPicturesFollowTheRememberedJobAndPanelsTheSkin) {
  PicsHarness h;
  EXPECT_EQ(h.Pic(975), -1);  // no job remembered yet
  EXPECT_EQ(h.Pic(701), h.ui.PicId("plbtn001"));
  h.sets.SetByte(Tcs_GameSets::kAdvancedSkillJob, 2);
  h.sets.SetByte(Tcs_GameSets::kJobSkillJob, 3);
  EXPECT_EQ(h.Pic(975), h.ui.PicId("okkill_a6"));
  EXPECT_EQ(h.Pic(701), h.ui.PicId("plbtn0013"));
  // A known own job is shown and remembered for the job skill; for the advanced skill only once
  // it is learnt.
  h.role.Kind = 34;
  EXPECT_EQ(h.Pic(975), h.ui.PicId("okkill_a6"));
  EXPECT_EQ(h.Pic(701), h.ui.PicId("plbtn0014"));
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kJobSkillJob), 4);
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kAdvancedSkillJob), 2);
  h.role.SetFlag(100, true);
  EXPECT_EQ(h.Pic(975), h.ui.PicId("okkill_a8"));
  EXPECT_EQ(h.sets.Byte(Tcs_GameSets::kAdvancedSkillJob), 4);

  EXPECT_EQ(h.Pic(902), h.ui.PicId("ksbtn902"));
  Ui_SkinChoice = 2;
  h.commands->RefreshPanelPics();
  EXPECT_EQ(h.Pic(902), h.ui.PicId("ksbtn902__2"));
  Ui_SkinChoice = 0;
}

TEST(CommandPicturesTest, SystemPanelPicturesAndHintsFollowTheButtonsCommands) {
  PicsHarness h;
  EXPECT_EQ(h.commands->GetCommandPic(2, 1, 9), h.ui.PicId("ksbtn228"));
  EXPECT_EQ(h.commands->GetCommandPic(2, 1, 0), -1);
  h.role.Level = 3;
  EXPECT_EQ(h.commands->GetCommandPic(2, 2, 6), h.ui.PicId("ksbtn232"));  // runs 228
  EXPECT_EQ(h.commands->GetPanelHint(2, 2, 6), Command_Name(228));
  EXPECT_EQ(h.commands->GetPanelHint(2, 2, 9), "");
  h.role.Level = 20;
  EXPECT_EQ(h.commands->GetPanelHint(2, 2, 9), Command_Name(222));
  EXPECT_EQ(h.commands->GetPanelHint(3, 9, 0), Command_Name(308));
  EXPECT_EQ(h.commands->GetPanelHint(0, -1, 9), "");
}

TEST(CommandPicturesTest, ShortcutButtonsShowTheirCodesPictureAndHintsStayOnScreen) {
  PicsHarness h;
  ScopedGlobal<Tk_ShortForm> guard{g_ShortForm, h.commands.get()};
  TSe_ShortCutForm bar;
  bar.Button(0)->SetCode(212);
  EXPECT_EQ(bar.Button(0)->PicId, h.ui.PicId("ksbtn228"));

  // A hint at the right edge is moved left so that its frame ends inside the screen.
  h.commands->DrawShortcutHint(212, 799, 300);
  const int w = static_cast<int>(Command_Name(212).size()) * 8;
  const int left = 790 - w;
  const int top = 305 - 8;
  EXPECT_EQ(h.ui.Pixel(left + w + 2, top), Ensign_PaletteColor(15));
  EXPECT_EQ(h.ui.Pixel(left - 3, top - 3), Ensign_PaletteColor(15));
  EXPECT_NE(h.ui.Pixel(left + w + 4, top), Ensign_PaletteColor(15));
}


TEST(CommandPicturesTest, TheSpecialPageFollowsTheCommandCountAndTheKarmaClass) {
  PicsHarness h;
  auto page = [&](int index) { return h.commands->GetCommandPic(7, 3, index); };
  h.role.SetFlag(1, true);  // one special command owned: the job skill at index 0
  h.role.Alignment = 2;
  // The count is taken when the own character asks for the shortcut pictures' refresh.
  h.role.ShortcutRefresh = 0;
  h.commands->ServeShortcutRefresh();
  // No command counted yet: the special actions begin at index 0.
  EXPECT_EQ(page(0), h.ui.PicId("plbtn021"));
  EXPECT_EQ(h.commands->GetPanelHint(7, -1, 0), Command_Name(793));
  h.role.RequestShortcutRefresh();
  h.commands->ServeShortcutRefresh();
  EXPECT_EQ(h.role.ShortcutRefresh, 0);
  EXPECT_EQ(page(0), h.ui.PicId("plbtn001"));
  EXPECT_EQ(page(1), h.ui.PicId("plbtn021"));  // 793, then 792, and nothing at the third place
  EXPECT_EQ(page(2), h.ui.PicId("plbtn023"));
  EXPECT_EQ(page(3), -1);
  EXPECT_EQ(h.commands->GetPanelHint(7, -1, 3), Command_Name(791));  // the hints name all three
  h.role.Alignment = 4;
  for (int index = 1; index <= 3; ++index) EXPECT_EQ(page(index), -1) << index;
  h.role.Alignment = 5;
  EXPECT_EQ(page(1), h.ui.PicId("plbtn012"));
  EXPECT_EQ(page(2), -1);

  // Synthesis needs a gathering skill of 100 with its craft at 20 (fishing alone for cooking).
  EXPECT_EQ(page(5), -1);
  h.role.JobSkills[6].Level = 100;
  h.role.JobSkills[9].Level = 19;
  EXPECT_EQ(page(5), -1);
  h.role.JobSkills[9].Level = 20;
  EXPECT_EQ(page(5), h.ui.PicId("synJewel"));
}

TEST(CommandPicturesTest, ASimplifiedChineseSystemTakesTheVariantWhereOneExists) {
  Locale_Override(SystemLocale{4, 2});
  PicsHarness h;
  EXPECT_EQ(h.Pic(6), h.ui.PicId("cksbtn006"));
  EXPECT_EQ(h.Pic(5), h.ui.PicId("ksbtn005"));  // no variant: the plain picture
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel::test
