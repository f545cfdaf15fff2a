// The client's start-up as a whole: the checks of the main window in their order, the game
// manager's construction and the frame, run headless on a fake clock in a generated install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/damaged_files.h"
#include "media/direct_draw_surface.h"
#include "media/sound_form.h"
#include "platform/paths.h"
#include "render/ai_path.h"
#include "render/mainrole.h"
#include "render/walk_grid.h"
#include "shell/battle_file.h"
#include "shell/frame_times.h"
#include "shell/game_manager.h"
#include "shell/handoff.h"
#include "shell/main_form.h"
#include "shell/stage_ctrl.h"
#include "support/font_writer.h"
#include "support/headless.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/shell_writers.h"
#include "support/unique_name.h"
#include "world/npc_manager.h"

namespace qel {
namespace {

using test::MrgWriter;

// Starts the client's main window against a generated install and checks what each step leaves
// behind in the shell globals, the message boxes, the files and the drawn surface. FormCreate
// checks the arguments and the install and may refuse. InitializeDisplay then builds the display,
// the game manager and the stage, DXTimer1Timer is called by hand for each frame, and FormDestroy
// takes everything down. Time passes only when a test advances the fake clock. The shell globals
// outlive a form, so the fixture resets them around each test, and tests that start several forms
// reset them in between where needed.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    // One byte under one name is enough: the start needs these archives to exist and open, and
    // tests that look at pictures write their own over them.
    const Bytes marker = {0};
    for (const char* a : {"Pic/menu19.mrg", "Pic/item15.mrg", "role/npc14.mrg", "role/role9904.mrg", "Sound/Sounds.mrg",
                          "Sound/sounds2.mrg", "Sound/sounds3.mrg", "Sound/sounds4.mrg", "Sound/sounds5.mrg", "Pic/NpcFace.Mrg",
                          "Pic/NpcFace1.Mrg", "Pic/NpcFace2.Mrg", "Pic/NpcFace3.Mrg", "Pic/NpcFace4.Mrg",
                          "dat/evt1.mrg", "dat/evt2.mrg"})
      env.install.Write(a, MrgWriter().Add("x", marker).Build());
    // The battle file and both fonts are read while the game manager is built. The tests for
    // damage replace them with cut or empty ones.
    env.install.Write("dat/cs_WarBtl.wcl", test::BattleFile(1, {"Alpha"}, {}));
    env.install.Write(test::FontFileName(test::FontWriter::kSmall, false),
                      test::FontWriter(test::FontWriter::kSmall).Build());
    env.install.Write(test::FontFileName(test::FontWriter::kLarge, false),
                      test::FontWriter(test::FontWriter::kLarge).Build());
  }
  void TearDown() override { Shell() = ShellGlobals{}; }

  // A splash archive whose three pictures are one flat colour.
  void WriteSplash(std::uint8_t red) {
    test::JpegSpec spec{.width = 800, .height = 600, .components = 3, .quality = 100};
    // Only the first component carries the colour, so a pixel that shows green or blue cannot come
    // from this picture.
    Bytes jpeg = test::EncodeJpeg(spec, [&](int, int, int c) -> std::uint8_t { return c == 0 ? red : 0; });
    env.install.Write("Pic/NewInfo.mrg",
                      MrgWriter().Add("start01", jpeg).Add("start02", jpeg).Add("start03", jpeg).Build());
  }

  test::Headless env;
};

