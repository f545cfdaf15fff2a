/*
 * Builds the maps and people of the practice work areas and carries each client's job from entry
 * to result. Receive sorts chat words and category 24 requests to the handlers. Entering moves the
 * client first, then Start creates the one job a client can hold in jobs_. Work, or in commerce
 * the sequence of AskTraveller, Buy and Serve, advances that job, and Finish sends its points and
 * erases it. Answers go out at once through the send callback, and the returned string is only the
 * log line.
 */
#include "support/practice_interior.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

using namespace interior_code;

constexpr std::int32_t kInteriorCode = 26;

// Each value is cut to one byte, so a number above 255 must be split by the caller, as Finish does
// with the points.
WorldMessage Answer(std::initializer_list<int> bytes) {
  std::string payload;
  for (int b : bytes) payload.push_back(static_cast<char>(b));
  return {kInteriorCode, payload};
}

}  // namespace

// Odd numbers pass: 1, 3, 5 and so on to 19, ten of the twenty. Enter also asks this for the
// travellers, where stopping at 10 leaves five.
bool PracticeInterior_JobField(int field) { return field >= 1 && field <= kFields && field % 2 == 1; }

std::vector<std::pair<std::string, Bytes>> PracticeInterior_InstallFiles() {
  // The twenty sites of each trade's area, in site order, then its material piles.
  const auto site = [](int trade, int i) -> std::string {
    // Trade 5 changes its pair of pictures after the tenth site and alternates within each pair;
    // trade 6 goes through four pictures in turn.
    switch (trade) {
      case 3: return "ai092.bmp";
      case 4: return "K1.bmp";
      case 5: return i < 10 ? (i % 2 ? "ae105.bmp" : "ae104.bmp") : (i % 2 ? "ue010.bmp" : "ue009.bmp");
      case 6: return std::string("idkj173") + "acgh"[i % 4] + ".bmp";
      default: return "wa005.bmp";
    }
  };
  const auto piles = [](int trade) -> std::vector<std::string> {
    switch (trade) {
      case 3: return {"ai100.bmp", "ai100.bmp"};
      case 5: return {"ai101.bmp", "ai102.bmp"};
      case 6: return {"idkj173l.bmp", "idkj173m.bmp"};
      default: return {};
    }
  };
  MrgWriter areas;
  for (int trade : kAreaTrades) {
    std::vector<std::pair<std::string, std::pair<int, int>>> objects;
    // Sites are numbered along the rows: i = 7 is column 2 of row 1, at x 1040 + 2 * 96 = 1232 and
    // y 520 + 80 = 600. Commerce places none, since its sites are the people from
    // PracticeInterior_Npcs.
    for (int i = 0; i < (trade == kCommerce ? 0 : kFields); ++i)
      objects.push_back({site(trade, i), {kFieldsLeft + (i % 5) * kFieldStepX, kFieldsTop + (i / 5) * kFieldStepY}});
    int y = kPileTop;
    for (const std::string& pile : piles(trade)) {
      objects.push_back({pile, {kPileX, y}});
      y += kPileStepY;
    }
    objects.push_back({"ai039.bmp", {kSignX - 16, kSignY - 56}});
    char entry[16];
    // The entry is named by the map number in five digits: trade 2 is map 126, so "00126".
    std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(AreaMap(trade)));
    areas.Add(entry, DemoMap_EntryWith(objects));
  }
  return {{"Map/interior.mrg", areas.Build()}};
}

// The order of the records matters: PracticeInterior_Npcs refers to them by index, so the ten
// travellers must come first and the shops after them, each in number order.
Bytes PracticeInterior_NpcRecords() {
  // 遊客 (a traveller) and 店家 (a shop keeper), in the villagers' dress; not to be fought.
  constexpr const char* kTraveller = "\xB9" "C\xAB\xC8";
  // The literal is split because a hex escape takes in each hex digit that follows; unsplit, the
  // "a" would join \xAE. The traveller's name is split before its C for the same reason.
  constexpr const char* kKeeper = "\xA9\xB1\xAE" "a";
  constexpr std::uint16_t kDress = 20202;
  Bytes table;
  const auto add = [&table](std::int32_t id, const char* name) {
    Bytes record = NpcRecord(id, name, kDress);
    record[40] = 1;  // speed class
    table.insert(table.end(), record.begin(), record.end());
  };
  for (int t = 1; t <= kTravellers; ++t) add(400110 + t, kTraveller);
  // The shops' ids go up in fours: shop 1 is 400201, shop 2 is 400205 and shop 15 is 400257.
  for (int shop = 1; shop <= kShops; ++shop) add(400201 + 4 * (shop - 1), kKeeper);
  return table;
}

