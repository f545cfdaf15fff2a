// The militia information, its three text boards with the entry editor, and the prisoner and city
// officer views of the members window: what the server's bytes fill, what the player's edits send,
// and which rows a release names.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>

#include <memory>
#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "nation/country_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_select_form.h"
#include "ui/scroll_button.h"
#include "panels/running_form.h"
#include "support/font_writer.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "war/war_ctrl.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace militia_info {
namespace {

std::string Len8(const std::string& text) { return static_cast<char>(text.size()) + text; }

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override { shown.push_back(text + "@" + std::to_string(ms)); }
  std::vector<std::string> shown;
};

class MilitiaInfoTest : public ::testing::Test {
 protected:
  MilitiaInfoTest() {
    role.MapNo = 2533;  // the camp of a city
    role.Name = "Lead";
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&prompt);
    MilitiaInfo_Create();
    MilitiaRule_Create();
    RuleChange_Create();
  }
  ~MilitiaInfoTest() override {
    MilitiaRule_Free();
    MilitiaInfo_Free();
  }
  std::vector<std::string> Captions(Ti_MilitiaRuleForm& rules) {
    std::vector<std::string> out;
    for (Ti_StaticText* t : rules.TextLabels) out.push_back(t->Caption);
    return out;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Notices notices;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
};

// Each rank code reaches its label: the leader's keeps its name until a record of rank 1 comes,
// the offices empty first; ranks 0 and 13 are read past; a record cut after its name ends it.
TEST_F(MilitiaInfoTest, TheInformationFillsTheOfficesByRankCode) {
  Ti_MilitiaInfoForm& info = *g_MilitiaInfoForm;
  info.LoadInfo(Len8("Lead") + Msg({1}) + Len8("Ann") + Msg({8}) + Len8("Cy") + Msg({3}) + Len8("Ed") + Msg({7}) +
                Len8("Li") + Msg({12}));
  EXPECT_EQ(info.LeaderLabel->Caption, "Lead");
  EXPECT_EQ(info.OfficeLabels[0]->Caption, "Ann");
  EXPECT_EQ(info.OfficeLabels[4]->Caption, "Li");
  EXPECT_EQ(info.OfficeLabels[6]->Caption, "Cy");
  EXPECT_EQ(info.OfficeLabels[10]->Caption, "Ed");
  info.LoadInfo(Len8("Bo") + Msg({0}) + Len8("Di") + Msg({13}) + Len8("Fay") + Msg({9}) + Len8("Cut"));
  EXPECT_EQ(info.LeaderLabel->Caption, "Lead");
  for (int k = 0; k < Ti_MilitiaInfoForm::kOffices; ++k)
    EXPECT_EQ(info.OfficeLabels[static_cast<std::size_t>(k)]->Caption, k == 1 ? "Fay" : "") << "label " << k;
  info.LoadInfo("");
  EXPECT_EQ(info.OfficeLabels[1]->Caption, "Fay");
}

// The command panel's information command names the window and asks for page 1; the answer
// shows it; its tabs open the boards for reading with their queries; closing it frees the panel.
TEST_F(MilitiaInfoTest, TheTabsOpenTheBoardsForReading) {
  Ti_CountryForm country;
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  country.MilitiaName = "Hawks";
  role.MilitiaNo = 4;
  country.ExecMilitiaCommand(6);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 10, 1})}));
  EXPECT_EQ(g_MilitiaInfoForm->NameLabel->Caption, "Hawks");
  EXPECT_TRUE(country.Busy);
  Ti_MilitiaRuleForm& rules = *g_MilitiaRuleForm;
  g_MilitiaInfoForm->ShowTab(0);
  EXPECT_EQ(rules.Editable, 0);
  EXPECT_TRUE(link.Take().empty());
  struct Case {
    int tag, page, query;
  };
  for (const Case c : {Case{1, 2, 2}, Case{2, 3, 3}, Case{3, 1, 4}}) {
    rules.Editable = 1;
    g_MilitiaInfoForm->ShowTab(c.tag);
    EXPECT_EQ(rules.Editable, 0);
    EXPECT_EQ(rules.Page, c.page);
    EXPECT_TRUE(rules.Visible);
    EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 10, c.query})}));
  }
  g_MilitiaInfoForm->CloseClick();
  EXPECT_FALSE(country.Busy);
}

