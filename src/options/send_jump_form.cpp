/*
 * Runs a small window of three bookmark rows, each joining a position from the server with a note
 * from the local settings. OpenForItem records the item and bag slot that later requests carry, so
 * it has to come before StoreHere and TravelTo. SetBookmarks fills Marks, and a nonzero mark is
 * what lets TravelTo and EditNote act on a row. Notes pass through Note and SetNote to g_GameSets
 * in the player's encoding and are converted for display alone. Rows are numbered from 1 in the
 * methods and tags, while the arrays are indexed with n - 1.
 */
#include "options/send_jump_form.h"

#include <algorithm>
#include <memory>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/ensign_palette.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {
namespace {

// 傳送座標      位置說明
constexpr const char* kJumpCaption = "\xB6\xC7\xB0\x65\xAE\x79\xBC\xD0      \xA6\xEC\xB8\x6D\xBB\xA1\xA9\xFA";
// 雙擊此處前往
constexpr const char* kJumpHint = "\xC2\xF9\xC0\xBB\xA6\xB9\xB3\x42\xAB\x65\xA9\xB9";
// 設定
constexpr const char* kJumpSet = "\xB3\x5D\xA9\x77";
// 地點簡述
constexpr const char* kJumpDefaultNote = "\xA6\x61\xC2\x49\xC2\xB2\xAD\x7A";
// 請先設置儲存點
constexpr const char* kJumpNotSet = "\xBD\xD0\xA5\xFD\xB3\x5D\xB8\x6D\xC0\x78\xA6\x73\xC2\x49";
// 請輸入簡述文字
constexpr const char* kJumpEnterNote = "\xBD\xD0\xBF\xE9\xA4\x4A\xC2\xB2\xAD\x7A\xA4\xE5\xA6\x72";
constexpr const char* kJumpUnknownPlace = "(?????,????" "?)";

std::unique_ptr<TK_SendJumpform>& SendJumpOwner() {
  static std::unique_ptr<TK_SendJumpform> form;
  return form;
}

// In the simplified Chinese locale the stored bytes are GB, so they become Big5 for the label. The
// result belongs in a caption and not in the settings, where the next display would convert it a
// second time.
std::string ShownNote(const std::string& note) { return Locale_IsSimplifiedChinese() ? Big5_FromGB(note) : note; }

// Row 0 fails this test, which lets EditingRow use 0 for "no row being edited".
bool ValidBookmark(int n) { return n >= 1 && n <= TK_SendJumpform::kBookmarks; }

}  // namespace

