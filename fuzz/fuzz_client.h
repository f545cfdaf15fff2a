#pragma once
// A client world for the fuzz targets that drive the game shell: the process-wide part made once
// (an install folder with a server list, blank fonts, quiet message boxes, a clock that moves only
// by hand, an in-memory display, the settings object) and the per-input part made fresh for every
// input (window manager, cursor, stage controller in the login or the game stage, the game link
// on a socket that is connected or never connects, the prompt line and the notice box), so every
// input runs the same way. GameWorld adds the demo map's world for the game stage.
//
// What the kept part holds that an input can change is put back at each input's start
// (Process::StartInput): the clock's time, the one random generator's seed, the count of
// questions answered and the settings block (the server's contact lists live there). The rest of
// it is not changed by the client's handlers and windows: the install folder is only read, the
// fonts and the display are written only by drawing, which nothing reads back. Run in any order,
// the inputs of a corpus end in the same stage and send the same messages as each run alone (but
// for the second of the wall clock that walk reports carry).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "fuzz_install.h"
#include "handlers/login_answers.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "net/commute.h"
#include "panels/running_form.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"
#include "render/ai_path.h"
#include "render/map_load.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/game_calendar.h"
#include "shell/game_sets.h"
#include "shell/login_form.h"
#include "shell/npc_tables.h"
#include "shell/shell_globals.h"
#include "shell/stage_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "support/demo_map.h"
#include "support/practice_world.h"
#include "support/world_wire.h"
#include "ui/short_msg_form.h"
#include "world/npc_manager.h"

namespace qel::fuzz {

// The game link's socket: connected from the start (what is sent is taken whole and dropped) or
// never connecting. Closing it fires the disconnect event as a real socket does.
class LinkSocket : public ClientSocket {
 public:
  explicit LinkSocket(bool connected) : connected_(connected) {}
  void Open(const std::string&, std::uint16_t) override {}
  void Close() override {
    const bool was = connected_;
    connected_ = false;
    if (was) Fire(OnDisconnect);
  }
  bool Active() const override { return connected_; }
  bool IsConnected() const override { return connected_; }
  int Send(std::span<const std::uint8_t> bytes) override { return connected_ ? static_cast<int>(bytes.size()) : 0; }
  std::string Receive() override { return {}; }
  void Poll() override {}

 private:
  bool connected_;
};

// Message boxes are counted, never shown; questions are answered by turns, counted from the
// start of each input.
class QuietBoxes : public MessageBoxSink {
 public:
  void Reset() { asked_ = 0; }
  void Show(std::string_view, std::string_view) override {}
  bool Confirm(std::string_view, std::string_view) override { return (++asked_ & 1) != 0; }

 private:
  unsigned asked_ = 0;
};

// The clock moves only when the target moves it, so every input runs the same way.
class StepClock : public ClockSource {
 public:
  std::uint32_t Milliseconds() override { return now; }
  std::uint32_t now = 1000;
};

struct Process {
  Process() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // An install folder with two server groups and no pictures, fonts or sounds.
    const std::string servers = "One*127.0.0.1\r\nTwo*127.0.0.2\r\n|\r\nThree*127.0.0.3\r\n";
    WriteInstallFile("server.ini", reinterpret_cast<const std::uint8_t*>(servers.data()), servers.size());
    MessageBox_SetSink(&boxes);
    GameClock::SetSource(&clock);
    dxDraw.Initialize();
    g_DXDraw = &dxDraw;
    // Blank fonts of the real sizes, so every text the windows show goes through the renderer.
    auto fonts = std::make_unique<Twb_FontData>();
    fonts->small.assign(kSmallFontBytes, 0);
    fonts->large.assign(kLargeFontBytes, 0);
    Font_Install(std::move(fonts));
    Font_SetupSurfaces(&dxDraw, false);
    g_GameSets = &sets;
  }
  // Every input starts at the same time of the clock, with the message boxes' answers counted anew
  // and the settings as made (the server's lists, such as the sworn brothers, are kept in them).
  void StartInput() {
    clock.now = 1000;
    GameClock::Store();
    GameRandom::Seed(kRandomSeed);
    boxes.Reset();
    sets = freshSets;
  }
  static constexpr std::uint32_t kRandomSeed = 12345;
  QuietBoxes boxes;
  StepClock clock;
  TCustomDXDraw dxDraw;
  const Tcs_GameSets freshSets;
  Tcs_GameSets sets;
};

