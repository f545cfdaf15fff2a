#pragma once
// A client world for the fuzz targets that drive the game shell: the process-wide part made once
// (an install folder with a server list, blank fonts, quiet message boxes, a clock that moves only
// by hand, an in-memory display, the settings object) and the per-input part made fresh for every
// input (window manager, cursor, stage controller in the login or the game stage, the game link
// on a socket that is connected or never connects, the prompt line (the run's own, put back) and
// the notice box), so every input runs the same way. GameWorld adds the demo map's world for the game stage.
//
// What the kept part holds that an input can change is put back at each input's start
// (Process::StartInput): the clock's time, the one random generator's seed and the answers to
// questions (both chosen by the input's mode byte), the settings block (the server's contact lists
// live there), the hand-off block (blank, as a fresh one is), the install folder (the client
// writes screenshots, the server list's last choice and settings there) and the client's run state
// (fuzz_run_state.h). The rest of it is not changed by the client's handlers and windows: the
// fonts and the display are written only by drawing, which nothing the client decides reads back.
// The per-input part is ended whole: the stage controller frees the game stage's windows, hot-key
// windows and world objects when it ends.
// Run in any order, the inputs of a corpus end in the same stage, send the same messages and draw
// the same last screen as each run alone; the walk reports carry the second of the game clock,
// which the target steps (scripts/fuzz_determinism checks a corpus, see Digest).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "fuzz_clock.h"
#include "fuzz_digest.h"
#include "fuzz_install.h"
#include "fuzz_kept_events.h"
#include "fuzz_kept_forms.h"
#include "fuzz_kept_login.h"
#include "fuzz_kept_more.h"
#include "fuzz_kept_nation.h"
#include "fuzz_kept_panels.h"
#include "fuzz_kept_trade.h"
#include "fuzz_run_state.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/npc_tables.h"
#include "gamebase/shell_globals.h"
#include "handlers/login_answers.h"
#include "maps/maze_client.h"
#include "maps/q_map.h"
#include "maps/zoom_map.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "net/commute.h"
#include "panels/running_form.h"
#include "platform/file_identity.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/tcp_socket.h"
#include "render/ai_path.h"
#include "render/map_load.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/handoff.h"
#include "shell/login_form.h"
#include "shell/stage_ctrl.h"
#include "support/demo_map.h"
#include "support/practice_war.h"
#include "support/practice_world.h"
#include "support/world_wire.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/npc_manager.h"

namespace qel::fuzz {

// The digest of the determinism check (fuzz_digest.h) of the current input: the bytes the client
// sent, the stage it ended in and the screen it drew last.
inline Digest& InputDigest() {
  static Digest digest;
  return digest;
}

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
  int Send(std::span<const std::uint8_t> bytes) override {
    if (!connected_) return 0;
    if (Digest::On()) InputDigest().Add(bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
  }
  std::string Receive() override { return {}; }
  void Poll() override {}

 private:
  bool connected_;
};

// Message boxes are counted, never shown; questions are answered by turns, from the start of each
// input: OK first, or Cancel first when told so.
class QuietBoxes : public MessageBoxSink {
 public:
  void Reset(bool cancelFirst = false) { asked_ = cancelFirst ? 1 : 0; }
  void Show(std::string_view, std::string_view) override {}
  bool Confirm(std::string_view, std::string_view) override { return (++asked_ & 1) != 0; }

