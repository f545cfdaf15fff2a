#pragma once
// The cart-crossing game (types 4 and 14): the player's figure starts at the bottom of the screen
// and must reach the city gate at the top within 60 seconds, crossing four lanes of endless carts
// with the arrow keys. Touching a cart or running out of time loses. Level 2 runs the carts faster.
#include <array>
#include <cstdint>
#include <memory>

#include "common/rect.h"
#include "media/plain_pic.h"
#include "minigames/man.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

class Tok_game4_car : public TSmallGame {
 public:
  static constexpr int kLanes = 4, kCarts = 14;
  static constexpr std::uint16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kQuit = 75;
  // Lane pictures: frame size, then the hit rectangles of the left- and right-running picture.
  static const std::array<int, kLanes> kSpacing;
  static const std::array<std::array<int, kLanes>, 2> kSpeeds;

  Tok_game4_car();

  void Draw() override;
  void DoKeyDown(std::uint16_t& key, int shift) override;
  void DoKeyUp(std::uint16_t& key, int shift) override;
  void Close() override;
  void Start();
  void Respawn(int lane, int cart);
  // Whether a screen point lies in a hit rectangle of lane L's cart standing at (x, y).
  bool HitsCart(int lane, int cartX, int cartY, int px, int py) const;

  // --- fields, in order ---
  std::array<std::int32_t, 4> KeyHeld{};
  std::array<std::int32_t, 4> KeyStep{-5, -5, 5, 5};
  std::uint8_t Hit = 0;
  std::uint8_t Started = 0;
  std::array<std::int32_t, kLanes> LaneY{};
  std::array<std::uint8_t, kLanes> LaneLeft{};
  std::int32_t Outcome = 1;
  std::uint32_t OutcomeTime = 0;
  Twb_PlainPic Background;
  std::unique_ptr<TB_Man> Player;
  std::array<std::array<std::unique_ptr<TB_Man>, 2>, kLanes> Carts;  // [lane][0 left, 1 right]
  std::array<std::array<std::array<std::int32_t, 2>, kCarts>, kLanes> CartPos{};
  std::array<std::array<std::int32_t, 2>, 8> HitPoints{};
  std::int32_t PlayerX = 350, PlayerY = 500;
  std::uint32_t StartTime = 0;
  std::int32_t TimeLeft = 60;
  std::array<std::int32_t, kLanes> LaneSpeed{};
  std::int32_t Level = 1;

 private:
  SmallGame_ArchiveHold archive_;
};

inline Tok_game4_car* g_Game4Car = nullptr;

}  // namespace qel
