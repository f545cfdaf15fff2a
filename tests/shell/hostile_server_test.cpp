// The client in the game against a server that sends what a hostile one would, and over damaged
// install files: each case runs the client's own paths from the message on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client_session.h"
#include "common/byte_io.h"
#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "maps/ensign_handle.h"
#include "ui/ensign_pic.h"
#include "media/damaged_files.h"
#include "media/mrg_file.h"
#include "nation/coach_form.h"
#include "panels/running_form.h"
#include "platform/file_calls.h"
#include "platform/paths.h"
#include "render/map_load.h"
#include "shell/game_manager.h"
#include "shell/map_ctrl.h"
#include "support/full_disk.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/poll_until.h"
#include "support/shell_writers.h"
#include "support/prompt_lines.h"
#include "support/world_wire.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ServerStep;

class HostileServer : public ::testing::Test, public test::ClientSession {
 protected:
  // In the game, on map 101 at (500, 400).
  void EnterGameOnMap101() {
    ASSERT_TRUE(Start());
    EnterGame();
    Send(test::World_EnterMap(101, 500, 400, 2));
    ASSERT_TRUE(RunUntil([] { return g_Role && g_Role->MapNo == 101; }));
  }
  void Send(const test::WorldMessage& m) { server.Play({ServerStep::Send(m.code, m.payload)}); }
  void Send(std::int32_t code, const std::string& payload) { server.Play({ServerStep::Send(code, payload)}); }
  // The "damaged install file" lines of standard error.
  static std::string DamagedLines(const std::string& said) {
    std::istringstream lines(said);
    std::string out, line;
    while (std::getline(lines, line))
      if (line.starts_with("damaged install file")) out += line + "\n";
    return out;
  }
  static std::string Long(std::int32_t v) {
    ByteWriter w;
    w.I32(v);
    return std::string(w.Data().begin(), w.Data().end());
  }
};

// An answer that nothing asked for writes nothing anywhere, whatever server it names; a real
// synchronisation writes its two files once, into the folder of the server that announced itself.
TEST_F(HostileServer, ABannerBurstWritesAtMostOnceIntoTheAnnouncedFolder) {
  EnterGameOnMap101();
  ASSERT_NE(g_EnsignHandle, nullptr);
  std::vector<ServerStep> burst;
  for (int n = 0; n < 256; ++n) burst.push_back(ServerStep::Send(42, std::string{'\x02', static_cast<char>(n)}));
  server.Play(burst);
  const std::uint64_t before = File_ChangeCount();
  Frames(60);
  ASSERT_TRUE(server.ScriptDone());
  EXPECT_EQ(File_ChangeCount(), before);
  EXPECT_FALSE(std::filesystem::exists(env.install.Root() + "ensign"));
  // Server 5 announces banner 1 at version 1; the compare asks for it, and the answer naming
  // server 9 is kept under server 5.
  std::string versions(800, '\0');
  versions[0] = 1;
  std::string answer{'\x02', '\x09', '\x01', '\x00', '\x00', '\xB0', '\x01'};
  answer += std::string(432, '\x11');
  server.Play({ServerStep::Send(42, std::string{'\x01', '\x05'} + versions), ServerStep::Send(42, "\x04"),
               ServerStep::Await(39, 2), ServerStep::Send(42, answer), ServerStep::Send(42, answer)});
  ASSERT_TRUE(RunUntil([this] { return server.ScriptDone(); }));
  Frames(10);
  EXPECT_EQ(File_ChangeCount() - before, 2u);
  g_EnsignHandle->FinishSaving();
  EXPECT_EQ(env.install.Read("ensign/server5/Versions.dat"), versions);
  EXPECT_EQ(env.install.Read("ensign/server5/EnsignsData.aed").size(), 345600u);
  EXPECT_FALSE(std::filesystem::exists(env.install.Root() + "ensign/server9"));
  for (TEnsignPic& pic : EnsignTable) pic = {};
}

