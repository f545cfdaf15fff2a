#pragma once
// The stored-item lists of the storage windows: 5-byte item records kept back to back, shown 20
// rows at a time and sorted by kind, by quantity, or with one group of item classes first.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/item_rec5.h"

namespace qel {

inline constexpr int kStoredRecord = 5;

// The number of complete records.
inline int StoredList_Records(std::string_view content) { return static_cast<int>(content.size() / kStoredRecord); }
// The record at an index; an empty record outside the list.
TItemRec5 StoredList_Record(std::string_view content, int index);
// Puts a record in place of the one at an index.
void StoredList_Put(std::string& content, int index, const TItemRec5& record);
// The count a row shows: 1 for a single piece (stack mode 1), the two count bytes otherwise.
int StoredList_RowCount(const TItemRec5& record);
// The pieces of a stackable item held in the list (0 when it is not there) and its index (-1).
int StoredList_Held(std::string_view content, std::uint16_t id, int& index);
// Sorts by a key 1..8: 1 by item id, 2 by quantity (a piece counts 1), 3..8 the key's classes
// first, each part by item id; the highest first. Nothing when the list holds no complete record.
// True when the key moves a group to the front (the list is then shown from its top).
bool StoredList_Sort(std::string& content, int key);

}  // namespace qel
