/*
 * Loads the up-object catalogue from scrambled text, ties collision cuts to its records by picture
 * file name, and draws and hit-tests the objects through the map picture cache. Records and slots
 * are two vectors that grow together, so one index serves both. The catalogue has to be read
 * before the collision files, because a cut whose picture name matches no record is dropped.
 * PrepareObject later takes an object's picture index and size from the cache, and drawing by
 * object index needs it first, since until then the slot names no picture. SyncImages separately
 * loads whole images from the archives.
 */
#include "render/up_obj_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "common/big5_text.h"
#include "common/errors.h"
#include "common/settings.h"
#include "common/trace.h"
#include "media/damaged_files.h"
#include "media/hp_image16.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "media/plus_cache_pic_db.h"
#include "media/scrambled_text.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "render/grd_spell.h"

namespace qel {

namespace {

constexpr std::size_t kShortString30 = 31;

// A ShortString[30] in 31 bytes; a length byte above 30 is taken as 30.
std::string ReadShortString30(ByteReader& r) {
  const std::size_t stored = r.U8();
  // The whole 30-byte body is read even when the stored length is shorter, so that the reader ends
  // up on the field after the string. A length of 5 keeps the first 5 bytes.
  const std::string body = r.Str(kShortString30 - 1);
  return body.substr(0, std::min<std::size_t>(stored, kShortString30 - 1));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next word separated by blanks or tabs; empty when none is left.
std::string_view UpObj_NextWord(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  // At the end of the line start equals the line's size, which substr accepts and answers with an
  // empty view.
  return line.substr(start, pos - start);
}

// The whole word has to be the number: "12x", "256", "-1", "+5" and an empty word all throw, while
// "007" gives 7.
std::uint8_t ByteNumber(std::string_view word) {
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v < 0 || v > 255)
    throw ReadError("up-object catalogue: not a number 0..255: " + std::string(word));
  return static_cast<std::uint8_t>(v);
}

std::string CatalogueFile(int n) { return "upobj\\upobj" + std::to_string(n) + ".dat"; }

}  // namespace

// Decides whether an object still needs a default cut. The pattern does not count: a cut with
// pattern cells but no used part is still given the default part.
bool UpObjCut::AnyPartUsed() const {
  return std::any_of(Parts.begin(), Parts.end(), [](const UpObjPart& p) { return p.Used != 0; });
}

// On file a part is packed into 17 bytes (one byte and four 32-bit numbers), hence the reading
// field by field: 15 x 17 = 255, plus 1,600 pattern bytes, makes 1,855. Coordinates are clamped on
// the way in, so 2,000,000,000 becomes 1,073,741,824.
UpObjCut UpObjCut::Read(ByteReader& r) {
  UpObjCut cut;
  for (UpObjPart& p : cut.Parts) {
    p.Used = r.U8();
    p.Left = UpObj_Hold(r.I32());
    p.Top = UpObj_Hold(r.I32());
    p.Right = UpObj_Hold(r.I32());
    p.Bottom = UpObj_Hold(r.I32());
  }
  r.Read(cut.Pattern.data(), cut.Pattern.size());
  return cut;
}

// Must keep the field order of Read. Coordinates that Read clamped are written back clamped.
void UpObjCut::Write(ByteWriter& w) const {
  for (const UpObjPart& p : Parts) {
    w.U8(p.Used);
    w.I32(p.Left);
    w.I32(p.Top);
    w.I32(p.Right);
    w.I32(p.Bottom);
  }
  w.Append(std::span<const std::uint8_t>(Pattern));
}

CUpObjFile::CUpObjFile(Twb_PlusCachePicDB* cache, CGrdSpell* ground)
    : cache_(cache), ground_(ground) {}

// The order matters: cuts find their object by picture name, so the records must exist first.
// Where several collision files carry a cut for the same picture, the one loaded last stays.
void CUpObjFile::LoadAll() {
  for (int n = kHighestCatalogue; n >= 0; --n) {
    if (!File_Exists(CatalogueFile(n))) continue;
    // A wrong check byte and a full catalogue leave the file in use, untold (the full one traced);
    // a catalogue cut short or with a bad line is named as damaged.
    if (ReadInfo(CatalogueFile(n)) == CatalogueRead::Broken) DamagedFile_Report(CatalogueFile(n));
    // Only the highest-numbered catalogue is used. Even a broken one ends the search, with the
    // records read before the fault kept and no lower number tried.
    break;
  }
  // A damaged collision file is named and passed over: the others still load.
  auto loadCuts = [](const std::string& path, auto load) {
    // What a file stored before it failed stays in place; exceptions other than these two pass
    // through to the caller.
    try {
      load(path);
    } catch (const ReadError&) {
      DamagedFile_Report(path);
    } catch (const RangeError&) {
      DamagedFile_Report(path);
    }
  };
  for (int n = 0; n < kGroundColFiles; ++n) {
    const std::string path = "upobj\\grdupobj" + std::to_string(n) + ".col";
    // A gap in the numbering ends the ground files, whereas the object files below skip over gaps.
    if (!File_Exists(path)) break;
    loadCuts(path, [this](const std::string& p) { LoadCollideCut(p); });
  }
  for (int n = 0; n < kObjectColFiles; ++n) {
    const std::string path = "upobj\\upobj" + std::to_string(n) + ".col";
    if (File_Exists(path)) loadCuts(path, [this](const std::string& p) { LoadObjectCuts(p); });
  }
  // Makes PrepareObject look up picture and size again for slots it had already prepared.
  for (Slot& s : slots_) s.Prepared = false;
}

// Expects five words: name, picture, pass, kind, frames. "house hs01.bmp 2 UPOBJ_ANM 4" gives pass
// 2, kind UPOBJ_ANM and 4 frames; further words are ignored. The record is built aside, so out is
// unchanged when the line is empty or a number throws.
bool CUpObjFile::ParseLine(std::string_view line, UpObjRecord& out) {
  std::size_t pos = 0;
  const std::string_view name = UpObj_NextWord(line, pos);
  if (name.empty()) return false;
  UpObjRecord rec;
  rec.Name = Big5_Cut(name, 30);
  // Names in the collision files hold at most 30 bytes and AssignCut compares them exactly, so the
  // picture name is held to the same limit.
  rec.PicName = Big5_Cut(UpObj_NextWord(line, pos), 30);
  rec.Pass = ByteNumber(UpObj_NextWord(line, pos));
  const std::string_view kind = UpObj_NextWord(line, pos);
  // Any other word counts as UPOBJ_SINGLE. If the kind is left out, as in "a b.bmp 2 4", the 4 is
  // taken as the kind and the missing frame count then throws.
  rec.Kind = kind == "UPOBJ_ANM" ? UPOBJ_ANM : kind == "UPOBJ_MULTI" ? UPOBJ_MULTI : UPOBJ_SINGLE;
  rec.Frames = ByteNumber(UpObj_NextWord(line, pos));
  out = std::move(rec);
  return true;
}

bool CUpObjFile::LoadInfo(std::string_view path) { return ReadInfo(path) == CatalogueRead::Matched; }

CUpObjFile::CatalogueRead CUpObjFile::ReadInfo(std::string_view path) {
  const auto data = File_Read(path);
  if (!data) return CatalogueRead::Broken;
  const auto& s = GetSettings();
  const TScrambleRule rule{s.upObjTextKey, s.upObjTextAdd};
  // Sums the unscrambled text of every line, markers and lines outside them included, but not the
  // length bytes. It wraps at 256: 200 + 100 leaves 44.
  std::uint8_t sum = 0;
  enum { Before, Inside, After } state = Before;
  try {
    ByteReader r(*data);
    for (;;) {
      // Every record but the last byte is a line; the last byte is the check byte.
      if (r.Remaining() <= 1) break;
      const std::size_t len = r.U8();
      const auto stored = r.Span(len);
      std::string line(len, '\0');
      for (std::size_t i = 0; i < len; ++i) {
        line[i] = static_cast<char>(rule.Unscramble(stored[i]));
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(line[i]));
      }
      if (state == Before) {
        // Markers must match the whole line exactly; a trailing blank would make it an ordinary
        // line.
        if (line == "*upobj") state = Inside;
        continue;
      }
      if (state == After) continue;  // read for the check byte only
      if (line == "*upobj_end") {
        state = After;
        continue;
      }
      // Tested after the end marker, so a catalogue of exactly 3,600 records followed by the
      // marker still ends normally. With the catalogue full, even a blank line stops the read
      // here, before the check byte is compared.
      if (Count() >= MAX_UPOBJ_IMAGE) {
        Trace_Log("CUpObjFile.LoadInfo():nFile>=MAX_UPOBJ_IMAGE=" + std::string(path));
        return CatalogueRead::Full;
      }
      UpObjRecord rec;
      if (ParseLine(line, rec)) {
        // Both vectors must grow in the same step: every lookup uses a record's index for its slot
        // too.
        records_.push_back(std::move(rec));
        slots_.emplace_back();
      }
    }
    // An empty file, or a last line whose length swallows the check byte, has nothing left to read
    // here and ends as Broken.
    return r.U8() == sum ? CatalogueRead::Matched : CatalogueRead::Unmatched;
  } catch (const ReadError&) {
    return CatalogueRead::Broken;
  }
}

