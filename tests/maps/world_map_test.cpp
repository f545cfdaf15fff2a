#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "handlers/combat_reads.h"
#include "handlers/map_handlers.h"
#include "handlers/militia_handlers.h"
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "maps/q_map.h"
#include "maps/small_map.h"
#include "maps/zoom_map.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "render/walk_grid.h"
#include "support/fake_clock.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/link_capture.h"
#include "support/nation_scope.h"
#include "support/practice_maps.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;

// The own character in Luoyang (place 0, city 26) with a travel item in bag slot 3, the world
// map, the link and the notice box.
class WorldMapPickTest : public ::testing::Test {
 protected:
  WorldMapPickTest() {
    role.CharNo = 5000;
    role.MapNo = 2600;
    role.Bag.resize(5);
    role.BagCount = 5;
    role.Bag[3].ItemId = 65008;
    role.Bag[3].Count = 1;
    role.Bag[3].Lo = 7;
    role.WorkToolSlot = 3;
    OwnerNamesRequested = 1;
  }
  // Open in a view state with both places of the tests away from the scrolling edges.
  void Open(std::uint8_t state, std::uint8_t mode) {
    map.OpenAs(state, mode);
    map.Left = 200;
    map.Top = 0;
  }
  // Moves the mouse over a place's spot and lets a frame highlight it; returns the press point.
  std::pair<int, int> Hover(int place) {
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
    handler.MouseX = map.Left + p.SpotX + 40;
    handler.MouseY = map.Top + p.SpotY + 20;
    map.Update(handler);
    return {handler.MouseX, handler.MouseY};
  }
  test::FakeClock clock{10000};
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  TB_BigMap map;
  ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
};

TEST_F(WorldMapPickTest, APickedPlaceSendsTheTravelAndTheMarkerWalksThere) {
  Open(TB_BigMap::kPicking, TB_BigMap::kPickTravel);
  EXPECT_FALSE(handler.OrdinaryWindows);
  // The own place never highlights: a press there does nothing.
  auto [ox, oy] = Hover(0);
  EXPECT_FALSE(map.SpotShown[0]);
  map.DoLeftButtonDown(0, ox, oy);
  EXPECT_TRUE(link.Take().empty());
  // Xuchang (place 2, city 19): the item's request with its bag slot + 1 and the city.
  const auto [x, y] = Hover(2);
  ASSERT_TRUE(map.SpotShown[2]);
  map.DoLeftButtonDown(0, x, y);
  EXPECT_EQ(link.TakeOne(), std::string("\x13\x0A\xF0\xFD\x00\x07\x00\x04\x13", 9));
  EXPECT_EQ(map.Waiting, 1);
  EXPECT_EQ(map.ViewState, TB_BigMap::kViewing);
  EXPECT_TRUE(map.Visible);
  // The server confirms: the marker walks at 20 pixels a second and arrives.
  const int startX = map.Markers[TB_BigMap::kOwnMarker].X;
  map.StartTravel();
  EXPECT_FALSE(map.CloseShown);
  clock.Advance(1000);
  map.Update(handler);
  EXPECT_NE(map.Markers[TB_BigMap::kOwnMarker].X, startX);
  EXPECT_EQ(map.ViewState, TB_BigMap::kTravelling);
  clock.Advance(78000);
  map.Update(handler);
  EXPECT_EQ(map.ViewState, TB_BigMap::kArrived);
  EXPECT_EQ(map.Markers[TB_BigMap::kOwnMarker].X, BigMapPlaces[2].SpotX + 37);
  EXPECT_EQ(map.Markers[TB_BigMap::kOwnMarker].Y, BigMapPlaces[2].SpotY);
  // No map change came: the map closes 80 s after the request.
  EXPECT_TRUE(map.Visible);
  clock.Advance(1001);
  map.Update(handler);
  EXPECT_FALSE(map.Visible);
  EXPECT_EQ(map.Waiting, 0);
  EXPECT_TRUE(handler.OrdinaryWindows);
  // A map hidden while the answer is awaited (a modal window took the screen) does not keep the
  // keys locked past the wait.
  Open(TB_BigMap::kPicking, TB_BigMap::kPickTravel);
  const auto [px, py] = Hover(2);
  map.DoLeftButtonDown(0, px, py);
  link.Take();
  ASSERT_EQ(map.Waiting, 1);
  map.SetVisible(false);
  clock.Advance(80001);
  map.Update(handler);
  EXPECT_EQ(map.Waiting, 0);
}

