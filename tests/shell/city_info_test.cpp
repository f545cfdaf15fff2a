// World-map markers and city information helpers, and the weather's hand-over at a map load.
#include "shell/city_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/place_info.h"
#include "gamebase/text_tables.h"
#include "handlers/map_handlers.h"
#include "handlers/militia_handlers.h"
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "shell/weather_ctrl.h"
#include "support/fake_clock.h"
#include "support/link_capture.h"
#include "support/nation_scope.h"
#include "support/scoped_global.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;

struct CityWorld {
  test::FakeClock clock;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  CityWorld() { CityInfo_State() = TCityInfoState{}; }
  ~CityWorld() { CityInfo_State() = TCityInfoState{}; }
  // The category and sub-code of each message sent since the last call.
  std::vector<std::pair<int, int>> Sent() {
    std::vector<std::pair<int, int>> codes;
    for (const std::string& m : link.Take())
      codes.emplace_back(static_cast<std::uint8_t>(m.at(0)), static_cast<std::uint8_t>(m.at(1)));
    return codes;
  }
};

TEST(CityInfo, SlotsAndMarkerPoints) {
  EXPECT_EQ(BigMap_CitySlot(2600), 0);
  EXPECT_EQ(BigMap_CitySlot(2655), 0);
  EXPECT_EQ(BigMap_CitySlot(4400), -1);
  EXPECT_EQ(BigMap_CitySlot(99), -1);
  for (int city = 1; city <= 39; ++city) EXPECT_EQ(BigMap_SlotCity(BigMap_CitySlot(city * 100)), city);
  EXPECT_EQ(BigMap_SlotCity(39), -1);
  EXPECT_EQ(BigMap_MarkerPoint(5, 3600, 1800), (TBigMapPoint{489, 18}));  // an open area's region
  EXPECT_EQ(BigMap_MarkerPoint(2600, 0, 0), (TBigMapPoint{111 + 37, 187}));
  EXPECT_EQ(BigMap_MarkerPoint(4400, 0, 0), (TBigMapPoint{-100, -100}));
}

TEST(CityInfo, NeighboursAndWarNews) {
  CityWorld w;
  EXPECT_EQ(City_NeighbourList(2755), 0);
  ASSERT_EQ(City_NeighbourList(2766), 6);
  const auto& list = CityInfo_State().CityNeighbourList;
  EXPECT_EQ(std::vector<std::uint16_t>(list.begin(), list.begin() + 6),
            (std::vector<std::uint16_t>{2700, 1900, 2000, 2800, 2900, 3000}));
  EXPECT_EQ(City_NeighbourList(4400), 0);
  // Every city's entry pair is its own map number, then a list that starts with it.
  for (int c = 1; c <= 43; ++c) {
    EXPECT_EQ(std::stoi(std::string(CityNeighbourLists[static_cast<std::size_t>(c - 1) * 2])), c * 100);
    const int n = City_NeighbourList(c * 100);
    ASSERT_GE(n, 1) << c;
    EXPECT_EQ(list[0], c * 100) << c;
  }

  // "佔領" with the city of map 100's place name, with and without "國戰戰情快報".
  const std::string taken = "\xA6\xFB\xBB\xE2";
  const std::string news = "\xB0\xEA\xBE\xD4\xBE\xD4\xB1\xA1\xA7\xD6\xB3\xF8";
  const std::string city = "\xC1\xB8\xA5\xAD\xAB\xB0";  // the place name of map 100
  // The mark is the one the scene-entry rule reads (it asks for the nation state on the next entry).
  CityChangedFlags = {};
  WarNews_MarkTakenCities(taken + city);
  EXPECT_EQ(CityChangedFlags[1], 0);
  WarNews_MarkTakenCities(news + city + taken);
  EXPECT_EQ(CityChangedFlags[1], 1);
  CityChangedFlags = {};
}

// A city's information is asked once per visit; the castle activities again in the same city
// when its owner changed in the meantime (the castle caches are emptied then).
TEST(CityInfo, CityInformationIsAskedOncePerCityUnlessTheCastleChangedHands) {
  CityWorld w;
  test::NationScope nation;
  City_ForgetRequests();
  w.role.MapNo = 800;
  City_RequestInfo(4);
  City_RequestInfo(4);
  EXPECT_EQ(w.Sent().size(), 1u);
  w.role.MapNo = 900;
  City_RequestInfo(4);
  w.role.MapNo = 800;
  City_RequestInfo(4);
  EXPECT_EQ(w.Sent().size(), 2u);

  test::NationScope::Owner(8, 5);
  City_RequestInfo(0);
  City_RequestInfo(0);
  EXPECT_EQ(w.Sent().size(), 1u);
  CityActivityFlags[3] = 1;
  test::NationScope::Owner(8, 6);
  City_RequestInfo(0);
  EXPECT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(CityActivityFlags[3], 0);
  City_RequestInfo(0);
  EXPECT_TRUE(w.Sent().empty());
  w.role.MapNo = 1900;  // a city without a castle asks nothing
  City_RequestInfo(0);
  EXPECT_TRUE(w.Sent().empty());
  City_ForgetRequests();
}

