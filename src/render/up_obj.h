#pragma once
// The up-object layer: the objects placed on the current map (read from the map entry), the
// variant of the map's objects that is shown, and the stamping of their collision cuts into a walk
// grid. It owns the up-object catalogue.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/object.h"
#include "common/rect.h"
#include "render/up_obj_file.h"

namespace qel {

class CGrdSpell;
class Twb_MrgFile;
class Twb_PlusCachePicDB;
class WalkGrid;

struct UpObjInstance {
  static constexpr std::size_t kRecordSize = 43;
  static constexpr std::size_t kOldRecordSize = 42;
  std::string Name;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint16_t Index = 0;
  std::uint8_t Frame = 0;
  std::uint8_t Variant = 0;
};

class CUpObj : public TObject {
 public:
  // Creates the catalogue over the map picture cache and loads it (ground: the atlases' owner).
  CUpObj(Twb_PlusCachePicDB* cache, CGrdSpell* ground);

  void Clear() { Instances.clear(); }
  // The up-object list of a version 1-3 or version-4 map entry at the entry's read cursor. The
  // count is checked against what the entry holds after the cursor (RangeError).
  void LoadFromMap(Twb_MrgFile& archive, int entry);
  void LoadFromMapV4(Twb_MrgFile& archive, int entry);
  void SetVariant(std::uint8_t variant) { CurrentVariant = variant; }
  TRect GetObjectRect(int instance) const;
  // Every animated object (kind 1), whatever its variant, one frame on; back to 0 at the
  // catalogue's frame count.
  void TickAnimation();
  // Stamps the cuts of the current variant's instances (row 0 of a cut at the object's bottom).
  void StampCollision(WalkGrid& grid) const;

  int Count() const { return static_cast<int>(Instances.size()); }
  CUpObjFile& File() { return *file_; }

  std::vector<UpObjInstance> Instances;
  // The shown variant, one for the whole program (survives map changes).
  static inline std::uint8_t CurrentVariant = 0;

 private:
  std::vector<std::uint8_t> ReadList(Twb_MrgFile& archive, int entry, std::size_t recordSize, std::uint32_t& count);
  void Place(UpObjInstance& inst);
  // The instance records of a map entry; the newer records carry a variant byte.
  void LoadInstances(Twb_MrgFile& archive, int entry, std::size_t recordSize, bool withVariant);
  std::unique_ptr<CUpObjFile> file_;
};

// The up-object layer of the map set; null until the map objects are made.
inline CUpObj* g_UpObj = nullptr;

}  // namespace qel
