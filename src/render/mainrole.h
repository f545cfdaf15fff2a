#pragma once
// The sprite database: the sprite archives of the "role" folder, the palette tables, the NPC lists,
// the six frame caches with their loader, the frame surface every sprite is drawn through, and the
// single-frame draws onto memory pictures and window surfaces.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "common/object.h"
#include "common/zeroed_buffer.h"
#include "common/rect.h"
#include "render/keo_mem8bit.h"
#include "render/sprite_render_cache.h"

namespace qel {

class Twb_MrgFile;
class Twb_PlainPic;
class Twb_GrBasic;
class TDirectDrawSurface;

// One frame record of an action entry (12 bytes in the file).
struct FrameRecord {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::int32_t end = 0;
};

inline constexpr int kSpriteSlotFrames = 31;
inline constexpr int kSpriteCacheSlots = 250;
// Once a cache is full only slots 0..199 are reused.
inline constexpr int kSpriteCacheReplaced = 200;
inline constexpr int kSpriteCacheCount = 6;
inline constexpr int kSpriteFrameRecords = 350;
// Frame totals an entry may have: at least one and at most 31 frames per direction.
inline constexpr int kSpriteMinFrames = 8;
inline constexpr int kSpriteMaxFrames = 255;
// The action a figure stands still in (its "s" frames): a window's portrait of a figure, where the
// window gives no action of its own, shows the figure standing.
inline constexpr std::int32_t kSpriteStandAction = 3;
// Side of the frame surface; a frame larger than its capacity is refused.
inline constexpr int kSpriteSurfaceSide = 500;
inline constexpr int kSpriteEntryHead = 4 + 512;

// The decoded frames of one direction of one action of one sprite code.
struct SpriteSlot {
  std::int32_t code = 0;  // 0 = empty
  std::uint8_t action = 0;
  std::uint8_t direction = 0;
  std::array<FrameRecord, kSpriteSlotFrames> records{};
  // Every frame of the direction, one after the other. Zeros until the frames unpack into it: a
  // short block leaves the rest of its frame 0, and the pages no frame reaches are never touched.
  ZeroedBuffer<std::uint8_t> pixels;
  std::array<std::uint32_t, kSpriteSlotFrames> frames{};  // offset of each frame in pixels
  std::int32_t frameCount = 0;
  std::array<std::uint16_t, 256> palette{};
  // Tells the loads of the slot apart (0 while empty); the rendered frames are filed under it.
  std::uint32_t stamp = 0;

  // The frame's pixels, or null when the slot holds no such frame.
  const std::uint8_t* FramePixels(int frame) const;
};

// The archive lists, in the order of their classification tests' results.
enum class SpriteArchiveClass : std::uint8_t { Role, Npc, Effect, Dnpc, WarNpc, D2npc };
inline constexpr int kSpriteArchiveClasses = 6;
inline constexpr int kSpriteArchivesPerClass = 255;

// The palette tables, in the order the files are read.
enum class SpritePalette : std::uint8_t {
  HPal2, HPal3, WarNpc, Role01, Role02, Role03, Role04, Dnpc01, D2npc01, DnpcPet01, Item, Npc01, HsNpc01
};
inline constexpr int kSpritePaletteFiles = 13;
inline constexpr int kSpritePaletteColours = 256;

// One NPC list: N records of a code string and the rest of the record.
inline constexpr int kSpriteListRecords = 1001;
struct SpriteNpcList {
  std::uint16_t Count = 0;
  std::vector<std::string> Codes;                     // the code strings, kSpriteListRecords entries
  std::vector<std::array<std::uint8_t, 10>> Data;      // dnpc01 (10 bytes) and d2npc01 (6 bytes)
  std::vector<std::uint32_t> Values;                   // editnpc01 and hsnpc01: the uint32
  std::vector<std::uint8_t> Flags;                     // editnpc01 and hsnpc01: the uint8
  SpriteNpcList();
  // Index of the first record whose code string reads as the code, or -1.
  int Find(std::int32_t code) const;
};
enum class SpriteList : std::uint8_t { Dnpc01, D2npc01, EditNpc01, HsNpc01 };

// The look of a player character as the layered draw composes it.
struct TCharacterLook {
  // 0 on foot, 1 and 2 on a horse or pony (2 adds the rider's extra layer), 3 on a war steed.
  std::int32_t RideState = 0;
  // Tens digit: figure kind 1..4; units digit: class 1..6.
  std::int32_t LookClass = 0;
  // Layer values: [0] layer 2, [1] layer 3, [2] layer 4, [3] horse or steed, [4] its covering.
  std::array<std::int32_t, 5> LookCodes{};
  std::int32_t Item = 0;  // the hand-held item layer
  std::uint8_t Tint = 0;  // 0 none, else the tint of the look layers; 10 also shows a steed see-through
  std::uint8_t Small = 0;
  std::int32_t Extra = 0;      // the rider's extra layer (ride state 2)
  std::int32_t SteedKind = 0;  // war steed kind 1..10
};

class Tmainrole : public TObject {
 public:
  // The content level of a base install; installs with more content have up to 8.
  static constexpr std::uint8_t kBaseContentLevel = 4;

