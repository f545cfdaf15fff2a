#pragma once
// Writes the event archives (dat\evt1.mrg, dat\evt2.mrg): event rows, steps, script rows, timed
// notices, NPC event records and NPC attribute rows as fixed little-endian records, each table an
// LZSS-packed archive entry.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "common/settings.h"
#include "support/mrg_writer.h"

namespace qel::test {

struct EventRowSpec {  // 29 bytes
  std::int32_t id = 0;
  std::uint8_t kind = 0;
  std::int16_t subKind = 0;
  std::uint16_t scene = 98;
  std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t subject = 0;
  std::int16_t markKind = 0;
  std::uint8_t tableSet = 2;
  std::int32_t firstStep = 0;
  std::uint8_t stepCount = 0;
};

struct EventStepSpec {  // 22 bytes
  std::uint8_t code = 0;
  std::uint16_t key = 0;
  std::int32_t hasConditions = 0;
};

struct ScriptRowSpec {  // 92 bytes
  std::int32_t eventId = 0;
  std::uint8_t stepKey = 0;
  std::uint8_t rowKind = 0;
  std::int32_t code = 0;
  std::array<std::int32_t, 20> p{};
};

struct TimedNoticeSpec {  // 13 bytes
  std::uint16_t calendar = 0;
  std::uint8_t month = 0, day = 0, hour = 0;
  std::int32_t textNo = 0;
  std::uint8_t scope = 2, style = 0;
  std::uint16_t map = 0;
};

struct NpcEventSpec {  // 18 bytes
  std::int32_t npc = 0;
  std::uint16_t map = 0;
  std::uint16_t position = 0;
  std::uint16_t eventNo = 0;
  std::int32_t eventId = 0;
  std::int32_t chatNo = 0;
};

// One 52-byte NPC attribute row: the name and fields 1..25 by field number (index 0 unused), each
// written at its own width.
struct NpcRowSpec {
  std::string name;
  std::array<std::int64_t, 26> fields{};
};

Bytes EventRowBytes(const std::vector<EventRowSpec>& rows);
Bytes EventStepBytes(const std::vector<EventStepSpec>& steps);
Bytes ScriptRowBytes(const std::vector<ScriptRowSpec>& rows);
Bytes TimedNoticeBytes(const std::vector<TimedNoticeSpec>& notices);
Bytes NpcEventBytes(const std::vector<NpcEventSpec>& records);
Bytes NpcRowBytes(const std::vector<NpcRowSpec>& rows);

// The texts of one table set: dialogues of lines (attribute 1 marks a choice line, its choices
// each ended by "~^") and plain texts, cut into 6-byte pieces. Numbers count from 1.
class EventTextBook {
 public:
  struct Line {
    std::uint8_t attribute = 2;
    std::string text;
  };
  int Dialogue(const std::vector<Line>& lines);
  int Text(const std::string& text);
  // The dialogue index, dialogue lines, text index and text pieces ("ok_k4" .. "ok_k7").
  Bytes DialogueIndex() const { return dialogueIndex_; }
  Bytes DialogueLines() const { return dialogueLines_; }
  Bytes TextIndex() const { return textIndex_; }
  Bytes TextPieces() const { return pieces_; }

 private:
  // Appends the pieces of a text; the number of its first piece (from 1) and the piece count.
  std::pair<std::int32_t, std::uint8_t> Pieces(const std::string& text);
  Bytes dialogueIndex_, dialogueLines_, textIndex_, pieces_;
  int dialogues_ = 0, lines_ = 0, texts_ = 0, pieceCount_ = 0;
};

// The quiz file dat\evta.dat: 207-byte records of a question (up to 120 bytes) and four answers
// (up to 20 bytes each, the first the right one), their texts scrambled as the client reads them.
struct QuizSpec {
  std::string question;
  std::array<std::string, 4> answers;
};
Bytes QuizFileBytes(const std::vector<QuizSpec>& records);

// An event archive: every entry added here is stored LZSS-packed.
class EventArchiveWriter {
 public:
  EventArchiveWriter& Add(std::string name, const Bytes& unpacked);
  // An entry stored as given (a damaged or hand-made block).
  EventArchiveWriter& AddRaw(std::string name, Bytes stored);
  // The four text entries of a text book.
  EventArchiveWriter& AddTexts(const EventTextBook& book);
  Bytes Build() const { return mrg_.Build(); }

 private:
  MrgWriter mrg_;
};

}  // namespace qel::test

