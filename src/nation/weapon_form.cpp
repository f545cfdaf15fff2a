/*
 * Fills one small window with a list whose source depends on the mode, and acts on the row
 * clicked. Open stores the mode, the row total and, for modes 3 to 5, the raw bytes in Kept;
 * BuildRows then decodes what is due from FirstRow on into the eight labels. Scrolling changes
 * FirstRow and builds the rows again, so the labels hold no state of their own. ChooseRow branches
 * on the same mode: modes 1 and 4 go on in the shared prompt g_ModalMenuForm, whose handlers are
 * put back afterwards, while modes 3 and 5 run an event or a command at once.
 */
#include "nation/weapon_form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/secret.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "nation/function_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace weapon_form {
namespace {

constexpr const char* kGiveUpTitle = "\xB1z\xADn\xA9\xF1\xB1\xF3\xAD\xFE\xA4@\xA7\xE2\xAAZ\xBE\xB9\xAA\xBA\xBC\xF4\xBDm\xAB\xD7\xA9O\xA1H";  // 您要放棄哪一把武器的熟練度呢？
constexpr const char* kGuestTitle = "\xAB\xC8\xA9\xD0";  // 客房
// The literal is split before the D because a hex escape takes in every hex digit that follows it.
// Joined up, the last byte and the D would be read as one oversized escape. The other split
// literals here need their breaks for the same reason.
constexpr const char* kLordTitle = "\xAB\xFC\xA9w\xAB\xB0\xA5" "D";  // 指定城主
constexpr const char* kShortcutTitle = "\xB8q\xABi\xADx\xAB\xFC\xA5O\xA7\xD6\xB1\xB6";  // 義勇軍指令快捷
constexpr const char* kWeaponActionPoints = "\xA6\xE6\xB0\xCA\xA4O :";  // 行動力 :
constexpr const char* kNoShortcuts = "\xA5\xD8\xAB" "e\xA8\xC3\xA5\xBC\xB3]\xA9w\xA1" "A\xB3]\xA9w\xA4\xE8\xA6\xA1\xBD\xD0\xA6" "b\xB7Q\xADn\xB3]\xAC\xB0\xA7\xD6\xB1\xB6\xAA\xBA\xAB\xFC\xA5O\xA4W\xA1" "A\xAB\xF6\xB7\xC6\xB9\xAB\xA5k\xC1\xE4\xA7Y\xA5i\xA1" "C";  // 目前並未設定，設定方式請在想要設為快捷的指令上，按滑鼠右鍵即可。
constexpr const char* kWeaponHelp1 =
    "\xA6" "b\xC0\xE7\xA6" "a\xAB\xFC\xA5O\xA4W\xAB\xF6\xB7\xC6\xB9\xAB\xA5k\xC1\xE4\xA5i\xA5[\xA4J\xA7\xD6\xB1\xB6\xA1" "C";  // 在營地指令上按滑鼠右鍵可加入快捷。
constexpr const char* kWeaponHelp2 =
    "\xA6" "b\xA7\xD6\xB1\xB6\xAB\xFC\xA5O\xA4W\xAB\xF6\xB7\xC6\xB9\xAB\xA5k\xC1\xE4\xA5i\xA7R\xB0\xA3\xA1" "C";  // 在快捷指令上按滑鼠右鍵可刪除。
constexpr const char* kGiveUpCaption = "\xA9\xF1\xB1\xF3\xAAZ\xBE\xB9\xBC\xF4\xBDm\xAB\xD7";  // 放棄武器熟練度
constexpr const char* kGiveUpAsk = "\xBDT\xA9w\xADn\xA9\xF1\xB1\xF3";  // 確定要放棄
constexpr const char* kGiveUpAsk2 = "\xAA\xBA\xBC\xF4\xBDm\xB6\xDC\xA1H";  // 的熟練嗎？
constexpr const char* kWalking = "\xA6\xE6\xA8\xAB\xA4\xA4\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6";  // 行走中，無法執行
constexpr const char* kAskSecret = "\xBD\xD0\xBF\xE9\xA4J\xB1z\xB6\xD5\xA4O\xAA\xBA\xB1K\xA5O";  // 請輸入您勢力的密令
constexpr const char* kEnterSecret = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xA5O\xA1" "C";  // 請輸入密令。

// The guest room's twelve visitors: the name each row shows, and the service its hint names.
struct Visitor {
  const char* name;
  const char* service;
};
// The order matters: visitor n is entry n - 1, and the same n picks the event run by ChooseRow and
// the opening rule in Function_GuestExchanges. Moving an entry would join a name to another
// visitor's event.
constexpr Visitor kVisitors[Ti_WeaponForm::kGuestVisitors] = {
    {"\xA7\xF5\xA6\xD1\xA4V", "\xB4\xAB\xA6" "a\xC4\xDD\xA9\xCA\xA5\xDB"},  // 李老丈 換地屬性石
    {"\xA4\xFD\xA4j\xAEQ", "\xB4\xAB\xA4\xF4\xC4\xDD\xA9\xCA\xA5\xDB"},  // 王大娘 換水屬性石
    {"\xBB\xAF\xAD\xFB\xA5~", "\xB4\xAB\xA4\xF5\xC4\xDD\xA9\xCA\xA5\xDB"},  // 趙員外 換火屬性石
    {"\xBF\xFA\xB4x\xC2" "d", "\xB4\xAB\xAD\xB7\xC4\xDD\xA9\xCA\xA5\xDB"},  // 錢掌櫃 換風屬性石
    {"\xAE]\xA4\xD2\xA4l", "\xB1`\xC3\xD1\xA4j\xA6\xD2\xC5\xE7"},  // 孫夫子 常識大考驗
    {"\xA9P\xC5K\xA6K", "\xB4\xAB\xA5\xD5\xAA\xF7\xBES\xC0Y\xA4\xCE\xA9\xF2\xC0Y"},  // 周鐵匠 換白金鋤頭及斧頭
    {"\xA7" "d\xA4\xEC\xA6K", "\xB4\xAB\xA5\xD5\xAA\xF7\xC5I\xA4M\xA4\xCE\xA4Q\xA6r\xC2\xEE"},  // 吳木匠 換白金鐮刀及十字鎬
    {"\xBEG\xBA\xAE\xAF\xCE", "\xB4\xAB\xA5\xD5\xAA\xF7\xB3\xA8\xAC\xF1\xA4\xCE\xC2y\xA4M"},  // 鄭漁翁 換白金釣竿及獵刀
    {"\xB6\xBE\xC3\xC4\xAEv", "\xB4\xAB\xA5\xD5\xAA\xF7\xC3\xC4\xB2\xDA"},  // 馮藥師 換白金藥缽
    {"\xB3\xAF\xA5\xA9\xA6K", "\xB4\xAB\xA5\xD5\xAA\xF7\xB9X\xA4l\xA4\xCE\xC5K\xC2\xF1"},  // 陳巧匠 換白金鉗子及鐵鎚
    {"\xBBu\xBCp\xAEQ", "\xB4\xAB\xA5\xD5\xAA\xF7\xC1\xE7\xA4l"},  // 褚廚娘 換白金鍋子
    {"\xBD\xC3\xA6K\xC0Y", "\xB4\xAB\xA5\xD5\xAA\xF7\xB9^\xA4M"},  // 衛匠頭 換白金鉋刀
};

// The guest room's services are the events of the special-event entries 280..291.
constexpr int kGuestEventBase = 279;

constexpr std::uint16_t kWeaponRowColour = 21, kWeaponUnavailableColour = 33808, kWeaponHoverColour = 64853;
constexpr std::uint16_t kWeaponTitleColour = 0x0841;

// Holds the window's ownership, while g_WeaponForm is the plain pointer used everywhere else.
// WeaponForm_Create and WeaponForm_Free pass both together so that they change as a pair.
std::unique_ptr<Ti_WeaponForm>& Owned() {
  static std::unique_ptr<Ti_WeaponForm> owned;
  return owned;
}

// Without an own role the sub-scene counts as 0, which lies in neither range, so the answer is
// false and Update hides the window in modes 3 and 5.
bool WeaponInCampScenes() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

// A missing manager, own man or mover counts as standing still, so the walking notice appears only
// when a path is really left to walk.
bool OwnWalking() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  const CRole* mover = own ? own->Mover() : nullptr;
  return mover && mover->PathCount > 0;
}

