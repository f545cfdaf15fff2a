// The besieged city's structures: picture names classified, states and numbers taken from the
// server's answers, the state's picture and the destroyed palace.
#include <gtest/gtest.h>

#include <string>

#include "war/war_city_objects.h"
#include "war/war_ctrl.h"

namespace qel {
namespace {

// A picture catalogue of a few names: their index, -1 for others.
std::int32_t LookUp(const std::string& name) {
  static const char* const kNames[] = {"xc017", "xc001", "xd001", "xb001.bmp", "xc002", "xd002"};
  for (int i = 0; i < 6; ++i)
    if (name == kNames[i]) return 100 + i;
  return -1;
}

TEST(WarCityTest, PictureNamesAreClassifiedByTheFirstMatchingRule) {
  struct Case {
    const char* name;
    int type;
  } cases[] = {{"xd002.bmp", 13}, {"xb001_xc001", 10}, {"city_xc001", 9}, {"xc017", 0}, {"xc018", 8},
               {"xd005", 7},      {"xc020", 6},        {"xc006", 11},     {"xd008", 14}, {"tree", 0}};
  for (const Case& k : cases) EXPECT_EQ(Tcs_CityObjManager::Classify(k.name), k.type) << k.name;
}

TEST(WarCityTest, StatesAndNumbersComeFromTheAnswers) {
  Tcs_WarCtrl ctrl;
  Tcs_CityObjManager& city = *ctrl.CityObjs;
  EXPECT_EQ(city.AddOrUpdate(7, "tree", 0, 0, &LookUp), -1);
  const int gate = city.AddOrUpdate(7, "xc001", 640, 320, &LookUp);
  const int wall = city.AddOrUpdate(8, "xc002", 700, 320, &LookUp);
  const int palace = city.AddOrUpdate(9, "xb001", 900, 200, &LookUp);
  EXPECT_EQ(city.AddOrUpdate(10, "xd001", 650, 330, &LookUp), gate);  // the same gate, moved
  EXPECT_EQ(city.GetObject(gate)->X, 650);
  // Before any state the state-1 picture shows.
  EXPECT_EQ(city.GetObject(gate)->StatePicture(), 100);
  EXPECT_EQ(city.GetObject(palace)->StatePicture(), 103);  // found with ".bmp"
  // Sub-group 7 selector 1: gate 9 opened with its numbers; a state no structure has is refused;
  // the count is bounded by the entries the payload carries.
  ctrl.HandleWarMessage(std::string("\x04\x07\x01\x05"
                                    "\x09\x10\x27\x00\x00\xE8\x03\x00\x00\x02"
                                    "\x0D\x01\x00\x00\x00\x02\x00\x00\x00\x07",
                                    24));
  const Tcs_CityObj& g = *city.GetObject(gate);
  EXPECT_EQ(g.State, 2);
  EXPECT_EQ(g.UpperNumber, 10000u);
  EXPECT_EQ(g.LowerNumber, 1000u);
  EXPECT_EQ(g.StatePicture(), 101);
  EXPECT_EQ(city.GetObject(wall)->State, 0);
  // Selector 2: states only; the wall and the palace are destroyed, a type never registered
  // changes nothing.
  ctrl.HandleWarMessage(std::string("\x04\x07\x02\x03\x0D\x03\x0A\x03\x06\x01", 10));
  EXPECT_EQ(city.GetObject(wall)->StatePicture(), 105);
  EXPECT_TRUE(city.GetObject(wall)->IsShown());
  EXPECT_FALSE(city.GetObject(palace)->IsShown());
  EXPECT_EQ(city.FindByType(6), -1);
  EXPECT_EQ(city.GetObject(-1), nullptr);
  EXPECT_EQ(city.GetObject(3), nullptr);
}

}  // namespace
}  // namespace qel
