// The data tables and file formats of the game shell: item table, NPC tables, map attributes,
// war battle file and LZSS blocks, each with its damaged forms.
#include <gtest/gtest.h>

#include <string>

#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "media/dx_sur_item_db.h"
#include "media/lzss_block.h"
#include "shell/battle_file.h"
#include "support/shell_writers.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::LzssStream;

// Lzss_Decode writes straight into the string's own storage and returns the bytes produced, so the
// resize cuts the zero filler off. The capacity is also the decoder's output limit, which the
// bounded-buffer test lowers.
std::string Decode(const Bytes& in, std::size_t capacity = 10000) {
  std::string out(capacity, '\0');
  auto n = Lzss_Decode(in, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()), out.size()));
  out.resize(n);
  return out;
}

// ---- LZSS ----

TEST(Lzss, EmptyAndHeadOnlyInputsGiveNothing) {
  EXPECT_EQ(Decode({}), "");
  const Bytes head = LzssStream().Block(100);
  // With no body after it, the block is just its 8-byte head, so the declared size of 100 can be
  // read although nothing decodes.
  ASSERT_EQ(head.size(), 8u);
  EXPECT_EQ(Lzss_PackedSize(head), 100u);
  EXPECT_EQ(Decode(head), "");
  // Three bytes are too few for a head, and the size reads as 0 instead of raising an error.
  EXPECT_EQ(Lzss_PackedSize(Bytes{1, 2, 3}), 0u);
}

TEST(Lzss, FirstMatchCopiesThePresetSpaces) {
  // Flag byte 0x00 announces a match. 0xEE with the high half of 0xFF gives position 0xFEE = 4078,
  // and the low half, 15, plus 3 gives length 18. No literal has been written yet, so the copy
  // yields the ring's initial spaces.
  EXPECT_EQ(Decode(Bytes{0x00, 0xEE, 0xFF}), std::string(18, ' '));
}

TEST(Lzss, LiteralsAndBackReferencesWithAndWithoutHead) {
  // Literals land in the ring from 4078 on; a match at 4078 repeats them.
  const auto stream = LzssStream().Literals("abcdefghij").Match(4078, 5).Literals("XY");
  EXPECT_EQ(Decode(stream.Bare()), "abcdefghijabcdeXY");
  // The head carries the unpacked size: 10 literals + 5 copied + 2 literals = 17. Decoded text
  // must be the same whether or not a head comes first.
  EXPECT_EQ(Decode(stream.Block(17)), "abcdefghijabcdeXY");
}

TEST(Lzss, OverlappingMatchRepeatsTheLastByte) {
  // After one literal at 4078 the write position is 4079: a match at 4078 of 18 overlaps itself.
  EXPECT_EQ(Decode(LzssStream().Literal('z').Match(4078, 18).Bare()), std::string(19, 'z'));
}

TEST(Lzss, MatchWrapsPastTheRingEnd) {
  // 18 literals fill 4078..4095; 2 more go to 0 and 1. A match at 4094 reads 4094, 4095, 0, 1.
  const auto s = LzssStream().Literals("ABCDEFGHIJKLMNOPQR").Literals("ST").Match(4094, 4).Bare();
  EXPECT_EQ(Decode(s), "ABCDEFGHIJKLMNOPQRSTQRST");
}

TEST(Lzss, TruncatedStreamsEndCleanly) {
  Bytes s = LzssStream().Literals("ab").Match(4078, 3).Bare();
  s.pop_back();  // the match's second byte is missing: dropped whole
  EXPECT_EQ(Decode(s), "ab");
  EXPECT_EQ(Decode(Bytes{0x01}), "");  // a flag byte with no literal after it
}

