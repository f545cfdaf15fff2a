#include "ui/menu_handler.h"

#include <algorithm>

#include "common/game_clock.h"
#include "ui/fly_obj_ctrl.h"
#include "ui/game_windows.h"
#include "ui/mobile_form.h"
#include "ui/ui_draw.h"

namespace qel {

std::array<std::uint8_t, kWindowSlots> Ui_OpenSlots{};
Twb_MenuHandler* g_MenuHandler = nullptr;

namespace {

// Row r-1: open window of slot r; character s-1: window of slot s that wants to open.
// '1' = may open, '0' = may not.
constexpr const char* kExclusivityRows[kWindowSlots] = {
    "000100000000110100000010000000000000110000000",  // 1
    "000100000000111100001010000000000000110000000",  // 2
    "000000000000110100000010000000000000100000000",  // 3
    "000000000000110100000010000000000000000000000",  // 4
    "000000000000110100000000000000000000000000000",  // 5
    "000101100001111110001010011000010001011000001",  // 6
    "000000000000100100000000000000000000100000000",  // 7
    "000101111111111110111011011011011111011010001",  // 8
    "000000000000110100000000011000010001001000000",  // 9
    "000100000000100000000000000000000000011000001",  // 10
    "000100000010110000000000000000000000010000000",  // 11
    "000100010001111110111010000010010000011111111",  // 12
    "000100010011111110111111111111111111111111111",  // 13
    "111111111111111111111111111111111111111111111",  // 14
    "000100010011111110111110000001011110011111111",  // 15
    "111111111001111111111111111111110111111011110",  // 16
    "111111111001111111111111111111111111111000001",  // 17
    "111111111001111111110011111111110111111000001",  // 18
    "111111111011111111110111111111110111111000001",  // 19
    "111111111001111111111111111111110111111000001",  // 20
    "000100000000100000000000000000001000011000001",  // 21
    "000000000000110000000000000000000000001000000",  // 22
    "111111111001111111111111111111111111111111111",  // 23
    "000000000000110100000010000000000000100000000",  // 24
    "000000000000110100000010000000000000000000000",  // 25
    "000000000000110100000010000000000000000000000",  // 26
    "000000000000110100000010000000000000000000000",  // 27
    "000000000000110100000010000000000000000000000",  // 28
    "000100000000110100000010000000000000011000001",  // 29
    "000100000000110100000010000000000000010000001",  // 30
    "111111111111111111111111111111111111111111111",  // 31
    "000000000000110000000000000000000000000001000",  // 32
    "000100000000110000001000000000001000011000001",  // 33
    "000100000000111111110010000000011110011111111",  // 34
    "000000000101111010111010000000001100001000000",  // 35
    "000000000000110100000010010000000001000000000",  // 36
    "011100000000111100001011000000000000110000000",  // 37
    "000000000000000000000000000000000000000000000",  // 38
    "000000000000000000000000000000000000000000000",  // 39
    "000000000000000000000000000000000000000000000",  // 40
    "000000000000111100000010000000001100000000000",  // 41
    "000000000000111000000010000000001000000000000",  // 42
    "000000000000111100000010000000001000000000000",  // 43
    "000000000000111100000010000000001000000000000",  // 44
    "000000010000111000100010000000000000000000001",  // 45
};

constexpr std::array<std::array<std::uint8_t, kWindowSlots>, kWindowSlots> BuildExclusivity() {
  std::array<std::array<std::uint8_t, kWindowSlots>, kWindowSlots> t{};
  for (std::size_t r = 0; r < kWindowSlots; ++r)
    for (std::size_t s = 0; s < kWindowSlots; ++s) t[r][s] = kExclusivityRows[r][s] == '1' ? 1 : 0;
  return t;
}

constexpr auto kExclusivity = BuildExclusivity();

// Every live window manager, told of every freed object. The list is never freed: objects owned
// by statics of other files (windows, the path searches) are freed at the program's end in any
// order with this file's statics, and each of them still tells the hook, which walks this list.
std::vector<Twb_MenuHandler*>& LiveHandlers() {
  static auto* const live = new std::vector<Twb_MenuHandler*>;
  return *live;
}

}  // namespace

const std::array<std::array<std::uint8_t, kWindowSlots>, kWindowSlots>& Ui_ExclusivityTable() { return kExclusivity; }

bool Ui_CanOpenWindow(int slot) {
  if (slot < 1 || slot > kWindowSlots) return true;
  switch (g_GameWindows.Get().SlotRule(slot)) {
    case Twb_GameWindows::SlotVerdict::kOpen:
      return true;
    case Twb_GameWindows::SlotVerdict::kRefuse:
      return false;
    case Twb_GameWindows::SlotVerdict::kAskTable:
      break;
  }
  for (std::size_t r = 0; r < kWindowSlots; ++r)
    if (Ui_OpenSlots[r] && kExclusivity[r][static_cast<std::size_t>(slot - 1)] == 0) return false;
  return true;
}

const char* const Ui_DigitFamilyPrefix[kDigitFamilies] = {
    "wn",      "rn",      "pn",      "yn",      "bn",      "a2000",   "b2000",   "g2000",   "i2000",
    "j2000",   "m2000",   "o2000",   "p2000",   "r2000",   "s2000",   "w2000",   "y2000",   "smallnum",
    "ok_ra2_", "ok_ra3_", "ok_ra4_", "ok_ra5_", "ok_rb2_", "ok_rb3_", "ok_rb4_", "ok_rb5_", "ok_ya2_",
    "ok_ya3_", "ok_ya4_", "ok_ya5_", "ok_wn2_", "ok_wn3_", "ok_wn4_", "ok_wn5_"};

Ui_SharedValues& Ui_Shared() {
  static Ui_SharedValues values;
  return values;
}

int Ui_DigitPicture(int family, int position, const std::string& text) {
  if (family < 0 || family >= kDigitFamilies || position < 0) return -1;
  if (text.size() < static_cast<std::size_t>(position) + 1) return -1;
  char c = text[static_cast<std::size_t>(position)];
  if (c < '0' || c > '9') return -1;
  return Ui_Shared().digitPics[static_cast<std::size_t>(family * 10 + (c - '0'))];
}

void Ui_InitShared() {
  Ui_OpenSlots.fill(0);
  Ui_SharedValues& v = Ui_Shared();
  for (int f = 0; f < kDigitFamilies; ++f) {
    // One name per family, its last character stepped through the digits.
    std::string name = std::string(Ui_DigitFamilyPrefix[f]) + '0';
    for (int d = 0; d < 10; ++d) {
      name.back() = static_cast<char>('0' + d);
      v.digitPics[static_cast<std::size_t>(f * 10 + d)] = Ui_FindPicId(name);
    }
  }
  v.tkpp4 = Ui_FindPicId("Tkpp4");
  v.shortMsgForm = Ui_FindPicId("shortMsgForm");
  v.badman = Ui_FindPicId("badman");
  for (int i = 0; i < 4; ++i) {
    v.okMa[static_cast<std::size_t>(i)] = Ui_FindPicId("ok_ma" + std::to_string(i + 2));
    v.okPa[static_cast<std::size_t>(i)] = Ui_FindPicId("ok_pa" + std::to_string(i + 2));
  }
  v.timeLeft = Ui_FindPicId("TimeLeft");
  v.timeLeftF = Ui_FindPicId("TimeLeftF");
  v.timeYLeft = Ui_FindPicId("TimeYLeft");
  v.timeBLeft = Ui_FindPicId("TimeBLeft");
  v.timeSRLeftF = Ui_FindPicId("TimeSRLeftF");
  v.countryFormX = 632;
  v.countryFormY = 80;
  v.gameState1 = 0;
  v.gameState2 = 0;
}

void Ui_DrawHintBox(int x, int y, const std::string& text, bool show, std::uint16_t textColor,
                    std::uint16_t borderColor, std::uint16_t fillColor) {
  if (!show || text.empty()) return;
  Ui_DrawHintFrame(x + 10, y - 10, text, borderColor, fillColor, textColor);
}

// --- construction and the object-freed hook ---

Twb_MenuHandler::Twb_MenuHandler() {
  auto& live = LiveHandlers();
  if (live.empty()) previousHook_ = SetObjectFreedHook(&Twb_MenuHandler::ObjectFreed);
  live.push_back(this);
}

Twb_MenuHandler::~Twb_MenuHandler() {
  auto& live = LiveHandlers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (live.empty())
    SetObjectFreedHook(previousHook_);
  else if (live.front()->previousHook_ == nullptr)
    live.front()->previousHook_ = previousHook_;
  if (g_MenuHandler == this) g_MenuHandler = nullptr;
}

void Twb_MenuHandler::ObjectFreed(TObject* object) {
  for (Twb_MenuHandler* h : LiveHandlers())
    if (h != object) h->Forget(object);
}

namespace {

// True when the control is `window` or lies in it. A control joins its parent's children when it
// is made and leaves them only when one of the two is freed, naming that parent all along, so its
// chain of parents meets every window whose tree holds it.
bool InTree(const Twb_GrBasic* control, const Twb_GrBasic& window) {
  for (; control != nullptr; control = control->Parent)
    if (control == &window) return true;
  return false;
}

// A window's tree, asked of the window manager's references: a reference that may name a map
// object (which lies in no window) is asked of the window as any object.
struct InTreeOf {
  const Twb_GrBasic& window;
  bool operator()(const Twb_GrBasic* control) const { return InTree(control, window); }
  bool operator()(const TObject* object) const { return object != nullptr && window.Contains(object); }
};

// One object, asked of every reference.
auto Is(const TObject* object) {
  return [object](const TObject* reference) { return reference == object; };
}

// Takes every entry of the object out of a window list; the object's own count answers at once
// for one that no window list holds (Twb_ZOrderList).
auto DropEntriesOf(const TObject* object) {
  return [object](Twb_ZOrderList& list) {
    for (int i = list.IndexOf(object); i >= 0; i = list.IndexOf(object)) list.Delete(i);
  };
}

}  // namespace

template <typename DropListed, typename Gone>
void Twb_MenuHandler::ForgetWhere(DropListed dropListed, Gone gone) {
  dropListed(ZOrder);
  dropListed(Overlays);
  WindowCount = ZOrder.Count();
  OverlayCount = Overlays.Count();
  for (std::vector<Twb_GrBasic*>* queue : {&ShowQueue, &HideQueue})
    if (!queue->empty()) std::erase_if(*queue, gone);
  for (std::vector<Twb_GrBasic*>* running : {&runningHides_, &runningShows_, &drawPass_})
    for (Twb_GrBasic*& p : *running)
      if (gone(p)) p = nullptr;
  if (gone(Popup)) Popup = nullptr;
  if (gone(ModalWindow)) {
    ModalWindow = nullptr;
    Modal = false;
  }
  if (gone(FocusedControl)) FocusedControl = nullptr;
  if (gone(DraggedIcon)) DraggedIcon = nullptr;
  ForgetObjectsWhere(gone);
}

template <typename Gone>
void Twb_MenuHandler::ForgetObjectsWhere(Gone gone) {
  if (gone(UnderMouse)) UnderMouse = nullptr;
  if (gone(PrevUnderMouse)) PrevUnderMouse = nullptr;
  if (gone(UnderOwnCharacter)) UnderOwnCharacter = nullptr;
  if (gone(PendingContact)) PendingContact = nullptr;
  if (!HitList.empty()) std::erase_if(HitList, gone);
  HitCount = static_cast<int>(HitList.size());
}

void Twb_MenuHandler::Forget(const TObject* object) {
  if (!object) return;
  ForgetWhere(DropEntriesOf(object), Is(object));
}

void Twb_MenuHandler::ForgetObject(const TObject* object) {
  if (!object) return;
  ForgetObjectsWhere(Is(object));
}

void Twb_MenuHandler::ForgetTree(const Twb_GrBasic& control) {
  // The lists are short and their entries shallow: each entry's parents are walked once, where
  // forgetting every control of the tree alone would compare each of them with every reference.
  // A window list whose entries all lie in no other control holds the tree only where it holds
  // the control itself.
  const InTreeOf inTree{control};
  ForgetWhere(
      [&](Twb_ZOrderList& list) {
        if (list.MayHoldNested()) list.DeleteIf(inTree);
        else DropEntriesOf(&control)(list);
      },
      inTree);
}

void Twb_MenuHandler::TreeGone(const Twb_GrBasic& control) {
  for (Twb_MenuHandler* h : LiveHandlers()) h->ForgetTree(control);
}

// --- windows ---

void Twb_MenuHandler::AddForm(Twb_GrBasic* window) {
  if (!window) return;
  ZOrder.Add(window);
  WindowCount = ZOrder.Count();
}

void Twb_MenuHandler::RemoveForm(Twb_GrBasic* window) {
  int i = ZOrder.IndexOf(window);
  if (i < 0) return;
  ZOrder.Delete(i);
  WindowCount = ZOrder.Count();
  if (window->Contains(FocusedControl)) FocusedControl = nullptr;
  if (window->Contains(UnderMouse)) UnderMouse = nullptr;
  if (window->Contains(PrevUnderMouse)) PrevUnderMouse = nullptr;
}

void Twb_MenuHandler::AddOverlayForm(Twb_GrBasic* window) {
  if (!window) return;
  Overlays.Add(window);
  OverlayCount = Overlays.Count();
}

void Twb_MenuHandler::RemoveOverlayForm(Twb_GrBasic* window) {
  int i = Overlays.IndexOf(window);
  if (i < 0) return;
  Overlays.Delete(i);
  OverlayCount = Overlays.Count();
}

bool Twb_MenuHandler::IsOverlay(const Twb_GrBasic* window) const {
  int i = Overlays.IndexOf(window);
  return i >= 0 && i < OverlayCount;
}

Twb_GrBasic* Twb_MenuHandler::SetFocus(Twb_GrBasic* control, bool show) {
  if (control == FocusedControl) return control;
  Twb_GrBasic* old = FocusedControl;
  if (auto* mobile = dynamic_cast<Tk_MobileForm*>(old); mobile && mobile->Dragging) mobile->Dragging = 0;
  g_GameWindows.Get().FocusChanges();
  if (DraggedIcon) {
    EndIconDrag(DraggedIcon);
    DraggedIcon = nullptr;
  }
  if (old) old->SetFocused(false);
  if (control) {
    for (int i = ZOrder.Count() - 1; i >= 0; --i) {
      Twb_GrBasic* w = ZOrder.Get(i);
      if (!w || !w->ContainsControl(control)) continue;
      if (show) w->SetVisible(true);
      ZOrder.BringToFront(ZOrder.IndexOf(w));
      control->SetFocused(true);
      break;
    }
  }
  FocusedControl = control;
  return old;
}

void Twb_MenuHandler::FocusUnderMouse() {
  if (static_cast<TObject*>(FocusedControl) == UnderMouse) return;
  if (FocusedControl) FocusedControl->SetFocused(false);
  Twb_GrBasic* control = UnderMouseControl();
  if (!control) {
    FocusedControl = nullptr;
    return;
  }
  for (int i = ZOrder.Count() - 1; i >= 0; --i) {
    Twb_GrBasic* w = ZOrder.Get(i);
    if (!w || !w->Contains(control)) continue;
    ZOrder.BringToFront(i);
    control->SetFocused(true);
    FocusedControl = control;
    return;
  }
}

Twb_GrBasic* Twb_MenuHandler::GetTopFocused() const {
  Twb_GrBasic* top = ZOrder.Last();
  return top ? top->FindFocused() : nullptr;
}

void Twb_MenuHandler::SetModal(bool on, Twb_GrBasic* window) {
  Modal = on;
  if (on) {
    if (g_GameWindows.Get().CloseScreenWindow()) OrdinaryWindows = true;
    ModalWindow = window;
  } else {
    ModalWindow = nullptr;
  }
}

void Twb_MenuHandler::SetPopup(Twb_GrBasic* window) {
  if (Popup) Popup->SetVisible(false);
  Popup = window;
  if (window) QueueShow(window);
}

void Twb_MenuHandler::UnqueueShow(Twb_GrBasic* control) {
  if (!control) return;
  ShowQueue.erase(std::remove(ShowQueue.begin(), ShowQueue.end(), control), ShowQueue.end());
}

void Twb_MenuHandler::ShowForm(Twb_GrBasic* window, bool show) {
  if (!window) return;
  if (ZOrder.IndexOf(window) >= 0) window->SetVisible(show);
  if (show) return;
  if (window->Contains(FocusedControl)) {
    FocusedControl = nullptr;
    window->SetFocused(false);
  }
  if (UnderMouse == window) UnderMouse = nullptr;
  if (Modal && ModalWindow == window) {
    Modal = false;
    ModalWindow = nullptr;
  }
}

void Twb_MenuHandler::QueueShow(Twb_GrBasic* window) {
  if (window) ShowQueue.push_back(window);
}

void Twb_MenuHandler::QueueHide(Twb_GrBasic* window) {
  if (window) HideQueue.push_back(window);
}

void Twb_MenuHandler::RunQueues() {
  // Requests made while the pass runs wait for the next pass.
  runningHides_.swap(HideQueue);
  HideQueue.clear();
  for (std::size_t i = 0; i < runningHides_.size(); ++i)
    if (Twb_GrBasic* w = runningHides_[i]) ShowForm(w, false);
  runningHides_.clear();

  runningShows_.swap(ShowQueue);
  ShowQueue.clear();
  for (std::size_t i = 0; i < runningShows_.size(); ++i) {
    if (Twb_GrBasic* w = runningShows_[i]) SetFocus(w, true);
    if (Twb_GrBasic* w = runningShows_[i]) w->SetVisible(true);
  }
  runningShows_.clear();
}

void Twb_MenuHandler::DrawAll() {
  HudDrawCount = 0;
  // The pass walks the windows as they were when it began: a window raised or registered by
  // another window's Update is not drawn twice or skipped, and a freed one is left out.
  drawPass_.assign(ZOrder.Items().begin(), ZOrder.Items().end());
  for (std::size_t i = 0; i < drawPass_.size(); ++i) {
    Twb_GrBasic* w = drawPass_[i];
    // The pop-up is drawn once, over every window, after the pass.
    if (!w || w == Popup) continue;
    if (OrdinaryWindows || IsOverlay(w)) {
      Ui_DrawingScope drawing(w);
      w->Update(*this);
    }
    if (HudDrawCount >= 4) {
      g_GameWindows.Get().HudWindowsDrawn();
      HudDrawCount = 0;
    }
  }
  drawPass_.clear();
  if (DraggedIcon) {
    Ui_DrawingScope drawing(DraggedIcon);
    DraggedIcon->Update(*this);
  }
  g_GameWindows.Get().DrawOverWindows();
  if (Popup) {
    Ui_DrawingScope drawing(Popup);
    Popup->Update(*this);
  } else if (GameClock::Since(LastMoveTime) > 100) {
    if (Twb_GrBasic* c = UnderMouseControl(); c && c->ShowHint) c->DrawHint();
  }
  if (g_FlyObjCtrl) g_FlyObjCtrl->RunAll();
}

void Twb_MenuHandler::CloseOrdinaryWindows() {
  static constexpr int kKept[] = {12, 13, 14, 15, 23, 31, 34};
  drawPass_.assign(ZOrder.Items().begin(), ZOrder.Items().end());
  for (std::size_t i = 0; i < drawPass_.size(); ++i) {
    Twb_GrBasic* w = drawPass_[i];
    if (!w || w->WindowSlot < 1 || w->WindowSlot > kWindowSlots || !w->Visible) continue;
    if (std::find(std::begin(kKept), std::end(kKept), w->WindowSlot) != std::end(kKept)) continue;
    // Hidden as any closed window is: it gives up the focus and its modal hold.
    ShowForm(w, false);
  }
  drawPass_.clear();
  g_GameWindows.Get().OrdinaryWindowsClosed();
}

void Twb_MenuHandler::SetMousePos(int x, int y) {
  if (x != MouseX || y != MouseY) LastMoveTime = GameClock::Now();
  if (DraggedIcon && y < 20) y = 20;
  MouseX = x;
  MouseY = y;
}

void Twb_MenuHandler::AddHit(TObject* object) {
  HitList.push_back(object);
  HitCount = static_cast<int>(HitList.size());
}

void Twb_MenuHandler::ClearHits() {
  HitList.clear();
  HitCount = 0;
}

TObject* Twb_MenuHandler::GetHit(int index) const {
  if (index < 0 || index >= HitCount) return nullptr;
  return HitList[static_cast<std::size_t>(index)];
}

void Twb_MenuHandler::ApplyWheelDepth() {
  if (WheelDepth == 0) return;
  int i = HitCount - 1 - WheelDepth;
  if (i >= 0) {
    UnderMouse = HitList[static_cast<std::size_t>(i)];
    return;
  }
  WheelDepth = 0;
  if (HitCount > 0) UnderMouse = HitList[static_cast<std::size_t>(HitCount - 1)];
}

}  // namespace qel
