#pragma once
// What the followers' clicks ask of the pets, which the game's pet folder keeps: the own pet's
// riding values, whether the pet window is shown, and opening the own pet's care window (and the
// own general's window, which the nation folder keeps). The game installs the set at start-up;
// unset, there is no own pet and no pet window.
#include <cstdint>
#include <string>

namespace qel {

struct TOwnPetRideValues {
  std::string nickname;
  std::uint8_t stageSex = 0;  // mod 100: 2 wears the war armour
  std::uint8_t endurance = 0;
  std::uint8_t intimacy = 0;
  std::uint8_t fatigue = 0;
};

struct TPetHooks {
  TOwnPetRideValues (*OwnPet)() = nullptr;
  bool (*PetWindowShown)() = nullptr;
  bool (*PetWindowExists)() = nullptr;
  void (*OpenPetCare)() = nullptr;
  void (*OpenGeneralWindow)() = nullptr;
  // The breed name of a pet-table key ("" for none).
  std::string (*BreedName)(std::uint16_t key) = nullptr;
};

inline constinit TPetHooks g_PetHooks{};

inline TOwnPetRideValues PetHooks_OwnPet() { return g_PetHooks.OwnPet ? g_PetHooks.OwnPet() : TOwnPetRideValues{}; }

}  // namespace qel
