#pragma once
// The own team's panel, which is also the store of the own team: the leader's number (0 = no
// team) and up to six member portraits in joining order, each with a hit-point bar and, under the
// mouse, the member's name and state icons; beside them the own position, the map name and the
// game calendar. It collapses to a narrow strip, is dragged, and docks into the heads-up frame.
// Null until the heads-up manager creates it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/se_mobile_form.h"

namespace qel {

// One member's portrait.
class Tse_TeamMember : public Twb_Image {
 public:
  explicit Tse_TeamMember(Twb_GrBasic* parent = nullptr);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // Makes the member the chat bar's whisper partner (not the own character).
  void DoDblClick() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // The bar under the portrait: Hp * 30 / MaxHp pixels of "TimeLeft" over "TimeLeftF".
  void DrawHpBar(int x, int y) const;
  static int HpBarWidth(std::uint16_t hp, std::uint16_t maxHp);
  void Clear();
  // Mode 0 clears the ten states; mode 1 puts the state into the first entry that is free or
  // holds it already.
  void AddState(std::uint8_t mode, std::uint8_t state);

  std::uint16_t FrameColour = 0;
  std::uint16_t BoxColour = 0;
  std::array<std::uint8_t, 10> States{};
  std::int32_t Number = 0;  // 0 = portrait not in use
  std::string Name;
  std::array<std::uint8_t, 8> Look{1, 1, 1, 1, 1, 1, 1, 1};
  std::uint16_t Hp = 0;
  std::uint16_t MaxHp = 0;
  std::uint8_t Level = 0;
};

class TSe_Team : public TSe_MobileForm {
 public:
  TSe_Team();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // The strips at either edge collapse or expand the panel (not while docked).
  void DoRightButtonDown(int shift, int x, int y) override;

  // The saved collapsed state and position (settings block 32353, 32287 and 32291).
  void RestoreLayout();
  // The frame and edge pictures of the interface style.
  void RefreshPictures();
  void SetDocked(bool docked);
  // Collapsed: 23 wide (keepRight keeps the right edge in place); expanded: 238 wide.
  void SetCollapsed(bool collapsed, bool keepRight);

  int IndexOfMember(std::int32_t number) const;
  int FirstFreeMember() const;
  void ClearMembers();
  // The next free portrait of six, with the man's name and look when he is on this map; nothing
  // when all are taken or the number is a member already.
  void AddMember(std::int32_t number, std::uint8_t level);
  void RemoveMember(std::int32_t number);
  void SetMemberHp(std::int32_t number, std::uint16_t hp, std::uint16_t maxHp);
  // The member states of a team message: a count, then per entry the number, ten flags and an
  // extra state (d + 10).
  void ApplyMemberStates(std::string& payload);

  // The texts beside the portraits.
  static std::string PositionText(std::int32_t x, std::int32_t y);
  static std::string CalendarText(std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t quarter);

  std::int32_t StickLPic = -1;
  std::int32_t StickRPic = -1;
  std::int32_t FramePic = -1;
  std::array<std::int32_t, 17> StatePics{};
  std::int32_t LeaderNo = 0;
  std::string LeaderName;
  std::array<Tse_TeamMember*, 6> Members{};
  int MemberCount = 0;
  bool Docked = false;
};

inline TSe_Team* g_Team = nullptr;

}  // namespace qel
