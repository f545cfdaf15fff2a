// The depth-ordered drawing of a map frame: one sort list per frame holding the parts of the
// depth-sorted up-objects and every visible figure, sorted by their map line and drawn in that
// order; the unsorted passes below and above it; the see-through marks of the parts that cover
// the own character, the hover picking and the light spots of fires.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/checked.h"
#include "common/errors.h"
#include "common/trace.h"
#include "render/area_light.h"
#include "render/render_hooks.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "render/work_site.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

constexpr std::uint16_t kColourKey = 31;
// The size of the view rectangle that BuildSortList and DrawPass cull against; its top-left corner
// is the map point (vx, vy).
constexpr std::int32_t kSortViewWidth = 800, kSortViewHeight = 600;

// Objects that carry a light spot.
constexpr std::array<std::string_view, 8> kLightNames = {"gced026.bmp", "gceda027.bmp", "gceda027a.bmp",
                                                         "okfire1.bmp", "okfire2.bmp",  "gd001.bmp",
                                                         "fire.bmp",    "rut0172c.bmp"};

// The whole name has to match, extension and letter case included: "fire.bmp" carries a light,
// "fire" does not.
bool CarriesLight(const std::string& name) {
  return std::find(kLightNames.begin(), kLightNames.end(), name) != kLightNames.end();
}

void DrawLightSpot(std::int32_t x, std::int32_t y, int kind) {
  if (g_AreaLightHandle) g_AreaLightHandle->DrawLight(x, y, kind, 0);
}

bool Meets(const TRect& a, const TRect& b) { return !Rect_Intersect(a, b).IsEmpty(); }

std::uint8_t SceneType() { return Render_Scene().SceneType(); }

// The kinds that open the see-through test in SortedPass. It looks at the kind alone, not at which
// figure it is. kSortSpecial and kSortSpriteMan, which AddSort_Role can also give, do not open it.
bool IsOwnFigureKind(std::int16_t kind) {
  return kind == CUpObj::kSortMan || kind == CUpObj::kSortCamp || kind == CUpObj::kSortCoded;
}

}  // namespace

bool CUpObj::InstanceShown(int n) const {
  return n >= 0 && n < Count() && Instances[static_cast<std::size_t>(n)].Variant == CurrentVariant;
}

// Makes sure that slot s_nSort exists before an entry is written there. Both lists grow by the
// same step, because SortByLine writes one index for each entry. Call it before taking a reference
// into SortList, since a resize may move the entries.
void CUpObj::GrowSortList() {
  if (static_cast<std::size_t>(s_nSort) < SortList.size()) return;
  SortList.resize(SortList.size() + 10);
  SortIdx.resize(SortIdx.size() + 10);
}

// Starts the frame's list, so it has to run before the AddSort_ calls: entries added earlier are
// dropped by the reset of the count. With an empty object file the list is left empty, and figures
// can still be added to it.
void CUpObj::BuildSortList(std::int32_t vx, std::int32_t vy) {
  s_nSort = 0;
  if (file_->Count() == 0) return;
  const TRect view = Rect(vx, vy, vx + kSortViewWidth, vy + kSortViewHeight);
  for (int n = 0; n < Count(); ++n) {
    const UpObjInstance& inst = Instances[static_cast<std::size_t>(n)];
    // Pass 1 marks the depth-sorted objects; DrawPass draws the others by their own key. The view
    // test takes the rectangle of the whole object, so a used part enters the list even when that
    // part alone is out of view. The variant is not tested here but when the entry is drawn.
    if (file_->Record(inst.Index).Pass != 1 || !Meets(GetObjectRect(n), view)) continue;
    const UpObjCut& cut = file_->Cut(inst.Index);
    for (int p = 0; p < UpObjCut::kParts; ++p) {
      const UpObjPart& part = cut.Parts[static_cast<std::size_t>(p)];
      if (part.Used != 1) continue;
      // Parts stop at MAX_SORTUPOBJ - 1 entries. AddFigure refuses from that same count on, so a
      // list filled up by parts takes no more figures.
      if (s_nSort > MAX_SORTUPOBJ - 2) {
        Trace_Log("s_nSort >= MAX_SORTUPOBJ -1", 2);
        return;
      }
      UpObjSortEntry& e = SortList[static_cast<std::size_t>(s_nSort++)];
      e = UpObjSortEntry{};
      e.Kind = kSortPart;
      e.Object = static_cast<std::uint16_t>(n);
      e.Part = static_cast<std::uint16_t>(p);
      e.Left = part.Left + inst.X;
      e.Top = part.Top + inst.Y;
      e.SortLine = part.Bottom + inst.Y;
    }
  }
}

