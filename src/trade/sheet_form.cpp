/*
 * Runs the letter sheet, from laying out its controls to packing a finished letter for the server.
 * Send checks the input and freezes subject and body in pendingSubject_ and pendingBody_;
 * PackAndSend then adds the receivers. For the militia group these two steps are separated by a
 * server query, whose answer enters through SetMemberNames or SetFactionMembers. Update runs per
 * frame and derives the visible controls, the receiver caption and the thumb from Mode, Group and
 * the body's first line, so other methods mostly just change that state.
 */
#include "trade/sheet_form.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "common/errors.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/trade_button.h"
#include "trade/wedding_letters.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

using namespace letter_text;

// Both limits count bytes of the stored text and stay below 255, so SheetName can prefix either
// text without shortening it. The body limit leaves room above the text box's 180 for the CR that
// Send adds to each wrapped line.
constexpr std::size_t kSheetSubjectBytes = 24;
constexpr std::size_t kSheetBodyBytes = 200;

// Builds a length-prefixed string: one count byte, then the text. "Bob" becomes 3, 'B', 'o', 'b'.
// Anything past 255 bytes is dropped, because the count has only one byte.
std::string SheetName(std::string_view name) {
  const std::size_t length = std::min<std::size_t>(name.size(), 255);
  return std::string(1, static_cast<char>(length)) + std::string(name.substr(0, length));
}

