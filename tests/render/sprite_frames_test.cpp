// The frame loader: entry names by load kind, lookup and replacement in the caches, decoding of one
// direction's frames, and broken entries that load nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::MrgWriter;
using test::SpriteActionEntry;
using test::SpriteActionEntryCounting;
using test::SpriteIdentityPalette;

Bytes Counting(int total) { return SpriteActionEntryCounting(SpriteIdentityPalette(), total); }

// Loads and returns the slot index (-1 when nothing loaded).
int Load(Tmainrole& db, std::int32_t code, std::int32_t action, std::int32_t direction, std::uint8_t kind) {
  std::int32_t slot = -1;
  db.LoadFrames(code, action, direction, slot, kind);
  return slot;
}

// The index the first pixel of a slot's frame holds.
int FirstIndex(Tmainrole& db, std::uint8_t kind, int slot, int frame) {
  const std::uint8_t* px = db.Slot(kind, slot).FramePixels(frame);
  return px ? px[0] : -1;
}

TEST(SpriteFrames, ADirectionLoadsOnceAndIsThenFoundInItsSlot) {
  test::TempInstall install;
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\30165w.cp", Counting(80)).Build());
  auto db = std::make_unique<Tmainrole>();

  const int s3 = Load(*db, 30165, 1, 3, 3);
  ASSERT_EQ(s3, 0);
  const SpriteSlot& slot = db->Slot(3, s3);
  EXPECT_EQ(slot.frameCount, 10);
  // Direction 3 holds frames 30..39: its first frame's pixels are index 31.
  EXPECT_EQ(FirstIndex(*db, 3, s3, 0), 31);
  EXPECT_EQ(FirstIndex(*db, 3, s3, 9), 40);
  EXPECT_EQ(slot.FramePixels(10), nullptr);
  EXPECT_EQ(slot.records[0].width, 2);
  EXPECT_EQ(slot.palette[200], 200);

  EXPECT_EQ(Load(*db, 30165, 1, 4, 3), 1);  // another direction misses
  EXPECT_EQ(Load(*db, 30165, 1, 3, 3), 0);  // a hit
  EXPECT_EQ(Load(*db, 30165, 1, 3, 5), 0);  // kind 5 shares the cache but searches WARNPC: a hit all the same
}

