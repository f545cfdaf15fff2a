#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "nation/nation_tables.h"
#include "support/nation_scope.h"
#include "events/event_manager.h"
#include "maps/big_map.h"
#include "maps/ensign_editor.h"
#include "maps/ensign_handle.h"
#include "maps/map_marks.h"
#include "maps/maze_client.h"
#include "maps/maze_file.h"
#include "maps/maze_generator.h"
#include "maps/zoom_map.h"
#include "media/custom_dx_draw.h"
#include "media/chinese.h"
#include "media/direct_draw_surface.h"
#include "net/msg_sender.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/picture_window.h"
#include "support/bmp_writer.h"
#include "support/link_capture.h"
#include "support/practice_maps.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/ensign_pic.h"
#include "ui/menu_handler.h"
#include "ui/se_scroll_button.h"
#include "ui/short_msg_form.h"
#include "world/man_manager.h"
#include "world/man.h"
#include "support/fake_clock.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "panels/running_form.h"
#include "world/man_own.h"
#include "world/role.h"
#include "support/font_writer.h"

namespace qel {
namespace {

using test::ScopedGlobal;

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The own character 42 with its world map and the notice box.
class MarksTest : public ::testing::Test {
 protected:
  MarksTest() { role.CharNo = 42; }
  test::TempInstall install;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

TEST_F(MarksTest, MarksSurviveARestartInTheirOwnOrder) {
  {
    TB_BigMap map;
    map.LoadMarks();  // no file yet: no marks
    EXPECT_TRUE(map.Marks.empty());
    for (int i = 0; i < 3; ++i) {
      TMapMarkRec m;
      m.Icon = static_cast<std::uint8_t>(i + 4);
      m.X = -400 + i * 700;
      m.Y = 899 - i;
      m.Note = std::string("line ") + char('a' + i) + "\r" + std::string(300, 'x');
      map.AddMark(m);
    }
    map.DeleteMark(0);  // the others keep their numbers 1 and 2
    map.DeleteMark(5);  // no such mark: nothing
    EXPECT_EQ(install.Read("Save/MapMark42.dat").size(), 2 * TMapMarkRec::kSize);
  }
  TB_BigMap restarted;
  restarted.LoadMarks();
  ASSERT_EQ(restarted.Marks.size(), 2u);
  EXPECT_EQ(restarted.Marks[0].Number, 1);
  EXPECT_EQ(restarted.Marks[1].Number, 2);
  EXPECT_EQ(restarted.Marks[1].Icon, 6);
  EXPECT_EQ(restarted.Marks[1].X, 1000);
  EXPECT_EQ(restarted.Marks[0].Note.size(), 255u);  // cut at 255 bytes
  EXPECT_EQ(restarted.Marks[0].Note.substr(0, 7), "line b\r");
  EXPECT_EQ(restarted.MarkAt(1000 + 22, 897 + 32), 1);
  EXPECT_EQ(restarted.MarkAt(1000 + 23, 897), -1);
  EXPECT_TRUE(notice.Lines.empty());
  // An empty list gives an empty file.
  restarted.DeleteMark(1);
  restarted.DeleteMark(0);
  EXPECT_EQ(install.Read("Save/MapMark42.dat"), "");
}

TEST_F(MarksTest, ADamagedFileKeepsItsGoodMarks) {
  TMapMarkRec good;
  good.X = 10;
  TMapMarkRec badIcon = good;
  badIcon.Icon = 7;
  TMapMarkRec offMap = good;
  offMap.Y = 900;  // as a drag past the edge once saved it
  const std::string file = AsText(MapMarks_Write({good, badIcon, offMap})) + AsText(MapMarks_Write({good})).substr(0, 200);
  install.Write("Save/MapMark42.dat", file);
  TB_BigMap map;
  map.LoadMarks();
  ASSERT_EQ(map.Marks.size(), 2u);
  EXPECT_EQ(map.Marks[1].Y, 899);  // at the picture's edge
  EXPECT_EQ(notice.Lines.size(), 1u);
  EXPECT_EQ(install.Read("Save/MapMark42.dat"), file);  // untouched until a change

  // A mark dragged past the top-left corner lands on the corner and survives the next start;
  // the mark added after it keeps the others.
  map.SelectedMark = 0;
  map.MarkDragging = 1;
  map.Marks[0].X = -450;
  map.Marks[0].Y = -320;
  map.DoLeftButtonUp(0, 0, 0);
  EXPECT_EQ(map.Marks[0].X, -400);
  EXPECT_EQ(map.Marks[0].Y, -300);
  map.AddMark(good);
  notice.Lines.clear();
  TB_BigMap restarted;
  restarted.LoadMarks();
  ASSERT_EQ(restarted.Marks.size(), 3u);
  EXPECT_EQ(restarted.Marks[0].X, -400);
  EXPECT_TRUE(notice.Lines.empty());
}

// A world map found missing is made again with the character's marks, so the next change does
// not rewrite the file without them.
TEST_F(MarksTest, AWorldMapMadeAgainKeepsTheMarks) {
  TMapMarkRec m;
  m.X = 10;
  install.Write("Save/MapMark42.dat", AsText(MapMarks_Write({m, m})));
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  ScopedGlobal<TB_BigMap> mapScope{g_BigMap, nullptr};
  TB_BigMap::Recreate();
  ASSERT_NE(g_BigMap, nullptr);
  EXPECT_EQ(g_BigMap->Marks.size(), 2u);
  EXPECT_TRUE(g_BigMap->Visible);
  EXPECT_FALSE(handler.OrdinaryWindows);
  g_BigMap->AddMark(m);
  EXPECT_EQ(install.Read("Save/MapMark42.dat").size(), 3 * TMapMarkRec::kSize);
  TB_BigMap::FreeOpened();
  EXPECT_EQ(g_BigMap, nullptr);
}

TEST(WorldMapTest, KeysWheelAndDragKeepTheViewInItsRange) {
  TB_BigMap map;
  std::uint16_t key = 37;
  for (int i = 0; i < 20; ++i) map.DoKeyDown(key, 0);
  EXPECT_EQ(map.Left, 400);
  key = 40;
  map.DoKeyDown(key, 0);
  EXPECT_EQ(map.Top, -30);
  for (int i = 0; i < 20; ++i) map.DoKeyDown(key, 0);
  EXPECT_EQ(map.Top, -300);
  bool handled = false;
  map.Top = 200;
  map.DoMouseWheelUp(0, {}, handled);
  EXPECT_EQ(map.Top, 0);  // the wheel never scrolls above 0
  map.DoMouseWheelDown(0, {}, handled);
  EXPECT_EQ(map.Top, -10);
  // A drag that moves only across leaves the top alone.
  map.DoLeftButtonDown(0, 300, 300);
  map.DragView(100, 300);
  EXPECT_EQ(map.Left, 200);
  EXPECT_EQ(map.Top, -10);
  map.DoLeftButtonUp(0, 100, 300);
  map.DragView(0, 0);  // released: the view stays
  EXPECT_EQ(map.Left, 200);
}

TEST(WorldMapTest, CityOwnersAndTheirNames) {
  test::NationScope nation;
  std::string owners;
  for (int city = 1; city <= 39; ++city) owners += std::string{static_cast<char>(city == 2 ? 7 : city == 3 ? 7 : 0), 0};
  owners[0] = '\x21';
  owners[1] = '\x03';  // city 1: owner 801, kept but drawn nowhere
  Nation_LoadCityTable(owners);
  EXPECT_EQ(CityTable[1].OwnerMilitia, 801);
  EXPECT_EQ(CityTable[2].OwnerMilitia, 7);
  EXPECT_EQ(CityTable[40].OwnerMilitia, 0);
  // City 3 (map 300) is place 28: its banner 35 pixels above its label, 8 to the right.
  EXPECT_EQ(CityTable[3].LabelX, 881 + 8);
  EXPECT_EQ(CityTable[3].LabelY, -229 - 35);
  Nation_LoadOwnerNames(std::string("\x07\x00\x03" "abc" "\x09\x00\x05" "de", 11));
  EXPECT_EQ(CityOwnerNames[2], "abc");
  EXPECT_EQ(CityOwnerNames[3], "abc");
}

TEST(BannerTest, CellsPackFourToThreeBytes) {
  TEnsignPic pic;
  Ensign_SetIndex(pic, 1, 0x2B);
  EXPECT_EQ(pic.Bytes[0], 0x02);
  EXPECT_EQ(pic.Bytes[1], 0xB0);
  EXPECT_EQ(pic.Bytes[2], 0x00);
  for (int n : {0, 2, 3}) EXPECT_EQ(Ensign_GetIndex(pic, n), 0) << n;
  EXPECT_EQ(Ensign_GetIndex(pic, 1), 0x2B);
  for (int n = 0; n < TEnsignPic::kCells; ++n) Ensign_SetIndex(pic, n, static_cast<std::uint8_t>(n % 64));
  for (int n = 0; n < TEnsignPic::kCells; ++n) ASSERT_EQ(Ensign_GetIndex(pic, n), n % 64) << n;
  EXPECT_THROW(Ensign_GetIndex(pic, 576), RangeError);
  EXPECT_THROW(Ensign_SetIndex(pic, -1, 0), RangeError);
}

// Banners 11..85 changed on server 3: three requests of 30, 30 and 15, both cache files written
// once, after the last answer, and the list empty again.
TEST(BannerTest, SeventyFiveChangedBannersAreFetchedInThreeBatches) {
  test::TempInstall install;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  TEnsignHandle cache;
  std::string versions(800, '\0');
  for (int n = 11; n <= 85; ++n) versions[static_cast<std::size_t>(n - 1)] = 2;
  std::string announce = std::string("\x01\x03", 2) + versions;
  cache.HandleMessage(announce);
  EXPECT_EQ(cache.ServerNumber, 3);
  std::string compare("\x04", 1);
  cache.HandleMessage(compare);
  std::string again("\x04", 1);
  cache.HandleMessage(again);  // a repeated compare asks again but lists nothing twice
  EXPECT_EQ(cache.ChangeList.size(), 75u);
  const auto asked = link.Take();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], asked[1]);
  const std::uint64_t changesBefore = File_ChangeCount();
  std::vector<std::size_t> batches;
  for (std::string request = asked[0]; !request.empty();) {
    ASSERT_EQ(request.substr(0, 2), std::string("\x27\x02", 2));
    batches.push_back((request.size() - 2) / 2);
    std::string answer("\x02\x03", 2);
    for (std::size_t i = 2; i + 1 < request.size(); i += 2) {
      answer += request.substr(i, 2) + std::string("\x00\xB0\x01", 3) + std::string(432, '\x11');
    }
    // Entries for banners 0 and 801 and one with a wrong picture length are skipped alone.
    answer += std::string("\x00\x00\x00\xB0\x01", 5) + std::string(432, '\x22');
    answer += std::string("\x21\x03\x00\xB0\x01", 5) + std::string(432, '\x22');
    answer += std::string("\x01\x00\x00\x10\x00", 5) + std::string(432, '\x22');
    cache.HandleMessage(answer);
    const auto next = link.Take();
    request = next.empty() ? std::string() : next.front();
  }
  EXPECT_EQ(batches, (std::vector<std::size_t>{30, 30, 15}));
  EXPECT_TRUE(cache.ChangeList.empty());
  EXPECT_EQ(File_ChangeCount() - changesBefore, 2u);
  cache.FinishSaving();
  EXPECT_EQ(install.Read("ensign/server3/Versions.dat"), versions);
  const std::string data = install.Read("ensign/server3/EnsignsData.aed");
  ASSERT_EQ(data.size(), 345600u);
  EXPECT_EQ(data[10 * 432], '\x11');
  EXPECT_EQ(data[0], '\0');
  EXPECT_EQ(EnsignTable[84].Bytes[0], 0x11);
  // Nothing changed any more: a compare sends nothing and writes nothing.
  cache.HandleMessage(compare);
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(File_ChangeCount() - changesBefore, 2u);
  // A banner nobody asked for is still written into the table (and drawn), but its version stays,
  // it is not counted as answered and asks for no save.
  std::string unasked = std::string("\x02\x03\x5A\x00\x00\xB0\x01", 7) + std::string(432, '\x44');
  cache.HandleMessage(unasked);
  EXPECT_EQ(EnsignTable[89].Bytes[0], 0x44);
  EXPECT_EQ(cache.LocalVersions[89], 0);
  EXPECT_TRUE(cache.ChangeList.empty());
  EXPECT_TRUE(link.Take().empty());
  cache.Step();
  EXPECT_EQ(File_ChangeCount() - changesBefore, 2u);
  // A later visit loads the cache and has nothing to fetch.
  TEnsignHandle later;
  std::string announceAgain = std::string("\x01\x03", 2) + versions;
  later.HandleMessage(announceAgain);
  EXPECT_FALSE(later.CompareVersions());
  // A shorter data file fills the pictures behind its end with zeros.
  install.Write("ensign/server4/EnsignsData.aed", std::string(500, '\x33'));
  std::string announceShort = std::string("\x01\x04", 2) + versions;
  later.HandleMessage(announceShort);
  EXPECT_EQ(EnsignTable[1].Bytes[67], 0x33);
  EXPECT_EQ(EnsignTable[1].Bytes[68], 0);
  EXPECT_EQ(EnsignTable[84].Bytes[0], 0);
  for (TEnsignPic& pic : EnsignTable) pic = {};
}

// Servers that complete a synchronisation every tick, each changing banner 1, one server alone or
// two alternating: each server's cache files are handed over at most once an interval (however
// many cycles, however often the server changes), each save whole; a server's table comes back
// with its newest state whether it was written yet or not; and the last state of each is saved
// when the cache goes.
TEST(BannerTest, ManyCyclesSaveEachServersTableAtMostOnceAnInterval) {
  const std::vector<std::vector<std::uint8_t>> serverSets = {{6}, {1, 2}};
  for (const std::vector<std::uint8_t>& servers : serverSets) {
    SCOPED_TRACE(servers.size());
    test::TempInstall install;
    test::FakeClock clock;
    test::LinkCapture link;
    Tcs_MsgSender sender;
    ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
    const std::uint32_t interval = GetSettings().ensignSaveIntervalMs;
    const std::uint64_t changesBefore = File_ChangeCount();
    const std::uint32_t start = GameClock::Now();
    std::map<std::uint8_t, std::string> versions;
    std::map<std::uint8_t, char> lastPicture;
    constexpr int kCycles = 1200;
    {
      TEnsignHandle cache;
      for (int cycle = 1; cycle <= kCycles; ++cycle) {
        const std::uint8_t server = servers[static_cast<std::size_t>(cycle) % servers.size()];
        std::string& v = versions.try_emplace(server, std::string(800, '\0')).first->second;
        v[0] = static_cast<char>(cycle % 250 + 1);
        std::string announce = std::string{'\x01', static_cast<char>(server)} + v;
        cache.HandleMessage(announce);
        // Back on a server, its table holds what its last cycle left, saved or not.
        if (lastPicture.contains(server)) ASSERT_EQ(static_cast<char>(EnsignTable[0].Bytes[0]), lastPicture[server]) << cycle;
        std::string compare("\x04", 1);
        cache.HandleMessage(compare);
        ASSERT_EQ(link.Take().size(), 1u) << cycle;
        const char picture = static_cast<char>(cycle % 250);
        std::string answer = std::string{'\x02', static_cast<char>(server), '\x01', '\x00', '\x00', '\xB0', '\x01'} +
                             std::string(432, picture);
        cache.HandleMessage(answer);
        lastPicture[server] = picture;
        ASSERT_TRUE(cache.ChangeList.empty());
        clock.Advance(20);
        cache.Step();
        // Whatever moment it is read at, a saved table is whole.
        if (cycle % 40 != 0) continue;
        const std::string folder = TEnsignHandle::ServerFolder(server);
        if (const auto saved = File_Read(folder + "\\EnsignsData.aed")) ASSERT_EQ(saved->size(), 345600u) << cycle;
      }
      const std::uint32_t elapsed = GameClock::Now() - start;
      // Each save hands over the two files.
      const std::uint64_t saves = (File_ChangeCount() - changesBefore) / 2;
      EXPECT_LE(saves, servers.size() * (elapsed / interval + 1));
      EXPECT_GE(saves, 2 * servers.size()) << "a save asked for meanwhile is handed over once the interval has passed";
    }
    // The cache went with the last cycles' saves still waiting for their interval: they were
    // written then, each into its own server's folder.
    for (const std::uint8_t server : servers) {
      const std::string folder = "ensign/server" + std::to_string(server);
      const std::string data = install.Read(folder + "/EnsignsData.aed");
      ASSERT_EQ(data.size(), 345600u);
      EXPECT_EQ(data[0], lastPicture[server]);
      EXPECT_EQ(data[431], lastPicture[server]);
      EXPECT_EQ(data[432], '\0');
      EXPECT_EQ(install.Read(folder + "/Versions.dat"), versions[server]);
    }
    for (TEnsignPic& pic : EnsignTable) pic = {};
  }
}

// A server whose folder cannot be made keeps no other server's waiting save from being written
// when the cache goes: its error comes after the others are written.
TEST(BannerTest, AnUncreatableFolderLosesNoOtherServersSave) {
  test::TempInstall install;
  test::FakeClock clock;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  install.Write("ensign/server5", "a file where the folder goes");
  TEnsignHandle cache;
  // One synchronisation changing banner 1 to the picture byte given.
  auto cycle = [&](char server, char version, char picture) {
    std::string versions(800, '\0');
    versions[0] = version;
    std::string announce = std::string{'\x01', server} + versions;
    cache.HandleMessage(announce);
    std::string compare("\x04", 1);
    cache.HandleMessage(compare);
    link.Take();
    std::string answer = std::string{'\x02', server, '\x01', '\x00', '\x00', '\xB0', '\x01'} + std::string(432, picture);
    cache.HandleMessage(answer);
  };
  cycle(4, 1, 'a');  // written at once
  cycle(4, 2, 'b');  // waits for the interval, parked when the server changes
  EXPECT_THROW(cycle(5, 1, 'c'), ReadError);
  cycle(5, 2, 'd');  // waits for the interval
  EXPECT_THROW(cache.FinishSaving(), ReadError);
  EXPECT_EQ(install.Read("ensign/server4/EnsignsData.aed")[0], 'b');
  EXPECT_EQ(install.Read("ensign/server4/Versions.dat")[0], '\x02');
  for (TEnsignPic& pic : EnsignTable) pic = {};
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TZo_MazeGenerator::RandomBelow Seeded(std::uint32_t seed) {
  return [rng = std::mt19937(seed)](std::uint32_t n) mutable { return static_cast<std::uint32_t>(rng() % n); };
}

// Whether a wall stands between two neighbouring rooms (kept on either side).
bool Walled(const TZo_MazeGenerator& g, int f, int x, int y, int nx, int ny) {
  using G = TZo_MazeGenerator;
  const std::uint8_t a = g.At(f, x, y).Walls, b = g.At(f, nx, ny).Walls;
  if (nx > x) return (a & G::kRight) || (b & G::kLeft);
  if (nx < x) return (a & G::kLeft) || (b & G::kRight);
  if (ny > y) return (a & G::kDown) || (b & G::kUp);
  return (a & G::kUp) || (b & G::kDown);
}

// The upload button is offered to a militia's head only while his militia belongs to no alliance
// or stands first in it.
TEST(BannerEditorTest, TheUploadIsForTheHeadOfAMilitiaFirstInItsAlliance) {
  test::TempInstall install;
  test::NationScope nation;
  Tcs_Role role;
  role.MilitiaPost = 1;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  // Alliance 2 lists militias 7 and 5, in that order.
  Nation_LoadFactionLists(std::string("\x02\x02\x07\x00\x05\x00", 6));
  const struct {
    std::uint16_t militia;
    bool upload;
  } cases[] = {{7, true}, {5, false}, {9, true}};
  for (const auto& c : cases) {
    TEnsignHandle cache;
    role.MilitiaNo = c.militia;
    cache.OpenEditor();
    ASSERT_NE(g_DrawEnsignForm, nullptr);
    EXPECT_EQ(g_DrawEnsignForm->MilitiaHead, c.upload) << c.militia;
    cache.CloseEditor();
  }
}

TEST(MazeGeneratorTest, EveryRegionIsOneWalkAndThePortalsLinkTheFloors) {
  TZo_MazeGenerator refused(Seeded(1));
  EXPECT_FALSE(refused.Setup(4900, 0, 0, 1, 8, 8));
  EXPECT_FALSE(refused.Setup(4900, 0, 0, 11, 8, 8));
  EXPECT_FALSE(refused.Setup(4900, 0, 0, 4, 3, 8));
  EXPECT_FALSE(refused.Setup(4900, 0, 0, 4, 8, 11));
  TZo_MazeGenerator g(Seeded(7));
  ASSERT_TRUE(g.Setup(4900, 3, 0, 10, 8, 6));
  ASSERT_TRUE(g.Generate());
  for (int f = 0; f < 10; ++f) {
    std::array<int, 4> rooms{};
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const auto& c = g.At(f, x, y);
        ASSERT_GE(c.Region, 1);
        ASSERT_LE(c.Region, g.RegionCounts[static_cast<std::size_t>(f)]);
        ++rooms[c.Region];
        EXPECT_EQ(c.Room, TZo_MazeGenerator::RoomOfWalls(c.Walls));
        // The border is closed; regions are walled off from each other.
        EXPECT_TRUE(x != 0 || (c.Walls & TZo_MazeGenerator::kLeft));
        EXPECT_TRUE(y != 5 || (c.Walls & TZo_MazeGenerator::kDown));
        EXPECT_TRUE(x + 1 >= 8 || g.At(f, x + 1, y).Region == c.Region || Walled(g, f, x, y, x + 1, y));
        EXPECT_TRUE(y + 1 >= 6 || g.At(f, x, y + 1).Region == c.Region || Walled(g, f, x, y, x, y + 1));
      }
    // Each region is reached whole through its open walls from any of its rooms.
    for (int region = 1; region <= 3; ++region) {
      if (rooms[static_cast<std::size_t>(region)] == 0) continue;
      std::vector<std::pair<int, int>> todo;
      std::set<std::pair<int, int>> seen;
      for (int i = 0; i < 48 && todo.empty(); ++i)
        if (g.At(f, i % 8, i / 8).Region == region) todo.push_back({i % 8, i / 8});
      seen.insert(todo.front());
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
          if (nx < 0 || nx >= 8 || ny < 0 || ny >= 6 || g.At(f, nx, ny).Region != region || Walled(g, f, x, y, nx, ny)) continue;
          if (seen.insert({nx, ny}).second) todo.push_back({nx, ny});
        }
      }
      EXPECT_EQ(static_cast<int>(seen.size()), rooms[static_cast<std::size_t>(region)]) << "floor " << f << " region " << region;
    }
  }
  // The entrance on floor 0 leaves the maze; every way down has its way up in the same room, and
  // each lies in its own region.
  ASSERT_FALSE(g.Portals.empty());
  EXPECT_EQ(g.Portals[0].Floor, 0);
  EXPECT_EQ(g.Portals[0].TargetFloor, 255);
  int used = 0;
  for (const auto& p : g.Portals) {
    if (p.Floor == 255) continue;
    ++used;
    EXPECT_EQ(g.At(p.Floor, p.X, p.Y).Region, p.Region);
    if (p.TargetFloor == 255) continue;
    const bool twin = std::any_of(g.Portals.begin(), g.Portals.end(), [&](const auto& q) {
      return q.Floor == p.TargetFloor && q.TargetFloor == p.Floor && q.X == p.X && q.Y == p.Y && q.Region == p.TargetRegion;
    });
    EXPECT_TRUE(twin);
  }
  int tabled = 0;
  for (int f = 0; f < 10; ++f) tabled += g.PortalCounters[static_cast<std::size_t>(f)];
  EXPECT_EQ(tabled, used);
  const auto& entrance = g.PointTable[0][0];
  EXPECT_EQ(entrance.Map, 4900);
  EXPECT_EQ(entrance.X, g.Portals[0].X * 816 + 408);
  EXPECT_EQ(g.RectTable[0][0].Left, entrance.X - 200);
  // The same seed lays out the same maze.
  TZo_MazeGenerator again(Seeded(7));
  again.Setup(4900, 3, 0, 10, 8, 6);
  again.Generate();
  for (int f = 0; f < 10; ++f)
    for (int i = 0; i < 48; ++i) ASSERT_EQ(again.At(f, i % 8, i / 8).Room, g.At(f, i % 8, i / 8).Room);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice world's maze: "/maze" moves the player to floor 0, every floor's message passes the
