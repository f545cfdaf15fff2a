// The window gallery: the real client, headless on a fake clock, over the demo install (made by the
// demo tools, as `scripts/play` makes it) and the practice server. It goes through the login road,
// enters the practice world and opens every window the window manager holds, one at a time, the
// way the game shows them; each is drawn for a few frames and checked:
//   - every picture it draws is in the demo install (a placeholder drawn is a missing picture),
//   - every text it draws lies inside its rectangle,
//   - its rectangle on the back surface is not one colour.
// What the demo install still lacks is listed in known_gaps.txt; a problem not listed fails.
// With QEL_GALLERY_OUT set to a folder, each window's screen is written there as a PNG, with an
// index page (scripts/gallery).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/settings.h"
#include "gamebase/shell_globals.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/missing_pictures.h"
#include "minigames/small_game_ctrl.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "options/gm_form.h"
#include "options/information_form.h"
#include "options/set_auto_pwd_form.h"
#include "options/set_show_form.h"
#include "options/set_work_form.h"
#include "platform/paths.h"
#include "shell/login_form.h"
#include "shell/main_form.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/png_writer.h"
#include "support/practice_server.h"
#include "support/practice_world.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"

#ifndef QEL_SOURCE_DIR
#error "the gallery needs the source folder (its known gaps and the demo install's script)"
#endif

namespace qel {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// What a window draws, recorded by the engine's sinks while the window is the one being drawn.

struct Drawn {
  const Twb_GrBasic* window = nullptr;
  std::set<std::string> missing;
  std::vector<std::pair<TRect, std::string>> texts;
};
Drawn* g_drawn = nullptr;


void OnPlaceholder(MissingPictureKind kind, std::string_view name) {
  if (g_drawn && Ui_DrawingWindow() == g_drawn->window) g_drawn->missing.insert(MissingPicture_KindName(kind) + (":" + std::string(name)));
}

void OnText(const TDirectDrawSurface& target, const TRect& box, std::string_view text) {
  if (!g_drawn || !g_DXDraw || &target != &g_DXDraw->Surface() || Ui_DrawingWindow() != g_drawn->window) return;
  g_drawn->texts.emplace_back(box, std::string(text));
}

// ---------------------------------------------------------------------------------------------
// The known gaps: "Window problem" lines, problem one of "kind:name" (a missing picture),
// "text-outside" or "blank"; '#' starts a comment.

std::set<std::string> ReadKnownGaps() {
  std::set<std::string> gaps;
  std::ifstream in(std::string(QEL_SOURCE_DIR) + "/tests/gallery/known_gaps.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) gaps.insert(line);
  }
  return gaps;
}

std::string ClassName(const Twb_GrBasic& w) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : typeid(w).name();
  std::free(d);
  if (name.starts_with("qel::")) name.erase(0, 5);
  return name;
}

// The demo install, made once a run by the demo tools of this build into a temporary folder (or
// the folder QEL_DEMO_INSTALL names, made beforehand by scripts/gallery).
// A folder made for the run, removed at its end.
struct MadeFolder {
  std::string path;
  ~MadeFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

std::string DemoInstall() {
  static MadeFolder made;
  static const std::string root = [] {
    if (const char* given = std::getenv("QEL_DEMO_INSTALL"); given && *given) return std::string(given) + "/";
    std::string pattern = (fs::temp_directory_path() / "qel-gallery-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    made.path = pattern;
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string command = "QEL_DEMO_NO_PROGRAMS=1 bash '" + std::string(QEL_SOURCE_DIR) + "/tools/make_install.sh' '" +
                                build.string() + "' '" + pattern + "' >&2";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the demo install could not be made");
    return pattern + "/";
  }();
  return root;
}

struct Shot {
  std::string name;
  std::string file;
  std::vector<std::string> problems;
};

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    Path_SetProgramFolder(DemoInstall());
    savedGamePort_ = GetSettings().gameServerPort;
    savedStatusPort_ = GetSettings().statusServerPort;
    practice = std::make_unique<test::PracticeServer>([](const std::string&) {});
    GetSettings().gameServerPort = practice->GamePort();
    GetSettings().statusServerPort = practice->StatusPort();
    previousPlaceholderSink_ = MissingPicture_SetDrawSink(&OnPlaceholder);
    previousTextSink_ = Chinese_SetTextDrawnSink(&OnText);
    if (const char* out = std::getenv("QEL_GALLERY_OUT"); out && *out) {
      outDir_ = out;
      fs::create_directories(outDir_);
    }
  }
  void TearDown() override {
    MissingPicture_SetDrawSink(previousPlaceholderSink_);
    Chinese_SetTextDrawnSink(previousTextSink_);
    if (form) form->FormDestroy();
    form.reset();
    GetSettings().gameServerPort = savedGamePort_;
    GetSettings().statusServerPort = savedStatusPort_;
    Shell() = ShellGlobals{};
    MissingPictures_Forget();
  }