TEST_F(MainFormTest, FirstArgumentMustBeOne) {
  // A missing argument, another number and a number with something after it are refused alike: the
  // text must be exactly 1.
  for (const auto& args : {std::vector<std::string>{"corvane"}, std::vector<std::string>{"corvane", "2"},
                           std::vector<std::string>{"corvane", "1x"}}) {
    Shell() = ShellGlobals{};
    TForm1 form;
    EXPECT_FALSE(form.FormCreate(args));
    EXPECT_TRUE(form.Closing);
    EXPECT_EQ(Shell().ExitStatus, 2);
  }
  EXPECT_TRUE(env.messages.shown.empty());
  // The reason goes to standard error in one line, with the status.
  testing::internal::CaptureStderr();
  // ReportExit takes the status and reason from the shell globals, which still hold those of the
  // loop's last refusal.
  EXPECT_EQ(TForm1::ReportExit(), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "corvane: start the client as \"corvane 1\" (the updater and the launcher start it so)\n");
}

TEST_F(MainFormTest, OutsideAnInstallFolderItSaysSoAndLooksForNothing) {
  // The folder lies inside the install but has no Pic folder of its own, and that is what the
  // check goes by.
  const std::string elsewhere = env.install.Root() + "build/";
  std::filesystem::create_directories(elsewhere);
  Path_SetProgramFolder(elsewhere);
  TForm1 form;
  EXPECT_FALSE(form.FormCreate({"corvane", "1"}));
  // The program folder is set for the whole process, so it is put back before the results are
  // checked.
  Path_SetProgramFolder(env.install.Root());
  EXPECT_TRUE(env.messages.shown.empty());  // not the message about installing new data
  // Status 1 stands for a failed start, as opposed to 2 for wrong arguments.
  EXPECT_EQ(Shell().ExitStatus, 1);
  EXPECT_EQ(Shell().ExitReason, elsewhere + " is not an install folder (it has no Pic folder)");
  // The refusal comes before anything is written: no save folder may appear in a place that is not
  // an install.
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "save"));
}

TEST_F(MainFormTest, SecondArgumentIsTheEditionNoticeOrTheChannel) {
  {
    TForm1 form;
    // The word is recognised in any mix of capitals and small letters. It brings up one notice,
    // the start goes on, and it is not taken for a channel id.
    ASSERT_TRUE(form.FormCreate({"corvane", "1", "vER"}));
    EXPECT_EQ(env.messages.shown.size(), 1u);
    EXPECT_TRUE(Shell().ChannelId.empty());
  }
  TForm1 form;
  // The padding guarantees 16 characters however short the unique id is. With XYZ added the
  // argument has 19, and FormCreate must keep the first 16.
  const std::string id16 = (test::UniqueChannelId("cut") + "0123456789abcdef").substr(0, 16);
  ASSERT_TRUE(form.FormCreate({"corvane", "1", id16 + "XYZ"}));
  EXPECT_EQ(Shell().ChannelId, id16);
  EXPECT_EQ(form.InputMethodName, "\xAD^\xBC\xC6");
}

TEST_F(MainFormTest, MissingArchivesEndTheStart) {
  std::filesystem::remove(env.install.Root() + "role/npc14.mrg");
  // A missing npc14.mrg leads to a question, not a plain message, and answering no ends the start.
  env.messages.confirmAnswer = false;
  {
    TForm1 form;
    EXPECT_FALSE(form.FormCreate({"corvane", "1"}));
    EXPECT_EQ(env.messages.asked.size(), 1u);
  }
  EXPECT_EQ(Shell().ExitStatus, 1);
  Shell().ExitStatus = 0;
  // Both archives are missing now. Only menu19.mrg is reported, and the number of questions stays
  // at one, so its check comes earlier and ends the start by itself.
  std::filesystem::remove(env.install.Root() + "Pic/menu19.mrg");
  TForm1 form;
  EXPECT_FALSE(form.FormCreate({"corvane", "1"}));
  EXPECT_EQ(env.messages.shown.size(), 1u);
  EXPECT_EQ(env.messages.asked.size(), 1u);
  EXPECT_EQ(Shell().ExitReason, "missing install file Pic\\menu19.mrg");
}

