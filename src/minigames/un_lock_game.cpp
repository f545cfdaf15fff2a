/*
 * Runs a timed guessing game: Setup draws a random key and door, presses choose one of each, and
 * Open compares the choice with the draw. State carries the control: Open, reached from the
 * closing help notice or from a press under the open-door cursor, first starts the 60-second clock
 * and later judges. Update turns a judged or timed-out game into the controller's Result and an
 * end notice, whose closing ends the game. The mouse handlers only change the choice and the bar,
 * which Draw reads. Notices close later, so their callbacks ask the controller whether this object
 * and Serial are still live.
 */
#include "minigames/un_lock_game.h"

#include <algorithm>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"

namespace qel {

namespace {

constexpr const char* kLockHelp =
    "\xB6\x7D\xC2\xEA\r\xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB5\x65\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r\xA4\x47\xA1\x42\xB9\x43\xC0\xB8\xA4\xA4\xA6\xB3\xA4\x54\xB9\x44\xAA\xF9\xA1\x41\xA5\x69\xC2\x49\xBF\xEF\xA5\xAA\xA4\x55\xA4\x47\xA7\xE2\xC6\x5F\xB0\xCD\xA8\xE4\xA4\xA4\xA4\x40\xA7\xE2\xBF\xEF\xBE\xDC\xB6\x7D\xC2\xEA\xA1\x49\r\xA4\x54\xA1\x42\xBF\xEF\xA9\x77\xC6\x5F\xB0\xCD\xA4\xCE\xAA\xF9\xAB\xE1\xA1\x41\xA7\x59\xB3\x73\xC4\xF2\xAB\xF6\xA5\x6B\xC1\xE4\xC2\x49\xBF\xEF\xB8\xD3\xAA\xF9\xA1\x41\xA6\xDC\xA5\xAA\xA4\x55\xA8\xA4\xB6\xB0\xAE\xF0\xB4\xCE\xB9\x46\xA2\xB0\xA2\xAF\xA2\xAF\xA2\x48\xA1\x49\r\xA5\x7C\xA1\x42\xB6\xB0\xAE\xF0\xB4\xCE\xA2\xB0\xA2\xAF\xA2\xAF\xA2\x48\xAE\xC9\xA1\x41\xAB\xF6\xB7\xC6\xB9\xAB\xA5\x6B\xC1\xE4\xB1\x4E\xB4\xE5\xBC\xD0\xC5\xDC\xA4\xC6\xA6\xA8\xB6\x7D\xAA\xF9\xA7\xCE\xAA\xAC\xA1\x41\xB1\x4E\xB4\xE5\xBC\xD0\xB0\xB1\xA6\x62\xAA\xF9\xA4\x57\xA1\x41\xAB\xF6\xB7\xC6\xB9\xAB\xA5\xAA\xC1\xE4\xB6\x7D\xAA\xF9\xA1\x41\xA6\x70\xAA\x47\xA5\xBF\xBD\x54\xAA\xF9\xA7\x59\xA5\xB4\xB6\x7D\xA1\x41\xA4\xCF\xA4\xA7\xA5\xE7\xB5\x4D\xA1\x49\r";
constexpr const char* kLockWon = "\xA7\xB9\xA6\xA8\xA5\xF4\xB0\xC8,\xB1\x6F\xA8\xEC\xB6\x7D\xC2\xEA\xA7\xDE\xAF\xE0";
constexpr const char* kLockWrong = "\xA5\xF4\xB0\xC8\xA5\xA2\xB1\xD1,\xB9\x43\xC0\xB8\xB5\xB2\xA7\xF4";
constexpr const char* kLockTimeUp = "\xAE\xC9\xB6\xA1\xA8\xEC\xB9\x43\xC0\xB8\xB5\xB2\xA7\xF4";
constexpr const char* kLockTimeLabel = "\xAE\xC9\xB6\xA1:";
constexpr int kLockHelpMs = 10000, kLockResultMs = 2000;

}  // namespace

Tj_UnLockGame::Tj_UnLockGame(std::uint8_t hard) : PressesNeeded(hard ? 300 : 250) {
  SmallGame_LoadBackground(Background, "OpenLockBG");
  KeyPics[0] = std::make_unique<TB_Man>("key", 20, 350);
  KeyPics[1] = std::make_unique<TB_Man>("key", 60, 350);
  FullBar = std::make_unique<TB_Man>("timeBar_full", 750, 300);
  EmptyBar = std::make_unique<TB_Man>("timeBar_empty", 750, 300);
  if (g_MenuHandler && g_ShortMsgForm && !g_MenuHandler->IsOverlay(g_ShortMsgForm)) g_MenuHandler->AddOverlayForm(g_ShortMsgForm);
  Setup();
}

void Tj_UnLockGame::Setup() {
  // Adds to the base the constructor chose instead of replacing it, so a second Setup on the same
  // object would raise the target again.
  PressesNeeded = static_cast<std::uint16_t>(PressesNeeded + GameRandom::Below(50));
  RightKey = static_cast<std::uint8_t>(GameRandom::Below(2));
  RightDoor = static_cast<std::uint8_t>(GameRandom::Below(3));
  Presses = 0;
  DoorRect = {Rect(140, 270, 208, 384), Rect(336, 254, 484, 392), Rect(604, 269, 671, 384)};
  KeyRect = {Rect(20, 350, 53, 442), Rect(60, 350, 93, 442)};
  ChosenKey = 3;
  DoorSelected = {0, 0, 0};
  State = kHelp;
  Deadline = 60;
  SecondsLeft = 0;
  EmptyRows = kBarRows;
  const std::uint32_t serial = Serial;
  SmallGame_Notice(kLockHelp, kLockHelpMs, true, [this, serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) HelpClosed();
  });
}

