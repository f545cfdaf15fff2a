/*
 * Supplies the practice album from both ends: the fixture files a client installs and the replies
 * a server gives. One table of generals feeds the data file, while the item specs and the icons
 * derive their numbers from the same constants, so item ids, picture numbers and record numbers
 * stay in step. PracticeAlbum::Receive keeps a state per client and queues its replies in the
 * outbox, where they wait until TakeOutbox is called. The first album chat word gives out the
 * items, and later put-in and take-out requests edit the client's list of collected cards.
 */
#include "support/practice_album.h"

#include <algorithm>

#include "common/settings.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"

namespace qel::test {

namespace practice_album_detail {
namespace {

// The strings are Big5 bytes and go into the data file without conversion.
struct AlbumGeneral {
  const char* name;
  const char* courtesy;
  std::uint16_t year;
  const char* biography;
};
// The order matters: row i takes record number kGeneralNumbers[i] and card id kFirstCard + i, so
// moving a row gives that general another card.
constexpr AlbumGeneral kAlbumGenerals[practice_album::kCards] = {
    {"\xC3\xF6\xA6\xD0",  // 關羽
     "\xB6\xB3\xAA\xF8", 160,
     "\xAA\x65\xAA\x46\xB8\xD1\xA8\x7D\xA4\x48\xA1\x41\xBB\x50\xBC\x42\xB3\xC6\xA1\x42\xB1\x69\xAD\xB8\xB5\xB2\xAC\xB0\xA5\x53\xA7\xCC\xA1\x41\xAB\x69\xAA\x5A\xB9\x4C\xA4\x48\xA1\x41\xAB\xC2\xBE\x5F\xB5\xD8\xAE\x4C\xA1\x43\xA8\xE4\xAB\xE1\xC2\xED\xA6\x75\xAF\xF0\xA6\x7B\xA1\x41\xA4\xF4\xB2\x54\xA4\x43\xAD\x78\xA1\x41\xBE\xE0\xA4\x5F\xB8\x54\xA1\x41\xB1\xD9\xC3\x65\xBC\x77\xA1\x41\xA6\x57\xBB\x44\xA4\xD1\xA4\x55\xA1\x43\xAB\xE1\xAC\xB0\xA7\x64\xB1\x4E\xA9\xD2\xC5\xA7\xA1\x41\xB1\xD1\xA8\xAB\xB3\xC1\xAB\xB0\xA6\xD3\xA4\x60\xA1\x41\xAB\xE1\xA5\x40\xB4\x4C\xAC\xB0\xAA\x5A\xB8\x74\xA1\x41\xA6\x55\xA6\x61\xAC\xD2\xA5\xDF\xBC\x71\xB2\xBD\xAA\xC1\xA1\x41\xAD\xBB\xA4\xF5\xA4\xA3\xB5\xB4\xA1\x43"},
    {"\xB1\x69\xAD\xB8",  // 張飛
     "\xC1\x6C\xBC\x77", 0,
     "\xB2\x67\xB0\x70\xA4\x48\xA1\x41\xAB\x69\xB2\x72\xB5\x4C\xC2\xF9\xA1\x41\xB7\xED\xB6\xA7\xBE\xF4\xC0\x59\xA4\x40\xC1\x6E\xA4\x6A\xB3\xDC\xA1\x41\xB1\xE4\xAD\x78\xB0\x68\xA8\xAB\xA1\x43"},
    {"\xBB\xAF\xB6\xB3",  // 趙雲
     "\xA4\x6C\xC0\x73", 0,
     "\xB1\x60\xA4\x73\xAF\x75\xA9\x77\xA4\x48\xA1\x41\xB7\xED\xB6\xA7\xB3\xE6\xC3\x4D\xB1\xCF\xA5\x44\xA1\x41\xA4\x40\xA8\xAD\xAC\x4F\xC1\x78\xA1\x43"},
    {"\xB0\xA8\xB6\x57",  // 馬超
     "\xA9\x73\xB0\x5F", 176,
     "\xA7\xDF\xAD\xB7\xAD\x5A\xB3\xAE\xA4\x48\xA1\x41\xA6\xE8\xB2\x44\xB2\x72\xB1\x4E\xA1\x41\xA4\x48\xBA\xD9\xC0\x41\xB0\xA8\xB6\x57\xA1\x43"},
    {"\xB6\xC0\xA9\xBE",  // 黃忠
     "\xBA\x7E\xA4\xC9", 0,
     "\xAB\x6E\xB6\xA7\xA4\x48\xA1\x41\xA6\xD1\xB7\xED\xAF\x71\xA7\xA7\xA1\x41\xA9\x77\xAD\x78\xA4\x73\xB1\xD9\xAE\x4C\xAB\x4A\xB2\x57\xA1\x43"},
    {"\xA8\xE5\xAD\xB3",  // 典韋
     "\x30", 0,
     "\xB3\xAF\xAF\x64\xA4\x76\xA7\x5E\xA4\x48\xA1\x41\xA4\x4F\xA4\x6A\xB5\x4C\xBD\x61\xA1\x41\xA9\x7B\xAB\xB0\xA4\xA7\xBE\xD4\xC5\x40\xA5\x44\xA6\xD3\xA6\xBA\xA1\x43"},
};
constexpr const char* kAlbumName = "\xAA\x5A\xB1\x4E\xA6\xAC\xB6\xB0\xA5\x55";  // 武將收集冊
constexpr const char* kCardName = "\xAA\x5A\xB1\x4E\xA5\x64";                  // 武將卡
constexpr std::int16_t kAlbumPicture = 901;  // the cards take the numbers after it

// A text field: length byte, the text, zeros; then scrambled as the album's loader expects.
void PutAlbumField(Bytes& file, std::size_t at, std::size_t width, const std::string& text) {
  // One byte of the width is taken by the length, so a field of 15 holds at most 14 bytes of text
  // and longer text is cut.
  const std::size_t n = std::min(text.size(), width - 1);
  file[at] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, file.begin() + static_cast<std::ptrdiff_t>(at + 1));
  const std::uint8_t key = GetSettings().generalBookTextKey;
  // The XOR runs over the whole field, length byte and zero padding included, and k starts again
  // at 0 for each field. With a key of 0x10 the length byte is XORed with 0x10, the first text
  // byte with 0x11, and so on, wrapping at 256. It must come after the text is in place.
  for (std::size_t k = 0; k < width; ++k) file[at + k] ^= static_cast<std::uint8_t>(key + k);
}

// Low byte first and not scrambled, unlike the text fields: 62201 (0xF2F9) is stored as F9 F2.
void PutAlbumWord(Bytes& file, std::size_t at, std::uint16_t v) {
  file[at] = static_cast<std::uint8_t>(v & 0xFF);
  file[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The biography in five parts of up to 200 bytes, never cutting a Big5 character.
std::vector<std::string> AlbumParts(const std::string& text) {
  // Five parts always come back, which the record writer relies on when it indexes them. Short
  // text leaves the later parts empty, and whatever does not fit in the five is dropped.
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (parts.size() < 5) {
    std::size_t n = 0;
    while (at + n < text.size()) {
      // A byte from 0x81 up is taken as the first half of a two-byte character. If 199 bytes are
      // already in the part, such a character would make 201, so the part ends at 199 and the
      // character opens the next one.
      const std::size_t step = static_cast<std::uint8_t>(text[at + n]) >= 0x81 ? 2 : 1;
      if (n + step > 200) break;
      n += step;
    }
    parts.push_back(text.substr(at, n));
    at += n;
  }
  return parts;
}

constexpr std::uint32_t kAlbumKey = 0x0000FF;
constexpr std::uint32_t kAlbumPaper = 0xE8D8B0;
constexpr std::uint32_t kAlbumInk = 0x5A3A1A;
constexpr std::uint32_t kAlbumCover = 0x6A2A1A;

Bytes AlbumPanel(int w, int h, std::uint32_t fill) {
  DemoCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, kAlbumInk);
  c.Frame(2, 2, w - 2, h - 2, kAlbumInk);
  return c.Pic565();
}

// A picture of two frames side by side (normal, pressed or chosen) with a label.
Bytes AlbumButton(int w, int h, const char* label, std::uint32_t face) {
  // The key colour is only the starting fill; the two frames painted below cover the full width.
  // The second frame swaps the look, with a paper face and an ink label.
  DemoCanvas c(2 * w, h, kAlbumKey);
  for (int f = 0; f < 2; ++f) {
    c.Fill(f * w, 0, f * w + w, h, f == 0 ? face : kAlbumPaper);
    c.Frame(f * w, 0, f * w + w, h, kAlbumInk);
    c.Label(label, f * w + w / 2, h / 2, 1, f == 0 ? kAlbumPaper : kAlbumInk);
  }
  return c.Pic565();
}

Bytes AlbumIcon(const std::string& label, std::uint32_t face) {
  DemoCanvas c(32, 32, face);
  c.Frame(0, 0, 32, 32, kAlbumInk);
  c.Frame(2, 2, 30, 30, kAlbumPaper);
  c.Label(label, 16, 16, 1, kAlbumPaper);
  return c.Pic565();
}

}  // namespace
}  // namespace practice_album_detail
using namespace practice_album_detail;

// Every record from 1 to records is written, in order. When two entries share a number the first
// one wins, and entries numbered outside the range are ignored.
Bytes GeneralBookFileBytes(const std::vector<GeneralBookEntry>& entries, int records) {
  // A negative count gives an empty file. The zero fill also supplies the bytes no field writes,
  // such as the two at offset 34 of each record.
  Bytes file(kGeneralBookRecordBytes * static_cast<std::size_t>(std::max(records, 0)), 0);
  for (int n = 1; n <= records; ++n) {
    const auto it = std::find_if(entries.begin(), entries.end(), [n](const GeneralBookEntry& e) { return e.general == n; });
    // A number without an entry still gets its record number and scrambled fields, with "0" as
    // courtesy name and biography; its other texts are empty.
    GeneralBookEntry blank;
    blank.general = n;
    blank.biography = "0";
    const GeneralBookEntry& e = it == entries.end() ? blank : *it;
    const std::size_t base = GeneralBookOffset(n, 0);
    PutAlbumWord(file, base, static_cast<std::uint16_t>(n));
    PutAlbumWord(file, base + 2, e.cardId);
    PutAlbumField(file, base + 4, 15, e.text);
    PutAlbumField(file, base + 19, 9, e.name);
    PutAlbumWord(file, base + 28, e.sprite);
    PutAlbumWord(file, base + 30, e.portrait);
    PutAlbumWord(file, base + 32, e.birthYear);
    PutAlbumField(file, base + 36, 9, e.courtesy);
    const std::vector<std::string> parts = AlbumParts(e.biography);
    // Each part takes 201 bytes, a length byte and up to 200 of text. The last starts at 45 + 804
    // = 849 and ends at 1050, exactly the record size, so widening any field means changing
    // kGeneralBookRecordBytes too.
    for (std::size_t p = 0; p < 5; ++p) PutAlbumField(file, base + 45 + 201 * p, 201, parts[p]);
  }
  return file;
}

// Sprite, portrait and the extra text keep their defaults of 0, 0 and empty.
std::vector<GeneralBookEntry> PracticeAlbum_Generals() {
  std::vector<GeneralBookEntry> generals;
  for (int i = 0; i < practice_album::kCards; ++i) {
    const AlbumGeneral& g = kAlbumGenerals[i];
    GeneralBookEntry e;
    e.general = practice_album::kGeneralNumbers[i];
    e.cardId = static_cast<std::uint16_t>(practice_album::kFirstCard + i);
    e.name = g.name;
    e.courtesy = g.courtesy;
    e.birthYear = g.year;
    e.biography = g.biography;
    generals.push_back(e);
  }
  return generals;
}

// valueA is the picture number that the icon archive uses in its entry names: the album has 901
// and the cards 902 to 907.
std::vector<ObjDataSpec> PracticeAlbum_ItemSpecs() {
  std::vector<ObjDataSpec> specs;
  ObjDataSpec album;
  album.id = practice_album::kAlbum;
  album.name = kAlbumName;
  album.valueA = kAlbumPicture;
  album.stackMode = 1;
  album.useKind = 9;
  album.unitWeight = 1;
  specs.push_back(album);
  for (int i = 0; i < practice_album::kCards; ++i) {
    ObjDataSpec card;
    card.id = static_cast<std::uint16_t>(practice_album::kFirstCard + i);
    card.name = std::string(kCardName) + std::to_string(i + 1);
    card.valueA = static_cast<std::int16_t>(kAlbumPicture + 1 + i);
    card.stackMode = 1;
    card.unitWeight = 1;
    specs.push_back(card);
  }
  return specs;
}

// The archives are built in memory on each call. Entry names and install paths are what ties the
// pictures to their users, so they have to stay as they are.
std::vector<std::pair<std::string, Bytes>> PracticeAlbum_InstallFiles() {
  MrgWriter pictures;
  {
    // The cover, with a paper strip at its foot where the page numbers are written in dark ink.
    DemoCanvas cover(446, 274, kAlbumCover);
    cover.Frame(0, 0, 446, 274, kAlbumInk);
    cover.Frame(2, 2, 444, 272, kAlbumInk);
    cover.Fill(136, 240, 308, 266, kAlbumPaper);
    cover.Frame(136, 240, 308, 266, kAlbumInk);
    pictures.Add("generalbook1", cover.Pic565());
  }
  pictures.Add("generalbook2", AlbumPanel(200, 220, kAlbumPaper));
  {
    // A page of the collection (drawn at 25 and 236, 10): a place for each of its nine cards, three
    // rows of three (the slots at 44, 102, 160 or 255, 313, 371 and 75, 133, 191).
    DemoCanvas page(185, 220, kAlbumPaper);
    page.Frame(0, 0, 185, 220, kAlbumInk);
    page.Frame(2, 2, 183, 218, kAlbumInk);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // Positions are relative to the page. With the left page drawn at 25, 10, the first slot
        // is at 25 + 19 = 44 and 10 + 65 = 75, and the step of 58 gives 102 and 133 next. The
        // frame leaves 3 pixels around a 32-pixel icon.
        const int x = 19 + 58 * c, y = 65 + 58 * r;
        page.Frame(x - 3, y - 3, x + 35, y + 35, kAlbumInk);
      }
    pictures.Add("generalbook3", page.Pic565());
  }
  pictures.Add("generalbook4", AlbumPanel(160, 200, kAlbumPaper));
  pictures.Add("generalbook5", AlbumButton(20, 176, "", 0x8A5A2A));
  pictures.Add("generalbook6", AlbumButton(20, 176, "", 0x6A4A2A));
  pictures.Add("caption", AlbumButton(16, 16, "?", 0x3A5A8A));
  pictures.Add("btnarrowright", AlbumButton(30, 19, ">", 0x8A6A3A));
  pictures.Add("btnarrowleft", AlbumButton(30, 19, "<", 0x8A6A3A));
  MrgWriter icons;
  // The name is the picture number followed by "b", so the album's icon is "901b". The icons are
  // added in rising order, which is why this archive is not sorted below.
  icons.Add(std::to_string(kAlbumPicture) + "b", AlbumIcon("BK", kAlbumCover));
  for (int i = 0; i < practice_album::kCards; ++i)
    icons.Add(std::to_string(kAlbumPicture + 1 + i) + "b", AlbumIcon("G" + std::to_string(i + 1), 0x2A4A6A));
  return {{"dat/evtg.dat", GeneralBookFileBytes(PracticeAlbum_Generals(), practice_album::kRecords)},
          {"pic/album01.mrg", pictures.SortByName().Build()},
          {"pic/Item_album.mrg", icons.Build()}};
}