std::string SheetText(ByteReader& in, std::size_t length) {
  const auto bytes = in.Span(length);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string SheetClock(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The editors hold their text as the system shows it (GB2312 on a simplified-Chinese system); the
// letters and the server keep Big5.
std::string SheetShown(const std::string& big5) { return Locale_IsSimplifiedChinese() ? Big5_ToGB(big5) : big5; }
std::string SheetStored(const std::string& shown) { return Locale_IsSimplifiedChinese() ? Big5_FromGB(shown) : shown; }

// Tests the first six bytes both as given and after conversion to the stored form, since the
// receiver may arrive in either. Names shorter than six bytes are compared whole and so cannot
// match a longer head.
bool SheetIsGmCentre(const std::string& receiver) {
  return std::string_view(receiver).substr(0, 6) == kGmHead ||
         std::string_view(SheetStored(receiver)).substr(0, 6) == kGmHead;
}

}  // namespace

Ti_SheetForm::Ti_SheetForm() {
  SetBorder(0);
  SetWidth(332);
  SetHeight(244);
  Left = 244;
  Top = 188;
  backPic_ = Ui_FindPicId("MailForm");
  headerPic_ = Ui_FindPicId("MailHeader");
  const auto editor = [this](int x, int y, int w, int most) {
    auto* e = new Twb_Editor(this);
    e->SetBounds(x, y, w, 16);
    e->SetMaxLength(most);
    e->SetTextColor(21);
    e->SetVisible(true);
    e->SetEnabled(true);
    return e;
  };
  Receiver = editor(106, 31, 144, 17);
  Subject = editor(106, 71, 224, 24);
  Body = new Ti_Memo(this);
  Body->SetBounds(30, 90, 265, 90);
  Body->MaxLength = 180;
  Body->SetLineWidth(32);
  Body->ClipboardOn = 1;
  Body->TextColor = 21;
  // Enter goes on from the receiver to the subject and from the subject to the body.
  Receiver->OnEnter = [this] {
    if (g_MenuHandler) g_MenuHandler->SetFocus(Subject, false);
  };
  Subject->OnEnter = [this] {
    if (g_MenuHandler) g_MenuHandler->SetFocus(Body, false);
  };
  Body->SetVisible(true);
  Body->SetEnabled(true);
  TimeLabel = new Twb_FixedLabel(this);
  TimeLabel->SetBounds(91, 195, 150, 16);
  TimeLabel->SetAlignment(1);
  TimeLabel->SetTextColor(21);
  TimeLabel->SetBackColor(0);
  TimeLabel->SetCaption(kReceivedTime);
  const auto button = [this](int mode, int x, int y, int w, int h, const std::string& pic, int tag) {
    return Trade_MakeButton(this, mode, x, y, w, h, pic, tag);
  };
  static constexpr const char* kGroupPics[3] = {"NaneC0", "NaneC2", "NaneC3"};
  const std::string variant = Locale_IsSimplifiedChinese() ? "s" : "";
  // The tag is the group number that ToggleGroup stores in Group, so the order of the pictures
  // must match the meaning of groups 0, 1 and 2. The buttons stand at x 106, 167 and 228.
  for (int n = 0; n < 3; ++n) {
    GroupButtons[n] = button(0, 106 + 61 * n, 48, 49, 21, kGroupPics[n] + variant, n);
    GroupButtons[n]->OnPress = [this](int tag) { ToggleGroup(tag); };
  }
  OkButton = button(1, 210, 219, 38, 22, "btn_yes1", 0);
  OkButton->OnPress = [this](int) { Send(); };
  CloseButton = button(1, 269, 219, 38, 22, "btn_no1", 0);
  CloseButton->OnPress = [this](int) { CloseSheet(); };
  UpArrow = button(1, 295, 87, 10, 10, "cb54", 1);
  UpArrow->OnPress = [this](int) { ScrollBody(-1); };
  DownArrow = button(1, 295, 174, 10, 10, "cb44", 2);
  DownArrow->OnPress = [this](int) { ScrollBody(1); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(296, kThumbTop, 9, 10);
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->SetEnabled(true);
  Thumb->SetVisible(true);
  trackPic_ = Ui_FindPicId("lisl");
  SetVisible(false);
}

// Fills the controls for the given kind but leaves Mode alone. The editors get converted text,
// while the body gets the letter's text as stored.
void Ti_SheetForm::LoadLetter(const TLetterRec& letter, int kind) {
  if (kind == 0) {
    Receiver->SetText(SheetShown(letter.Sender));
    Subject->SetText(SheetShown(letter.Subject));
    Body->SetText(letter.Body, 0);
    Body->ReadOnly = 1;
    TimeLabel->SetCaption(std::to_string(letter.Month) + kMonth + std::to_string(letter.Day) + kDay +
                          SheetClock(letter.Hour) + ":" + SheetClock(letter.Minute));
  } else if (kind == 1) {
    Receiver->SetText(SheetShown(letter.Sender));
    // A subject that already carries either reply mark gets no second one. The cut comes after the
    // mark is added, because the mark can push a full subject over 24 bytes.
    const bool marked = letter.Subject.find(kReplyMark) != std::string::npos || letter.Subject.find("Re:") != std::string::npos;
    Subject->SetText(SheetShown(Letter_CutText(marked ? letter.Subject : kReplyMark + letter.Subject, kSheetSubjectBytes)));
    Body->ReadOnly = 0;
    Body->SetText(letter.Body, 1);
  } else if (kind == 2) {
    Receiver->Clear();
    Subject->SetText(SheetShown(letter.Subject));
    Body->SetText(letter.Body, 0);
    Body->ReadOnly = 1;
    // Stores the same count again just to write the caption, which happens in mode 3 only, so the
    // mode has to be set before the template is loaded.
    SetInvitationCount(InvitationCount);
  }
}

// With 12 lines and VisibleRows 5 the range is 12 - 6 = 6. A text that fits gives 0 rather than a
// negative range.
int Ti_SheetForm::BodyRange() const { return std::max(0, Body->LineCount - (Body->VisibleRows + 1)); }

void Ti_SheetForm::PlaceThumb() {
  const int range = BodyRange();
  const int first = std::clamp(Body->FirstLine, 0, range);
  Thumb->Top = range > 0 ? kThumbTop + (kThumbBottom - kThumbTop) * first / range : kThumbTop;
}

void Ti_SheetForm::ScrollBody(int step) {
  Body->FirstLine = std::clamp(Body->FirstLine + step, 0, BodyRange());
  PlaceThumb();
}

void Ti_SheetForm::ThumbMoved() {
  if (Body->LineCount < 2) return;
  Body->FirstLine = BodyRange() * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop);
}

// Without a role the rank counts as 0, which is not allowed.
bool Ti_SheetForm::MilitiaGroupAllowed() {
  const int rank = g_Role ? g_Role->MilitiaPost : 0;
  return rank == 1 || rank == 4 || rank == 5;
}

void Ti_SheetForm::SetInvitationCount(int count) {
  InvitationCount = count;
  if (Mode == 3) TimeLabel->SetCaption(kInvSubject + std::to_string(count) + kInvUnit);
}

void Ti_SheetForm::ShowSheet() {
  // Only characters numbered outside 80 to 500 get the sheet moved; for the others it opens where
  // it last stood.
  if (g_Role && (g_Role->CharNo < 80 || g_Role->CharNo > 500)) {
    if (Mode == 4) {
      Left = Top = 0;
    } else if (g_LetterForm) {
      Left = g_LetterForm->Left;
      Top = g_LetterForm->Top;
    }
  }
  // Reading a letter leaves the body read-only, and the same sheet object is used again for
  // writing.
  if (Mode == 2 || Mode == 4) Body->ReadOnly = 0;
  SetVisible(true);
  if (!g_MenuHandler) return;
  // Raised and focused as well: the sheet opens where the mailbox lies, and under the mailbox its
  // buttons could not be reached while its modal mode refuses every other window.
  g_MenuHandler->SetFocus(this, true);
  g_MenuHandler->SetModal(true, this);
}

// Group is reset along with the receiver, because Update writes the group's caption into the
// receiver for as long as a group is chosen. The modal mode has to be released here too, or the
// hidden sheet would keep it.
void Ti_SheetForm::CloseSheet() {
  Group = -1;
  Receiver->Clear();
  Subject->Clear();
  for (Ti_AnimButton* b : GroupButtons) b->Lit = 0;
  Body->Clear(false);
  SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->SetModal(false, this);
  Waiting = false;
}

// Pressing the lit group again turns it off and empties the receiver. Choosing a group lights only
// its button; the caption follows with the next Update.
void Ti_SheetForm::ToggleGroup(int tag) {
  if (tag < 0 || tag > 2) return;
  if (Group == tag) {
    GroupButtons[tag]->Lit = 0;
    Receiver->Clear();
    Group = -1;
    return;
  }
  for (int n = 0; n < 3; ++n) GroupButtons[n]->Lit = n == tag ? 1 : 0;
  Group = tag;
}

void Ti_SheetForm::Send() {
  const auto box = [](const char* text) {
    if (g_MessageForm) g_MessageForm->ShowText(text);
  };
  // Compared in the stored form, as the role's name is kept that way. With a group chosen the
  // field holds a caption, not a name, so both receiver checks are skipped.
  const std::string receiver = SheetStored(Receiver->GetText());
  if (g_Role && Group < 0 && receiver == g_Role->Name) return box(kSameReceiver);
  if (receiver.empty() && Group < 0 && Mode != 4) return box(kNoReceiver);
  if (Subject->GetText().empty()) return box(kNoSubject);
  // Every line of the text box, as it wraps, ends with a CR of its own.
  std::vector<std::string> lines = Letter_BodyLines(Body->WholeText);
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();  // the CR that ends the text
  std::string body;
  if (!Body->WholeText.empty())
    for (const std::string& line : lines) body += line + '\r';
  // Kept in members because a militia letter is packed only when the names arrive, and by then the
  // editors may have changed.
  pendingBody_ = Letter_CutText(body, kSheetBodyBytes);
  pendingSubject_ = Letter_CutText(SheetStored(Subject->GetText()), kSheetSubjectBytes);
  // The game masters' centre needs no receiver list, so this letter skips PackAndSend.
  if (Mode == 4) {
    if (g_MsgSender) g_MsgSender->SendLetter(pendingSubject_, pendingBody_);
    CloseSheet();
    return;
  }
  // Nothing is sent to the members yet: this only asks for the names, and SetMemberNames finishes
  // the job when they come. Without a faction of at least one militia, just the own militia is
  // asked for.
  if (Group == 2) {
    Waiting = true;
    // A chief whose militia stands in a faction asks for the whole faction's members.
    const int faction = g_Role && g_Role->MilitiaPost == 1 ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, false) : 0;
    if (g_MsgSender) {
      if (faction > 0 && Nation_FactionSize(faction) >= 1) g_MsgSender->SendPropertyQuery(9, 0);
      else g_MsgSender->SendMilitiaMemberQuery();
    }
  } else if (PackAndSend() && ReplyFlag) {
    // Only a letter that went out answers the one it replies to.
    if (g_LetterForm) g_LetterForm->MarkReplied();
    ReplyFlag = false;
  }
  // A sheet left open for more invitations shows its text from the top again.
  Body->FirstLine = 0;
  PlaceThumb();
}

