/*
 * Builds small archives byte by byte with MrgWriter or ByteWriter, puts them into the install
 * folder of a test::Headless and opens them through Twb_MrgFile, checking name lookup, cursor
 * reads and the answers to damaged input. The Headless object comes first in each test, because
 * both the written file and the recorded messages belong to it. Lookups give an entry index, or -1
 * when the name is not there, and the reads then work on that index with one cursor per entry. A
 * missing or damaged archive opens as an empty one, while a read that leaves the bounds of the
 * file throws ReadError.
 */
#include "media/mrg_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "common/errors.h"
#include "media/damaged_files.h"
#include "platform/locale.h"
#include "support/headless.h"
#include "support/mrg_writer.h"

namespace qel {
namespace {

using test::MrgWriter;

// Packs two 32-bit values into eight bytes, a first. The tests use the result as entry data and
// also as a bare archive header, where a is the entry count and b the length of the name block.
Bytes Le32(std::int32_t a, std::int32_t b) {
  ByteWriter w;
  w.I32(a);
  w.I32(b);
  return w.Take();
}

// Restores the locale of the run when it goes.
struct LocaleGuard {
  // The destructor clears the override instead of putting an earlier one back, so guards must not
  // be nested: the end of an inner one would also end the outer one's locale.
  explicit LocaleGuard(std::optional<SystemLocale> l) { Locale_Override(l); }
  ~LocaleGuard() { Locale_Override(std::nullopt); }
};

// One way of writing the name block: the line ending between names, and whether one more follows
// the last name. A trailing ending must not count as a further, empty name, so each form has to
// give exactly three entries.
struct SeparatorCase {
  MrgWriter::Separator sep;
  bool trailing;
};

class MrgSeparators : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(MrgSeparators, NamesFoundInAnyCaseAndEntriesRead) {
  test::Headless h;
  MrgWriter w;
  // The three entries differ in kind and in length, so a lookup that is off by one also shows in
  // the kind, size and data checks below.
  w.Add("BTN_A", Le32(11, 22), kMrgRaw).Add("MASK1", Le32(33, 44), kMrgPalettized).Add("ZED", "xyz");
  w.SetSeparator(GetParam().sep).SetTrailingSeparator(GetParam().trailing);
  h.install.Write("Pic/Menu.mrg", w.Build());

  // The file was written as Pic/Menu.mrg; opening it with a backslash and other letter case shows
  // that the path is matched without regard to either.
  Twb_MrgFile mrg("pic\\MENU.MRG");
  ASSERT_EQ(mrg.EntryCount(), 3);
  EXPECT_EQ(mrg.FindEntry("btn_a"), 0);
  EXPECT_EQ(mrg.FindEntry("mask1"), 1);
  EXPECT_EQ(mrg.FindEntry("Zed"), 2);
  EXPECT_EQ(mrg.FindEntry("nothing"), -1);
  EXPECT_EQ(mrg.GetEntryKind(1), kMrgPalettized);
  EXPECT_EQ(mrg.GetEntrySize(2), 3);

