#pragma once
// The own city's taxes by tax number 1..31 (index 0 unused), never negative: the one store the tax
// window fills from the server's tax answers and edits, and that every fee of a city service reads
// (the inn, the repair counter, the workshop, the storage, the post station, settling, the camp).
// Zero until the city's taxes have been read.
#include <array>
#include <cstdint>

namespace qel {

inline std::array<std::int32_t, 32> TaxValues{};

// The tax numbers the city's services add to their fees.
namespace tax_number {
constexpr int kRepair = 1;
constexpr int kRest = 3;
constexpr int kStorage = 4;
constexpr int kPost = 5;
constexpr int kSettle = 7;
constexpr int kCamp = 8;
constexpr int kWorkshop = 20;
}  // namespace tax_number

}  // namespace qel