// client's checks against the installed templates, and its portals lead between the floors.
TEST(PracticeMapsTest, TheMazeFloorsFitTheTemplatesAndThePortalsLinkThem) {
  std::vector<std::pair<int, test::WorldMessage>> sent;
  std::vector<std::tuple<int, std::uint16_t, std::int32_t>> moves;
  test::PracticeMaps maps([&](int c, test::WorldMessage m) { sent.emplace_back(c, std::move(m)); },
                          [&](int c, std::uint16_t map, std::int32_t x, std::int32_t) { moves.emplace_back(c, map, x); });
  TZo_MazeFile templates(17, 13);
  {
    test::TempInstall install;
    for (const auto& [path, data] : test::PracticeMaps_InstallFiles()) install.Write(path, data);
    ASSERT_TRUE(templates.LoadFromFile("Map\\Maze01.Maz"));
  }
  EXPECT_EQ(templates.RoomCount, 16);
  EXPECT_EQ(maps.Receive(1, 140, std::string("\x02\x04/maze", 7)), "into the maze");  // a chat line
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::get<1>(moves[0]), 4900);
  for (int floor = 0; floor < test::PracticeMaps::kFloors; ++floor) {
    sent.clear();
    EXPECT_FALSE(maps.Receive(1, 4900, std::string{'\x69', 1, 2, 1, static_cast<char>(floor + 1)}).empty());
    ASSERT_EQ(sent.size(), 1u);
    const std::string answer = sent[0].second.payload;
    ASSERT_EQ(answer.substr(0, 2), std::string("\x01\x02", 2));
    EXPECT_NO_THROW(TZo_MazeClient::CheckMessage(answer.substr(2), templates)) << floor;
  }
  // A portal of floor 1 leads to floor 0 or 2; one past the floor's portals is refused.
  moves.clear();
  maps.Receive(1, 4901, std::string{'\x69', 1, 3, 1, 2, 1});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_TRUE(std::get<1>(moves[0]) == 4900 || std::get<1>(moves[0]) == 4902);
  sent.clear();
  maps.Receive(1, 4901, std::string{'\x69', 1, 3, 1, 2, 9});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second.payload, std::string("\x01\x03\x03", 3));
  // The banners: announced once (with the cities' owners, the astronomy and the two items), then
  // served 437 bytes a banner.
  sent.clear();
  maps.Placed(1, true);
  maps.Placed(1, false);
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].second.code, 42);
  EXPECT_EQ(sent[1].second.code, 42);
  sent.clear();
  maps.Receive(1, 140, std::string("\x27\x02\x01\x00\x03\x00\x09\x00", 8));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second.payload.size(), 2u + 2 * 437);
  // "/camp": into the camp, with the action points the function menu's commands need.
  sent.clear();
  moves.clear();
  EXPECT_EQ(maps.Receive(1, 140, std::string("\x02\x04/camp", 7)), "into the camp");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::get<1>(moves[0]), test::PracticeMaps::kCampMap);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].second.code, 6);
  EXPECT_EQ(sent[1].second.code, 36);  // the camp's facility levels
  EXPECT_EQ(sent[1].second.payload.size(), 21u);
  Tcs_Role role;
  std::string update = sent[0].second.payload.substr(1);
  role.UpdateAttribute(update);
  EXPECT_EQ(role.ActionPoints, test::PracticeMaps::kCampActionPoints);
  EXPECT_TRUE(maps.Receive(1, test::PracticeMaps::kCampMap, std::string("\x02\x04/camp", 7)).empty());
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// A map of 5,568 x 4,320 pixels (348 x 270 cells: two cells an overview pixel, zoom 1) with one
// office of the event tables, and a maze floor with one portal.
TEST(OverviewTest, MarksPortalsAndFiguresArePlacedOnTheMap) {
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  auto& gates = events.Regions(1);
  gates.resize(1);
  gates.push_back(Tok_EventRegion{1234, 320, 160, 352, 192, 5, 2, 0});  // kind 2: 客
  gates.push_back(Tok_EventRegion{1235, 0, 0, 16, 16, 5, 2, 0});        // another map
  gates.push_back(Tok_EventRegion{1234, 0, 0, 16, 16, 5, 0, 0});        // no kind
  Tcs_Role role;
  role.CharNo = 200000;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  map.Left = 600;
  map.MapLoaded(1234, 5568, 4320, grid);
  EXPECT_EQ(map.Zoom, 1);
  ASSERT_EQ(map.Marks.size(), 1u);
  EXPECT_EQ(map.Marks[0].CellX, 21);
  EXPECT_EQ(map.Marks[0].CellY, 11);
  EXPECT_EQ(map.Marks[0].Label, "");  // a player without the map level or the item sees no label
  // Its square on the overview: cell (21, 11) is pixel (10, 6) (10.5 rounds to the even 10).
  // A 6 x 6 square from (6, 2) to (11, 7), outlined in near black.
  EXPECT_EQ(map.Overview.At(10, 6), TZo_QMap::kBlue);
  EXPECT_EQ(map.Overview.At(7, 3), TZo_QMap::kBlue);
  for (const auto& [x, y] : {std::pair{6, 6}, std::pair{11, 6}, std::pair{10, 2}, std::pair{10, 7}}) EXPECT_EQ(map.Overview.At(x, y), 0x0841) << x << ", " << y;
  for (const auto& [x, y] : {std::pair{5, 6}, std::pair{12, 6}, std::pair{10, 1}, std::pair{10, 8}}) EXPECT_NE(map.Overview.At(x, y), 0x0841) << x << ", " << y;
  // Staff see every label, drawn large in the zoom picture.
  role.CharNo = 300;
  map.MapLoaded(1234, 5568, 4320, grid);
  EXPECT_EQ(map.Marks[0].Label, "\xAB\xC8");
  EXPECT_EQ(map.ZoomPic.At(21, 11), TZo_QMap::kOrange);
  // A simplified-Chinese system keeps the label in Big5: the renderer's simplified font set draws
  // it in its simplified form, where the GB2312 bytes would name another Big5 character.
  Locale_Override(SystemLocale{4, 2});
  map.CollectMarkers();
  EXPECT_EQ(map.Marks[0].Label, "\xAB\xC8");
  Locale_Override(std::nullopt);
  // Figures: a map point in whole-map and zoomed mode.
  EXPECT_EQ(map.WholePoint(1000, 500), (std::array<int, 2>{600 + 13 + 31, 4 + 16}));  // 15.5 rounds to 16
  EXPECT_EQ(map.WholePoint(1000, 500, true), (std::array<int, 2>{600 + 13 + 31, 4 + 15}));
  map.ZoomLeft = 10;
  EXPECT_EQ(map.ZoomedPoint(1000, 500), (std::array<int, 2>{62 - 10, 31}));
  EXPECT_EQ(TZo_ZoomMap::MakeArrow(10, 10, 0, 2), (std::array<std::array<int, 2>, 3>{{{10, 6}, {8, 12}, {12, 12}}}));
  EXPECT_EQ(TZo_ZoomMap::MakeArrow(10, 10, 1, 2), (std::array<std::array<int, 2>, 3>{{{13, 7}, {10, 13}, {7, 10}}}));
  // A maze floor: the portal to the next floor is an arrow pointing south on the overview.
  TZo_MazeClient maze;
  maze.PortalCount = 1;
  maze.Portals = {TMazePortal{0, 800, 480, 4925, 0, 0}};
  ScopedGlobal<TZo_MazeClient> mazeScope{g_MazeClient, &maze};
  map.MapLoaded(4924, 5568, 4320, grid);
  EXPECT_EQ(map.Overview.At(25, 15), TZo_QMap::kGreen);
  EXPECT_EQ(map.Overview.At(25, 12), map.Overview.At(60, 60));  // above the arrow: ground
  // Zoom by width; wider than the grid keeps the last pictures.
  for (const auto& [width, zoom] : {std::pair{1000, 4.0}, {1001, 2.0}, {12000, 0.5}, {16000, 1.0}}) {
    map.BuildTerrainPicture(width, 160, grid);
    EXPECT_EQ(map.Zoom, zoom) << width;
  }
  map.BuildTerrainPicture(19200, 160, grid);
  EXPECT_EQ(map.Zoom, 1.0);
}

