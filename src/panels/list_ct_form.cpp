/*
 * Runs a small popup whose rows depend on what was clicked: a contact entry, a sworn brother or a
 * chat speaker. Fill stores the kind, the list position and the captions. Update then draws the
 * menu each frame for as long as the cursor's pick stays armed. Choose turns the mouse position
 * into a row, acts on the stored state and clears it through Reset. Fill therefore has to run
 * before Choose, and Choose reads the state before resetting it.
 */
#include "panels/list_ct_form.h"

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "panels/contact_texts.h"
#include "panels/edit_blurb_form.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/stalk_form2.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kDelete = "\xA7R\xB0\xA3\xA6W\xB3\xE6";           // 刪除名單
constexpr const char* kWriteNote = "\xB6\xF1\xBCg\xA4\xB6\xB2\xD0";     // 填寫介紹
// The literal is split before the D because a hex escape takes in every hex digit that follows it;
// unsplit, \xB9D would be read as one value too large for a char. The c in kMisdeeds is kept apart
// for the same reason.
constexpr const char* kChannelOn = "\xC0W\xB9""D\xB6}\xB1\xD2";         // 頻道開啟
constexpr const char* kChannelOff = "\xC0W\xB9""D\xC3\xF6\xB3\xAC";     // 頻道關閉
constexpr const char* kMisdeeds = "\xB4""c\xA6\xE6\xA8\xC6\xC2\xDD";    // 惡行事蹟
constexpr const char* kRefuse = "\xA9\xDA\xC5\xA5";                     // 拒聽
constexpr const char* kUnrefuse = "\xA8\xFA\xAE\xF8\xA9\xDA\xC5\xA5";   // 取消拒聽
constexpr const char* kOath = "\xB5\xB2\xB8q\xBB}\xAC\xF9";             // 結義誓約
constexpr const char* kMakeFriend = "\xB3]\xAC\xB0\xA6n\xA4\xCD";       // 設為好友
constexpr const char* kMakeBlack = "\xB3]\xB6\xC2\xA6W\xB3\xE6";        // 設黑名單
constexpr const char* kAddRefused = "\xA5[\xA4J\xA9\xDA\xC5\xA5";       // 加入拒聽
constexpr const char* kSureRemoveContact = "\xB1z\xBDT\xA9w\xADn\xA7R\xB0\xA3>";  // 您確定要刪除>
constexpr const char* kSwornCost = "\xA8\xFA\xAE\xF8\xB5\xB2\xAB\xF4\xA6\xA9\xA6W\xC1n50\xC2I";  // 取消結拜扣名聲50點
constexpr const char* kNoteLimit = "0~50\xA6r\xA4\xBA";                 // 0~50字內
constexpr const char* kBlackRefused = "\xB6\xC2\xA6W\xB3\xE6\xA9\xDA\xC5\xA5";  // 黑名單拒聽

}  // namespace

Tk_ListCtForm::Tk_ListCtForm() {
  SetBorder(0);
  SetWidth(85);
  SetHeight(120);
  TextColor = 0xFFFF;
  BackColor = 0;
  backPic_ = Ui_FindPicId("liscf1");
  Visible = false;
}

// Without a role the height is 19. Draw and RowAtMouse both take it from here, so the drawn rows
// and the clickable rows stay in step.
int Tk_ListCtForm::RowHeight() const { return g_Role && g_Role->CharNo > 500 ? 23 : 19; }

int Tk_ListCtForm::RowAtMouse() const {
  if (!g_MenuHandler) return -1;
  const int px = g_MenuHandler->MouseX - Left - 3;
  const int py = g_MenuHandler->MouseY - Top - 5;
  // Negative offsets are rejected before the division, which rounds toward zero and would turn -1
  // into row 0. With 19-pixel rows, a mouse 45 below Top gives py 40 and so row 2. Six rows are
  // accepted whatever the menu holds, so callers must still compare the result with Items.size().
  if (px < 0 || px >= 85 || py < 0 || py >= 6 * RowHeight()) return -1;
  return py / RowHeight();
}

void Tk_ListCtForm::Fill(int kind, int position, std::string_view name, int flag, int top) {
  Items.clear();
  switch (kind) {
    case kFriend:
      Items = {kDelete, kWriteNote, flag == 0 ? kChannelOn : kChannelOff};
      break;
    case kBlacklisted:
      // The third caption names the change a click will make, not the present state: flag 0 offers
      // the refusal, any other value offers to lift it.
      Items = {kDelete, kMisdeeds, flag == 0 ? kRefuse : kUnrefuse};
      break;
    case kSworn:
      Items = {kDelete, kOath};
      break;
    case kSpeaker:
      Items = {kMakeFriend, kMakeBlack, kAddRefused};
      break;
    // An unknown kind leaves the menu without items, while MenuKind, Position and EntryName keep
    // their former values.
    default:
      return;
  }
  // Kinds 0 and 1 double as indexes into the contact window's Lists. The entry is the scroll
  // offset plus the visible row, so top 10 and position 3 read entry 13; an entry outside the list
  // gives an empty name.
  if ((kind == kFriend || kind == kBlacklisted) && g_MyListCtnForm2) {
    const std::vector<std::string>& list = g_MyListCtnForm2->Lists[static_cast<std::size_t>(kind)];
    const int entry = top + position;
    EntryName = entry >= 0 && entry < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(entry)] : "";
  } else if (kind == kSpeaker) {
    EntryName = std::string(name);
  }
  TextColor = 0xFFFF;
  MenuKind = static_cast<std::uint8_t>(kind);
  Position = position;
  TopIndex = top;
}

