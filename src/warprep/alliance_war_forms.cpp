/*
 * Handles challenges between militias and the watching of their wars, from server payload to
 * reply. Payloads are parsed into the shared AllianceWarLists or straight into a window, and
 * clicks send raw messages that begin with 106. The rival list has to arrive before the slot list,
 * because the slot list opens the sender window, whose constructor reads both. Each of the four
 * windows has a global pointer and a holder: the openers refuse a second window while the global
 * is set, Close hides and retires the window, and AllianceWarForms_Free releases all four.
 */
#include "warprep/alliance_war_forms.h"

#include <ctime>
#include <memory>

#include "common/byte_io.h"
#include "common/errors.h"
#include "events/vs_show_form.h"
#include "gamebase/city_names.h"
#include "gamebase/text_rules.h"
#include "gamebase/text_tables.h"
#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "warprep/leave_ob.h"
#include "warprep/war_city_table.h"
#include "world/role.h"

namespace qel {

namespace alliance_war_forms {
namespace {

// These texts are double-byte Chinese written as hex escapes. A literal is split wherever the next
// plain character is itself a hex digit, as in "\xB0" "5 - 50" below, since the escape would
// otherwise swallow it. Keep the splits when editing.
inline constexpr char kAllFull[] = "\xA5\xBB\xA4\xE9\xA9\xD2\xA6\xB3\xB7\xF9\xBE\xD4\xB3\xF5\xA6\xB8\xA7\xA1\xA4w\xB1\xC6\xBA\xA1";  // 本日所有盟戰場次均已排滿
inline constexpr char kEnterFighters[] = "\xBD\xD0\xBF\xE9\xA4J\xB0\xD1\xBE\xD4\xA4H\xBC\xC6";  // 請輸入參戰人數
inline constexpr char kFightersRange[] = "\xB0\xD1\xBE\xD4\xA4H\xBC\xC6\xAC\xB0" "5 - 50\xA4H\xA5H\xA4\xBA";  // 參戰人數為5 - 50人以內
inline constexpr char kAskSend[] = "\xBDT\xA9w\xB0" "e\xA5X\xBE\xD4\xA9\xAB?";  // 確定送出戰帖?
inline constexpr char kAskAccept[] = "\xBDT\xA9w\xB1\xB5\xBE\xD4?";  // 確定接戰?
inline constexpr char kAskRefuse[] = "\xBDT\xA9w\xA4\xA3\xB1\xB5\xA8\xFC\xB7\xF9\xBE\xD4?";  // 確定不接受盟戰?
inline constexpr char kTopTenWarning[] =
    "\xA4Q\xA4j\xBE\xD4\xC0s\xB1\xC6\xA6\xE6\xBA]\xA4W\xAA\xBA\xB8q\xABi\xADx\xA4\xA3\xB1o\xA9\xDA\xB5\xB4\xA9\xCE\xACO"
    "\xA4\xA3\xA6^\xC0\xB3\xA1" "A\xA7_\xABh\xB5\xF8\xA6P\xBE\xD4\xB1\xD1\xBD\xD7\xA1" "A\xBD\xD0\xA6\xD2\xBC{\xB2M\xB7\xA1\xA1"
    "C";  // 十大戰龍排行榜上的義勇軍不得拒絕或是不回應，否則視同戰敗論，請考慮清楚。
inline constexpr char kMilitiaWord[] = " \xB8q\xABi\xADx";  //  義勇軍
inline constexpr char kMonth[] = "\xA4\xEB";  // 月
inline constexpr char kDay[] = "\xA4\xE9";  // 日
inline constexpr char kArmy[] = "\xADx";  // 軍
inline constexpr char kNoWarToWatch[] = "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xB7\xF9\xBE\xD4\xA5i\xA8\xD1\xC6[\xBE\xD4";  // 目前沒有盟戰可供觀戰
inline constexpr char kWatchText[] =
    "\xBD\xD0\xA8\xCF\xA5\xCE\xA4U\xA9\xD4\xA6\xA1\xBF\xEF\xB3\xE6\xA1" "A\xBF\xEF\xBE\xDC\xB9w\xC6[\xBE\xD4\xAA\xBA\xB3\xF5"
    "\xB4\xBA\xA1" "C(\xB1\xFD\xC2\xF7\xB6}\xBD\xD0\xA8\xCF\xA5\xCE" "ESC\xC1\xE4\xC2\xF7\xB6})";  // 請使用下拉式選單，選擇預觀戰的場景。(欲離開請使用ESC鍵離開)
inline constexpr char kLeaveWatcher[] = "\xB1z\xBDT\xA9w\xADn\xC2\xF7\xB6}\xB7\xF9\xBE\xD4\xB3\xF5\xA6" "a\xB6\xDC?";  // 您確定要離開盟戰場地嗎?
inline constexpr char kLeaveFighter[] =
    "\xA4@\xA6\xFD\xC2\xF7\xB6}\xB7\xF9\xBE\xD4\xB3\xF5\xA6" "a\xA1" "A\xB4N\xA4\xA3\xAF\xE0\xA6" "A\xB0\xD1\xBE\xD4\xA1"
    "C\xB1z\xBDT\xA9w\xADn\xC2\xF7\xB6}\xB7\xF9\xBE\xD4\xB3\xF5\xA6" "a\xB6\xDC?";  // 一但離開盟戰場地，就不能再參戰。您確定要離開盟戰場地嗎?
// Indexed by map number minus 4667, so the order must follow the map numbers.
constexpr const char* kGrounds[5] = {"\xAE\xE7\xAA\xE1\xB6\xE9", "\xA4\xF5\xA9\xA5\xA4s", "\xBA\xD1\xA4\xF4\xBC\xE6",
                                     "\xA6\xCA\xAA\xE1\xAAL", "\xA6" "B\xA4s\xAEp"};  // 桃花園 火岩山 碧水潭 百花林 冰山峰

// The holder is built on the first call, so it does not depend on the initialisation order of
// other files' globals. The three below work the same way.
OwnedForm_Retiring<Tmo_Sender>& SenderHolder() {
  static OwnedForm_Retiring<Tmo_Sender> holder;
  return holder;
}
OwnedForm_Retiring<Tmo_Receiver>& ReceiverHolder() {
  static OwnedForm_Retiring<Tmo_Receiver> holder;
  return holder;
}
OwnedForm_Retiring<Tmo_ObForm>& ObHolder() {
  static OwnedForm_Retiring<Tmo_ObForm> holder;
  return holder;
}
OwnedForm_Retiring<Tmo_LeaveOb>& LeaveHolder() {
  static OwnedForm_Retiring<Tmo_LeaveOb> holder;
  return holder;
}

// Without a message sender the bytes are dropped silently, and the callers still close their
// windows.
void SendRaw(const std::string& message) {
  if (g_MsgSender) g_MsgSender->SendRaw(message);
}

void Notice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

// One length byte, then that many bytes, so a text has at most 255 bytes and an empty one still
// takes one. The minimum entry sizes used to check list counts rely on this.
std::string ReadText(ByteReader& r) {
  const std::size_t n = r.U8();
  return r.Str(n);
}

Twb_FixedLabel* Label(Twb_GrBasic* owner, int x, int y, int w, int h, int alignment) {
  auto* l = new Twb_FixedLabel(owner);
  l->SetBounds(x, y, w, h);
  l->SetTextColor(0xFFFF);
  l->SetBackColor(0);
  l->SetAlignment(alignment);
  l->SetVisible(true);
  return l;
}

// Selections count from 1, so callers subtract 1 before indexing their lists. With no items
// nothing is selected here. The editor part is disabled so that the choice comes from the list and
// not from typing.
Ti_ComboBox* Combo(Twb_GrBasic* owner, int x, int y, int w, int h, const std::vector<std::string>& items) {
  auto* c = new Ti_ComboBox(owner);
  c->SetBounds(x, y, w, h);
  c->SetItemsArray(items);
  if (!items.empty()) c->SelectItem(1);
  c->Editor->SetEnabled(false);
  c->SetVisible(true);
  c->SetEnabled(true);
  return c;
}

// "M月D日" of the computer's date.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_mon + 1) + kMonth + std::to_string(local.tm_mday) + kDay;
}

// The own militia's name with " 義勇軍", cut to 23 bytes on a whole character.
std::string OwnMilitiaCaption() {
  const std::string name = g_CountryForm ? g_CountryForm->MilitiaName : std::string();
  if (name.empty()) return {};
  std::string text = name + kMilitiaWord;
  // Walks whole characters: a byte from 0x80 up starts a two-byte one. Ten such characters plus
  // the 7-byte suffix make 27 bytes; the walk passes 20, 21 and 23 and stops there, keeping the
  // space and the first suffix character.
  std::size_t cut = 0;
  while (cut < text.size()) {
    const std::size_t step = static_cast<std::uint8_t>(text[cut]) >= 0x80 ? 2 : 1;
    if (cut + step > 23) break;
    cut += step;
  }
  return text.substr(0, cut);
}

}  // namespace
}  // namespace alliance_war_forms