// Fonts for the overview's labels: 客 a solid box in both fonts.
class LabelFont {
 public:
  explicit LabelFont(TCustomDXDraw& dx) {
    const int glyph = Twb_Chinese::GlyphNumber(0xAB, 0xC8);
    test::FontWriter small(test::FontWriter::kSmall), large(test::FontWriter::kLarge);
    small.Full(glyph, test::GlyphRows(15, std::string(16, '#')));
    large.Full(glyph, test::GlyphRows(24, std::string(24, '#')));
    Font_Install(std::make_unique<Twb_FontData>(Font_FromFiles(small.Build(), large.Build(), false, GetSettings().fontScrambleKey)));
    Font_SetupSurfaces(&dx, false);
  }
  ~LabelFont() { Font_Install(nullptr); }
};

struct LabelsDrawn {
  static inline int count = 0;
  static void Count(const TDirectDrawSurface&, const TTextDrawn&) { ++count; }
};

// The marks' labels are written into the zoom picture with the large circles (font 9 = 12 cells,
// dark grey under white; below map 100 font 27 = 36 cells, white three times), the circles
// outlined with a pen of R(2 / zoom) cells; they grow and shrink with the picture. Whole-map mode
// writes them on the screen, only with every mark shown or for staff; zoomed mode writes none.
TEST(OverviewTest, MarkLabelsAreWrittenIntoTheZoomPicture) {
  TCustomDXDraw dx;
  dx.Initialize();
  ScopedDXDraw installed(&dx);
  LabelFont font(dx);
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  auto& gates = events.Regions(1);
  gates.resize(1);
  gates.push_back(Tok_EventRegion{1234, 320, 160, 352, 192, 5, 2, 0});  // 客 at cell (21, 11)
  gates.push_back(Tok_EventRegion{5, 1600, 1600, 1600, 1600, 5, 2, 0});  // 客 at cell (100, 100)
  Tcs_Role role;
  role.CharNo = 300;  // staff
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  constexpr std::uint16_t kPen = 0x632C, kWhite = TZo_QMap::kWhite, kGrey = TZo_QMap::kDarkGrey;
  // Zoom 1: the zoom picture is the terrain picture cell for cell.
  map.MapLoaded(1234, 5568, 4320, grid);
  ASSERT_EQ(map.Zoom, 1);
  EXPECT_EQ(map.ZoomPic.At(15, 4), kWhite);  // the white label's cell from (21 - 6, 11 - 7)
  EXPECT_EQ(map.ZoomPic.At(26, 15), kWhite);
  EXPECT_EQ(map.ZoomPic.At(27, 16), kGrey);  // the grey one a cell right and down
  EXPECT_EQ(map.ZoomPic.At(27, 5), kGrey);
  EXPECT_EQ(map.ZoomPic.At(37, 11), kPen);  // radius 16, a pen of 2
  EXPECT_EQ(map.ZoomPic.At(36, 11), kPen);
  EXPECT_EQ(map.ZoomPic.At(35, 11), TZo_QMap::kOrange);
  // Whole-map mode writes the label on the screen; zoomed mode leaves it to the picture.
  const TextDrawnSink saved = Chinese_SetTextDrawnSink(LabelsDrawn::Count);
  const auto drawn = [&](std::uint8_t mode) {
    LabelsDrawn::count = 0;
    map.Mode = mode;
    map.Draw();
    return LabelsDrawn::count;
  };
  EXPECT_EQ(drawn(0), 2);
  EXPECT_EQ(drawn(1), 0);
  // A player of level 0 without the item: small blue circles, no label anywhere.
  role.CharNo = 200000;
  map.MapLoaded(1234, 5568, 4320, grid);
  EXPECT_EQ(map.ZoomPic.At(21, 11), TZo_QMap::kBlue);
  EXPECT_EQ(map.ZoomPic.At(27, 11), kPen);
  EXPECT_NE(map.ZoomPic.At(15, 4), kWhite);
  EXPECT_EQ(drawn(0), 0);
  EXPECT_EQ(drawn(1), 0);
  Chinese_SetTextDrawnSink(saved);
  // Below map 100 at zoom 0.5 (a zoom-picture pixel is terrain cell (2x, 2y)): white from
  // (100 - 28, 100 - 28) to (100 - 26 + 35, 100 - 27 + 35), grey to 111; radius 20, a pen of 4.
  role.CharNo = 300;
  map.MapLoaded(5, 12000, 4320, grid);
  ASSERT_EQ(map.Zoom, 0.5);
  EXPECT_EQ(map.ZoomPic.At(36, 36), kWhite);
  EXPECT_EQ(map.ZoomPic.At(54, 54), kWhite);
  EXPECT_NE(map.ZoomPic.At(35, 36), kWhite);
  EXPECT_EQ(map.ZoomPic.At(55, 45), kGrey);
  EXPECT_EQ(map.ZoomPic.At(60, 50), kPen);
  EXPECT_EQ(map.ZoomPic.At(59, 50), kPen);
  EXPECT_EQ(map.ZoomPic.At(58, 50), TZo_QMap::kOrange);
}

