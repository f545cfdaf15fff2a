#pragma once
// Path search over the walk grid: a greedy depth-first walk toward the goal with backtracking,
// bounded by a step budget, then a line-of-sight smoothing that keeps only the corner points.
// When the budget runs out first, the path toward the stack entry nearest the goal is used.
//
// Two single instances: `CAIPath`, the small search of every map character (budget 299 for
// walking, 90 for reachability tests), and `okCAIPath`, the large search (paths of up to 4000
// cells) of the automatic play and the automatic target choice. Points are cell coordinates.
//
// The stack and the rejected list keep their order and capacities; membership is answered by a
// per-cell mark of the current search instead of a scan of the two lists, which gives the same
// answers in constant time.
#include <cstdint>
#include <vector>

#include "common/object.h"
#include "common/zeroed_buffer.h"

namespace qel {

struct TPathPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TPathPoint&) const = default;
};

// Budget (search passes allowed), step (cells per move) and arrival threshold (arrived when the
// squared cell distance to the goal is below it).
struct TPathParams {
  std::int32_t Budget = 0;
  std::int32_t Step = 1;
  std::int32_t Threshold = 1;
};

// The search shared by both objects; the capacities and the rules that differ are set by them.
class TPathSearchCore : public TObject {
 public:
  // Search results.
  static constexpr int kArrived = 1;
  static constexpr int kBudgetSpent = 0;
  static constexpr int kNoWay = -1;

  // 1 blocked, -1 free: outside the grid; walk value 1 (strict) or 1 and 4; then, unless
  // occupancy is ignored, kind 2 is blocked by either occupancy layer, other kinds by layer 1
  // where layer 2 is 0.
  static int IsBlocked(int x, int y, int kind, bool ignoreOccupancy, bool strict);

  std::int32_t m_nMoved = 0;   // entries in the rejected list
  std::int32_t m_nMoving = 0;  // entries on the stack
  std::int32_t ResultCount = 0;
  const TPathPoint& Stack(int i) const { return stack_.at(static_cast<std::size_t>(i)); }
  const TPathPoint& Rejected(int i) const { return rejected_.at(static_cast<std::size_t>(i)); }
  const TPathPoint& Result(int i) const { return result_.at(static_cast<std::size_t>(i)); }
  TPathParams Params;

 protected:
  TPathSearchCore(int movedCapacity, int movingCapacity, bool large);

  // Runs the passes; strict: the walk test of the search; visibilityStrict: of the smoothing.
  // outStack receives the stack size where the large search reports it. extract: false for the
  // large search's test mode.
  int Run(const TPathParams& params, TPathPoint start, TPathPoint goal, int kind, bool ignoreOccupancy, bool strict,
          bool visibilityStrict, bool extract, std::int32_t* outStack);

 private:
  bool InLists(TPathPoint p) const;
  void Mark(TPathPoint p, bool on);
  bool PushMoving(TPathPoint p);
  void PushMoved(TPathPoint p);
  bool NextCandidate(TPathPoint goal, TPathPoint& out) const;
  bool Visible(TPathPoint a, TPathPoint b) const;
  void Extract();
  void NewSearch();

  std::vector<TPathPoint> rejected_;
  std::vector<TPathPoint> stack_;
  std::vector<TPathPoint> result_;
  // Per cell (with a border of one cell): the search number when the cell is on the stack or in
  // the rejected list. Cells beyond the border are looked up in the lists.
  ZeroedBuffer<std::uint16_t> marks_;  // read as 0 until a search marks them
  std::uint16_t searchNumber_ = 0;
  bool large_;
  int kind_ = 0;
  bool ignoreOccupancy_ = false;
  bool visibilityStrict_ = false;
};

class CAIPath : public TPathSearchCore {
 public:
  static constexpr int MAX_MOVED = 500;
  static constexpr int MAX_MOVING = 300;

  CAIPath() : TPathSearchCore(MAX_MOVED, MAX_MOVING, false) {}

  int Search(const TPathParams& params, int startX, int startY, int goalX, int goalY, int kind, bool ignoreOccupancy);

  // Size x size blocks centred on the cell (cells outside the grid skipped): occupancy layer 2
  // for characters, layer 1 for NPCs; BlockCells writes 1 into the walk grid.
  static void OccupyCharacter(int x, int y, int size);
  static void ReleaseCharacter(int x, int y, int size);
  static void OccupyNpc(int x, int y, int size);
  static void ReleaseNpc(int x, int y, int size);
  static void BlockCells(int x, int y, int size);
};

class okCAIPath : public TPathSearchCore {
 public:
  static constexpr int okMAX_MOVED = 20000;
  static constexpr int Move_ary_max = 4000;

  okCAIPath() : TPathSearchCore(okMAX_MOVED, Move_ary_max, true) {}

  // With testFlag no path is extracted, on arrival nor when the budget is spent (the stack then
  // stays as it is). outStackSize receives the stack size at the end of the passes.
  int Search(bool testFlag, std::int32_t& outStackSize, const TPathParams& params, int startX, int startY, int goalX,
             int goalY, int kind, bool ignoreOccupancy);
  std::int32_t Move_add() const { return m_nMoving; }
};

// Step budget of the large path search for a squared distance.
int Path_SearchLimit(std::int64_t squaredDistance);

// The two searches; null until PathSearch_Create.
extern CAIPath* g_CAIPath;
extern okCAIPath* g_okCAIPath;
// Makes both searches once (they live to the end of the run) and installs them.
void PathSearch_Create();

}  // namespace qel
