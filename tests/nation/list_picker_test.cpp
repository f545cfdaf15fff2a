// The list picker's lists from the server's bytes, one table row a kind: the coaches, the wanted
// players, the militias to merge and the cities whose generals may be seen, with their rows,
// hints and modes; what a row click does in each; the cities and counts checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/city_info_form.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/general_form.h"
#include "nation/list_board_form.h"
#include "nation/nation_tables.h"
#include "gamebase/npc_tables.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/practice_list_board.h"
#include "support/shell_writers.h"
#include "support/nation_scope.h"
#include "support/npc_rows.h"
#include "support/prompt_lines.h"
#include "ui/anim_button.h"
#include "ui/message_form.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace list_picker {
namespace {

std::string Word16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Long32(std::uint32_t v) { return Word16(static_cast<int>(v & 0xFFFF)) + Word16(static_cast<int>(v >> 16)); }
std::string Named(const std::string& name) { return static_cast<char>(name.size()) + name; }

class ListPickerTest : public ::testing::Test {
 protected:
  ListPickerTest() {
    w.role.Name = "Me";
    ui.handler.AddForm(&picker);
    ui.handler.AddForm(&prompt);
  }
  std::vector<std::string> Captions() {
    picker.Refill();
    std::vector<std::string> out;
    for (int n = 1; n <= Ti_CoachForm::kRowsPerPage; ++n)
      if (!picker.Rows[static_cast<std::size_t>(n)]->Caption.empty()) out.push_back(picker.Rows[static_cast<std::size_t>(n)]->Caption);
    return out;
  }
  std::vector<std::string> Sent(int category) {
    std::vector<std::string> out;
    for (const std::string& m : w.link.Take())
      if (!m.empty() && static_cast<std::uint8_t>(m[0]) == category) out.push_back(m);
    return out;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Ti_CoachForm picker;
  Ti_ModalMenuForm prompt;
  Ti_ListBoardForm board;
  Ti_CountryForm country;
  Tk_RunningForm running;
  ScopedGlobal<Ti_CoachForm> pickerScope{g_CoachForm, &picker};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tcs_MsgRcvCtrl rcv;
};

// Each kind: the message that fills it, the mode, the rows and the first row's hint.
TEST_F(ListPickerTest, EachKindFillsItsRowsFromTheServersBytes) {
  struct Case {
    const char* name;
    int code;
    std::string payload;
    int mode;
    std::vector<std::string> rows;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {"coaches", 43, "\x01" + Named("Ann") + std::string(1, '\0') + Named("Bo"), Ti_CoachForm::kCoachMode, {"1.Ann", "2.Bo"}, ""},
      {"wanted", 12, std::string{84, 3, 1, 4} + Named("note") + Named("Cy") + Long32(5000), Ti_CoachForm::kWantedMode, {"1.Cy"},
       "\xB3q\xBDr\xAB\xB0\xA6\xC0: " + City_Name(4) + " ; \xBD\xE0\xAA\xF7: 5000"},
      {"merge", 104, std::string{9, 1} + Word16(1) + Word16(77) + Named("Mil") + std::string(4, 'x') + std::string{3} + Word16(12),
       Ti_CoachForm::kMergeMode, {"1.Mil"}, City_Name(3) + "\xA1" "F\xA4H\xBC\xC6\xA1G" "12"},
      {"generals' cities", 12, std::string{85, 2, 1, 5, 7}, Ti_CoachForm::kGeneralsMode,
       {"1." + Tok_eventManager::PadText(City_Name(5), 16, false), "2." + Tok_eventManager::PadText(City_Name(7), 16, false)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker.SetVisible(false);
    rcv.Dispatch(c.code, c.payload);
    EXPECT_EQ(picker.Mode, c.mode);
    EXPECT_TRUE(picker.Visible);
    EXPECT_EQ(Captions(), c.rows);
    EXPECT_EQ(picker.Rows[1]->HintText, c.hint);
  }
  EXPECT_EQ(GeneralsCityList[1], 5);
  EXPECT_EQ(GeneralsCityList[2], 7);
  EXPECT_EQ(GeneralsCityList[3], 0);
  // Cities outside 1..43 are refused.
  EXPECT_THROW(rcv.Dispatch(12, std::string{84, 3, 1, 44} + Named("") + Named("Cy") + Long32(1)), RangeError);
  EXPECT_THROW(rcv.Dispatch(12, std::string{85, 2, 1, 5, 44}), RangeError);
  // A flag of 0: no city to look at, told in a box; the flag is never a city.
  Twb_MessageForm box;
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  picker.SetVisible(false);
  rcv.Dispatch(12, std::string{85, 2, 0, 5});
  EXPECT_EQ(box.Caption, "\xB5L\xAB\xB0\xA6\xC0\xA5i\xA5H\xAC\xDD");  // 無城池可以看
  EXPECT_FALSE(picker.Visible);
  EXPECT_THROW(rcv.Dispatch(12, std::string{85, 2}), ReadError);
}

// The practice world's answer to the generals intelligence fills the picker with its cities.
TEST_F(ListPickerTest, ThePracticeWorldsViewableCitiesFillThePicker) {
  std::vector<WorldMessage> out;
  PracticeListBoard world([&](int, WorldMessage m) { out.push_back(std::move(m)); }, nullptr, nullptr);
  world.Receive(1, 0, std::string{11, 70, 1, 4});
  ASSERT_EQ(out.size(), 1u);
  rcv.Dispatch(out[0].code, out[0].payload);
  EXPECT_EQ(Captions().size(), list_board_code::kViewableCities.size());
  for (std::size_t i = 0; i < list_board_code::kViewableCities.size(); ++i)
    EXPECT_EQ(GeneralsCityList[i + 1], list_board_code::kViewableCities[i]) << i;
}

// A click by kind: a coach becomes the whisper partner (never oneself), a merge asks and then
// sends, a city asks for its generals and leads the list board's arrows.
TEST_F(ListPickerTest, ARowClickDoesWhatItsKindAsks) {
  rcv.Dispatch(43, "\x01" + Named("Me") + Named("Ann"));
  picker.ChooseRow(1);
  EXPECT_EQ(TakePromptLines(running).size(), 1u);
  EXPECT_TRUE(picker.Visible);
  // A right click on a coach asks to vote for him; OK sends the vote.
  picker.Rows[2]->OnRightDown(2);
  EXPECT_TRUE(prompt.Visible);
  const auto vote = prompt.OkButton->OnPress;
  vote(0);
  EXPECT_EQ(Sent(40), (std::vector<std::string>{std::string{40, 4, 3} + "Ann"}));

  country.MilitiaName = "Own";
  rcv.Dispatch(104, std::string{9, 1} + Word16(1) + Word16(77) + Named("Mil") + std::string(4, '\0') + std::string{3} + Word16(2));
  picker.ChooseRow(1);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 3);
  EXPECT_EQ(prompt.Value, 77);
  EXPECT_TRUE(Sent(104).empty());
  picker.ChooseRow(1);  // a second question waits for the first
  const auto ok = prompt.OkButton->OnPress;  // as the button runs it: a copy
  ok(0);
  EXPECT_EQ(Sent(104), (std::vector<std::string>{std::string{104, 7, 2, 77, 0}}));
  EXPECT_FALSE(AllianceBusy);

  // The commerce intelligence shows beside a city once it reaches the barracks' threshold (80 up to
  // level 10, 75 at level 11).
  CityInfoValid = 1;
  CityInfoLevels[5] = 75;
  CityInfoLevels[7] = 74;
  FacilityTable[kFacilityBarracks].Level = 11;
  rcv.Dispatch(12, std::string{85, 2, 1, 5, 7});
  const std::vector<std::string> rows = Captions();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find("  \xB0\xD3\xB1\xA1" "75"), std::string::npos) << rows[0];  // 商情75
  EXPECT_EQ(rows[1].find("\xB0\xD3\xB1\xA1"), std::string::npos) << rows[1];
  CityInfoValid = 0;
  CityInfoLevels = {};
  FacilityTable = {};
  picker.ChooseRow(2);
  EXPECT_EQ(Sent(11), (std::vector<std::string>{std::string{11, 70, 2, 7}}));
  EXPECT_EQ(board.CityCycleMode, 2);
  EXPECT_EQ(board.CityCursor, 2);
  EXPECT_TRUE(picker.Visible);
}

// A picked city's generals come with the list board's arrows: thirty names a page in three
// columns, the hidden kind left out, a click on a name opens that general; past the last page the
// arrows walk the picker's cities (wrapping at both ends) and ask for each.
TEST_F(ListPickerTest, APickedCitysGeneralsPageAndTheArrowsWalkThePickersCities) {
  using namespace list_board_code;
  GenNpc_LoadBytes(GeneralNpcFile(5, PracticeListBoard_GarrisonRecords()));
  Ti_GeneralForm general;
  ScopedGlobal<Ti_GeneralForm> generalScope{g_GeneralForm, &general};
  rcv.Dispatch(12, std::string{85, 2, 1, 25, 1, 3});
  picker.ChooseRow(1);
  EXPECT_EQ(Sent(11), (std::vector<std::string>{std::string{11, 70, 2, 25}}));
  rcv.Dispatch(12, std::string{85, 3} + PracticeListBoard_Garrison(kGarrisonCity));
  ASSERT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kCityGeneralsArrows);
  EXPECT_EQ(board.GeneralsCount, kGarrisonCount);
  // 34 shown (the hidden kind is left out, leaving no gap), ordered by their class values.
  EXPECT_NE(board.GeneralAt(kGarrisonCount - 2), 0);
  EXPECT_EQ(board.GeneralAt(kGarrisonCount - 1), 0);
  for (int i = 0; i + 1 < kGarrisonCount - 1; ++i) {
    EXPECT_NE(board.GeneralAt(i), kFirstGarrisonId + kHiddenGarrison);
    EXPECT_LE(GenNpc_Category(board.GeneralAt(i)), GenNpc_Category(board.GeneralAt(i + 1))) << i;
  }
  // The cell of column c and line l lies at (56 + 132 c, 56 + 22 l) in the window.
  auto click = [&](int column, int line) {
    general.SetVisible(false);
    general.ShownGeneral = {};
    board.DoLeftButtonDown(0, board.Left + 60 + 132 * column, board.Top + 60 + 22 * line);
    return general.Visible ? general.ShownGeneral.Id() : 0;
  };
  EXPECT_EQ(click(2, 9), board.GeneralAt(29));
  EXPECT_EQ(click(0, 0), board.GeneralAt(0));
  board.ArrowClick(1);  // more than 30: the second page first
  EXPECT_EQ(board.GeneralsPage, 1);
  EXPECT_TRUE(Sent(11).empty());
  EXPECT_EQ(click(0, 3), board.GeneralAt(33));
  EXPECT_EQ(click(0, 4), 0);  // the 35th of the count was left out: nothing there
  EXPECT_EQ(click(2, 0), 0);  // the second page ends with the 50th
  board.ArrowClick(1);
  EXPECT_EQ(Sent(11), (std::vector<std::string>{std::string{11, 70, 2, 1}}));
  EXPECT_EQ(board.CityNameText, City_Name(1));
  board.ArrowClick(2);  // page 1 back to page 0, no city
  EXPECT_TRUE(Sent(11).empty());
  board.ArrowClick(2);
  board.ArrowClick(2);  // from the first entry round to the last
  EXPECT_EQ(Sent(11), (std::vector<std::string>{std::string{11, 70, 2, 25}, std::string{11, 70, 2, kEmptyCity}}));
  EXPECT_EQ(board.CityCursor, 3);
  GenNpc_LoadBytes({});
}

// The own faction's legion list, as the function menu waits for it, fills the expulsion's rows
// (mode 5) or those of a head change (mode 6, legions holding no city); a row opens the secret
// order's prompt or asks for the legion's head candidates, whose rows (mode 7, a repeated id
// passed over) open the head change's prompt.
TEST_F(ListPickerTest, TheLegionListsLeadToTheirSecretOrderPrompts) {
  auto legion = [](int id, int city, const std::string& name) {
    return Word16(id) + std::string(1, static_cast<char>(city)) + Long32(0) + Named(name);
  };
  CityTable[5].OwnerMilitia = 22;
  const std::string list = std::string{1, 3, 0, 3} + legion(10, 0, "Own") + legion(21, 0, "North") + legion(22, 5, "South");
  LegionPickerMode = 1;
  rcv.Dispatch(104, list);
  ASSERT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kExpelMode);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"1.\xA4G\xADx" + std::string(8, ' '),
                                                  "2.\xA4T\xADx  " + Tok_eventManager::PadText(City_Name(5), 6, false)}));
  EXPECT_EQ(picker.Rows[1]->HintText, "North" + std::string(11, ' '));
  picker.ChooseRow(2);
  EXPECT_FALSE(picker.Visible);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 9);
  EXPECT_EQ(ExpelTargetId, 22u);
  // The secret order sends the request; the head of the first legion announces the expelled
  // legion by its number once the server agrees.
  w.role.MilitiaPost = 1;
  OwnFactionPosition = 1;
  prompt.SetInputText("code");
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(Sent(104), (std::vector<std::string>{std::string{104, 6, 22, 0, 4} + "code"}));
  rcv.Dispatch(104, std::string{7, 1, 1});
  bool announced = false;
  for (const std::string& m : w.link.Take())
    announced = announced || m.find("\xB2\xC4\xA4T\xADx\xA4w\xB3Q\xC5X\xB3v") != std::string::npos;  // 第三軍已被驅逐
  EXPECT_TRUE(announced);
  w.role.MilitiaPost = 0;
  prompt.SetVisible(false);

  LegionPickerMode = 2;
  rcv.Dispatch(104, list);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kHeadLegionMode);
  ASSERT_EQ(picker.Kept.size(), 1u);  // the legion holding a city is left out
  picker.ChooseRow(1);
  EXPECT_EQ(Sent(104), (std::vector<std::string>{std::string{104, 10, 1, 21, 0}}));
  EXPECT_EQ(HeadFactionId, 21u);

  rcv.Dispatch(104, std::string{12, 1, 1, 1} + Long32(501) + Named("Ann") + Long32(501) + Named("Ann") + Long32(502) + Named("Bo"));
  ASSERT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kHeadCandidateMode);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"1.Ann" + std::string(13, ' '), "2.Bo" + std::string(14, ' ')}));
  picker.ChooseRow(2);
  EXPECT_EQ(HeadCandidateId, 502u);
  EXPECT_EQ(prompt.Mode, 10);
  // A name running past the message is refused; no candidate leaves the picker closed.
  EXPECT_THROW(rcv.Dispatch(104, std::string{12, 1, 1, 1} + Long32(503) + std::string{9} + "Cy"), ReadError);
  picker.SetVisible(false);
  rcv.Dispatch(104, std::string{12, 1, 1, 0});
  EXPECT_FALSE(picker.Visible);
  ExpelTargetId = HeadFactionId = HeadCandidateId = 0;
}

