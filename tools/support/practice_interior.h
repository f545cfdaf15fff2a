#pragma once
// The interior work of the practice world: saying "/interior" in the chat takes a player to the
// cultivation fields of the village's city (map 125, sub-scene 25): twenty fields and a signpost
// that leads out. The city's steward hands the player a small cultivation job at once (26/5) with
// ten of the fields to till (26/6: the job's fields at 0, the others finished). Each pick of a job
// field with the hoe (24/4) tills a quarter of it (26/6 with the field's progress, 26/8/1), every
// fourth pick takes a unit of the time left (26/9); once all ten are tilled the job ends with its
// result (26/7, 100 points a field). Leaving by the signpost (24/5) ends the job with the points
// so far and leads back to the village, as "/interior" on the fields does.
// The domestic-affairs window's start request (24/1) for a trade's job leads into the trade's area
// with the sites the client planned (26/1, then 26/6); a trade outside 1..6 has no venue (26/2/1).
// "/schedule" or the schedule request (24/2) sends the running jobs (26/3): the villagers' jobs
// and one of a worker gone offline; joining a cultivation job (24/3) leads onto the fields as a
// helper (26/5), joining another says the site has hands enough (26/4/1).
// The other site trades have work areas of their own in the same city: husbandry's horses with
// their straw (map 127), prospecting's ore points (128), fortification's walls and fences with
// stone and wood (129) and craft's furnaces with their firewood (130). "/interior N" (N the trade,
// 3 to 6) or the domestic-affairs window's start request leads there with a job of ten sites; each
// action on a job site (24/4) takes it a quarter further, a share of material taken (24/7) is
// only noted, and the job ends with its result as on the fields. Commerce's area (126) holds the
// ten travellers and a shop keeper of each of the fifteen shops: a job of five travellers; a
// traveller asked (24/8) tells his three goods (26/11; one not in the job or served: 26/12/1), a
// shop keeper (24/9 with his NPC table index) sells the goods of his shop when the traveller wants
// it (26/13, else 26/14), and the traveller handed all three (24/10) is served (26/15 and his
// progress, else 26/16).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

namespace interior_code {
constexpr std::uint16_t kFieldsMap = 125;  // the village's city 1, sub-scene 25
constexpr int kFields = 20;
constexpr int kJobFields = 10;  // a small job of the cultivation trade
constexpr std::uint8_t kTrade = 1, kVenue = 1, kLevel = 1, kTimeLeft = 10;
constexpr std::uint8_t kStep = 25;  // the progress one pick gives
// The fields lie in four rows of five east of where a player arrives; the signpost stands west.
constexpr std::int32_t kFieldsLeft = 1040, kFieldsTop = 520, kFieldStepX = 96, kFieldStepY = 80;
constexpr std::int32_t kSignX = 820, kSignY = 600;
// The trades whose work areas the practice city has, and the map of each (sub-scene 24 + trade).
constexpr int kAreaTrades[] = {1, 2, 3, 4, 5, 6};
constexpr int kCommerce = 2;
constexpr std::uint16_t AreaMap(int trade) { return static_cast<std::uint16_t>(124 + trade); }
// The material piles of a work area stand west of the sites.
constexpr std::int32_t kPileX = 920, kPileTop = 520, kPileStepY = 120;
// Commerce: the travellers stand in a row, the shop keepers in two rows below. Their records
// follow the practice table's first three (traveller t at index 3 + t, shop s at 13 + s).
constexpr int kTravellers = 10, kShops = 15;
constexpr std::uint16_t kTravellerRecord = 3, kShopRecord = 13;
constexpr std::uint16_t kTravellerKey = 600, kShopKey = 620;
constexpr std::int32_t kNpcLeft = 1040, kNpcStepX = 64, kTravellersY = 560, kShopsY = 680, kShopRowStepY = 100;
// The goods numbers (the shop that sells each) traveller t wants.
constexpr std::uint8_t kWants[kTravellers][3] = {{13, 4, 3}, {6, 2, 8},  {1, 15, 12}, {5, 9, 10}, {7, 14, 11},
                                                 {5, 8, 1},  {7, 10, 6}, {3, 12, 13}, {9, 11, 15}, {4, 14, 2}};
}  // namespace interior_code

// The work areas of the demo install ("Map/interior.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeInterior_InstallFiles();
// Whether field 1..20 belongs to the practice job (every second one, so the job is spread out).
bool PracticeInterior_JobField(int field);
// The commerce area's NPC records for the practice NPC table (the travellers, then the shops).
Bytes PracticeInterior_NpcRecords();
// The NPCs of a map (commerce's travellers and shop keepers; none elsewhere).
std::vector<NpcEntry> PracticeInterior_Npcs(std::uint16_t map);

class PracticeInterior {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  static constexpr const char* kWord = "/interior";
  static constexpr const char* kScheduleWord = "/schedule";
  // The worker of the schedule's job that is no longer online (the client leaves it out).
  static constexpr std::uint32_t kOfflineWorker = 6990;

  PracticeInterior(Sender send, Mover move) : send_(std::move(send)), move_(std::move(move)) {}
  // The chat word and the job's requests (category 24); a log line, empty for another message.
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  void Leave(int client) { jobs_.erase(client); }
  // The characters whose running jobs the schedule lists (the villagers).
  void SetScheduleWorkers(std::vector<std::uint32_t> workers) { workers_ = std::move(workers); }
  // The running jobs' message (26/3): cultivation by the first worker and the offline one,
  // commerce by the second.
  WorldMessage Schedule() const;

  struct Job {
    int trade = interior_code::kTrade;
    std::map<int, int> progress;
    int traveller = 0;                 // commerce: the traveller being served, 0 none
    std::array<bool, 3> bought{};      // and which of his goods are bought  // field -> 0..100, the job's fields only
    int picks = 0;
    int timeLeft = interior_code::kTimeLeft;
  };
  const Job* Find(int client) const;
  std::size_t JobCount() const { return jobs_.size(); }

 private:
  // A job on the given fields; joined: the helper's start (26/5) instead of the owner's (26/1).
  void Start(int client, int trade, const std::vector<int>& fields, bool joined, int level = interior_code::kLevel);
  // Into a trade's work area with the practice job of ten sites.
  std::string Enter(int client, int trade);
  std::string StartRequested(int client, const std::string& message);
  std::string Assist(int client, const std::string& message);
  void Finish(int client, Job& job);
  std::string Work(int client, const std::string& message);
  // Commerce: a traveller asked, a shop keeper's goods bought, a traveller handed his goods.
  std::string AskTraveller(int client, const std::string& message);
  std::string Buy(int client, const std::string& message);
  std::string Serve(int client, const std::string& message);
  Sender send_;
  Mover move_;
  std::map<int, Job> jobs_;
  std::vector<std::uint32_t> workers_;
};

}  // namespace qel::test