// Reads a count followed by pairs of name and cut. The count is checked against the remaining
// bytes before the first cut is assigned, in 64 bits so that a large count times 1,886 cannot
// wrap.
void CUpObjFile::ReadNamedCuts(ByteReader& r) {
  const std::int32_t count = r.I32();
  if (count < 0) throw RangeError("up-object collision file: negative cut count");
  // Each cut takes 31 + 1,855 bytes: a count beyond what the file holds is a short file.
  if (static_cast<std::uint64_t>(count) * (kShortString30 + UpObjCut::kFileSize) > r.Remaining())
    throw ReadError("up-object collision file: cut count beyond the file");
  for (std::int32_t i = 0; i < count; ++i) {
    // Read in a statement of its own because the name comes first in the file, and the evaluation
    // order of call arguments is not fixed.
    const std::string name = ReadShortString30(r);
    AssignCut(name, UpObjCut::Read(r));
  }
}

// After the 435-byte header come the 96 block, the 192 block and the named cuts. The version gives
// the rows stored: version 1 has 18 x 90 = 1,620 and 36 x 180 = 6,480 bytes, version 2 has 30 x 90
// = 2,700 and 60 x 180 = 10,800. With any other version nothing is changed, cuts included.
void CUpObjFile::LoadCollideCut(std::string_view path) {
  const auto data = File_Read(path);
  if (!data) {
    // Gone since the caller saw it: the player is told in a box.
    MessageBox_Show("CUpObjFile.LoadCollideCut()=" + std::string(path));
    return;
  }
  ByteReader r(*data);
  r.Seek(kColVersionOffset);
  const std::int32_t version = r.I32();
  r.Seek(kColHeaderSize);
  int rows96 = 0, rows192 = 0;
  if (version == 1) {
    rows96 = 18, rows192 = 36;
  } else if (version == 2) {
    rows96 = 30, rows192 = 60;
  } else {
    return;
  }
  struct Block {
    TCollisionAtlas* atlas;
    int rows, fullRows, columns;
  };
  // Without a ground the blocks go into these temporaries; they still have to be read to bring the
  // reader to the cuts behind them.
  TCollisionAtlas drop96, drop192;
  const Block blocks[2] = {{ground_ ? &ground_->Atlas96 : &drop96, rows96, 30, 90},
                           {ground_ ? &ground_->Atlas192 : &drop192, rows192, 60, 180}};
  for (const Block& b : blocks) {
    // Taken before the atlas is touched, so a block cut short throws and leaves its own atlas as
    // it was.
    const auto bytes = r.Span(static_cast<std::size_t>(b.rows) * static_cast<std::size_t>(b.columns));
    TCollisionAtlas& a = *b.atlas;
    // An atlas already of full size is not cleared. A version 1 file then replaces only the first
    // 18 (or 36) rows, and the rows below keep what an earlier file put there.
    if (a.Rows != b.fullRows || a.Columns != b.columns) {
      a.Rows = b.fullRows;
      a.Columns = b.columns;
      a.Cells.assign(static_cast<std::size_t>(b.fullRows) * static_cast<std::size_t>(b.columns), 0);
    }
    std::copy(bytes.begin(), bytes.end(), a.Cells.begin());
  }
  ReadNamedCuts(r);
}

