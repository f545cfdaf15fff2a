// The sprite database's files: archive classification, palettes, NPC lists and their limits.
#include <gtest/gtest.h>

#include <memory>

#include "media/mrg_file.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::MrgWriter;
using test::SpriteListFile;
using test::SpritePaletteFile;
using test::SpritePaletteSpec;
using test::TempInstall;

// Eight frames in total come to one for each of eight directions. Most tests here look only at how
// the archive is filed, so the content matters less than its file name.
Bytes OneEntryArchive(const std::string& name) {
  return MrgWriter().Add(name, test::SpriteActionEntryCounting(test::SpriteIdentityPalette(), 8)).Build();
}

TEST(SpriteDatabase, ArchiveNamesAreFiledByTheFirstMatchingTest) {
  struct Case {
    const char* name;
    bool opened;
    SpriteArchiveClass cls;
  };
  // Several names hold more than one marker, so the order of the tests decides. WARNPC01 also
  // contains NPC yet must not land in Npc, and ROLENPC goes to Role although it contains NPC too.
  // The lower-case row shows that case is ignored, and MAP.MRG has no marker, so it is refused.
  const Case cases[] = {
      {"EFFECT_NPC.MRG", true, SpriteArchiveClass::Effect}, {"D2NPC03.MRG", true, SpriteArchiveClass::D2npc},
      {"DNPC03.MRG", true, SpriteArchiveClass::Dnpc},       {"NPCX.MRG", true, SpriteArchiveClass::Npc},
      {"WARNPC01.MRG", true, SpriteArchiveClass::WarNpc},   {"ROLENPC.MRG", true, SpriteArchiveClass::Role},
      {"role01.mrg", true, SpriteArchiveClass::Role},        {"MAP.MRG", false, SpriteArchiveClass::Role},
  };
  for (const auto& c : cases) {
    // Reset for each case, so a class left by the previous name cannot make this one pass.
    SpriteArchiveClass cls{};
    EXPECT_EQ(Mainrole_ClassifyArchive(c.name, cls), c.opened) << c.name;
    if (c.opened) {
      EXPECT_EQ(cls, c.cls) << c.name;
    }
  }
}

TEST(SpriteDatabase, OpensTheRoleFolderAndRemembersRole9904) {
  TempInstall install;
  for (const char* name : {"ROLE01.MRG", "role9904.mrg", "effect01.mrg", "MAP.MRG", "npc02.mrg"})
    install.Write(std::string("role/") + name, OneEntryArchive("cp\\1w.cp"));
  // The constructor reads the role folder, so every file has to be written before this line.
  auto db = std::make_unique<Tmainrole>();
  EXPECT_EQ(db->Archives(SpriteArchiveClass::Role).size(), 2u);
  EXPECT_EQ(db->Archives(SpriteArchiveClass::Effect).size(), 1u);
  EXPECT_EQ(db->Archives(SpriteArchiveClass::Npc).size(), 1u);
  // An assertion rather than an expectation, because the index is used as a subscript next and -1
  // would run out of bounds.
  ASSERT_GE(db->Role9904Index, 0);
  EXPECT_NE(db->Archives(SpriteArchiveClass::Role)[static_cast<std::size_t>(db->Role9904Index)]->Path().find(
                "9904"),
            std::string::npos);
}

TEST(SpriteDatabase, WithoutRole9904TheIndexStaysUnset) {
  TempInstall install;
  install.Write("role/ROLE01.MRG", OneEntryArchive("cp\\1w.cp"));
  auto db = std::make_unique<Tmainrole>();
  EXPECT_EQ(db->Role9904Index, -1);
}

TEST(SpriteDatabase, AClassTakesAtMost255Archives) {
  TempInstall install;
  install.Write("role/NPC.MRG", OneEntryArchive("x"));
  auto db = std::make_unique<Tmainrole>();
  // The constructor has already filed NPC.MRG, so 254 further calls bring the class to 255. Adding
  // the same file again counts each time; duplicates are not merged.
  for (int i = 1; i < 255; ++i) db->AddArchive("role\\", "npc.mrg");
  EXPECT_EQ(db->Archives(SpriteArchiveClass::Npc).size(), 255u);
  EXPECT_THROW(db->AddArchive("role\\", "npc.mrg"), RangeError);
  db->AddArchive("role\\", "missing_npc.mrg");  // a missing file is skipped before the limit
}

TEST(SpriteDatabase, PaletteFilesFillTheirTablesUpToTheirCapacity) {
  TempInstall install;
  SpritePaletteSpec a{}, b{};
  a.fill(0x1111);
  b.fill(0x2222);
  install.Write("role/Item.pal", SpritePaletteFile({a, b, a, b, a}));
  install.Write("role/dnpcPet01.pal", SpritePaletteFile({b}));
  // Six palettes for a table of five: the sixth is dropped, the next table is untouched.
  install.Write("role/npc01.pal", SpritePaletteFile(std::vector<SpritePaletteSpec>(201, a)));
  auto db = std::make_unique<Tmainrole>();
  // The file holds a, b, a, b, a, so index 4 is a (0x1111) and index 1 is b (0x2222).
  EXPECT_EQ(db->Palette(SpritePalette::Item, 4)[255], 0x1111);
  EXPECT_EQ(db->Palette(SpritePalette::Item, 1)[0], 0x2222);
  EXPECT_EQ(db->Palette(SpritePalette::DnpcPet01, 0)[7], 0x2222);
  // An index outside the table raises, whereas one inside it that no file filled reads as zero.
  EXPECT_THROW(db->Palette(SpritePalette::DnpcPet01, 4), RangeError);
  EXPECT_EQ(db->Palette(SpritePalette::Npc01, 199)[3], 0x1111);
  // This table has no file of its own, so anything but zero here would be spill from the 201
  // palettes of npc01.pal.
  EXPECT_EQ(db->Palette(SpritePalette::HsNpc01, 0)[3], 0);
  EXPECT_EQ(db->Palette(SpritePalette::WarNpc, 1199)[255], 0);  // missing file: zero
}