  // Builds the whole database from the install folder (see the .cpp for the order) for the
  // installed content level, which fits the sprite codes of the draws.
  explicit Tmainrole(std::uint8_t contentLevel = kBaseContentLevel);
  ~Tmainrole() override;
  // Builds the database again from the install folder as making it does, in the object already
  // made: the frame caches, the rendered frames, the code memo, the palettes, the lists and the
  // archives are emptied first, so it answers as a database made now would.
  void Reload();
  // Empties it as a database made over an empty role folder is: no frames, renders, palettes,
  // lists or archives (the frame surface keeps its memory).
  void Empty();

  void SetContentLevel(std::uint8_t level) { ContentLevel = level; }
  static void BuildTintTables();
  void OpenArchives();
  // Files one archive of the folder under its class; unclassified and missing files are skipped.
  // A class that already holds 255 archives raises RangeError.
  void AddArchive(std::string_view folder, std::string_view name);
  void LoadDnpcList();
  void LoadD2npcList();
  void LoadEditNpcList();
  void LoadHsNpcList();

  // --- frame caches ---
  // Looks the frames of (code, action, direction) up in the kind's cache and loads them on a
  // miss. slot becomes the cache slot, or -1 when the entry is missing or broken. A code of 0 or
  // a kind outside 1..7 leaves slot alone; an action outside 1..5 on a miss raises RangeError.
  void LoadFrames(std::int32_t code, std::int32_t action, std::int32_t direction, std::int32_t& slot,
                  std::uint8_t kind);
  // Fills one slot from one entry; a broken entry throws ReadError or RangeError, an entry whose
  // direction has a negative packed size leaves the slot empty and slot -1.
  void ReadActionEntry(Twb_MrgFile& archive, SpriteSlot& target, int entry, std::int32_t code,
                       std::int32_t action, std::int32_t direction, std::int32_t& slot, int slotIndex);
  void FreeSlot(int cache, int slotIndex);
  static bool SlotMatches(const SpriteSlot& slot, std::int32_t code, std::int32_t action, std::int32_t direction);
  // The cache a load kind uses (0..5), -1 for a kind outside 1..7.
  static int CacheOfKind(std::uint8_t kind);
  const SpriteSlot& Slot(std::uint8_t kind, int slotIndex) const;
  std::int32_t ReplaceCounter(int cache) const { return counters_[static_cast<std::size_t>(cache)]; }