void CUpObjFile::LoadObjectCuts(std::string_view path) {
  const auto data = File_Read(path);
  if (!data) return;
  ByteReader r(*data);
  // Object files have no atlas blocks, so the cuts follow the header directly and the version is
  // not looked at.
  r.Seek(kColHeaderSize);
  ReadNamedCuts(r);
}

// Only the first record with this exact picture name gets the cut, the same one FindId answers.
// Later records sharing the picture keep their own cut, and an unknown name is ignored.
void CUpObjFile::AssignCut(std::string_view name, const UpObjCut& cut) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].PicName == name) {
      slots_[i].Cut = cut;
      return;
    }
  }
}

int CUpObjFile::FindId(std::string_view name) const {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].PicName == name) return static_cast<int>(i);
  Trace_Log("CUpObjFile.FindId():[upobj.txt]:not find index:"
            "\xA8\x53\xA6\xB3\xB3\x51\xA9\x77\xB8\x71"  // 沒有被定義
            ": =" +
            std::string(name));
  // A miss looks the same as a match on the first record. With an empty catalogue 0 is not a valid
  // index, so callers compare it with Count().
  return 0;
}

std::size_t CUpObjFile::SlotIndex(int index) const {
  if (index < 0 || index >= Count()) throw RangeError("up-object index outside the catalogue");
  return static_cast<std::size_t>(index);
}

