// A long random run of input, ticks, frames, queue requests and freed windows: under the
// sanitizers no freed window, control or map object may be touched again, and the manager's
// counts stay equal to its lists.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/editor.h"
#include "ui/image.h"
#include "world/npc.h"

namespace qel::test {
namespace {

// Drives one window manager through 4000 random steps while windows, single controls and map
// objects are freed between them. The test owns the windows and map objects through unique_ptr and
// hands the manager raw pointers to them, through the form lists, the show and hide queues, the
// modal window, the focus and the map drawing. After each step the manager's counters must match
// its lists, and once everything is freed it must hold no window, focus, drag or popup.
TEST(WindowManagerMonkey, RandomRunNeverTouchesFreedObjects) {
  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  // The fixed seed repeats the same run in the same build, so a failing step can be reached again.
  std::mt19937 rng(12345);
  // Gives 0 to n - 1. n must be above zero because of the modulo, which is why picks from a list
  // come after a check that it is not empty.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

  std::vector<std::unique_ptr<TestWindow>> windows;
  std::vector<std::unique_ptr<Tcs_Npc>> npcs;
  auto makeWindow = [&] {
    int x = pick(700), y = pick(500);
    auto w = std::make_unique<TestWindow>(nullptr, "w", x, y, 20 + pick(200), 20 + pick(200), pick(3) == 0 ? 1 + pick(45) : 0);
    new TestControl(w.get(), nullptr, "c", pick(50), pick(50), 30, 30);
    auto* e = new Twb_Editor(w.get());
    e->SetBounds(pick(50), pick(50), 80, 20);
    auto* img = new Twb_Image(w.get());
    img->SetBounds(0, 0, 20, 20);
    img->Draggable = 1;
    h.AddForm(w.get());
    if (pick(4) == 0) h.AddOverlayForm(w.get());
    windows.push_back(std::move(w));
  };
  for (int i = 0; i < 6; ++i) makeWindow();
  // Captures npcs by reference, so each drawing offers the map objects alive at that moment. The
  // last one chosen stays in UnderMouse, and an object freed in case 13 may still be referred to
  // from an earlier frame.
  ui.MapDraw = [&](Twb_MenuHandler& m) {
    for (auto& n : npcs)
      if (pick(3) == 0) {
        m.UnderMouse = n.get();
        m.AddHit(n.get());
      }
  };

  for (int step = 0; step < 4000; ++step) {
    int x = pick(800), y = pick(600);
    // Draws 0 to 15: case 7 and the default (15) both run a frame, so frames come twice as often
    // as any other step.
    switch (pick(16)) {
      case 0: ui.Move(x, y); break;
      case 1: ui.Press(pick(3), x, y); break;
      case 2: ui.Release(pick(3), x, y); break;
      case 3: ui.Wheel(pick(2) ? 1 : -1); break;
      case 4: ui.Key(static_cast<std::uint16_t>(pick(128))); break;
      case 5: ui.Type("a\xE4\xB8\xAD"); break;
      case 6: ui.Tick(pick(400)); break;
      case 7: ui.Frame(); break;
      case 8:
        if (!windows.empty()) h.QueueShow(windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))].get());
        break;
      case 9:
        if (!windows.empty()) h.QueueHide(windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))].get());
        break;
      case 10:
        if (!windows.empty()) {
          auto* w = windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))].get();
          h.SetModal(pick(2) == 0, w);
          // makeWindow adds three controls, so index 3 can lie past them, and the focus request
          // may come without a control.
          h.SetFocus(w->Children.Get(pick(4)), pick(2) == 0);
        }
        break;
      case 11:  // a window freed while the manager may refer to it anywhere
        if (!windows.empty()) windows.erase(windows.begin() + pick(static_cast<int>(windows.size())));
        break;
      case 12:
        if (windows.size() < 10) makeWindow();
        break;
      case 13:
        if (npcs.size() < 5) npcs.push_back(std::make_unique<Tcs_Npc>());
        else npcs.erase(npcs.begin() + pick(static_cast<int>(npcs.size())));
        break;
      case 14:
        if (!windows.empty()) {
          auto& w = windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))];
          if (Twb_GrBasic* child = w->Children.Get(pick(3))) delete child;  // a control freed on its own
        }
        break;
      default: ui.Frame(); break;
    }
    // Checked inside the loop so that the run stops at the first step that breaks a count.
    ASSERT_EQ(h.WindowCount, h.ZOrder.Count());
    ASSERT_EQ(h.OverlayCount, h.Overlays.Count());
    ASSERT_EQ(h.HitCount, static_cast<int>(h.HitList.size()));
  }
  // Freed here, not at the end of the scope, so that the manager can still be examined with its
  // windows gone.
  windows.clear();
  npcs.clear();
  EXPECT_EQ(h.WindowCount, 0);
  EXPECT_EQ(h.FocusedControl, nullptr);
  EXPECT_EQ(h.DraggedIcon, nullptr);
  EXPECT_EQ(h.Popup, nullptr);
}

}  // namespace
}  // namespace qel::test