  // ReadAt offset 0 then ReadNext: the first and second fields; the cursor stands at 8.
  EXPECT_EQ(mrg.ReadI32At(1, 0), 33);
  EXPECT_EQ(mrg.ReadI32Next(1), 44);
  EXPECT_EQ(mrg.GetEntryPos(1), 8);
  // Cursors are kept per entry: entry 1 stands at 8 now, and moving entry 0 to 4 skips its first
  // value, 11, so that the next read gives 22.
  mrg.SeekEntry(0, 4);
  EXPECT_EQ(mrg.ReadI32Next(0), 22);
  EXPECT_EQ(mrg.ReadEntry(2), Bytes({'x', 'y', 'z'}));
  EXPECT_TRUE(h.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AllForms, MrgSeparators,
                         ::testing::Values(SeparatorCase{MrgWriter::Separator::CrLf, false},
                                           SeparatorCase{MrgWriter::Separator::CrLf, true},
                                           SeparatorCase{MrgWriter::Separator::Lf, true},
                                           SeparatorCase{MrgWriter::Separator::Lf, false},
                                           SeparatorCase{MrgWriter::Separator::Cr, true}));

TEST(MrgFile, ReadsRunPastTheEntryButNotPastTheFile) {
  test::Headless h;
  MrgWriter w;
  // Each entry holds eight bytes and B is stored right behind A, so offset 8 of A is the first
  // byte of B, and offset 16 is the end of the file.
  w.Add("A", Le32(1, 2)).Add("B", Le32(3, 4));
  h.install.Write("dat/x.mrg", w.Build());
  Twb_MrgFile mrg("dat\\x.mrg");
  // Entry A's bytes run on into entry B.
  EXPECT_EQ(mrg.ReadI32At(0, 8), 3);
  // The read at offset 8 left the cursor at 12; this one takes the last four bytes and leaves it
  // at 16.
  EXPECT_EQ(mrg.ReadI32Next(0), 4);
  // Past the end of the file: a read error, and the cursor stays.
  EXPECT_THROW(mrg.ReadI32Next(0), ReadError);
  EXPECT_EQ(mrg.GetEntryPos(0), 16);
  // The file is far too short to have a byte 100 before entry B, so the start of the file has to
  // be checked as well as its end.
  EXPECT_THROW(mrg.ReadI32At(1, -100), ReadError);
}

TEST(MrgFile, ReadsInSmallStepsAndWholeAgreeAcrossALargeEntry) {
  // An entry longer than the block the reads keep: steps that cross a block's end, steps back
  // and one read of the whole must all give the entry's bytes.
  test::Headless h;
  Bytes data(40000);
  // The i / 251 term keeps the pattern from repeating every 256 bytes. With i * 7 alone, bytes
  // 16384 apart would be equal, and a read served from the wrong block could pass unseen.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  MrgWriter w;
  // The three-byte entry in front shifts B within the file, so offsets in B and positions in the
  // file do not line up on the same round numbers.
  w.Add("A", Bytes{1, 2, 3}).Add("B", data);
  h.install.Write("dat/big.mrg", w.Build());
  Twb_MrgFile mrg("dat\\big.mrg");
  ASSERT_EQ(mrg.EntryCount(), 2);
  EXPECT_EQ(mrg.ReadEntry(1), data);
  // Ten bytes from 16380 or 16383 run across 16384, those from 32760 run across 32768, and those
  // from 39990 end exactly with the entry. The order jumps back and forth so that data kept from
  // an earlier read cannot be taken for the wanted place.
  for (const std::int32_t at : {16380, 0, 39990, 16383, 32760, 5}) {
    Bytes piece(10);
    ASSERT_EQ(mrg.ReadAt(1, piece, at), 10);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin() + at)) << at;
  }
  Bytes step(997), seen;
  mrg.SeekEntry(1, 0);
  // The size test stops the loop before a step would run over the end of the entry: 40 steps of
  // 997 give 39880 bytes, and the last 120 are left to the whole read above.
  while (seen.size() + step.size() <= data.size() && mrg.ReadNext(1, step) == 997)
    seen.insert(seen.end(), step.begin(), step.end());
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), data.begin()));
  EXPECT_EQ(mrg.ReadEntry(0), (Bytes{1, 2, 3}));
}

// An index outside the directory is no error here. Reads return 0 and leave the buffer alone, size
// and position give -1, kind gives 0, and a seek does nothing.
TEST(MrgFile, BadIndexAndEmptyArchiveReadNothing) {
  test::Headless h;
  h.install.Write("empty.mrg", MrgWriter().Build());
  Twb_MrgFile mrg("EMPTY.MRG");
  EXPECT_EQ(mrg.EntryCount(), 0);
  EXPECT_EQ(mrg.FindEntry(""), -1);
  std::uint8_t buf[4] = {9, 9, 9, 9};
  EXPECT_EQ(mrg.ReadAt(-1, buf, 0), 0);
  EXPECT_EQ(mrg.ReadNext(0, buf), 0);
  EXPECT_EQ(mrg.ReadEntry(0, buf), 0);
  // The 9 from the set-up is still there, so the refused reads did not even clear the buffer.
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(mrg.GetEntrySize(0), -1);
  EXPECT_EQ(mrg.GetEntryPos(-1), -1);
  EXPECT_EQ(mrg.GetEntryKind(5), 0);
  mrg.SeekEntry(3, 0);
  EXPECT_TRUE(mrg.ReadEntry(0).empty());
}

