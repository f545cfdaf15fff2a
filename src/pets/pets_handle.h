#pragma once
// The controller of every pet and mount service: buying a mount, claiming a boarded pet or war
// steed, boarding the own pet or steed and caring for the own pet. It holds the list the server
// sent, fills the pet window in one of six modes, turns its buttons into requests and writes the
// status texts of pets and war steeds. One handler exists at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pets/pet_data.h"
#include "pets/sr_data.h"

namespace qel {

class TPetsHandle {
 public:
  enum Mode : std::uint8_t { kBuy = 0, kClaimPet = 1, kBoardPet = 2, kCare = 3, kClaimSteed = 4, kBoardSteed = 5 };
  static constexpr int kMaxEntries = 255;
  static constexpr std::uint8_t kEmptyCareEntry = 41;

  TPetsHandle() = default;
  TPetsHandle(const TPetsHandle&) = delete;
  TPetsHandle& operator=(const TPetsHandle&) = delete;
  // Closes the pet window, its dialogs and the attribute form.
  ~TPetsHandle();

  // Building the list; entries past the 255th are dropped.
  void AddCatalogueEntry(std::uint16_t key, std::int32_t price);
  void AddCatalogueKey(std::uint16_t key);
  void AddListKind(std::uint8_t kind);
  void AddBoardedPet(const TPetData& pet, std::int32_t fee);
  void AddSteed(const Tmo_SRData& steed, std::int32_t fee);

  void ShowForm(std::uint8_t mode);
  void ShowEntry(int i);
  void PrevEntry();
  void NextEntry();
  void ScrollToEntry();
  void ShowPrice(int i);
  void ShowPetStatus(TPetData& pet);
  void ShowSteedStatus(const Tmo_SRData& steed);

  void ConfirmBuy();
  void ConfirmClaim();
  void ConfirmClaimSteed();
  void AskBoardPet();
  void AskBoardSteed();
  void AskAbandon();
  void AskRename();
  void PetAction(int tag);

  // The number of entries of the list of the mode.
  int ListLength() const;

  std::uint8_t index = 0;
  std::uint8_t mode = 0;
  TPetData shownPet;
  Tmo_SRData shownSteed;
  std::vector<std::uint8_t> kinds;
  std::vector<TPetData> boardedPets;
  std::vector<Tmo_SRData> steeds;
  std::vector<std::int32_t> prices;
  std::vector<std::uint16_t> catalogue;
  std::uint8_t count = 0;

 private:
  bool Full() const { return count >= kMaxEntries; }
  void BindWindow();
  void ShowModeControls();
};

// The steed's figure in the pet window: kind x 1000 + variant x 10 + the step of its level.
std::int32_t PetsHandle_SteedFigure(const Tmo_SRData& steed);
// The lines of a pet's status box.
std::vector<std::string> PetsHandle_PetLines(const TPetData& pet, bool maleForSale);

// The current pet handler; null while there is none.
inline TPetsHandle* g_PetsHandle = nullptr;
// Makes a new handler the current one (the one before is freed).
TPetsHandle* PetsHandle_Create();
// Frees the current handler. Its window may be running the event that called this: the handler is
// retired at once (window hidden and unregistered) and deleted at the next create or free.
void PetsHandle_Free();
// Frees the current handler and every retired one (the game stage ends).
void PetsHandle_FreeAll();
// Frees the current handler when the pet window exists.
void PetsHandle_FreeIfWindow();
// Takes a pet window that is not shown out of the window manager and frees it; the handler stays.
void PetsHandle_FreeHiddenWindow();
// Opens the attribute-point form for the own pet and asks the server for its points.
void Pet_OpenAttributePoints();
// The care window of the own pet (a double click on it), unless a pet window exists.
void PetsHandle_OpenCare();
// Whether the pet window exists and is shown.
bool PetsHandle_WindowShown();
// The boarded pet whose claim was sent last; the server's answer makes it the own pet.
const TPetData& PetsHandle_Claimed();
// Shows the own pet in the pet window when it exists.
void PetsHandle_ShowPetInfo();

}  // namespace qel