TEST_F(WorldMapPickTest, TheCloseButtonShowsItsPressBeforeTheMapGoes) {
  Open(TB_BigMap::kViewing, TB_BigMap::kPickTravel);
  map.InquiryShown = true;
  handler.MouseX = 400;
  handler.MouseY = 300;
  map.DoLeftButtonDown(0, 770, 10);
  clock.Advance(300);
  map.Update(handler);
  EXPECT_TRUE(map.Visible);
  clock.Advance(1);
  map.Update(handler);
  EXPECT_FALSE(map.Visible);
  EXPECT_FALSE(map.InquiryShown);
  EXPECT_TRUE(handler.OrdinaryWindows);
  // Opened again, the button is up.
  Open(TB_BigMap::kViewing, TB_BigMap::kPickTravel);
  clock.Advance(1000);
  map.Update(handler);
  EXPECT_TRUE(map.Visible);
}

TEST_F(WorldMapPickTest, AMarkerUnderTheMouseIsNamed) {
  Open(TB_BigMap::kViewing, TB_BigMap::kPickTravel);
  map.Markers[TB_BigMap::kCapitalMarker] = {true, 100, 50, 22, 32};
  map.Markers[TB_BigMap::kRespawnMarker] = {false, 100, 50, 22, 32};
  for (const auto& [dx, dy, marker] : {std::tuple{0, 0, 1}, std::tuple{21, 31, 1}, std::tuple{22, 10, -1}, std::tuple{5, 32, -1}})
    EXPECT_EQ(map.MarkerAt(map.Left + 100 + dx, map.Top + 50 + dy), marker) << dx << "," << dy;
  // 營地位置
  EXPECT_STREQ(TB_BigMap::MarkerHint(1), "\xC0\xE7\xA6""a\xA6\xEC\xB8m");
}

TEST_F(WorldMapPickTest, TeleportAndFlightPicksAndTheirRefusals) {
  struct Case {
    std::uint8_t mode;
    std::string sent;
  };
  for (const Case& c : {Case{TB_BigMap::kPickTeleport, std::string("\x48\x06\x14\x13", 4)},
                        Case{TB_BigMap::kPickFlight, std::string("\x49\x04\x02\x07\x13\x00", 6)}}) {
    Open(TB_BigMap::kPicking, c.mode);
    const auto [x, y] = Hover(2);
    map.DoLeftButtonDown(0, x, y);
    EXPECT_EQ(link.TakeOne(), c.sent) << int(c.mode);
    map.Waiting = 0;
  }
  // Pick mode 3 offers only the cities that have an owner.
  Open(TB_BigMap::kPicking, 3);
  CityTable[19].OwnerMilitia = 0;
  Hover(2);
  EXPECT_FALSE(map.SpotShown[2]);
  test::NationScope::Owner(19, 5);
  const auto [x, y] = Hover(2);
  map.DoLeftButtonDown(0, x, y);
  EXPECT_FALSE(map.Visible);
  Nation_ResetTables();
  // A hit while a place is picked ends the pick; not while an answer is awaited, nor in viewing.
  for (const auto& [state, waiting, stays] : {std::tuple{TB_BigMap::kPicking, 0, false},
                                              std::tuple{TB_BigMap::kPicking, 1, true},
                                              std::tuple{TB_BigMap::kViewing, 0, true}}) {
    Open(state, TB_BigMap::kPickTravel);
    map.Waiting = static_cast<std::uint8_t>(waiting);
    Combat_TravelCharmCheck();
    EXPECT_EQ(map.Visible, stays) << int(state) << " " << waiting;
  }
  map.Waiting = 0;
}