bool CUpObj::AddFigure(CRole* figure, std::int16_t kind, std::int32_t lineOffset) {
  GrowSortList();
  if (s_nSort >= MAX_SORTUPOBJ - 1) {
    Trace_Log("AddSort()::s_nSort >= MAX_SORTUPOBJ", 1);
    return false;
  }
  UpObjSortEntry& e = SortList[static_cast<std::size_t>(s_nSort++)];
  e = UpObjSortEntry{};
  e.Kind = kind;
  e.Figure = figure;
  e.SortLine = figure->GetPos().y + lineOffset;
  return true;
}

// The order of the tests decides the kind: Kind 4 wins over the scene type, and scene types 3 and
// 12 win over the plain sprite code. In scene type 3 a figure without a sprite code falls through
// to kSortMan. Kind 5 is not entered at all.
bool CUpObj::AddSort_Role(CRole* figure) {
  if (figure->Kind == 5) return false;
  std::int16_t kind = kSortMan;
  if (figure->Kind == 4) {
    kind = kSortSpriteMan;
  } else if (SceneType() == 3 && figure->SpriteCode != 0) {
    kind = kSortCamp;
  } else if (SceneType() == 12) {
    kind = kSortSpecial;
  } else if (figure->SpriteCode != 0) {
    kind = kSortCoded;
  }
  return AddFigure(figure, kind, 20);
}

bool CUpObj::AddSort_Npc(CRole* figure) { return AddFigure(figure, kSortNpc, 20); }
bool CUpObj::AddSort_FollowNpc(CRole* figure) { return AddFigure(figure, kSortFollower, 20); }
bool CUpObj::AddSort_Pet(CRole* figure) { return AddFigure(figure, kSortPet, 70); }
bool CUpObj::AddSort_SpecialRide(CRole* figure) { return AddFigure(figure, kSortRide, 70); }

// Appends an entry without a sort line of its own, so SortLine keeps the value of a fresh entry
// and these things sort among themselves in order of entry.
void CUpObj::AddThing(std::int16_t kind, TObject* thing) {
  GrowSortList();
  UpObjSortEntry& e = SortList[static_cast<std::size_t>(s_nSort++)];
  e = UpObjSortEntry{};
  e.Kind = kind;
  e.Other = thing;
}

void CUpObj::AddSort_Kind1004(TObject* thing) { AddThing(kSortGround, thing); }

// The caller gives the finished sort line; no offset is added here as it is for figures.
bool CUpObj::AddSort_WarObj(TObject* object, std::int32_t sortLine) {
  // The limit of the figures.
  GrowSortList();
  if (s_nSort >= MAX_SORTUPOBJ - 1) {
    Trace_Log("AddSort()::s_nSort >= MAX_SORTUPOBJ", 1);
    return false;
  }
  UpObjSortEntry& e = SortList[static_cast<std::size_t>(s_nSort++)];
  e = UpObjSortEntry{};
  e.Kind = kSortWar;
  e.Other = object;
  e.SortLine = sortLine;
  return true;
}
// The slot travels in the Object field, which in a part entry is the instance number. Readers
// therefore have to test Kind before they use Object. AddThing has just appended the entry, so it
// is the one at s_nSort - 1.
void CUpObj::AddSort_Effect(int slot) {
  AddThing(kSortEffect, nullptr);
  SortList[static_cast<std::size_t>(s_nSort - 1)].Object = checked_cast<std::uint16_t>(slot);
}

