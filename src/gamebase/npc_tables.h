#pragma once
// The fixed NPC tables: "dat\Npc_Client.Dat" (235-byte TNpcRec records sorted by id),
// "dat\Client_General_Npc.Dat" (194-byte TGeneralNpcRec records, enciphered with AES-128 in ECB
// mode) and the built-in map-attribute table of the special maps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// A record of a fixed size kept as its bytes; the fields are read at their offsets.
template <std::size_t N>
struct TFixedRec {
  static constexpr std::size_t kSize = N;
  std::array<std::uint8_t, N> bytes{};

  std::uint8_t U8(std::size_t at) const { return bytes.at(at); }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8); }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::int32_t I32(std::size_t at) const {
    return static_cast<std::int32_t>(std::uint32_t(U16(at)) | std::uint32_t(U16(at + 2)) << 16);
  }
  // A length-prefixed text of at most maxLength bytes at an offset (a longer length byte is cut).
  std::string Text(std::size_t at, std::size_t maxLength) const {
    std::size_t len = bytes.at(at);
    if (len > maxLength) len = maxLength;
    return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), len);
  }
  void Clear() { bytes.fill(0); }
};

struct TNpcRec : TFixedRec<235> {
  std::int32_t Id() const { return I32(0); }
  std::string Name() const { return Text(4, 10); }
  std::uint16_t ItemCode() const { return U16(15); }
};

struct TGeneralNpcRec : TFixedRec<194> {
  std::int32_t Id() const { return I32(0); }
  std::string Name() const { return Text(4, 10); }
  std::int16_t Figure() const { return I16(15); }
  // The value the generals' talk hands the event engine, drawn as the dialogue's face.
  std::int16_t TalkValue() const { return I16(17); }
  std::uint8_t Level() const { return U8(101); }
  std::uint8_t Rating1() const { return U8(104); }
  std::uint8_t Rating2() const { return U8(108); }
  std::uint8_t Kind() const { return U8(110); }
  std::uint8_t Category() const { return U8(115); }
  // The face picture the general's window and the troop editor show (the 16-bit value at 17).
  std::uint16_t Face() const { return U16(17); }
  // The troop the general leads in person: its kind in the server's numbering (1..5, 10..14) and
  // its soldiers.
  std::uint8_t TroopKind() const { return U8(113); }
  std::uint16_t Troops() const { return U16(192); }
};

// ---- NPC table ----
constexpr std::size_t kNpcTableCapacity = 2000;
constexpr std::size_t kGenNpcCapacity = 1500;

struct NpcTable {
  // Records 1..count are used; index 0 stays empty.
  std::vector<TNpcRec> records = std::vector<TNpcRec>(kNpcTableCapacity + 1);
  std::uint16_t count = 0;
  // Records 1..filled may hold bytes a parse copied there; those behind them are zeros.
  std::size_t filled = kNpcTableCapacity;
};

NpcTable& NpcTable_Main();
// The random-NPC table "dat\RndNpc_Client.Dat": the same records, at most 1,000 of them read.
NpcTable& NpcTable_Random();

// Opens the file (creating it empty when it does not exist), stores the record count (at most
// 2,000; a longer file gives its first 2,000 records) and, with mode 1, reads the records.
void NpcTable_Load(NpcTable& table, std::string_view gamePath, int mode);
// Fills a table from file bytes (the records after the first 2,000 and a partial record are left out).
void NpcTable_Parse(NpcTable& table, std::span<const std::uint8_t> file, int mode);
// Index 1..count of the record with that id, -1 when absent.
int NpcTable_FindById(const NpcTable& table, std::int32_t id, int count);
int NpcTable_FindById(std::int32_t id, int count, int tableKind);
// The item code of a record, with the codes 43019..43023 read as 123001..123005.
std::int32_t NpcTable_ItemCode(const TNpcRec& rec);
// The same for record 1..count of the main NPC table; 0 for an index outside the loaded records.
std::int32_t NpcTable_ItemCode(int recordIndex);

// ---- General-NPC table ----
struct GenNpcTable {
  // Records 1..1500; index 0 stays empty.
  std::vector<TGeneralNpcRec> records = std::vector<TGeneralNpcRec>(kGenNpcCapacity + 1);
  std::uint16_t countMarker = 1501;
  void SetCountMarker();
};

GenNpcTable& GenNpc_Table();

// The 16-byte AES key built from the file's key source.
std::array<std::uint8_t, 16> GenNpc_KeyFromSource(std::uint32_t source);
// Deciphers a key-sourced AES-128 ECB file into dest; false (and dest untouched) when the data is
// shorter than its key source, the ciphertext is not whole blocks, or deciphering fails. At most
// dest.size() bytes are filled.
bool AesFile_Decipher(std::span<const std::uint8_t> file, std::span<std::uint8_t> dest);
// Reads the file and deciphers it into dest; nothing when the file does not exist.
void AesFile_Load(std::string_view gamePath, std::span<std::uint8_t> dest);
// Zeroes the records, deciphers the file into them and sets the count marker.
void GenNpc_Load(std::string_view gamePath);
void GenNpc_LoadBytes(std::span<const std::uint8_t> file);
int GenNpc_TopIndex();
int GenNpc_FindById(std::int32_t id, int stepLimit);
int GenNpc_FindById(std::int32_t id);
std::string GenNpc_Name(std::int32_t id);
std::string GenNpc_Label(int mode, std::int32_t id);
std::int16_t GenNpc_Figure(std::int32_t id);
std::int16_t GenNpc_TalkValue(std::int32_t id);
std::uint8_t GenNpc_Category(std::int32_t id);
std::uint8_t GenNpc_Kind(std::int32_t id);
// The class byte also chooses a general's standing effect (class 6 shows an aura).
inline std::uint8_t GenNpc_EffectClass(std::int32_t id) { return GenNpc_Category(id); }
void GenNpc_ClearRecord(TGeneralNpcRec& rec);

// ---- Map attributes ----
// True (and flag := entry k of the map's row) when the map has a row; else false and flag false.
bool Map_AttributeEntry(int mapNumber, int k, bool& flag);

}  // namespace qel
