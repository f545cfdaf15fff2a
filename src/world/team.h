#pragma once
// The own team's panel, which is also the store of the own team: the leader's number (0 = no
// team) and up to six member portraits in joining order. Null until the panel is created.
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
  using Twb_Image::Twb_Image;
  std::int32_t Number = 0;  // 0 = portrait not in use
  std::uint8_t Level = 0;
  std::uint16_t Hp = 0;
  std::uint16_t MaxHp = 0;
  std::array<std::uint8_t, 10> Marks{};
};

class TSe_Team : public TSe_MobileForm {
 public:
  // The member's index 0..5, or -1.
  int IndexOfMember(std::int32_t number) const {
    for (int i = 0; i < MemberCount && i < 6; ++i) {
      const Tse_TeamMember* m = Members[static_cast<std::size_t>(i)];
      if (m && m->Number == number) return i;
    }
    return -1;
  }

  // The saved collapsed state and position (settings block 32353, 32287 and 32291).
  void RestoreLayout();
  // Docked: expanded, 238 wide, at the bottom-left corner (x 4); free: 238 wide, x -4.
  void SetDocked(bool docked);
  // Runs the portraits and adds to the window manager's HUD count.
  void Update(Twb_MenuHandler& handler) override {
    if (!Visible) return;
    UpdateChildren(handler);
    ++handler.HudDrawCount;
  }

  bool Docked = false;
  // The store operations of the team messages; the portraits' pictures and the overview map's
  // dots are filled elsewhere.
  void Clear() {
    LeaderNo = 0;
    LeaderName.clear();
    for (Tse_TeamMember* m : Members)
      if (m) Reset(*m);
    MemberCount = 0;
  }
  // The next free portrait of six; nothing when all are taken or the member is there.
  void AddMember(std::int32_t number, std::uint8_t level) {
    if (MemberCount >= 6 || IndexOfMember(number) >= 0) return;
    Tse_TeamMember*& slot = Members[static_cast<std::size_t>(MemberCount)];
    if (!slot) slot = new Tse_TeamMember(this);
    slot->Number = number;
    slot->Level = level;
    ++MemberCount;
  }
  void RemoveMember(std::int32_t number) {
    const int i = IndexOfMember(number);
    if (i < 0) return;
    for (int k = i; k + 1 < MemberCount; ++k) CopyMember(*Members[static_cast<std::size_t>(k)], *Members[static_cast<std::size_t>(k + 1)]);
    Reset(*Members[static_cast<std::size_t>(MemberCount - 1)]);
    --MemberCount;
  }
  void SetMemberHp(std::int32_t number, std::uint16_t hp, std::uint16_t maxHp) {
    if (const int i = IndexOfMember(number); i >= 0) {
      Members[static_cast<std::size_t>(i)]->Hp = hp;
      Members[static_cast<std::size_t>(i)]->MaxHp = maxHp;
    }
  }

  std::string LeaderName;
  std::int32_t LeaderNo = 0;
  std::array<Tse_TeamMember*, 6> Members{};
  int MemberCount = 0;

 private:
  static void CopyMember(Tse_TeamMember& to, const Tse_TeamMember& from) {
    to.Number = from.Number;
    to.Level = from.Level;
    to.Hp = from.Hp;
    to.MaxHp = from.MaxHp;
    to.Marks = from.Marks;
  }
  static void Reset(Tse_TeamMember& m) {
    m.Number = 0;
    m.Level = 0;
    m.Hp = m.MaxHp = 0;
    m.Marks = {};
  }
};

inline TSe_Team* g_Team = nullptr;

}  // namespace qel
