#pragma once
// The third family's windows that the game stage owns: the queue picker, the equipment summary
// pop-up, the two list pickers, the stored-item pop-up and the message list. The game-stage
// assembly makes them one by one in its order; they are freed when the stage ends.
namespace qel {

enum class UiStageWindow {
  QueuePicker,   // the queue picker
  WeaponInfo,    // the equipment summary
  ListPicker,    // a list picker; the second one made becomes the one the game reads
  BankItem,      // the stored-item pop-up
  MessageShow,   // the message list
};

// The slot the first list picker is made (or lent, see FormLender) under while the second one is
// the game's.
struct FirstListPicker;

// Makes one of them when its global is empty (a list picker always), sets its global and registers
// it with the window manager.
void Ui_CreateStageWindow(UiStageWindow which);
// Frees the windows created here and clears their globals.
void Ui_FreeGameStageForms();

}  // namespace qel