TEST(Lzss, OutputIsBoundedByTheCallersBuffer) {
  // A damaged stream that asks for far more than the buffer holds stops at the buffer's end.
  LzssStream big;
  // The matches ask for 100 * 18 = 1800 bytes. The limit of 40 is not a multiple of 18, so
  // decoding has to stop inside the third match, after 36 + 4 bytes.
  for (int i = 0; i < 100; ++i) big.Match(0, 18);
  EXPECT_EQ(Decode(big.Bare(), 40), std::string(40, ' '));
  EXPECT_EQ(Decode(LzssStream().Literals("abcdef").Bare(), 4), "abcd");
}

// ---- Item table ----

TEST(ObjData, RecordsAreCountedByWholeRecordsAndNamesUnscrambled) {
  Bytes file = test::ObjDataFile({{.id = 7, .name = "\xAA\xF8\xBC\x43", .classByte = '1', .valueA = -2,
                                   .valueB = 0x01020304, .classPermissions = {0x80, 0x00, 0x01}, .stackMode = 2,
                                   .repairId0 = 500, .repairQty0 = -3, .valueK = 9},
                                  {.id = 9, .name = ""}});
  // Two records of 81 bytes each. An empty name does not make a record any shorter.
  ASSERT_EQ(file.size(), 162u);
  ObjDataTable t;
  ASSERT_TRUE(t.Parse(file));
  ASSERT_EQ(t.records.size(), 2u);
  const auto& r = t.records[0];
  EXPECT_EQ(r.name, "\xAA\xF8\xBC\x43");
  EXPECT_EQ(r.classByte, '1');
  EXPECT_EQ(r.valueA, -2);
  EXPECT_EQ(r.valueB, 0x01020304u);
  // Class bits count from 1, starting at the top bit of the first byte: 0x80 in byte 0 is bit 1,
  // and 0x01 in byte 2 is bit 24.
  EXPECT_TRUE(r.PermitsClassBit(1));
  EXPECT_FALSE(r.PermitsClassBit(2));
  EXPECT_TRUE(r.PermitsClassBit(24));
  EXPECT_EQ(r.stackMode, 2);
  EXPECT_EQ(r.repairIds[0], 500);
  EXPECT_EQ(r.repairQuantities[0], -3);
  EXPECT_EQ(r.valueK, 9);
  EXPECT_EQ(t.records[1].name, "");

  file.resize(200, 0xEE);  // 38 trailing bytes are ignored
  ASSERT_TRUE(t.Parse(file));
  EXPECT_EQ(t.records.size(), 2u);
}

TEST(ObjData, LaterDuplicateWinsAndUnknownIdsLeadToTheFirstRecord) {
  test::TempInstall install;
  install.Write("dat/objectdata.OBJ", test::ObjDataFile({{.id = 3, .name = "a"}, {.id = 5, .name = "b"},
                                                        {.id = 3, .name = "c"}}));
  // The loader takes no path and fills one shared table, so the file must be written to the
  // temporary install first.
  ObjData_LoadTable();
  // Indices count from 0. Id 3 stands at 0 and 2, and the later one is returned.
  EXPECT_EQ(ObjData_IndexOf(3), 2);
  EXPECT_EQ(ObjData_IndexOf(5), 1);
  // An unknown id also gives 0, the index of a real record, so a caller must compare the record's
  // id before relying on the index.
  EXPECT_EQ(ObjData_IndexOf(1234), 0);
  ASSERT_NE(ObjData_Find(3), nullptr);
  EXPECT_EQ(ObjData_Find(3)->name, "c");
}

// The item icons read an item's picture number (its value A) only for ids the table has.
TEST(ObjData, PictureNumbersForTheItemIcons) {
  test::TempInstall install;
  install.Write("dat/objectdata.OBJ", test::ObjDataFile({{.id = 3, .name = "a", .valueA = 3187},
                                                        {.id = 5, .name = "b", .valueA = 25305}}));
  ObjData_LoadTable();
  const ItemPictureSource& pictures = ObjData_PictureSource();
  EXPECT_TRUE(pictures.HasRecord(5));
  EXPECT_EQ(pictures.PictureNumber(5), 25305);
  EXPECT_EQ(pictures.PictureNumber(3), 3187);
  EXPECT_FALSE(pictures.HasRecord(4));  // leads to the first record, which is not item 4
  // The fallback record's 3187 must not leak out as the picture of an item the table lacks.
  EXPECT_EQ(pictures.PictureNumber(4), 0);
  // The table outlives the test, so it is emptied here to keep these records from later tests.
  ObjData_Table().Clear();
}