TEST_F(MainFormTest, WindowModeFileIsReadAndRewritten) {
  // Byte 2 means windowed here, as byte 0 does, but the client itself writes 0. Starting from 2
  // makes it visible whether the file was rewritten.
  env.install.Write("Save/WinMod.save", std::string(1, '\x02'));
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  EXPECT_FALSE(Shell().FullScreenChoice);
  form.InitializeDisplay();
  // FormDestroy looks at the running programs and rewrites the file only when no other client is
  // among them.
  env.programs.Set({"corvane"});  // this client alone
  form.FormDestroy();
  EXPECT_EQ(env.install.Read("Save/WinMod.save"), std::string(1, '\x00'));
  env.install.Write("Save/WinMod.save", std::string(1, '\x01'));
  EXPECT_TRUE(TForm1::ReadWindowMode());
}

TEST_F(MainFormTest, OnlyTheLastRunningClientRewritesTheWindowModeFile) {
  env.install.Write("Save/WinMod.save", std::string(1, '\x02'));
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  form.InitializeDisplay();
  // The second entry differs in capitals and has an ending, and still counts as a client. The file
  // therefore keeps its byte 2.
  env.programs.Set({"corvane", "CORVANE.exe"});  // this client and another one
  form.FormDestroy();
  EXPECT_EQ(env.install.Read("Save/WinMod.save"), std::string(1, '\x02'));
}

TEST_F(MainFormTest, SplashIsDrawnThenTheLoginStageFollows) {
  WriteSplash(255);
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  form.InitializeDisplay();
  ASSERT_NE(g_GameManager, nullptr);
  ASSERT_NE(g_StageCtrl, nullptr);
  // The level comes from the archives in the install, and the sprite database must end up with the
  // same value.
  EXPECT_EQ(Shell().ContentLevel, 8);
  EXPECT_NE(g_WalkGrid, nullptr) << "the map grids exist from the start";
  EXPECT_NE(g_CAIPath, nullptr) << "so do both path searches";
  EXPECT_NE(g_okCAIPath, nullptr);
  // The sprite database opened the role folder's archives and copied the content level.
  ASSERT_NE(g_Mainrole, nullptr);
  EXPECT_EQ(g_Mainrole->ContentLevel, 8);
  // One archive of each class was written by SetUp: role9904.mrg for roles and npc14.mrg for the
  // others.
  EXPECT_EQ(g_Mainrole->Archives(SpriteArchiveClass::Role).size(), 1u);
  EXPECT_EQ(g_Mainrole->Archives(SpriteArchiveClass::Npc).size(), 1u);
  EXPECT_TRUE(form.TimerEnabled());
  form.DXTimer1Timer();
  EXPECT_EQ(g_StageCtrl->CurrentStage, 0);
  const std::uint16_t pixel = form.DXDraw1().Surface().PixelAt(400, 300);
  // The pixel has 5 bits of red, 6 of green and 5 of blue. Full red is 31, and 29 leaves room for
  // JPEG loss. The mask 0x7FF covers green and blue, and its limit 0x41 allows green 2 with blue
  // 1.
  EXPECT_GE(pixel >> 11, 29) << std::hex << pixel;  // red, from the splash picture
  EXPECT_LE(pixel & 0x7FF, 0x41) << std::hex << pixel;
  // The ticks add up to 101 * 20 = 2020 ms, after which the splash must have given way to the
  // login stage.
  for (int i = 0; i < 101; ++i) {
    env.clock.Advance(20);
    form.DXTimer1Timer();
  }
  EXPECT_EQ(g_StageCtrl->CurrentStage, 1);
  EXPECT_TRUE(env.messages.shown.empty());  // every archive the start needs was found
  form.FormDestroy();
  // FormDestroy must clear these globals as well as free the objects, since the next form in the
  // process tests and refills them.
  EXPECT_EQ(g_StageCtrl, nullptr);
  EXPECT_EQ(g_GameManager, nullptr);
  EXPECT_EQ(g_Mainrole, nullptr);
}

