/*
 * Keeps the player's mail in fixed slots of the settings block and runs the window that lists it.
 * AddLetters unpacks a message into records and LetterStore puts them into the slots; each pass of
 * Update rebuilds the row labels from those slots and draws them, so a change to a slot shows
 * without further notice. TopRow and Selection tie the window to the store: a row's slot is TopRow
 * plus the row, and Selection holds slot + 1 with 0 for none. The slots must be packed from 0 for
 * a new letter to find its place, which is why Compact runs after letters arrive, when the window
 * is shown and after a deletion. Reading and answering pass through g_SheetForm, deleting through
 * the modal prompt.
 */
#include "trade/letter_form.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "panels/btns_form.h"
#include "panels/chat_settings.h"
#include "panels/talk_bar.h"
#include "platform/paths.h"
#include "trade/letter_texts.h"
#include "trade/sheet_form.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

using namespace letter_text;

// Offsets inside a 250-byte record. The state is byte 0, and each text has a length byte followed
// by its full width: sender 1 + 16 bytes up to 17, subject 18 + 1 + 24 up to 42, body 43 + 1 + 200
// up to 243. Four date bytes and two spare bytes end the record at 249, so widening one text moves
// everything behind it.
constexpr std::size_t kSenderAt = 1, kSubjectAt = 18, kBodyAt = 43, kDateAt = 244, kSpareAt = 248;

// The one place where a slot number becomes a position, so Read, Write, Clear and Used share its
// range check. Slot 3 lies 750 bytes into the letter area.
SetsPos LetterSlotAt(int slot) {
  if (slot < 0 || slot >= LetterStore::kSlots) throw RangeError("letter slot " + std::to_string(slot));
  return LetterStore::kArea + LetterStore::kRecordSize * static_cast<std::size_t>(slot);
}

// The stored length is held to the field's width, so a length byte of 255 in the subject gives 24
// bytes and does not run on into the body.
std::string LetterField(const Tcs_GameSets& sets, SetsPos at, std::size_t width) {
  const std::size_t length = std::min<std::size_t>(sets.Byte(at), width);
  std::string out(length, '\0');
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(sets.Byte(at + 1 + i));
  return out;
}

// The rest of the field is zeroed, so nothing of a longer earlier text stays behind a shorter one.
// An empty text leaves a zero length byte, which for the sender means the slot is free.
void PutLetterField(Tcs_GameSets& sets, SetsPos at, std::size_t width, std::string_view text) {
  const std::size_t length = std::min(text.size(), width);
  sets.SetByte(at, static_cast<std::uint8_t>(length));
  for (std::size_t i = 0; i < width; ++i)
    sets.SetByte(at + 1 + i, i < length ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Two digits at least: 7 gives "07", while 100 gives "100", so file numbers past 99 stay distinct.
std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

// Pads with blanks to a width, cutting nothing. The text is padded where it lies: a padded copy
// moved back into place is a copy the compiler cannot follow through the short-text buffer.
void PadTo(std::string& text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

}  // namespace

// The body's lines as the sheet shows them: split at CR, each wrapped at 32 bytes.
std::vector<std::string> Letter_BodyLines(std::string_view body) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test lets start equal the size, so an empty body gives one empty line and a CR at the very
  // end gives an empty last line. For "ab\rcd" start goes 0, 3, 6 and the loop ends.
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('\r', start), body.size());
    std::string_view line = body.substr(start, end - start);
    // The body of the loop runs once even for an empty line, so blank lines between paragraphs are
    // kept.
    do {
      std::string piece = Letter_CutText(line, 32);
      // Each turn must take at least one byte off the line, or the loop would not end; this holds
      // even if the width were made too small for a two-byte character.
      if (piece.empty() && !line.empty()) piece = std::string(line.substr(0, 1));
      line.remove_prefix(piece.size());
      lines.push_back(std::move(piece));
    } while (!line.empty());
    start = end + 1;
  }
  return lines;
}

