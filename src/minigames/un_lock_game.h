#pragma once
// The lock-picking game (types 2 and 12): three doors and two keys on a full-screen background; one
// key and one door are secretly the right ones. The player picks a key, presses a door to fill the
// charge bar, switches to the open-door cursor with the right button and opens with the left. The
// right key on the right door wins; anything else, or the end of the 60 seconds, loses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/rect.h"
#include "media/plain_pic.h"
#include "minigames/man.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

class Tj_UnLockGame : public TSmallGame {
 public:
  enum : std::uint8_t { kHelp = 0, kPlaying = 1, kWon = 3, kWrongLock = 4, kTimeUp = 5, kResultShown = 6 };
  static constexpr int kKeyCursor = 30, kOpenDoorCursor = 17, kDefaultCursor = 96;
  static constexpr int kBarRows = 177;

  explicit Tj_UnLockGame(std::uint8_t hard);

  void Draw() override;
  void Update() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  void Close() override;

  void Setup();
  void HelpClosed();
  // Starts the game (state 0) or judges the lock (state 1).
  void Open();
  void EndNoticeClosed();

  // --- fields, in order ---
  std::uint16_t PressesNeeded = 250;
  Twb_PlainPic Background;
  std::array<std::unique_ptr<TB_Man>, 2> KeyPics;
  std::unique_ptr<TB_Man> FullBar, EmptyBar;
  std::uint8_t RightKey = 0;
  std::uint8_t RightDoor = 0;
  std::uint16_t Presses = 0;
  std::array<TRect, 3> DoorRect{};
  std::array<TRect, 2> KeyRect{};
  std::uint8_t ChosenKey = 3;
  std::array<std::uint8_t, 3> DoorSelected{};
  std::uint8_t State = kHelp;
  std::int32_t Deadline = 60;
  std::int32_t SecondsLeft = 0;
  std::int32_t NowSeconds = 0;
  std::string EndText;
  // Rows of the empty bar drawn over the full one.
  std::int32_t EmptyRows = kBarRows;

 private:
  SmallGame_ArchiveHold archive_;
};

inline Tj_UnLockGame* g_UnLockGame = nullptr;

}  // namespace qel