// Slot 1 is "18:30" and slot 6 is "23:30"; any other number gives an empty name.
std::string AllianceWar_SlotName(int slot) {
  if (slot < 1 || slot > 6) return {};
  return std::to_string(17 + slot) + ":30";
}

// Map 4669 gives entry 2; a number outside 4667..4671 gives an empty name rather than an error.
std::string AllianceWar_GroundName(int map) {
  return map >= 4667 && map <= 4671 ? alliance_war_forms::kGrounds[map - 4667] : std::string();
}

// Kind 1 replaces the rivals and kind 2 the free slots; other kinds are ignored. Exceptions end
// here, so a bad payload does not reach the caller, but entries read before the error remain
// stored.
void AllianceWar_ReadList(int kind, std::string_view payload) {
  using namespace alliance_war_forms;
  TAllianceWarLists& lists = AllianceWarLists;
  ByteReader r(payload);
  try {
    if (kind == 1) {
      const std::size_t count = r.U16();
      // An entry takes at least four bytes (id, an empty name, the city).
      if (count > r.Remaining() / 4) throw RangeError("more rivals than the list holds");
      // Both arrays get their full size before the entries are read, so they stay equally long
      // even when reading breaks off halfway.
      lists.TargetTexts.assign(count, std::string());
      lists.TargetIds.assign(count, 0);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t id = r.U16();
        lists.TargetIds[i] = id;
        const int p = Nation_FindFactionOfMilitia(id, true);
        const std::string name = ReadText(r);
        const int city = r.U8();
        if (city < 1 || city > 43) throw RangeError("rival city " + std::to_string(city));
        std::string army;
        // Factions 1 to 9 take their numeral from the table and higher ones from War_NumeralText.
        // A result below 1 leaves the army part empty, so the label shows the city alone.
        if (p >= 1 && p <= 9) army = std::string(NumeralNames[static_cast<std::size_t>(p - 1)]) + kArmy;
        if (p >= 10) army = War_NumeralText(p) + kArmy;
        // Four bytes of the city name are two double-byte characters. The label reads name, then
        // city and army in brackets.
        lists.TargetTexts[i] = name + "(" + City_Name(city).substr(0, 4) + army + ")";
      }
      return;
    }
    if (kind != 2) return;
    const std::size_t n = r.U8();
    // No free slot means a notice instead of a window, and the stored slots stay as they were.
    if (n == 0) return Notice(kAllFull, 0);
    if (n > r.Remaining()) throw RangeError("more slots than the list holds");
    lists.SlotNames.assign(n, std::string());
    lists.SlotNumbers.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const int slot = r.U8();
      if (slot < 1 || slot > 6) throw RangeError("slot " + std::to_string(slot));
      lists.SlotNumbers[i] = static_cast<std::uint8_t>(slot);
      lists.SlotNames[i] = AllianceWar_SlotName(slot);
    }
    // Opened last, once the slots are complete, because the constructor fills its combo boxes from
    // the lists. A sender window that is already open is not rebuilt.
    if (!g_MoSender) Tmo_Sender::Open();
  } catch (const std::exception&) {
    // A malformed list ends the reading; the entries not read stay empty.
  }
}

