/*
 * Handles chat lines, pop-ups, teams, mail, sworn brothers, friend lists, the quick-item strip and
 * wedding halls. Each Rcv function is registered under its message code, takes a sub-code off the
 * payload and reads the remaining fields in wire order, then updates shared objects such as
 * g_Team, g_Role and the settings and tells the player through a prompt or window. Those objects
 * are reached through global pointers that may be null, so most steps are tested one by one and a
 * missing window only loses its own part. Invitations end in a callback that runs when the player
 * answers.
 */
#include "gamebase/settings_layout.h"
#include "handlers/chat_handlers.h"

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "gamebase/text_rules.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/zoom_map.h"
#include "net/msg_sender.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/input_target_name.h"
#include "panels/magic_cut_form.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "shell/scene_ctrl.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/wedding_letters.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "war/war_man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace {

using namespace chat_text;

// Text that turns a staff member's private message into a warning notice; RcvChat cuts it off
// before showing the rest.
constexpr std::string_view kWarningMark = "/warning:";
// The options window's mutual switch "組隊邀請" (0 off).
constexpr SetsPos kTeamInvitesSwitch = SetsLayout::kDisplaySwitches + 3;

// Staff accounts as the chat lines tell them.
bool IsStaffAccount(std::uint32_t number) { return number >= 80 && number <= 500; }
// False while there is no own role.
bool OwnIsStaff() { return g_Role && IsStaffAccount(g_Role->CharNo); }

// The name of a character number: the player directory first, then the current map; empty when
// neither holds it.
std::string NameOfNumber(std::uint32_t number) {
  // The directory lookup goes by number to an index and then to the entry; a null entry falls
  // through to the map.
  if (g_PlayerManager)
    if (const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number))) return p->Name;
  if (const Tcs_Man* m = Rcv_FindMan(number)) return m->Name;
  return {};
}

// Looks at the current map only, so a player known merely to the directory gives an empty name
// here.
std::string MapNameOfNumber(std::uint32_t number) {
  const Tcs_Man* m = Rcv_FindMan(number);
  return m ? m->Name : std::string();
}

// The channel of the chat kinds a speaker says something on; -1 for the others.
int ChannelOfKind(int kind) {
  // The table is not in order and 0 is a real channel (kind 7), which is why "none" has to be -1
  // and callers test for >= 0.
  switch (kind) {
    case 2: return 7;
    case 3: return 1;
    case 4: return 6;
    case 5: return 4;
    case 7: return 0;
    case 8: return 2;
    case 9: return 9;
    case 14: return 5;
    default: return -1;
  }
}

// The notice kind of the chat kinds that carry a notice; 0 for the others.
int NoticeOfKind(int kind) {
  // No kind maps to notice 0, so 0 can stand for "none" and the caller can test the result as a
  // condition.
  switch (kind) {
    case 10: return 8;
    case 11: return 10;
    case 12: return 11;
    case 13: return 12;
    case 15: return 16;
    case 20: return 23;
    default: return 0;
  }
}

