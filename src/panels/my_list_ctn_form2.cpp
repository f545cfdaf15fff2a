/*
 * Runs the contact window: three contact lists kept in step with the saved contact tables, a
 * militia list filled from message payloads, and a faction page that reads the shared member
 * records. CurrentPage decides which of them the drawing, the mouse handlers and the add and
 * remove paths work on, while TopEntry and EntryCount hold the scroll state. A picked or typed
 * name first passes RefuseName and is then stored by AddName or sent off as a request. Update
 * moves the window to the chat area on each pass, draws its frame and then either the status
 * choices or the list.
 */
#include "panels/my_list_ctn_form2.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/chat_settings.h"
#include "panels/command_button.h"
#include "panels/contact_texts.h"
#include "panels/list_ct_form.h"
#include "panels/message_show_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace {

// The texts are Big5 bytes written as hex escapes. A literal is split where the next plain
// character is itself a hex digit, such as "b", because the escape would otherwise swallow it.
constexpr const char* kNotSelf = "\xA4\xA3\xA5i\xB3]\xA6\xDB\xA4v\xAC\xB0\xA6W\xB3\xE6";  // 不可設自己為名單
constexpr const char* kSetFailed = "\xB3]\xA9w\xA5\xA2\xB1\xD1";                           // 設定失敗
// Indexed by the page that is full.
constexpr const char* kListFull[3] = {
    "\xA6n\xAA\x42\xA4\xCD\xA4H\xBC\xC6\xA4w\xBA\xA1",   // 好朋友人數已滿
    "\xB6\xC2\xA6W\xB3\xE6\xA4H\xBC\xC6\xA4w\xBA\xA1",  // 黑名單人數已滿
    "\xB5\xB2\xAB\xF4\xA4H\xBC\xC6\xA4w\xBA\xA1"};      // 結拜人數已滿
// Indexed by the list in which the name was found, which need not be the current page.
constexpr const char* kAlready[3] = {
    "\xB9\xEF\xA4\xE8\xA4w\xACO\xA6n\xA4\xCD",                  // 對方已是好友
    "\xB9\xEF\xA4\xE8\xAC\xB0\xB6\xC2\xA6W\xB3\xE6\xA6\xA8\xAD\xFB",  // 對方為黑名單成員
    "\xB9\xEF\xA4\xE8\xA4w\xACO\xB5\xB2\xAB\xF4\xA5S\xA7\xCC"};      // 對方已是結拜兄弟
constexpr const char* kMyListCtnForm2NoSuchCharacter = "\xA6\xB9\xA4H\xAA\xAB\xA4\xA3\xA6s\xA6""b";  // 此人物不存在
constexpr const char* kMyListCtnForm2NotOnline =
    "\xBF\xEF\xBE\xDC\xB9\xEF\xB6H\xA4\xA3\xA6" "b\xBDu\xA4W";  // 選擇對象不在線上
constexpr const char* kMyListCtnForm2TalkingTo = "\xA5\xE6\xBD\xCD\xB9\xEF\xB6H\xAC\xB0";  // 交談對象為
constexpr const char* kFull = "\xA4H\xBC\xC6\xA4w\xBA\xA1";                  // 人數已滿
constexpr const char* kMyListCtnForm2PickPlayer =
    "\xBD\xD0\xC2I\xBF\xEF\xB1\xFD\xBF\xEF\xBE\xDC\xAA\xB1\xAE" "a";  // 請點選欲選擇玩家
constexpr const char* kNoSwornHere = "\xA6\xB9\xA6""a\xA4\xA3\xA5i\xB5\xB2\xAB\xF4";             // 此地不可結拜
constexpr const char* kNotInTemple = "\xB9\xEF\xA4\xE8\xA4\xA3\xA6""b\xA6x\xBCq\xA4\xA4";         // 對方不在寺廟中
constexpr const char* kOverLimit = "\xB6W\xB9L\xA4H\xBC\xC6\xA4W\xAD\xAD";                       // 超過人數上限
constexpr const char* kArmyWord = "\xADx";                                                       // 軍
// The pictures of the friend statuses 1..6.
constexpr const char* kStatePics[Tk_MyListCtnForm2::kStatuses] = {"icqImg2", "icqImg5", "icqImg6",
                                                                  "icqImg4", "icqImg3", "icqImg1"};
constexpr std::uint16_t kTextColour = 0x0841;
constexpr std::uint16_t kRowHighlight = 0xFD55;
constexpr int kPrivateChannel = 3;

// Pages 0 to 2 are backed by the contact tables. The militia and faction pages have other sources,
// so code that touches a table slot or indexes the three-element text arrays asks this first.
bool IsContactPage(int page) { return page >= 0 && page <= 2; }

// Character numbers the contact lists refuse.
bool IsRefusedNumber(std::int32_t number) { return number >= 80 && number <= 500; }

// A temple: the own map's sub-scene 6.
bool InTemple() { return g_Role && MapSubScene(g_Role->MapNo) == 6; }

// Turns typed GB text into Big5 in the simplified Chinese locale and leaves it alone otherwise.
// AddTyped applies it to names it sends or searches for.
std::string MyListCtnForm2Shown(std::string_view typed) {
  return Locale_IsSimplifiedChinese() ? Big5_FromGB(std::string(typed)) : std::string(typed);
}

