/*
 * Builds the hall's map entry and runs the ceremony on one chat word, which leads in or out
 * depending on the map the player is on. The order of guests_ decides who is wed: its first two
 * entries are the couple. wed_ keeps later arrivals from starting the wedding again until one of
 * the couple leaves. Messages and moves go out at once through the two callbacks.
 */
#include "support/practice_ceremony.h"

#include <algorithm>
#include <cstdio>

#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

constexpr std::int32_t kCeremonyCode = 76;
constexpr std::uint8_t kCeremonyFeast = 7, kCeremonyAnnouncement = 4, kCeremonyWedding = 4;
// Where the guests stand in the hall.
constexpr std::int32_t kCeremonyHallX = 1000, kCeremonyHallY = 700;

void CeremonyName(ByteWriter& w, const std::string& name) {
  // The name is cut to 255 bytes so that the length byte matches what follows it.
  const std::size_t n = std::min<std::size_t>(name.size(), 255);
  w.U8(static_cast<std::uint8_t>(n));
  w.Append(std::string_view(name).substr(0, n));
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeCeremony_InstallFiles() {
  // The hall: lanterns along both sides of the aisle, houses behind them.
  std::vector<std::pair<std::string, std::pair<int, int>>> objects;
  // Five lanterns a side, at x = 820, 910, 1000, 1090 and 1180.
  for (int x = 820; x <= 1180; x += 90) {
    objects.push_back({"lamp.bmp", {x, 560}});
    objects.push_back({"lamp.bmp", {x, 800}});
  }
  objects.push_back({"house.bmp", {700, 420}});
  objects.push_back({"house.bmp", {1180, 420}});
  char entry[16];
  // Padded with zeros to five digits: 5010 becomes the entry name "05010".
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(PracticeCeremony::kHallMap));
  return {{"Map/wedding.mrg", MrgWriter().Add(entry, DemoMap_EntryWith(objects)).Build()}};
}

void PracticeCeremony::Leave(int client) {
  const auto it = std::find(guests_.begin(), guests_.end(), client);
  if (it == guests_.end()) return;
  // Taken before the erase, which invalidates the iterator. When A leaves A, B, C, the pair
  // becomes B and C, and they are wed once the next guest enters; C leaving changes nothing for A
  // and B.
  const bool couple = it - guests_.begin() < 2;
  guests_.erase(it);
  if (couple) wed_ = false;
}

std::string PracticeCeremony::Receive(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if (!chat || chat->text != kWord) return {};
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  if (p->map == kHallMap) {
    Leave(client);
    move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "out of the wedding hall";
  }
  // The spot is worked out before the player joins the list: guests 1 to 4 stand at x = 1000,
  // 1040, 1080 and 1120, the fifth at 1000 again.
  move_(client, kHallMap, kCeremonyHallX + 40 * static_cast<std::int32_t>(guests_.size() % 4), kCeremonyHallY);
  guests_.push_back(client);
  ByteWriter feast;
  feast.U8(kCeremonyFeast);
  feast.U16(kOfficiant);
  send_(client, {kCeremonyCode, feast.TakeString()});
  if (guests_.size() < 2 || wed_) return "into the wedding hall: the feast begins";
  // The first two are wed before everyone in the hall.
  const PracticeWorld::Player* groom = world_.FindPlayer(guests_[0]);
  const PracticeWorld::Player* bride = world_.FindPlayer(guests_[1]);
  // wed_ stays false here, so the next player to enter sets off another try.
  if (!groom || !bride) return "into the wedding hall";
  ByteWriter w;
  w.U8(kCeremonyAnnouncement);
  w.U8(kCeremonyWedding);
  CeremonyName(w, groom->name);
  CeremonyName(w, bride->name);
  const std::string wedding = w.TakeString();
  for (int guest : guests_) send_(guest, {kCeremonyCode, wedding});
  wed_ = true;
  return "into the wedding hall: " + groom->name + " and " + bride->name + " are wed";
}

}  // namespace qel::test