  // --- frame draws ---
  // NPC-like sprites into a memory picture; a given palette replaces the entry's and forces mode 0.
  void DrawNpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                    std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode, std::uint8_t small,
                    std::int32_t seeThroughMode, std::uint8_t pickable, const std::uint16_t* palette);
  void DrawDnpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                     std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode, std::uint8_t small,
                     std::int32_t seeThroughMode, std::uint8_t pickable, const std::uint16_t* palette);
  void DrawD2npcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                      std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode, std::uint8_t small,
                      std::int32_t seeThroughMode, std::uint8_t pickable, const std::uint16_t* palette);
  // War units with palette (row - 1) x 24 + (side - 1) x 8 + variant of the war-unit palettes;
  // row 1..50, side 1..3, variant 0..7, else RangeError.
  void DrawWarNpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                       std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode, std::uint8_t small,
                       std::int32_t seeThroughMode, std::uint8_t pickable, int row, int side, int variant);
  // Effects: output 2 keyed copy, else with light not 0 a light blend into the light picture
  // (nothing without one), else additive.
  void DrawEffectFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                       std::uint8_t frame, Twb_PlainPic& target, Twb_PlainPic* lightPic, std::int32_t mode,
                       std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t light, std::uint8_t reserved,
                       std::uint8_t output);
  // An NPC-like sprite onto a window surface, clipped to the clip rectangle unless it is empty
  // (right = left); the window becomes the control under the mouse when the mouse is on it.
  void DrawNpcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                             std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                             const TRect& clip, std::int32_t mode, std::uint8_t small, std::int32_t seeThroughMode,
                             std::uint8_t reserved, const std::uint16_t* palette);
  // The ground shadow (type 2, h the figure's code) or mount base (type 1, h the mount's kind, c
  // its class) under a figure on the map.
  void DrawShadowToPic(int x, int y, TObject* owner, std::int32_t h, std::int32_t action, std::int32_t direction,
                       std::uint8_t frame, Twb_PlainPic& target, std::int32_t ride, std::int32_t type,
                       std::int32_t mountClass);

  // --- code preparation, dispatch and family renderers ---
  // Fits a draw request to the sprite stored for its code: animation, per-code offsets and code
  // replacements by the content level.
  void PrepareSpriteCode(std::int32_t& code, std::int32_t& x, std::int32_t& y, std::int32_t& action,
                         std::int32_t& direction, std::uint8_t& frame, std::uint8_t& frameCount) const;
  // Draws a figure by sprite code into a memory picture; (x, y) is its foot point. Code 0 draws
  // nothing and leaves frame and frame count alone.
  void DrawSpriteToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                       std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target, std::uint8_t tint,
                       std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t shadow, std::uint8_t pickable);
  // The window twin: the figure's foot point on a window surface.
  void DrawSpriteToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                           std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                           TDirectDrawSurface& surface, const TRect& clip, std::int32_t mode, std::uint8_t small,
                           std::int32_t seeThroughMode);
  // Index of a code in a list (0 when no entry holds it); a code text that is no decimal number
  // raises RangeError.
  int FindListCode(SpriteList which, std::int32_t code) const;
  // The record of the dnpc01 or d2npc01 list that draws a code.
  const std::array<std::uint8_t, 10>& ListRecord(SpriteList which, std::int32_t code) const;
  void DrawDnpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                     std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target, std::uint8_t small,
                     std::int32_t seeThroughMode);
  void DrawD2npcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                      std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target, std::uint8_t small,
                      std::int32_t seeThroughMode);
  void DrawHsNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                      std::uint8_t frame, Twb_PlainPic& target, std::uint8_t small, std::int32_t seeThroughMode);
  void DrawEditNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                        std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::uint8_t small,
                        std::int32_t seeThroughMode);
  // Window twins of the list families.
  void DrawDnpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                         std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                         TDirectDrawSurface& surface, const TRect& clip, std::uint8_t small,
                         std::int32_t seeThroughMode);
  void DrawD2npcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                          std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                          TDirectDrawSurface& surface, const TRect& clip, std::uint8_t small,
                          std::int32_t seeThroughMode);
  void DrawHsNpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                          std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface, const TRect& clip,
                          std::uint8_t small, std::int32_t seeThroughMode);
  void DrawEditNpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                            std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                            const TRect& clip, std::uint8_t small, std::int32_t seeThroughMode);
  // A war steed (kind x 100 + armour set x 10 + colour); errors end the steed's drawing silently.
  void DrawWarSteedToPic(int x, int y, TObject* owner, std::int32_t steedCode, std::int32_t action,
                         std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target,
                         std::uint8_t small, std::int32_t seeThroughMode, bool armour, std::int32_t armourColour);
  void DrawWarSteed(int x, int y, Twb_GrBasic* window, std::int32_t steedCode, std::int32_t action,
                    std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface, const TRect& clip,
                    std::uint8_t small, bool armour, std::int32_t armourColour);
  // A pony or grown mount (stage x 10 + colour row) under a rider of the look class.
  void DrawPonyToPic(int x, int y, TObject* owner, std::int32_t mountCode, std::int32_t riderLookClass,
                     bool riderLayer, std::int32_t colour, std::int32_t action, std::int32_t direction,
                     std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target, std::uint8_t small,
                     std::int32_t seeThroughMode);
  void DrawPony(int x, int y, Twb_GrBasic* window, std::int32_t mountCode, std::int32_t riderLookClass,
                bool riderLayer, std::int32_t colour, std::int32_t action, std::int32_t direction,
                std::uint8_t& frame, std::uint8_t& frameCount, TDirectDrawSurface& surface, const TRect& clip,
                std::uint8_t small);
  void DrawMountShadow(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                       std::uint8_t frame, Twb_PlainPic& target, std::int32_t seeThroughMode);
  // A war unit (type x 10 + variant) of a side.
  void DrawWarUnitToPic(int x, int y, TObject* owner, std::int32_t unitCode, std::int32_t side,
                        std::int32_t action, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                        Twb_PlainPic& target, std::int32_t mode, std::uint8_t small, std::int32_t seeThroughMode,
                        std::uint8_t pickable);
  // Single layers: load kind 1 with the entry's palette (writes the wading rows), load kind 2 with
  // the given palette or the entry's; both fold the stand cycle.
  void DrawRoleFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                     std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode, std::uint8_t small,
                     std::int32_t seeThroughMode, std::uint8_t pickable);
  void DrawPaletteFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                        std::uint8_t frame, Twb_PlainPic& target, const std::uint16_t* palette, std::int32_t mode,
                        std::uint8_t small, std::int32_t seeThroughMode);
  void DrawRoleFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                              const TRect& clip, std::int32_t mode, std::uint8_t small, std::int32_t seeThroughMode);
  void DrawPaletteFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                 std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                 const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                                 std::uint8_t small, std::int32_t seeThroughMode);
  void DrawDnpcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                              const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                              std::uint8_t small, std::int32_t seeThroughMode);
  void DrawD2npcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                               std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                               const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                               std::uint8_t small, std::int32_t seeThroughMode);
  // Ground shadow on a window: kind 1 a mount (the flag picks the mount's own shadow), 2 a sprite.
  void DrawShadowToSurface(int x, int y, std::int32_t kind, bool mountShadow, std::uint8_t small,
                           std::int32_t code, std::int32_t action, std::int32_t direction, std::uint8_t frame,
                           TDirectDrawSurface& surface, const TRect& clip, Twb_GrBasic* window);

  // --- layered character draw ---
  // Composes a player character of its layers into a memory picture; (x, y) is its foot point.
  // An action outside 1..4 composes nothing; a look value outside its tables raises RangeError
  // (the layers drawn before stay).
  void DrawCharacter(int x, int y, TObject* owner, Twb_PlainPic& target, std::int32_t direction, std::uint8_t& frame,
                     std::uint8_t& frameCount, std::int32_t action, const TCharacterLook& look,
                     std::int32_t seeThroughMode, std::uint8_t shadow, std::uint8_t specialMode);
  // The window twin for the character-creation window.
  void DrawCharacterToSurface(int x, int y, Twb_GrBasic* window, TDirectDrawSurface& surface, const TRect& clip,
                              std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                              std::int32_t action, const TCharacterLook& look, std::int32_t seeThroughMode);
  // Turns a look value of (group, slot) into its seven-digit layer code for a request, through
  // the code memo; colour becomes the value's colour.
  void ResolveLayerCode(const TCharacterLook& look, std::int32_t action, int group, int slot, std::int32_t& code,
                        std::int32_t& colour);
  static std::int32_t LayerCode(int group, int classDigit, int slot, int actionDigit, int item);
  static void DefaultLookCodes(int figureKind, std::int32_t& lookCode2, std::int32_t& lookCode3);

  // --- effects ---
  // The placement table: the code drawn and its shift for an action (flag: the placement of the
  // lowered 42002..42007 group).
  void AdjustEffectPlacement(std::uint8_t placementFlag, std::int32_t& x, std::int32_t& y, std::int32_t& code,
                             std::int32_t action) const;
  // The frame table: frame count, frame wrap and single-direction effects.
  void GetEffectFrames(std::int32_t code, std::int32_t action, std::uint8_t& frameCount, std::uint8_t& frame,
                       std::int32_t& direction) const;
  // An effect placed at (x, y), drawn through DrawEffectFrame.
  void DrawNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action, std::int32_t direction,
                    std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target, std::uint8_t placementFlag,
                    Twb_PlainPic* lightPic, std::int32_t mode, std::uint8_t small, std::int32_t seeThroughMode,
                    std::uint8_t light, std::uint8_t output);
  // The same adjustment without drawing; returns the frame count.
  std::uint8_t GetNpcFrameCount(std::int32_t code, std::int32_t action, std::int32_t direction, std::uint8_t& frame,
                                std::uint8_t& frameCount) const;

  // --- tables ---
  // Palette `index` of a table (256 colours); RangeError outside the table.
  const std::uint16_t* Palette(SpritePalette table, int index) const;
  int PaletteCapacity(SpritePalette table) const;
  // A list whose file was never loaded reads as a list of empty records.
  const SpriteNpcList& List(SpriteList which) const;
  const std::vector<std::unique_ptr<Twb_MrgFile>>& Archives(SpriteArchiveClass c) const {
    return archives_[static_cast<std::size_t>(c)];
  }
  // The resolved layer code memo of the layered character draw, [1..5][0..10][1..4][1..4][100..999].
  std::int32_t& CodeMemo(int a, int b, int c, int d, int e);
  Tkeomem8bit& FrameSurface() { return surface_; }
  // The frames already rendered to 16-bit pixels, filed under their frame cache slots' loads.
  SpriteRenderCache& RenderedFrames() { return renders_; }

  std::uint8_t ContentLevel = 0;
  // 0 = no wading, else the rows of water the figures of the current draw stand in.
  std::int32_t WadingRows = 0;
  // Position of "ROLE9904.MRG" in the ROLE list, -1 without it.
  int Role9904Index = -1;

 // One layer's request to the frame surface (render/mainrole_layer.h).
  struct LayerDraw;

 private:
  void DrawLayer(const LayerDraw& d);
  // The single-frame draw of the NPC, DNPC and D2NPC lists (and war units on pictures), by cache kind.
  void DrawListFrame(int kind, int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                     std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                     std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable,
                     const std::uint16_t* palette);
  // Renders a full-size frame into the frame surface, or shows its kept rendering.
  void RenderFullSize(const SpriteSlot& slot, std::uint8_t frame, const LayerDraw& d, std::int32_t direction, int px,
                      int py, const std::uint16_t* palette, std::int32_t mode);
  // A broken entry's fault: RangeError (range) or ReadError, and its text.
  struct EntryFault {
    bool range;
    const char* text;
  };
  // ReadActionEntry answering the fault of a broken entry instead of throwing it (a failing read
  // of the archive still throws).
  std::optional<EntryFault> FillActionEntry(Twb_MrgFile& archive, SpriteSlot& target, int entry, std::int32_t code,
                                            std::int32_t action, std::int32_t direction, std::int32_t& slot,
                                            int slotIndex);
  // The palettes, the archives and the lists of the role folder (listed once for all of them).
  void LoadFolder();
  void LoadPalettes();
  // The file, or nothing when it does not exist (or, while the database is made, when the role
  // folder's listing lacks it); a file that exists but cannot be read raises ReadError.
  std::optional<Bytes> ReadRoleFile(std::string_view path) const;
  void LoadList(std::string_view path, SpriteList which, int restBytes, bool valueAndFlag);
  std::int32_t WadingFor(std::int32_t seeThroughMode) const;

  // Slots are made as loads first reach them (a deque: made slots never move).
  std::array<std::deque<SpriteSlot>, kSpriteCacheCount> caches_;
  // The (code, action, direction) of every slot, packed, so that the probe of LoadFrames walks one
  // small array instead of the slots themselves; kept equal to the slots by every change of them.
  std::array<std::array<std::uint64_t, kSpriteCacheSlots>, kSpriteCacheCount> slotKeys_{};
  std::array<std::int32_t, kSpriteCacheCount> counters_{};
  std::array<FrameRecord, kSpriteFrameRecords> frameRecords_{};
  std::array<std::vector<std::uint16_t>, kSpritePaletteFiles> palettes_;
  // Made when their files first load: most installs lack most lists.
  std::array<std::unique_ptr<SpriteNpcList>, 4> lists_;
  Tkeomem8bit surface_;
  SpriteRenderCache renders_;
  std::uint32_t loadStamp_ = 0;
  ZeroedBuffer<std::int32_t> codeMemo_;
  std::array<std::vector<std::unique_ptr<Twb_MrgFile>>, kSpriteArchiveClasses> archives_;
  // The names in the role folder while the constructor loads it, null after.
  const std::vector<std::string>* roleFolder_ = nullptr;
};

// The sprite database of the run; made by the game manager, null before.
inline Tmainrole* g_Mainrole = nullptr;

// Classifies an archive name (any case) by the tests ROLE, EFFECT, DNPC, D2NPC, WARNPC, NPC;
// false for a name that fits none.
bool Mainrole_ClassifyArchive(std::string_view name, SpriteArchiveClass& out);

}  // namespace qel