// Gives a negative index for a name that is not in the player directory and also when there is no
// directory. Callers rely on this: an index of 0 or more means g_PlayerManager exists, so they use
// it without another null check.
int DirectoryIndex(std::string_view name) { return g_PlayerManager ? g_PlayerManager->IndexOfName(name) : -1; }

// In the simplified Chinese locale the picture name gets an "s" appended, so "NaneC0" becomes
// "NaneC0s"; each label picture needs both variants.
Tk_WugonLabel2* MakeLabel(Tk_MyListCtnForm2* owner, int tag, int x, int y, int w, const std::string& picture) {
  auto* label = new Tk_WugonLabel2(owner);
  label->Tag = tag;
  label->SetBounds(x, y, w, 21);
  label->SetPictureId(Ui_FindPicId(Locale_IsSimplifiedChinese() ? picture + "s" : picture));
  return label;
}

}  // namespace

Tk_MyListCtnForm2::Tk_MyListCtnForm2() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  WindowSlot = 15;
  TextColor = kTextColour;
  backPic_ = Ui_FindPicId("comcaf");
  editFieldPic_ = Ui_FindPicId("EditField");
  checkPic_ = Ui_FindPicId("Check1");
  for (int i = 0; i < kStatuses; ++i) statePics_[static_cast<std::size_t>(i)] = Ui_FindPicId(kStatePics[i]);
  LineUpButton = new Twb_Button(this);
  LineUpButton->SetBounds(300, 30, 10, 10);
  LineUpButton->SetPictureId(Ui_FindPicId("cb54"));
  LineUpButton->OnClick = [this] { LineUp(); };
  LineDownButton = new Twb_Button(this);
  LineDownButton->SetBounds(300, 176, 10, 10);
  LineDownButton->SetPictureId(Ui_FindPicId("cb44"));
  LineDownButton->OnClick = [this] { LineDown(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(300, kThumbStart, 9, 10);
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetMinPos(kThumbStart);
  Thumb->SetMaxPos(kThumbEnd);
  Thumb->OnMove = [this] { OnThumbMoved(); };
  for (int n = 0; n < 5; ++n) {
    Tk_WugonLabel2* page = MakeLabel(this, n, 30, 60 + 20 * n, 49, "NaneC" + std::to_string(n));
    // The label's Tag is its page number, which is what SelectPage receives. The filter and add
    // tabs below ignore their tag and pass a fixed mode instead.
    page->OnPress = [this](int tag, int) { SelectPage(tag); };
    PageButtons[static_cast<std::size_t>(n)] = page;
  }
  // Marked directly, because SelectPage does nothing for a page whose button is already selected.
  PageButtons[0]->SetSelected(true);
  AllTab = MakeLabel(this, 1, 32, 193, 59, "lisbt1");
  AllTab->OnPress = [this](int, int) { SetFilter(1); };
  AllTab->SetSelected(true);
  OnlineTab = MakeLabel(this, 2, 102, 193, 59, "lisbt2");
  OnlineTab->OnPress = [this](int, int) { SetFilter(2); };
  PickTab = MakeLabel(this, 1, 172, 193, 59, "lisbt3");
  PickTab->OnPress = [this](int, int) { StartAdd(1); };
  TypeTab = MakeLabel(this, 2, 242, 193, 59, "lisbt4");
  TypeTab->OnPress = [this](int, int) { StartAdd(2); };
  NameField = new Twb_Editor(this);
  NameField->SetBounds(100, 36, 140, 16);
  NameField->SetMaxLength(16);
  NameField->SetFontSize(0);
  NameField->SetTextColor(0xFFFF);
  NameField->CaretPicId = Ui_FindPicId("cb3");
  NameField->OnEnter = [this] { AddTyped(); };
  StatusButton = new Twb_Button(this);
  StatusButton->SetBounds(37, 164, 40, 22);
  StatusButton->SetPictureId(Ui_FindPicId("m_nownind"));
  StatusButton->OnClick = [this] { ToggleStatusView(); };
  SetVisible(false);
}

void Tk_MyListCtnForm2::Prompt(const std::string& text) const {
  PromptLine_Show(text, 0);
}

// Member records start at index 1, so a vector of 11 holds 10 members. The smaller of that and
// LegionMemberCount counts: with a LegionMemberCount of 12 and 11 elements the result is 10. An
// empty vector would give -1 and is raised to 0.
int Tk_MyListCtnForm2::FactionCount() {
  const auto received = static_cast<std::int32_t>(LegionMembers.size()) - 1;
  return std::max(0, std::min(LegionMemberCount, received));
}

// Entry 0 is record 1. An entry outside the current count throws RangeError, so callers compare
// with FactionCount or PageCount first.
const TLegionMemberRec& Tk_MyListCtnForm2::FactionMember(int entry) {
  if (entry < 0 || entry >= FactionCount()) throw RangeError("faction member " + std::to_string(entry));
  return LegionMembers[static_cast<std::size_t>(entry) + 1];
}

// Counts what the current page really holds at this moment, whereas EntryCount is a stored copy
// that the list changes have to refresh.
int Tk_MyListCtnForm2::PageCount() const {
  if (CurrentPage == kFaction) return FactionCount();
  if (CurrentPage > kFaction) return 0;
  return static_cast<int>(Lists[CurrentPage].size());
}

std::string Tk_MyListCtnForm2::EntryName(int entry) const {
  if (entry < 0 || entry >= PageCount()) return {};
  if (CurrentPage == kFaction) return FactionMember(entry).Name;
  return Lists[CurrentPage][static_cast<std::size_t>(entry)];
}

// Each kind of page has its own source: the faction record's flag, presence in the player
// directory for the militia, and for the contact pages the table byte that RefreshOnline last
// wrote. A contact page is therefore only as current as the last RefreshOnline.
bool Tk_MyListCtnForm2::EntryOnline(int entry) const {
  if (entry < 0 || entry >= PageCount()) return false;
  if (CurrentPage == kFaction) return FactionMember(entry).Online != 0;
  if (CurrentPage == kMilitia) return DirectoryIndex(EntryName(entry)) >= 0;
  return entry < ContactTables::kSlots && g_GameSets && ContactTables::Online(*g_GameSets, CurrentPage, entry) != 0;
}

// Counts n down on online entries only, starting at TopEntry. With TopEntry 2 and entries 3, 5 and
// 6 online, n = 1 passes over 3 and returns 5. This is the order in which DrawList fills its rows
// under the online filter, so both must change together.
int Tk_MyListCtnForm2::NthOnlineFromTop(int n) const {
  for (int e = TopEntry; e < PageCount(); ++e)
    if (EntryOnline(e) && n-- == 0) return e;
  return -1;
}

// ---- Pages and lists ----

void Tk_MyListCtnForm2::SelectPage(int page) {
  // The tab's selected flag doubles as the test for a repeated click, which would otherwise reset
  // the scroll position or send a query again.
  if (page < 0 || page > kFaction || PageButtons[static_cast<std::size_t>(page)]->Selected) return;
  for (Tk_WugonLabel2* b : PageButtons) b->SetSelected(false);
  PageButtons[static_cast<std::size_t>(page)]->SetSelected(true);
  PickTab->SetVisible(true);
  TypeTab->SetVisible(true);
  if (IsContactPage(page)) {
    EntryCount = static_cast<int>(Lists[static_cast<std::size_t>(page)].size());
    TopEntry = 0;
    Thumb->Top = 29;
  } else {
    // With no militia names yet, only a query goes out and EntryCount keeps the value of the page
    // being left until UpdateMilitiaList sets it. DrawList bounds itself by PageCount for this
    // reason.
    if (page == kMilitia) {
      if (!Lists[kMilitia].empty()) EntryCount = static_cast<int>(Lists[kMilitia].size());
      else if (g_MsgSender) g_MsgSender->SendMilitiaMemberQuery();
    } else if (FactionCount() == 0 && g_MsgSender) {
      g_MsgSender->SendMergeCmd(1, 4);
    }
    PickTab->SetVisible(false);
    TypeTab->SetVisible(false);
  }
  // A name field still open belongs to the page being left, so it is closed before the page
  // changes.
  StopTyping();
  CurrentPage = static_cast<std::uint8_t>(page);
}

// Returns true when the name must not be added. The order is: empty name, own name, refused
// character number, page type, full list, duplicate. An empty name and the faction page are
// refused without a prompt, and the militia page accepts whatever passes the first three tests.
bool Tk_MyListCtnForm2::RefuseName(std::string_view name) {
  if (name.empty()) return true;
  if (g_Role && name == g_Role->Name) {
    Prompt(kNotSelf);
    return true;
  }
  // Only a name found in the directory can be tested for its number; an absent one passes on to
  // the later checks.
  if (const int index = DirectoryIndex(name); index >= 0 && IsRefusedNumber(g_PlayerManager->CharacterNumberAt(index))) {
    Prompt(kSetFailed);
    return true;
  }
  if (CurrentPage == kMilitia) {
    NameField->Clear();
    return false;
  }
  if (!IsContactPage(CurrentPage)) return true;
  if (Lists[CurrentPage].size() >= kMaxEntries) {
    Prompt(kListFull[CurrentPage]);
    return true;
  }
  // The two lists a page is compared with, position by position.
  static constexpr int kCompared[3][2] = {{kFriends, kBlacklist}, {kBlacklist, kFriends}, {kBlacklist, kSworn}};
  // Both lists are walked together by position, so the earliest position decides the message. On
  // the friends page, a name at position 5 of the friends and position 2 of the blacklist is
  // reported as blacklisted, because i = 2 comes first. The sworn page is not compared with the
  // friends, so a friend can also become sworn.
  for (int i = 0; i < kMaxEntries; ++i) {
    for (const int list : kCompared[CurrentPage]) {
      const std::vector<std::string>& entries = Lists[static_cast<std::size_t>(list)];
      if (i >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(i)] != name) continue;
      NameField->Clear();
      Prompt(kAlready[list]);
      return true;
    }
  }
  return false;
}