TEST(MrgFile, AnArchiveOpenedAgainIsIndexedFromItsOwnBytes) {
  // An archive rewritten in place with the same size and dates must not answer with the index of
  // the file it replaced; the same file opened again starts with every cursor at its entry.
  test::Headless h;
  // Names and data keep the same lengths on both calls, and the file times are pinned, so neither
  // size nor dates tell the two archives apart; only the bytes do.
  const auto write = [&](const char* first, const char* second, std::int32_t value) {
    h.install.Write("dat/x.mrg", MrgWriter().Add(first, Le32(value, value + 1)).Add(second, "ab").Build());
    const std::string path = h.install.Root() + "dat/x.mrg";
    const timespec times[2] = {{1577836800, 0}, {1577836800, 0}};
    // ASSERT_EQ returns from the function it stands in, which must return void, as this lambda
    // does. A failure leaves the lambda only, and the test goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  write("AA", "BB", 10);
  {
    Twb_MrgFile mrg("dat\\x.mrg");
    EXPECT_EQ(mrg.FindEntry("bb"), 1);
    // Moves the cursor to 4, so the position of 0 checked in the next block shows that a new
    // object does not take over old cursors.
    EXPECT_EQ(mrg.ReadI32Next(0), 10);
  }
  {
    Twb_MrgFile again("dat\\x.mrg");
    EXPECT_EQ(again.FindEntry("aa"), 0);
    EXPECT_EQ(again.GetEntryPos(0), 0);
    EXPECT_EQ(again.ReadI32Next(0), 10);
  }
  // Both earlier archive objects are gone by now; their blocks end their lives before the file is
  // replaced.
  write("CC", "DD", 20);
  Twb_MrgFile changed("dat\\x.mrg");
  EXPECT_EQ(changed.FindEntry("aa"), -1);
  EXPECT_EQ(changed.FindEntry("dd"), 1);
  EXPECT_EQ(changed.ReadI32Next(0), 20);
}

TEST(MrgFile, MissingArchiveShowsOneMessage) {
  test::Headless h;
  Twb_MrgFile mrg("pic\\gone.mrg");
  // The message comes from opening, which does not throw. The lookup below then simply misses and
  // must not add a second message.
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0], "pic\\gone.mrgnot exists!!!");
  EXPECT_EQ(mrg.FindEntry("A"), -1);
  EXPECT_EQ(h.messages.shown.size(), 1u);
}

// Stands outside the test because the sink lambda captures nothing and still needs a list to fill.
// The paths are stored as strings of their own, since the sink is handed only a view.
std::vector<std::string> g_damagedTold;

TEST(MrgFile, BrokenHeadersGiveAnEmptyArchiveNamedOnce) {
  test::Headless h;
  // The record of archives already named outlives a single test. It is cleared before and after,
  // so that neither an earlier report nor this one silences another test.
  DamagedFile_Forget();
  g_damagedTold.clear();
  const DamagedFileSink previous = DamagedFile_SetSink([](std::string_view path, bool) { g_damagedTold.emplace_back(path); });
  // The capture has to start before the first bad archive is opened and is read only after the
  // last, so that a repeated line could not slip by.
  testing::internal::CaptureStderr();
  const Bytes cases[] = {
      Le32(-1, 0),                      // negative entry count
      Le32(1, -5),                      // negative name-block length
      Le32(1000000, 0),                 // directory past the end of the file
      Le32(0x7FFFFFFF, 0x7FFFFFFF),     // sizes whose sum overflows 32 bits
      Bytes{1, 2, 3},                   // shorter than the header
  };
  for (const Bytes& data : cases) {
    // All five cases use one path, so five failed openings stand against a single expected report.
    h.install.Write("bad.mrg", data);
    Twb_MrgFile mrg("bad.mrg");
    EXPECT_EQ(mrg.EntryCount(), 0);
    EXPECT_EQ(mrg.FindEntry("A"), -1);
  }
  // A folder in place of the file.
  h.install.Write("folder.mrg/inside", "x");
  // Writing folder.mrg/inside made folder.mrg a directory, so the path exists but cannot be read
  // as an archive.
  Twb_MrgFile folder("folder.mrg");
  EXPECT_EQ(folder.EntryCount(), 0);
  // The same damaged archive is named once in the run, however often it is opened.
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "damaged install file: bad.mrg\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  // The second search starts one character after the first hit, so finding nothing means that the
  // line stands there once.
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
  EXPECT_EQ(std::count(g_damagedTold.begin(), g_damagedTold.end(), "bad.mrg"), 1);
  DamagedFile_SetSink(previous);
  DamagedFile_Forget();
}

TEST(MrgFile, DirectoryPointingOutsideTheFileFailsOnRead) {
  test::Headless h;
  // Written by hand to get a directory entry with a chosen bad offset. The directory itself is
  // whole, so opening and lookup succeed and only the read of the data can fail.
  ByteWriter w;
  w.I32(1);
  w.I32(1);
  w.I32(100);   // size
  // The whole file is 22 bytes: 8 of header, 13 of record and 1 of name. Even counted from its
  // end, -50 falls before the first byte.
  w.I32(-50);   // offset before the data area
  w.I32(0);
  w.U8(2);
  w.Append("A");
  h.install.Write("odd.mrg", w.Take());
  Twb_MrgFile mrg("odd.mrg");
  ASSERT_EQ(mrg.FindEntry("a"), 0);
  EXPECT_THROW(mrg.ReadEntry(0), ReadError);
  EXPECT_EQ(mrg.BytesAvailable(0), 0);
}

// Archives whose names are generated from the line number.
struct GeneratedCase {
  // File name, entry count and locale together decide which lines get a generated name; the last
  // two fields are the name looked up and the index it must give, or -1.
  const char* file;
  int entries;
  bool japanese;
  const char* name;
  int expected;
};

