/*
 * Moves a soul and two guards in timed random steps while the player drives them off with two
 * tools. Each Update first lets CheckEnd derive the state from the soul's Lost flag and the play
 * counter, then steps the figures, then counts the second. Clicks arm a tool or give a figure a
 * Force, which later steps use up. The guards reach the soul through Target and set its Lost flag
 * themselves. Draw paints the scene and raises the closing notice once, and that notice leads to
 * Finish.
 */
#include "minigames/ritual.h"

#include <algorithm>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "ui/cursor.h"

namespace qel {

namespace {

constexpr const char* kRitualHelp =
    "\xA1\xD5\xB6\x57\xB4\xE7\xA1\xD6\r\xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB5\x65\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r\xA4\x47\xA1\x42\xB9\x43\xC0\xB8\xA4\xA4\xAB\xF6\xA5\xAA\xC1\xE4\xC2\x49\xBF\xEF\xB6\xC0\xB2\xC5\xA1\x41\xA6\x41\xC2\x49\xBF\xEF\xA6\xD1\xA4\x48\xBB\xEE\xBE\x7A\xA1\x41\xAB\x68\xA5\x69\xA8\xCF\xBB\xEE\xBE\x7A\xA6\x5E\xA8\xEC\xA8\xAD\xC5\xE9\xA1\x49\r\xA4\x54\xA1\x42\xAB\xF6\xA5\xAA\xC1\xE4\xC2\x49\xBF\xEF\xAE\xE7\xA4\xEC\xBC\x43\xA1\x41\xA6\x41\xC2\x49\xBF\xEF\xB6\xC2\xA5\xD5\xB5\x4C\xB1\x60\xA1\x41\xA5\x69\xA5\x48\xB9\x47\xB0\x68\xA5\x4C\xAD\xCC\xA1\x43\r\xA5\x7C\xA1\x42\xBB\xEE\xBE\x7A\xB2\xE6\xC2\xF7\xB5\x65\xAD\xB1\xA9\xCE\xB3\x51\xB6\xC2\xA5\xD5\xB5\x4C\xB1\x60\xA7\xEC\xA6\xED\xA7\x59\xBA\xE2\xA5\xA2\xB1\xD1\xA1\x49";

struct TRitualSprite {
  const char* entry;
  std::int32_t x, y;
  std::uint16_t interval;
};
// Indexed by the Kind enum, so the rows must stay in its order. An interval of 0 lets a figure
// step on every Update.
constexpr TRitualSprite kRitualSprites[] = {
    {"oldManBody", 310, 265, 1000}, {"whiteGuard", 820, 10, 400},    {"blackGuard", -50, 10, 400},
    {"WoodSword", 670, 410, 0},     {"YellowCharm", 10, 410, 0},     {"TimeBar_Empty", 760, 310, 0},
    {"TimeBar_Full", 760, 310, 0},
};
constexpr std::int32_t kSwordX = 670, kCharmX = 10, kToolY = 410;

std::int32_t RitualRandom(std::uint32_t bound) { return static_cast<std::int32_t>(GameRandom::Below(bound)); }

}  // namespace

const std::array<std::array<std::int32_t, 2>, 10> Ti_Ghost::kLanes{{
    {600, 600}, {800, 400}, {800, 200}, {600, -100}, {800, 100}, {0, 400}, {200, 600}, {0, 200}, {200, -100}, {0, 100},
}};

Ti_Ghost::Ti_Ghost(std::uint8_t kind) : Kind(kind) {
  const char* entry = kRitualSprites[kind % 7].entry;
  if (g_SmallGameArchive) {
    const int index = g_SmallGameArchive->FindEntry(entry);
    if (index < 0) {
      MissingPicture_Report(MissingPictureKind::kWindow, entry);
    } else {
      g_SmallGameArchive->SeekEntry(index, 0);
      try {
        LoadFromMrg(*g_SmallGameArchive, index);
      } catch (const std::exception&) {
        // A broken entry leaves the picture empty.
      }
    }
  }
  SetUseKey(true);
  SetKeyColour(31);
  Reset();
}

void Ti_Ghost::Reset() {
  // -1 is the resting value, not 0: it is what makes an untouched soul rise by at least 10 pixels
  // a step.
  Force = -1;
  const TRitualSprite& row = kRitualSprites[Kind % 7];
  X = row.x, Y = row.y;
  StepInterval = row.interval;
  Visible = 1;
  LastStep = GameClock::Now();
  Lost = 0;
}

void Ti_Ghost::FollowMouse(int x, int y) {
  if (Armed) X = x, Y = y;
}

void Ti_Ghost::Click() {
  switch (Kind) {
    case kSoul:
      if (Armed) Force = 2;
      break;
    case kWhiteGuard:
    case kBlackGuard:
      if (Armed) Force = 10;
      break;
    case kSword:
    case kCharm: Armed = 1; break;
    default: break;
  }
}

void Ti_Ghost::Update() {
  if (GameClock::Since(LastStep) < StepInterval) return;
  LastStep = GameClock::Now();
  if (Kind == kSoul) {
    if (!Lost) X += RitualRandom(100) * Force / 50;
    // At Y 265 and Force -1 a step rises 10 pixels plus a random 0 to 26. A click sets Force to 2,
    // so the next steps add 20, 10 and 0 downwards before the rise returns.
    Y = Y - RitualRandom(100) * Y / 1000 + 10 * Force;
    if (Armed && Force > -1) --Force;
    if (X < 0 || Y < 0) Lost = 1;
    return;
  }
  if ((Kind != kWhiteGuard && Kind != kBlackGuard) || !Target) return;
  Ti_Ghost& soul = *Target;
  const TRect overlap = Rect_Intersect(ScreenRect(), soul.ScreenRect());
  // Once the rectangles overlap, only the shared width counts: half the guard's width catches the
  // soul, however little they share in height.
  if ((overlap.IsEmpty() ? 0 : overlap.Width()) >= Width() / 2) soul.Lost = 1;
  if (soul.Lost) {
    Y -= RitualRandom(1000) / 100;
    return;
  }
  const std::int32_t dx = soul.X - X, dy = soul.Y - Y + 10, k = Lane % 5;
  // The pull is a random share of the distance, up to about a quarter. For the white guard at 820,
  // the soul at 310, a draw of 50 and lane 0, it is 50 * -510 / 400 = -63; Force -1 and the lane
  // term cancel, giving 757. A hit sets Force to 10, which pushes this guard right and the black
  // one left, fading by one a step.
  if (Kind == kWhiteGuard) X = X + RitualRandom(100) * dx / 400 + 2 * Force + 2 * (k + 1);
  else X = X + (RitualRandom(100) * dx / 400 - 20) - 2 * Force - 2 * (k + 1);
  if (Force > 2) Y = Y + RitualRandom(100) * dy / 500 - 2 * Force * (2 - k);
  else Y = Y + RitualRandom(100) * dy / 400 + 2 * Force * (2 - k);
  if (Armed && Force > -1) --Force;
  const std::int32_t cx = X + Width() / 2, cy = Y + Height() / 2;
  // Armed stays set after a guard's first hit. Without that test the guards, which enter from the
  // sides, could be moved to another lane before they had come into view.
  if (Armed && !Rect(0, 0, 800, 600).Contains(cx, cy)) {
    // Kind is 1 for white and 2 for black, giving lanes 0 to 4 or 5 to 9.
    Lane = static_cast<std::uint8_t>(RitualRandom(100) % 5 + 5 * (Kind - 1));
    X = kLanes[Lane][0], Y = kLanes[Lane][1];
  }
}

void Ti_Ghost::Draw(int counter) const {
  if (!Visible || !WorkPic || !Pixels()) return;
  if (Kind == kFullBar && counter <= 61) {
    // The bar fills from the bottom: c, the part cut off the top, falls from 176 at counter 0 to
    // 24 at 61. Adding c to Y keeps the strip in place over the empty bar.
    const int c = 176 - (counter * 5) / 2;
    WorkPic->DrawPicRect(X, Y + c, true, Rect(0, c, 32, 198), *this);
    return;
  }
  WorkPic->DrawPicRect(X, Y, true, Rect(0, 0, Width(), Height()), *this);
}

Ti_Ritual::Ti_Ritual() {
  SmallGame_LoadBackground(Background, "raiseDeathBG");
  Soul = std::make_unique<Ti_Ghost>(Ti_Ghost::kSoul);
  WhiteGuard = std::make_unique<Ti_Ghost>(Ti_Ghost::kWhiteGuard);
  BlackGuard = std::make_unique<Ti_Ghost>(Ti_Ghost::kBlackGuard);
  Sword = std::make_unique<Ti_Ghost>(Ti_Ghost::kSword);
  Charm = std::make_unique<Ti_Ghost>(Ti_Ghost::kCharm);
  EmptyBar = std::make_unique<Ti_Ghost>(Ti_Ghost::kEmptyBar);
  FullBar = std::make_unique<Ti_Ghost>(Ti_Ghost::kFullBar);
  WhiteGuard->Target = BlackGuard->Target = Charm->Target = Soul.get();
  PlayCounter = 0;
  State = kHelp;
  SmallGame_Notice(kRitualHelp, 0, true, [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) StartPlay();
  });
}

