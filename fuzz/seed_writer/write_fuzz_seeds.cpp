// Writes the seed inputs of the fuzz targets with the writers of the stored formats (tools/support), one folder per target
// under the folder given (fuzz/seeds of the checkout): small, valid inputs of each target's input
// layout, so a short run starts from files that reach deep into the parsers. Run by
// "scripts/fuzz seeds"; its output is committed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "maps/map_marks.h"
#include "media/scrambled_text.h"
#include "support/bmp_writer.h"
#include "support/event_writers.h"
#include "support/font_writer.h"
#include "support/lzss_packer.h"
#include "support/link_wire.h"
#include "support/map_writers.h"
#include "support/practice_lottery.h"
#include "support/practice_pets.h"
#include "support/practice_porter.h"
#include "support/practice_steeds.h"
#include "support/practice_war.h"
#include "support/practice_world.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace {

using qel::Bytes;
namespace fs = std::filesystem;

fs::path g_root;

void Put(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = g_root / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string I32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
  return s;
}

// Two bytes choosing the layout of a picture f x g tiles, then its record.
void CutLayouts() {
  const int f = 2, g = 1;
  std::string record;
  record += I32(1) + I32(1);  // two textures of 16 pixels
  for (int i = 2; i < 25; ++i) record += I32(0);
  record += I32(2);  // two cuts
  const std::int32_t cuts[2][7] = {{0, 0, 0, 0, 1, 1, 0}, {1, 0, 0, 0, 1, 1, 1}};
  for (const auto& c : cuts)
    for (std::int32_t v : c) record += I32(v);
  record.resize(804, '\0');
  const int index = g * 25 + f;
  Put("cut_layouts", "two_cuts", std::string{static_cast<char>(index & 0xFF), static_cast<char>(index >> 8)} + record);
}

// A font file with a few glyphs; the same bytes are drawn as text.
void Font() {
  using qel::test::FontWriter;
  const qel::test::GlyphRows a = {"..##..", ".#..#.", "#....#", "######", "#....#"};
  Bytes small = FontWriter(FontWriter::kSmall).Half('A', a).Half('B', a).Full(0, a).Build(4096);
  Put("font", "small_glyphs", Str(small));
  // Mode bits, style, colour, then Big5 and ASCII text.
  Put("font", "text", std::string("\x0F\x01\x07\xE0", 4) + "AB \xA4\xA4\xA4\xE5\r\nA\xA4");
}

void LoginFiles() {
  Put("login_files", "server_ini", "One*127.0.0.1\r\nTwo*127.0.0.2\r\n|\r\nThree*127.0.0.3\r\n");
  Put("login_files", "server_dat", "|2|3\r\n");
  Put("login_files", "agreement",
      Str(qel::TScrambledText::Build({"First line", "\xA4\xA4\xA4\xE5", ""}, qel::TScrambledText::AgreementRule())));
  std::string words;
  for (const std::string w : {"bad", "\xA4\xA4"}) {
    std::string record(41, '\0');
    record[0] = static_cast<char>(w.size());
    record.replace(1, w.size(), w);
    words += record;
  }
  Put("login_files", "banned_words", words + "a bad word");
}

// The choice byte (0 catalogue, 1 ground collision, 2 object collision, 3 extra collision, 4 map
// entry), then the file.
void MapFiles() {
  using namespace qel::test;
  Put("map_files", "catalogue", "\x00" + Str(BuildUpObjCatalogue({"hut hut.bmp 1 UPOBJ_SINGLE 0", "fire fire.bmp 1 UPOBJ_ANM 3"})));
  const std::vector<NamedCut> cuts = {{"a", MakeCut(0, 0, 32, 32, 1, 1, 3)}, {"b", MakeCut(0, 0, 16, 48)}};
  Put("map_files", "ground_collision", "\x01" + Str(BuildColFile(2, cuts, 1)));
  Put("map_files", "object_collision", "\x02" + Str(BuildColFile(3, cuts)));
  Put("map_files", "extra_collision", "\x03" + Str(BuildCollist({{"00101.CPL", {{1, 2, 1}, {3, 4, 4}}}})));
  const std::vector<MapObjectSpec> objects = {{"hut", 40, 60, 0, 0}};
  for (int version : {2, 4})
    Put("map_files", "map_v" + std::to_string(version),
        "\x04" + Str(BuildMapEntry(version, 192, 144, 8, version == 4 ? 2 : 1, objects, 101)));
}

