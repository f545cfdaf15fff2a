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
class CRole;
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

// The runtime record of an instance (never stored): the work site or city structure made for it
// and the picture drawn instead of the object's own.
struct UpObjRuntime {
  std::int32_t Link = -1;
  std::int32_t OverridePic = 0;
  std::uint8_t AnimKind = 0;   // 1 (and 2) animate the override picture
  std::uint8_t Frame = 0;
  std::uint8_t LastFrame = 0;  // frames 0..last
  std::uint8_t OverrideOn = 0;
};

// One entry of the depth-sort list.
struct UpObjSortEntry {
  std::int16_t Kind = 0;
  std::uint16_t Object = 0;  // instance index (kind 1000)
  std::uint16_t Part = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t SortLine = 0;
  CRole* Figure = nullptr;
  TObject* Other = nullptr;
};

class CUpObj : public TObject {
 public:
  // Creates the catalogue over the map picture cache and loads it (ground: the atlases' owner).
  CUpObj(Twb_PlusCachePicDB* cache, CGrdSpell* ground);

  static constexpr int MAX_SORTUPOBJ = 3000;
  // Sort kinds.
  static constexpr std::int16_t kSortPart = 1000, kSortMan = 1001, kSortNpc = 1003, kSortGround = 1004,
                                kSortPet = 1005, kSortSpriteMan = 1006, kSortCamp = 1007, kSortSpecial = 1008,
                                kSortFollower = 1009, kSortCoded = 1010, kSortEffect = 1014, kSortRide = 1015,
                                kSortWar = 2001;

  void Clear();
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

  // Appends the objects of a maze room (column, row 0..255) from the room templates 0..high; a
  // room that lands outside the walk grid or a template index outside the list is refused.
  void AppendRoom(int column, int row, int high, const std::vector<UpObjInstance>& templates);
  // Appends a ladder at a portal: "Ladr01.bmp" at (x - 120, y - 20) for a flag, else "Ladr02.bmp"
  // at (x + 10, y - 170).
  void AddLadder(std::uint16_t x, std::uint16_t y, std::uint8_t flag);
  // Makes the catalogue keep the images of exactly the object names in use.
  void LoadPictures();

  // ---- Depth-ordered drawing ----
  // Empties the list and enters the parts of the visible depth-sorted objects.
  void BuildSortList(std::int32_t vx, std::int32_t vy);
  // Figures, ground things, effects and war objects; each answers whether it was entered.
  bool AddSort_Role(CRole* figure);
  bool AddSort_Npc(CRole* figure);
  bool AddSort_FollowNpc(CRole* figure);
  bool AddSort_Pet(CRole* figure);
  bool AddSort_SpecialRide(CRole* figure);
  void AddSort_Kind1004(TObject* thing);
  // An effect of the effect table (by slot), at sort line 0 like every ground thing.
  void AddSort_Effect(int slot);
  // A war-map object (unit, fire, tactic block) at its sort line; a full list takes nothing more.
  bool AddSort_WarObj(TObject* object, std::int32_t sortLine);
  // Stable by sort line (equal lines keep their order of entry).
  void SortByLine();
  // The sorted pass of an ordinary map: see-through marks of the parts that cover the own
  // character's screen point (ownX, ownY), then every entry in order.
  void DrawSorted(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                  std::int32_t ownY);
  // The sorted pass of the war map: parts only.
  void DrawSortedWar(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                     std::int32_t ownY);
  // An unsorted pass over the instances of the draw pass key (0 below, 2 above the sorted pass).
  void DrawPass(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                std::int32_t ownY, int key);
  int SortCount() const { return s_nSort; }
  const UpObjSortEntry& SortEntry(int i) const { return SortList.at(static_cast<std::size_t>(i)); }
  // The entry drawn at position i of the sorted order.
  const UpObjSortEntry& SortedEntry(int i) const {
    return SortEntry(SortIdx.at(static_cast<std::size_t>(i)));
  }

  int Count() const { return static_cast<int>(Instances.size()); }
  CUpObjFile& File() { return *file_; }

  std::vector<UpObjInstance> Instances;
  std::vector<UpObjRuntime> Runtime;
  // See-through marks, rebuilt by every sorted pass.
  std::vector<std::uint8_t> SeeThrough;
  std::vector<UpObjSortEntry> SortList = std::vector<UpObjSortEntry>(MAX_SORTUPOBJ);
  std::vector<std::int32_t> SortIdx = std::vector<std::int32_t>(MAX_SORTUPOBJ);
  // The sort's work list of (line, entry) keys, kept between frames.
  std::vector<std::int64_t> SortKeys = std::vector<std::int64_t>(MAX_SORTUPOBJ);
  std::int32_t s_nSort = 0;
  // The shown variant, one for the whole program (survives map changes).
  static inline std::uint8_t CurrentVariant = 0;

 private:
  std::vector<std::uint8_t> ReadList(Twb_MrgFile& archive, int entry, std::size_t recordSize, std::uint32_t& count);
  void Place(UpObjInstance& inst);
  // The instance records of a map entry; the newer records carry a variant byte.
  void LoadInstances(Twb_MrgFile& archive, int entry, std::size_t recordSize, bool withVariant);
  // Sizes the runtime records and marks to the instances (new ones zeroed, link -1).
  void SyncRuntime();
  // Offers every instance to the game's work sites and keeps the links it answers.
  void LinkWorkSites();
  static constexpr std::uint8_t kWarSceneType = 10;
  // Grows both arrays by 10 when the list has reached their length.
  void GrowSortList();
  bool AddFigure(CRole* figure, std::int16_t kind, std::int32_t lineOffset);
  // Ground things and effects: no limit, sort line 0.
  void AddThing(std::int16_t kind, TObject* thing);
  // Draws the instance's picture (override or object) with the see-through choice; answers the
  // mouse hit and fills the second point's answer.
  bool DrawInstance(int n, std::int32_t x, std::int32_t y, const TRect& clip, std::int32_t mx, std::int32_t my,
                    bool dithered, UpObjHit* second);
  bool HitInstance(int n, std::int32_t x, std::int32_t y, const TRect& clip, std::int32_t px, std::int32_t py);
  void RefreshWorkSite(int n, bool secondWalk, bool unsorted);
  // A work site whose picture the mouse hit becomes the window manager's object under the mouse
  // (not while the ground items are picked, when askPickMode).
  void MarkHoveredSite(int n, bool hit, bool askPickMode);
  // The object the own character stands on: the work site of the link (nil for no site) becomes
  // the window manager's object under the own character.
  void MarkUnderOwnCharacter(std::int32_t link);
  // On the war map: takes the picture of the city structure the instance is linked to (its own
  // picture when it is no structure); false when the structure is not drawn now. The structure
  // under the mouse becomes the window manager's object under the mouse.
  bool ApplyWarStructure(int n, TObject** structure);
  void MarkHoveredStructure(TObject* structure, bool hit);
  // One figure entry of the sorted pass, under its own guard.
  void DrawFigure(const UpObjSortEntry& e, std::int32_t vx, std::int32_t vy);
  void SortedPass(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                  std::int32_t ownY, bool war);
  bool InstanceShown(int n) const;
  std::unique_ptr<CUpObjFile> file_;
};

// The up-object layer of the map set; null until the map objects are made.
inline CUpObj* g_UpObj = nullptr;

}  // namespace qel
