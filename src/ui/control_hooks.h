#pragma once
// What the controls ask of the game: playing a control's sound (a button's click, a page tab's
// press) through the game's sound settings, and whether the player lets windows be dragged. The
// game installs both at start-up; without a player no sound plays, and without a query windows
// may always be dragged.
#include <string_view>

namespace qel {

using Ui_SoundPlayer = void (*)(std::string_view name);
void Ui_SetSoundPlayer(Ui_SoundPlayer player);
// Plays the named sound effect once.
void Ui_PlaySound(std::string_view name);

using Ui_WindowDragQuery = bool (*)();
void Ui_SetWindowDragQuery(Ui_WindowDragQuery query);
// True when a press on a movable window may start dragging it.
bool Ui_WindowDragAllowed();

}  // namespace qel