Ti_Ritual::~Ti_Ritual() { SmallGame_SetCursor(1); }

// Runs on every Update, also after the end. Lost is tested first, so a loss beats a full counter.
// After a loss the guards are put beside the soul each time, so all three rise together.
void Ti_Ritual::CheckEnd() {
  if (Soul->Lost) {
    State = kLost;
    Soul->StepInterval = 750;
    WhiteGuard->StepInterval = BlackGuard->StepInterval = 200;
  } else if (PlayCounter == kWinCount) {
    State = kWon;
    Soul->SetPos(310, 260);
  } else {
    State = kPlaying;
  }
  if (State == kPlaying) return;
  Sword->SetPos(kSwordX, kToolY);
  Charm->SetPos(kCharmX, kToolY);
  if (State == kLost) {
    WhiteGuard->SetPos(Soul->X + Soul->Width(), WhiteGuard->Y);
    BlackGuard->SetPos(Soul->X - BlackGuard->Width(), BlackGuard->Y);
  }
}

void Ti_Ritual::Update() {
  // CheckEnd would turn the help state into playing, so the game must not get that far before
  // StartPlay.
  if (State == kHelp) return;
  CheckEnd();
  if (State != kWon)
    for (Ti_Ghost* g : {Soul.get(), WhiteGuard.get(), BlackGuard.get(), Sword.get(), Charm.get()}) g->Update();
  // The zero LastCount makes the first count fall at once, so 61 is reached about 60 seconds into
  // play.
  if (GameClock::Since(LastCount) >= 1000 || LastCount == 0) {
    LastCount = GameClock::Now();
    if (State == kPlaying) ++PlayCounter;
  }
}

