/*
 * Runs a duel of falling balls on two boards, with its pictures, sounds and result texts. Each
 * Update raises stones when due, lets the balls fall and takes each board through its phase: 1
 * falls and lands, 2 waits out a burst and looks for chains, 3 brings the next ball. Cells keep
 * fixed screen positions; only their contents move. FillGroup links the boards, since a large
 * burst on one pushes stones into the other. Draw belongs to the logic too: DrawTexts works out
 * SecondsPlayed, which RaiseRows reads.
 */
#include "minigames/magic_ball.h"

#include <algorithm>
#include <vector>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"
#include "media/jpg_to_bmp.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "media/sound_form.h"
#include "platform/paths.h"

namespace qel {

namespace {

constexpr const char* kDuelHint =
    "\xBD\xD0\xA8\xCF\xA5\xCE\xC1\xE4\xBD\x4C\xAA\xBA\xA5\xAA\xA5\x6B\xC1\xE4\xB1\xB1\xA8\xEE\xB2\x79\xAA\xBA\xA4\xE8\xA6\x56"
    "\xA1\x41\xA6\x56\xA4\x55\xC1\xE4\xA5\x5B\xB3\x74\xB2\x79\xAA\xBA\xB8\xA8\xA4\x55\xB3\x74\xAB\xD7";
constexpr const char* kDuelDraw = "\xA4\xA3\xA4\xC0\xB3\xD3\xAD\x74";  // 不分勝負

std::uint32_t Below(std::uint32_t n) { return GameRandom::Below(n); }

// Does not return null: a missing archive or entry is reported, a broken one ignored, and the
// caller then gets an empty picture, which the DrawTo methods skip.
std::unique_ptr<Twb_Mem8bit> LoadSprite(Twb_MrgFile* archive, const std::string& entry) {
  auto pic = std::make_unique<Twb_Mem8bit>();
  const int index = archive ? archive->FindEntry(entry) : -1;
  if (index < 0) {
    MissingPicture_Report(MissingPictureKind::kWindow, entry);
  } else {
    archive->SeekEntry(index, 0);
    try {
      pic->LoadFromMrg(*archive, index);
    } catch (const std::exception&) {
      // A broken entry leaves the sprite empty.
    }
  }
  pic->SetUseKey(true);
  pic->SetKeyColour(0);
  return pic;
}

std::unique_ptr<Twb_MrgFile> OpenIfThere(const char* path) {
  return File_Exists(path) ? std::make_unique<Twb_MrgFile>(path) : nullptr;
}

void MagicBallDuelText(bool large, int x, int y, std::uint16_t colour, int width, int step,
                       const std::string& text) {
  Twb_Chinese* chinese = Chinese();
  if (!chinese || !WorkPic) return;
  if (large) chinese->TextOutLargeToPic(x, y, 0, colour, 0, width, step, text, *WorkPic, true);
  else chinese->TextOutSmallToPic(x, y, 0, colour, 0, width, step, text, *WorkPic, true);
}

}  // namespace

// --- the sprites ---

void Tcs_Ball::Reset() {
  FrameStamp = GameClock::Now();
  FrameInterval = 300;
  Frame = 1;
  Occupied = Shown = 0;
  Unvisited = 1;
  FrameState = 2;
  X = Y = 0;
}

// X, Y and the blink timer stay behind, so moved content appears at the place of its new cell.
void Tcs_Ball::TakeContent(const Tcs_Ball& from) {
  Colour = from.Colour;
  Occupied = from.Occupied;
  Shown = from.Shown;
  FrameState = from.FrameState;
}

// The picture holds two frames, one above the other. State 1 shows the upper, state 2 the lower,
// and state 3 swaps them whenever more than FrameInterval has passed. With a height of 50, frame 2
// is rows 25 to 50.
void Tcs_Ball::DrawTo(const Twb_Mem8bit* picture) {
  int frame = FrameState == 1 ? 1 : 2;
  if (FrameState == 3) {
    if (GameClock::Since(FrameStamp) > FrameInterval) {
      Frame = Frame == 1 ? 2 : 1;
      FrameStamp = GameClock::Now();
    }
    frame = Frame;
  }
  if (!picture || !picture->Pixels() || !WorkPic) return;
  const int half = picture->Height() / 2;
  WorkPic->DrawPicRect(X, Y, true, Rect(0, (frame - 1) * half, picture->Width(), frame * half), *picture);
}

void Tcs_BallBoom::Reset() {
  FrameStamp = GameClock::Now();
  FrameInterval = 150;
  Frame = 1;
  Started = 0;
  Running = 1;
  X = Y = 0;
}

void Tcs_BallBoom::Start(std::uint8_t picture, std::int32_t x, std::int32_t y) {
  Reset();
  Picture = picture;
  X = x, Y = y;
  Started = 1;
}

// Six stacked frames are each held for a little over 150 ms. After the sixth, Running drops and
// later calls return at once, until Start sets it again through Reset.
void Tcs_BallBoom::DrawTo(const Twb_Mem8bit* picture) {
  if (!Running) return;
  if (GameClock::Since(FrameStamp) > FrameInterval) {
    FrameStamp = GameClock::Now();
    if (Frame >= 6) {
      Frame = 1;
      Running = 0;
    } else {
      ++Frame;
    }
  }
  if (!picture || !picture->Pixels() || !WorkPic) return;
  const int h = picture->Height() / 6;
  WorkPic->DrawPicRectAdd(X, Y, true, Rect(0, (Frame - 1) * h, picture->Width(), Frame * h), *picture);
}

// --- the duel ---

Tcs_MagicBall::Tcs_MagicBall(std::uint8_t side) : KeyboardSide(side) {
  Background.SetSize(640, 480);
  std::fill_n(Background.Pixels(), 640 * 480, std::uint16_t{0});
  if (auto bg = OpenIfThere("Pic\\DawGB3.mrg")) {
    const int index = bg->FindEntry("MB000");
    TIJL_JpgToBmp jpeg;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(640)) * 480);
    if (index >= 0 && jpeg.OpenEntry(index, *bg) && jpeg.Width() >= 640 && jpeg.Height() >= 480 && jpeg.DecodeRect(rows, Rect(0, 0, 640, 480)))
      Background.LoadBGR24Stride(rows, TIJL_JpgToBmp::RowStride(640));
  } else {
    MissingPicture_Report(MissingPictureKind::kWindow, "MB000");
  }
  {
    auto game3 = OpenIfThere("Pic\\DawGame3.mrg");
    auto game4 = OpenIfThere("Pic\\DawGame4.mrg");
    for (int c = 0; c < static_cast<int>(ballPics_.size()); ++c) {
      // The colour is the index, but the entry names skip one from colour 3 on: 2 reads MB002, 3
      // reads MB004 and 7 reads MB008. Stones, colour 10, read MB010 from the other archive. Slots
      // 0 and 11 stay null.
      if (c == 1 || c == 2) ballPics_[static_cast<std::size_t>(c)] = LoadSprite(game3.get(), "MB00" + std::to_string(c));
      else if (c >= 3 && c <= 9) ballPics_[static_cast<std::size_t>(c)] = LoadSprite(game3.get(), "MB00" + std::to_string(c + 1));
      else if (c == kStone) ballPics_[static_cast<std::size_t>(c)] = LoadSprite(game4.get(), "MB0" + std::to_string(c));
    }
    for (int n = 1; n <= 4; ++n) boomPics_[static_cast<std::size_t>(n)] = LoadSprite(game3.get(), "MB01" + std::to_string(n));
  }
  Reset();
  for (int p = 0; p < 2; ++p)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        Tcs_Ball& b = Cell(p, r, c);
        b.Reset();
        b.SetColour(1);
        // Set just here; landing and blocking are measured from these positions. Row 14 lies at 38
        // + 25 * 14 = 388, which is kLowest (350) below the first row.
        b.SetPos(kOriginX + kBoardX[static_cast<std::size_t>(p)] + kCell * c, kFirstRowY + kCell * r);
      }
  for (Tcs_BallBoom& boom : Booms) boom.Reset();
  for (std::size_t p = 0; p < 2; ++p) {
    for (Tcs_Ball* b : {&Falling[p], &Preview[p]}) {
      b->Reset();
      b->SetColour(static_cast<std::uint8_t>(1 + Below(7)));
      b->Occupied = b->Shown = 1;
    }
  }
  Preview[0].SetPos(87, 67);
  Preview[1].SetPos(676, 67);
  Snd_PlayMusic(MusicName, false);
}