// Eight bytes (version, width, height, cell limit, layer count, layer to compose), then the
// ground data of a map entry.
void MapGround() {
  for (int version : {2, 3, 4}) {
    const Bytes entry = qel::test::BuildMapEntry(version, 144, 96, 8, 2, {}, 101);
    std::string head(8, '\0');
    head[0] = static_cast<char>(version - 1);
    head[1] = static_cast<char>(144), head[3] = static_cast<char>(96);
    head[5] = 4, head[6] = 2, head[7] = 1;
    Put("map_ground", "v" + std::to_string(version), head + Str(entry).substr(936, 2048));
  }
}

// Piece length and field plan, then the server's frames: the login answer with its key block,
// the key switch, a calendar and a chat line with mapped codes.
void NetFrames() {
  qel::test::ServerWire wire;
  std::string frames = wire.LoginAnswer(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  frames += wire.SwitchKeys();
  frames += wire.Encode(5, std::string("\x00\x05\x0C\x19\x07\x03", 6));
  frames += wire.Encode(2, std::string("\x01\x05hello", 7));
  Put("net_frames", "login_and_switch", std::string("\x07\xE4", 2) + frames);
  // A status packet of the status service.
  Put("net_frames", "status", std::string("\xFF\x1B", 2) + "@%#1,2,3@%#");
}

// The stream of an LZSS block without its head (the target puts its own in front).
std::string PackedStream(const Bytes& table) {
  const Bytes packed = qel::test::Lzss_Pack(table);
  return std::string(packed.begin() + 8, packed.end());
}

// event_tables: each seed is one table's packed stream, read as every entry of both archives.
void EventTables() {
  using namespace qel::test;
  Put("event_tables", "rows", PackedStream(EventRowBytes({{.id = 7, .kind = 2, .subKind = 2, .scene = 98, .firstStep = 1, .stepCount = 2},
                                                          {.id = 8, .kind = 1, .subKind = 1, .scene = 98, .firstStep = 1, .stepCount = 1}})));
  Put("event_tables", "steps", PackedStream(EventStepBytes({{.key = 1, .hasConditions = 1}, {.code = 222, .key = 5}})));
  Put("event_tables", "scripts", PackedStream(ScriptRowBytes({{.eventId = 7, .stepKey = 1, .rowKind = 1, .code = 9},
                                                              {.eventId = 7, .stepKey = 1, .rowKind = 2, .code = 10},
                                                              {.eventId = 7, .stepKey = 5, .rowKind = 2, .code = 50}})));
  EventTextBook book;
  book.Dialogue({{2, "Hello [[there]]."}, {1, "Yes~^No~^"}});
  Put("event_tables", "dialogue_lines", PackedStream(book.DialogueLines()));
  Put("event_tables", "pieces", PackedStream(book.TextPieces()));
  Put("event_tables", "npc_rows", PackedStream(NpcEventBytes({{.npc = 1, .map = 0, .position = 1, .eventNo = 1, .eventId = 7}})));
}

void ShellTables() {
  using namespace qel::test;
  Put("shell_tables", "items", Str(ObjDataFile({{.id = 1001, .name = "Sword", .classByte = 2}, {.id = 1002, .name = "Bow"}})));
  Put("shell_tables", "npcs", Str(NpcRecord(5, "Guard", 7)) + Str(NpcRecord(6, "Smith")));
  Put("shell_tables", "battles", Str(BattleFile(1, {"Alpha", "Beta"}, {{1, "Left"}, {2, "Right"}})));
  Put("shell_tables", "settings", Str(GameSetsFile(3, 16, Bytes(16, 1))));
  Put("shell_tables", "lzss", Str(LzssStream().Literals("abcabc").Match(4078, 6).Literal('z').Block(13)));
  Put("shell_tables", "prizes", Str(PracticeLottery_PrizeFile()));
  // The saved support-request list: three militia ids.
  Put("shell_tables", "support_list", std::string("\x05\x00\x09\x00\x0C\x00", 6));
}

// The mode byte (the login stage or the game stage), then events of four bytes: kind, then the
// arguments (key, modifiers and repeat; button and position; wheel; typed text).
void UiInput() {
  auto event = [](int kind, int a, int b, int c) {
    return std::string{static_cast<char>(kind), static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
  };
  auto at = [](int x, int y) { return std::pair<int, int>{(x + 100) / 4, (y + 80) / 3}; };
  std::string clicks = std::string(1, '\x12');
  for (auto [x, y] : {at(400, 300), at(430, 420), at(300, 400)}) {
    clicks += event(5, 0, x, y);  // move
    clicks += event(3, 0, x, y);  // press
    clicks += event(4, 0, x, y);  // release
  }
  Put("ui_input", "clicks", clicks);
  std::string typing = std::string(1, '\x12');
  for (const char* text : {"ab", "cd", "\xA4\xA4"}) typing += event(2, text[0], 0, text[1]);
  typing += event(0, 9, 0, 0);   // Tab
  typing += event(2, '1', 0, '2');
  typing += event(0, 13, 0, 0);  // Enter
  typing += event(6, 0, 0, 0xFD);  // wheel
  Put("ui_input", "typing", typing);
  // The game stage with the link connected and the prompt line: function keys, Alt with a letter,
  // a chat line typed and sent, Esc and a press on the bottom bar (short, as the others: longer
  // seeds make every input of the run longer).
  std::string game = std::string(1, '\x17');
  for (int key : {112, 116, 120}) game += event(0, key, 0, 0);  // F1, F5, F9
  game += event(0, 'I', 2, 0);                                     // Alt+I
  game += event(0, 13, 0, 0) + event(2, 'h', 0, 'i') + event(0, 13, 0, 0);
  game += event(0, 27, 0, 0);
  game += event(3, 0, at(400, 570).first, at(400, 570).second) + event(4, 0, at(400, 570).first, at(400, 570).second);
  Put("ui_input", "game_keys", game);
}

}  // namespace

// Login-stage and scene inputs: the mode byte, then messages of code, length and payload (one ends
// in a cut message).
void ServerMessagesLogin() {
  auto message = [](int code, const std::string& payload) {
    return std::string{static_cast<char>(code), static_cast<char>(payload.size())} + payload;
  };
  const std::string key = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A";
  // Login answers: a new character (then the creation result), a character to enter with.
  Put("server_messages", "login_new_character", "\x02" + message(1, "\x01" + key) + message(3, "\x02"));
  Put("server_messages", "login_with_character", "\x06" + message(1, "\x02" + key));
  // A refused password and a first login, past three failed attempts.
  Put("server_messages", "wrong_password_and_first_login", "\x0E" + message(1, "\x03") + message(1, "\x04"));
  Put("server_messages", "errors",
      "\x04" + message(4, "\x06\x10") + message(4, "\x05") + message(4, "\x0B"));
  // The calendar, then the session messages.
  Put("server_messages", "clock_session", "\x06" + message(5, std::string("\x00\x1F\x05\x0A\x06\x03", 6)) +
                                              message(46, "\x01") + message(46, "\x03\x07"));
  // Scene-entry notices, sound and karma in the game stage.
  Put("server_messages", "scene_notices",
      "\x07" + message(102, std::string("\x01\x05\x02\x01\x00\x00\x00\x00\x00\x07\x00\x00\x00\x02\x00", 15)) +
          message(102, "\x01\x02\x03" "ABC"));
  // The own companion outlives a game stage: a login-stage inn answer between two entered game stages
  // must not reach the second (scripts/fuzz_determinism runs the three in both orders).
  Put("server_messages", "companion_inn_1_game", "\x37");
  Put("server_messages", "companion_inn_2_login", "\x06" + message(31, std::string("\x01\x01", 2)));
  Put("server_messages", "companion_inn_3_game", "\x37");
  // A money-house deposit answer far below the money carried, in the game stage.
  Put("server_messages", "bank_deposit_far", "\x07" + message(16, std::string("\x02\x00\x00\x00\x80", 5)));
  // The militia: the right to found, a founding, an invitation, the city table and its owners'
  // names, the law switches, a camp move, the cities' mood and a cut salary answer.
  Put("server_messages", "militia_messages",
      "\x07" + message(12, "\x01") + message(12, "\x09\x04" "Blue") + message(12, std::string("\x0F\x07\x00\x00\x00\x00", 6) + "Red") +
          message(12, "\x40" + std::string("\x07\x00\x00\x00\x09\x00", 6)) + message(12, std::string("\x47\x07\x00\x04", 4) + "Blue") +
          message(12, std::string("\x4B\x01\x02\x01", 4)) + message(12, "\x42\x13") + message(12, "\x5B\x02\x1A") +
          message(12, "\x33\x01\x10") + message(106, std::string("\x01\x00\x13\x01", 4)));
  // The militia's information, its rules and notices with a change told, the member list, a held
  // city's officers and a refusal, the prisoners and a release.
  const std::string officer = std::string("\x03Han\x02\x03\x0B\x04\x00\x00\x0A\x00\x00\x00", 14);
  Put("server_messages", "militia_info_messages",
      "\x07" + message(12, std::string("\x13\x01\x04Lead\x01\x03" "Ann\x08\x02" "Bo\x0D", 17)) +
          message(12, "\x13\x02\x02\x04Obey") + message(12, "\x13\x04\x01\x02" "Bo\x03Win") + message(12, "\x15\x01") +
          message(36, "\x06" + officer) + message(104, std::string("\x05\x01\x02\x00", 4) + officer) +
          message(104, "\x05\x02\x03") +
          message(101, std::string("\x04\x09\x01\x4D\x00\x00\x00\x02Wu\x00\x03\x0B\x02\x00\x02\x28\x00", 18)) +
          message(101, "\x04\x09\x02\x02ok"));
  // The militia's materiel: an order taken, the stock and finished lists (a cart counts one), a
  // fabrication, an upgraded finished order, a merge, a camp's finished list by the property page,
  // and a main side's line-up refused with a troop detail.
  Put("server_messages", "materiel_lineup",
      "\x07" + message(71, "\x01\x01") +
          message(71, std::string("\x02\x01\x00\xB8\x0B\x03\x03\x03\x03\x28\x05\xF4\x0A\x00\x00", 15)) +
          message(71, std::string("\x07\x52\x00\x07\x00\x01\x02\x03\x04\x2C\x01\x09\x00\x05\x06\x07\x08", 17)) +
          message(71, "\x03\x01\x23\x04") + message(71, std::string("\x03\x03\x02\x00", 4)) + message(71, "\x0E\x01") +
          message(36, std::string("\x0C\x02\x15\x00\xF4\x01\x01\x02\x03\x04", 10)) +
          message(101, std::string("\x03\x02\x02\x06\x06\x01" "A\x04", 8)));
  Put("server_messages", "scene_sound_karma",
      "\x07" + message(102, "\x02\x01\x03") + message(102, "\x03\x01\x01") + message(102, "\x01\x01" "AB") +
          message(102, std::string("\x01\x06\x02\x05\x00", 5)) + "\x01");
}

// The war map: the practice battle's entry and armies, then a message of each war group (1 to 5),
// the battle's moves and placings, attribute lists, a unit leaving, the day, weather and marks,
// and leaving the war map; then the same on the battle that the run keeps.
void ServerMessagesWar() {
  using namespace qel::test;
  using War = PracticeWar;
  auto message = [](const WorldMessage& m) {
    return std::string{static_cast<char>(m.code), static_cast<char>(m.payload.size())} + m.payload;
  };
  auto war = [&](const std::string& payload) { return message({101, payload}); };
  std::array<War::Unit, 4> units = {{{1, 3000, 400, 500}, {2, 4000, 400, 600}, {3, 5500, 480, 550}, {4, 0, 320, 550}}};
  const std::string armies = message(War::EnterWarMap()) + message(War::OwnArmy(11, "Me", units)) +
                             message(War::Army(14, War::kAllyId, "A", units)) +
                             message(War::Army(24, War::kEnemyId, "B", units));
  Put("server_messages", "war_armies", "\x37" + armies);
  const std::string groups =
      war(std::string("\x01\x01", 2)) + war(std::string("\x02\x01", 2)) +
          war(std::string("\x03\x01", 2)) + message(War::Attribute(11, 1, 2, 8, 1, 1)) +
          message(War::Move(24, War::kEnemyId, 1, 100, 100)) + message(War::UnitLine(1, 5)) +
          war(std::string("\x04\x05\x01\x01\x00", 5)) + war(std::string("\x05\x03\x01\x02\x01", 5)) +
          war(std::string("\x05\x04\x01\x04\x02\x03", 6)) +
          war(std::string("\x05\x05\x01\x05\x01\x10\x00\x20\x00", 9)) +
          war(std::string("\x05\x01\x07\x18\x2A\x23\x00\x00\x01\x01\x02\x10\x00\x01", 14)) +
          war(std::string("\x05\x02\x18\x2A\x23\x00\x00\x02\x00", 9)) +
          war(std::string("\x05\x07\x01\x0E\x29\x23\x00\x00", 8)) + war(std::string("\x04\x08", 2));
  Put("server_messages", "war_groups", "\x37" + armies + groups);
  // The same on the run's kept battle (mode bit 7): the practice battle's opening comes first.
  Put("server_messages", "war_kept_groups", "\xB7" + groups);
  Put("server_messages", "war_kept_moves", "\xB7" + message(War::Move(24, War::kEnemyId, 2, 600, 500)) +
                                               message(War::Attribute(24, War::kEnemyId, 2, 8, 0, 2)) +
                                               message(War::UnitLine(2, 3)));
}

// Inputs that start in the practice world's demo map (mode bit 5) and go on with its messages:
// villagers walking and stopping, monsters wandering, hit, missed and killed, a character leaving.
void ServerMessagesWorld() {
  using namespace qel::test;
  PracticeWorld world;
  const auto& villager = world.Villagers().front();
  const auto& monster = world.Monsters().front();
  auto message = [](const WorldMessage& m) {
    return std::string{static_cast<char>(m.code), static_cast<char>(m.payload.size())} + m.payload;
  };
  const std::string mode = "\x37";
  Put("server_messages", "world_walks", mode + message(World_Walk(villager.number, 900, 650, 1)) +
                                            message(World_Stop(villager.number)) +
                                            message(World_NpcWalk(monster.key, 1200, 800)));
  const std::uint16_t dead[] = {monster.key};
  Put("server_messages", "world_fight", mode + message(World_NpcMiss(monster.key)) +
                                            message(World_NpcHit(monster.key, 30, 10, 40, PracticeWorld::PlayerNumber(1))) +
                                            message(World_NpcsDie(dead)) + message(World_ManLeaves(villager.number)));
  // Skill effects: the own aura, haste, a shield and a stun on a monster.
  const std::uint32_t own = PracticeWorld::PlayerNumber(1);
  auto number = [](std::uint32_t n) {
    return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
  };
  Put("server_messages", "world_skills",
      mode + message(World_Aura(own, 4)) + message({62, "\x06\x01" + number(own) + std::string("\x04\x14", 2)}) +
          message({62, "\x08\x04" + number(own)}) +
          message({62, "\x08\x07\x01" + number(own) + "\x02" + number(monster.key) + std::string(4, '\0') + "\x09"}));
  // Event and battle results: the chopping event's start and marks, a survival ranking, a historic
  // battle's result, the nation-war summary and the point exchange.
  const std::string heroes = "\x02" "AB" + std::string(7, '\0') + "\x01" "C" + std::string(7, '\0');
  Put("server_messages", "world_event_results",
      mode + message({103, "\x02\x02\x01"}) + message({103, "\x02\x01\x04" + number(own) + number(1)}) +
          message({103, "\x06\x01\x02\x03" "Ann" + number(50) + std::string(1, '\0')}) +
          message({103, std::string("\x05\x01\x03\x01\x00\x19", 6) + heroes + "\x01" + number(300) + "\x02" + number(7)}) +
          message({103, "\x03\x01" + std::string(40, '\x01')}) + message({103, "\x0A\x04\x01\x09\x03"}));
  // The lists those answers fill: tournament rows, the event exchange, the historic battles, a
  // city's generals, a title, a gift offer and the promotion quiz.
  Put("server_messages", "world_event_lists",
      mode + message({103, "\x02\x01\x02\x02" "Al" + std::string("\x05\x00", 2) + "\x01" "B" + std::string(2, '\0')}) +
          message({103, "\x0A\x03\x1E"}) +
          message({103, std::string("\x05\x02\x02\x02\x00\x07\x00\x01\x00\x01\x01\x00\x02\x00\x08\x00\x01\x00\x00\x00\x03", 21)}) +
          message({20, std::string("\x1C\x02\x01\x02\x00\x2D\x01\x00\x2E\x01\x01", 11)}) +
          message({40, "\x08\x01\x06"}) + message({40, std::string("\x15\x01\x11\xD6\x78\xFF", 6)}) +
          message({40, std::string("\x23\x09\x00\x00\x01", 5)}));
  // The auction channel: the window, a listing, the ticker and a purchase.
  const std::string pendant = std::string("\x21\x4E\x1E\x1E\x00", 5);
  const std::string lot = "\x01" + pendant + std::string("\x01\x00", 2) + number(own) + std::string(1, '\0') + number(100) +
                          std::string(15, '\0');
  Put("server_messages", "world_auction",
      mode + message({11, "\x01"}) + message({11, "\x03" + lot}) + message({11, "\x13" + pendant.substr(0, 2)}) +
          message({11, "\x07" + number(50) + pendant + std::string("\x01\x00", 2)}));
}

// The answers the practice world gives a player who asks for them, as server messages of the
// game stage's layout: each entry a message the player sends (a chat word, a request) and the code
// of the answer to keep; the first answer of that code after the request is kept. A request that
// is no longer answered so stops the writer, so the seeds never silently lose a code.
struct SeedRequest {
  std::string said;
  int answerCode = 0;  // 0: only said, to get where the next request is taken
  std::uint32_t stepTo = 0;  // not 0: the world's clock moves on to this before the answer is looked for
};

std::string PracticeAnswers(const std::vector<SeedRequest>& requests) {
  using namespace qel::test;
  PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  std::string out;
  std::uint32_t now = 1000;
  for (const SeedRequest& r : requests) {
    now += 100;
    world.Receive(1, r.said, now);
    if (r.stepTo != 0) world.Step(now = r.stepTo);
    const auto sent = world.TakeOutbox();
    if (r.answerCode == 0) continue;
    const auto it = std::find_if(sent.begin(), sent.end(),
                                 [&](const auto& m) { return m.first == 1 && m.second.code == r.answerCode; });
    if (it == sent.end() || it->second.payload.size() > 255) {
      std::fprintf(stderr, "write_fuzz_seeds: no answer %d of the practice world\n", r.answerCode);
      std::exit(1);
    }
    out += std::string{static_cast<char>(r.answerCode), static_cast<char>(it->second.payload.size())} + it->second.payload;
  }
  return out;
}

// The porter's yard: the hire (9/16), the shop's tool (15/1), a stack stored (16/3) and the hire's
// end (9/15), as the practice yard answers them. The nation: a facility raised (33/2), a work
// proposal taken (34/3), a ranking page of the notice board (38/3), the coaches' list (43/1) and a
// disaster prevented (77/3).
void ServerMessagesPorterNation() {
  using qel::test::PracticePorter;
  const auto u32 = [](std::uint32_t v) { return I32(static_cast<std::int32_t>(v)); };
  const std::string hoe{static_cast<char>(qel::test::porter_code::kHoe & 0xFF), static_cast<char>(qel::test::porter_code::kHoe >> 8)};
  const std::string crop{static_cast<char>(qel::test::porter_code::kFirstCrop & 0xFF),
                         static_cast<char>(qel::test::porter_code::kFirstCrop >> 8)};
  const std::string porter = PracticeAnswers({
      {std::string("\x02\x07") + PracticePorter::kWord},
      {"\x08\x08\x01", 9},
      // The tool shop of sub-scene 19 sells one hoe; a stack of the first crop goes into the store.
      {"\x0E\x07" + u32(1919) + hoe + std::string("\x01\x00", 2), 15},
      {"\x0F\x04" + crop + std::string("\x00\x05\x00", 3), 16},
      {std::string("\x02\x07") + "/hello", 9, 1000 + PracticePorter::kHireMs + 10000},
  });
  Put("server_messages", "porter_answers", "\x37" + porter);
  const std::string nation = PracticeAnswers({
      {"\x02\x07/militia"},
      {std::string("\x1F\x01\x01", 3), 33},
      {std::string("\x20\x01\x05", 3), 34},
      {std::string("\x24\x03", 2), 38},
      {std::string("\x28\x01", 2), 43},
  });
  // The prevention answer has no practice-world sender: the bytes the server sends for a disaster
  // prevented (kind 3, the points).
  Put("server_messages", "nation_answers", "\x37" + nation + std::string("\x4D\x02\x03\x2A", 4));
}

// A practice-world client's first messages (the own record, the map entry, the characters and the
// monsters in view) as code, 16-bit length and payload, then a fight on a monster that ends in
// its death and a character leaving.
void WorldMessages() {
  using namespace qel::test;
  PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  auto message = [](const WorldMessage& m) {
    return std::string{static_cast<char>(m.code), static_cast<char>(m.payload.size()),
                       static_cast<char>(m.payload.size() >> 8)} +
           m.payload;
  };
  std::string entry;
  for (auto& [client, m] : world.TakeOutbox())
    if (client == 1) entry += message(m);
  Put("world_messages", "entry", entry);
  const auto& villager = world.Villagers().front();
  const auto& monster = world.Monsters().front();
  const std::uint16_t dead[] = {monster.key};
  Put("world_messages", "fight",
      entry + message(World_NpcMiss(monster.key)) +
          message(World_NpcHit(monster.key, 30, 10, 40, PracticeWorld::PlayerNumber(1))) +
          message(World_NpcsDie(dead)) + message(World_Walk(villager.number, 900, 650, 1)) +
          message(World_ManLeaves(villager.number)));
}

// The choice byte, then: a small map entry of versions 2 and 4 with demo objects (0); template
// rooms and their placements, rooms and ladders (1); a server maze message (2); a maze template
// file (3).
void MapEntry() {
  using namespace qel::test;
  const std::vector<MapObjectSpec> objects = {{"house.bmp", 40, 60, 0, 0}, {"fire.bmp", 120, 90, 1, 0}};
  for (int version : {2, 4})
    Put("map_entry", "entry_v" + std::to_string(version), "\x00" + Str(BuildMapEntry(version, 192, 144, 8, 2, objects, 3)));
  // Two templates (name, x, y, frame, variant), then two rooms and a ladder (column, row, high, kind).
  std::string maze = "\x01\x02";
  maze += std::string("\x00", 1) + I32(10) + I32(20) + std::string("\x00\x00", 2);
  maze += std::string("\x02", 1) + I32(30) + I32(8) + std::string("\x01\x01", 2);
  auto place = [](int column, int row, int high, int kind) {
    return std::string{static_cast<char>(column), static_cast<char>(column >> 8), static_cast<char>(row),
                       static_cast<char>(row >> 8), static_cast<char>(high), static_cast<char>(kind)};
  };
  Put("map_entry", "maze_rooms", maze + place(1, 1, 0, 0) + place(3, 2, 1, 0) + place(200, 150, 1, 1));
  Put("map_entry", "maze_message", "\x02" + BuildMazeMessage(3, 4, 2, 2, {1, 2, 2, 1}, {{500, 400, 5}}));
  Put("map_entry", "maze_file", "\x03" + Str(BuildMazeFile({{1, {{"house.bmp", 10, 20}}}, {2, {}}})));
}

// The marks file (two marks), a banner answer's entry and an in.bmp.
void MapMarksBanners() {
  qel::TMapMarkRec mark;
  mark.Icon = 3;
  mark.X = 120;
  mark.Y = -40;
  mark.Note = "north\r";
  Put("map_marks_banners", "marks", Str(qel::MapMarks_Write({mark, mark})));
  Put("map_marks_banners", "banner_entry", std::string("\x05\x00\x00\xB0\x01", 5) + std::string(432, '\x11'));
  // The banner editor's in.bmp: 48 x 48 pixels, 2 x 2 blocks, a colour ramp.
  qel::RgbImage ramp(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) ramp.Set(x, y, static_cast<std::uint32_t>(x * 5) << 16 | static_cast<std::uint32_t>(y * 5) << 8 | 0x80);
  Put("map_marks_banners", "in_bmp", Str(qel::test::EncodeBmp24(ramp)));
}

// The pet tables of the practice world (five records and five descriptions), then the own pony,
// its coming out, the stable's list, a change of mood, getting on and off, and the own war steed.
void Pets() {
  using namespace qel::test;
  const std::vector<PetRecordSpec> records = PracticePets_Records();
  const Bytes data = PetDataFile(records), info = PetInfoFile(PracticePets_Breeds());
  std::string tables = std::string(1, static_cast<char>(records.size())) + Str(data).substr(0, records.size() * 52);
  tables += std::string(1, static_cast<char>(records.size())) + Str(info).substr(0, records.size() * 270);
  auto message = [](int choice, const WorldMessage& m) {
    return std::string{static_cast<char>(choice), static_cast<char>(m.payload.size()),
                       static_cast<char>(m.payload.size() >> 8)} +
           m.payload;
  };
  const std::uint32_t own = 7000;
  std::string list = "\x01";
  for (const PetRecordSpec& r : records) list += std::string{static_cast<char>(r.key), static_cast<char>(r.key >> 8)} + I32(3000);
  Put("pets", "pony",
      tables + message(0, World_OwnPet(PracticePets::DemoPony())) + message(0, World_PetComesOut(own, 101, 2)) +
          message(0, {35, list}) + message(0, {35, std::string("\x10\x15\x14", 3)}) +
          message(1, World_PetRides(own, 101, 14)) + message(1, World_PetDismounts(own, 8)) +
          message(2, World_OwnSteed(PracticeSteeds::DemoSteed())));
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_fuzz_seeds FOLDER\n");
    return 2;
  }
  g_root = argv[1];
  CutLayouts();
  Font();
  LoginFiles();
  MapFiles();
  MapGround();
  NetFrames();
  ShellTables();
  EventTables();
  UiInput();
  ServerMessagesLogin();
  ServerMessagesWorld();
  ServerMessagesWar();
  ServerMessagesPorterNation();
  WorldMessages();
  MapEntry();
  MapMarksBanners();
  Pets();
  return 0;
}