void CUpObj::SortByLine() {
  // Stable by sort line: equal lines keep their order of entry. Sorting (line, entry) pairs gives
  // exactly that order (the entry number breaks every tie), without the quadratic passes.
  const std::size_t n = static_cast<std::size_t>(std::max(s_nSort, 0));
  if (n > SortList.size()) throw RangeError("sort count beyond the sort list");
  SortKeys.resize(n);
  for (std::size_t i = 0; i < n; ++i) SortKeys[i] = (static_cast<std::int64_t>(SortList[i].SortLine) << 32) | i;
  std::sort(SortKeys.begin(), SortKeys.end());
  for (std::size_t i = 0; i < n; ++i) SortIdx[i] = static_cast<std::int32_t>(SortKeys[i] & 0xFFFFFFFF);
}

// Brings the instance's override picture in line with its work site. Without a site the override
// is switched off and the object's own picture shows; with an unchanged site the runtime values
// stay as they are. The first walk of SortedPass passes secondWalk false: it takes the new picture
// for its hit test but leaves the change pending, so the second walk still sees it and sets the
// animation.
void CUpObj::RefreshWorkSite(int n, bool secondWalk, bool unsorted) {
  UpObjRuntime& rt = Runtime.at(static_cast<std::size_t>(n));
  TMapWorkSite* site = Render_PassParts().WorkSite(rt.Link);
  if (!site) {
    rt.OverrideOn = 0;
    return;
  }
  if (!site->PictureChanged()) return;
  const std::string name = site->ShownPictureName();
  rt.OverridePic = file_->FindPicIndex(name);
  rt.OverrideOn = site->ShowsOwnPicture() ? 0 : 1;
  if (!secondWalk) return;
  // The stem of the picture name (without its extension) chooses the site's animation.
  const std::string stem = name.substr(0, name.find('.'));
  static constexpr std::array<std::string_view, 8> kFourFrames = {"idkj173a", "idkj173b", "idkj173c", "idkj173d",
                                                                  "idkj173e", "idkj173f", "idkj173g", "idkj173h"};
  // A stem not listed here leaves the animation kind and frame as they were. "K1" stops the
  // animation in the unsorted passes alone.
  if (stem == "K") {
    rt.AnimKind = 1;
    rt.LastFrame = 2;
    rt.Frame = 0;
  } else if (std::find(kFourFrames.begin(), kFourFrames.end(), stem) != kFourFrames.end()) {
    rt.AnimKind = 1;
    rt.LastFrame = 3;
    rt.Frame = 0;
  } else if (unsorted && stem == "K1") {
    rt.AnimKind = 0;
    rt.Frame = 0;
  }
  // Reported last, once picture and animation are both set; from then on PictureChanged no longer
  // asks for this change.
  site->PictureTaken();
}

// UnderMouse is overwritten at each hit, so the object drawn last, which lies on top, wins, while
// AddHit is called for each one. With askPickMode nothing is marked while the ground pick mode is
// on.
void CUpObj::MarkHoveredSite(int n, bool hit, bool askPickMode) {
  if (!hit || !g_MenuHandler) return;
  TMapWorkSite* site = Render_PassParts().WorkSite(Runtime.at(static_cast<std::size_t>(n)).Link);
  if (!site || (askPickMode && Render_PassParts().GroundPickMode())) return;
  TObject* object = site->HoverObject();
  g_MenuHandler->UnderMouse = object;
  g_MenuHandler->AddHit(object);
}

// Each call overwrites the mark. A negative link, or one without a site, sets it to null, so the
// last call in drawing order decides.
void CUpObj::MarkUnderOwnCharacter(std::int32_t link) {
  if (!g_MenuHandler) return;
  TMapWorkSite* site = link >= 0 ? Render_PassParts().WorkSite(link) : nullptr;
  g_MenuHandler->UnderOwnCharacter = site ? site->HoverObject() : nullptr;
}