TEST(ObjData, DamagedOrMissingFilesLeaveTheTableEmpty) {
  ObjDataTable t;
  // One byte short of a single 81-byte record.
  EXPECT_FALSE(t.Parse(Bytes(80, 0)));
  EXPECT_FALSE(t.Parse(test::ObjDataFile({{.id = 1, .name = "x", .lengthOverride = 15}})));
  EXPECT_TRUE(t.records.empty());
  // 65535 records are the most a file may hold. One more fails the whole parse instead of being
  // cut to the limit.
  EXPECT_FALSE(t.Parse(Bytes(std::size_t{65536} * 81, 0)));
  EXPECT_TRUE(t.Parse(Bytes(std::size_t{65535} * 81, 0)));

  test::TempInstall install;
  ObjData_LoadTable();
  EXPECT_TRUE(ObjData_Table().records.empty());
  // With no records there is no first one to fall back to, so the lookup gives null.
  EXPECT_EQ(ObjData_Find(1), nullptr);
}

// ---- NPC tables ----

NpcTable MakeNpcTable(int count, int step = 10) {
  // Record i gets id i * step and the name "npc" plus i. Ids therefore rise through the file, and
  // the expected index of an id is the id divided by step.
  Bytes file;
  for (int i = 1; i <= count; ++i) {
    Bytes r = test::NpcRecord(i * step, "npc" + std::to_string(i));
    file.insert(file.end(), r.begin(), r.end());
  }
  NpcTable t;
  NpcTable_Parse(t, file, 1);
  return t;
}

TEST(NpcTable, SearchFindsEveryRecordBySmallAndLargeTables) {
  // Count 0 covers the empty table, where both misses below must still give -1. 2000 is the most
  // the table keeps.
  for (int count : {0, 1, 10, 14, 15, 100, 2000}) {
    NpcTable t = MakeNpcTable(count);
    ASSERT_EQ(t.count, count);
    // Records are numbered from 1, so id 10 is at index 1 and a result of 0 is never expected.
    for (int i = 1; i <= count; ++i) ASSERT_EQ(NpcTable_FindById(t, i * 10, t.count), i) << count;
    // Id 5 lies below the first id, and the next line's id lies one step above the last, so the
    // search is tried past both ends.
    EXPECT_EQ(NpcTable_FindById(t, 5, t.count), -1);
    EXPECT_EQ(NpcTable_FindById(t, count * 10 + 10, t.count), -1);
  }
  EXPECT_EQ(MakeNpcTable(1).records[1].Name(), "npc1");
}

TEST(NpcTable, LongFileKeepsTheFirst2000AndMissingFileIsCreatedEmpty) {
  NpcTable t = MakeNpcTable(2003);
  EXPECT_EQ(t.count, 2000);
  // Id 20000 belongs to record 2000, the last one kept. The three records after it are dropped
  // without an error.
  EXPECT_EQ(NpcTable_FindById(t, 20000, t.count), 2000);

  test::TempInstall install;
  // This file only brings the dat folder into being, so that the loader has a place to create the
  // missing table.
  install.Write("dat/keep.txt", "");
  NpcTable_Load(t, "dat\\Npc_Client.Dat", 1);
  // The same table held 2000 records a moment ago, so a count of 0 shows that loading replaces the
  // old contents.
  EXPECT_EQ(t.count, 0);
  EXPECT_TRUE(install.Exists("dat/Npc_Client.Dat"));
  EXPECT_EQ(NpcTable_ItemCode(TNpcRec{}), 0);
}