// Counts bytes, not characters, so a two-byte character takes two of the width. Text already at or
// over the width comes back whole, never cut.
std::string WeaponPadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// One entry of the guest list: its visitor number and name (empty: not offered).
struct GuestEntry {
  int number = 0;
  std::string name;
};

// Reads entries to the end of the bytes: a number, a length, then that many bytes of name. A
// closed visitor has length 0 and still yields an entry, so entry positions keep matching the
// list.
std::vector<GuestEntry> ParseGuests(std::string_view kept) {
  std::vector<GuestEntry> out;
  ByteReader r(kept);
  while (!r.AtEnd()) {
    GuestEntry e;
    e.number = r.U8();
    e.name = r.Str(r.U8());
    out.push_back(std::move(e));
  }
  return out;
}

struct Candidate {
  std::uint32_t id = 0;
  std::string name;
};

// Reads exactly count entries of a 32-bit id, a length byte and the name; bytes left after the
// last one are ignored. The count comes separately because Open strips it from the payload before
// keeping the rest.
std::vector<Candidate> ParseCandidates(std::string_view kept, int count) {
  std::vector<Candidate> out;
  ByteReader r(kept);
  for (int i = 0; i < count; ++i) {
    Candidate c;
    c.id = r.U32();
    c.name = r.Str(r.U8());
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace
}  // namespace weapon_form

Ti_WeaponForm::Ti_WeaponForm() {
  using namespace weapon_form;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  for (int i = 0; i < kRows; ++i) {
    auto* row = new Ti_StaticText(this);
    row->SetBounds(kWidth / 2 - 80, 60 + 25 * i, 160, 20);
    // The tag is i + 1, so ChooseRow and RemoveShortcut receive rows as 1 to 8, while the row
    // arrays are indexed from 0.
    row->Setup("", i + 1, true, kWeaponRowColour, [this](int tag) { ChooseRow(tag); }, nullptr, 0);
    // Wired once for every mode, which is why RemoveShortcut itself has to turn away all modes but
    // 5.
    row->OnRightDown = [this](int tag) { RemoveShortcut(tag); };
    row->HoverBackColor = static_cast<std::int16_t>(kWeaponHoverColour);
    row->SetVisible(true);
    RowLabels[static_cast<std::size_t>(i)] = row;
  }
  CancelButton = Trade_MakeButton(this, 2, (kWidth - 38) / 2, 262, 38, 22, "btn_no1", 0);
  CancelButton->OnPress = [this](int) { CancelClick(); };
  UpArrow = Trade_MakeButton(this, 1, 196, 33, 13, 13, "BtnArrowUp", 1);
  UpArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  DownArrow = Trade_MakeButton(this, 1, 196, 276, 13, 13, "BtnArrowDn", 2);
  DownArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  HelpButton = Trade_MakeButton(this, 1, kWidth - 26, 10, 16, 16, "Caption", 3);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("ScrollBtn"));
  Thumb->SetBounds(196, kThumbTop, 13, 22);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ScrollFromThumb(); };
  backPic_ = Ui_FindPicId("gmForm");
  railPic_ = Ui_FindPicId("ScrollRail");
  SetVisible(false);
}