Tcs_MagicBall::~Tcs_MagicBall() { Snd_StopMusic(MusicName); }

const Twb_Mem8bit* Tcs_MagicBall::BallPicture(std::uint8_t colour) const {
  return colour < ballPics_.size() ? ballPics_[colour].get() : nullptr;
}

// Puts rules, timers and scores back, but not the boards, balls or bursts, which the constructor
// prepares. ComputerOpponent becomes 0, so it has to be set to 1 after construction for
// ComputerStep to run.
void Tcs_MagicBall::Reset() {
  Column = {3, 3};
  Offset = {0, 0};
  FallInterval = {150, 150};
  FallStep = {1, 1};
  const std::uint32_t now = GameClock::Now();
  FallStamp = {now, now};
  StartStamp = DecisionStamp = DropStamp = RiseStamp = now;
  ClearingStamp = {now, now};
  ComputerOpponent = 0;
  DecisionInterval = 500, DropInterval = 100, TargetColumn = 0;
  RiseInterval = 60000, RiseStart = 120;
  State = kPlaying, ResultCode = 255;
  Phase = {1, 1};
  BoomCount = {0, 0};
  Cleared = {};
  Score = {0, 0};
  QueuedSound.clear();
  SoundRepeat = 0;
  EndSoundFlag = 1;
  EndTicks = 0;
  ClearingPause = 300;
}