// The NPCs nearby whose event-table record names an event available here: one too far, one whose
// record names no event, one whose event runs on another map and a monster beyond the table are
// left out; the row of an NPC that walked off says so, a near one starts its event as a click would.
TEST_F(ListPickerTest, TheNpcsNearbyStartTheirEventFromTheirRow) {
  w.role.CharNo = 5000;
  w.role.MapNo = 140;
  w.role.PosX = 500;
  w.role.PosY = 500;
  ScopedNpcRows rows(304);
  auto record = [](int key, int eventNo) { Evt_Tables().NpcEvents.at(static_cast<std::size_t>(key - 1)).eventNo = static_cast<std::uint16_t>(eventNo); };
  record(301, 7);
  record(302, 8);
  record(304, 9);
  Tok_eventManager events;
  events.Events.resize(10);
  events.Events[7].scene = 98;
  events.Events[8].scene = 98;
  events.Events[9].scene = 141;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  w.npcs.AddOrUpdateNpc(5, 900, w.role.MapNo, 500, 520, 0, 0);  // a monster: no record of its own
  Tcs_Npc* near = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(7, 301, w.role.MapNo, 600, 400, 0, 0));
  ASSERT_NE(near, nullptr);
  w.npcs.AddOrUpdateNpc(8, 302, w.role.MapNo, 650, 500, 0, 0);
  w.npcs.AddOrUpdateNpc(0, 303, w.role.MapNo, 510, 500, 0, 0);
  w.npcs.AddOrUpdateNpc(9, 304, w.role.MapNo, 490, 500, 0, 0);
  static std::vector<std::int32_t> started;
  started.clear();
  const TNpcTalkHooks saved = g_NpcTalkHooks;
  g_NpcTalkHooks.start = [](std::int32_t event, std::uint32_t) { started.push_back(event); };
  picker.ShowTriggerNpcs();
  ASSERT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kTriggerMode);
  ASSERT_EQ(picker.Kept.size(), 1u);
  EXPECT_EQ(TalkTargetCount, 1);
  EXPECT_EQ(TalkTargetKeys[0], 301);
  near->X = 700;
  picker.ChooseRow(1);
  EXPECT_EQ(TakePromptLines(running),
            std::vector<std::string>{"\xC2\xF7NPC\xB6W\xB9L100\xAF\xC0\xC2I\xB6Z\xC2\xF7,\xB5L\xAAk\xC4\xB2\xB5o"});
  EXPECT_TRUE(started.empty());
  near->X = 600;
  picker.ChooseRow(1);
  EXPECT_EQ(started, std::vector<std::int32_t>{7});
  EXPECT_FALSE(picker.Visible);
  g_NpcTalkHooks = saved;
  // Nobody near: only the prompt line.
  w.role.PosX = 3000;
  picker.ShowTriggerNpcs();
  EXPECT_FALSE(picker.Visible);
  EXPECT_EQ(TakePromptLines(running), std::vector<std::string>{"\xB5L\xA8\xE4\xA5\xA6\xA5i\xA5H\xC4\xB2\xB5o\xAA\xBAnpc"});
}