// The item that shows every mark, come into the bag, makes both pictures anew at their sizes.
TEST(OverviewTest, TheAllMarksItemRebuildsTheMarkPictures) {
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  auto& gates = events.Regions(1);
  gates.resize(1);
  gates.push_back(Tok_EventRegion{1234, 320, 160, 352, 192, 5, 2, 0});
  Tcs_Role role;
  role.CharNo = 200000;
  role.MapNo = 1234;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  ScopedGlobal<TZo_ZoomMap> mapScope{g_ZoomMap, &map};
  map.MapLoaded(1234, 5568, 4320, grid);
  EXPECT_EQ(map.ZoomPic.At(21, 11), TZo_QMap::kBlue);
  map.ZoomPic.Resize(0, 0);  // as after a failure
  role.Bag.resize(1);
  role.BagCount = 1;
  role.Bag[0].ItemId = 65001;
  role.Bag[0].Count = 1;
  own.RefreshEquipment();
  EXPECT_TRUE(map.ShowAllMarks);
  ASSERT_EQ(map.ZoomPic.Width, 348);
  ASSERT_EQ(map.ZoomPic.Height, 270);
  EXPECT_EQ(map.ZoomPic.At(21, 11), TZo_QMap::kOrange);
}

// The people of the map drawn whole and zoomed: the own character, a team member, a tournament
// side, the dead (over their ill fame), the marked, the ill-famed and those held in a pose.
TEST(OverviewTest, FigureLayersColourThePeopleOfTheMap) {
  TCustomDXDraw dx;
  dx.Initialize();
  ScopedDXDraw installed(&dx);
  test::FakeClock clock{10000};
  Tcs_Role role;
  role.CharNo = 200000;
  role.ContestSides = {0, 1, 2};
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menScope{g_ManManager, &men};
  const auto add = [&](std::uint32_t number, std::int32_t x, std::int32_t y) -> Tcs_Man& {
    Tcs_Man& m = *men.GetMan(men.AddMan(number));
    m.X = x;
    m.Y = y;
    m.NameClass = 4;
    return m;
  };
  add(200000, 1000, 500);
  add(7, 1600, 500);
  add(8, 1600, 1500).InContest = 1;
  men.ManById(8)->ContestTeam = 1;
  add(9, 1600, 2000).InContest = 1;
  men.ManById(9)->ContestTeam = 2;
  add(10, 2200, 500).State = 16;
  add(11, 2200, 1500).State = 16;
  men.ManById(11)->NameClass = 2;
  add(12, 2600, 500).MountMark = 1;
  add(13, 2600, 1500).NameClass = 2;
  add(14, 2600, 2000).Offender = 1;  // held in a pose by the actions message
  add(15, 3000, 2000).Stunned = 1;   // a stunned man is not marked
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  map.Left = 600;
  map.MapLoaded(1234, 5568, 4320, grid);
  map.TeamMembers = {200000, 7};
  const auto whole = [&](std::int32_t x, std::int32_t y) {
    const auto p = map.WholePoint(x, y, x == 1000 && y == 500);
    return dx.Surface().PixelAt(p[0], p[1]);
  };
  map.DrawFigures(true);
  EXPECT_EQ(whole(1000, 500), TZo_QMap::kRed);
  EXPECT_EQ(whole(1600, 500), TZo_QMap::kLightBlue);
  EXPECT_EQ(whole(1600, 1500), TZo_QMap::kRed);
  EXPECT_EQ(whole(1600, 2000), TZo_QMap::kBlue);
  for (const auto& [x, y] : {std::pair{2200, 500}, std::pair{2200, 1500}}) {
    const std::uint16_t dead = whole(x, y);
    EXPECT_TRUE(dead == TZo_QMap::kGreen || dead == TZo_QMap::kOrange) << x << "," << y;
  }
  EXPECT_EQ(whole(2600, 500), TZo_QMap::kOrange);
  EXPECT_EQ(whole(2600, 1500), TZo_QMap::kRed);
  EXPECT_EQ(whole(2600, 2000), TZo_QMap::kYellow);
  EXPECT_NE(whole(3000, 2000), TZo_QMap::kYellow);
  // The own character held in a pose (kept by the own record) shows it over its own arrow.
  role.Offender = 1;
  map.DrawFigures(true);
  EXPECT_EQ(whole(1000, 500), TZo_QMap::kYellow);
  role.Offender = 0;
  // Zoomed (one picture pixel a cell): the member is red, the dead show no square.
  map.Mode = 1;
  map.ZoomLeft = map.ZoomTop = 0;
  dx.Surface().Fill(0);
  map.DrawFigures(false);
  const auto zoomed = [&](std::int32_t x, std::int32_t y) {
    const auto z = map.ZoomedPoint(x, y);
    return dx.Surface().PixelAt(map.Left + 13 + z[0], map.Top + 4 + z[1]);
  };
  EXPECT_EQ(zoomed(1600, 500), TZo_QMap::kRed);
  EXPECT_EQ(zoomed(2200, 500), 0);
  EXPECT_EQ(zoomed(2600, 1500), TZo_QMap::kRed);
  // Without a tournament of its own nobody wears the tournament's colours.
  role.ContestSides = {};
  dx.Surface().Fill(0);
  map.DrawFigures(false);
  EXPECT_EQ(zoomed(1600, 1500), 0);
  // On contest map 4649 one exit arrow points east from (174, 71).
  map.SetMapFlags(4649);
  dx.Surface().Fill(0);
  map.DrawContestArrows();
  EXPECT_EQ(dx.Surface().PixelAt(map.Left + 174, map.Top + 71), TZo_QMap::kGreen);
  EXPECT_EQ(dx.Surface().PixelAt(map.Left + 100, map.Top + 16), 0);
}

