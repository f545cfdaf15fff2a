/*
 * Keeps a single cross form with two looping markers and judges how near the middle they are.
 * Drawing also records each marker's centre relative to the cross, and Hit reads those records, so
 * a verdict reflects the last drawn frame. Marker positions and paths are in screen coordinates
 * and must be shifted whenever the cross moves.
 */
#include "minigames/crux.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// Sole owner of the cross; g_Crux only points at it.
std::unique_ptr<TB_Crux>& CruxOwner() {
  static std::unique_ptr<TB_Crux> cross;
  return cross;
}

void Place(TB_FlyObj& marker, int x, int y, Twb_Point from, Twb_Point to, bool moving, std::uint16_t speed) {
  marker.SetRect(x, y, 8, 8);
  marker.Loop = 1;
  marker.Path = {from, to};
  marker.SetMoving(moving);
  marker.SetSegment(1);
  marker.Speed = speed;
}

}  // namespace

TB_Crux::TB_Crux(int x, int y) : RememberedX(x), RememberedY(y) {
  Left = x;
  Top = y;
  Width = kSize;
  Height = kSize;
  SetBorder(0);
  SetPictureId(Ui_FindPicId("b_List01"));
  Vertical.PicId = Ui_FindPicId("b_List ball02");
  Horizontal.PicId = Ui_FindPicId("b_List ball");
  // Offset 22 is (52 - 8) / 2, which centres an 8-pixel marker across its line of travel.
  Place(Vertical, x + 22, y + 1, {x + 22, y + 1}, {x + 22, y + 43}, false, 100);
  Place(Horizontal, x + 1, y + 22, {x + 1, y + 22}, {x + 43, y + 22}, false, 80);
}

void TB_Crux::Open(int x, int y) {
  Close();
  CruxOwner() = std::make_unique<TB_Crux>(x, y);
  g_Crux = CruxOwner().get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_Crux);
    g_MenuHandler->ShowForm(g_Crux, false);
  }
  // Hidden after ShowForm, so the cross starts out of sight whatever that call did to its
  // visibility.
  g_Crux->SetVisible(false);
  g_Crux->Vertical.Visible = 0;
  g_Crux->Horizontal.Visible = 0;
}

void TB_Crux::Close() {
  if (!CruxOwner()) return;
  // The handler must drop the form before it is freed, or it would keep a dangling pointer.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(CruxOwner().get());
  g_Crux = nullptr;
  CruxOwner().reset();
}

void TB_Crux::SetShown(bool on) {
  SetVisible(on);
  Vertical.Visible = on ? 1 : 0;
  Horizontal.Visible = on ? 1 : 0;
  Reset();
}

void TB_Crux::Reset() {
  const int x = Left, y = Top;
  Place(Vertical, x + 22, y + 2, {x + 22, y + 2}, {x + 22, y + 42}, true, 80);
  Place(Horizontal, x + 2, y + 22, {x + 2, y + 22}, {x + 42, y + 22}, true, 100);
}

void TB_Crux::MoveTo(int x, int y) {
  if (x == RememberedX && y == RememberedY) return;
  // Shifting by the difference keeps each marker's place within the cross, so a stopped marker is
  // judged the same after a move.
  const int dx = x - Left, dy = y - Top;
  Left = x;
  Top = y;
  Vertical.X += dx, Vertical.Y += dy;
  Horizontal.X += dx, Horizontal.Y += dy;
  Vertical.Path = {{x + 22, y + 1}, {x + 22, y + 43}};
  Horizontal.Path = {{x + 1, y + 22}, {x + 43, y + 22}};
  RememberedX = x;
  RememberedY = y;
}

void TB_Crux::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  Horizontal.Draw();
  Vertical.Draw();
  HorizontalCentre = {Horizontal.X + static_cast<int>(Horizontal.Width / 2) - Left,
                      Horizontal.Y + static_cast<int>(Horizontal.Height / 2) - Top};
  VerticalCentre = {Vertical.X + static_cast<int>(Vertical.Width / 2) - Left, Vertical.Y + static_cast<int>(Vertical.Height / 2) - Top};
}

void TB_Crux::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  Twb_Form::Update(handler);
}

// With centre 26 and reach 10, both recorded centres must lie within 16 to 36, ends included.
bool TB_Crux::Hit() const {
  const int dx = HorizontalCentre.x > kCentre ? HorizontalCentre.x - kCentre : kCentre - HorizontalCentre.x;
  const int dy = VerticalCentre.y > kCentre ? VerticalCentre.y - kCentre : kCentre - VerticalCentre.y;
  return dx <= kHitReach && dy <= kHitReach;
}

}  // namespace qel
