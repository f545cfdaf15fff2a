// The property pages: the militia data parts and the values they pass on, the castle record and
// its mood warning, the practices' experience table, and the tab choice of the personal page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/settings.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gamebase/city_names.h"
#include "handlers/msg_rcv_ctrl.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/dx_sur_face_db.h"
#include "nation/award_forms.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/prop_page.h"
#include "nation/work_list.h"
#include "panels/chat_settings.h"
#include "render/mainrole.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/nation_scope.h"
#include "support/scoped_global.h"
#include "support/mrg_writer.h"
#include "support/shell_writers.h"
#include "support/sprite_writer.h"
#include "ui/ensign_palette.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace prop_pages_test {

using test::Msg;

std::string Long(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class PropPagesTest : public ::testing::Test {
 protected:
  PropPagesTest() {
    MilitiaFunds = {};
    CityMood = -1;
    MoodWarningArmed = 0;
  }
  ~PropPagesTest() override {
    MilitiaFunds = {};
    CityMood = -1;
    MoodWarningArmed = 0;
  }
  test::NationScope nation;
  test::HeadlessUi ui;
  test::WorldScope w;
};

// The second part: two texts, five values, a word, four bytes and the two optional values; what it passes on
// stops at the first value that does not fit.
TEST_F(PropPagesTest, MilitiaPartsPassTheirValuesOn) {
  Ti_MilitiaPropPage page;
  const std::string texts = Msg({1}) + "A" + Msg({2}) + "BC";
  const std::string values = Long(900) + Long(10) + Long(30) + Long(4) + Long(5) + Msg({7, 0}) + Msg({9, 1, 2, 3});
  page.LoadPart(texts + values + Long(44) + Long(55), 2);
  EXPECT_EQ(MilitiaFunds.Soldiers, 30);
  EXPECT_EQ(MilitiaFunds.FundsByte, 9);
  EXPECT_EQ(MilitiaFunds.Horses, 44);
  // Text lengths that overrun the payload: the part is kept, nothing passes on.
  MilitiaFunds = {};
  page.LoadPart(Msg({40}) + "short", 2);
  EXPECT_EQ(page.Part2, Msg({40}) + "short");
  EXPECT_EQ(MilitiaFunds.Soldiers, 0);
  // A negative soldier count stops before it.
  page.LoadPart(texts + Long(900) + Long(10) + Long(-1) + Long(4) + Long(5) + Msg({7, 0, 9, 1, 2, 3}) + Long(44) + Long(55), 2);
  EXPECT_EQ(MilitiaFunds.Soldiers, 0);

  // The fourth part then the fifth make eight bytes; another fourth part starts over.
  page.LoadPart(Long(120), 4);
  page.LoadPart(Long(7), 5);
  EXPECT_EQ(page.Part4.size(), 8u);
  EXPECT_EQ(MilitiaFunds.StockA, 120);
  EXPECT_EQ(MilitiaFunds.StockB, 7);
  page.LoadPart(Long(121), 4);
  EXPECT_EQ(page.Part4, Long(121));

  // The built-in facility pairs until part 3 arrives; a completion report changes one pair.
  EXPECT_EQ(page.Part3.substr(0, 4), Msg({1, 58, 2, 48}));
  page.SetFacilityCompletion(2, 77);
  EXPECT_EQ(page.Part3.substr(0, 4), Msg({1, 58, 2, 77}));
  page.SetFacilityCompletion(11, 5);  // no pair of its own: nothing
  EXPECT_EQ(page.Part3.size(), 20u);
}

// The facility tab: a label explains its facility level by level in the timed notice; each tab's
// close box closes the page, which puts the rumour log back where the function menu found it.
TEST_F(PropPagesTest, TheFacilityLabelsExplainAndTheCloseBoxesRestoreTheLog) {
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  ChatSettings_SetHeight(227);
  Ti_MilitiaPropPage page;
  page.ShowPage(true);
  page.ChooseTab(1);
  struct Click {
    int x, y, kind;
  };
  for (const Click& c : {Click{80, 60, 3}, Click{340, 20, 6}, Click{335, 110, 10}, Click{75, 19, 1}}) {
    ASSERT_TRUE(page.ClickContent(1, c.x, c.y)) << c.kind;
    EXPECT_EQ(notices.shown.back(), Ti_MilitiaPropPage::FacilityHelpText(c.kind));
  }
  const std::string granary = Ti_MilitiaPropPage::FacilityHelpText(3);
  // " 1級:可存糧秣上限1000萬,軍糧上限100萬", fourteen lines
  EXPECT_EQ(granary.substr(0, granary.find('\r')),
            " 1\xAF\xC5:\xA5i\xA6s\xC2\xB3\xAF\xB0\xA4W\xAD\xAD" "1000\xB8U,\xADx\xC2\xB3\xA4W\xAD\xAD" "100\xB8U");
  EXPECT_EQ(std::count(granary.begin(), granary.end(), '\r'), 13);
  const std::string camp = Ti_MilitiaPropPage::FacilityHelpText(1);
  EXPECT_EQ(camp.substr(camp.rfind('\r') + 1), " 7\xAF\xC5:\xA6U\xB3]\xACI\xB3\xCC\xB0\xAA\xA5i\xA4\xC9\xA6\xDC" "14\xAF\xC5");
  const std::string treasury = Ti_MilitiaPropPage::FacilityHelpText(2);
  EXPECT_NE(treasury.find("2\xBB\xF5" "5\xA4" "d\xB8U,"), std::string::npos);  // 2億5千萬, at level 11
  EXPECT_TRUE(Ti_MilitiaPropPage::FacilityHelpText(11).empty());

  // The labels tab has its close box at the left; a click on the right-hand place does nothing.
  ChatSettings_SetPlace(0, 160);
  page.SavedLogTop = 120;
  EXPECT_FALSE(page.ClickContent(1, 220, 15));
  EXPECT_TRUE(page.Shown);
  EXPECT_TRUE(page.ClickContent(1, 25, 15));
  EXPECT_FALSE(page.Shown);
  EXPECT_EQ(ChatSettings_Area().top, 120);
  // The other tabs close from the right.
  page.ShowPage(true);
  page.ChooseTab(0);
  ChatSettings_SetPlace(0, 160);
  page.SavedLogTop = 120;
  EXPECT_TRUE(page.ClickContent(0, 220, 15));
  EXPECT_FALSE(page.Shown);
  EXPECT_EQ(ChatSettings_Area().top, 120);
  // Opened another way, the page leaves the log where it is.
  page.ShowPage(true);
  ChatSettings_SetPlace(0, 200);
  page.ClosePage();
  EXPECT_EQ(ChatSettings_Area().top, 200);
}

TEST_F(PropPagesTest, TheCastleRecordKeepsTheCityValuesAndWarnsOnceOfALowMood) {
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Ti_CastlePropPage page;
  std::string record;
  for (int k = 0; k < 6; ++k) record += Long(k + 1);
  for (int k = 0; k < 6; ++k) record += Msg({10 + k, 0});
  record += Msg({2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // feature, scale, disaster, B1, B2, N1, N2..N5, N6
  for (const std::string t : {"Red", "x", "y", "Gov"}) record += Msg({static_cast<int>(t.size())}) + t;
  const auto withMood = [&record](int mood) { return record + Msg({0, 0, 0, 60, mood}); };
  w.role.MapNo = 2665;
  MoodWarningArmed = 1;
  page.LoadCastle(withMood(51));
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(CityMood, 51);
  EXPECT_EQ(CityFeatureScale, 2 * 256 + 3);
  // Commerce comes from bytes 27-28, cultivation from 25-26.
  EXPECT_EQ(CityDevelopment[0], 11);
  EXPECT_EQ(CityDevelopment[1], 10);
  page.LoadCastle(withMood(50));
  page.LoadCastle(withMood(40));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_NE(notices.shown[0].find("50"), std::string::npos);
  // A record cut inside its texts ends the message.
  EXPECT_THROW(page.LoadCastle(record.substr(0, 50)), ReadError);

  // The state tab's first line is the place the map keeps, without its last character.
  test::InkFont font(ui.dxDraw);
  page.LoadCastle(withMood(60));
  const auto ink = [&] { return test::Ink_BoxOf(ui.dxDraw.Surface(), 0xFFFF).pixels; };
  const MapPlaceNameFn installed = g_MapPlaceName;
  g_MapPlaceName = nullptr;
  page.Tabs[1]->DrawContent(page, 1);
  const int withoutPlace = ink();
  g_MapPlaceName = [] { return test::Ink_Chars(3); };
  page.Tabs[1]->DrawContent(page, 1);
  g_MapPlaceName = installed;
  EXPECT_EQ(ink() - withoutPlace, 2 * 16 * 15);
  // A hover tip is framed in the banner palette's colours 14 and 37.
  page.Tabs[0]->DrawTip(100, 100, "12%");
  for (int colour : {14, 37})
    EXPECT_GT(test::Ink_BoxOf(ui.dxDraw.Surface(), Ensign_PaletteColor(colour)).pixels, 0) << colour;
}

// A completed relief's specialty line says when the relief specialty is at its class's cap.
TEST_F(PropPagesTest, TheReliefReportSaysWhenTheSpecialtyIsAtItsCap) {
  w.role.KindClass = 1;  // the relief's cap is level 3
  const std::string gained = "\xB1\xCF\xA8" "a\xA1G\xA1y\xB1\xCF\xA8" "a\xA1z\xB1M\xAA\xF8\xB4\xA3\xA4\xC9\xB8g\xC5\xE7" "2\xC2I";
  const std::string atCap = "\xA6\xB9\xB1M\xAA\xF8\xA4w\xB9" "F\xA4W\xAD\xAD";  // 此專長已達上限
  for (const auto& [level, line] : {std::pair{2, gained}, std::pair{3, atCap}}) {
    w.role.Specialties[7].Level = static_cast<std::uint8_t>(level);
    EXPECT_EQ(Ti_OfficialForm::ReliefLine(2), line) << level;
  }
  EXPECT_EQ(Ti_OfficialForm::ReliefLine(0), "\xB1\xCF\xA8" "a\xA7\xB9\xA6\xA8");  // 救災完成
}

// The court's speaker stands in the portrait: the official in the relief modes, the emperor in the
// appointment, each by its standing frames.
TEST_F(PropPagesTest, TheCourtSpeakerIsDrawnStandingInThePortrait) {
  const auto dot = [](std::uint16_t colour) {
    test::SpritePaletteSpec palette{};
    palette[1] = colour;
    return test::SpriteActionEntry(palette, std::vector<test::SpriteFrameSpec>(8, test::SpriteFrameFilled(1, 1, 1, 0, 0)));
  };
  ui.env.install.Write("role/NPC01.MRG",
                       test::MrgWriter().Add("cp\\20156s.cp", dot(0x1234)).Add("cp\\20039s.cp", dot(0x4321)).Build());
  Tmainrole sprites;
  test::ScopedGlobal<Tmainrole> spritesScope{g_Mainrole, &sprites};
  Ti_OfficialForm form;
  for (const auto& [mode, colour] : {std::pair<int, std::uint16_t>{2, 0x1234}, {3, 0x4321}}) {
    form.SetMode(mode);
    ui.dxDraw.Surface().Fill(0);
    form.Draw();
    EXPECT_GT(test::Ink_BoxOf(ui.dxDraw.Surface(), colour).pixels, 0) << mode;
  }
}

std::vector<std::string> g_overviewTexts;

// The overview tab shows the first part field by field: three texts (a fourth one skipped), the
// three values and the two characters, three of the four trailing bytes, and the city.
TEST_F(PropPagesTest, TheOverviewShowsThePartsFieldsButTheSkippedOnes) {
  test::InkFont font(ui.dxDraw);
  w.role.MapNo = 2533;
  w.role.MilitiaNo = 4;
  Ti_MilitiaPropPage page;
  page.LoadPart(Msg({2}) + "Aa" + Msg({2}) + "Bb" + Msg({2}) + "Zz" + Msg({2}) + "Cc" + Msg({5, 6}) +
                    Msg({0xBC, 0x02}) + "XY" + Msg({11, 22, 33, 44}) + Msg({3}),
                1);
  g_overviewTexts.clear();
  const TextDrawnSink before = Chinese_SetTextDrawnSink(
      [](const TDirectDrawSurface&, const TTextDrawn& d) { g_overviewTexts.emplace_back(d.text); });
  page.Tabs[0]->DrawContent(page, 0);
  Chinese_SetTextDrawnSink(before);
  const auto drawn = [](const std::string& t) {
    return std::find(g_overviewTexts.begin(), g_overviewTexts.end(), t) != g_overviewTexts.end();
  };
  for (const std::string& t : {"Aa", "Bb", "Cc", "5", "6", "700", "XY", "11", "33", "44"}) EXPECT_TRUE(drawn(t)) << t;
  EXPECT_TRUE(drawn(City_Name(3)));
  EXPECT_FALSE(drawn("Zz"));
  EXPECT_FALSE(drawn("22"));
}

// A second part that holds only the first values still hands the fodder on.
TEST_F(PropPagesTest, AShortSecondPartStillGivesTheFodder) {
  Ti_FunctionForm menu;
  test::ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Ti_MilitiaPropPage page;
  page.LoadPart(Msg({1}) + "A" + Msg({0}) + Long(900) + Long(12), 2);
  EXPECT_EQ(menu.Fodder, 12);
  EXPECT_EQ(MilitiaFunds.Soldiers, 0);
}

// The standing tab names the militia grade and, in a militia, the proposed and the assigned work.
TEST_F(PropPagesTest, TheStandingTabNamesTheGradeAndTheWorks) {
  Ti_PropPage page;
  w.role.OfficeRank = 2;
  w.role.MilitiaNo = 4;
  w.role.WorkProposal = 16;
  w.role.AssignedWork = 18;
  std::vector<std::string> texts;
  for (const Ti_PropPage::TPageText& t : page.StandingTexts()) texts.push_back(t.text);
  for (const std::string& wanted : {std::string("\xA4G\xAB~"), Nation_WorkName(16), Nation_WorkName(18)})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end());
  w.role.MilitiaNo = 0;
  texts.clear();
  for (const Ti_PropPage::TPageText& t : page.StandingTexts()) texts.push_back(t.text);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), Nation_WorkName(16)), texts.end());
}