// The dead on the map (the own character not among them) by name; a row ferries that soul back
// with the character table's request and hides; nobody dead says so on the prompt line, and off a
// loaded map (no own man) nothing opens.
TEST_F(ListPickerTest, TheDeadOnTheMapAreListedAndARowFerriesTheSoulBack) {
  auto add = [this](std::uint32_t number, const std::string& name, std::uint8_t state) {
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(number));
    man.Name = name;
    man.X = man.Y = 400;
    man.State = state;
  };
  w.role.CharNo = 5000;
  w.role.PosX = w.role.PosY = 400;
  picker.ShowReviveTargets();
  EXPECT_FALSE(picker.Visible);
  EXPECT_TRUE(TakePromptLines(running).empty());
  add(5000, "Me", 16);
  picker.ShowReviveTargets();
  EXPECT_FALSE(picker.Visible);
  EXPECT_EQ(TakePromptLines(running), std::vector<std::string>{"\xAA\xFE\xAA\xF1\xB5L\xB9\xEF\xB6H\xAF\xE0\xB4_\xAC\xA1"});
  add(8001, "Abel", 16);
  add(8002, "Alive", 0);
  add(8003, "Cain", 16);
  w.link.Take();
  picker.ShowReviveTargets();
  ASSERT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kReviveMode);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"1.Abel            ", "2.Cain            "}));
  picker.ChooseRow(2);
  EXPECT_FALSE(picker.Visible);
  EXPECT_EQ(Sent(28), (std::vector<std::string>{std::string{28, 4} + Long32(8003)}));
}

