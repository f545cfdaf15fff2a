/*
 * Loads the sprite data of the role folder and keeps decoded frames in six caches. LoadFolder
 * lists the folder once, then fills the palettes, the archive lists by class and the four NPC
 * lists. Later a draw's request goes to LoadFrames, which probes the packed keys of one cache,
 * picks a slot on a miss, finds the entry in the archives and has FillActionEntry unpack one
 * direction into that slot. A slot, its key in slotKeys_ and its stamp, under which the rendered
 * frames are filed, have to change together; FreeSlot and Empty keep them in step.
 */
#include "render/mainrole.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/checked.h"
#include "common/errors.h"
#include "media/damaged_files.h"
#include "media/lzss_block.h"
#include "media/mrg_file.h"
#include "media/pixel_rows.h"
#include "platform/paths.h"

namespace qel {

namespace {

// A slot's code, action and direction in one number; code 0 (an empty slot) leaves the upper bits 0.
std::uint64_t PackSlotKey(std::int32_t code, std::int32_t action, std::int32_t direction) {
  // The code goes through uint32 so that a negative one does not spread sign bits over the key.
  // Action and direction must lie in 0..255 or they run into their neighbours. Code 1001, action
  // 3, direction 5 gives 1001 x 65536 + 3 x 256 + 5 = 65602309.
  return std::uint64_t{static_cast<std::uint32_t>(code)} << 16 | static_cast<std::uint64_t>(action) << 8 |
         static_cast<std::uint64_t>(direction);
}
std::uint64_t PackedSlotKey(const SpriteSlot& s) { return PackSlotKey(s.code, s.action, s.direction); }

}  // namespace

namespace {

// The capacity counts palettes of 256 colours, not bytes or colours.
struct PaletteFile {
  const char* path;
  int capacity;
};
// In reading order, matching SpritePalette.
constexpr PaletteFile kPaletteFiles[kSpritePaletteFiles] = {
    {"role\\hpal2.pal", 120},   {"role\\hpal3.pal", 180},    {"role\\warnpc.pal", 1200}, {"role\\Role01.pal", 432},
    {"role\\Role02.pal", 432},  {"role\\Role03.pal", 432},   {"role\\Role04.pal", 738},  {"role\\dnpc01.pal", 64},
    {"role\\d2npc01.pal", 1120}, {"role\\dnpcPet01.pal", 4}, {"role\\Item.pal", 5},      {"role\\npc01.pal", 200},
    {"role\\hsnpc01.pal", 975}};

// The product of CodeMemo's five index ranges, 792000 numbers; a change of a range there has to be
// made here too.
constexpr int kCodeMemoSize = 5 * 11 * 4 * 4 * 900;

// Changes ASCII letters alone, whatever the locale; other bytes pass through unchanged.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The whole file, or nothing when it does not exist; a file that exists but cannot be read
// raises ReadError.
std::optional<Bytes> ReadOptionalFile(std::string_view path) {
  if (!File_Exists(path)) return std::nullopt;
  auto data = File_Read(path);
  if (!data) throw ReadError("cannot read " + std::string(path));
  return data;
}

// The letter that follows the code in an entry name, by load kind and action 1..5.
const char* EntryLetter(std::uint8_t kind, std::int32_t action) {
  // The lookup has no range check: LoadFrames tests the kind and the action before it asks. An
  // empty letter leaves the bare code as the name, so kinds 1 and 2 read the same entry for all
  // five actions.
  static const char* const letters[8][5] = {
      {"", "", "", "", ""},        {"", "", "", "", ""},          {"", "", "", "", ""},
      {"w", "a", "s", "r", ""},    {"w", "a", "s", "", ""},       {"w", "a", "s", "p", "h"},
      {"s", "f", "e", "", ""},     {"w", "a", "s", "", ""}};
  return letters[kind][action - 1];
}

// Kinds 1 and 2 fall to the default. Code 29999 is the one kind 3 sprite looked for in the Role
// archives.
SpriteArchiveClass ListOfKind(std::uint8_t kind, std::int32_t code) {
  switch (kind) {
    case 3: return code == 29999 ? SpriteArchiveClass::Role : SpriteArchiveClass::Npc;
    case 4: return SpriteArchiveClass::Dnpc;
    case 5: return SpriteArchiveClass::WarNpc;
    case 6: return SpriteArchiveClass::Effect;
    case 7: return SpriteArchiveClass::D2npc;
    default: return SpriteArchiveClass::Role;
  }
}

}  // namespace

// The pointer goes into the slot's own buffer, so it must not be kept past a FreeSlot or a new
// load of the slot.
const std::uint8_t* SpriteSlot::FramePixels(int frame) const {
  if (code == 0 || frame < 0 || frame >= frameCount) return nullptr;
  return pixels.data() + frames[static_cast<std::size_t>(frame)];
}

// The four vectors get their full length at once, so LoadList can write by index and records it
// never reaches read as empty.
SpriteNpcList::SpriteNpcList()
    : Codes(kSpriteListRecords), Data(kSpriteListRecords), Values(kSpriteListRecords), Flags(kSpriteListRecords) {}

int SpriteNpcList::Find(std::int32_t code) const {
  // Both bounds are needed: after a file with too many records, LoadList leaves Count above the
  // 1001 records held.
  for (int i = 0; i < Count && i < kSpriteListRecords; ++i) {
    const std::string& s = Codes[static_cast<std::size_t>(i)];
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number has to use up the whole string and is compared by value: "0012" matches 12, while
    // "12a" and an empty string match nothing.
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty() && v == code) return i;
  }
  return -1;
}