TEST(SpriteFrames, EntryNamesFollowTheKindAndTheAction) {
  test::TempInstall install;
  const Bytes e = Counting(8);
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\30165r.cp", e).Build());
  install.Write("role/ROLE01.MRG", MrgWriter().Add("cp\\29999w.cp", e).Add("cp\\7.cp", e).Build());
  install.Write("role/EFFECT01.MRG", MrgWriter().Add("cp\\500e.cp", e).Build());
  install.Write("role/WARNPC01.MRG", MrgWriter().Add("cp\\70081h.cp", e).Build());
  install.Write("role/DNPC01.MRG", MrgWriter().Add("cp\\50001a.cp", e).Build());
  install.Write("role/D2NPC01.MRG", MrgWriter().Add("cp\\52001s.cp", e).Build());
  auto db = std::make_unique<Tmainrole>();
  struct Case {
    std::int32_t code, action;
    std::uint8_t kind;
    bool found;
  };
  const Case cases[] = {
      {30165, 4, 3, true},  {30165, 1, 3, false}, {29999, 1, 3, true}, {500, 3, 6, true}, {500, 1, 6, false},
      {70081, 5, 5, true},  {50001, 2, 4, true},  {52001, 3, 7, true}, {7, 1, 1, true},   {7, 4, 2, true},
      {52001, 3, 4, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Load(*db, c.code, c.action, 0, c.kind) >= 0, c.found) << c.code << " kind " << int(c.kind);
  // Code 0 and kinds outside 1..7 leave the slot alone.
  std::int32_t slot = 55;
  db->LoadFrames(0, 1, 0, slot, 3);
  db->LoadFrames(30165, 4, 0, slot, 8);
  EXPECT_EQ(slot, 55);
  EXPECT_THROW(Load(*db, 30165, 6, 0, 3), RangeError);
}

TEST(SpriteFrames, Kind2LeavesRole9904OutFor407AndRedirects408) {
  test::TempInstall install;
  auto entry = [](int marker) { return SpriteActionEntryCounting(SpriteIdentityPalette(), 8 * marker); };
  install.Write("role/ROLE01.MRG", MrgWriter()
                                       .Add("cp\\1507407.cp", entry(1))
                                       .Add("cp\\1503407.cp", entry(1))
                                       .Add("cp\\1505408.cp", entry(1))
                                       .Build());
  install.Write("role/ROLE9904.MRG", MrgWriter().Add("cp\\1507407.cp", entry(2)).Add("cp\\1503407.cp", entry(2)).Build());
  auto db = std::make_unique<Tmainrole>();
  ASSERT_EQ(db->Role9904Index, 1);
  // Direction 1 of a 2-per-direction entry starts at frame 2 (index 3); of 1 per direction at frame 1 (index 2).
  const int s407 = Load(*db, 1507407, 1, 1, 2);
  EXPECT_EQ(FirstIndex(*db, 2, s407, 0), 2);  // the ROLE01 entry
  const int s408 = Load(*db, 1503408, 1, 1, 2);
  EXPECT_EQ(FirstIndex(*db, 2, s408, 0), 3);  // cp\1503407.cp, from ROLE9904 (the later archive)
  EXPECT_GE(Load(*db, 1505408, 1, 1, 2), 0);  // fourth digit 5: its own name
  EXPECT_EQ(Load(*db, 1507408, 1, 1, 2), -1);  // fourth digit 7: its own name, which is missing
}

TEST(SpriteFrames, TheLaterArchiveOfAListWins) {
  test::TempInstall install;
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\100w.cp", Counting(8)).Build());
  install.Write("role/NPC02.MRG", MrgWriter().Add("cp\\100w.cp", Counting(16)).Build());
  auto db = std::make_unique<Tmainrole>();
  const int s = Load(*db, 100, 1, 0, 3);
  EXPECT_EQ(db->Slot(3, s).frameCount, 2);
}

TEST(SpriteFrames, AFullCacheReplacesSlotsFrom50Onwards) {
  test::TempInstall install;
  MrgWriter w;
  const Bytes e = Counting(8);
  for (int code = 1; code <= 253; ++code) w.Add("cp\\" + std::to_string(code) + "w.cp", e);
  install.Write("role/NPC01.MRG", w.Build());
  auto db = std::make_unique<Tmainrole>();
  for (int code = 1; code <= 250; ++code) ASSERT_EQ(Load(*db, code, 1, 0, 3), code - 1);
  EXPECT_EQ(db->ReplaceCounter(2), 249);
  EXPECT_EQ(Load(*db, 251, 1, 0, 3), 50);
  EXPECT_EQ(Load(*db, 252, 1, 0, 3), 51);
  EXPECT_EQ(Load(*db, 250, 1, 0, 3), 249);  // slots past 199 still answer hits
  // A miss that finds nothing still moves the counter; the target keeps what it held.
  EXPECT_EQ(Load(*db, 999, 1, 0, 3), -1);
  EXPECT_EQ(db->ReplaceCounter(2), 52);
  EXPECT_EQ(Load(*db, 53, 1, 0, 3), 52);
}

// A database built again answers from the folder as it is now, as one made now would: nothing of
// what it loaded, counted or read before stays.
TEST(SpriteFrames, AReloadedDatabaseAnswersAsOneMadeFromTheFolderNow) {
  test::TempInstall install;
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\100w.cp", Counting(8)).Add("cp\\101w.cp", Counting(8)).Build());
  install.Write("role/ROLE9904.MRG", MrgWriter().Add("cp\\1w.cp", Counting(8)).Build());
  install.Write("role/dnpc01.lst", test::SpriteListFile({{"50001", Bytes(10, 7)}}));
  test::SpritePaletteSpec grey{};
  grey.fill(0x1111);
  install.Write("role/Item.pal", test::SpritePaletteFile({grey}));
  Tmainrole db;
  EXPECT_EQ(Load(db, 100, 1, 0, 3), 0);
  EXPECT_EQ(Load(db, 101, 1, 0, 3), 1);
  ASSERT_EQ(db.ReplaceCounter(2), 1);

  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\100w.cp", Counting(16)).Build());
  std::filesystem::remove(install.Root() + "/role/ROLE9904.MRG");
  std::filesystem::remove(install.Root() + "/role/dnpc01.lst");
  grey.fill(0x2222);
  install.Write("role/Item.pal", test::SpritePaletteFile({grey}));
  db.Reload();
  Tmainrole made;
  for (Tmainrole* d : {&db, &made}) {
    EXPECT_EQ(d->Slot(3, 1).code, 0);
    EXPECT_EQ(d->ReplaceCounter(2), 0);
    EXPECT_EQ(d->Role9904Index, -1);
    EXPECT_EQ(d->Archives(SpriteArchiveClass::Role).size(), 0u);
    EXPECT_EQ(d->List(SpriteList::Dnpc01).Count, 0);
    EXPECT_EQ(d->Palette(SpritePalette::Item, 0)[9], 0x2222);
    EXPECT_EQ(Load(*d, 101, 1, 0, 3), -1);
    const int s = Load(*d, 100, 1, 0, 3);
    ASSERT_EQ(s, 0);
    EXPECT_EQ(d->Slot(3, s).frameCount, 2);
  }
  EXPECT_EQ(db.Slot(3, 0).stamp, made.Slot(3, 0).stamp);
}

TEST(SpriteFrames, BrokenEntriesLoadNothingAndLeaveTheSlotEmpty) {
  const auto palette = SpriteIdentityPalette();
  std::vector<test::SpriteFrameSpec> eight(8, test::SpriteFrameFilled(2, 2, 1));
  Bytes tooFew = Counting(8);
  tooFew[0] = 7;
  Bytes tooMany = Counting(8);
  tooMany[0] = 0x00, tooMany[1] = 0x01;  // 256
  std::vector<test::SpriteFrameSpec> sixteen(16, test::SpriteFrameFilled(2, 2, 1));
  std::vector<std::int32_t> backwards{20, 10};  // frame 1 of direction 0 ends before frame 0
  backwards.resize(16, 40);
  const std::vector<std::int32_t> negative{-5, -6, 0, 0, 0, 0, 0, 0};
  const std::vector<std::int32_t> pastEnd{12, 24, 36, 48, 60, 72, 84, 100000};
  Bytes truncated = Counting(8);
  truncated.resize(300);
  std::vector<test::SpriteFrameSpec> huge(8, test::SpriteFrameFilled(2, 2, 1));
  huge[0].width = 501, huge[0].height = 500;
  // What the entry reader throws for it: 'R' RangeError, 'W' ReadError, 0 nothing (an empty slot).
  struct Case {
    Bytes entry;
    int direction;
    char raises;
  };
  const Case cases[] = {{tooFew, 0, 'R'},
                        {tooMany, 0, 'R'},
                        {SpriteActionEntry(palette, sixteen, &backwards), 0, 'R'},
                        {SpriteActionEntry(palette, eight, &negative), 1, 0},  // starts at -5, ends at -6
                        {SpriteActionEntry(palette, eight, &pastEnd), 7, 'W'},
                        {truncated, 0, 'W'},
                        {SpriteActionEntry(palette, huge), 0, 'R'},
                        {Bytes{1, 2}, 0, 'R'}};  // the head reads on into the next entry: a total out of range
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    test::TempInstall install;
    install.Write("role/NPC01.MRG",
                  MrgWriter().Add("cp\\9w.cp", cases[i].entry).Add("cp\\8w.cp", Counting(8)).Build());
    auto db = std::make_unique<Tmainrole>();
    EXPECT_EQ(Load(*db, 9, 1, cases[i].direction, 3), -1) << "entry " << i;
    EXPECT_EQ(db->Slot(3, 0).code, 0) << "entry " << i;
    EXPECT_EQ(Load(*db, 8, 1, 0, 3), 0) << "entry " << i;  // the hole is filled next
    // Read on its own, the entry raises its fault.
    SpriteSlot target;
    std::int32_t slot = 0;
    auto read = [&] {
      db->ReadActionEntry(*db->Archives(SpriteArchiveClass::Npc)[0], target, 0, 9, 1, cases[i].direction, slot, 5);
    };
    if (cases[i].raises == 'R') {
      EXPECT_THROW(read(), RangeError) << "entry " << i;
    } else if (cases[i].raises == 'W') {
      EXPECT_THROW(read(), ReadError) << "entry " << i;
    } else {
      EXPECT_NO_THROW(read()) << "entry " << i;
    }
  }
}