TEST(CityInfo, WorldMapMarkers) {
  CityWorld w;
  TB_BigMap big;
  ScopedGlobal<TB_BigMap> bigScope{g_BigMap, &big};
  Ti_CountryForm country;
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  w.role.PosX = 3600;
  w.role.PosY = 1800;
  w.role.RebirthPoint = 2600;
  w.clock.Advance(700);
  BigMap_UpdateMarkers(5);
  const TB_BigMap::Marker& own = big.Markers[TB_BigMap::kOwnMarker];
  EXPECT_TRUE(own.Visible);
  EXPECT_EQ(own.X, 489);
  EXPECT_EQ(own.Y, 18);
  EXPECT_EQ(big.OwnMarkerStamp, GameClock::Now());
  EXPECT_EQ(big.Top, 300 - (18 + 32));
  EXPECT_EQ(big.Left, 400 - (489 + 11));
  EXPECT_FALSE(big.Markers[TB_BigMap::kCapitalMarker].Visible);  // no nation
  EXPECT_EQ(big.Markers[TB_BigMap::kRespawnMarker].X, 111 + 15);
  EXPECT_TRUE(w.Sent().empty());
  // In a nation whose capital is not known yet the nation is asked; then it shows.
  w.role.MilitiaNo = 3;
  BigMap_UpdateMarkers(5);
  EXPECT_EQ(w.Sent(), (std::vector<std::pair<int, int>>{{11, 37}}));
  // The camp city the militia answer tells is the capital: the marker shows and no query follows.
  std::string camp{45, 26};
  Rcv_Militia(camp);
  BigMap_UpdateMarkers(5);
  EXPECT_TRUE(big.Markers[TB_BigMap::kCapitalMarker].Visible);
  EXPECT_EQ(big.Markers[TB_BigMap::kCapitalMarker].X, 111 + 60);
  EXPECT_TRUE(w.Sent().empty());
  // Its bounds are 32 wide and 22 high.
  EXPECT_EQ(big.Markers[TB_BigMap::kCapitalMarker].Width, 32);
  EXPECT_EQ(big.Markers[TB_BigMap::kCapitalMarker].Height, 22);
  BigMap_UpdateMarkers(4400);
  EXPECT_FALSE(big.Markers[TB_BigMap::kOwnMarker].Visible);
}

TEST(CityInfo, TheWeatherIsHandedOverAtAMapLoad) {
  CityWorld w;
  Tcs_WeatherCtrl weather;
  ScopedGlobal<Tcs_WeatherCtrl> weatherScope{g_WeatherCtrl, &weather};
  weather.EventWeather = weather.EventRain = true;
  w.role.MapNo = 122;
  weather.MapLoaded(0, 122);
  EXPECT_FALSE(weather.EventWeather);
  EXPECT_FALSE(weather.EventRain);
  EXPECT_TRUE(weather.ShowsWeather);
  EXPECT_TRUE(weather.MapEntered);
  EXPECT_EQ(weather.MapNumber, 122);
  EXPECT_TRUE(w.Sent().empty());
  // Into another city's main map: the city is asked again.
  w.role.MapNo = 300;
  weather.MapLoaded(122, 300);
  const auto sent = w.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (std::pair<int, int>{38, 6}));
  // A row of the inquiry menu chosen before that answer ends its wait, even when the row is
  // refused (level 2 asks from a city map only): the answer is then the world map's.
  {
    TB_BigMap big;
    ScopedGlobal<TB_BigMap> bigScope{g_BigMap, &big};
    w.role.Specialties[8].Level = 2;
    w.role.MapNo = 2655;
    TB_MapInquiryForm::Open();
    TB_MapInquiryForm* menu = TB_MapInquiryForm::Global();
    ASSERT_NE(menu, nullptr);
    const Twb_Rect row = menu->Rects[1];
    menu->DoLeftButtonDown(0, menu->Left + row.left + 5, menu->Top + row.top + 5);
    EXPECT_TRUE(w.Sent().empty());
    static int ownWeather = -1;
    Inquiry_OwnCityWeather = [](int v) { ownWeather = v; };
    std::string answer("\x06\x1A\x02", 3);
    Rcv_CityInquiry(answer);
    EXPECT_EQ(ownWeather, -1);
    Inquiry_OwnCityWeather = nullptr;
    InquiryCities.clear();
    InquiryAnswerKind = 0;
    TB_MapInquiryForm::Close();
    w.role.MapNo = 300;
  }
  // Onto an event map (4500..4899) the weather clears and nothing is asked.
  weather.Kind = Tcs_WeatherCtrl::kSnow;
  w.role.MapNo = 4550;
  weather.MapLoaded(300, 4550);
  EXPECT_EQ(weather.Kind, Tcs_WeatherCtrl::kNone);
  EXPECT_FALSE(weather.ShowsWeather);
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace
}  // namespace qel
