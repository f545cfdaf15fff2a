#pragma once
// The two-player dice duel: two players on one map stake silver, items or both, lock and confirm,
// and each throws three dice once when the server says so; the higher total takes both stakes, an
// equal one is a draw. The server runs the game and moves silver and items; this window invites
// and answers invitations, sends the stakes and the player's steps, rolls the dice along their
// paths and tells the results. The left half belongs to the opponent, the right to the player.
#include <array>
#include <cstdint>
#include <string>

#include "gameui/item_image.h"
#include "ui/form.h"

namespace qel {

class Twb_Button;

// A stake place of the duel window: tags 1..16 the player's, 17..32 the opponent's.
class Tk_2PBettingImage : public TItemImage {
 public:
  using TItemImage::TItemImage;
};

class Tk_2PBettForm : public Twb_Form {
 public:
  static constexpr int kSlot = 41;
  static constexpr int kTableSlot = 42;  // the dice table's slot, which an answer must find free
  static constexpr int kPlaces = 16;
  static constexpr std::uint32_t kPromptMs = 5000;
  static constexpr std::uint32_t kShowThrowMs = 5000;
  static constexpr std::uint32_t kResultMs = 8000;

  Tk_2PBettForm();

  // The server opens the duel (code 70 group 1 sub-code 2, after the sub-code).
  static void Open(std::string& payload);
  // Closes the duel; with notify the prompt line says the opponent left.
  static void Close(bool notify);
  // An invitation from a character on the map (sub-code 1).
  static void Invited(std::uint32_t inviter);
  static void AnswerInvitation(bool yes, std::uint32_t inviter);

  void LoadOpponent();
  // The first free place 1..16 of a side (1 the player, 2 the opponent), 0 when all are taken.
  int FindFreePlace(int side) const;
  void ShowStakedItem(int side, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes, int bagSlot, int place);
  // The in-game messages (sub-codes 3, 5 to 11, 13 to 15).
  void HandleMessage(int sub, std::string& payload);
  // An item dropped from the bag on a place of the player: `bagIndex` the bag entry (0-based).
  void PutBagItem(int tag, int bagIndex);
  void StakeItem(int place, int side, int bagSlot, int count, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes);
  void AskItemCount(int place, int bagIndex, int largest, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes);
  void ItemCountTyped(bool ok, int value);

  void LockStakes();
  void Leave();
  void ConfirmStakes();
  void Throw();
  void AskSilver();
  void SilverTyped(bool ok, int value);

  void StartRoll(int side);
  void AimDie(int die);
  void StepDie(int die);
  void ResetRound();
  bool DieAtRest(int die) const { return WaypointIndex[static_cast<std::size_t>(die)] > 10; }

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The result picture's name for the totals (empty for a draw, whose caption says so).
  std::string ResultPicture() const;

  std::uint32_t Opponent = 0;
  std::string OpponentName;
  std::array<std::uint8_t, 8> OpponentLook{};
  std::uint8_t Host = 0;
  std::uint8_t State = 0;
  std::uint8_t RollingSide = 0;
  bool Animating = false;
  bool MayThrow = false;
  std::uint32_t OwnSilver = 0, OpponentSilver = 0;
  bool OwnLocked = false, OpponentLocked = false;
  std::uint8_t OwnItems = 0, OpponentItems = 0;
  std::uint16_t StakedWeight = 0, OpponentWeightLimit = 0;
  std::array<std::uint8_t, 3> OwnDice{}, OpponentDice{};
  std::uint8_t OwnTotal = 0, OpponentTotal = 0;
  std::uint8_t Sent = 0;
  std::array<std::array<double, 2>, 3> DiePos{}, DieDir{};
  std::array<std::uint8_t, 3> WaypointIndex{}, RollingFace{}, FaceToggle{0, 1, 2};
  std::array<std::uint32_t, 3> DieStepAt{};
  std::uint32_t AnimationPassAt = 0;
  std::array<std::uint16_t, 6> Counters{};  // opponent wins, losses, games; player wins, losses, games
  std::uint32_t RestAt = 0, ResultAt = 0, PromptAt = 0;
  bool PromptShown = false;
  std::uint32_t CountdownStart = 0, CountdownEnd = 0;
  struct Pending {
    std::uint16_t itemId = 0;
    std::array<std::uint8_t, 3> bytes{};
    int place = 0;
    int bagIndex = -1;
  } PendingStake;

  std::array<Tk_2PBettingImage*, 2 * kPlaces> Places{};
  Twb_Button* GoButton = nullptr;
  Twb_Button* LockButton = nullptr;
  Twb_Button* YesButton = nullptr;
  Twb_Button* NoButton = nullptr;
  Twb_Button* SilverButton = nullptr;

 private:
  void Results(int sub, std::string& payload);
  void StepAnimation();
  void DrawDice();
};

// The open duel; null when no duel runs.
inline Tk_2PBettForm* g_2PBettForm = nullptr;
void Bett2PForm_FreeAll();
// Code 70 group 1: the sub-code and the fields after it.
void Bett2P_Receive(int sub, std::string& payload);

}  // namespace qel
