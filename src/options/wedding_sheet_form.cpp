/*
 * Lets the player write an invitation and turns it into a message for one named player or a
 * contact group. The group buttons set Group, which Update reads to fill the receiver box and
 * Receivers reads to choose whom to look up. Send checks the input, collects the character numbers
 * and packs them behind the text. Names and text are converted to Big5 first when the client runs
 * in simplified Chinese. Reset follows a send, a failed lookup and a cancel alike.
 */
#include "options/wedding_sheet_form.h"

#include <memory>

#include "charset/cv_code.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "trade/letter_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ui_draw.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

namespace sheet_text {
// Also shown when a group has nobody online, or when more than 255 receivers are found.
constexpr char kNotOnline[] = "\xB1H\xA5\xF3\xA5\xA2\xB1\xD1\xA1" "A\xA4\xA3\xA6" "b\xBDu\xA4W";  // 寄件失敗，不在線上
constexpr char kSent[] = "[\xB3\xDF\xA9\xAB]\xA4w\xB1H\xA5X";                                  // [喜帖]已寄出
}  // namespace sheet_text

// The sole owner of the sheet; g_okSheetForm is a plain view of it, and Open and Free have to
// change both together.
std::unique_ptr<okTi_SheetForm>& SheetOwner() {
  static std::unique_ptr<okTi_SheetForm> sheet;
  return sheet;
}

void Box(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// In simplified Chinese the picture name gets an s, so marry03 becomes marry03s.
std::string LocalPicture(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "s" : name; }

// The captions are stored in Big5, while the receiver box shows the client's own character set.
std::string GroupCaption(int group) {
  const std::string caption = group == 0 ? letter_text::kGroupFriends : letter_text::kGroupSworn;
  return Locale_IsSimplifiedChinese() ? Big5_ToGB(caption) : caption;
}

}  // namespace

okTi_SheetForm::okTi_SheetForm() {
  SetBorder(0);
  SetWidth(236);
  SetHeight(298);
  // Centres the sheet on (400, 300), which puts its corner at (282, 151).
  Left = 400 - 236 / 2;
  Top = 300 - 298 / 2;
  backPic_ = Ui_FindPicId(LocalPicture("marry03"));
  Receiver = new Twb_Editor(this);
  Receiver->SetBounds(76, 56, 144, 16);
  Receiver->SetMaxLength(17);
  Receiver->SetTextColor(0xFFFF);
  Receiver->ClipboardOn = 1;
  Receiver->SetVisible(true);
  Receiver->SetEnabled(true);
  // The index serves as the button's tag and as the value of Group, so the order of the buttons
  // must match friends 0 and sworn brothers 1.
  for (int t = 0; t < 2; ++t) {
    GroupButtons[t] = Trade_MakeButton(this, 0, t == 0 ? 40 : 101, 76, 49, 21, LocalPicture(t == 0 ? "NaneC0" : "NaneC2"), t);
    GroupButtons[t]->Draggable = 0;
    GroupButtons[t]->OnPress = [this](int tag) { ToggleGroup(tag); };
  }
  Text = new Ti_Memo(this);
  Text->SetBounds(32, 128, 168, 80);
  Text->SetFontSize(0);
  Text->SetTextColor(2113);
  // 60 bytes are 30 two-byte characters, one and a half lines of the width set below.
  Text->MaxLength = kTextBytes;
  Text->SetLineWidth(40);  // 20 characters of two bytes
  Text->ClipboardOn = 1;
  Text->SetVisible(true);
  Text->SetEnabled(true);
  SendButton = Trade_MakeButton(this, 1, 48, 249, 38, 22, "btn_yes1", 0);
  SendButton->Draggable = 0;
  SendButton->OnPress = [this](int) { Send(); };
  CancelButton = Ui_NewPicButton<Twb_DoCloseButton>(this, 146, 249, 38, 22, "btn_no1");
  CancelButton->OnClick = [this] { Cancel(); };
}

void okTi_SheetForm::Open() {
  Free();
  SheetOwner() = std::make_unique<okTi_SheetForm>();
  g_okSheetForm = SheetOwner().get();
  g_okSheetForm->SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_okSheetForm);
    g_MenuHandler->ShowForm(g_okSheetForm, true);
  }
}

void okTi_SheetForm::Free() {
  if (!SheetOwner()) return;
  // The handler has to let go of the form while it still exists; the global pointer is cleared
  // before the deletion as well.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(SheetOwner().get());
  g_okSheetForm = nullptr;
  SheetOwner().reset();
}