// A rules answer with entry 2 alone fills it and leaves the placeholder elsewhere (the writing
// view) or empty rows (the reading view); a number above 15 ends the reading.
TEST_F(MilitiaInfoTest, ABoardFromTheServersBytes) {
  Ti_MilitiaRuleForm& rules = *g_MilitiaRuleForm;
  const std::string placeholder = "\xB7s\xBCW\xB3W\xB3\xB9";  // 新增規章
  rules.OpenForWriting(2);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 10, 2})}));
  rules.LoadRules(Msg({2}) + Len8("Obey") + Msg({16}) + Len8("late"));
  rules.RefreshRows();
  EXPECT_EQ(Captions(rules), (std::vector<std::string>{placeholder, "Obey", placeholder, placeholder, placeholder}));
  ASSERT_EQ(rules.Texts.size(), 15u);
  EXPECT_EQ(rules.Texts[14], placeholder);
  rules.Editable = 0;
  rules.LoadRules(Msg({2}) + Len8("Obey"));
  rules.RefreshRows();
  EXPECT_EQ(Captions(rules), (std::vector<std::string>{"", "Obey", "", "", ""}));
  // A notice's row shows the first 80 bytes of its text and the name beside it.
  rules.SetPage(1);
  rules.LoadNotices(Msg({1}) + Len8("Ann") + Len8(std::string(90, 'x')));
  rules.RefreshRows();
  EXPECT_EQ(rules.TextLabels[0]->Caption, std::string(80, 'x'));
  EXPECT_EQ(rules.NameLabels[0]->Caption, "Ann");
  // Scrolling stops at entry 10 in the first row.
  for (int k = 0; k < 12; ++k) rules.ScrollDown();
  EXPECT_EQ(rules.FirstEntry, 10);
  // The thumb drags along its track, the rows following it: halfway down shows entry 5 first,
  // and it stops at the track's end.
  Twb_ScrollButton& thumb = *rules.Thumb;
  ASSERT_EQ(thumb.Top, 358);
  thumb.DoLeftButtonDown(0, 0, 358 + 3);
  thumb.DoMouseMove(0, 0, 250 + 3);
  EXPECT_EQ(thumb.Top, 250);
  EXPECT_EQ(rules.FirstEntry, 5);
  thumb.DoMouseMove(0, 0, 900);
  EXPECT_EQ(thumb.Top, 358);
  EXPECT_EQ(rules.FirstEntry, 10);
  thumb.DoLeftButtonUp(0, 0, 900);
}

// Editing entry 7 twice sends one entry for it with the second text, where the first edit put
// it; a notice carries its name; saving without an edit sends nothing and closes the window.
TEST_F(MilitiaInfoTest, EditsAreSentOnceEachWhenSaved) {
  Ti_MilitiaRuleForm& rules = *g_MilitiaRuleForm;
  Ti_RuleChangeForm& editor = *g_RuleChangeForm;
  rules.OpenForWriting(3);
  rules.LoadCautions("");
  link.Take();
  const auto edit = [&](int row, const std::string& text) {
    rules.EditRow(row);
    EXPECT_TRUE(editor.Visible);
    editor.SetMemoText(text);
    editor.OkButton->OnPress(0);
    EXPECT_FALSE(editor.Visible);
  };
  edit(0, "Keep watch");
  EXPECT_EQ(editor.TitleLabel->Caption, "<\xAA`\xB7N\xA8\xC6\xB6\xB5\xB7s\xBCW\xAD\xD7\xA7\xEF>");  // <注意事項新增修改>
  for (int k = 0; k < 5; ++k) rules.ScrollDown();
  edit(1, "First");
  edit(1, "Second");
  rules.Save();
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 14, 1}) + Len8("Keep watch") + Msg({7}) + Len8("Second")}));
  rules.OpenForWriting(1);
  rules.LoadNotices("");
  link.Take();
  rules.EditRow(2);
  editor.SetName("Bo");
  editor.SetMemoText("Reward");
  editor.OkButton->OnPress(0);
  rules.Save();
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 15, 3}) + Len8("Bo") + Len8("Reward")}));
  // Opening another board drops the edits not saved; a save without edits sends nothing.
  rules.EditRow(0);
  editor.SetMemoText("Dropped");
  editor.OkButton->OnPress(0);
  rules.OpenForWriting(2);
  link.Take();
  rules.SetVisible(true);
  rules.Save();
  ui.Tick();
  EXPECT_TRUE(link.Take().empty());
  EXPECT_FALSE(rules.Visible);
  // The reading view takes no edits.
  rules.Editable = 0;
  rules.EditRow(0);
  EXPECT_FALSE(editor.Visible);
}