// A red-named character may not pick a city whose law bars it unless its own force holds the city;
// the travel picks refuse (nothing sent, the map closed), the city commands' picks do not.
TEST_F(WorldMapPickTest, TheLawBarsRedNamedTravelIntoACityItsForceDoesNotHold) {
  test::NationScope nation;
  OwnerNamesRequested = 1;
  CityLawFlags[19] = 1;
  test::NationScope::Owner(19, 5);
  test::NationScope::Faction(3, {5});
  struct Case {
    std::uint8_t mode;
    std::int16_t moral;
    std::uint16_t force;
    bool refused;
  };
  for (const Case& c : {Case{TB_BigMap::kPickTravel, -1001, 0, true}, Case{TB_BigMap::kPickTeleport, -1001, 2, true},
                        Case{TB_BigMap::kPickFlight, -1001, 3, false}, Case{TB_BigMap::kPickTravel, -1000, 0, false},
                        Case{3, -1001, 0, false}}) {
    role.MoralValue = c.moral;
    OwnFaction = c.force;
    Open(TB_BigMap::kPicking, c.mode);
    const auto [x, y] = Hover(2);
    map.DoLeftButtonDown(0, x, y);
    const std::vector<std::string> sent = link.Take();
    EXPECT_EQ(sent.empty(), c.refused || c.mode == 3) << int(c.mode) << " " << c.moral;
    EXPECT_EQ(map.Visible, !c.refused && c.mode != 3) << int(c.mode) << " " << c.moral;
    // 此城池的法令限制紅人進入
    const std::string law = "\xA6\xB9\xAB\xB0\xA6\xC0\xAA\xBA\xAAk\xA5O\xAD\xAD\xA8\xEE\xAC\xF5\xA4H\xB6i\xA4J";
    EXPECT_EQ(!notice.Lines.empty() && notice.Lines[0].find(law) != std::string::npos, c.refused)
        << int(c.mode) << " " << c.moral;
    notice.Lines.clear();
    map.Waiting = 0;
  }
}