// The imperial title's name stands in the value column, after the title's number where that shows.
TEST_F(PropPagesTest, TheTitleNameStandsInTheValueColumnOrAfterItsNumber) {
  Ti_PropPage page;
  const auto xOf = [&page](const std::string& text) {
    for (const Ti_PropPage::TPageText& t : page.StandingTexts())
      if (t.text == text) return t.x;
    return -1;
  };
  w.role.Title = 2;
  const int alone = xOf(ImperialTitle_Name(2));
  w.role.Title = 7;
  EXPECT_EQ(alone, xOf("700"));
  EXPECT_GT(xOf(ImperialTitle_Name(7)), alone + 3 * 8);
}

// What each personal tab draws from the own character and the marriage record: the status tab's
// experience share, attributes and conscience, the standing tab's skill names (numbers no more),
// and the marriage tab's spouse level, title, conscience and matchmaker.
TEST_F(PropPagesTest, EachPersonalTabDrawsItsValues) {
  Ti_PropPage page;
  const std::uint32_t step = (Settings_LevelExp(10) + 50) / 100;
  w.role.Level = 10;
  w.role.Experience = step * 25 / 2;
  w.role.Force = 41;
  w.role.Spirit = 46;
  w.role.MoralValue = -1200;
  w.role.Merit = 70001;
  w.role.Specialties[1] = {2, 0};   // skill 0: 開墾, a mark
  w.role.Specialties[2] = {0, 30};  // skill 1: 招徠, progress only
  w.role.SpouseNo = 9;
  w.role.SpouseName = "Mei";
  w.role.MarriageA = 57;
  w.role.MarriageC = 3;
  w.role.MarriageWord1 = static_cast<std::uint16_t>(-5);
  w.role.MarriageWord2 = 10039;
  w.role.Kind = 23;  // tier 2, class 3
  w.role.Title = 2;
  w.role.MarriageB = 12;
  w.role.Equipment[8] = {4001, 30, 40, 0};  // a worn weapon at 30 of 40
  const auto texts = [](const std::vector<Ti_PropPage::TPageText>& drawn) {
    std::vector<std::string> out;
    for (const auto& t : drawn) out.push_back(t.text);
    return out;
  };
  const auto status = texts(page.StatusTexts()), standing = texts(page.StandingTexts()),
             marriage = texts(page.MarriageTexts());
  const struct {
    const std::vector<std::string>& tab;
    std::string text;
    bool drawn;
  } cases[] = {
      {status, "12.50%", true},
      {status, "41", true},
      {status, "46", true},
      {status, "-1200", true},
      {status, std::string(CharacterClassNames[8]), true},  // tier 2, class 3: entry 8
      {status, ImperialTitle_Name(2), true},
      {status, "75%", true},                                  // the weapon's durability
      {standing, "\xB6}\xBE\xC1", true},        // 開墾
      {standing, "\xA9\xDB\xB1t", true},        // 招徠
      {standing, "\xB9}\xA8|", false},           // 飼育: no level, no progress
      {standing, "2", false},                    // the level is a mark, not a number
      {standing, "70001", true},                 // merit
      {marriage, "Mei", true},
      {marriage, "57", true},
      {marriage, ImperialTitle_Name(3), true},
      {marriage, std::string(CharacterClassNames[1]), true},  // the spouse's class 12
      {marriage, "-5", true},
      {marriage, "\xA4\xEB\xA4U\xA6\xD1\xA4H", true},  // 月下老人
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::find(c.tab.begin(), c.tab.end(), c.text) != c.tab.end(), c.drawn) << c.text;
  // Conscience beyond -1000 is red.
  for (const auto& t : page.StatusTexts())
    if (t.text == "-1200") EXPECT_EQ(t.colour, 0xF800);
  w.role.SpouseNo = 0;
  EXPECT_TRUE(page.MarriageTexts().empty());
}

