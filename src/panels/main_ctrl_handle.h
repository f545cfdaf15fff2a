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

// Block offsets of the HUD layout fields of the per-character settings.
struct HudSets {
  static constexpr std::size_t kReducedHud = 0;
  static constexpr std::size_t kMovableWindows = Tcs_GameSets::kFullView;  // 0 = fixed HUD with the frame
  static constexpr std::size_t kSparePositions = 19507;  // five (x, y) pairs no window reads
  static constexpr std::size_t kSidePanelX = Tcs_GameSets::kSidePanelX;
  static constexpr std::size_t kSidePanelY = Tcs_GameSets::kSidePanelY;
  static constexpr std::size_t kChatX = 19555;
  static constexpr std::size_t kChatY = 19559;
  static constexpr std::size_t kQuickStripX = 19563;
  static constexpr std::size_t kQuickStripY = 19567;
  static constexpr std::size_t kChatHeight = 19572;  // 16-bit
  static constexpr std::size_t kQuickStripHorizontal = 19580;
  static constexpr std::size_t kWindowLock = Tcs_GameSets::kWindowLock;
  static constexpr std::size_t kShortcutX = 32271;
  static constexpr std::size_t kShortcutY = 32275;
  static constexpr std::size_t kStatusX = 32279;
  static constexpr std::size_t kStatusY = 32283;
  static constexpr std::size_t kTeamX = 32287;
  static constexpr std::size_t kTeamY = 32291;
  static constexpr std::size_t kStripX = 32295;
  static constexpr std::size_t kStripY = 32299;
  static constexpr std::size_t kShortcutCollapsed = 32351;
  static constexpr std::size_t kStatusCollapsed = 32352;
  static constexpr std::size_t kTeamCollapsed = 32353;
  static constexpr std::size_t kStripVertical = 32354;
  static constexpr std::size_t kPetX = 32955;
  static constexpr std::size_t kPetY = 32959;
  static constexpr std::size_t kShortcut2X = 32980;  // 16-bit
  static constexpr std::size_t kShortcut2Y = 32982;  // 16-bit
  static constexpr std::size_t kShortcut2Collapsed = 32984;
  static constexpr std::size_t kShortcut2Page = 32985;
  static constexpr std::size_t kShortcut2Shown = 32986;
};

// The settings' movable-windows switch (false without settings).
bool Hud_MovableWindows();
// A settings byte or 32-bit value; 0 and nothing without settings.
std::uint8_t Hud_Byte(std::size_t offset);
void Hud_SetByte(std::size_t offset, std::uint8_t v);
std::int32_t Hud_Int32(std::size_t offset);
void Hud_SetInt32(std::size_t offset, std::int32_t v);
// Position of a HUD window: (x, y) at two 32-bit settings fields.
void Hud_SavePosition(const Twb_GrBasic& window, std::size_t xOffset, std::size_t yOffset);
void Hud_RestorePosition(Twb_GrBasic& window, std::size_t xOffset, std::size_t yOffset);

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