TEST_F(MainFormTest, EveryDrawnFrameAgesTheWindowPictures) {
  WriteSplash(0);
  const std::vector<std::uint16_t> pixels(4 * 4, 0x07E0);
  // This replaces the archive from SetUp and has to be in place before the form opens it.
  env.install.Write("Pic/menu19.mrg", MrgWriter().Add("probe", test::EncodeRawPic(4, 4, pixels)).Build());
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  form.InitializeDisplay();
  Twb_CachePicDB* cache = CachePicDB();
  ASSERT_NE(cache, nullptr);
  const int id = cache->FindPicId("probe");
  ASSERT_GE(id, 0);
  cache->DrawPic(id, form.DXDraw1().Surface(), 0, 0, true, 31);
  // The slot is read after drawing, because a picture gets its place in the pool when it is first
  // drawn.
  const int slot = cache->Record(id).slot;
  EXPECT_EQ(cache->SlotAt(slot).useCount, 2);
  // The count starts at 2 and loses one per frame: 1, 0, -1. Nothing draws the picture again in
  // between, so nothing raises it.
  for (int frame = 0; frame < 3; ++frame) {
    env.clock.Advance(20);
    form.DXTimer1Timer();
  }
  EXPECT_EQ(cache->SlotAt(slot).useCount, -1) << "a picture left undrawn for three frames is the first to go";
  form.FormDestroy();
}

// The display class is the one setting: the window picture pool, the video class the item icons
// are sized by and the text renderer all follow it.
TEST_F(MainFormTest, TheDisplayClassSettingSizesThePictureCaches) {
  WriteSplash(0);
  // The settings are shared by the whole process, so the old value is kept and restored at the
  // end. The new one is set before the form is made, because the pool takes its size from it
  // during the start.
  const int kept = GetSettings().displayClass;
  GetSettings().displayClass = 0;
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  form.InitializeDisplay();
  ASSERT_NE(CachePicDB(), nullptr);
  EXPECT_EQ(CachePicDB()->PoolCapacity(), 2 * 7000000);
  ASSERT_NE(g_GameSets, nullptr);
  EXPECT_EQ(g_GameSets->VideoClass, 0);
  form.FormDestroy();
  GetSettings().displayClass = kept;
}

// A battle file that is missing or cannot be read (empty, garbage, cut in half) is named like every
// other damaged install file, and the game goes on: the stage is built, with no box on the way.
TEST_F(MainFormTest, MissingOrDamagedBattleFileIsNamedAndTheStageIsBuilt) {
  const Bytes whole = test::BattleFile(1, {"Alpha", "Beta"}, {{1, "North"}});
  // In order: no file, an empty file, 300 bytes of garbage and the first half of a good file.
  const std::optional<Bytes> cases[] = {std::nullopt, Bytes{}, Bytes(300, 0x5A),
                                        Bytes(whole.begin(), whole.begin() + whole.size() / 2)};
  for (const std::optional<Bytes>& damaged : cases) {
    // A failure is labelled with the file's size, and -1 marks the round without a file.
    SCOPED_TRACE(damaged ? static_cast<int>(damaged->size()) : -1);
    // Each round starts a whole client, so the globals, the list of reported files and the shown
    // messages are cleared first. Otherwise one round's result could be taken for the next one's.
    Shell() = ShellGlobals{};
    if (damaged) env.install.Write("dat/cs_WarBtl.wcl", *damaged);
    else std::filesystem::remove(env.install.Root() + "dat/cs_WarBtl.wcl");
    DamagedFile_Forget();
    env.messages.shown.clear();
    // Capturing starts before the form is made, so a line said in either start-up step is seen.
    testing::internal::CaptureStderr();
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
    form.InitializeDisplay();
    std::istringstream lines(testing::internal::GetCapturedStderr());
    std::string said, line;
    while (std::getline(lines, line))
      if (line.find(" picture: ") == std::string::npos) said += line + "\n";  // the test install's pictures
    // The comparison is exact, so the file must be named once. An empty file counts as damaged,
    // not as missing.
    EXPECT_EQ(said, std::string(damaged ? "damaged" : "missing") + " install file: Dat\\cs_WarBtl.wcl\n");
    EXPECT_FALSE(form.GameManagerFailed);
    ASSERT_NE(g_GameManager, nullptr);
    ASSERT_NE(g_StageCtrl, nullptr);
    ASSERT_NE(g_BattleFile, nullptr);
    // The object exists even when the file does not: it is marked damaged and has no battles, so
    // code that uses it needs no null check.
    EXPECT_TRUE(g_BattleFile->Damaged);
    EXPECT_TRUE(g_BattleFile->Battles().empty());
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_FALSE(Shell().MainWindowCloseRequested);
    form.FormDestroy();
  }
  DamagedFile_Forget();
}

