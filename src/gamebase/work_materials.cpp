/*
 * Holds six rows of item codes with their donation worths and answers lookups on them. A kind
 * becomes a row number first, and the row's codes are then compared one by one.
 */
#include "gamebase/work_materials.h"

#include "gamebase/text_tables.h"

namespace qel {

namespace {

constexpr int kValues[11] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 100};

// Codes rise by one from first, so 25064 yields 25064..25074, the last worth 100.
constexpr std::array<TWorkMaterial, 11> MaterialRow(std::uint16_t first) {
  std::array<TWorkMaterial, 11> row{};
  for (int i = 0; i < 11; ++i) row[static_cast<std::size_t>(i)] = {static_cast<std::uint16_t>(first + i), kValues[i]};
  return row;
}

}  // namespace

const std::array<std::array<TWorkMaterial, 11>, 6> WorkMaterials = {
    MaterialRow(25064), MaterialRow(25031), MaterialRow(25012),
    MaterialRow(25001), MaterialRow(25053), MaterialRow(25042),
};

std::string_view GatherMaterial_Name(int list, int entry) {
  if (list < 0 || list > 5 || entry < 0 || entry > 10) return {};
  // The shared table pairs each material's picture with its name, eleven materials a list.
  return ProducePictures[static_cast<std::size_t>(list * 11 + entry) * 2 + 1];
}

int Porter_RowOfKind(int kind) {
  // Kinds 5 and 6 cross over: kind 5 is row 5, kind 6 is row 4.
  static constexpr int kRows[] = {0, 1, 2, 3, 5, 4};
  return kind >= 1 && kind <= 6 ? kRows[kind - 1] : -1;
}

bool WorkMaterials_IsCommon(int kind, std::uint16_t itemId) {
  const int row = Porter_RowOfKind(kind);
  if (row < 0) return false;
  const auto& materials = WorkMaterials[static_cast<std::size_t>(row)];
  // Stops before entry 10, so 25074 is not common.
  for (std::size_t e = 0; e < 10; ++e)
    if (materials[e].code == itemId) return true;
  return false;
}

}  // namespace qel