// Politics and charm, as the attribute updates bring them: above 99 each shows its experience as
// the share beside the value; at 99 and below the value alone.
TEST_F(PropPagesTest, PoliticsAndCharmAbove99ShowTheirExperienceShare) {
  Tcs_MsgRcvCtrl rcv;
  Ti_PropPage page;
  const auto shown = [&page](const std::string& text) {
    for (const auto& t : page.StatusTexts())
      if (t.text == text) return true;
    return false;
  };
  rcv.Dispatch(6, Msg({4, 13, 120, 37, 0}));  // politics 120, experience 37
  rcv.Dispatch(6, Msg({4, 14, 99, 64, 0}));   // charm 99, experience 64
  EXPECT_EQ(w.role.Politics, 120);
  EXPECT_TRUE(shown("120/37%"));
  EXPECT_TRUE(shown("99"));
  EXPECT_FALSE(shown("99/64%"));
  rcv.Dispatch(6, Msg({4, 14, 100, 2, 1}));  // charm 100, experience 258
  EXPECT_TRUE(shown("100/258%"));
}

// The small layered portraits (30 x 36) stand in the middle of their 74 x 82 frames: the own one on
// the status tab, the spouse's on the marriage tab.
TEST_F(PropPagesTest, ThePortraitsStandInTheMiddleOfTheirFrames) {
  constexpr std::uint16_t kOwn = 0x1234, kSpouse = 0x4321;
  const auto layer = [](int part, std::uint16_t colour) {
    return test::HeadlessUi::Picture{Tcs_DXSurFaceDB::LayerPicName(0, 0, part, 1, 0), 30, 36,
                                     std::vector<std::uint16_t>(30 * 36, colour)};
  };
  ui.UsePictures({layer(1, kOwn), layer(2, kSpouse)});
  Tcs_DXSurFaceDB faces(1, CachePicDB());
  test::ScopedGlobal<Tcs_DXSurFaceDB> facesScope{g_DXSurFaceDB, &faces};
  w.role.PortraitLook = {1, 1, 0, 0, 0, 0, 0, 0};
  w.role.SpouseNo = 9;
  w.role.SpousePortrait = {2, 1, 0, 0, 0, 0, 0, 0};
  Ti_PropPage page;
  for (const auto& [tab, colour, frameX] : {std::tuple{0, kOwn, 20}, std::tuple{2, kSpouse, 150}}) {
    ui.dxDraw.Surface().Fill(0);
    page.Tabs[static_cast<std::size_t>(tab)]->DrawContent(page, tab);
    const Ti_TabPageForm& window = *page.Tabs[static_cast<std::size_t>(tab)];
    const test::InkBox box = test::Ink_BoxOf(ui.dxDraw.Surface(), colour);
    EXPECT_EQ(box.left - (window.Left + frameX), (74 - 30) / 2) << tab;
    EXPECT_EQ(box.top - (window.Top + 40), (82 - 36) / 2) << tab;
  }
}

