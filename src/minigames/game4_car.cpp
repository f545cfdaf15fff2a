/*
 * Runs a road-crossing game in which the player walks through four lanes of carts to a gate before
 * the time runs out. Construction shuffles the lanes and places the carts, and closing the help
 * notice starts the clock. Key events only record which directions are held; Draw does the moving,
 * hit testing, countdown and verdict, so speeds are in pixels per drawn frame. A hit freezes
 * player and carts, and the outcome text stays up briefly before the controller ends the game.
 */
#include "minigames/game4_car.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"

namespace qel {

namespace {

constexpr const char* kCarHelp =
    "\xBC\xE7\xA6\xE6\r \xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB5\x65\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r \xA4\x47\xA1\x42\xB9\x43\xC0\xB8\xA4\xA4\xA6\xB3\xA4\x40\xB9\x44\xAB\xB0\xAA\xF9\xA1\x41\xA7\x41\xB6\xC8\xBB\xDD\xA4\x70\xA4\xDF\xB3\x71\xB9\x4C\xA8\xD3\xA9\xB9\xAA\xBA\xA8\xAE\xBD\xF8\xA8\xEC\xB9\x46\xAB\xB0\xAA\xF9\xA7\x59\xA5\x69\xA1\x49\r \xA4\x54\xA1\x42\xA8\xCF\xA5\xCE\xA4\x57\xA4\x55\xA5\xAA\xA5\x6B\xC1\xE4\xB1\xB1\xA8\xEE\xA8\xA4\xA6\xE2\xA6\xE6\xB0\xCA\xA1\x41\xB3\x7E\xA4\xA4\xB3\x51\xA8\xAE\xBD\xF8\xBC\xB2\xA8\xEC\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xBA\xE2\xA5\xA2\xB1\xD1\xA8\xC3\xB5\xB2\xA7\xF4\xA1\x49\r \xA5\x7C\xA1\x42\xA6\x77\xA5\xFE\xA8\xEC\xB9\x46\xAB\xB0\xAA\xF9\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xBA\xE2\xA6\xA8\xA5\x5C\xA1\x49";
constexpr const char* kCarTimeLabel = "\xAE\xC9\xB6\xA1:";
constexpr const char* kCarWon = "\xAE\xA5\xB3\xDF\xB1\x7A\xA6\xA8\xA5\x5C\xA4\x46";
constexpr const char* kCarLost = "\xAF\xBB\xA9\xEA\xBA\x70\xA7\x41\xBF\xE9\xA4\x46^^";
constexpr const char* kCarLeave = "\xC2\xF7\xB6\x7D\xB9\x43\xC0\xB8";
constexpr int kCarHelpMs = 10000, kCarEndMs = 1500;

// Hit rectangles are measured from the top left of one animation frame, with index 0 for running
// left and 1 for running right, like the names.
struct TLanePics {
  const char* names[2];  // running left, running right
  int w, h;
  std::vector<TRect> hits[2];
};
// Built on first use and shared by all games. The order of entries must match the lane indexes of
// kSpacing and kSpeeds.
const std::array<TLanePics, 4>& LanePics() {
  static const std::array<TLanePics, 4> pics{{
      {{"trolley_L", "trolley_R"}, 150, 150,
       {{Rect(36, 53, 120, 72), Rect(18, 70, 131, 98), Rect(42, 98, 62, 108)}, {Rect(20, 64, 128, 97), Rect(84, 57, 112, 107)}}},
      {{"trailer_L", "trailer_R"}, 200, 150,
       {{Rect(40, 51, 172, 98), Rect(126, 99, 150, 122)}, {Rect(29, 51, 160, 93), Rect(50, 94, 71, 121)}}},
      {{"bullTrailer_L", "bullTrailer_R"}, 230, 200,
       {{Rect(18, 70, 48, 78), Rect(31, 59, 39, 82), Rect(48, 73, 203, 105), Rect(130, 60, 203, 105), Rect(151, 45, 195, 60),
         Rect(151, 106, 175, 131)},
        {Rect(35, 43, 81, 68), Rect(27, 51, 81, 103), Rect(81, 70, 180, 100), Rect(56, 105, 79, 129), Rect(181, 70, 212, 77),
         Rect(193, 58, 198, 80)}}},
      {{"HouseTrailer_L", "HouseTrailer_R"}, 200, 200,
       {{Rect(118, 52, 184, 108), Rect(140, 110, 168, 134), Rect(42, 80, 119, 110), Rect(18, 75, 46, 83), Rect(24, 66, 33, 73)},
        {Rect(18, 52, 84, 109), Rect(32, 109, 58, 136), Rect(86, 78, 156, 106), Rect(158, 71, 179, 83)}}},
  }};
  return pics;
}

// Offsets inside the player's 100 x 100 frame. A cart hits only when one of these points falls in
// its rectangles, so overlapping picture edges do no harm.
constexpr std::array<std::array<int, 2>, 8> kCarTestPoints{{{49, 26}, {51, 94}, {42, 37}, {56, 37}, {42, 57}, {56, 57}, {42, 70}, {56, 70}}};

void CarSay(const std::string& text, int x, int y) {
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic) chinese->TextOutLargeToPic(x, y, 0, 0xF800, 0, 300, 18, text, *WorkPic, true);
}

}  // namespace