WorldMessage World_AlbumCard(std::uint8_t sub, std::uint16_t cardId) {
  ByteWriter o;
  o.U8(sub);
  o.U16(cardId);
  o.U16(0);
  return {world_code::kItemUse, o.TakeString()};
}

// No count is written: the ids simply run to the end of the message, and an empty album gives just
// the sub code and the zero word.
WorldMessage World_AlbumList(const std::vector<std::uint16_t>& cards) {
  ByteWriter o;
  o.U8(18);
  o.U16(0);
  for (std::uint16_t id : cards) o.U16(id);
  return {world_code::kItemUse, o.TakeString()};
}

std::string PracticeAlbum::Receive(int client, const std::string& message) {
  // Creates the client's state on first contact, even when the message turns out not to concern
  // the album. Leave erases it, so a returning client gets the items again and starts with an
  // empty album.
  Held& held = players_[client];
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text != practice_album::kWord) return {};
    // Only the items are limited to one handout; the list below goes out each time the word is
    // said.
    if (!held.given) {
      held.given = true;
      outbox_.emplace_back(client, World_ItemGained(practice_album::kAlbum, 1));
      for (int i = 0; i < practice_album::kCards; ++i)
        outbox_.emplace_back(client, World_ItemGained(static_cast<std::uint16_t>(practice_album::kFirstCard + i), 1));
    }
    outbox_.emplace_back(client, World_AlbumList(held.collected));
    return "the album of generals: " + std::to_string(held.collected.size()) + " cards in it";
  }
  // The bytes read are the category 19, the sub code, and the card id with its low byte first; a
  // message shorter than 5 bytes is ignored.
  if (message.size() < 5 || static_cast<std::uint8_t>(message[0]) != 19) return {};
  const auto sub = static_cast<std::uint8_t>(message[1]);
  if (sub != 13 && sub != 14) return {};
  const auto id = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[2]) | static_cast<std::uint8_t>(message[3]) << 8);
  // Accepts 62201 to 62206, so the album item itself, 62103, cannot be put in.
  const bool card = id >= practice_album::kFirstCard && id < practice_album::kFirstCard + practice_album::kCards;
  const auto at = std::find(held.collected.begin(), held.collected.end(), id);
  if (sub == 13) {
    // A refusal yields only the log line; nothing is queued for the client.
    if (!card || at != held.collected.end()) return "album card " + std::to_string(id) + " refused";
    held.collected.push_back(id);
    outbox_.emplace_back(client, World_AlbumCard(17, id));
    return "album card " + std::to_string(id) + " put in";
  }
  // No range check is needed here, since only valid cards ever enter the list.
  if (at == held.collected.end()) return "album card " + std::to_string(id) + " not in the album";
  held.collected.erase(at);
  outbox_.emplace_back(client, World_AlbumCard(19, id));
  return "album card " + std::to_string(id) + " taken out";
}

}  // namespace qel::test