void Tcs_MagicBall::Update() {
  for (std::size_t p = 0; p < 2; ++p)
    Falling[p].SetPos(kOriginX + kBoardX[p] + kCell * Column[p], kFirstRowY + Offset[p]);
  if (ComputerOpponent == 1) ComputerStep();
  SpeedUp();
  RaiseRows();
  Fall();
  StepPlayers();
  PlayQueuedSound();
  // The end text stays for a number of updates, not a time: the 32nd update that finds State at
  // kOver here sees EndTicks at 31 and ends the game. The return keeps this method off the object
  // after EndGame.
  if (State == kOver) {
    if (EndTicks > 30) {
      if (g_SmallGameCtrl) g_SmallGameCtrl->EndGame();
      return;
    }
    ++EndTicks;
  }
}

// Nothing changes in the first minute. Then a ball moves 5 pixels per 100 ms, after two minutes 10
// per 70 ms and after three 12 per 50 ms, and the computer decides faster too.
void Tcs_MagicBall::SpeedUp() {
  const std::uint32_t played = GameClock::Since(StartStamp);
  std::uint8_t step = 0;
  std::uint16_t interval = 0, decision = 0;
  if (played <= 60000) return;
  if (played <= 120000) step = 5, interval = 100, decision = 300;
  else if (played <= 180000) step = 10, interval = 70, decision = 200;
  else step = 12, interval = 50, decision = 190;
  FallStep = {step, step};
  FallInterval = {interval, interval};
  DecisionInterval = decision;
}

// Rows are copied from the top down so that each is read before it is overwritten. What stood in
// row 0 is lost; a ball from row 1 arrives there, and Land takes that as a filled board.
void Tcs_MagicBall::PushStone(int p, int col) {
  for (int r = 0; r < kRows - 1; ++r) Cell(p, r, col).TakeContent(Cell(p, r + 1, col));
  Tcs_Ball& bottom = Cell(p, kRows - 1, col);
  bottom.Colour = kStone;
  bottom.Occupied = bottom.Shown = 1;
  bottom.FrameState = 1;
}

