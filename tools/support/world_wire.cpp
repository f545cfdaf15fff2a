/*
 * Builds world messages as byte strings paired with a numeric code, and reads client messages back
 * into small structs. A builder puts the sub-code byte first, appends its fields in a fixed order
 * and returns the body; the code travels beside the body, not in it. Lists carry no count, so
 * their entries simply run to the end of the message. Readers check the leading bytes and the
 * length, and return nullopt when a required field does not fit. No state is kept between calls.
 */
#include "support/world_wire.h"

#include <algorithm>

#include "common/byte_io.h"
#include "common/errors.h"

namespace qel::test {

namespace {

// A message of a code: the sub-code byte, then what the caller writes.
class MessageWriter {
 public:
  // The sub-code is written on construction, so whatever a builder appends later follows it.
  MessageWriter(std::int32_t code, std::uint8_t sub) : code_(code) { out.U8(sub); }
  WorldMessage Take() { return {code_, out.TakeString()}; }
  ByteWriter out;

 private:
  std::int32_t code_;
};

// A text with a one-byte length (longer texts are cut at 255 bytes).
void Text8(ByteWriter& out, const std::string& text) {
  const std::size_t len = std::min<std::size_t>(text.size(), 255);
  out.U8(static_cast<std::uint8_t>(len));
  out.Append(std::string_view(text).substr(0, len));
}

// A short string in a fixed-width field: the length byte, the text, zeros to the width.
void FixedText(ByteWriter& out, const std::string& text, std::size_t width) {
  // The width includes the length byte, so a width of 17 leaves 16 characters. A name of 5 is
  // written as 1 + 5 + 11 zeros. The width must be at least 1, or the subtraction would wrap.
  const std::size_t len = std::min(text.size(), width - 1);
  out.U8(static_cast<std::uint8_t>(len));
  out.Append(std::string_view(text).substr(0, len));
  out.Zeros(width - 1 - len);
}


}  // namespace

WorldMessage World_OwnRecord(const OwnRecordValues& v) {
  MessageWriter m(world_code::kOwnStatus, 1);
  ByteWriter& o = m.out;
  o.U16(v.x);
  o.U16(v.y);
  o.U16(v.map);
  o.U8(v.birthDay);
  o.U8(v.birthMonth);
  o.Zeros(2);  // birth year and the extra byte
  o.U32(v.charNo);
  o.U8(v.kind);
  FixedText(o, v.name, 17);
  FixedText(o, "", 17);  // nickname
  // The zero runs are written as end minus start, in offsets counted from the byte after the
  // sub-code. The fields above end at 49 and hp starts at 73. A field added or widened has to be
  // taken out of the neighbouring run, or everything behind it shifts.
  o.Zeros(73 - 49);      // reputation to spirit
  o.U16(v.hp);
  o.U16(v.maxHp);
  o.U16(v.mp);
  o.U16(v.maxMp);
  o.Zeros(3);  // PK value, SP, maximum SP
  o.U16(v.load);
  o.U16(v.maxLoad);
  o.Zeros(924 - 88);  // drink, equipment, bag list, militia number
  FixedText(o, "", 11);  // militia name
  o.Zeros(955 - 935);    // militia post to the spouse flag
  o.U8(v.speed);
  o.Zeros(1110 - 956);  // action points, the record pairs and the flags
  // The face has to supply exactly eight bytes, 1110 to 1117, since the next run of zeros is
  // counted from 1118.
  for (std::uint8_t b : v.face) o.U8(b);
  o.Zeros(1234 - 1118);  // performance to the specialties
  o.U8(v.level);
  o.U32(v.experience);
  // These two bytes bring the record to 1241 bytes, or 1242 with the sub-code.
  o.Zeros(2);  // political ideal, residence
  return m.Take();
}

WorldMessage World_Aura(std::uint32_t number, std::int32_t kind) {
  MessageWriter m(62, 1);
  m.out.U32(number);
  m.out.I32(kind);
  return m.Take();
}

// Entries differ in length because of their three length-prefixed texts, so a reader can find the
// next one only by walking through every field. The fields written as zero are therefore as
// necessary as the filled ones. An empty span gives a message of just the sub-code.
WorldMessage World_AppearList(std::span<const AppearEntry> entries) {
  MessageWriter m(world_code::kOwnStatus, 2);
  ByteWriter& o = m.out;
  for (const AppearEntry& e : entries) {
    o.U32(e.number);
    o.U16(e.x);
    o.U16(e.y);
    o.U8(e.direction);
    Text8(o, e.name);
    o.U8(e.look);
    o.U8(e.state);
    o.U16(0);  // weapon
    o.U8(e.speed);
    for (std::uint8_t b : e.face) o.U8(b);
    Text8(o, "");  // nickname
    o.Zeros(2 + 2 + 1 + 2);  // two worn items, riding, horse
    o.U16(e.militia);
    o.U16(0);  // legion
    o.U8(0);                        // no title
    o.Zeros(1 + 1 + 1 + 2 + 2 + 2);  // pet, light, a spare byte, costume, aura, general
    Text8(o, "");                    // pet name
    o.U8(0);  // danger mark
    o.U16(e.figure);
    o.Zeros(1 + 1 + 4 + 1 + 1 + 1);  // mover effect, ride share, partner, steed
    Text8(o, "");                           // steed name
    o.I16(0);                               // merit
  }
  return m.Take();
}

WorldMessage World_ManLeaves(std::uint32_t number) {
  MessageWriter m(world_code::kOwnStatus, 5);
  m.out.U32(number);
  return m.Take();
}

WorldMessage World_PlayerOffline(std::uint32_t number) {
  MessageWriter m(world_code::kOwnStatus, 6);
  m.out.U32(number);
  return m.Take();
}

WorldMessage World_AttackRefused(std::uint8_t reason) {
  MessageWriter m(world_code::kOwnStatus, 27);
  m.out.U8(reason);
  return m.Take();
}

WorldMessage World_Walk(std::uint32_t number, std::uint16_t x, std::uint16_t y, std::uint8_t mode) {
  MessageWriter m(world_code::kMove, 1);
  m.out.U32(number);
  m.out.U16(x);
  m.out.U16(y);
  m.out.U8(mode);
  return m.Take();
}

WorldMessage World_Stop(std::uint32_t number) {
  MessageWriter m(world_code::kMove, 5);
  m.out.U32(number);
  return m.Take();
}

WorldMessage World_EnterMap(std::uint16_t map, std::uint16_t x, std::uint16_t y, std::uint8_t direction) {
  MessageWriter m(world_code::kEnterMap, 1);
  m.out.U16(map);
  m.out.U16(x);
  m.out.U16(y);
  m.out.U8(direction);
  return m.Take();
}

// The byte before the attacker tells how to read it: 1 is followed by a 32-bit character number,
// whereas World_ManHitByNpc writes 2 and a 16-bit NPC key. Hit points are 32-bit here but 16-bit
// there.
WorldMessage World_NpcHit(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                          std::uint32_t attacker) {
  MessageWriter m(world_code::kAction, 2);
  m.out.U16(key);
  m.out.U16(damage);
  m.out.U32(hp);
  m.out.U32(maxHp);
  m.out.U8(1);  // the attacker is a character
  m.out.U32(attacker);
  return m.Take();
}

WorldMessage World_NpcMiss(std::uint16_t key) {
  MessageWriter m(world_code::kAction, 10);
  m.out.U16(key);
  return m.Take();
}

WorldMessage World_ManStops(std::uint32_t number) {
  MessageWriter m(world_code::kAction, 7);
  m.out.U32(number);
  return m.Take();
}

// An entry takes 13 bytes here against 8 in World_NpcsAppear, which leaves out the zero byte and
// the target. Three NPCs make a body of 1 + 39 = 40 bytes.
WorldMessage World_NpcList(std::span<const NpcEntry> npcs) {
  MessageWriter m(world_code::kNpcs, 2);
  for (const NpcEntry& n : npcs) {
    m.out.U16(n.key);
    m.out.U16(n.x);
    m.out.U16(n.y);
    m.out.U8(0);
    m.out.U32(0);  // attacks nobody
    m.out.U16(n.record);
  }
  return m.Take();
}

WorldMessage World_NpcsAppear(std::span<const NpcEntry> npcs) {
  MessageWriter m(world_code::kNpcs, 3);
  for (const NpcEntry& n : npcs) {
    m.out.U16(n.key);
    m.out.U16(n.x);
    m.out.U16(n.y);
    m.out.U16(n.record);
  }
  return m.Take();
}

WorldMessage World_NpcWalk(std::uint16_t key, std::uint16_t x, std::uint16_t y) {
  MessageWriter m(world_code::kTargets, 3);
  m.out.U16(key);
  m.out.U16(x);
  m.out.U16(y);
  return m.Take();
}

// The number of keys follows from the length alone, at two bytes each after the sub-code.
WorldMessage World_NpcsDie(std::span<const std::uint16_t> keys) {
  MessageWriter m(world_code::kDeaths, 1);
  for (const std::uint16_t key : keys) m.out.U16(key);
  return m.Take();
}

// Writes its sub-code 11 by hand instead of through MessageWriter; the resulting layout is the
// same, nine bytes in all.
WorldMessage World_OwnValues(std::uint16_t bagCapacity) {
  ByteWriter out;
  out.U8(11);
  out.U16(bagCapacity);
  out.U16(0);
  out.U8(0);   // on foot
  out.U16(0);  // no pet
  out.U8(0);
  return {world_code::kOwnStatus, out.TakeString()};
}

// Sub-code 4 is shared with World_OwnLevel, and the byte after it picks the value: 17 for hit
// points, 55 for level and experience. The fields that follow depend on that byte.
WorldMessage World_OwnHp(std::uint16_t hp, std::uint16_t maxHp) {
  MessageWriter m(world_code::kOwnStatus, 4);
  m.out.U8(17);
  m.out.U16(hp);
  m.out.U16(maxHp);
  return m.Take();
}

WorldMessage World_OwnLevel(std::uint8_t level, std::uint32_t experience) {
  MessageWriter m(world_code::kOwnStatus, 4);
  m.out.U8(55);
  m.out.U8(level);
  m.out.U32(experience);
  return m.Take();
}

// The attributes go out as single bytes in array order, which makes the body 14 bytes long.
WorldMessage World_LevelUp(std::uint8_t level, std::uint32_t experience, std::uint16_t maxHp, std::uint16_t maxMp,
                           const std::array<std::uint8_t, 4>& attributes) {
  MessageWriter m(world_code::kOwnStatus, 20);
  m.out.U8(level);
  m.out.U32(experience);
  m.out.U16(maxHp);
  m.out.U16(maxMp);
  for (std::uint8_t a : attributes) m.out.U8(a);
  return m.Take();
}

WorldMessage World_ManLevelUp(std::uint32_t number) {
  MessageWriter m(world_code::kOwnStatus, 31);
  // A second selector after sub-code 31, written before the character number.
  m.out.U8(12);
  m.out.U32(number);
  return m.Take();
}

// Has the same body as World_NpcChaseEnd; only the sub-code, 1 or 2, tells start from end.
WorldMessage World_NpcChase(std::uint16_t key, std::uint32_t target) {
  MessageWriter m(world_code::kTargets, 1);
  m.out.U16(key);
  m.out.U32(target);
  return m.Take();
}

WorldMessage World_NpcChaseEnd(std::uint16_t key, std::uint32_t target) {
  MessageWriter m(world_code::kTargets, 2);
  m.out.U16(key);
  m.out.U32(target);
  return m.Take();
}

WorldMessage World_NpcAttacks(std::uint16_t key, std::uint32_t victim, std::uint16_t victimX, std::uint16_t victimY,
                              std::uint16_t npcX, std::uint16_t npcY) {
  MessageWriter m(world_code::kAction, 5);
  m.out.U16(key);
  m.out.U32(victim);
  // The victim's position comes before the NPC's, each as x then y.
  for (const std::uint16_t v : {victimX, victimY, npcX, npcY}) m.out.U16(v);
  return m.Take();
}

WorldMessage World_ManHitByNpc(std::uint32_t victim, std::uint16_t damage, std::uint16_t hp, std::uint16_t maxHp,
                               std::uint16_t npcKey) {
  MessageWriter m(world_code::kAction, 1);
  m.out.U32(victim);
  m.out.U16(damage);
  m.out.U16(hp);
  m.out.U16(maxHp);
  m.out.U8(2);  // the attacker is an NPC
  m.out.U16(npcKey);
  return m.Take();
}

WorldMessage World_ManMiss(std::uint32_t victim) {
  MessageWriter m(world_code::kAction, 9);
  m.out.U32(victim);
  return m.Take();
}

// The kind is settled by the head and the least length together: 8 bytes for the head and three
// 16-bit values, 4 for the head and a key. As the length is known by then, the reads below stay
// inside the message. Extra bytes at the end are ignored, and x and y are set for kind 1 only.
std::optional<ClientNpcReport> World_ReadNpcReport(const std::string& message) {
  ClientNpcReport r;
  if (World_IsClientMessage(message, 51, 4) && message.size() >= 8) r.kind = 1;
  else if (World_IsClientMessage(message, 51, 2) && message.size() >= 4) r.kind = 2;
  else if (World_IsClientMessage(message, 6, 3) && message.size() >= 4) r.kind = 3;
  else return std::nullopt;
  ByteReader in(std::string_view(message).substr(2));
  r.key = in.U16();
  if (r.kind == 1) {
    r.x = in.U16();
    r.y = in.U16();
  }
  return r;
}

// Sub-code 1 carries a mode byte and sub-code 2 does not, hence the least lengths of 8 and 7: 2
// for the head, 4 for the position, the mode if present, and 1 for the second. The second must be
// there but is not returned.
std::optional<ClientWalk> World_ReadWalk(const std::string& message) {
  const bool move = World_IsClientMessage(message, 4, 1);
  if (!move && !World_IsClientMessage(message, 4, 2)) return std::nullopt;
  // x, y, (mode,) the current second.
  if (message.size() < (move ? 8u : 7u)) return std::nullopt;
  ByteReader in(std::string_view(message).substr(2));
  ClientWalk w;
  w.sub = move ? 1 : 2;
  w.x = in.U16();
  w.y = in.U16();
  if (move) w.mode = in.U8();
  return w;
}

// This message has no sub-code, so the fields start at byte 1. Its two texts make the length
// variable, so instead of one check up front the reader's ReadError marks a message that is cut
// short, and the partly filled result is dropped.
std::optional<ClientCreation> World_ReadCreation(const std::string& message) {
  if (message.empty() || static_cast<std::uint8_t>(message[0]) != 5) return std::nullopt;
  try {
    ByteReader in(std::string_view(message).substr(1));
    ClientCreation c;
    // The length byte is read first and then passed to Str, so the reads must keep this exact
    // order.
    c.name = in.Str(in.U8());
    c.classCode = in.U8();
    c.month = in.U8();
    c.day = in.U8();
    for (std::uint8_t& b : c.looks) b = in.U8();
    c.secondName = in.Str(in.U8());
    c.personality = in.U8();
    c.startMap = in.U16();
    return c;
  } catch (const ReadError&) {
    return std::nullopt;
  }
}

std::optional<std::uint16_t> World_ReadAttackNpc(const std::string& message) {
  // Four bytes are the head and a 16-bit key; World_ReadAttackCharacter needs six because its
  // number is 32-bit.
  if (!World_IsClientMessage(message, 6, 2) || message.size() < 4) return std::nullopt;
  return ByteReader(std::string_view(message).substr(2)).U16();
}

std::optional<std::uint32_t> World_ReadAttackCharacter(const std::string& message) {
  if (!World_IsClientMessage(message, 6, 1) || message.size() < 6) return std::nullopt;
  return ByteReader(std::string_view(message).substr(2)).U32();
}

bool World_IsClientMessage(const std::string& m, std::uint8_t category, std::uint8_t sub) {
  // The size test comes first so that both indexes are valid. The casts matter where char is
  // signed: a byte of 200 would otherwise compare as -56 and never match.
  return m.size() >= 2 && static_cast<std::uint8_t>(m[0]) == category && static_cast<std::uint8_t>(m[1]) == sub;
}

bool World_IsMapReady(const std::string& message) { return World_IsClientMessage(message, 7, 4); }

// ---- Chat ----

WorldMessage World_Chat(std::uint8_t kind, std::uint32_t speaker, const std::string& text) {
  // The text has no length byte and runs to the end of the message, so nothing can be appended
  // after it.
  MessageWriter m(world_code::kChat, kind);
  m.out.U32(speaker);
  m.out.Append(text);
  return m.Take();
}

WorldMessage World_PrivateChat(std::uint32_t sender, std::uint32_t receiver, const std::string& text) {
  // Sub-code 1 carries two numbers ahead of the text, sender then receiver, where World_Chat
  // writes only the speaker.
  MessageWriter m(world_code::kChat, 1);
  m.out.U32(sender);
  m.out.U32(receiver);
  m.out.Append(text);
  return m.Take();
}

WorldMessage World_ChatNotice(std::uint8_t kind, const std::string& text) {
  MessageWriter m(world_code::kChat, kind);
  m.out.Append(text);
  return m.Take();
}

WorldMessage World_StaffLine(std::uint8_t lineKind, const std::string& text) {
  MessageWriter m(world_code::kChat, 16);
  m.out.U8(lineKind);
  m.out.Append(text);
  return m.Take();
}

WorldMessage World_OnlineList(std::span<const OnlineEntry> players) {
  MessageWriter m(world_code::kOwnStatus, 3);
  for (const OnlineEntry& p : players) {
    m.out.U32(p.number);
    Text8(m.out, p.name);
  }
  return m.Take();
}

// The second byte is the channel and decides the layout of the rest. Channel 1 has a receiver and
// then text to the end; 2, 14 and 16 have a length-prefixed text, followed for 2 by numbers and
// for 14 by names. A missing receiver or a cut text gives nullopt.
std::optional<ClientChat> World_ReadChat(const std::string& message) {
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 2) return std::nullopt;
  ClientChat c;
  c.channel = static_cast<std::uint8_t>(message[1]);
  std::size_t at = 2;
  // Reads the lowest byte first, so 01 02 00 00 is 513. On failure neither v nor the position
  // changes. The subtraction cannot wrap, because the position starts at 2 in a message of at
  // least 2 bytes and moves only past bytes already checked.
  const auto u32 = [&](std::uint32_t& v) {
    if (message.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[at + static_cast<std::size_t>(i)])) << (8 * i);
    at += 4;
    return true;
  };
  // On failure the output is untouched, but the position may already be past the length byte, so
  // callers stop reading at the first false.
  const auto text8 = [&](std::string& out) {
    if (at >= message.size()) return false;
    const std::size_t len = static_cast<std::uint8_t>(message[at++]);
    if (message.size() - at < len) return false;
    out = message.substr(at, len);
    at += len;
    return true;
  };
  switch (c.channel) {
    case 1:
      if (!u32(c.receiver)) return std::nullopt;
      c.text = message.substr(at);
      return c;
    case 2:
      if (!text8(c.text)) return std::nullopt;
      // Reads until fewer than four bytes are left: ten remaining bytes give two receivers, and
      // the last two bytes are dropped without an error.
      for (std::uint32_t n; u32(n);) c.receivers.push_back(n);
      return c;
    case 14:
      if (!text8(c.text)) return std::nullopt;
      // Ends at the end of the message or at the first name that is cut short, which is left out.
      // A zero length byte counts as a name and adds an empty string.
      for (std::string n; text8(n);) c.names.push_back(n);
      return c;
    case 16:
      if (!text8(c.text)) return std::nullopt;
      return c;
    // Unlisted channels are accepted, not refused: everything after the head becomes the text,
    // which may be empty.
    default:
      c.text = message.substr(at);
      return c;
  }
}

}  // namespace qel::test
