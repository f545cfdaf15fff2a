/*
 * Searches cell paths for both search classes through one shared Run. Each pass takes the unlisted
 * neighbour of the stack's top that lies nearest the goal and pushes or rejects it; with no such
 * neighbour, the top itself is popped and rejected. marks_ mirrors both lists, so pushes and pops
 * must keep it in step. Extract then thins the stack into result_ by line of sight, using the kind
 * and flags that Run stored. Results stay in the object until its next search.
 */
#include "render/ai_path.h"

#include <cmath>
#include <string>

#include "common/trace.h"
#include "render/map_size.h"
#include "render/render_hooks.h"
#include "render/walk_grid.h"

namespace qel {

CAIPath* g_CAIPath = nullptr;
okCAIPath* g_okCAIPath = nullptr;

namespace {

// The mark grid covers cells -1..1200 in both directions.
constexpr int kMarkSide = WalkGrid::kCells + 2;

// N, NE, E, SE, S, SW, W, NW.
constexpr int kOffsetX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kOffsetY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Widened before subtracting: a difference of 50000 cells already squares to 2.5 billion, past the
// 32-bit range.
std::int64_t SquaredDistance(TPathPoint a, TPathPoint b) {
  const std::int64_t dx = std::int64_t{a.x} - b.x, dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

bool InMark(TPathPoint p) { return p.x >= -1 && p.x <= WalkGrid::kCells && p.y >= -1 && p.y <= WalkGrid::kCells; }
// Holds only for points that pass InMark. The border cell (-1, -1) has index 0, and (0, 0) has
// kMarkSide + 1.
std::size_t MarkIndex(TPathPoint p) {
  return static_cast<std::size_t>(p.y + 1) * kMarkSide + static_cast<std::size_t>(p.x + 1);
}

// The cell's right and bottom edges lie inside the map (and not left of or above it).
bool InMap(TPathPoint p) {
  // Cell -1 passes this test, since its right edge is at pixel 0; the grid test in IsBlocked has
  // to turn it away.
  const std::int64_t right = (std::int64_t{p.x} + 1) * WalkGrid::kCellPixels;
  const std::int64_t bottom = (std::int64_t{p.y} + 1) * WalkGrid::kCellPixels;
  return right <= Map_PixelWidth() && bottom <= Map_PixelHeight() && right >= 0 && bottom >= 0;
}

// Under the default rounding mode halves go to the even cell: 2.5 gives 2, 3.5 gives 4.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

TPathSearchCore::TPathSearchCore(int movedCapacity, int movingCapacity, bool large)
    : rejected_(static_cast<std::size_t>(movedCapacity)),
      stack_(static_cast<std::size_t>(movingCapacity)),
      result_(static_cast<std::size_t>(movingCapacity)),
      marks_(static_cast<std::size_t>(kMarkSide) * kMarkSide),
      large_(large) {}

int TPathSearchCore::IsBlocked(int x, int y, int kind, bool ignoreOccupancy, bool strict) {
  if (!WalkGrid::InGrid(x, y)) return 1;
  // Without a walk grid only the bounds and the occupancy layers can block. Value 4 blocks unless
  // strict is set, so strict is the more permissive test.
  if (const WalkGrid* walk = g_WalkGrid) {
    const std::uint8_t v = walk->At(x, y);
    if (v == 1 || (!strict && v == 4)) return 1;
  }
  if (ignoreOccupancy || !g_OccupancyGrid) return -1;
  const std::uint16_t l1 = g_OccupancyGrid->Layer1(x, y), l2 = g_OccupancyGrid->Layer2(x, y);
  if (kind == 2) return (l1 != 0 || l2 != 0) ? 1 : -1;
  return (l1 != 0 && l2 == 0) ? 1 : -1;
}

void TPathSearchCore::NewSearch() {
  // A new number unmarks every cell at once without touching the grid. After 65535 searches it
  // wraps to 0, which would match every unmarked cell, so the marks are cleared and counting
  // restarts at 1.
  if (++searchNumber_ == 0) {
    std::fill(marks_.begin(), marks_.end(), std::uint16_t{0});
    searchNumber_ = 1;
  }
  m_nMoved = 0;
  m_nMoving = 0;
  ResultCount = 0;
}

bool TPathSearchCore::InLists(TPathPoint p) const {
  if (InMark(p)) return marks_[MarkIndex(p)] == searchNumber_;
  for (int i = 0; i < m_nMoving; ++i)
    if (stack_[static_cast<std::size_t>(i)] == p) return true;
  for (int i = 0; i < m_nMoved; ++i)
    if (rejected_[static_cast<std::size_t>(i)] == p) return true;
  return false;
}

// Points beyond the border are left unmarked; InLists scans both lists for them.
void TPathSearchCore::Mark(TPathPoint p, bool on) {
  if (InMark(p)) marks_[MarkIndex(p)] = on ? searchNumber_ : 0;
}

// False means the stack is full and the point was not added; Run then stops its passes.
bool TPathSearchCore::PushMoving(TPathPoint p) {
  const int capacity = static_cast<int>(stack_.size());
  if (m_nMoving >= capacity) {
    Trace_Log(large_ ? "PushPath()Move_add>=Move_ary_max=%d\", " + std::to_string(capacity)
                     : "PushPath()m_nMoving>MAX_MOVING=%d\", " + std::to_string(capacity));
    return false;
  }
  stack_[static_cast<std::size_t>(m_nMoving++)] = p;
  Mark(p, true);
  return true;
}

// A pass of Run rejects at most one point, so a budget no larger than this list cannot fill it.
void TPathSearchCore::PushMoved(TPathPoint p) {
  if (m_nMoved >= static_cast<int>(rejected_.size())) {
    Trace_Log(large_ ? "CAIPath.Push_NotMoved():m_nMoved>okMAX_MOVED=%d" : "CAIPath.Push_NotMoved():m_nMoved>MAX_MOVED=%d");
    return;
  }
  rejected_[static_cast<std::size_t>(m_nMoved++)] = p;
  Mark(p, true);
}

// Picks the nearest unlisted neighbour; on equal distance the earlier direction wins. From (5, 5)
// toward (9, 5) with step 1, north-east scores 10 and east 9, so east is taken.
bool TPathSearchCore::NextCandidate(TPathPoint goal, TPathPoint& out) const {
  const TPathPoint top = stack_[static_cast<std::size_t>(m_nMoving > 0 ? m_nMoving - 1 : 0)];
  // A neighbour whose squared distance is 10000000 or more (about 3162 cells) is never chosen.
  std::int64_t best = 10000000;
  bool found = false;
  for (int k = 0; k < 8; ++k) {
    const TPathPoint n{top.x + kOffsetX[k] * Params.Step, top.y + kOffsetY[k] * Params.Step};
    if (InLists(n)) continue;
    const std::int64_t d = SquaredDistance(n, goal);
    if (d < best) {
      best = d;
      out = n;
      found = true;
    }
  }
  return found;
}

// Tests points one cell length apart between a and b, leaving out both ends. From (0, 0) to (3, 4)
// the distance is 5, so four points are tested: (1, 1), (1, 2), (2, 2) and (2, 3). Adjacent cells,
// diagonal ones too, always see each other.
bool TPathSearchCore::Visible(TPathPoint a, TPathPoint b) const {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  const int n = Nearest(d);
  if (n < 2) return true;
  const double sx = dx / d, sy = dy / d;
  double px = a.x, py = a.y;
  for (int i = 1; i < n; ++i) {
    px += sx;
    py += sy;
    if (IsBlocked(Nearest(px), Nearest(py), kind_, ignoreOccupancy_, visibilityStrict_) == 1) return false;
  }
  return true;
}

// Works on the first m_nMoving stack entries and always puts stack_[0] first in the result, even
// when that count is 0.
void TPathSearchCore::Extract() {
  auto append = [this](TPathPoint p) {
    if (ResultCount < static_cast<int>(result_.size())) result_[static_cast<std::size_t>(ResultCount++)] = p;
  };
  ResultCount = 0;
  append(stack_[0]);
  const int n = m_nMoving;
  int c = 0;
  for (int round = 0; round < n; ++round) {
    // The last entry visible from c: scanning down from the end, the first visible one.
    int last = -1;
    for (int k = n - 1; k > c; --k) {
      if (Visible(stack_[static_cast<std::size_t>(c)], stack_[static_cast<std::size_t>(k)])) {
        last = k;
        break;
      }
    }
    // When no later entry is visible, the path goes straight to the last one.
    if (last < 0 || last == n - 1) {
      append(stack_[static_cast<std::size_t>(n - 1)]);
      return;
    }
    append(stack_[static_cast<std::size_t>(last)]);
    c = last;
  }
}

// The start is pushed without a walk test, so a figure standing on a blocked cell can still leave
// it.
int TPathSearchCore::Run(const TPathParams& params, TPathPoint start, TPathPoint goal, int kind, bool ignoreOccupancy,
                         bool strict, bool visibilityStrict, bool extract, std::int32_t* outStack) {
  Params = params;
  kind_ = kind;
  ignoreOccupancy_ = ignoreOccupancy;
  visibilityStrict_ = visibilityStrict;
  NewSearch();
  PushMoving(start);

  for (std::int32_t pass = 0; pass < params.Budget; ++pass) {
    // The stack empties only after the start itself was popped: everything reachable was tried. No
    // result is extracted.
    if (m_nMoving == 0) {
      if (outStack) *outStack = m_nMoving;
      return kNoWay;
    }
    TPathPoint candidate;
    if (!NextCandidate(goal, candidate)) {
      const TPathPoint top = stack_[static_cast<std::size_t>(--m_nMoving)];
      // The mark is cleared before PushMoved sets it again; in the other order the rejected point
      // would lose its mark and could be entered again.
      Mark(top, false);
      PushMoved(top);
      continue;
    }
    if (!InMap(candidate) || IsBlocked(candidate.x, candidate.y, kind, ignoreOccupancy, strict) == 1) {
      PushMoved(candidate);
      continue;
    }
    // A full stack ends the passes as a spent budget would.
    if (!PushMoving(candidate)) break;
    // Only pushed candidates are tested for arrival, not the start. Threshold 1 demands the goal
    // cell itself; 2 also accepts the cells sharing an edge with it.
    if (SquaredDistance(candidate, goal) < params.Threshold) {
      if (outStack) *outStack = m_nMoving;
      if (extract) Extract();
      return kArrived;
    }
  }

  if (outStack) *outStack = m_nMoving;
  if (!extract) return kBudgetSpent;
  std::int64_t best = SquaredDistance(start, goal);
  int bestIndex = 0;
  for (int i = 0; i < m_nMoving; ++i) {
    const std::int64_t d = SquaredDistance(stack_[static_cast<std::size_t>(i)], goal);
    // On equal distance the later entry wins.
    if (d <= best) {
      best = d;
      bestIndex = i;
    }
  }
  m_nMoving = bestIndex;
  Extract();
  return kBudgetSpent;
}

int CAIPath::Search(const TPathParams& params, int startX, int startY, int goalX, int goalY, int kind,
                    bool ignoreOccupancy) {
  const bool strict = kind == 0 && Render_OwnCharacter().CanCrossWater();
  // Clears the 3 x 3 block of layer 1 around the start, which would otherwise block the first
  // steps. The search does not occupy it again.
  if (kind == 2) ReleaseNpc(startX, startY, 3);
  const bool visibilityStrict = (kind == 0 || kind == 10) && Render_OwnCharacter().SightCrossesWater();
  return Run(params, {startX, startY}, {goalX, goalY}, kind, ignoreOccupancy, strict, visibilityStrict, true, nullptr);
}

void CAIPath::OccupyCharacter(int x, int y, int size) {
  if (g_OccupancyGrid) g_OccupancyGrid->Occupy(2, x, y, size);
}
void CAIPath::ReleaseCharacter(int x, int y, int size) {
  if (g_OccupancyGrid) g_OccupancyGrid->Release(2, x, y, size);
}
void CAIPath::OccupyNpc(int x, int y, int size) {
  if (g_OccupancyGrid) g_OccupancyGrid->Occupy(1, x, y, size);
}
void CAIPath::ReleaseNpc(int x, int y, int size) {
  if (g_OccupancyGrid) g_OccupancyGrid->Release(1, x, y, size);
}
void CAIPath::BlockCells(int x, int y, int size) {
  if (!g_WalkGrid) return;
  // An odd size is centred, an even one reaches one cell further left and up: size 3 covers
  // x-1..x+1, size 2 covers x-1..x.
  const int h = size / 2;
  for (int row = y - h; row < y - h + size; ++row)
    for (int col = x - h; col < x - h + size; ++col)
      if (WalkGrid::InGrid(col, row)) g_WalkGrid->At(col, row) = 1;
}

int okCAIPath::Search(bool testFlag, std::int32_t& outStackSize, const TPathParams& params, int startX, int startY,
                      int goalX, int goalY, int kind, bool ignoreOccupancy) {
  // Both strict flags are off, so walk value 4 blocks the large search and its smoothing for every
  // kind.
  return Run(params, {startX, startY}, {goalX, goalY}, kind, ignoreOccupancy, false, false, !testFlag, &outStackSize);
}

// A goal 30 cells away in a straight line has squared distance 900 and gets 1000 passes. The
// largest answer equals the large search's stack capacity.
int Path_SearchLimit(std::int64_t squaredDistance) {
  if (squaredDistance <= 800) return 500;
  if (squaredDistance <= 1400) return 1000;
  if (squaredDistance <= 2000) return 1500;
  if (squaredDistance <= 4000) return 2500;
  return 4000;
}

void PathSearch_Create() {
  // Made once and kept to the program's very end, never freed by an exit handler: the objects
  // freed at the end by other files' statics (figures releasing their cells, windows telling the
  // object-freed hook) may come after this file's statics, and must never meet a freed search.
  static CAIPath* const small = new CAIPath;
  static okCAIPath* const large = new okCAIPath;
  // Further calls install the same two objects again.
  g_CAIPath = small;
  g_okCAIPath = large;
}

}  // namespace qel