// Appends to the current page without looking for duplicates; that is RefuseName's part. The
// callers must have the right page selected beforehand.
void Tk_MyListCtnForm2::AddName(std::string_view name) {
  if (IsContactPage(CurrentPage)) {
    std::vector<std::string>& list = Lists[CurrentPage];
    // The list mirrors its 50 table slots and never grows past them.
    if (list.size() >= kMaxEntries) return;
    list.emplace_back(name);
    const int count = static_cast<int>(list.size());
    // List position and table slot are the same number: the fifth name gives count 5 and goes into
    // slot 4.
    if (g_ManOwn) g_ManOwn->SetContactName(CurrentPage, count - 1, name);
    // Scrolls to the end so that the new name is in view.
    TopEntry = std::max(0, count - kRows);
    EntryCount = count;
  } else if (CurrentPage == kMilitia) {
    NameField->Clear();
  }
  // The new slot needs its online byte now, or the online filter would judge the name by whatever
  // the slot held before.
  RefreshOnline();
}

// Kind 1 is the friends page (0) and kind 2 the blacklist (1). Result 1 adds the name and result 2
// reports an unknown character; other values are ignored.
void Tk_MyListCtnForm2::ConfirmListEdit(int kind, int result, std::string_view name) {
  if (kind != 1 && kind != 2) return;
  if (result == 2) {
    Prompt(kMyListCtnForm2NoSuchCharacter);
    return;
  }
  if (result != 1) return;
  // AddName writes to CurrentPage, so the page has to be switched first when the user has moved to
  // another one in the meantime.
  if (CurrentPage != kind - 1) SelectPage(kind - 1);
  AddName(name);
  Prompt(std::string(kind == 1 ? contact_text::kFriendWord : contact_text::kBlacklistWord) +
         std::string(name) + contact_text::kSetDone);
}

