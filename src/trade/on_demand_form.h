#pragma once
// The windows made on demand: one open at a time, held in a global reference; closing takes the
// window out of the window manager and clears the reference, and the window is freed at the next
// opening (it may be closing from inside its own event).
#include <memory>

#include "ui/menu_handler.h"

namespace qel {

template <typename T>
class TOnDemandForm {
 public:
  // Makes the window into the global, registers and focuses it with the show flag; the open one
  // when one exists and `replace` is false.
  T* Open(T*& global, bool replace = false) {
    if (open_ && !replace) return open_.get();
    return Adopt(std::make_unique<T>(), global);
  }
  // As Open, with a window already made (and filled) by the caller.
  T* Adopt(std::unique_ptr<T> made, T*& global) {
    if (open_) Close(open_.get(), global);
    retired_.reset();
    open_ = std::move(made);
    global = open_.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(global);
      g_MenuHandler->SetFocus(global, true);
    }
    if (!global->Visible) global->SetVisible(true);
    return global;
  }
  bool IsOpen() const { return open_ != nullptr; }
  void Close(T* window, T*& global) {
    window->SetVisible(false);
    if (g_MenuHandler) g_MenuHandler->RemoveForm(window);
    if (open_.get() != window) return;
    global = nullptr;
    retired_ = std::move(open_);
  }
  // Frees both windows now (the game stage ends).
  void Free(T*& global) {
    if (open_ && g_MenuHandler) g_MenuHandler->RemoveForm(open_.get());
    open_.reset();
    retired_.reset();
    global = nullptr;
  }

 private:
  std::unique_ptr<T> open_;
  std::unique_ptr<T> retired_;
};

// The one holder of a window class.
template <typename T>
TOnDemandForm<T>& OnDemandForm() {
  static TOnDemandForm<T> holder;
  return holder;
}

}  // namespace qel