const UpObjRecord& CUpObjFile::Record(int index) const { return records_[SlotIndex(index)]; }
const UpObjCut& CUpObjFile::Cut(int index) const { return slots_[SlotIndex(index)].Cut; }
std::uint16_t CUpObjFile::PicIndex(int index) const { return slots_[SlotIndex(index)].PicIndex; }
bool CUpObjFile::IsPrepared(int index) const { return slots_[SlotIndex(index)].Prepared; }
int CUpObjFile::GetKind(int index) const { return Record(index).Kind; }

TRect CUpObjFile::GetObjectSize(int index) const {
  const Slot& s = slots_[SlotIndex(index)];
  // Zero by zero until PrepareObject has succeeded for this object.
  return Rect(0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height));
}

TRect CUpObjFile::SizeRectByKind(int index) const {
  const Slot& s = slots_[SlotIndex(index)];
  if (!s.Image) return TRect{};
  std::int32_t height = s.Image->GetHeight();
  const UpObjRecord& rec = Record(index);
  // Four frames in an image 400 high give 100. A frame count of 0 leaves the height whole and
  // avoids dividing by zero; a UPOBJ_SINGLE object is never divided.
  if ((rec.Kind == UPOBJ_ANM || rec.Kind == UPOBJ_MULTI) && rec.Frames > 0) height /= rec.Frames;
  return Rect(0, 0, s.Image->GetWidth(), height);
}

std::uint16_t CUpObjFile::FindPicIndex(std::string_view name) const {
  // A name without an extension (the interior sites' pictures are set as "wa002", "K") is the
  // picture's name itself.
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const int index = cache_ ? cache_->FindPicIndex(stem) : -1;
  // Index 0xFFFF is refused as well, since that value marks "no picture"; anything above it would
  // not fit the 16-bit result.
  return index < 0 || index >= kNoPicture ? kNoPicture : static_cast<std::uint16_t>(index);
}