// The inquiry: the menu's rows by level, its refusal outside a city, the answers on the map.
TEST_F(WorldMapPickTest, TheInquiryAsksByLevelAndItsAnswersShowOnTheMap) {
  role.Specialties[8].Level = 3;  // astronomy: the inquiry level
  role.MapNo = 2655;               // not a city map
  TB_MapInquiryForm::Open();
  TB_MapInquiryForm* menu = TB_MapInquiryForm::Global();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Rows.size(), 3u);
  // Level 3, row 2 (disasters nearby) needs a city: notice, nothing sent, the menu stays.
  const Twb_Rect row2 = menu->Rects[2];
  menu->DoLeftButtonDown(0, menu->Left + row2.left + 5, menu->Top + row2.top + 5);
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(TB_MapInquiryForm::Global(), menu);
  // Row 1 (the weather of every place) asks about the 39 places and closes the menu.
  const Twb_Rect row1 = menu->Rects[1];
  menu->DoLeftButtonDown(0, menu->Left + row1.left + 5, menu->Top + row1.top + 5);
  const std::string asked = link.TakeOne();
  EXPECT_EQ(asked.substr(0, 2), std::string("\x26\x06", 2));
  EXPECT_EQ(asked.size(), 2u + kBigMapPlaces);
  EXPECT_EQ(TB_MapInquiryForm::Global(), nullptr);
  EXPECT_TRUE(map.InquiryShown);
  // The answer: Luoyang snows, Xuchang has code 9 (none), city 44 has no place. The map shows.
  map.SetVisible(false);
  std::string answer("\x06\x1A\x02\x13\x09\x2C\x01", 7);
  Rcv_CityInquiry(answer);
  EXPECT_EQ(InquiryAnswerKind, 2);
  EXPECT_TRUE(map.Visible);
  EXPECT_TRUE(map.InquiryShown);
  ASSERT_EQ(map.InquiryTexts.size(), 3u);
  EXPECT_EQ(map.InquiryTexts[0], "\xA4U\xB3\xB7");  // 下雪
  EXPECT_EQ(map.InquiryPlaces[0], 0);
  EXPECT_EQ(map.InquiryTexts[1], "");
  EXPECT_EQ(map.InquiryPlaces[2], 255);
  map.Update(handler);
  // A disaster answer with the map put away changes the list but does not open the map.
  map.Hide();
  std::string disasters("\x05\x13\x06", 3);
  Rcv_CityInquiry(disasters);
  EXPECT_FALSE(map.Visible);
  ASSERT_EQ(InquiryCities.size(), 1u);
  EXPECT_EQ(InquiryCities[0].Kind, 14);  // blizzard
  EXPECT_STREQ(Inquiry_LookOf(1, 14).Picture, Inquiry_LookOf(2, 3).Picture);  // hail's icon too
  // The map change's own question: its answer is the own city's weather.
  static int weather = -1;
  Inquiry_OwnCityWeather = [](int w) { weather = w; };
  InquiryOwnCityPending = true;
  role.MapNo = 2600;
  std::string own("\x06\x1A\x02", 3);
  Rcv_CityInquiry(own);
  EXPECT_EQ(weather, 2);
  EXPECT_FALSE(InquiryOwnCityPending);
  EXPECT_EQ(InquiryCities.size(), 1u);  // untouched
  Inquiry_OwnCityWeather = nullptr;
  InquiryCities.clear();
  InquiryAnswerKind = 0;
}

// The small map of a 1,600 x 800 map: scale 4, blocked cells, the checkerboard, an area's dot, the
// facility label, a map item's cross and the own dot.
// The inquiry menu's title, outlined small text, stands on one line within its 220 pixels.
TEST(MapInquiryMenuText, TheTitleStandsOnOneLine) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  TB_MapInquiryForm::Open();
  TB_MapInquiryForm* menu = TB_MapInquiryForm::Global();
  ASSERT_NE(menu, nullptr);
  menu->Update(ui.handler);
  const test::InkBox title = test::Ink_BoxOf(ui.dxDraw.Surface(), menu->Colours[0]);
  EXPECT_EQ(title.top, menu->Top + 40);
  EXPECT_LT(title.Height(), 25);
  EXPECT_LE(title.right, menu->Left + 60 + 220);
  TB_MapInquiryForm::Close();
}