// The answer listing the generals in the city: told on the prompt line, the window shows, a map
// load forgets them.
TEST(OverviewTest, TheGeneralsOfTheCityComeAndGoWithTheMap) {
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm running;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap map;
  map.MapLoaded(1234, 5568, 4320, grid);
  map.SetGenerals(std::string("\x02\x00\x05\x00\x00\x00\xE8\x03\xF4\x01\x09\x00\x00\x00\x10\x00\x20\x00", 18));
  ASSERT_EQ(map.Generals.size(), 2u);
  EXPECT_EQ(map.Generals[0].X, 1000);
  EXPECT_EQ(map.Generals[0].Y, 500);
  EXPECT_EQ(map.Generals[1].Id, 9);
  EXPECT_TRUE(map.Generals[1].Name.empty());  // no such general in the table
  EXPECT_TRUE(map.GeneralsShown);
  EXPECT_TRUE(map.Visible);
  EXPECT_FALSE(map.Shown);
  ASSERT_FALSE(running.Lines.empty());
  EXPECT_EQ(running.Lines.back().Text, "\xAB\xB0\xA4\xBA\xA6\xB3 2 \xA6W\xAAZ\xB1N");  // 城內有 2 名武將
  map.SetGenerals(std::string("\x00\x00", 2));
  EXPECT_TRUE(map.Generals.empty());
  EXPECT_EQ(running.Lines.back().Text, "\xAB\xB0\xA4\xBA\xA8S\xA6\xB3\xAAZ\xB1N");  // 城內沒有武將
  // Fields the message does not hold read as 0.
  map.SetGenerals(std::string("\x03\x00\x05\x00\x00\x00\x10\x00\x20", 9));
  ASSERT_EQ(map.Generals.size(), 3u);
  EXPECT_EQ(map.Generals[0].X, 16);
  EXPECT_EQ(map.Generals[0].Y, 0x20);
  EXPECT_EQ(map.Generals[2].Id, 0);
  EXPECT_EQ(running.Lines.back().Text, "\xAB\xB0\xA4\xBA\xA6\xB3 3 \xA6W\xAAZ\xB1N");
  map.MapLoaded(1234, 5568, 4320, grid);
  EXPECT_TRUE(map.Generals.empty());
  EXPECT_FALSE(map.GeneralsShown);
}

