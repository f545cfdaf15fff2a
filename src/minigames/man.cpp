/*
 * Holds what the full-screen mini-games share: keyed sprites, the sprite archive, backgrounds, the
 * notice box and the cursor shape. Sprites read their entries through g_SmallGameArchive, so a
 * SmallGame_ArchiveHold has to be in place before a TB_Man is built or changes its picture.
 * Without an archive a sprite takes the new name but loads nothing.
 */
#include "minigames/man.h"

#include <algorithm>
#include <vector>

#include "common/game_clock.h"
#include "media/jpg_to_bmp.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "platform/paths.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"

namespace qel {

namespace {
constexpr std::uint16_t kSpriteKey = 31;
constexpr const char* kSpriteArchive = "Pic\\SmallGame.mrg";
constexpr const char* kBackgroundArchive = "pic\\backgrounds.mrg";
}  // namespace

// Source is taken from the first picture. SetPicture leaves it alone, so a later picture of
// another size needs Source set by the caller.
TB_Man::TB_Man(std::string_view name, int x, int y) : X(x), Y(y) {
  SetPicture(name);
  Source = Rect(0, 0, Width(), Height());
}

void TB_Man::SetPicture(std::string_view name) {
  PictureName = std::string(name);
  if (g_SmallGameArchive) {
    const int index = g_SmallGameArchive->FindEntry(name);
    if (index < 0) MissingPicture_Report(MissingPictureKind::kWindow, name);
    if (index >= 0) {
      g_SmallGameArchive->SeekEntry(index, 0);
      try {
        LoadFromMrg(*g_SmallGameArchive, index);
      } catch (const std::exception&) {
        // A broken sprite keeps the previous picture.
      }
    }
  }
  SetUseKey(true);
  SetKeyColour(kSpriteKey);
}

void TB_Man::SetAnimating(bool on) {
  Animating = on ? 1 : 0;
  if (on) LastFrame = GameClock::Now();
}

// Restarts from the present time, not from the moment the frame was due: with 100 ms, a call at
// 130 makes the next frame due at 230.
bool TB_Man::FrameDue() {
  if (GameClock::Since(LastFrame) < static_cast<std::uint32_t>(FrameTime)) return false;
  LastFrame = GameClock::Now();
  return true;
}

void TB_Man::Draw() const {
  if (!Visible || !WorkPic || !Pixels()) return;
  // Adding Source.Top keeps a cut-out part where it lies in the whole picture: Y 100 and top 40
  // draw at 140.
  WorkPic->DrawPicRect(X, Y + Source.Top, true, Source, *this);
}

SmallGame_ArchiveHold::SmallGame_ArchiveHold() : previous_(g_SmallGameArchive) {
  if (File_Exists(kSpriteArchive)) archive_ = std::make_unique<Twb_MrgFile>(kSpriteArchive);
  if (archive_) g_SmallGameArchive = archive_.get();
}

// Puts the earlier archive back only while the global still points to this one, so the archive of
// a newer hold stays in place.
SmallGame_ArchiveHold::~SmallGame_ArchiveHold() {
  if (archive_ && g_SmallGameArchive == archive_.get()) g_SmallGameArchive = previous_;
}

void SmallGame_LoadBackground(Twb_PlainPic& picture, std::string_view entry) {
  constexpr int kW = 800, kH = 600;
  picture.SetSize(kW, kH);
  // Black first, because the early returns below leave the picture like this.
  std::fill_n(picture.Pixels(), static_cast<std::size_t>(kW) * kH, std::uint16_t{0});
  if (!File_Exists(kBackgroundArchive)) {
    MissingPicture_Report(MissingPictureKind::kWindow, entry);
    return;
  }
  Twb_MrgFile archive(kBackgroundArchive);
  const int index = archive.FindEntry(entry);
  if (index < 0) {
    MissingPicture_Report(MissingPictureKind::kWindow, entry);
    return;
  }
  archive.SeekEntry(index, 0);
  TIJL_JpgToBmp jpeg;
  if (!jpeg.OpenEntry(index, archive) || jpeg.Width() < kW || jpeg.Height() < kH) return;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(kW)) * kH + 10);
  if (!jpeg.DecodeRect(rows, Rect(0, 0, kW, kH))) return;
  picture.LoadBGR24Stride(rows, TIJL_JpgToBmp::RowStride(kW));
}

// With no notice box nothing is shown and onClose is not called, so a game cannot count on the
// callback to go on.
void SmallGame_Notice(const std::string& text, int durationMs, bool indent, std::function<void()> onClose) {
  if (!g_ShortMsgForm) return;
  if (g_MenuHandler && !g_MenuHandler->IsOverlay(g_ShortMsgForm)) g_MenuHandler->AddOverlayForm(g_ShortMsgForm);
  g_ShortMsgForm->ShowMessageEx(text, durationMs, indent, std::move(onClose));
}

namespace {
int g_cursorShape = 0;
}  // namespace

void SmallGame_SetCursor(int shape) {
  g_cursorShape = shape;
  if (g_Cursor) g_Cursor->SetShape(shape);
}

int SmallGame_CursorShape() { return g_Cursor ? g_Cursor->Shape : g_cursorShape; }

void SmallGame_NoticeDone() {
  if (g_ShortMsgForm && g_MenuHandler) g_MenuHandler->RemoveOverlayForm(g_ShortMsgForm);
}

}  // namespace qel