// RiseStamp starts with the duel, so the 60-second interval is long over when SecondsPlayed passes
// 120, and the first row rises at 121 s. Later rows follow at a little over a minute each, on both
// boards together.
void Tcs_MagicBall::RaiseRows() {
  if (State != kPlaying || SecondsPlayed <= static_cast<std::int32_t>(RiseStart) || GameClock::Since(RiseStamp) <= RiseInterval) return;
  for (int p = 0; p < 2; ++p)
    for (int c = 0; c < kCols; ++c) PushStone(p, c);
  RiseStamp = GameClock::Now();
}

void Tcs_MagicBall::Fall() {
  for (std::size_t p = 0; p < 2; ++p) {
    if (GameClock::Since(FallStamp[p]) <= FallInterval[p]) continue;
    // Tested before the step, so the offset can pass kLowest: 345 + 12 gives 357. Land therefore
    // tests for reaching the landing offset, not for equality.
    if (Offset[p] < kLowest) Offset[p] += FallStep[p];
    FallStamp[p] = GameClock::Now();
  }
}

void Tcs_MagicBall::StepPlayers() {
  for (int p = 0; p < 2; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (Phase[i] == 1) Land(p);
    else if (Phase[i] == 2 && GameClock::Since(ClearingStamp[i]) > ClearingPause) ScanChains(p);
    else if (Phase[i] == 3) NextBall(p);
  }
}

// The previewed colour becomes the falling one, in a newly drawn column. Offset has to return to 0
// here because Fall keeps adding to it during phases 2 and 3.
void Tcs_MagicBall::NextBall(int p) {
  const auto i = static_cast<std::size_t>(p);
  Column[i] = static_cast<std::uint8_t>(Below(8));
  Offset[i] = 0;
  Falling[i].SetColour(Preview[i].Colour);
  Falling[i].Occupied = Falling[i].Shown = 1;
  Preview[i].SetColour(static_cast<std::uint8_t>(1 + Below(7)));
  Phase[i] = 1;
}

void Tcs_MagicBall::Land(int p) {
  const auto i = static_cast<std::size_t>(p);
  if (State == kOver) {
    Falling[i].Occupied = Falling[i].Shown = 0;
    // PlayQueuedSound clears EndSoundFlag, which keeps the result sound from being queued again on
    // later updates.
    if (EndSoundFlag) {
      QueuedSound = ResultCode == 1 ? "sg17" : "800901";
      SoundRepeat = 1;
    }
    return;
  }
  // A ball in row 0 of either board ends the duel, whichever player is being stepped. The result
  // is seen from the left board: left filled gives 0, right filled 1, and a column filled on both
  // gives 2, which DrawTexts settles by score.
  for (int c = 0; c < kCols; ++c) {
    const bool left = Cell(0, 0, c).Present(), right = Cell(1, 0, c).Present();
    if (!left && !right) continue;
    ResultCode = left ? (right ? 2 : 0) : 1;
    State = kOver;
    return;
  }
  const int col = Column[i];
  // The topmost ball from row 1 down sets the landing place: one in row 10 gives row 9, taken once
  // Offset reaches 250. An empty column gives row 14 and offset 350.
  int row = kRows - 1, landing = kLowest;
  for (int r = 1; r < kRows; ++r)
    if (Cell(p, r, col).Present()) {
      row = r - 1;
      landing = Cell(p, r, col).Y - kFirstRowY;
      break;
    }
  if (Offset[i] < landing) return;
  Falling[i].Occupied = Falling[i].Shown = 0;
  Tcs_Ball& cell = Cell(p, row, col);
  cell.Colour = Falling[i].Colour;
  cell.Occupied = cell.Shown = 1;
  cell.FrameState = 1;
  QueuedSound = "sg19";
  SoundRepeat = 1;
  if (FillGroup(row, col, p)) {
    Phase[i] = 2;
    ClearingStamp[i] = GameClock::Now();
  } else {
    Phase[i] = 3;
  }
}