TEST(OverviewTest, WhereTheOverviewMayShow) {
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  TZo_ZoomMap map;
  const struct {
    std::uint32_t charNo;
    std::uint16_t map;
    bool shown;
  } cases[] = {{300, 4801, false},    {300, 4901, true},    {200000, 4901, false}, {200000, 4647, true},
               {200000, 101, false},  {200000, 100, false}, {300, 101, true}};
  for (const auto& c : cases) {
    role.CharNo = c.charNo;
    map.SetMapFlags(c.map);
    EXPECT_EQ(map.CanShow(), c.shown) << c.charNo << " on " << c.map;
  }
  // An area map opened by an item: its sub-scenes 51..60 until another area is entered.
  role.CharNo = 200000;
  map.OpenForArea(1252);
  map.SetMapFlags(1255);
  EXPECT_TRUE(map.CanShow());
  map.SetMapFlags(1352);
  EXPECT_FALSE(map.CanShow());
  map.SetMapFlags(1255);
  EXPECT_FALSE(map.CanShow());
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The banner editor's import: a 48 x 48 in.bmp (2 x 2 blocks, each block's darkest pixel), one
// too small, one past the size limit, one of another depth; the export reads back the same.
TEST(BannerEditorTest, ImportTakesEachBlocksDarkestPixelAndRefusesWhatDoesNotFit) {
  Ensign_FillPalette();
  RgbImage picture(48, 48, 0xFFFFFF);
  picture.Set(1, 1, 0xFFFFFE);  // block (0, 0): nearly white
  for (int y = 46; y < 48; ++y)
    for (int x = 46; x < 48; ++x) picture.Set(x, y, 0x000000);  // block (23, 23): black
  picture.Set(2, 3, 0xFA2020);  // block (1, 1): red beside white
  TEnsignPic pic;
  ASSERT_EQ(Ensign_ImportBitmap(test::EncodeBmp24(picture), pic), EnsignImport::Done);
  EXPECT_EQ(Ensign_GetIndex(pic, 0), Ensign_NearestIndex(0xFFFFFE));
  EXPECT_EQ(EnsignPalette[Ensign_GetIndex(pic, 23 * 24 + 23)], 0x0000);
  EXPECT_EQ(Ensign_GetIndex(pic, 1 * 24 + 1), Ensign_NearestIndex(0xFA2020));
  EXPECT_EQ(Ensign_NearestIndex(0x0000FF), 1);  // pure blue: the see-through index
  // Too small, too large (refused from its header, before any decoding), not 24 bits, not a bitmap.
  EXPECT_EQ(Ensign_ImportBitmap(test::EncodeBmp24(RgbImage(23, 100)), pic), EnsignImport::TooSmall);
  Bytes huge = test::EncodeBmp24(RgbImage(24, 24));
  huge[18] = 0x61, huge[19] = 0x09;  // 2,401 pixels wide
  EXPECT_EQ(Ensign_ImportBitmap(huge, pic), EnsignImport::TooLarge);
  Bytes depth = test::EncodeBmp24(RgbImage(24, 24));
  depth[28] = 8;
  EXPECT_EQ(Ensign_ImportBitmap(depth, pic), EnsignImport::Not24Bit);
  EXPECT_EQ(Ensign_ImportBitmap(Bytes(10, 'B'), pic), EnsignImport::NotBitmap);
  // The export is a 24 x 24 bitmap of the shown colours.
  const auto back = Bmp_Decode(Ensign_ExportBitmap(pic));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 24);
  EXPECT_EQ(back->At(23, 23), 0x000000u);
  EnsignPalette.fill(0);
}