void Tk_MyListCtnForm2::AnswerSwornInvite(bool yes, std::string_view name) {
  if (!g_ManManager || !g_MsgSender) return;
  const Tcs_Man* inviter = g_ManManager->GetMan(g_ManManager->FindManByName(name));
  // The answer is addressed by character id, so an inviter the man manager cannot find gets none.
  if (!inviter) return;
  if (!yes) {
    g_MsgSender->SendContactListCmd(3, inviter->CharId, {});
    return;
  }
  // RefuseName checks against the lists of the current page, so the sworn page must be selected
  // before it is asked.
  SelectPage(kSworn);
  if (!RefuseName(name)) g_MsgSender->SendContactListCmd(4, inviter->CharId, {});
}

// Takes the name out of the saved table and the list together, keeping positions and slots equal.
// An unknown name changes nothing.
void Tk_MyListCtnForm2::RemoveSworn(std::string_view name) {
  std::vector<std::string>& list = Lists[kSworn];
  const auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return;
  const int a = static_cast<int>(it - list.begin());
  const int n = std::min(static_cast<int>(list.size()), ContactTables::kSlots);
  if (g_GameSets) {
    // Closes the gap from the front, since each slot has to be copied before it is overwritten.
    // With 4 names and a = 1, slot 2 goes to 1 and slot 3 to 2, and then slot 3, now a duplicate,
    // is cleared.
    for (int j = a + 1; j < n; ++j) ContactTables::CopySlot(*g_GameSets, kSworn, j, j - 1);
    ContactTables::ClearSlot(*g_GameSets, kSworn, n - 1);
  }
  list.erase(it);
  TopEntry = std::max(0, static_cast<int>(list.size()) - kRows);
  if (CurrentPage == kSworn) EntryCount = static_cast<int>(list.size());
}

void Tk_MyListCtnForm2::ReloadLists() {
  for (int table = 0; table < 3; ++table) {
    std::vector<std::string>& list = Lists[static_cast<std::size_t>(table)];
    // Filled again from the start, so a second sworn list does not list anyone twice.
    list.clear();
    if (!g_GameSets) continue;
    // The first empty name ends a table. Later slots are wiped rather than skipped, because a name
    // after a gap would have a list position different from its slot: slots "A", "", "B" load as
    // just "A", and "B" is cleared.
    bool ended = false;
    for (int i = 0; i < ContactTables::kSlots; ++i) {
      const std::string name = ContactTables::Name(*g_GameSets, table, i);
      if (name.empty()) ended = true;
      if (!ended) {
        list.push_back(name);
      } else {
        ContactTables::SetName(*g_GameSets, table, i, {});
        ContactTables::SetNote(*g_GameSets, table, i, {});
      }
    }
  }
  if (IsContactPage(CurrentPage)) EntryCount = static_cast<int>(Lists[CurrentPage].size());
}

// The payload is a run of pairs, a character number and a status byte, and is consumed by the
// reading. Numbers missing from the directory and players who are not friends are passed over.
void Tk_MyListCtnForm2::SetOnlineStates(std::string& payload) {
  const std::vector<std::string>& friends = Lists[kFriends];
  while (!payload.empty()) {
    const std::int32_t number = Msg_ReadLong(payload);
    const std::uint8_t state = Msg_ReadByte(payload);
    // Tested only after both reads, so that the payload still shrinks and the loop ends when there
    // is no directory.
    if (!g_PlayerManager) continue;
    const int index = g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(number));
    if (index < 0) continue;
    for (std::size_t i = 0; i < friends.size() && i < FriendStates.size(); ++i) {
      // Compares directory positions rather than texts, as the message carries a number and the
      // list holds names.
      if (g_PlayerManager->IndexOfName(friends[i]) != index) continue;
      FriendStates[i] = state;
      break;
    }
  }
}