void Ti_WeaponForm::Open(int mode, std::string_view payload) {
  using namespace weapon_form;
  // A candidate list is read whole before anything changes: a short one is refused.
  if (mode == 4) {
    if (payload.empty()) throw ReadError("city-lord candidates without a count");
    const int count = static_cast<std::uint8_t>(payload[0]);
    // The result is thrown away; the call is made only for the error that a list shorter than its
    // count raises. At this point Mode, Kept and RowTotal still describe the previous list.
    ParseCandidates(payload.substr(1), count);
  }
  Mode = static_cast<std::uint8_t>(mode);
  Left = 400 - Width / 2;
  FirstRow = 0;
  ChosenRow = 0;
  switch (mode) {
    case 1:
      RowTotal = kRows;
      break;
    case 2:
      // The generals' list of the message builds no rows; the last opening's total stays.
      break;
    case 3:
      // The bytes are kept undecoded and parsed again at each build, so scrolling needs no second
      // copy of the list. The total is the fixed twelve, as closed visitors hold their places too.
      Kept.assign(payload);
      RowTotal = kGuestVisitors;
      break;
    case 4:
      RowTotal = static_cast<std::uint8_t>(payload[0]);
      Kept.assign(payload.substr(1));
      break;
    case 5:
      Left = 15;
      Kept.clear();
      RowTotal = 0;
      if (g_GameSets) {
        for (int slot = 0; slot < Tcs_GameSets::kMilitiaShortcutSlots; ++slot) {
          // Each slot takes three settings bytes: kind, button, page. Slot 4, for example, starts
          // 12 bytes after the base. A zero in any of the three marks the slot as empty.
          const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(slot);
          const std::uint8_t kind = g_GameSets->Byte(at), button = g_GameSets->Byte(at + 1), page = g_GameSets->Byte(at + 2);
          // The militia-affairs page that may not be a shortcut is dropped from the settings.
          if (kind == 2 && button == 4 && page == 5) {
            for (std::size_t i = 0; i < 3; ++i) g_GameSets->SetByte(at + i, 0);
            continue;
          }
          if (kind == 0 || button == 0 || page == 0) continue;
          // The slot number is stored because empty slots are skipped, so a record's position does
          // not tell its slot. With only slots 0 and 3 filled, the second record begins with 3,
          // and removing it must clear slot 3 in the settings.
          Kept += static_cast<char>(slot);
          Kept += static_cast<char>(kind);
          Kept += static_cast<char>(button);
          Kept += static_cast<char>(page);
          ++RowTotal;
        }
      }
      if (RowTotal == 0) {
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoShortcuts, 0, true);
        return;
      }
      break;
    default:
      return;
  }
  if (mode == 2) return;
  BuildRows();
  MoveThumb();
  // An empty list leaves here before the window takes the focus or is shown, though the mode and
  // the kept bytes have already been replaced.
  if (RowTotal == 0) return;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  SetVisible(true);
}