void Ti_Ritual::DoLeftButtonDown(int, int x, int y) {
  if (State != kPlaying) return;
  // The tools come before the figures, so a figure is tested against the tool held after this
  // click. Taking one tool sends the other home; if both lie under the pointer, the sword wins.
  if (Charm->ScreenRect().Contains(x, y)) {
    Charm->Click();
    if (Charm->Armed) {
      Sword->Armed = 0;
      Sword->SetPos(kSwordX, kToolY);
    }
  }
  if (Sword->ScreenRect().Contains(x, y)) {
    Sword->Click();
    Charm->Armed = 0;
    Charm->SetPos(kCharmX, kToolY);
  }
  if (Soul->ScreenRect().Contains(x, y) && Charm->Armed) {
    // Click ignores a soul or guard that is not armed, so Armed has to be set first.
    Soul->Armed = 1;
    Soul->Click();
  }
  for (Ti_Ghost* guard : {WhiteGuard.get(), BlackGuard.get()})
    if (guard->ScreenRect().Contains(x, y) && Sword->Armed) {
      guard->Armed = 1;
      guard->Click();
    }
}

void Ti_Ritual::DoMouseMove(int, int x, int y) {
  if (State != kPlaying) return;
  Sword->FollowMouse(x, y);
  Charm->FollowMouse(x, y);
}

void Ti_Ritual::Draw() {
  if (!WorkPic || !WorkPic->Pixels()) return;
  if (Background.Pixels()) WorkPic->DrawPic(0, 0, false, Background);
  if (State == kHelp) return;
  if (Twb_Chinese* chinese = Chinese()) chinese->TextOutSmallToPic(390, 10, 0, 0x07FF, 0, 40, 12, std::to_string(PlayCounter), *WorkPic, true);
  if ((State == kWon || State == kLost) && !ResultShown) {
    ResultShown = 1;
    SmallGame_Notice(State == kWon ? kSmallGameWon : kSmallGameLost, 0, true, [this, serial = Serial] {
      if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) Finish();
    });
  }
  // Later figures cover earlier ones, so the full bar must follow the empty one.
  for (const Ti_Ghost* g : {Soul.get(), BlackGuard.get(), WhiteGuard.get(), Sword.get(), Charm.get(), EmptyBar.get(), FullBar.get()})
    g->Draw(PlayCounter);
}

void Ti_Ritual::Finish() {
  if (State == kPlaying || State == kHelp || !g_SmallGameCtrl) return;
  g_SmallGameCtrl->Result = State == kWon ? 1 : 2;
  SmallGame_NoticeDone();
  g_SmallGameCtrl->EndGame();
}

}  // namespace qel