// A font the client cannot go on without that is cut short ends the start: the file is named with
// its path in a box and on standard error, and what the failed start made is gone.
TEST_F(MainFormTest, AShortFontIsNamedInABoxAndEndsTheProgram) {
  const Bytes font = test::FontWriter(test::FontWriter::kSmall).Build();
  env.install.Write(test::FontFileName(test::FontWriter::kSmall, false), Bytes(font.begin(), font.begin() + font.size() / 2));
  // No font stays installed from before, so the start has to read the shortened file.
  Font_Install(nullptr);
  TForm1 form;
  // FormCreate still succeeds, since the file is there. The cut is noticed only when
  // InitializeDisplay loads the font.
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  form.InitializeDisplay();
  EXPECT_TRUE(form.GameManagerFailed);
  // The sound and the sprite database were made on the way to the failure, so the failed start
  // must take them down again and clear their globals.
  EXPECT_EQ(g_GameManager, nullptr);
  EXPECT_EQ(g_Sound, nullptr);
  EXPECT_EQ(g_Mainrole, nullptr);
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_NE(env.messages.shown[0].find("font\\tatpc1.twn"), std::string::npos) << env.messages.shown[0];
  // The one line said on standard error at the end.
  EXPECT_NE(Shell().ExitReason.find("font\\tatpc1.twn"), std::string::npos) << Shell().ExitReason;
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(Shell().ExitStatus, 1);
  form.DXTimer1Timer();  // a tick without a game manager does nothing
  form.FormDestroy();
}

TEST_F(MainFormTest, FullScreenDisplayIsGivenUpWhileInactiveAndRebuilt) {
  WriteSplash(255);
  env.install.Write("Save/WinMod.save", std::string(1, '\x01'));
  TForm1 form;
  ASSERT_TRUE(form.FormCreate({"corvane", "1"}));
  ASSERT_TRUE(form.FullScreen);
  form.InitializeDisplay();
  form.AppDeactivate();
  EXPECT_FALSE(form.DXDraw1().Initialized());
  // There is no surface at this moment, and the tick has to get by without one.
  form.DXTimer1Timer();
  form.AppActivate();
  ASSERT_TRUE(form.DXDraw1().Initialized());
  // The splash background is lost with the display, so activation must make it again. The red
  // pixel below shows that it is drawn, not just allocated.
  ASSERT_NE(g_StageCtrl->Background(), nullptr);
  form.DXTimer1Timer();
  EXPECT_GE(form.DXDraw1().Surface().PixelAt(10, 10) >> 11, 29);

  // While inactive the tick runs but the splash is not ended; back again, its time has passed.
  form.AppDeactivate();
  // Three seconds are more than the splash lasts, yet the inactive tick leaves the stage alone.
  // The clock is not held back, so the first tick after activation ends the splash at once.
  env.clock.Advance(3000);
  form.DXTimer1Timer();
  EXPECT_EQ(g_StageCtrl->CurrentStage, 0);
  form.AppActivate();
  form.DXTimer1Timer();
  EXPECT_EQ(g_StageCtrl->CurrentStage, 1);
  form.FormDestroy();
}