// Ten samples on a page of eight: the arrows move the thumb a sample at a time within the two
// that can scroll, the thumb's place names the first visible sample, and a slot loads the sample
// it shows into the drawing cells.
// A sample file shorter than a banner stops the editor from opening.
TEST(BannerEditorTest, AShortSampleKeepsTheEditorShut) {
  test::TempInstall install;
  Ensign_FillPalette();
  install.Write("ensign/Sample0.Ens", std::string(TEnsignPic::kBytes, '\0'));
  install.Write("ensign/Sample1.Ens", std::string(TEnsignPic::kBytes - 1, '\0'));
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  TEnsignHandle banners;
  EXPECT_THROW(banners.OpenEditor(), ReadError);
  EXPECT_EQ(g_DrawEnsignForm, nullptr);
}

TEST(BannerEditorTest, TheSamplesScrollByTheirThumb) {
  test::TempInstall install;
  Ensign_FillPalette();
  for (int n = 0; n < 10; ++n) {
    TEnsignPic pic;
    Ensign_SetIndex(pic, 0, static_cast<std::uint8_t>(n + 2));
    install.Write("ensign/Sample" + std::to_string(n) + ".Ens",
                  std::string_view(reinterpret_cast<const char*>(pic.Bytes.data()), pic.Bytes.size()));
  }
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  TDrawEnsignForm editor(false);
  editor.SetVisible(true);
  ASSERT_EQ(editor.Samples.size(), 10u);
  const auto click = [&](int x, int y) { editor.DoLeftButtonDown(0, editor.Left + x, editor.Top + y); };
  const auto firstShown = [&] {
    editor.Update(handler);
    return editor.FirstSample;
  };
  EXPECT_EQ(firstShown(), 0);
  click(275, 363);  // right arrow, three times: only two samples lie beyond the page
  click(275, 363);
  click(275, 363);
  EXPECT_EQ(firstShown(), 2);
  EXPECT_EQ(editor.SampleThumb->Left, editor.SampleThumb->MaxPos);
  click(62, 363);  // left arrow
  EXPECT_EQ(firstShown(), 1);
  click(61 + 28 * 3 + 4, 333);  // slot 3 shows sample 4
  EXPECT_EQ(Ensign_GetIndex(editor.Working, 0), 6);
  EXPECT_EQ(editor.Cells[0]->Colour, EnsignPalette[6]);
  editor.SampleThumb->Left = editor.SampleThumb->MinPos;  // the thumb dragged back to the start
  EXPECT_EQ(firstShown(), 0);
  EnsignPalette.fill(0);
}

// The OK and cancel buttons' pictures hold their raised and pressed faces side by side: the editor
// shows the raised face only, inside its own rectangle. The sample rail's arrows stand at its ends.
TEST(BannerEditorTest, ItsButtonsShowTheirFirstFaceOnly) {
  test::HeadlessUi ui;
  std::vector<std::uint16_t> faces(112 * 28);
  for (std::size_t i = 0; i < faces.size(); ++i) faces[i] = i % 112 < 56 ? 0x1234 : 0x4321;
  ui.UsePictures({{"btn_Yes2", 112, 28, faces},
                  {"btn_NO2", 112, 28, faces},
                  {"417barlft", 10, 10, std::vector<std::uint16_t>(100, 0x5555)},
                  {"417barrgt", 10, 10, std::vector<std::uint16_t>(100, 0x6666)}});
  TDrawEnsignForm editor(false);
  editor.SetVisible(true);
  editor.Update(ui.handler);
  for (int y : {318, 350}) {
    EXPECT_EQ(ui.Pixel(editor.Left + 347 + 10, editor.Top + y + 10), 0x1234);
    EXPECT_NE(ui.Pixel(editor.Left + 347 + 56 + 10, editor.Top + y + 10), 0x4321);
  }
  EXPECT_EQ(ui.Pixel(editor.Left + 60 + 5, editor.Top + 361 + 5), 0x5555);
  EXPECT_EQ(ui.Pixel(editor.Left + 273 + 5, editor.Top + 361 + 5), 0x6666);
}

// The import and export buttons take their own clicks and carry their hints; a militia head on a
// simplified-Chinese system gets the upload button's simplified picture.
TEST(BannerEditorTest, TheFileButtonsHintAndTheUploadButtonTakesTheSystemsPicture) {
  test::HeadlessUi ui;
  std::vector<std::uint16_t> plain(56 * 28, 0x1111), simplified(56 * 28, 0x2222);
  ui.UsePictures({{"uploadbtn", 56, 28, plain}, {"uploadbtns", 56, 28, simplified}});
  TDrawEnsignForm head(true);
  head.SetVisible(true);
  ASSERT_NE(head.ImportButton, nullptr);
  ASSERT_NE(head.ExportButton, nullptr);
  EXPECT_TRUE(head.ImportButton->ShowHint);
  EXPECT_EQ(head.ImportButton->Hint, "\xB9\xCF\xAE\xD7\xB6\xD7\xA4J");  // 圖案匯入
  EXPECT_EQ(head.ExportButton->Hint, "\xB9\xCF\xAE\xD7\xB6\xD7\xA5X");  // 圖案匯出
  ui.handler.MouseX = head.Left + 310 + 5;
  ui.handler.MouseY = head.Top + 227 + 5;
  head.Update(ui.handler);
  EXPECT_EQ(ui.handler.UnderMouse, head.ImportButton);
  EXPECT_EQ(ui.Pixel(head.Left + 347 + 10, head.Top + 286 + 10), 0x1111);
  Locale_Override(SystemLocale{4, 2});
  head.Update(ui.handler);
  Locale_Override(std::nullopt);
  EXPECT_EQ(ui.Pixel(head.Left + 347 + 10, head.Top + 286 + 10), 0x2222);
}

TEST(BannerEditorTest, TheFillSpreadsOverOneShownColour) {
  Ensign_FillPalette();
  TEnsignPic pic;
  for (int n = 0; n < 24; ++n) Ensign_SetIndex(pic, 24 * 5 + n, 12);  // a white line across row 5
  Ensign_SetIndex(pic, 0, 1);  // index 1 shows as index 0 does
  Ensign_FillRegion(pic, 24 * 2 + 3, 13);
  EXPECT_EQ(Ensign_GetIndex(pic, 0), 13);
  EXPECT_EQ(Ensign_GetIndex(pic, 24 * 4 + 23), 13);
  EXPECT_EQ(Ensign_GetIndex(pic, 24 * 5 + 7), 12);  // the line stops it
  EXPECT_EQ(Ensign_GetIndex(pic, 24 * 6), 0);
  EnsignPalette.fill(0);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// A mark's note shows under the mouse as a hint of one line per line of the note.
TEST(BigMapMarksTest, AMarksNoteShowsLineByLine) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  TB_BigMap big;
  big.SetVisible(true);
  TMapMarkRec mark;
  mark.X = 100;
  mark.Y = 200;
  mark.Note = "ab\rcd\r";
  big.Marks.push_back(mark);
  ui.handler.MouseX = big.Left + 105;
  ui.handler.MouseY = big.Top + 210;
  ui.dxDraw.Surface().Fill(0x1234);
  big.Update(ui.handler);
  // The ink font's glyphs are solid: the hint's yellow text shows where its lines lie.
  const test::InkBox hint = test::Ink_BoxOf(ui.dxDraw.Surface(), 0xFFE0);
  ASSERT_GT(hint.pixels, 0);
  EXPECT_GE(hint.Height(), 15 + 15);  // two lines, 15 pixels apart
  EXPECT_LE(hint.Width(), 2 * 8);     // each of two letters
}

