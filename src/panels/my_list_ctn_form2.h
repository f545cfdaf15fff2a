#pragma once
// The contact window: the player's relations, one page each: friends, blacklist and sworn brothers
// (kept in the per-character settings, 50 each, with a note per entry) and militia comrades and
// faction members (from the server). The player adds names by picking a character on the map or
// by typing one, opens the context menu of an entry with the right button, makes a contact the
// whisper target with a double click, and sets the status shown to friends. It sits in the chat
// area of the settings and is not dragged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_Editor;
class Twb_ScrollButton;
class Tk_WugonLabel2;

struct TLegionMemberRec;

class Tk_MyListCtnForm2 : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 332;
  static constexpr int kHeight = 244;
  static constexpr int kRows = (kHeight - 90) / 17;  // 9
  static constexpr int kMaxEntries = 50;
  static constexpr int kThumbStart = 40;
  static constexpr int kThumbEnd = 164;
  static constexpr int kStatuses = 6;
  enum Page : std::uint8_t { kFriends = 0, kBlacklist = 1, kSworn = 2, kMilitia = 3, kFaction = 4 };

  // The window (hidden, window slot 15) with its buttons, tabs, name field and thumb.
  Tk_MyListCtnForm2();

  void Draw() override;
  // While visible: the chat-area position, the drawing, the hit test, the status view or the
  // list, the children.
  void Update(Twb_MenuHandler& handler) override;
  // The entry under the mouse becomes the whisper target.
  void DoDblClick() override;
  // In the status view the row under the mouse becomes the chosen status; a chosen status is sent
  // again with every left press on the window.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // The context menu of the entry under the mouse (friends, blacklist and sworn brothers).
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override {}
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // Turns to a page (nothing when its button is already selected); the militia and faction pages
  // ask the server for their lists the first time.
  void SelectPage(int page);
  // True when the name may not join the current page; the reason goes to the prompt line.
  bool RefuseName(std::string_view name);
  // Appends the name to the current page's list and stores it in its settings slot.
  void AddName(std::string_view name);
  // The server's answer to a friend (kind 1) or blacklist (kind 2) request: result 1 added,
  // 2 no such character.
  void ConfirmListEdit(int kind, int result, std::string_view name);
  // The answer to a sworn-brother invitation by the character of that name on the map.
  void AnswerSwornInvite(bool yes, std::string_view name);
  // The server ended the brotherhood with that name: its slot and note leave the table.
  void RemoveSworn(std::string_view name);
  // The three lists again from the settings' filled slots; slots after the first empty one of a
  // table are emptied.
  void ReloadLists();
  // Records {32-bit character number, state byte} to the end: the friends' statuses.
  void SetOnlineStates(std::string& payload);
  // Asks the server for the statuses of the friends the player directory knows.
  void QueryFriendStates();
  // Operation 0: the comrade list from records {length, name, online byte}; 1: the entry equal to
  // the whole payload leaves.
  void UpdateMilitiaList(std::string_view payload, int operation);
  // The first comrade of that name takes the online value; an empty list changes nothing.
  void SetMilitiaOnline(std::string_view name, bool online);
  // The online bytes of the current page's entries from the player directory.
  void RefreshOnline();

  // Row 0..8 under the mouse, -1 outside the list.
  int RowAtMouse() const;
  // The entry shown in a row (the online filter skips entries that are not online), -1 for none.
  int EntryOfRow(int row) const;
  // Whether the entry of the current page counts as online.
  bool EntryOnline(int entry) const;
  // The entry's name on the current page.
  std::string EntryName(int entry) const;
  // The entries of the current page.
  int PageCount() const;

  // 1 pick a character on the map, 2 type a name.
  void StartAdd(int mode);
  void AddPicked(TObject* target);
  void AddTyped();
  void ToggleStatusView();
  // 1 all entries, 2 online entries only.
  void SetFilter(int mode);
  void LineUp();
  void LineDown();
  void PlaceThumb();
  void OnThumbMoved();
  // The answer to the context menu's delete question for the entry at top + position.
  void ConfirmRemove(bool yes, int position);

  std::uint8_t CurrentPage = kFriends;
  // Friends, blacklist and sworn brothers (mirroring their tables' filled slots), militia comrades.
  std::array<std::vector<std::string>, 4> Lists;
  // The online byte of each militia comrade, in step with Lists[kMilitia].
  std::vector<std::uint8_t> MilitiaOnline;
  // The faction page reads the faction member directory that the faction data fills (entry e of
  // the page is its record e + 1).
  static int FactionCount();
  static const TLegionMemberRec& FactionMember(int entry);
  int EntryCount = 0;
  int TopEntry = 0;
  std::uint8_t Filter = 0;
  std::uint8_t AddingByName = 0;
  std::uint8_t StatusView = 0;
  // The statuses of friends 0..48 (0 none or offline, 1..6 the friend's status).
  std::array<std::uint8_t, kMaxEntries - 1> FriendStates{};
  std::uint8_t ChosenStatus = 0;

  Twb_Button* LineUpButton = nullptr;
  Twb_Button* LineDownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::array<Tk_WugonLabel2*, 5> PageButtons{};
  Tk_WugonLabel2* AllTab = nullptr;
  Tk_WugonLabel2* OnlineTab = nullptr;
  Tk_WugonLabel2* PickTab = nullptr;
  Tk_WugonLabel2* TypeTab = nullptr;
  Twb_Editor* NameField = nullptr;
  Twb_Button* StatusButton = nullptr;

 private:
  void DrawList(Twb_MenuHandler& handler);
  void DrawStatusView();
  void StopTyping();
  void PlaceNameField();
  void Prompt(const std::string& text) const;
  // The (n + 1)-th online entry counted from the top entry, -1 when there is none.
  int NthOnlineFromTop(int n) const;

  int backPic_ = -1;
  int editFieldPic_ = -1;
  int checkPic_ = -1;
  std::array<int, kStatuses> statePics_{};
};

// Null outside the game stage.
inline Tk_MyListCtnForm2* g_MyListCtnForm2 = nullptr;

}  // namespace qel
