#include "support/practice_festival.h"

#include <cstdio>

#include "support/demo_festival.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

using namespace festival_code;

constexpr std::int32_t kContestCode = 103;
constexpr std::uint8_t kGroup = 1;
constexpr std::uint8_t kTake = 1, kPot = 2, kLift = 3, kServed = 4, kSpoiled = 5;
constexpr std::uint8_t kNewPot = 1, kAddToPot = 2;
// The dishes in turn, by ingredient 1..6.
const std::vector<std::vector<std::uint8_t>> kRecipes = {{1, 2, 3, 5}, {2, 4, 6}, {1, 3, 4, 6}, {5, 6}};
// The portions a success is worth and the ranking's other cooks.
constexpr std::uint16_t kPortions = 1;
const char* const kRivals[] = {"Lanlan", "Baozi"};

bool IsFestivalMap(std::uint16_t map) { return map == kFirstMap || map == kSecondMap; }

std::string U16Bytes(std::uint16_t v) {
  ByteWriter w;
  w.U16(v);
  return w.TakeString();
}

std::string U32Bytes(std::uint32_t v) {
  ByteWriter w;
  w.U32(v);
  return w.TakeString();
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeFestival_InstallFiles() {
  MrgWriter maps;
  for (int map : {kFirstMap, kSecondMap}) {
    std::vector<std::pair<std::string, std::pair<int, int>>> objects;
    for (const DemoFestivalObject& o : DemoFestival_Objects(map)) objects.push_back({o.name, {o.x, o.y}});
    char entry[16];
    std::snprintf(entry, sizeof entry, "%.5d", map);
    maps.Add(entry, DemoMap_EntryWith(objects));
  }
  return {{"Map/festival.mrg", maps.SortByName().Build()}, DemoFestival_PictureArchive()};
}

void PracticeFestival::Send(int client, std::uint8_t sub, const std::string& fields) {
  send_(client, {kContestCode, std::string{static_cast<char>(kGroup), static_cast<char>(sub)} + fields});
}

void PracticeFestival::SendRecipe(int client, const Cook& cook) {
  const auto& recipe = kRecipes[static_cast<std::size_t>(cook.recipe)];
  std::string fields(1, static_cast<char>(recipe.size()));
  for (std::uint8_t g : recipe) fields.push_back(static_cast<char>(cook.map == kSecondMap ? g + 6 : g));
  Send(client, 1, fields);
}

std::vector<std::uint8_t> PracticeFestival::RecipeOf(int client) const {
  const auto it = cooks_.find(client);
  return it == cooks_.end() ? std::vector<std::uint8_t>{} : kRecipes[static_cast<std::size_t>(it->second.recipe)];
}

int PracticeFestival::SuccessesOf(int client) const {
  const auto it = cooks_.find(client);
  return it == cooks_.end() ? 0 : it->second.successes;
}

std::string PracticeFestival::Receive(int client, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  if (const auto chat = World_ReadChat(message); chat && (chat->text == kWord || chat->text == kSecondWord)) {
    if (IsFestivalMap(p->map)) {
      cooks_.erase(client);
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the festival";
    }
    const std::uint16_t map = chat->text == kWord ? kFirstMap : kSecondMap;
    move_(client, map, kArriveX, kArriveY);
    Cook& cook = cooks_[client] = Cook{};
    cook.map = map;
    cook.minuteStart = now;
    SendRecipe(client, cook);
    Send(client, 8, std::string(1, static_cast<char>(cook.minutes)));
    return "to the festival's cooking contest on map " + std::to_string(map);
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kContestCode || message[1] != kGroup) return {};
  const auto it = cooks_.find(client);
  if (it == cooks_.end() || !IsFestivalMap(p->map)) return "a cooking request away from the festival";
  Cook& cook = it->second;
  ByteReader in(std::string_view(message).substr(3));
  switch (static_cast<std::uint8_t>(message[2])) {
    case kTake: {
      if (in.Remaining() < 1) return "a gathering cut short";
      const int g = in.U8();
      if (g < 1 || g > 6) return "ingredient " + std::to_string(g) + " is no stall's";
      Send(client, 2, U32Bytes(p->number) + std::string(1, '\x01'));
      return "ingredient " + std::to_string(g) + " gathered";
    }
    case kPot: {
      if (in.Remaining() < 2) return "a pot request cut short";
      const int op = in.U8();
      if (op == kNewPot) {
        const int g = in.U8();
        const std::uint16_t number = nextPot_++;
        pots_[number] = {static_cast<std::uint8_t>(g)};
        Send(client, 3, U16Bytes(number));
        return "pot " + std::to_string(number) + " begun with ingredient " + std::to_string(g);
      }
      if (op != kAddToPot || in.Remaining() < 3) return "a pot request of kind " + std::to_string(op);
      const std::uint16_t number = in.U16();
      const int g = in.U8();
      const auto pot = pots_.find(number);
      if (pot == pots_.end()) return "no pot " + std::to_string(number);
      pot->second.insert(static_cast<std::uint8_t>(g));
      return "ingredient " + std::to_string(g) + " into pot " + std::to_string(number);
    }
    case kLift: {
      if (in.Remaining() < 2) return "a lift cut short";
      const std::uint16_t number = in.U16();
      Send(client, 5, U32Bytes(p->number));
      return "pot " + std::to_string(number) + " lifted";
    }
    case kServed:
    case kSpoiled: {
      if (in.Remaining() < 2) return "a serving cut short";
      return Serve(client, cook, in.U16(), message[2] == kServed);
    }
    default: return "a cooking request left unanswered";
  }
}

std::string PracticeFestival::Serve(int client, Cook& cook, std::uint16_t number, bool served) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const auto pot = pots_.find(number);
  bool whole = served && pot != pots_.end();
  if (whole)
    for (std::uint8_t g : kRecipes[static_cast<std::size_t>(cook.recipe)]) whole = whole && pot->second.count(g) != 0;
  if (pot != pots_.end()) pots_.erase(pot);
  Send(client, 6, U32Bytes(p->number) + std::string(1, whole ? '\x01' : '\x02') + U16Bytes(kPortions));
  std::string line = whole ? "pot " + std::to_string(number) + " served: a success" : "pot " + std::to_string(number) + " spoiled";
  if (whole && ++cook.successes == kResultsAfter) {
    // The ranking: the player first, with his successes, then the two other cooks.
    std::string fields(1, '\x03');
    fields += U32Bytes(p->number) + std::string(1, static_cast<char>(p->name.size())) + p->name + '\x01' +
              U16Bytes(static_cast<std::uint16_t>(cook.successes));
    for (int r = 0; r < 2; ++r)
      fields += U32Bytes(900 + static_cast<std::uint32_t>(r)) + std::string(1, static_cast<char>(std::char_traits<char>::length(kRivals[r]))) +
                kRivals[r] + static_cast<char>(r + 2) + U16Bytes(static_cast<std::uint16_t>(2 - r));
    Send(client, 7, fields);
    line += "; the results told";
  }
  cook.recipe = (cook.recipe + 1) % static_cast<int>(kRecipes.size());
  SendRecipe(client, cook);
  return line;
}

void PracticeFestival::Step(std::uint32_t now) {
  for (auto& [client, cook] : cooks_) {
    if (now - cook.minuteStart < kMinuteMs) continue;
    cook.minuteStart = now;
    cook.minutes = cook.minutes > 1 ? static_cast<std::uint8_t>(cook.minutes - 1) : kStartMinutes;
    Send(client, 8, std::string(1, static_cast<char>(cook.minutes)));
  }
}

}  // namespace qel::test
