/*
 * Drives the window manager by hand on a fake clock. The input methods build a RawInput and feed
 * it to the adapter at once, Tick runs the handler's queues, and Frame draws onto the back
 * surface, which Pixel reads back. The font, the picture cache and the open slots are
 * process-wide, so the destructor resets what a harness leaves in them.
 */
#include "support/headless_ui.h"

#include "common/settings.h"
#include "gamebase/shell_globals.h"
#include "media/chinese.h"
#include "media/cache_pic_db.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel::test {
namespace {

std::unique_ptr<Tcs_StageCtrl> MakeStage() {
  // Cleared before the controller is built, so its constructor cannot see a channel left by an
  // earlier test.
  Shell().ChannelId.clear();
  return std::make_unique<Tcs_StageCtrl>();
}

}  // namespace

// The header declares stagePtr before stage, so the controller exists when the reference is bound
// to it.
HeadlessUi::HeadlessUi(std::uint8_t stageNo)
    : stagePtr(MakeStage()), stage(*stagePtr), stageGuard_(g_StageCtrl, stagePtr.get()) {
  stage.CurrentStage = stageNo;
  BindInput(stage, handler);
  dxDraw.Initialize();
  dxDraw.Surface().Fill(0);
  Ui_OpenSlots.fill(0);
}

HeadlessUi::~HeadlessUi() {
  // Without a UseFont call the installed font is left alone, as it may belong to another fixture.
  if (fontInstalled_) Font_Install(nullptr);
  CachePic_Install(nullptr);
  Ui_OpenSlots.fill(0);
}

void HeadlessUi::UsePictures(const std::vector<Picture>& pictures) {
  MrgWriter w;
  for (const Picture& p : pictures) w.Add(p.name, EncodeRawPic(p.width, p.height, p.pixels), 2);
  env.install.Write("Pic/ui.mrg", w.SortByName().Build());
  CachePic_Install(std::make_unique<Twb_CachePicDB>("pic\\", dxDraw, false, 1 << 20));
}

void HeadlessUi::UseFont(const FontWriter& small) {
  Font_Install(std::make_unique<Twb_FontData>(
      Font_FromFiles(small.Build(), FontWriter(FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
  Font_SetupSurfaces(&dxDraw, false);
  fontInstalled_ = true;
}

int HeadlessUi::PicId(const std::string& name) const {
  Twb_CachePicDB* cache = CachePicDB();
  // No installed cache gives -1 as well.
  return cache ? cache->FindPicId(name) : -1;
}

std::uint16_t HeadlessUi::Pixel(int x, int y) {
  TDDSurfaceLock lock;
  if (!dxDraw.Surface().Lock(lock)) return 0;
  // Pitch counts bytes and a pixel takes two: with a pitch of 1600, pixel (5, 2) is at index 2 *
  // 800 + 5 = 1605.
  std::uint16_t v = lock.Bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(lock.Pitch / 2) +
                              static_cast<std::size_t>(x)];
  dxDraw.Surface().Unlock();
  return v;
}

void HeadlessUi::Tick(std::uint32_t ms) {
  // The clock moves first, so the queue pass already sees the new time.
  clock.Advance(ms);
  handler.RunQueues();
}

void HeadlessUi::Frame() {
  handler.HoverStep();
  if (MapDraw) MapDraw(handler);
  handler.ApplyWheelDepth();
  handler.DrawAll();
}

void HeadlessUi::FeedMouse(RawInput::Kind kind, int button, int x, int y, int mods) {
  RawInput in;
  in.kind = kind;
  in.button = button;
  in.x = x;
  in.y = y;
  in.mods = mods;
  // Mouse events fed without a Tick between them carry the same time.
  in.timeMs = clock.Milliseconds();
  adapter.Feed(in);
}

void HeadlessUi::Move(int x, int y) { FeedMouse(RawInput::Kind::MouseMove, 0, x, y, 0); }

void HeadlessUi::Press(int button, int x, int y, int mods) { FeedMouse(RawInput::Kind::MouseDown, button, x, y, mods); }

void HeadlessUi::Release(int button, int x, int y, int mods) { FeedMouse(RawInput::Kind::MouseUp, button, x, y, mods); }

void HeadlessUi::ClickAt(int x, int y, int button) {
  Move(x, y);
  // Runs the hover step at the new position before the button goes down; no frame runs between
  // press and release.
  Frame();
  Press(button, x, y);
  Release(button, x, y);
}

void HeadlessUi::Key(std::uint16_t vk, int mods) {
  RawInput in;
  in.kind = RawInput::Kind::KeyDown;
  in.vk = vk;
  in.mods = mods;
  adapter.Feed(in);
  // The same record goes in again, so the release carries the press's key and modifiers.
  in.kind = RawInput::Kind::KeyUp;
  adapter.Feed(in);
}

void HeadlessUi::Type(const std::string& utf8, int mods) {
  RawInput in;
  in.kind = RawInput::Kind::Text;
  in.textUtf8 = utf8;
  in.mods = mods;
  adapter.Feed(in);
}

void HeadlessUi::Wheel(int notches) {
  RawInput in;
  in.kind = RawInput::Kind::Wheel;
  in.wheelNotches = notches;
  adapter.Feed(in);
}

}  // namespace qel::test
