#pragma once
// The windows of shops, trades and storage that live for the whole game stage. The game-stage
// assembly makes them one by one in its order; they are freed when the stage ends.

namespace qel {

enum class TradeWindow {
  Counter,            // the bank counter
  Post,               // the post station
  Mailbox,            // the letters
  Storage,            // the bank's storage
  Cabinet,            // the locked cabinet (kept when a host lends one)
  BankTransfer,       // the money transfer
  ItemStoreTransfer,  // the item store transfer
  Sheet,              // the letter sheet
  Shop,               // the NPC shop
  PointShop,          // the point shop
  CoinShop,           // the coin shop
  TradeHandle,        // the player trade's state (not a window)
  TradeWindow,        // the player trade's window
  InvitationSheet,    // the wedding invitation's sheet
  WeddingHall,        // the wedding hall's state (not a window)
  WeddingHallForm,    // the wedding hall's booking window
};

// The slot the wedding invitation's sheet is made (or lent, see FormLender) under, apart from the
// letter sheet of the same kind.
struct InvitationSheetSlot;

// Makes one of them hidden when its global is empty and registers a window with the window manager.
void Trade_Create(TradeWindow which);
// Takes them out of the window manager and frees them.
void Trade_FreeGameStageForms();

}  // namespace qel