bool Mainrole_ClassifyArchive(std::string_view name, SpriteArchiveClass& out) {
  const std::string up = Upper(name);
  // The first text found wins, so NPC must stay last: it is also part of DNPC, D2NPC and WARNPC.
  // D2NPC does not contain DNPC, so the order of those two is free.
  static const std::pair<const char*, SpriteArchiveClass> tests[] = {
      {"ROLE", SpriteArchiveClass::Role},   {"EFFECT", SpriteArchiveClass::Effect},
      {"DNPC", SpriteArchiveClass::Dnpc},   {"D2NPC", SpriteArchiveClass::D2npc},
      {"WARNPC", SpriteArchiveClass::WarNpc}, {"NPC", SpriteArchiveClass::Npc}};
  for (const auto& [text, cls] : tests) {
    if (up.find(text) != std::string::npos) {
      out = cls;
      return true;
    }
  }
  return false;
}

// LoadFolder comes last and may throw on an unreadable file or an overfull list.
Tmainrole::Tmainrole(std::uint8_t contentLevel) {
  SetContentLevel(contentLevel);
  BuildTintTables();
  surface_.SetSize(kSpriteSurfaceSide, kSpriteSurfaceSide);
  counters_.fill(0);
  WadingRows = 0;
  LoadFolder();
}

void Tmainrole::LoadFolder() {
  // The role folder is listed once: the many palettes and lists an install lacks are not looked
  // for one by one.
  const std::vector<std::string> roleFolder = Dir_List("role");
  roleFolder_ = &roleFolder;
  // The listing is a local of this function, so the member pointer to it has to be cleared on
  // every way out, a throwing load included. Being declared later, this guard is destroyed before
  // the listing.
  struct Listed {
    const std::vector<std::string>*& folder;
    ~Listed() { folder = nullptr; }
  } listed{roleFolder_};
  LoadPalettes();
  OpenArchives();
  LoadDnpcList();
  LoadD2npcList();
  LoadEditNpcList();
  LoadHsNpcList();
}

// The content level and the tint tables are not part of what is emptied and stay as they are. When
// a load throws, what was read before it remains.
void Tmainrole::Reload() {
  Empty();
  LoadFolder();
}

void Tmainrole::Empty() {
  for (auto& slots : caches_) slots.clear();
  // The keys go with the slots: a key left behind would make LoadFrames report a hit on a slot
  // that is no longer there.
  for (auto& keys : slotKeys_) keys.fill(0);
  counters_.fill(0);
  frameRecords_.fill(FrameRecord{});
  // Stamps begin again at 1, so the renders filed under the earlier stamps have to be cleared as
  // well, or a new load could be shown with old pixels.
  loadStamp_ = 0;
  renders_.Clear();
  surface_.SetSize(kSpriteSurfaceSide, kSpriteSurfaceSide);
  surface_.Restart();
  codeMemo_ = ZeroedBuffer<std::int32_t>();
  for (auto& list : lists_) list.reset();
  for (auto& archives : archives_) archives.clear();
  Role9904Index = -1;
  WadingRows = 0;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  for (auto& table : palettes_) std::vector<std::uint16_t>().swap(table);
}