TEST(SpriteDatabase, ShortPaletteFileFillsOnlyItsFirstPalettes) {
  TempInstall install;
  SpritePaletteSpec a{};
  a.fill(0x0F0F);
  install.Write("role/Item.pal", SpritePaletteFile({a}));
  auto db = std::make_unique<Tmainrole>();
  EXPECT_EQ(db->Palette(SpritePalette::Item, 0)[100], 0x0F0F);
  EXPECT_EQ(db->Palette(SpritePalette::Item, 1)[100], 0);
}

TEST(SpriteDatabase, ListFilesFillTheirRecordsAndFindCodes) {
  TempInstall install;
  install.Write("role/dnpc01.lst", SpriteListFile({{"50001", Bytes(10, 7)},
                                                   {"50002", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                                   {"1234567", Bytes(10, 0)}}));
  install.Write("role/hsnpc01.lst", SpriteListFile({{"56001", Bytes{0x78, 0x56, 0x34, 0x12, 9}}}));
  install.Write("role/d2npc01.lst", SpriteListFile({}));
  auto db = std::make_unique<Tmainrole>();
  const auto& d = db->List(SpriteList::Dnpc01);
  EXPECT_EQ(d.Count, 3);
  EXPECT_EQ(d.Codes[1], "50002");
  EXPECT_EQ(d.Data[1][9], 10);
  EXPECT_EQ(d.Codes[2], "123456");  // six characters at most
  EXPECT_EQ(d.Codes[3], "");
  // Find returns the record's position, not its code: 50002 is the second record, hence 1. No
  // match gives -1.
  EXPECT_EQ(d.Find(50002), 1);
  EXPECT_EQ(d.Find(50003), -1);
  const auto& hs = db->List(SpriteList::HsNpc01);
  // The first four bytes form a little-endian number, so 78 56 34 12 reads as 0x12345678, and the
  // fifth byte, 9, becomes the flag.
  EXPECT_EQ(hs.Values[0], 0x12345678u);
  EXPECT_EQ(hs.Flags[0], 9);
  EXPECT_EQ(db->List(SpriteList::D2npc01).Count, 0);
  // A list without a file reads as a whole list of empty records.
  const auto& edit = db->List(SpriteList::EditNpc01);
  EXPECT_EQ(edit.Count, 0);
  EXPECT_EQ(edit.Values.size(), static_cast<std::size_t>(kSpriteListRecords));
  EXPECT_EQ(edit.Codes[0], "");
  EXPECT_EQ(db->List(SpriteList::EditNpc01).Count, 0);
}

TEST(SpriteDatabase, BrokenListFilesRaise) {
  {
    // A count larger than the table raises after the table is full.
    TempInstall install;
    // Lists are read during construction, so an oversized one makes the constructor itself throw.
    std::vector<test::SpriteListRecordSpec> many(1002, {"1", Bytes(6, 0)});
    install.Write("role/d2npc01.lst", SpriteListFile(many));
    EXPECT_THROW(std::make_unique<Tmainrole>(), RangeError);
  }
  {
    // A count past the records read runs out of file.
    TempInstall install;
    // The second argument sets the stored count to 2 while only one record follows, so reading the
    // second hits the end of the file.
    install.Write("role/editnpc01.lst", SpriteListFile({{"57001", Bytes(5, 0)}}, 2));
    EXPECT_THROW(std::make_unique<Tmainrole>(), ReadError);
  }
}

TEST(SpriteDatabase, CodeMemoIsZeroAndCheckedOnEveryIndex) {
  TempInstall install;
  auto db = std::make_unique<Tmainrole>();
  EXPECT_EQ(db->CodeMemo(5, 10, 4, 4, 999), 0);
  // CodeMemo returns a reference, so callers store through the same call that reads.
  db->CodeMemo(1, 0, 1, 1, 100) = 77;
  EXPECT_EQ(db->CodeMemo(1, 0, 1, 1, 100), 77);
  // The first index starts at 1, while the second accepts 0 and stops at 10, and the last stops at
  // 999.
  EXPECT_THROW(db->CodeMemo(0, 0, 1, 1, 100), RangeError);
  EXPECT_THROW(db->CodeMemo(1, 11, 1, 1, 100), RangeError);
  EXPECT_THROW(db->CodeMemo(1, 0, 1, 1, 1000), RangeError);
  EXPECT_EQ(db->FrameSurface().CapacityWidth(), 500);
  // Two bytes for each of 500 x 500 pixels plus 8 gives 500008.
  EXPECT_EQ(db->FrameSurface().BufferBytes(), 500 * 500 * 2 + 8);
}

}  // namespace
}  // namespace qel