// The demo map's world, made once for the run: the demo map and the practice world's NPC tables in
// the install folder, the grids, the map picture cache and the map objects (kept for the run, so
// the map stays loaded from one input to the next: a game stage's map control frees only map
// objects it made), the NPC manager with its tables, and the messages that bring a client of the
// practice world onto the map: the own record, the map entry, then the characters and the monsters
// in view.
struct GameWorld {
  GameWorld() {
    WriteInstallFiles(test::DemoMap_Files());
    WriteInstallFiles(test::PracticeWorld_NpcTableFiles());
    MapGrids_Create();
    PathSearch_Create();
    Pic_CreateScreenPics();
    g_PlusCachePicDB = &cache;
    MapObjects_Create(cache);
    g_NpcManager = &npcs;
    NpcTable_Load(NpcTable_Main(), "dat\\Npc_Client.Dat", 1);
    NpcTable_Load(NpcTable_Random(), "dat\\RndNpc_Client.Dat", 1);
    test::PracticeWorld practice;
    practice.Join(1);
    practice.Receive(1, std::string("\x07\x04", 2), 1000);
    for (auto& [client, m] : practice.TakeOutbox())
      if (client == 1) entry.push_back(std::move(m));
  }
  // Between inputs: no NPC, mover or own mover of the last input's world stays behind (their
  // owners went with that input's game stage).
  void Reset() {
    npcs.Clear();
    if (g_ArrayRole) g_ArrayRole->Clear();
    if (g_ArrayNpc) g_ArrayNpc->Clear();
    if (g_ArrayPet) g_ArrayPet->Clear();
    if (g_ArrayFollowNpc) g_ArrayFollowNpc->Clear();
    if (g_ArraySR) g_ArraySR->Clear();
    if (g_MapObjects) {
      g_MapObjects->OwnMover = std::make_unique<CRole>();
      g_OwnMover = g_MapObjects->OwnMover.get();
    }
  }
  Twb_PlusCachePicDB cache{nullptr};
  Tcs_NpcManager npcs;
  std::vector<test::WorldMessage> entry;
};

// The cursor loads its table from the install folder when made: one for the run, its state put
// back for every input.
inline Twb_Cursor& SharedCursor() {
  static Twb_Cursor cursor;
  return cursor;
}

// The client's world of one input; the globals are cleared again when it ends.
struct World {
  explicit World(std::uint8_t mode) {
    Shell() = ShellGlobals{};
    g_GameCalendar = TGameCalendar{};
    TLoginAnswers::MonthChanged = false;
    Ui_OpenSlots.fill(0);
    g_MenuHandler = &handler;
    Twb_Cursor& cursor = SharedCursor();
    cursor.PickAction = nullptr;
    cursor.PickArmed = false;
    cursor.CelebrationCount = 0;
    cursor.CelebrationEffect = 0;
    cursor.CelebrationTick = 0;
    cursor.RestoreDefault();
    g_Cursor = &cursor;
    if (mode & 2) {
      commute = std::make_unique<Twb_Commute>(std::make_unique<LinkSocket>((mode & 16) != 0));
      commute->Connected = (mode & 16) != 0;
      g_Commute = commute.get();
    }
    if (mode & 4) {
      g_RunningForm = &prompt;
      g_ShortMsgForm = &notice;
      handler.AddForm(&notice);
    }
    stage = std::make_unique<Tcs_StageCtrl>();
    g_StageCtrl = stage.get();
    stage->NextStage();  // the splash ends: the login stage with its windows
    if (mode & 8 && g_LoginForm) g_LoginForm->AttemptCount = 3;
    if (mode & 1) {
      stage->LoginAnswerKind = 1;
      stage->NextStage();
    }
  }
  ~World() {
    stage.reset();
    g_StageCtrl = nullptr;
    if (g_RunningForm == &prompt) g_RunningForm = nullptr;
    if (g_ShortMsgForm == &notice) {
      handler.RemoveForm(&notice);
      g_ShortMsgForm = nullptr;
    }
    g_Commute = nullptr;
    g_Cursor = nullptr;
    g_MenuHandler = nullptr;
    Ui_OpenSlots.fill(0);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Twb_MenuHandler handler;
  Tk_RunningForm prompt;
  TShortMsgForm notice;
  std::unique_ptr<Twb_Commute> commute;
  std::unique_ptr<Tcs_StageCtrl> stage;
};

}  // namespace qel::fuzz