// Collects the receivers as length-prefixed names with their count, then sends them behind the
// pending subject and body. Send or an earlier call of it must have filled those two.
bool Ti_SheetForm::PackAndSend() {
  std::string names;
  int count = 0;
  if (Group < 0) {
    names = SheetName(SheetStored(Receiver->GetText()));
    count = 1;
  } else if ((Group == 0 || Group == 1) && g_GameSets) {
    const int list = Group == 0 ? kContactFriends : kContactSworn;
    for (int i = 0; i < ContactTables::kSlots; ++i) {
      const std::string name = ContactTables::Name(*g_GameSets, list, i);
      // The first empty slot ends the contact list; names behind a gap would not be reached.
      if (name.empty()) break;
      names += SheetName(name);
      ++count;
    }
  } else if (Group == 2) {
    // Each member is a length byte, the name and one more byte, which is read only to step over
    // it.
    ByteReader in(MemberList);
    while (!in.AtEnd()) {
      const std::size_t length = in.U8();
      names += SheetName(SheetText(in, length));
      in.U8();
      ++count;
    }
    // A militia list without names sends nothing; the friends' and sworn brothers' letters go
    // with whatever names their lists hold.
    if (count == 0) return false;
  }
  if (g_MsgSender) {
    // A typed game masters' receiver takes the same route as mode 4, without a name list.
    if (Group < 0 && SheetIsGmCentre(Receiver->GetText())) {
      g_MsgSender->SendLetter(pendingSubject_, pendingBody_);
    } else {
      // The layout is subject, body, a two-byte count with the low byte first, then the names. A
      // count of 300 goes out as 44, 1.
      std::string letter = SheetName(pendingSubject_) + SheetName(pendingBody_);
      letter += static_cast<char>(count & 0xFF);
      letter += static_cast<char>(count >> 8);
      g_MsgSender->SendSheetLetter(letter + names);
    }
  }
  // Called before the test below, so that the test sees InvitationCount as it stands after this
  // call.
  if (Mode == 3) Wedding_InvitationsSent(*this, count);
  // An invitation sheet stays open while invitations are left. The militia names can arrive after
  // the player has closed the sheet, hence the check of Visible.
  if (Visible && !(Mode == 3 && InvitationCount > 0)) CloseSheet();
  return true;
}