void Ti_WeaponForm::ClearRows() {
  for (int i = 0; i < kRows; ++i) {
    Ti_StaticText& row = *RowLabels[static_cast<std::size_t>(i)];
    row.SetCaption("");
    row.SetHintText("");
    row.SetTextColor(weapon_form::kWeaponRowColour);
    // The entries and tags are zeroed with the captions, so a row that the next build skips keeps
    // no visitor number or candidate id from an earlier list.
    RowEntries[static_cast<std::size_t>(i)] = 0;
    RowTags[static_cast<std::size_t>(i)] = 0;
  }
}

// Takes the row from 0, unlike the click handlers, whose n starts at 1.
void Ti_WeaponForm::SetRow(int row, const std::string& caption, std::uint16_t colour) {
  Ti_StaticText& label = *RowLabels[static_cast<std::size_t>(row)];
  // Rows built while scrolled keep their columns: short captions are padded to 17 bytes.
  label.SetCaption(FirstRow > 0 && caption.size() <= 16 ? weapon_form::WeaponPadTo(caption, 17) : caption);
  label.SetTextColor(colour);
}

void Ti_WeaponForm::BuildRows() {
  ClearRows();
  for (Ti_StaticText* row : RowLabels) row->SetAlignment(Mode == 1 ? 1 : 0);
  switch (Mode) {
    case 1: return BuildProficiencies();
    case 3: return BuildGuests();
    case 4: return BuildCandidates();
    case 5: return BuildShortcuts();
    default: return;
  }
}

void Ti_WeaponForm::BuildProficiencies() {
  using namespace weapon_form;
  // Proficiency slots are numbered from 1, so slot i goes to row i - 1. An empty slot still gets
  // its number and 0-style padding around a blank name, so its caption is not empty and ChooseRow
  // has to test the pair's value.
  for (int i = 1; i <= kRows; ++i) {
    const TRecordPair pair = g_Role ? g_Role->RecordPairs[static_cast<std::size_t>(i)] : TRecordPair{};
    const std::string name = pair.Value != 0 ? ObjData_GetName(pair.Value) : std::string();
    std::string percent = std::to_string(pair.Byte);
    // Right-aligns the number to four places: 75 becomes two spaces and 75, so the percent signs
    // fall at the same byte in each row.
    if (percent.size() < 4) percent.insert(0, 4 - percent.size(), ' ');
    SetRow(i - 1, std::to_string(i) + "." + WeaponPadTo(name, 11) + "  " + percent + "%", kWeaponRowColour);
  }
}