TEST(SpriteFrames, AShortBlockLeavesTheRestOfItsFrameZeroAndALongOneIsCut) {
  test::TempInstall install;
  auto frames = std::vector<test::SpriteFrameSpec>(8, test::SpriteFrameFilled(3, 1, 4));
  frames[0].width = 3;
  frames[0].pixels = Bytes{9};                 // one byte of three
  frames[1].pixels = Bytes{5, 5, 5, 5, 5, 5};  // six bytes for three
  frames[1].width = 3;
  // Direction 0 of 1 frame per direction; put both in direction 0 with 16 frames.
  frames.insert(frames.begin() + 1, frames[1]);
  frames.resize(16, test::SpriteFrameFilled(3, 1, 4));
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\9w.cp", SpriteActionEntry(SpriteIdentityPalette(), frames)).Build());
  auto db = std::make_unique<Tmainrole>();
  const int s = Load(*db, 9, 1, 0, 3);
  ASSERT_GE(s, 0);
  const std::uint8_t* f0 = db->Slot(3, s).FramePixels(0);
  const std::uint8_t* f1 = db->Slot(3, s).FramePixels(1);
  EXPECT_EQ(f0[0], 9);
  EXPECT_EQ(f0[1], 0);
  EXPECT_EQ(f0[2], 0);
  EXPECT_EQ(f1, f0 + 3);
  EXPECT_EQ(f1[2], 5);
}

}  // namespace
}  // namespace qel
