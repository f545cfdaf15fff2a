/*
 * Moves a player in and out of the store room and answers each making there with running totals.
 * The totals are kept per client from the first making until Leave, so going back to the village
 * does not reset them. Replies and moves leave through the two callbacks.
 */
#include "support/practice_field_stores.h"

#include <cstdio>

#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {
constexpr std::int32_t kStoresMilitiaCode = 12, kStoresProductionCode = 71;
constexpr std::uint8_t kCampCitySub = 45;
// The pictures' sizes, to put their feet where the constants say.
constexpr int kStoveW = 56, kStoveH = 52, kFurnaceW = 48, kFurnaceH = 60;
}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeFieldStores_InstallFiles() {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(PracticeFieldStores::kFieldsMap));
  using F = PracticeFieldStores;
  // A picture is placed by its top left corner, so half its width and its full height are taken
  // off the feet: the stove at 1150, 700 starts at 1122, 648.
  const Bytes map = DemoMap_EntryWith({{"lduv113.bmp", {F::kStoveX - kStoveW / 2, F::kStoveY - kStoveH}},
                                       {"pck081.bmp", {F::kFurnaceX - kFurnaceW / 2, F::kFurnaceY - kFurnaceH}}});
  return {{"Map/fields.mrg", MrgWriter().Add(entry, map).Build()}};
}

WorldMessage PracticeFieldStores::Made(bool rations, std::int32_t before, std::int32_t after) {
  ByteWriter w;
  w.U8(rations ? 8 : 9);
  w.U8(1);
  w.I32(before);
  w.I32(after);
  return {kStoresProductionCode, w.TakeString()};
}

std::string PracticeFieldStores::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    if (map == kFieldsMap) {
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the field stores";
    }
    // The move goes out before the notice of the camp.
    move_(client, kFieldsMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    ByteWriter camp;
    camp.U8(kCampCitySub);
    camp.U8(kCampCity);
    send_(client, {kStoresMilitiaCode, camp.TakeString()});
    return "into the field stores of the camp";
  }
  // Only the first two bytes are looked at; anything that follows is ignored.
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 45) return {};
  const auto sub = static_cast<std::uint8_t>(message[1]);
  if (sub != 8 && sub != 9) return {};
  // The first making creates a zeroed stock, so rations go 0 to 450, then 450 to 900.
  Stock& s = stock_[client];
  const bool rations = sub == 8;
  std::int32_t& total = rations ? s.rations : s.medicine;
  const std::int32_t before = total;
  total += rations ? kRationsMade : kMedicineMade;
  send_(client, Made(rations, before, total));
  return rations ? "rations made: " + std::to_string(total) : "medicine made: " + std::to_string(total);
}

}  // namespace qel::test
