#pragma once
// The militia's permission values: for each of the eighteen militia commands which member grades
// may use it (0 closed, 1..9 the grades from 1 down to that grade, 10 every member; the recall row
// 15 is 1 on, 0 off), in display order. The server sends and takes them in its own order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

inline constexpr int kMilitiaRightRows = 18;
inline std::array<std::uint8_t, 20> MilitiaRights{};

// The rows of the three makings of the camp's work sites: rations, medicine and war supplies
// ("製作軍糧", "製作藥品", "製作兵器"). The production rules also call them the law table's entries
// 8, 9 and 10, a numbering that matches no order of the rows; the rows are taken by their captions.
inline constexpr int kMilitiaRightRations = 10;
inline constexpr int kMilitiaRightMedicine = 11;
inline constexpr int kMilitiaRightMateriel = 12;

// Entry r of MilitiaRights (0 outside 0..19).
inline int Militia_Right(int r) { return r >= 0 && r < 20 ? MilitiaRights[static_cast<std::size_t>(r)] : 0; }

// Whether right r opens a making to a grade: its entry at least the grade. An entry of 0 keeps the
// making closed, also to a member without a grade (0), whom "at least" alone would let in.
inline bool Militia_GradeReaches(int r, int grade) {
  const int right = Militia_Right(r);
  return right != 0 && right >= grade;
}

// The wire byte that display row k carries, and back.
int MilitiaRights_WireIndex(int row);
// Wire order to display order (rows past the data stay 0) and back.
std::string MilitiaRights_ToDisplay(std::string_view wire);
std::string MilitiaRights_ToWire(std::string_view display);
// MilitiaRights from display-order values (entries past them become 0).
void MilitiaRights_Store(std::string_view display);

}  // namespace qel