std::optional<Bytes> Tmainrole::ReadRoleFile(std::string_view path) const {
  if (roleFolder_ != nullptr) {
    // Takes the name after the last separator of either sort, since the palettes are named with
    // backslashes and the lists with slashes. Without a separator, npos + 1 is 0 and the whole
    // path is the name.
    const std::string name = Upper(path.substr(path.find_last_of("\\/") + 1));
    if (std::none_of(roleFolder_->begin(), roleFolder_->end(), [&](const std::string& n) { return Upper(n) == name; }))
      return std::nullopt;
  }
  return ReadOptionalFile(path);
}

// Defined here because the header only declares Twb_MrgFile, and destroying the unique_ptrs to it
// needs the complete type.
Tmainrole::~Tmainrole() = default;

void Tmainrole::BuildTintTables() { Sprite_TintTable(1); }

void Tmainrole::LoadPalettes() {
  for (int i = 0; i < kSpritePaletteFiles; ++i) {
    auto& table = palettes_[static_cast<std::size_t>(i)];
    table.clear();
    auto data = ReadRoleFile(kPaletteFiles[i].path);
    if (!data) continue;
    // A file longer than its table keeps only the palettes that fit. The table holds the palettes
    // the file reaches into; the others read as zeros (Palette).
    const std::size_t capacity = static_cast<std::size_t>(kPaletteFiles[i].capacity) * kSpritePaletteColours;
    // An odd last byte is dropped by the division.
    const std::size_t colours = std::min(capacity, data->size() / 2);
    // The length is rounded up to whole palettes so that Palette can hand out 256 colours from any
    // start inside the table. A file of 600 bytes has 300 colours and makes a table of 512, the
    // last 212 of them 0.
    table.assign((colours + kSpritePaletteColours - 1) / kSpritePaletteColours * kSpritePaletteColours, 0);
    PixelRow_FromLittle16(table.data(), data->data(), colours);
  }
}

const std::uint16_t* Tmainrole::Palette(SpritePalette table, int index) const {
  static const std::array<std::uint16_t, kSpritePaletteColours> zeros{};
  const auto& t = palettes_[static_cast<std::size_t>(table)];
  // The index is checked against the table's fixed capacity, not against what was loaded. An index
  // within the capacity but past the file's palettes, or in a table whose file is missing, gets
  // the shared zeros.
  const std::size_t at = checked_index(index, PaletteCapacity(table)) * kSpritePaletteColours;
  return at < t.size() ? t.data() + at : zeros.data();
}

int Tmainrole::PaletteCapacity(SpritePalette table) const {
  return kPaletteFiles[static_cast<std::size_t>(table)].capacity;
}

void Tmainrole::OpenArchives() {
  // Outside LoadFolder there is no shared listing, so the folder is listed here. The shared one
  // holds all names of the folder, which is why the pattern is tested below.
  const std::vector<std::string> listed = roleFolder_ != nullptr ? std::vector<std::string>() : Dir_List("role", "*.mrg");
  for (const std::string& name : roleFolder_ != nullptr ? *roleFolder_ : listed)
    if (Path_MatchPattern(name, "*.mrg")) AddArchive("role\\", name);
}

// Appends to the class list, and the order matters: LoadFrames searches from the end, so an
// archive added later hides equal entry names in earlier ones.
void Tmainrole::AddArchive(std::string_view folder, std::string_view name) {
  const std::string up = Upper(name);
  SpriteArchiveClass cls{};
  if (!Mainrole_ClassifyArchive(up, cls)) return;
  const std::string path = std::string(folder) + up;
  if (!File_Exists(path)) return;
  auto& list = archives_[static_cast<std::size_t>(cls)];
  if (list.size() >= kSpriteArchivesPerClass) throw RangeError("too many sprite archives of one class");
  list.push_back(std::make_unique<Twb_MrgFile>(path));
  // LoadFrames compares this position with its loop index, so the Role list must not be reordered
  // or have earlier archives removed.
  if (cls == SpriteArchiveClass::Role && up == "ROLE9904.MRG") Role9904Index = static_cast<int>(list.size()) - 1;
}