// Least distance between neighbouring carts when they are placed, by lane.
const std::array<int, Tok_game4_car::kLanes> Tok_game4_car::kSpacing{125, 140, 190, 180};
// The second row is for level 2; any other level uses the first.
const std::array<std::array<int, Tok_game4_car::kLanes>, 2> Tok_game4_car::kSpeeds{{{2, 2, 1, 3}, {3, 3, 2, 4}}};

Tok_game4_car::Tok_game4_car() {
  SmallGame_LoadBackground(Background, "jumpRunBG");
  Player = std::make_unique<TB_Man>("player", 0, 0);
  for (int l = 0; l < kLanes; ++l)
    for (int d = 0; d < 2; ++d) Carts[static_cast<std::size_t>(l)][static_cast<std::size_t>(d)] = std::make_unique<TB_Man>(LanePics()[static_cast<std::size_t>(l)].names[d], 0, 0);
  // Rotates the cart kinds over the rows: with q = 1 lane 0 takes row 173 and lane 3 wraps round
  // to 73.
  const int q = static_cast<int>(GameRandom::Below(16) / 4);
  static constexpr std::array<int, 4> kRows{73, 173, 273, 373};
  for (int l = 0; l < kLanes; ++l) LaneY[static_cast<std::size_t>(l)] = kRows[static_cast<std::size_t>((l + q) % 4)];
  // These are the six ways to have two lanes run left and two run right.
  static constexpr std::array<std::array<std::uint8_t, 4>, 6> kDirections{{{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}}};
  LaneLeft = kDirections[GameRandom::Below(6)];
  for (std::size_t l = 0; l < kLanes; ++l) {
    int gap = 0;
    for (int j = 1; j <= kCarts; ++j) {
      // The gap accumulates, so each cart stands 0, 50 or 100 pixels further from the one before
      // than the lane's spacing, never closer.
      gap += 50 * static_cast<int>(GameRandom::Below(3));
      CartPos[l][static_cast<std::size_t>(j - 1)] = {j * kSpacing[l] - 300 + gap, LaneY[l]};
    }
  }
  // The serial check keeps a late answer from starting a game that has been replaced or freed.
  SmallGame_Notice(kCarHelp, kCarHelpMs, true, [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) Start();
  });
}

// The level is read here and not in the constructor, so one set in between still counts.
void Tok_game4_car::Start() {
  Started = 1;
  StartTime = GameClock::Now();
  LaneSpeed = kSpeeds[Level == 2 ? 1 : 0];
}

void Tok_game4_car::Close() { SmallGame_NoticeDone(); }

void Tok_game4_car::DoKeyDown(std::uint16_t& key, int shift) {
  switch (key) {
    case kLeft: KeyHeld[0] = 1, KeyStep[0] = -5; break;
    case kUp: KeyHeld[1] = 1, KeyStep[1] = -5; break;
    case kRight: KeyHeld[2] = 1, KeyStep[2] = 5; break;
    case kDown: KeyHeld[3] = 1, KeyStep[3] = 5; break;
    case kQuit:
      // Of the three low shift bits exactly the lowest must be set. Leaving this way stores no
      // result.
      if ((shift & 7) == 1 && g_SmallGameCtrl) g_SmallGameCtrl->EndGame();
      break;
    default: break;
  }
}

void Tok_game4_car::DoKeyUp(std::uint16_t& key, int) {
  // Relies on the four key codes being consecutive in the order left, up, right, down, matching
  // the indexes used in DoKeyDown.
  if (key >= kLeft && key <= kDown) KeyHeld[static_cast<std::size_t>(key - kLeft)] = 0;
}

// Shifts the point into the cart's own frame before testing the rectangles for the lane's
// direction.
bool Tok_game4_car::HitsCart(int lane, int cartX, int cartY, int px, int py) const {
  const TLanePics& pics = LanePics()[static_cast<std::size_t>(lane)];
  for (const TRect& r : pics.hits[LaneLeft[static_cast<std::size_t>(lane)] ? 0 : 1])
    if (r.Contains(px - cartX, py - cartY)) return true;
  return false;
}