std::vector<NpcEntry> PracticeInterior_Npcs(std::uint16_t map) {
  std::vector<NpcEntry> npcs;
  if (map != AreaMap(kCommerce)) return npcs;
  const auto u16 = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
  for (int t = 1; t <= kTravellers; ++t)
    npcs.push_back({u16(kTravellerKey + t), u16(kNpcLeft + (t - 1) * kNpcStepX), u16(kTravellersY), u16(kTravellerRecord + t)});
  // Eight shops fill the first row and seven the second: shop 9 has (9 - 1) % 8 = 0 and (9 - 1) /
  // 8 = 1, so it stands at x 1040, y 780.
  for (int shop = 1; shop <= kShops; ++shop)
    npcs.push_back({u16(kShopKey + shop), u16(kNpcLeft + (shop - 1) % 8 * kNpcStepX),
                    u16(kShopsY + (shop - 1) / 8 * kShopRowStepY), u16(kShopRecord + shop)});
  return npcs;
}

// Null without a job. The pointer must not be kept past the job's end, as Finish and Leave erase
// the entry it points to.
const PracticeInterior::Job* PracticeInterior::Find(int client) const {
  const auto it = jobs_.find(client);
  return it == jobs_.end() ? nullptr : &it->second;
}

std::string PracticeInterior::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text.starts_with(kWord)) {
    // Inside a work area the word leads out whatever follows it; the trade digit is read only
    // elsewhere.
    const bool inArea = std::any_of(std::begin(kAreaTrades), std::end(kAreaTrades), [map](int t) { return AreaMap(t) == map; });
    if (inArea) {
      // The result goes out before the move, and Finish erases the entry, so the iterator must not
      // be used after it.
      if (auto it = jobs_.find(client); it != jobs_.end()) Finish(client, it->second);
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the work area";
    }
    const std::string rest = chat->text.substr(std::string_view(kWord).size());
    // The word alone means trade 1, and " 4" after it means trade 4. Other endings give 0, which
    // is in no list of trades, so the message is left unanswered with an empty log line.
    const int trade = rest.size() == 2 && rest[0] == ' ' ? rest[1] - '0' : rest.empty() ? kTrade : 0;
    if (std::find(std::begin(kAreaTrades), std::end(kAreaTrades), trade) == std::end(kAreaTrades)) return {};
    return Enter(client, trade);
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kScheduleWord) {
    send_(client, Schedule());
    return "the running jobs sent";
  }
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 24) return {};
  switch (message[1]) {
    case 1: return StartRequested(client, message);
    case 2:
      send_(client, Schedule());
      return "the running jobs sent";
    case 3: return Assist(client, message);
    case 4: return Work(client, message);
    case 5: {
      const auto it = jobs_.find(client);
      if (it != jobs_.end()) Finish(client, it->second);
      // The move happens with or without a job, so a client whose job is already finished can
      // still walk out.
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "left the fields";
    }
    // This request and the next are only logged: nothing is sent and the job stays as it is.
    case 6: return "a waiting pick abandoned";
    case 7: return "a share of material taken";
    case 8: return AskTraveller(client, message);
    case 9: return Buy(client, message);
    case 10: return Serve(client, message);
    default: return "interior request " + std::to_string(message[1]) + " not served here";
  }
}

std::string PracticeInterior::Enter(int client, int trade) {
  move_(client, AreaMap(trade), DemoMapInfo::kStartX, DemoMapInfo::kStartY);
  std::vector<int> sites;
  // Ten sites for the other trades, travellers 1, 3, 5, 7 and 9 for commerce.
  for (int f = 1; f <= (trade == kCommerce ? kTravellers : kFields); ++f)
    if (PracticeInterior_JobField(f)) sites.push_back(f);
  Start(client, trade, sites, true);
  return "into the work area of trade " + std::to_string(trade) + ": a job of " + std::to_string(sites.size()) + " sites";
}

