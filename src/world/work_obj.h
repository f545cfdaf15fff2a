#pragma once
// The work sites of the current map: the map objects where the player works (stoves, furnaces,
// workbenches and mines of the trade maps, the festival work spots, the war-supply and field
// production sites of a militia camp, notice boards and the exits of work areas). As a map loads,
// every map object's picture name is offered to the one Tcs_WorkObjManager; the names that mark a
// site become Tcs_WorkObj objects with the site's kind, its two pictures and its display name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "render/work_site.h"

namespace qel {

class Tcs_WorkObj : public TObject, public TMapWorkSite {
 public:
  Tcs_WorkObj() = default;
  // A site of a kind for the map object at an index with that picture name; its second picture
  // and display name follow from the name, the kind and the current map.
  Tcs_WorkObj(std::int32_t objectIndex, const std::string& pictureName, std::uint8_t kind);
  // The window manager forgets the site first.
  ~Tcs_WorkObj() override;

  // PictureName while ShowFirst is 1, else AltPictureName.
  std::string GetPictureName() const;
  // Mode 1 shows the second picture, mode 2 the first; the second picture becomes the name.
  void SetPicture(const std::string& name, int mode);
  // A left press on the site (the workshop sites 35..39 are pressed through the workshop before).
  virtual void DoLeftButtonDown();
  // Mouse movement over the site.
  virtual void OnHover(int shift, int x, int y);
  // On the festival maps the spot display learns the kind of the site under the mouse.
  void HoverOnFestivalMap() const;
  // The site's name beside the mouse, black on yellow in the small font; nothing without a name.
  void DrawHoverText(int mouseX, int mouseY) const;

  // The drawer's side.
  std::string ShownPictureName() const override { return GetPictureName(); }
  bool PictureChanged() const override { return PictureSet != 0; }
  void PictureTaken() override { PictureSet = 0; }
  bool ShowsOwnPicture() const override { return ShowFirst != 0; }
  TObject* HoverObject() override { return this; }

  std::uint8_t InteriorNo = 0;  // 1..22 in the interior manager's site list; 0 not listed
  std::uint8_t Kind = 0;
  std::string PictureName;
  std::string AltPictureName;
  std::uint8_t ShowFirst = 1;
  std::string SiteName;
  std::int32_t ObjectIndex = 0;
  std::uint8_t PictureSet = 0;
};

// What the sites ask of the windows above the world model; installed by the game at start-up.
// Uninstalled, the interior manager and the notice board hear nothing, the festival spot shows no
// state, the own militia has no camp city and no production right beyond its post.
struct TWorkSiteHooks {
  // The interior manager's site list: the position (1..22) holds the slot of a site.
  void (*InteriorSite)(int position, int slot) = nullptr;
  // The interior manager is told the kind of a clicked site (254 asks to leave the work area).
  void (*InteriorClicked)(int kind) = nullptr;
  // The interior manager's refresh of its sites' pictures, and its per-frame step.
  void (*InteriorRefresh)() = nullptr;
  void (*InteriorStep)() = nullptr;
  // The interior job's tool animation and progress bar, drawn after the own character.
  void (*InteriorDraw)() = nullptr;
  // The notice board's slot, the interior count at its making, and the ranking-board mark.
  void (*NoticeBoard)(int slot, int interiorCount, bool rankBoard) = nullptr;
  // A left press on a festival work spot: it is worked at once, or when the walk there ends.
  void (*ShowSpotState)() = nullptr;
  // The festival spot display is told the kind of the site the mouse moves over.
  void (*HoverSpot)(int kind) = nullptr;
  // The city of the own militia's camp (0 unknown).
  int (*CampCity)() = nullptr;
  // Whether production of a kind (62, 63) has reached its facility level's limit.
  bool (*ProductionFull)(int kind) = nullptr;
  // Whether the own duty or militia rank grants the production of a kind (60..63).
  bool (*ProductionGranted)(int kind) = nullptr;
  // A field-production site (62, 63) raises its mark for the property window.
  void (*FieldMark)(int kind) = nullptr;
};
inline constinit TWorkSiteHooks g_WorkSiteHooks{};

class Tcs_WorkObjManager {
 public:
  static constexpr int kInteriorSites = 22;

  Tcs_WorkObjManager();

  // The kind of a picture name on a map (0: no site).
  static std::uint8_t ClassifyName(std::string_view name, int mapNo);
  // The site's slot, or -1 when the name marks no site on the current map.
  int AddWorkObj(std::int32_t objectIndex, const std::string& name);
  void Clear();
  // The site in a slot; null outside the list or for an empty slot.
  Tcs_WorkObj* GetWorkObj(int slot) const;
  // The interior manager's per-frame step (scene types 6, 8 and 12) and picture refresh.
  void UpdateInterior();
  void DrawInterior();
  int Count() const { return static_cast<int>(WorkObjs.size()); }

  std::uint8_t InteriorCount = 0;
  std::vector<std::unique_ptr<Tcs_WorkObj>> WorkObjs;  // entry 0 unused
  std::int32_t NextSlot = 1;
};

// The work sites of the game stage; null outside it.
inline Tcs_WorkObjManager* g_WorkObjManager = nullptr;

}  // namespace qel
