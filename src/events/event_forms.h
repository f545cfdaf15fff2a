#pragma once
// The event windows of the game stage: the game-stage assembly makes them one by one in its order
// and registers them with the window manager; they are freed when the stage ends.
namespace qel {

enum class EventWindow {
  ListBoard,   // the list board
  Award,       // the award notice
  Official,    // the official window
  Coach,       // the list picker of the coach
  GuideBook,   // the guide book
  NpcTalk,     // the NPC talk
  Quiz,        // the quiz
  WarTalk,     // the speech balloons (not a window; made on the first entry and kept to the end)
};

// Makes one of them when its global is empty and registers a window.
void Events_Create(EventWindow which);
// Frees the windows created here and clears their globals.
void Events_FreeGameStageForms();

}  // namespace qel
