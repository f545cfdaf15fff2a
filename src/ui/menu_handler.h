#pragma once
// The single window manager: Z-order, overlays, focus, what lies under the mouse, dragged icon,
// pop-up and modal window, the deferred show and hide queues, the window pass of every drawn frame
// and the routing of mouse, wheel and key input. Where the game takes its turn in these, it answers
// through ui/game_windows.h and ui/game_input.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"
#include "ui/gr_basic.h"
#include "ui/zorder_list.h"

namespace qel {

inline constexpr int kWindowSlots = 45;

// Open-slot table: entry s-1 is 1 while the window with window slot s is open. Set and cleared by
// Twb_GrBasic::SetVisible; read by other subsystems.
extern std::array<std::uint8_t, kWindowSlots> Ui_OpenSlots;

// Exclusivity table: row r-1 for an open window of slot r, column s-1 for a window of slot s that
// wants to open; 0 = slot s may not open while slot r is open, 1 = it may.
const std::array<std::array<std::uint8_t, kWindowSlots>, kWindowSlots>& Ui_ExclusivityTable();

// The window-slot rule for a slot 1..45 (any other slot is allowed).
bool Ui_CanOpenWindow(int slot);

// Digit pictures: 34 families of 10 picture ids.
inline constexpr int kDigitFamilies = 34;
extern const char* const Ui_DigitFamilyPrefix[kDigitFamilies];
// Picture id of the digit at byte position (0-based) of a decimal text; -1 when the text is too
// short, the family is unknown or the byte is not a digit.
int Ui_DigitPicture(int family, int position, const std::string& text);

// Picture ids and values kept for other subsystems, filled by Ui_InitShared.
struct Ui_SharedValues {
  std::array<int, kDigitFamilies * 10> digitPics{};
  int tkpp4 = -1;
  int shortMsgForm = -1;
  int badman = -1;
  std::array<int, 4> okMa{-1, -1, -1, -1};  // "ok_ma2".."ok_ma5"
  std::array<int, 4> okPa{-1, -1, -1, -1};  // "ok_pa2".."ok_pa5"
  int timeLeft = -1;
  int timeLeftF = -1;
  int timeYLeft = -1;
  int timeBLeft = -1;
  int timeSRLeftF = -1;
  int countryFormX = 632;
  int countryFormY = 80;
  std::uint8_t gameState1 = 0;
  std::uint8_t gameState2 = 0;
};
Ui_SharedValues& Ui_Shared();
// Start-up of the shared tables when the game stage begins.
void Ui_InitShared();

// A one-line hint box on the back surface.
void Ui_DrawHintBox(int x, int y, const std::string& text, bool show, std::uint16_t textColor,
                    std::uint16_t borderColor, std::uint16_t fillColor);

class Twb_MenuHandler : public TObject {
 public:
  Twb_MenuHandler();
  ~Twb_MenuHandler() override;

  // --- windows ---
  void AddForm(Twb_GrBasic* window);
  void RemoveForm(Twb_GrBasic* window);
  void AddOverlayForm(Twb_GrBasic* window);
  void RemoveOverlayForm(Twb_GrBasic* window);
  bool IsOverlay(const Twb_GrBasic* window) const;
  Twb_GrBasic* SetFocus(Twb_GrBasic* control, bool show);
  void FocusUnderMouse();
  Twb_GrBasic* GetTopFocused() const;
  void SetModal(bool on, Twb_GrBasic* window);
  void SetPopup(Twb_GrBasic* window);
  void UnqueueShow(Twb_GrBasic* control);
  void ShowForm(Twb_GrBasic* window, bool show);
  void QueueShow(Twb_GrBasic* window);
  void QueueHide(Twb_GrBasic* window);
  // The queue pass, once per tick: all hides before all shows.
  void RunQueues();
  // The window pass of a drawn frame.
  void DrawAll();
  void CloseOrdinaryWindows();
  // Drops every reference to the object (called before a map object is freed; also run for every
  // freed window, control or map object by the object-freed hook).
  void ForgetObject(const TObject* object);
  // Takes a window that stays made out of every list and reference, as freeing it would.
  void LetGo(const TObject* window) { Forget(window); }
  // Drops every reference to the control and to every control in it, as the object-freed hook
  // told of each of them would, in one pass over the lists.
  void ForgetTree(const Twb_GrBasic& control);
  // Every live window manager forgets the control and everything in it (a window that stays made,
  // let go of as freeing it would).
  static void TreeGone(const Twb_GrBasic& control);
  void SetMousePos(int x, int y);
  void AddHit(TObject* object);
  void ClearHits();
  TObject* GetHit(int index) const;
  // Applies WheelDepth after the map objects are drawn.
  void ApplyWheelDepth();