// The file is a 16-bit count followed by records: a 7-byte code field, then either restBytes raw
// bytes or a uint32 and a uint8. restBytes may be at most 10, the size of a Data element; with 6,
// the last four bytes of the element are not written.
void Tmainrole::LoadList(std::string_view path, SpriteList which, int restBytes, bool valueAndFlag) {
  auto data = ReadRoleFile(path);
  if (!data) return;
  auto& made = lists_[static_cast<std::size_t>(which)];
  if (!made) made = std::make_unique<SpriteNpcList>();
  SpriteNpcList& list = *made;
  ByteReader r(*data);
  const std::uint16_t n = r.U16();
  // The count stays 0 until the records are in, so a read that throws halfway leaves a list in
  // which Find finds nothing.
  list.Count = 0;
  for (int i = 0; i < n; ++i) {
    if (i >= kSpriteListRecords) {
      list.Count = n;
      throw RangeError(std::string(path) + ": more records than the list holds");
    }
    const auto idx = static_cast<std::size_t>(i);
    auto code = r.Span(7);
    // The first byte of the field is the text's length, capped at the six characters that follow
    // it. A length byte of 4 before "1001" takes four characters and ignores the last two.
    const std::size_t len = std::min<std::size_t>(code[0], 6);
    list.Codes[idx].assign(reinterpret_cast<const char*>(code.data() + 1), len);
    if (valueAndFlag) {
      list.Values[idx] = r.U32();
      list.Flags[idx] = r.U8();
    } else {
      auto rest = r.Span(static_cast<std::size_t>(restBytes));
      std::copy(rest.begin(), rest.end(), list.Data[idx].begin());
    }
  }
  list.Count = n;
}

const SpriteNpcList& Tmainrole::List(SpriteList which) const {
  static const SpriteNpcList empty;
  const auto& made = lists_[static_cast<std::size_t>(which)];
  return made ? *made : empty;
}

// These records take 7 + 10 = 17 bytes and those of d2npc01 7 + 6 = 13. The other two lists take 7
// + 4 + 1 = 12 and do not use restBytes.
void Tmainrole::LoadDnpcList() { LoadList("role/dnpc01.lst", SpriteList::Dnpc01, 10, false); }
void Tmainrole::LoadD2npcList() { LoadList("role/d2npc01.lst", SpriteList::D2npc01, 6, false); }
void Tmainrole::LoadEditNpcList() { LoadList("role/editnpc01.lst", SpriteList::EditNpc01, 0, true); }
void Tmainrole::LoadHsNpcList() { LoadList("role/hsnpc01.lst", SpriteList::HsNpc01, 0, true); }

std::int32_t& Tmainrole::CodeMemo(int a, int b, int c, int d, int e) {
  // Mixed-radix index with e running fastest. (1, 2, 3, 4, 105) gives ((0 x 11 + 2) x 4 + 2) x 4 +
  // 3 = 43, then 43 x 900 + 5 = 38705; the highest values give 791999, the last element.
  const std::size_t i = (((checked_index(a - 1, 5) * 11 + checked_index(b, 11)) * 4 + checked_index(c - 1, 4)) * 4 +
                         checked_index(d - 1, 4)) * 900 + checked_index(e - 100, 900);
  // Zeros (nothing resolved yet), made when first asked.
  if (codeMemo_.size() == 0) codeMemo_.Reset(kCodeMemoSize);
  return codeMemo_[i];
}

// --- frame caches ---

int Tmainrole::CacheOfKind(std::uint8_t kind) {
  // Kinds 3 and 5 share cache 2, and the slot key does not hold the kind, so a code loaded under
  // one of them is a hit for the other.
  static constexpr int caches[8] = {-1, 0, 1, 2, 4, 2, 3, 5};
  return kind <= 7 ? caches[kind] : -1;
}

const SpriteSlot& Tmainrole::Slot(std::uint8_t kind, int slotIndex) const {
  const int cache = CacheOfKind(kind);
  if (cache < 0) throw RangeError("no frame cache for this load kind");
  static const SpriteSlot empty;
  const auto& slots = caches_[static_cast<std::size_t>(cache)];
  // An index within 0..249 that no load has reached reads as the shared empty slot; one outside,
  // such as the -1 of a failed load, is refused by the check.
  const std::size_t at = checked_index(slotIndex, kSpriteCacheSlots);
  return at < slots.size() ? slots[at] : empty;
}

