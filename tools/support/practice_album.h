#pragma once
// The album of generals in the practice world, and the writer of its data file (dat\evtg.dat).
//
// The chat word "/album" hands the player the album (item 62103) and one card of each of the six
// demo generals (6/13) once, then sends the list of cards already in the album (20/18). A card put
// into the album (19/13) is answered with 20/17, a card taken out (19/14) with 20/19; the world
// keeps which cards each player has put in.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

// One general of the data file; records without an entry are written empty.
struct GeneralBookEntry {
  int general = 1;  // 1-based record number
  std::uint16_t cardId = 0;
  std::string name;
  std::string courtesy = "0";
  std::uint16_t birthYear = 0;
  std::string biography;  // cut into the five parts of up to 200 bytes
  std::uint16_t sprite = 0, portrait = 0;
  std::string text;
};
inline constexpr std::size_t kGeneralBookRecordBytes = 1050;
// The records 1..records of the file, text fields stored scrambled with the settings' key.
Bytes GeneralBookFileBytes(const std::vector<GeneralBookEntry>& entries, int records);
// One record of a file, for damaged fixtures: the byte at offset of record n (1-based).
inline std::size_t GeneralBookOffset(int n, std::size_t offset) { return (static_cast<std::size_t>(n) - 1) * kGeneralBookRecordBytes + offset; }

namespace practice_album {
constexpr std::uint16_t kAlbum = 62103;
constexpr std::uint16_t kFirstCard = 62201;
constexpr int kCards = 6;
constexpr const char* kWord = "/album";
// The file holds this many records; the demo generals are spread over three pages.
constexpr int kRecords = 40;
constexpr int kGeneralNumbers[kCards] = {1, 2, 3, 4, 19, 40};
}  // namespace practice_album

// The demo generals (cards kFirstCard.. in order).
std::vector<GeneralBookEntry> PracticeAlbum_Generals();
// The album and the cards for the item table.
std::vector<ObjDataSpec> PracticeAlbum_ItemSpecs();
// dat/evtg.dat, the album's pictures and the icons of the album and its cards, as (install path,
// contents).
std::vector<std::pair<std::string, Bytes>> PracticeAlbum_InstallFiles();

// 20/17 (a card put in), 20/19 (taken out): the card's id and an unused word.
WorldMessage World_AlbumCard(std::uint8_t sub, std::uint16_t cardId);
// 20/18: the cards in the album.
WorldMessage World_AlbumList(const std::vector<std::uint16_t>& cards);

class PracticeAlbum {
 public:
  // The log line, empty for a message that is not the album's.
  std::string Receive(int client, const std::string& message);
  void Leave(int client) { players_.erase(client); }
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  struct Held {
    bool given = false;
    std::vector<std::uint16_t> collected;
  };
  std::map<int, Held> players_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