class MrgGeneratedNames : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(MrgGeneratedNames, FindsLines) {
  const GeneratedCase& c = GetParam();
  test::Headless h;
  // The first pair stands for a Japanese system, the second for another one. The guard is made
  // before the archive is opened and lasts until the lookup is done.
  LocaleGuard locale(c.japanese ? std::optional<SystemLocale>({0x11, 1}) : std::optional<SystemLocale>({4, 1}));
  MrgWriter w;
  for (int i = 0; i < c.entries; ++i) w.Add("N" + std::to_string(1000 + i), Bytes{});
  h.install.Write(std::string("pic/") + c.file, w.Build());
  Twb_MrgFile mrg(std::string("pic\\") + c.file);
  EXPECT_EQ(mrg.FindEntry(c.name), c.expected) << c.file << " " << c.entries << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MrgGeneratedNames,
    ::testing::Values(GeneratedCase{"Menu01.mrg", 434, false, "mnu1000", 0},
                      GeneratedCase{"Menu01.mrg", 434, false, "N1000", -1},   // the block's own name is gone
                      GeneratedCase{"Menu01.mrg", 434, false, "n1018", 18},   // line 18 keeps its name
                      GeneratedCase{"Menu01.mrg", 434, false, "MNU1017", 17},
                      GeneratedCase{"Menu01.mrg", 434, false, "mnu1070", 70},
                      GeneratedCase{"Menu01.mrg", 434, false, "mnu1068", -1},
                      GeneratedCase{"Menu01.mrg", 434, false, "mnu1433", 433},
                      GeneratedCase{"MENU01.MRG", 422, false, "mnu1408", 408},
                      GeneratedCase{"MENU01.MRG", 422, false, "mnu1068", 68},
                      GeneratedCase{"MENU01.MRG", 422, false, "mnu1070", -1},
                      GeneratedCase{"menu01.mrg", 430, false, "mnu1000", -1},  // other counts: no names made
                      GeneratedCase{"menu01.mrg", 430, false, "n1000", 0},
                      GeneratedCase{"MenuNation.mrg", 227, false, "mnat184", 184},
                      GeneratedCase{"MenuNation.mrg", 227, false, "mnat062", 62},
                      GeneratedCase{"MenuNation.mrg", 227, false, "mnat179", -1},
                      GeneratedCase{"MenuNation.mrg", 227, false, "n1179", 179},
                      GeneratedCase{"Menu01.mrg", 434, true, "mnu1000", -1},  // none on a Japanese system
                      GeneratedCase{"Menu01.mrg", 434, true, "n1000", 0},
                      GeneratedCase{"MenuNation.mrg", 227, true, "mnat184", -1},
                      GeneratedCase{"Chanels.mrg", 300, true, "chnl047", 47},  // channels on every system
                      GeneratedCase{"Chanels.mrg", 300, false, "chnl001", 1},
                      GeneratedCase{"Chanels.mrg", 300, false, "chnl000", -1},
                      GeneratedCase{"Chanels.mrg", 300, false, "n1000", 0},
                      GeneratedCase{"Chanels.mrg", 300, false, "chnl265", 265},
                      GeneratedCase{"Chanels.mrg", 300, false, "n1266", 266},
                      GeneratedCase{"Chanels.mrg", 10, false, "chnl043", -1}));  // no such line

TEST(MrgFile, SpecialListKeepsTheFirstOfRepeatedNames) {
  test::Headless h;
  MrgWriter w;
  w.Add("SAME", "a").Add("SAME", "b").Add("SAME", "c");
  h.install.Write("chanels.mrg", w.Build());
  Twb_MrgFile mrg("CHANELS.MRG");
  EXPECT_EQ(mrg.FindEntry("same"), 0);
  EXPECT_EQ(mrg.FindEntry("chnl001"), 1);
}

TEST(MrgFile, ManyNamesEachFindTheirFirstEntry) {
  test::Headless h;
  MrgWriter w;
  for (int i = 0; i < 200; ++i) w.Add("N" + std::to_string(i), "x");
  // Equal to N7 but for case, and stored at index 200. The loop below still expects 7, so a later
  // repeat must not displace the first entry.
  w.Add("n7", "repeat");
  h.install.Write("many.mrg", w.Build());
  Twb_MrgFile mrg("many.mrg");
  ASSERT_EQ(mrg.EntryCount(), 201);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(mrg.FindEntry("n" + std::to_string(i)), i) << i;
  // Index 200 exists, but its name is n7, so nothing is called N200. The lookup of N below checks
  // that a mere beginning of a name does not match.
  EXPECT_EQ(mrg.FindEntry("N200"), -1);
  EXPECT_EQ(mrg.FindEntry("N"), -1);
}

}  // namespace
}  // namespace qel