// Over a war map the two overview windows let the screen beneath show through half of the terrain
// area; the frame picture's body never shows there, only its rim around the area does.
TEST(MapWindowsDrawTest, TheTerrainAreaShowsTheScreenBeneathNotTheFrame) {
  test::HeadlessUi ui;
  constexpr std::uint16_t kFrame = 0x4321, kBeneath = 0x1234;
  ui.UsePictures({{"platoonForm2", 200, 143, std::vector<std::uint16_t>(200 * 143, kFrame)}});
  Tcs_Role role;
  role.CharNo = 300;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  const std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_QMap quick;
  quick.SetVisible(true);
  quick.BuildFromGrid(5568, 4320, grid);
  TZo_ZoomMap zoom;
  zoom.SetVisible(true);
  zoom.MapLoaded(1234, 5568, 4320, grid);
  zoom.Left = 300;
  for (TZo_QMap* map : {&quick, static_cast<TZo_QMap*>(&zoom)}) {
    SCOPED_TRACE(map == &quick ? "quick map" : "overview map");
    ui.dxDraw.Surface().Fill(kBeneath);
    map->Update(ui.handler);
    int frame = 0, beneath = 0;
    for (int r = 0; r < TZo_QMap::kInnerHeight; ++r)
      for (int c = 0; c < TZo_QMap::kInnerWidth; ++c) {
        const std::uint16_t p = ui.Pixel(map->Left + TZo_QMap::kInnerLeft + c, map->Top + TZo_QMap::kInnerTop + r);
        frame += p == kFrame;
        beneath += p == kBeneath;
      }
    EXPECT_EQ(frame, 0);
    EXPECT_GE(beneath, TZo_QMap::kInnerWidth * TZo_QMap::kInnerHeight / 2 - 200);
    EXPECT_EQ(ui.Pixel(map->Left + 5, map->Top + 60), kFrame);
    EXPECT_EQ(ui.Pixel(map->Left + 195, map->Top + 60), kFrame);
    EXPECT_EQ(ui.Pixel(map->Left + 100, map->Top + 1), kFrame);
    EXPECT_EQ(ui.Pixel(map->Left + 100, map->Top + 141), kFrame);
  }
}

// The map windows draw onto the screen's back surface: the overview's picture through its
// checkerboard in both modes, the quick map, the world map with a mark, and the banner editor,
// whose held button paints the cell under the mouse.
TEST(MapWindowsDrawTest, TheWindowsDrawAndTheEditorPaintsUnderTheMouse) {
  TCustomDXDraw dx;
  dx.Initialize();
  ScopedDXDraw installed(&dx);
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Tcs_Role role;
  role.CharNo = 300;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Ensign_FillPalette();
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  grid[0] = 4;

  TZo_ZoomMap zoom;
  zoom.SetVisible(true);
  zoom.MapLoaded(1234, 5568, 4320, grid);
  zoom.Update(handler);
  EXPECT_EQ(dx.Surface().PixelAt(600 + 13, 4), zoom.Overview.At(0, 0));
  EXPECT_EQ(dx.Surface().PixelAt(600 + 14, 4), 0);  // see-through
  zoom.Mode = 1;
  zoom.Update(handler);
  zoom.DoRightButtonDown(0, 600 + 5, 50);  // the left edge folds it
  EXPECT_TRUE(zoom.Folded);
  zoom.Update(handler);

  TZo_QMap quick;
  quick.SetVisible(true);
  quick.BuildFromGrid(5568, 4320, grid);
  quick.Update(handler);
  // The quick map's own checkerboard: window points with x + y odd are see-through, so terrain
  // pixels whose column + row is odd are drawn (inside the view's frame).
  dx.Surface().Fill(0x1234);
  quick.Update(handler);
  EXPECT_EQ(dx.Surface().PixelAt(600 + 13 + 4, 4 + 5), quick.Reduced.At(4, 5));
  EXPECT_EQ(dx.Surface().PixelAt(600 + 13 + 3, 4 + 6), quick.Reduced.At(3, 6));
  EXPECT_EQ(dx.Surface().PixelAt(600 + 13 + 3, 4 + 5), 0x1234);  // see-through

  TB_BigMap big;
  big.SetVisible(true);
  TMapMarkRec mark;
  mark.X = 100;
  mark.Y = 100;
  mark.Note = "here\r";
  big.Marks.push_back(mark);
  handler.MouseX = 110;
  handler.MouseY = 110;
  big.Update(handler);
  EXPECT_EQ(handler.UnderMouse, &big);
  handler.MouseX = 150;  // over the spot of place 0: its hints
  handler.MouseY = 200;
  big.Update(handler);
  big.DoLeftButtonDown(0, 770, 5);  // the close button, drawn pressed before the map goes
  big.Update(handler);
  EXPECT_TRUE(big.ClosePressed);

  TDrawEnsignForm editor(false);
  editor.SetVisible(true);
  editor.PickColour(11);  // index 12, white
  handler.MouseX = editor.Left + 39 + 11 * 2 + 5;
  handler.MouseY = editor.Top + 58 + 5;
  editor.Update(handler);
  // The cell under the mouse takes the press, as the window manager hands it on.
  auto* cell = dynamic_cast<TGrid*>(handler.UnderMouse);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->CellNo, 2);
  EXPECT_EQ(cell->HoverCursor, 37);  // over the drawing the mouse shows the tool: the pen
  cell->DoLeftButtonDown(0, handler.MouseX, handler.MouseY);
  editor.Update(handler);
  EXPECT_EQ(Ensign_GetIndex(editor.Working, 2), 12);
  editor.Update(handler);
  EXPECT_EQ(dx.Surface().PixelAt(editor.Left + 39 + 22, editor.Top + 58), 0xFFFF);
  cell->DoLeftButtonUp(0, handler.MouseX, handler.MouseY);
  EXPECT_FALSE(editor.Pressed);
  // The eraser's and the fill's cursors, on the drawing and on the palette, and between cells.
  editor.SelectTool(TDrawEnsignForm::kEraser);
  editor.Update(handler);
  EXPECT_EQ(dynamic_cast<Twb_GrBasic*>(handler.UnderMouse)->HoverCursor, 38);
  handler.MouseX = editor.Left + 345;  // a palette cell
  handler.MouseY = editor.Top + 100;
  editor.SelectTool(TDrawEnsignForm::kFill);
  editor.Update(handler);
  EXPECT_EQ(dynamic_cast<Twb_GrBasic*>(handler.UnderMouse)->HoverCursor, 36);
  handler.MouseX = editor.Left + 343 + 15;  // the gap between two palette cells
  editor.Update(handler);
  EXPECT_EQ(handler.UnderMouse, &editor);
  EXPECT_EQ(editor.HoverCursor, 36);
  handler.MouseX = editor.Left + 380;  // the buttons
  handler.MouseY = editor.Top + 330;
  editor.Update(handler);
  EXPECT_EQ(editor.HoverCursor, 0);
  // A palette cell's press picks its colour and puts the eraser away.
  editor.SelectTool(TDrawEnsignForm::kEraser);
  editor.PaletteCells[5]->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(editor.Colour, 6);
  EXPECT_EQ(editor.Tool, TDrawEnsignForm::kPen);
  EXPECT_EQ(editor.Cells[0]->CursorKind, TDrawEnsignForm::kPen);
  EnsignPalette.fill(0);
}

// A dragged editor snaps to the screen's edges and to the middle column instead of stopping at
// them.
TEST(BannerEditorTest, ADraggedWindowSnapsToTheEdges) {
  const struct {
    int left, top, wantLeft, wantTop;
  } cases[] = {
      {-300, 100, -307, 100},  // its right part's edge near the screen's left
      {15, 10, 0, 0},           // the screen's top-left corner
      {-430, 100, -432, 100},   // almost off the screen: a strip of 10 stays
      {500, 100, 493, 100},     // the middle column
      {350, 100, 358, 100},     // the right edge
      {775, 100, 790, 100},
      {200, 190, 200, 198},     // the bottom edge
      {200, 150, 200, 150},     // nowhere near an edge
  };
  for (const auto& c : cases) {
    int left = c.left, top = c.top;
    Ensign_SnapDrag(left, top, 442, 402);
    EXPECT_EQ(left, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(top, c.wantTop) << c.left << "," << c.top;
  }
}

}  // namespace
}  // namespace qel