// Sets the override picture from the city structure linked to the instance. False tells the caller
// to leave the instance out, because the structure gave no picture number in 0..kNoPicture - 1.
// Without a structure the object's own picture is used and the result is true.
bool CUpObj::ApplyWarStructure(int n, TObject** structure) {
  UpObjRuntime& rt = Runtime.at(static_cast<std::size_t>(n));
  std::int32_t picture = -1;
  TObject* found = rt.Link >= 0 ? Render_PassParts().WarStructure(rt.Link, picture) : nullptr;
  if (structure) *structure = found;
  if (!found) {
    rt.OverrideOn = 0;
    return true;
  }
  if (picture < 0 || picture >= CUpObjFile::kNoPicture) return false;
  rt.OverridePic = picture;
  // Kind 0 makes DrawInstance and HitInstance take the still picture instead of a frame.
  rt.AnimKind = 0;
  rt.OverrideOn = 1;
  return true;
}

void CUpObj::MarkHoveredStructure(TObject* structure, bool hit) {
  if (!hit || !structure || !g_MenuHandler) return;
  g_MenuHandler->UnderMouse = structure;
  g_MenuHandler->AddHit(structure);
}

// Picks one of four sources: the override picture or the object's own, each as a frame or as a
// still. The frame number comes from the runtime record for an override and from the instance for
// the object's own animation. The result tells whether (mx, my) hit the picture; second, when
// given, carries another point to test in the same call.
bool CUpObj::DrawInstance(int n, std::int32_t x, std::int32_t y, const TRect& clip, std::int32_t mx, std::int32_t my,
                          bool dithered, UpObjHit* second) {
  const UpObjInstance& inst = Instances[static_cast<std::size_t>(n)];
  const UpObjRuntime& rt = Runtime.at(static_cast<std::size_t>(n));
  if (rt.OverrideOn) {
    if (rt.AnimKind == 1 || rt.AnimKind == 2) {
      return dithered ? file_->DrawPictureFrameDithered(rt.OverridePic, 0, rt.Frame, x, y, clip, mx, my, kColourKey, second)
                      : file_->DrawPictureFrame(rt.OverridePic, 0, rt.Frame, x, y, clip, mx, my, kColourKey, second);
    }
    return dithered ? file_->DrawPictureDithered(rt.OverridePic, x, y, clip, mx, my, kColourKey, second)
                    : file_->DrawPicture(rt.OverridePic, x, y, clip, mx, my, kColourKey, second);
  }
  const int kind = file_->GetKind(inst.Index);
  if (kind == UPOBJ_ANM || kind == UPOBJ_MULTI) {
    return dithered ? file_->DrawObjectFrameDithered(inst.Index, 0, inst.Frame, x, y, clip, mx, my, kColourKey, second)
                    : file_->DrawObjectFrame(inst.Index, 0, inst.Frame, x, y, clip, mx, my, kColourKey, second);
  }
  return dithered ? file_->DrawObjectDithered(inst.Index, x, y, clip, mx, my, kColourKey, second)
                  : file_->DrawObject(inst.Index, x, y, clip, mx, my, kColourKey, second);
}

// Tests one point without drawing. It has to choose the picture by the same rules as DrawInstance;
// if the two differed, see-through marks would come from a picture other than the one on screen.
bool CUpObj::HitInstance(int n, std::int32_t x, std::int32_t y, const TRect& clip, std::int32_t px, std::int32_t py) {
  const UpObjInstance& inst = Instances[static_cast<std::size_t>(n)];
  const UpObjRuntime& rt = Runtime.at(static_cast<std::size_t>(n));
  if (rt.OverrideOn) {
    return rt.AnimKind == 1 || rt.AnimKind == 2
               ? file_->DrawPictureFrameAs(UpObjDraw::None, rt.OverridePic, 0, rt.Frame, x, y, clip, px, py, kColourKey)
               : file_->DrawPictureAs(UpObjDraw::None, rt.OverridePic, x, y, clip, px, py, kColourKey);
  }
  const int kind = file_->GetKind(inst.Index);
  return kind == UPOBJ_ANM || kind == UPOBJ_MULTI
             ? file_->HitTestObjectFrame(inst.Index, 0, inst.Frame, x, y, clip, px, py, kColourKey)
             : file_->HitTestObject(inst.Index, x, y, clip, px, py, kColourKey);
}