void okTi_SheetForm::ToggleGroup(int tag) {
  if (tag < 0 || tag > 1) return;
  if (Group == tag) {
    // Pressing the chosen group again puts its light out and returns to a named receiver. The box
    // is cleared because it still holds the group caption written by Update.
    GroupButtons[tag]->Lit = GroupButtons[tag]->Lit ? 0 : 1;
    if (!GroupButtons[tag]->Lit) {
      Receiver->Clear();
      Group = -1;
    }
    return;
  }
  GroupButtons[tag]->Lit = 1;
  GroupButtons[1 - tag]->Lit = 0;
  Group = tag;
}

std::vector<std::uint32_t> okTi_SheetForm::Receivers(const std::string& receiverText) const {
  std::vector<std::uint32_t> out;
  if (!g_PlayerManager) return out;
  // A name that is not found adds nothing, so contacts who are not online drop out silently.
  const auto online = [&out](const std::string& name) {
    const int index = g_PlayerManager->FindPlayerByName(name);
    if (const Tcs_Player* p = index >= 0 ? g_PlayerManager->GetPlayer(index) : nullptr) out.push_back(p->CharId);
  };
  if (Group < 0) {
    online(receiverText);
  } else if (g_GameSets) {
    const int list = Group == 0 ? kContactFriends : kContactSworn;
    // The list is filled from the front: the walk ends at its first empty entry.
    for (int slot = 0; slot < ContactTables::kSlots; ++slot) {
      const std::string name = ContactTables::Name(*g_GameSets, list, slot);
      if (name.empty()) break;
      online(name);
    }
  }
  return out;
}

void okTi_SheetForm::Send() {
  std::string receiver = Receiver->GetText();
  // Converted before the comparison with the player's own name and before the lookup, both of
  // which work on this form.
  if (Locale_IsSimplifiedChinese()) receiver = Big5_FromGB(receiver);
  // A group send names its group in the receiver box, not a player, so only a named player can be
  // the sender himself.
  if (Group < 0 && g_Role && receiver == g_Role->Name) return Box(letter_text::kSameReceiver);
  if (Receiver->GetText().empty()) return Box(letter_text::kNoReceiver);
  std::string text;
  // The memo's lines are joined without a separator, so line breaks do not reach the receiver.
  for (const std::string& line : Text->Lines)
    for (char c : line)
      if (c != '\r') text += c;
  if (text.size() > kSentBytes) text.resize(kSentBytes);
  if (Locale_IsSimplifiedChinese()) text = Big5_FromGB(text);
  // The length is sent in a single byte, and the conversion above may have changed it. The
  // receiver count has the same ceiling of 255.
  if (text.size() > 255) text.resize(255);
  const std::vector<std::uint32_t> receivers = Receivers(receiver);
  if (receivers.empty() || receivers.size() > 255) {
    Box(sheet_text::kNotOnline);
    // Only the receiver is reset; the text stays, so another name can be tried without writing it
    // again.
    return Reset();
  }
  // Layout: text length, text, receiver count, then four bytes for each number, lowest first. The
  // text Hi to character 258 gives 02 48 69 01 02 01 00 00 in hexadecimal.
  std::string payload;
  payload += static_cast<char>(text.size());
  payload += text;
  payload += static_cast<char>(receivers.size());
  for (std::uint32_t n : receivers)
    for (int b = 0; b < 4; ++b) payload += static_cast<char>((n >> (8 * b)) & 0xFF);
  if (g_MsgSender) g_MsgSender->SendWeddingInvitation(payload);
  Box(sheet_text::kSent);
  Reset();
}

void okTi_SheetForm::Reset() {
  Group = -1;
  Receiver->Clear();
  if (g_MenuHandler) g_MenuHandler->SetModal(false, this);
}

void okTi_SheetForm::Cancel() {
  Reset();
  // Unlike a send, a cancel also puts out the group lights and empties the text.
  for (Ti_AnimButton* b : GroupButtons) b->Lit = 0;
  Text->Clear(false);
}

void okTi_SheetForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Group >= 0) {
    // Written again at each update while a group is chosen, so anything typed into the box is
    // replaced.
    Receiver->SetText(GroupCaption(Group));
    SendButton->SetVisible(true);
    Text->ReadOnly = 0;
  }
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backPic_, p.x, p.y, true, 31);
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

}  // namespace qel