// Code 2: a chat line.
void RcvChat(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  const bool war = CurrentSceneType() == Tcs_SceneCtrl::kSceneWar;
  // In the war scene these four kinds, channels 6, 0, 2 and 5, are dropped before any of their
  // fields are read.
  if (war && (kind == 4 || kind == 7 || kind == 8 || kind == 14)) return;
  Tk_STalkForm2* chat = g_STalkForm2;
  if (kind == 16) {
    // The staff line has a second byte for its line kind. A payload that ends before it is
    // reported as an error rather than shown as a line.
    if (payload.empty()) throw RangeError("staff line without a kind");
    const int lineKind = Msg_ReadByte(payload);
    if (chat) chat->AddGmLine(payload, lineKind);
    return;
  }
  if (kind == 1) {
    const std::uint32_t sender = Rcv_ReadCharNo(payload);
    const std::uint32_t receiver = Rcv_ReadCharNo(payload);
    const std::string senderName = NameOfNumber(sender);
    const std::string receiverName = NameOfNumber(receiver);
    // Offers the sender as a later target for private messages. The player's own messages and
    // senders without a known name are left out.
    if (!senderName.empty() && !Rcv_IsOwn(sender) && g_InputTargetName) g_InputTargetName->AddRecentName(senderName);
    // With both numbers read, the rest of the payload is the text. The payload is not read again
    // after the move.
    std::string text = std::move(payload);
    // Both conditions are needed: the mark typed by an ordinary player stays part of a normal
    // private line. A warning leaves before the word filter and goes to notice kind 13.
    if (IsStaffAccount(sender) && text.starts_with(kWarningMark)) {
      text.erase(0, kWarningMark.size());
      // The notice has no fields for names, so the sender's own copy gets them in the text, as
      // sender-->receiver:text. The receiver sees the bare warning.
      if (Rcv_IsOwn(sender)) text = senderName + "-->" + receiverName + ":" + text;
      if (chat) chat->AddNoticeLine(13, text, true);
      return;
    }
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    // Staff get the sender's number along with the line; for other players -1 is passed in its
    // place.
    const std::int32_t shown = OwnIsStaff() ? static_cast<std::int32_t>(sender) : -1;
    if (chat) chat->AddPrivateLine(3, senderName, shown, text, receiverName);
    return;
  }
  // Channel kinds and notice kinds do not overlap, so a kind taken here would not have matched the
  // notice table below. A kind in neither table ends without a line.
  if (const int channel = ChannelOfKind(kind); channel >= 0) {
    const std::uint32_t speaker = Rcv_ReadCharNo(payload);
    std::string name;
    if (kind == 2) {
      // On the war map the speaker is a commander of the war map, named by the other armies.
      if (war) name = g_WarManManager ? g_WarManManager->GetPlayerName(speaker) : std::string();
      else name = MapNameOfNumber(speaker);
      // The block list works on names, so the name has to be found first. A blocked speaker's line
      // is dropped before the text is filtered.
      if (g_ManOwn && g_ManOwn->IsBlocked(1, name)) return;
    } else {
      name = NameOfNumber(speaker);
    }
    std::string text = std::move(payload);
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    const std::int32_t shown = OwnIsStaff() ? static_cast<std::int32_t>(speaker) : -1;
    if (chat) chat->AddChannelLine(channel, name, shown, text);
    return;
  }
  if (const int notice = NoticeOfKind(kind)) {
    std::string text = std::move(payload);
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    if (chat) chat->AddNoticeLine(notice, text, true);
  }
}

// Code 58: a timed pop-up text.
void RcvPopup(std::string& payload) {
  // Kind 2 is the only one handled.
  if (Msg_ReadByte(payload) != 2) return;
  std::string text = std::move(payload);
  // Breaks the text in place with the Big5 helper, which has to happen before it is shown.
  Big5_WrapText(text, 30);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 3000, true);
}

