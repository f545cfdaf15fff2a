#pragma once
// Speech balloons: short lines spoken by a character, shown in a balloon with the speaker's face
// beside it over the scene for a few seconds. A speaker has at most one balloon; a new line from
// the same speaker replaces the old one and restarts its time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

struct TWarTalkRec {
  std::uint8_t Kind = 0;  // 0 plain, 1 bright (additive), 2 and above: an NPC's face by the key
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::array<std::uint8_t, 8> Face{};
  std::uint32_t Key = 0;
  std::string Name;  // at most 16 bytes
  std::string Text;  // at most 60 bytes
  std::uint32_t Start = 0;
  std::uint32_t Duration = 0;
};

// The size of a balloon for a text length: half-width, half-height and the shift of its corners.
struct TWarTalkSize {
  int HalfWidth = 0, HalfHeight = 0, Shift = 0;
};
TWarTalkSize WarTalk_SizeOf(std::size_t textBytes);

class Tk_ShowWarTalk : public TObject {
 public:
  static constexpr std::size_t kNameBytes = 16, kTextBytes = 60, kMaxRecords = 255;
  static constexpr std::uint16_t kBrightColour = 2047, kPlainColour = 21, kSecondColour = 31;

  // Looks up the balloon pictures; no balloons.
  Tk_ShowWarTalk();

  void Say(std::int32_t x, std::int32_t y, std::uint32_t key, const std::array<std::uint8_t, 8>& face,
           const std::string& name, const std::string& text, std::uint32_t duration, std::uint8_t kind);
  int FindSpeaker(std::uint32_t key) const;
  void Remove(int index);
  // Once a frame: drops the balloons whose time is up and draws the others into the work picture.
  void Draw();

  std::uint16_t TextColour = kBrightColour;
  std::uint16_t SecondColour = kSecondColour;
  std::uint8_t Count = 0;
  std::vector<TWarTalkRec> Balloons;
  std::array<int, 5> PicIds{};

 private:
  void DrawBalloon(const TWarTalkRec& rec);
};

// Null until the game is entered.
inline Tk_ShowWarTalk* g_ShowWarTalk = nullptr;

}  // namespace qel