 private:
  unsigned asked_ = 0;
};

// The install folder as the run made it. The client writes there (a screenshot, the server list's
// last choice, settings); what an input wrote is taken away again before the next input, so every
// input finds the same files. All the client's writes and deletes go through the two file
// functions that File_ChangeCount counts, so the folder is walked only after an input that wrote.
//
// Files and folders are dated like an install's (kInstallFileTime), and only what an input changed
// is written back, so that the client's kept folder listings and ground images, which trust only
// files and folders not changed just now, serve the next input as they serve a player's session
// (after an input that wrote, a folder that lost the written file is dated back: its change time
// still moves, so a listing read before is read once more).
class InstallSnapshot {
 public:
  void Take() {
    files_.clear();
    folders_.clear();
    namespace fs = std::filesystem;
    folders_.push_back(InstallFolder());
    for (const auto& entry : fs::recursive_directory_iterator(InstallFolder())) {
      if (entry.is_directory()) {
        folders_.push_back(entry.path().string());
        continue;
      }
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string path = entry.path().string();
      Kept& file = files_[path];
      file.bytes.assign(std::istreambuf_iterator<char>(in), {});
      in.close();
      DateAsInstalled(path);
      file.identity = FileIdentity_OfPath(path);
    }
    DateFolders();
    changes_ = File_ChangeCount();
  }
  // Removes what is not in the snapshot and writes back every file of it the input changed.
  void Restore() {
    if (File_ChangeCount() == changes_) return;
    namespace fs = std::filesystem;
    std::vector<fs::path> extra;
    for (const auto& entry : fs::recursive_directory_iterator(InstallFolder())) {
      const std::string path = entry.path().string();
      if (entry.is_directory() ? !IsFolder(path) : !files_.count(path)) extra.push_back(entry.path());
    }
    // Deepest first, so a folder the input made goes after what it holds (remove_all takes both).
    for (auto it = extra.rbegin(); it != extra.rend(); ++it) fs::remove_all(*it);
    for (const std::string& folder : folders_) fs::create_directories(folder);
    for (auto& [path, file] : files_) {
      if (FileIdentity_OfPath(path) == file.identity) continue;
      WriteDatedFile(path, reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
      file.identity = FileIdentity_OfPath(path);
    }
    DateFolders();
    changes_ = File_ChangeCount();
  }

 private:
  struct Kept {
    std::string bytes;
    FileIdentity identity;
  };
  void DateFolders() const {
    for (const std::string& folder : folders_) DateAsInstalled(folder);
  }
  bool IsFolder(const std::string& path) const {
    return std::find(folders_.begin(), folders_.end(), path) != folders_.end();
  }
  std::map<std::string, Kept> files_;
  std::vector<std::string> folders_;
  std::uint64_t changes_ = 0;
};

// The quick map and the overview map, made once for the run and shown by every input's game stage
// (g_RunQMap, g_RunZoomMap): their pictures are the costliest part of making a game stage. Each
// input starts with both as made: what a window holds is put back from a twin made beside it and
// never shown, the pictures of the made size are blackened in place, the others emptied and their
// memory given back.
class KeptOverviewMaps {
 public:
  KeptOverviewMaps() {
    g_RunQMap = &quick_;
    g_RunZoomMap = &zoom_;
  }
  ~KeptOverviewMaps() {
    if (g_RunQMap == &quick_) g_RunQMap = nullptr;
    if (g_RunZoomMap == &zoom_) g_RunZoomMap = nullptr;
  }
  KeptOverviewMaps(const KeptOverviewMaps&) = delete;
  KeptOverviewMaps& operator=(const KeptOverviewMaps&) = delete;

  void Reset() {
    PutBack(quick_, madeQuick_);
    PutBack(zoom_, madeZoom_);
    zoom_.Zoom = madeZoom_.Zoom, zoom_.Mode = madeZoom_.Mode;
    Blacken(zoom_.Overview, madeZoom_.Overview);
    Blacken(zoom_.ZoomPic, madeZoom_.ZoomPic);
    zoom_.ZoomLeft = madeZoom_.ZoomLeft, zoom_.ZoomTop = madeZoom_.ZoomTop, zoom_.MapNumber = madeZoom_.MapNumber;
    zoom_.Marks = madeZoom_.Marks;
    zoom_.QuestTargets = madeZoom_.QuestTargets;
    zoom_.TeamMembers = madeZoom_.TeamMembers;
    zoom_.ShowAllMarks = madeZoom_.ShowAllMarks, zoom_.Shown = madeZoom_.Shown;
    zoom_.ContestA = madeZoom_.ContestA, zoom_.ContestB = madeZoom_.ContestB, zoom_.OpenedArea = madeZoom_.OpenedArea;
    zoom_.TargetBlink = madeZoom_.TargetBlink, zoom_.DeadBlink = madeZoom_.DeadBlink;
    zoom_.TargetBlinkTime = madeZoom_.TargetBlinkTime, zoom_.DeadBlinkTime = madeZoom_.DeadBlinkTime;
  }

