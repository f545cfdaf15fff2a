#pragma once
// What players did that the practice server notes for tests to look at: only the latest few are
// kept, so that a server that runs for hours with hundreds of clients does not grow with them.
#include <cstddef>
#include <utility>
#include <vector>

namespace qel::test {

inline constexpr std::size_t kPracticeRecordsKept = 64;

// Adds a record, the oldest going once kPracticeRecordsKept are kept.
template <typename T>
void PracticeRecords_Add(std::vector<T>& records, T record) {
  if (records.size() >= kPracticeRecordsKept)
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(records.size() - kPracticeRecordsKept + 1));
  records.push_back(std::move(record));
}

}  // namespace qel::test
