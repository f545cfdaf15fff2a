#pragma once
// The general's treasure: three gem sockets the own general carries. The player drops gems from
// the bag on the sockets; each drop is a request, and a socket shows a gem only once the server
// confirms it (code 74). The sockets follow the server whether the window is open or not, and the
// war line-up asks them whether the troop gem is set.
#include <array>
#include <cstdint>
#include <string>

#include "items/craft_forms.h"

namespace qel {

// One socket of the treasure.
struct TGeneralGemEntry {
  std::int32_t ItemId = 0;  // 0 = empty socket
  std::uint8_t Durability = 0;
  std::uint8_t MaxDurability = 0;
  std::uint8_t Flags = 0;
  std::array<std::uint8_t, 3> Spare{};
  std::int32_t Property = 0;
};

struct TItemGem_GeneralInfo {
  TMan Man;
  std::array<TGeneralGemEntry, 3> Gems{};
  std::string Text;
};

class Tok_Gem_GeneralForm : public TCraftItemForm {
 public:
  static constexpr std::uint16_t kTroopGem = 54806;

  Tok_Gem_GeneralForm();
  void Draw() override;

  // Opens the window for a role (1 = the own general) and a character number; ignored while a
  // role is set.
  void OpenForPlayer(int role, std::int32_t number);
  // Gives the bag view back, clears the role and hides the window; the sockets stay.
  void Close();
  void CloseOnMapEntry();
  // A bag item dropped on socket `tag` (0..2).
  void PutItem(int tag, int view);
  // The server's socket state: kind 1 one socket (socket, id, three bytes), 2 all three (id and
  // three bytes each), 3 all cleared. A socket outside 1..3 is a RangeError.
  void SetGems(int kind, int socket, std::string& payload);
  static int GemProperty(std::int32_t itemId);
  bool HasTroopGem() const;

  TItemGem_GeneralInfo GemInfo;
  std::int32_t LastBagSlot1 = -1, LastBagSlot2 = -1;  // 0-based bag slots of the last drops
  std::uint8_t FrameSelector = 0;
  std::array<TItemImage*, 3> GemPictures{};

 protected:
  void DrawTexts() override;
  void CloseForBagChange() override {}
  bool HoldsPieces() const override { return false; }

 private:
  void ShowSockets();
};

// Made when the game stage begins; null outside it.
inline Tok_Gem_GeneralForm* g_GemGeneralForm = nullptr;

// Code 74 sub-code 19: a socket result (byte 1) or the whole treasure (byte 2).
void GeneralGem_Answer(std::string& payload);
void GeneralGem_Create();
void GeneralGem_Free();
// Whether the own general's treasure holds the troop gem.
bool GeneralGem_HasTroopGem();

}  // namespace qel
