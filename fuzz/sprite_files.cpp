// The sprite files of the role folder on arbitrary bytes: an action entry inside an archive (loaded
// for every direction, action and kind and drawn in every mode), the NPC lists and a palette file.
// Data errors may throw ReadError or RangeError out of the constructor; a broken entry loads
// nothing; nothing may crash or leak.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "common/byte_io.h"
#include "fuzz_digest.h"
#include "fuzz_install.h"
#include "media/plain_pic.h"
#include "platform/paths.h"
#include "render/mainrole.h"

namespace {

// An archive holding the bytes under the names of every kind's action-1 entry of code 1.
qel::Bytes EntryArchive(const std::uint8_t* data, std::size_t size) {
  static const char* const names[] = {"cp\\1w.cp", "cp\\1.cp", "cp\\1s.cp"};
  std::string nameBlock;
  for (const char* n : names) nameBlock += std::string(n) + "\r\n";
  qel::ByteWriter w;
  w.I32(3);
  w.I32(static_cast<std::int32_t>(nameBlock.size()));
  for (int i = 0; i < 3; ++i) {
    w.I32(static_cast<std::int32_t>(size));
    w.I32(0);
    w.I32(0);
    w.U8(0);
  }
  w.Append(nameBlock);
  w.Append(std::span<const std::uint8_t>(data, size));
  return w.Take();
}

void Remove(const char* rel) {
  std::error_code ec;
  std::filesystem::remove(qel::fuzz::InstallFolder() + rel, ec);
}

constexpr const char* kArchives[] = {"role/ROLE01.MRG", "role/NPC01.MRG", "role/EFFECT01.MRG"};

// The files of the role folder an input writes stay for the next input, which writes over the
// ones it needs and removes the ones it must not see: the folder holds the three archives (mode 0)
// or the item palette (mode 3) of the last input that wrote them and nothing else.
bool g_archivesLeft = false;
bool g_paletteLeft = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 1) return 0;
  const std::uint8_t mode = data[0] % 4;
  ++data, --size;
  // The lists load again into one database of the run, made over a folder holding two empty
  // lists: making a database fills every frame cache, palette table and code memo, which only the
  // archives and the palettes need. Made with both lists, it takes the same path for the first
  // list input as for every later one.
  static Tmainrole& lists = *[] {
    const std::uint8_t noRecords[2] = {};
    std::filesystem::create_directories(fuzz::InstallFolder() + "role");
    for (const char* file : {"role/dnpc01.lst", "role/hsnpc01.lst"}) fuzz::WriteInstallFile(file, noRecords, 2);
    auto* db = new Tmainrole;
    for (const char* file : {"role/dnpc01.lst", "role/hsnpc01.lst"}) Remove(file);
    return db;
  }();
  if (mode == 1 || mode == 2) {
    const char* file = mode == 1 ? "role/dnpc01.lst" : "role/hsnpc01.lst";
    fuzz::WriteInstallFile(file, data, size);
    try {
      if (mode == 1) {
        lists.LoadDnpcList();
        lists.List(SpriteList::Dnpc01).Find(1);
      } else {
        lists.LoadHsNpcList();
        lists.List(SpriteList::HsNpc01).Find(1);
      }
    } catch (const std::exception&) {
      // A damaged list is refused as it would be when the database is made.
    }
    Remove(file);
    return 0;
  }
  if (mode == 0) {
    if (g_paletteLeft) Remove("role/Item.pal");
    g_paletteLeft = false;
    // The three archives are one file under three names (hard links): writing it over writes all.
    const Bytes archive = EntryArchive(data, size);
    fuzz::WriteInstallFile(kArchives[0], archive.data(), archive.size());
    if (!g_archivesLeft)
      for (const char* f : {kArchives[1], kArchives[2]})
        std::filesystem::create_hard_link(fuzz::InstallFolder() + kArchives[0], fuzz::InstallFolder() + f);
    g_archivesLeft = true;
  } else {
    if (g_archivesLeft)
      for (const char* f : kArchives) Remove(f);
    g_archivesLeft = false;
    fuzz::WriteInstallFile("role/Item.pal", data, size);
    g_paletteLeft = true;
  }

  // The database of the archives and the palette is made once for the run and built again from
  // the folder for every input, as making it would build it: what the last input loaded, rendered
  // and memoised goes first (Reload), and the memory of the frame surface stays.
  static Tmainrole& kept = *new Tmainrole;
  Tmainrole* const db = &kept;
  try {
    db->Reload();
  } catch (const std::exception&) {
    db->Empty();
    return 0;
  }
  if (mode != 0) {
    db->Empty();
    return 0;
  }

  // The reader runs over every direction's frames once, as the role (kind 1) it never draws; the
  // drawn kinds load two directions: 0, whose frames start the entry's data, and one of the other
  // seven picked by the input's length (which nearly every mutation changes), so every direction is
  // drawn in turn. Loading all eight for them too repeated the same reads and took most of an
  // input's time. The draws go through every mode and frame, half of them on each direction.
  const std::int32_t directions[2] = {0, static_cast<std::int32_t>(1 + size % 7)};
  Twb_PlainPic pic(64, 64);
  for (std::int32_t direction = 0; direction < 8; ++direction) {
    std::int32_t slot = -1;
    db->LoadFrames(1, 1, direction, slot, 1);
  }
  for (const std::int32_t direction : directions) {
    for (std::uint8_t kind : {3, 6}) {
      std::int32_t slot = -1;
      db->LoadFrames(1, 1, direction, slot, kind);
    }
  }
  for (std::int32_t drawMode = 0; drawMode < 8; ++drawMode) {
    const std::int32_t direction = directions[drawMode & 1];
    for (std::uint8_t frame = 0; frame < 4; ++frame) {
      db->DrawNpcFrame(10, 40, nullptr, 1, 1, direction, frame, pic, drawMode, frame & 1, frame % 3, 1, nullptr);
      db->DrawEffectFrame(-5, 60, nullptr, 1, 1, direction, frame, pic, nullptr, 13, 0, 0, 0, 0, frame);
    }
  }
  // What the input loaded goes with it, so that it gives back what it allocated (the leak check
  // counts what an input keeps) and no archive stays open over a file the next input writes.
  db->Empty();
  // The determinism check (fuzz_digest.h): the picture drawn.
  if (fuzz::Digest::On()) {
    fuzz::Digest d;
    for (int y = 0; y < pic.Height(); ++y) d.Add(pic.Row(y), static_cast<std::size_t>(pic.Width()) * 2);
    d.Print();
  }
  return 0;
}