TEST(NpcTable, ItemCodesOfTheGiftRangeAreMapped) {
  NpcTable t;
  Bytes r = test::NpcRecord(1, "x", 43021);
  NpcTable_Parse(t, r, 1);
  EXPECT_EQ(NpcTable_ItemCode(t.records[1]), 123003);
}

// Joins records into the plain text that GeneralNpcFile enciphers. Nothing separates them, so each
// must have its full fixed length for the following ones to line up.
Bytes GeneralPlain(const std::vector<Bytes>& records) {
  Bytes plain;
  for (const auto& r : records) plain.insert(plain.end(), r.begin(), r.end());
  return plain;
}

TEST(GeneralNpc, EncipheredTableRoundTripsAndIsSearched) {
  GenNpc_LoadBytes(test::GeneralNpcFile(0xA1B2C3D4, GeneralPlain({test::GeneralNpcRecord(100, "Sun", 45, 80, 71),
                                                                 test::GeneralNpcRecord(200, "GuanYuAB", 9, 1, 2),
                                                                 test::GeneralNpcRecord(300, "Zhang")})));
  // The marker is the index of the first empty record, not the number of records: three records
  // from index 1 give 4.
  EXPECT_EQ(GenNpc_Table().countMarker, 4);
  EXPECT_EQ(GenNpc_FindById(200), 2);
  EXPECT_EQ(GenNpc_Name(300), "Zhang");
  EXPECT_EQ(GenNpc_Name(999), "");
  EXPECT_EQ(GenNpc_Figure(999), 0);
  // Names of up to 6 bytes are fitted to 6, longer ones to 8; the level is padded to 3.
  EXPECT_EQ(GenNpc_Label(1, 100), "Sun    45");
  // Mode 1 stops after the level, while modes 0 and 2 add a slash and a second number. The 75
  // agrees with the whole-number mean of 80 and 71 (151 / 2 rounded down).
  EXPECT_EQ(GenNpc_Label(0, 100), "Sun    45/75");
  EXPECT_EQ(GenNpc_Label(1, 200), "GuanYuAB  9");
  EXPECT_EQ(GenNpc_Label(2, 200), "GuanYuAB  9/ 1");
}

TEST(GeneralNpc, EmptySecondRecordLimitsTheBisection) {
  GenNpc_LoadBytes(test::GeneralNpcFile(7, GeneralPlain({test::GeneralNpcRecord(5, "a"), Bytes(194, 0),
                                                         test::GeneralNpcRecord(9, "b")})));
  // The blank 194-byte record at index 2 sets the marker, yet the search range reaches index 3, so
  // the record behind the gap is still found.
  EXPECT_EQ(GenNpc_Table().countMarker, 2);
  EXPECT_EQ(GenNpc_TopIndex(), 3);
  EXPECT_EQ(GenNpc_FindById(9), 3);
}

TEST(GeneralNpc, FullTableHidesItsLastRecord) {
  std::vector<Bytes> all;
  for (int i = 1; i <= 1500; ++i) all.push_back(test::GeneralNpcRecord(i, "g"));
  GenNpc_LoadBytes(test::GeneralNpcFile(1, GeneralPlain(all)));
  // Ids equal indices here. With no empty record the marker is one past the end, 1501, but the
  // search stops at 1499, so id 1500 is loaded and not found.
  EXPECT_EQ(GenNpc_Table().countMarker, 1501);
  EXPECT_EQ(GenNpc_TopIndex(), 1499);
  EXPECT_EQ(GenNpc_FindById(1499), 1499);
  EXPECT_EQ(GenNpc_FindById(1500), -1);
}