// Puts a cart that has left the screen behind the rearmost other cart of its lane. Running left in
// lane 0 with the rearmost at 900 and r = 50, it goes to 900 + 125 + 50 = 1075. The lane needs at
// least two carts, or m keeps its extreme start value.
void Tok_game4_car::Respawn(int lane, int cart) {
  const auto l = static_cast<std::size_t>(lane);
  const int r = 50 * static_cast<int>(GameRandom::Below(3));
  const bool left = LaneLeft[l] != 0;
  int m = left ? INT32_MIN : INT32_MAX;
  for (int j = 0; j < kCarts; ++j) {
    if (j == cart) continue;
    const int x = CartPos[l][static_cast<std::size_t>(j)][0];
    m = left ? std::max(m, x) : std::min(m, x);
  }
  CartPos[l][static_cast<std::size_t>(cart)][0] = left ? m + kSpacing[l] + r : m - kSpacing[l] - r;
}

void Tok_game4_car::Draw() {
  if (WorkPic && WorkPic->Pixels() && Background.Pixels()) WorkPic->DrawPic(0, 0, false, Background);
  if (!Started) return;
  // Eight animation frames of 100 ms each; after a hit everything stays on frame 0.
  const int a = Hit ? 0 : static_cast<int>(GameClock::Now() / 100 % 8);
  const auto drawFrame = [](const TB_Man& pic, int frame, int w, int h, int x, int y) {
    if (WorkPic && WorkPic->Pixels() && pic.Pixels()) WorkPic->DrawPicRect(x, y, true, Rect(frame * w, 0, frame * w + w, h), pic);
  };
  drawFrame(*Player, a, 100, 100, PlayerX, PlayerY);
  if (!Hit) {
    // Opposite keys held together cancel out, as each adds its own step.
    if (KeyHeld[0]) PlayerX += KeyStep[0];
    if (KeyHeld[1]) PlayerY += KeyStep[1];
    if (KeyHeld[2]) PlayerX += KeyStep[2];
    if (KeyHeld[3]) PlayerY += KeyStep[3];
    PlayerX = std::clamp(PlayerX, -40, 740);
    PlayerY = std::clamp(PlayerY, 0, 500);
  }
  // Computed after the player has moved and before the lanes are tested, so hits use the new
  // position.
  for (std::size_t i = 0; i < HitPoints.size(); ++i) HitPoints[i] = {PlayerX + kCarTestPoints[i][0], PlayerY + kCarTestPoints[i][1]};
  for (int l = 0; l < kLanes; ++l) {
    const auto lane = static_cast<std::size_t>(l);
    const TLanePics& pics = LanePics()[lane];
    const bool left = LaneLeft[lane] != 0;
    for (int j = 0; j < kCarts; ++j) {
      auto& pos = CartPos[lane][static_cast<std::size_t>(j)];
      if (!Hit) pos[0] += left ? -LaneSpeed[lane] : LaneSpeed[lane];
      drawFrame(*Carts[lane][left ? 0 : 1], a, pics.w, pics.h, pos[0], pos[1]);
      // A cheap first test that skips distant carts. It loses no hit, as the rectangles reach at
      // most 212 pixels across and 136 down from the cart's corner.
      if (PlayerX >= pos[0] - 240 && PlayerX < pos[0] + 240 && PlayerY >= pos[1] - 240 && PlayerY < pos[1] + 240)
        for (const auto& p : HitPoints)
          if (HitsCart(l, pos[0], pos[1], p[0], p[1])) Hit = 1;
      // The limits lie well outside the screen, so a cart is out of view before it is moved.
      if ((left && pos[0] < -500) || (!left && pos[0] > 1300)) Respawn(l, j);
    }
  }
  // Each second is measured from StartTime, so the countdown does not drift: at 60 left it drops
  // after 1 second, at 59 after 2. It falls by at most one a frame.
  if (!Hit && GameClock::Since(StartTime) >= static_cast<std::uint32_t>(61 - TimeLeft) * 1000u && TimeLeft > 0) --TimeLeft;
  CarSay(kCarTimeLabel + std::to_string(TimeLeft), 43, 49);
  if (TimeLeft == 0 || Hit) Outcome = 3;
  // Tested after the loss, so standing in the gate wins even on a frame that also brings a hit or
  // the end of the time.
  if (PlayerX >= 319 && PlayerX <= 376 && PlayerY <= 30) Outcome = 2;
  if (Outcome == 2 || Outcome == 3) {
    CarSay(Outcome == 2 ? kCarWon : kCarLost, 340, 400);
    CarSay(kCarLeave, 340, 430);
    if (g_SmallGameCtrl) g_SmallGameCtrl->Result = Outcome == 2 ? 1 : 2;
    // Zero means not yet stamped; stamping once lets the 1500 ms run from the first decided frame.
    if (OutcomeTime == 0) OutcomeTime = GameClock::Now();
    if (GameClock::Since(OutcomeTime) >= kCarEndMs && g_SmallGameCtrl) {
      // Kept as the last step, with nothing of the game touched after it.
      g_SmallGameCtrl->EndGame();
      return;
    }
  }
}

}  // namespace qel
