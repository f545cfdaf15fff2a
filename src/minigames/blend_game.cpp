/*
 * Runs a two-man forging rhythm from the draw call: each frame steps the smith, the player and the
 * ladle, then paints them. Clicks only start an animation; its effect lands when the last picture
 * has been shown. A smith's blow opens the strike window and the player's blow closes it, which
 * decides whether that blow was in turn. Both men's blows heat the same iron, whose stage is kept
 * nowhere but in its picture name. Once the game is decided, the controller ends it after the
 * closing notice.
 */
#include "minigames/blend_game.h"

#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"

namespace qel {

namespace {

// The help shown until clicked.
constexpr const char* kSmithHelp =
    "\xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB5\x65\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r\xA4\x47\xA1\x42\xB9\x43\xC0\xB8\xA4\xA4\xA6\xB3\xA4\x40\xB6\xF4\xA4\x6A\xC5\x4B\xA1\x41\xAB\xF6\xA5\xAA\xC1\xE4\xC2\x49\xBF\xEF\xA4\x6A\xC5\x4B\xB6\x69\xA6\xE6\xBF\xC4\xA6\x58\xA1\x41\xA8\xC3\xB0\x74\xA6\x58\xB5\xDB\xA5\xB4\xC5\x4B\xA6\xD1\xA4\x48\xAA\xBA\xB8\x60\xAB\xB5\xA5\xB4\xC5\x4B\xA1\x49\r\xA4\x54\xA1\x42\xB0\x74\xA6\x58\xB5\xDB\xA6\xD1\xA4\x48\xA4\x40\xA8\xD3\xA4\x40\xA9\xB9\xAA\xBA\xBA\x56\xC0\xBB\xA1\x41\xA5\xBF\xBD\x54\xA7\x59\xBC\x57\xA5\x5B\xA7\xB9\xA6\xA8\xAB\xD7\xA1\x41\xA5\xA2\xBB\x7E\xA7\x59\xA6\xA9\xA7\xB9\xA6\xA8\xAB\xD7\xA1\x49\r\xA5\x7C\xA1\x42\xB7\xED\xC5\x4B\xB6\xF4\xB9\x4C\xBC\xF6\xB5\x6F\xAC\xF5\xBB\xDD\xAB\xF6\xA5\x6B\xC1\xE4\xB8\x6D\xB4\xAB\xA4\xF4\xBF\x5D\xAD\xB0\xB7\xC5\xA1\x49\r\xA4\xAD\xA1\x42\xAE\xC9\xB6\xA1\xA4\xBA\xA7\xB9\xA6\xA8\xAB\xD7\xA6\xCA\xA4\xC0\xA4\xA7\xA6\xCA\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xBA\xE2\xA6\xA8\xA5\x5C\xA1\x41\xA4\xCF\xA4\xA7\xA5\xE7\xB5\x4D\xA1\x49\r\xA4\xBD\xA6\xA1:\xA4\x40\xAF\xEB\xB1\xA1\xAA\x70\xA4\xA7\xA4\x55\xA1\x41\xAA\xB1\xAE\x61\xA8\x43\xA5\xB4\xC0\xBB\xA4\x47\xA4\x55\xA1\x41\xBC\x57\xA5\x5B" "1%\xAA\xBA\xA7\xB9\xA6\xA8\xAB\xD7\xA1\x41\xA6\xFD\xAC\x4F\xA6\x70\xAA\x47\xA4\x6A\xC5\x4B\xB3\x42\xA9\xF3\xB2\xC4\xA4\xAD\xB6\xA5\xAC\x71\xAE\xC9\xA1\x41\xA8\x43\xA5\xB4\xC0\xBB\xA4\x40\xA4\x55\xA1\x41\xAB\x4B\xBC\x57\xA5\x5B" "1%\xAA\xBA\xA7\xB9\xA6\xA8\xAB\xD7\xA1\x43npc\xA6\x62\xAA\xB1\xAE\x61\xA5\xB4\xC0\xBB\xAE\xC9\xA1\x41\xA4\x5D\xA6\x50\xAE\xC9\xA5\xB4\xC0\xBB\xAC\x4F\xA4\x55\xAD\xB0" "1%\xAA\xBA\xA7\xB9\xA6\xA8\xAB\xD7";

// Source row of the full bar at progress 0; the window slides up from here, reaching 177 - 155 =
// 22 at progress 100.
constexpr int kSmithBarTop = 177;

// The stage digit at the end of a picture name ("RedIron4" 4); 0 for none.
int StageOf(const std::string& name) {
  // Reads one character only, so stage numbers must stay single digits at the very end of the
  // name.
  if (name.empty()) return 0;
  const char c = name.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string IronName(int stage) { return "RedIron" + std::to_string(stage); }

}  // namespace

TB_BlendGame::TB_BlendGame() {
  SmallGame_LoadBackground(Background, "SmithBG");
  Player = std::make_unique<TB_Man>("Player01", 92, 189);
  Smith = std::make_unique<TB_Man>("Smith01", 357, 138);
  Iron = std::make_unique<TB_Man>("RedIron1", 326, 324);
  // The iron stays hidden until the first blow, which HeatIron spends on showing it at stage 1.
  Iron->Visible = 0;
  EmptyBar = std::make_unique<TB_Man>("timeBar_empty", 690, 100);
  FullBar = std::make_unique<TB_Man>("timeBar_full", 690, 100);
  FullBar->Source = Rect(0, kSmithBarTop, FullBar->Width(), FullBar->Height());
  Ladle = std::make_unique<TB_Man>("bailer3", 350, 250);
  Ladle->Visible = 0;
  // The notice may be answered after this game has gone, so the controller checks pointer and
  // serial before anything of the game is touched.
  SmallGame_Notice(kSmithHelp, 0, false, [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) StartPlay();
  });
}

TB_BlendGame::~TB_BlendGame() = default;

// Integer arithmetic for halves to even: progress 10 gives 1550, so 15 rest 50, and odd 15 goes up
// to 16; progress 30 gives 46 rest 50 and stays 46.
int TB_BlendGame::BarRows(int progress) {
  const int scaled = progress * 155;
  const int whole = scaled / 100, rest = scaled % 100;
  if (rest > 50 || (rest == 50 && whole % 2 == 1)) return whole + 1;
  return whole;
}

// Level 1 waits 1000 to 3999 ms, level 2 1000 to 2999 ms; another level keeps the previous pause.
void TB_BlendGame::NewPause() {
  if (Level == 1) Pause = static_cast<std::uint16_t>(1000 + GameRandom::Below(3000));
  else if (Level == 2) Pause = static_cast<std::uint16_t>(1000 + GameRandom::Below(2000));
}

// Sets no pause: unless F1 came first, Pause is still 0 and the smith starts swinging on the next
// frame.
void TB_BlendGame::StartPlay() { Running = 1; }

// Starts play without waiting for the notice and gives the smith a fresh pause. After the end
// Finished still blocks the rules and the clicks.
void TB_BlendGame::DoKeyDown(std::uint16_t& key, int) {
  if (key != kKeyF1) return;
  Running = 1;
  NewPause();
  g_BlendPauseStart = GameClock::Now();
}

// The blow is judged in StepPlayer when the swing ends, so the end of the swing must fall after
// the smith's blow, not the click.
void TB_BlendGame::DoLeftButtonDown(int, int x, int y) {
  if (Running && !Finished && Iron->ScreenRect().Contains(x, y)) Player->SetAnimating(true);
}

void TB_BlendGame::DoRightButtonDown(int, int x, int y) {
  if (Running && !Finished && Iron->ScreenRect().Contains(x, y)) Ladle->SetAnimating(true);
}

// Counted from a hidden iron without cooling: blow 1 shows stage 1, blows 2 to 4 reach stage 4,
// blow 5 overheats it and blow 6 loses the game.
bool TB_BlendGame::HeatIron() {
  if (!Iron->Visible) {
    Iron->Visible = 1;
    Iron->SetPicture(IronName(1));
    return true;
  }
  const int stage = StageOf(Iron->PictureName);
  // Both stages count because Draw flips an overheated iron between pictures 5 and 6.
  if (Overheated && (stage == 5 || stage == 6)) {
    Finish(2);
    return false;
  }
  if (stage == 4) {
    Iron->SetPicture(IronName(5));
    Overheated = 1;
    FlashTime = GameClock::Now();
  } else if (stage >= 1 && stage < 4) {
    Iron->SetPicture(IronName(stage + 1));
  }
  return true;
}

// An overheated iron returns to stage 4 whichever flash picture is showing, and clearing the flag
// stops the flashing. Cooling stage 1 hides the iron, so the next blow only brings it back.
void TB_BlendGame::CoolIron() {
  if (!Iron->Visible) return;
  const int stage = StageOf(Iron->PictureName);
  if (Overheated) {
    Iron->SetPicture(IronName(4));
    Overheated = 0;
  } else if (stage <= 1) {
    Iron->Visible = 0;
  } else {
    Iron->SetPicture(IronName(stage - 1));
  }
}

bool TB_BlendGame::StepSmith() {
  // The pause runs from the end of the last swing, not from its start.
  if (!Smith->Animating && GameClock::Since(g_BlendPauseStart) >= Pause) Smith->SetAnimating(true);
  if (!Smith->Animating || !Smith->FrameDue()) return true;
  const int frame = StageOf(Smith->PictureName);
  if (frame < 3) {
    Smith->SetPicture("Smith0" + std::to_string(frame + 1));
    return true;
  }
  Smith->SetPicture("Smith01");
  Smith->Animating = 0;
  // A flag, not a count: two smith's blows without an answer still allow just one strike in turn.
  StrikeWindow = 1;
  NewPause();
  g_BlendPauseStart = GameClock::Now();
  return HeatIron();
}

bool TB_BlendGame::StepPlayer() {
  if (!Player->Animating || !Player->FrameDue()) return true;
  const int frame = StageOf(Player->PictureName);
  if (frame < 3) {
    Player->SetPicture("Player0" + std::to_string(frame + 1));
    return true;
  }
  Player->SetPicture("Player01");
  Player->Animating = 0;
  // Must be read before the window is cleared below, since the scoring after HeatIron still needs
  // it.
  const bool inTurn = StrikeWindow != 0;
  if (!inTurn) {
    // The check keeps the unsigned counter from wrapping below 0.
    if (Progress > 0) --Progress;
    GoodStrikes = 0;
  }
  StrikeWindow = 0;
  // Heating comes before scoring, so a blow that ruins the iron loses even at progress 99.
  if (!HeatIron()) return false;
  if (inTurn) {
    // Normally two strikes in turn earn a point; on an overheated iron one is enough, including
    // the blow that takes it from stage 4 to 5.
    GoodStrikes = Overheated ? 2 : static_cast<std::uint8_t>(GoodStrikes + 1);
    if (Progress < kFull && GoodStrikes >= 2) {
      ++Progress;
      GoodStrikes = 0;
    }
  }
  FullBar->Source = Rect(0, kSmithBarTop - BarRows(Progress), FullBar->Width(), FullBar->Height());
  if (Progress >= kFull) {
    Finish(1);
    return false;
  }
  return true;
}

// Cooling waits for the fourth due frame: three show the ladle's pictures and the fourth hides it
// and cools the iron. A blow landing before that still meets the hot iron.
void TB_BlendGame::StepLadle() {
  if (!Ladle->Animating || !Ladle->FrameDue()) return;
  if (!Ladle->Visible) {
    Ladle->SetPicture("Bailer1");
    Ladle->Visible = 1;
    return;
  }
  const int frame = StageOf(Ladle->PictureName);
  if (frame < 3) {
    Ladle->SetPicture("Bailer" + std::to_string(frame + 1));
    return;
  }
  Ladle->Visible = 0;
  Ladle->Animating = 0;
  CoolIron();
}

void TB_BlendGame::Draw() {
  if (WorkPic && WorkPic->Pixels() && Background.Pixels()) WorkPic->DrawPic(BackgroundX, BackgroundY, false, Background);
  if (Running && !Finished) {
    // False means Finish has already run, so the rest of this frame is dropped.
    if (!StepSmith() || !StepPlayer()) return;
    StepLadle();
  }
  if (Overheated) {
    OverheatElapsed = GameClock::Since(FlashTime);
    if (OverheatElapsed >= 100) {
      Iron->SetPicture(IronName(StageOf(Iron->PictureName) == 6 ? 5 : 6));
      FlashTime = GameClock::Now();
    }
  }
  // Order matters: the full bar covers the empty one and the ladle lies over everything.
  for (const TB_Man* m : {Iron.get(), Player.get(), Smith.get(), EmptyBar.get(), FullBar.get(), Ladle.get()}) m->Draw();
}

// The result is stored at once, but the game ends only when the notice closes and this same game
// is still live.
void TB_BlendGame::Finish(std::uint8_t result) {
  Running = 0;
  Finished = 1;
  if (g_SmallGameCtrl) g_SmallGameCtrl->Result = result;
  SmallGame_Notice(result == 1 ? kSmallGameWon : kSmallGameLost, 0, false, [this, serial = Serial] {
    SmallGame_NoticeDone();
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) g_SmallGameCtrl->EndGame();
  });
}

}  // namespace qel