// The background is drawn before the base update, so that it does not cover what the base update
// draws.
void Tmo_AllianceForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

Tmo_Sender::Tmo_Sender() {
  using namespace alliance_war_forms;
  SetWidth(440);
  SetHeight(430);
  // Centred in an area of 800 by 500, which puts the window at (180, 35).
  Left = (800 - 440) / 2;
  Top = (500 - 430) / 2;
  PicId = Ui_FindPicId("okwar3");
  CloseButton = Ui_NewPicButton(this, 400, 24, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  SendButton = Ui_NewPicButton(this, 140, 376, 38, 22, "btn_yes4");
  SendButton->OnClick = [this] { SendClick(); };
  CancelButton = Ui_NewPicButton(this, 278, 376, 38, 22, "btn_no4");
  CancelButton->OnClick = [this] { Close(); };
  Targets = Combo(this, 40, 40, 210, 20, AllianceWarLists.TargetTexts);
  Slots = Combo(this, 326, 40, 70, 20, AllianceWarLists.SlotNames);
  Date = Label(this, 261, 42, 75, 20, 0);
  Date->SetCaption(Today());
  Message = new Ti_Memo(this);
  Message->SetBounds(58, 80, 320, 225);
  Message->MaxLength = 100;
  Message->SetEnabled(true);
  Message->SetVisible(true);
  Fighters = new Twb_Editor(this);
  Fighters->SetBounds(70, 333, 70, 20);
  Fighters->SetTextColor(0xFFFF);
  // Two characters are enough for the upper limit of 50.
  Fighters->SetMaxLength(2);
  Fighters->SetInputKind(1);
  Fighters->SetEnabled(true);
  Fighters->SetVisible(true);
  OwnMilitia = Label(this, 195, 334, 195, 20, 2);
  OwnMilitia->SetCaption(OwnMilitiaCaption());
  OwnMilitia->SetAlignment(2);
}

void Tmo_Sender::Open() {
  Tmo_Sender& form = OwnedForm_OpenNew(alliance_war_forms::SenderHolder(), g_MoSender);
  (void)form;
}

void Tmo_Sender::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Tmo_AllianceForm::Update(handler);
  // Checked again on every update, since the number of lines changes as the player types.
  if (Message->Lines.size() == 12) Message->EnterRefused = 1;
}