// Walks outward from the cell over touching balls of its colour; the queue is both the work list
// and the list of members. Returns whether the group burst. Unvisited must be 1 over the whole
// board on entry, and is put back before any ball is removed.
bool Tcs_MagicBall::FillGroup(int row, int col, int p) {
  const auto i = static_cast<std::size_t>(p);
  std::vector<std::pair<int, int>> queue{{row, col}};
  queue.reserve(kRows * kCols);
  Cell(p, row, col).Unvisited = 0;
  int count = 1;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const auto [r, c] = queue[q];
    Tcs_Ball& taken = Cell(p, r, c);
    if (taken.Colour == kStone) continue;
    const auto tryJoin = [&](int nr, int nc) {
      Tcs_Ball& n = Cell(p, nr, nc);
      if (!n.Present() || !n.Unvisited || n.Colour != taken.Colour) return;
      // Two touching balls already get state 3, and a group too small to burst keeps it. So state
      // 3 marks a burst ball only together with Occupied and Shown at 0.
      n.FrameState = taken.FrameState = 3;
      n.Unvisited = 0;
      queue.emplace_back(nr, nc);
      ++count;
    };
    if (c > 0) tryJoin(r, c - 1);
    if (c < kCols - 1) tryJoin(r, c + 1);
    if (r > 1) tryJoin(r - 1, c);
    if (r < kRows - 1) tryJoin(r + 1, c);
  }
  for (const auto& [r, c] : queue) Cell(p, r, c).Unvisited = 1;
  const bool burst = count > 3;
  if (burst) {
    QueuedSound = "sg16";
    SoundRepeat = 2;
    Cleared[i] = {};
    BoomCount[i] = 0;
    for (const auto& [r, c] : queue) {
      Tcs_Ball& b = Cell(p, r, c);
      if (!b.Present() || b.FrameState != 3) continue;
      b.Occupied = b.Shown = 0;
      const std::uint8_t picture = b.Colour == 1 || b.Colour == 2 ? b.Colour : static_cast<std::uint8_t>(b.Colour % 4 + 1);
      // Slots 0 to 19 belong to the left board, 20 to 39 to the right. The count stops at 19, so
      // balls past the twentieth reuse the last slot.
      Booms[i * 20 + static_cast<std::size_t>(BoomCount[i])].Start(picture, b.X - 58, b.Y - 76);
      if (BoomCount[i] < 19) ++BoomCount[i];
      Cleared[i][static_cast<std::size_t>(c)] = 1;
    }
    for (int c = 0; c < kCols; ++c) {
      if (!Cleared[i][static_cast<std::size_t>(c)]) continue;
      std::vector<Tcs_Ball> kept;
      for (int r = kRows - 1; r >= 0; --r) {
        const Tcs_Ball& b = Cell(p, r, c);
        if (!(b.FrameState == 3 && !b.Occupied && !b.Shown)) kept.push_back(b);
      }
      // The kept cells, empty ones included, go back from the bottom up. With rows 13 and 14
      // burst, 13 cells are kept: row 12 moves to row 14, and rows 1 and 0 come out empty.
      for (int r = kRows - 1, k = 0; r >= 0; --r, ++k) {
        Tcs_Ball& b = Cell(p, r, c);
        if (k < static_cast<int>(kept.size())) {
          b.TakeContent(kept[static_cast<std::size_t>(k)]);
        } else {
          b.Occupied = b.Shown = 0;
          b.FrameState = 2;
        }
      }
    }
  }
  if (count > 5) {
    QueuedSound = "390903b";
    SoundRepeat = 2;
    // A full row of stones per eight balls, the rest from column 0: six balls give columns 0 to 5
    // one stone each, ten give columns 0 and 1 two and the others one.
    for (int left = count; left > 0; left -= 8)
      for (int c = 0; c < std::min(left, 8); ++c) PushStone(1 - p, c);
  }
  if (count == 4) Score[i] += 300;
  else if (count == 5) Score[i] += 500;
  else if (count >= 6) Score[i] += count * 3 / 2;
  return burst;
}