// Code 18: team results, invitations and member values.
void RcvTeam(std::string& payload) {
  TSe_Team* team = g_Team;
  const int sub = Msg_ReadByte(payload);
  // A member's values after its number, read in place (a long member list costs its entries).
  const auto memberValues = [&](Msg_Fields& in, std::uint32_t number) {
    // The values are read before the test for a team, so the reader moves past the entry either
    // way. Returning earlier would leave sub-code 10 reading the next member's number from the
    // middle of this entry.
    const std::uint16_t hp = in.Word(), maxHp = in.Word();
    const std::uint8_t level = in.Byte();
    if (!team) return;
    team->AddMember(static_cast<std::int32_t>(number), level);
    team->SetMemberHp(static_cast<std::int32_t>(number), hp, maxHp);
    if (g_ZoomMap) g_ZoomMap->AddTeamMember(number);
  };
  switch (sub) {
    case 1:
      // The founder becomes leader and first member with values from the own role, since the
      // message brings none. The leader's name is cleared, so a name from an earlier team does not
      // remain.
      if (team && g_Role) {
        team->LeaderNo = static_cast<std::int32_t>(g_Role->CharNo);
        team->LeaderName.clear();
        team->AddMember(team->LeaderNo, g_Role->Level);
        team->SetMemberHp(team->LeaderNo, g_Role->Hp, g_Role->MaxHp);
      }
      Rcv_Prompt(kTeamMade);
      return;
    case 2: Rcv_Prompt(kTeamNotMade); return;
    case 3: {
      const std::uint32_t inviter = Rcv_ReadCharNo(payload);
      const Tcs_Man* man = Rcv_FindMan(inviter);
      // An inviter who is not on the current map has no name to ask about, so the invitation ends
      // without an answer.
      if (!man) return;
      // Without settings, invitations count as switched on.
      const bool invitesOn = !g_GameSets || g_GameSets->Byte(kTeamInvitesSwitch) != 0;
      // A blocked inviter or the switch turned off sends a refusal at once, without asking the
      // player.
      if ((g_ManOwn && g_ManOwn->IsBlocked(1, man->Name)) || !invitesOn) {
        if (g_MsgSender) g_MsgSender->SendTeamRefuse(inviter);
        return;
      }
      // The inviter's number travels with the question and comes back with the answer, so nothing
      // has to be kept here meanwhile.
      if (g_RunningForm)
        g_RunningForm->AskWithValue(man->Name + kInvitesTeam, static_cast<std::int32_t>(inviter),
                                    [](bool yes, std::int32_t who) {
                                      // The role is looked up again because the answer comes later
                                      // than the message.
                                      if (g_Role) g_Role->AnswerTeamInvite(yes, who);
                                    },
                                    0);
      return;
    }
    case 4: {
      Msg_Fields in{payload};
      const std::uint32_t number = Rcv_ReadCharNo(in);
      const Tcs_Man* man = Rcv_FindMan(number);
      // A leader number of 0 means the player is in no team, and a join told then is ignored.
      if (!man || !team || team->LeaderNo == 0) return;
      memberValues(in, number);
      Rcv_Prompt(man->Name + kJoinedTeam);
      return;
    }
    case 5: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (team) team->RemoveMember(static_cast<std::int32_t>(number));
      if (g_ZoomMap) g_ZoomMap->RemoveTeamMember(number);
      // The member is removed even when not on the map; only the prompt needs the name, and a team
      // that still has a leader.
      if (const Tcs_Man* man = Rcv_FindMan(number); man && team && team->LeaderNo != 0)
        Rcv_Prompt(man->Name + kLeftTeam);
      return;
    }
    case 6: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (!g_PlayerManager) return;
      if (const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number)))
        Rcv_Prompt(p->Name + kRefusedTeam);
      return;
    }
    // Being dissolved and leaving end in the same state, an empty team and a reset map, and differ
    // only in the prompt.
    case 7:
    case 9:
      if (team) team->ClearMembers();
      if (g_ZoomMap) g_ZoomMap->ResetTeam();
      Rcv_Prompt(sub == 7 ? kTeamDissolved : kYouLeftTeam);
      return;
    case 8: Rcv_Prompt(kRecruitFailed); return;
    case 10: {
      Msg_Fields in{payload};
      const std::uint32_t leader = Rcv_ReadCharNo(in);
      // The leader's entry comes first and has the same layout as the members' entries after it,
      // which run to the end of the message. The leader's name comes from the map and stays empty
      // when the leader is elsewhere.
      if (team) team->LeaderNo = static_cast<std::int32_t>(leader);
      memberValues(in, leader);
      const std::string leaderName = MapNameOfNumber(leader);
      if (team) team->LeaderName = leaderName;
      while (!in.Empty()) {
        const std::uint32_t member = Rcv_ReadCharNo(in);
        memberValues(in, member);
      }
      Rcv_Prompt(kYouJoined + leaderName + kTeamWord);
      return;
    }
    case 11: Rcv_Prompt(kHasTeam); return;
    case 12:
      for (Msg_Fields in{payload}; !in.Empty();) {
        const std::int32_t number = in.Long();
        const std::uint16_t hp = in.Word(), maxHp = in.Word();
        if (team) team->SetMemberHp(number, hp, maxHp);
      }
      return;
    case 13:
      for (Msg_Fields in{payload}; !in.Empty();) {
        const std::int32_t number = in.Long();
        const std::uint8_t level = in.Byte();
        // The level is read before the lookup, so an unknown member is skipped without upsetting
        // the entries behind it.
        if (const int i = team ? team->IndexOfMember(number) : -1; i >= 0) team->Members[static_cast<std::size_t>(i)]->Level = level;
      }
      return;
    case 14: Rcv_Prompt(kAlignmentMismatch); return;
    case 15:
      if (team) team->ApplyMemberStates(payload);
      return;
    default: return;
  }
}

