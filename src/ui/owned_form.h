#pragma once
// The windows a stage owns: each is made once into an owning pointer and the global the game reads
// it through, and freed with that global cleared.
#include <memory>

#include "ui/menu_handler.h"

namespace qel {

// Makes the window into `owner` and `global` unless the global already holds one: the new window,
// or nullptr when there was one.
template <typename T>
T* OwnedForm_Create(std::unique_ptr<T>& owner, T*& global) {
  if (global) return nullptr;
  owner = std::make_unique<T>();
  global = owner.get();
  return global;
}

// As OwnedForm_Create, and a new window is handed to the window manager.
template <typename T>
void OwnedForm_CreateManaged(std::unique_ptr<T>& owner, T*& global) {
  if (T* made = OwnedForm_Create(owner, global); made && g_MenuHandler) g_MenuHandler->AddForm(made);
}

// Frees the owned window, clearing the global while it still names it.
template <typename T>
void OwnedForm_Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (global == owner.get()) global = nullptr;
  owner.reset();
}

// As OwnedForm_Free, taking the window from the window manager first.
template <typename T>
void OwnedForm_FreeManaged(std::unique_ptr<T>& owner, T*& global) {
  if (owner && g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  OwnedForm_Free(owner, global);
}

// A window made on demand and freed when it closes. A window usually closes inside its own events,
// so the freeing waits for the next opening or for OnDemandForm_FreeAll.
template <typename T>
struct TOnDemandForm {
  std::unique_ptr<T> open;
  std::unique_ptr<T> retired;
};

// The open window; when there is none it is made, registered, focused and shown.
template <typename T>
T& OnDemandForm_Open(TOnDemandForm<T>& slot, T*& global) {
  if (!slot.open) {
    slot.retired.reset();
    slot.open = std::make_unique<T>();
    global = slot.open.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(global);
      g_MenuHandler->SetFocus(global, true);
    } else {
      global->SetVisible(true);
    }
  }
  return *slot.open;
}

// Hides the window and takes it from the window manager; the open one is freed later.
template <typename T>
void OnDemandForm_Close(TOnDemandForm<T>& slot, T* window, T*& global) {
  window->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(window);
  if (slot.open.get() != window) return;
  global = nullptr;
  slot.retired = std::move(slot.open);
}

// Closes the open window and frees both now (the end of the stage).
template <typename T>
void OnDemandForm_FreeAll(TOnDemandForm<T>& slot, T*& global) {
  if (slot.open) OnDemandForm_Close(slot, slot.open.get(), global);
  slot.retired.reset();
}

}  // namespace qel