void Tj_UnLockGame::HelpClosed() {
  if (State == kHelp || State == kPlaying) Open();
}

void Tj_UnLockGame::Open() {
  if (State == kHelp) {
    State = kPlaying;
    NowSeconds = static_cast<std::int32_t>(GameClock::Now() / 1000);
    Deadline = NowSeconds + 60;
    SecondsLeft = 60;
  } else if (State == kPlaying) {
    // With no key chosen ChosenKey is 3, which matches neither key, so opening without one loses.
    State = ChosenKey == RightKey && DoorSelected[RightDoor] == 1 ? kWon : kWrongLock;
  }
}

void Tj_UnLockGame::DoLeftButtonDown(int, int x, int y) {
  // Under the open-door cursor a press anywhere goes to Open and does not reach the keys or doors.
  if (SmallGame_CursorShape() == kOpenDoorCursor) {
    Open();
    return;
  }
  // The first key taken is kept, since this block runs only while ChosenKey is 3. The key
  // rectangles end at x 93 and the doors begin at x 140, so the press that picks a key cannot also
  // press a door.
  if (ChosenKey == 3) {
    if (KeyRect[0].Contains(x, y)) ChosenKey = 0;
    else if (KeyRect[1].Contains(x, y)) ChosenKey = 1;
    if (ChosenKey != 3) SmallGame_SetCursor(kKeyCursor);
  }
  if (State != kPlaying || ChosenKey == 3) return;
  for (std::size_t d = 0; d < DoorRect.size(); ++d) {
    if (!DoorRect[d].Contains(x, y)) continue;
    if (DoorSelected[d] == 1) {
      if (++Presses > PressesNeeded) Presses = 1;
    } else {
      // Clearing the doors first keeps at most one selected, and the charge starts over with this
      // press.
      DoorSelected = {0, 0, 0};
      DoorSelected[d] = 1;
      Presses = 1;
    }
    break;
  }
  // The double literal keeps the fraction, which integer division would cut to 0. With 250 presses
  // needed, 125 presses give 0.62 * 125 = 77.5, cut to 77, so 100 of the 177 rows stay covered.
  EmptyRows = kBarRows - static_cast<std::int32_t>(155.0 / PressesNeeded * Presses);
}

void Tj_UnLockGame::DoRightButtonUp(int, int, int) { SmallGame_SetCursor(kOpenDoorCursor); }

void Tj_UnLockGame::Update() {
  if (State == kPlaying) {
    NowSeconds = static_cast<std::int32_t>(GameClock::Now() / 1000);
    SecondsLeft = std::max(Deadline - NowSeconds, 0);
    if (NowSeconds >= Deadline) State = kTimeUp;
  }
  std::uint8_t result = 0;
  switch (State) {
    case kTimeUp: result = 2, EndText = kLockTimeUp; break;
    case kWon: result = 1, EndText = kLockWon; break;
    case kWrongLock: result = 2, EndText = kLockWrong; break;
    default: return;
  }
  if (g_SmallGameCtrl) g_SmallGameCtrl->Result = result;
  // Leaves the result states, so the next Update takes the default branch and the outcome is
  // reported once.
  State = kResultShown;
  const std::uint32_t serial = Serial;
  SmallGame_Notice(EndText, kLockResultMs, true, [this, serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) EndNoticeClosed();
  });
}

void Tj_UnLockGame::EndNoticeClosed() {
  if (g_SmallGameCtrl) g_SmallGameCtrl->EndGame();
}

void Tj_UnLockGame::Close() {
  SmallGame_NoticeDone();
  SmallGame_SetCursor(kDefaultCursor);
}

void Tj_UnLockGame::Draw() {
  if (!WorkPic || !WorkPic->Pixels()) return;
  if (Background.Pixels()) WorkPic->DrawPic(0, 0, false, Background);
  for (const auto& k : KeyPics) k->Draw();
  FullBar->Draw();
  // Both bars stand at the same position and only the top rows of the empty one are drawn, so the
  // charge seems to rise from the bottom as EmptyRows shrinks.
  if (EmptyBar->Pixels() && EmptyRows > 0)
    WorkPic->DrawPicRect(EmptyBar->X, EmptyBar->Y, true, Rect(0, 0, EmptyBar->Width(), std::min(EmptyRows, EmptyBar->Height())), *EmptyBar);
  if (State == kPlaying)
    if (Twb_Chinese* chinese = Chinese())
      chinese->TextOutLargeToPic(10, 10, 0, 0xF800, 0, 112, 16, kLockTimeLabel + std::to_string(SecondsLeft), *WorkPic, true);
}

}  // namespace qel