TEST(GeneralNpc, DamagedOrMissingFilesLeaveTheTableEmpty) {
  Bytes good = test::GeneralNpcFile(3, test::GeneralNpcRecord(1, "a"));
  Bytes partialBlock = good;
  partialBlock.pop_back();
  for (const Bytes& bad : {Bytes{}, Bytes{1, 2}, partialBlock}) {
    // The good file is loaded again before each bad one, so the miss afterwards proves that a
    // failed load clears earlier records.
    GenNpc_LoadBytes(good);
    ASSERT_EQ(GenNpc_FindById(1), 1);
    GenNpc_LoadBytes(bad);
    EXPECT_EQ(GenNpc_FindById(1), -1);
    // The marker reads 2, just as after the good one-record file, so it cannot tell whether a load
    // succeeded.
    EXPECT_EQ(GenNpc_Table().countMarker, 2);
  }
  // A wrong key source deciphers into noise, never past the table.
  Bytes wrongKey = good;
  wrongKey[0] ^= 0xFF;
  GenNpc_LoadBytes(wrongKey);
  EXPECT_EQ(GenNpc_FindById(1), -1);

  test::TempInstall install;
  // Filling the table first makes the miss below show that a missing file empties it too.
  GenNpc_LoadBytes(good);
  GenNpc_Load("dat\\Client_General_Npc.Dat");
  EXPECT_EQ(GenNpc_FindById(1), -1);
}

TEST(MapAttributes, RowsByMapNumber) {
  // Starts as true so that the check below proves a map without a row resets the flag as well as
  // returning false.
  bool flag = true;
  EXPECT_FALSE(Map_AttributeEntry(100, 8, flag));
  EXPECT_FALSE(flag);
  struct Case {
    int map, k;
    bool flag;
  } cases[] = {{5079, 8, true},  {5079, 17, true}, {5080, 8, false}, {5112, 10, true}, {5114, 12, true},
               {5114, 11, false}, {5118, 12, true}, {5081, 2, true},  {5258, 12, true}, {5121, 12, true},
               {5084, 15, false}};
  for (const auto& c : cases) {
    // The return value tells whether the map has a row, and the flag holds the answer: map 5080
    // entry 8 returns true with a false flag.
    ASSERT_TRUE(Map_AttributeEntry(c.map, c.k, flag)) << c.map;
    EXPECT_EQ(flag, c.flag) << c.map << " entry " << c.k;
  }
  ASSERT_TRUE(Map_AttributeEntry(5121, 0, flag));
  EXPECT_TRUE(flag);  // row 16's entry 0 is 5120
  // Entry 17 is valid in the cases above, so 18 is the first index past a row's end.
  EXPECT_THROW(Map_AttributeEntry(5079, 18, flag), RangeError);
}

// ---- War battle file ----

TEST(BattleFile, ReadsBattlesAndParts) {
  CZo_BattleFile f;
  f.LoadBytes(test::BattleFile(1, {"Alpha", "Beta"}, {{-5, "North"}, {12, "South gate"}}));
  EXPECT_EQ(f.BattleName(1), "Alpha");
  EXPECT_EQ(f.BattleName(2), "Beta");
  // Battles are numbered from 1. Both 0 and a number past the end give an empty name, not an
  // error.
  EXPECT_EQ(f.BattleName(3), "");
  EXPECT_EQ(f.BattleName(0), "");
  // Parts are looked up by their own signed id, not by position, so negative ids are valid.
  ASSERT_NE(f.FindPart(-5), nullptr);
  EXPECT_EQ(f.PartLabel(2, 12), "Beta-South gate");

  CZo_BattleFile partsOnly;
  partsOnly.LoadBytes(test::BattleFile(1, {}, {{1, "a"}, {2, "b"}, {3, "c"}}));
  EXPECT_EQ(partsOnly.Parts().size(), 3u);
  EXPECT_TRUE(partsOnly.Battles().empty());

  CZo_BattleFile other;
  // A file whose leading number is 2 instead of 1 loads without an error but contributes no
  // battles or parts.
  other.LoadBytes(test::BattleFile(2, {"x"}, {{1, "a"}}));
  EXPECT_TRUE(other.Battles().empty());
  EXPECT_TRUE(other.Parts().empty());
}