void Ti_WeaponForm::BuildGuests() {
  using namespace weapon_form;
  const std::vector<GuestEntry> entries = ParseGuests(Kept);
  for (int r = 0; r < kRows; ++r) {
    const std::size_t at = static_cast<std::size_t>(FirstRow) + static_cast<std::size_t>(r);
    // Closed visitors leave a gap at their own row instead of moving the later ones up. The blank
    // caption then makes ChooseRow ignore a click there.
    if (at >= entries.size() || entries[at].name.empty()) continue;
    const GuestEntry& e = entries[at];
    SetRow(r, e.name, kWeaponRowColour);
    // The number comes from the payload, so it is checked before it serves as an index into the
    // twelve-entry table. A number outside 1 to 12 still shows its name, but has no hint, and
    // ChooseRow turns it away.
    if (e.number >= 1 && e.number <= kGuestVisitors)
      RowLabels[static_cast<std::size_t>(r)]->SetHintText(kVisitors[e.number - 1].service);
    RowEntries[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(e.number);
  }
}

void Ti_WeaponForm::BuildCandidates() {
  using namespace weapon_form;
  const std::vector<Candidate> list = ParseCandidates(Kept, RowTotal);
  for (int r = 0; r < kRows; ++r) {
    const std::size_t at = static_cast<std::size_t>(FirstRow) + static_cast<std::size_t>(r);
    if (at >= list.size()) continue;
    // Numbers the candidates by their place in the whole list: with FirstRow 3 the top row reads
    // 4. The id goes into the row's tag, from which ChooseRow takes it for the prompt.
    SetRow(r, std::to_string(at + 1) + "." + list[at].name, kWeaponRowColour);
    RowTags[static_cast<std::size_t>(r)] = list[at].id;
  }
}

void Ti_WeaponForm::BuildShortcuts() {
  using namespace weapon_form;
  for (int r = 0; r < kRows; ++r) {
    const std::size_t record = static_cast<std::size_t>(FirstRow) + static_cast<std::size_t>(r);
    // Record r covers bytes 4r to 4r + 3, so record 2 needs at least 12 bytes. Rows past the last
    // whole record stay as ClearRows left them.
    if (4 * record + 4 > Kept.size()) continue;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(Kept[4 * record + i]); };
    const int kind = byte(1), button = byte(2), page = byte(3);
    const bool allowed = Militia_CommandAllowed(kind, button, page);
    SetRow(r, std::to_string(record + 1) + "." + Militia_CommandName(kind, button, page),
           allowed ? kWeaponRowColour : kWeaponUnavailableColour);
    const int cost = Militia_CommandCost(kind, button, page);
    if (cost > 1) RowLabels[static_cast<std::size_t>(r)]->SetHintText(std::to_string(cost));
    RowEntries[static_cast<std::size_t>(r)] = byte(0);
    // Availability is fixed when the row is built, and ChooseRow trusts this tag without asking
    // again. A change while the window is open shows only after another build, such as through
    // g_RefreshMilitiaShortcuts.
    RowTags[static_cast<std::size_t>(r)] = allowed ? kAvailable : kUnavailable;
  }
}