// Collects the numbers of all friends in the directory into one request. Friends who are absent
// drop to status 0 at once, while the others keep their last status until SetOnlineStates brings a
// new one.
void Tk_MyListCtnForm2::QueryFriendStates() {
  const std::vector<std::string>& friends = Lists[kFriends];
  std::string numbers;
  for (std::size_t i = 0; i < friends.size(); ++i) {
    const int index = DirectoryIndex(friends[i]);
    if (index >= 0) {
      numbers += Tcs_MsgSender::LongToStr(static_cast<std::uint32_t>(g_PlayerManager->CharacterNumberAt(index)));
    } else if (i < FriendStates.size()) {
      FriendStates[i] = 0;
    }
  }
  if (friends.empty()) FriendStates.fill(0);
  if (!numbers.empty() && g_MsgSender) g_MsgSender->SendFriendListCmd(2, numbers);
}

// Operation 0 replaces the whole list with name and online pairs; operation 1 removes the one
// member whose name is the entire payload. An empty payload is ignored, so it does not clear the
// list.
void Tk_MyListCtnForm2::UpdateMilitiaList(std::string_view payload, int operation) {
  if (payload.empty()) return;
  std::vector<std::string>& list = Lists[kMilitia];
  if (operation == 0) {
    list.clear();
    MilitiaOnline.clear();
    std::string rest(payload);
    while (!rest.empty()) {
      std::string name = Msg_ReadStr(rest, 1);
      const std::uint8_t online = Msg_ReadByte(rest);
      // The online byte has been read by now, so skipping an empty name keeps the reading aligned
      // and the two vectors equally long.
      if (name.empty()) continue;
      list.push_back(std::move(name));
      MilitiaOnline.push_back(online);
    }
  } else if (operation == 1) {
    const auto it = std::find(list.begin(), list.end(), payload);
    if (it != list.end()) {
      const auto at = static_cast<std::size_t>(it - list.begin());
      // The flags run parallel to the names, so the same position has to go from both.
      if (at < MilitiaOnline.size()) MilitiaOnline.erase(MilitiaOnline.begin() + static_cast<std::ptrdiff_t>(at));
      list.erase(it);
    }
  }
  if (CurrentPage == kMilitia) EntryCount = static_cast<int>(list.size());
}

void Tk_MyListCtnForm2::SetMilitiaOnline(std::string_view name, bool online) {
  const std::vector<std::string>& list = Lists[kMilitia];
  // Brings the flags to the length of the name list before indexing by a name's position; added
  // places start as offline.
  MilitiaOnline.resize(list.size(), 0);
  const auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) MilitiaOnline[static_cast<std::size_t>(it - list.begin())] = online ? 1 : 0;
}

void Tk_MyListCtnForm2::RefreshOnline() {
  if (!IsContactPage(CurrentPage) || !g_GameSets) return;
  const std::vector<std::string>& list = Lists[CurrentPage];
  for (std::size_t i = 0; i < list.size() && i < ContactTables::kSlots; ++i) {
    const int index = DirectoryIndex(list[i]);
    // Being in the directory is not enough: only character numbers above 500 count as online, so
    // number 500 is stored as offline and 501 as online.
    const bool online = index >= 0 && g_PlayerManager->CharacterNumberAt(index) > 500;
    ContactTables::SetOnline(*g_GameSets, CurrentPage, static_cast<int>(i), online ? 1 : 0);
  }
}

// ---- Adding ----

void Tk_MyListCtnForm2::StopTyping() {
  // Draw calls this on every pass without an open name field, so it must stay free of prompts and
  // messages.
  AddingByName = 0;
  NameField->SetVisible(false);
  TypeTab->SetSelected(false);
}

void Tk_MyListCtnForm2::PlaceNameField() {
  const int count = PageCount();
  NameField->Left = 100;
  // Puts the field on the first free row: 3 names give 36 + 17 x 3 = 87. Once the names fill the
  // rows it stays at 168, and DrawList leaves the last row to it.
  NameField->Top = count < kRows ? 36 + 17 * count : 168;
}

// Mode 1 waits for a click on a character, and mode 2 opens or closes the name field. Either one
// leaves the status view.
void Tk_MyListCtnForm2::StartAdd(int mode) {
  StatusView = 0;
  // Pages without a contact list count as full, which stops them at the next test.
  const int count = IsContactPage(CurrentPage) ? static_cast<int>(Lists[CurrentPage].size()) : kMaxEntries;
  if (count >= kMaxEntries - 1) {
    Prompt(kFull);
    return;
  }
  if (mode == 1) {
    if (AddingByName) StopTyping();
    if (g_Cursor) {
      g_Cursor->SetShape(CurrentPage == kSworn ? 24 : 25);
      // The pick finishes later, when the cursor calls AddPicked. Until then the selected PickTab
      // marks it as pending, and Draw watches for a pick that ended in another way.
      g_Cursor->BeginTargeting([this](TObject* target) { AddPicked(target); });
    }
    PickTab->SetSelected(true);
    Prompt(kMyListCtnForm2PickPlayer);
    return;
  }
  if (mode != 2) return;
  TypeTab->SetSelected(!TypeTab->Selected);
  // A second press closes the field again and scrolls to the end of the list, since DrawList has
  // been moving TopEntry while the field was open.
  AddingByName = AddingByName ? 0 : 1;
  if (!AddingByName) {
    NameField->SetVisible(false);
    TopEntry = std::max(0, count - kRows);
    PlaceThumb();
    return;
  }
  PlaceNameField();
  NameField->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(NameField, false);
}

