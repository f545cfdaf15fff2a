#include "support/practice_interior.h"

#include <algorithm>
#include <cstdio>

#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

using namespace interior_code;

constexpr std::int32_t kInteriorCode = 26;

WorldMessage Answer(std::initializer_list<int> bytes) {
  std::string payload;
  for (int b : bytes) payload.push_back(static_cast<char>(b));
  return {kInteriorCode, payload};
}

}  // namespace

bool PracticeInterior_JobField(int field) { return field >= 1 && field <= kFields && field % 2 == 1; }

std::vector<std::pair<std::string, Bytes>> PracticeInterior_InstallFiles() {
  std::vector<std::pair<std::string, std::pair<int, int>>> objects;
  for (int i = 0; i < kFields; ++i)
    objects.push_back({"wa005.bmp", {kFieldsLeft + (i % 5) * kFieldStepX, kFieldsTop + (i / 5) * kFieldStepY}});
  objects.push_back({"ai039.bmp", {kSignX - 16, kSignY - 56}});
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(kFieldsMap));
  return {{"Map/interior.mrg", MrgWriter().Add(entry, DemoMap_EntryWith(objects)).Build()}};
}

const PracticeInterior::Job* PracticeInterior::Find(int client) const {
  const auto it = jobs_.find(client);
  return it == jobs_.end() ? nullptr : &it->second;
}

std::string PracticeInterior::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    if (map == kFieldsMap) {
      if (auto it = jobs_.find(client); it != jobs_.end()) Finish(client, it->second);
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the fields";
    }
    move_(client, kFieldsMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    Start(client);
    return "onto the fields: a cultivation job of " + std::to_string(kJobFields) + " fields";
  }
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 24) return {};
  switch (message[1]) {
    case 4: return Work(client, message);
    case 5: {
      const auto it = jobs_.find(client);
      if (it != jobs_.end()) Finish(client, it->second);
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "left the fields";
    }
    case 6: return "a waiting pick abandoned";
    default: return "interior request " + std::to_string(message[1]) + " not served here";
  }
}

void PracticeInterior::Start(int client) {
  Job& job = jobs_[client] = Job{};
  std::string progress;
  for (int f = 1; f <= kFields; ++f) {
    const bool mine = PracticeInterior_JobField(f);
    if (mine) job.progress[f] = 0;
    progress.push_back(static_cast<char>(f));
    progress.push_back(static_cast<char>(mine ? 0 : 100));
  }
  send_(client, Answer({5, kTrade, kVenue, kLevel, job.timeLeft}));
  send_(client, {kInteriorCode, std::string(1, '\x06') + progress});
}

std::string PracticeInterior::Work(int client, const std::string& message) {
  const auto it = jobs_.find(client);
  if (it == jobs_.end() || message.size() < 5) return "a field picked without a job";
  Job& job = it->second;
  const int trade = static_cast<std::uint8_t>(message[2]), venue = static_cast<std::uint8_t>(message[3]);
  const int field = static_cast<std::uint8_t>(message[4]);
  const auto f = job.progress.find(field);
  if (trade != kTrade || venue != kVenue || f == job.progress.end()) {
    send_(client, Answer({8, 1}));
    return "field " + std::to_string(field) + " is not the job's";
  }
  f->second = std::min(100, f->second + kStep);
  send_(client, Answer({6, field, f->second}));
  send_(client, Answer({8, 1}));
  if (++job.picks % 4 == 0 && job.timeLeft > 1) send_(client, Answer({9, --job.timeLeft}));
  for (const auto& [n, p] : job.progress)
    if (p < 100) return "field " + std::to_string(field) + " at " + std::to_string(f->second);
  Finish(client, job);
  return "the job's fields are tilled: the result sent";
}

void PracticeInterior::Finish(int client, Job& job) {
  int points = 0;
  for (const auto& [n, p] : job.progress)
    if (p >= 100) points += 100;
  send_(client, Answer({7, points & 0xFF, points >> 8, 0, 0, 0, 0}));
  jobs_.erase(client);
}

}  // namespace qel::test