// Fame and merit from the server at the ends of their range: the shown difference is the whole one.
TEST_F(HostileServer, RewardDifferencesAtTheExtremesAreShownWhole) {
  EnterGameOnMap101();
  ASSERT_NE(g_ShortMsgForm, nullptr);
  const auto shown = [] {
    std::string all;
    for (const std::string& line : g_ShortMsgForm->Lines) all += line + "|";
    return all;
  };
  Send(32, "\x01\x02" + Long(2147483647));
  ASSERT_TRUE(RunUntil([] { return g_Role->Reputation == 2147483647; }));
  Send(32, "\x01\x02" + Long(-2147483647 - 1));
  ASSERT_TRUE(RunUntil([] { return g_Role->Reputation == -2147483647 - 1; }));
  EXPECT_NE(shown().find("-4294967295"), std::string::npos) << shown();
  Send(32, std::string("\x03\x00", 2) + Long(-2147483647 - 1) + std::string("\x00\x00", 2));
  Send(32, std::string("\x03\x00", 2) + Long(2147483647) + std::string("\x00\x00", 2));
  ASSERT_TRUE(RunUntil([] { return g_Role->Merit == 2147483647; }));
  EXPECT_NE(shown().find("4294967295"), std::string::npos) << shown();
}

// A flood of letters: every letter is kept, and the settings file is written at most once a
// second, holding the last letter a second after it came.
TEST_F(HostileServer, ALetterFloodCostsOneSettingsWriteASecond) {
  EnterGameOnMap101();
  ASSERT_NE(g_GameManager, nullptr);
  const std::uint64_t writesBefore = File_ChangeCount();
  std::vector<ServerStep> flood;
  std::string last;
  for (int n = 0; n < 150; ++n) {
    last = "flood" + std::to_string(n);
    const std::string sender = "Spam", body = "x";
    flood.push_back(ServerStep::Send(19, "\x01" + std::string(1, static_cast<char>(sender.size())) + sender +
                                             std::string(1, static_cast<char>(last.size())) + last +
                                             std::string(1, static_cast<char>(body.size())) + body + "\x0C\x0F\x0A\x1E"));
  }
  server.SetChunks({64});  // a few letters a frame, over some seconds
  server.Play(flood);
  int frames = 0;
  while (!server.ScriptDone() && frames < 2000) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(server.ScriptDone());
  Frames(60);  // more than a second after the last letter
  const std::uint64_t writes = File_ChangeCount() - writesBefore;
  EXPECT_GE(writes, 1u);
  EXPECT_LE(writes, static_cast<std::uint64_t>((frames + 60) * 20 / 1000 + 1)) << frames << " frames";
  const std::string path =
      Path_Resolve(TGameSetsFile::FileName(g_StageCtrl->ServerNumber, static_cast<std::uint32_t>(g_Role->CharNo)));
  ASSERT_TRUE(test::PollUntil(
      [&] {
        const auto data = File_Read(path);
        return data && std::string(data->begin(), data->end()).find(last) != std::string::npos;
      },
      [] {}));
}

// A settings file that cannot be written (a full disk): the prompt line says so at the save, the
// file stays as it was, the next save tries again, and when the last save of the game failed its
// end says so in a box.
TEST_F(HostileServer, AFailedSettingsSaveIsToldKeepsTheFileAndIsTriedAgain) {
  test::FullDisk disk(env.install.Root() + "Save");
  EnterGameOnMap101();
  const std::string name = TGameSetsFile::FileName(g_StageCtrl->ServerNumber, static_cast<std::uint32_t>(g_Role->CharNo));
  const std::string path = Path_Resolve(name);
  const auto letter = [&](const std::string& title) {
    const std::string sender = "Pen";
    Send(19, "\x01" + std::string(1, static_cast<char>(sender.size())) + sender + std::string(1, static_cast<char>(title.size())) +
                 title + "\x01x\x0C\x0F\x0A\x1E");
    Frames(60);  // the save is handed to its writer within a second
  };
  const auto saved = [&] { return File_ReadText(path).value_or(""); };
  // The writer's outcome is told on a frame after its thread is done.
  const auto until = [&](const std::function<bool()>& done) { return test::PollUntil(done, [&] { Frame(); }); };
  const auto told = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // 設定存檔失敗：Qel....Sav
  const std::string notSaved = "\xB3\x5D\xA9\x77\xA6\x73\xC0\xC9\xA5\xA2\xB1\xD1\xA1\x47" + name.substr(name.rfind('\\') + 1);
  letter("first");
  ASSERT_TRUE(until([&] { return saved().find("first") != std::string::npos; }));
  Frames(2);
  const std::string before = saved();
  EXPECT_FALSE(told(test::TakePromptLines(*g_RunningForm), notSaved));

  disk.Fill(16 * 1024);
  letter("second");
  ASSERT_TRUE(until([&] { return g_GameManager->SettingsSaveFailed(); }));
  EXPECT_TRUE(told(test::TakePromptLines(*g_RunningForm), notSaved));
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(Dir_List("save", "*.tmp*"), std::vector<std::string>{});

  disk.Free();
  letter("third");
  ASSERT_TRUE(until([&] { return !g_GameManager->SettingsSaveFailed(); }));
  EXPECT_NE(saved().find("second"), std::string::npos);
  EXPECT_NE(saved().find("third"), std::string::npos);
  EXPECT_FALSE(told(test::TakePromptLines(*g_RunningForm), notSaved));

  // The game's end writes them once more; when that fails, a box tells what was lost.
  disk.Fill(16 * 1024);
  env.messages.shown.clear();
  form.reset();
  // 最後一次設定存檔失敗，本次遊戲的設定與信件未能保存：
  EXPECT_EQ(env.messages.shown,
            std::vector<std::string>{std::string("\xB3\xCC\xAB\xE1\xA4\x40\xA6\xB8\xB3\x5D\xA9\x77\xA6\x73\xC0\xC9\xA5\xA2\xB1\xD1\xA1\x41"
                                                 "\xA5\xBB\xA6\xB8\xB9\x43\xC0\xB8\xAA\xBA\xB3\x5D\xA9\x77\xBB\x50\xAB\x48\xA5\xF3\xA5\xBC\xAF\xE0"
                                                 "\xAB\x4F\xA6\x73\xA1\x47") +
                                     name});
  EXPECT_NE(File_ReadText(path).value_or("").find("third"), std::string::npos);
}

