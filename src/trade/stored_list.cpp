/*
 * Reads, writes and orders item records packed five bytes apiece in a string that the caller owns.
 * Sorting goes through StoredList_Record and StoredList_Put, so bounds and byte layout are settled
 * there. Nothing is kept between calls; weights and groups come from the item's stack mode, class
 * or id.
 */
#include "trade/stored_list.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "gamebase/obj_data.h"

namespace qel {
namespace {

constexpr int kStoredStackMode = 2;

// The item classes each group key moves to the front.
bool StoredList_InGroup(int key, std::uint8_t itemClass) {
  static const std::array<std::initializer_list<int>, 6> kGroups = {{{43}, {33, 35, 38}, {36, 42}, {32, 37}, {222}, {53}}};
  if (key < 3 || key > 8) return false;
  const auto& group = kGroups[static_cast<std::size_t>(key - 3)];
  return std::find(group.begin(), group.end(), int{itemClass}) != group.end();
}

// Selection sort of the records [from, to), greatest weight first; among equals the first found.
template <typename Weight>
void StoredList_SelectRange(std::string& content, int from, int to, Weight weight) {
  // Strict comparison picks the first of equals, but the swap can still reorder them: weights 5a,
  // 5b, 9 end as 9, 5b, 5a.
  for (int i = from; i < to - 1; ++i) {
    int best = i;
    for (int j = i + 1; j < to; ++j)
      if (weight(StoredList_Record(content, j)) > weight(StoredList_Record(content, best))) best = j;
    if (best == i) continue;
    const TItemRec5 a = StoredList_Record(content, i);
    StoredList_Put(content, i, StoredList_Record(content, best));
    StoredList_Put(content, best, a);
  }
}

}  // namespace

TItemRec5 StoredList_Record(std::string_view content, int index) {
  if (index < 0 || index >= StoredList_Records(content)) return {};
  // The cast to unsigned keeps bytes above 127 from going negative. The id is low byte first:
  // 0x34, 0x12 gives 0x1234.
  const auto b = [&](int i) { return static_cast<std::uint8_t>(content[static_cast<std::size_t>(index * kStoredRecord + i)]); };
  return {static_cast<std::uint16_t>(b(0) | b(1) << 8), b(2), b(3), b(4)};
}

void StoredList_Put(std::string& content, int index, const TItemRec5& record) {
  if (index < 0 || index >= StoredList_Records(content)) return;
  // Wire() has to yield exactly kStoredRecord bytes, or every later record would shift.
  content.replace(static_cast<std::size_t>(index) * kStoredRecord, kStoredRecord, record.Wire());
}

int StoredList_RowCount(const TItemRec5& record) {
  return ObjData_GetStackMode(record.ItemId) == 1 ? 1 : record.Count();
}

int StoredList_Held(std::string_view content, std::uint16_t id, int& index) {
  // Set before any return, so the caller never reads a stale index. Only the first matching record
  // counts; later ones with the same id are not added.
  index = -1;
  if (ObjData_GetStackMode(id) != kStoredStackMode) return 0;
  for (int i = 0; i < StoredList_Records(content); ++i) {
    const TItemRec5 r = StoredList_Record(content, i);
    if (r.ItemId != id) continue;
    index = i;
    return r.Count();
  }
  return 0;
}

bool StoredList_Sort(std::string& content, int key) {
  const int n = StoredList_Records(content);
  if (n == 0) return false;
  const auto byId = [](const TItemRec5& r) { return int{r.ItemId}; };
  if (key == 2) {
    StoredList_SelectRange(content, 0, n, [](const TItemRec5& r) {
      return ObjData_GetStackMode(r.ItemId) == kStoredStackMode ? int{r.Count()} : 1;
    });
    return false;
  }
  if (key < 3 || key > 8) {
    StoredList_SelectRange(content, 0, n, byId);
    return false;
  }
  // The group to the front, the others behind it in their order.
  std::string front, back;
  for (int i = 0; i < n; ++i) {
    const TItemRec5 r = StoredList_Record(content, i);
    (StoredList_InGroup(key, ObjData_GetClass(r.ItemId)) ? front : back) += r.Wire();
  }
  // With no group member present the whole list sits in back; the swap lets it be sorted by id.
  if (front.empty()) std::swap(front, back);
  StoredList_SelectRange(front, 0, StoredList_Records(front), byId);
  // Replaces complete records only, so trailing bytes of a partial record stay.
  content.replace(0, static_cast<std::size_t>(n) * kStoredRecord, front + back);
  return true;
}

}  // namespace qel