namespace qel::test {

// The demo install's event archives (dat\evt1.mrg, dat\evt2.mrg) for a map: a gate area and a
// work area on it, the village head (NPC row 1) with his talk (event kDemoTalkEvent): a dialogue
// with mark-up ending in a choice, whose first answer is a step the server confirms, then thanks;
// Xiaocui (NPC row 2), who offers a six-question quiz (event kDemoQuizEvent); and one timed
// notice. The quiz file comes with them.
// The figures of the practice world's villagers, each dressed apart so that a newcomer finds them
// by sight (tools/demo_sprites.h draws them): the village head, Xiaocui, the smith, the game
// master, the office clerk, the porter master and the herald. The camp guard keeps the guard's
// figure (20202).
enum class DemoVillager { kHead, kCui, kSmith, kGameMaster, kClerk, kPorterMaster, kHerald, kCount };
inline constexpr std::int32_t kDemoVillagerFigureBase = 20210;
constexpr std::int32_t DemoVillagerFigure(DemoVillager v) { return kDemoVillagerFigureBase + static_cast<std::int32_t>(v); }

inline constexpr std::uint16_t kDemoTalkEvent = 2;
inline constexpr std::uint16_t kDemoQuizEvent = 3;
// The repairer beside the smith (NPC row 3): his choice opens the repair counter or an order.
inline constexpr std::uint16_t kDemoRepairEvent = 4;
// The item shop's event (the shop key's event, run by the shop's category chooser): one step that
// only the server carries out, which brings the shop's offer.
inline constexpr std::uint16_t kDemoShopEvent = 5;
inline constexpr std::int32_t kDemoShopEventId = 905276;
inline constexpr std::uint8_t kDemoAgreeKey = 5;
inline constexpr std::uint8_t kDemoLaterKey = 6;
inline constexpr std::uint8_t kDemoConfirmedKey = 9;
// The action of the confirmed step, which only the server carries out.
inline constexpr std::int32_t kDemoServerAction = 50;
// The emotes (1..24 of the settings' NPC emote table) shown over the village head when he thanks
// the player (applause) and over Xiaocui when the quiz is passed (shy).
inline constexpr std::int32_t kHeadThanksEmote = 12;
inline constexpr std::int32_t kCuiPassedEmote = 23;
// The game master (NPC row 4): his talk offers the mini-games, five a page; each starts its game,
// and the game's end resumes his talk with a word on the win or the loss.
inline constexpr std::uint16_t kDemoGameEvent = 6;
inline constexpr std::int32_t kDemoGameEventId = 530001;
// The city office's clerk (NPC row 5, in the office of kDemoOfficeMap): his talk is one service
// step that opens the city's function menu.
inline constexpr std::uint16_t kDemoClerkEvent = 7;
inline constexpr std::int32_t kDemoClerkEventId = 540001;
inline constexpr std::uint16_t kDemoClerkNpc = 5;
inline constexpr std::uint16_t kDemoOfficeMap = 2501;
// The militia camp's way out (the camp window's leave button runs the settings' camp-exit event,
// which is this row): one step that the server carries out.
inline constexpr std::int32_t kDemoCampExitEventId = 540002;
// The guest room's visitors of a camp: the events of ids 400081..400092 (event numbers from
// kDemoGuestEvent), one step each that the server carries out.
inline constexpr std::int32_t kDemoGuestEventId = 400081;
inline constexpr std::uint16_t kDemoGuestEvent = 9;
inline constexpr int kDemoGuestVisitors = 12;
// The camp guard (NPC row 6, in the office beside the clerk): his talk offers the three camp
// requests, entering a camp, the militia's own camp and the city's camp (direct requests 80, 81
// and 82), whose answer leads into the camp.
inline constexpr std::uint16_t kDemoCampGuardEvent = kDemoGuestEvent + kDemoGuestVisitors;
inline constexpr std::int32_t kDemoCampGuardEventId = 540003;
inline constexpr std::uint16_t kDemoCampGuardNpc = 6;
// The porter master of the farm fields (NPC row 7, on kDemoPorterMap): his talk offers the hire of a
// porter for a day (the service window 101) or the work settings (107). His event is the map's
// work-supply entry (map × 10 + 700009), so the porter's cycle sells and stores there.
inline constexpr std::uint16_t kDemoPorterMap = 122;
inline constexpr std::uint16_t kDemoPorterNpc = 7;
inline constexpr std::int32_t kDemoPorterEventId = kDemoPorterMap * 10 + 700009;
inline constexpr std::uint16_t kDemoPorterEvent = kDemoCampGuardEvent + 1;
// The herald of a campaign city's square (NPC row 8, on kDemoHeraldMap, city 17): the board NPC of
// notice-board place 1 (event id 500567), so that meeting him opens the board's recruitment and
// battle notices. The battle notice runs his talk (event kDemoHeraldEvent); the recruitment notice
// runs place 0's, the village head's talk.
inline constexpr std::uint16_t kDemoHeraldMap = 1700;
inline constexpr std::uint16_t kDemoHeraldNpc = 8;
inline constexpr std::int32_t kDemoHeraldEventId = 500567;
inline constexpr std::uint16_t kDemoHeraldEvent = kDemoPorterEvent + 1;
// The stable yard: kDemoYardMap, a cave ground outside city 1's walls (its sub-scene 51), where war
// steeds walk beside their owners and the outskirts' scene lets a player ride one; and
// kDemoStableMap, city 1's stable (sub-scene 14), where steeds walk beside their owners too but are
// not ridden, and where the groom (NPC row 9) stands: his talk offers boarding the war steed (the
// service window 202, which boards only in a stable) or claiming one (201).
inline constexpr std::uint16_t kDemoYardMap = 151;
inline constexpr std::uint16_t kDemoStableMap = 114;
inline constexpr std::uint16_t kDemoGroomNpc = 9;
inline constexpr std::int32_t kDemoGroomEventId = 540004;
inline constexpr std::uint16_t kDemoGroomEvent = kDemoHeraldEvent + 1;
struct DemoMiniGame {
  const char* label;  // the choice's Big5 text
  int type;           // the mini-game type, or the direct request of a code-40 step
  int code = 41;      // the step's action: 41 starts a mini-game, 40 a direct request
};
const std::vector<DemoMiniGame>& DemoMiniGames();
// The idle lines of the village head (NPC row 1) and Xiaocui (row 2), Big5, in the order they are
// said in turn; empty for another row.
std::vector<std::string> DemoIdleLines(int npc);
struct DemoEventArchives {
  Bytes evt1;
  Bytes evt2;
  Bytes quiz;  // dat\evta.dat
};
// Made once a run for each map number.
const DemoEventArchives& EventArchive_Demo(std::uint16_t map);

}  // namespace qel::test