void CUpObj::SortedPass(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                        std::int32_t ownY, bool war) {
  SortByLine();
  std::fill(SeeThrough.begin(), SeeThrough.end(), 0);
  // The part's rectangle within the object's picture. It pairs with e.Left and e.Top, which hold
  // the map position of that rectangle's corner.
  auto partRect = [this](const UpObjSortEntry& e) {
    const UpObjPart& p = file_->Cut(Instances[e.Object].Index).Parts[e.Part];
    return Rect(p.Left, p.Top, p.Right, p.Bottom);
  };
  // First walk: the parts that sort after the own character and lie under its screen point are
  // drawn see-through.
  bool figurePassed = false;
  for (int i = 0; i < s_nSort; ++i) {
    const UpObjSortEntry& e = SortedEntry(i);
    // On the war map the first unit of the own commander's side passes the mark.
    if (war ? e.Kind == kSortWar && Render_PassParts().IsOwnSideWarUnit(e.Other) : IsOwnFigureKind(e.Kind))
      figurePassed = true;
    if (e.Kind != kSortPart || !InstanceShown(e.Object)) continue;
    // A city structure that is not drawn now has no part and no mark.
    if (war && !ApplyWarStructure(e.Object, nullptr)) continue;
    // One mark per object: once a part has set it, the remaining parts are not tested again.
    std::uint8_t& mark = SeeThrough[e.Object];
    if (!figurePassed) {
      mark = 0;
    } else if (mark == 0) {
      if (!war) RefreshWorkSite(e.Object, false, false);
      mark = HitInstance(e.Object, e.Left - vx, e.Top - vy, partRect(e), ownX, ownY) ? 1 : 0;
    }
  }
  // Second walk: everything in order.
  for (int i = 0; i < s_nSort; ++i) {
    const UpObjSortEntry& e = SortedEntry(i);
    if (e.Kind == kSortPart) {
      if (!InstanceShown(e.Object)) continue;
      TObject* structure = nullptr;
      if (war) {
        if (!ApplyWarStructure(e.Object, &structure)) continue;
      } else {
        RefreshWorkSite(e.Object, true, false);
      }
      const bool hit =
          DrawInstance(e.Object, e.Left - vx, e.Top - vy, partRect(e), mx, my, SeeThrough[e.Object] != 0, nullptr);
      if (war)
        MarkHoveredStructure(structure, hit);
      else
        MarkHoveredSite(e.Object, hit, true);
      // This runs per part, so the spot sits at the corner of the part just drawn.
      if (CarriesLight(Instances[e.Object].Name)) DrawLightSpot(e.Left - vx, e.Top - vy, 1);
      continue;
    }
    if (e.Kind == kSortWar) {
      if (e.Other) Render_PassParts().DrawWarObject(e.Other, vx, vy);
      continue;
    }
    // The war map's pass draws only the parts and the war objects.
    if (war) continue;
    // For an effect, Object is the slot stored by AddSort_Effect, not an instance number.
    if (e.Kind == kSortEffect) Render_PassParts().DrawEffect(e.Object, vx, vy);
    if (e.Kind == kSortGround && e.Other) Render_PassParts().DrawGroundThing(e.Other, vx, vy);
    if (e.Figure) DrawFigure(e, vx, vy);
  }
}