// Code 19: mail results. The letters themselves (sub-codes 1 and 5 kind 2) go to the letter
// window, which keeps them.
void RcvMail(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1: {
      // The first byte is the length of the sender's name. It is looked at without being taken
      // off, because AddLetters is given the payload with this prefix in place.
      if (payload.empty() || payload[0] == 0) return;
      // substr stops at the end of the string, so a length larger than the payload gives a shorter
      // name instead of reading past it.
      const std::string sender = payload.substr(1, static_cast<std::uint8_t>(payload[0]));
      // The block list applies to letters only from content level 4 on, and a match drops the
      // whole message.
      if (Shell().ContentLevel > 3 && g_ManOwn && g_ManOwn->IsBlocked(1, sender)) return;
      if (g_LetterForm) g_LetterForm->AddLetters(payload);
      return;
    }
    case 2: Rcv_Prompt(kNoSuchReceiver); return;
    case 3:
      // Skips one byte; all that remains is put before the text of the prompt.
      Msg_ReadByte(payload);
      Rcv_Prompt(payload + kMailboxFull);
      return;
    case 4: Rcv_Prompt(kLetterSent); return;
    case 5:
      if (payload.empty()) throw RangeError("mail answer without a kind");
      if (const int kind = Msg_ReadByte(payload); kind == 1) {
        const int result = Msg_ReadByte(payload);
        if (result == 1) Rcv_Prompt(kServiceMailSent);
        else if (result == 2) Rcv_Prompt(kServiceClosed);
      } else if (kind == 2) {
        const std::uint32_t staff = static_cast<std::uint32_t>(Msg_ReadLong(payload));
        const std::string sender = letter_text::kGmCentre + std::to_string(staff);
        // Rebuilds the layout of sub-code 1, a length byte, the sender's name and then the letter
        // data, so AddLetters can read both kinds. The name is the staff heading with the number
        // behind it, and the length byte has to match exactly that joined text.
        if (g_LetterForm) g_LetterForm->AddLetters(static_cast<char>(sender.size()) + sender + payload);
      }
      return;
    default: return;
  }
}

// The sworn list of sub-code 8 into the settings' 50 slots, every note staying with its name.
void ReadSwornList(std::string& payload) {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  constexpr int kList = kContactSworn;
  int count = 0;
  while (!payload.empty()) {
    const std::string name = Msg_ReadStr(payload, 1);
    // Thrown when the list is longer than the slots. The 50 names before it are already stored by
    // then, and the clearing and reloading below are not reached.
    if (count >= ContactTables::kSlots) throw RangeError("a 51st sworn brother");
    const int i = count++;
    const std::string held = ContactTables::Name(sets, kList, i);
    // A slot that holds another name must not hand its note to the new one. With A, B, C held and
    // B, C sent, slot 0 finds B in slot 1 and takes its note, slot 1 takes C with its note from
    // slot 2, and the old slot 2 is cleared at the end.
    if (held != name && !held.empty()) {
      bool moved = false;
      // Looks only at later slots, because the ones before i already hold the new list.
      for (int j = i + 1; j < ContactTables::kSlots; ++j) {
        if (ContactTables::Name(sets, kList, j) != name) continue;
        ContactTables::SetNote(sets, kList, i, ContactTables::Note(sets, kList, j));
        ContactTables::SetName(sets, kList, i, name);
        moved = true;
      }
      if (!moved) {
        ContactTables::SetName(sets, kList, i, name);
        // A name not held further on starts with an empty note.
        ContactTables::SetNote(sets, kList, i, {});
      }
    } else {
      // The slot was empty or already holds this name, so its note is left alone.
      ContactTables::SetName(sets, kList, i, name);
    }
  }
  // Clears what is left of a longer earlier list; an empty message therefore clears all slots.
  for (int i = count; i < ContactTables::kSlots; ++i) ContactTables::ClearSlot(sets, kList, i);
  if (g_MyListCtnForm2) {
    g_MyListCtnForm2->ReloadLists();
    g_MyListCtnForm2->SelectPage(Tk_MyListCtnForm2::kFriends);
  }
}