TEST(SmallMapTest, ThePictureShowsGroundAreasItemsAndTheOwnDot) {
  WalkGrid grid;
  ScopedGlobal<WalkGrid> gridScope{g_WalkGrid, &grid};
  grid.At(0, 0) = 1;
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  auto& areas = events.Regions(1);
  areas.resize(1);
  areas.push_back(Tok_EventRegion{1201, 400, 400, 440, 440, 5, 17, 0});  // a green dot
  areas.push_back(Tok_EventRegion{1201, 800, 200, 840, 240, 5, 3, 0});   // 藥 for staff
  Tcs_Role role;
  role.CharNo = 300;
  role.MapNo = 1201;
  role.PosX = 1200;
  role.PosY = 600;
  role.Bag.resize(1);
  role.BagCount = 1;
  role.Bag[0] = TBagSlotRec{};
  role.Bag[0].ItemId = 26040;
  role.Bag[0].Count = 1;
  role.Bag[0].Class = 48;
  role.Bag[0].Effects[0].Value = 1201;
  role.Bag[0].Effects[1].Value = 200;
  role.Bag[0].Effects[2].Value = 600;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  TB_SmallMap small;
  small.SetMap(1201, 1600, 800);
  EXPECT_EQ(small.Scale, 4);
  small.ResetForMap();
  ASSERT_EQ(small.Picture.Width, 400);
  ASSERT_EQ(small.Picture.Height, 200);
  EXPECT_EQ(small.X, 380);
  EXPECT_EQ(small.Y, 260);
  EXPECT_EQ(small.Picture.At(0, 0), small.BlockedColour);
  EXPECT_EQ(small.Picture.At(4, 0), small.GroundColour);
  EXPECT_EQ(small.Picture.At(5, 0), 0);  // row + column odd: black
  EXPECT_EQ(small.Picture.At(105, 105), 0xFFE0);
  ASSERT_EQ(small.Labels.size(), 1u);
  EXPECT_EQ(small.Labels[0].Text, "\xC3\xC4");
  EXPECT_EQ(small.Labels[0].At.X, 205);
  EXPECT_EQ(small.MapItems, std::vector<std::uint16_t>{26040});
  EXPECT_EQ(small.Picture.At(50 - 6, 150 - 6), small.MarkColour);  // the cross's corner
  EXPECT_EQ(TB_SmallMap::MakeMarkShape().size(), 96u);
}

TEST(SmallMapTest, ASideBeyondTheWalkGridIsTakenAtTheGridsEdge) {
  TB_SmallMap small;
  const struct {
    std::int32_t width, height;
    int scale, pictureWidth, pictureHeight;
  } cases[] = {{65535, 10, 1, 19200, 10}, {1600, 65535, 77, 21, 249}, {-5, 800, 4, 0, 200}};
  for (const auto& c : cases) {
    small.SetMap(1201, c.width, c.height);
    EXPECT_EQ(small.Scale, c.scale) << c.width << " x " << c.height;
    small.ResetForMap();
    EXPECT_EQ(small.Picture.Width, c.pictureWidth) << c.width << " x " << c.height;
    EXPECT_EQ(small.Picture.Height, c.pictureHeight) << c.width << " x " << c.height;
  }
}

TEST(SmallMapTest, WhoMayShowTheMap) {
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  role.Bag.resize(1);
  role.BagCount = 1;
  const struct {
    std::uint32_t charNo;
    std::uint16_t map;
    std::uint8_t level;
    std::uint16_t item;
    bool shown;
  } cases[] = {{300, 99, 0, 0, true},        {5000, 99, 0, 0, false},     {5000, 1205, 4, 0, false},
               {5000, 1252, 1, 0, true},     {5000, 1254, 1, 0, false},   {5000, 1200, 1, 0, true},
               {5000, 1200, 0, 26030, true}, {5000, 1200, 0, 0, false},   {5000, 1270, 0, 0, false}};
  for (const auto& c : cases) {
    role.CharNo = c.charNo;
    role.MapNo = c.map;
    role.Specialties[20].Level = c.level;
    role.Bag[0] = TBagSlotRec{};
    role.Bag[0].ItemId = c.item;
    role.Bag[0].Count = c.item ? 1 : 0;
    EXPECT_EQ(TB_SmallMap::CanShowMap(), c.shown) << c.charNo << " on " << c.map << " level " << int(c.level);
  }
  // A map item of a region (no target): its low and high map numbers enclose the map.
  role.MapNo = 1254;
  role.Specialties[20].Level = 0;
  role.Bag[0] = TBagSlotRec{};
  role.Bag[0].ItemId = 26050;
  role.Bag[0].Count = 1;
  role.Bag[0].Class = 48;
  role.Bag[0].Effects[1].Value = 1250;
  role.Bag[0].Effects[2].Value = 1260;
  EXPECT_TRUE(TB_SmallMap::CanShowMap());
  role.MapNo = 1261;
  EXPECT_FALSE(TB_SmallMap::CanShowMap());
}

