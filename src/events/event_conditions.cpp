// The condition rows of an event step, judged against the own character and the game calendar.
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "events/event_manager.h"
#include "gamebase/game_calendar.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kFlagSetBits = 1024;
constexpr int kBagSlots = 100;

// The tests of one row: each holds or not; a row with a code or operand the client does not
// judge is marked unjudged instead.
struct RowTests {
  std::vector<bool> tests;
  bool unjudged = false;
  void Add(bool holds) { tests.push_back(holds); }
  // An upper and a lower bound, each tested only when its operand is not 0.
  void Bounds(std::int64_t value, std::int32_t upper, std::int32_t lower) {
    // Since 0 means no bound, a limit of exactly 0 cannot be asked for. A value of 30 with upper
    // 50 and lower 20 adds two holding tests.
    if (upper != 0) Add(value <= upper);
    if (lower != 0) Add(value >= lower);
  }
  // Mode 0 every test holds, 1 at least one holds, 2 none holds.
  bool Combine(int mode) const {
    // A row without tests holds in modes 0 and 2 but fails in mode 1, where at least one test has
    // to hold.
    int holding = 0;
    for (bool t : tests) holding += t ? 1 : 0;
    if (mode == 1) return holding > 0;
    if (mode == 2) return holding == 0;
    return holding == static_cast<int>(tests.size());
  }
};

// p1..p20 of a row.
struct Ops {
  // Only a reference is kept, so the row must outlive this object.
  const std::array<std::int32_t, 20>& p;
  std::int32_t operator()(int n) const { return p[static_cast<std::size_t>(n - 1)]; }
};

// Figure-code operands of codes 7 and 8, in operand order.
constexpr int kFigureOps[] = {2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};
// Runs parallel to `kFigureOps`, as does the female list: operand 7 is the fifth entry and stands
// for figure 13 here and 14 there.
constexpr int kMaleFigures[] = {11, 21, 31, 41, 13, 23, 33, 43, 15, 25, 35, 45};
constexpr int kFemaleFigures[] = {12, 22, 32, 42, 14, 24, 34, 44, 16, 26, 36, 46};

std::uint8_t JobSkill(const Tcs_Role& r, int k) { return r.JobSkills[static_cast<std::size_t>(k)].Level; }

std::uint8_t WorkingFlag() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // Without an own figure on the scene the character counts as not working.
  return own ? own->IsWorking : 0;
}

// True when the value lies in the window start..end (wrapping past the end when start > end);
// a window with an operand of 0 or less is no test.
void Window(RowTests& t, int value, std::int32_t start, std::int32_t end) {
  if (start <= 0 || end <= 0) return;
  // A window from 10 to 2 wraps: 11 and 1 lie inside it, 5 does not.
  t.Add(start <= end ? value >= start && value <= end : value >= start || value <= end);
}