 private:
  // A picture as the made one: the same size blackened in place (the made pictures are black), or
  // a copy of the made one, or emptied.
  static void Blacken(TOverviewPic& pic, const TOverviewPic& made) {
    if (pic.Width == made.Width && pic.Height == made.Height && pic.Pixels.size() == made.Pixels.size()) {
      if (!pic.Pixels.empty()) std::memset(pic.Pixels.data(), 0, pic.Pixels.size() * sizeof pic.Pixels[0]);
      return;
    }
    if (!made.Pixels.empty()) {
      pic = made;
      return;
    }
    pic.Width = made.Width, pic.Height = made.Height;
    std::vector<std::uint16_t>().swap(pic.Pixels);
  }
  // The window's own values and those of a quick map (not its place among windows: parent,
  // children and the window manager's lists, which the game stage's end has emptied).
  static void PutBack(TZo_QMap& w, const TZo_QMap& made) {
    PutBackControlValues(w, made);
    w.OnMouseEnter = made.OnMouseEnter, w.OnMouseLeave = made.OnMouseLeave;
    w.TitleHeight = made.TitleHeight;
    w.GrabX = made.GrabX, w.GrabY = made.GrabY, w.OnMouseDown = made.OnMouseDown, w.OnDrop = made.OnDrop;
    w.Dragging = made.Dragging;
    w.HScale = made.HScale, w.VScale = made.VScale, w.ViewWidth = made.ViewWidth, w.ViewHeight = made.ViewHeight;
    w.ViewX = made.ViewX, w.ViewY = made.ViewY;
    Blacken(w.Terrain, made.Terrain);
    Blacken(w.Reduced, made.Reduced);
    w.ViewDragging = made.ViewDragging, w.Folded = made.Folded, w.ShowUnits = made.ShowUnits;
    w.UnitBlink = made.UnitBlink, w.CrossBlink = made.CrossBlink;
    w.UnitBlinkTime = made.UnitBlinkTime, w.CrossBlinkTime = made.CrossBlinkTime;
  }
  TZo_QMap quick_, madeQuick_;
  TZo_ZoomMap zoom_, madeZoom_;
};

struct Process {
  Process() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // An install folder with two server groups and no pictures, fonts or sounds.
    const std::string servers = "One*127.0.0.1\r\nTwo*127.0.0.2\r\n|\r\nThree*127.0.0.3\r\n";
    WriteInstallFile("server.ini", reinterpret_cast<const std::uint8_t*>(servers.data()), servers.size());
    // The album of generals' file as the client leaves it after its first game stage (made empty
    // when missing). Without it every game stage would write it, and every input would then take
    // it away again with a walk of the install folder.
    WriteInstallFiles(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{{"dat/evtg.dat", {}}});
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
  // Every input starts at the same time of the clock, with the message boxes' answers counted anew,
  // the settings as made (the server's lists, such as the sworn brothers, are kept in them), the
  // install folder as the run wrote it and the hand-off block blank, as a block made fresh is.
  // The mode byte of the input chooses the generator's seed and, with bit 6, the first answer.
  void StartInput(std::uint8_t mode) {
    TakeRunStart();
    install.Restore();
    runState.Restore();
    const auto block = channel.Memory().Bytes();
    std::fill(block.begin(), block.end(), std::uint8_t{0});
    // The screen keeps what the last input drew where this one draws nothing; nothing the client
    // decides reads it back, but the digest hashes it, so then each input starts on a black screen.
    if (Digest::On()) {
      TDirectDrawSurface& screen = dxDraw.Surface();
      for (int y = 0; y < screen.Height(); ++y)
        std::fill_n(screen.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.Pitch() / 2),
                    screen.Width(), std::uint16_t{0});
    }
    clock.now = 1000;
    GameClock::Store();
    GameRandom::Seed(kRandomSeed + mode);
    boxes.Reset((mode & 64) != 0);
    sets = freshSets;
  }
  // The install folder and the run state every input starts from, taken once, after the targets'
  // worlds have written their files (before the first input, see QelFuzz_MakeRunWorld).
  void TakeRunStart() {
    if (installTaken) return;
    install.Take();
    runState.Take();
    installTaken = true;
  }
  // After each input, once its world is gone: the overview maps as made. Done at the end rather
  // than at the next start, so that an input gives back the picture memory it took (libFuzzer's
  // leak check looks again at every input that keeps more blocks than it frees).
  void EndInput() {
    overviewMaps.Reset();
    keptPrompt.PutBack();
  }
  static constexpr std::uint32_t kRandomSeed = 12345;
  QuietBoxes boxes;
  StepClock clock;
  TCustomDXDraw dxDraw;
  const Tcs_GameSets freshSets;
  Tcs_GameSets sets;
  InstallSnapshot install;
  RunState runState;
  KeptOverviewMaps overviewMaps;
  // The game-stage windows lent to every input's game stage, each put back as made when lent.
  KeptForms keptForms;
  KeptPanels keptPanels;
  KeptTradeForms keptTradeForms;
  KeptNationForms keptNationForms;
  KeptEventForms keptEventForms;
  KeptMoreForms keptMoreForms;
  // The prompt line of the inputs that have one (mode bit 2).
  KeptPrompt keptPrompt;
  // The login stage's windows and the dialogs, lent to every input's stage controller.
  KeptLoginForms keptLoginForms;
  bool installTaken = false;
  // The hand-off block, made once for the run as the client makes it once; every input's stage
  // controller opens it.
  std::string channelId;
  HandoffChannel channel{channelId};
};

// The demo map's world, made once for the run: the demo map and the practice world's NPC tables in
// the install folder, the grids, the map picture cache and the map objects with the demo map
// loaded (kept for the run, so the map stays loaded from one input to the next: a game stage's map
// control frees only map objects it made, and the map entry of the demo map finds it loaded), the
// NPC manager with its tables, and the messages that bring a client of the practice world onto the
// map: the own record, the map entry, then the characters and the monsters in view.
struct GameWorld {
  GameWorld() {
    // The picture folder as the client names it at every stage entry ("Pic\\..."), so those look-ups
    // find it without listing the install folder (the map's own look-ups list it once, when it loads).
    auto files = test::DemoMap_Files();
    for (auto& [path, bytes] : files)
      if (path.rfind("pic/", 0) == 0) path.replace(0, 3, "Pic");
    WriteInstallFiles(files);
    WriteInstallFiles(test::PracticeWorld_NpcTableFiles());
    MapGrids_Create();
    PathSearch_Create();
    Pic_CreateScreenPics();
    g_PlusCachePicDB = &cache;
    MapObjects_Create(cache);
    LoadDemoMap();
    g_NpcManager = &npcs;
    NpcTable_Load(NpcTable_Main(), "dat\\Npc_Client.Dat", 1);
    NpcTable_Load(NpcTable_Random(), "dat\\RndNpc_Client.Dat", 1);
    test::PracticeWorld practice;
    practice.Join(1);
    practice.Receive(1, std::string("\x07\x04", 2), 1000);
    for (auto& [client, m] : practice.TakeOutbox())
      if (client == 1) entry.push_back(std::move(m));
    // The practice battle's opening (the strategist's, who also gets the weather windows), fought
    // on the demo map: the battlefield is the map the run keeps loaded, so an input that starts at
    // war loads no map and the war's messages meet the armies, the day and the weather.
    practice.Receive(1, std::string("\x02\x07") + test::PracticeWar::kStrategistWord, 2000);
    for (auto& [client, m] : practice.TakeOutbox()) {
      if (client != 1) continue;
      if (m.code == 14 && m.payload.size() >= 3 && m.payload[0] == 2) {
        m.payload[1] = static_cast<char>(test::DemoMapInfo::kMapNumber & 0xFF);
        m.payload[2] = static_cast<char>(test::DemoMapInfo::kMapNumber >> 8);
      }
      warEntry.push_back(std::move(m));
    }
    Reset();
  }
  // After each input (and once when made): no NPC, mover or own mover of the input's world stays
  // behind (their owners went with that input's game stage), no maze message waits, and after an
  // input that began loading a map (another one, or the demo map again) the demo map is loaded
  // afresh, or else its walk grid as loaded.
  void Reset() {
    if (Map_State().LoadsBegun != loads_)
      LoadDemoMap();
    else if (g_WalkGrid)
      g_WalkGrid->CopyFrom(*loadedGrid_);  // cells an input blocked (a treasure box stands) or cleared (a maze)
    if (g_MazeClient) g_MazeClient->PendingMessage.clear();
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
  // What the practice world sends a player who starts its battle (after `entry`).
  std::vector<test::WorldMessage> warEntry;

 private:
  // Loads the demo map whatever was loaded before, in the month the world was made in (the seasonal
  // variants follow it).
  void LoadDemoMap() {
    g_GameCalendar = TGameCalendar{};
    Map_State().LastLoadedMap = 0;
    Game_LoadMap(Tcs_MapCtrl::MapFileName(test::DemoMapInfo::kMapNumber));
    loads_ = Map_State().LoadsBegun;
    if (g_WalkGrid) loadedGrid_->CopyFrom(*g_WalkGrid);
  }
  std::uint32_t loads_ = 0;
  // The walk grid as the demo map's load left it.
  std::unique_ptr<WalkGrid> loadedGrid_ = std::make_unique<WalkGrid>();
};

// The cursor loads its table from the install folder when made: one for the run, its state put
// back for every input.
inline Twb_Cursor& SharedCursor() {
  static Twb_Cursor cursor;
  return cursor;
}

// The client's world of one input; the globals are cleared again when it ends.
struct World {
  World(Process& process, std::uint8_t mode) {
    Shell() = ShellGlobals{};
    Shell().ChannelId = process.channelId;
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
      g_RunningForm = prompt = &process.keptPrompt.Take();
      g_ShortMsgForm = &notice.emplace();
      handler.AddForm(&*notice);
    }
    stage = std::make_unique<Tcs_StageCtrl>(process.channel);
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
    if (prompt && g_RunningForm == &*prompt) g_RunningForm = nullptr;
    if (notice && g_ShortMsgForm == &*notice) {
      handler.RemoveForm(&*notice);
      g_ShortMsgForm = nullptr;
    }
    g_Commute = nullptr;
    g_Cursor = nullptr;
    g_MenuHandler = nullptr;
    Ui_OpenSlots.fill(0);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Ends the input's digest (see Digest): the stage, whether the main window is to close, the
  // screen, the install folder's changes; printed to standard error.
  void ReportDigest() {
    if (!Digest::On()) return;
    Digest& d = InputDigest();
    const std::uint8_t state[] = {stage->CurrentStage, stage->PendingStage, Shell().MainWindowCloseRequested};
    d.Add(state, sizeof state);
    TDirectDrawSurface& screen = g_DXDraw->Surface();
    for (int y = 0; y < screen.Height(); ++y)
      d.Add(screen.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.Pitch() / 2),
            static_cast<std::size_t>(screen.Width()) * 2);
    d.Print();
    d = Digest{};
  }

  Twb_MenuHandler handler;
  // Made only for the inputs that have them (their making touches nothing else).
  Tk_RunningForm* prompt = nullptr;  // the run's own (Process::keptPrompt)
  std::optional<TShortMsgForm> notice;
  std::unique_ptr<Twb_Commute> commute;
  std::unique_ptr<Tcs_StageCtrl> stage;
};

}  // namespace qel::fuzz
