#pragma once
// The context menu of the contact lists and of chat speakers: delete an entry, write its note,
// switch a friend's channel or a blacklisted name's refusal, or file a chat speaker as friend or
// blacklisted name. The opener fills and places it and arms the cursor's pick with Choose, so the
// next click anywhere chooses the item under the mouse (or nothing).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace qel {

class Tk_ListCtForm : public Twb_Form {
 public:
  static constexpr std::uint8_t kNone = 255;
  enum Kind : std::uint8_t { kFriend = 0, kBlacklisted = 1, kSworn = 2, kSpeaker = 4 };

  // 85 x 120, hidden.
  Tk_ListCtForm();

  void Draw() override;
  // While visible: the drawing and hit test; the menu hides itself once the pick has ended.
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The items of a kind (flag: the entry's friend-channel or refuse flag); friends and blacklist
  // take the name at top + position of the contact window's list, a speaker the given name, a
  // sworn brother keeps the last name.
  void Fill(int kind, int position, std::string_view name, int flag, int top);
  // The pick's answer: the item under the mouse, by kind; then the menu hides and forgets.
  void Choose();
  // Item row under the mouse, -1 outside.
  int RowAtMouse() const;
  int RowHeight() const;

  std::uint8_t MenuKind = kNone;
  int Position = -1;
  int TopIndex = -1;
  std::string EntryName;
  std::vector<std::string> Items;

 private:
  void Reset();
  void ChooseSpeaker(int row);
  int backPic_ = -1;
};

// Null outside the game stage.
inline Tk_ListCtForm* g_ListCtForm = nullptr;

}  // namespace qel