// Leaves the cursor's target unused and takes the character under the mouse from the menu handler;
// anything but a Tcs_Man counts as a failed pick.
void Tk_MyListCtnForm2::AddPicked(TObject*) {
  PickTab->SetSelected(false);
  const Tcs_Man* man = g_MenuHandler ? dynamic_cast<const Tcs_Man*>(g_MenuHandler->UnderMouse) : nullptr;
  if (!man) {
    Prompt(kSetFailed);
    return;
  }
  const std::string name = man->Name;
  if (RefuseName(name)) return;
  if (CurrentPage == kFriends || CurrentPage == kBlacklist) {
    AddName(name);
    Prompt(std::string(CurrentPage == kFriends ? contact_text::kFriendWord : contact_text::kBlacklistWord) +
           name + contact_text::kSetDone);
  } else if (CurrentPage == kSworn) {
    // A sworn name is not added here. Only an invitation is sent, and only from a temple.
    if (!InTemple()) Prompt(kNoSwornHere);
    else if (g_MsgSender) g_MsgSender->SendContactListCmd(1, man->CharId, {});
  }
  if (g_Cursor) g_Cursor->SetShape(0);
}

// Friends and blacklist names are not stored here but sent out, and ConfirmListEdit adds a name
// when it is called with result 1. On the sworn page the character must be known to the man
// manager, because the invitation needs its id.
void Tk_MyListCtnForm2::AddTyped() {
  const std::string typed = NameField->GetText();
  if (typed.empty() || RefuseName(typed)) return;
  TypeTab->SetSelected(false);
  if (CurrentPage == kFriends || CurrentPage == kBlacklist) {
    if (g_MsgSender) g_MsgSender->SendSwornBrotherCmd(CurrentPage, MyListCtnForm2Shown(typed));
  } else if (CurrentPage == kSworn) {
    if (!InTemple()) {
      Prompt(kNoSwornHere);
    } else {
      const Tcs_Man* man = g_ManManager
                               ? g_ManManager->GetMan(g_ManManager->FindManByName(MyListCtnForm2Shown(typed)))
                               : nullptr;
      if (!man) {
        Prompt(kNotInTemple);
        // Returns with the field emptied but still open, so another name can be typed.
        NameField->Clear();
        return;
      }
      if (g_MsgSender) g_MsgSender->SendContactListCmd(1, man->CharId, {});
    }
  }
  NameField->Clear();
  StopTyping();
  // The field has just been hidden, so it must not keep the keyboard focus.
  if (g_MenuHandler) g_MenuHandler->SetFocus(nullptr, false);
}

// ---- Status, filter, scrolling, removal ----

void Tk_MyListCtnForm2::ToggleStatusView() {
  // Ignored while a name is being typed. StartAdd clears the status view in turn, so the two do
  // not share the same area.
  if (!AddingByName) StatusView = StatusView ? 0 : 1;
}

void Tk_MyListCtnForm2::SetFilter(int mode) {
  // The status view closes on every call, even when the mode is not a valid one.
  StatusView = 0;
  if (mode != 1 && mode != 2) return;
  Filter = mode == 2 ? 1 : 0;
  AllTab->SetSelected(mode == 1);
  OnlineTab->SetSelected(mode == 2);
}

void Tk_MyListCtnForm2::LineUp() {
  if (TopEntry >= 1) --TopEntry;
  PlaceThumb();
}

void Tk_MyListCtnForm2::LineDown() {
  // Stops at the last full page, so scrolling does not leave empty rows at the bottom.
  if (TopEntry < EntryCount - kRows) ++TopEntry;
  PlaceThumb();
}

void Tk_MyListCtnForm2::PlaceThumb() {
  // Maps TopEntry from 0 to EntryCount - kRows onto the thumb's travel; a list scrolled halfway
  // puts it in the middle. The test also prevents a division by zero when EntryCount equals kRows.
  Thumb->Top = EntryCount > kRows ? kThumbStart + (kThumbEnd - kThumbStart) * TopEntry / (EntryCount - kRows) : kThumbStart;
}

void Tk_MyListCtnForm2::OnThumbMoved() {
  if (EntryCount <= kRows) return;
  // The inverse of PlaceThumb. Multiplying before the integer division keeps the precision, and
  // the clamp holds the result within the scroll range.
  TopEntry = std::clamp((EntryCount - kRows) * (Thumb->Top - kThumbStart) / (kThumbEnd - kThumbStart), 0, EntryCount - kRows);
}

void Tk_MyListCtnForm2::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  LineDown();
  handled = true;
}

void Tk_MyListCtnForm2::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  LineUp();
  handled = true;
}

