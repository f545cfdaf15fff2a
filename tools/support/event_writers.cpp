/*
 * Builds the binary event tables of a demo install and packs them into archives. Free functions
 * turn lists of specs into fixed-width records, a text book collects the dialogues and notes those
 * records refer to by number, and an archive writer packs each table under its entry name. The
 * demo builder uses all three in turn: it fills the book first, puts the numbers it gets back into
 * script rows, appends steps and event rows in matching order, and writes the tables last. Steps,
 * dialogues, texts and pieces are numbered from 1, events from 0, so adding anything in the middle
 * renumbers what follows. The finished archives are kept per map for the rest of the run.
 */
#include "support/event_writers.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "support/demo_faces.h"
#include "support/lzss_packer.h"

namespace qel::test {

// Lays the rows end to end with no header or count, 29 bytes each: 9 up to the scene, 8 for the
// rectangle and 12 for the rest. The order of the writes is the file format, so a field can't be
// moved here without moving it for the reader too.
Bytes EventRowBytes(const std::vector<EventRowSpec>& rows) {
  ByteWriter w;
  for (const EventRowSpec& r : rows) {
    w.I32(r.id), w.U8(r.kind), w.I16(r.subKind), w.U16(r.scene);
    w.U16(r.x1), w.U16(r.y1), w.U16(r.x2), w.U16(r.y2);
    w.I32(r.subject), w.I16(r.markKind), w.U8(r.tableSet), w.I32(r.firstStep), w.U8(r.stepCount);
  }
  return w.Take();
}

// A step takes 22 bytes: 7 of data and 15 of zeros that the specs have no fields for. The padding
// has to stay, or the steps after the first would be found at the wrong place.
Bytes EventStepBytes(const std::vector<EventStepSpec>& steps) {
  ByteWriter w;
  for (const EventStepSpec& s : steps) w.U8(s.code), w.U16(s.key), w.I32(s.hasConditions), w.Zeros(15);
  return w.Take();
}

// Each row is a 12-byte head followed by the whole operand array of the spec, unused operands
// included, so that all rows come out equally long. The step key is a single byte here, although
// the step table holds it in two; keys must therefore stay at 255 or below.
Bytes ScriptRowBytes(const std::vector<ScriptRowSpec>& rows) {
  ByteWriter w;
  for (const ScriptRowSpec& r : rows) {
    w.I32(r.eventId), w.Zeros(2), w.U8(r.stepKey), w.U8(r.rowKind), w.I32(r.code);
    for (std::int32_t v : r.p) w.I32(v);
  }
  return w.Take();
}

// One notice is 13 bytes. Its text is given by number, as returned by EventTextBook::Text, and not
// as a string.
Bytes TimedNoticeBytes(const std::vector<TimedNoticeSpec>& notices) {
  ByteWriter w;
  for (const TimedNoticeSpec& n : notices)
    w.U16(n.calendar), w.U8(n.month), w.U8(n.day), w.U8(n.hour), w.I32(n.textNo), w.U8(n.scope), w.U8(n.style),
        w.U16(n.map);
  return w.Take();
}

// One record is 18 bytes and ties an NPC to its event twice: by event number, which is the row's
// place in the event table, and by event id. Both have to name the same row.
Bytes NpcEventBytes(const std::vector<NpcEventSpec>& records) {
  ByteWriter w;
  for (const NpcEventSpec& r : records)
    w.I32(r.npc), w.U16(r.map), w.U16(r.position), w.U16(r.eventNo), w.I32(r.eventId), w.I32(r.chatNo);
  return w.Take();
}

// Writes rows of 52 bytes by offset instead of in sequence, because the name sits between fields 1
// and 2. Rows carry no number of their own; the demo data counts on their order within the map's
// entry.
Bytes NpcRowBytes(const std::vector<NpcRowSpec>& rows) {
  // Offset and width of fields 1..25 of the attribute row; the name's short string sits at 2.
  struct Field {
    // The width is in bytes: 1, 2 or 4 for the real fields.
    int offset, width;
  };
  // Entry 0 is an empty filler so that the index equals the field number. Field 1 ends at byte 2,
  // the name's length and ten characters take bytes 2 to 12, and field 2 goes on at 13. From there
  // the fields join without gaps up to byte 51, so a changed width shifts every offset after it.
  static constexpr std::array<Field, 26> kFields{{{0, 0},  {0, 2},  {13, 2}, {15, 2}, {17, 4}, {21, 2}, {23, 2},
                                                  {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 2}, {32, 2},
                                                  {34, 1}, {35, 2}, {37, 2}, {39, 1}, {40, 1}, {41, 1}, {42, 1},
                                                  {43, 4}, {47, 1}, {48, 2}, {50, 1}, {51, 1}}};
  Bytes out;
  for (const NpcRowSpec& r : rows) {
    Bytes row(52, 0);
    // The limit counts bytes, not characters: five double-byte characters fill the name. Longer
    // names are cut, and what a shorter one leaves free stays zero.
    const std::size_t len = std::min<std::size_t>(r.name.size(), 10);
    row[2] = static_cast<std::uint8_t>(len);
    for (std::size_t i = 0; i < len; ++i) row[3 + i] = static_cast<std::uint8_t>(r.name[i]);
    // Stores each field low byte first and drops whatever exceeds its width. With 20202 (hex 4EEA)
    // in field 2, byte 13 gets EA and byte 14 gets 4E. The cast to an unsigned type keeps the
    // shift well defined for negative values.
    for (std::size_t k = 1; k < kFields.size(); ++k)
      for (int b = 0; b < kFields[k].width; ++b)
        row[static_cast<std::size_t>(kFields[k].offset + b)] =
            static_cast<std::uint8_t>(static_cast<std::uint64_t>(r.fields[k]) >> (8 * b));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Cuts a text into pieces of six bytes, each stored as a length byte and six bytes padded with
// zeros, and returns the number of the first piece with the piece count. A text of 13 bytes gives
// pieces of 6, 6 and 1. The count is returned in one byte, so a text may have at most 255 pieces,
// which is 1530 bytes.
std::pair<std::int32_t, std::uint8_t> EventTextBook::Pieces(const std::string& text) {
  // Piece numbers start at 1: with ten pieces stored already, this text begins at 11. It must be
  // taken before the loop's count is added.
  const std::int32_t first = pieceCount_ + 1;
  int count = 0;
  std::size_t at = 0;
  // The test stands at the end so that an empty text still gets one piece of length 0. Its first
  // piece number then belongs to it alone and not to the next text.
  do {
    const std::string piece = at < text.size() ? text.substr(at, 6) : std::string();
    pieces_.push_back(static_cast<std::uint8_t>(piece.size()));
    for (std::size_t i = 0; i < 6; ++i) pieces_.push_back(i < piece.size() ? static_cast<std::uint8_t>(piece[i]) : 0);
    ++count;
    at += 6;
  } while (at < text.size());
  pieceCount_ += count;
  return {first, static_cast<std::uint8_t>(count)};
}

int EventTextBook::Dialogue(const std::vector<Line>& lines) {
  ByteWriter index;
  // The first line's number is read here, before the loop below raises the counter.
  index.I32(lines_ + 1), index.U8(static_cast<std::uint8_t>(lines.size()));
  const Bytes i = index.Take();
  dialogueIndex_.insert(dialogueIndex_.end(), i.begin(), i.end());
  for (const Line& line : lines) {
    // Pieces appends to the shared piece table at once, so the lines' texts lie there in the order
    // of the dialogue.
    const auto [first, count] = Pieces(line.text);
    ByteWriter w;
    w.U8(line.attribute), w.I32(first), w.U8(count);
    const Bytes b = w.Take();
    dialogueLines_.insert(dialogueLines_.end(), b.begin(), b.end());
    ++lines_;
  }
  return ++dialogues_;
}

// Texts have their own numbering, separate from the dialogues, but share the piece table with
// them. A number returned here means nothing in an operand that expects a dialogue, and the other
// way round.
int EventTextBook::Text(const std::string& text) {
  const auto [first, count] = Pieces(text);
  ByteWriter w;
  w.I32(first), w.U8(count);
  const Bytes b = w.Take();
  textIndex_.insert(textIndex_.end(), b.begin(), b.end());
  return ++texts_;
}

// Builds records of 207 bytes: two zero bytes, the question in 121 and four answers in 21 each,
// every field led by its length. The texts are masked with a key from the settings, so the same
// setting must be in force where the file is read.
Bytes QuizFileBytes(const std::vector<QuizSpec>& records) {
  const std::uint8_t key = GetSettings().quizTextKey;
  Bytes out;
  for (const QuizSpec& q : records) {
    Bytes rec(207, 0);
    auto field = [&](std::size_t offset, std::size_t width, const std::string& text) {
      const std::size_t len = std::min(text.size(), width);
      // Runs over the full width, the length byte and the padding included, so unused places hold
      // the mask and not zeros. The mask starts anew at the key in each field and goes up by one
      // per byte, wrapping at 256: with a key of 200, byte 60 is masked with 4.
      for (std::size_t k = 0; k <= width; ++k) {
        const std::uint8_t plain = k == 0 ? static_cast<std::uint8_t>(len) : k <= len ? static_cast<std::uint8_t>(text[k - 1]) : 0;
        rec[offset + k] = static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>(key + k));
      }
    };
    field(2, 120, q.question);
    // The answers start at 123, 144, 165 and 186; the last one ends at byte 206, the end of the
    // record.
    for (std::size_t a = 0; a < 4; ++a) field(123 + 21 * a, 20, q.answers[a]);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

// Takes the tables as they stand at the moment of the call. Dialogues and texts added to the book
// afterwards don't reach the archive, so this comes after the last of them.
EventArchiveWriter& EventArchiveWriter::AddTexts(const EventTextBook& book) {
  return Add("ok_k4", book.DialogueIndex()).Add("ok_k5", book.DialogueLines()).Add("ok_k6", book.TextIndex()).Add("ok_k7", book.TextPieces());
}

// Packs the table before storing it, so callers hand over plain bytes. Returning the writer itself
// lets the calls be chained up to Build.
EventArchiveWriter& EventArchiveWriter::Add(std::string name, const Bytes& unpacked) {
  mrg_.Add(std::move(name), Lzss_Pack(unpacked));
  return *this;
}

// Stores the bytes untouched, for content that is already in its final form. Plain table bytes
// belong in Add, which packs them.
EventArchiveWriter& EventArchiveWriter::AddRaw(std::string name, Bytes stored) {
  mrg_.Add(std::move(name), std::move(stored));
  return *this;
}

}  // namespace qel::test

namespace qel::test {

namespace {

// 歡迎來到比武場，[[旅人]]。
constexpr const char* kHello = "\xC5\x77\xAA\xEF\xA8\xD3\xA8\xEC\xA4\xF1\xAA" "Z\xB3\xF5\xA1\x41[[\xAE\xC8\xA4\x48]]\xA1\x43";
// 請問村裡有什麼需要幫忙的嗎？
constexpr const char* kAsk = "\xBD\xD0\xB0\xDD\xA7\xF8\xB8\xCC\xA6\xB3\xA4\xB0\xBB\xF2\xBB\xDD\xAD\x6E\xC0\xB0\xA6\xA3\xAA\xBA\xB6\xDC\xA1\x48";
// 湖邊的[[稻草人]]倒了，你能幫忙扶起來嗎？
constexpr const char* kTask = "\xB4\xF2\xC3\xE4\xAA\xBA[[\xBD\x5F\xAF\xF3\xA4\x48]]\xAD\xCB\xA4\x46\xA1\x41\xA7\x41\xAF\xE0\xC0\xB0\xA6\xA3\xA7\xDF\xB0\x5F\xA8\xD3\xB6\xDC\xA1\x48";
// 好，交給我~^下次吧~^
constexpr const char* kChoice = "\xA6\x6E\xA1\x41\xA5\xE6\xB5\xB9\xA7\xDA~^\xA4\x55\xA6\xB8\xA7\x61~^";
// 那就下次再說吧，路上小心。
constexpr const char* kLater = "\xA8\xBA\xB4\x4E\xA4\x55\xA6\xB8\xA6\x41\xBB\xA1\xA7\x61\xA1\x41\xB8\xF4\xA4\x57\xA4\x70\xA4\xDF\xA1\x43";
// 稻草人扶好了！多謝 ok_004 相助。
constexpr const char* kThanks = "\xBD\x5F\xAF\xF3\xA4\x48\xA7\xDF\xA6\x6E\xA4\x46\xA1\x49\xA6\x68\xC1\xC2 ok_004 \xAC\xDB\xA7\x55\xA1\x43";
// 村長的委託完成了
constexpr const char* kDone = "\xA7\xF8\xAA\xF8\xAA\xBA\xA9\x65\xB0\x55\xA7\xB9\xA6\xA8\xA4\x46";
// 事情沒有辦成
// 我這裡有幾道[[算術題]]，要不要試試？
constexpr const char* kQuizAsk = "\xA7\xDA\xB3\x6F\xB8\xCC\xA6\xB3\xB4\x58\xB9\x44[[\xBA\xE2\xB3\x4E\xC3\x44]]\xA1\x41\xAD\x6E\xA4\xA3\xAD\x6E\xB8\xD5\xB8\xD5\xA1\x48";
// 好，來吧~^不了~^
constexpr const char* kQuizChoice = "\xA6\x6E\xA1\x41\xA8\xD3\xA7\x61~^\xA4\xA3\xA4\x46~^";
// 答得好！果然聰明。
constexpr const char* kQuizPassed = "\xB5\xAA\xB1\x6F\xA6\x6E\xA1\x49\xAA\x47\xB5\x4D\xC1\x6F\xA9\xFA\xA1\x43";
// 再接再厲吧。
constexpr const char* kQuizFailed = "\xA6\x41\xB1\xB5\xA6\x41\xBC\x46\xA7\x61\xA1\x43";
// 想試的時候再來找我。
constexpr const char* kQuizNo = "\xB7\x51\xB8\xD5\xAA\xBA\xAE\xC9\xAD\xD4\xA6\x41\xA8\xD3\xA7\xE4\xA7\xDA\xA1\x43";
// 小翠的問答過關了
constexpr const char* kQuizDone = "\xA4\x70\xBB\x41\xAA\xBA\xB0\xDD\xB5\xAA\xB9\x4C\xC3\xF6\xA4\x46";
// The notepad's notes of the two errands: 扶稻草人 / 替村長扶好了稻草人。 and 小翠的問答 / 答對了小翠的算術題。
constexpr const char* kNoteScarecrow = "\xA7\xDF\xBD\x5F\xAF\xF3\xA4\x48";
// The title and the body of a note are separate texts; the row that ends the errand names both, in
// operands 2 and 3.
constexpr const char* kNoteScarecrowText =
    "\xB4\xC0\xA7\xF8\xAA\xF8\xA7\xDF\xA6\x6E\xA4\x46\xBD\x5F\xAF\xF3\xA4\x48\xA1\x43";
constexpr const char* kNoteQuiz = "\xA4\x70\xBB\x41\xAA\xBA\xB0\xDD\xB5\xAA";
constexpr const char* kNoteQuizText =
    "\xB5\xAA\xB9\xEF\xA4\x46\xA4\x70\xBB\x41\xAA\xBA\xBA\xE2\xB3\x4E\xC3\x44\xA1\x43";
// 算術：
constexpr const char* kQuizPrefix = "\xBA\xE2\xB3\x4E\xA1\x47";
//  加 
constexpr const char* kPlus = " \xA5\x5B ";
//  等於多少？
constexpr const char* kEquals = " \xB5\xA5\xA9\xF3\xA6\x68\xA4\xD6\xA1\x48";
// 小翠
constexpr const char* kCui = "\xA4\x70\xBB\x41";
// Goes into the one row of kind 3 in the demo, which stands under the village head's "gladly" key
// beside the server action and its confirmation.
constexpr const char* kFailed = "\xA8\xC6\xB1\xA1\xA8\x53\xA6\xB3\xBF\xEC\xA6\xA8";
// The villagers' idle lines, said in turn (their rows' field 19 is 2), so that a return to the
// village goes on with the next one: 今年的收成不錯啊。 / 村外最近不太平，小心野狼。 /
// 年輕人，多到處走走看看。 / 有事就來找我商量吧。
constexpr const char* kHeadChat1 = "\xA4\xB5\xA6~\xAA\xBA\xA6\xAC\xA6\xA8\xA4\xA3\xBF\xF9\xB0\xDA\xA1" "C";
// The literal is broken before a letter from A to F, because a hex escape takes in all hex digits
// that follow it: written together, the escape A1 and the letter A would be read as one number too
// large for a char. Letters such as p or T end the escape by themselves and need no break.
constexpr const char* kHeadChat2 = "\xA7\xF8\xA5~\xB3\xCC\xAA\xF1\xA4\xA3\xA4\xD3\xA5\xAD\xA1" "A\xA4p\xA4\xDF\xB3\xA5\xAFT\xA1" "C";
constexpr const char* kHeadChat3 = "\xA6\x7E\xBB\xB4\xA4\x48\xA1\x41\xA6\x68\xA8\xEC\xB3\x42\xA8\xAB\xA8\xAB\xAC\xDD\xAC\xDD\xA1\x43";
constexpr const char* kHeadChat4 = "\xA6\xB3\xA8\xC6\xB4\x4E\xA8\xD3\xA7\xE4\xA7\xDA\xB0\xD3\xB6\x71\xA7\x61\xA1\x43";
// 有誰要來猜謎嗎？ / 我最喜歡出題目了！ / 答對三題就算過關喔。 / 今天的題目可不簡單呢！
constexpr const char* kCuiChat1 = "\xA6\xB3\xBD\xD6\xADn\xA8\xD3\xB2q\xC1\xBC\xB6\xDC\xA1H";
constexpr const char* kCuiChat2 = "\xA7\xDA\xB3\xCC\xB3\xDF\xC5w\xA5X\xC3" "D\xA5\xD8\xA4" "F\xA1I";
constexpr const char* kCuiChat3 = "\xB5\xAA\xB9\xEF\xA4\x54\xC3\x44\xB4\x4E\xBA\xE2\xB9\x4C\xC3\xF6\xB3\xE1\xA1\x43";
constexpr const char* kCuiChat4 = "\xA4\xB5\xA4\xD1\xAA\xBA\xC3\x44\xA5\xD8\xA5\x69\xA4\xA3\xC2\xB2\xB3\xE6\xA9\x4F\xA1\x49";

// Field 19 of an NPC's row: its idle lines are said in turn.
constexpr std::int64_t kChatterInTurn = 2;

// The repairer: 武器防具磨損了嗎？我這裡可以修理。 / 當場修理~^委託修理~^ / 修理要備齊材料喔。
constexpr const char* kRepairerName = "\xAD\xD7\xB2\x7A\xAE\x76";  // 修理師
constexpr const char* kRepairAsk =
    "\xAA\x5A\xBE\xB9\xA8\xBE\xA8\xE3\xBF\x69\xB7\x6C\xA4\x46\xB6\xDC\xA1\x48\xA7\xDA\xB3\x6F\xB8\xCC\xA5\x69\xA5\x48\xAD\xD7\xB2\x7A\xA1\x43";
// Here the mark after each choice is written as 7E 5E, the same two characters as the "~^" in the
// other choices. The number of marked choices has to match the number of keys in the dialogue's
// row.
constexpr const char* kRepairChoice = "\xB7\xED\xB3\xF5\xAD\xD7\xB2\x7A\x7E\x5E\xA9\x65\xB0\x55\xAD\xD7\xB2\x7A\x7E\x5E";
constexpr const char* kRepairChat = "\xAD\xD7\xB2\x7A\xAD\x6E\xB3\xC6\xBB\xF4\xA7\xF7\xAE\xC6\xB3\xE1\xA1\x43";
// Keys belong to one event and may be used again in another, as 2 and 3 are for the porter master
// and the groom. Key 1 is taken in each of these talks by its opening step.
constexpr std::uint8_t kRepairCounterKey = 12, kRepairOrderKey = 13;

// The game master (NPC row 4): 村裡的小遊戲，想試哪一樣？ with a choice of the mini-games, five a
// page; 贏了！真有本事。 after a win, 沒關係，下次再來。 after a loss.
constexpr const char* kGameMasterName = "\xB9\x43\xC0\xB8\xAE\x76\xB3\xC5";  // 遊戲師傅
constexpr const char* kGameAsk = "\xA7\xF8\xB8\xCC\xAA\xBA\xA4\x70\xB9\x43\xC0\xB8\xA1\x41\xB7\x51\xB8\xD5\xAD\xFE\xA4\x40\xBC\xCB\xA1\x48";
constexpr const char* kGameWon = "\xC4\xB9\xA4\x46\xA1\x49\xAF\x75\xA6\xB3\xA5\xBB\xA8\xC6\xA1\x43";
constexpr const char* kGameLost = "\xA8\x53\xC3\xF6\xAB\x59\xA1\x41\xA4\x55\xA6\xB8\xA6\x41\xA8\xD3\xA1\x43";
constexpr const char* kGameDone = "\xA4\x70\xB9\x43\xC0\xB8\xB9\x4C\xC3\xF6\xA4\x46";  // 小遊戲過關了
constexpr const char* kGameNextPage = "\xA4\x55\xA4\x40\xAD\xB6";  // 下一頁
// The keys of the game master's event are kept in separate ranges: games from 20 on, follow-up
// pages from 51 on (50 plus the page's index), and the two outcomes at 60 and 61. Fourteen games
// use 20 to 33; up to 30 fit before the games would run into the page keys.
constexpr std::uint8_t kGameWonKey = 60, kGameLostKey = 61, kGameFirstKey = 20, kGamePageKey = 50;
// The first value is the code of a script row that opens a service; the other two are services,
// passed as that row's first operand.
constexpr std::int32_t kServiceRow = 37, kCounterService = 25, kOrderService = 60;

// The city office's clerk (NPC row 5, standing in the office): his service opens the city's
// function menu. 功曹 / 城池政務請找我辦理。
constexpr const char* kClerkName = "\xA5\x5C\xB1\xE4";
constexpr const char* kClerkChat = "\xAB\xB0\xA6\xC0\xAC\x46\xB0\xC8\xBD\xD0\xA7\xE4\xA7\xDA\xBF\xEC\xB2\x7A\xA1\x43";
constexpr std::int32_t kCityOfficeService = 31;

// The camp guard (NPC row 6, standing in the office): 營門衛兵 / 義勇軍的營地就在這裡，要進哪一座營地？
// with the choice 進入營地~^本軍營地~^本城營地~^ / 營門有我看守，閒人勿近。
constexpr const char* kGuardName = "\xC0\xE7\xAA\xF9\xBD\xC3\xA7\x4C";
constexpr const char* kGuardAsk =
    "\xB8\x71\xAB\x69\xAD\x78\xAA\xBA\xC0\xE7\xA6\x61\xB4\x4E\xA6\x62\xB3\x6F\xB8\xCC\xA1\x41\xAD\x6E\xB6\x69\xAD\xFE\xA4\x40\xAE\x79"
    "\xC0\xE7\xA6\x61\xA1\x48";
constexpr const char* kGuardChoice =
    "\xB6\x69\xA4\x4A\xC0\xE7\xA6\x61\x7E\x5E\xA5\xBB\xAD\x78\xC0\xE7\xA6\x61\x7E\x5E\xA5\xBB\xAB\xB0\xC0\xE7\xA6\x61\x7E\x5E";
constexpr const char* kGuardChat = "\xC0\xE7\xAA\xF9\xA6\xB3\xA7\xDA\xAC\xDD\xA6\x75\xA1\x41\xB6\xA2\xA4\x48\xA4\xC5\xAA\xF1\xA1\x43";
// A row of this code carries the request's number in its first operand. The last two entries of
// the mini-game list use the same code.
constexpr std::int32_t kDirectRequestRow = 40;
// The choices' keys; each step sends the direct request of its number.
constexpr std::uint8_t kCampEntryKey = 80, kOwnCampKey = 81, kCityCampKey = 82;
// The porter master: 腳伕頭 / 腳伕可以替你自動工作，僱用一日一百兩。 / 僱用腳伕一日~^工作設定~^
// 傳令兵 (the herald), 戰場已經開啟，各路人馬請往城外集結！, 國戰戰報請看公佈欄。
constexpr const char* kHeraldName = "\xB6\xC7\xA5O\xA7L";
constexpr const char* kHeraldTalk =
    "\xBE\xD4\xB3\xF5\xA4w\xB8g\xB6}\xB1\xD2\xA1" "A\xA6U\xB8\xF4\xA4H\xB0\xA8\xBD\xD0\xA9\xB9\xAB\xB0\xA5~\xB6\xB0\xB5\xB2\xA1I";
constexpr const char* kHeraldChat = "\xB0\xEA\xBE\xD4\xBE\xD4\xB3\xF8\xBD\xD0\xAC\xDD\xA4\xBD\xA7G\xC4\xE6\xA1" "C";
constexpr const char* kPorterMasterName = "\xB8\x7D\xA5\xED\xC0\x59";
constexpr const char* kPorterAsk =
    "\xB8\x7D\xA5\xED\xA5\x69\xA5\x48\xB4\xC0\xA7\x41\xA6\xDB\xB0\xCA\xA4\x75\xA7\x40\xA1\x41\xB9\xB5\xA5\xCE\xA4\x40\xA4\xE9"
    "\xA4\x40\xA6\xCA\xA8\xE2\xA1\x43";
constexpr const char* kPorterChoice = "\xB9\xB5\xA5\xCE\xB8\x7D\xA5\xED\xA4\x40\xA4\xE9~^\xA4\x75\xA7\x40\xB3\x5D\xA9\x77~^";
// The keys follow the order of the choices in the text above: the first choice leads to the hire,
// the second to the settings.
constexpr std::uint8_t kPorterHireKey = 2, kPorterSettingsKey = 3;
constexpr std::int32_t kPorterHireService = 101, kPorterSettingsService = 107;
// The groom: 馬夫 / 你的戰騎要寄放在馬廄，還是領回？ / 寄放戰騎~^領取戰騎~^ / 戰騎在馬廄歇著，隨時來領。
constexpr const char* kGroomName = "\xB0\xA8\xA4\xD2";
constexpr const char* kGroomAsk =
    "\xA7\x41\xAA\xBA\xBE\xD4\xC3\x4D\xAD\x6E\xB1\x48\xA9\xF1\xA6\x62\xB0\xA8\xB4\x5C\xA1\x41\xC1\xD9\xAC\x4F"
    "\xBB\xE2\xA6\x5E\xA1\x48";
constexpr const char* kGroomChoice = "\xB1\x48\xA9\xF1\xBE\xD4\xC3\x4D~^\xBB\xE2\xA8\xFA\xBE\xD4\xC3\x4D~^";
constexpr const char* kGroomChat =
    "\xBE\xD4\xC3\x4D\xA6\x62\xB0\xA8\xB4\x5C\xB7\xB2\xB5\xDB\xA1\x41\xC0\x48\xAE\xC9\xA8\xD3\xBB\xE2\xA1\x43";
// Again in the order of the choices: boarding first, then the claim.
constexpr std::uint8_t kGroomBoardKey = 2, kGroomClaimKey = 3;
constexpr std::int32_t kSteedBoardService = 202, kSteedClaimService = 201;

}  // namespace

// Gives the idle lines of NPCs 1 and 2 in the same order as their chat dialogues in the archive,
// so a test can compare what is said with this list. Any other number gives an empty list. Change
// a line's place here and in the dialogue together.
std::vector<std::string> DemoIdleLines(int npc) {
  if (npc == 1) return {kHeadChat1, kHeadChat2, kHeadChat3, kHeadChat4};
  if (npc == 2) return {kCuiChat1, kCuiChat2, kCuiChat3, kCuiChat4};
  return {};
}

// Each entry holds a label for the choice, a value for the row's first operand and, for some, the
// row's code; the others take the struct's default. A game's place in the list decides its page
// and its key, so the sixth entry (index 5) opens the second page under key 25. Append new games
// at the end to keep the existing keys.
const std::vector<DemoMiniGame>& DemoMiniGames() {
  // 打鐵, 快打鐵 (smithing, the faster smith), 開鎖, 難鎖 (lock-picking, the harder lock), 透視,
  // 難透視 (see-through, the longer shuffle), 超渡 (the ritual), 潛行, 快潛行 (cart crossing, the
  // faster carts), 竊聽, 聽古詩 (eavesdropping, the classical texts), 落球對戰 (the ball duel), 賭桌 (a seat
  // at the dice table: a direct request, answered by the practice casino), 帶兵量 (the troops led
  // and the most that may be led: the war support list's direct request)
  static const std::vector<DemoMiniGame> games{
      {"\xA5\xB4\xC5\x4B", 1},
      {"\xA7\xD6\xA5\xB4\xC5\x4B", 11},
      {"\xB6\x7D\xC2\xEA", 2},
      {"\xC3\xF8\xC2\xEA", 12},
      {"\xB3\x7A\xB5\xF8", 6},
      {"\xC3\xF8\xB3\x7A\xB5\xF8", 16},
      {"\xB6\x57\xB4\xE7", 5},
      {"\xBC\xE7\xA6\xE6", 4},
      {"\xA7\xD6\xBC\xE7\xA6\xE6", 14},
      {"\xC5\xD1\xC5\xA5", 3},
      {"\xC5\xA5\xA5\x6A\xB8\xD6", 13},
      {"\xB8\xA8\xB2\x79\xB9\xEF\xBE\xD4", 99},
      {"\xBD\xE4\xAE\xE0", 21, 40},
      {"\xB1" "a\xA7L\xB6q", 204, 40},
  };
  return games;
}

static DemoEventArchives MakeEventArchive_Demo(std::uint16_t map) {
  // The clerk's row (7) and the camp exit's (8, the settings' camp-exit event) follow the game
  // master's.
  DemoEventArchives out;
  // The gate (a post station) stands in from the map's corner, so that its mark's label on the
  // overview map (ten pixels up and left of the mark) falls on the terrain, not on the frame.
  EventRowSpec gate{.id = 100001, .kind = 1, .subKind = 1, .scene = map, .x1 = 120, .y1 = 160, .x2 = 200,
                    .y2 = 240, .subject = map, .markKind = 13, .tableSet = 2, .firstStep = 1, .stepCount = 1};
  // The one row with table set 1: its two steps and its script row are written to the first
  // archive at the end, while the other rows find theirs in the second. Its first step is
  // therefore 1, just like the gate's, without a clash.
  EventRowSpec work{.id = 310000, .kind = 1, .subKind = 15, .scene = map, .x1 = 200, .y1 = 200, .x2 = 320,
                    .y2 = 280, .tableSet = 1, .firstStep = 1, .stepCount = 2};
  // The village head's talk: a dialogue ending in a choice; "gladly" is a step the server
  // confirms, after which the head thanks the player; "not now" says goodbye.
  EventRowSpec talk{.id = 500566, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 2, .stepCount = 4};
  // Xiaocui's quiz: "gladly" starts six questions; the result resumes the success or failure key.
  EventRowSpec quiz{.id = 510001, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 6, .stepCount = 5};
  // The repairer: a choice between the counter and an order, each opening the repair form.
  EventRowSpec repair{.id = 520001, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 11, .stepCount = 3};
  // The 0 for the first step is only held until the game master's steps are in place, as their
  // number depends on the list of games. The real value is set further down, before the row is
  // copied into the table.
  EventRowSpec clerk{.id = kDemoClerkEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 0, .stepCount = 1};
  // The militia camp's way out: one step that only the server carries out (it leads the
  // character back to the village).
  EventRowSpec campExit{.id = kDemoCampExitEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 0, .stepCount = 1};
  // Step 14 is the last of the fixed list below. The ranges given by hand up to here (1, 2 to 5, 6
  // to 10, 11 to 13, 14) must be kept in line with that list.
  EventRowSpec shop{.id = kDemoShopEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2, .firstStep = 14, .stepCount = 1};
  EventTextBook book;
  // A dialogue that ends in a choice has the choices as its last line, with attribute 1. The
  // returned number goes into the first operand of a row of code 10.
  const int welcome = book.Dialogue({{2, kHello}, {0, kAsk}, {2, kTask}, {1, kChoice}});
  const int later = book.Dialogue({{2, kLater}});
  const int thanks = book.Dialogue({{2, kThanks}});
  // This must remain the first text put into the book: the timed notice at the end refers to it by
  // the fixed number 1.
  const int done = book.Text(kDone);
  const int failed = book.Text(kFailed);
  const int quizAsk = book.Dialogue({{2, kQuizAsk}, {1, kQuizChoice}});
  const int quizPassed = book.Dialogue({{2, kQuizPassed}});
  const int quizFailed = book.Dialogue({{2, kQuizFailed}});
  const int quizNo = book.Dialogue({{2, kQuizNo}});
  const int quizDone = book.Text(kQuizDone);
  const int noteScarecrow = book.Text(kNoteScarecrow);
  const int noteScarecrowText = book.Text(kNoteScarecrowText);
  const int noteQuiz = book.Text(kNoteQuiz);
  const int noteQuizText = book.Text(kNoteQuizText);
  const int headChat = book.Dialogue({{2, kHeadChat1}, {2, kHeadChat2}, {2, kHeadChat3}, {2, kHeadChat4}});
  const int cuiChat = book.Dialogue({{2, kCuiChat1}, {2, kCuiChat2}, {2, kCuiChat3}, {2, kCuiChat4}});
  const int repairAsk = book.Dialogue({{2, kRepairAsk}, {1, kRepairChoice}});
  const int repairChat = book.Dialogue({{2, kRepairChat}});
  const int clerkChat = book.Dialogue({{2, kClerkChat}});
  const int guardAsk = book.Dialogue({{2, kGuardAsk}, {1, kGuardChoice}});
  const int guardChat = book.Dialogue({{2, kGuardChat}});
  // The game master's pages: five games each, then the next page while more follow.
  const std::vector<DemoMiniGame>& games = DemoMiniGames();
  // Rows and steps are gathered side by side, with one step for each key. The rows may outnumber
  // the steps, since the winning key has two rows but a single step.
  std::vector<ScriptRowSpec> gameRows;
  std::vector<EventStepSpec> gameSteps;
  // Rounds up: 14 games give (14 + 4) / 5 = 3 pages, the last with four games.
  const int pages = static_cast<int>((games.size() + 4) / 5);
  for (int page = 0; page < pages; ++page) {
    std::string choices;
    std::vector<std::int32_t> keys;
    // Choices and keys grow together in this loop, so the n-th label always belongs to the n-th
    // key. On the third page g runs from 10 to 13.
    for (std::size_t g = static_cast<std::size_t>(page) * 5; g < games.size() && g < static_cast<std::size_t>(page) * 5 + 5; ++g) {
      choices += std::string(games[g].label) + "~^";
      keys.push_back(kGameFirstKey + static_cast<std::int32_t>(g));
    }
    // Adds the way to the following page, key 51 on the first page and 52 on the second. The last
    // page gets none, as no step would answer to its key.
    if (page + 1 < pages) {
      choices += std::string(kGameNextPage) + "~^";
      keys.push_back(kGamePageKey + page + 1);
    }
    const int ask = book.Dialogue({{2, kGameAsk}, {1, choices}});
    // The first page is the event's opening and takes key 1; the later ones take the keys that the
    // choice of the page before them points to.
    ScriptRowSpec r{.eventId = kDemoGameEventId, .stepKey = static_cast<std::uint8_t>(page == 0 ? 1 : kGamePageKey + page),
                    .rowKind = 2, .code = 10};
    r.p[0] = ask;
    // Places of the choice keys in the operand array, counted from 0; place 0 holds the dialogue.
    // They aren't contiguous: the fifth and sixth choices go to 10 and 11. Six places are just
    // enough for five games and the next page, so a longer page would need more of them.
    static constexpr std::size_t kChoiceParam[] = {1, 2, 3, 4, 10, 11};
    for (std::size_t k = 0; k < keys.size(); ++k) r.p[kChoiceParam[k]] = keys[k];
    gameRows.push_back(r);
    gameSteps.push_back({.code = static_cast<std::uint8_t>(page == 0 ? 0 : 222),
                         .key = static_cast<std::uint16_t>(page == 0 ? 1 : kGamePageKey + page)});
  }
  for (std::size_t g = 0; g < games.size(); ++g) {
    const auto key = static_cast<std::uint8_t>(kGameFirstKey + g);
    ScriptRowSpec r{.eventId = kDemoGameEventId, .stepKey = key, .rowKind = 2, .code = games[g].code};
    r.p[0] = games[g].type;
    // Only a row of code 41 comes back with an outcome and gets the keys to resume at: places 1
    // and 6, the same as operands 2 and 7 in the quiz's row. Direct requests have no follow-up
    // step.
    if (games[g].code == 41) r.p[1] = kGameWonKey, r.p[6] = kGameLostKey;
    gameRows.push_back(r);
    gameSteps.push_back({.code = 222, .key = key});
  }
  const int gameWon = book.Dialogue({{2, kGameWon}});
  const int gameLost = book.Dialogue({{2, kGameLost}});
  const int gameDone = book.Text(kGameDone);
  gameRows.push_back({.eventId = kDemoGameEventId, .stepKey = kGameWonKey, .rowKind = 2, .code = 10, .p = {gameWon}});
  // A second row under the winning key, after the one with the dialogue. Losing has only a
  // dialogue, so just a win reports the errand as done.
  gameRows.push_back({.eventId = kDemoGameEventId, .stepKey = kGameWonKey, .rowKind = 2, .code = 42, .p = {gameDone}});
  gameRows.push_back({.eventId = kDemoGameEventId, .stepKey = kGameLostKey, .rowKind = 2, .code = 10, .p = {gameLost}});
  gameSteps.push_back({.code = 222, .key = kGameWonKey});
  gameSteps.push_back({.code = 222, .key = kGameLostKey});
  // Makes a script row from pairs of operand number and value. Operands are counted from 1 here,
  // while the game rows above index the array from 0: operand 8 is place 7. Operands not listed
  // keep the struct's default.
  auto row = [](std::int32_t id, std::uint8_t key, std::int32_t code, std::initializer_list<std::pair<int, std::int32_t>> ops,
                std::uint8_t kind = 2) {
    ScriptRowSpec r{.eventId = id, .stepKey = key, .rowKind = kind, .code = code};
    for (auto [n, v] : ops) r.p[static_cast<std::size_t>(n - 1)] = v;
    return r;
  };
  // The gate's row has to stay first: it is written alone to the map's own script entry, and the
  // rest goes to the entry of scene 98. Several rows with the same id and key form one step and
  // stand in the order in which they are listed.
  const std::vector<ScriptRowSpec> common{
      row(100001, 1, 1, {}),
      row(500566, 1, 10, {{1, welcome}, {2, kDemoAgreeKey}, {3, kDemoLaterKey}}),
      row(500566, kDemoAgreeKey, kDemoServerAction, {}),
      row(500566, kDemoAgreeKey, 3, {{1, kDemoConfirmedKey}}),
      row(500566, kDemoAgreeKey, 42, {{1, failed}}, 3),
      row(500566, kDemoLaterKey, 10, {{1, later}}),
      row(500566, kDemoConfirmedKey, 10, {{1, thanks}}),
      row(500566, kDemoConfirmedKey, 42, {{1, done}, {2, noteScarecrow}, {3, noteScarecrowText}, {8, kHeadThanksEmote + 1}}),
      row(510001, 1, 10, {{1, quizAsk}, {2, 7}, {3, 11}}),
      row(510001, 7, 41, {{1, 2004}, {2, 8}, {7, 10}}),
      row(510001, 8, 10, {{1, quizPassed}}),
      row(510001, 8, 42, {{1, quizDone}, {2, noteQuiz}, {3, noteQuizText}, {8, kCuiPassedEmote + 1}}),
      row(510001, 10, 10, {{1, quizFailed}}),
      row(510001, 11, 10, {{1, quizNo}}),
      row(520001, 1, 10, {{1, repairAsk}, {2, kRepairCounterKey}, {3, kRepairOrderKey}}),
      row(520001, kRepairCounterKey, kServiceRow, {{1, kCounterService}}),
      row(520001, kRepairOrderKey, kServiceRow, {{1, kOrderService}}),
      row(kDemoShopEventId, 1, kDemoServerAction, {}),
      row(kDemoClerkEventId, 1, kServiceRow, {{1, kCityOfficeService}}),
      row(kDemoCampExitEventId, 1, kDemoServerAction, {}),
  };
  // 村長 (village head)
  NpcRowSpec head;
  head.name = "\xA7\xF8\xAA\xF8";
  // Field 2 takes the figure on the map and field 3 the portrait; the other villagers' rows are
  // filled in the same way.
  head.fields[2] = DemoVillagerFigure(DemoVillager::kHead);
  head.fields[3] = demo_face::kVillageHead;
  head.fields[19] = kChatterInTurn;
  // 小翠 (Xiaocui)
  NpcRowSpec cui;
  cui.name = kCui;
  cui.fields[2] = DemoVillagerFigure(DemoVillager::kCui);
  cui.fields[3] = demo_face::kCui;
  cui.fields[19] = kChatterInTurn;
  NpcRowSpec repairer;
  repairer.name = kRepairerName;
  repairer.fields[2] = DemoVillagerFigure(DemoVillager::kSmith);
  repairer.fields[3] = demo_face::kSmith;
  // The map's number becomes part of two entry names. It must differ from 98 and from the office,
  // porter, herald and stable maps, whose entries are added under the same kind of name; otherwise
  // two entries would be called alike.
  const std::string block = "okm" + std::to_string(map);
  const std::string scene = "ok_ks" + std::to_string(map);
  // The first step of an event has code 0 and key 1, the later ones code 222 and the key they
  // answer to. The steps of one event must lie together, because its row gives only a first step
  // and a count.
  std::vector<EventStepSpec> steps{{.code = 0, .key = 1},
                                   {.code = 0, .key = 1},
                                   {.code = 222, .key = kDemoAgreeKey},
                                   {.code = 222, .key = kDemoLaterKey},
                                   {.code = 222, .key = kDemoConfirmedKey},
                                   {.code = 0, .key = 1},
                                   {.code = 222, .key = 7},
                                   {.code = 222, .key = 11},
                                   {.code = 222, .key = 8},
                                   {.code = 222, .key = 10},
                                   {.code = 0, .key = 1},
                                   {.code = 222, .key = kRepairCounterKey},
                                   {.code = 222, .key = kRepairOrderKey},
                                   {.code = 0, .key = 1}};
  EventRowSpec gameMaster{.id = kDemoGameEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                          .firstStep = static_cast<std::int32_t>(steps.size()) + 1,
                          .stepCount = static_cast<std::uint8_t>(gameSteps.size())};
  // The row above took its first step from the size before this insertion: 14 fixed steps make it
  // 15, and with 3 pages, 14 games and 2 outcomes its 19 steps run to 33. Swapping the two would
  // point it past its own steps.
  steps.insert(steps.end(), gameSteps.begin(), gameSteps.end());
  // Leaves out the gate's row, which belongs to another script entry.
  std::vector<ScriptRowSpec> talkRows(common.begin() + 1, common.end());
  talkRows.insert(talkRows.end(), gameRows.begin(), gameRows.end());
  NpcRowSpec master;
  master.name = kGameMasterName;
  master.fields[2] = DemoVillagerFigure(DemoVillager::kGameMaster);
  master.fields[3] = demo_face::kSmith;
  NpcRowSpec clerkRow;
  clerkRow.name = kClerkName;
  clerkRow.fields[2] = DemoVillagerFigure(DemoVillager::kClerk);
  clerkRow.fields[3] = demo_face::kVillageHead;
  // Fills in the value left open above, 34 with the present games. As the table below copies the
  // rows, a later assignment wouldn't reach it.
  clerk.firstStep = static_cast<std::int32_t>(steps.size()) + 1;
  steps.push_back({.code = 0, .key = 1});
  campExit.firstStep = static_cast<std::int32_t>(steps.size()) + 1;
  steps.push_back({.code = 0, .key = 1});
  // The guest room's twelve visitors (the ids of the special-event entries 280..291): one step
  // each that the server carries out.
  std::vector<EventRowSpec> rows{gate, work, talk, quiz, repair, shop, gameMaster, clerk, campExit};
  // Each visitor gets an event row, a step and a script row in one pass. They take the event
  // numbers from 9 on, after the nine rows above, so another visitor would move the camp guard and
  // all who follow; the checks below then throw.
  for (int v = 0; v < kDemoGuestVisitors; ++v) {
    const std::int32_t id = kDemoGuestEventId + v;
    rows.push_back({.id = id, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                    .firstStep = static_cast<std::int32_t>(steps.size()) + 1, .stepCount = 1});
    steps.push_back({.code = 0, .key = 1});
    talkRows.push_back(row(id, 1, kDemoServerAction, {}));
  }
  // The camp guard: the choice, then one step for each camp request.
  rows.push_back({.id = kDemoCampGuardEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                  .firstStep = static_cast<std::int32_t>(steps.size()) + 1, .stepCount = 4});
  steps.push_back({.code = 0, .key = 1});
  talkRows.push_back(row(kDemoCampGuardEventId, 1, 10, {{1, guardAsk}, {2, kCampEntryKey}, {3, kOwnCampKey}, {4, kCityCampKey}}));
  // The key serves twice: it names the step that the choice leads to, and it is the number of the
  // direct request sent.
  for (std::uint8_t key : {kCampEntryKey, kOwnCampKey, kCityCampKey}) {
    steps.push_back({.code = 222, .key = key});
    talkRows.push_back(row(kDemoCampGuardEventId, key, kDirectRequestRow, {{1, key}}));
  }
  // Event numbers count the rows from 0.
  if (rows.size() != static_cast<std::size_t>(kDemoCampGuardEvent) + 1) throw std::logic_error("camp guard event number");
  NpcRowSpec guardRow;
  guardRow.name = kGuardName;
  guardRow.fields[2] = 20202;
  guardRow.fields[3] = demo_face::kSmith;
  // The porter master's talk: the hire or the work settings.
  if (rows.size() != static_cast<std::size_t>(kDemoPorterEvent)) throw std::logic_error("porter master event number");
  // The check above runs before the row is added, when the size of the table is the number the new
  // row will get. The camp guard's check runs after its row and so compares with one more. A
  // mismatch stops the build instead of binding an NPC to a neighbour's event.
  const int porterAsk = book.Dialogue({{2, kPorterAsk}, {1, kPorterChoice}});
  rows.push_back({.id = kDemoPorterEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                  .firstStep = static_cast<std::int32_t>(steps.size()) + 1, .stepCount = 3});
  steps.push_back({.code = 0, .key = 1});
  steps.push_back({.code = 222, .key = kPorterHireKey});
  steps.push_back({.code = 222, .key = kPorterSettingsKey});
  talkRows.push_back(row(kDemoPorterEventId, 1, 10, {{1, porterAsk}, {2, kPorterHireKey}, {3, kPorterSettingsKey}}));
  talkRows.push_back(row(kDemoPorterEventId, kPorterHireKey, kServiceRow, {{1, kPorterHireService}}));
  talkRows.push_back(row(kDemoPorterEventId, kPorterSettingsKey, kServiceRow, {{1, kPorterSettingsService}}));
  // The herald: one talk, the battle notice's event.
  if (rows.size() != static_cast<std::size_t>(kDemoHeraldEvent)) throw std::logic_error("herald event number");
  const int heraldTalk = book.Dialogue({{2, kHeraldTalk}});
  const int heraldChat = book.Dialogue({{2, kHeraldChat}});
  rows.push_back({.id = kDemoHeraldEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                  .firstStep = static_cast<std::int32_t>(steps.size()) + 1, .stepCount = 1});
  steps.push_back({.code = 0, .key = 1});
  talkRows.push_back(row(kDemoHeraldEventId, 1, 10, {{1, heraldTalk}}));
  // The groom: the choice, then the boarding or the claim.
  if (rows.size() != static_cast<std::size_t>(kDemoGroomEvent)) throw std::logic_error("groom event number");
  const int groomAsk = book.Dialogue({{2, kGroomAsk}, {1, kGroomChoice}});
  const int groomChat = book.Dialogue({{2, kGroomChat}});
  rows.push_back({.id = kDemoGroomEventId, .kind = 2, .subKind = 2, .scene = 98, .tableSet = 2,
                  .firstStep = static_cast<std::int32_t>(steps.size()) + 1, .stepCount = 3});
  steps.push_back({.code = 0, .key = 1});
  steps.push_back({.code = 222, .key = kGroomBoardKey});
  steps.push_back({.code = 222, .key = kGroomClaimKey});
  talkRows.push_back(row(kDemoGroomEventId, 1, 10, {{1, groomAsk}, {2, kGroomBoardKey}, {3, kGroomClaimKey}}));
  talkRows.push_back(row(kDemoGroomEventId, kGroomBoardKey, kServiceRow, {{1, kSteedBoardService}}));
  talkRows.push_back(row(kDemoGroomEventId, kGroomClaimKey, kServiceRow, {{1, kSteedClaimService}}));
  NpcRowSpec groom;
  groom.name = kGroomName;
  groom.fields[2] = 20202;
  groom.fields[3] = demo_face::kVillageHead;
  NpcRowSpec herald;
  herald.name = kHeraldName;
  herald.fields[2] = DemoVillagerFigure(DemoVillager::kHerald);
  herald.fields[3] = demo_face::kSmith;
  NpcRowSpec porterMaster;
  porterMaster.name = kPorterMasterName;
  porterMaster.fields[2] = DemoVillagerFigure(DemoVillager::kPorterMaster);
  porterMaster.fields[3] = demo_face::kVillageHead;
  // The tables are written only now that rows, steps and book are complete. In the NPC records the
  // position is the NPC's place, from 1, in the row list of its map: the camp guard is 2 in the
  // office because his row follows the clerk's. Reordering one of those lists means changing the
  // positions as well.
  out.evt2 = EventArchiveWriter()
                 .Add("ok_k2", EventRowBytes(rows))
                 .Add("ok_k3", EventStepBytes(steps))
                 .AddTexts(book)
                 .Add("ok_k10", TimedNoticeBytes({{.calendar = 0, .hour = 8, .textNo = 1, .scope = 2}}))
                 .Add(scene, ScriptRowBytes({common.front()}))
                 .Add("ok_ks98", ScriptRowBytes(talkRows))
                 .Add("ok_npcc", NpcEventBytes({{.npc = 1, .map = map, .position = 1, .eventNo = kDemoTalkEvent, .eventId = 500566,
                                                 .chatNo = headChat},
                                                {.npc = 2, .map = map, .position = 2, .eventNo = kDemoQuizEvent, .eventId = 510001,
                                                 .chatNo = cuiChat},
                                                {.npc = 3, .map = map, .position = 3, .eventNo = kDemoRepairEvent, .eventId = 520001,
                                                 .chatNo = repairChat},
                                                {.npc = 4, .map = map, .position = 4, .eventNo = kDemoGameEvent, .eventId = kDemoGameEventId},
                                                {.npc = kDemoClerkNpc, .map = kDemoOfficeMap, .position = 1, .eventNo = kDemoClerkEvent,
                                                 .eventId = kDemoClerkEventId, .chatNo = clerkChat},
                                                {.npc = kDemoCampGuardNpc, .map = kDemoOfficeMap, .position = 2,
                                                 .eventNo = kDemoCampGuardEvent, .eventId = kDemoCampGuardEventId,
                                                 .chatNo = guardChat},
                                                {.npc = kDemoPorterNpc, .map = kDemoPorterMap, .position = 1,
                                                 .eventNo = kDemoPorterEvent, .eventId = kDemoPorterEventId},
                                                {.npc = kDemoHeraldNpc, .map = kDemoHeraldMap, .position = 1,
                                                 .eventNo = kDemoHeraldEvent, .eventId = kDemoHeraldEventId, .chatNo = heraldChat},
                                                {.npc = kDemoGroomNpc, .map = kDemoStableMap, .position = 1,
                                                 .eventNo = kDemoGroomEvent, .eventId = kDemoGroomEventId, .chatNo = groomChat}}))
                 .Add(block, NpcRowBytes({head, cui, repairer, master}))
                 .Add("okm" + std::to_string(kDemoOfficeMap), NpcRowBytes({clerkRow, guardRow}))
                 .Add("okm" + std::to_string(kDemoPorterMap), NpcRowBytes({porterMaster}))
                 .Add("okm" + std::to_string(kDemoHeraldMap), NpcRowBytes({herald}))
                 .Add("okm" + std::to_string(kDemoStableMap), NpcRowBytes({groom}))
                 .Build();
  // The small first archive holds just what the work event needs: its two steps, numbered from 1
  // again, and one script row for the first of them, under the same entry name as the gate's row
  // in the other archive.
  out.evt1 = EventArchiveWriter()
                 .Add("ok_k3", EventStepBytes({{.code = 0, .key = 1}, {.code = 222, .key = 2}}))
                 .Add(scene, ScriptRowBytes({{.eventId = 310000, .stepKey = 1, .rowKind = 2, .code = 1}}))
                 .Build();
  // Sums of small numbers; the right answer first, then three near misses.
  std::vector<QuizSpec> questions;
  // The summands run from 3 to 9 and from 2 to 6. Their cycles of 7 and 5 repeat together only
  // after 35, so the 24 questions all differ. For i = 9 the question is 5 plus 6, with the answers
  // 11, 12, 10 and 21. The smallest sum is 5, so no wrong answer falls below 4.
  for (int i = 0; i < 24; ++i) {
    const int a = 3 + i % 7, b = 2 + i % 5, sum = a + b;
    questions.push_back({std::string(kQuizPrefix) + std::to_string(a) + kPlus + std::to_string(b) + kEquals,
                         {std::to_string(sum), std::to_string(sum + 1), std::to_string(sum - 1), std::to_string(sum + 10)}});
  }
  out.quiz = QuizFileBytes(questions);
  return out;
}

// Builds the archives at the first request for a map and returns the stored ones afterwards. The
// reference stays valid when other maps are added, since a std::map doesn't move its elements. If
// the build throws, nothing is stored and the next call tries again. There is no lock, so calls
// from several threads must be kept apart by the callers.
const DemoEventArchives& EventArchive_Demo(std::uint16_t map) {
  static std::map<std::uint16_t, DemoEventArchives> made;
  auto at = made.find(map);
  if (at == made.end()) at = made.emplace(map, MakeEventArchive_Demo(map)).first;
  return at->second;
}

}  // namespace qel::test