void Ti_WeaponForm::ChooseRow(int n) {
  using namespace weapon_form;
  if (n < 1 || n > kRows) return;
  const std::size_t row = static_cast<std::size_t>(n - 1);
  // A blank caption marks a row without an entry, so this one test covers short lists and closed
  // visitors in every mode.
  if (RowLabels[row]->Caption.empty()) return;
  switch (Mode) {
    case 1: {
      const TRecordPair pair = g_Role ? g_Role->RecordPairs[static_cast<std::size_t>(n)] : TRecordPair{};
      if (pair.Value == 0 || !g_ModalMenuForm) return;
      // Keeps the slot, not the weapon, for the prompt's OK; GiveUpProficiency looks the weapon up
      // again when the answer comes.
      ChosenRow = static_cast<std::uint16_t>(n);
      g_ModalMenuForm->Open(std::string(kGiveUpAsk) + ObjData_GetName(pair.Value) + kGiveUpAsk2, 1, 0, kGiveUpCaption);
      g_ModalMenuForm->BindOk([this](int) { GiveUpProficiency(); });
      return;
    }
    case 3: {
      const int visitor = RowEntries[row];
      if (visitor < 1 || visitor > kGuestVisitors) return;
      if (g_EventManager) {
        const std::uint32_t base = Evt_Tables().keptNpc400081;
        // The choice counts up from the kept base: with a base of 1000, visitor 3 passes 1002. A
        // base of 0 means there is none, and 0 is passed for every visitor.
        const std::int32_t choice = base != 0 ? static_cast<std::int32_t>(base) + visitor - 1 : 0;
        const TWellKnownEvent* entry = g_EventManager->WellKnown(kGuestEventBase + visitor);
        if (entry && entry->eventNo != 0) g_EventManager->RunEvent(entry->eventNo, choice, 5);
      }
      SetVisible(false);
      return;
    }
    case 4: {
      Ti_ModalMenuForm* m = g_ModalMenuForm;
      if (!m) return;
      m->Open(kAskSecret, 5, 0, kLordTitle);
      // The candidate's id travels in the prompt itself, because this window is hidden next and
      // its rows may be rebuilt before the code is entered.
      m->PendingValue = RowTags[row];
      m->BindOk([this](int) { SendCityLordChoice(); });
      m->BindCancel([this](int) { CancelCityLordChoice(); });
      // Hides the window directly rather than through CancelClick, which would clear AllianceBusy
      // while the request is still waiting for its code.
      SetVisible(false);
      return;
    }
    case 5: {
      if (g_EventManager && g_EventManager->IsBusy()) return;
      if (RowTags[row] == kUnavailable) return;
      if (g_Role && g_Role->CampCommand != 0) return;
      // A meal, tea or training of the own character holds the shortcuts until it ends.
      if (g_ManOwn && g_ManOwn->ActivityMode != 0) return;
      // Tested after the silent refusals, so the walking notice appears only when walking is what
      // stops an otherwise available command.
      if (OwnWalking()) return PromptLine_Show(kWalking);
      const std::size_t record = static_cast<std::size_t>(FirstRow) + row;
      if (4 * record + 4 > Kept.size() || !g_FunctionForm) return;
      const int kind = static_cast<std::uint8_t>(Kept[4 * record + 1]);
      const int button = static_cast<std::uint8_t>(Kept[4 * record + 2]);
      const int page = static_cast<std::uint8_t>(Kept[4 * record + 3]);
      // The function menu's kind is saved and put back around the command, so using a shortcut
      // leaves that menu on the kind it had. The pointer is tested again because the command runs
      // in between.
      const int before = g_FunctionForm->GetKind();
      g_FunctionForm->RunCommand(kind, button, page);
      if (g_FunctionForm) g_FunctionForm->SetKind(before);
      return;
    }
    default:
      return;
  }
}

void Ti_WeaponForm::RemoveShortcut(int n) {
  if (Mode != 5 || Kept.size() < 4 || n < 1 || n > kRows) return;
  const std::size_t record = static_cast<std::size_t>(FirstRow) + static_cast<std::size_t>(n - 1);
  if (4 * record + 4 > Kept.size()) return;
  // The slot is read from the record, not worked out from the row, since skipped empty slots make
  // the two differ.
  const std::uint8_t slot = static_cast<std::uint8_t>(Kept[4 * record]);
  if (g_GameSets && slot < Tcs_GameSets::kMilitiaShortcutSlots) {
    const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(slot);
    for (std::size_t i = 0; i < 3; ++i) g_GameSets->SetByte(at + i, 0);
  }
  for (std::size_t i = 0; i + 4 <= Kept.size(); i += 4) {
    if (static_cast<std::uint8_t>(Kept[i]) == slot) {
      Kept.erase(i, 4);
      break;
    }
  }
  BuildRows();
}

void Ti_WeaponForm::MoveThumb() {
  // The thumb follows the rows here; its own move handler would round the first row down again.
  movingThumb_ = true;
  // Spreads the 207 pixels of track over the RowTotal - 8 possible first rows. With 12 rows and
  // FirstRow 2 the thumb goes to 46 + 207 * 2 / 4 = 149. Reading 149 back gives 4 * 103 / 207 = 1,
  // one row too few, hence the flag around the move. The test for eight rows or fewer also keeps
  // the divisor above 0.
  Thumb->MoveTo(RowTotal <= kRows ? kThumbTop : kThumbTop + (kThumbBottom - kThumbTop) * FirstRow / (RowTotal - kRows));
  movingThumb_ = false;
}

