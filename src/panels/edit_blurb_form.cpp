/*
 * Lets the player type one short text, then stores it as a contact note or sends it as a message.
 * An opener calls EditBlurb_Open and then OpenFor, which sets the mode and target that Confirm
 * later acts on; Confirm collects the typed text and ends in Close. A static owner holds the
 * window in one of two slots, and closing only moves it from open to retired, so it outlives the
 * button click that closed it.
 */
#include "panels/edit_blurb_form.h"

#include <algorithm>
#include <memory>

#include "charset/cv_code.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/running_form.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr const char* kCancelled = "\xA8\xFA\xAE\xF8\xB0\xCA\xA7@";  // 取消動作
// Counted in bytes, so ten two-byte characters fill a row of a stored note.
constexpr std::size_t kNoteColumns = 20;

// In this file g_EditBlurbForm is set together with the open slot and cleared just before that
// slot is emptied, so it does not point to a retired window.
struct EditorOwner {
  std::unique_ptr<Tk_EditBlurbForm> open;
  std::unique_ptr<Tk_EditBlurbForm> retired;
};

EditorOwner& Owner() {
  static EditorOwner owner;
  return owner;
}

// With x 25 and width 170 the label leaves 25 pixels on either side of the 220-pixel window.
Twb_FixedLabel* MakeCentredLabel(Tk_EditBlurbForm* owner, int y) {
  auto* label = new Twb_FixedLabel(owner);
  label->SetBounds(25, y, 170, 18);
  label->SetTextColor(31);
  label->SetBackColor(0);
  label->SetAlignment(1);
  return label;
}

}  // namespace

// An open editor is returned as it stands, without a new one being made. Otherwise the retired one
// is destroyed first, so this must not be called from within a click of the editor that has just
// closed.
Tk_EditBlurbForm& EditBlurb_Open() {
  EditorOwner& owner = Owner();
  if (owner.open) return *owner.open;
  owner.retired.reset();
  owner.open = std::make_unique<Tk_EditBlurbForm>();
  g_EditBlurbForm = owner.open.get();
  if (g_MenuHandler) g_MenuHandler->AddForm(g_EditBlurbForm);
  g_EditBlurbForm->SetVisible(true);
  return *g_EditBlurbForm;
}

// Close moves an open editor into the retired slot, so the one reset afterwards frees it in either
// case.
void EditBlurb_FreeRetired() {
  EditorOwner& owner = Owner();
  if (owner.open) owner.open->Close();
  owner.retired.reset();
}

Tk_EditBlurbForm::Tk_EditBlurbForm() {
  SetBorder(0);
  SetWidth(220);
  SetHeight(195);
  if (g_MyListCtnForm2) {
    Left = g_MyListCtnForm2->Left + 152;
    Top = g_MyListCtnForm2->Top + 6;
  }
  backPic_ = Ui_FindPicId("smallform2");
  marryPic_ = Ui_FindPicId("marry04");
  Memo = new Ti_Memo(this);
  Memo->SetBounds(20, 40, 180, 110);
  Memo->SetLineWidth(static_cast<int>(kNoteColumns));
  Memo->MaxLength = 100;
  Label1 = MakeCentredLabel(this, 15);
  Label2 = MakeCentredLabel(this, 32);
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(90, 160, 38, 22);
  OkButton->SetPictureId(Ui_FindPicId("Btn_yes1"));
  OkButton->OnClick = [this] { Confirm(); };
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(207, 7, 23, 23);
  CloseButton->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  CloseButton->OnClick = [this] { Close(); };
}

// Expects a freshly opened editor. The sweet words mode matches neither branch and keeps the
// layout, the limit of 100 and the close button from the constructor.
void Tk_EditBlurbForm::OpenFor(int mode, std::int32_t n) {
  EditMode = static_cast<std::uint8_t>(mode);
  Number = n;
  if (mode >= kFriendNote && mode <= kSwornNote) {
    CloseButton->SetVisible(false);
    // An entry outside the slots loads nothing, and Confirm applies the same range before storing.
    if (n >= 0 && n < ContactTables::kSlots && g_GameSets) {
      const std::string note = ContactTables::Note(*g_GameSets, mode, n);
      if (!note.empty()) {
        Memo->MaxLength = 100;
        Memo->SetText(note, 0);
      }
    }
  } else if (mode == kItemLove || mode == kLoveMessage || mode == kUnused) {
    if (mode != kUnused) CloseButton->SetVisible(false);
    Memo->SetBounds(20, 50, Memo->Width, Memo->Height);
    Memo->MaxLength = 60;
  }
}

