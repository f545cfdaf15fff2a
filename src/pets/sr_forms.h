#pragma once
// The war steed's windows as the rest of the game reaches them: the five pages of the steed panel,
// the attribute window and the skill-learning window, made with the first own steed record; the
// saddlebag the pages show; the steeds of the claim list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/item_rec5.h"
#include "pets/sr_data.h"

namespace qel {

// The saddlebag of the own steed as the server last sent it.
struct TSaddlebag {
  static constexpr int kSlots = 10;
  std::uint16_t Load = 0;
  std::uint16_t LoadLimit = 0;
  std::uint8_t Capacity = 0;
  std::uint8_t Count = 0;
  std::array<TItemRec5, kSlots> Items{};
  std::uint8_t UsableSlots = 0;  // the slots from here on are marked unusable
  int Free = 0;
  bool Waiting = false;  // a transfer request waits for the server's answer
};
inline TSaddlebag SteedSaddlebag;

// A boarded steed the player may claim, with its claim fee.
struct TSteedClaim {
  std::uint8_t ListKind = 0;
  Tmo_SRData Record;
  std::uint32_t Fee = 0;
};
inline std::vector<TSteedClaim> SteedClaimList;

// Makes and registers the seven windows the first time; later calls do nothing.
void SRForms_CreateOnce();
// Unregisters and frees them (the game stage ends).
void SRForms_FreeAll();
// Hides every page (the steed went).
void SRForms_HideAll();
// Shows page 1..5 of the panel and hides the others; HidePage hides one.
void SRForms_ShowPage(int page);
void SRForms_HidePage(int page);
// Whether page 1..5 of the panel is shown.
bool SRForms_PageShown(int page);
// The command page's running command is forgotten.
void SRForms_ResetCommand();
// The player-fight function is open: the command page no longer offers it.
void SRForms_HidePkButton();
// The claim list's records from the message (flag byte already read); a record that fails to
// read is skipped.
void SRForms_ShowClaimList(std::string& payload);
// The saddlebag's load list; the item list of items moved in (mode 1) or out (mode 2).
void SRForms_LoadSaddlebag(std::string& payload);
void SRForms_MoveItems(int mode, std::string& payload);
void SRForms_SetWaiting(bool waiting);
// Resets, fills and shows the transfer page.
void SRForms_OpenTransfer();

}  // namespace qel
