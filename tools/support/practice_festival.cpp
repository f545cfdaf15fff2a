/*
 * Runs the cooking contest from a player's chat word to the results. The word creates a Cook entry
 * for the client; later requests are honoured only while that entry exists and the player stands
 * on a festival map. Pots live in one table shared by all the cooks, so a pot's number, not its
 * owner, decides what is served. Each serving closes a pot and moves the cook on to the next
 * recipe, while Step counts the minutes down. All output goes through the send and move callbacks
 * given to the constructor.
 */
#include "support/practice_festival.h"

#include <cstdio>

#include "support/demo_festival.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

using namespace festival_code;

constexpr std::int32_t kFestivalCode = 103;
constexpr std::uint8_t kFestivalGroup = 1;
constexpr std::uint8_t kFestivalTake = 1, kFestivalPot = 2, kFestivalLift = 3, kFestivalServed = 4, kFestivalSpoiled = 5;
constexpr std::uint8_t kFestivalNewPot = 1, kFestivalAddToPot = 2;
// The dishes in turn, by ingredient 1..6.
const std::vector<std::vector<std::uint8_t>> kFestivalRecipes = {{1, 2, 3, 5}, {2, 4, 6}, {1, 3, 4, 6}, {5, 6}};
// The portions a success is worth and the ranking's other cooks.
constexpr std::uint16_t kFestivalPortions = 1;
// Serve walks this list with a fixed count of two and tells the client of three cooks in all, so a
// change here must be made there too.
const char* const kFestivalRivals[] = {"Lanlan", "Baozi"};

bool FestivalMap(std::uint16_t map) { return map == kFirstMap || map == kSecondMap; }

std::string FestivalU16(std::uint16_t v) {
  ByteWriter w;
  w.U16(v);
  return w.TakeString();
}

std::string FestivalU32(std::uint32_t v) {
  ByteWriter w;
  w.U32(v);
  return w.TakeString();
}

}  // namespace

// Both maps go into one archive under five-digit names with leading zeros (4711 becomes "04711"),
// sorted by name before it is built.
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
  send_(client, {kFestivalCode, std::string{static_cast<char>(kFestivalGroup), static_cast<char>(sub)} + fields});
}

// A count byte comes first, then one code per ingredient. The recipes are kept as 1..6 and only
// shifted on the way out: {2, 4, 6} goes out as 8, 10, 12 on the second map. Pots and RecipeOf
// stay with 1..6.
void PracticeFestival::SendRecipe(int client, const Cook& cook) {
  const auto& recipe = kFestivalRecipes[static_cast<std::size_t>(cook.recipe)];
  std::string fields(1, static_cast<char>(recipe.size()));
  for (std::uint8_t g : recipe) fields.push_back(static_cast<char>(cook.map == kSecondMap ? g + 6 : g));
  Send(client, 1, fields);
}

std::vector<std::uint8_t> PracticeFestival::RecipeOf(int client) const {
  const auto it = cooks_.find(client);
  return it == cooks_.end() ? std::vector<std::uint8_t>{} : kFestivalRecipes[static_cast<std::size_t>(it->second.recipe)];
}

int PracticeFestival::SuccessesOf(int client) const {
  const auto it = cooks_.find(client);
  return it == cooks_.end() ? 0 : it->second.successes;
}