// The writing view and the editor close on the frame the character leaves the camp.
TEST_F(MilitiaInfoTest, TheWritingViewClosesOutsideTheCamp) {
  Ti_MilitiaRuleForm& rules = *g_MilitiaRuleForm;
  rules.OpenForWriting(2);
  rules.LoadRules("");
  rules.SetVisible(true);
  // The militia's name heads the board in white, on the heading and not in a white box of its own.
  ui.UseFont(test::FontWriter(test::FontWriter::kSmall).Half('H', {"#"}));
  role.MilitiaName = "HAWKS";
  ui.Frame();
  EXPECT_EQ(rules.NameLabel->Caption, "HAWKS");
  int white = 0;
  const Twb_Point at = rules.ScreenPos();
  for (int y = 23; y < 43; ++y)
    for (int x = rules.Width / 2 - 73; x < rules.Width / 2 + 71; ++x) white += ui.Pixel(at.x + x, at.y + y) == 0xFFFF;
  EXPECT_GT(white, 0);
  EXPECT_LT(white, 5 * 8 * 15 / 2);
  rules.EditRow(0);
  role.MapNo = 2501;
  ui.Frame();
  ui.Tick();
  EXPECT_FALSE(rules.Visible);
  EXPECT_FALSE(g_RuleChangeForm->Visible);
  // The information may be read anywhere.
  g_MilitiaInfoForm->SetVisible(true);
  ui.Frame();
  ui.Tick();
  EXPECT_TRUE(g_MilitiaInfoForm->Visible);
}

// One prisoner as the war message lists it: number, name, rank, grade, class, title, granted
// title, mark and merit.
std::string Prisoner(std::uint32_t number, const std::string& name, int mark, int merit) {
  std::string s;
  for (int k = 0; k < 4; ++k) s += static_cast<char>(number >> (8 * k) & 0xFF);
  return s + Len8(name) + Msg({0, 3, 11, 2}) + Len8("") + Msg({mark, merit & 0xFF, merit >> 8});
}

// The prisoners fill the window; after a sort the release names the prisoner of the clicked
// row; a failed release takes him off the list and the last one closes the window. The results
// come with the war answer (group 4, sub-code 9, kind 2); every result but failure (1) is told as
// the release done.
TEST_F(MilitiaInfoTest, PrisonersAreReleasedByTheRowShown) {
  Ti_MilitiaMembersForm members;
  ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
  auto war = std::make_unique<Tcs_WarCtrl>();
  ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  auto result = [&](int r, const std::string& text) {
    notices.shown.clear();
    war->HandleWarMessage(std::string("\x04\x09\x02", 3) + static_cast<char>(r) + text);
    return notices.shown;
  };
  using Shown = std::vector<std::string>;
  ui.handler.AddForm(&members);
  members.SetMode(6);
  members.LoadPrisoners("");
  EXPECT_EQ(TakePromptLines(running), std::vector<std::string>{"\xA8S\xA6\xB3\xABR\xB8\xB8"});  // 沒有俘虜
  EXPECT_FALSE(members.Visible);
  // The list comes with the war answer (group 4, sub-code 9, kind 1).
  war->HandleWarMessage(std::string("\x04\x09\x01", 3) + Prisoner(0x01020304, "Gao", 9, 300) + Prisoner(77, "Wu", 2, 40000));
  ASSERT_TRUE(members.Visible);
  ASSERT_EQ(members.Members.size(), 2u);
  EXPECT_EQ(members.Members[1].Mark, 2);
  EXPECT_EQ(members.Members[1].Merit, 40000);
  members.Sort(6);  // by mark: Wu first
  members.RowClicked(1);
  ASSERT_TRUE(prompt.Visible);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({101, 4, 9, 2, 77, 0, 0, 0})}));
  // 釋放俘虜Wu成功, then the text again as the war engine's notice.
  EXPECT_EQ(result(2, "Freed"), (Shown{"\xC4\xC0\xA9\xF1\xABR\xB8\xB8Wu\xA6\xA8\xA5\x5C\rFreed@2000", "Freed@3"}));
  EXPECT_EQ(members.Members.size(), 2u);
  members.RowClicked(2);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({101, 4, 9, 2, 4, 3, 2, 1})}));
  // 釋放俘虜Gao成功: a result that is neither 1 nor 2 is told as the release done.
  EXPECT_EQ(result(3, "Odd"), (Shown{"\xC4\xC0\xA9\xF1\xABR\xB8\xB8Gao\xA6\xA8\xA5\x5C\rOdd@2000", "Odd@3"}));
  EXPECT_EQ(members.Members.size(), 2u);
  EXPECT_EQ(result(0, "Late"), Shown{"Late@3"});  // nothing pending any more
  members.RowClicked(2);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({101, 4, 9, 2, 4, 3, 2, 1})}));
  EXPECT_EQ(result(1, ""), Shown{"\xC4\xC0\xA9\xF1\xABR\xB8\xB8Gao\xA5\xA2\xB1\xD1@2000"});  // 釋放俘虜Gao失敗
  EXPECT_EQ(members.Members.size(), 1u);
  EXPECT_EQ(members.PrisonerNumber(0), 77u);
  members.RowClicked(1);
  prompt.OkButton->OnPress(0);
  link.Take();
  result(1, "");
  EXPECT_TRUE(members.Members.empty());
  EXPECT_FALSE(members.Visible);
  // A result with no release pending changes nothing.
  EXPECT_TRUE(result(1, "").empty());
}

