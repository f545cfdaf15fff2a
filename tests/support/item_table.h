#pragma once
// Item records in the process-wide item table, for as long as the table object lives.
#include <cstdint>

#include "gamebase/obj_data.h"

namespace qel::test {

class ItemTable {
 public:
  ItemTable() = default;
  ~ItemTable() { ObjData_Table().Clear(); }
  ItemTable(const ItemTable&) = delete;
  ItemTable& operator=(const ItemTable&) = delete;

  // A record that stacks in mode 1, with its first effect; the caller changes what else it needs.
  ObjDataRecord& Add(std::uint16_t id, std::uint8_t classByte = 0, std::uint8_t kind0 = 0, std::int16_t value0 = 0) {
    ObjDataRecord r;
    r.id = id;
    r.classByte = classByte;
    r.stackMode = 1;
    r.effects[0] = {kind0, value0};
    ObjData_Table().records.push_back(r);
    ObjData_Table().idToIndex[id] = static_cast<std::int32_t>(ObjData_Table().records.size() - 1);
    return ObjData_Table().records.back();
  }
};

}  // namespace qel::test