// The bag's map items on the overview: a point of this map becomes a quest target, a region item
// lets the overview show on the maps it covers.
TEST(OverviewBagTest, MapItemsMarkTheirPointsAndOpenTheirRegions) {
  Tcs_Role role;
  role.CharNo = 5000;
  role.MapNo = 1252;
  role.Bag.resize(2);
  role.BagCount = 2;
  for (TBagSlotRec& slot : role.Bag) {
    slot.Count = 1;
    slot.Class = 48;
  }
  role.Bag[0].ItemId = 26041;
  role.Bag[0].Effects[0].Value = 1252;
  role.Bag[0].Effects[1].Value = 320;
  role.Bag[0].Effects[2].Value = 160;
  role.Bag[1].ItemId = 26050;
  role.Bag[1].Effects[1].Value = 1250;
  role.Bag[1].Effects[2].Value = 1260;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  map.MapLoaded(1252, 5568, 4320, grid);
  ASSERT_EQ(map.QuestTargets.size(), 1u);
  EXPECT_EQ(map.QuestTargets[0].Item, 26041);
  EXPECT_EQ(map.QuestTargets[0].X, 320);
  EXPECT_FALSE(map.ShowAllMarks);
  EXPECT_TRUE(map.CanShow());
  map.SetMapFlags(1261);
  EXPECT_FALSE(map.CanShow());
  // The bag changes: the target goes with its item, the item that shows every mark turns it on.
  map.SetMapFlags(1252);
  role.Bag[0].ItemId = 65001;
  role.Bag[0].Class = 0;
  map.BagChanged();
  EXPECT_TRUE(map.QuestTargets.empty());
  EXPECT_TRUE(map.ShowAllMarks);
}

// The practice world answers the owners' names and the inquiry, and the client reads both.
TEST(PracticeMapsInquiryTest, OwnerNamesAndTheInquiryAnswerReachTheWorldMap) {
  std::vector<test::WorldMessage> sent;
  test::PracticeMaps maps([&](int, test::WorldMessage m) { sent.push_back(std::move(m)); }, [](int, std::uint16_t, std::int32_t, std::int32_t) {});
  maps.Placed(1, true);
  std::string owners;
  for (auto& m : sent)
    if (m.code == 12) owners = m.payload;
  std::string ownersPayload = owners;
  Rcv_Militia(ownersPayload);
  EXPECT_EQ(CityTable[26].OwnerMilitia, 1);  // Luoyang
  EXPECT_EQ(CityTable[34].OwnerMilitia, 1);  // Changan: the fourth city, the first militia again
  EXPECT_EQ(CityTable[1].OwnerMilitia, 0);
  sent.clear();
  EXPECT_FALSE(maps.Receive(1, 140, std::string("\x0B\x3C\x01\x00\x02\x00", 6)).empty());
  ASSERT_EQ(sent.size(), 1u);
  Rcv_Militia(sent[0].payload);
  EXPECT_EQ(CityOwnerNames[26], "\xAB""C\xC0s\xB7|");  // 青龍會
  EXPECT_EQ(CityOwnerNames[29], "\xA5\xD5\xAA\xEA\xB0\xF3");  // 白虎堂
  sent.clear();
  EXPECT_FALSE(maps.Receive(1, 140, std::string("\x26\x05\x1A\x13", 4)).empty());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, 41);
  ASSERT_EQ(sent[0].payload.size(), 5u);
  Rcv_CityInquiry(sent[0].payload);
  EXPECT_EQ(InquiryAnswerKind, 1);
  ASSERT_EQ(InquiryCities.size(), 2u);
  EXPECT_EQ(InquiryCities[1].Map, 1900);
  Nation_ResetTables();
  InquiryCities.clear();
  InquiryAnswerKind = 0;
}