// The class names run tier by tier; a code outside tiers 1..4 and classes 1..6 names none. The worn
// weapon's picture follows its item class.
TEST_F(PropPagesTest, ClassNamesAndTheWornWeaponsKind) {
  for (const auto& [code, name] : std::initializer_list<std::pair<int, std::string_view>>{
           {11, CharacterClassNames[0]}, {16, CharacterClassNames[5]}, {41, CharacterClassNames[18]}, {46, CharacterClassNames[23]},
           {10, ""}, {17, ""}, {51, ""}, {6, ""}, {0, ""}})
    EXPECT_EQ(CharacterClass_Name(code), name) << code;
  std::vector<test::ObjDataSpec> specs(4);
  const std::uint8_t classes[4] = {1, 9, 12, 47};
  for (std::size_t i = 0; i < specs.size(); ++i) {
    specs[i].id = static_cast<std::uint16_t>(4001 + i);
    specs[i].classByte = classes[i];
    specs[i].stackMode = 1;
  }
  ASSERT_TRUE(ObjData_Table().Parse(test::ObjDataFile(specs)));
  EXPECT_EQ(Ti_PropPage::WeaponPicName(4001), "Fork1");
  EXPECT_EQ(Ti_PropPage::WeaponPicName(4002), "Fork4");
  EXPECT_EQ(Ti_PropPage::WeaponPicName(4003), "Fork4c");
  EXPECT_EQ(Ti_PropPage::WeaponPicName(4004), "");  // a gem is no weapon
  EXPECT_EQ(Ti_PropPage::WeaponPicName(0), "");
  EXPECT_EQ(Ti_PropPage::WeaponDurabilityText({4001, 0, 0, 0}), "0%");
  EXPECT_EQ(Ti_PropPage::WeaponDurabilityText({}), "");
  ObjData_Table() = {};
}