TEST(BattleFile, DamagedFilesRaiseTheLoaderError) {
  Bytes shortFile = test::BattleFile(1, {"Alpha", "Beta"}, {});
  shortFile.resize(shortFile.size() - 1);
  Bytes negative = test::BattleFile(1, {}, {});
  // As little-endian signed 32-bit numbers, these bytes become -1, and the ones set in huge become
  // 2147483647. Both must end in the loader error.
  negative[41] = 0xFF, negative[42] = 0xFF, negative[43] = 0xFF, negative[44] = 0xFF;
  Bytes huge = test::BattleFile(1, {}, {});
  huge[37] = 0xFF, huge[38] = 0xFF, huge[39] = 0xFF, huge[40] = 0x7F;
  const Bytes cases[] = {test::BattleFile(1, {"a"}, {}, "War_data_for_CLienT"), Bytes(44, 0), shortFile, negative, huge};
  for (const auto& bad : cases) {
    CZo_BattleFile f;
    try {
      f.LoadBytes(bad);
      // Reached only if the load returns normally. The failure is recorded and the loop goes on to
      // the remaining cases.
      ADD_FAILURE() << "no error";
    } catch (const BattleFileError& e) {
      EXPECT_STREQ(e.what(), "[CZo_BattleFile.LoadWCL]");
    }
  }
  test::TempInstall install;
  CZo_BattleFile f;
  // Unlike the item and NPC loaders, which end with an empty table, this one throws when the file
  // is missing. The same object can still load afterwards.
  EXPECT_THROW(f.LoadWCL("Dat\\cs_WarBtl.wcl"), BattleFileError);
  install.Write("dat/CS_WARBTL.WCL", test::BattleFile(1, {"Gamma"}, {}));
  // The requested path differs from the written one in letter case and separator, and must still
  // find the file.
  f.LoadWCL("Dat\\cs_WarBtl.wcl");
  EXPECT_EQ(f.BattleName(1), "Gamma");
}

}  // namespace
}  // namespace qel

#include "gamebase/pack.h"

namespace qel {
namespace {

TEST(Pack, LittleEndianPackingAndItsShortTexts) {
  EXPECT_EQ(Pack_WordToStr(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(Pack_LongToStr(0x01020304), std::string("\x04\x03\x02\x01", 4));
  // Only the first two bytes are read, low byte first, and the extra 0xFF is ignored.
  EXPECT_EQ(Pack_StrToWord(std::string("\x34\x12\xFF", 3)), 0x1234);
  EXPECT_EQ(Pack_StrToLong(std::string("\xFE\xFF\xFF\xFF", 4)), -2);
  EXPECT_THROW(Pack_StrToWord("x"), RangeError);
  EXPECT_THROW(Pack_StrToLong("abc"), RangeError);
  // Where the strict version throws, this one treats missing bytes as 0, so a single character
  // gives its own code.
  EXPECT_EQ(Pack_StrToWordSafe("x"), 'x');
  EXPECT_EQ(Pack_StrToWordSafe(""), 0);
  EXPECT_EQ(Pack_JoinBytes(0x12, 0x34), 0x1234);
  std::uint8_t hi = 0, lo = 0;
  Pack_SplitWord(0xABCD, hi, lo);
  EXPECT_EQ(hi, 0xAB);
  EXPECT_EQ(lo, 0xCD);
  char buf[5] = {};
  Pack_StrToBuf("abcd", buf);
  EXPECT_EQ(Pack_BufToStr(buf, 4), "abcd");
}

TEST(Pack, GridBounds) {
  // Inside gives -1 and outside gives 1. Both are nonzero, so the result must be compared, not
  // used as a plain condition.
  EXPECT_EQ(Grid_OutOfBounds(0, 0, 10, 10), -1);
  EXPECT_EQ(Grid_OutOfBounds(9, 9, 10, 10), -1);
  // Each point breaks one edge. 10 is already outside, because valid coordinates run from 0 to
  // size - 1.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}}) EXPECT_EQ(Grid_OutOfBounds(x, y, 10, 10), 1);
}

}  // namespace
}  // namespace qel