// Checks the number of fighters before asking for confirmation; the message itself is sent by
// SendAnswered. An empty field gives a notice, and a bad number also clears the field.
void Tmo_Sender::SendClick() {
  using namespace alliance_war_forms;
  const std::string text = Fighters->GetText();
  if (text.empty()) return Notice(kEnterFighters, 3000);
  int n = 0;
  // A character that is not a digit forces the value negative, and later digits cannot bring it
  // back: "5x" ends at -1000 and "x5" at -9995, so both fail the range check.
  for (char c : text) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1000;
  if (n < 5 || n > 50) {
    Fighters->Clear();
    return Notice(kFightersRange, 3000);
  }
  // The answer arrives later through a captured `this`, so the window must still exist when the
  // question is answered.
  if (g_OKCancelForm) g_OKCancelForm->Ask(0, kAskSend, [this](bool yes, int) { SendAnswered(yes); });
}

void Tmo_Sender::SendAnswered(bool yes) {
  if (!yes) return;
  const TAllianceWarLists& lists = AllianceWarLists;
  // Turns the selections, which count from 1, into indices; no selection becomes -1 and ends the
  // send without closing the window.
  const int target = Targets->Selected - 1, slot = Slots->Selected - 1;
  if (target < 0 || target >= static_cast<int>(lists.TargetIds.size()) || slot < 0 ||
      slot >= static_cast<int>(lists.SlotNumbers.size()))
    return;
  // Relies on SendClick having accepted the text as digits from 5 to 50, so there is no second
  // check and the value fits its byte.
  int fighters = 0;
  for (char c : Fighters->GetText()) fighters = fighters * 10 + (c - '0');
  std::string message = Chat_FilterWords(Message->WholeText);
  // The length travels in one byte, so the cut comes after the word filter, which may change the
  // size.
  if (message.size() > 255) message.resize(255);
  const std::uint16_t id = lists.TargetIds[static_cast<std::size_t>(target)];
  // Header of eight bytes, then the text: 106, 2, 1, the rival's id low byte first, slot,
  // fighters, text length. An id of 300 goes out as 0x2C, 0x01.
  std::string bytes{static_cast<char>(106), 2, 1, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8),
                    static_cast<char>(lists.SlotNumbers[static_cast<std::size_t>(slot)]), static_cast<char>(fighters),
                    static_cast<char>(message.size())};
  alliance_war_forms::SendRaw(bytes + message);
  Close();
}