// State and spare bytes are read along with the texts, so Compact can move a letter with Read and
// Write and lose nothing.
TLetterRec LetterStore::Read(const Tcs_GameSets& sets, int slot) {
  const SetsPos at = LetterSlotAt(slot);
  TLetterRec r;
  r.State = sets.Byte(at);
  r.Sender = LetterField(sets, at + kSenderAt, kSenderBytes);
  r.Subject = LetterField(sets, at + kSubjectAt, kSubjectBytes);
  r.Body = LetterField(sets, at + kBodyAt, kBodyBytes);
  r.Month = sets.Byte(at + kDateAt);
  r.Day = sets.Byte(at + kDateAt + 1);
  r.Hour = sets.Byte(at + kDateAt + 2);
  r.Minute = sets.Byte(at + kDateAt + 3);
  r.Spare = {sets.Byte(at + kSpareAt), sets.Byte(at + kSpareAt + 1)};
  return r;
}

void LetterStore::Write(Tcs_GameSets& sets, int slot, const TLetterRec& letter) {
  const SetsPos at = LetterSlotAt(slot);
  sets.SetByte(at, letter.State);
  PutLetterField(sets, at + kSenderAt, kSenderBytes, letter.Sender);
  PutLetterField(sets, at + kSubjectAt, kSubjectBytes, letter.Subject);
  PutLetterField(sets, at + kBodyAt, kBodyBytes, letter.Body);
  sets.SetByte(at + kDateAt, letter.Month);
  sets.SetByte(at + kDateAt + 1, letter.Day);
  sets.SetByte(at + kDateAt + 2, letter.Hour);
  sets.SetByte(at + kDateAt + 3, letter.Minute);
  sets.SetByte(at + kSpareAt, letter.Spare[0]);
  sets.SetByte(at + kSpareAt + 1, letter.Spare[1]);
}

void LetterStore::Clear(Tcs_GameSets& sets, int slot) {
  const SetsPos at = LetterSlotAt(slot);
  // Starts at 1: the state byte keeps its value, which does no harm because Used looks at the
  // sender's length and Write sets the state anew.
  for (std::size_t i = 1; i < kRecordSize; ++i) sets.SetByte(at + i, 0);
}

// The sender's length byte alone decides. A record with an empty sender counts as free whatever
// its subject and body hold.
bool LetterStore::Used(const Tcs_GameSets& sets, int slot) { return sets.Byte(LetterSlotAt(slot) + kSenderAt) != 0; }

