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

}  // namespace qel