// The chat words are tried first, then the cooking requests. An empty string means the message was
// not for the festival; a refused cooking request still returns a line for the log.
std::string PracticeFestival::Receive(int client, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  if (const auto chat = World_ReadChat(message); chat && (chat->text == kWord || chat->text == kSecondWord)) {
    // Either word leads out from either map, so the second word said on the first map goes to the
    // village and not to the other map.
    if (FestivalMap(p->map)) {
      cooks_.erase(client);
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the festival";
    }
    const std::uint16_t map = chat->text == kWord ? kFirstMap : kSecondMap;
    move_(client, map, kArriveX, kArriveY);
    // A fresh entry starts every visit at the first recipe with 30 minutes and no successes. It is
    // made after the move, and the recipe and minutes follow at once.
    Cook& cook = cooks_[client] = Cook{};
    cook.map = map;
    cook.minuteStart = now;
    SendRecipe(client, cook);
    Send(client, 8, std::string(1, static_cast<char>(cook.minutes)));
    return "to the festival's cooking contest on map " + std::to_string(map);
  }
  // The length is checked before the three header bytes are read; the fields of the step begin at
  // byte 3.
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kFestivalCode || message[1] != kFestivalGroup) return {};
  const auto it = cooks_.find(client);
  // Both tests are needed: the entry outlives a move that did not come from the chat word, so the
  // map has to be looked at as well.
  if (it == cooks_.end() || !FestivalMap(p->map)) return "a cooking request away from the festival";
  Cook& cook = it->second;
  ByteReader in(std::string_view(message).substr(3));
  switch (static_cast<std::uint8_t>(message[2])) {
    case kFestivalTake: {
      if (in.Remaining() < 1) return "a gathering cut short";
      const int g = in.U8();
      if (g < 1 || g > 6) return "ingredient " + std::to_string(g) + " is no stall's";
      Send(client, 2, FestivalU32(p->number) + std::string(1, '\x01'));
      return "ingredient " + std::to_string(g) + " gathered";
    }
    case kFestivalPot: {
      // Two bytes cover the kind and the ingredient of a new pot. Adding needs four, so three more
      // are asked for below once the kind is read.
      if (in.Remaining() < 2) return "a pot request cut short";
      const int op = in.U8();
      if (op == kFestivalNewPot) {
        const int g = in.U8();
        // Numbers count up from 1 across all cooks, so two cooks' pots do not share one.
        const std::uint16_t number = nextPot_++;
        pots_[number] = {static_cast<std::uint8_t>(g)};
        Send(client, 3, FestivalU16(number));
        return "pot " + std::to_string(number) + " begun with ingredient " + std::to_string(g);
      }
      if (op != kFestivalAddToPot || in.Remaining() < 3) return "a pot request of kind " + std::to_string(op);
      const std::uint16_t number = in.U16();
      const int g = in.U8();
      const auto pot = pots_.find(number);
      if (pot == pots_.end()) return "no pot " + std::to_string(number);
      // The pot is a set: the same ingredient put in twice counts once, and the order does not
      // matter.
      pot->second.insert(static_cast<std::uint8_t>(g));
      return "ingredient " + std::to_string(g) + " into pot " + std::to_string(number);
    }
    // The number is only used for the log line. The pot stays in the table until it is served or
    // spoiled.
    case kFestivalLift: {
      if (in.Remaining() < 2) return "a lift cut short";
      const std::uint16_t number = in.U16();
      Send(client, 5, FestivalU32(p->number));
      return "pot " + std::to_string(number) + " lifted";
    }
    case kFestivalServed:
    case kFestivalSpoiled: {
      if (in.Remaining() < 2) return "a serving cut short";
      return Serve(client, cook, in.U16(), message[2] == kFestivalServed);
    }
    default: return "a cooking request left unanswered";
  }
}

// Closes a pot as a success or a failure, answers it, and hands out the next recipe either way.
std::string PracticeFestival::Serve(int client, Cook& cook, std::uint16_t number, bool served) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const auto pot = pots_.find(number);
  // An unknown pot number counts as spoiled. Only missing ingredients spoil a dish, not extra
  // ones: a pot of 1, 2, 3, 5, 6 still fulfils the recipe 1, 2, 3, 5.
  bool whole = served && pot != pots_.end();
  if (whole)
    for (std::uint8_t g : kFestivalRecipes[static_cast<std::size_t>(cook.recipe)]) whole = whole && pot->second.count(g) != 0;
  // The pot may go only now, since the check above reads its contents through the same iterator.
  if (pot != pots_.end()) pots_.erase(pot);
  Send(client, 6, FestivalU32(p->number) + std::string(1, whole ? '\x01' : '\x02') + FestivalU16(kFestivalPortions));
  std::string line = whole ? "pot " + std::to_string(number) + " served: a success" : "pot " + std::to_string(number) + " spoiled";
  // The count rises only for a success, and the equality makes the results go out once per visit:
  // at the third success, not again at the fourth.
  if (whole && ++cook.successes == kResultsAfter) {
    // The ranking: the player first, with his successes, then the two other cooks.
    std::string fields(1, '\x03');
    fields += FestivalU32(p->number) + std::string(1, static_cast<char>(p->name.size())) + p->name + '\x01' +
              FestivalU16(static_cast<std::uint16_t>(cook.successes));
    // The two others get numbers 900 and 901, places 2 and 3, and 2 and 1 successes.
    for (int r = 0; r < 2; ++r)
      fields += FestivalU32(900 + static_cast<std::uint32_t>(r)) + std::string(1, static_cast<char>(std::char_traits<char>::length(kFestivalRivals[r]))) +
                kFestivalRivals[r] + static_cast<char>(r + 2) + FestivalU16(static_cast<std::uint16_t>(2 - r));
    Send(client, 7, fields);
    line += "; the results told";
  }
  // After the fourth recipe (index 3) the index returns to 0.
  cook.recipe = (cook.recipe + 1) % static_cast<int>(kFestivalRecipes.size());
  SendRecipe(client, cook);
  return line;
}

void PracticeFestival::Step(std::uint32_t now) {
  for (auto& [client, cook] : cooks_) {
    // The unsigned difference stays right when the millisecond clock wraps round to zero.
    if (now - cook.minuteStart < kMinuteMs) continue;
    // Counting restarts from now, so a late call takes off one minute only: after a gap of 150
    // seconds the display drops by one, not two.
    cook.minuteStart = now;
    // The count runs 30, 29, ... 1 and then starts again at 30; zero is never sent.
    cook.minutes = cook.minutes > 1 ? static_cast<std::uint8_t>(cook.minutes - 1) : kStartMinutes;
    Send(client, 8, std::string(1, static_cast<char>(cook.minutes)));
  }
}

}  // namespace qel::test