// Code 22: sworn brotherhood.
void RcvSworn(std::string& payload) {
  Tk_MyListCtnForm2* contacts = g_MyListCtnForm2;
  switch (Msg_ReadByte(payload)) {
    case 1: {
      const Tcs_Man* man = Rcv_FindMan(Rcv_ReadCharNo(payload));
      if (!man || !contacts) return;
      const std::string name = man->Name;
      // Sworn invitations are tested with list 2, where chat and team invitations use list 1. A
      // blocked name is refused without a question.
      if (g_ManOwn && g_ManOwn->IsBlocked(2, name)) {
        contacts->AnswerSwornInvite(false, name);
        return;
      }
      if (g_RunningForm)
        g_RunningForm->AskWithText(name + kInvitesSworn, name, [](bool yes, const std::string& who) {
          // The contacts window may have gone by the time the player answers, so the global is
          // read again instead of capturing the pointer from above.
          if (g_MyListCtnForm2) g_MyListCtnForm2->AnswerSwornInvite(yes, who);
        }, 0);
      return;
    }
    case 2: {
      const std::string name = MapNameOfNumber(Rcv_ReadCharNo(payload));
      if (!contacts) return;
      contacts->SelectPage(Tk_MyListCtnForm2::kSworn);
      // When RefuseName returns true, the sound, the new entry and the prompt are all skipped.
      if (contacts->RefuseName(name)) return;
      if (g_GameSets) g_GameSets->PlaySound("b009");
      contacts->SelectPage(Tk_MyListCtnForm2::kSworn);
      contacts->AddName(name);
      Rcv_Prompt(kSwornMade);
      return;
    }
    case 3: Rcv_Prompt(std::to_string(Msg_ReadByte(payload)) + kSwornFailed); return;
    case 4: Rcv_Prompt(kSwornFailed); return;
    case 5: {
      // Here the message holds only a number, so the name must be found on the map; sub-code 7
      // brings the name itself.
      const std::string name = MapNameOfNumber(Rcv_ReadCharNo(payload));
      Rcv_Prompt(name + kSwornCancelled);
      if (contacts) contacts->RemoveSworn(name);
      return;
    }
    case 6: Rcv_Prompt(kDeleteFailed); return;
    case 7: {
      const std::string name = Msg_ReadStr(payload, 1);
      Rcv_Prompt(kDeleted);
      if (contacts) contacts->RemoveSworn(name);
      return;
    }
    case 8: ReadSwornList(payload); return;
    default: return;
  }
}

// Code 24: the server's answer to a friend or blacklist edit.
void RcvFriendList(std::string& payload) {
  const int list = Msg_ReadByte(payload);
  // Each field has its own statement because the order of reads matters: list, result, name. As
  // arguments of one call they could be evaluated in any order.
  const int result = Msg_ReadByte(payload);
  const std::string name = Msg_ReadStr(payload, 1);
  if (g_MyListCtnForm2) g_MyListCtnForm2->ConfirmListEdit(list, result, name);
}

// Code 72: the friends' online states.
void RcvFriendList2(std::string& payload) {
  if (Msg_ReadByte(payload) != 2) return;
  if (g_MyListCtnForm2) g_MyListCtnForm2->SetOnlineStates(payload);
}