// The quick map's war units: the other units by side (when shown), a highlighted one blinking and
// larger, none without troops, the own units in yellow; a right press moves the view and stops the
// war map following the commander.
TEST(QuickMapTest, WarUnitsAndTheCommandersView) {
  TCustomDXDraw dx;
  dx.Initialize();
  ScopedDXDraw installed(&dx);
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  test::FakeClock clock{10000};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_QMap quick;
  quick.SetVisible(true);
  quick.BuildFromGrid(174 * 16, 135 * 16, grid);  // one picture pixel a cell
  Tcs_WarManManager armies;
  ScopedGlobal<Tcs_WarManManager> armiesScope{g_WarManManager, &armies};
  Tcs_WarMan& army = armies.Put(7, 12, 500);
  for (int n = 1; n <= 4; ++n) army.CreateUnit(12, 500, n);
  Tcs_WarUnit &side1 = *army.Unit(1), &side2 = *army.Unit(2), &empty = *army.Unit(3), &lit = *army.Unit(4);
  side1.TroopCount = 10, side1.KindByte = 12, side1.X = 50 * 16, side1.Y = 20 * 16;
  side2.TroopCount = 10, side2.KindByte = 21, side2.X = 60 * 16, side2.Y = 20 * 16;
  empty.TroopCount = 0, empty.KindByte = 12, empty.X = 70 * 16, empty.Y = 20 * 16;
  lit.TroopCount = 5, lit.KindByte = 21, lit.X = 10 * 16, lit.Y = 10 * 16;
  Tcs_WarRole commander;
  commander.AddUnit(11, 1, 3);
  commander.Unit(3)->X = 100 * 16, commander.Unit(3)->Y = 40 * 16;
  commander.FollowCamera = true;
  ScopedGlobal<Tcs_WarRole> commanderScope{g_WarRole, &commander};
  const auto at = [&](int cx, int cy) { return dx.Surface().PixelAt(quick.Left + 13 + cx, quick.Top + 4 + cy); };
  quick.Update(handler);  // other units not shown: only the own one
  EXPECT_NE(at(50, 20), TZo_QMap::kRed);
  EXPECT_EQ(at(100, 40), TZo_QMap::kYellow);
  quick.SetShowUnits(true);
  // A war action's answer steps unit 4 of commander 500 to (80, 60) and starts its timed effect.
  Tcs_WarCtrl ctrl;
  ctrl.OnUnitAnswer(std::string("\x23\x02\x0C\xF4\x01\x00\x00\x04\x00\x05\xC0\x03\x01", 13));
  clock.Advance(501);
  quick.Update(handler);
  EXPECT_EQ(at(50, 20), TZo_QMap::kRed);
  EXPECT_EQ(at(61, 21), TZo_QMap::kBlue);
  EXPECT_NE(at(70, 20), TZo_QMap::kRed);
  const std::uint16_t first = at(78, 58);  // the 7 x 7 square of the highlighted unit
  EXPECT_TRUE(first == TZo_QMap::kGreen || first == TZo_QMap::kOrange);
  clock.Advance(501);
  quick.Update(handler);
  EXPECT_NE(at(78, 58), first);
  clock.Advance(20000);  // the effect ends with the unit's tick: a plain 3 x 3 square again
  lit.Update();
  clock.Advance(501);
  quick.Update(handler);
  EXPECT_EQ(at(80, 60), TZo_QMap::kBlue);
  EXPECT_NE(at(78, 58), TZo_QMap::kBlue);
  quick.DoRightButtonDown(0, quick.Left + 13 + 87, quick.Top + 4 + 60);
  EXPECT_TRUE(quick.ViewDragging);
  EXPECT_FALSE(commander.FollowCamera);
}

// The world map's labels name its places in order: each is its city's name less "城".
TEST(WorldMapPlaces, LabelsRunParallelToThePlaces) {
  for (std::size_t i = 0; i < BigMapPlaces.size(); ++i)
    EXPECT_EQ(std::string(WorldMapCityNames[i]) + "\xAB\xB0", City_Name(BigMapPlaces[i].Map / 100)) << i;
}

}  // namespace
}  // namespace qel