// Moving a settings file aside is refused (a folder that lets no name change, say), other writes
// are not.
int RenameRefusingSettingsAside(const char* from, const char* to) {
  if (std::string_view(to).find(".Sav.bad") != std::string_view::npos) {
    errno = EBUSY;
    return -1;
  }
  return FileCalls_System().rename(from, to);
}

// A settings file the client cannot read (a newer layout's) and cannot move aside is the only copy
// of those settings: the prompt line says they will not be saved, no save writes over the file
// (each says it failed, as the end's box does), and once the file can be moved aside the next save
// keeps it as "<name>.bad" and writes the game's own.
TEST_F(HostileServer, AnUnreadableSettingsFileIsNeverSavedOver) {
  const std::string file = "Save/Qel0000000000012.Sav";  // the test server's character
  Bytes newer = test::GameSetsFile(6, 60000, Bytes(60000, 0x33));
  newer.resize(100000, 0x33);
  const std::string unreadable(newer.begin(), newer.end());
  env.install.Write(file, unreadable);
  const FileCalls refusing{FileCalls_System().write, FileCalls_System().fsync, RenameRefusingSettingsAside,
                           FileCalls_System().link};
  const FileCalls* previous = FileCalls_SetOverride(&refusing);
  EnterGameOnMap101();
  Frames(2);
  const std::string name = TGameSetsFile::FileName(g_StageCtrl->ServerNumber, static_cast<std::uint32_t>(g_Role->CharNo));
  ASSERT_EQ(name, "Save\\Qel0000000000012.Sav");
  const auto told = [](const std::string& line) {
    const std::vector<std::string> lines = test::TakePromptLines(*g_RunningForm);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // 設定檔無法讀取，本次設定不存檔
  EXPECT_TRUE(told("\xB3\x5D\xA9\x77\xC0\xC9\xB5\x4C\xAA\x6B\xC5\xAA\xA8\xFA\xA1\x41\xA5\xBB\xA6\xB8\xB3\x5D\xA9\x77\xA4\xA3\xA6\x73\xC0\xC9"));
  const auto letter = [&](const std::string& title) {
    const std::string sender = "Pen";
    Send(19, "\x01" + std::string(1, static_cast<char>(sender.size())) + sender + std::string(1, static_cast<char>(title.size())) +
                 title + "\x01x\x0C\x0F\x0A\x1E");
    Frames(60);
  };
  letter("first");
  // 設定存檔失敗：Qel....Sav
  EXPECT_TRUE(told("\xB3\x5D\xA9\x77\xA6\x73\xC0\xC9\xA5\xA2\xB1\xD1\xA1\x47" + name.substr(name.rfind('\\') + 1)));
  EXPECT_TRUE(g_GameManager->SettingsSaveFailed());
  EXPECT_EQ(env.install.Read(file), unreadable);

  FileCalls_SetOverride(previous);
  letter("second");
  ASSERT_TRUE(test::PollUntil([] { return !g_GameManager->SettingsSaveFailed(); }, [&] { Frame(); }));
  EXPECT_EQ(env.install.Read(file + ".bad"), unreadable);
  ASSERT_TRUE(test::PollUntil([&] { return env.install.Read(file).find("second") != std::string::npos; }, [&] { Frame(); }));
}

// A maze whose room file is damaged is named, and the character stays where it was.
TEST_F(HostileServer, ADamagedMazeFileKeepsTheCurrentMapAndIsNamed) {
  EnterGameOnMap101();
  const std::string place = g_MapCtrl->PlaceNameText;
  // Empty, garbage and cut in half.
  const Bytes whole = test::BuildMazeFile({test::MazeRoomSpec{}});
  const std::string half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  for (const std::string& damaged : {std::string(), std::string(40, '\x5A'), half}) {
    SCOPED_TRACE(damaged.size());
    env.install.Write("Map/Maze01.Maz", damaged);
    DamagedFile_Forget();
    testing::internal::CaptureStderr();
    Send(test::World_EnterMap(4901, 900, 800, 4));
    Frames(20);
    EXPECT_EQ(DamagedLines(testing::internal::GetCapturedStderr()), "damaged install file: Map\\Maze01.Maz\n");
    EXPECT_EQ(g_Role->MapNo, 101);
    EXPECT_EQ(g_Role->PosX, 500);
    EXPECT_EQ(g_Role->PosY, 400);
    EXPECT_EQ(g_MapCtrl->MapNumber, 101);
    EXPECT_EQ(g_MapCtrl->PlaceNameText, place);
  }
  DamagedFile_Forget();
}

// With a damaged battle file the game goes on, and the historic battles it names are refused: the
// battle list the server offers is not shown, a notice says why.
TEST_F(HostileServer, ADamagedBattleFileRefusesTheHistoricBattles) {
  env.install.Write("dat/cs_WarBtl.wcl", std::string(300, '\x5A'));
  DamagedFile_Forget();
  testing::internal::CaptureStderr();
  EnterGameOnMap101();
  EXPECT_EQ(DamagedLines(testing::internal::GetCapturedStderr()), "damaged install file: Dat\\cs_WarBtl.wcl\n");
  ASSERT_TRUE(g_CoachForm && g_ShortMsgForm);
  BattleList.clear();
  // One battle, number 1, open to the attackers.
  Send(103, std::string("\x05\x02\x01\x02\x00\x07\x00\x01\x00\x01\x00\x00", 12));
  const auto noticed = [] {
    for (const std::string& line : g_ShortMsgForm->Lines)
      if (line.find("\xB5L\xAAk\xB0\xD1\xA5[") != std::string::npos) return true;  // 無法參加
    return false;
  };
  ASSERT_TRUE(RunUntil(noticed));
  EXPECT_FALSE(g_CoachForm->Visible);
  EXPECT_TRUE(BattleList.empty());
  DamagedFile_Forget();
}

// An object archive whose picture lies past its end is the file named, not the map's archive,
// and the map loads without that picture.
TEST_F(HostileServer, ADamagedObjectArchiveIsTheOneNamed) {
  env.install.Write("upobj/upobj0.dat", test::BuildUpObjCatalogue({"hut hut.bmp 1 UPOBJ_SINGLE 0"}));
  env.install.Write("upobj/grdupobj0.col", test::BuildColFile(2, {{"hut.bmp", test::MakeCut(0, 0, 32, 48)}}));
  // The archive's index is whole; the picture it lists lies past the file's end.
  const Bytes hut = test::EncodeRawPic(32, 48, std::vector<std::uint16_t>(32 * 48, 1));
  const Bytes whole = test::MrgWriter().Add("hut", hut, kMrgRaw).Build();
  env.install.Write("upobj/obj.mrg", Bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(hut.size())));
  test::MrgWriter maps;
  maps.Add(Tcs_MapCtrl::MapFileName(101), test::BuildMapEntry(3, 1000, 800, 400, 0, {{"hut.bmp", 160, 16, 0}}));
  env.install.Write("Map/m1.mrg", maps.Build());
  DamagedFile_Forget();
  testing::internal::CaptureStderr();
  EnterGameOnMap101();
  Frames(10);
  EXPECT_EQ(DamagedLines(testing::internal::GetCapturedStderr()), "damaged install file: upobj\\obj.mrg\n");
  EXPECT_EQ(Map_State().LastLoadedMap, 101);
  DamagedFile_Forget();
}

}  // namespace
}  // namespace qel
