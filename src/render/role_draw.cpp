// The five draws of a mover, one per figure family, with the end of one-shot actions, the
// turning of the drawn direction and the banner above the figure.
#include "common/rect.h"
#include "render/mainrole.h"
#include "render/render_hooks.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "ui/ensign_pic.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

// On this map no banners are drawn above figures.
constexpr int kBannerlessMap = 4504;

bool BannersShown() { return Render_OwnCharacter().MapNo(0) != kBannerlessMap; }

TFigureDrawer* Drawer() { return Render_PassParts().FigureDrawer(); }

bool CodeIn(std::int32_t code, std::initializer_list<std::int32_t> codes) {
  for (std::int32_t c : codes)
    if (code == c) return true;
  return false;
}

}  // namespace

bool CRole::MasksLookExtra() const {
  const std::int32_t c = LookCodes[0] / 10;
  switch (LookClass) {
    case 11:
    case 21: return c == 104;
    case 12:
    case 22: return CodeIn(c, {103, 107, 109, 207, 208});
    case 15:
    case 25: return c >= 107 && c <= 109;
    case 16:
    case 26: return (c >= 107 && c <= 109) || c == 206;
    default: return false;
  }
}

std::uint8_t CRole::SteedShownFrame() const {
  if (Action != 2 || LoopFlag == 0) return Frame;
  switch (SpriteCode / 100) {
    case 2:
      if (Frame >= 4 && Frame <= 6) return static_cast<std::uint8_t>(6 - Frame);
      return Frame == 7 ? 0 : Frame;
    case 3:
    case 6: return Frame == 5 ? 3 : Frame;
    case 1:
    case 4:
    case 5: return Frame == 5 ? 3 : Frame == 6 ? 2 : Frame;
    default: return Frame;
  }
}

void CRole::EndDraw(bool anyLoopFlag, bool onlyAction2) {
  const bool oneShot = onlyAction2 ? Action == 2 : (Action == 2 || Action == 3);
  if (oneShot && (anyLoopFlag || LoopFlag == 0) && FrameCount == Frame + 1) SetAction(0);
  TurnDrawnDirection();
}

void CRole::DrawMan(std::int32_t vx, std::int32_t vy) {
  if (FollowKind == 2) return;  // a rider is drawn by its leader
  const TPathPoint p = GetPos();
  const std::int32_t x = p.x - vx, y = p.y - vy;
  if (TFigureDrawer* drawer = Drawer()) {
    std::int32_t shown = Action;
    if (Action != 0 && Action != 2) {
      if (RideState == 1) {
        shown = Speed == 10 ? 1 : 3;
      } else if (RideState == 3 && this == g_OwnMover) {
        // The own character on its war steed walks or runs with the steed's gait.
        const std::uint8_t gait = Render_OwnCharacter().SteedGait();
        if (gait == 1) shown = 1;
        if (gait == 2) shown = 3;
      } else if (RideState == 3 && LookByte == 10 && drawer->IsOtherPlayer(Owner)) {
        shown = 3;
      }
    }
    TCharacterLook look;
    look.RideState = RideState;
    look.LookClass = LookClass;
    for (int i = 0; i < 5; ++i) look.LookCodes[static_cast<std::size_t>(i)] = LookCodes[i];
    look.Item = MasksLookExtra() ? 0 : LookExtra;
    look.Tint = LookColour;
    std::int32_t override = SpriteCode;
    if (IdleCode != 0 && Action == 0) {
      override = IdleCode;
    } else {
      look.Extra = PartnerLookClass;
      look.SteedKind = LookByte;
      if (FollowKind == 1) {
        look.RideState = 2;
        look.SteedKind = 0;
      }
    }
    drawer->DrawPlayer(Owner, x, y, override, shown, DrawnDirection, Frame, FrameCount, look);
  }
  EndDraw(false, false);
  if (BannersShown()) DrawBanner(x, y);
}