// With both indexes at -1 their sum is -2, which fails the entry range check in Choose. EntryName
// is not touched here; Choose settles it afterwards.
void Tk_ListCtForm::Reset() {
  MenuKind = kNone;
  Position = -1;
  TopIndex = -1;
  if (!Items.empty()) Items.clear();
  // A sworn brother's menu keeps the last name; the others forget theirs.
  SetVisible(false);
}

// A click outside the rows carries out nothing but still closes the menu, since Reset runs on
// every path.
void Tk_ListCtForm::Choose() {
  const int row = RowAtMouse();
  const int kind = MenuKind;
  const int entry = TopIndex + Position;
  if (row >= 0 && row < static_cast<int>(Items.size())) {
    if (kind == kSpeaker) {
      ChooseSpeaker(row);
    } else if (row == 0) {
      // Ending the sworn bond asks with a fixed text that states its cost; the other kinds add the
      // entry's name to the question.
      const std::string question = kind == kSworn ? std::string(kSwornCost) : kSureRemoveContact + EntryName;
      // Position goes along as a value because Reset sets the member to -1 before Choose returns.
      // The callback uses nothing of this form, only the contact window if it exists.
      if (g_OKCancelForm)
        g_OKCancelForm->Ask(Position, question, [](bool yes, int position) {
          if (g_MyListCtnForm2) g_MyListCtnForm2->ConfirmRemove(yes, position);
        });
    } else if (row == 1) {
      Tk_EditBlurbForm& editor = EditBlurb_Open();
      editor.Left = Left + 20;
      editor.Top = Top;
      if (g_MenuHandler) g_MenuHandler->SetFocus(editor.Memo, true);
      editor.Memo->SetBounds(20, 40, 180, 110);
      // The editor gets the absolute list entry, scroll offset included, whereas the removal
      // question above passes the visible row alone.
      editor.OpenFor(kind, entry);
      editor.Label1->SetCaption(Items[1] + kNoteLimit);
      if (g_Cursor) g_Cursor->BeginTargeting([](TObject*) {
          if (g_EditBlurbForm) g_EditBlurbForm->Confirm();
        });
    } else if (row == 2 && g_GameSets && entry >= 0 && entry < ContactTables::kSlots) {
      // Any nonzero flag becomes 0 and zero becomes 1. Sworn menus cannot get here, as they have
      // only two items.
      const std::uint8_t flag = ContactTables::Flag(*g_GameSets, kind, entry) ? 0 : 1;
      ContactTables::SetFlag(*g_GameSets, kind, entry, flag);
      // The own character's blocked names follow the blacklist flag: setting it adds the name,
      // clearing it removes the name. A friend's flag has no such second record.
      if (kind == kBlacklisted && g_ManOwn) {
        if (flag) g_ManOwn->AddBlockedName(EntryName);
        else g_ManOwn->RemoveBlockedName(EntryName);
      }
    }
  }
  const std::string kept = kind == kSworn ? EntryName : std::string();
  Reset();
  EntryName = kept;
}

void Tk_ListCtForm::ChooseSpeaker(int row) {
  Tk_MyListCtnForm2* contacts = g_MyListCtnForm2;
  if (!g_STalkForm2 || !contacts) return;
  // The page is selected first because AddName is given only the name, not the list it belongs to.
  // Rows 1 and 2 both file into the blacklist.
  contacts->SelectPage(row == 0 ? Tk_MyListCtnForm2::kFriends : Tk_MyListCtnForm2::kBlacklist);
  // A true result ends the call before the name is added or the completion message is shown.
  if (contacts->RefuseName(EntryName)) return;
  contacts->AddName(EntryName);
  std::string done = std::string(contact_text::kFriendWord) + EntryName + contact_text::kSetDone;
  if (row == 1) done = std::string(contact_text::kBlacklistWord) + EntryName + contact_text::kSetDone;
  if (row == 2) {
    // The new name is taken to be the last one in the blacklist, so with five names the flag goes
    // to slot 4. An empty list gives -1 and sets no flag.
    const int slot = static_cast<int>(contacts->Lists[kContactBlacklist].size()) - 1;
    if (g_GameSets && slot >= 0 && slot < ContactTables::kSlots) ContactTables::SetFlag(*g_GameSets, kContactBlacklist, slot, 1);
    if (g_ManOwn) g_ManOwn->AddBlockedName(EntryName);
    done = std::string(kBlackRefused) + EntryName + contact_text::kSetDone;
  }
  PromptLine_Show(done, 0);
}

void Tk_ListCtForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (MenuKind == kNone || !g_MenuHandler) return;
  const int h = RowHeight();
  for (std::size_t i = 0; i < Items.size(); ++i) {
    // Rows start 5 below Top, as in RowAtMouse: at height 19 the first three lie at 5, 24 and 43.
    // Changing the offset in one place only would make clicks miss the drawn rows.
    const int y = Top + 5 + h * static_cast<int>(i);
    const Twb_Rect row{Left + 3, y, Left + 85, y + h};
    Ui_TextArgs a;
    a.x = Left + 3;
    a.y = y;
    a.keyed = true;
    a.lineStep = 16;
    a.maxWidth = 168;
    a.style = 1;
    a.textColor = TextColor;
    a.backColor = row.Contains(g_MenuHandler->MouseX, g_MenuHandler->MouseY) ? 31 : 0;
    Ui_TextOut(0, a, Items[i]);
  }
}

void Tk_ListCtForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  // Hiding comes after the drawing, so the menu is still drawn in the frame that finds the pick
  // ended. This path and the right button skip Reset, so the stored kind and items last until the
  // next Fill or Choose.
  if (!g_Cursor || !g_Cursor->PickArmed) SetVisible(false);
}

void Tk_ListCtForm::DoRightButtonDown(int, int, int) { SetVisible(false); }

}  // namespace qel
