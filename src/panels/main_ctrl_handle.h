#pragma once
// The heads-up display manager: creates the HUD windows at game entry (second shortcut bar,
// HP/MP/SP bars, status panel, first shortcut bar, party panel, button panel), and once per drawn
// frame snaps dragged HUD windows against each other and slides the decorative frame of the fixed
// layout. Also the HUD's fields of the settings block, their defaults and the reduced HUD of the
// maps 4711 and 4712.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/object.h"
#include "gamebase/game_sets.h"

namespace qel {

class Twb_GrBasic;
class TSe_BtnsForm;
class TSe_HPMPSP_Strip;
class TSe_MyStatusForm;
class TSe_ShortCutForm;
class TSe_ShortCutFormok;
class TSe_Team;

// Places of the HUD layout fields of the per-character settings (the table: settings_layout.h).
struct HudSets {
  static constexpr SetsPos kReducedHud = SetsLayout::kDisplayOption;
  static constexpr SetsPos kMovableWindows = SetsLayout::kFullView;  // 0 = fixed HUD with the frame
  static constexpr SetsPos kSparePositions = SetsLayout::kSparePositions;  // five (x, y) pairs no window reads
  static constexpr SetsPos kSidePanelX = SetsLayout::kSidePanelX;
  static constexpr SetsPos kSidePanelY = SetsLayout::kSidePanelY;
  static constexpr SetsPos kChatX = SetsLayout::kChatX;
  static constexpr SetsPos kChatY = SetsLayout::kChatY;
  static constexpr SetsPos kQuickStripX = SetsLayout::kQuickStripX;
  static constexpr SetsPos kQuickStripY = SetsLayout::kQuickStripY;
  static constexpr SetsPos kChatHeight = SetsLayout::kChatHeight;  // 16-bit
  static constexpr SetsPos kQuickStripHorizontal = SetsLayout::kQuickStripHorizontal;
  static constexpr SetsPos kWindowLock = SetsLayout::kWindowLock;
  static constexpr SetsPos kShortcutX = SetsLayout::kShortcutX;
  static constexpr SetsPos kShortcutY = SetsLayout::kShortcutY;
  static constexpr SetsPos kStatusX = SetsLayout::kStatusX;
  static constexpr SetsPos kStatusY = SetsLayout::kStatusY;
  static constexpr SetsPos kTeamX = SetsLayout::kTeamX;
  static constexpr SetsPos kTeamY = SetsLayout::kTeamY;
  static constexpr SetsPos kStripX = SetsLayout::kStripX;
  static constexpr SetsPos kStripY = SetsLayout::kStripY;
  static constexpr SetsPos kShortcutCollapsed = SetsLayout::kShortcutCollapsed;
  static constexpr SetsPos kStatusCollapsed = SetsLayout::kStatusCollapsed;
  static constexpr SetsPos kTeamCollapsed = SetsLayout::kTeamCollapsed;
  static constexpr SetsPos kStripVertical = SetsLayout::kStripVertical;
  static constexpr SetsPos kPetX = SetsLayout::kPetX;
  static constexpr SetsPos kPetY = SetsLayout::kPetY;
  static constexpr SetsPos kShortcut2X = SetsLayout::kShortcut2X;  // 16-bit
  static constexpr SetsPos kShortcut2Y = SetsLayout::kShortcut2Y;  // 16-bit
  static constexpr SetsPos kShortcut2Collapsed = SetsLayout::kShortcut2Collapsed;
  static constexpr SetsPos kShortcut2Page = SetsLayout::kShortcut2Page;
  static constexpr SetsPos kShortcut2Shown = SetsLayout::kShortcut2Shown;
};

// The settings' movable-windows switch (false without settings).
bool Hud_MovableWindows();
// A settings byte or 32-bit value; 0 and nothing without settings.
std::uint8_t Hud_Byte(SetsPos offset);
void Hud_SetByte(SetsPos offset, std::uint8_t v);
std::int32_t Hud_Int32(SetsPos offset);
void Hud_SetInt32(SetsPos offset, std::int32_t v);
// Position of a HUD window: (x, y) at two 32-bit settings fields.
void Hud_SavePosition(const Twb_GrBasic& window, SetsPos xOffset, SetsPos yOffset);
void Hud_RestorePosition(Twb_GrBasic& window, SetsPos xOffset, SetsPos yOffset);

// The edge snap of a dragged HUD window: x below the left limit -> 0, a right edge beyond 785 ->
// flush right, y below 15 -> 0, y above 600 - height - 42 -> 600 - height - 27.
void Hud_EdgeSnap(Twb_GrBasic& window, int leftLimit);
// After a collapse toggle: x below 15 -> 0, a right edge beyond 785 -> flush right.
void Hud_KeepXOnScreen(Twb_GrBasic& window);
// Which end of a collapsible HUD window a right press at screen x hits: 1 the 12 leftmost pixels,
// 2 the 12 rightmost, 0 neither.
int Hud_CollapseEnd(const Twb_GrBasic& window, int x);
// A HUD window's dragging flag and collapsed flag (false for windows that have none).
bool Hud_IsDragging(const Twb_GrBasic* window);
bool Hud_IsCollapsed(const Twb_GrBasic* window);

class TSe_MainCtrlHandle : public TObject {
 public:
  // Creates the HUD windows in their Z-order, registers and shows them and sets up the frame.
  TSe_MainCtrlHandle();
  // Unregisters and frees the HUD windows it made and clears their globals.
  ~TSe_MainCtrlHandle() override;