// The payload is the sub-code 3, then for each trade its number, the count of its jobs and the
// jobs themselves. A job takes 4 + 1 + 4 + 1 + 1 = 11 bytes, numbers with the low byte first. The
// count must match the calls of job that follow it, or the reader loses its place.
WorldMessage PracticeInterior::Schedule() const {
  // A job: the worker, scale, pay, people and end time.
  const auto job = [](std::string& out, std::uint32_t worker, int scale, std::uint32_t pay, int people, int end) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((worker >> (8 * i)) & 0xFF));
    out.push_back(static_cast<char>(scale));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((pay >> (8 * i)) & 0xFF));
    out.push_back(static_cast<char>(people));
    out.push_back(static_cast<char>(end));
  };
  std::string payload(1, '\x03');
  // With fewer than two workers set, the missing ones are sent as 0 and the jobs stay in the list.
  const std::uint32_t first = workers_.empty() ? 0 : workers_.front();
  const std::uint32_t second = workers_.size() < 2 ? 0 : workers_[1];
  // The braces make a string of two characters; parentheses would take the first value as a repeat
  // count.
  payload += std::string{static_cast<char>(kTrade), 2};
  job(payload, kOfflineWorker, 2, 150, 4, 18);
  job(payload, first, 1, 100, 3, 20);
  payload += std::string{2, 1};
  job(payload, second, 3, 400, 2, 22);
  return {kInteriorCode, payload};
}

std::string PracticeInterior::StartRequested(int client, const std::string& message) {
  // Trade, scale, four bytes of 0, then the planned sites.
  if (message.size() < 8) return "a start request cut short";
  const int trade = static_cast<std::uint8_t>(message[2]);
  if (std::find(std::begin(kAreaTrades), std::end(kAreaTrades), trade) == std::end(kAreaTrades)) {
    // A refused trade gets no move and leaves a running job untouched.
    send_(client, Answer({2, 1}));
    return "no venue for trade " + std::to_string(trade);
  }
  std::vector<int> fields;
  for (std::size_t i = 8; i < message.size(); ++i) {
    const int f = static_cast<std::uint8_t>(message[i]);
    // Numbers outside 1 to 20 are dropped, as Start knows no such site.
    if (f >= 1 && f <= kFields) fields.push_back(f);
  }
  move_(client, AreaMap(trade), DemoMapInfo::kStartX, DemoMapInfo::kStartY);
  // The scale is held within 1 to 3: a request of 0 starts at 1, one of 9 at 3.
  Start(client, trade, fields, false, std::clamp<int>(static_cast<std::uint8_t>(message[3]), 1, 3));
  return "into the work area of trade " + std::to_string(trade) + ": the requested job of " + std::to_string(fields.size()) +
         " sites";
}