bool Tmainrole::SlotMatches(const SpriteSlot& slot, std::int32_t code, std::int32_t action, std::int32_t direction) {
  return slot.code == code && slot.action == action && slot.direction == direction;
}

void Tmainrole::FreeSlot(int cache, int slotIndex) {
  auto& slots = caches_[checked_index(cache, kSpriteCacheCount)];
  const std::size_t at = checked_index(slotIndex, kSpriteCacheSlots);
  if (at >= slots.size()) return;  // not made yet: empty
  SpriteSlot& s = slots[at];
  // Tested apart from the code, because an entry of negative packed size leaves its slot with code
  // 0 but a stamp set.
  if (s.stamp != 0) {
    // Its rendered frames go with it.
    surface_.ForgetRendered();
    renders_.DropStamp(s.stamp);
    s.stamp = 0;
  }
  if (s.code == 0) return;
  s.code = 0;
  s.frameCount = 0;
  s.pixels.Reset(0);
  // Action and direction stay in the slot and so in the key. With action 3 and direction 5 the key
  // is 773, whose bits from 16 up are 0, which LoadFrames takes as empty.
  slotKeys_[static_cast<std::size_t>(cache)][static_cast<std::size_t>(slotIndex)] = PackedSlotKey(s);
}

void Tmainrole::LoadFrames(std::int32_t code, std::int32_t action, std::int32_t direction, std::int32_t& slot,
                           std::uint8_t kind) {
  const int cacheIndex = CacheOfKind(kind);
  if (code == 0 || cacheIndex < 0) return;
  auto& cache = caches_[static_cast<std::size_t>(cacheIndex)];
  std::int32_t& counter = counters_[static_cast<std::size_t>(cacheIndex)];

  // The first slot holding the request, unless an empty slot comes first (SlotMatches over the
  // slots in order, on their packed keys).
  const auto& keys = slotKeys_[static_cast<std::size_t>(cacheIndex)];
  const bool packable = action >= 0 && action <= 255 && direction >= 0 && direction <= 255;
  // All ones cannot equal a key, since keys use the low 48 bits. A request that does not fit the
  // key therefore becomes a miss and meets the range checks below.
  const std::uint64_t wanted = packable ? PackSlotKey(code, action, direction) : ~std::uint64_t{0};
  int target = -1;
  for (int i = 0; i < kSpriteCacheSlots; ++i) {
    const std::uint64_t k = keys[static_cast<std::size_t>(i)];
    if (k == wanted) {
      slot = i;
      return;
    }
    if ((k >> 16) == 0) {
      target = i;
      counter = i;
      break;
    }
  }
  if (target < 0) {
    // Replacement goes round from where the counter stands. When slot 249 was the last to be
    // filled, the next one replaced is (249 + 1) % 200 = 50, then 51 and on to 199, then 0.
    counter = (counter + 1) % kSpriteCacheReplaced;
    target = counter;
  }
  // Set before the checks and the search, so the caller holds -1 when they throw or no archive has
  // the entry.
  slot = -1;
  if (action < 1 || action > 5) throw RangeError("sprite action outside 1..5");
  if (direction < 0 || direction > 7) throw RangeError("sprite direction outside 0..7");

  const std::string digits = std::to_string(code);
  // Kind 3, code 1001 and action 2 give cp\1001a.cp.
  std::string name = "cp\\" + digits + EntryLetter(kind, action) + ".cp";
  bool skipRole9904 = false;
  if (kind == 2 && digits.size() == 7 && digits[0] == '1') {
    // A code ending in 407 passes over ROLE9904.MRG and takes its entry from another Role archive.
    if (code % 1000 == 407) skipRole9904 = true;
    // 1203408 has '3' as its fourth digit and reads cp\1203407.cp. The slot is still filed under
    // 1203408, and ROLE9904.MRG is searched for it, as the skip looks at the code and not at the
    // name.
    if (code % 1000 == 408 && (digits[3] == '3' || digits[3] == '4')) name = "cp\\" + digits.substr(0, 4) + "407.cp";
  }

  const SpriteArchiveClass cls = ListOfKind(kind, code);
  auto& list = archives_[static_cast<std::size_t>(cls)];
  // The search ends at the first archive that has the name, even when its entry turns out broken.
  for (int a = static_cast<int>(list.size()) - 1; a >= 0; --a) {
    if (skipRole9904 && cls == SpriteArchiveClass::Role && a == Role9904Index) continue;
    Twb_MrgFile& archive = *list[static_cast<std::size_t>(a)];
    const int entry = archive.FindEntry(name);
    if (entry < 0) continue;
    // The old frames are given up only now that an entry is found; a request for a missing entry
    // leaves the chosen slot's frames usable.
    FreeSlot(cacheIndex, target);
    if (cache.size() <= static_cast<std::size_t>(target)) cache.resize(static_cast<std::size_t>(target) + 1);
    SpriteSlot& s = cache[static_cast<std::size_t>(target)];
    bool broken = false;
    try {
      // A broken entry is answered, not thrown: the draws ask for it again every frame.
      broken = FillActionEntry(archive, s, entry, code, action, direction, slot, target).has_value();
    } catch (const ReadError&) {
      broken = true;
    } catch (const RangeError&) {
      broken = true;
    } catch (...) {
      // FillActionEntry has already written the new code into the slot, so the key is brought into
      // line before the exception leaves.
      slotKeys_[static_cast<std::size_t>(cacheIndex)][static_cast<std::size_t>(target)] = PackedSlotKey(s);
      throw;
    }
    if (broken) {
      // A broken entry is not drawn; the slot is left empty for the next load. Its archive is
      // named once.
      DamagedFile_Report(archive.Path());
      FreeSlot(cacheIndex, target);
      s.action = s.direction = 0;
      slot = -1;
    }
    slotKeys_[static_cast<std::size_t>(cacheIndex)][static_cast<std::size_t>(target)] = PackedSlotKey(s);
    return;
  }
}