// Also empties the shared rival and slot numbers, so both lists must be received again before
// another challenge can be sent.
void Tmo_Sender::Close() {
  SetVisible(false);
  alliance_war_forms::SenderHolder().Retire(this, g_MoSender);
  AllianceWarLists.TargetIds.clear();
  AllianceWarLists.SlotNumbers.clear();
  AllianceWarLists.TargetTexts.clear();
}

Tmo_Receiver::Tmo_Receiver() {
  using namespace alliance_war_forms;
  SetWidth(440);
  SetHeight(430);
  Left = (800 - 440) / 2;
  Top = (500 - 430) / 2;
  PicId = Ui_FindPicId("okwar3");
  CloseButton = Ui_NewPicButton(this, 400, 24, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  OwnMilitia = Label(this, 40, 42, 210, 20, 1);
  Slot = Label(this, 309, 41, 70, 20, 2);
  Date = Label(this, 261, 42, 75, 20, 0);
  Date->SetCaption(Today());
  Fighters = Label(this, 50, 333, 60, 20, 1);
  Challenger = Label(this, 195, 334, 195, 20, 2);
  Message = new Ti_Memo(this);
  Message->SetBounds(58, 80, 320, 225);
  Message->SetVisible(true);
  // Writes to the shared role, not just to this window: a role with MilitiaPost 1 and a non-zero
  // OfficeRank loses the post here, and so gets no answer buttons below.
  if (g_Role && g_Role->MilitiaPost == 1 && g_Role->OfficeRank != 0) g_Role->MilitiaPost = 0;
  // Without MilitiaPost 1 the challenge can be read and closed but not answered, and both button
  // pointers are left unset by this constructor.
  if (g_Role && g_Role->MilitiaPost == 1) {
    AcceptButton = Ui_NewPicButton(this, 140, 376, 38, 22, "btn_yes4");
    AcceptButton->OnClick = [this] { AcceptClick(); };
    RefuseButton = Ui_NewPicButton(this, 278, 376, 38, 22, "btn_no4");
    RefuseButton->OnClick = [this] { RefuseClick(); };
  }
}

void Tmo_Receiver::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The constructor leaves this caption empty, and OwnMilitiaCaption returns nothing until the
  // country form has a militia name, so it is asked on each update until one arrives.
  if (OwnMilitia->Caption.empty()) {
    OwnMilitia->SetCaption(alliance_war_forms::OwnMilitiaCaption());
    OwnMilitia->SetAlignment(1);
  }
  Tmo_AllianceForm::Update(handler);
}

// The reads follow the payload's order: slot, challenge id, challenger, fighters, text, top-ten
// mark. Moving one shifts everything after it. The window is shown last, when all fields are set.
void Tmo_Receiver::Fill(std::string_view payload) {
  using namespace alliance_war_forms;
  ByteReader r(payload);
  SlotNumber = r.U8();
  Slot->SetCaption(AllianceWar_SlotName(SlotNumber));
  Slot->SetAlignment(2);
  ChallengeId = r.U8();
  Challenger->SetCaption(ReadText(r) + kMilitiaWord);
  Challenger->SetAlignment(2);
  Fighters->SetCaption(std::to_string(r.U8()));
  Fighters->SetAlignment(1);
  Message->Clear(false);
  Message->AddLine(ReadText(r));
  Message->ReadOnly = 1;
  TopTen = r.U8();
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
}

void Tmo_Receiver::AcceptClick() {
  if (g_OKCancelForm)
    g_OKCancelForm->Ask(0, alliance_war_forms::kAskAccept, [this](bool yes, int) { Answered(yes, 0); });
}