  void Frame() {
    env.clock.Advance(20);
    practice->Poll();
    if (g_Commute) g_Commute->PollSocket();
    if (g_JCommute) g_JCommute->PollSocket();
    form->DXTimer1Timer();
  }
  void Frames(int n) {
    for (int i = 0; i < n && !Shell().MainWindowCloseRequested; ++i) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Click(int x, int y) {
    g_MenuHandler->MouseMove(0, x, y);
    Frame();
    g_MenuHandler->MouseDown(0, 0, x, y);
    g_MenuHandler->MouseUp(0, 0, x, y);
    Frames(20);
  }
  void Type(const std::string& text) {
    for (char c : text) g_MenuHandler->KeyChar(static_cast<std::uint8_t>(c));
  }
  void Key(std::uint16_t vk) {
    g_MenuHandler->KeyDown(vk, 0);
    Frame();
  }

  // Draws the window for a few frames as the window pass draws it, and checks what it drew.
  Shot Take(Twb_GrBasic& w, const std::string& name) {
    Drawn drawn;
    drawn.window = &w;
    g_drawn = &drawn;
    MissingPictures_Forget();
    Frames(3);
    g_drawn = nullptr;
    Shot shot;
    shot.name = name;
    // Pictures of the window and its controls that the install lacks, drawn or not (a page not
    // showing, a control that leaves out a picture it cannot find).
    HeldPlaceholders(w, drawn.missing);
    for (const std::string& m : drawn.missing) shot.problems.push_back(m);
    // Texts: inside the window's rectangle, with two pixels for glyph cells that overhang.
    const TRect box{w.Left - 2, w.Top - 2, w.Left + w.Width + 2, w.Top + w.Height + 2};
    if (w.Width > 0 && w.Height > 0) {
      for (const auto& [r, text] : drawn.texts)
        if (r.Left < box.Left || r.Top < box.Top || r.Right > box.Right || r.Bottom > box.Bottom) {
          shot.problems.push_back("text-outside");
          break;
        }
    }
    // Blank: the window's rectangle on the screen is one colour.
    TDirectDrawSurface& back = g_DXDraw->Surface();
    const int left = std::max(w.Left, 0), top = std::max(w.Top, 0);
    const int right = std::min(w.Left + w.Width, back.Width()), bottom = std::min(w.Top + w.Height, back.Height());
    if (left < right && top < bottom) {
      const std::uint16_t first = back.PixelAt(left, top);
      bool one = true;
      for (int y = top; y < bottom && one; ++y)
        for (int x = left; x < right && one; ++x) one = back.PixelAt(x, y) == first;
      if (one) shot.problems.push_back("blank");
    }
    WritePng(shot);
    return shot;
  }

  static void HeldPlaceholders(const Twb_GrBasic& control, std::set<std::string>& out) {
    if (const std::string name = Ui_PlaceholderName(control.PicId); !name.empty()) out.insert("window:" + name);
    for (const Twb_GrBasic* child : control.Children.Items())
      if (child) HeldPlaceholders(*child, out);
  }

  // The whole screen as it is, with the missing pictures noted since they were last forgotten.
  Shot SceneShot(const std::string& name = "game.scene") {
    Shot shot;
    shot.name = name;
    shot.problems = MissingPictures();
    WritePng(shot);
    return shot;
  }
  void WritePng(Shot& shot) {
    if (outDir_.empty()) return;
    TDirectDrawSurface& back = g_DXDraw->Surface();
    shot.file = shot.name + ".png";
    const Bytes png = test::EncodePng565(back.Pixels(), back.Width(), back.Height(), back.Pitch());
    std::ofstream(outDir_ / shot.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // Every window of the window manager that is not showing: shown, drawn, checked, hidden again.
  void TakeAllWindows(const std::string& stage, std::vector<Shot>& shots) {
    const std::vector<Twb_GrBasic*> windows = g_MenuHandler->ZOrder.Items();
    std::map<std::string, int> seen;
    for (Twb_GrBasic* w : windows) {
      if (!w || !Registered(w)) continue;
      std::string name = ClassName(*w);
      if (const int n = seen[name]++; n > 0) name += "." + std::to_string(n + 1);
      if (SkippedWindows().contains(name)) continue;
      const bool wasVisible = w->Visible;
      if (!wasVisible) {
        w->SetVisible(true);
        Frame();  // the window manager's queues
      }
      shots.push_back(Take(*w, stage + "." + name));
      if (!wasVisible && Registered(w)) {
        w->SetVisible(false);
        Frames(2);
      }
    }
  }
  static bool Registered(const Twb_GrBasic* w) {
    const auto& items = g_MenuHandler->ZOrder.Items();
    return std::find(items.begin(), items.end(), w) != items.end();
  }
  // Windows that cannot be shown on their own (none so far).
  static const std::set<std::string>& SkippedWindows() {
    static const std::set<std::string> skipped;
    return skipped;
  }

  void WriteIndex(const std::vector<Shot>& shots) {
    if (outDir_.empty()) return;
    std::ofstream html(outDir_ / "index.html");
    html << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Window gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:8px}"
            "img{width:400px;border:1px solid #555}figcaption{max-width:400px}.p{color:#f88}</style>\n"
            "<h1>Window gallery</h1>\n<p>"
         << shots.size() << " windows over the demo install.</p>\n";
    for (const Shot& s : shots) {
      html << "<figure><a href=\"" << s.file << "\"><img src=\"" << s.file << "\" alt=\"" << s.name
           << "\"></a><figcaption>" << s.name;
      for (const std::string& p : s.problems) html << "<br><span class=\"p\">" << p << "</span>";
      html << "</figcaption></figure>\n";
    }
  }

  test::Headless env;
  std::unique_ptr<test::PracticeServer> practice;
  std::unique_ptr<TForm1> form;
  std::uint16_t savedGamePort_ = 0, savedStatusPort_ = 0;
  fs::path outDir_;
  MissingPictureSink previousPlaceholderSink_ = nullptr;
  TextDrawnSink previousTextSink_ = nullptr;
};

TEST_F(Gallery, EveryWindowIsDrawnWithItsPicturesAndTextInside) {
  std::vector<Shot> shots;
  form = std::make_unique<TForm1>();
  ASSERT_TRUE(form->FormCreate({"corvane", "1"}));
  form->InitializeDisplay();
  ASSERT_NE(g_StageCtrl, nullptr);
  Frames(110);
  ASSERT_EQ(g_StageCtrl->CurrentStage, Tcs_StageCtrl::kLogin);
  ASSERT_NE(g_ServerListForm, nullptr);
  TakeAllWindows("login", shots);

  // The first server of the list, then the login into the practice world.
  Click(100, 116);
  Click(306 + 19, 552 + 11);
  ASSERT_TRUE(g_LoginForm && g_LoginForm->Visible);
  Click(g_LoginForm->AccountEditor->ScreenPos().x + 5, g_LoginForm->AccountEditor->ScreenPos().y + 5);
  Type("TN77");
  Key(9);
  Type("pass1");
  Key(13);
  ASSERT_TRUE(RunUntil([] {
    return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame && g_Role && g_ManManager && g_ManManager->GetOwnMan() &&
           g_NpcManager && g_NpcManager->Count > 0;
  }, 1500));
  Frames(50);
  // The notices the world sends at the start, put away.
  if (g_MessageForm && g_MessageForm->Visible) g_MessageForm->SetVisible(false);
  Frames(5);
  // The scene with the windows of the start: what it asks for that the install lacks (figures,
  // item icons, cursors) is noted while it runs.
  MissingPictures_Forget();
  g_MenuHandler->MouseMove(0, 400, 420);
  Frames(20);
  Shot scene = SceneShot();
  // Windows made on demand take their turn too: the options window's name page, the reconnect
  // password window, the work log and the GM windows.
  Options_OpenSetShowForm(216);
  Tk_SetAutoPWDForm::CreateGlobal();
  TJ_InfoListForm::CreateGlobal();
  TB_GMForm::Open();
  TB_InputForm::Open();
  TB_InformationForm::Open().Titles.push_back("TITLE");
  TakeAllWindows("game", shots);
  shots.insert(shots.begin(), scene);
  // The full-screen mini-games the game master offers, each drawn for a few frames.
  for (const test::DemoMiniGame& game : test::DemoMiniGames()) {
    MissingPictures_Forget();
    g_SmallGameCtrl->StartGame(static_cast<std::uint8_t>(game.type));
    Frames(10);
    shots.push_back(SceneShot("minigame." + std::to_string(game.type)));
    g_SmallGameCtrl->EndGame();
    if (g_ShortMsgForm) g_ShortMsgForm->Close();
    Frames(3);
  }
  WriteIndex(shots);

  const std::set<std::string> known = ReadKnownGaps();
  std::set<std::string> found;
  std::vector<std::string> fresh;
  for (const Shot& s : shots)
    for (const std::string& p : s.problems) {
      const std::string line = s.name + " " + p;
      found.insert(line);
      if (!known.contains(line)) fresh.push_back(line);
    }
  for (const std::string& line : known)
    if (!found.contains(line)) std::fprintf(stderr, "gallery: known gap no longer seen: %s\n", line.c_str());
  std::string list;
  for (const std::string& line : fresh) list += line + "\n";
  EXPECT_TRUE(fresh.empty()) << "new gaps (add the pictures to the demo install, or mend the window):\n" << list;
  EXPECT_GT(shots.size(), 20u);
}

}  // namespace
}  // namespace qel