// Joins the lines without putting a space between them. Dropping these two byte values cannot
// split a Big5 character, whose second byte is at least 0x40.
std::string Tk_EditBlurbForm::Text() const {
  std::string text;
  for (char c : Memo->WholeText)
    if (c != '\r' && c != '\n') text.push_back(c);
  return text;
}

std::string Tk_EditBlurbForm::BreakNote(std::string note) {
  if (note.size() > ContactTables::kNoteBytes) note.resize(ContactTables::kNoteBytes);
  // A break after every twenty columns, a two-byte character kept whole (the stored note is read
  // back without its breaks). Words are not carried whole: with lines of nineteen or twenty bytes
  // the hundred bytes the text box holds always fit the stored note with their breaks.
  std::size_t lineStart = 0;
  // A last row of exactly twenty bytes gets no break. A hundred bytes in rows of nineteen need
  // five breaks, which makes 105 bytes.
  while (note.size() > lineStart + kNoteColumns) {
    const std::string_view rest = std::string_view(note).substr(lineStart);
    // One single byte followed by two-byte characters fills only 19 columns, as the tenth pair
    // would end at 21. The minimum of 1 keeps the loop moving forward if nothing fits.
    const auto end =
        static_cast<std::size_t>(std::max(Tk_RunningForm::Big5FitLength(rest, static_cast<int>(kNoteColumns)), 1));
    note.insert(lineStart + end, 1, '\r');
    if (note.size() > ContactTables::kNoteBytes)
      note.resize(static_cast<std::size_t>(Tk_RunningForm::Big5FitLength(note, static_cast<int>(ContactTables::kNoteBytes))));
    // The extra one steps over the inserted carriage return, so that it does not count as a column
    // of the next row.
    lineStart += end + 1;
  }
  return note;
}

void Tk_EditBlurbForm::Confirm() {
  if (g_MenuHandler && (g_MenuHandler->UnderMouse == this || g_MenuHandler->UnderMouse == Memo)) return;
  // An empty note is stored as such, which is how a note is erased, while an empty message is not
  // sent and shows the cancel text. A mode outside both branches just closes the editor.
  if (EditMode <= kSwornNote) {
    if (g_GameSets && Number >= 0 && Number < ContactTables::kSlots)
      ContactTables::SetNote(*g_GameSets, EditMode, Number, BreakNote(Text()));
  } else if (EditMode == kItemLove || EditMode == kLoveMessage || EditMode == kSweetWords) {
    const std::string typed = Text();
    const std::string text = Locale_IsSimplifiedChinese() ? Big5_FromGB(typed) : typed;
    if (text.empty()) {
      PromptLine_Show(kCancelled, 0);
    } else if (g_MsgSender) {
      // For the item mode the opener must have filled ItemData and ItemSlot before the
      // confirmation. The sweet words carry no target, so Number plays no part there.
      if (EditMode == kItemLove) g_MsgSender->SendItemUseOn(9, ItemData, ItemSlot, Number, text, text.size());
      else if (EditMode == kLoveMessage) g_MsgSender->SendTransportToName(Number, text);
      else g_MsgSender->SendSweetWords(text);
    }
  }
  Close();
}

// An editor that is already retired gets no further than the owner check, so a second call leaves
// the slots and the global pointer alone.
void Tk_EditBlurbForm::Close() {
  SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(this);
  EditorOwner& owner = Owner();
  if (owner.open.get() != this) return;
  g_EditBlurbForm = nullptr;
  // Freed later: this may run inside the click of one of its own buttons.
  owner.retired = std::move(owner.open);
}

void Tk_EditBlurbForm::Draw() {
  Ui_DrawPic(EditMode == kSweetWords ? marryPic_ : backPic_, Left, Top, true, 31);
}

void Tk_EditBlurbForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // Set before the children are updated, so that a child under the mouse can still put itself in
  // place of the window.
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