// The question depends on the top-ten mark, but both versions lead to the same refusal through tag
// 1.
void Tmo_Receiver::RefuseClick() {
  using namespace alliance_war_forms;
  if (g_OKCancelForm)
    g_OKCancelForm->Ask(1, TopTen == 1 ? kTopTenWarning : kAskRefuse, [this](bool yes, int) { Answered(yes, 1); });
}

// Tag 0 is sent as 1 for accept and tag 1 as 2 for refuse, along with the slot and challenge id
// from Fill. Answering no to the question keeps the window open, so the other button can still be
// used.
void Tmo_Receiver::Answered(bool yes, int tag) {
  if (!yes) return;
  alliance_war_forms::SendRaw(std::string{static_cast<char>(106), 2, 2, static_cast<char>(SlotNumber),
                                   static_cast<char>(ChallengeId), static_cast<char>(tag == 0 ? 1 : 2)});
  Close();
}

void Tmo_Receiver::Close() {
  SetVisible(false);
  alliance_war_forms::ReceiverHolder().Retire(this, g_MoReceiver);
}

Tmo_ObForm::Tmo_ObForm() {
  using namespace alliance_war_forms;
  SetWidth(220);
  SetHeight(190);
  Left = (800 - 220) / 2;
  Top = (500 - 190) / 2;
  PicId = Ui_FindPicId("SmallForm2");
  WatchButton = Ui_NewPicButton(this, 56, 145, 38, 22, "btn_yes1");
  WatchButton->OnClick = [this] { WatchClick(); };
  CancelButton = Ui_NewPicButton(this, 126, 145, 38, 22, "btn_no1");
  CancelButton->OnClick = [this] { Close(); };
  // Starts without items; Fill supplies the grounds.
  Grounds = Combo(this, 50, 120, 120, 20, {});
  Text = Label(this, 22, -10, 180, 90, 0);
  Text->SetTextColor(2113);
  Text->SetCaption(kWatchText);
}

// Fills the window and shows it, or closes it after a notice when there is no war to watch. It
// throws on a short or impossible list and leaves the closing to AllianceWar_ListGrounds.
void Tmo_ObForm::Fill(std::string_view payload) {
  using namespace alliance_war_forms;
  ByteReader r(payload);
  const std::size_t n = r.U8();
  if (n == 0) {
    Notice(kNoWarToWatch, 0);
    return Close();
  }
  // A ground takes at least six bytes (two keys, two empty names, the map).
  if (n > r.Remaining() / 6) throw RangeError("more grounds than the list holds");
  Wars.assign(n, Tmo_obRec{});
  GroundNames.assign(n, std::string());
  for (std::size_t i = 0; i < n; ++i) {
    Tmo_obRec& war = Wars[i];
    war.Key1 = r.U8();
    war.Key2 = r.U8();
    war.Side1 = ReadText(r);
    // Eight pixels per byte, worked out once here so that Update can centre the name without
    // measuring it.
    war.Side1Width = static_cast<std::uint8_t>(8 * war.Side1.size());
    war.Side2 = ReadText(r);
    war.Side2Width = static_cast<std::uint8_t>(8 * war.Side2.size());
    GroundNames[i] = AllianceWar_GroundName(r.U16());
  }
  // The combo and Wars share the same order, so a selection k means Wars[k - 1] in Update and
  // WatchClick.
  Grounds->SetItemsArray(GroundNames);
  Grounds->SelectItem(1);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
}

void Tmo_ObForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Tmo_AllianceForm::Update(handler);
  // Drawn after the base update so that the names lie over the background. Nothing is drawn while
  // no war is selected.
  const int k = Grounds->Selected - 1;
  if (k < 0 || k >= static_cast<int>(Wars.size())) return;
  const Tmo_obRec& war = Wars[static_cast<std::size_t>(k)];
  Ui_TextArgs a;
  a.keyed = true;
  a.textColor = 21;
  a.lineStep = 20;
  // Centres the name in the 220-pixel window: a 10-byte name is 80 wide and starts at Left + 70.
  a.x = Left + (220 - war.Side1Width) / 2;
  a.y = Top + 75;
  Ui_TextOut(0, a, war.Side1);
  a.x = Left + 94;
  a.y = Top + 87;
  a.maxWidth = 40;
  Ui_TextOut(0, a, "v.s.");
  a.maxWidth = kUi_LineWidth;
  a.x = Left + (220 - war.Side2Width) / 2;
  a.y = Top + 104;
  Ui_TextOut(0, a, war.Side2);
}

