#pragma once
// The treasure boxes of the current map. The server sends the map's list of boxes and reports
// every opening; each box is a map object with its own sprite that the player clicks to ask the
// server to open it. An opened box shows its open look and goes a second later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

class TB_NowBox : public TObject {
 public:
  static constexpr std::uint16_t kClosedLook1 = 40013;
  static constexpr std::uint16_t kClosedLook2 = 40014;
  static constexpr std::uint8_t kSpriteKind = 4;
  // Farther than 100 pixels (squared) the box cannot be opened.
  static constexpr std::int64_t kReach2 = 10000;

  // A box off the map (no sprite).
  TB_NowBox() = default;
  // Fills the fields and places the box's sprite (key = number) in the map-object container.
  TB_NowBox(std::uint16_t number, std::uint16_t x, std::uint16_t y, std::uint8_t locked, std::uint16_t look);
  // The window manager forgets the box; the sprite goes with the list position (RemoveOpened).
  ~TB_NowBox() override;

  // The left press on the box: refused with its text when opened, too far or locked; otherwise the
  // open request. The box changes only when the server reports the opening.
  void OnLeftPress(int shift, int x, int y);
  void OnHover(int shift, int x, int y) {}
  // The caption beside the mouse while the box is the map object under it.
  void DrawCaption(int mouseX, int mouseY) const;

  std::uint16_t Number = 0;  // 1-based place in the box list; the key of its sprite
  std::uint16_t X = 0;       // map pixels
  std::uint16_t Y = 0;
  std::uint8_t Locked = 0;   // 1: opening needs the lock-picking skill
  std::uint8_t Opened = 0;   // 1 once the server reported it opened
  std::uint16_t Look = 0;    // 40013 or 40014 while closed
  std::int32_t SpriteSlot = -1;
  std::uint32_t OpenedAt = 0;  // game clock (ms) of the opening
  std::string Caption;
};

class TB_BoxManage : public TObject {
 public:
  static constexpr std::size_t kMaxBoxes = 255;
  // An opened box stays this long before it goes.
  static constexpr std::uint32_t kOpenedStayMs = 1000;

  ~TB_BoxManage() override;
  // Empties the list (sprites removed).
  void Clear();
  // Appends box Count + 1; RangeError past 255 boxes.
  TB_NowBox& AddBox(std::uint16_t x, std::uint16_t y, std::uint8_t locked, std::uint16_t look);
  // The 0-based list index of the box standing at (x, y), or -1.
  int FindAt(std::uint16_t x, std::uint16_t y) const;
  TB_NowBox* At(int index) const;
  // Switches box i (0-based) to its open look; locked 0, opened 1, stamped with the game clock.
  void MarkOpened(int index);
  // Frees the boxes opened more than a second ago; their positions stay empty, later boxes keep
  // their numbers. Once a frame after the scene is drawn.
  void RemoveOpened();
  bool HoldsBoxes() const { return Count != 0; }

  std::vector<std::unique_ptr<TB_NowBox>> Boxes;  // null = removed
  std::uint8_t Count = 0;
};

// Made when the game stage's world begins; null outside it.
inline TB_BoxManage* g_BoxManage = nullptr;

}  // namespace qel
