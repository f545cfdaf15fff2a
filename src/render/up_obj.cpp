/*
 * Builds the list of objects standing on a map from the map entry, and extends it with maze rooms
 * and ladders. Each new instance passes through Place, which ties its name to a catalogue index
 * that the size, animation and collision code then relies on. Instances, Runtime and SeeThrough
 * are parallel by instance number, so code that adds instances ends with SyncRuntime. Only a map
 * load links instances to work sites or war structures, after the arrays have been matched.
 */
#include "render/up_obj.h"

#include <algorithm>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/trace.h"
#include "media/mrg_file.h"
#include "render/cell_rows.h"
#include "render/render_hooks.h"
#include "render/walk_grid.h"

namespace qel {

namespace {
// Takes 31 bytes whatever the name's length: a length byte, then a fixed field of 30. A length
// above 30 is held to 30, so the next field is still read from its proper place.
std::string ReadName(ByteReader& r) {
  const std::size_t length = r.U8();
  const std::string body = r.Str(30);
  return body.substr(0, std::min<std::size_t>(length, 30));
}
}  // namespace

CUpObj::CUpObj(Twb_PlusCachePicDB* cache, CGrdSpell* ground)
    : file_(std::make_unique<CUpObjFile>(cache, ground)) {
  file_->LoadAll();
}

std::vector<std::uint8_t> CUpObj::ReadList(Twb_MrgFile& archive, int entry, std::size_t recordSize,
                                           std::uint32_t& count) {
  std::uint8_t head[4];
  if (archive.ReadNext(entry, head) != 4) throw ReadError("map entry ends before its up-object list");
  // The top byte is widened to unsigned before its shift, which keeps it out of the sign bit of an
  // int.
  count = static_cast<std::uint32_t>(head[0] | head[1] << 8 | head[2] << 16) | static_cast<std::uint32_t>(head[3]) << 24;
  const std::int64_t left =
      static_cast<std::int64_t>(archive.GetEntrySize(entry)) - static_cast<std::int64_t>(archive.GetEntryPos(entry));
  // The product is taken in 64 bits and tested before the buffer is made, so a damaged count
  // cannot wrap round or ask for a huge allocation.
  if (static_cast<std::uint64_t>(count) * recordSize > static_cast<std::uint64_t>(std::max<std::int64_t>(left, 0)))
    throw RangeError("up-object count " + std::to_string(count) + " beyond the map entry");
  std::vector<std::uint8_t> data(static_cast<std::size_t>(count) * recordSize);
  if (!data.empty() && archive.ReadNext(entry, data) != static_cast<std::int32_t>(data.size()))
    throw ReadError("map entry ends inside its up-object list");
  return data;
}

// Needs Name, X and Y filled in; it changes the position and sets Index.
void CUpObj::Place(UpObjInstance& inst) {
  // Held within reach of the drawing's sums (a position that far lies out of sight anyway).
  inst.X = UpObj_Hold(inst.X);
  inst.Y = UpObj_Hold(inst.Y);
  inst.Index = checked_cast<std::uint16_t>(file_->FindId(inst.Name));
  if (file_->Count() > 0) file_->PrepareObject(inst.Index);
}

void CUpObj::LoadFromMap(Twb_MrgFile& archive, int entry) {
  LoadInstances(archive, entry, UpObjInstance::kOldRecordSize, false);
}

void CUpObj::LoadFromMapV4(Twb_MrgFile& archive, int entry) {
  LoadInstances(archive, entry, UpObjInstance::kRecordSize, true);
}

void CUpObj::Clear() {
  Instances.clear();
  Runtime.clear();
  SeeThrough.clear();
}

void CUpObj::SyncRuntime() {
  // Growing keeps the existing records, so earlier links survive when a room or ladder is
  // appended.
  Runtime.resize(Instances.size());
  SeeThrough.resize(Instances.size(), 0);
}

void CUpObj::LoadInstances(Twb_MrgFile& archive, int entry, std::size_t recordSize, bool withVariant) {
  // Emptied before reading: if ReadList throws, no objects of the former map remain.
  Clear();
  std::uint32_t count = 0;
  const auto data = ReadList(archive, entry, recordSize, count);
  ByteReader r(data);
  Instances.resize(count);
  for (UpObjInstance& inst : Instances) {
    inst.Name = ReadName(r);
    inst.X = r.I32();
    inst.Y = r.I32();
    r.Skip(2);
    inst.Frame = r.U8();
    inst.Variant = withVariant ? r.U8() : 0;
    Place(inst);
  }
  // Every instance starts with its own picture; outside the war map the game links the objects
  // that are work sites, on the war map those that are the city's structures.
  SyncRuntime();
  LinkWorkSites();
}

void CUpObj::LinkWorkSites() {
  TMapLoadSteps& steps = Render_LoadSteps();
  steps.ClearWorkSites();
  if (Render_Scene().SceneType() == kWarSceneType) {
    for (std::size_t n = 0; n < Instances.size(); ++n) {
      try {
        const UpObjInstance& inst = Instances[n];
        // If the call throws, nothing is assigned and Link stays at the -1 of a new record.
        Runtime[n].Link = steps.AddWarStructure(inst.Index, inst.Name, inst.X, inst.Y);
      } catch (const std::exception& error) {
        Trace_Log(std::string("CUpObj.LoadFromMap: structure not registered: ") + error.what(), 2);
      }
    }
  } else {
    for (std::size_t n = 0; n < Instances.size(); ++n) {
      // One object whose site cannot be made keeps its own picture; the others go on.
      try {
        Runtime[n].Link = steps.AddWorkSite(Instances[n].Index, Instances[n].Name);
      } catch (const std::exception& error) {
        Trace_Log(std::string("CUpObj.LoadFromMap: work site not made: ") + error.what(), 2);
      }
    }
  }
  // The interior work sites follow the map just read (on the war map: none are left).
  steps.WorkSitesRead();
}

// A high of -1 adds nothing. Template positions are relative to the room's corner: in column 2,
// row 1, an object at (100, 50) lands at (1732, 674). The templates are copied, so they can serve
// further rooms.
void CUpObj::AppendRoom(int column, int row, int high, const std::vector<UpObjInstance>& templates) {
  constexpr std::int64_t kRoomWidth = 816, kRoomHeight = 624;
  constexpr std::int64_t kGridPixels = std::int64_t{WalkGrid::kCells} * WalkGrid::kCellPixels;
  if (column < 0 || column > 255 || row < 0 || row > 255) throw RangeError("maze room outside 0..255");
  if (high < -1 || high >= static_cast<int>(templates.size())) throw RangeError("maze room template count");
  // A room whose corner lies beyond the walk grid would only stamp outside it: refused.
  if (column * kRoomWidth >= kGridPixels || row * kRoomHeight >= kGridPixels)
    throw RangeError("maze room beyond the map grid");
  for (int i = 0; i <= high; ++i) {
    UpObjInstance inst = templates[static_cast<std::size_t>(i)];
    inst.X = checked_cast<std::int32_t>(std::int64_t{inst.X} + column * kRoomWidth);
    inst.Y = checked_cast<std::int32_t>(std::int64_t{inst.Y} + row * kRoomHeight);
    Place(inst);
    Instances.push_back(std::move(inst));
  }
  SyncRuntime();
}

void CUpObj::AddLadder(std::uint16_t x, std::uint16_t y, std::uint8_t flag) {
  UpObjInstance inst;
  inst.Name = flag != 0 ? "Ladr01.bmp" : "Ladr02.bmp";
  // The 16-bit coordinates are promoted to int first, so x 100 gives -20 instead of wrapping.
  inst.X = flag != 0 ? x - 120 : x + 10;
  inst.Y = flag != 0 ? y - 20 : y - 170;
  Place(inst);
  Instances.push_back(std::move(inst));
  SyncRuntime();
}

void CUpObj::LoadPictures() {
  std::vector<std::string> names;
  names.reserve(Instances.size());
  for (const UpObjInstance& inst : Instances) names.push_back(inst.Name);
  // Sorting brings equal names together, which unique needs to drop the repeats.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  file_->SyncImages(names);
}

TRect CUpObj::GetObjectRect(int instance) const {
  const UpObjInstance& inst = Instances[checked_index(instance, Instances.size())];
  const TRect size = file_->Count() > 0 ? file_->GetObjectSize(inst.Index) : TRect{};
  return Rect(inst.X, inst.Y, inst.X + size.Width(), inst.Y + size.Height());
}

void CUpObj::TickAnimation() {
  for (UpObjRuntime& rt : Runtime) {
    if (rt.OverridePic < 0 || rt.AnimKind != 1) continue;
    rt.Frame = static_cast<std::uint8_t>(rt.Frame + 1);
    // LastFrame is itself shown, so 3 gives 0, 1, 2, 3, 0; the catalogue's Frames below is a
    // count, so there 3 gives 0, 1, 2, 0.
    if (rt.Frame > rt.LastFrame) rt.Frame = 0;
  }
  // Override pictures have already moved on; only the objects' own animation needs catalogue
  // records.
  if (file_->Count() == 0) return;
  for (UpObjInstance& inst : Instances) {
    const UpObjRecord& rec = file_->Record(inst.Index);
    if (rec.Kind != UPOBJ_ANM) continue;
    inst.Frame = static_cast<std::uint8_t>(inst.Frame + 1);
    if (inst.Frame >= rec.Frames) inst.Frame = 0;
  }
}

void CUpObj::StampCollision(WalkGrid& grid) const {
  if (file_->Count() == 0) return;
  for (int n = 0; n < Count(); ++n) {
    const UpObjInstance& inst = Instances[static_cast<std::size_t>(n)];
    if (inst.Variant != CurrentVariant) continue;
    const TRect rect = GetObjectRect(n);
    const int baseColumn = rect.Left / 16;
    // The last whole cell row above the bottom edge: Bottom 100 gives 100 / 16 - 1 = 5.
    const int baseRow = rect.Bottom / 16 - 1;
    const UpObjCut& cut = file_->Cut(inst.Index);
    // Pattern row i lies on grid row baseRow - i, pattern column j on grid column baseColumn + j:
    // the columns inside the grid, then row by row.
    constexpr int kSide = UpObjCut::kPatternSide;
    // With baseColumn -2, first is 2, so pattern column 2 falls on grid column 0; end cuts off
    // what passes the right edge.
    const int first = std::max(0, -baseColumn), end = std::min(kSide, WalkGrid::kCells - baseColumn);
    if (first >= end) continue;
    for (int i = 0; i < kSide; ++i) {
      const int y = baseRow - i;
      // Testing one column is enough, since first and end already keep the span inside. Skipping
      // instead of stopping matters: an object reaching below the grid may still have higher rows
      // within it.
      if (!WalkGrid::InGrid(baseColumn + first, y)) continue;
      CellRow_StampPattern(&grid.At(baseColumn + first, y), cut.Pattern.data() + i * kSide + first,
                           static_cast<std::size_t>(end - first));
    }
  }
}

}  // namespace qel