// Sends back the two keys exactly as the list gave them. The window closes even when nothing valid
// is selected, in which case no request goes out.
void Tmo_ObForm::WatchClick() {
  const int k = Grounds->Selected - 1;
  if (k >= 0 && k < static_cast<int>(Wars.size())) {
    const Tmo_obRec& war = Wars[static_cast<std::size_t>(k)];
    alliance_war_forms::SendRaw(std::string{static_cast<char>(106), 3, 2, static_cast<char>(war.Key1), static_cast<char>(war.Key2)});
  }
  Close();
}

void Tmo_ObForm::Close() {
  SetVisible(false);
  alliance_war_forms::ObHolder().Retire(this, g_MoObForm);
  AllianceWarLists.SlotNumbers.clear();
}

Tmo_LeaveOb::Tmo_LeaveOb() {
  using namespace alliance_war_forms;
  SetWidth(220);
  SetHeight(190);
  Left = (800 - 220) / 2;
  Top = (500 - 190) / 2;
  PicId = Ui_FindPicId("SmallForm2");
  YesButton = Ui_NewPicButton(this, 56, 145, 38, 22, "btn_yes1");
  YesButton->OnClick = [this] { LeaveClick(); };
  NoButton = Ui_NewPicButton(this, 120, 145, 38, 22, "btn_no1");
  NoButton->OnClick = [this] { Close(); };
  Text = Label(this, 22, 0, 180, 90, 0);
  Text->SetTextColor(2113);
  const int state = g_Role ? g_Role->AllianceMode : 0;
  // Mode 3 asks the watcher's question; modes 1 and 2 warn a fighter that leaving rules out
  // fighting again.
  Text->SetCaption(state == 3 ? kLeaveWatcher : state == 1 || state == 2 ? kLeaveFighter : "");
}

// The server is told first, then this window closes, and then the g_VSShowform window if there is
// one.
void Tmo_LeaveOb::LeaveClick() {
  alliance_war_forms::SendRaw(std::string{static_cast<char>(106), 3, 3});
  Close();
  if (g_VSShowform) g_VSShowform->CloseAndFree();
}

void Tmo_LeaveOb::Close() {
  SetVisible(false);
  alliance_war_forms::LeaveHolder().Retire(this, g_LeaveOb);
}

void AllianceWar_ReceiveChallenge(std::string_view payload) {
  // A challenge that arrives while another is still open is dropped, not queued.
  if (g_MoReceiver) return;
  Tmo_Receiver& form = OwnedForm_OpenNew(alliance_war_forms::ReceiverHolder(), g_MoReceiver);
  form.Fill(payload);
}

void AllianceWar_ListGrounds(std::string_view payload) {
  if (g_MoObForm) return;
  Tmo_ObForm& form = OwnedForm_OpenNew(alliance_war_forms::ObHolder(), g_MoObForm);
  // Kept hidden until Fill has read the whole list, so a failed or empty one does not show a
  // half-filled window.
  form.SetVisible(false);
  try {
    form.Fill(payload);
  } catch (...) {
    // A short or malformed list: the window it was made for goes again, so that the next list is
    // taken.
    form.Close();
    // Passed on so that the caller still learns of the bad payload.
    throw;
  }
}

void AllianceWar_AskLeave() {
  // Mode 0 has no question to ask, so no window opens for it, nor while one is already open.
  if (g_LeaveOb || !g_Role || g_Role->AllianceMode == 0) return;
  OwnedForm_OpenNew(alliance_war_forms::LeaveHolder(), g_LeaveOb);
}

// Releases the windows through their holders without running Close, so the shared lists keep their
// contents.
void AllianceWarForms_Free() {
  alliance_war_forms::SenderHolder().Free(g_MoSender);
  alliance_war_forms::ReceiverHolder().Free(g_MoReceiver);
  alliance_war_forms::ObHolder().Free(g_MoObForm);
  alliance_war_forms::LeaveHolder().Free(g_LeaveOb);
}

}  // namespace qel