// The quick-item strip's button of a message: 1..6, anything else ends the message.
std::size_t StripButton(std::string& payload) {
  const int button = Msg_ReadByte(payload);
  // The button is used directly as an index into StripItems, so this check is what keeps the index
  // in range. The exception leaves the handler before anything has been changed.
  if (button < 1 || button > 6) throw RangeError("quick-item button " + std::to_string(button));
  return static_cast<std::size_t>(button);
}

void RefreshStrip() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
}

// Code 37: items bound to the quick-item strip.
void RcvStripItem(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  if (sub == 2) {
    const std::size_t button = StripButton(payload);
    // Item id 0 marks an empty button.
    if (g_Role) g_Role->StripItems[button] = 0;
    if (g_MagicCutForm) g_MagicCutForm->SetButtonItem(static_cast<int>(button), 0);
    if (g_GameSets) g_GameSets->PlaySound("b016");
    RefreshStrip();
    return;
  }
  // Other sub-codes change no button and only refresh the display.
  if (sub != 1) {
    RefreshStrip();
    return;
  }
  const std::uint16_t id = Msg_ReadWord(payload);
  int position = Msg_ReadByte(payload);
  const std::size_t button = StripButton(payload);
  // A position beyond the bag's present count ends the message, with no search for the item
  // elsewhere.
  if (!g_Role || position > g_Role->BagCount) return;
  // Searches for a stack of the item with Hi and Lo 255 and Flags 0. The result is a position
  // counted from 1, or 0 when there is none.
  const auto lookAgain = [&] { return g_ManOwn ? g_ManOwn->FindStackSlot(TItemRec5{id, 255, 255, 0}) : 0; };
  // Positions count from 1, so 3 means Bag[2]. This test has to precede the access below; position
  // 0 leads to a search instead of an index of -1.
  if (position < 1 || static_cast<std::size_t>(position) > g_Role->Bag.size()) {
    position = lookAgain();
  } else {
    const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(position - 1)];
    // The slot has to hold the announced item, and unless its stack mode is 2 also Hi 255 and
    // Flags 0. Otherwise the position is taken as out of date and the bag is searched.
    if (slot.ItemId != id || (ObjData_GetStackMode(id) != 2 && (slot.Hi != 255 || slot.Flags != 0))) position = lookAgain();
  }
  if (position == 0 || position > g_Role->BagCount) return;
  if (g_GameSets) g_GameSets->PlaySound("b015");
  // The button keeps the item id, not the position, which served only to confirm that the bag
  // holds the item.
  g_Role->StripItems[button] = id;
  RefreshStrip();
}

// Code 23: wedding-hall reservations (the schedule belongs to the reservation window).
void RcvWeddingHall(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1:
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kReserved, 2000, true);
      Wedding_OpenInvitation(g_WeddingHall);
      return;
    case 3: Wedding_ReadHallList(g_WeddingHall, payload); return;
    case 2:
      // Byte 1 means the slot is taken; every other value is told as a double reservation. The
      // byte is read only when the message window exists.
      if (g_MessageForm) g_MessageForm->ShowText(Msg_ReadByte(payload) == 1 ? kSlotTaken : kReservedTwice);
      return;
    case 4:
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kWeddingCancelled, 4000, true);
      return;
    default: return;
  }
}

}  // namespace

// Ties each message code to its handler. The codes are all different, so the order of these calls
// has no effect.
void InstallChatHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(2, RcvChat);
  ctrl.SetHandler(18, RcvTeam);
  ctrl.SetHandler(22, RcvSworn);
  ctrl.SetHandler(24, RcvFriendList);
  ctrl.SetHandler(72, RcvFriendList2);
  ctrl.SetHandler(19, RcvMail);
  ctrl.SetHandler(23, RcvWeddingHall);
  ctrl.SetHandler(37, RcvStripItem);
  ctrl.SetHandler(58, RcvPopup);
}

}  // namespace qel