  // The per-frame step, run by the window manager right after the fourth counted HUD window drew.
  void Tick();
  // Frame wanted; false frees the docked windows at once.
  void SetFrameShown(bool shown);
  // Docks or frees the party panel, button panel, bars, status panel and first shortcut bar.
  void SetDocked(bool docked);
  void ReloadPictures();
  // The snap of dragged windows over the snap list (part of Tick).
  void Snap();
  // The frame's slide by one step and its drawing (part of Tick).
  void SlideAndDrawFrame();

  std::uint8_t SlideStep = 0;
  std::uint8_t StepCount = 8;
  std::int32_t StepHeight = 17;
  bool FrameWanted = false;
  bool Docked = false;
  std::int32_t LeftFramePic = -1;
  std::int32_t RightFramePic = -1;
  // Party panel, HP/MP/SP bars, status panel, first shortcut bar, chat window, second shortcut bar.
  std::array<Twb_GrBasic*, 6> SnapList{};

 private:
  void FillSnapList();
  std::unique_ptr<TSe_ShortCutFormok> shortcut2_;
  std::unique_ptr<TSe_HPMPSP_Strip> strip_;
  std::unique_ptr<TSe_MyStatusForm> status_;
  std::unique_ptr<TSe_ShortCutForm> shortcut_;
  std::unique_ptr<TSe_Team> team_;
  std::unique_ptr<TSe_BtnsForm> buttons_;
  // The windows shown: the ones made above, or the ones a host lent (see FormLender).
  TSe_ShortCutFormok* shortcut2Window_ = nullptr;
  TSe_HPMPSP_Strip* stripWindow_ = nullptr;
  TSe_MyStatusForm* statusWindow_ = nullptr;
  TSe_ShortCutForm* shortcutWindow_ = nullptr;
  TSe_Team* teamWindow_ = nullptr;
  TSe_BtnsForm* buttonsWindow_ = nullptr;
};

inline TSe_MainCtrlHandle* g_MainCtrlHandle = nullptr;

// Writes the default panel positions of the fixed layout into the settings block (mode 1: only
// that); otherwise also turns a vertical quick-item strip horizontal.
void GameSets_DefaultPanelPositions(int mode);
// The reduced HUD of the maps 4711 and 4712: 1 enter, 2 leave.
void HudReducedMode(int mode);
// The map change's call: leaving 4711 or 4712 leaves the reduced HUD, entering one enters it.
void Hud_MapChanged(std::int32_t oldMap, std::int32_t newMap);

}  // namespace qel
