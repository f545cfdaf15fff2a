/*
 * Holds two replaceable function pointers and forwards calls to them; with none set, a sound
 * request does nothing and window dragging is allowed.
 */
#include "ui/control_hooks.h"

namespace qel {

namespace {
Ui_SoundPlayer g_soundPlayer = nullptr;
Ui_WindowDragQuery g_windowDragQuery = nullptr;
}  // namespace

void Ui_SetSoundPlayer(Ui_SoundPlayer player) { g_soundPlayer = player; }

void Ui_PlaySound(std::string_view name) {
  if (g_soundPlayer) g_soundPlayer(name);
}

void Ui_SetWindowDragQuery(Ui_WindowDragQuery query) { g_windowDragQuery = query; }

bool Ui_WindowDragAllowed() { return g_windowDragQuery ? g_windowDragQuery() : true; }

}  // namespace qel