void CUpObj::DrawFigure(const UpObjSortEntry& e, std::int32_t vx, std::int32_t vy) {
  CRole& f = *e.Figure;
  // A figure whose state or sprite data cannot be drawn is left out of this frame; the rest of
  // the frame is still drawn.
  try {
    switch (e.Kind) {
      case kSortCamp:
      case kSortSpecial:
      case kSortCoded:
        // AddSort_Role gives kSortSpecial without looking at the sprite code, so such a figure can
        // arrive here with code 0 and is then not drawn.
        if (f.SpriteCode != 0) f.DrawSprite(vx, vy);
        break;
      case kSortMan: f.DrawMan(vx, vy); break;
      case kSortSpriteMan:
      case kSortNpc: f.DrawSprite(vx, vy); break;
      case kSortPet: f.DrawPet(vx, vy); break;
      case kSortRide: f.DrawSpecialRide(vx, vy); break;
      case kSortFollower: f.DrawFollower(vx, vy); break;
      default: break;
    }
  } catch (const std::exception& error) {
    Trace_Log(std::string("CUpObj.DrawSorted: figure not drawn: ") + error.what(), 2);
  }
}

// Needs the list of this frame: BuildSortList first, then the AddSort_ calls, then this. Sorting
// is done inside. The own point is in screen coordinates, like the mouse point.
void CUpObj::DrawSorted(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                        std::int32_t ownY) {
  SortedPass(vx, vy, mx, my, ownX, ownY, false);
}

// The war variant takes part pictures from the city structures instead of the work sites and skips
// figures, effects and ground things.
void CUpObj::DrawSortedWar(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                           std::int32_t ownY) {
  SortedPass(vx, vy, mx, my, ownX, ownY, true);
}

// Draws the objects whose Pass equals key in instance order, without sorting, so a later instance
// covers an earlier one.
void CUpObj::DrawPass(std::int32_t vx, std::int32_t vy, std::int32_t mx, std::int32_t my, std::int32_t ownX,
                      std::int32_t ownY, int key) {
  if (file_->Count() == 0) return;
  const bool war = SceneType() == kWarSceneType;
  const TRect view = Rect(vx, vy, vx + kSortViewWidth, vy + kSortViewHeight);
  for (int n = 0; n < Count(); ++n) {
    if (!InstanceShown(n)) continue;
    const UpObjInstance& inst = Instances[static_cast<std::size_t>(n)];
    if (file_->Record(inst.Index).Pass != key) continue;
    TObject* structure = nullptr;
    if (war) {
      if (!ApplyWarStructure(n, &structure)) continue;
    } else {
      RefreshWorkSite(n, true, true);
    }
    // The object's picture rectangle: one frame of an animation entry.
    const TRect clip = file_->GetObjectSize(inst.Index);
    const std::int32_t x = inst.X - vx, y = inst.Y - vy;
    const bool covers = HitInstance(n, x, y, clip, ownX, ownY);
    // Placed before the view test, so an object just outside the view still throws its light into
    // it. The spot lies 94 pixels in from the corner: an object at map x 800 with vx 600 has x 200
    // and its spot at 294.
    if (CarriesLight(inst.Name)) DrawLightSpot(x + 94, y + 94, 5);
    if (!Meets(GetObjectRect(n), view)) continue;
    const bool seeThrough = key == 2 && covers;
    bool hit = false;
    if (seeThrough) {
      hit = DrawInstance(n, x, y, clip, mx, my, true, nullptr);
    } else {
      // The normal drawing tests the own point in the same call; Result starts at 0 and is
      // non-zero after a hit. On the war map the link is passed as -1, which clears the mark.
      UpObjHit own{ownX, ownY, 0};
      hit = DrawInstance(n, x, y, clip, mx, my, false, &own);
      if (own.Result != 0) MarkUnderOwnCharacter(war ? -1 : Runtime[static_cast<std::size_t>(n)].Link);
    }
    // The ground pick mode holds back the hover mark here just for objects drawn see-through;
    // SortedPass asks for it with each site.
    if (war)
      MarkHoveredStructure(structure, hit);
    else
      MarkHoveredSite(n, hit, seeThrough);
  }
}

}  // namespace qel