// Does nothing once it has succeeded. After a failure Prepared stays false, so the next call tries
// again.
void CUpObjFile::PrepareObject(int n) {
  Slot& s = slots_[SlotIndex(n)];
  if (s.Prepared) return;
  const std::string& pic = records_[static_cast<std::size_t>(n)].PicName;
  // Drops the last four characters whatever they are, unlike FindPicIndex, which cuts at the last
  // dot. A shorter name becomes empty.
  const std::string name = pic.substr(0, pic.size() >= 4 ? pic.size() - 4 : 0);
  const int index = cache_ ? cache_->FindPicIndex(name) : -1;
  if (index < 0 || index >= kNoPicture) {
    s.PicIndex = kNoPicture;
    return;
  }
  // An object whose picture cannot be read (its archive named as damaged) is not drawn; the map
  // it stands on loads on.
  PlusPicInfo info;
  try {
    info = cache_->ReadPicInfo(index);
  } catch (const std::exception&) {
    s.PicIndex = kNoPicture;
    return;
  }
  s.PicIndex = static_cast<std::uint16_t>(index);
  s.Width = info.width;
  s.Height = info.height;
  if (!s.Cut.AnyPartUsed()) {
    // Unused parts may still hold coordinates from a file, so all are cleared before part 0 is set
    // to cover the whole picture. The pattern is kept.
    s.Cut.Parts = {};
    s.Cut.Parts[0] = UpObjPart{1, 0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height)};
  }
  s.Prepared = true;
}

namespace {

// The point (px, py) in the coordinates of a picture drawn at (x, y) with the clip's offset. A map
// may place an object anywhere in the integer range; a point whose offset from it leaves that range
// lies on no picture (false).
bool PictureLocal(int px, int py, int x, int y, const TRect& clip, int& lx, int& ly) {
  // For a picture at (100, 50) with clip origin (32, 0), the point (110, 60) becomes (42, 10). The
  // sums are done in 64 bits because a difference of two ints can overflow an int.
  const std::int64_t hx = std::int64_t{px} - x + clip.Left, hy = std::int64_t{py} - y + clip.Top;
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (hx < lo || hx > hi || hy < lo || hy > hi) return false;
  lx = static_cast<int>(hx);
  ly = static_cast<int>(hy);
  return true;
}

}  // namespace

bool CUpObjFile::DrawPictureAs(UpObjDraw mode, int pic, int x, int y, const TRect& clip, int mouseX, int mouseY,
                               std::uint16_t key, UpObjHit* second) {
  // On this early return second is not written, so its Result keeps the caller's value.
  if (!cache_ || pic < 0 || pic >= kNoPicture) return false;
  switch (mode) {
    case UpObjDraw::Plain: cache_->DrawPic(pic, x, y, clip, true); break;
    case UpObjDraw::Additive: cache_->DrawPicHighlight(pic, x, y, clip, true); break;
    case UpObjDraw::Dithered: cache_->DrawPicDithered(pic, x, y, clip); break;
    case UpObjDraw::None: break;
  }
  // Both points are tested after the drawing and in every mode; with None the test is all that
  // happens.
  auto hit = [&](int px, int py) {
    int lx = 0, ly = 0;
    return PictureLocal(px, py, x, y, clip, lx, ly) && cache_->HitTestPic(pic, lx, ly, clip, true, key);
  };
  if (second) second->Result = hit(second->X, second->Y) ? 1 : 0;
  return hit(mouseX, mouseY);
}

bool CUpObjFile::DrawPictureFrameAs(UpObjDraw mode, int pic, int column, int row, int x, int y, const TRect& clip,
                                    int mouseX, int mouseY, std::uint16_t key, UpObjHit* second) {
  if (!cache_ || pic < 0 || pic >= kNoPicture) return false;
  switch (mode) {
    case UpObjDraw::Plain:
    // Frames are drawn the same way for Additive as for Plain. The cache takes row before column,
    // the reverse of this method's parameters, and both are ints, so a swap would compile
    // unnoticed.
    case UpObjDraw::Additive: cache_->DrawAnmFrame(pic, row, column, x, y, clip); break;
    case UpObjDraw::Dithered: cache_->DrawAnmFrameDithered(pic, row, column, x, y, clip); break;
    case UpObjDraw::None: break;
  }
  // Only a point inside the clip rectangle is tested.
  auto hit = [&](int px, int py) {
    int lx = 0, ly = 0;
    return PictureLocal(px, py, x, y, clip, lx, ly) &&
           cache_->HitTestAnmFrame(pic, row, column, lx, ly, clip, true, key);
  };
  if (second) second->Result = hit(second->X, second->Y) ? 1 : 0;
  return hit(mouseX, mouseY);
}