// The grade selection's field boxes are cut to the values they sit behind and closed with the
// picture's own right end: the funds and outlay boxes and each grade's salary and count boxes.
TEST_F(MilitiaInfoTest, TheGradeSelectionsFieldBoxesAreClosed) {
  constexpr std::uint16_t kBox = 0x8410, kEnd = 0x07E0, kBack = 0x4208;
  test::HeadlessUi::Picture field{"EditField", 160, 22, std::vector<std::uint16_t>(160 * 22, kBox)};
  for (int y = 0; y < 22; ++y)
    for (int x = 154; x < 160; ++x) field.pixels[static_cast<std::size_t>(y * 160 + x)] = kEnd;
  ui.UsePictures({field, {"b_662x462Form", 662, 462, std::vector<std::uint16_t>(662 * 462, kBack)}});
  Ti_MilitiaSelectForm form;
  form.Draw();
  const Twb_Point at = form.ScreenPos();
  struct Box {
    int x, y, w;
  };
  std::vector<Box> boxes{{512, 58, 70}, {512, 80, 70}};
  for (int g = 0; g < Ti_MilitiaSelectForm::kGrades; ++g) boxes.insert(boxes.end(), {{458, 133 + 25 * g, 70}, {540, 133 + 25 * g, 48}});
  for (const Box& b : boxes) {
    const int x = at.x + b.x, y = at.y + b.y;
    EXPECT_EQ(ui.Pixel(x + b.w - 7, y + 5), kBox) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + b.w - 1, y + 5), kEnd) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + b.w, y + 5), kBack) << b.x << " " << b.y;
  }
}

// The editor's field boxes take the editors' size, not their picture's, in two pieces: the
// picture's left part and its own right end (its last six columns), cut to the editor's height. The name
// box of an entry ends at x 84 + 136, the title view's boxes are 136 x 21.
TEST_F(MilitiaInfoTest, TheEditorsFieldBoxesTakeTheEditorsSize) {
  constexpr std::uint16_t kBox = 0x8410, kEnd = 0x07E0, kBeyond = 0xF800, kBack = 0x4208;
  test::HeadlessUi::Picture field{"EditField", 160, 22, std::vector<std::uint16_t>(160 * 22, kBox)};
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 160; ++x)
      if (y == 21 || x >= 154) field.pixels[static_cast<std::size_t>(y * 160 + x)] = y == 21 ? kBeyond : kEnd;
  auto solid = [](const std::string& name, int w, int h, std::uint16_t colour) {
    return test::HeadlessUi::Picture{name, w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h), colour)};
  };
  ui.UsePictures({field, solid("chnl047", 300, 210, kBack), solid("smallform2", 220, 190, kBack)});
  Ti_RuleChangeForm editor;
  ui.handler.AddForm(&editor);
  struct Case {
    int mode, x, y, w, h;
  };
  for (const Case c : {Case{1, 84, 35, 136, 20}, Case{3, 28, 67, 136, 21}, Case{3, 28, 112, 136, 21}}) {
    editor.Open(c.mode, false, nullptr);
    editor.NameEditor->SetVisible(false);
    editor.ValueEditor->SetVisible(false);
    ui.Frame();
    const Twb_Point at = editor.ScreenPos();
    const int x = at.x + c.x, y = at.y + c.y;
    EXPECT_EQ(ui.Pixel(x + 129, y + 2), kBox) << c.mode << " " << c.y;
    EXPECT_EQ(ui.Pixel(x + 130, y + 2), kEnd) << c.mode << " " << c.y;
    EXPECT_EQ(ui.Pixel(x + c.w - 1, y + c.h - 1), kEnd) << c.mode << " " << c.y;
    EXPECT_EQ(ui.Pixel(x + c.w, y + 2), kBack) << c.mode << " " << c.y;
    EXPECT_EQ(ui.Pixel(x + 2, y + c.h - 1), kBox) << c.mode << " " << c.y;
    EXPECT_EQ(ui.Pixel(x + 2, y + c.h), kBack) << c.mode << " " << c.y;
  }
  ui.handler.RemoveForm(&editor);
}