// Judges one row; false when it fails, and marks `unjudged` for a row the client does not judge.
bool JudgeRow(const TScriptRow& row, bool& unjudged) {
  const Ops p{row.p};
  const Tcs_Role* role = g_Role;
  RowTests t;
  const int mode = p(6);
  // The usual row layout: operand 1 must be 0 where asked, and operand 6 is the mode, 0 to 2.
  // Anything else marks the row unjudged, and the false result makes the case break before it
  // tests anything.
  auto conventions = [&](bool p1MustBeZero) {
    if ((p1MustBeZero && p(1) != 0) || mode < 0 || mode > 2) t.unjudged = true;
    return !t.unjudged;
  };
  switch (row.code) {
    case 4:
      if (!conventions(true)) break;
      // Pairs of item id and count; a pair is tested only when both are given.
      for (auto [id, n] : {std::pair{2, 7}, {3, 8}, {4, 9}, {5, 10}})
        if (p(id) != 0 && p(n) > 0) t.Add(Tok_eventManager::HasItemCount(p(id), p(n)));
      break;
    case 7:
    case 8: {
      if (!conventions(true)) break;
      const int* codes = row.code == 7 ? kMaleFigures : kFemaleFigures;
      const int figure = role ? role->Kind : 0;
      for (std::size_t i = 0; i < std::size(kFigureOps); ++i) {
        const std::int32_t op = p(kFigureOps[i]);
        // An operand of 2 demands the figure, 1 forbids it, and other values test nothing. Without
        // a role the figure is 0, which matches no code.
        if (op == 2) t.Add(figure == codes[i]);
        else if (op == 1) t.Add(figure != codes[i]);
      }
      break;
    }
    case 9:
      if (!conventions(true) || !role) break;
      // The second argument is the upper bound and the third the lower, here always five operands
      // apart: a Force of 30 passes with operand 2 at 50 and operand 7 at 20.
      t.Bounds(role->Force, p(2), p(7));
      t.Bounds(role->Agility, p(3), p(8));
      t.Bounds(role->Intellect, p(4), p(9));
      t.Bounds(role->Spirit, p(5), p(10));
      t.Bounds(role->Politics, p(11), p(16));
      t.Bounds(role->Charm, p(12), p(17));
      t.Bounds(role->Level, p(13), p(18));
      t.Bounds(role->Sp, p(14), p(19));
      t.Bounds(role->PkValue, p(15), p(20));
      break;
    case 22:
      if (!conventions(true) || !role) break;
      t.Bounds(role->Money, p(2), p(7));
      t.Bounds(role->PublicFunds, p(3), p(8));
      t.Bounds(role->Merit, p(4), p(9));
      t.Bounds(role->Reputation, p(5), p(10));
      t.Bounds(role->SpouseFlag, p(12), p(17));  // the byte before the speed byte of the record
      t.Bounds(role->Drink, p(13), p(18));
      t.Bounds(role->ActionPoints, p(14), p(19));
      t.Bounds(role->OfficeRank, p(15), p(20));
      if (p(11) == 1) t.Add(role->SpouseNo <= 0);
      else if (p(11) == 2) t.Add(role->SpouseNo > 0);
      break;
    case 34:
      if (!conventions(true) || !role) break;
      // The skill numbers do not follow the operand order, so each pair has to be kept as it
      // stands.
      t.Bounds(JobSkill(*role, 1), p(2), p(7));
      t.Bounds(JobSkill(*role, 3), p(3), p(8));
      t.Bounds(JobSkill(*role, 2), p(4), p(9));
      t.Bounds(JobSkill(*role, 7), p(5), p(10));
      t.Bounds(JobSkill(*role, 5), p(12), p(17));
      t.Bounds(JobSkill(*role, 6), p(13), p(18));
      break;
    case 35:
      if (!conventions(true) || !role) break;
      t.Bounds(JobSkill(*role, 4), p(2), p(7));
      t.Bounds(JobSkill(*role, 8), p(3), p(8));
      t.Bounds(JobSkill(*role, 9), p(4), p(9));
      t.Bounds(JobSkill(*role, 10), p(5), p(10));
      t.Bounds(JobSkill(*role, 11), p(12), p(17));
      break;
    case 36:
      if (!conventions(true)) break;
      // These operands have no test here, so a row that uses one is left unjudged rather than
      // passed on part of its conditions.
      for (int n : {5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        if (p(n) != 0) t.unjudged = true;
      if (t.unjudged || !role) break;
      t.Bounds(role->Hp, p(2), p(7));
      t.Bounds(role->Mp, p(3), p(8));
      t.Bounds(role->MoralValue, p(4), p(9));
      break;
    case 39:
      // Operand 6 is a second flag number here, not a mode, so both tests must hold.
      if (p(1) > 0) t.Add(Tok_eventManager::TestRoleBit(p(1)));
      if (p(6) > 0) t.Add(Tok_eventManager::TestRoleBitClear(p(6)));
      return t.Combine(0);
    case 47:
      if (!conventions(true) || !role) break;
      t.Bounds(role->Title, p(2), p(7));
      break;
    case 58:
      if (!conventions(false)) break;
      for (auto [flag, op] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 7}, {6, 8}, {7, 9}, {8, 10}})
        if (p(op) != 0) t.Add(Tok_eventManager::TestAbilityFlag(flag, p(op), mode));
      // The test itself inverts in "none" mode: every test must hold there.
      return t.Combine(mode == 1 ? 1 : 0);
    case 61: {
      const TGameCalendar& c = g_GameCalendar;
      Window(t, c.Month, p(2), p(7));
      Window(t, c.Day, p(3), p(8));
      Window(t, c.DoubleHour, p(4), p(9));
      Window(t, c.Quarter, p(5), p(10));
      return t.Combine(0);
    }
    case 69: {
      const int m = p(6);
      // An unknown mode counts as holding, not as unjudged.
      if (m < 0 || m > 2) return true;
      const bool inverted = m == 2;
      const std::uint8_t w = WorkingFlag();
      // Operand 2 at 2 asks for a working character and 1 for one who is not; mode 2 swaps the
      // two. Other operand values add no test, and the row holds.
      if (p(2) == (inverted ? 1 : 2)) t.Add(w != 0);
      else if (p(2) == (inverted ? 2 : 1)) t.Add(w != 1);
      return t.Combine(0);
    }
    case 92:
      if (!role) return true;
      // The casts keep the differences signed, so a character over the load limit has negative
      // room and fails instead of wrapping to a huge number.
      if (p(7) > 0) t.Add(static_cast<int>(role->MaxLoad) - static_cast<int>(role->Load) >= p(7));
      if (p(8) > 0) t.Add(kBagSlots - static_cast<int>(role->BagCount) >= p(8));
      if (p(10) == 2) t.Add(role->StatusFlag[1] != 0);
      else if (p(10) == 1) t.Add(role->StatusFlag[1] == 0);
      return t.Combine(0);
    default:
      t.unjudged = true;
  }
  // Counted as passed, so the final result depends on the judged rows alone, while the flag tells
  // the caller that something was left open.
  if (t.unjudged) {
    unjudged = true;
    return true;
  }
  // Without the own character the row's tests are unknown: it is not judged.
  if (!role && row.code != 4 && row.code != 7 && row.code != 8) {
    unjudged = true;
    return true;
  }
  return t.Combine(mode);
}

}  // namespace