// The list scrolls only past twenty rows, and then no further than its last page.
TEST_F(ListPickerTest, TheListScrollsOnlyPastAPage) {
  for (int rows : {20, 21}) {
    std::string coaches(1, '\x01');
    for (int i = 0; i < rows; ++i) coaches += Named("C" + std::to_string(i));
    rcv.Dispatch(43, coaches);
    for (int i = 0; i < 3; ++i) picker.Scroll(1);
    EXPECT_EQ(picker.FirstRow, rows - 20) << rows;
  }
  // Thirty rows: the thumb dragged along its track takes the first row with it, and the arrows
  // take the thumb.
  std::string coaches(1, '\x01');
  for (int i = 0; i < 30; ++i) coaches += Named("C" + std::to_string(i));
  rcv.Dispatch(43, coaches);
  Twb_ScrollButton& thumb = *picker.Thumb;
  const auto drag = [&thumb](int by) {
    const int y = thumb.ScreenPos().y + 5;
    thumb.DoLeftButtonDown(0, 0, y);
    thumb.DoMouseMove(0, 0, y + by);
    thumb.DoLeftButtonUp(0, 0, y + by);
  };
  drag(1000);
  EXPECT_EQ(picker.FirstRow, 10);
  drag(-(358 - 63) / 2);
  EXPECT_EQ(picker.FirstRow, 5);
  picker.Scroll(-1);
  EXPECT_EQ(thumb.Top, 63 + (358 - 63) * 4 / 10);
  drag(-1000);
  EXPECT_EQ(picker.FirstRow, 0);
}

}  // namespace
}  // namespace list_picker
}  // namespace qel::test