std::unique_ptr<CHpImage16> CUpObjFile::LoadByName(std::string_view name) const {
  CMrgList list;
  // The archive list is opened anew on each call and the image is not kept, so every size query by
  // name costs a full load.
  list.BeginMrgBmp("upobj\\");
  auto image = std::make_unique<CHpImage16>();
  if (!image->LoadFromList(list, name)) return nullptr;
  return image;
}

void CUpObjFile::SyncImages(const std::vector<std::string>& names) {
  // The kept pictures are checked against the "upobj\" archives at the first picture wanted, and
  // the archives opened at the first one not kept: a sync that only frees or keeps images reads no
  // folder.
  bool checked = false;
  std::optional<CMrgList> list;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    Slot& s = slots_[i];
    const std::string& pic = records_[i].PicName;
    if (std::find(names.begin(), names.end(), pic) == names.end()) {
      // Gives up only this slot's share of the image; a copy held in keptImages_ stays there for a
      // later sync.
      s.Image.reset();
      continue;
    }
    if (s.Image) continue;
    if (!std::exchange(checked, true)) keptImages_.Check();
    if (auto kept = keptImages_.Find(pic)) {
      s.Image = std::move(kept);
    } else {
      // A picture that does not load stays in its record as an empty image (its cut made from that)
      // until the record lets it go; only one that loaded is kept for later syncs.
      auto image = std::make_shared<CHpImage16>();
      // The slot shares the object before it is loaded, so the pixels read below show up in the
      // slot too, although its pointer is to const.
      s.Image = image;
      if (!list) list.emplace().BeginMrgBmp(keptImages_.Folder());
      if (image->LoadFromList(*list, pic)) keptImages_.Keep(pic, std::move(image));
    }
    // Reached only when the slot has just received an image. The new part counts as used, so later
    // calls here and in PrepareObject leave it alone: whichever runs first sets the default cut.
    if (!s.Cut.AnyPartUsed()) {
      const TRect whole = SizeRectByKind(static_cast<int>(i));
      s.Cut.Parts = {};
      s.Cut.Parts[0] = UpObjPart{1, 0, 0, whole.Right, whole.Bottom};
    }
  }
}

const CHpImage16* CUpObjFile::Image(int index) const { return slots_[SlotIndex(index)].Image.get(); }

int CUpObjFile::WidthByName(std::string_view name) const {
  // FindId answers 0 for an unknown name, so this holds only for an empty catalogue. An unknown
  // name is still loaded from the archives; 0 means that load failed.
  if (FindId(name) >= Count()) return -1;
  const auto image = LoadByName(name);
  return image ? image->GetWidth() : 0;
}

int CUpObjFile::HeightByName(std::string_view name) const {
  const int index = FindId(name);
  if (index >= Count()) return -1;
  const int frames = records_[static_cast<std::size_t>(index)].Frames;
  const auto image = LoadByName(name);
  if (!image) return 0;
  // Divides for any kind that has frames, unlike SizeRectByKind: 300 high with 4 frames gives 75.
  // An unknown name is divided by the frame count of record 0.
  return frames > 0 ? image->GetHeight() / frames : image->GetHeight();
}

TRect CUpObjFile::SizeRectByName(std::string_view name) const {
  const int w = WidthByName(name), h = HeightByName(name);
  // Covers both the -1 of an empty catalogue and the 0 of a picture that did not load.
  if (w <= 0 || h <= 0) return TRect{};
  return Rect(0, 0, w, h);
}

int CUpObjFile::FramesByName(std::string_view name) const {
  // Needed because FindId answers 0 even when there is no record to index.
  if (records_.empty()) return 0;
  return records_[static_cast<std::size_t>(FindId(name))].Frames;
}

}  // namespace qel