// The first burst found ends the call, so chained bursts play one after another, each with its own
// pause. The next ball comes only when nothing bursts.
void Tcs_MagicBall::ScanChains(int p) {
  const auto i = static_cast<std::size_t>(p);
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      const Tcs_Ball& b = Cell(p, r, c);
      if (!b.Present() || b.Colour == kStone) continue;
      if (FillGroup(r, c, p)) {
        Phase[i] = 2;
        ClearingStamp[i] = GameClock::Now();
        return;
      }
    }
  Phase[i] = 3;
}

// A ball in the column blocks it once the falling one is lower than the row above that ball: for a
// ball in row 10, at offsets over 225. Columns outside the board count as blocked.
bool Tcs_MagicBall::Blocked(int p, int col) const {
  if (col < 0 || col >= kCols) return true;
  for (int r = 1; r < kRows; ++r)
    if (Cell(p, r, col).Present() && Cell(p, r - 1, col).Y - kFirstRowY < Offset[static_cast<std::size_t>(p)]) return true;
  return false;
}

// Plays the right board on two timers: a decision picks a target and moves one column towards it,
// and a push downward works only while the ball stands in the target column.
void Tcs_MagicBall::ComputerStep() {
  if (State != kPlaying) return;
  constexpr int p = 1;
  if (GameClock::Since(DecisionStamp) > DecisionInterval) {
    const int c0 = Column[p];
    const std::uint8_t k = Falling[p].Colour;
    int target = c0;
    bool found = false;
    // Looks for balls of the falling colour, columns from the left and rows from the bottom. The
    // first that offers a place decides: a gap between two of that colour, then the free cell to
    // its left, to its right, and last its own column if nothing lies above.
    for (int c = 0; c < kCols && !found; ++c)
      for (int r = kRows - 1; r >= 0 && !found; --r) {
        const Tcs_Ball& b = Cell(p, r, c);
        if (!b.Present() || b.Colour != k) continue;
        bool above = false;
        for (int u = 0; u < r; ++u) above = above || Cell(p, u, c).Occupied;
        if (c >= 2 && Cell(p, r, c - 2).Colour == k && !Cell(p, r, c - 1).Occupied) target = c - 1, found = true;
        else if (c <= 5 && Cell(p, r, c + 2).Colour == k && !Cell(p, r, c + 1).Occupied) target = c + 1, found = true;
        else if (c >= 1 && !Cell(p, r, c - 1).Occupied) target = c - 1, found = true;
        else if (c <= 6 && !Cell(p, r, c + 1).Occupied) target = c + 1, found = true;
        else if (!above) target = c, found = true;
      }
    // With no such place, the lowest empty cell is taken, the leftmost of its row.
    for (int r = kRows - 1; r >= 0 && !found; --r)
      for (int c = 0; c < kCols && !found; ++c)
        if (!Cell(p, r, c).Occupied && !Cell(p, r, c).Shown) target = c, found = true;
    const int next = c0 < target ? c0 + 1 : c0 > target ? c0 - 1 : c0;
    if (next != c0 && !Blocked(p, next)) Column[p] = static_cast<std::uint8_t>(next);
    DecisionStamp = GameClock::Now();
    TargetColumn = static_cast<std::uint8_t>(target);
  }
  if (GameClock::Since(DropStamp) > DropInterval && TargetColumn == Column[p]) {
    Offset[p] += 9;
    ++Score[p];
    DropStamp = GameClock::Now();
  }
}

