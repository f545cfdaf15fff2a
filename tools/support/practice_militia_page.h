#pragma once
// The practice militia's pages for its leader ("/militia"): the castle page of Jinyang (34/1 ->
// 36/1), the militia page's overview, finances and facilities (34/2, 34/3, 34/4 -> 36/2, 36/3,
// 36/4) and its two stock figures (11/50 1 and 2 -> 12/60 parts 4 and 5). The finances carry the
// treasury, the fodder and the herbs, so the facility upgrades past level 10 find their fodder.
// The heir: the officers of grade 1..3 may succeed (11/22 -> the member list 36/6, then 12/27 kind
// 1 with their names), a choice (11/23) is confirmed (12/28) and kept for the run. "/lent" lists
// the armoury's equipment, two pieces lent out (12/37). A construction supervision (31/2) is
// reported back once on the prompt line (33/5 with the facility's completion); the training hall
// "/hall" is finished once (12/77), which closes the function menu.
#include <cstdint>
#include <functional>
#include <string>

#include "support/practice_city_office.h"
#include "support/world_wire.h"

namespace qel::test {

namespace militia_page {
constexpr std::int32_t kFodder = 2400000, kHerbs = 50000, kSoldiers = 12000, kHorses = 800;
constexpr std::int32_t kRations = 1100000, kStockB = 3000;
}  // namespace militia_page

class PracticeMilitiaPage {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using NameOf = std::function<std::string(int client)>;

  PracticeMilitiaPage(Sender send, NameOf nameOf) : send_(std::move(send)), nameOf_(std::move(nameOf)) {}
  // A message of the practice militia's leader; a log line, empty for a message of another kind.
  std::string Receive(int client, PracticeCityOffice& office, const std::string& message);

  // The officer chosen as heir this run; empty before.
  const std::string& Heir() const { return heir_; }

 private:
  Sender send_;
  NameOf nameOf_;
  std::string heir_;
  bool hallBuilt_ = false;
};

}  // namespace qel::test