TK_SendJumpform::TK_SendJumpform() {
  SetBorder(0);
  Left = 270;
  Top = 330;
  SetWidth(260);
  SetHeight(104);
  backPic_ = Ui_FindPicId("MemoField_2");
  coordinateBoxPic_ = Ui_FindPicId("dispatch_troops05");
  noteBoxPic_ = Ui_FindPicId("84x18Label");
  for (int n = 1; n <= kBookmarks; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    auto* place = new Tk_ClickLabel(this);
    place->SetAutoSize(false);
    // Rows lie 23 pixels apart: n = 1, 2, 3 gives y = 33, 56, 79, one pixel below the box that
    // Draw paints at 9 + 23 * n.
    place->SetBounds(15, 10 + 23 * n, 100, 18);
    place->SetTag(n);
    place->SetTextColor(0xFFFF);
    place->SetBackColor(0);
    place->SetCaption(kJumpUnknownPlace);
    place->SetHint(kJumpHint);
    place->SetShowHint(true);
    // n is captured by value, so the handler keeps its own row number after the loop variable is
    // gone.
    place->OnDblClick = [this, n](int) { TravelTo(n); };
    Coordinates[i] = place;
    auto* note = new Tk_ClickLabel(this);
    note->SetAutoSize(false);
    note->SetBounds(128, 10 + 23 * n, 80, 18);
    note->SetTag(n);
    note->SetTextColor(0xFFFF);
    note->SetBackColor(0);
    note->OnClick = [this, n](int, int) { EditNote(n); };
    Notes[i] = note;
    auto* set = new Twb_Button(this);
    set->SetBounds(211, 7 + 23 * n, 49, 22);
    set->SetPictureId(Ui_FindPicId("BtnBlank98x22"));
    set->SetCaption(kJumpSet);
    set->SetTextColor(0x8410);
    set->SetTag(n);
    set->SetEnabled(true);
    set->OnClick = [this, n] { StoreHere(n); };
    SetButtons[i] = set;
  }
  // Has to follow the loop, because it writes through the label pointers in Notes.
  ShowStoredNotes();
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(247, 7, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->SetEnabled(true);
  CloseButton->OnClick = [this] { Hide(); };
  NoteEditor = new Twb_Editor(this);
  // This is the first row's place (9 + 23 * 1 = 32). One editor serves all three rows, and
  // EditNote moves it before showing it.
  NoteEditor->SetBounds(135, 32, 76, 18);
  NoteEditor->PicId = noteBoxPic_;
  NoteEditor->CaretPicId = Ui_FindPicId("cb3");
  NoteEditor->SetMaxLength(static_cast<int>(kNoteBytes));
  NoteEditor->SetFontSize(0);
  NoteEditor->SetTextColor(0xFFFF);
  NoteEditor->SetBackColor(0);
  NoteEditor->OnEnter = [this] { NoteEntered(); };
  NoteEditor->SetVisible(false);
}

void TK_SendJumpform::ShowStoredNotes() {
  for (int n = 1; n <= kBookmarks; ++n) {
    std::string stored = Note(n);
    if (stored.empty()) {
      // The Big5 default is turned to GB before it is stored, so ShownNote can treat it like a
      // typed note. Its four two-byte characters fill the 8 bytes exactly.
      stored = Locale_IsSimplifiedChinese() ? Big5_ToGB(kJumpDefaultNote) : std::string(kJumpDefaultNote);
      SetNote(n, stored);
    }
    Notes[static_cast<std::size_t>(n - 1)]->SetCaption(ShownNote(stored));
  }
}

void TK_SendJumpform::OpenForItem(const TItemRec5& item, int bagSlot) {
  if (!g_SendJumpform) {
    SendJump_CreateForm();
    if (!g_SendJumpform) return;
  }
  TK_SendJumpform& form = *g_SendJumpform;
  if (g_MenuHandler) g_MenuHandler->SetFocus(&form, true);
  form.SetVisible(true);
  form.Item = item;
  form.BagSlot = static_cast<std::uint8_t>(bagSlot);
  // Hide leaves the editor's own visibility alone, so an edit broken off last time is put away
  // here.
  form.NoteEditor->SetVisible(false);
}

void TK_SendJumpform::SetBookmarks(std::string& payload) {
  const int count = Msg_ReadByte(payload);
  for (int k = 0; k < count; ++k) {
    const int n = Msg_ReadByte(payload);
    // Entries already read stay applied and the rest of the payload is left unread: numbers 1, 4,
    // 2 update row 1 only.
    if (!ValidBookmark(n)) return;
    const std::uint16_t mark = Msg_ReadWord(payload);
    const std::uint16_t x = Msg_ReadWord(payload);
    const std::uint16_t y = Msg_ReadWord(payload);
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // A mark of 0 makes TravelTo and EditNote treat the row as unset, although its coordinates are
    // still shown as sent.
    Marks[i] = mark;
    Coordinates[i]->SetCaption("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    Notes[i]->SetCaption(ShownNote(Note(n)));
  }
}

void TK_SendJumpform::StoreHere(int n) {
  // Sends a request and changes nothing locally; Marks and the coordinates follow when
  // SetBookmarks receives a list. The first argument is 1 for storing and 2 for travelling.
  if (ValidBookmark(n) && g_MsgSender) g_MsgSender->SendJumpToSavePoint(1, Item, BagSlot, n);
}

void TK_SendJumpform::TravelTo(int n) {
  if (!ValidBookmark(n)) return;
  if (Marks[static_cast<std::size_t>(n - 1)] != 0) {
    if (g_ManManager && g_Role) g_ManManager->StartEffectOnMan(g_Role->CharNo, 70218, 10, 0);
    // Must go out before Hide, which zeroes BagSlot; in the other order the request would carry
    // slot 0.
    if (g_MsgSender) g_MsgSender->SendJumpToSavePoint(2, Item, BagSlot, n);
  } else {
    PromptLine_Show(kJumpNotSet, 0);
  }
  Hide();
}

void TK_SendJumpform::EditNote(int n) {
  if (!ValidBookmark(n)) return;
  if (Marks[static_cast<std::size_t>(n - 1)] == 0) {
    PromptLine_Show(kJumpNotSet, 0);
    return;
  }
  NoteEditor->SetBounds(135, 9 + 23 * n, 76, 18);
  // The editor's OnEnter passes no row, so NoteEntered learns from here which note to change.
  EditingRow = static_cast<std::uint8_t>(n);
  NoteEditor->SetVisible(true);
  // Editing starts blank. Entering nothing brings a prompt and keeps the old note.
  NoteEditor->SetText({});
  if (g_MenuHandler) g_MenuHandler->SetFocus(NoteEditor, true);
}

void TK_SendJumpform::NoteEntered() {
  const std::string text = NoteEditor->GetText();
  if (!text.empty() && ValidBookmark(EditingRow)) {
    Notes[static_cast<std::size_t>(EditingRow - 1)]->SetCaption(ShownNote(text));
    SetNote(EditingRow, text);
  } else if (text.empty()) {
    PromptLine_Show(kJumpEnterNote, 0);
  }
  NoteEditor->SetText({});
  NoteEditor->SetVisible(false);
}

void TK_SendJumpform::Hide() {
  BagSlot = 0;
  EditingRow = 0;
  SetVisible(false);
}

std::string TK_SendJumpform::Note(int n) {
  if (!g_GameSets || !ValidBookmark(n)) return {};
  const SetsPos at = kNotes[static_cast<std::size_t>(n - 1)];
  // The length byte is capped at 8, so a stored 200 does not make the loop read past the note's
  // field.
  const std::size_t length = std::min<std::size_t>(g_GameSets->Byte(at), kNoteBytes);
  std::string text;
  for (std::size_t k = 0; k < length; ++k) text.push_back(static_cast<char>(g_GameSets->Byte(at + 1 + k)));
  return text;
}

void TK_SendJumpform::SetNote(int n, const std::string& text) {
  if (!g_GameSets || !ValidBookmark(n)) return;
  const SetsPos at = kNotes[static_cast<std::size_t>(n - 1)];
  const std::size_t length = std::min(text.size(), kNoteBytes);
  g_GameSets->SetByte(at, static_cast<std::uint8_t>(length));
  // All 8 bytes are rewritten: "abc" stores length 3, the three letters and five zeros, so no tail
  // of a longer old note remains.
  for (std::size_t k = 0; k < kNoteBytes; ++k)
    g_GameSets->SetByte(at + 1 + k, k < length ? static_cast<std::uint8_t>(text[k]) : 0);
}

void TK_SendJumpform::Draw() {
  // The background is joined from two cuts of one wide picture, its first 250 columns and a strip
  // starting at column 362 for the right edge.
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{0, 0, 250, 104}, true, 31);
  Ui_DrawPicRect(backPic_, Left + 250, Top, Twb_Rect{362, 0, 382, 104}, true, 31);
  for (int n = 1; n <= kBookmarks; ++n) {
    Ui_DrawPic(coordinateBoxPic_, Left + 10, Top + 9 + 23 * n, true, 31);
    Ui_DrawPic(noteBoxPic_, Left + 125, Top + 9 + 23 * n, true, 31);
  }
  Ui_TextArgs a;
  a.x = Left + 20;
  a.y = Top + 10;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = 200;
  a.textColor = Ensign_PaletteColor(49);
  a.style = 2;
  Ui_TextOut(0, a, kJumpCaption);
}

void TK_SendJumpform::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void SendJump_CreateForm() {
  if (TK_SendJumpform* made = OwnedForm_Create(SendJumpOwner(), g_SendJumpform)) {
    if (g_MenuHandler) g_MenuHandler->AddForm(made);
    made->SetVisible(false);
  }
}

void SendJump_FreeForm() { OwnedForm_FreeManaged(SendJumpOwner(), g_SendJumpform); }

}  // namespace qel
