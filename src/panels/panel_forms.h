#pragma once
// The player panels that live for the whole game stage: the prompt line, the bag, the chat, the
// side panels, the command holder and the heads-up display. The game-stage assembly makes them one
// by one in its order; they are freed when the stage ends.
namespace qel {

enum class PanelWindow {
  Running,      // the prompt line (registered and shown)
  Rumours,      // the rumour log
  Bag,          // the bag (only when none exists)
  System,       // the system panel
  Skills,       // the skills panel
  Chat,         // the chat window (registered and shown)
  Contacts,     // the contact window
  Country,      // the nation window
  Emotions,     // the emotion panel
  Commands,     // the shortcut and command holder (never registered)
  ContactMenu,  // the contact menu
  ItemHint,     // the item description pop-up
  QuickStrip,   // the quick-item strip (shown when the settings left it open)
  AutoSupply,   // the automatic supply window
};

// Makes one panel when its global is empty, sets the global and registers it with the window
// manager as its entry above says.
void Panels_Create(PanelWindow which);
// Sizes the command holder's skill pictures to the own character's skills.
void Panels_SizeSkillCommands();
// Opens the chat's standing windows afresh: the talk bar, the channel window, the target-name
// input and the channel-colour window, in this order.
void Panels_OpenChatBars();
// The heads-up display, which makes and registers its windows, laid out from the settings'
// defaults of the fixed layout.
void Panels_CreateHud();
// Frees the windows created here and clears their globals.
void Panels_FreeGameStageForms();

}  // namespace qel