std::string PracticeInterior::Assist(int client, const std::string& message) {
  if (message.size() < 7) return "an assist request cut short";
  const int trade = static_cast<std::uint8_t>(message[2]);
  // Only the trade is read from the request; the helper gets the same ten fields as Enter gives
  // for trade 1.
  if (trade != kTrade) {
    send_(client, Answer({4, 1}));
    return "trade " + std::to_string(trade) + " has hands enough";
  }
  move_(client, kFieldsMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
  std::vector<int> fields;
  for (int f = 1; f <= kFields; ++f)
    if (PracticeInterior_JobField(f)) fields.push_back(f);
  Start(client, kTrade, fields, true);
  return "joined a cultivation job";
}

void PracticeInterior::Start(int client, int trade, const std::vector<int>& fields, bool joined, int level) {
  // A job still running is replaced without a result, its picks and purchases lost.
  Job& job = jobs_[client] = Job{};
  job.trade = trade;
  std::string progress;
  for (int f = 1; f <= kFields; ++f) {
    const bool mine = std::find(fields.begin(), fields.end(), f) != fields.end();
    // Only the job's own sites enter the map. Work refuses a site that is not in it, and the loops
    // that look for the job's end rely on this.
    if (mine) job.progress[f] = 0;
    progress.push_back(static_cast<char>(f));
    // All twenty sites are sent as pairs of number and progress, so the client has a value for
    // each: a job of the odd sites begins 1, 0, 2, 100, 3, 0.
    progress.push_back(static_cast<char>(mine ? 0 : 100));
  }
  if (joined) send_(client, Answer({5, trade, kVenue, kLevel, job.timeLeft}));
  else send_(client, Answer({1, trade, kVenue, level, 0}));
  send_(client, {kInteriorCode, std::string(1, '\x06') + progress});
}

std::string PracticeInterior::Work(int client, const std::string& message) {
  const auto it = jobs_.find(client);
  if (it == jobs_.end() || message.size() < 5) return "a field picked without a job";
  Job& job = it->second;
  const int trade = static_cast<std::uint8_t>(message[2]), venue = static_cast<std::uint8_t>(message[3]);
  const int field = static_cast<std::uint8_t>(message[4]);
  const auto f = job.progress.find(field);
  if (trade != job.trade || venue != kVenue || f == job.progress.end()) {
    // The 8/1 answer goes out for a refused pick as well as for an accepted one.
    send_(client, Answer({8, 1}));
    return "site " + std::to_string(field) + " is not the job's";
  }
  // Four picks finish a site. A further pick on it stays at 100 but still counts in picks.
  f->second = std::min(100, f->second + kStep);
  send_(client, Answer({6, field, f->second}));
  send_(client, Answer({8, 1}));
  // The 4th pick sends 9, the 8th sends 8, and the 36th sends 1. There the time stops, so the last
  // four of the forty picks that ten sites need send no time.
  if (++job.picks % 4 == 0 && job.timeLeft > 1) send_(client, Answer({9, --job.timeLeft}));
  for (const auto& [n, p] : job.progress)
    if (p < 100) return "site " + std::to_string(field) + " at " + std::to_string(f->second);
  Finish(client, job);
  return "the job's sites are done: the result sent";
}

std::string PracticeInterior::AskTraveller(int client, const std::string& message) {
  const auto it = jobs_.find(client);
  if (it == jobs_.end() || it->second.trade != kCommerce || message.size() < 3) return "a traveller asked without a job";
  Job& job = it->second;
  const int t = static_cast<std::uint8_t>(message[2]);
  const auto site = job.progress.find(t);
  // A traveller outside the job and one already served get the same refusal.
  if (site == job.progress.end() || site->second >= 100) {
    send_(client, Answer({12, 1}));
    return "traveller " + std::to_string(t) + " has nothing to buy";
  }
  job.traveller = t;
  // Asking anew, even the same traveller, forgets the goods bought so far.
  job.bought = {};
  send_(client, Answer({11, t}));
  return "traveller " + std::to_string(t) + " tells his goods";
}

std::string PracticeInterior::Buy(int client, const std::string& message) {
  const auto it = jobs_.find(client);
  if (it == jobs_.end() || it->second.trade != kCommerce || message.size() < 6) return "a purchase without a job";
  Job& job = it->second;
  const std::uint32_t index = static_cast<std::uint8_t>(message[2]) | static_cast<std::uint8_t>(message[3]) << 8 |
                              static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[4])) << 16 |
                              static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[5])) << 24;
  // Undoes the table offset: record 26 is shop 13, the first that traveller 1 wants. An index of
  // 13 or less gives no valid shop and is refused below.
  const int shop = static_cast<int>(index) - kShopRecord;
  bool sold = false;
  if (shop >= 1 && shop <= kShops && job.traveller >= 1 && job.traveller <= kTravellers)
    for (std::size_t g = 0; g < 3; ++g)
      if (kWants[job.traveller - 1][g] == shop && !job.bought[g]) sold = job.bought[g] = true;
  if (!sold) {
    send_(client, Answer({14}));
    return "shop of record " + std::to_string(index) + " sells nothing wanted";
  }
  send_(client, Answer({13, shop}));
  return "the goods of shop " + std::to_string(shop) + " bought";
}

std::string PracticeInterior::Serve(int client, const std::string& message) {
  const auto it = jobs_.find(client);
  if (it == jobs_.end() || it->second.trade != kCommerce || message.size() < 3) return "a traveller served without a job";
  Job& job = it->second;
  const int t = static_cast<std::uint8_t>(message[2]);
  // All three goods must be there, and for the traveller last asked.
  if (t != job.traveller || !(job.bought[0] && job.bought[1] && job.bought[2])) {
    send_(client, Answer({16}));
    return "traveller " + std::to_string(t) + " still waits for goods";
  }
  // The entry exists already, because AskTraveller accepts only travellers of the job.
  job.progress[t] = 100;
  // With no traveller and no goods, a repeated request to serve is refused until another traveller
  // is asked.
  job.traveller = 0;
  job.bought = {};
  send_(client, Answer({15}));
  send_(client, Answer({6, t, 100}));
  for (const auto& [n, p] : job.progress)
    if (p < 100) return "traveller " + std::to_string(t) + " served";
  Finish(client, job);
  return "every traveller served: the result sent";
}

// Only finished sites score, so one left at 75 gives nothing. The job passed in lives in jobs_ and
// is gone on return; callers must not touch it afterwards.
void PracticeInterior::Finish(int client, Job& job) {
  int points = 0;
  for (const auto& [n, p] : job.progress)
    if (p >= 100) points += 100;
  // The points go low byte first: ten sites give 1000, sent as 232 and 3.
  send_(client, Answer({7, points & 0xFF, points >> 8, 0, 0, 0, 0}));
  jobs_.erase(client);
}

}  // namespace qel::test
