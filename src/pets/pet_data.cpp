/*
 * Converts pet records between memory, the table files and network messages, keeps the two pet
 * tables, and derives limits and display words from a record. File records have a fixed size with
 * padded names, while wire records carry names of varying length; both share ReadBody and
 * WriteBody, so a change of field order there affects both forms. Pet_LoadTables fills the tables
 * that the lookups by key and entry search. Pet_ChangeNotice compares a new record with OwnPet and
 * shows what differs.
 */
#include "pets/pet_data.h"

#include <algorithm>

#include "common/byte_io.h"
#include "common/errors.h"
#include "pets/pet_texts.h"
#include "platform/paths.h"
#include "ui/short_msg_form.h"

namespace qel {

namespace {

constexpr int kPdNoticeMs = 5000;

// A text field of a fixed width: a length byte and the bytes, the length cut to the field.
std::string ReadShortString(ByteReader& in, std::size_t width) {
  // The whole field is consumed whatever the length byte says, so the next field starts in its
  // place. With width 16, a length of 20 is cut to 16 and 17 bytes are read.
  const auto field = in.Span(width + 1);
  const std::size_t n = std::min<std::size_t>(field[0], width);
  return std::string(reinterpret_cast<const char*>(field.data()) + 1, n);
}

void WriteShortString(ByteWriter& out, const std::string& text, std::size_t width) {
  // The width must not exceed 255, or the length would not fit its byte; the widths used here are
  // at most 250. The text "abc" in a field of 16 becomes the byte 3, three letters and 13 zeros.
  const std::size_t n = std::min(text.size(), width);
  out.U8(static_cast<std::uint8_t>(n));
  out.Append(std::string_view(text).substr(0, n));
  for (std::size_t i = n; i < width; ++i) out.U8(0);
}

// Offsets 21 to 50, the part of the record after the nickname, as the file and the wire both hold it.
void ReadBody(ByteReader& in, TPetData& p) {
  // Fields are read strictly in stored order, 30 bytes in all, and WriteBody must mirror each
  // change made here.
  p.extra3 = in.U8();
  p.extra4 = in.U16();
  p.age = in.U16();
  p.stageSex = in.U8();
  p.excellence = in.U8();
  p.growth = in.U32();
  for (std::uint8_t* b : {&p.learning, &p.burst, &p.running, &p.endurance, &p.learningMax, &p.burstMax,
                          &p.runningMax, &p.enduranceMax})
    *b = in.U8();
  p.life = in.U16();
  for (std::uint8_t* b : {&p.stamina, &p.staminaMax, &p.satiety, &p.intimacy, &p.fatigue, &p.mood, &p.points,
                          &p.condition, &p.extra5})
    *b = in.U8();
}

void WriteBody(ByteWriter& out, const TPetData& p) {
  out.U8(p.extra3);
  out.U16(p.extra4);
  out.U16(p.age);
  out.U8(p.stageSex);
  out.U8(p.excellence);
  out.U32(p.growth);
  for (std::uint8_t b : {p.learning, p.burst, p.running, p.endurance, p.learningMax, p.burstMax, p.runningMax,
                         p.enduranceMax})
    out.U8(b);
  out.U16(p.life);
  for (std::uint8_t b : {p.stamina, p.staminaMax, p.satiety, p.intimacy, p.fatigue, p.mood, p.points, p.condition,
                         p.extra5})
    out.U8(b);
}

// Reads a whole table file of `size` bytes; nothing when the file does not exist.
std::optional<Bytes> ReadTableFile(std::string_view path, std::size_t size) {
  if (!File_Exists(path)) return std::nullopt;
  std::optional<Bytes> data = File_Read(path);
  // A missing file is an ordinary outcome, but one that cannot be read or is too short throws. A
  // longer file is accepted, and the loaders use only its first `size` bytes.
  if (!data || data->size() < size) throw ReadError("reading error: " + std::string(path));
  return data;
}

}  // namespace

std::string TPetData::ShownName() const {
  std::string name = nickname;
  // Pet_NameByKey leaves the text alone when the key is unknown, so the result is then empty.
  if (name.empty()) Pet_NameByKey(key, name);
  return name;
}

TPetData Pet_FromFileBytes(std::string_view bytes) {
  ByteReader in(bytes);
  TPetData p;
  p.key = in.U16();
  p.extra1 = in.U8();
  p.extra2 = in.U8();
  p.nickname = ReadShortString(in, TPetData::kNameBytes);
  ReadBody(in, p);
  // The spare byte follows the body at offset 51 and exists only in the file form; the wire
  // functions leave it out.
  p.spare = in.U8();
  return p;
}

std::string Pet_ToFileBytes(const TPetData& p) {
  ByteWriter out;
  out.U16(p.key);
  out.U8(p.extra1);
  out.U8(p.extra2);
  WriteShortString(out, p.nickname, TPetData::kNameBytes);
  WriteBody(out, p);
  out.U8(p.spare);
  return out.TakeString();
}

TPetData Pet_ReadWire(std::string& payload) {
  ByteReader in(payload);
  TPetData p;
  try {
    p.key = in.U16();
    p.extra1 = in.U8();
    p.extra2 = in.U8();
    const std::size_t n = in.U8();
    // All n bytes are consumed even when the name is longer than the field, and only then is it
    // cut. Reading fewer would shift every field after it.
    const auto name = in.Span(n);
    p.nickname.assign(reinterpret_cast<const char*>(name.data()), std::min(n, TPetData::kNameBytes));
    ReadBody(in, p);
  } catch (const ReadError&) {
    // Callers see a record that is too short as a RangeError, and the payload is still whole
    // because the erase below has not been reached.
    throw RangeError("pet record ends early");
  }
  // Only the bytes of this record are removed, so whatever follows it stays at the front of the
  // payload for the next read.
  payload.erase(0, in.Pos());
  return p;
}

std::string Pet_WireBytes(const TPetData& p) {
  ByteWriter out;
  out.U16(p.key);
  out.U8(p.extra1);
  out.U8(p.extra2);
  // Unlike the file form, the name is written without padding, and its length is limited only by
  // the length byte.
  const std::size_t n = std::min(p.nickname.size(), std::size_t{255});
  out.U8(static_cast<std::uint8_t>(n));
  out.Append(std::string_view(p.nickname).substr(0, n));
  WriteBody(out, p);
  return out.TakeString();
}

TPetInfoRec PetInfo_FromFileBytes(std::string_view bytes) {
  ByteReader in(bytes);
  TPetInfoRec r;
  // A record is 270 bytes: 2 for the key, 17 for the name and 251 for the description, each text
  // with its length byte.
  r.key = in.U16();
  r.name = ReadShortString(in, 16);
  r.description = ReadShortString(in, 250);
  return r;
}

std::string PetInfo_ToFileBytes(const TPetInfoRec& r) {
  ByteWriter out;
  out.U16(r.key);
  WriteShortString(out, r.name, 16);
  WriteShortString(out, r.description, 250);
  return out.TakeString();
}

bool Pet_LoadData(std::string_view path) {
  const std::optional<Bytes> data = ReadTableFile(path, kPetDataFileSize);
  if (!data) return false;
  // The view only borrows from data, which lives until the loop ends; the records copy their names
  // out of it.
  const std::string_view all(reinterpret_cast<const char*>(data->data()), kPetDataFileSize);
  for (std::size_t i = 0; i < PetDataTable.size(); ++i)
    PetDataTable[i] = Pet_FromFileBytes(all.substr(i * TPetData::kSize, TPetData::kSize));
  return true;
}

bool Pet_LoadInfo(std::string_view path) {
  const std::optional<Bytes> data = ReadTableFile(path, kPetInfoFileSize);
  if (!data) return false;
  const std::string_view all(reinterpret_cast<const char*>(data->data()), kPetInfoFileSize);
  for (std::size_t i = 0; i < PetInfoTable.size(); ++i)
    PetInfoTable[i] = PetInfo_FromFileBytes(all.substr(i * TPetInfoRec::kSize, TPetInfoRec::kSize));
  return true;
}

void Pet_LoadTables() {
  // A short file leaves its table untouched and the read error ends the message's handling, so
  // every pet message tries the load again (and fails again) until the file is mended.
  if (PetDataTable[0].key != 0) return;
  Pet_LoadData(kPetDataPath);
  Pet_LoadInfo(kPetInfoPath);
}

void Pet_ClearTables() {
  // This also zeroes the first key, which Pet_LoadTables takes as the sign that the tables are not
  // loaded, so its next call reads the files again.
  PetDataTable.fill({});
  PetInfoTable.fill({});
  OwnPet = {};
}

void Pet_NameByKey(std::uint16_t key, std::string& out) {
  // The first match wins. With no match `out` keeps what it held, so a caller that needs to notice
  // this must pass in a known value.
  for (const TPetInfoRec& r : PetInfoTable)
    if (r.key == key) {
      out = r.name;
      return;
    }
}

void Pet_DescByKey(std::uint16_t key, std::string& out) {
  for (const TPetInfoRec& r : PetInfoTable)
    if (r.key == key) {
      out = r.description;
      return;
    }
}

std::uint8_t Pet_IndexByKey(std::uint16_t key) {
  for (std::size_t i = 0; i < PetInfoTable.size(); ++i)
    if (PetInfoTable[i].key == key) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

const TPetData& Pet_DataRecord(int entry) {
  // Entries count from 1 here as well, so a 0 for not found throws instead of reading before the
  // table.
  if (entry < 1 || entry > kPetEntries) throw RangeError("pet entry " + std::to_string(entry));
  return PetDataTable[static_cast<std::size_t>(entry - 1)];
}

bool Pet_IsOld(const TPetData& p) {
  if (p.key == 0) return false;
  // The tens digit of the key sets the age limit: key 213 has tens digit 1 and is old from age
  // 300, key 125 has 2 and is old from 500. Key 0 is no pet and never old.
  const int tens = (p.key % 100) / 10;
  return p.age >= (tens == 1 ? 300 : 500);
}

std::uint16_t Pet_FatigueMax(std::uint8_t e) {
  // Every full ten points add 5, so 37 gives 120 and 239 gives 220. The cap matters from 250 on,
  // where the formula would go past 225.
  if (e >= 240) return 225;
  return static_cast<std::uint16_t>(105 + 5 * (e / 10));
}

// The same steps as Pet_FatigueMax but without its cap: 37 gives 120 in both, while 255 gives 230
// here and 225 there.
int Pet_FatigueLimit(std::uint8_t e) { return (e / 10 + 1) * 5 + 100; }

int Pet_LifeMax(const TPetData& p) {
  // Excellence 0 would make the bonus below negative, so 0 and 1 both get the plain base.
  if (p.excellence <= 1) return p.burstMax + 20;
  // Each point of excellence above 1 adds a tenth of burstMax. Multiplying first keeps the
  // fraction until the end: excellence 4 with burstMax 55 gives 165 / 10 = 16, and 16 + 20 + 55 =
  // 91.
  return ((p.excellence - 1) * p.burstMax) / 10 + 20 + p.burstMax;
}

const char* Pet_StageWord(const TPetData& p) {
  // Age is tested first, so an old pet shows as old whatever its stage number.
  if (Pet_IsOld(p)) return pet_text::kOld;
  // One byte holds both facts: the last two digits are the stage, and 100 is added for a male. So
  // 101 is a mature male and 1 a mature female.
  switch (p.stageSex % 100) {
    case 0: return pet_text::kInfant;
    case 1:
    case 2: return pet_text::kMature;
    default: return pet_text::kUnknown;
  }
}

const char* Pet_MoodWord(int mood) {
  static constexpr const char* kWords[] = {pet_text::kMoodAngry, pet_text::kMoodSad, pet_text::kMoodPlain,
                                           pet_text::kMoodGood, pet_text::kMoodHappy};
  if (mood < 1 || mood > 25) return pet_text::kUnknown;
  // The 25 moods fall into five groups of five: 1 to 5 give the first word, 6 the second, 25 the
  // last.
  return kWords[(mood - 1) / 5];
}

const char* Pet_ConditionWord(int condition) {
  static constexpr const char* kWords[] = {pet_text::kCond0, pet_text::kCond1, pet_text::kCond2,
                                           pet_text::kCond3, pet_text::kCond4, pet_text::kCond5,
                                           pet_text::kCond6, pet_text::kCond7, pet_text::kCond8};
  if (condition < 0 || condition > 8) return pet_text::kUnknown;
  return kWords[condition];
}

const char* Pet_SexWord(const TPetData& p) { return p.stageSex < 100 ? pet_text::kFemale : pet_text::kMale; }

// Each compared field that differs adds one line with its new value. Nickname, points and the
// maximum values are not compared, so a change in those alone gives an empty text.
std::string Pet_ChangeText(const TPetData& o, const TPetData& n) {
    std::string lines;
  auto line = [&lines](const std::string& text) { lines += "\r" + text; };
  auto number = [](std::int64_t v) { return std::to_string(v); };
  const std::string fatigueLine = std::string(pet_text::kFatigue) + number(n.fatigue) + "/" + number(Pet_FatigueMax(n.endurance));
  if (o.age != n.age) line(pet_text::kAge + number(n.age) + pet_text::kDays);
  if (o.stageSex != n.stageSex) line(std::string(pet_text::kStage) + Pet_StageWord(n));
  if (o.excellence != n.excellence) line(pet_text::kExcellence + number(n.excellence));
  if (o.growth != n.growth) line(pet_text::kGrowth + number(n.growth));
  if (o.life != n.life) line(pet_text::kLife + number(n.life));
  if (o.learning != n.learning) line(pet_text::kLearning + number(n.learning));
  if (o.burst != n.burst) line(pet_text::kBurst + number(n.burst));
  if (o.running != n.running) line(pet_text::kRunning + number(n.running));
  if (o.endurance != n.endurance) {
    line(pet_text::kEndurance + number(n.endurance));
    // The fatigue maximum depends on endurance, so it is shown again when endurance changes.
    line(fatigueLine);
  }
  if (o.stamina != n.stamina) line(pet_text::kStamina + number(n.stamina));
  if (o.satiety != n.satiety) line(pet_text::kSatiety + number(n.satiety) + pet_text::kOutOf100);
  if (o.intimacy != n.intimacy) line(pet_text::kIntimacy + number(n.intimacy) + pet_text::kOutOf100);
  if (o.fatigue != n.fatigue) line(fatigueLine);
  if (o.mood != n.mood) line(std::string(pet_text::kMood) + Pet_MoodWord(n.mood) + number(n.mood));
  if (o.condition != n.condition) line(std::string(pet_text::kCondition) + Pet_ConditionWord(n.condition));
  if (lines.empty()) return {};
  // The heading is added last, so that an empty list of changes can return no text at all.
  return pet_text::kOpenBracket + o.nickname + pet_text::kCloseBracket + lines;
}

void Pet_ChangeNotice(const TPetData& now) {
  // OwnPet must still hold the old record here, so call this before storing the new one; the
  // function does not store it itself.
  const std::string text = Pet_ChangeText(OwnPet, now);
  if (!text.empty() && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kPdNoticeMs, true);
}

}  // namespace qel