std::string Letter_CutText(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  while (i < text.size()) {
    // A byte from 0x81 up leads a two-byte character and is taken together with the next one; a
    // lead byte standing last in the text counts as one. With n = 3 and two such characters the
    // cut falls after 2 bytes, since the second would end at 4.
    const std::size_t step = static_cast<std::uint8_t>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

std::string Letter_ExportName(int month, int day, const std::vector<std::string>& existing) {
  const std::string stem = "mail" + TwoDigits(month) + "-" + TwoDigits(day);
  const auto taken = [&](const std::string& name) {
    return std::ranges::any_of(existing, [&](const std::string& e) { return Path_MatchPattern(e, name); });
  };
  // The count only gives the first number to try. With "mail03-07.txt" and "mail03-07-02.txt" in
  // the folder it is 2, "-02" is found taken, and the name becomes "mail03-07-03.txt".
  const auto count = std::ranges::count_if(existing, [&](const std::string& e) { return Path_MatchPattern(e, stem + "*.txt"); });
  int n = static_cast<int>(count);
  std::string name = n == 0 ? stem + ".txt" : stem + "-" + TwoDigits(n) + ".txt";
  while (taken(name)) name = stem + "-" + TwoDigits(++n) + ".txt";
  return name;
}

Ti_LetterForm::Ti_LetterForm() {
  SetBorder(0);
  SetWidth(332);
  SetHeight(244);
  SetWindowSlot(kWindowSlot);
  Left = 0;
  // A first place only: TakeChatPlace sets Left and Top again in each visible pass of Update.
  Top = 600 - 244 - 40;
  backPic_ = Ui_FindPicId("MailForm");
  // The button's number is also the tag that ButtonClick switches on: 0 new, 1 reply, 2 delete, 3
  // keep as a file.
  for (int n = 0; n < 4; ++n) {
    // The new-letter button carries its simplified-Chinese lettering on such a system.
    const std::string pic = n == 0 && Locale_IsSimplifiedChinese() ? "G_Mail0" : "Mail" + std::to_string(n);
    auto* b = Trade_MakeButton(this, 0, 68 + 56 * n, 192, 32, 20, pic, n);
    b->OnPress = [this](int tag) { ButtonClick(tag); };
    Buttons[static_cast<std::size_t>(n)] = b;
  }
  // The tags are Scroll's directions, 1 up and 2 down.
  for (int tag = 1; tag <= 2; ++tag) {
    auto* b = Trade_MakeButton(this, 1, 306, tag == 1 ? 55 : 174, 10, 10, tag == 1 ? "cb54" : "cb44", tag);
    b->OnPress = [this](int way) { Scroll(way); };
  }
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(307, kThumbTop, 9, 10);
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  // The limits must be the same two values that Scroll and ThumbMoved calculate with, or the
  // thumb's place and the top row no longer agree.
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->SetVisible(true);
  Thumb->SetEnabled(true);
  trackPic_ = Ui_FindPicId("lisl");
  SetVisible(false);
}

void Ti_LetterForm::AddLetters(std::string_view payload) {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  std::size_t at = 0;
  // Reads one text, a length byte and that many bytes, and moves at behind it. Both checks come
  // before the bytes are touched, and a failure leaves the loop below with the letters finished so
  // far.
  const auto text = [&](const char* what) {
    if (at >= payload.size()) throw ReadError(std::string("letter without its ") + what);
    const std::size_t length = static_cast<std::uint8_t>(payload[at]);
    if (at + 1 + length > payload.size()) throw ReadError(std::string("letter's ") + what + " past the message");
    std::string out(payload.substr(at + 1, length));
    at += 1 + length;
    return out;
  };
  // The letters are read first: a message that ends inside a letter keeps the letters before it.
  std::vector<TLetterRec> letters;
  std::string fault;
  try {
    while (at < payload.size()) {
      TLetterRec letter;
      letter.Sender = text("sender");
      letter.Subject = text("subject");
      letter.Body = text("body");
      if (at + 4 <= payload.size()) {
        letter.Month = static_cast<std::uint8_t>(payload[at]);
        letter.Day = static_cast<std::uint8_t>(payload[at + 1]);
        letter.Hour = static_cast<std::uint8_t>(payload[at + 2]);
        letter.Minute = static_cast<std::uint8_t>(payload[at + 3]);
        at += 4;
      } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_mon counts from 0, the stored month from 1.
        letter.Month = static_cast<std::uint8_t>(local.tm_mon + 1);
        letter.Day = static_cast<std::uint8_t>(local.tm_mday);
        letter.Hour = static_cast<std::uint8_t>(local.tm_hour);
        letter.Minute = static_cast<std::uint8_t>(local.tm_min);
        // One to three bytes too few for a date are dropped here; left in place, they would be
        // read as the start of another letter.
        at = payload.size();
      }
      // Each letter read takes bytes of the message: however many come, each is stored in turn
      // (a full box gives up slot 0).
      letters.push_back(std::move(letter));
    }
  } catch (const ReadError& e) {
    // The error is held back until the finished letters have been stored, then thrown again with
    // the same text.
    fault = e.what();
  }
  for (const TLetterRec& letter : letters) {
    PromptLine_Show(kNewLetterFrom + letter.Sender, 0);
    sets.PlaySound("b010");
    // The number of used slots is also the first free slot, as long as the slots are packed: five
    // letters lie in 0 to 4 and the next goes to 5. It is counted afresh for each letter because
    // the one before has just taken a slot.
    int used = 0;
    for (int i = 0; i < LetterStore::kSlots; ++i) used += LetterStore::Used(sets, i) ? 1 : 0;
    LetterStore::Write(sets, used >= LetterStore::kSlots ? 0 : used, letter);
  }
  if (!fault.empty()) throw ReadError(fault);
  Compact();
  SaveSettings();
}

void Ti_LetterForm::SaveSettings() {
  // The settings belong to a character, so nothing is saved while there is no role.
  if (g_LetterSaveSettings && g_Role) g_LetterSaveSettings();
}

void Ti_LetterForm::Compact() {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  int to = 0;
  for (int from = 0; from < LetterStore::kSlots; ++from) {
    if (!LetterStore::Used(sets, from)) continue;
    // The target is never above the source, so moving upwards through the slots overwrites no
    // letter still to be moved. With slots 0, 2 and 3 used, 2 goes to 1 and 3 to 2, Count becomes
    // 3, and slots 3 to 19 are cleared, old copies included.
    if (from != to) LetterStore::Write(sets, to, LetterStore::Read(sets, from));
    ++to;
  }
  Count = to;
  for (int i = to; i < LetterStore::kSlots; ++i) LetterStore::Clear(sets, i);
}

void Ti_LetterForm::RefreshRows() {
  // The labels are emptied first, so a row whose slot is free shows nothing left from an earlier
  // pass.
  for (auto& row : Rows) row.fill({});
  if (!g_GameSets) return;
  for (int r = 0; r < kRows && TopRow + r < LetterStore::kSlots; ++r) {
    const TLetterRec letter = LetterStore::Read(*g_GameSets, TopRow + r);
    if (letter.Sender.empty()) continue;
    auto& row = Rows[static_cast<std::size_t>(r)];
    std::string& heading = row[0];
    heading = Letter_CutText(kSubjectHead + letter.Subject, 30);
    // Blanks up to 24 bytes make the sender begin at the same column after short subjects; a
    // heading of 25 to 30 bytes pushes it further on.
    PadTo(heading, 24);
    heading += kSenderHead;
    heading += letter.Sender;
    PadTo(heading, 48);
    // Date and time are joined without a blank: 7 March, 14:05 gives "03/0714:05", five characters
    // for each half. Draw gives this label a width of 40 and a line step of 16.
    row[1] = TwoDigits(letter.Month) + "/" + TwoDigits(letter.Day) + TwoDigits(letter.Hour) + ":" + TwoDigits(letter.Minute);
    row[2] = letter.State == 0 ? kUnread : letter.State == 1 ? kRead : kReplied;
  }
}

void Ti_LetterForm::ButtonClick(int tag) {
  // While the sheet is open the mailbox takes no command, so the letter being read or answered
  // cannot be deleted or replaced from here.
  if (g_SheetForm && g_SheetForm->Visible) return;
  // The pressed button keeps its pressed frame, the other three their normal one.
  for (std::size_t n = 0; n < Buttons.size(); ++n)
    if (Buttons[n]) Buttons[n]->Lit = static_cast<int>(n) == tag ? 1 : 0;
  // Selection is slot + 1, so this means that the selected slot is not above the top row. With
  // TopRow 3, slot 2 (Selection 3) no longer counts as picked; 0 never does.
  const bool picked = Selection > TopRow;
  const auto box = [](const char* text) {
    if (g_MessageForm) g_MessageForm->ShowText(text);
  };
  switch (tag) {
    case 0:
      if (!g_SheetForm) return;
      g_SheetForm->SetMode(2);
      // New letters and replies share sheet mode 2 and differ in this flag, so both cases set it.
      g_SheetForm->ReplyFlag = false;
      g_SheetForm->ShowSheet();
      return;
    case 1:
      if (!picked || !g_GameSets) return box(kNoReplyPick);
      if (!g_SheetForm) return;
      g_SheetForm->SetMode(2);
      g_SheetForm->ReplyFlag = true;
      g_SheetForm->LoadLetter(LetterStore::Read(*g_GameSets, Selection - 1), 1);
      g_SheetForm->ShowSheet();
      return;
    case 2:
      if (!picked) return box(kNoDeletePick);
      AskDelete();
      return;
    case 3:
      if (!picked) return box(kNoKeepPick);
      ExportLetter();
      return;
    default: return;
  }
}

void Ti_LetterForm::SelectRow(int row) {
  if ((g_SheetForm && g_SheetForm->Visible) || !g_GameSets || row < 0 || row >= kRows) return;
  const int slot = TopRow + row;
  // A click on an empty row clears the selection. With TopRow 3, row 1 is slot 4 and Selection
  // becomes 5.
  Selection = slot < LetterStore::kSlots && LetterStore::Used(*g_GameSets, slot) ? slot + 1 : 0;
}

void Ti_LetterForm::OpenLetter(int row) {
  if ((g_SheetForm && g_SheetForm->Visible) || !g_GameSets || row < 0 || row >= kRows) return;
  const int slot = TopRow + row;
  if (slot >= LetterStore::kSlots || !LetterStore::Used(*g_GameSets, slot)) return;
  TLetterRec letter = LetterStore::Read(*g_GameSets, slot);
  letter.State = 1;
  // The read mark is stored before the sheet opens, and the next RefreshRows picks it up from the
  // slot.
  LetterStore::Write(*g_GameSets, slot, letter);
  if (!g_SheetForm) return;
  g_SheetForm->SetMode(1);
  g_SheetForm->LoadLetter(letter, 0);
  g_SheetForm->ShowSheet();
}

void Ti_LetterForm::Scroll(int direction) {
  // The top row stays within 0 to 16, so the last position shows slots 16 to 19.
  if (direction == 1) TopRow = std::max(0, TopRow - 1);
  else if (direction == 2) TopRow = std::min(LetterStore::kSlots - kRows, TopRow + 1);
  // Sixteen steps share 95 pixels and the division rounds down: row 8 puts the thumb at 67 + 47 =
  // 114, row 16 at 162.
  Thumb->Top = kThumbTop + TopRow * (kThumbBottom - kThumbTop) / (LetterStore::kSlots - kRows);
  RefreshRows();
}

void Ti_LetterForm::ThumbMoved() {
  // Multiplies before dividing, since the integer quotient would otherwise be 0 almost everywhere.
  // Rounding down, a thumb at 72 still gives row 0, at 73 row 1, and at 162 row 16.
  TopRow = (Thumb->Top - kThumbTop) * (LetterStore::kSlots - kRows) / (kThumbBottom - kThumbTop);
  RefreshRows();
}

namespace {
// Both ends of the range count, and without a role the answer is no. Placing and dragging both ask
// this, so they follow the same rule.
bool LetterFormStaffPlace() { return g_Role && g_Role->CharNo >= 80 && g_Role->CharNo <= 500; }
}  // namespace

void Ti_LetterForm::TakeChatPlace() {
  const TChatArea chat = ChatSettings_Area();
  if (LetterFormStaffPlace()) {
    Left = 800 - Width;
    Top = chat.top + chat.height - Height;
    return;
  }
  // The chat window is narrower than the mailbox: beside the right edge the mailbox moves left
  // so that all of it shows.
  Left = std::clamp(chat.left, 0, 800 - Width);
  Top = chat.top;
  // A mailbox that would touch or pass the screen's bottom is set above the button bar instead. At
  // a height of 244 this begins with Top 356; 355 is left as it is.
  if (Height >= 600 - Top) Top = 600 - Height - TSe_BtnsForm::kBarHeight;
}

void Ti_LetterForm::AskDelete() {
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  prompt->Open(kDeleteAsk, 1, 0, kDeleteCaption);
  prompt->BindOk([this, prompt](int tag) {
    // Binding the prompt's own handler back frees this one: what follows uses copies.
    Ti_ModalMenuForm* m = prompt;
    Ti_LetterForm* self = this;
    // The prompt is shared with other questions, so its default OK is put back before the
    // deletion; otherwise the next question's OK would run this handler.
    m->BindOk([m](int t) { m->DefaultOk(t); });
    m->Cancel(tag);
    m->SetVisible(false);
    self->DeleteSelected();
  });
}

void Ti_LetterForm::DeleteSelected() {
  // Emptying the sender is enough to free the slot; Compact closes the gap and clears the rest.
  // The range is tested here because the call comes later, from the prompt's OK.
  if (g_GameSets && Selection > 0 && Selection <= LetterStore::kSlots) PutLetterField(*g_GameSets, LetterSlotAt(Selection - 1) + kSenderAt, LetterStore::kSenderBytes, {});
  // Makes the next visible Update act as if the window had just opened, so Compact runs. The
  // selection is dropped as well, because packing moves the following letter into this slot
  // number.
  Shown = false;
  Selection = 0;
}

void Ti_LetterForm::MarkReplied() {
  if (!g_GameSets || Selection <= 0 || Selection > LetterStore::kSlots) return;
  // The selection stands for the answered letter, since SelectRow ignores clicks while the sheet
  // is open. A slot whose sender is empty is left alone, so no state is written to a free one.
  TLetterRec letter = LetterStore::Read(*g_GameSets, Selection - 1);
  if (letter.Sender.empty()) return;
  letter.State = 2;
  LetterStore::Write(*g_GameSets, Selection - 1, letter);
}

std::string Ti_LetterForm::ExportLetter() {
  if (!g_GameSets || Selection <= 0 || Selection > LetterStore::kSlots) return {};
  const TLetterRec letter = LetterStore::Read(*g_GameSets, Selection - 1);
  // Kept letters go into the user's data folder ("mail/" under it), not beside the program: the
  // program's folder is not the player's to write on Linux.
  const std::string folder = Path_UserDataFolder() + "mail/";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The name carries today's date, the day of keeping, not the date on the letter. The folder is
  // listed for each export so that the number fits the files there now.
  const std::string path = folder + Letter_ExportName(local.tm_mon + 1, local.tm_mday, Dir_List(folder, "*.txt"));
  // The cut counts the label as well as the name: 24 bytes for both together, and 30 for the
  // subject line below.
  std::string head = Letter_CutText(kExportSender + letter.Sender, 24) + "\r\n";
  head += Letter_CutText(kExportSubject + letter.Subject, 30) + "\r\n";
  head += std::string(kExportBody) + "\r\n";
  // The heading lines are written in the system's own encoding on a simplified-Chinese system.
  std::string text = Locale_IsSimplifiedChinese() ? Big5_ToGB(head) : head;
  // The body is wrapped at 32 bytes just as in the sheet, so a long line of the letter becomes
  // several lines in the file.
  for (const std::string& line : Letter_BodyLines(letter.Body)) text += line + "\r\n";
  // A write that fails (a full disk) leaves no part of the file, and is told on the prompt line as
  // a failed settings save is.
  if (!File_WriteAtomic(path, text)) {
    PromptLine_Show(std::string(kExportFailed) + path.substr(path.rfind('/') + 1));
    return {};
  }
  if (g_ModalMenuForm) g_ModalMenuForm->Open(std::string(kExportDone) + "\r" + path, 3, 0, "");
  return path;
}

int Ti_LetterForm::RowAt(int y) const {
  const int row = (y - Top - 53) / 34;
  // Rows are 34 pixels high from 53 down, so 53 to 188 give rows 0 to 3. The lower bound needs its
  // own test because division rounds toward zero: at 30 the quotient of -23 and 34 is 0, which
  // would pass for the first row.
  return y - Top >= 53 && row < kRows ? row : -1;
}

void Ti_LetterForm::DoLeftButtonDown(int shift, int x, int y) {
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
  lastRow_ = x - Left >= 25 && x - Left < 306 ? RowAt(y) : -1;
  if (lastRow_ >= 0) {
    // Set after the base class has handled the press, so that pressing a row selects it and does
    // not drag the window.
    Dragging = 0;
    SelectRow(lastRow_);
  }
}

void Ti_LetterForm::DoDblClick() {
  // A double click brings no position, so it uses the row of the last button press; -1 means that
  // the press was outside the list.
  if (lastRow_ >= 0) OpenLetter(lastRow_);
}

void Ti_LetterForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  Scroll(2);
  handled = true;
}