// Writes no key in slotKeys_, and neither does FillActionEntry; LoadFrames does that for the slots
// it fills.
void Tmainrole::ReadActionEntry(Twb_MrgFile& archive, SpriteSlot& target, int entry, std::int32_t code,
                                std::int32_t action, std::int32_t direction, std::int32_t& slot, int slotIndex) {
  if (const auto fault = FillActionEntry(archive, target, entry, code, action, direction, slot, slotIndex)) {
    if (fault->range) throw RangeError(fault->text);
    throw ReadError(fault->text);
  }
}

// An entry is a 516-byte head (frame total and palette), 12 bytes for each frame record, then the
// packed frames of all eight directions in order. Sizes are tested before the reads and unpacking
// they guard. On a fault the slot keeps its new code and stamp, and LoadFrames has to free it.
std::optional<Tmainrole::EntryFault> Tmainrole::FillActionEntry(Twb_MrgFile& archive, SpriteSlot& target, int entry,
                                                                std::int32_t code, std::int32_t action,
                                                                std::int32_t direction, std::int32_t& slot,
                                                                int slotIndex) {
  target.code = code;
  target.action = static_cast<std::uint8_t>(action);
  target.direction = static_cast<std::uint8_t>(direction);
  target.frameCount = 0;
  // 0 means no load, so the counter steps over it when it wraps.
  if (++loadStamp_ == 0) ++loadStamp_;
  target.stamp = loadStamp_;

  std::array<std::uint8_t, kSpriteEntryHead> head{};
  if (!archive.IsValidIndex(entry)) return EntryFault{false, "sprite entry cannot be read"};
  if (archive.BytesAvailable(entry) < kSpriteEntryHead) return EntryFault{false, "sprite entry runs past the archive"};
  archive.ReadAt(entry, head, 0);
  ByteReader hr(head);
  const std::int32_t total = hr.I32();
  // The upper limit keeps 255 / 8 = 31 frames within the slot's arrays; a total of 256 would need
  // 32. The lower one gives each direction at least one frame.
  if (total < kSpriteMinFrames || total > kSpriteMaxFrames) return EntryFault{true, "sprite frame total out of range"};
  // The 256 little-endian colours in one piece.
  const auto colours = hr.Span(sizeof target.palette);
  PixelRow_FromLittle16(target.palette.data(), colours.data(), target.palette.size());

  std::array<std::uint8_t, kSpriteMaxFrames * 12> recordBlock;
  const std::span<std::uint8_t> recordBytes(recordBlock.data(), static_cast<std::size_t>(total) * 12);
  if (archive.BytesAvailable(entry, kSpriteEntryHead) < static_cast<std::int64_t>(recordBytes.size()))
    return EntryFault{false, "sprite frame records run past the archive"};
  // ReadNext is given no offset, so it has to follow the read of the head directly.
  archive.ReadNext(entry, recordBytes);
  const std::int32_t packedStart = kSpriteEntryHead + 12 * total;

  // A remainder is left unused: a total of 20 gives 2 frames per direction, and records 16..19
  // belong to none. With a total of 80, direction 3 has records 30..39, and reading starts at
  // record 29.
  const int perDirection = total / 8;
  const int first = direction * perDirection;
  const int last = first + perDirection - 1;
  // Only the direction's records and the one before it (where its data start) are used.
  const int firstRecord = first == 0 ? 0 : first - 1;
  ByteReader rr(recordBytes);
  rr.Seek(static_cast<std::size_t>(firstRecord) * 12);
  for (int i = firstRecord; i <= last; ++i) {
    // frameRecords_ is scratch space shared by all loads; records outside firstRecord..last may
    // still hold those of an earlier entry.
    FrameRecord& f = frameRecords_[static_cast<std::size_t>(i)];
    f.dx = rr.I16();
    f.dy = rr.I16();
    f.width = rr.U16();
    f.height = rr.U16();
    f.end = rr.I32();
  }
  // A record's end is counted from the start of the packed data, so a frame begins where the one
  // before it ends. With 1000 in the record before and 5200 in the last, the direction takes 4200
  // bytes.
  const std::int64_t start = first == 0 ? 0 : frameRecords_[static_cast<std::size_t>(first - 1)].end;
  const std::int64_t size = std::int64_t{frameRecords_[static_cast<std::size_t>(last)].end} - start;
  // Answered as an empty slot and not as a fault, so LoadFrames does not report the archive.
  if (size < 0) {
    target.code = 0;
    target.action = 0;
    target.direction = 0;
    slot = -1;
    return std::nullopt;
  }
  if (start < 0 || archive.BytesAvailable(entry, packedStart + start) < size)
    return EntryFault{false, "sprite frames run past the archive"};

  std::size_t pixelTotal = 0;
  std::int32_t previousEnd = static_cast<std::int32_t>(start);
  for (int j = first; j <= last; ++j) {
    const FrameRecord& f = frameRecords_[static_cast<std::size_t>(j)];
    // Computed in 64 bits because two 16-bit sides can overflow an int. The limit is on the area,
    // 250000 pixels, so a frame of 1000 x 200 passes.
    const std::int64_t area = std::int64_t{f.width} * f.height;
    if (area > std::int64_t{kSpriteSurfaceSide} * kSpriteSurfaceSide) return EntryFault{true, "sprite frame too large"};
    // Ends that never fall make the lengths below non-negative and their sum equal to size, which
    // keeps the subspans inside the packed bytes.
    if (f.end < previousEnd) return EntryFault{true, "sprite frame ends out of order"};
    previousEnd = f.end;
    pixelTotal += static_cast<std::size_t>(area);
  }

  Bytes packed(static_cast<std::size_t>(size));
  archive.ReadAt(entry, packed, checked_cast<std::int32_t>(packedStart + start));
  target.pixels.Reset(pixelTotal);
  std::size_t in = 0, out = 0;
  for (int j = first; j <= last; ++j) {
    const FrameRecord& f = frameRecords_[static_cast<std::size_t>(j)];
    const std::int32_t prev = j == 0 ? 0 : frameRecords_[static_cast<std::size_t>(j - 1)].end;
    const auto length = static_cast<std::size_t>(f.end - prev);
    const std::size_t area = std::size_t{f.width} * f.height;
    // Each frame unpacks into its own width x height bytes; a short block leaves the rest 0.
    Lzss_Decode(std::span<const std::uint8_t>(packed).subspan(in, length),
                std::span<std::uint8_t>(target.pixels.data(), target.pixels.size()).subspan(out, area));
    // Frames are numbered from 0 within the direction, hence j - first. A frame of length 0 still
    // takes its full area.
    target.frames[static_cast<std::size_t>(j - first)] = static_cast<std::uint32_t>(out);
    target.records[static_cast<std::size_t>(j - first)] = f;
    out += area;
    in += length;
  }
  // Set after the last frame is unpacked; until then the count is 0 and FramePixels answers null
  // for a half-filled slot.
  target.frameCount = perDirection;
  slot = slotIndex;
  return std::nullopt;
}

}  // namespace qel