TEST_F(PropPagesTest, ExperienceShareAndSkillMarks) {
  const std::uint32_t step = (Settings_LevelExp(1) + 50) / 100;
  EXPECT_EQ(Ti_PropPage::ExperienceText(0, 500), "0%");
  EXPECT_EQ(Ti_PropPage::ExperienceText(130, 500), "0%");
  EXPECT_EQ(Ti_PropPage::ExperienceText(1, step), "1.00%");
  EXPECT_EQ(Ti_PropPage::ExperienceText(1, 0), "0.00%");
  const int frames[][2] = {{0, -1}, {1, 2}, {2, 0}, {3, 1}, {4, 3}, {7, 2}};
  for (const auto& f : frames) EXPECT_EQ(Ti_PropPage::SkillMarkFrame(f[0]), f[1]) << f[0];
}

TEST_F(PropPagesTest, PracticeExperienceTable) {
  const struct {
    int k, level;
    std::int64_t need;
  } cases[] = {{1, 30, 2883}, {1, 31, 2948}, {2, 91, (21 * 92 * 92 + 5) / 10}, {1, 199, 10000000},
               {4, 35, (16 * 37 * 37 + 5) / 10}, {9, 36, 3 * 38 * 38 + 5}, {11, 95, (33 * 96 * 96 + 5) / 10},
               {8, 100, 10000000}, {12, 5, 1}};
  for (const auto& c : cases) EXPECT_EQ(Ti_PropPage::PracticeExpNeeded(c.k, c.level), c.need) << c.k << " at " << c.level;
}