void Tk_MyListCtnForm2::ConfirmRemove(bool yes, int position) {
  if (!yes || !IsContactPage(CurrentPage)) return;
  StopTyping();
  std::vector<std::string>& list = Lists[CurrentPage];
  // The position is relative to the scrolled top, as DoRightButtonDown hands it to the list menu:
  // position 2 with TopEntry 5 means entry 7.
  const int entry = TopEntry + position;
  if (entry < 0 || entry >= static_cast<int>(list.size())) return;
  // Runs before the erase because it is given the old list size.
  if (g_ManOwn) g_ManOwn->RemoveContact(CurrentPage, entry, static_cast<int>(list.size()));
  // A sworn name stays in the list for now; RemoveSworn takes it out together with its slot.
  if (CurrentPage != kSworn) {
    list.erase(list.begin() + entry);
    if (entry < static_cast<int>(FriendStates.size()) && CurrentPage == kFriends) {
      // The statuses are stored by friend position, so those behind the removed friend move up by
      // one and the last place is cleared.
      std::move(FriendStates.begin() + entry + 1, FriendStates.end(), FriendStates.begin() + entry);
      FriendStates.back() = 0;
    }
    EntryCount = static_cast<int>(list.size());
  }
  if (EntryCount < 8) TopEntry = 0;
}

// ---- Mouse ----

int Tk_MyListCtnForm2::RowAtMouse() const {
  if (!g_MenuHandler) return -1;
  const int px = g_MenuHandler->MouseX - Left - 103;
  // Rows are 17 pixels high, so a mouse 40 pixels below this origin is on row 40 / 17 = 2.
  // Negative offsets are refused before the division, which would round -5 / 17 to row 0.
  const int py = g_MenuHandler->MouseY - Top - 35;
  if (px < 0 || px >= 160 || py < 0 || py >= 17 * kRows) return -1;
  return py / 17;
}

int Tk_MyListCtnForm2::EntryOfRow(int row) const {
  if (row < 0) return -1;
  // Under the online filter the rows skip offline entries, so adding the row to TopEntry would hit
  // the wrong name.
  if (Filter) return NthOnlineFromTop(row);
  const int entry = TopEntry + row;
  return entry < PageCount() ? entry : -1;
}

void Tk_MyListCtnForm2::DoDblClick() {
  const int row = RowAtMouse();
  if (row < 0 || TopEntry + row >= EntryCount) return;
  if (CurrentPage == kFaction && FactionCount() == 0) return;
  const int entry = EntryOfRow(row);
  if (entry < 0) return;
  const std::string name = EntryName(entry);
  const int index = DirectoryIndex(name);
  // Whispering needs a character number, which only the directory supplies.
  if (index < 0) {
    Prompt(kMyListCtnForm2NotOnline);
    return;
  }
  if (g_TalkBar) {
    g_TalkBar->WhisperTarget = g_PlayerManager->CharacterNumberAt(index);
    g_TalkBar->Channel = kPrivateChannel;
  }
  if (g_STalkForm2) g_STalkForm2->AddPlainLine(std::string(kMyListCtnForm2TalkingTo) + "<" + name + ">");
}

void Tk_MyListCtnForm2::DoLeftButtonDown(int, int x, int y) {
  if (StatusView) {
    for (int i = 1; i <= kStatuses; ++i) {
      // These areas use the same 18-pixel steps as DrawStatusView: status 3 reaches from Top + 71
      // to Top + 87. Both have to move together.
      const Twb_Rect row{Left + 100, Top + 35 + 18 * (i - 1), Left + 216, Top + 51 + 18 * (i - 1)};
      if (row.Contains(x, y)) ChosenStatus = static_cast<std::uint8_t>(i);
    }
  }
  if (ChosenStatus >= 1 && ChosenStatus <= kStatuses && g_MsgSender)
    g_MsgSender->SendFriendListCmd(1, std::string(1, static_cast<char>(ChosenStatus)));
}

void Tk_MyListCtnForm2::DoRightButtonDown(int, int, int) {
  if (!IsContactPage(CurrentPage)) return;
  const int row = RowAtMouse();
  if (row < 0 || TopEntry + row >= EntryCount) return;
  const int entry = EntryOfRow(row);
  if (entry < 0 || !g_ListCtForm) return;
  // Only friends and blacklist entries pass their table flag on; a sworn entry gets 0.
  const int flag = CurrentPage != kSworn && entry < ContactTables::kSlots && g_GameSets
                       ? ContactTables::Flag(*g_GameSets, CurrentPage, entry)
                       : 0;
  g_ListCtForm->Left = Left + 200;
  g_ListCtForm->Top = Top + 6;
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_ListCtForm, true);
  // Passes the offset from TopEntry instead of the row, because the two differ under the online
  // filter.
  g_ListCtForm->Fill(CurrentPage, entry - TopEntry, {}, flag, TopEntry);
  // The callback reads the global again rather than capturing the form, since the form may be gone
  // by the time of the click.
  if (g_Cursor) g_Cursor->BeginTargeting([](TObject*) {
      if (g_ListCtForm) g_ListCtForm->Choose();
    });
}

// ---- Drawing ----