void Ti_WeaponForm::ScrollBy(int tag) {
  if (RowTotal <= kRows) return;
  // The last first row is RowTotal - 8, so a list of 12 stops at FirstRow 4 with its final row at
  // the bottom. At either end nothing is rebuilt.
  if (tag == 1 && FirstRow > 0) --FirstRow;
  else if (tag == 2 && FirstRow + kRows < RowTotal) ++FirstRow;
  else return;
  MoveThumb();
  BuildRows();
}

void Ti_WeaponForm::ScrollFromThumb() {
  if (movingThumb_ || RowTotal < kRows) return;
  // The reverse of MoveThumb, rounded down: with 12 rows and the thumb at 150, 4 * 104 / 207 gives
  // first row 2. The thumb is not moved here, so it stays where the mouse holds it.
  const int first = (RowTotal - kRows) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop);
  FirstRow = static_cast<std::uint16_t>(std::clamp(first, 0, RowTotal - kRows));
  BuildRows();
}

void Ti_WeaponForm::ShowHelp() {
  using namespace weapon_form;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kWeaponHelp1) + "\r" + kWeaponHelp2, 0, true);
}

void Ti_WeaponForm::CancelClick() {
  if (Mode == 4) AllianceBusy = false;
  SetVisible(false);
}

void Ti_WeaponForm::GiveUpProficiency() {
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  // The prompt is shared with other windows, so its own OK handler is put back before it closes;
  // otherwise its next OK could land here again.
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->Cancel(0);
  m->SetVisible(false);
  if (ChosenRow < 1 || ChosenRow > kRows || !g_Role) return;
  // Reads the slot as it is now, not as it was when the question was asked. If it has been emptied
  // meanwhile, nothing is sent.
  const std::uint16_t weapon = g_Role->RecordPairs[ChosenRow].Value;
  if (weapon != 0 && g_MsgSender) g_MsgSender->SendSystemCmd(9, weapon);
}