TEST_F(PropPagesTest, TheMarriageTabNeedsASpouseAndAsksForItsData) {
  Ti_PropPage page;
  page.ShowPage(true);
  w.link.Take();
  page.ChooseTab(2);
  EXPECT_EQ(page.CurrentTab, 0);
  EXPECT_TRUE(w.link.Take().empty());
  w.role.SpouseNo = 77;
  page.ChooseTab(2);
  EXPECT_EQ(page.CurrentTab, 2);
  EXPECT_EQ(w.link.TakeOne(), Msg({74, 1, 2}));
  EXPECT_TRUE(page.Tabs[2]->Visible);
  EXPECT_FALSE(page.Tabs[0]->Visible);
  page.ChooseTab(2);
  EXPECT_TRUE(w.link.Take().empty());
  page.ChooseTab(5);
  EXPECT_EQ(page.CurrentTab, 2);
}

// The marriage tab's wedding day and the years married by the game calendar with the
// anniversary's name; nothing while the wedding lies ahead.
TEST_F(PropPagesTest, TheMarriageTabCountsTheYearsMarried) {
  w.role.MarriageLast2 = 3;
  w.role.MarriageLast1 = 14;
  EXPECT_EQ(PropPage_WeddingDay(), "3\xA4\xEB" "14\xA4\xE9");
  w.role.MarriageBytes = {0, 0, 10, 2, 5};  // day 10 of month 2 of year 5
  struct Case {
    int year, month, day;
    std::string text;
  };
  const Case cases[] = {
      {5, 2, 9, ""},
      {5, 2, 10, "0\xA6~--[\xB7s\xB1" "B]"},                  // 新婚
      {6, 1, 29, "0\xA6~--[\xB7s\xB1" "B]"},                  // 349 days
      {6, 1, 30, "1\xA6~--[\xAF\xC8\xB1" "B]"},              // 350 days: 紙婚
      {24, 2, 10, "19\xA6~--[\xA4\xF4\xB4\xB9\xB1" "B]"},  // 水晶婚
      {25, 2, 10, "20\xA6~--[\xB2\xA1\xB1" "B]"},            // 瓷婚
      {70, 2, 10, "66\xA6~--[\xC6p\xA5\xDB\xB1" "B]"},      // 鑽石婚
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + "/" + std::to_string(c.day));
    g_GameCalendar.Year = static_cast<std::uint8_t>(c.year);
    g_GameCalendar.Month = static_cast<std::uint8_t>(c.month);
    g_GameCalendar.Day = static_cast<std::uint8_t>(c.day);
    EXPECT_EQ(PropPage_MarriedYears(), c.text);
  }
  g_GameCalendar = {};
}

