#pragma once
// The windows a stage owns: each is made once into an owning pointer and the global the game reads
// it through, and freed with that global cleared.
#include <memory>
#include <type_traits>

#include "common/object.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"

namespace qel {

// A host that runs one stage after another in a process may lend a window of a type, made once:
// the stage then takes the lent window (as made: `lend` puts it back to its made state, or makes it
// afresh, and answers it) instead of making its own, and at its end lets go of it as if it were
// freed (the window manager forgets it and what it holds) without freeing it. No host lends by default.
// A stage that holds two windows of one type at once makes one of them under a slot type of its
// own (`Slot`), which a host lends apart from the other.
template <typename T, typename Slot = void>
struct FormLender {
  static inline T* (*lend)() = nullptr;
  // The window lent now, null when none.
  static inline T* lent = nullptr;
  // Called with the lent window when the stage lets go of it, for what its destructor would undo
  // outside the window (a global pointed at its values); none by default.
  static inline void (*letGo)(T&) = nullptr;
};

// Puts a lent window of type T back to its made state from a twin made beside it and never shown;
// defined by a host that lends. A window whose own state is private names it a friend.
template <typename T>
struct FormPutBack;

// Makes the window into `owner` and `global` unless the global already holds one: the new window
// (or the lent one), or nullptr when there was one.
template <typename Slot = void, typename T>
T* OwnedForm_Create(std::unique_ptr<T>& owner, T*& global) {
  using Lender = FormLender<T, Slot>;
  if (global) return nullptr;
  if (Lender::lend && !Lender::lent) {
    if (T* lent = Lender::lend()) {
      Lender::lent = global = lent;
      return global;
    }
  }
  owner = std::make_unique<T>();
  global = owner.get();
  return global;
}

// Tells the window manager that a control and everything in it are gone, as freeing them would.
inline void OwnedForm_TellGone(Twb_GrBasic& control) { Twb_MenuHandler::TreeGone(control); }

// Lets go of a lent window that `global` holds: the global is cleared and the window and every
// control in it are forgotten as freeing them would.
template <typename Slot = void, typename T>
void OwnedForm_LetGo(T*& global) {
  using Lender = FormLender<T, Slot>;
  T* window = global;
  if (!window || window != Lender::lent) return;
  global = nullptr;
  Lender::lent = nullptr;
  if (Lender::letGo) Lender::letGo(*window);
  if constexpr (std::is_base_of_v<Twb_GrBasic, T>)
    OwnedForm_TellGone(*window);
  else if constexpr (std::is_base_of_v<TObject, T>)
    ObjectFreed_Tell(window);
}

// The window `global` holds when it is the owned one or the lent one; null for another or none.
template <typename Slot = void, typename T>
T* OwnedForm_Held(const std::unique_ptr<T>& owner, T* global) {
  if (owner) return owner.get();
  return global && global == FormLender<T, Slot>::lent ? global : nullptr;
}

// As OwnedForm_Create, and a new window is handed to the window manager.
template <typename Slot = void, typename T>
void OwnedForm_CreateManaged(std::unique_ptr<T>& owner, T*& global) {
  if (T* made = OwnedForm_Create<Slot>(owner, global); made && g_MenuHandler) g_MenuHandler->AddForm(made);
}

// As OwnedForm_CreateManaged, a new window hidden before it is handed over: its opener shows it.
template <typename Slot = void, typename T>
void OwnedForm_CreateHidden(std::unique_ptr<T>& owner, T*& global) {
  if (T* made = OwnedForm_Create<Slot>(owner, global)) {
    made->SetVisible(false);
    if (g_MenuHandler) g_MenuHandler->AddForm(made);
  }
}

// Frees the owned window, clearing the global while it still names it.
template <typename Slot = void, typename T>
void OwnedForm_Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) {
    OwnedForm_LetGo<Slot>(global);
    return;
  }
  if (global == owner.get()) global = nullptr;
  owner.reset();
}

// As OwnedForm_Free, taking the window from the window manager first.
template <typename Slot = void, typename T>
void OwnedForm_FreeManaged(std::unique_ptr<T>& owner, T*& global) {
  T* shown = OwnedForm_Held<Slot>(owner, global);
  if (shown && g_MenuHandler) g_MenuHandler->RemoveForm(shown);
  OwnedForm_Free<Slot>(owner, global);
}

// A window made on demand that closes itself from its own buttons: closing retires it, and a
// retired window is freed by the next opening or at the end of the stage, never inside its click.
template <typename T>
class OwnedForm_Retiring {
 public:
  // The open window, made (and handed to the window manager) when none is open; `made` tells
  // whether this call made it.
  T& Open(T*& global, bool* made = nullptr) {
    if (made) *made = !open_;
    if (!open_) {
      retired_.reset();
      open_ = std::make_unique<T>();
      global = open_.get();
      if (g_MenuHandler) g_MenuHandler->AddForm(global);
    }
    return *open_;
  }
  // Takes the window from the window manager and retires it when it is the open one.
  void Retire(T* window, T*& global) {
    if (g_MenuHandler) g_MenuHandler->RemoveForm(window);
    if (open_.get() != window) return;
    if (global == window) global = nullptr;
    retired_ = std::move(open_);
  }
  // Frees the retired window and the open one (taken from the window manager).
  void Free(T*& global) {
    if (open_) Retire(open_.get(), global);
    retired_.reset();
  }
  // Puts a window the caller made in place of the open one, which hides and retires (it may be
  // closing from inside its own event); the new one is handed to the window manager.
  T& Adopt(std::unique_ptr<T> made, T*& global) {
    retired_.reset();
    if (open_) {
      open_->SetVisible(false);
      Retire(open_.get(), global);
    }
    open_ = std::move(made);
    global = open_.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(global);
    return *open_;
  }
  T* OpenWindow() const { return open_.get(); }

 private:
  std::unique_ptr<T> open_;
  std::unique_ptr<T> retired_;
};

// The open window of a retiring holder; one it makes is focused and shown.
template <typename T>
T& OwnedForm_OpenFocused(OwnedForm_Retiring<T>& windows, T*& global) {
  bool made = false;
  T& window = windows.Open(global, &made);
  if (made) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(&window, true);
    else window.SetVisible(true);
  }
  return window;
}

// A new window in place of the open one (or `made`, filled by the caller), focused and shown.
template <typename T>
T& OwnedForm_OpenNew(OwnedForm_Retiring<T>& windows, T*& global, std::unique_ptr<T> made = nullptr) {
  T& window = windows.Adopt(made ? std::move(made) : std::make_unique<T>(), global);
  if (g_MenuHandler) g_MenuHandler->SetFocus(&window, true);
  if (!window.Visible) window.SetVisible(true);
  return window;
}

// The one retiring holder of a window class that keeps its own.
template <typename T>
OwnedForm_Retiring<T>& OwnedForm_Holder() {
  static OwnedForm_Retiring<T> holder;
  return holder;
}

// Hides the window and retires it.
template <typename T>
void OwnedForm_Close(OwnedForm_Retiring<T>& windows, T* window, T*& global) {
  window->SetVisible(false);
  windows.Retire(window, global);
}

}  // namespace qel