void Ti_LetterForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  Scroll(1);
  handled = true;
}

void Ti_LetterForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const auto text = [this](int x, int y, const std::string& s, std::uint16_t colour, int width) {
    Ui_TextArgs args;
    args.x = Left + x;
    args.y = Top + y;
    args.keyed = true;
    args.textColor = colour;
    args.maxWidth = width;
    args.lineStep = 16;
    Ui_TextOut(0, args, s);
  };
  // Each heading on one line, as far as the next one.
  text(79, 32, letter_text::kHeadSubjectSender, 2113, 244 - 79);
  text(244, 32, letter_text::kHeadTime, 2113, 289 - 244);
  text(289, 32, letter_text::kHeadRead, 2113, Width - 289);
  // Selection 5 with TopRow 3 gives row 1. No selection gives a negative row, and no bar is drawn.
  const int row = Selection - TopRow - 1;
  Ui_DrawPicRect(trackPic_, Left + 306, Top + 65, Twb_Rect{0, 0, 10, 110}, true, 31);
  // Covers the last twenty pixels of the piece above, so the track ends with rows 96 to 115 of the
  // picture.
  Ui_DrawPicRect(trackPic_, Left + 306, Top + 155, Twb_Rect{0, 96, 10, 116}, true, 31);
  if (row >= 0 && row < kRows) {
    // The bar: a blue one-pixel frame round the fill.
    const Twb_Rect bar{Left + 26, Top + 52 + 34 * row, Left + 287, Top + 86 + 34 * row};
    Ui_FillRect(bar, 0x001F);
    Ui_FillRect({bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, 0xFE00);
  }
  // The labels come after the bar, whose fill would otherwise cover the selected row's text.
  for (int r = 0; r < kRows; ++r) {
    const auto& labels = Rows[static_cast<std::size_t>(r)];
    text(25, 53 + 34 * r, labels[0], 2113, 192);
    text(240, 53 + 34 * r, labels[1], 2113, 40);
    text(290, 55 + 34 * r, labels[2], 31, 16);
  }
}

