// The HUD manager: docking at game entry, the frame's slide, the window manager's count that runs
// the layout step, snapping of dragged windows, default positions and the reduced HUD.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "gamebase/game_sets.h"
#include "panels/btns_form.h"
#include "panels/chat_settings.h"
#include "panels/hpmpsp_strip.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/hint_clamp.h"
#include "ui/owned_form.h"
#include "world/role.h"
#include "world/team.h"

namespace qel::test {
namespace {

struct HudHarness {
  explicit HudHarness(bool movable) {
    sets.SetByte(HudSets::kMovableWindows, movable ? 1 : 0);
    hud = std::make_unique<TSe_MainCtrlHandle>();
    g_MainCtrlHandle = hud.get();
  }
  ~HudHarness() {
    hud.reset();
    g_MainCtrlHandle = nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ui.Tick();
      ui.Frame();
    }
  }
  void SetMovable(bool on) { sets.SetByte(HudSets::kMovableWindows, on ? 1 : 0); }

  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  std::unique_ptr<TSe_MainCtrlHandle> hud;
};

TEST(HudManagerTest, FixedLayoutDocksAtEntryAndSlidesWithTheSetting) {
  HudHarness h(false);
  TSe_MainCtrlHandle& m = *h.hud;
  EXPECT_EQ(m.SlideStep, 0);
  EXPECT_TRUE(m.Docked);
  EXPECT_FALSE(h.sets.MovableWindows);
  // The docked places of the fixed layout.
  EXPECT_EQ((Twb_Point{g_HPMPSP_Strip->Left, g_HPMPSP_Strip->Top}), (Twb_Point{280, 461}));
  EXPECT_EQ((Twb_Point{g_MyStatusForm->Left, g_MyStatusForm->Top}), (Twb_Point{265, 483}));
  EXPECT_EQ(g_MyStatusForm->Width, 272);
  EXPECT_EQ((Twb_Point{g_ShortCutForm->Left, g_ShortCutForm->Top}), (Twb_Point{560, 483}));
  EXPECT_EQ(g_Team->Left, 4);
  EXPECT_TRUE(g_BtnsForm->Docked);
  EXPECT_TRUE(h.ui.handler.IsOverlay(g_BtnsForm));

  // Switching the setting on frees the windows in the same frame; the frame sinks one step a frame.
  h.SetMovable(true);
  h.Frames(1);
  EXPECT_FALSE(m.Docked);
  EXPECT_FALSE(g_MyStatusForm->Docked);
  EXPECT_EQ(g_MyStatusForm->Left, 281);
  EXPECT_EQ(m.SlideStep, 1);
  EXPECT_TRUE(h.sets.MovableWindows);
  h.Frames(10);
  EXPECT_EQ(m.SlideStep, 8);

  // Off again: the frame rises and docks the windows only once it is back at step 0.
  h.SetMovable(false);
  h.Frames(7);
  EXPECT_EQ(m.SlideStep, 1);
  EXPECT_FALSE(m.Docked);
  h.Frames(1);
  EXPECT_EQ(m.SlideStep, 0);
  EXPECT_TRUE(m.Docked);
}

// A host that lends the display its button bar (see FormLender), for the test's life.
struct LentButtonBar {
  explicit LentButtonBar(TSe_BtnsForm& bar) {
    window = &bar;
    FormLender<TSe_BtnsForm>::lend = [] { return window; };
  }
  ~LentButtonBar() {
    FormLender<TSe_BtnsForm>::lend = nullptr;
    FormLender<TSe_BtnsForm>::lent = nullptr;
    window = nullptr;
  }
  static inline TSe_BtnsForm* window = nullptr;
};

TEST(HudManagerTest, ALentWindowIsDockedLikeItsOwnAndLetGoOfNotFreedAtTheEnd) {
  TSe_BtnsForm bar;
  LentButtonBar host(bar);
  const int buttons = bar.Children.Count();
  {
    HudHarness h(false);
    ASSERT_EQ(g_BtnsForm, &bar);
    EXPECT_TRUE(bar.Docked);
    EXPECT_TRUE(h.ui.handler.IsOverlay(&bar));
    EXPECT_GE(h.ui.handler.ZOrder.IndexOf(&bar), 0);
    h.SetMovable(true);
    h.Frames(1);
    EXPECT_FALSE(bar.Docked);
    h.hud.reset();
    g_MainCtrlHandle = nullptr;
    EXPECT_EQ(g_BtnsForm, nullptr);
    EXPECT_EQ(FormLender<TSe_BtnsForm>::lent, nullptr);
    EXPECT_FALSE(h.ui.handler.IsOverlay(&bar));
    EXPECT_LT(h.ui.handler.ZOrder.IndexOf(&bar), 0);
  }
  EXPECT_EQ(bar.Children.Count(), buttons);
}

TEST(HudManagerTest, MovableLayoutStartsFreeAndTheStepNeedsTheFourCountedWindows) {
  HudHarness h(true);
  TSe_MainCtrlHandle& m = *h.hud;
  EXPECT_EQ(m.SlideStep, 8);
  EXPECT_FALSE(m.Docked);

  h.SetMovable(false);
  h.Frames(1);
  EXPECT_EQ(m.SlideStep, 7);
  // A hidden counted window stops the step: no slide.
  g_Team->SetVisible(false);
  h.Frames(3);
  EXPECT_EQ(m.SlideStep, 7);
  g_Team->SetVisible(true);
  h.Frames(1);
  EXPECT_EQ(m.SlideStep, 6);
  // Nor in scene types 5 and 10.
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SceneType = 5;
  h.Frames(2);
  EXPECT_EQ(m.SlideStep, 6);
}

TEST(HudManagerTest, FrameIsDrawnUpToItsFixedBottomEdge) {
  HudHarness h(true);
  const std::uint16_t red = 0xF800;
  h.ui.UsePictures({{"Dragon_L", 287, 114, std::vector<std::uint16_t>(287 * 114, red)},
                    {"Dragon_R", 287, 114, std::vector<std::uint16_t>(287 * 114, red)}});
  h.hud->ReloadPictures();
  h.hud->SlideStep = 3;  // offset 51: rows 0..62 at y 510..572
  h.hud->FrameWanted = false;
  h.hud->SlideAndDrawFrame();  // step 4: offset 68, rows 0..45 at y 527..572
  EXPECT_EQ(h.ui.Pixel(10, 527), red);
  EXPECT_EQ(h.ui.Pixel(10, 572), red);
  EXPECT_NE(h.ui.Pixel(10, 526), red);
  EXPECT_NE(h.ui.Pixel(10, 573), red);
  EXPECT_EQ(h.ui.Pixel(798, 540), red);
}

TEST(HudManagerTest, DraggedWindowsSnapAgainstEachOthersEdges) {
  // The bars (238 x 23) and the status panel (238 x 90) of the snap list.
  struct Case {
    const char* what;
    Twb_Point bars;
    Twb_Point status;
    bool statusDragged;
    bool barsDragged;
    bool statusCollapsed;
    Twb_Point barsAfter;
    Twb_Point statusAfter;
  };
  const std::vector<Case> cases = {
      {"dragged panel hangs under the bars", {100, 300}, {110, 330}, true, false, false, {100, 300}, {100, 323}},
      {"collapsed panel keeps its x", {100, 300}, {110, 330}, true, false, true, {100, 300}, {110, 323}},
      {"too far below: no snap", {100, 300}, {110, 350}, true, false, false, {100, 300}, {110, 350}},
      {"would end below 572: no snap", {100, 470}, {110, 495}, true, false, false, {100, 470}, {110, 495}},
      {"dragged bars sit on the panel", {100, 300}, {110, 330}, false, true, false, {110, 307}, {110, 330}},
      {"nothing dragged: nothing moves", {100, 300}, {110, 330}, false, false, false, {100, 300}, {110, 330}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HudHarness h(true);
    TSe_HPMPSP_Strip& bars = *g_HPMPSP_Strip;
    TSe_MyStatusForm& status = *g_MyStatusForm;
    status.SetCollapsed(c.statusCollapsed, false);
    bars.Left = c.bars.x;
    bars.Top = c.bars.y;
    status.Left = c.status.x;
    status.Top = c.status.y;
    status.Dragging = c.statusDragged;
    bars.Dragging = c.barsDragged;
    h.hud->Snap();
    EXPECT_EQ((Twb_Point{bars.Left, bars.Top}), c.barsAfter);
    EXPECT_EQ((Twb_Point{status.Left, status.Top}), c.statusAfter);
  }
}

TEST(HudManagerTest, EdgeSnapOfADraggedWindow) {
  struct Case {
    Twb_Point at;
    int leftLimit;
    Twb_Point after;
  };
  const std::vector<Case> cases = {
      {{19, 100}, 20, {0, 100}},   {{19, 100}, 15, {19, 100}}, {{560, 14}, 15, {562, 0}},
      {{300, 535}, 15, {300, 535}}, {{300, 536}, 15, {300, 550}},
  };
  for (const Case& c : cases) {
    Twb_Form w;
    w.Width = 238;
    w.Height = 23;
    w.Left = c.at.x;
    w.Top = c.at.y;
    Hud_EdgeSnap(w, c.leftLimit);
    EXPECT_EQ((Twb_Point{w.Left, w.Top}), c.after) << c.at.x << "," << c.at.y;
  }
}

TEST(HudManagerTest, HintBoxesStayOnTheScreen) {
  struct Case {
    Twb_Point at;
    bool wide;
    Twb_Point corner;
  };
  const std::vector<Case> cases = {
      {{100, 100}, false, {60, 91}}, {{20, 5}, false, {10, 0}},   {{780, 595}, false, {710, 581}},
      {{20, 5}, true, {32, 0}},      {{780, 300}, true, {688, 291}},
  };
  for (const Case& c : cases) {
    int x = c.at.x, y = c.at.y;
    c.wide ? Hint_ClampToScreenWide(x, y, 80, 19) : Hint_ClampToScreen(x, y, 80, 19);
    EXPECT_EQ((Twb_Point{x, y}), c.corner) << c.at.x << "," << c.at.y << (c.wide ? " wide" : "");
  }
}

TEST(HudManagerTest, DefaultPositionsOfTheFixedLayout) {
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> scope{g_GameSets, &sets};
  sets.SetByte(HudSets::kMovableWindows, 1);
  GameSets_DefaultPanelPositions(1);
  EXPECT_EQ(sets.Int32(HudSets::kSidePanelX), 0);  // the movable layout keeps its places

  sets.SetByte(HudSets::kMovableWindows, 0);
  GameSets_DefaultPanelPositions(1);
  const std::vector<std::pair<SetsPos, std::int32_t>> expected = {
      {HudSets::kChatX, 0},          {HudSets::kChatY, 0},          {HudSets::kSidePanelX, 562},
      {HudSets::kSidePanelY, 60},    {HudSets::kQuickStripX, 563},  {HudSets::kQuickStripY, 0},
      {HudSets::kPetX, 497},         {HudSets::kPetY, 35},          {HudSets::kSparePositions, 573},
      {HudSets::kSparePositions + 4, 512}, {HudSets::kSparePositions + 32, 629},
      {HudSets::kSparePositions + 36, 522},
  };
  for (const auto& [offset, value] : expected) EXPECT_EQ(sets.Int32(offset), value) << offset.Offset();
  EXPECT_EQ(sets.Byte(HudSets::kChatHeight) | sets.Byte(HudSets::kChatHeight + 1) << 8, 240);
}

TEST(HudManagerTest, ReducedHudOfTheSpecialMaps) {
  HudHarness h(false);
  Tk_ShortForm commands;
  ScopedGlobal<Tk_ShortForm> commandsScope{g_ShortForm, &commands};
  ChatSettings_SetPlace(0, 300);
  ChatSettings_SetHeight(200);
  h.role.MapNo = 4711;
  Hud_MapChanged(100, 4711);
  EXPECT_EQ(h.sets.Byte(HudSets::kMovableWindows), 1);
  EXPECT_EQ(h.sets.Byte(HudSets::kReducedHud), 1);
  EXPECT_EQ(h.sets.Byte(HudSets::kWindowLock), 1);
  EXPECT_EQ(h.sets.Int32(HudSets::kChatX), 562);
  EXPECT_EQ(h.sets.Byte(HudSets::kChatHeight) | h.sets.Byte(HudSets::kChatHeight + 1) << 8, 570);
  EXPECT_FALSE(g_MyStatusForm->Visible);
  EXPECT_FALSE(g_HPMPSP_Strip->Visible);
  EXPECT_TRUE(h.sets.WindowLock);

  h.role.MapNo = 100;
  Hud_MapChanged(4711, 100);
  EXPECT_EQ(h.sets.Byte(HudSets::kMovableWindows), 0);
  EXPECT_EQ(h.sets.Byte(HudSets::kReducedHud), 0);
  EXPECT_EQ(h.sets.Byte(HudSets::kWindowLock), 0);
  EXPECT_TRUE(g_MyStatusForm->Visible);
  EXPECT_TRUE(g_Team->Visible);
  // The tall chat window of the festival stays there: the chat gets its place back.
  const TChatArea area = ChatSettings_Area();
  EXPECT_EQ(std::make_tuple(area.left, area.top, area.height), std::make_tuple(0, 300, 200));
}

// The walk mode that command 221 chose shares its byte with the festival's reduced HUD: changing
// maps later in the game keeps it, and the window lock of command 222 with it.
TEST(HudManagerTest, AMapChangeKeepsTheWalkModeChosenByCommand) {
  HudHarness h(true);
  Tk_ShortForm commands;
  ScopedGlobal<Tk_ShortForm> commandsScope{g_ShortForm, &commands};
  commands.RunCommand(222);
  ASSERT_EQ(h.sets.Byte(HudSets::kWindowLock), 1);
  commands.RunCommand(221);
  ASSERT_EQ(h.sets.FreeView(), 1);
  h.role.MapNo = 200;
  Hud_MapChanged(100, 200);
  EXPECT_EQ(h.sets.FreeView(), 1);
  EXPECT_EQ(h.sets.Byte(HudSets::kWindowLock), 1);
  // The next game keeps the walk mode too: its chat window stands where the player left it.
  Hud_MapChanged(0, 100);
  EXPECT_EQ(h.sets.FreeView(), 1);
}

// Settings saved on the festival grounds keep the reduced form; the next game's first map undoes it
// unless it is the grounds again, and leaving the grounds then gives the chat its default place,
// never the festival's own.
TEST(HudManagerTest, ReducedHudSavedOnTheGroundsIsLeftOnAnotherMap) {
  for (const std::int32_t first : {100, 4711}) {
    HudHarness h(true);
    Tk_ShortForm commands;
    ScopedGlobal<Tk_ShortForm> commandsScope{g_ShortForm, &commands};
    h.sets.SetByte(HudSets::kReducedHud, 1);
    h.sets.SetByte(HudSets::kWindowLock, 1);
    ChatSettings_SetPlace(562, 0);
    ChatSettings_SetHeight(570);
    h.role.MapNo = static_cast<std::uint16_t>(first);
    Hud_MapChanged(0, first);
    EXPECT_EQ(h.sets.Byte(HudSets::kReducedHud), first == 4711 ? 1 : 0) << first;
    if (first == 4711) {
      h.role.MapNo = 100;
      Hud_MapChanged(4711, 100);
    }
    EXPECT_EQ(h.sets.Byte(HudSets::kWindowLock), 0) << first;
    EXPECT_EQ(h.sets.Byte(HudSets::kMovableWindows), 0) << first;
    const TChatArea area = ChatSettings_Area();
    EXPECT_EQ(std::make_tuple(area.left, area.top, area.height), std::make_tuple(0, 600 - 27 - kChatDefaultHeight, kChatDefaultHeight))
        << first;
  }
}

}  // namespace
}  // namespace qel::test