// A drag of the personal page saves its place in the character's settings; after a restart the
// page read from the saved file comes up there. A place outside the screen is kept on it.
TEST_F(PropPagesTest, ThePersonalPageKeepsItsPlaceInTheSettingsFile) {
  std::string file;
  {
    Tcs_GameSets sets;
    test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
    Ti_PropPage page;
    page.ShowPage(true);
    Ti_TabPageForm& tab = *page.Tabs[0];
    ASSERT_EQ(tab.Left, 500);
    ASSERT_EQ(tab.Top, 0);
    tab.Update(ui.handler);
    EXPECT_EQ(tab.Left, 500);  // nothing saved yet
    tab.DoLeftButtonDown(0, 510, 150);
    ASSERT_TRUE(tab.Dragging);
    ui.handler.MouseX = 400;
    ui.handler.MouseY = 250;
    tab.Update(ui.handler);
    tab.DoLeftButtonUp(0, 400, 250);
    EXPECT_EQ(tab.Left, 390);
    EXPECT_EQ(tab.Top, 100);
    file = sets.SaveToBytes();
  }
  Tcs_GameSets next;
  ASSERT_TRUE(next.LoadFromBytes(AsBytes(file)));
  test::ScopedGlobal<Tcs_GameSets> nextScope{g_GameSets, &next};
  EXPECT_EQ(next.Byte(Tcs_GameSets::kPersonalPageX), 390 & 0xFF);
  Ti_PropPage page;
  page.ShowPage(true);
  page.Tabs[0]->Update(ui.handler);
  EXPECT_EQ(page.Tabs[0]->Left, 390);
  EXPECT_EQ(page.Tabs[0]->Top, 100);
  // A saved place past the screen's edge is brought back onto it.
  next.SetByte(Tcs_GameSets::kPersonalPageX, 0xFF);
  next.SetByte(Tcs_GameSets::kPersonalPageX + 1, 0x7F);
  page.Tabs[0]->Update(ui.handler);
  EXPECT_EQ(page.Tabs[0]->Left, 800 - page.Tabs[0]->Width);
}

}  // namespace prop_pages_test
}  // namespace qel