void Ti_LetterForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Forgetting this while hidden makes the next showing pack the slots and give the warning
    // again.
    Shown = false;
    return;
  }
  if (!Shown) {
    Shown = true;
    Compact();
    // The warning starts with the tenth letter, half of the twenty slots.
    if (Count > 9) PromptLine_Show(letter_text::kTooManyLetters, 0);
  }
  // Comes before the dragging step, which moves the window on from this place.
  TakeChatPlace();
  if (Dragging) {
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height - 22);
    // The dragged place is handed to the chat settings because TakeChatPlace sets the window from
    // the chat area in the next pass; Left and Top alone would be overwritten.
    if (!LetterFormStaffPlace()) ChatSettings_SetPlace(Left, Top);
  }
  // Must come before Draw, which reads the labels and not the slots.
  RefreshRows();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  // The chat bar is drawn again over the mailbox, so it stays on top and takes the mouse there.
  // It is enabled for the pass and then left as it was: the player keeps typing in it.
  if (g_TalkBar) {
    const bool wasEnabled = g_TalkBar->Enabled;
    g_TalkBar->Enabled = true;
    const Ui_DrawingScope drawing(g_TalkBar);  // what it draws is its own, not the mailbox's
    g_TalkBar->Update(handler);
    g_TalkBar->Enabled = wasEnabled;
  }
}

}  // namespace qel