// There is one slot for sounds, so a later one queued in the same update replaces an earlier one.
// SoundRepeat is the number of updates that start it.
void Tcs_MagicBall::PlayQueuedSound() {
  if (SoundRepeat == 0) return;
  Snd_PlaySound(QueuedSound, false, true, false);
  --SoundRepeat;
  if (State == kOver) EndSoundFlag = 0;
}

void Tcs_MagicBall::DoKeyDown(std::uint16_t& key, int) {
  const std::size_t s = KeyboardSide % 2;
  const int col = Column[s];
  // Virtual key codes: 37 is left, 39 right and 40 down. Down earns a point for each push of 10
  // pixels.
  switch (key) {
    case 37:
      if (col > 0 && !Blocked(static_cast<int>(s), col - 1)) Column[s] = static_cast<std::uint8_t>(col - 1);
      break;
    case 39:
      if (col < kCols - 1 && !Blocked(static_cast<int>(s), col + 1)) Column[s] = static_cast<std::uint8_t>(col + 1);
      break;
    case 40:
      if (Offset[s] < kLowest) {
        Offset[s] += 10;
        ++Score[s];
      }
      break;
    default: break;
  }
}

void Tcs_MagicBall::Draw() {
  if (!WorkPic || !WorkPic->Pixels()) return;
  if (Background.Pixels()) WorkPic->DrawPic(kOriginX, 0, false, Background);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      for (int p = 0; p < 2; ++p) {
        Tcs_Ball& b = Cell(p, r, c);
        if (b.Present()) b.DrawTo(BallPicture(b.Colour));
      }
  for (Tcs_Ball* b : {&Falling[0], &Falling[1], &Preview[0], &Preview[1]})
    if (b->Present()) b->DrawTo(BallPicture(b->Colour));
  // The bound includes BoomCount because it stops at 19 while slot 19 may be in use. Started
  // leaves out slots not yet used.
  for (std::size_t p = 0; p < 2; ++p)
    for (int n = 0; n <= BoomCount[p] && n < 20; ++n) {
      Tcs_BallBoom& boom = Booms[p * 20 + static_cast<std::size_t>(n)];
      if (boom.Started) boom.DrawTo(boom.Picture < boomPics_.size() ? boomPics_[boom.Picture].get() : nullptr);
    }
  DrawTexts();
}

void Tcs_MagicBall::DrawTexts() {
  // Stands still once the duel is over. RaiseRows depends on this value, so rows of stones rise
  // only if the duel is also drawn.
  if (State == kPlaying) SecondsPlayed = static_cast<std::int32_t>(GameClock::Since(StartStamp) / 1000);
  const std::string seconds = std::to_string(SecondsPlayed);
  MagicBallDuelText(true, kOriginX + 275 + (101 - 14 * static_cast<int>(seconds.size())) / 2, 443, 0xFFE0,
                    14 * static_cast<int>(seconds.size()), 14, seconds);
  for (std::size_t p = 0; p < 2; ++p) {
    const std::string score = std::to_string(Score[p]);
    // Right-aligned in ten places of 12 pixels: a score of 300 is moved in by 7 * 12 = 84.
    MagicBallDuelText(true, kOriginX + (p == 0 ? 115 : 416) + 12 * (10 - static_cast<int>(score.size())), 450,
                      0x07FF, 12 * static_cast<int>(score.size()) + 12, 14, score);
  }
  MagicBallDuelText(false, 175, 0, 0xFFE0, 648, 12, kDuelHint);
  if (State != kOver) return;
  int outcome = ResultCode;  // 0 lost, 1 won, else by the scores
  if (outcome != 0 && outcome != 1) outcome = Score[0] > Score[1] ? 1 : Score[0] < Score[1] ? 0 : 2;
  if (outcome == 0) MagicBallDuelText(true, 338, 120, 0xF800, 126, 14, "You Lose!");
  else if (outcome == 1) MagicBallDuelText(true, 345, 113, 0xFFE0, 112, 14, "You Win!");
  else MagicBallDuelText(true, 345, 113, 0xFFE0, 112, 14, kDuelDraw);
}

}  // namespace qel