// All rows must pass. Returns 1 when they do and 0 when not; with an unjudged row among them these
// become 2 and 3, which ExecuteActions only reports. A step without condition rows, or an unknown
// event, counts as held.
std::int32_t Tok_eventManager::EvalConditions(std::int32_t firstRow, std::int32_t lastRow, std::int32_t eventNo,
                                              std::int32_t) {
  if (firstRow == 0 || lastRow == 0) return 1;
  const TEventRow* row = Row(eventNo);
  if (!row) return 1;
  const TScriptCache& cache = SetOf(*row).cache;
  bool pass = true, unjudged = false;
  for (std::int32_t i = firstRow; i <= lastRow; ++i) {
    if (i < 1 || i > cache.capacity) break;
    // The loop goes on after a failed row, because a later unjudged row still turns the result
    // from 0 into 3.
    if (!JudgeRow(cache.Row(i), unjudged)) pass = false;
  }
  if (!unjudged) return pass ? 1 : 0;
  return pass ? 2 : 3;
}

bool Tok_eventManager::HasItemCount(std::int32_t itemId, int count) {
  if (!g_Role) return count <= 0;
  std::int64_t total = 0;
  for (const TBagSlotRec& slot : g_Role->Bag) {
    if (slot.Count <= 0 || slot.ItemId != itemId) continue;
    // A slot of class '1' counts as one item whatever its `Count`: three such slots with 50 each
    // make 3, while slots of another class would make 150.
    total += slot.Class == '1' ? 1 : slot.Count;
  }
  return total >= count;
}

bool Tok_eventManager::HasItemCountOrNone(std::int32_t itemId, int count) {
  return itemId == 0 || count <= 0 || HasItemCount(itemId, count);
}

bool Tok_eventManager::TestRoleBit(int k) {
  if (k <= 0) return true;
  // Without a role, or for a flag past the set, the flag counts as not set. TestRoleBitClear
  // answers the opposite for every positive number; both accept 0 or less as no test.
  return g_Role && k < kFlagSetBits && g_Role->TestFlag(k);
}

bool Tok_eventManager::TestRoleBitClear(int k) {
  if (k <= 0) return true;
  return !g_Role || k >= kFlagSetBits || !g_Role->TestFlag(k);
}

bool Tok_eventManager::TestAbilityFlag(int slot, int wanted, int mode) {
  if (slot <= 0) return true;
  // A missing role or a slot above 8 reads as an unset mark.
  const std::uint8_t flag = g_Role && slot <= 8 ? g_Role->ClassSkillMarks[static_cast<std::size_t>(slot)] : 0;
  // Wanted 2 asks for a set mark and wanted 1 for an unset one; mode 2 reverses this. With mark 1
  // and wanted 1 the test fails in modes 0 and 1 and holds in mode 2. A mark other than 0 or 1
  // passes in all three modes.
  if (mode == 0 || mode == 1) return !((flag == 1 && wanted == 1) || (flag == 0 && wanted == 2));
  if (mode == 2) return !((flag == 1 && wanted == 2) || (flag == 0 && wanted == 1));
  return false;
}

}  // namespace qel