void Tk_MyListCtnForm2::Draw() {
  // The cursor is no longer armed although the pick is still marked as pending, so it ended
  // without reaching AddPicked and is reported as failed.
  if (PickTab->Selected && g_Cursor && !g_Cursor->PickArmed) {
    PickTab->SetSelected(false);
    Prompt(kSetFailed);
  }
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const int count = IsContactPage(CurrentPage) ? static_cast<int>(Lists[CurrentPage].size()) : 0;
  // An open name field ends the drawing here, before StopTyping below would close it.
  if (AddingByName && count < kMaxEntries) {
    Ui_DrawPic(editFieldPic_, Left + 100, count < kRows ? Top + 33 + 17 * count : Top + 165, true, 31);
    return;
  }
  // StopTyping clears AddingByName, so its state is remembered for the message.
  const bool wasTyping = AddingByName != 0;
  StopTyping();
  if (wasTyping) {
    // The list reached 50 while the name field was open.
    HudMsg_Show("!", kOverLimit);
  }
}

void Tk_MyListCtnForm2::DrawStatusView() {
  for (int i = 1; i <= kStatuses; ++i) {
    const int y = Top + 35 + 18 * (i - 1);
    Ui_DrawPic(statePics_[static_cast<std::size_t>(i - 1)], Left + 100, y, true, 31);
    const int frame = ChosenStatus == i ? 2 : 1;
    // The check picture holds two 16-pixel frames side by side: x 0 to 16 for an open choice and
    // 16 to 32 for the chosen one.
    Ui_DrawPicRect(checkPic_, Left + 200, y, {16 * (frame - 1), 0, 16 * frame, 16}, true, 31);
    Ui_TextArgs a;
    a.x = Left + 117;
    a.y = Top + 36 + 18 * (i - 1);
    a.keyed = true;
    a.maxWidth = 168;
    a.textColor = TextColor;
    Ui_TextOut(0, a, std::string(AwayStatusNames[static_cast<std::size_t>(i - 1)]));
  }
}

void Tk_MyListCtnForm2::DrawList(Twb_MenuHandler& handler) {
  // Member records can arrive while the page is open, so the count is read again on each pass.
  if (CurrentPage == kFaction) EntryCount = FactionCount();
  const bool typing = AddingByName && IsContactPage(CurrentPage);
  if (typing) {
    Thumb->Top = kThumbEnd;
    // Keeps the end of the list in view while typing: kRows - 1 names are shown and the last row
    // is left to the name field.
    TopEntry = std::max(0, EntryCount - kRows + 1);
  }
  // A list with a row to spare needs no scrolling, so an offset left from a longer list is
  // dropped.
  if (kRows - 1 >= EntryCount) {
    TopEntry = 0;
    PlaceThumb();
  }
  const int rows = typing ? kRows - 1 : kRows;
  int entry = TopEntry;
  // PageCount limits the loop as well, because EntryCount may still describe another page. The row
  // r advances only when a line is drawn, so filtered entries leave no gap.
  for (int r = 0; r < rows && entry < std::min(EntryCount, PageCount()); ++entry) {
    if (Filter && !EntryOnline(entry)) continue;
    const int rowTop = Top + 36 + 17 * r;
    const Twb_Rect rect{Left + 103, rowTop, Left + 263, rowTop + 16};
    Ui_TextArgs a;
    a.keyed = true;
    a.lineStep = 16;
    a.maxWidth = 168;
    a.textColor = TextColor;
    a.backColor = rect.Contains(handler.MouseX, handler.MouseY) ? kRowHighlight : 0;
    a.x = Left + 103;
    a.y = rowTop;
    // The number shown is the zero-based list position, so it stays the same under the online
    // filter.
    const std::string index = std::to_string(entry) + "-";
    std::string text;
    switch (CurrentPage) {
      case kFriends: {
        // A flag of 1 marks the name with a star; others get a space, which keeps the texts
        // aligned.
        const bool star = entry < ContactTables::kSlots && g_GameSets && ContactTables::Flag(*g_GameSets, kFriends, entry) == 1;
        text = (star ? "*" : " ") + index + EntryName(entry);
        a.x = Left + 111;
        a.y = Top + 34 + 17 * r;
        const int state = entry < static_cast<int>(FriendStates.size()) ? FriendStates[static_cast<std::size_t>(entry)] : 0;
        if (state >= 1 && state <= kStatuses)
          Ui_DrawPic(statePics_[static_cast<std::size_t>(state - 1)], Left + 95, Top + 33 + 17 * r, true, 31);
        break;
      }
      case kBlacklist: {
        const bool star = entry < ContactTables::kSlots && g_GameSets && ContactTables::Flag(*g_GameSets, kBlacklist, entry) == 1;
        text = (star ? "*" : " ") + index + EntryName(entry);
        break;
      }
      case kFaction: {
        // The army number shown is the record's batch byte.
        const TLegionMemberRec& m = FactionMember(entry);
        text = index + m.Name + "(" + std::to_string(m.Batch) + kArmyWord + ")";
        a.maxWidth = 214;
        break;
      }
      default:
        text = index + EntryName(entry);
        break;
    }
    Ui_TextOut(0, a, text);
    ++r;
  }
}

void Tk_MyListCtnForm2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const TChatArea area = ChatSettings_Area();
  // Follows the chat area on each pass, so the window moves along when the chat window is moved.
  Left = area.left;
  Top = area.top;
  // Showing the window shows every child; the add tabs belong to the first three pages only.
  PickTab->Visible = TypeTab->Visible = IsContactPage(CurrentPage);
  // The background comes first, as the list or the status choices are painted over it.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  if (StatusView) DrawStatusView();
  else DrawList(handler);
  UpdateChildren(handler);
}

}  // namespace qel