  // --- input routing ---
  // Run by the game shell at the start of every drawn frame, before the map is drawn.
  void HoverStep();
  void MouseDown(int button, int shift, int x, int y);
  void MouseUp(int button, int shift, int x, int y);
  void MouseMove(int shift, int x, int y);
  void Click(TObject* sender);
  void DblClick(TObject* sender);
  void MouseWheelDown(int shift, Twb_Point mouse, bool& handled);
  void MouseWheelUp(int shift, Twb_Point mouse, bool& handled);
  void MouseWheel(int shift, int delta, Twb_Point mouse, bool& handled);
  void KeyDown(std::uint16_t& key, int shift);
  void KeyUp(std::uint16_t& key, int shift);
  void KeyChar(std::uint8_t ch);

  // The control under the mouse, or nullptr when nothing or a map object lies there.
  Twb_GrBasic* UnderMouseControl() const { return dynamic_cast<Twb_GrBasic*>(UnderMouse); }
  Twb_GrBasic* FocusedAsControl() const { return FocusedControl; }

  // --- fields, in declaration order ---
  std::vector<Twb_GrBasic*> ShowQueue;
  std::vector<Twb_GrBasic*> HideQueue;
  Twb_GrBasic* Popup = nullptr;
  bool Modal = false;
  Twb_ZOrderList ZOrder{Twb_ZOrderList::kManager};
  std::uint8_t Buttons = 0;
  TObject* PrevUnderMouse = nullptr;
  TObject* UnderMouse = nullptr;
  std::uint32_t LastMoveTime = 0;
  // The work site whose lower or upper map object the own character stands on this frame (nil
  // when that object is no work site, or the character stands on none). The upper object's
  // mouse hit goes to UnderMouse like any other, so this one field stands for both the upper
  // object under the mouse and its copy from the frame before; the map draw writes it each frame,
  // the hover step and freed objects clear it, and no rule reads it yet.
  TObject* UnderOwnCharacter = nullptr;
  TObject* PendingContact = nullptr;
  Twb_GrBasic* FocusedControl = nullptr;
  Twb_GrBasic* ModalWindow = nullptr;
  Twb_GrBasic* DraggedIcon = nullptr;
  // The alternative layout of the shortcut bars (their two rows shift by a pixel). Nothing in the
  // window manager's own rules sets it: it stays 0 (docs/SUBSYSTEMS.md).
  std::uint8_t AlternativeLayout = 0;
  int WindowCount = 0;
  int MouseX = 0;
  int MouseY = 0;
  bool ClickHandled = false;
  Twb_ZOrderList Overlays{Twb_ZOrderList::kManager};
  int OverlayCount = 0;
  std::vector<TObject*> HitList;
  int HitCount = 0;
  std::uint8_t WheelDepth = 0;
  bool OrdinaryWindows = true;
  std::uint8_t HudDrawCount = 0;

  // Mouse-button bits.
  static constexpr std::uint8_t kLeftCapture = 1;
  static constexpr std::uint8_t kLeftDown = 2;
  static constexpr std::uint8_t kRightDown = 4;

 private:
  static void ObjectFreed(TObject* object);
  // Clears the dragging flag of a dragged image; the game clears that of its own icons.
  static void EndIconDrag(Twb_GrBasic* icon);
  void Wheel(bool down, int shift, Twb_Point mouse, bool& handled);
  void Forget(const TObject* object);
  // Drops every reference `gone` holds for (it is asked of window and control references and of
  // those that may name a map object); `dropListed` takes its entries out of a window list.
  template <typename DropListed, typename Gone>
  void ForgetWhere(DropListed dropListed, Gone gone);
  // The hover, contact and hit-list part of ForgetWhere.
  template <typename Gone>
  void ForgetObjectsWhere(Gone gone);
  void ApplyCursorOffset(int& x, int& y, bool isMove) const;
  bool ModalBlocksUnderMouse() const;
  void PressLeft(int shift, int x, int y);
  void PressRight(int shift, int x, int y);

  // Working copies of the lists walked by RunQueues and DrawAll: entries queued during a pass wait
  // for the next one, and entries freed during a pass are cleared here by the object-freed hook.
  std::vector<Twb_GrBasic*> runningHides_;
  std::vector<Twb_GrBasic*> runningShows_;
  std::vector<Twb_GrBasic*> drawPass_;
  ObjectFreedHook previousHook_ = nullptr;
};

// The window manager; nullptr until the game manager creates it.
extern Twb_MenuHandler* g_MenuHandler;

}  // namespace qel