void Ti_WeaponForm::SendCityLordChoice() {
  using namespace weapon_form;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  std::string code = m->GetInputText();
  // An empty code leaves the prompt and its handlers untouched, so the player can type one and
  // press OK again.
  if (code.empty()) return PromptLine_Show(kEnterSecret);
  std::string block;
  // Room for the whole block is taken at once, so appending the code does not make the string grow
  // and leave a partial copy of the secret in released memory.
  block.reserve(5 + code.size());
  const std::uint32_t id = m->PendingValue;
  // The id goes out lowest byte first: 0x01020304 becomes 04 03 02 01. One length byte follows,
  // which is why the code is cut at 255 bytes.
  for (int i = 0; i < 4; ++i) block += static_cast<char>(id >> (8 * i) & 0xFF);
  block += static_cast<char>(std::min<std::size_t>(code.size(), 255));
  block.append(code, 0, std::min<std::size_t>(code.size(), 255));
  if (g_MsgSender) g_MsgSender->SendAllianceCmd(3, 2, AllianceTargetCity, block, false);
  // Both copies of the code are wiped once the command has been handed over, and the prompt's
  // input after them, so the wiping must stay behind the send.
  Secret_Wipe(block);
  Secret_Wipe(code);
  m->WipeInput();
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->BindCancel([m](int tag) { m->Cancel(tag); });
  m->PendingValue = 0;
  m->Cancel(0);
  m->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

void Ti_WeaponForm::CancelCityLordChoice() {
  // Cleared before the prompt is looked up, so the pending request is released even when there is
  // no prompt to close.
  AllianceBusy = false;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  m->WipeInput();
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->BindCancel([m](int tag) { m->Cancel(tag); });
  m->Cancel(0);
  m->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

void Ti_WeaponForm::Draw() {
  using namespace weapon_form;
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // The rail is left out in mode 1, whose eight slots fit the eight rows; Update hides the arrows
  // and the thumb in that mode as well.
  if (Mode >= 2 && Mode <= 5) Ui_DrawPic(railPic_, Left + 196, Top + 45, true, 31);
  const char* title = nullptr;
  int dx = 0;
  switch (Mode) {
    case 1: title = kGiveUpTitle, dx = 72; break;
    case 3: title = kGuestTitle, dx = 16; break;
    case 4: title = kLordTitle, dx = 32; break;
    case 5: title = kShortcutTitle, dx = 56; break;
    default: break;
  }
  // A font wider than the title's room wraps it inside the window.
  if (title) Trade_SmallText(Left + Width / 2 - dx, Top + 15, Width / 2 + dx - 2, kWeaponTitleColour, title);
  if (Mode == 5) {
    const int points = g_Role ? g_Role->ActionPoints : 0;
    Trade_SmallText(Left + Width / 2 - 52, Top + 35, 140, kWeaponTitleColour,
                    std::string(kWeaponActionPoints) + std::to_string(points));
  }
}

void Ti_WeaponForm::Update(Twb_MenuHandler& handler) {
  using namespace weapon_form;
  // The guest room and the shortcuts belong to the camp scenes, so leaving them hides the window;
  // modes 1 and 4 stay open anywhere.
  if ((Mode == 3 || Mode == 5) && Visible && !WeaponInCampScenes()) handler.QueueHide(this);
  if (!Visible) {
    // While hidden, the list is kept at its top, so the thumb and the first row already agree when
    // the window is shown again.
    FirstRow = 0;
    MoveThumb();
    return;
  }
  if (Dragging && Mode == 5) {
    // The window may slide off the sides until 10 pixels remain on the left, or until its right
    // edge meets 800, while its height stays within 0 to 600. Only the shortcut list can be
    // dragged; the other modes drop the drag.
    Left = std::clamp(handler.MouseX - GrabX, 10 - Width, 800 - Width);
    Top = std::clamp(handler.MouseY - GrabY, 0, 600 - Height);
  } else if (Dragging) {
    Dragging = 0;
  }
  HelpButton->SetVisible(Mode == 5);
  UpArrow->SetVisible(Mode != 1);
  DownArrow->SetVisible(Mode != 1);
  Thumb->SetVisible(Mode != 1);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

std::string Function_GuestExchanges() {
  using namespace weapon_form;
  const int camp = FacilityTable_Level(kFacilityCamp);
  const int store = FacilityTable_Level(kFacilityItemStore);
  const int hour = g_GameCalendar.DoubleHour;
  std::string text;
  for (int n = 1; n <= Ti_WeaponForm::kGuestVisitors; ++n) {
    // Visitors 1 to 4 are open at any level. With camp level 2 and store level 5, visitors 6 to 8
    // join them, while 5 and 9 to 12 stay closed.
    bool open = n <= 4;
    if (n == 5) open = camp > 2 && hour != 1 && hour != 12;
    if (n >= 6 && n <= 8) open = store >= 5;
    if (n >= 9) open = store >= 6;
    text += static_cast<char>(n);
    if (!open) {
      // A closed visitor is still written, as its number and a zero length, so ParseGuests finds
      // twelve entries and the rows keep their places.
      text += '\0';
      continue;
    }
    const std::string name = kVisitors[n - 1].name;
    text += static_cast<char>(name.size());
    text += name;
  }
  return text;
}

void WeaponForm_Create() {
  using namespace weapon_form;
  if (g_WeaponForm) return;
  OwnedForm_CreateManaged(Owned(), g_WeaponForm);
  // The hooks let other code open or refresh the shortcuts without holding this window. A refresh
  // is a full Open, so it rereads the settings, but also returns to the first row and to the
  // starting left position.
  g_OpenMilitiaShortcuts = [] {
    if (g_WeaponForm) g_WeaponForm->Open(5);
  };
  g_RefreshMilitiaShortcuts = [] {
    if (g_WeaponForm && g_WeaponForm->Visible && g_WeaponForm->Mode == 5) g_WeaponForm->Open(5);
  };
}

void WeaponForm_Free() {
  using namespace weapon_form;
  if (!OwnedForm_Held(Owned(), g_WeaponForm)) return;
  // The hooks are dropped before the window is freed, and only when this module holds it, so no
  // caller is left with a hook to a window that has gone.
  g_OpenMilitiaShortcuts = nullptr;
  g_RefreshMilitiaShortcuts = nullptr;
  OwnedForm_FreeManaged(Owned(), g_WeaponForm);
}

}  // namespace qel