// The second half of a militia letter: keeps a copy of the names, sends the letter Send prepared
// and ends the wait.
void Ti_SheetForm::SetMemberNames(std::string_view payload) {
  MemberList.assign(payload);
  PackAndSend();
  Waiting = false;
}

// Flattens the nested faction answer into the plain member list that PackAndSend reads. Each
// militia brings two fields that are skipped, then a member count and its names.
void Ti_SheetForm::SetFactionMembers(std::string_view payload) {
  ByteReader in(payload);
  std::string list;
  for (int militias = in.U16(); militias > 0; --militias) {
    in.U16();
    in.U8();
    for (int members = in.U16(); members > 0; --members) {
      const std::size_t length = in.U8();
      list += SheetName(SheetText(in, length));
      // The faction answer has no byte after the name, so a zero fills the place of the one
      // PackAndSend steps over.
      list += '\0';
    }
  }
  SetMemberNames(list);
}

void Ti_SheetForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(headerPic_, Left + 24, Top + 29, true, 31);
  const auto text = [this](int y, const char* s) {
    Ui_TextArgs args;
    args.x = Left + 30;
    args.y = Top + y;
    args.keyed = true;
    args.textColor = 2113;
    Ui_TextOut(0, args, s);
  };
  if (Mode == 1) text(31, kHeadFrom);
  if (Mode == 2 || Mode == 4) text(31, kHeadTo);
  if (Mode == 2) text(51, kHeadListSend);
  text(71, kHeadSubject);
  if (Mode == 4) {
    Ui_TextArgs args;
    args.x = Left + 14;
    args.y = Top + Height - 20;
    args.keyed = true;
    args.textColor = 0xFFE0;
    Ui_TextOut(0, args, kVersionDate);
  }
  Ui_DrawPicRect(trackPic_, Left + 295, Top + 97, Twb_Rect{0, 0, 10, 77}, true, 31);
  Ui_DrawPicRect(trackPic_, Left + 295, Top + 154, Twb_Rect{0, 96, 10, 116}, true, 31);
}

void Ti_SheetForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  static constexpr const char* kGroupNames[3] = {kGroupFriends, kGroupSworn, kGroupMilitia};
  // Written on every update, so typing into the receiver cannot replace the caption while a group
  // is chosen. Mode 4 holds its receiver the same way below.
  if (Group >= 0 && Group <= 2) Receiver->SetText(SheetShown(kGroupNames[Group]));
  OkButton->SetVisible(Mode != 1);
  TimeLabel->SetVisible(Mode == 1 || Mode == 3);
  if (Mode == 4) Receiver->SetText(SheetShown(kGmHead));
  const bool militia = MilitiaGroupAllowed();
  for (int n = 0; n < 3; ++n) GroupButtons[n]->SetVisible((Mode == 2 || Mode == 3) && (n < 2 || militia));
  // Left alone during a drag: the line number is rounded down, and placing the thumb from it would
  // pull it away from the mouse.
  if (!Thumb->Dragging) PlaceThumb();
  if (Dragging) FollowMouse(handler);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
