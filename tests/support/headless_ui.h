#pragma once
// The headless window framework: a window manager and a stage controller installed as the
// globals, an in-memory 800 x 600 back surface as the display control, input fed through the
// platform's own input adapter, and the tick and frame steps of the main loop run by hand on a
// fake clock. Window pictures come from an archive the test writes (UsePictures).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "media/custom_dx_draw.h"

#include "platform/input.h"
#include "shell/input_binding.h"
#include "shell/stage_ctrl.h"
#include "support/font_writer.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"

namespace qel::test {

class HeadlessUi {
 public:
  // A window manager and a stage controller in the given stage.
  explicit HeadlessUi(std::uint8_t stage = Tcs_StageCtrl::kGame);
  ~HeadlessUi();

  // The tick: the clock moves on, then the window manager's queue pass.
  void Tick(std::uint32_t ms = 20);
  // A drawn frame: the hover step, the map drawing (MapDraw, when set), the wheel depth and the
  // window pass.
  void Frame();

  // Input through the adapter (logical coordinates; time from the fake clock).
  void Move(int x, int y);
  void Press(int button, int x, int y, int mods = 0);
  void Release(int button, int x, int y, int mods = 0);
  // Press and release with a frame in between, so the window under the mouse is known.
  void ClickAt(int x, int y, int button = 0);
  void Key(std::uint16_t vk, int mods = 0);
  void Type(const std::string& utf8, int mods = 0);
  void Wheel(int notches);
  void Raw(const RawInput& in) { adapter.Feed(in); }

  // Writes "Pic\ui.mrg" with raw pictures (name, width, height, pixels top row first) and
  // installs a window picture cache over it; returns nothing, ids come from PicId.
  struct Picture {
    std::string name;
    int width;
    int height;
    std::vector<std::uint16_t> pixels;
  };
  void UsePictures(const std::vector<Picture>& pictures);
  // Installs the fonts (the small one given, the large one blank) on the back surface until the
  // harness ends.
  void UseFont(const FontWriter& small);
  int PicId(const std::string& name) const;
  // A pixel of the back surface.
  std::uint16_t Pixel(int x, int y);

  Headless env;
  FakeClock& clock = env.clock;
  TCustomDXDraw dxDraw;
  Twb_MenuHandler handler;
  std::unique_ptr<Tcs_StageCtrl> stagePtr;
  Tcs_StageCtrl& stage;
  Twb_InputBinding binding;
  InputAdapter adapter{binding};
  // Called in Frame between the hover step and the window pass (the map objects' drawing).
  std::function<void(Twb_MenuHandler&)> MapDraw;

 private:
  void FeedMouse(RawInput::Kind kind, int button, int x, int y, int mods);

  bool fontInstalled_ = false;

  ScopedDXDraw dxGuard_{&dxDraw};
  ScopedGlobal<Twb_MenuHandler> handlerGuard_{g_MenuHandler, &handler};
  ScopedGlobal<Tcs_StageCtrl> stageGuard_;
};

}  // namespace qel::test