void CRole::DrawSprite(std::int32_t vx, std::int32_t vy) {
  if (FollowKind == 2) return;
  const TPathPoint p = GetPos();
  const std::int32_t x = p.x - vx, y = p.y - vy;
  if (SpriteCode / 1000 == 43) {
    // A figure shown as a map picture: the idle code names the catalogue object.
    if (!g_UpObj || g_UpObj->File().Count() == 0) return;
    CUpObjFile& file = g_UpObj->File();
    const TRect size = file.GetObjectSize(IdleCode);
    const std::int32_t w = size.Width(), h = size.Height();
    const std::int32_t left = x - w / 2, top = y - h + h / 10;
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1, my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
    // Lit while it was the hover object of the frame before.
    const bool hovered = g_MenuHandler && Owner && g_MenuHandler->PrevUnderMouse == Owner;
    const TRect clip = Rect(0, 0, w, h);
    const bool hit = hovered ? file.DrawObjectAdditive(IdleCode, left, top, clip, mx, my, 31)
                             : file.DrawObject(IdleCode, left, top, clip, mx, my, 31);
    if (hit && g_MenuHandler && Owner) g_MenuHandler->UnderMouse = Owner;
    return;
  }
  if (TFigureDrawer* drawer = Drawer()) {
    const bool small = SmallFlag == 1;
    const std::int32_t code = small ? SpriteCode : (IdleCode != 0 && Action == 0 ? IdleCode : SpriteCode);
    drawer->DrawSprite(Owner, x, y, code, Action, DrawnDirection, Frame, FrameCount, small ? 1 : 0, 0, Pickable);
  }
  EndDraw(false, false);
  if (BannersShown()) DrawBanner(x, y);
}

void CRole::DrawFollower(std::int32_t vx, std::int32_t vy) {
  const std::uint8_t scene = Render_Scene().SceneType();
  if (scene == 3 || scene == 4 || scene == 12) return;
  const TPathPoint p = GetPos();
  if (TFigureDrawer* drawer = Drawer())
    drawer->DrawSprite(Owner, p.x - vx, p.y - vy, SpriteCode, Action, DrawnDirection, Frame, FrameCount, 0, 0, Pickable);
  EndDraw(false, false);
}

void CRole::DrawPet(std::int32_t vx, std::int32_t vy) {
  const TPathPoint p = GetPos();
  if (TFigureDrawer* drawer = Drawer())
    drawer->DrawMount(Owner, LookClass, p.x - vx, p.y - vy, SpriteCode, Action, DrawnDirection, Frame, FrameCount, 0,
                         RiderLayer != 0, LookColour, SeeThrough);
  EndDraw(false, true);
}

void CRole::DrawSpecialRide(std::int32_t vx, std::int32_t vy) {
  const TPathPoint p = GetPos();
  if (TFigureDrawer* drawer = Drawer()) {
    std::uint8_t shown = SteedShownFrame();
    drawer->DrawSteed(Owner, LookClass, p.x - vx, p.y - vy, SpriteCode, Action, DrawnDirection, shown, FrameCount, 0,
                         RiderLayer != 0, LookColour, SeeThrough);
  }
  EndDraw(true, true);
}

void CRole::DrawBanner(std::int32_t x, std::int32_t y) {
  if (Banner < 1 || Banner > 800) return;
  std::int32_t bx = 0, by = 0;
  // A transformation of the own character changes its height, and so its banner's place. The code
  // is the own character's: another character's banner keeps its place when the own one changes.
  const std::int32_t transformation = this == g_OwnMover ? Render_OwnCharacter().TransformationCode() : 0;
  if (transformation == 65296 || transformation == 65298) {
    bx = x - 12;
    by = y - (transformation == 65296 ? 230 : 270);
  } else if (transformation == 65297) {
    bx = x + 23;
    by = y - 160;
  } else if (transformation >= 65300 && transformation <= 65308) {
    bx = x - 12;
    by = y - 180;
  } else if (RideState == 0) {
    bx = x - 12;
    by = RaisedBanner ? y - 151 : y - 128;
  } else if (RideState == 1 || RideState == 3) {
    bx = x - 12;
    by = RaisedBanner ? y - 186 : y - 160;
  }
  try {
    Ensign_DrawOnMap(EnsignTable[static_cast<std::size_t>(Banner - 1)], bx, by);
  } catch (const std::exception&) {
    // a banner that cannot be drawn leaves the figure alone
  }
  RaisedBanner = 0;
}

}  // namespace qel