// The text box's frame is the frame picture's four outer rings laid round the box, outermost
// outside on every side, with no corner of the picture along an edge (where one length of an
// edge meets the next).
TEST_F(MilitiaInfoTest, TheTextFrameKeepsItsRingsOnEverySide) {
  constexpr std::array<std::uint16_t, 4> kRing{0x1111, 0x2222, 0x3333, 0x4444};
  test::HeadlessUi::Picture frame{"liscf1", 85, 120, std::vector<std::uint16_t>(85 * 120, 0x5555)};
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 85; ++x) {
      const int k = std::min({x, y, 84 - x, 119 - y});
      if (k < 4) frame.pixels[static_cast<std::size_t>(y * 85 + x)] = kRing[static_cast<std::size_t>(k)];
    }
  ui.UsePictures({frame});
  Ti_RuleChangeForm editor;
  ui.handler.AddForm(&editor);
  editor.Open(2, false, nullptr);
  editor.Memo->SetVisible(false);
  ui.Frame();
  const Twb_Point at = editor.ScreenPos();
  const int x0 = at.x + 50, y0 = at.y + 60, x1 = x0 + 200, y1 = y0 + 94;  // the frame's far pixels
  for (int k = 0; k < 4; ++k) {
    const std::uint16_t ring = kRing[static_cast<std::size_t>(k)];
    EXPECT_EQ(ui.Pixel(x0 + 80, y0 + k), ring) << k;
    EXPECT_EQ(ui.Pixel(x0 + 160, y1 - k), ring) << k;
    EXPECT_EQ(ui.Pixel(x0 + k, y0 + 81), ring) << k;
    EXPECT_EQ(ui.Pixel(x1 - k, y0 + 40), ring) << k;
  }
  ui.handler.RemoveForm(&editor);
}

// The title view: a row opens the editor on the officer's name and title; an unchanged title
// sends nothing; a new one goes as [name][title] and, granted, is the officer's and is told on the
// militia channel.
TEST_F(MilitiaInfoTest, ATitleIsGrantedThroughTheEditor) {
  Ti_MilitiaMembersForm members;
  ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
  Ti_RuleChangeForm& editor = *g_RuleChangeForm;
  members.LoadMembers(Len8("Ann") + Msg({8, 3, 11, 5}) + Len8("Guard") + Msg({2, 0, 0, 0, 0}));
  members.SetMode(3);
  members.RowClicked(1);
  ASSERT_TRUE(editor.Visible);
  EXPECT_EQ(editor.Mode, 3);
  EXPECT_EQ(editor.GetName(), "Ann");
  EXPECT_EQ(editor.GetValue(), "Guard");
  editor.OkButton->OnPress(0);
  EXPECT_FALSE(editor.Visible);
  EXPECT_TRUE(link.Take().empty());
  members.RowClicked(1);
  editor.SetValue("Hero");
  editor.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 6}) + Len8("Ann") + Len8("Hero")}));
  members.TitleGranted();
  EXPECT_EQ(members.Members[0].GrantedTitle, "Hero");
  const std::vector<std::string> chat = link.Take();
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_NE(chat[0].find("Ann\xB3Q\xAB\xCA\xAC\xB0\xA1yHero\xA1z"), std::string::npos);  // Ann被封為『Hero』
}

// A city's officers: the title names the city, the count lets the list scroll into empty rows,
// and the rows take no clicks.
TEST_F(MilitiaInfoTest, TheCityOfficersView) {
  Ti_MilitiaMembersForm members;
  members.SetMode(7);
  members.CityNumber = 25;
  const std::string entry = Len8("Han") + Msg({2, 3, 11, 4}) + Len8("") + Msg({0, 10, 0, 0, 0});
  members.LoadCityOfficers(Msg({20, 0}) + entry);
  EXPECT_EQ(members.RowCount, 20);
  EXPECT_EQ(members.Members.size(), 1u);
  EXPECT_NE(members.TitleLabel->Caption.find("\xAB\xB0\xB1N\xB1\xA1\xB3\xF8"), std::string::npos);  // 城將情報
  EXPECT_GT(members.TitleLabel->Caption.size(), 8u);
  members.Scroll(20);
  EXPECT_EQ(members.ScrollTop, 8);
  EXPECT_FALSE(members.RowLabels[1]->OnClick);
}

}  // namespace
}  // namespace militia_info
}  // namespace qel::test