// The upper limits belong to the lower class: 50000 is still class 0 and 80000 still class 1,
// while one more moves up. The same holds for video memory at 6300.
TEST(GameManager, MachineClasses) {
  EXPECT_EQ(Tcs_GameManager::MemoryClassOf(50000), 0);
  EXPECT_EQ(Tcs_GameManager::MemoryClassOf(50001), 1);
  EXPECT_EQ(Tcs_GameManager::MemoryClassOf(80000), 1);
  EXPECT_EQ(Tcs_GameManager::MemoryClassOf(80001), 2);
  EXPECT_EQ(Tcs_GameManager::VideoClassOf(2400), 0);
  EXPECT_EQ(Tcs_GameManager::VideoClassOf(6300), 1);
  EXPECT_EQ(Tcs_GameManager::VideoClassOf(6301), 2);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST_F(MainFormTest, ForeignHandoffBlockIsRefusedAndEndsTheProgram) {
  // A block of the channel's name that others may write is never used.
  const std::string id = test::UniqueChannelId("foreign");
  // On Linux a named shared memory object appears as a file in /dev/shm, so a plain file can stand
  // in for a block made by someone else.
  const std::string file = "/dev/shm/" + HandoffChannel::ChannelName(id);
  { std::ofstream(file) << std::string(64, '\0'); }
  // The block holds 64 bytes, the size used for a handoff, so the write permission for others is
  // what must get it refused.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_write);
  TForm1 form;
  // The channel id alone passes FormCreate. The block is opened when InitializeDisplay builds the
  // stage, and there the start fails.
  ASSERT_TRUE(form.FormCreate({"corvane", "1", id}));
  form.InitializeDisplay();
  EXPECT_EQ(g_StageCtrl, nullptr);
  ASSERT_FALSE(env.messages.shown.empty());
  EXPECT_EQ(env.messages.shown.back(), "TSharedmemory createfilemapping error");
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  // A tick and the teardown must both work although no stage was ever made.
  form.DXTimer1Timer();
  form.FormDestroy();
  // The file would outlive the process, so the test removes it.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// Ticks and draws are counted separately. Three ticks give (100 + 300 + 200) / 3 = 200, while the
// two draws give (900 + 700) / 2 = 800 and (40 + 60) / 2 = 50. Dividing the draws by the number of
// ticks would give 533.
TEST(FrameTimes, WindowsGiveAveragesAndLargestAndStartAfresh) {
  FrameTimes t;
  t.AddTick(100);
  t.AddDraw(900, 40);
  t.AddTick(300);  // a tick whose frame was not drawn
  t.AddTick(200);
  t.AddDraw(700, 60);
  // Last follows each call at once, whereas Average and Largest change only when a window closes.
  EXPECT_EQ(t.Last().Tick, 200u);
  EXPECT_EQ(t.Last().Draw, 700u);
  EXPECT_EQ(t.Average().Tick, 0u) << "nothing before the first window closes";
  t.CloseWindow();
  EXPECT_EQ(t.Average().Tick, 200u);
  EXPECT_EQ(t.Average().Draw, 800u);
  EXPECT_EQ(t.Average().Present, 50u);
  EXPECT_EQ(t.Largest().Tick, 300u);
  EXPECT_EQ(t.Largest().Draw, 900u);
  EXPECT_EQ(t.Largest().Present, 60u);
  // The second window has a tick but no draw. Its draw average must be 0 without a division by
  // zero, and the largest draw of 900 must not be carried over.
  t.AddTick(50);
  t.CloseWindow();
  EXPECT_EQ(t.Average().Tick, 50u);
  EXPECT_EQ(t.Average().Draw, 0u);
  EXPECT_EQ(t.Largest().Draw, 0u);
}

}  // namespace
}  // namespace qel
