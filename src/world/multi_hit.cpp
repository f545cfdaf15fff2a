/*
 * Takes a counted hit list off a message payload; each read consumes its bytes, so the order of
 * the reads must match the message.
 */
#include "world/multi_hit.h"

#include "common/errors.h"
#include "net/msg_fields.h"

namespace qel {

std::vector<TMultiHit> MultiHit_Read(std::string& payload, bool checked) {
  const int count = Msg_ReadByte(payload);
  std::vector<TMultiHit> hits;
  for (int i = 0; i < count; ++i) {
    TMultiHit h;
    h.Damage = Msg_ReadWord(payload);
    h.Hp = Msg_ReadLong(payload);
    h.MaxHp = Msg_ReadLong(payload);
    // Unchecked, negative values are passed on; checked, one bad hit discards the whole list.
    if (checked && (h.Hp < 0 || h.MaxHp < 0)) throw RangeError("negative hit points in a hit list");
    hits.push_back(h);
  }
  return hits;
}

}  // namespace qel
